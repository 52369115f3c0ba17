// The menus' stadium, the mouse football and the options screen drawn on
// the GL backend under a virtual display, checked by pixel colours at named
// points of the presented frame (within 24 a channel).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int32_t c_iLogInShot = 50, c_iOptionsFrame = 55, c_iOptionsShot = 85;
constexpr float c_fMouseX = 810.0f, c_fMouseY = 310.0f;

struct SShot {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    // The pixel under a point of the 1024 x 768 virtual screen.
    uint32_t At(float vx, float vy) const {
        const uint32_t x = (uint32_t)(vx * (float)width / (float)QvConfig.VirtualScreenWidth);
        const uint32_t y = (uint32_t)(vy * (float)height / (float)QvConfig.VirtualScreenHeight);
        return x < width && y < height ? pixels[(size_t)y * width + x] & 0xFFFFFFu : 0u;
    }
};
SShot g_LogIn, g_Options;
float g_fKnobX = 0, g_fKnobY = 0, g_fDialogX = 0, g_fDialogY = 0;

int Channel(uint32_t c, int shift) { return (int)((c >> shift) & 0xFF); }
bool Near(uint32_t a, uint32_t b, int tolerance = 24) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}
// Each channel between the two ends (a gradient's), give or take 24.
bool Between(uint32_t c, uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int lo = std::min(Channel(a, shift), Channel(b, shift)) - 24;
        const int hi = std::max(Channel(a, shift), Channel(b, shift)) + 24;
        if (Channel(c, shift) < lo || Channel(c, shift) > hi) return false;
    }
    return true;
}
// Any pixel of the virtual box (x ± d, y ± d) near the colour.
bool AnyNear(const SShot& s, float x, float y, float d, uint32_t colour) {
    for (float yy = y - d; yy <= y + d; yy += 1.0f)
        for (float xx = x - d; xx <= x + d; xx += 1.0f)
            if (Near(s.At(xx, yy), colour)) return true;
    return false;
}

class MenuBackgroundsGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    TestSupport::XvfbServer m_Display;
    std::ostringstream m_Out;
};

// Behind the log-in screen: the sky above the stands and the pitch below
// them, and the football's checkers beside the pointer. On the system tab:
// the tab's dialog and the resolution slider's knob.
TEST_F(MenuBackgroundsGLTest, TheStadiumTheFootballAndTheSystemTabAreDrawn) {
    FrontEndRun::SOptions options;
    options.bGL = true;
    options.iFrames = c_iOptionsShot + 3;
    std::string error;
    const std::string script = "40 mouse 810 310\n";
    ASSERT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
    options.afterInstall = [] {
        UserInterfaceNeighbours.Animate = [] {
            const int32_t frame = FsSystem.m_iFrameCounter;
            if (frame == c_iLogInShot) FrontEndRun::ReadFrontBuffer(g_LogIn.pixels, g_LogIn.width, g_LogIn.height);
            if (frame == c_iOptionsFrame) {
                ScreenManager.GoToNewsScreenAfterLogIn();
                ScreenManager.GoToOptionsScreen();
            }
            if (frame == c_iOptionsShot) {
                FrontEndRun::ReadFrontBuffer(g_Options.pixels, g_Options.width, g_Options.height);
                const QvHorizSliderInst* s = OptionsScreen_SystemOptions.m_pResolution;
                g_fKnobX = s->m_ControlPos.x + s->m_ControlSize.x * 0.5f;
                g_fKnobY = s->m_ControlPos.y + s->m_ControlSize.y * 0.5f;
                g_fDialogX = OptionsScreen_SystemOptions.m_Shell.m_pDialog->m_Position.x;
                g_fDialogY = OptionsScreen_SystemOptions.m_Shell.m_pDialog->m_Position.y;
            }
            ScreenManager.Animate();
        };
    };
    ASSERT_EQ(FrontEndRun::Run(options, m_Out), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(g_LogIn.pixels.empty());
    ASSERT_FALSE(g_Options.pixels.empty());

    // The sky dome's gradient (4F86C6 to D8E8F4) above the stands, right of
    // the log-in panel; the pitch's stripes (3A9A44, 318A3B) lower down.
    for (const auto& [x, y] : {std::pair{640.0f, 150.0f}, {800.0f, 190.0f}, {940.0f, 150.0f}})
        EXPECT_TRUE(Between(g_LogIn.At(x, y), 0x4F86C6, 0xD8E8F4))
            << x << "," << y << " " << std::hex << g_LogIn.At(x, y);
    const uint32_t grass = g_LogIn.At(700.0f, 440.0f);
    EXPECT_TRUE(Near(grass, 0x3A9A44) || Near(grass, 0x318A3B)) << std::hex << grass;
    // The ball's checkers (F4F4F4 and 202020) about the pointer's offset point.
    EXPECT_TRUE(AnyNear(g_LogIn, c_fMouseX + 13.0f, c_fMouseY + 29.0f, 6.0f, 0x202020));
    EXPECT_TRUE(AnyNear(g_LogIn, c_fMouseX + 13.0f, c_fMouseY + 29.0f, 6.0f, 0xF4F4F4));
    EXPECT_FALSE(AnyNear(g_LogIn, c_fMouseX + 80.0f, c_fMouseY + 29.0f, 3.0f, 0xF4F4F4)) << "the ball only there";

    // The system tab's dark green dialog: its frame's left (267F34) and top
    // (992D3B) edges, placed 28 right and 56 below the screen's panel; the
    // resolution slider's knob (E08020).
    EXPECT_NEAR(g_fDialogX, -20.0f + 28.0f, 0.01f);
    EXPECT_NEAR(g_fDialogY, 135.0f + 56.0f, 0.01f);
    EXPECT_TRUE(Near(g_Options.At(g_fDialogX + 10.0f, g_fDialogY + 200.0f), 0x267F34))
        << std::hex << g_Options.At(g_fDialogX + 10.0f, g_fDialogY + 200.0f);
    EXPECT_TRUE(Near(g_Options.At(g_fDialogX + 500.0f, g_fDialogY + 30.0f), 0x992D3B))
        << std::hex << g_Options.At(g_fDialogX + 500.0f, g_fDialogY + 30.0f);
    EXPECT_TRUE(Near(g_Options.At(g_fKnobX, g_fKnobY), 0xE08020)) << std::hex << g_Options.At(g_fKnobX, g_fKnobY);
}

} // namespace
