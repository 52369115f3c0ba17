// The bars' placement rules, the flag look-up and the language list's
// edges, without a device.
#include <gtest/gtest.h>

#include <cstring>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/Bars/CountryFlag.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"

namespace {

using L = CLanguageBar;
using M = CMenuBar;

// One count of available records and the layout expected for it. The records are filled from index
// 0 without gaps, so a button's record index is also its place in the order, and firstRowCount
// doubles as the index of the second row's first button.
struct SRowCase {
    int32_t available; // the first n records are available
    int32_t rows;
    float firstX, firstY; // the first button's place
    float secondRowX, secondRowY; // the first button of the second row (rows 2)
    int32_t firstRowCount;
};

TEST(LanguageBarTest, RowsAreCentredAndSplitAsTheCountSays) {
    // Buttons stand 80 apart and a row of n starts at 520 - 40 * n: one at 480, eight at 200. Nine
    // no longer fit one row and split 5 and 4, starting at 320 and 360, with the rows 72 apart
    // around the single row's height.
    const SRowCase cases[] = {
        {1, 1, 480, 48, 0, 0, 1},
        {8, 1, 200, 48, 0, 0, 8},
        {9, 2, 320, 36, 360, 108, 5},
        {16, 2, 200, 36, 200, 108, 8},
    };
    for (const SRowCase& c : cases) {
        bool available[L::c_iNumLanguages] = {};
        for (int32_t i = 0; i < c.available; ++i) available[i] = true;
        const L::SLayout l = L::Layout(available);
        EXPECT_EQ(l.m_iRows, c.rows) << c.available;
        EXPECT_FLOAT_EQ(l.m_afX[0], c.firstX) << c.available;
        EXPECT_FLOAT_EQ(l.m_afY[0], c.firstY) << c.available;
        for (int32_t i = 1; i < c.firstRowCount; ++i) EXPECT_FLOAT_EQ(l.m_afX[i], c.firstX + 80 * i) << c.available;
        // With one row the second row's zeros are mere fillers, and the index firstRowCount would
        // name a record that has no place.
        if (c.rows == 2) {
            EXPECT_FLOAT_EQ(l.m_afX[c.firstRowCount], c.secondRowX) << c.available;
            EXPECT_FLOAT_EQ(l.m_afY[c.firstRowCount], c.secondRowY) << c.available;
        }
        for (int32_t i = c.available; i < L::c_iNumLanguages; ++i) EXPECT_FALSE(l.m_abVisible[i]) << c.available;
    }
}

// Unavailable records take no place: the available ones close up.
TEST(LanguageBarTest, UnavailableRecordsTakeNoPlace) {
    bool available[L::c_iNumLanguages] = {};
    // The positions are indexed by record, not by place: record 13 takes the second place, 440 +
    // 80 = 520.
    available[0] = available[13] = true;
    const L::SLayout l = L::Layout(available);
    EXPECT_TRUE(l.m_abVisible[13]);
    EXPECT_FLOAT_EQ(l.m_afX[0], 440);
    EXPECT_FLOAT_EQ(l.m_afX[13], 520);
    EXPECT_FALSE(l.m_abVisible[1]);
}

TEST(LanguageBarTest, TheAvailableListAnswersInsideItsRangeOnly) {
    // The list is shared global state, so it is emptied before the test and again at its end; a
    // leftover entry would shift index 1.
    LanguageBarSettings.Clear();
    LanguageBar.AddAvailableLanguage("English");
    LanguageBar.AddAvailableLanguage("Greek");
    EXPECT_TRUE(LanguageBar.IsLanguageAvailable("Greek"));
    EXPECT_FALSE(LanguageBar.IsLanguageAvailable("Thai"));
    EXPECT_FALSE(LanguageBar.IsLanguageAvailable(nullptr));
    EXPECT_STREQ(LanguageBar.GetAvailableLanguage(1), "Greek");
    // Two entries make 0 and 1 valid; 2 is the first index past the end. The answer is an empty
    // string, not null, which EXPECT_STREQ tells apart.
    for (int32_t bad : {-1, 2, 16}) EXPECT_STREQ(LanguageBar.GetAvailableLanguage(bad), "") << bad;
    LanguageBarSettings.Clear();
}

TEST(LanguageBarTest, TheCodeIsTheCurrentRecordsOwn) {
    const int32_t kept = LanguageBar.m_iCurrent;
    // An index outside the records, below or above, falls back to "en", the code of record 0.
    const struct {
        int32_t index;
        const char* code;
    } cases[] = {{0, "en"}, {8, "cz"}, {13, "ar"}, {15, "kr"}, {-3, "en"}, {40, "en"}};
    for (const auto& c : cases) {
        LanguageBar.m_iCurrent = c.index;
        EXPECT_STREQ(LanguageBar.CurrentLanguageCode(), c.code) << c.index;
    }
    // The EXPECT checks above don't leave the test when they fail, so the shared index is put back
    // either way.
    LanguageBar.m_iCurrent = kept;
    EXPECT_EQ(L::FindRecord("Vietnamese"), 12);
    EXPECT_EQ(L::FindRecord("Klingon"), -1);
}

// A look-up's -1 must not index before the table: every unknown code gets
// the "Unknown" flag.
TEST(CountryFlagTest, EveryCodeOutsideTheTableGetsTheUnknownFlag) {
    EXPECT_GE(CCountryFlag::FlagIndex("gb"), 0);
    EXPECT_LT(CCountryFlag::FlagIndex("gb"), CCountryFlag::c_iNumFlags);
    // Two known codes must differ, or a look-up giving one fixed index would pass.
    EXPECT_NE(CCountryFlag::FlagIndex("gb"), CCountryFlag::FlagIndex("fr"));
    // The unknown flag's index is c_iNumFlags, one past the last known flag. The cast lets the
    // list deduce one element type, which a bare nullptr would prevent.
    for (const char* unknown : {"xx", "", "9z", static_cast<const char*>(nullptr)})
        EXPECT_EQ(CCountryFlag::FlagIndex(unknown), CCountryFlag::c_iNumFlags) << (unknown ? unknown : "null");
}

TEST(MenuBarTest, WithoutTheCertificateFiveButtonsStandInOneRow) {
    M::SPlace p[M::c_iNumButtons];
    M::Place(false, false, 656, p);
    const struct {
        M::EButton button;
        float x;
    } shown[] = {{M::eLogout, 112}, {M::eNews, 272}, {M::eTraining, 432}, {M::eMyPlayer, 592}, {M::eOptions, 752}};
    // The places are indexed by EButton. Five visible in total, together with the five named
    // below, proves that the rest are hidden.
    int32_t visible = 0;
    for (const M::SPlace& place : p) visible += place.m_bVisible;
    EXPECT_EQ(visible, 5);
    for (const auto& s : shown) {
        // Neighbours are 160 apart, and the single row stands 20 below the 656 passed in.
        EXPECT_TRUE(p[s.button].m_bVisible) << s.button;
        EXPECT_FLOAT_EQ(p[s.button].m_fX, s.x) << s.button;
        EXPECT_FLOAT_EQ(p[s.button].m_fY, 676) << s.button;
    }
}

TEST(MenuBarTest, WithTheCertificateTwelveButtonsStandInTwoRows) {
    for (const bool integrity : {false, true}) {
        M::SPlace p[M::c_iNumButtons];
        M::Place(true, integrity, 656, p);
        int32_t visible = 0, top = 0;
        for (int32_t i = 0; i < M::c_iNumButtons; ++i) {
            visible += p[i].m_bVisible;
            // A hidden button's height is not counted, whatever it holds.
            top += p[i].m_bVisible && p[i].m_fY == 656;
        }
        // The integrity button is a thirteenth that joins no top row: six remain at 656, from 48
        // to 848 in steps of 160.
        EXPECT_EQ(visible, integrity ? 13 : 12);
        EXPECT_EQ(top, 6);
        EXPECT_FLOAT_EQ(p[M::eTraining].m_fX, 48);
        EXPECT_FLOAT_EQ(p[M::eTournament].m_fX, 848);
        EXPECT_FLOAT_EQ(p[M::eForums].m_fX, 816);
        EXPECT_FLOAT_EQ(p[M::eForums].m_fY, 696);
        if (integrity) {
            EXPECT_FLOAT_EQ(p[M::eReplayIntegrity].m_fX, p[M::eReplay].m_fX);
            EXPECT_FLOAT_EQ(p[M::eReplayIntegrity].m_fY, p[M::eReplay].m_fY + 40);
        }
    }
}

TEST(MenuBarTest, EachScreensButtonIsTheOneSelectedOnIt) {
    using SM = CScreenManager;
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_Tournaments, false), M::eTournament);
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_News, false), M::eNews);
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_PlayerTraining, false), M::eTraining);
    // -1 means that no button is selected; the replay integrity screen has one only when the flag
    // is set, while the log-in screen has none even then.
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_ReplayIntegrity, false), -1);
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_ReplayIntegrity, true), M::eReplayIntegrity);
    EXPECT_EQ(M::ButtonOfScreen(SM::eScreen_LogIn, true), -1);
}

} // namespace
