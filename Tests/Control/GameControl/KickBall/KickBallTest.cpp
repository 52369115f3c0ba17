// The kick executors on the generated clips: team 0's player 1 stands at the
// centre facing -y with the ball, or a free ball, at his feet; each case aims
// with the aim widget or the kick bar as a caller would and looks at the
// action started, the ball and what the blackboard was told.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Solvers/LaunchSolvers.h"
#include "Control/GameControl/KickBall/KickScene.h"
#include "KeeperAction/Distribution.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction/ChipPass.h"
#include "Player/PlayerAction/LongPass.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "Player/PlayerAction/ShortPass.h"

namespace {

using namespace KickSceneSupport;
using S = CPlayerAnim;

int32_t g_iCannonShots = 0;

class KickBallTest : public KickScene {
protected:
    void SetUp() override {
        KickScene::SetUp();
        g_iCannonShots = 0;
    }
};

// The last kicker and his frame count: the count is frames since the kick,
// and "within n" excludes n itself.
TEST_F(KickBallTest, WasKickedByWithinHoldsBelowTheFrameCountOnly) {
    struct SCase {
        int32_t iFramesCounted, iWithin, iTeam, iPlayer;
        bool bExpected;
    };
    const SCase cases[] = {
        {0, 1, 1, 3, true},  {4, 5, 1, 3, true},  {5, 5, 1, 3, false}, {6, 5, 1, 3, false},
        {0, 0, 1, 3, false}, {4, 5, 0, 3, false}, {4, 5, 1, 2, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE("counted " + std::to_string(c.iFramesCounted) + " within " + std::to_string(c.iWithin));
        KickBall.SetLastKicker(1, 3);
        for (int32_t i = 0; i < c.iFramesCounted; ++i) KickBall.CountFrame();
        EXPECT_EQ(KickBall.WasKickedByWithin(c.iTeam, c.iPlayer, c.iWithin), c.bExpected);
    }
    // Nobody has kicked after a reset, whatever the count.
    KickBall.Reset();
    EXPECT_FALSE(KickBall.WasKickedByWithin(0, 0, 1000));
    EXPECT_FALSE(KickBall.WasKickedByWithin(1, 3, 1000));
}

// The facing limit: a human keeps all of the maximum in front, 70 % at
// right angles and 40 % straight behind; the AI always keeps it all. A
// negative maximum clamps into [limit, 0].
TEST_F(KickBallTest, TheFacingLimitCutsAHumansBackwardKickOnly) {
    struct SCase {
        const char* szWhat;
        bool bHuman;
        QvVec3 vAim; // from the player, who faces -y
        float fSpeed, fMax, fExpected;
    };
    const SCase cases[] = {
        {"human, ahead", true, {0.0f, -1000.0f, 0.0f}, 100.0f, 50.0f, 50.0f},
        {"human, at right angles", true, {1000.0f, 0.0f, 0.0f}, 100.0f, 50.0f, 35.0f},
        {"human, behind", true, {0.0f, 1000.0f, 0.0f}, 100.0f, 50.0f, 20.0f},
        {"human, behind, slow enough", true, {0.0f, 1000.0f, 0.0f}, 15.0f, 50.0f, 15.0f},
        {"human, negative speed", true, {0.0f, -1000.0f, 0.0f}, -5.0f, 50.0f, 0.0f},
        {"AI, behind", false, {0.0f, 1000.0f, 0.0f}, 100.0f, 50.0f, 50.0f},
        {"AI, negative maximum", false, {0.0f, 1000.0f, 0.0f}, -100.0f, -50.0f, -50.0f},
        {"AI, negative maximum, positive speed", false, {0.0f, 1000.0f, 0.0f}, 10.0f, -50.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        if (c.bHuman) Human();
        AimWidget.SetTargetPos(0, 1, c.vAim);
        float speed = c.fSpeed;
        KickBall.ClampKickSpeedToFacing(0, 1, speed, c.fMax);
        EXPECT_NEAR(speed, c.fExpected, 1e-4f);
    }
}

// The kick bar's zones pick the running kick: 1-4 low, 5-7 chip to feet,
// 8-12 chip to head; above 12 the player is stopped and nothing is kicked;
// 0 does nothing at all.
TEST_F(KickBallTest, KickWithKickBarTakesTheKickOfTheBarsZone) {
    struct SCase {
        int32_t iBar;
        bool bKicks;
        int32_t iKickType;
    };
    const SCase cases[] = {
        {0, false, -1},
        {4, true, CKickBall::eKick_Ground},
        {5, true, CKickBall::eKick_ChipToFeet},
        {8, true, CKickBall::eKick_ChipToHead},
        {12, true, CKickBall::eKick_ChipToHead},
        {13, false, -1},
    };
    const QvVec3 target = {0.0f, -1500.0f, 0.0f};
    for (const SCase& c : cases) {
        SCOPED_TRACE("bar " + std::to_string(c.iBar));
        SetUp();
        FreeBall();
        PlayerAnim.WalkToTargetPos(0, 1, {0.0f, -2000.0f, 0.0f});
        AimWidget.SetTargetPos(0, 1, target);
        KickBar.SetBarPosition(0, 1, c.iBar);
        EXPECT_EQ(KickBall.KickWithKickBar(0, 1), c.bKicks);
        EXPECT_EQ(Board().GetKickType(), c.iKickType);
        EXPECT_EQ(PlayerAction.m_aKickParams[0][1].m_bIsPending, c.bKicks);
        if (c.bKicks) {
            EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
            EXPECT_EQ(Board().GetReceiver(), -1);
            EXPECT_EQ(Board().GetKickingPlayer(), 1);
            // The looked-up kick of the zone's table, at the distance.
            float speed = 0.0f, lift = 0.0f;
            int32_t frames = 0;
            const CKickLookupTable& table = CKickLookupTable::GetInstance();
            const float d = 1500.0f;
            if (c.iKickType == CKickBall::eKick_Ground)
                table.GetKickParamsRqdForDist(d, speed, lift, frames);
            else if (c.iKickType == CKickBall::eKick_ChipToFeet)
                table.GetChipKickParamsRqdForDist(d, speed, lift, frames);
            else
                table.GetHighKickParamsRqdForDist(d, speed, lift, frames);
            EXPECT_EQ(Kick().m_fSpeed, speed);
            EXPECT_EQ(Kick().m_fLift, lift);
            EXPECT_EQ(Board().GetFramesToTarget(), frames);
        } else if (c.iBar > 0) {
            EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached); // stopped
        } else {
            EXPECT_NE(PlayerAnim.State(0, 1), S::eState_TargetPosReached); // still walking
        }
    }
}

// A ground pass is short only below 2000 units and when its looked-up speed
// is below the short pass's 20; the blackboard finds the receiver of a short
// one, a long one is for the caller's receiver. (The table files 40 for 1999
// units: a pass that long is always a long one.) Either ball leaves at the
// clip's contact frame at the looked-up speed and lift.
TEST_F(KickBallTest, AGroundPassIsShortBelow2000UnitsAndLongFrom2000) {
    struct SCase {
        float fDist;
        int32_t iAnim, iReportedReceiver;
    };
    const SCase cases[] = {
        {300.0f, S::eAT_StandToFloorPassForward, -1},
        {1999.0f, S::eAT_StandToLongPassForward, 3},
        {2000.0f, S::eAT_StandToLongPassForward, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fDist);
        SetUp();
        GiveBall();
        float speed = 0.0f, lift = 0.0f;
        int32_t frames = 0;
        ASSERT_TRUE(CKickLookupTable::GetInstance().GetKickParamsRqdForDist(c.fDist, speed, lift, frames));
        ASSERT_EQ(speed < CShortPass::c_fBaseMaxSpeed, c.iReportedReceiver == -1);
        const QvVec3 target = {0.0f, -c.fDist, 0.0f};
        KickBall.PassToPos(0, 1, target, 3);
        EXPECT_EQ(Board().GetKickType(), CKickBall::eKick_Ground);
        EXPECT_EQ(Board().GetReceiver(), c.iReportedReceiver);
        EXPECT_EQ(Board().GetFramesToTarget(), frames);
        ASSERT_GT(StepToContact(), 0);
        EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 1), c.iAnim);
        EXPECT_NEAR(QvVec3Length({Ball.m_vVel.x, Ball.m_vVel.y, 0.0f}), speed, 1e-4f);
        EXPECT_EQ(Ball.m_vVel.z, lift);
        EXPECT_LT(Ball.m_vVel.y, 0.0f); // towards the target
        EXPECT_TRUE(KickBall.WasKickedByWithin(0, 1, 1));
    }
}

