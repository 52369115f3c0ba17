// The movement handlers, speeds, turning and the ball-owner glow on the
// generated clips: which gait and target each key combination asks for, at
// which ground speed, and how the glow under the ball owner fades.
#include <gtest/gtest.h>

#include <vector>

#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/ClipsScene.h"

namespace {

using S = CPlayerAnim;

enum EDir : int32_t { eNone, eFwd, eBack, eLeft, eRight, eFwdRight, eFwdLeft, eBackRight, eBackLeft };
// The expected ground speed of a handler's request.
enum ESpeed : int32_t { eGaitOwn, eRun, eSprint, eJog, eBackwards };

void Press(int32_t t, int32_t p, int32_t dir) {
    const int8_t x = dir == eRight || dir == eFwdRight || dir == eBackRight ? 8
                     : dir == eLeft || dir == eFwdLeft || dir == eBackLeft  ? -8
                                                                            : 0;
    const int8_t y = dir == eFwd || dir == eFwdRight || dir == eFwdLeft      ? 8
                     : dir == eBack || dir == eBackRight || dir == eBackLeft ? -8
                                                                             : 0;
    MultiHumanControl.SetControllerPosition(t, p, x, y);
}

// Facing angle 0 looks along -y: F = (0, -1), the left-hand side P = (-1, 0).
QvVec3 ExpectedTarget(int32_t dir) {
    constexpr float d = 70.710678f;
    switch (dir) {
    case eFwd: return {0.0f, -100.0f, 0.0f};
    case eBack: return {0.0f, 100.0f, 0.0f};
    case eLeft: return {-100.0f, 0.0f, 0.0f};
    case eRight: return {100.0f, 0.0f, 0.0f};
    case eFwdRight: return {d, -d, 0.0f};
    case eFwdLeft: return {-d, -d, 0.0f};
    case eBackRight: return {d, d, 0.0f};
    case eBackLeft: return {-d, d, 0.0f};
    default: return {0.0f, 0.0f, 0.0f};
    }
}

float ExpectedSpeed(int32_t t, int32_t p, int32_t speed) {
    switch (speed) {
    case eRun: return RunSpeed(t, p);
    case eSprint: return SprintSpeed(t, p);
    case eJog: return JogSpeed(t, p);
    case eBackwards: return BackwardJogSpeed(t, p) != 0.0f ? BackwardJogSpeed(t, p) : JogSpeed(t, p);
    default: return 0.0f;
    }
}

struct SGlow {
    int32_t iTeam, iPlayer;
    uint32_t uColour;
};
std::vector<SGlow> g_Glows;

class HandlersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bLoaded = ClipsScene::Load(); }
    static void TearDownTestSuite() { ClipsScene::Release(); }
    void SetUp() override {
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink([](const char*, void*) {}, nullptr);
        ClipsScene::Reset();
        Foul.Reset();
        BallPossession.Reset();
        MultiHumanControl.Reset();
        InputDevice.ResetAll();
        LocalHumanControl.Reset();
        GameControlNeighbours = SGameControlNeighbours();
        g_Glows.clear();
        GameControlNeighbours.SetBallOwnerGlow = [](int32_t t, int32_t p, uint32_t c) { g_Glows.push_back({t, p, c}); };
        ResetBallOwnerGlow();
        for (int32_t p : {0, 1}) {
            Players[0][p].IsActive = true;
            ClipsScene::Place(0, p, {0.0f, 0.0f, 0.0f});
            PlayerAnim.SetFacingAngle(0, p, 0.0f);
            MultiHumanControl.SetIsControlled(0, p, true);
        }
    }
    void TearDown() override {
        GameControlNeighbours = SGameControlNeighbours();
        MultiHumanControl.Reset();
        SetGameAssertSink(nullptr, nullptr);
    }

    static void GiveBall(int32_t t, int32_t p, bool inHands) {
        PlayerAction.m_iTeamWithBall = t;
        PlayerAction.SetActionPlayer(p);
        PlayerAction.SetPlayerWithBall(p);
        PlayerAction.m_bIsAnyPlayerHoldingBall = inHands;
    }

    static void ExpectRequest(int32_t t, int32_t p, int32_t state, int32_t dir) {
        const S::SInst& inst = PlayerAnim.Inst(t, p);
        EXPECT_EQ(inst.State, state);
        const QvVec3 e = ExpectedTarget(dir);
        EXPECT_NEAR(inst.TargetPos.x, e.x, 0.01f);
        EXPECT_NEAR(inst.TargetPos.y, e.y, 0.01f);
        EXPECT_EQ(inst.TargetPos.z, 0.0f);
    }

    static bool s_bLoaded;
};

