// The half-time and full-time screens without their widgets: the statistics
// rows, the countdown each Show sets and the footer it drives, and the
// full-time loop of a game that ends without a shoot-out.
#include "FrontEnd/Screens/Breaks/BreakScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvWindows/QvWindows.h"

namespace {

namespace BS = BreakScreens;

CMatchScore Score(int32_t homeGoals, int32_t awayGoals, int32_t homeShare, int32_t awayShare) {
    CMatchScore s{};
    s.m_Teams[0] = {homeGoals, 4, 7, homeShare};
    s.m_Teams[1] = {awayGoals, 0, 12, awayShare};
    return s;
}

TEST(BreakScreensStatistics, RowsShowTheCountersAndPossessionAsShares) {
    struct SCase {
        const char* what;
        int32_t home, away;
        const char16_t *homeShare, *awayShare;
    };
    const SCase cases[] = {
        {"no possession yet", 0, 0, u"0%", u"0%"},
        {"three to one", 3, 1, u"75%", u"25%"},
        {"the home share rounds down, the away one takes the rest", 1, 2, u"33%", u"67%"},
        {"all home", 9, 0, u"100%", u"0%"},
        // Frames of a 30-minute game times 100 do not fit 32 bits.
        {"long games", 60000000, 20000000, u"75%", u"25%"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BS::SRows rows = BS::FormatStatistics(Score(2, 1, c.home, c.away));
        EXPECT_EQ(rows[0][0], u"2");
        EXPECT_EQ(rows[0][1], u"1");
        EXPECT_EQ(rows[1][0], u"4");
        EXPECT_EQ(rows[1][1], u"0");
        EXPECT_EQ(rows[2][0], u"7");
        EXPECT_EQ(rows[2][1], u"12");
        EXPECT_EQ(rows[3][0], c.homeShare);
        EXPECT_EQ(rows[3][1], c.awayShare);
    }
}

class BreakScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetClock(&clock);
        Platform::SetWindowBackend(&window);
        Platform::SetInputBackend(&input);
        QvWindows = QvWindowsSystem();
        FsSystem.m_iFrameCounter = 0;
        UserInterface = CUserInterface{};
        // No humans on either side: a level score has no shoot-out.
        MatchScore = Score(1, 1, 0, 0);
        InstallBreakScreens();
    }
    void TearDown() override {
        HalfTimeScreen.Hide();
        FullTimeScreen.Hide();
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        MatchScore = CMatchScore{};
        Platform::SetInputBackend(nullptr);
        Platform::SetWindowBackend(nullptr);
        Platform::SetClock(nullptr);
    }
    Platform::ManualClock clock;
    Platform::NullWindowBackend window;
    Platform::NullInputBackend input;
};

// Half time is 750 passes whose footer counts 15 down to 1; every pass
// counts down, shown or not.
TEST_F(BreakScreensTest, HalfTimeCountsFifteenSecondsDown) {
    HalfTimeScreen.Show();
    EXPECT_EQ(HalfTimeScreen.m_iCountdown, BS::c_iHalfTimeFrames);
    EXPECT_EQ(std::u16string(HalfTimeScreen.FooterKey()), u"HTSSUSH");
    std::vector<int32_t> seconds;
    int32_t passes = 0;
    while (HalfTimeScreen.m_iCountdown > 0) {
        HalfTimeScreen.UpdateWidgets();
        ++passes;
        if (seconds.empty() || seconds.back() != HalfTimeScreen.SecondsLeft())
            seconds.push_back(HalfTimeScreen.SecondsLeft());
    }
    EXPECT_EQ(passes, 750);
    ASSERT_EQ(seconds.size(), 15u);
    EXPECT_EQ(seconds.front(), 15);
    EXPECT_EQ(seconds.back(), 1);
}

// Without a shoot-out the countdown is 0 at Show: the loop, which tests it
// after each pass, shows the game's end for one pass.
TEST_F(BreakScreensTest, FullTimeWithoutAShootoutIsUpForOnePass) {
    static int32_t s_iPasses;
    static std::u16string s_Key;
    s_iPasses = 0;
    UserInterfaceNeighbours.UpdateWidgets = [] {
        ++s_iPasses;
        s_Key = FullTimeScreen.FooterKey();
        FullTimeScreen.UpdateWidgets();
    };
    ASSERT_FALSE(MatchScore.IsPenaltyShootoutNeeded());
    FullTimeScreen.Show();
    EXPECT_EQ(FullTimeScreen.m_iCountdown, 0);
    FrameTimer.Init();
    FrameTimer.Start();
    UserInterface.RunFullTimeLoop();
    EXPECT_EQ(s_iPasses, 1);
    EXPECT_EQ(s_Key, u"FTSSUGE");
}

TEST_F(BreakScreensTest, TheTwoScreensKeepTheirOwnCountdowns) {
    HalfTimeScreen.Show();
    FullTimeScreen.Show();
    HalfTimeScreen.UpdateWidgets();
    EXPECT_EQ(UserInterfaceNeighbours.HalfTimeCountdown(), 749);
    EXPECT_EQ(UserInterfaceNeighbours.FullTimeCountdown(), 0);
}

} // namespace