// A refused ground or high long pass ends the blackboard's kick; a refused
// chip pass leaves it.
TEST_F(KickBallTest, ARefusedPassClearsTheKickExceptTheChip) {
    struct SCase {
        const char* szWhat;
        void (*pass)(int32_t, int32_t, const QvVec3&, int32_t);
        bool bClears;
    };
    const SCase cases[] = {
        {"ground", [](int32_t t, int32_t p, const QvVec3& x, int32_t r) { KickBall.PassToPos(t, p, x, r); }, true},
        {"high long", [](int32_t t, int32_t p, const QvVec3& x, int32_t r) { KickBall.HighLongPassToPos(t, p, x, r); },
         true},
        {"chip", [](int32_t t, int32_t p, const QvVec3& x, int32_t r) { KickBall.ChipPassToPos(t, p, x, r); }, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        FreeBall(); // not his: the passes from the feet refuse
        Board().SetKickStarted(1, 2, -1, {0.0f, 0.0f, 0.0f}, CKickBall::eKick_Shot, 10);
        c.pass(0, 1, {0.0f, -1000.0f, 0.0f}, 3);
        EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
        EXPECT_EQ(Board().GetKickType(), c.bClears ? -1 : CKickBall::eKick_Shot);
    }
}

// The chips solve their launch from the ball to the target, arriving at
// height 0 or 200, and report the frames at the horizontal speed.
TEST_F(KickBallTest, TheChipPassesLaunchOnTheSolutionForTheirArrivalHeight) {
    struct SCase {
        bool bHigh;
        float fArrival;
        int32_t iKickType;
    };
    const SCase cases[] = {{false, 0.0f, CKickBall::eKick_ChipToFeet}, {true, 200.0f, CKickBall::eKick_ChipToHead}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iKickType);
        SetUp();
        GiveBall();
        const QvVec3 target = {0.0f, -1200.0f, 0.0f};
        const float d = 1200.0f - 30.0f; // from the ball
        float speed = 0.0f, angle = 0.0f;
        ASSERT_TRUE(FindLaunchSpeedForTarget(d, c.fArrival, -g_fBallGravity, speed, angle));
        float s = 0.0f, co = 0.0f;
        QvSinCos(angle, s, co);
        if (c.bHigh)
            KickBall.HighChipPassToPos(0, 1, target, 2);
        else
            KickBall.ChipPassToPos(0, 1, target, 2);
        EXPECT_EQ(Board().GetKickType(), c.iKickType);
        EXPECT_EQ(Board().GetReceiver(), 2);
        const float maxSpeed = CChipPass::GetMaxSpeedBallCanBeKicked(0, 1);
        const float horizontal = co * speed < maxSpeed ? co * speed : maxSpeed;
        EXPECT_EQ(Kick().m_fSpeed, horizontal);
        EXPECT_EQ(Kick().m_fLift, s * speed);
        EXPECT_EQ(Board().GetFramesToTarget(), (int32_t)(d / horizontal));
    }
}

