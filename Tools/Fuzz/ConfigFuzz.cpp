// The engine configuration file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    Fuzz::WriteInput("Fuzz.cfg", data, size);
    QvConfig.ReadConfigFile("Fuzz");
    QvConfig.HighPriority = false; // the next read may not raise the process again
    return 0;
}
