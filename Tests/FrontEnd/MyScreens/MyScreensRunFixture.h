#pragma once
// The my player, my team and donation runs: the test services on loopback
// with the demo world and the accounts below; what the operations started
// with and what the frames showed are read inside the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "../LogIn/LogInRunFixture.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"

namespace MyScreensRun {

namespace fs = std::filesystem;
using CSO = CServerOperation;

struct SStart {
    int32_t iFrame = 0;
    int32_t iType = 0;
    SServerOperationParams params;
    int32_t iPending = 0; // the front end's pending-action code as it started
};

struct SSeen {
    std::vector<SStart> starts;
    std::vector<std::u16string> dialogTitles, dialogTexts;
    // At the end of every frame's animation, with the frame.
    std::function<void(int32_t)> eachFrame;
    // After the front end's own install: the run's own seam answers.
    std::function<void()> afterInstall;
};
inline SSeen* g_pSeen = nullptr;
inline void (*g_apfnStarts[CSO::eType_Count])(CSO&) = {};

inline void RecordStart(CSO& queue) {
    const int32_t type = queue.CurrentType();
    const int32_t pending = ServerOperationScreens.PendingAction.IsFilled() ? ServerOperationScreens.PendingAction() : 0;
    if (g_pSeen) g_pSeen->starts.push_back({FsSystem.m_iFrameCounter, type, queue.CurrentParams(), pending});
    if (type > 0 && type < CSO::eType_Count && g_apfnStarts[type]) g_apfnStarts[type](queue);
}

// Player ids of the accounts.
enum : int32_t { eAmy = 1200, eBen = 1201, eCal = 1202, eDot = 1203, eEli = 1204, eTeam = 30 };
constexpr int32_t c_iTeamPrice = 300;

class MyScreensRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices::SFixture fixture;
        std::string error;
        ASSERT_TRUE(TestServices::LoadFixture(ZENTRO_DEMO_FIXTURE, fixture, error)) << error;
        // Premium, 500 in hand, earnings between two levels, no team.
        TestServices::SAccount amy;
        amy.name = u"amy";
        amy.passwordDigest = TestServices::PasswordDigest("amy-pass");
        amy.iPlayerID = eAmy;
        amy.displayName = u"Amy";
        amy.country = "fr";
        amy.iRegion = 1;
        amy.bCertificate = true;
        amy.iPremiumDays = 12;
        amy.iBalance = 500;
        amy.iLifetime = 64000;
        fixture.accounts.push_back(amy);
        // A member of Ben's team, and Ben its manager.
        TestServices::SAccount cal = amy;
        cal.name = u"cal";
        cal.passwordDigest = TestServices::PasswordDigest("cal-pass");
        cal.iPlayerID = eCal;
        cal.displayName = u"Cal";
        cal.iTeamID = eTeam;
        fixture.accounts.push_back(cal);
        TestServices::SAccount ben = cal;
        ben.name = u"ben";
        ben.passwordDigest = TestServices::PasswordDigest("ben-pass");
        ben.iPlayerID = eBen;
        ben.displayName = u"Ben";
        fixture.accounts.push_back(ben);
        TestServices::STeam team;
        team.iID = eTeam;
        team.iOwnerID = eBen;
        team.country = "fr";
        team.name = u"Plover Rovers";
        team.members = {eBen, eCal};
        fixture.teams.push_back(team);
        // Too poor for a team.
        TestServices::SAccount dot = amy;
        dot.name = u"dot";
        dot.passwordDigest = TestServices::PasswordDigest("dot-pass");
        dot.iPlayerID = eDot;
        dot.displayName = u"Dot";
        dot.iBalance = 100;
        fixture.accounts.push_back(dot);
        // Nothing in hand.
        TestServices::SAccount eli = amy;
        eli.name = u"eli";
        eli.passwordDigest = TestServices::PasswordDigest("eli-pass");
        eli.iPlayerID = eEli;
        eli.displayName = u"Eli \u00d3"; // its query value percent-encoded
        eli.iBalance = 0;
        fixture.accounts.push_back(eli);
        fixture.playerForSale.push_back({2100, 30, c_iTeamPrice});
        AddToFixture(fixture);
        m_pServices = std::make_unique<TestServices::CTestServices>(fixture);
        TestServices::SOptions o;
        std::string hex;
        std::ifstream(ZENTRO_SERVICES_KEY) >> hex;
        o.bSealed = Platform::ParseSealedKey(hex, o.sealSecret);
        ASSERT_TRUE(o.bSealed);
        ASSERT_TRUE(m_pServices->Start(o, &error)) << error;
        char pattern[] = "/tmp/my-screens-run-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Tree = pattern;
        std::error_code ec;
        fs::copy(ZENTRO_GAME_TREE, m_Tree, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(LogInRun::PointTreeAt(m_Tree, m_pServices->Port(TestServices::EServer::Master),
                                          m_pServices->Port(TestServices::EServer::Chat)));
    }
    // A run's own records beside the accounts above.
    virtual void AddToFixture(TestServices::SFixture&) {}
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
        options.iPaceMs = 1;
        options.bGL = gl;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            if (g_pSeen->afterInstall) g_pSeen->afterInstall();
            for (int32_t t = 1; t < CSO::eType_Count; ++t) {
                g_apfnStarts[t] = CSO::Rows[t].pfnStart;
                if (CSO::Rows[t].pfnStart) CSO::Rows[t].pfnStart = &RecordStart;
            }
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                SSeen& s = *g_pSeen;
                if (GeneralDialog.CurrentType() != 0) {
                    const std::u16string text = GeneralDialog.Current().szText;
                    if (s.dialogTexts.empty() || s.dialogTexts.back() != text) {
                        s.dialogTexts.push_back(text);
                        s.dialogTitles.push_back(GeneralDialog.Current().szTitle);
                    }
                }
                if (s.eachFrame) s.eachFrame(FsSystem.m_iFrameCounter);
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    std::vector<SStart> Starts(int32_t type) const {
        std::vector<SStart> out;
        for (const SStart& s : m_Seen.starts)
            if (s.iType == type) out.push_back(s);
        return out;
    }

    std::unique_ptr<TestServices::CTestServices> m_pServices;
    fs::path m_Tree;
    std::ostringstream m_Out;
    SSeen m_Seen;
};

// The log-in of an account, then the menu bar's button at x (and y): main
// screen 5, 6 or 8.
inline std::string LogInAndGo(const std::string& account, int32_t buttonX, const std::string& screen,
                              int32_t buttonY = 672) {
    return "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + account +
           "-pass\"\n54 key Return\n55 await screen \"2 News\" within 600\n+60 mouse " + std::to_string(buttonX) +
           " " + std::to_string(buttonY) + "\n+2 click left\n+1 await screen \"" + screen + "\" within 100\n";
}
constexpr int32_t c_iMyPlayerX = 600, c_iMyTeamX = 760;

// Each of red, green and blue of the pixel within that much of the colour's.
inline bool Near(uint32_t pixel, uint32_t colour, int32_t within) {
    for (int32_t shift : {16, 8, 0})
        if (std::abs(int32_t((pixel >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) > within) return false;
    return true;
}

inline std::string Click(int32_t x, int32_t y, int32_t after = 4) {
    return "+" + std::to_string(after) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n+2 click left\n";
}

} // namespace MyScreensRun
