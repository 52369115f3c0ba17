// The whole front end in this process on the GL backend under a virtual
// display: what its frames show at named points, sampled from the presented
// picture at the start of each frame. One run per case (one process each).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "MatchCore/MatchState/GameMode.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The client's run unloads the GL driver before the end, so what the driver
// keeps has no module left to name: the leak check is the other tests' here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct SFrame {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    uint32_t At(int x, int y) const { return pixels[(size_t)y * width + (size_t)x] & 0xFFFFFFu; }
    // Any pixel of the box (x ± dx, y ± dy) passing the test.
    template <class TTest>
    bool Any(int x, int y, int dx, int dy, TTest test) const {
        for (int yy = y - dy; yy <= y + dy; ++yy)
            for (int xx = x - dx; xx <= x + dx; ++xx)
                if (test(At(xx, yy))) return true;
        return false;
    }
};

bool White(uint32_t c) { return (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xD0 && (c & 0xFF) > 0xD0; }
bool Red(uint32_t c) { return (c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) < 0x50 && (c & 0xFF) < 0x50; }
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Frames sampled by their system frame number: the picture the frame
// before presented.
int32_t g_iFirst = 0, g_iLast = -1;
std::vector<SFrame> g_Frames;
bool g_bMasterConnected = false;
bool g_bNewsScreen = false;
bool g_bEnterGame = false;
// The entering-game screen drawn once per case, in one frame.
struct SEnterGameCase {
    int32_t mode;
    bool dedicated, opponent;
};
const SEnterGameCase c_aEnterGameCases[] = {
    {eGameMode_LocalMatch, false, false},     {eGameMode_BootCamp, false, false},
    {eGameMode_ReplayPlayback, false, false}, {eGameMode_OnlineMatch, true, false},
    {eGameMode_OnlineMatch, false, false},    {eGameMode_OnlineMatch, false, true},
};
constexpr size_t c_uEnterGameCases = sizeof c_aEnterGameCases / sizeof c_aEnterGameCases[0];
SFrame g_aEnterGame[c_uEnterGameCases];
bool g_bDedicated = false, g_bOpponent = false;

void Sample() {
    const int32_t frame = FsSystem.m_iFrameCounter;
    if (frame >= g_iFirst && frame <= g_iLast) {
        SFrame f;
        if (FrontEndRun::ReadFrontBuffer(f.pixels, f.width, f.height)) g_Frames.push_back(std::move(f));
    }
}

void Hooks() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.Animate = [] {
        Sample();
        if (g_bEnterGame && FsSystem.m_iFrameCounter == 10) {
            for (size_t i = 0; i < c_uEnterGameCases; ++i) {
                GameMode = c_aEnterGameCases[i].mode;
                g_bDedicated = c_aEnterGameCases[i].dedicated;
                g_bOpponent = c_aEnterGameCases[i].opponent;
                SFrame& f = g_aEnterGame[i];
                if (ScreenManager.RenderEnterGameScreen()) FrontEndRun::ReadFrontBuffer(f.pixels, f.width, f.height);
            }
            GameMode = 0;
        }
        ScreenManager.Animate();
    };
    n.IsHostingDedicatedGame = [] { return g_bDedicated; };
    n.IsOpponentTeamSelected = [] { return g_bOpponent; };
    if (g_bMasterConnected) n.IsMasterConnected = [] { return true; };
    if (g_bNewsScreen) n.GoToLogInScreen = [] { ScreenManager.GoToNewsScreen(); };
}

class FrontEndFramesGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    int Run(int32_t frames) {
        FrontEndRun::SOptions options;
        options.bGL = true;
        options.iFrames = frames;
        options.afterInstall = Hooks;
        return FrontEndRun::Run(options, m_Out);
    }
    // Which of the sampled frames show a white line near (512, y).
    std::string Lit(int y, bool (*test)(uint32_t), int dx = 120) const {
        std::string lit;
        for (const SFrame& f : g_Frames) lit += f.Any(512, y, dx, 6, test) ? '1' : '0';
        return lit;
    }
    TestSupport::XvfbServer m_Display;
    std::ostringstream m_Out;
};

int Count(const std::string& s) { return (int)std::count(s.begin(), s.end(), '1'); }

