// Keeper control in a started match: team 0's keeper is a person's, in his
// area facing up the pitch. The automatic saves by the ball's flight and the
// buttons, the choice by one button, the ghost keeper, the pick-up, the
// distributions by the kick bar, the over-charged release's draws, the goal
// kick, the ball let go at the area's edge (in real match steps and outside
// it), the keepers' readiness and the one bool in the record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AI/Solvers/KeeperSolver.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlFixture.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Distribution.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/PickUp.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/CompareLines.h"
#include "TestSupport/KeeperInHands.h"
#include "TestSupport/RandomDraws.h"

namespace {

constexpr float c_fYard = 91.44f;

class KeeperControlTest : public GameControlFixture {
protected:
    void SetUp() override {
        GameControlFixture::SetUp();
        MultiHumanControl.SetIsControlled(0, 0, true);
        ZentroAI.ExorciseAIFromPlayer(0, 0);
        KeeperAt(Spot());
        CKeeperControl::Instance().Reset();
        CBlackboard::GetInstance().Reset();
        Ball.SetAnimated(false);
        Ball.m_fCurve = 0.0f;
        PlayerAction.m_iTeamWithBall = -1;
        PlayerAction.SetPlayerWithBall(-1);
    }

    // Up the pitch from team 0's goal, along x.
    static float Up() { return Pitch.GetGoalCentre(0).x < 0.0f ? 1.0f : -1.0f; }
    // On the goal's centre line, that far in front of the goal line.
    static QvVec3 Spot(float out = 250.0f) {
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        return {goal.x + Up() * out, goal.y, 0.0f};
    }
    // The keeper there, standing, facing up the pitch.
    static void KeeperAt(const QvVec3& pos) {
        Place(0, 0, pos.x, pos.y);
        PlayerAnim.SetFacingAngle(0, 0, Up() > 0.0f ? QvPi / 2.0f : -QvPi / 2.0f);
        PlayerAnim.Inst(0, 0).Vel() = {0.0f, 0.0f, 0.0f};
        PlayerAnim.Inst(0, 0).State = CPlayerAnim::eState_TargetPosReached;
    }
    // His left-hand side: facing +x, the left is -y.
    static QvVec3 Left() { return {0.0f, -Up(), 0.0f}; }

