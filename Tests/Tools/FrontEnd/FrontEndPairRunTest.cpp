// Two clients at once against one set of test services, each zentro-frontend
// a process of its own on the real clock with its own tree and user folders.
#include <algorithm>

#include "TestSupport/FrontEndPairFixture.h"

namespace {

using FrontEndPairRunTest = TestSupport::FrontEndPairFixture;

// Both log in while the other runs: each reaches the news screen, the
// services see both accounts, and each keeps its log-in in its own folders.
TEST_F(FrontEndPairRunTest, TwoClientsLogInSideBySide) {
    ASSERT_NO_FATAL_FAILURE(StartServices());
    ASSERT_TRUE(RunBoth(TestSupport::LogInScript("ann", "ann-pass"), TestSupport::LogInScript("bob", "bob-pass"), 400));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_GT(run->FrameOf("screen 2 News"), 0) << Prints();
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    }
    std::vector<std::string> logIns;
    for (const TestServices::SEvent& e : Events())
        if (e.kind == TestServices::EEvent::LogIn && e.result == 0) logIns.push_back(e.account);
    std::sort(logIns.begin(), logIns.end());
    EXPECT_EQ(logIns, (std::vector<std::string>{"ann", "bob"})) << Prints();
    for (const char* client : {"host", "joiner"})
        EXPECT_TRUE(std::filesystem::exists(Tree(client) / "home/.local/share/Zentro/Login.set")) << client;
}

// The host creates a custom game without bots or dedicated server (its
// boxes found by their labels' places in the texts probe) and enters it as
// host: keepers alone in the slots. The joiner's list shows the game the
// services list at the host's game port.
TEST_F(FrontEndPairRunTest, TheHostCreatesAGameThatTheJoinersListShows) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    const std::string host = TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript +
                             TestSupport::c_szCreateGameScript + "+60 await slots \"10000 10000\" within 100\n";
    const std::string joiner = TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
                               "+20 mouse 370 105\n+1 wait busy 0 within 500\n+1 click left\n+10 await texts \"Pair game\" within 100\n";
    ASSERT_TRUE(RunBoth(host, joiner, 500, {"--game-minutes", "0.5"}));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    EXPECT_GT(m_Host.FrameOf("event Play 0 Joined Pregame as [Host]"), 0) << Prints();
    EXPECT_GT(m_Host.FrameOf("hoststatus 1"), 0) << Prints();
    EXPECT_GT(m_Joiner.FrameOf("awaited texts Pair game"), 0) << Prints();
    // The game's pre-game room is listed with it: the host's chat joins it.
    EXPECT_EQ(m_Host.FrameOf("event ChatClient 0 received CHATSERVER_PACKETID_ERROR"), -1) << Prints();
}

} // namespace
