// The settings files supplied with the client, all read by one table reader.
#include <cstddef>
#include <cstdint>

#include "Application/Settings/Files/Settings.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"

// Puts the same bytes under four settings names and runs the four readers over them, so one input
// reaches them all. The scratch directory is entered first because the language file's path is
// relative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    Fuzz::WriteInput(Settings::c_szGameFileName, data, size);
    Fuzz::WriteInput(Settings::c_szLocalFileName, data, size);
    Fuzz::WriteInput(Settings::c_szServicesFileName, data, size);
    Fuzz::WriteInput("Settings/English.set", data, size);
    Settings::ReadGameFile();
    Settings::ReadLocalFile();
    Settings::ReadServicesFile();
    Settings::ReadLanguageFile();
    return 0;
}