    // A loose ball that crosses his line f frames from now passing d to his
    // side (positive: left), at height h on its whole path, at speed 30
    // straight at his goal.
    static void ShotPassing(float f, float d, float h) {
        const float speed = 30.0f;
        const QvVec3 k = PlayerAnim.Pos(0, 0);
        const QvVec3 at = {k.x + Up() * speed * f, k.y + Left().y * d, h};
        Ball.SetAnimated(false);
        Ball.SetPos(at);
        Ball.m_vVel = {-Up() * speed, 0.0f, 0.0f};
        Ball.m_fSpeed = speed;
        for (int32_t i = 0; i < 100; ++i) Ball.m_FuturePath[i] = at + Ball.m_vVel * (float)i;
    }
    static void Buttons(bool a1, bool a2, bool a3 = false) {
        MultiHumanControl.SetIsAction1Pressed(0, 0, a1);
        MultiHumanControl.SetIsAction2Pressed(0, 0, a2);
        MultiHumanControl.SetIsAction3Pressed(0, 0, a3);
    }
    // The buttons held for that many frames of the keeper's histories.
    static void Hold(bool a1, bool a2, int32_t frames) {
        Buttons(a1, a2);
        for (int32_t i = 0; i < frames; ++i) InputDevice.Update(0, 0);
    }
    static int32_t QueuedRow() { return KeeperInHands::QueuedRow(0); }
    static bool InAction() { return PlayerAnim.State(0, 0) == CPlayerAnim::eState_DoingAction; }
    static void KeeperHolds() {
        KeeperInHands::PutBallInHands(0);
        Ball.SetPos(PlayerAnim.Pos(0, 0) + QvVec3{0.0f, 0.0f, 100.0f});
    }
    static void Bar(int32_t position, bool selected) {
        KickBar.SetBarPosition(0, 0, position);
        KickBar.SetSelected(0, 0, selected);
    }
    static float Flat(const QvVec3& a, const QvVec3& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    }
};

// The automatic save by where and when the ball will pass him: close in a
// catch or a parry with either button; farther out only with exactly one
// button, a parry or catch by height, a dive, a high parry or a far dive;
// 20 and 120 exactly and 300 to 400 start nothing, nor do both buttons or
// none. A dive or parry goes to the side the ball passes.
TEST_F(KeeperControlTest, TheAutomaticSaveFollowsItsTable) {
    enum EButtons { eNone, eA1, eA2, eBoth };
    struct SCase {
        const char* szWhat;
        float f, d, h; // d > 0 passes on his left
        int32_t iButtons;
        int32_t iRow; // -1: nothing started
    };
    const SCase cases[] = {
        {"close, low: catch", 5.0f, 10.0f, 100.0f, eA1, 97},
        {"close, low, both buttons: catch", 5.0f, 10.0f, 100.0f, eBoth, 97},
        {"close, low, no button", 5.0f, 10.0f, 100.0f, eNone, -1},
        {"close, later: nothing", 7.0f, 10.0f, 100.0f, eA1, -1},
        {"close, high: parry", 10.0f, -10.0f, 400.0f, eA2, 95},
        {"close, 320 high: nothing", 5.0f, 10.0f, 320.0f, eA1, -1},
        {"d 20 exactly", 3.0f, 20.0f, 100.0f, eA1, -1},
        {"near, low, soon: parry left", 3.0f, 60.0f, 100.0f, eA2, 88},
        {"near, low, soon: parry right", 3.0f, -60.0f, 100.0f, eA1, 89},
        {"near, low, soon, both buttons", 3.0f, 60.0f, 100.0f, eBoth, -1},
        {"near, chest high: catch left", 10.0f, 60.0f, 190.0f, eA1, 100},
        {"near, above 300: nothing", 10.0f, 60.0f, 300.0f, eA1, -1},
        {"d 120 exactly", 3.0f, 120.0f, 100.0f, eA1, -1},
        {"150 out in 8 at 100, Action2: long dive left", 8.0f, 150.0f, 100.0f, eA2, 113},
        {"the same with both buttons", 8.0f, 150.0f, 100.0f, eBoth, -1},
        {"140 out, low: short dive right", 8.0f, -140.0f, 24.0f, eA1, 118},
        {"200 out, high: high parry left", 8.0f, 200.0f, 250.0f, eA1, 90},
        {"200 out, too late", 12.0f, 200.0f, 100.0f, eA1, -1},
        {"d 300 exactly", 8.0f, 300.0f, 100.0f, eA1, -1},
        {"d 350", 8.0f, 350.0f, 100.0f, eA1, -1},
        {"d 400 exactly", 8.0f, 400.0f, 100.0f, eA1, -1},
        {"500 out: far dive right", 15.0f, -500.0f, 24.0f, eA2, 119},
        {"500 out, too late", 21.0f, 500.0f, 24.0f, eA2, -1},
        {"500 out, no button", 15.0f, 500.0f, 24.0f, eNone, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt(Spot());
        ShotPassing(c.f, c.d, c.h);
        ASSERT_TRUE(DoesBallTrajectoryIntersectGoalLine(0));
        // A speed the save choices refuse (a cannon ball's): only the
        // automatic save, which goes by the velocity, may start anything.
        Ball.m_fSpeed = 80.0f;
        Buttons(c.iButtons == eA1 || c.iButtons == eBoth, c.iButtons == eA2 || c.iButtons == eBoth);
        const uint32_t seed = RndSeed;
        CKeeperControl::Instance().Update(0, 0);
        EXPECT_EQ(InAction(), c.iRow >= 0);
        if (c.iRow >= 0) {
            EXPECT_EQ(QueuedRow(), c.iRow);
        }
        EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), 0);
    }
}

