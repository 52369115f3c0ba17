// A shot of the game replays screen on the GL backend under a virtual
// display, read at named points: the list's green panel, and the selection
// bar and the details box that appear once a replay is selected.
#include "ReplaysRunFixture.h"

#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end, so what the driver keeps has
// no module left to name: the leak check is the other tests' here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace ReplaysRun;

struct SShots {
    std::vector<uint32_t> before, after;
    uint32_t uWidth = 0, uHeight = 0;
    int32_t iSelectedRow = -1;
};
SShots g_Shots;

class ReplaysShotGLTest : public ReplaysRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ReplaysRunFixture::SetUp();
        m_bGL = true;
    }
    // The pixel at a virtual-screen point (1024 x 768), 0xRRGGBB.
    static uint32_t At(const std::vector<uint32_t>& shot, float x, float y) {
        const uint32_t px = uint32_t(x * g_Shots.uWidth / 1024.0f), py = uint32_t(y * g_Shots.uHeight / 768.0f);
        return shot[(size_t)py * g_Shots.uWidth + px] & 0xFFFFFF;
    }
    static int R(uint32_t c) { return int(c >> 16 & 0xFF); }
    static int G(uint32_t c) { return int(c >> 8 & 0xFF); }
    static int B(uint32_t c) { return int(c & 0xFF); }
    TestSupport::XvfbServer m_Display;
};

TEST_F(ReplaysShotGLTest, TheSelectionBarAndTheDetailsAppearWhereTheyStand) {
    g_Shots = {};
    // The screen slides in over 15 frames; each shot is of a settled frame.
    m_R.onReplays = [](int32_t f) {
        if (f == 30) FrontEndRun::ReadFrontBuffer(g_Shots.before, g_Shots.uWidth, g_Shots.uHeight);
        if (f == 31) Select(u"good");
        if (f == 45) {
            FrontEndRun::ReadFrontBuffer(g_Shots.after, g_Shots.uWidth, g_Shots.uHeight);
            const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
            g_Shots.iSelectedRow = tab.m_iSelected - tab.m_pScrollBar->m_iFirst;
        }
    };
    ASSERT_EQ(RunReplays("ann", "+80 probe\n", 900), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(g_Shots.before.empty());
    ASSERT_FALSE(g_Shots.after.empty());
    ASSERT_GE(g_Shots.iSelectedRow, 0);
    // The tab's dialog stands at (8, 178): the list's rows from y 81 of it,
    // 20 apart; the details box at (724, 279), 290 by 336.
    const float rowY = 178 + 81 + 20.0f * (float)g_Shots.iSelectedRow + 10, rowX = 8 + 560;
    const float detailsX = 724 + 145, detailsY = 279 + 250;
    const uint32_t panel = At(g_Shots.before, 8 + 300, 178 + 360);
    EXPECT_GT(G(panel), R(panel)) << "the list's green panel";
    EXPECT_NE(At(g_Shots.before, rowX, rowY), At(g_Shots.after, rowX, rowY)) << "the selection bar over the row";
    EXPECT_EQ(At(g_Shots.before, rowX, rowY + 40), At(g_Shots.after, rowX, rowY + 40)) << "two rows below: unchanged";
    EXPECT_NE(At(g_Shots.before, detailsX, detailsY), At(g_Shots.after, detailsX, detailsY)) << "the details box";
    EXPECT_EQ(At(g_Shots.before, 1010, 700), At(g_Shots.after, 1010, 700)) << "right of the details: unchanged";
}

} // namespace