// The log-in screen's version line is always there; the not-connected line
// blinks, 15 frames of every 30, as one run of frames.
TEST_F(FrontEndFramesGLTest, TheLogInFrameBlinksTheNotConnectedLineWhileTheMasterLinkIsDown) {
    g_iFirst = 20;
    g_iLast = 79;
    ASSERT_EQ(Run(82), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(g_Frames.size(), 60u);
    EXPECT_EQ(Lit(14, White), std::string(60, '1'));
    const std::string blink = Lit(754, White);
    EXPECT_EQ(Count(blink), 30) << blink;
    for (size_t i = 0; i + 30 < blink.size(); ++i) EXPECT_EQ(blink[i], blink[i + 30]) << blink;
    // One lit run per period: the line goes on and off once.
    int edges = 0;
    for (size_t i = 0; i < 30; ++i) edges += blink[i] != blink[(i + 1) % 30];
    EXPECT_EQ(edges, 2) << blink;
}

TEST_F(FrontEndFramesGLTest, TheLogInFrameHasNoNotConnectedLineWhileTheMasterLinkIsUp) {
    g_bMasterConnected = true;
    g_iFirst = 20;
    g_iLast = 49;
    ASSERT_EQ(Run(52), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(g_Frames.size(), 30u);
    EXPECT_EQ(Lit(14, White), std::string(30, '1'));
    EXPECT_EQ(Lit(754, White), std::string(30, '0'));
}

// Past the log-in screen without a session the two red lines show while the
// counter is below fps - 20: 30 frames of every 50 at 50 frames a second.
TEST_F(FrontEndFramesGLTest, AFrameOnTheNewsScreenWithoutASessionShowsTheRedWarnings) {
    g_bNewsScreen = true;
    g_iFirst = 20;
    g_iLast = 119;
    ASSERT_EQ(Run(122), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(g_Frames.size(), 100u);
    const std::string first = Lit(368, Red), second = Lit(400, Red);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Count(first), 60) << first;
    for (size_t i = 0; i + 50 < first.size(); ++i) EXPECT_EQ(first[i], first[i + 50]) << first;
    EXPECT_EQ(Lit(754, White), std::string(100, '0'));
}

// Each channel of the colour scaled by the texel's.
uint32_t Modulated(uint32_t colour, uint32_t texel) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= ((colour >> shift & 0xFF) * (texel >> shift & 0xFF) / 255) << shift;
    return out;
}

// The entering-game screen's three coloured panels: their colours on the
// generated panel texture's centre, under the scene pictorial's faint
// overlay (an eighth of its texels at most).
TEST_F(FrontEndFramesGLTest, TheEnteringGameScreenShowsItsPanelsColours) {
    g_bEnterGame = true;
    ASSERT_EQ(Run(12), FrontEndRun::eExit_Done) << m_Out.str();
    const SFrame& local = g_aEnterGame[0];
    ASSERT_FALSE(local.pixels.empty());
    constexpr uint32_t c_uPanelCentre = 0xF279B1; // "UI/Component/WhitePanel"
    struct SPoint {
        int x, y;
        uint32_t colour;
    };
    for (const SPoint& p : {SPoint{150, 240, 0x803030}, SPoint{150, 340, 0x308030}, SPoint{150, 480, 0x3040A0}})
        EXPECT_TRUE(Near(local.At(p.x, p.y), Modulated(p.colour, c_uPanelCentre), 34))
            << p.x << "," << p.y << ": " << std::hex << local.At(p.x, p.y);
}

// The mode icons above the panels, 96 x 96 at y 314, by the game mode (and
// in online mode by the game's server and opponent); a local match has
// none, its panel shows at the icon's place. Icon colours are the generated
// ones: 10 Training, 41 Movement, 42 Skills, 12 Replay, 11 Tournament, 85
// GamesPlayed, 69 Team.
TEST_F(FrontEndFramesGLTest, TheEnteringGameScreenShowsTheModesIcons) {
    g_bEnterGame = true;
    ASSERT_EQ(Run(12), FrontEndRun::eExit_Done) << m_Out.str();
    struct SPoint {
        size_t frame;
        int x;
        uint32_t colour;
    };
    const SPoint points[] = {
        {1, 512, 0xE2F26D}, {1, 392, 0x6DF276}, {1, 632, 0xF26D8A}, {2, 512, 0x6DF2B4},
        {3, 512, 0xDA6DF2}, {4, 512, 0x077799}, {5, 512, 0x444D99},
    };
    for (const SPoint& p : points) {
        const SFrame& f = g_aEnterGame[p.frame];
        ASSERT_FALSE(f.pixels.empty()) << p.frame;
        EXPECT_TRUE(Near(f.At(p.x, 362), p.colour, 8)) << p.frame << " " << p.x << ": " << std::hex << f.At(p.x, 362);
    }
    for (int x : {392, 512, 632})
        EXPECT_TRUE(Near(g_aEnterGame[0].At(x, 362), Modulated(0x308030, 0xF279B1), 34))
            << x << ": " << std::hex << g_aEnterGame[0].At(x, 362);
    // Replay playback draws its one icon only.
    EXPECT_FALSE(Near(g_aEnterGame[2].At(392, 362), 0x6DF276, 8));
}

} // namespace
