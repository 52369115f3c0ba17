// The ticker's programme, its choice of effect by the text's width at the
// real glyph font on the null backends, its rank lists and where it pauses.
#include "FrontEnd/Ticker/TickerTapeDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/Ticker/InstallTicker.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Game/Game/Game.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "GuiFixture.h"

using namespace GuiTest;

namespace {

class TickerTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        t = CTickerTapeDisplay();
        t.Seed(7);
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_News;
        Game.SetGameEntered(false);
    }
    void TearDown() override {
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_None;
        Game.SetGameEntered(false);
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }
    // A text of the digit repeated until it is exactly `width` pixels wide
    // at the ticker's size, or as near as the glyphs allow from below.
    static std::u16string TextOfWidth(float width, char16_t c) {
        std::u16string s;
        while (CTickerTapeDisplay::TextWidth((s + c).c_str()) <= width) s += c;
        return s;
    }
    // One programme of the single text, run up to its effect.
    int32_t EffectOf(const std::u16string& text) {
        t.m_iSegments = 0;
        t.AddSegment(text.c_str());
        t.m_iFramesLeft = 0;
        t.Step();
        return t.m_iEffect;
    }
    CTickerTapeDisplay t;
};

TEST_F(TickerTest, TheProgrammeHoldsItsTwentyThreeSegmentsAndRefusesAThirtyThird) {
    t.BuildSegments(u"Zentro");
    EXPECT_EQ(t.m_iSegments, 23);
    EXPECT_EQ(std::u16string(t.m_aszSegments[0]), u"Zentro");
    EXPECT_EQ(std::u16string(t.m_aszSegments[5]), u"[GetTopWeeklyPlayers]");
    EXPECT_EQ(std::u16string(t.m_aszSegments[21]), u"[GetTopAllTimeTeams]");
    for (int32_t i = 23; i < 32; ++i) EXPECT_TRUE(t.AddSegment(u"x"));
    EXPECT_FALSE(t.AddSegment(u"x"));
    EXPECT_EQ(t.m_iSegments, 32);
    // A segment keeps 63 characters.
    t.m_iSegments = 0;
    t.AddSegment(std::u16string(80, u'a').c_str());
    EXPECT_EQ(std::u16string(t.m_aszSegments[0]).size(), 63u);
}

TEST_F(TickerTest, ATextWiderThanTheDisplayScrollsLeftOrForArabicRight) {
    const std::u16string fits = TextOfWidth(256, u'8');
    ASSERT_LE(CTickerTapeDisplay::TextWidth(fits.c_str()), 256.0f);
    for (int i = 0; i < 20; ++i) {
        const int32_t e = EffectOf(fits);
        EXPECT_GE(e, 3);
        EXPECT_LE(e, 10);
    }
    const std::u16string wider = fits + u"8";
    ASSERT_GT(CTickerTapeDisplay::TextWidth(wider.c_str()), 256.0f);
    EXPECT_EQ(EffectOf(wider), 1);
    EXPECT_EQ(t.m_iFramesLeft, int32_t(CTickerTapeDisplay::TextWidth(wider.c_str())) + 356);
    EXPECT_EQ(t.m_fX, 256.0f);
    const std::u16string arabic = TextOfWidth(256, u'\u0628') + u"\u0628";
    ASSERT_GT(CTickerTapeDisplay::TextWidth(arabic.c_str()), 256.0f);
    EXPECT_EQ(EffectOf(arabic), 2);
    EXPECT_EQ(t.m_fX, 0.0f);
    // Intermissions draw from 11 to 18.
    for (int i = 0; i < 20; ++i) {
        const int32_t e = EffectOf(u"[Intermission]");
        EXPECT_GE(e, 11);
        EXPECT_LE(e, 18);
    }
    EXPECT_EQ(EffectOf(u"[GetTopMonthlyPlayers]"), 20);
    EXPECT_EQ(t.m_iFramesLeft, 1000);
    EXPECT_EQ(EffectOf(u"[GetTopAllTimeTeams]"), 23);
}

