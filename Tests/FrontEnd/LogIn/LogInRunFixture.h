#pragma once
// The log-in runs' fixture: the test services on loopback with the demo
// accounts and one new account, a copy of the game tree pointed at them,
// and what the frames showed, read inside the run.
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
#include "TestSupport/GameTreePorts.h"

namespace LogInRun {

namespace fs = std::filesystem;

// What the frames showed, read inside the run.
struct SSeen {
    int32_t iScreen2Frame = -1;
    float fMenuBarY = -1, fLanguageBarAlpha = -1; // 15 frames after screen 2
    std::u16string userName, password; // the boxes' texts, each frame
    std::vector<std::u16string> dialogTexts; // each message as it opens
    std::vector<int32_t> dialogTypes; // and its type
    // Called at the end of every frame's animation, with the frame; and once
    // the front end's seams are filled.
    std::function<void(int32_t)> eachFrame;
    std::function<void()> afterInstall;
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
    // The last presented frame at that frame on screen 1, and 30 frames
    // after screen 2 came (GL runs).
    int32_t iLogInShotFrame = -1;
    std::vector<uint32_t> logInShot, newsShot;
    uint32_t uWidth = 0, uHeight = 0;
    bool bCancelEnabled = true, bSelectEnabled = true;
};
inline SSeen* g_pSeen = nullptr;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The tree's master and chat ports become the services' own.
using TestSupport::PointTreeAt;

class LogInRunFixture : public ::testing::Test {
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
        fresh.bUnnamed = true;
        fixture.accounts.push_back(fresh);
        // An account the server refuses with result 7.
        TestServices::SAccount refused;
        refused.name = u"dora";
        refused.passwordDigest = TestServices::PasswordDigest("dora-pass");
        refused.iPlayerID = 1091;
        refused.country = "gb";
        refused.uForcedResult = 7;
        fixture.accounts.push_back(refused);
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
    int Run(const std::string& script, int32_t frames, bool gl = false) {
        g_pSeen = &m_Seen;
        FrontEndRun::SOptions options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        options.iPaceMs = m_iPaceMs;
        options.bGL = gl;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            if (g_pSeen->afterInstall) g_pSeen->afterInstall();
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                SSeen& s = *g_pSeen;
                const int32_t frame = FsSystem.m_iFrameCounter;
                if (s.iScreen2Frame < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News)
                    s.iScreen2Frame = frame;
                if (s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 20 && s.afterScreen2) s.afterScreen2();
                if (frame == s.iLogInShotFrame) FrontEndRun::ReadFrontBuffer(s.logInShot, s.uWidth, s.uHeight);
                if (s.iLogInShotFrame >= 0 && s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 30)
                    FrontEndRun::ReadFrontBuffer(s.newsShot, s.uWidth, s.uHeight);
                if (s.iScreen2Frame >= 0 && s.iLoggedOutFrame < 0 &&
                    ScreenManager.m_iMainScreen == CScreenManager::eScreen_LogIn)
                    s.iLoggedOutFrame = frame;
                if (s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 15) {
                    s.fMenuBarY = MenuBar.m_Transition.m_fY;
                    s.fLanguageBarAlpha = LanguageBar.m_Transition.m_fAlpha;
                }
                if (LogInScreen.m_pUserName && LogInScreen.m_pUserName->m_pText)
                    s.userName = LogInScreen.m_pUserName->m_pText;
                if (LogInScreen.m_pPassword && LogInScreen.m_pPassword->m_pText)
                    s.password = LogInScreen.m_pPassword->m_pText;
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
                if (GeneralDialog.CurrentType() != 0 && (s.dialogTexts.empty() || s.dialogTexts.back() != text)) {
                    s.dialogTexts.push_back(text);
                    s.dialogTypes.push_back(GeneralDialog.CurrentType());
                }
                if (s.eachFrame) s.eachFrame(frame);
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    size_t Occurrences(const std::string& text) const {
        const std::string out = m_Out.str();
        size_t n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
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
    // The real milliseconds added to every frame.
    int32_t m_iPaceMs = 1;
};

} // namespace LogInRun
