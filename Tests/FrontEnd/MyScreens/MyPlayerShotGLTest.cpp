// The General tab drawn by the GL backend: the level-up bar green up to the
// share of the level's span the earnings reached, white after it.
#include "MyScreensRunFixture.h"

#include <cstdlib>

#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end: the leak check is the other tests'.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace MyScreensRun;

class MyPlayerShotGLTest : public MyScreensRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MyScreensRunFixture::SetUp();
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(MyPlayerShotGLTest, TheLevelUpBarIsGreenUpToTheEarningsShareThenWhite) {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    int32_t shownFrame = -1;
    float barX = 0, barY = 0;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer) return;
        if (shownFrame < 0) shownFrame = frame;
        // Slid in and the badge faded to its rest.
        if (frame - shownFrame != 260 || !MyPlayerScreen_General.m_pLevelBar) return;
        barX = MyPlayerScreen_General.m_pLevelBar->m_ScreenPos.x;
        barY = MyPlayerScreen_General.m_pLevelBar->m_ScreenPos.y;
        FrontEndRun::ReadFrontBuffer(pixels, width, height);
    };
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+300 probe\n";
    ASSERT_EQ(Run(script, 800, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(width, 1024u) << m_Out.str();
    // amy's 64000 between two thresholds.
    const int32_t level = CPlayerLevel::LevelFromPoints(64000);
    const double from = double(CPlayerLevel::PointsForLevel(level)),
                 to = double(CPlayerLevel::PointsForLevel(level + 1));
    ASSERT_LT(from, 64000.0);
    ASSERT_GT(to, 64000.0);
    const int32_t x0 = int32_t(barX + 0.5f), y = int32_t(barY + 4.0f);
    EXPECT_EQ(x0, 8 + 497);
    const int32_t edge = x0 + int32_t((64000.0 - from) / (to - from) * 160.0);
    ASSERT_GT(edge, x0 + 2);
    ASSERT_LT(edge, x0 + 158);
    for (int32_t x = x0 + 1; x < edge - 1; ++x)
        EXPECT_TRUE(Near(pixels[size_t(y) * width + size_t(x)], 0x00FF00, 32)) << "green at " << x;
    // The bar starts half a unit in, so its end may cover part of one more pixel.
    for (int32_t x = edge + 2; x < x0 + 159; ++x)
        EXPECT_TRUE(Near(pixels[size_t(y) * width + size_t(x)], 0xFFFFFF, 32)) << "white at " << x;
}

} // namespace