// The quick pass draws its angle, then its speed, kicks the short pass with
// them and ends the blackboard's kick whether or not it started.
TEST_F(KickBallTest, TheQuickPassDrawsAngleThenSpeedAndClearsTheKick) {
    for (const bool hasBall : {true, false}) {
        SCOPED_TRACE(hasBall ? "with the ball" : "without it");
        SetUp();
        if (hasBall)
            GiveBall();
        else
            FreeBall();
        AimWidget.SetTargetPos(0, 1, {0.0f, -800.0f, 0.0f});
        Board().SetKickStarted(1, 2, -1, {0.0f, 0.0f, 0.0f}, CKickBall::eKick_Shot, 10);
        RndSeed = 777;
        const float angle = QvRndFloatRange(10.0f, 20.0f) * c_fDeg;
        const float speed = QvRndFloatRange(10.0f, 30.0f);
        RndSeed = 777;
        KickBall.QuickPassToAimTarget(0, 1);
        EXPECT_EQ(Board().GetKickType(), -1);
        EXPECT_EQ(Kick().m_bIsPending, hasBall);
        if (!hasBall) continue;
        float s = 0.0f, c = 0.0f;
        QvSinCos(angle, s, c);
        const float maxSpeed = CShortPass::GetMaxSpeedBallCanBeKicked(0, 1);
        EXPECT_EQ(Kick().m_fSpeed, c * speed < maxSpeed ? c * speed : maxSpeed);
        EXPECT_EQ(Kick().m_fLift, s * speed);
    }
}

