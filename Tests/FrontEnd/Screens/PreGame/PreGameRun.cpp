// The pre-game of two clients: a host and a joiner, each zentro-frontend a
// process of its own on the real clock with its own tree and user folders,
// against the test services.
#include <string>

#include "TestSupport/FrontEndPairFixture.h"

namespace {

using PreGameRun = TestSupport::FrontEndPairFixture;

// The panel's shirt buttons, found by the line-up's slot numbers drawn on
// them ("4" on home slot 3, "5" on away slot 4), the Start Game and Close
// buttons, all in the window's 1024 x 768 units.
constexpr const char* c_szHomeShirt3 = "378 369";
constexpr const char* c_szAwayShirt4 = "636 369";
constexpr const char* c_szStartGame = "508 402";
constexpr const char* c_szClose = "510 592";
// The port-forwarding notice a host sees on entering: its OK.
constexpr const char* c_szNoticeOk = "509 433";

std::string Click(const std::string& frame, const char* at) {
    return frame + " mouse " + at + "\n+2 click left\n";
}

// The value a probe line of the run printed last, "" for none.
std::string LastValue(const TestSupport::CFrontEndProcess& run, const std::string& probe) {
    std::string value;
    for (const std::string& line : run.Lines()) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, probe.size() + 1, probe + " ") == 0)
            value = line.substr(space + probe.size() + 2);
    }
    return value;
}

// The host creates a custom game without bots or dedicated server and the
// joiner joins it from the list. Both are in the pre-game in step with the
// host's clock; the shirts they take and the host's Start reach both sides,
// and both go into the first half.
TEST_F(PreGameRun, TwoClientsTakeShirtsAndStartTheMatch) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());

    // Lines do not wait for their awaits: the two runs meet by their frames
    // (both start together on the real clock), with room for the joiner's
    // frame sync.
    const std::string host =
        TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript +
        TestSupport::c_szCreateGameScript + "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk) +
        Click("+20", c_szHomeShirt3) + "+1 await slots \"10020 10000\" within 100\n" + Click("+40", c_szStartGame) +
        "+1 await texts \"Each side needs at least one outfield player.\" within 100\n+20 key Return\n" +
        "+1 await slots \"10020 10002\" within 900\n" +
        Click("1250", c_szStartGame) + "+1 await gamestate 2 within 200\n+20 probe\n";
    const std::string joiner =
        TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
        "+20 mouse 370 105\n+2 click left\n+10 await texts \"Pair game\" within 100\n" +
        // The game's row twice: selected, then joined.
        Click("560", "456 186") + "+10 click left\n+10 await pregame 1 within 600\n" + Click("1000", c_szAwayShirt4) +
        "+1 await slots \"10020 10002\" within 100\n+1 await gamestate 2 within 400\n+20 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1500));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();

    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
        // In step with the host: the pre-game on main screen 3, the host's
        // status 2, the clock before the kick-off.
        EXPECT_GT(run->FrameOf("pregame 1"), 0) << Prints();
        EXPECT_GT(run->FrameOf("hoststatus 2"), 0) << Prints();
        EXPECT_GT(run->FrameOf("gamestate 1 -5400"), 0) << Prints();
        EXPECT_EQ(run->Count("event Handshake 0 Player Details Requested"), 1) << Prints();
        // Both shirts on both sides, then the first half.
        EXPECT_GT(run->FrameOf("slots 10020 10002"), 0) << Prints();
        EXPECT_GT(run->FrameOf("gamestate 2"), run->FrameOf("slots 10020 10002")) << Prints();
        EXPECT_EQ(LastValue(*run, "screen"), "3 Play") << Prints();
    }
    EXPECT_GT(m_Joiner.FrameOf("event Play 0 Joined Pregame as [Client]"), 0) << Prints();
    // Start with nobody away was refused; the second was not.
    EXPECT_GT(m_Host.FrameOf("awaited texts Each side needs"), m_Host.FrameOf("slots 10020 10000")) << Prints();
    EXPECT_GT(m_Host.FrameOf("hoststatus 3"), m_Host.FrameOf("slots 10020 10002")) << Prints();
}

// With bots: the joiner who closes the pre-game hands his shirt back to a
// bot and is back on the lobby.
TEST_F(PreGameRun, AJoinerWhoClosesThePreGameLeavesABotInHisShirt) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // The custom game's script without its bots box: the dedicated server's
    // box alone.
    const std::string createWithBots = "+40 mouse 600 386\n+2 click left\n+40 type \"Pair game\"\n+10 mouse 702 478\n"
                                       "+2 click left\n+20 key Return\n+40 key Return\n";
    const std::string host = TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript +
                             createWithBots + "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk) +
                             "+1 await slots \"13333 13332\" within 900\n+1 await slots \"13333 13333\" within 400\n";
    const std::string joiner = TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
                               "+20 mouse 370 105\n+2 click left\n+10 await texts \"Pair game\" within 100\n" +
                               Click("560", "456 186") + "+10 click left\n+10 await pregame 1 within 600\n" +
                               Click("1000", c_szAwayShirt4) + "+1 await slots \"13333 13332\" within 100\n" +
                               Click("+40", c_szClose) + "+1 await pregame 0 within 100\n+20 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1300));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    // The host saw the joiner's shirt taken, then a bot's again.
    EXPECT_GT(m_Host.FrameOf("slots 13333 13332"), 0) << Prints();
    EXPECT_EQ(m_Host.Count("slots 13333 13333"), 2) << Prints();
    EXPECT_EQ(LastValue(m_Host, "slots"), "13333 13333") << Prints();
    EXPECT_GT(m_Joiner.FrameOf("event Play 0 Exiting pre-game as [Client]"), 0) << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "screen"), "3 Play") << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "pregame"), "0") << Prints();
}

} // namespace
