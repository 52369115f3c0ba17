// The marker for a ball out of sight, on the null device before a camera of
// known focal length (768, looking along +z): where it sits, where it points,
// its blink, and when it stays away.
#include "Overlay/OffscreenMarker/OffscreenPlayerMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "GuiFixture.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvCamera/QvCamera.h"

using namespace GuiTest;

namespace {

int32_t s_iBlink = 0;
bool s_bBallShown = true;

class OffscreenMarkerTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main"));
        m_pCamera->m_fFOV = 2.0f * std::atan(0.5f);
        QvCamera.SetCurrentInst(m_pCamera);
        m_vSavedBall = Ball.GetPos();
        m_iSavedState = GameState.State;
        GameState.State = eGameState_FirstHalf;
        s_iBlink = 20;
        s_bBallShown = true;
        OffscreenPlayerMarker.BlinkCounter = [] { return s_iBlink; };
        OffscreenPlayerMarker.IsBallShown = [] { return s_bBallShown; };
        ASSERT_TRUE(OffscreenPlayerMarker.Init()) << AllMessages();
    }
    void TearDown() override {
        OffscreenPlayerMarker.Release();
        OffscreenPlayerMarker.BlinkCounter = nullptr;
        OffscreenPlayerMarker.IsBallShown = nullptr;
        GameState.State = m_iSavedState;
        Ball.SetPos(m_vSavedBall);
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        GuiFixture::TearDown();
    }
    std::vector<Quad> Frame(const QvVec3& ball) {
        Ball.SetPos(ball);
        OffscreenPlayerMarker.Update();
        Null()->ClearDraws();
        OffscreenPlayerMarker.Render();
        return Quads();
    }
    QvCameraInst* m_pCamera = nullptr;
    QvVec3 m_vSavedBall = {};
    int32_t m_iSavedState = 0;
};

// The quad's centre is the midpoint of corners 0 and 2; corner 0 lies 36
// from it towards the projected ball.
TEST_F(OffscreenMarkerTest, TheMarkerSitsInsideTheMarginAndPointsAtTheBall) {
    const struct {
        const char* szWhat;
        QvVec3 vBall;
        float fX, fY; // marker centre
        float fPx, fPy; // the projected point it points at
    } cases[] = {
        // (562, -16): y to 56, x moved along the direction from the centre.
        {"just above the top edge",
         {100.0f, 800.0f, 1536.0f},
         562.0f + 72.0f * 50.0f / std::sqrt(162500.0f),
         56.0f,
         562.0f,
         -16.0f},
        // (1112, 384): x to 968, y unchanged by a level direction.
        {"right of the screen", {1200.0f, 0.0f, 1536.0f}, 968.0f, 384.0f, 1112.0f, 384.0f},
        // k 0.192: (512, 76.8) on screen but far, lifted to -13.2, kept at 56.
        {"far away near the top", {0.0f, 1600.0f, 4000.0f}, 512.0f, 56.0f, 512.0f, 76.8f},
        // Lifted exactly onto the centre: no direction, no division by zero.
        {"far away, lifted onto the centre", {0.0f, -468.75f, 4000.0f}, 512.0f, 384.0f, 512.0f, 474.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        const std::vector<Quad> quads = Frame(c.vBall);
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0];
        ASSERT_TRUE(std::isfinite(q.left) && std::isfinite(q.top) && std::isfinite(q.right) && std::isfinite(q.bottom));
        const float cx = (q.left + q.right) / 2.0f, cy = (q.top + q.bottom) / 2.0f;
        EXPECT_NEAR(cx, c.fX, 1e-2f);
        EXPECT_NEAR(cy, c.fY, 1e-2f);
        const float a = std::atan2(c.fPx - c.fX, c.fPy - c.fY);
        EXPECT_NEAR(q.left, cx + 36.0f * std::sin(a), 1e-2f);
        EXPECT_NEAR(q.top, cy + 36.0f * std::cos(a), 1e-2f);
        EXPECT_EQ(q.u0, 0.0f);
        EXPECT_EQ(q.v0, 0.0f);
        EXPECT_EQ(q.colour, COffscreenPlayerMarker::c_uLight);
    }
}

TEST_F(OffscreenMarkerTest, TheMarkerBlinksAndStaysAwayOnScreenBehindTheCameraOutsidePlayOrWithTheBallHidden) {
    constexpr QvVec3 c_vAbove = {100.0f, 800.0f, 1536.0f};
    const struct {
        const char* szWhat;
        QvVec3 vBall;
        int32_t iState, iBlink;
        bool bShown;
        size_t quads;
        uint32_t uColour;
    } cases[] = {
        {"light phase", c_vAbove, eGameState_FirstHalf, 15, true, 1, COffscreenPlayerMarker::c_uLight},
        {"dark phase", c_vAbove, eGameState_SecondHalf, 14, true, 1, COffscreenPlayerMarker::c_uDark},
        {"boot camp", c_vAbove, eGameState_BootCamp, 0, true, 1, COffscreenPlayerMarker::c_uDark},
        {"extra time", c_vAbove, eGameState_ExtraTimeSecondHalf, 29, true, 1, COffscreenPlayerMarker::c_uLight},
        {"on screen and near", {100.0f, 100.0f, 1536.0f}, eGameState_FirstHalf, 20, true, 0, 0},
        {"behind the camera", {100.0f, 800.0f, -1536.0f}, eGameState_FirstHalf, 20, true, 0, 0},
        {"half time", c_vAbove, eGameState_HalfTime, 20, true, 0, 0},
        {"pre-game", c_vAbove, eGameState_PreGame, 20, true, 0, 0},
        {"the ball hidden", c_vAbove, eGameState_FirstHalf, 20, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        GameState.State = c.iState;
        s_iBlink = c.iBlink;
        s_bBallShown = c.bShown;
        const std::vector<Quad> quads = Frame(c.vBall);
        ASSERT_EQ(quads.size(), c.quads);
        if (c.quads) {
            EXPECT_EQ(quads[0].colour, c.uColour);
        }
    }
}

} // namespace
