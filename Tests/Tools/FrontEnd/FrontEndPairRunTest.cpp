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

} // namespace