bool HandlersTest::s_bLoaded = false;

// The direction keys relative to the facing: the first combination that
// holds decides, sprint and the ball in the keeper's hands pick the
// handler, and each handler asks for its gait at its own speed or the gait's.
TEST_F(HandlersTest, DirectionKeysPickTheGaitTargetAndSpeed) {
    struct SCase {
        int32_t iPlayer, iDir;
        bool bSprint, bInHands;
        int32_t iState, iSpeed;
    };
    const SCase cases[] = {
        {1, eFwdRight, false, false, S::eState_RunForwardRightToTargetPos, eGaitOwn},
        {1, eFwdRight, true, false, S::eState_SprintForwardRightToTargetPos, eSprint},
        {1, eFwdLeft, false, false, S::eState_RunForwardLeftToTargetPos, eRun},
        {1, eFwdLeft, true, false, S::eState_SprintForwardLeftToTargetPos, eSprint},
        {1, eBackRight, true, false, S::eState_JogBackwardRightToTargetPos, eBackwards},
        {1, eBackLeft, false, false, S::eState_JogBackwardLeftToTargetPos, eBackwards},
        {1, eFwd, false, false, S::eState_RunToTargetPos, eRun},
        {1, eFwd, true, false, S::eState_SprintToTargetPos, eSprint},
        {1, eBack, true, false, S::eState_JogBackwardsToTargetPos, eBackwards},
        {1, eLeft, true, false, S::eState_SideJogLeftToTargetPos, eJog},
        {1, eRight, false, false, S::eState_SideJogRightToTargetPos, eJog},
        // The keeper with the ball in his hands: the diagonals swap their
        // speeds, forward is a jog, and sprint does not count.
        {0, eFwdRight, true, true, S::eState_RunForwardRightToTargetPos, eRun},
        {0, eFwdLeft, false, true, S::eState_RunForwardLeftToTargetPos, eGaitOwn},
        {0, eFwd, true, true, S::eState_JogToTargetPos, eGaitOwn},
        {0, eBack, false, true, S::eState_JogBackwardsToTargetPos, eBackwards},
    };
    for (const SCase& c : cases) {
        SetUp();
        const int32_t p = c.iPlayer;
        if (c.bInHands) GiveBall(0, p, true);
        Press(0, p, c.iDir);
        MultiHumanControl.SetIsSprintPressed(0, p, c.bSprint);
        MoveByDirectionKeys(0, p);
        SCOPED_TRACE(::testing::Message() << "player " << p << " dir " << c.iDir << " sprint " << c.bSprint);
        ExpectRequest(0, p, c.iState, c.iDir);
        const S::SInst& inst = PlayerAnim.Inst(0, p);
        const float scale = inst.Scale().x;
        if (c.iSpeed == eGaitOwn) {
            EXPECT_EQ(inst.SpeedFactor, 1.0f / scale);
        } else {
            const float ground = inst.SpeedFactor * scale *
                                 PlayerAnim.AverageGaitSpeed(0, p, c.iState, PlayerAction.IsPlayerWithBall(0, p));
            EXPECT_NEAR(ground, ExpectedSpeed(0, p, c.iSpeed), 1e-4f);
        }
    }
}

// With nothing pressed the player stops on the spot, whatever he did.
TEST_F(HandlersTest, NoKeyStandsStill) {
    PlayerAnim.RunToTargetPos(0, 1, {0.0f, -500.0f, 0.0f});
    ASSERT_EQ(PlayerAnim.State(0, 1), S::eState_RunToTargetPos);
    Press(0, 1, eNone);
    MoveByDirectionKeys(0, 1);
    ExpectRequest(0, 1, S::eState_TargetPosReached, eNone);
}

