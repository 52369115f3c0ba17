// The kicks with the foot on the generated clips of the build's game tree:
// each started from a scene, stepped as the match steps them (animation,
// then the actions), and looked at on its contact frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Files/FileLookup.h"
#include "Player/ClipsScene.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/ChipPass.h"
#include "Player/PlayerAction/LongPass.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "Player/PlayerAction/ShortPass.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

using S = CPlayerAnim;

enum EKick { eShort, eChip, eLong, eShot, eRunningLong };

struct SKickOps {
    const char* szName;
    bool (*Kick)(int32_t, int32_t, const QvVec3&, float, float);
    bool (*IsAbleToDo)(int32_t, int32_t);
    float (*MaxSpeed)(int32_t, int32_t);
    int32_t iStandAnim, iMoveAnim;
};

bool Shoot(int32_t t, int32_t p, const QvVec3& target, float speed, float lift) {
    return CShoot::KickTowardsPos(t, p, target, speed, lift);
}

const SKickOps c_aKicks[] = {
    {"short pass", CShortPass::KickTowardsPos, CShortPass::IsAbleToDo, CShortPass::GetMaxSpeedBallCanBeKicked,
     S::eAT_StandToFloorPassForward, S::eAT_RunToFloorPassForward},
    {"chip pass", CChipPass::KickTowardsPos, CChipPass::IsAbleToDo, CChipPass::GetMaxSpeedBallCanBeKicked,
     S::eAT_StandToChipPassForward, S::eAT_RunToChipPassForward},
    {"long pass", CLongPass::KickTowardsPos, CLongPass::IsAbleToDo, CLongPass::GetMaxSpeedBallCanBeKicked,
     S::eAT_StandToLongPassForward, S::eAT_RunToLongPassForward},
    {"shot", Shoot, CShoot::IsAbleToDo, CShoot::GetMaxSpeedBallCanBeKicked, S::eAT_RunWithBallToShoot,
     S::eAT_RunWithBallToShoot},
    {"running long pass", CRunningLongPass::KickTowardsPos, CRunningLongPass::IsAbleToDo,
     CRunningLongPass::GetMaxSpeedBallCanBeKicked, S::eAT_StandingLongPassForward, S::eAT_RunningLongPassForward},
};

struct SLastKicker {
    int32_t iCalls = 0, iTeam = -1, iPlayer = -1;
};
SLastKicker g_LastKicker;

class KicksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bLoaded = ClipsScene::Load(); }
    static void TearDownTestSuite() { ClipsScene::Release(); }
    void SetUp() override {
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink([](const char*, void* self) { ++static_cast<KicksTest*>(self)->iAsserts; }, this);
        ClipsScene::Reset();
        PlayerActionNeighbours = SPlayerActionNeighbours();
        g_LastKicker = {};
        PlayerActionNeighbours.SetLastKicker = [](int32_t t, int32_t p) {
            ++g_LastKicker.iCalls;
            g_LastKicker.iTeam = t;
            g_LastKicker.iPlayer = p;
        };
        PlayerAnim.SetFacingAngle(0, 1, 0.0f); // faces -y
    }
    void TearDown() override {
        PlayerActionNeighbours = SPlayerActionNeighbours();
        PlayerNeighbours = SPlayerNeighbours();
        SetGameAssertSink(nullptr, nullptr);
    }

    static void GiveBall(int32_t t, int32_t p) {
        PlayerAction.m_iTeamWithBall = t;
        PlayerAction.SetActionPlayer(p);
        PlayerAction.SetPlayerWithBall(p);
        Ball.SetPos(PlayerAnim.Pos(t, p) + QvVec3{0.0f, -30.0f, 24.0f});
    }

    // Steps as the match does until the contact frame has been updated;
    // before it, `atContact` may rearrange the scene. The frames stepped, or
    // -1 when the clip never met the ball.
    template <class F>
    static int32_t StepToContact(F atContact) {
        for (int32_t frame = 1; frame <= 60; ++frame) {
            PlayerAnim.Update();
            PlayerAnim.UpdateAnimatedBall();
            const bool contact = PlayerAnim.IsAtBallContactFrame(0, 1);
            if (contact) atContact();
            PlayerAction.Update();
            if (contact) return frame;
        }
        return -1;
    }
    static int32_t StepToContact() {
        return StepToContact([] {});
    }

    static QvVec3 ContactPoint() {
        QvVec3 out = {0.0f, 0.0f, 0.0f};
        PlayerAnim.Inst(0, 1).AnimInst->GetAuxiliaryWorldPos(out, 0);
        return out;
    }

    static bool s_bLoaded;
    int iAsserts = 0;
};

