// The country table's localised names, taken from a language table, and the
// look-ups by code on the sorted result. The codes are the input's own
// first bytes and a few fixed ones.
#include <cstddef>
#include <cstdint>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.LocalTypeDir, QvConfig.LocalLanguage, QvConfig.LocalTypeExt), data, size);
    CMainStringTable::Load();
    CountryTable.LoadLocalisedNames();
    char own[4] = {};
    for (size_t i = 0; i < 3 && i < size; ++i) own[i] = (char)data[i];
    for (const char* code : {(const char*)own, "GB", "", "Z"}) {
        CountryTable.GetCountryName(code);
        CountryTable.GetCountryIndex(code);
        CountryTable.GetMapPosition(code);
        CountryTable.GetProximity(code, "FR");
        CountryTable.GetLanguage(code);
    }
    CountryTable.GetRow(0);
    CMainStringTable::Release();
    return 0;
}