// A penalised outfield player walks the way he is told, sprint or not.
TEST_F(HandlersTest, PenalisedPlayerWalks) {
    struct SCase {
        int32_t iDir, iState;
    };
    const SCase cases[] = {
        {eFwd, S::eState_WalkToTargetPos},
        {eFwdRight, S::eState_WalkForwardRightToTargetPos},
        {eFwdLeft, S::eState_WalkForwardLeftToTargetPos},
        {eBack, S::eState_WalkBackwardsToTargetPos},
        {eBackRight, S::eState_WalkBackwardRightToTargetPos},
        {eBackLeft, S::eState_WalkBackwardLeftToTargetPos},
        {eLeft, S::eState_SideStepLeftToTargetPos},
        {eRight, S::eState_SideStepRightToTargetPos},
    };
    for (bool sprint : {false, true})
        for (const SCase& c : cases) {
            SetUp();
            Foul.RegisterFoul(0, 1);
            ASSERT_TRUE(Foul.IsPlayerPenalised(0, 1));
            Press(0, 1, c.iDir);
            MultiHumanControl.SetIsSprintPressed(0, 1, sprint);
            MoveByDirectionKeys(0, 1);
            SCOPED_TRACE(::testing::Message() << "dir " << c.iDir << " sprint " << sprint);
            ExpectRequest(0, 1, c.iState, c.iDir);
            EXPECT_EQ(PlayerAnim.Inst(0, 1).SpeedFactor, 1.0f / PlayerAnim.Inst(0, 1).Scale().x);
        }
}

// The speeds take the dribble abilities with the ball and the plain ones
// without; backwards jogging has a speed of its own only with the ball.
TEST_F(HandlersTest, SpeedsFollowTheBallAndTheAbilities) {
    CPlayerAbilities::Values values = {};
    values[CPlayerAbilities::eAbility_Speed] = 0.2f;
    values[CPlayerAbilities::eAbility_SprintSpeed] = 0.4f;
    values[CPlayerAbilities::eAbility_DribbleSpeed] = 0.6f;
    values[CPlayerAbilities::eAbility_DribbleSprintSpeed] = 0.8f;
    PlayerAbilities.SetInGamePlayerValues(0, 1, values);
    for (bool withBall : {false, true}) {
        SCOPED_TRACE(withBall ? "with the ball" : "without the ball");
        if (withBall) GiveBall(0, 1, false);
        const float run = PlayerAnim.AverageRunSpeed(0, 1, withBall);
        const float sprint = PlayerAnim.AverageSprintSpeed(0, 1, withBall);
        const float runFactor = 1.0f + 0.15f * (withBall ? 0.6f : 0.2f);
        const float sprintFactor = 1.0f + 0.15f * (withBall ? 0.8f : 0.4f);
        ASSERT_GT(run, 0.0f);
        EXPECT_FLOAT_EQ(RunSpeed(0, 1), run * runFactor);
        EXPECT_FLOAT_EQ(JogSpeed(0, 1), sprint * runFactor * 0.6f);
        EXPECT_FLOAT_EQ(SprintSpeed(0, 1), sprint * sprintFactor);
        EXPECT_FLOAT_EQ(BackwardJogSpeed(0, 1), withBall ? 0.75f * JogSpeed(0, 1) : 0.0f);
        // Chasing is at the plain sprint ability either way.
        EXPECT_FLOAT_EQ(ChaseSpeed(0, 1), sprint * (1.0f + 0.15f * 0.4f));
    }
    Foul.RegisterFoul(0, 1);
    EXPECT_FLOAT_EQ(ChaseSpeed(0, 1), PlayerAnim.AverageWalkSpeed(0, 1, true));
}