// When the flight asks for no save, exactly one button chooses one to its
// side: Action1 the left, Action2 the right; both or neither choose
// nothing. The choice clears the dive for out-of-reach balls.
TEST_F(KeeperControlTest, OneButtonChoosesTheSaveToItsSide) {
    // Rows that take him to his left (catch, dives, parries).
    const auto toLeft = [](int32_t row) {
        for (int32_t r : {100, 109, 110, 112, 113, 115, 116, 103, 105, 107, 111, 114, 117, 86, 88, 90, 92})
            if (row == r) return true;
        return false;
    };
    const auto toRight = [](int32_t row) {
        for (int32_t r : {101, 118, 119, 121, 122, 124, 125, 104, 106, 108, 120, 123, 126, 87, 89, 91, 93})
            if (row == r) return true;
        return false;
    };
    QvVec3 longLeft, longRight;
    CDive::ContactWorldPos(longLeft, 0, 1, CDive::eHeight_Low, CDive::eSide_Left);
    CDive::ContactWorldPos(longRight, 0, 1, CDive::eHeight_Low, CDive::eSide_Right);
    struct SCase {
        const char* szWhat;
        bool bLeftBall;
        bool a1, a2;
        int32_t iSide; // 1 left, 2 right, 0 not that side, -1 nothing chosen
    };
    const SCase cases[] = {
        {"Action1, ball to his left", true, true, false, 1},
        {"Action2, ball to his right", false, false, true, 2},
        {"Action2, ball to his left", true, false, true, 0},
        {"Action1, ball to his right", false, true, false, 0},
        {"both buttons", true, true, true, -1},
        {"no button", true, false, false, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt(Spot());
        // A shot at the long dive's contact point whose straight path never
        // meets his line (no automatic save) but whose predicted path goes
        // in at the goal.
        const QvVec3 at = c.bLeftBall ? longLeft : longRight;
        Ball.SetAnimated(false);
        Ball.SetPos(at + QvVec3{Up() * 100.0f, 0.0f, 0.0f});
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.m_fSpeed = 20.0f;
        for (QvVec3& p : Ball.m_FuturePath) p = at;
        Ball.m_FuturePath[99] = {Pitch.GetGoalCentre(0).x - Up() * 200.0f, at.y, at.z};
        ASSERT_TRUE(DoesBallTrajectoryIntersectGoalLine(0));
        Dive.m_bDiveForOutOfReachBalls = true;
        Buttons(c.a1, c.a2);
        const uint32_t seed = RndSeed;
        CKeeperControl::Instance().Update(0, 0);
        const bool chose = c.a1 != c.a2;
        EXPECT_EQ(Dive.m_bDiveForOutOfReachBalls, !chose);
        EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed) > 0, chose);
        if (c.iSide < 0) {
            EXPECT_FALSE(InAction());
        }
        if (c.iSide > 0) {
            ASSERT_TRUE(InAction());
            EXPECT_TRUE(c.iSide == 1 ? toLeft(QueuedRow()) : toRight(QueuedRow())) << QueuedRow();
        }
        if (c.iSide == 0 && InAction()) {
            EXPECT_FALSE(c.bLeftBall ? toLeft(QueuedRow()) : toRight(QueuedRow()));
        }
    }
}

