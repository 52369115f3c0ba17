// Shots of the game replays screen on the GL backend under a virtual
// display, read at named points: the list's green panel, and the selection
// bar and the details box that appear once a replay is selected; and the
// replay played in the window, left with Escape.
#include "ReplaysRunFixture.h"

#include "Ball/Ball/Ball.h"
#include "Game/Camera/FsCamera.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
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

// Whether the screen point stands clear of what the match draws over the
// pitch near the ground: each footballer from his feet to his name above his
// head, his marker and shadow, and the ball, each with a margin.
bool IsClearOfTheMatch(const QvVec3& at) {
    constexpr float c_fMargin = 40.0f, c_fHeadHeight = 200.0f;
    auto clearOf = [&](QvVec3 ground, float height) {
        ground.z = 0.0f;
        const QvVec3 feet = WorldPointToScreen(ground);
        ground.z = height;
        const QvVec3 head = WorldPointToScreen(ground);
        const float left = std::min(feet.x, head.x) - c_fMargin, right = std::max(feet.x, head.x) + c_fMargin;
        const float top = std::min(feet.y, head.y) - c_fMargin, bottom = std::max(feet.y, head.y) + c_fMargin;
        return feet.z <= 0 || at.x < left || at.x > right || at.y < top || at.y > bottom;
    };
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (PlayerSlot(t, p).IsActive && !clearOf(PlayerAnim.Pos(t, p), c_fHeadHeight)) return false;
    return clearOf(Ball.GetPos(), Ball.GetPos().z + 20.0f);
}

// The Replay button plays the replay in the window: the pitch's colour at
// the centre spot once the footballer the camera follows has run off it,
// then Escape back to the screen, the replay read again.
TEST_F(ReplaysShotGLTest, TheReplayPlaysInTheWindowUntilEscape) {
    g_Shots = {};
    struct SPlayed {
        QvVec3 spot;
        int32_t iGameMode = 0, iFrame = -1, iShotFrame = -1;
        int32_t iScreenAfter = -1;
        bool bWholeAfter = false;
    };
    static SPlayed s_Played;
    s_Played = {};
    m_R.bRealMatch = true;
    m_R.onReplays = [](int32_t f) {
        if (f == 1) Select(u"good");
        if (f == 6) Press(GameReplaysScreen_LocalGames.m_pReplay);
        if (!g_pReplaySeen->matches.empty() && s_Played.iScreenAfter < 0 && g_pReplaySeen->iReloadedAfterMatch > 0) {
            s_Played.iScreenAfter = ScreenManager.m_iMainScreen;
            s_Played.bWholeAfter = GameReplaysScreen_LocalGames.IsLoadedReplayPlayable();
        }
    };
    // The previous frame is on the screen when the next one takes its input;
    // the camera and the footballers are read before the frame moves them.
    m_R.onMatch = [](int32_t f) {
        // Past the kick-off, the spot within the picture above the replay's
        // controls.
        if (s_Played.iShotFrame < 0 && f >= 120) {
            const QvVec3 spot = WorldPointToScreen({0.0f, 0.0f, 0.0f});
            if (spot.z > 0 && spot.x > 40 && spot.x < 984 && spot.y > 120 && spot.y < 540 && IsClearOfTheMatch(spot) &&
                FrontEndRun::ReadFrontBuffer(g_Shots.after, g_Shots.uWidth, g_Shots.uHeight)) {
                s_Played.spot = spot;
                s_Played.iGameMode = GameMode;
                s_Played.iFrame = FrameNumber;
                s_Played.iShotFrame = f;
            }
        }
        if (s_Played.iShotFrame >= 0 && f == s_Played.iShotFrame + 1) PressEscape();
        if (s_Played.iShotFrame < 0 && f == 420) PressEscape(); // the spot was never seen clear: no shot
    };
    ASSERT_EQ(RunReplays("ann", "+200 probe\n", 1000), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(m_R.matches.size(), 1u) << m_Out.str();
    ASSERT_GE(s_Played.iShotFrame, 0) << "the centre spot was never clear on the screen; frames " << m_R.iMatchFrames;
    EXPECT_EQ(s_Played.iGameMode, 4);
    EXPECT_GT(s_Played.iFrame, 0);
    const uint32_t grass = At(g_Shots.after, s_Played.spot.x, s_Played.spot.y);
    EXPECT_GT(G(grass) - std::max(R(grass), B(grass)), 20)
        << "the pitch at the centre spot, at " << s_Played.spot.x << ", " << s_Played.spot.y << " of frame "
        << s_Played.iFrame << ": " << std::hex << grass;
    EXPECT_LT(m_R.iMatchFrames, s_Played.iShotFrame + 10) << "Escape ends the playback";
    EXPECT_EQ(s_Played.iScreenAfter, CScreenManager::eScreen_GameReplays);
    EXPECT_TRUE(s_Played.bWholeAfter) << "the replay is read again after the playback";
}

} // namespace
