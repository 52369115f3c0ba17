// The stamina gauge beside the local user's player, drawn on the null device
// for a player at a known depth before a camera of known focal length.
#include "Overlay/StatsBar/StatsBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Control/HumanControl/HumanControl.h"
#include "GuiFixture.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvCamera/QvCamera.h"

using namespace GuiTest;

namespace {

// Focal length 768 and the player 1536 deep: k = 0.5, screen point (612, 434).
constexpr QvVec3 c_vPlayer = {200.0f, -100.0f, 1536.0f};
// The point follows from k = 768 / 1536 = 0.5 about a centre of (512, 384): x is 512 + 200 * 0.5 =
// 612, and y is 384 + 100 * 0.5 = 434, because world y runs opposite to screen y.
constexpr float c_fSx = 612.0f, c_fSy = 434.0f;

// Puts player 3 of team 0 at the known point and makes him the local player. The position, stamina
// and match state live in shared objects, so the old values are kept here and written back after
// the test.
class StatsBarTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main"));
        // Half the angle has a tangent of 0.5, and half of a 768 high screen divided by 0.5 gives
        // the focal length of 768.
        m_pCamera->m_fFOV = 2.0f * std::atan(0.5f);
        QvCamera.SetCurrentInst(m_pCamera);
        LocalHumanControl.SetLocalPlayer(0, 3);
        // The old position has to be read before c_vPlayer overwrites it below; the match state
        // follows the same order.
        m_vSavedPos = PlayerAnim.Inst(0, 3).Pos();
        m_fSavedStamina = PlayerStats.Player(0, 3).StaminaLevel;
        PlayerAnim.Inst(0, 3).Pos() = c_vPlayer;
        m_iSavedState = GameState.State;
        GameState.State = eGameState_FirstHalf;
    }
    void TearDown() override {
        StatsBar.Release();
        GameState.State = m_iSavedState;
        PlayerStats.Player(0, 3).StaminaLevel = m_fSavedStamina;
        PlayerAnim.Inst(0, 3).Pos() = m_vSavedPos;
        LocalHumanControl.SetLocalPlayer(-1, -1);
        // The current camera is cleared before the instances are released, so it never points at a
        // released one.
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        GuiFixture::TearDown();
    }
    // Runs one frame and returns the quads of that Render alone. Without ClearDraws the draws of
    // earlier frames would be counted again.
    std::vector<Quad> Frame() {
        StatsBar.Update();
        Null()->ClearDraws();
        StatsBar.Render();
        return Quads();
    }
    QvCameraInst* m_pCamera = nullptr;
    QvVec3 m_vSavedPos = {};
    float m_fSavedStamina = 0.0f;
    int32_t m_iSavedState = 0;
};

// The gauge 14k wide at 74k left of the player, 128k high about him; the fill
// grows from the bottom and runs along u as far as the fraction.
TEST_F(StatsBarTest, TheStaminaGaugeFillsFromTheBottomByTheFraction) {
    ASSERT_TRUE(StatsBar.Init()) << AllMessages();
    // At k = 0.5 the 74 to the left become 37 pixels and the 128 of height become 64, half above
    // and half below the player: x = 575, top = 402, bottom = 466.
    const float x = c_fSx - 37.0f, top = c_fSy - 32.0f, bottom = c_fSy + 32.0f;
    // Full stamina is 120 here, so 60 is a half and 30 a quarter.
    const struct { float fStamina, fFraction; } cases[] = {{60.0f, 0.5f}, {120.0f, 1.0f}, {0.0f, 0.0f}, {30.0f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fStamina);
        PlayerStats.Player(0, 3).StaminaLevel = c.fStamina;
        const std::vector<Quad> quads = Frame();
        // Quad 0 is the gauge's backing and quad 1 its fill. An empty gauge still draws two quads;
        // the fill just has no height.
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].left, x);
        EXPECT_FLOAT_EQ(quads[0].top, top);
        EXPECT_FLOAT_EQ(quads[0].right, x + 7.0f);
        EXPECT_FLOAT_EQ(quads[0].bottom, bottom);
        EXPECT_EQ(quads[0].v0, 0.0f);
        EXPECT_EQ(quads[0].v1, 0.25f);
        EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);
        // Corner 0 at the bottom, corner 2 at the fill's top.
        EXPECT_FLOAT_EQ(quads[1].top, bottom);
        // A quarter full gives 466 - 64 * 0.25 = 450.
        EXPECT_FLOAT_EQ(quads[1].bottom, bottom - 64.0f * c.fFraction);
        EXPECT_FLOAT_EQ(quads[1].u1, c.fFraction);
        EXPECT_EQ(quads[1].v0, 0.25f);
        EXPECT_EQ(quads[1].v1, 0.5f);
    }
}

TEST_F(StatsBarTest, NoGaugeBehindTheCameraBeforeOrAfterTheMatchOrWithoutAPlayer) {
    ASSERT_TRUE(StatsBar.Init()) << AllMessages();
    PlayerStats.Player(0, 3).StaminaLevel = 60.0f;
    const struct {
        const char* szWhat;
        float fDepth;
        int32_t iState;
        bool bLocal;
        size_t quads;
    } cases[] = {
        {"in play", 1536.0f, eGameState_FirstHalf, true, 2},
        {"behind the camera", -1536.0f, eGameState_FirstHalf, true, 0},
        {"at the camera", 0.0f, eGameState_SecondHalf, true, 0},
        {"pre-game", 1536.0f, eGameState_PreGame, true, 0},
        {"post-game", 1536.0f, eGameState_PostGame, true, 0},
        {"half time", 1536.0f, eGameState_HalfTime, true, 2},
        {"no local player", 1536.0f, eGameState_FirstHalf, false, 0},
    };
    // Depth, state and local player are set afresh in each case, so nothing carries over from the
    // row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayerAnim.Inst(0, 3).Pos() = {c_vPlayer.x, c_vPlayer.y, c.fDepth};
        GameState.State = c.iState;
        LocalHumanControl.SetLocalPlayer(c.bLocal ? 0 : -1, c.bLocal ? 3 : -1);
        EXPECT_EQ(Frame().size(), c.quads);
    }
}

// Asked for, the kick gauge follows right of the player for that frame only.
TEST_F(StatsBarTest, TheKickGaugeShowsOnlyTheFrameItIsAskedFor) {
    ASSERT_TRUE(StatsBar.Init()) << AllMessages();
    PlayerStats.Player(0, 3).PowerLevel = 0.75f;
    StatsBar.SetShowKickPower(true);
    std::vector<Quad> quads = Frame();
    // The stamina pair comes first, so the kick gauge's backing is quad 2 and its fill quad 3.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[2].left, c_fSx + 25.0f);
    EXPECT_EQ(quads[2].v0, 0.5f);
    // A power of 0.75 fills 48 of the 64 pixels, which puts the top of the fill at 418.
    EXPECT_FLOAT_EQ(quads[3].bottom, c_fSy + 32.0f - 48.0f);
    EXPECT_EQ(quads[3].v1, 1.0f);
    // SetShowKickPower is not called again, so the request must have been used up by the first
    // frame.
    EXPECT_EQ(Frame().size(), 2u);
}

} // namespace