// A button held over five frames shows the dive it would choose while the
// ball is at least 4 yards off and not on its way in: Action1 the left,
// Action2 the right, not while the other is pressed too.
TEST_F(KeeperControlTest, AHeldButtonShowsTheGhostKeepersDive) {
    struct SCase {
        const char* szWhat;
        bool a1, a2;
        int32_t iFrames;
        float fBallDistance;
        bool bOtherTeamHasBall;
        uint8_t left, right;
    };
    const SCase cases[] = {
        {"Action1 six frames", true, false, 6, 1000.0f, false, 1, 0},
        {"Action2 six frames", false, true, 6, 1000.0f, false, 0, 1},
        {"Action1 five frames", true, false, 5, 1000.0f, false, 0, 0},
        {"both", true, true, 6, 1000.0f, false, 0, 0},
        {"ball 3.9 yards off", true, false, 6, 3.9f * c_fYard, false, 0, 0},
        {"ball 4 yards off", false, true, 6, 4.0f * c_fYard + 0.01f, false, 0, 1},
        {"the other side has the ball", true, false, 6, 1000.0f, true, 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt(Spot());
        InputDevice.ResetPlayer(0, 0);
        const QvVec3 ball = PlayerAnim.Pos(0, 0) + QvVec3{Up() * c.fBallDistance, 0.0f, 12.0f};
        Ball.SetPos(ball);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        for (QvVec3& p : Ball.m_FuturePath) p = ball;
        Ball.SetAnimated(c.bOtherTeamHasBall);
        PlayerAction.m_iTeamWithBall = c.bOtherTeamHasBall ? 1 : -1;
        Place(1, 3, ball.x + 30.0f, ball.y); // far from the keeper either way
        Hold(c.a1, c.a2, c.iFrames);
        CPlayer::GhostFlags[0] = {0, 0};
        CKeeperControl::Instance().Update(0, 0);
        EXPECT_EQ(CPlayer::GhostFlags[0].ShowGhostKeeperLeftDive, c.left);
        EXPECT_EQ(CPlayer::GhostFlags[0].ShowGhostKeeperRightDive, c.right);
        EXPECT_FALSE(InAction());
    }
}

// With the ball at his feet Action3 picks it up, only inside his area; an
// Action1 that was held when he got the ball does nothing until let go.
TEST_F(KeeperControlTest, Action3PicksTheBallUpInsideTheAreaOnly) {
    const CPitch::SEnd& end = Pitch.End(0);
    const float edge = Up() > 0.0f ? end.PenaltyAreaMaxPos.x : end.PenaltyAreaMinPos.x;
    struct SCase {
        const char* szWhat;
        float fBallX; // from the area's front edge, up the pitch
        bool a3;
        bool bPicksUp;
    };
    const SCase cases[] = {
        {"Action3, ball inside", -60.0f, true, true},
        {"Action3, ball outside", 30.0f, true, false},
        {"no Action3", -60.0f, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt({edge - Up() * 100.0f, 0.0f, 0.0f});
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.SetActionPlayer(0);
        PlayerAction.SetPlayerWithBall(0);
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        Ball.SetAnimated(true);
        Ball.SetPos({edge + Up() * c.fBallX, 0.0f, 12.0f});
        BallPossession.m_iNumFramesBallCurrentlyInPossession = 30;
        InputDevice.ResetPlayer(0, 0);
        Buttons(false, false, c.a3);
        CKeeperControl::Instance().Update(0, 0);
        EXPECT_EQ(PlayerAction.IsPlayerHoldingBall(0, 0), c.bPicksUp);
        EXPECT_EQ(InAction() && QueuedRow() == CPickUp::c_iAnimType, c.bPicksUp);
    }

    // Action1 already down on his first frame with the ball.
    KeeperAt(Spot());
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(0);
    PlayerAction.SetPlayerWithBall(0);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    Ball.SetAnimated(true);
    Ball.SetPos(PlayerAnim.Pos(0, 0) + QvVec3{Up() * 40.0f, 0.0f, 12.0f});
    InputDevice.ResetPlayer(0, 0);
    Hold(true, false, 1);
    MultiHumanControl.SetIsAction3Pressed(0, 0, true);
    BallPossession.m_iNumFramesBallCurrentlyInPossession = 1;
    CKeeperControl::Instance().Update(0, 0);
    EXPECT_TRUE(CKeeperControl::Instance().m_bIsAlreadyPressingB1);
    EXPECT_FALSE(InAction());
    BallPossession.m_iNumFramesBallCurrentlyInPossession = 2;
    Hold(true, false, 10);
    CKeeperControl::Instance().Update(0, 0);
    EXPECT_FALSE(InAction());
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 0), 0);
    // Let go: the press is over, and Action3 picks up.
    Hold(false, false, 1);
    MultiHumanControl.SetIsAction3Pressed(0, 0, true);
    CKeeperControl::Instance().Update(0, 0);
    EXPECT_FALSE(CKeeperControl::Instance().m_bIsAlreadyPressingB1);
    EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0));
}