bool KicksTest::s_bLoaded = false;

// Each kick, at kick power 0 and 1, asked for more than its maximum and for
// less: at its contact frame the ball sits at the clip's contact point and
// leaves towards the target at exactly the stored speed and lift.
TEST_F(KicksTest, EachKickGivesTheBallItsStoredVelocityAtTheContactFrame) {
    struct SCase {
        EKick eKick;
        float fKickPower, fAsked, fMax, fExpected;
    };
    // Asked above, at and below the maximum.
    const SCase cases[] = {
        {eShort, 1.0f, 500.0f, 24.0f, 24.0f},       {eChip, 1.0f, 500.0f, 48.0f, 48.0f},
        {eLong, 1.0f, 500.0f, 68.4f, 68.4f},        {eShot, 1.0f, 500.0f, 68.4f, 68.4f},
        {eRunningLong, 1.0f, 500.0f, 68.4f, 68.4f}, {eShort, 0.0f, 500.0f, 20.0f, 20.0f},
        {eChip, 0.0f, 40.0f, 40.0f, 40.0f},         {eLong, 0.0f, 57.0f, 57.0f, 57.0f},
        {eShot, 0.0f, 30.5f, 57.0f, 30.5f},         {eRunningLong, 0.0f, 12.0f, 57.0f, 12.0f},
    };
    for (const SCase& c : cases) {
        const SKickOps& k = c_aKicks[c.eKick];
        SCOPED_TRACE(std::string(k.szName) + " at kick power " + std::to_string(c.fKickPower));
        SetUp();
        CPlayerAbilities::Values v = {};
        v[CPlayerAbilities::eAbility_KickPower] = c.fKickPower;
        PlayerAbilities.SetInGamePlayerValues(0, 1, v);
        EXPECT_FLOAT_EQ(k.MaxSpeed(0, 1), c.fMax);
        if (c.eKick != eRunningLong)
            GiveBall(0, 1);
        else
            Ball.SetPos({0.0f, -30.0f, 24.0f});
        const QvVec3 target = {1000.0f, -2000.0f, 0.0f};
        ASSERT_TRUE(k.Kick(0, 1, target, c.fAsked, 4.0f));
        EXPECT_EQ(PlayerAction.m_aKickParams[0][1].m_fSpeed, c.fExpected);
        EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
        EXPECT_EQ(Ball.IsAnimated(), c.eKick != eRunningLong);
        const int32_t frames = StepToContact([&] {
            // The running long pass meets a ball lying at the contact point.
            if (c.eKick == eRunningLong) Ball.SetPos(ContactPoint());
        });
        ASSERT_GT(frames, 0);
        EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 1), k.iStandAnim);
        const QvVec3 at = ContactPoint();
        EXPECT_EQ(Ball.GetPos(), at);
        QvVec3 dir = {target.x - at.x, target.y - at.y, 0.0f};
        QvVec3Normalize(dir, dir);
        EXPECT_FLOAT_EQ(Ball.m_vVel.x, dir.x * c.fExpected);
        EXPECT_FLOAT_EQ(Ball.m_vVel.y, dir.y * c.fExpected);
        EXPECT_EQ(Ball.m_vVel.z, 4.0f);
        EXPECT_NEAR(QvVec3Length(Ball.m_vVel - QvVec3{0.0f, 0.0f, 4.0f}), c.fExpected, 1e-4f);
        EXPECT_FALSE(Ball.IsAnimated());
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, 1);
        EXPECT_EQ(g_LastKicker.iCalls, 1);
        EXPECT_EQ(g_LastKicker.iPlayer, 1);
    }
}

