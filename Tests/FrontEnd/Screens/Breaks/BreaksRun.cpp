// Half time between two clients, each zentro-frontend a process of its own
// on the real clock, against the test services: a custom game of half a
// minute without bots, the host in a home shirt, the joiner in an away one,
// nobody moving.
#include <string>

#include "TestSupport/FrontEndPairFixture.h"

namespace {

using BreaksRun = TestSupport::FrontEndPairFixture;

using namespace TestSupport::PreGamePanel;

// The footer's line for a second, as the half-time screen words it.
std::string Footer(int32_t seconds) { return "The second half starts in " + std::to_string(seconds) + " seconds"; }

// Awaits, from frame 1300 on, each second of the footer and the statistics
// rows (their frames tell when each came).
std::string AwaitHalfTime() {
    std::string s;
    for (int32_t second = 15; second >= 1; --second) s += "1300 await texts \"" + Footer(second) + "\" within 2600\n";
    return s + "1300 await texts \"Goals Scored\" within 2600\n";
}

// The frame of the run's first line after the frame that begins with the
// text, -1 for none.
int32_t FrameAfter(const TestSupport::CFrontEndProcess& run, const std::string& text, int32_t after) {
    for (const std::string& line : run.Lines()) {
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.compare(space + 1, text.size(), text) != 0) continue;
        const int32_t frame = std::stoi(line.substr(0, space));
        if (frame > after) return frame;
    }
    return -1;
}

// Both into the first half: the host's Start once both shirts are taken
// (the joiner's clock is in step by then).
TEST_F(BreaksRun, HalfTimeLastsFifteenSecondsOnBothThenThePreGameComesBack) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // Half time comes about frame 2940 and lasts to about 3690.
    const std::string host =
        TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript + TestSupport::c_szCreateGameScript +
        "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk) + Click("+20", c_szHomeShirt3) +
        "+1 await slots \"10020 10002\" within 900\n" + Click("1250", c_szStartGame) + AwaitHalfTime() + "3760 probe\n";
    const std::string joiner = TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
                               "+20 mouse 370 105\n+2 click left\n+10 await texts \"Pair game\" within 100\n" +
                               Click("560", "456 186") + "+10 click left\n+10 await pregame 1 within 600\n" +
                               Click("1000", c_szAwayShirt4) + AwaitHalfTime() + "3760 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 3780, {"--game-minutes", "0.5"}));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();

    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
        // Main screen 10 for exactly 750 passes, then the pre-game's again.
        const int32_t start = run->FrameOf("screen 10 HalfTime"), back = FrameAfter(*run, "screen 3 Play", start);
        ASSERT_GT(start, 0) << Prints();
        EXPECT_EQ(back - start, 750) << Prints();
        EXPECT_EQ(FrameAfter(*run, "pregame 1", start), back) << Prints();
        // The footer from 15 down to 1, a second (50 passes) each; a frame's
        // texts are looked at as the next one starts.
        EXPECT_EQ(run->FrameOf("awaited texts " + Footer(15)), start + 1) << Prints();
        for (int32_t second = 14; second >= 1; --second)
            EXPECT_EQ(run->FrameOf("awaited texts " + Footer(second)) -
                          run->FrameOf("awaited texts " + Footer(second + 1)),
                      50)
                << second << "\n"
                << Prints();
        const int32_t rows = run->FrameOf("awaited texts Goals Scored");
        EXPECT_GE(rows, start) << Prints();
        EXPECT_LT(rows, back) << Prints();
        // The second half after it.
        EXPECT_GE(FrameAfter(*run, "gamestate 4", start), back) << Prints();
    }
    // The host left half time with status 5.
    EXPECT_GT(FrameAfter(m_Host, "hoststatus 5", m_Host.FrameOf("screen 10 HalfTime")), 0) << Prints();
}

} // namespace
