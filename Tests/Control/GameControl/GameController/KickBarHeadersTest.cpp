// The kick-bar headers on the generated clips, for team 0's player 1 with a
// ball flying to his head: the kick each zone of the bar heads (the lofted
// ones no steeper than 30 degrees), the header at goal with and without a
// charging bar, the refusals, and where the bicycle kick comes first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AI/Solvers/LaunchSolvers.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/KickBall/KickScene.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Player/PlayerAction/Header.h"
#include "Player/PlayerAttribs.h"

namespace {

using namespace KickSceneSupport;
using S = CPlayerAnim;

constexpr float c_fCap = 0.5235988f; // 30 degrees
constexpr float c_fReach = 200.0f; // the head's height the launches start from

float Dist2D(const QvVec3& a, const QvVec3& b) { return QvSqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }
float Gravity() { return -g_fBallGravity; }

class KickBarHeadersTest : public KickScene {
protected:
    void SetUp() override {
        KickScene::SetUp();
        m_iGameMode = GameMode;
    }
    void TearDown() override {
        GameMode = m_iGameMode;
        PlayerAttribs.SetPowerUpsUnlocked(0, 1, false, false, false, false, false);
        KickScene::TearDown();
    }
    // Where the attacked goal's centre lies.
    static QvVec3 Goal() { return Pitch.GetGoalCentre(1); }

    // What the header stored and reported, as the rules give it.
    static void ExpectHeader(const QvVec3& target, float horizontal, float lift, int32_t kickType, int32_t frames) {
        EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
        EXPECT_TRUE(Kick().m_bIsPending);
        EXPECT_TRUE(Kick().m_bIsTargetPos);
        EXPECT_EQ(Kick().m_vTarget, target);
        EXPECT_FLOAT_EQ(Kick().m_fSpeed, horizontal);
        EXPECT_FLOAT_EQ(Kick().m_fLift, lift);
        EXPECT_EQ(Board().GetKickType(), kickType);
        EXPECT_EQ(Board().GetKickingPlayer(), 1);
        EXPECT_EQ(Board().GetReceiver(), -1); // the aim widget names no receiver
        EXPECT_EQ(Board().GetFramesToTarget(), frames);
    }