// Refusals change nothing: a kick from the feet without the ball, the
// running long pass with it, anyone already in an action.
TEST_F(KicksTest, AKickThatIsNotAbleToStartChangesNothing) {
    const QvVec3 target = {0.0f, -500.0f, 0.0f};
    for (const SKickOps& k : c_aKicks) {
        SCOPED_TRACE(k.szName);
        SetUp();
        const bool fromFeet = k.iStandAnim != S::eAT_StandingLongPassForward;
        if (!fromFeet) GiveBall(0, 1);
        EXPECT_FALSE(k.IsAbleToDo(0, 1));
        EXPECT_FALSE(k.Kick(0, 1, target, 10.0f, 1.0f));
        EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
        EXPECT_NE(PlayerAnim.State(0, 1), S::eState_DoingAction);

        SetUp();
        if (fromFeet) GiveBall(0, 1);
        PlayerAnim.SetState_DoingAction(0, 1);
        EXPECT_FALSE(k.Kick(0, 1, target, 10.0f, 1.0f));
        EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
    }
}

// A standing player gets the standing clip, a moving one the running clip;
// the shot has one clip for both. The contact comes after the clip's
// TimeToContact frames.
TEST_F(KicksTest, TheClipFollowsTheStateAndTheContactComesOnTime) {
    for (const SKickOps& k : c_aKicks) {
        for (const bool moving : {false, true}) {
            SCOPED_TRACE(std::string(k.szName) + (moving ? " moving" : " standing"));
            SetUp();
            const bool fromFeet = k.iStandAnim != S::eAT_StandingLongPassForward;
            if (fromFeet) GiveBall(0, 1);
            if (moving) PlayerAnim.WalkToTargetPos(0, 1, {0.0f, -2000.0f, 0.0f});
            ASSERT_TRUE(k.Kick(0, 1, {0.0f, -900.0f, 0.0f}, 10.0f, 0.0f));
            const int32_t anim = moving ? k.iMoveAnim : k.iStandAnim;
            const int32_t frames = StepToContact();
            EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 1), anim);
            EXPECT_EQ(frames, CPlayerAction::TimeToContact(anim) + 1);
        }
    }
}