// From the hands by the bar's zone, each reported as kick type 16: the low
// zones roll out up to 30 yards and throw overarm beyond; the high zone
// throws overarm up to 20 yards and long beyond. A bar that is not ready,
// or ready at 0, gives nothing.
TEST_F(KeeperControlTest, TheBarsZoneChoosesTheDistribution) {
    const int32_t rollOut = CRollOut::c_Distribution.m_iAnimType;
    const int32_t overarm = COverarmThrow::c_Distribution.m_iAnimType;
    const int32_t longOverarm = CLongOverarmThrow::c_Distribution.m_iAnimType;
    struct SCase {
        const char* szWhat;
        int32_t iBar;
        bool bSelected;
        float fYards;
        int32_t iRow; // -1: nothing
    };
    const SCase cases[] = {
        {"low, 20 yards", 2, true, 20.0f, rollOut},
        {"low, 35 yards", 3, true, 35.0f, overarm},
        {"at 4 (low and chip): low", 4, true, 20.0f, rollOut},
        {"chip to feet, 20 yards", 6, true, 20.0f, rollOut},
        {"chip to feet, 35 yards", 7, true, 35.0f, overarm},
        {"chip to head, 15 yards", 9, true, 15.0f, overarm},
        {"chip to head, 25 yards", 12, true, 25.0f, longOverarm},
        {"not ready", 6, false, 20.0f, -1},
        {"ready at 0", 0, true, 20.0f, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt(Spot());
        KeeperHolds();
        Bar(c.iBar, c.bSelected);
        AimWidget.SetTargetPos(0, 0, Spot(250.0f + c.fYards * c_fYard));
        CBlackboard::GetInstance().Reset();
        KeeperControl::KeeperDistributeByKickBar(0);
        EXPECT_EQ(InAction(), c.iRow >= 0);
        if (c.iRow < 0) {
            EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0));
            EXPECT_EQ(CBlackboard::GetInstance().GetKickingPlayer(), -1);
            continue;
        }
        EXPECT_EQ(QueuedRow(), c.iRow);
        EXPECT_EQ(CBlackboard::GetInstance().GetKickType(), CKickBall::eKick_DropKick);
        EXPECT_EQ(CBlackboard::GetInstance().GetKickingTeam(), 0);
        EXPECT_EQ(CBlackboard::GetInstance().GetKickingPlayer(), 0);
    }
}

// The over-charged bar lets the ball go at once: the angle (10 to 20
// degrees) is drawn before the speed (10 to 30), the blackboard's kick is
// cleared and the ball leaves his hands, his the last kick.
TEST_F(KeeperControlTest, TheOverchargedReleaseDrawsAngleThenSpeedAndLetsGo) {
    KeeperHolds();
    Bar(13, false);
    AimWidget.SetTargetPos(0, 0, Spot(2000.0f));
    CBlackboard::GetInstance().SetKickStarted(1, 2, 3, {0.0f, 0.0f, 0.0f}, CKickBall::eKick_Ground, 10);
    RndSeed = 777;
    const float angle = QvRndFloatRange(10.0f, 20.0f) * (QvPi / 180.0f);
    const float speed = QvRndFloatRange(10.0f, 30.0f);
    RndSeed = 777;
    KeeperControl::KeeperDistributeByKickBar(0);
    EXPECT_NEAR(Ball.m_vVel.z, std::sin(angle) * speed, 1e-3f);
    EXPECT_NEAR(std::hypot(Ball.m_vVel.x, Ball.m_vVel.y), std::cos(angle) * speed, 1e-3f);
    EXPECT_GT(Ball.m_vVel.x * Up(), 0.0f);
    EXPECT_FALSE(CBlackboard::GetInstance().IsPassInPlay());
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_TRUE(KickBall.WasKickedByWithin(0, 0, 1));
    EXPECT_FALSE(InAction());
}

