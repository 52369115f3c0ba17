// The cached news as the news screen reads it: any bytes, with or without
// the mark, leave at most 160 lines, each terminated within its 80 units.
#include <cstddef>
#include <cstdint>

#include "FrontEnd/Screens/News/NewsScreen.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::WriteInput("Cache/LatestNews.txt", data, size);
    NewsScreen.Load("Cache/LatestNews.txt");
    if (NewsScreen.m_iNumLines < 0 || NewsScreen.m_iNumLines > CNewsScreen::c_iMaxLines) __builtin_trap();
    for (int32_t i = 0; i < NewsScreen.m_iNumLines; ++i) {
        int32_t n = 0;
        while (n <= CNewsScreen::c_iMaxLineUnits && NewsScreen.m_aszLines[i][n]) ++n;
        if (n > CNewsScreen::c_iMaxLineUnits) __builtin_trap();
    }
    return 0;
}
