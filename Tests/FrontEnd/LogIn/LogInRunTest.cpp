// The log-in screen and the menu bar in the whole front end, run by the
// harness on the null backends against the test services on loopback: the
// log-in the services receive, main screen 2 with the menu bar, the
// log-out, and the form's own refusals. One run per case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/LogIn/CountrySelectionOverlay.h"
#include "FrontEnd/LogIn/LogInScreen.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"
#include "Platform/Text/Utf.h"
#include "Platform/Transport/SealedTransport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestServices.h"

namespace fs = std::filesystem;

namespace {

// What the frames showed, read inside the run.
struct SSeen {
    int32_t iScreen2Frame = -1;
    float fMenuBarY = -1, fLanguageBarAlpha = -1; // 15 frames after screen 2
    std::u16string userName; // the box's text, each frame
    std::vector<std::u16string> dialogTexts; // each message as it opens
    // A language change asked for at that frame, and what it left.
    int32_t iChangeFrame = -1, iChangeTo = 0;
    bool bChanged = true;
    std::string language;
    int32_t iLanguageIndex = -1;
    // The country overlay when it first became current.
    int32_t iCountryFrame = -1, iCountrySelected = -2;
    // Called 20 frames after screen 2 (the services stopped).
    std::function<void()> afterScreen2;
    int32_t iLoggedOutFrame = -1; // back on screen 1 after screen 2
    bool bCancelEnabled = true, bSelectEnabled = true;
};
SSeen* g_pSeen = nullptr;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The tree's master and chat ports become the services' own.
bool PointTreeAt(const fs::path& tree, uint16_t master, uint16_t chat) {
    const fs::path p = tree / "Game.set";
    std::string bytes = ReadAll(p);
    if (bytes.size() < 2) return false;
    std::u16string text(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    const auto replace = [&](const std::u16string& key, uint16_t port) {
        const size_t at = text.find(key);
        if (at == std::u16string::npos) return false;
        const size_t end = text.find(u'\n', at);
        text.replace(at, end - at,
                     key + u" " + Platform::Utf8ToUtf16(std::to_string(port).c_str()) +
                         (text[end - 1] == u'\r' ? u"\r" : u""));
        return true;
    };
    if (!replace(u"MasterServerPort", master) || !replace(u"ChatServerPort", chat)) return false;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), 2);
    out.write(reinterpret_cast<const char*>(text.data()), (std::streamsize)(text.size() * 2));
    return bool(out);
}

class LogInRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices::SFixture fixture;
        std::string error;
        ASSERT_TRUE(TestServices::LoadFixture(ZENTRO_DEMO_FIXTURE, fixture, error)) << error;
        // A new account: no country yet and no display name.
        TestServices::SAccount fresh;
        fresh.name = u"cal";
        fresh.passwordDigest = TestServices::PasswordDigest("cal-pass");
        fresh.iPlayerID = 1090;
        fresh.country = "xx";
        fixture.accounts.push_back(fresh);
        m_pServices = std::make_unique<TestServices::CTestServices>(fixture);
        TestServices::SOptions o;
        std::string hex;
        std::ifstream(ZENTRO_SERVICES_KEY) >> hex;
        o.bSealed = Platform::ParseSealedKey(hex, o.sealSecret);
        ASSERT_TRUE(o.bSealed);
        m_pServices->SetEventHandler([this](const TestServices::SEvent& e) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Events.push_back(e);
        });
        ASSERT_TRUE(m_pServices->Start(o, &error)) << error;
        char pattern[] = "/tmp/scr-login-run-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Tree = pattern;
        std::error_code ec;
        fs::copy(ZENTRO_GAME_TREE, m_Tree, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(PointTreeAt(m_Tree, m_pServices->Port(TestServices::EServer::Master),
                                m_pServices->Port(TestServices::EServer::Chat)));
    }
    void TearDown() override {
        if (m_pServices) m_pServices->Stop();
        std::error_code ec;
        if (!m_Tree.empty()) fs::remove_all(m_Tree, ec);
        g_pSeen = nullptr;
    }
    int Run(const std::string& script, int32_t frames) {
        g_pSeen = &m_Seen;
        FrontEndRun::SOptions options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        options.iPaceMs = 1;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                SSeen& s = *g_pSeen;
                const int32_t frame = FsSystem.m_iFrameCounter;
                if (s.iScreen2Frame < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News)
                    s.iScreen2Frame = frame;
                if (s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 20 && s.afterScreen2) s.afterScreen2();
                if (s.iScreen2Frame >= 0 && s.iLoggedOutFrame < 0 &&
                    ScreenManager.m_iMainScreen == CScreenManager::eScreen_LogIn)
                    s.iLoggedOutFrame = frame;
                if (s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 15) {
                    s.fMenuBarY = MenuBar.m_Transition.m_fY;
                    s.fLanguageBarAlpha = LanguageBar.m_Transition.m_fAlpha;
                }
                if (LogInScreen.m_pUserName && LogInScreen.m_pUserName->m_pText)
                    s.userName = LogInScreen.m_pUserName->m_pText;
                // Five frames into the country list, its widgets updated.
                if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_CountrySelection && s.iCountryFrame < 0)
                    s.iCountryFrame = frame;
                if (s.iCountryFrame >= 0 && frame == s.iCountryFrame + 5 && CountrySelectionOverlay.m_pCancel) {
                    s.iCountrySelected = CountrySelectionOverlay.m_iSelected;
                    s.bCancelEnabled = CountrySelectionOverlay.m_pCancel->IsEnabled;
                    s.bSelectEnabled = CountrySelectionOverlay.m_pSelect->IsEnabled;
                }
                if (frame == s.iChangeFrame) {
                    s.bChanged = LanguageBar.ChangeLanguage(s.iChangeTo);
                    s.language = QvConfig.LocalLanguage;
                    s.iLanguageIndex = LanguageBar.CurrentLanguageIndex();
                }
                const char16_t* text = GeneralDialog.Current().szText;
                if (GeneralDialog.CurrentType() != 0 && (s.dialogTexts.empty() || s.dialogTexts.back() != text))
                    s.dialogTexts.push_back(text);
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    bool Printed(const std::string& line) const { return m_Out.str().find("\n" + line + "\n") != std::string::npos; }
    std::vector<TestServices::SEvent> Events() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    int Count(TestServices::EEvent kind, const std::string& account) {
        int n = 0;
        for (const TestServices::SEvent& e : Events()) n += e.kind == kind && e.account == account;
        return n;
    }

    void ExpectRefused(const std::string& script, const std::u16string& warning) {
        ASSERT_EQ(Run(script, 200), FrontEndRun::eExit_Done) << m_Out.str();
        EXPECT_NE(m_Out.str().find(" dialog 2\n"), std::string::npos) << m_Out.str();
        ASSERT_FALSE(m_Seen.dialogTexts.empty());
        EXPECT_EQ(m_Seen.dialogTexts.front(), warning);
        EXPECT_EQ(m_Seen.iScreen2Frame, -1);
        EXPECT_TRUE(Events().empty());
    }

    std::unique_ptr<TestServices::CTestServices> m_pServices;
    fs::path m_Tree;
    std::mutex m_Mutex;
    std::vector<TestServices::SEvent> m_Events;
    std::ostringstream m_Out;
    SSeen m_Seen;
};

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
TEST_F(LogInRunTest, ForumsPressedTwiceWithin200FramesOpensThePageOnce) {
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n"
                         "+40 mouse 880 712\n+2 click left\n+60 click left\n+100 close\n";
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
TEST_F(LogInRunTest, ALogOutWithoutTheServicesReturnsAndEndsTheRun) {
    m_Seen.afterScreen2 = [this] { m_pServices->Stop(); };
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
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