// The goal kick arrives 0, 150 or 300 high at its target by the bar's zone
// (an AI keeper's bar is set to 6: 150), never faster than 35 (a far target
// goes at 35 and 45 degrees), reported as kick type 14.
TEST_F(KeeperControlTest, TheGoalKickArrivesAtItsZonesHeight) {
    struct SCase {
        const char* szWhat;
        int32_t iBar;
        bool bAI;
        float fDistance;
        float fArrival; // < 0: capped
    };
    const SCase cases[] = {
        {"low", 2, false, 1200.0f, 0.0f},
        {"chip to feet", 6, false, 1200.0f, 150.0f},
        {"chip to head", 10, false, 1200.0f, 300.0f},
        {"the AI's bar", 0, true, 1200.0f, 150.0f},
        {"far: capped", 2, false, 7000.0f, -1.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KeeperAt(Spot());
        if (c.bAI)
            ZentroAI.SetPlayerToBeAIControlled(0, 0);
        else
            ZentroAI.ExorciseAIFromPlayer(0, 0);
        const QvVec3 from = Spot(600.0f) + QvVec3{0.0f, 0.0f, 11.0f};
        Ball.SetAnimated(false);
        Ball.SetPos(from);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Bar(c.iBar, !c.bAI);
        AimWidget.SetTargetPos(0, 0, Spot(600.0f + c.fDistance));
        CBlackboard::GetInstance().Reset();
        KeeperControl::KeeperGoalKickByKickBar(0, 0);
        const CBlackboard& board = CBlackboard::GetInstance();
        ASSERT_EQ(board.GetKickType(), CKickBall::eKick_GoalKick);
        EXPECT_EQ(board.GetKickingPlayer(), 0);
        const float horizontal = std::hypot(Ball.m_vVel.x, Ball.m_vVel.y);
        if (c.fArrival < 0.0f) {
            EXPECT_NEAR(horizontal, 35.0f * std::cos(0.7853975f), 1e-3f);
            EXPECT_NEAR(Ball.m_vVel.z, 35.0f * std::sin(0.7853975f), 1e-3f);
            continue;
        }
        EXPECT_LT(QvVec3Length(Ball.m_vVel), 35.0f);
        // Where the ball's parabola (no drag) meets the target's distance.
        const float t = Flat(from, board.GetKickTarget()) / horizontal;
        const float z = from.z + Ball.m_vVel.z * t - 0.5f * g_fBallGravity * t * t;
        EXPECT_NEAR(z, c.fArrival, 1.0f);
    }
    ZentroAI.ExorciseAIFromPlayer(0, 0);
    // A person's bar not ready: no kick.
    Bar(6, false);
    CBlackboard::GetInstance().Reset();
    Ball.m_vVel = {0.0f, 0.0f, 0.0f};
    KeeperControl::KeeperGoalKickByKickBar(0, 0);
    EXPECT_EQ(CBlackboard::GetInstance().GetKickingPlayer(), -1);
    EXPECT_EQ(QvVec3Length(Ball.m_vVel), 0.0f);
}

// A keeper carrying the ball towards the front of his area, in match
// steps, has it at his feet about ten frames before he leaves the area.
TEST_F(KeeperControlTest, CarriedToTheAreasEdgeTheBallDropsToHisFeetFirst) {
    const CPitch::SEnd& end = Pitch.End(0);
    const float edge = Up() > 0.0f ? end.PenaltyAreaMaxPos.x : end.PenaltyAreaMinPos.x;
    KeeperAt({edge - Up() * 300.0f, 0.0f, 0.0f});
    KeeperHolds();
    BallPossession.m_iNumFramesBallCurrentlyInPossession = 30;
    MultiHumanControl.SetControllerPosition(0, 0, 0, 8); // forward
    int32_t dropped = -1, left = -1;
    for (int32_t frame = 0; frame < 300 && left < 0; ++frame) {
        Step();
        if (dropped < 0 && !PlayerAction.IsPlayerHoldingBall(0, 0)) {
            dropped = frame;
            EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 0));
            EXPECT_TRUE(Pitch.IsInPenaltyArea(0, PlayerAnim.Pos(0, 0)));
        }
        if (!Pitch.IsInPenaltyArea(0, PlayerAnim.Pos(0, 0))) left = frame;
    }
    ASSERT_GE(dropped, 0);
    ASSERT_GE(left, 0);
    EXPECT_GE(left - dropped, 7);
    EXPECT_LE(left - dropped, 12);
}

// Outside his area a keeper holding the ball keeps it at his feet; inside,
// or not holding, nothing changes. A person's keeper outside is made to by
// the area's rule; an AI's is not.
TEST_F(KeeperControlTest, OutsideTheAreaTheBallGoesToHisFeet) {
    const CPitch::SEnd& end = Pitch.End(0);
    const float edge = Up() > 0.0f ? end.PenaltyAreaMaxPos.x : end.PenaltyAreaMinPos.x;
    struct SCase {
        const char* szWhat;
        float fKeeperX, fBallX; // from the front edge, up the pitch
        bool bHolding;
        bool bAI;
        bool bAtFeet;
    };
    const SCase cases[] = {
        {"ball outside", 50.0f, 80.0f, true, false, true},
        {"ball inside, keeper outside", 10.0f, -20.0f, true, false, false},
        {"inside", -100.0f, -70.0f, true, false, false},
        {"at his feet already", 50.0f, 80.0f, false, false, true},
        {"an AI keeper outside", 50.0f, 80.0f, true, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        if (c.bAI) {
            MultiHumanControl.SetIsControlled(0, 0, false);
            ZentroAI.SetPlayerToBeAIControlled(0, 0);
        }
        KeeperAt({edge + Up() * c.fKeeperX, 0.0f, 0.0f});
        KeeperHolds();
        PlayerAction.m_bIsAnyPlayerHoldingBall = c.bHolding;
        Ball.SetPos({edge + Up() * c.fBallX, 0.0f, 100.0f});
        EnforceHumanKeeperPenaltyArea(0);
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 0));
        EXPECT_EQ(PlayerAction.IsPlayerHoldingBall(0, 0), !c.bAtFeet);
        if (c.bAI) {
            MultiHumanControl.SetIsControlled(0, 0, true);
            ZentroAI.ExorciseAIFromPlayer(0, 0);
        }
    }
}