// Turning adds the angle and wraps it once into [-pi, pi), setting both
// angles; charging a kick with the ball at his feet holds the turn.
TEST_F(HandlersTest, TurningWrapsAndStopsWhileChargingAKick) {
    struct SCase {
        float fFrom, fBy, fTo;
    };
    const SCase cases[] = {
        {3.0f, 0.5f, 3.5f - QvTwoPi},
        {-3.0f, -0.5f, -3.5f + QvTwoPi},
        {QvPi - 0.25f, 0.25f, -QvPi},
        {1.0f, -0.25f, 0.75f},
    };
    for (const SCase& c : cases) {
        PlayerAnim.SetFacingAngle(0, 1, c.fFrom);
        TurnPlayerByAngle(0, 1, c.fBy);
        EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 1).CurrentFacingAngle, c.fTo) << c.fFrom << " by " << c.fBy;
        EXPECT_EQ(PlayerAnim.Inst(0, 1).DesiredFacingAngle, PlayerAnim.Inst(0, 1).CurrentFacingAngle);
    }

    GiveBall(0, 1, false);
    Ball.SetAnimated(true);
    MultiHumanControl.SetIsAction1Pressed(0, 1, true);
    InputDevice.Update(0, 1);
    PlayerAnim.SetFacingAngle(0, 1, 1.0f);
    PlayerAnim.Inst(0, 1).DesiredFacingAngle = 2.0f;
    TurnPlayerByAngle(0, 1, 0.5f);
    EXPECT_EQ(PlayerAnim.Inst(0, 1).CurrentFacingAngle, 1.0f);
    EXPECT_EQ(PlayerAnim.Inst(0, 1).DesiredFacingAngle, 1.0f);
    // A loose ball is no kick to charge.
    Ball.SetAnimated(false);
    TurnPlayerByAngle(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 1).CurrentFacingAngle, 1.5f);
}

// The local user's ball owner glows at 125 for his first 14 frames with the
// ball, then fades by 10 a frame; others glow at 125; nobody, a keeper or a
// restart being set up hides the glow.
TEST_F(HandlersTest, BallOwnerGlowFadesForTheLocalUserAfterFourteenFrames) {
    LocalHumanControl.SetLocalPlayer(0, 1);
    GiveBall(0, 1, false);
    std::vector<int32_t> alphas;
    for (int32_t frame = 1; frame <= 30; ++frame) {
        BallPossession.m_iNumFramesBallCurrentlyInPossession = frame;
        UpdateBallOwnerGlow();
        ASSERT_EQ(g_Glows.back().iTeam, 0);
        ASSERT_EQ(g_Glows.back().iPlayer, 1);
        EXPECT_EQ(g_Glows.back().uColour & 0x00FFFFFFu, 0x00FFFFFFu);
        alphas.push_back((int32_t)(g_Glows.back().uColour >> 24));
    }
    for (int32_t frame = 1; frame <= 14; ++frame) EXPECT_EQ(alphas[frame - 1], 125) << frame;
    for (int32_t frame = 15; frame <= 30; ++frame) {
        const int32_t e = 125 - 10 * (frame - 14);
        EXPECT_EQ(alphas[frame - 1], e > 0 ? e : 0) << frame;
    }
    EXPECT_EQ(BallOwnerGlowAlpha(), 0);

    // Somebody else's ball glows fully and leaves the stored alpha alone.
    LocalHumanControl.SetLocalPlayer(1, 3);
    UpdateBallOwnerGlow();
    EXPECT_EQ(g_Glows.back().uColour >> 24, 125u);
    EXPECT_EQ(BallOwnerGlowAlpha(), 0);

    struct SHidden {
        const char* szWhy;
        int32_t iState, iPlayerWithBall, iActionPlayer;
    };
    const SHidden hidden[] = {
        {"restart set up", eGamePlay_Corner, 1, 1},
        {"nobody has the ball", eGamePlay_InPlay, -1, 1},
        {"the keeper has it", eGamePlay_InPlay, 0, 0},
    };
    for (const SHidden& h : hidden) {
        GamePlayState.SetState(h.iState);
        PlayerAction.m_iPlayerWithBall = h.iPlayerWithBall;
        PlayerAction.m_iActionPlayer = h.iActionPlayer;
        UpdateBallOwnerGlow();
        EXPECT_EQ(g_Glows.back().iPlayer, -1) << h.szWhy;
        EXPECT_EQ(g_Glows.back().uColour >> 24, 0u) << h.szWhy;
    }
}

} // namespace