// A tackle that takes the ball in the wind-up: the ball still jumps to the
// kicker's foot, but nothing is kicked and nobody is the last kicker.
TEST_F(KicksTest, ABallTakenBeforeTheContactFrameIsAnEmptySwing) {
    for (int kick = eShort; kick <= eShot; ++kick) {
        const SKickOps& k = c_aKicks[kick];
        SCOPED_TRACE(k.szName);
        SetUp();
        GiveBall(0, 1);
        ASSERT_TRUE(k.Kick(0, 1, {0.0f, -900.0f, 0.0f}, 30.0f, 2.0f));
        PlayerAnim.Update();
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetPlayerWithBall(3);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        ASSERT_GT(StepToContact(), 0);
        EXPECT_EQ(Ball.GetPos(), ContactPoint());
        EXPECT_EQ(Ball.m_vVel, (QvVec3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(g_LastKicker.iCalls, 0);
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    }
}

// The running long pass kicks only a kickable ball within reach at the
// contact frame: lower than 137.16 and nearer than 100 (75 for a controlled
// ball, which must lie in front).
TEST_F(KicksTest, TheRunningLongPassKicksOnlyABallInReach) {
    struct SCase {
        const char* szWhat;
        QvVec3 vOffset; // x and y from the player at the contact frame; z the height
        bool bControlled, bKeeperHolds, bKicks;
    };
    const SCase cases[] = {
        {"at 99.9", {0.0f, 99.9f, 24.0f}, false, false, true},
        {"at 100", {100.0f, 0.0f, 24.0f}, false, false, false},
        {"137.15 high", {0.0f, -30.0f, 137.15f}, false, false, true},
        {"137.16 high", {0.0f, -30.0f, 137.16f}, false, false, false},
        {"controlled at 74.9 in front", {0.0f, -74.9f, 24.0f}, true, false, true},
        {"controlled at 75 in front", {0.0f, -75.0f, 24.0f}, true, false, false},
        {"controlled behind", {0.0f, 30.0f, 24.0f}, true, false, false},
        {"in a keeper's hands", {0.0f, -30.0f, 24.0f}, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        Players[1][2].IsActive = true;
        ASSERT_TRUE(CRunningLongPass::KickTowardsPos(0, 1, {0.0f, -3000.0f, 0.0f}, 40.0f, 6.0f));
        const int32_t frames = StepToContact([&] {
            const QvVec3 me = PlayerAnim.Pos(0, 1);
            Ball.SetPos({me.x + c.vOffset.x, me.y + c.vOffset.y, c.vOffset.z});
            Ball.m_vVel = {0.0f, 0.0f, 0.0f};
            Ball.SetAnimated(c.bControlled || c.bKeeperHolds);
            PlayerAction.m_iTeamWithBall = 1;
            PlayerAction.SetActionPlayer(c.bKeeperHolds ? 0 : 2);
            PlayerAction.m_iPlayerWithBall = c.bKeeperHolds ? 0 : 2;
            PlayerAction.m_bIsAnyPlayerHoldingBall = c.bKeeperHolds;
            // In an action the player with the ball does not carry it: it
            // stays where the case puts it.
            if (!c.bKeeperHolds) PlayerAnim.SetState_DoingAction(1, 2);
        });
        ASSERT_GT(frames, 0);
        if (c.bKicks) {
            EXPECT_EQ(Ball.GetPos(), ContactPoint());
            EXPECT_EQ(Ball.m_vVel.z, 6.0f);
            EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, 1);
            EXPECT_EQ(g_LastKicker.iCalls, 1);
        } else {
            EXPECT_EQ(Ball.m_vVel, (QvVec3{0.0f, 0.0f, 0.0f}));
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
            EXPECT_EQ(g_LastKicker.iCalls, 0);
        }
    }
}

// A shot whose target is the origin takes the facing unit vector as its
// target, still as a position; one aimed at the contact point goes straight
// up.
TEST_F(KicksTest, ATargetAtTheOriginOrAtTheContactPoint) {
    PlayerAnim.Inst(0, 1).Pos() = {500.0f, 300.0f, 0.0f};
    PlayerAnim.Inst(0, 1).TargetPos = {500.0f, 300.0f, 0.0f};
    GiveBall(0, 1);
    ASSERT_TRUE(CShoot::KickTowardsPos(0, 1, {0.0f, 0.0f, 0.0f}, 30.0f, 3.0f));
    QvVec3 facing = {};
    ASSERT_GT(StepToContact([&] { facing = PlayerAnim.CurrentFacingDir(0, 1); }), 0);
    const QvVec3 at = ContactPoint();
    QvVec3 dir = {facing.x - at.x, facing.y - at.y, 0.0f};
    QvVec3Normalize(dir, dir);
    EXPECT_FLOAT_EQ(Ball.m_vVel.x, dir.x * 30.0f);
    EXPECT_FLOAT_EQ(Ball.m_vVel.y, dir.y * 30.0f);

    SetUp();
    GiveBall(0, 1);
    ASSERT_TRUE(CShoot::KickTowardsPos(0, 1, {1.0f, 1.0f, 0.0f}, 30.0f, 3.0f));
    ASSERT_GT(StepToContact([&] {
                  // The target is the point where the ball will be put.
                  QvVec3 p;
                  PlayerAnim.Inst(0, 1).AnimInst->GetAuxiliaryWorldPos(p, 0);
                  PlayerAction.m_aKickParams[0][1].m_vTarget = p;
              }),
              0);
    EXPECT_EQ(Ball.m_vVel, (QvVec3{0.0f, 0.0f, 3.0f}));
}

// The cannon-ball entries store speed 200 whatever the kick power; with
// power-ups on the release plays the cannon-ball sound.
TEST_F(KicksTest, CannonBallKicksGoAt200AndSoundWithPowerUps) {
    static int s_iSounds;
    s_iSounds = 0;
    PlayerActionNeighbours.PlayCannonBallSound = [] { ++s_iSounds; };
    GameRules.IPU = 1;
    CPlayerAbilities::Values v = {};
    v[CPlayerAbilities::eAbility_KickPower] = 1.0f;
    PlayerAbilities.SetInGamePlayerValues(0, 1, v);
    GiveBall(0, 1);
    ASSERT_TRUE(CShoot::CannonBallKickWithDir(0, 1, {1.0f, 0.0f, 0.0f}, 2.0f));
    EXPECT_EQ(PlayerAction.m_aKickParams[0][1].m_fSpeed, 200.0f);
    EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsTargetPos);
    ASSERT_GT(StepToContact(), 0);
    EXPECT_EQ(Ball.m_vVel, (QvVec3{200.0f, 0.0f, 2.0f}));
    EXPECT_EQ(s_iSounds, 1);

    SetUp();
    ASSERT_TRUE(CRunningLongPass::CannonBallKickTowardsPos(0, 1, {0.0f, -5000.0f, 0.0f}));
    const CPlayerAction::SKickParams& k = PlayerAction.m_aKickParams[0][1];
    EXPECT_TRUE(k.m_bIsTargetPos);
    EXPECT_EQ(k.m_fSpeed, 200.0f);
    EXPECT_EQ(k.m_fLift, 10.0f);
    GiveBall(0, 1);
    EXPECT_FALSE(CShoot::CannonBallKickWithDir(0, 1, {1.0f, 0.0f, 0.0f}, 2.0f)); // already in his action
}

} // namespace

