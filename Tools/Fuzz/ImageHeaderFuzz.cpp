// The TGA, DDS and JPEG header readers on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "QvSystem/QvTexture/QvTexture.h"

// Puts the input in one scratch file and runs three header readers over the same handle, whatever
// each returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    Fuzz::WriteInput("Fuzz.img", data, size);
    FILE* file = std::fopen("Fuzz.img", "rb");
    if (!file) return 0;
    QvTGAFileSystem tga;
    tga.ReadHeader(file);
    // The readers share one file position, so each later one needs it back at byte 0.
    std::rewind(file);
    QvDDSFileSystem dds;
    if (dds.ReadHeader(file)) dds.IsValid();
    std::rewind(file);
    QvJPGFileSystem jpg;
    jpg.ReadHeader(file);
    std::fclose(file);
    return 0;
}