TEST_F(TickerTest, SevenRanksShowForTheirRowsAndTheRanksWaitBefore) {
    t.BeginPlayerRanks();
    EXPECT_EQ(t.m_iFramesLeft, 100);
    EXPECT_EQ(t.m_iColour, -1);
    // Seven player blocks as the server sends them, the names filling their
    // 16 units and the codes their 3 bytes.
    // The reply's four-byte head, then the blocks.
    std::vector<uint8_t> blocks(4 + 7 * SPlayerLeaderboardEntry::c_uBytes, 0);
    for (size_t i = 0; i < 7; ++i) {
        uint8_t* b = blocks.data() + 4 + i * SPlayerLeaderboardEntry::c_uBytes;
        b[0] = b[4] = uint8_t(i + 1);
        for (size_t u = 0; u < 16; ++u) b[12 + 2 * u] = uint8_t('A' + u);
        std::memcpy(b + 96, "frX", 3);
    }
    LeaderboardClient.OnEntriesReply(blocks.data(), uint32_t(blocks.size()));
    ASSERT_EQ(LeaderboardClient.NumEntries(), 7);
    t.SetPlayerRanks();
    LeaderboardClient.Clear();
    EXPECT_EQ(t.m_iRows, 7);
    EXPECT_EQ(t.m_aRows[6].iRank, 7);
    EXPECT_EQ(std::u16string(t.m_aRows[0].szName), u"ABCDEFGHIJKLMNO");
    EXPECT_STREQ(t.m_aRows[0].szCountry, "fr");
    EXPECT_EQ(t.m_iEffect, 24);
    const int32_t frames = t.m_iFramesLeft;
    EXPECT_EQ(frames, 128 * 7 + 220);
    EXPECT_EQ(t.m_fY, -32.0f * 7);
    t.BuildSegments(u"Zentro");
    for (int32_t f = 0; f < frames; ++f) t.Update();
    EXPECT_EQ(t.m_iEffect, 24);
    EXPECT_EQ(t.m_fY, 0.0f); // slid in, a quarter unit a frame
    t.Update();
    EXPECT_NE(t.m_iEffect, 24);
}

TEST_F(TickerTest, TheLogInScreenAndAMatchPauseItWhereItWas) {
    t.BuildSegments(u"Zentro");
    t.Reset();
    for (int32_t f = 0; f < 251; ++f) t.Update();
    ASSERT_EQ(t.m_iNext, 1);
    const int32_t left = t.m_iFramesLeft;
    const float x = t.m_fX, y = t.m_fY;
    for (const bool login : {true, false}) {
        ScreenManager.m_iMainScreen = login ? CScreenManager::eScreen_LogIn : CScreenManager::eScreen_News;
        Game.SetGameEntered(!login);
        for (int32_t f = 0; f < 2000; ++f) t.Update();
        EXPECT_EQ(t.m_iNext, 1);
        EXPECT_EQ(t.m_iFramesLeft, left);
        EXPECT_EQ(t.m_fX, x);
        EXPECT_EQ(t.m_fY, y);
    }
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_News;
    Game.SetGameEntered(false);
    t.Update();
    EXPECT_EQ(t.m_iFramesLeft, left - 1);
}

// Installed, the leaderboard answers reach it only when they were its own
// requests, and a log-in restarts it.
TEST_F(TickerTest, OnlyItsOwnLeaderboardAnswersReachItAndALogInRestartsIt) {
    InstallTicker();
    CTickerTapeDisplay& g = TickerTapeDisplay;
    g = CTickerTapeDisplay();
    g.m_iFramesLeft = 7;
    g.m_iEffect = 19;
    ServerOperationScreens.TickerCountArrived(0, false); // the rankings screen's
    ServerOperationScreens.TickerCountArrived(0, true);
    EXPECT_EQ(g.m_iFramesLeft, 7);
    EXPECT_EQ(g.m_iEffect, 19);
    ServerOperationScreens.TickerCountArrived(CTickerTapeDisplay::c_iRequester, true);
    EXPECT_EQ(g.m_iFramesLeft, 100);
    EXPECT_EQ(g.m_iEffect, 0);
    g.m_iNext = 5;
    ServerOperationScreens.RestartTicker();
    EXPECT_EQ(g.m_iNext, 0);
    EXPECT_EQ(g.m_iFramesLeft, 250);
    g = CTickerTapeDisplay();
}

} // namespace