namespace {

// The contact frames round half up at the game speed; a game speed of 0 or
// below (a rules record from a message or a replay) answers 99 instead of
// dividing by zero.
TEST_F(KicksTest, TimeToContactRoundsHalfUpAndAnswers99WithoutAGameSpeed) {
    const int32_t row = S::eAT_StandToFloorPassForward;
    const QvAnimType* clip = PlayerAnim.GetAnimType(row);
    ASSERT_NE(clip, nullptr);
    const float contact = PlayerAnim.ContactFrame(row);
    struct SCase {
        float fGS;
        int32_t iExpected;
    };
    const SCase cases[] = {
        {1.0f, (int32_t)(contact / clip->m_fFrameStep + 0.5f)},
        {0.9f, (int32_t)(contact / (clip->m_fFrameStep * 0.9f) + 0.5f)},
        {0.0f, 99},
        {-0.9f, 99},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fGS);
        GameRules.GS = c.fGS;
        EXPECT_EQ(CPlayerAction::TimeToContact(row), c.iExpected);
        EXPECT_EQ(CShortPass::TimeToContact(0, 1, false), c.iExpected);
    }
    GameRules.GS = 0.9f;
    EXPECT_EQ(CPlayerAction::TimeToContact(S::eAT_StandCycle), 99); // no contact point
}

// The contact point in the world turns with the player's facing and moves
// with him; the future path is met within the reach.
TEST_F(KicksTest, TheContactPointFollowsThePlayerAndTheFuturePathIsMetWithinReach) {
    const int32_t row = S::eAT_StandingLongPassForward;
    const QvVec3 ahead = CPlayerAction::ContactWorldPos(0, 1, row);
    PlayerAnim.Inst(0, 1).Pos() = {1000.0f, 200.0f, 0.0f};
    PlayerAnim.SetFacingAngle(0, 1, 3.14159265f); // faces +y
    const QvVec3 turned = CPlayerAction::ContactWorldPos(0, 1, row);
    EXPECT_NEAR(turned.x - 1000.0f, -ahead.x, 1e-3f);
    EXPECT_NEAR(turned.y - 200.0f, -ahead.y, 1e-3f);
    EXPECT_EQ(turned.z, ahead.z);

    // The ball lies at the contact point only at the contact frame.
    const int32_t t = CPlayerAction::TimeToContact(row);
    ASSERT_LT(t, 99);
    for (QvVec3& e : Ball.m_FuturePath) e = turned + QvVec3{0.0f, 500.0f, 0.0f};
    Ball.m_FuturePath[t] = turned + QvVec3{0.0f, 39.0f, 0.0f};
    EXPECT_TRUE(CPlayerAction::IsSuitableAgainstFuturePath(0, 1, row, 40.0f, false));
    EXPECT_FALSE(CPlayerAction::IsSuitableAgainstFuturePath(0, 1, row, 39.0f, false));
    // Carried along by his run the player meets it no more.
    PlayerAnim.Inst(0, 1).Vel() = {0.0f, -10.0f, 0.0f};
    EXPECT_FALSE(CPlayerAction::IsSuitableAgainstFuturePath(0, 1, row, 40.0f, true));
}

} // namespace