    int32_t m_iGameMode = 0;
};

// Each zone of the bar heads its own way at the aim widget's target: the low
// header flat at what carries the ball from the head down to the ground at
// the target, the lofted headers on the least launch that arrives at 100 or
// 250 but never steeper than 30 degrees, both within the header's top speed;
// in shoot mode the header at goal. No bar, a controlled ball or an
// over-charged bar (which stops him) head nothing.
TEST_F(KickBarHeadersTest, TheBarsZoneChoosesTheHeaderAndItsLaunch) {
    enum ELaunch { eNone, eLow, eLofted };
    struct SCase {
        const char* szWhat;
        int32_t iBar;
        float fAhead; // the target this far in front of him
        ELaunch eLaunch;
        float fArrival;
        bool bSteep; // the least launch is steeper than 30 degrees
        int32_t iKickType;
        bool bControlled = false;
    };
    const SCase cases[] = {
        {"low", 3, 600.0f, eLow, 0.0f, false, CKickBall::eKick_LowHeader},
        {"low, far: at his top speed", 1, 1500.0f, eLow, 0.0f, false, CKickBall::eKick_LowHeader},
        {"4 is both zones: low", 4, 600.0f, eLow, 0.0f, false, CKickBall::eKick_LowHeader},
        {"to feet, near", 5, 300.0f, eLofted, 100.0f, false, CKickBall::eKick_LoftedHeader},
        {"to feet, far: 30 degrees", 7, 1000.0f, eLofted, 100.0f, true, CKickBall::eKick_LoftedHeader},
        {"to head, far: 30 degrees", 10, 1000.0f, eLofted, 250.0f, true, CKickBall::eKick_LoftedHeader},
        {"to head, near", 12, 300.0f, eLofted, 250.0f, false, CKickBall::eKick_LoftedHeader},
        {"no bar", 0, 600.0f, eNone, 0.0f, false, -1},
        {"the ball controlled", 3, 600.0f, eNone, 0.0f, false, -1, true},
        {"over-charged", 13, 600.0f, eNone, 0.0f, false, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        PlayerAnim.WalkToTargetPos(0, 1, {0.0f, -2000.0f, 0.0f});
        BallMeetsBicycleKick();
        Ball.SetAnimated(c.bControlled);
        const QvVec3 target = {0.0f, -c.fAhead, 0.0f};
        AimWidget.SetTargetPos(0, 1, target);
        ASSERT_FALSE(AimWidget.IsInShootMode(0, 1));
        KickBar.SetBarPosition(0, 1, c.iBar);
        const bool started = HeaderByKickBar(0, 1);
        EXPECT_EQ(started, c.eLaunch != eNone);
        if (c.eLaunch == eNone) {
            EXPECT_FALSE(Kick().m_bIsPending);
            EXPECT_EQ(Board().GetKickType(), -1);
            EXPECT_EQ(PlayerAnim.State(0, 1), c.iBar > 12 ? S::eState_TargetPosReached : S::eState_WalkToTargetPos);
            continue;
        }
        const float maxSpeed = CHeader::GetMaxSpeedBallCanBeHeaded(0, 1);
        const float d = Dist2D(PlayerAnim.Pos(0, 1), target);
        if (c.eLaunch == eLow) {
            float speed = 0.0f;
            ASSERT_TRUE(CalculateLaunchSpeedForAngle(d - c_fReach, -c_fReach, 0.0f, Gravity(), speed));
            EXPECT_EQ(speed > maxSpeed, c.iBar == 1) << speed;
            const float horizontal = speed < maxSpeed ? speed : maxSpeed;
            ExpectHeader(target, horizontal, 0.0f, c.iKickType, (int32_t)((d - c_fReach) / horizontal));
        } else {
            float speed = 0.0f, angle = 0.0f;
            ASSERT_TRUE(FindLaunchSpeedForTarget(d, c.fArrival - c_fReach, Gravity(), speed, angle));
            ASSERT_EQ(angle > c_fCap, c.bSteep) << angle;
            if (angle > c_fCap) angle = c_fCap;
            float s = 0.0f, co = 0.0f;
            QvSinCos(angle, s, co);
            ASSERT_LT(co * speed, maxSpeed);
            ExpectHeader(target, co * speed, s * speed, c.iKickType, (int32_t)(d / (co * speed)));
        }
    }
}

// At goal the header flies at the aim point: with the bar charging at the
// bar's share of the header's top speed plus 20, at the lower angle that
// reaches the aim height from the ball's point at the contact, or at a
// drawn 20 to 30 degrees when none does; with the bar no longer charging
// flat at a drawn 5 to 15. Power-ups in play make it the cannon-ball header.
TEST_F(KickBarHeadersTest, TheHeaderAtGoalTakesTheBarsSpeedOrADrawnOne) {
    struct SCase {
        const char* szWhat;
        int32_t iBar;
        float fFromGoal; // his distance in front of the goal line
        int32_t iDraws;
    };
    const SCase cases[] = {
        {"charging, in range", 6, 1200.0f, 0},
        {"charging, out of range: a drawn angle", 6, 4400.0f, 1},
        {"full bar: a drawn speed", 12, 1200.0f, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        ClipsScene::Place(0, 1, {Goal().x - c.fFromGoal, 0.0f, 0.0f});
        BallMeetsBicycleKick();
        AimWidget.SetTargetPos(0, 1, {Pitch.PlayAreaMaxPos().x + 100.0f, 50.0f, 150.0f});
        ASSERT_TRUE(AimWidget.IsInShootMode(0, 1));
        KickBar.SetBarPosition(0, 1, c.iBar);
        const uint32_t seed = RndSeed;
        ASSERT_TRUE(HeaderByKickBar(0, 1));
        EXPECT_EQ(RndSeed, SeedAfterDraws(seed, c.iDraws));

        QvVec3 aim;
        AimWidget.AimPoint(0, 1, aim);
        RndSeed = seed;
        float speed = 0.0f, angle = 0.0f;
        if (c.iBar == 12) {
            speed = QvRndFloatRange(5.0f, 15.0f);
        } else {
            speed = KickBar.ShotSpeed(0, 1, CHeader::GetMaxSpeedBallCanBeHeaded(0, 1) + 20.0f);
            const QvVec3 from = Ball.GetFuturePos(CHeader::TimeToContact(0, 1, 2));
            const bool solved = CalculateLaunchAngleForSpeed(Dist2D(from, aim), AimWidget.TargetHeight(0, 1) - c_fReach,
                                                             speed, Gravity(), angle);
            ASSERT_EQ(solved, c.iDraws == 0);
            if (!solved) angle = QvRndFloatRange(20.0f, 30.0f) * c_fDeg;
        }
        float s = 0.0f, co = 0.0f;
        QvSinCos(angle, s, co);
        ExpectHeader(aim, co * speed, s * speed, CKickBall::eKick_HeaderAtGoal,
                     (int32_t)(AimWidget.DistToAimPoint(0, 1) / (co * speed)));
    }
    for (const bool cannon : {true, false}) {
        SCOPED_TRACE(cannon ? "the cannon ball heads" : "the cannon ball does not");
        SetUp();
        BallMeetsBicycleKick();
        AimWidget.SetTargetPos(0, 1, {Pitch.PlayAreaMaxPos().x + 100.0f, 50.0f, 150.0f});
        KickBar.SetBarPosition(0, 1, 6);
        GameRules.IPU = 1;
        static bool s_bCannon;
        s_bCannon = cannon;
        GameControlNeighbours.HeadCannonBall = [](int32_t t, int32_t p) { return t == 0 && p == 1 && s_bCannon; };
        EXPECT_EQ(HeaderByKickBar(0, 1), cannon);
        EXPECT_EQ(Board().GetKickType(), -1);
    }
}

// Near the goal he attacks, with his back to it, a player who may (offline,
// or with the golden boots) tries the bicycle kick before any header; out of
// that range, facing elsewhere or without leave he heads by the bar. A
// player already in an action or without a bar does nothing; a controlled
// ball, which no header takes, is kicked by the bar.
TEST_F(KickBarHeadersTest, TheBicycleKickComesFirstOnlyNearTheGoalWithHisBackToIt) {
    struct SCase {
        const char* szWhat;
        float fFromGoal;
        float fFacing; // -pi/2: his back to the goal
        int32_t iGameMode;
        bool bGoldenBoots;
        int32_t iKickType;
    };
    constexpr float back = -QvHalfPi;
    const SCase cases[] = {
        {"his back to it, offline", 2000.0f, back, eGameMode_LocalMatch, false, CKickBall::eKick_BicycleKick},
        {"online with the golden boots", 2000.0f, back, eGameMode_OnlineMatch, true, CKickBall::eKick_BicycleKick},
        {"online without them", 2000.0f, back, eGameMode_OnlineMatch, false, CKickBall::eKick_LowHeader},
        {"just within 2743.2", 2740.0f, back, eGameMode_LocalMatch, false, CKickBall::eKick_BicycleKick},
        {"just beyond it", 2750.0f, back, eGameMode_LocalMatch, false, CKickBall::eKick_LowHeader},
        {"turned 45 degrees from his back", 2000.0f, back - QvPi / 4.0f, eGameMode_LocalMatch, false,
         CKickBall::eKick_BicycleKick},
        {"turned 70 degrees from his back", 2000.0f, back + 70.0f * c_fDeg, eGameMode_LocalMatch, false,
         CKickBall::eKick_LowHeader},
        {"side on", 2000.0f, 0.0f, eGameMode_LocalMatch, false, CKickBall::eKick_LowHeader},
        {"facing it", 2000.0f, QvHalfPi, eGameMode_LocalMatch, false, CKickBall::eKick_LowHeader},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        GameMode = c.iGameMode;
        PlayerAttribs.SetPowerUpsUnlocked(0, 1, false, false, false, false, c.bGoldenBoots);
        const QvVec3 at = {Goal().x - c.fFromGoal, 0.0f, 0.0f};
        ClipsScene::Place(0, 1, at);
        PlayerAnim.SetFacingAngle(0, 1, c.fFacing);
        BallMeetsBicycleKick();
        AimWidget.SetTargetPos(0, 1, at + QvVec3{0.0f, -800.0f, 0.0f});
        KickBar.SetBarPosition(0, 1, 3);
        EXPECT_TRUE(HeadOrKickByKickBar(0, 1));
        EXPECT_EQ(Board().GetKickType(), c.iKickType);
        EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
    }

    struct SNothing {
        const char* szWhat;
        int32_t iBar;
        bool bDoingAction, bControlledBefore;
        int32_t iKickType;
    };
    const SNothing others[] = {
        {"already in an action", 3, true, false, -1},
        {"no bar", 0, false, false, -1},
        {"a controlled ball before him: the bar's kick", 3, false, true, CKickBall::eKick_Ground},
    };
    for (const SNothing& c : others) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        GameMode = eGameMode_LocalMatch;
        const QvVec3 at = {Goal().x - 2000.0f, 0.0f, 0.0f};
        ClipsScene::Place(0, 1, at);
        // A controlled ball is kicked only where he looks.
        PlayerAnim.SetFacingAngle(0, 1, c.bControlledBefore ? 0.0f : back);
        if (c.bControlledBefore) {
            Ball.SetPos(at + QvVec3{0.0f, -50.0f, 24.0f});
            Ball.m_vVel = {0.0f, 0.0f, 0.0f};
            Ball.SetAnimated(true);
            Ball.UpdateFuturePath();
        } else {
            BallMeetsBicycleKick();
        }
        if (c.bDoingAction) PlayerAnim.SetState_DoingAction(0, 1);
        AimWidget.SetTargetPos(0, 1, at + QvVec3{0.0f, -800.0f, 0.0f});
        KickBar.SetBarPosition(0, 1, c.iBar);
        EXPECT_EQ(HeadOrKickByKickBar(0, 1), c.iKickType != -1);
        EXPECT_EQ(Board().GetKickType(), c.iKickType);
        EXPECT_EQ(Kick().m_bIsPending, c.iKickType != -1);
    }
}

} // namespace