// The shot: with the kick bar's shot ready it draws nothing and launches at
// the bar's speed (30 degrees when no angle reaches the aim point); outside a
// ready shot it draws its angle and speed, two numbers, before it starts.
TEST_F(KickBallTest, TheShotTakesTheBarsSpeedOrTwoDrawsAndThirtyDegreesWithoutASolution) {
    struct SCase {
        const char* szWhat;
        int32_t iBar;
        float fAimHeight;
        int32_t iDraws;
    };
    const SCase cases[] = {
        {"ready, reachable", 6, 50.0f, 0},
        {"ready, no solution", 1, 20000.0f, 0},
        {"not ready", 0, 50.0f, 2},
        {"over-charged", 13, 50.0f, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        // 1500 from the goal line, facing it, a free ball in front of him and
        // an aim past that goal line: shoot mode.
        const float x = Pitch.PlayAreaMaxPos().x - 1500.0f;
        ClipsScene::Place(0, 1, {x, 0.0f, 0.0f});
        PlayerAnim.SetFacingAngle(0, 1, QvHalfPi);
        Ball.SetPos({x + 40.0f, 0.0f, 24.0f});
        Ball.UpdateFuturePath();
        const QvVec3 past = {Pitch.PlayAreaMaxPos().x + 100.0f, 0.0f, c.fAimHeight};
        AimWidget.SetTargetPos(0, 1, past);
        ASSERT_TRUE(AimWidget.IsInShootMode(0, 1));
        KickBar.SetBarPosition(0, 1, c.iBar);
        const uint32_t seed = RndSeed;
        ASSERT_TRUE(KickBall.Shoot(0, 1));
        EXPECT_EQ(RndSeed, SeedAfterDraws(seed, c.iDraws));
        EXPECT_EQ(Board().GetKickType(), CKickBall::eKick_Shot);
        EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
        QvVec3 aim;
        AimWidget.AimPoint(0, 1, aim);
        EXPECT_EQ(Kick().m_vTarget, aim);
        if (c.iDraws == 2) {
            RndSeed = seed;
            const float angle = QvRndFloatRange(10.0f, 20.0f) * c_fDeg;
            const float speed = QvRndFloatRange(10.0f, 30.0f);
            float s = 0.0f, co = 0.0f;
            QvSinCos(angle, s, co);
            EXPECT_EQ(Kick().m_fSpeed, co * speed);
            EXPECT_EQ(Kick().m_fLift, s * speed);
            continue;
        }
        const float speed = KickBar.ShotSpeed(0, 1, CShoot::GetMaxSpeedBallCanBeKicked(0, 1));
        float angle = 0.0f;
        const bool solved =
            CalculateLaunchAngleForSpeed(AimWidget.DistToAimPoint(0, 1), aim.z, speed, -g_fBallGravity, angle);
        EXPECT_EQ(solved, c.fAimHeight < 1000.0f);
        if (!solved) angle = 0.5235988f;
        float s = 0.0f, co = 0.0f;
        QvSinCos(angle, s, co);
        EXPECT_EQ(Kick().m_fSpeed, co * speed);
        EXPECT_EQ(Kick().m_fLift, s * speed);
        EXPECT_EQ(Board().GetFramesToTarget(), (int32_t)(AimWidget.DistToAimPoint(0, 1) / (co * speed)));
    }
}

// With power-ups on and the ball in play a ready cannon ball is shot
// instead, and the shot answers false; a ball out of reach is no shot.
TEST_F(KickBallTest, TheShotGivesWayToTheCannonBallAndNeedsTheBallInReach) {
    GameControlNeighbours.IsCannonBallReady = [](int32_t, int32_t) { return true; };
    GameControlNeighbours.ShootCannonBall = [](int32_t, int32_t) {
        ++g_iCannonShots;
        return true;
    };
    FreeBall();
    AimWidget.SetTargetPos(0, 1, {Pitch.PlayAreaMaxPos().x + 100.0f, 0.0f, 0.0f});
    KickBar.SetBarPosition(0, 1, 6);
    GameRules.IPU = 1;
    EXPECT_FALSE(KickBall.Shoot(0, 1));
    EXPECT_EQ(g_iCannonShots, 1);
    EXPECT_FALSE(Kick().m_bIsPending);

    GameRules.IPU = 0;
    Ball.SetPos({0.0f, -1000.0f, 24.0f});
    Ball.UpdateFuturePath();
    const uint32_t seed = RndSeed;
    EXPECT_FALSE(KickBall.Shoot(0, 1));
    EXPECT_FALSE(KickBall.RunningLowKick(0, 1));
    EXPECT_EQ(RndSeed, seed);
    EXPECT_EQ(g_iCannonShots, 1);
    EXPECT_FALSE(Kick().m_bIsPending);
}

// The bicycle kick never starts with power-ups on while the ball is in play,
// and the action meets a flying ball only in play; otherwise it aims two
// yards behind the opponents' goal line, between the posts and below the
// crossbar, at its maximum speed plus 20.
TEST_F(KickBallTest, TheBicycleKickRefusesWithPowerUpsInPlayAndAimsInsideTheGoal) {
    struct SCase {
        const char* szWhat;
        int32_t iPowerUps, iState;
        bool bDraws, bKicks;
    };
    const SCase cases[] = {
        {"power-ups, in play", 1, eGamePlay_InPlay, false, false},
        {"power-ups, a corner being taken", 1, eGamePlay_TakingCorner, true, false},
        {"no power-ups, in play", 0, eGamePlay_InPlay, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        BallMeetsBicycleKick();
        GameRules.IPU = c.iPowerUps;
        GamePlayState.SetState(c.iState);
        const uint32_t seed = RndSeed;
        EXPECT_EQ(KickBall.BicycleKickAtGoal(0, 1), c.bKicks);
        EXPECT_EQ(RndSeed != seed, c.bDraws);
        EXPECT_EQ(Kick().m_bIsPending, c.bKicks);
        EXPECT_EQ(PlayerAnim.State(0, 1) == S::eState_DoingAction, c.bKicks);
        if (!c.bKicks) {
            EXPECT_EQ(Board().GetKickType(), -1);
            continue;
        }
        EXPECT_EQ(Board().GetKickType(), CKickBall::eKick_BicycleKick);
        const float speed = CBicycleKick::GetMaxSpeedBallCanBeKicked(0, 1) + 20.0f;
        EXPECT_NEAR(QvSqrt(Kick().m_fSpeed * Kick().m_fSpeed + Kick().m_fLift * Kick().m_fLift), speed, 1e-3f);
        const QvVec3 target = Kick().m_vTarget;
        const QvVec3 low = Pitch.GetGoalMouthBottomCorner(1), high = Pitch.GetGoalMouthTopCorner(1);
        EXPECT_TRUE(Kick().m_bIsTargetPos);
        EXPECT_FLOAT_EQ(target.x, low.x + (low.x > 0.0f ? 182.88f : -182.88f));
        EXPECT_GE(target.y, low.y);
        EXPECT_LE(target.y, high.y);
        EXPECT_GE(target.z, 10.0f);
        EXPECT_LE(target.z, high.z - 5.0f);
    }
    // A ball that does not come to his foot, or a player already in an
    // action: false, nothing reported.
    SetUp();
    BallMeetsBicycleKick();
    for (QvVec3& e : Ball.m_FuturePath) e.z += 150.0f;
    EXPECT_FALSE(KickBall.BicycleKickAtGoal(0, 1));
    BallMeetsBicycleKick();
    PlayerAnim.SetState_DoingAction(0, 1);
    EXPECT_FALSE(KickBall.BicycleKickAtGoal(0, 1));
    EXPECT_EQ(Board().GetKickType(), -1);
}

// The keeper's drop kick is reported to the blackboard even when the keeper
// cannot kick (he does not hold the ball).
TEST_F(KickBallTest, TheDropKickIsReportedEvenWhenRefused) {
    for (const bool kicks : {true, false}) {
        SCOPED_TRACE(kicks);
        SetUp();
        Ball.SetPos({0.0f, 0.0f, 100.0f});
        if (kicks) {
            PlayerAction.m_iTeamWithBall = 0;
            PlayerAction.SetPlayerWithBall(0);
            PlayerAction.m_bIsAnyPlayerHoldingBall = true;
        }
        KickBall.DropKickToPos(0, 0, {0.0f, -2000.0f, 0.0f}, 2);
        EXPECT_EQ(PlayerAnim.State(0, 0) == CPlayerAnim::eState_DoingAction, kicks);
        EXPECT_EQ(PlayerAction.m_aKickParams[0][0].m_bIsPending, kicks);
        if (kicks) {
            EXPECT_LE(PlayerAction.m_aKickParams[0][0].m_fSpeed, CDropKick::GetMaxSpeed());
        }
        EXPECT_EQ(Board().GetKickType(), CKickBall::eKick_DropKick);
        EXPECT_EQ(Board().GetKickingPlayer(), 0);
        EXPECT_EQ(Board().GetReceiver(), 2);
    }
}

// The set-piece kicks launch the ball at once from where it lies: the low
// one at the ground-kick table's speed and lift, the lofted ones on the
// launch solution for 150 or 300, the over-charged one at random. An AI
// taker always takes the chip to feet; a human's bar must be ready.
TEST_F(KickBallTest, SetPieceKicksLaunchTheBallAtOnce) {
    struct SCase {
        const char* szWhat;
        bool bHuman;
        int32_t iBar;
        bool bSelected, bKicks;
        float fArrival; // <0: the low kick; >1000 the over-charged one
        int32_t iKickType;
    };
    const SCase cases[] = {
        {"AI taker", false, 0, false, true, 150.0f, CKickBall::eKick_SetPiece},
        {"human, low", true, 3, true, true, -1.0f, CKickBall::eKick_SetPiece},
        {"human, chip to feet", true, 6, true, true, 150.0f, CKickBall::eKick_SetPiece},
        {"human, chip to head", true, 10, true, true, 300.0f, CKickBall::eKick_SetPiece},
        {"human, over-charged", true, 14, false, true, 5000.0f, -1},
        {"human, still charging", true, 6, false, false, 0.0f, -1},
    };
    const QvVec3 target = {1200.0f, -900.0f, 0.0f};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        if (c.bHuman) Human();
        const QvVec3 ball = {0.0f, 0.0f, 11.0f};
        Ball.SetPos(ball);
        AimWidget.SetTargetPos(0, 1, target);
        KickBar.SetBarPosition(0, 1, c.iBar);
        KickBar.SetSelected(0, 1, c.bSelected);
        const uint32_t seed = RndSeed;
        EXPECT_EQ(KickBall.TakeSetPieceKick(0, 1), c.bKicks);
        EXPECT_EQ(Board().GetKickType(), c.iKickType);
        if (!c.bKicks) {
            EXPECT_EQ(Ball.m_vVel, (QvVec3{0.0f, 0.0f, 0.0f}));
            continue;
        }
        const float d = 1500.0f;
        float speed = 0.0f, lift = 0.0f;
        int32_t frames = 0;
        if (c.fArrival < 0.0f) {
            CKickLookupTable::GetInstance().GetKickParamsRqdForDist(d, speed, lift, frames);
        } else if (c.fArrival > 1000.0f) {
            RndSeed = seed;
            const float angle = QvRndFloatRange(10.0f, 20.0f) * c_fDeg;
            const float v = QvRndFloatRange(20.0f, 40.0f);
            float s = 0.0f, co = 0.0f;
            QvSinCos(angle, s, co);
            speed = co * v;
            lift = s * v;
        } else {
            float v = 0.0f, angle = 0.0f;
            ASSERT_TRUE(FindLaunchSpeedForTarget(d, c.fArrival - ball.z, -g_fBallGravity, v, angle));
            float s = 0.0f, co = 0.0f;
            QvSinCos(angle, s, co);
            speed = co * v;
            lift = s * v;
            frames = (int32_t)(d / speed);
        }
        EXPECT_NEAR(QvVec3Length({Ball.m_vVel.x, Ball.m_vVel.y, 0.0f}), speed, 1e-4f);
        EXPECT_EQ(Ball.m_vVel.z, lift);
        EXPECT_FLOAT_EQ(Ball.m_vVel.x * 900.0f, -Ball.m_vVel.y * 1200.0f); // towards the target
        if (c.iKickType >= 0) {
            EXPECT_EQ(Board().GetFramesToTarget(), frames);
        }
        EXPECT_EQ(Ball.m_fCurve, 0.0f); // no mouse movement: no spin
    }
}

// The three fields go through the store as ints and come back whole; a
// kicker or team outside its range refuses the record and leaves the fields.
TEST_F(KickBallTest, TheSnapshotRoundTripsAndRefusesAnOutOfRangeKicker) {
    std::vector<std::string> lines;
    SetSnapShotCompareSink(
        [](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); }, &lines);
    CRobustSnapshot snap;
    KickBall.SetLastKicker(1, 4);
    for (int32_t i = 0; i < 37; ++i) KickBall.CountFrame();
    snap.Reset();
    KickBall.Write(snap);
    EXPECT_EQ(snap.NumInts(), 3);
    KickBall.Reset();
    snap.ResetReadPosition();
    KickBall.Read(snap);
    EXPECT_TRUE(snap.IsFullyRead());
    EXPECT_EQ(KickBall.m_iPlayerLastKickedBall, 4);
    EXPECT_EQ(KickBall.m_iTeamLastKickedBall, 1);
    EXPECT_EQ(KickBall.m_iNumFramesSinceBallWasLastKicked, 37);
    snap.ResetReadPosition();
    EXPECT_TRUE(KickBall.Compare(snap, "<KickBall> "));
    EXPECT_TRUE(lines.empty());

    KickBall.CountFrame();
    snap.ResetReadPosition();
    EXPECT_FALSE(KickBall.Compare(snap, "<KickBall> "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "<KickBall> m_iNumFramesSinceBallWasLastKicked [38 != 37]");
    SetSnapShotCompareSink(nullptr, nullptr);

    struct SCase {
        int32_t iPlayer, iTeam;
        bool bRefused;
    };
    const SCase cases[] = {{-1, -1, false}, {4, 1, false}, {5, 0, true}, {-2, 0, true}, {0, 2, true}, {0, -2, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.iPlayer) + ", " + std::to_string(c.iTeam));
        snap.Reset();
        snap.WriteInt(c.iPlayer);
        snap.WriteInt(c.iTeam);
        snap.WriteInt(5);
        KickBall.SetLastKicker(0, 3);
        snap.ResetReadPosition();
        if (c.bRefused) {
            EXPECT_THROW(KickBall.Read(snap), std::runtime_error);
            EXPECT_EQ(KickBall.m_iPlayerLastKickedBall, 3);
            EXPECT_EQ(KickBall.m_iTeamLastKickedBall, 0);
            EXPECT_EQ(KickBall.m_iNumFramesSinceBallWasLastKicked, 0);
        } else {
            KickBall.Read(snap);
            EXPECT_EQ(KickBall.m_iPlayerLastKickedBall, c.iPlayer);
            EXPECT_EQ(KickBall.m_iTeamLastKickedBall, c.iTeam);
        }
    }
}

} // namespace
