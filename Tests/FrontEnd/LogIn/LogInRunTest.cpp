// The log-in screen and the menu bar in the whole front end, run by the
// harness on the null backends against the test services on loopback: the
// log-in the services receive, main screen 2 with the menu bar, the
// log-out, and the form's own refusals. One run per case.
#include "LogInRunFixture.h"

namespace {

using namespace LogInRun;
using LogInRunTest = LogInRunFixture;

// The typed name and password reach the services; screen 2 comes with the
// menu bar slid up and the language bar faded; Escape asks, Yes logs out
// and the log-in screen is back.
TEST_F(LogInRunTest, ALogInReachesScreenTwoWithTheMenuBarAndEscapeLogsOut) {
    const char* script = "40 type \"ann\"\n"
                         "42 key Tab\n"
                         "44 type \"ann-pass\"\n"
                         "54 key Return\n"
                         "55 await screen \"2 News\" within 600\n"
                         "+40 key Escape\n"
                         "+10 key Return\n"
                         "+1 await screen \"1 LogIn\" within 600\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_NE(out.find("event UI 0 LogInScreen: Login button pressed!"), std::string::npos) << out;
    EXPECT_GE(m_Seen.iScreen2Frame, 0) << out;
    EXPECT_NEAR(m_Seen.fMenuBarY, 656.0f, 0.01f);
    EXPECT_NEAR(m_Seen.fLanguageBarAlpha, 0.0f, 0.01f);
    EXPECT_NE(out.find(" dialog 11\n"), std::string::npos) << out;
    EXPECT_NE(out.find("queue log out from <CMenuBar::PerformLogOutProcess>"), std::string::npos) << out;
    EXPECT_EQ(Count(TestServices::EEvent::LogIn, "ann"), 1);
    EXPECT_EQ(Count(TestServices::EEvent::LogOut, "ann"), 1);
    bool succeeded = false;
    for (const TestServices::SEvent& e : Events()) succeeded |= e.kind == TestServices::EEvent::LogIn && e.result == 0;
    EXPECT_TRUE(succeeded);
}

// The form refuses an empty name or password itself: a warning, and
// nothing reaches the services.
TEST_F(LogInRunTest, AnEmptyNameWarnsAndSendsNothing) {
    ExpectRefused("50 key Return\n", u"Please type your user name.");
}

TEST_F(LogInRunTest, AnEmptyPasswordWarnsAndSendsNothing) {
    ExpectRefused("40 type \"ann\"\n50 key Return\n", u"Please type your password.");
}

// Fifteen characters fit the name box; the sixteenth is refused.
TEST_F(LogInRunTest, TheNameBoxTakesFifteenCharacters) {
    ASSERT_EQ(Run("40 type \"abcdefghijklmnop\"\n", 120), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(m_Seen.userName, u"abcdefghijklmno");
}

// A wrong password comes back as the services' refusal; the screen stays
// with the form as typed.
TEST_F(LogInRunTest, AWrongPasswordLeavesTheFormFilled) {
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"nope\"\n50 key Return\n";
    ASSERT_EQ(Run(script, 400), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(Count(TestServices::EEvent::LogIn, "ann"), 1);
    for (const TestServices::SEvent& e : Events()) EXPECT_NE(e.result, 0) << e.line;
    EXPECT_EQ(m_Seen.iScreen2Frame, -1);
    EXPECT_EQ(m_Seen.userName, u"ann");
    EXPECT_NE(m_Out.str().find("event Login"), std::string::npos) << m_Out.str();
}

// With the certificate Forums shows in the second row; two presses within
// 200 frames open the page once.
// Ann's chain goes on past the news screen to her team's member list, and
// the screens take no input while it runs: the clicks come well after.
TEST_F(LogInRunTest, ForumsPressedTwiceWithin200FramesOpensThePageOnce) {
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n"
                         "+400 mouse 880 712\n+2 click left\n+60 click left\n+100 close\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    size_t urls = 0;
    for (size_t at = out.find(" url "); at != std::string::npos; at = out.find(" url ", at + 1)) ++urls;
    EXPECT_EQ(urls, 1u) << out;
    size_t presses = 0;
    for (size_t at = out.find("MenuBar: Forums button pressed\n"); at != std::string::npos;
         at = out.find("MenuBar: Forums button pressed\n", at + 1))
        ++presses;
    EXPECT_EQ(presses, 2u) << out;
    EXPECT_NE(out.find("url http://127.0.0.1/forums/"), std::string::npos) << out;
}

// A table that cannot be loaded leaves the language, its index and the
// texts as they were, with one report.
TEST_F(LogInRunTest, AMissingLanguageTableKeepsEnglish) {
    m_Seen.iChangeFrame = 60;
    m_Seen.iChangeTo = 3; // French: no table in the tree
    ASSERT_EQ(Run("", 120), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(m_Seen.bChanged);
    EXPECT_EQ(m_Seen.language, "English");
    EXPECT_EQ(m_Seen.iLanguageIndex, 0);
    const std::string out = m_Out.str();
    size_t reports = 0;
    for (size_t at = out.find("event Local 0 The language table"); at != std::string::npos;
         at = out.find("event Local 0 The language table", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << out;
}

// An account without a country gets the country list with nothing
// selected and no way out; a clicked row and Select set the country, and
// its success closes the list.
TEST_F(LogInRunTest, ANewAccountChoosesItsCountry) {
    // A line after an await counts from the await's own frame: these stand
    // well after the overlay opens.
    const char* script = "40 type \"cal\"\n42 key Tab\n44 type \"cal-pass\"\n54 key Return\n"
                         "55 await overlay \"5 CountrySelection\" within 600\n"
                         "150 mouse 420 320\n152 press left\n155 release left\n160 key Return\n"
                         "161 await overlay \"0 None\" within 600\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(m_Seen.iCountrySelected, -1);
    EXPECT_FALSE(m_Seen.bCancelEnabled);
    EXPECT_FALSE(m_Seen.bSelectEnabled);
    EXPECT_NE(out.find("CountrySelectionOverlay: Select button pressed!"), std::string::npos) << out;
    EXPECT_TRUE(m_Seen.dialogTexts.empty());
}

// With the services gone the log-out cannot be sent: the log-in screen
// comes back at once and the client ends 50 frames later.
// Cara is in no team, so her chain has ended when the news screen shows and
// the services stop.
TEST_F(LogInRunTest, ALogOutWithoutTheServicesReturnsAndEndsTheRun) {
    m_Seen.afterScreen2 = [this] { m_pServices->Stop(); };
    const char* script = "40 type \"cara\"\n42 key Tab\n44 type \"cara-pass\"\n54 key Return\n"
                         "400 key Escape\n410 key Return\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_Seen.iScreen2Frame, 0) << out;
    ASSERT_GE(m_Seen.iLoggedOutFrame, 400) << out;
    EXPECT_NE(out.find("logging out when not connected to MS but still logged in - forcing client to exit"),
              std::string::npos)
        << out;
    const std::string quit = std::to_string(m_Seen.iLoggedOutFrame + 50) + " quit client";
    EXPECT_TRUE(out.find("\n" + quit + "\n") != std::string::npos ||
                out.find("\n" + std::to_string(m_Seen.iLoggedOutFrame + 49) + " quit client\n") != std::string::npos ||
                out.find("\n" + std::to_string(m_Seen.iLoggedOutFrame + 51) + " quit client\n") != std::string::npos)
        << quit << "\n"
        << out;
}

// Register Now opens its page at the first press and not again within 200
// frames.
TEST_F(LogInRunTest, RegisterNowOpensItsPageOnceWithin200Frames) {
    const char* script = "60 mouse 80 507\n62 press left\n64 release left\n"
                         "120 press left\n122 release left\n300 press left\n302 release left\n";
    ASSERT_EQ(Run(script, 400), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    size_t urls = 0, presses = 0;
    for (size_t at = out.find(" url http://127.0.0.1/register.php"); at != std::string::npos;
         at = out.find(" url http://127.0.0.1/register.php", at + 1))
        ++urls;
    for (size_t at = out.find("LogInScreen: Register Now button pressed!"); at != std::string::npos;
         at = out.find("LogInScreen: Register Now button pressed!", at + 1))
        ++presses;
    EXPECT_EQ(presses, 3u) << out;
    EXPECT_EQ(urls, 2u) << out;
}

} // namespace