// Each keeper stands ready while the other side has the ball within 25
// yards in play; a person's keeper outside his area keeps what he had.
TEST_F(KeeperControlTest, AKeeperIsReadyWhileTheOtherSideHasTheBallWithin25Yards) {
    struct SCase {
        const char* szWhat;
        float fYards;
        int32_t iTeamWithBall;
        bool bAnimated;
        int32_t iState;
        bool bOutside;
        bool bBefore, bReady;
    };
    const SCase cases[] = {
        {"24.9 yards", 24.9f, 1, true, eGamePlay_InPlay, false, false, true},
        {"25.1 yards", 25.1f, 1, true, eGamePlay_InPlay, false, true, false},
        {"his own side's ball", 10.0f, 0, true, eGamePlay_InPlay, false, true, false},
        {"a loose ball", 10.0f, 1, false, eGamePlay_InPlay, false, true, false},
        {"a throw-in", 10.0f, 1, true, eGamePlay_TakingThrowIn, false, true, false},
        {"outside his area: kept", 10.0f, 0, true, eGamePlay_InPlay, true, true, true},
    };
    const CPitch::SEnd& end = Pitch.End(0);
    const float edge = Up() > 0.0f ? end.PenaltyAreaMaxPos.x : end.PenaltyAreaMinPos.x;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        GamePlayState.SetState(c.iState);
        KeeperAt(c.bOutside ? QvVec3{edge + Up() * 100.0f, 0.0f, 0.0f} : Spot());
        Ball.SetPos(PlayerAnim.Pos(0, 0) + QvVec3{Up() * c.fYards * c_fYard, 0.0f, 12.0f});
        Ball.SetAnimated(c.bAnimated);
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        PlayerAction.m_abIsKeeperReady[0] = c.bBefore;
        PlayerAction.m_abIsKeeperReady[1] = false;
        for (int32_t p = 0; p < 5; ++p) CKeeperControl::Instance().UpdateKeeperReady(0, p);
        EXPECT_EQ(PlayerAction.m_abIsKeeperReady[0], c.bReady);
        EXPECT_FALSE(PlayerAction.m_abIsKeeperReady[1]);
    }
}

// The bool comes back from the match's record; a store compared with its
// own state prints nothing, with another one line under its label.
TEST_F(KeeperControlTest, ItsBoolComesBackFromTheRecord) {
    CKeeperControl& control = CKeeperControl::Instance();
    control.m_bIsAlreadyPressingB1 = true;
    SSnapShot record;
    TakeSnapShot(record);
    control.Reset();
    EXPECT_FALSE(control.m_bIsAlreadyPressingB1);
    ASSERT_TRUE(RestoreSnapShot(record));
    EXPECT_TRUE(control.m_bIsAlreadyPressingB1);

    SCompareLines compare;
    CRobustSnapshot store;
    store.Reset();
    WalkWrite(control, store);
    store.ResetReadPosition();
    EXPECT_TRUE(WalkCompare(control, store, "   "));
    EXPECT_TRUE(compare.lines.empty());
    control.m_bIsAlreadyPressingB1 = false;
    store.ResetReadPosition();
    EXPECT_FALSE(WalkCompare(control, store, "   "));
    ASSERT_EQ(compare.lines.size(), 1u);
    EXPECT_NE(compare.lines[0].find("<CKeeperControl> m_bIsAlreadyPressingB1 "), std::string::npos);
}

} // namespace
