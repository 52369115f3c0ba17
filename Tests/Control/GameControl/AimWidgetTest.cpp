/*
 * Drives the shared AimWidget object through its public calls and compares its aim angle,
 * distance, target, receiver selection and scatter with numbers worked out by hand. Each test
 * first places players and sets abilities or facings, then sets an aim and in many cases runs
 * Update, which recomputes the record from the match state, and finally reads the result back.
 * Pitch, Blackboard, PlayerAction, the game state and the random seed are globals shared with the
 * widget, so the order of the setting calls matters. Tests of random offsets rewind the generator
 * and repeat the draws themselves. The last test stores the records, reads them back and spoils
 * single integers.
 */
#include "Control/GameControl/AimWidget/AimWidget.h"

#include <cmath>
#include <stdexcept>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/common/RandGaussian.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "GameControlFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

constexpr float c_fPi = 3.14159265f;

class AimWidgetTest : public GameControlFixture {
protected:
    // The fixture's own set-up runs first, then the widget and the blackboard are emptied so that
    // no aim or pass from an earlier test leaks in. The two neighbour hooks are replaced by
    // lambdas that capture nothing, which is why the values they read and write are static
    // members. Statics outlive a test, so the shoot mode flag is set to true again here.
    void SetUp() override {
        GameControlFixture::SetUp();
        AimWidget.Reset();
        CBlackboard::GetInstance().Reset();
        PlayerAction.m_iPlayerWithBall = -1;
        s_bShootModeFlag = true;
        GameControlNeighbours.IsShootModeFromFreeAimOn = [] { return s_bShootModeFlag; };
        GameControlNeighbours.SetNameOverlaySelection = [](int32_t team, int32_t player) {
            s_iOverlayTeam = team;
            s_iOverlayPlayer = player;
        };
    }
    // The hooks are cleared before the base class tears down, so that nothing run later calls into
    // this fixture's lambdas.
    void TearDown() override {
        GameControlNeighbours.IsShootModeFromFreeAimOn = nullptr;
        GameControlNeighbours.SetNameOverlaySelection = nullptr;
        GameControlFixture::TearDown();
    }
    // The setter takes a whole set of values, so the player's current ones are copied, one entry
    // is replaced and the set is written back. His other abilities stay as they were.
    static void SetAbility(int32_t t, int32_t p, int32_t ability, float value) {
        CPlayerAbilities::Values values;
        std::copy(std::begin(PlayerAbilities.InGamePlayerValues(t, p)), std::end(PlayerAbilities.InGamePlayerValues(t, p)),
                  values);
        values[ability] = value;
        PlayerAbilities.SetInGamePlayerValues(t, p, values);
    }
    static void Face(int32_t t, int32_t p, float angle) { PlayerAnim.Inst(t, p).CurrentFacingAngle = angle; }
    static QvVec3 Target(int32_t t, int32_t p) {
        QvVec3 v;
        AimWidget.TargetPos(t, p, v);
        return v;
    }

    static bool s_bShootModeFlag;
    static int32_t s_iOverlayTeam, s_iOverlayPlayer;
};

bool AimWidgetTest::s_bShootModeFlag = true;
int32_t AimWidgetTest::s_iOverlayTeam = 0;
int32_t AimWidgetTest::s_iOverlayPlayer = 0;

// An angle of 0 points along -y and pi/2 along +x. The distance is held between a lower radius of
// 400 and an upper one that is 5000 for a kick power of 0.5. From (1000, 500) the target at x =
// 7000 is 6000 away and gives 5000; the one at y = 600 is 100 away and gives 400.
TEST_F(AimWidgetTest, ATargetGivesTheFacingAngleAndADistanceBetweenTheRadii) {
    Place(0, 2, 1000.0f, 500.0f);
    SetAbility(0, 2, CPlayerAbilities::eAbility_KickPower, 0.5f);
    // Update has to run before the cases, because it works out the radii that SetTargetPos then
    // limits the distance with.
    AimWidget.Update(0, 2); // the radii
    EXPECT_FLOAT_EQ(AimWidget.MaxDistWidget(0, 2), 5000.0f);
    struct SCase {
        QvVec3 target;
        float fAngle, fDistance;
    };
    const SCase cases[] = {
        {{1000.0f, -500.0f, 0.0f}, 0.0f, 1000.0f},         // along -y
        {{3000.0f, 500.0f, 0.0f}, c_fPi / 2, 2000.0f},     // along +x
        {{-2000.0f, 500.0f, 0.0f}, -c_fPi / 2, 3000.0f},   // along -x
        {{7000.0f, 500.0f, 0.0f}, c_fPi / 2, 5000.0f},     // beyond the upper radius
        {{1000.0f, 600.0f, 0.0f}, c_fPi, 400.0f},          // inside the lower radius
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.target.x);
        AimWidget.SetTargetPos(0, 2, c.target);
        // Magnitudes are compared because pi and -pi are the same direction, and a target straight
        // along +y may give either.
        EXPECT_NEAR(std::fabs(AimWidget.FacingAngle(0, 2)), std::fabs(c.fAngle), 1e-6f);
        EXPECT_FLOAT_EQ(AimWidget.DistToTarget(0, 2), c.fDistance);
        EXPECT_EQ(Target(0, 2), c.target); // the target itself is kept
    }
    // A keeper reaches 40 % of the pitch's length whatever his kick power.
    for (float power : {0.0f, 1.0f}) {
        SetAbility(1, 0, CPlayerAbilities::eAbility_KickPower, power);
        AimWidget.Update(1, 0);
        EXPECT_FLOAT_EQ(AimWidget.MaxDistWidget(1, 0), Pitch.Length() * 0.4f);
    }
}

// The player stands 1500 short of the +x goal line and faces it, so a distance of 2500 aims 1000
// past the line. An aim reached through Update needs the flag from the hook to become shoot mode;
// a target given through SetTargetPos does not.
TEST_F(AimWidgetTest, FreeAimPastTheGoalLineIsShootModeOnlyWithItsTrainingFlag) {
    Place(0, 4, Pitch.PlayAreaMaxPos().x - 1500.0f, 0.0f);
    Face(0, 4, c_fPi / 2);
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        s_bShootModeFlag = flag;
        // The distance is set again in each round so that both flag values start from the same
        // aim, whatever the previous Update left.
        AimWidget.SetDistToTarget(0, 4, 2500.0f);
        AimWidget.Update(0, 4);
        EXPECT_EQ(AimWidget.IsInShootMode(0, 4), flag);
        // The target stops at the surround.
        EXPECT_FLOAT_EQ(Target(0, 4).x, Pitch.FieldMaxPos().x);
        EXPECT_NEAR(Target(0, 4).y, 0.0f, 0.01f);
    }
    s_bShootModeFlag = false;
    // With the flag off, a target 10 past the line still switches shoot mode on and keeps its
    // height of 150. The same height 10 short of the line is read back as 0, since only a shot
    // carries a height here.
    AimWidget.SetTargetPos(0, 4, {Pitch.PlayAreaMaxPos().x + 10.0f, 0.0f, 150.0f});
    EXPECT_TRUE(AimWidget.IsInShootMode(0, 4));
    EXPECT_EQ(AimWidget.TargetHeight(0, 4), 150.0f);
    AimWidget.SetTargetPos(0, 4, {Pitch.PlayAreaMaxPos().x - 10.0f, 0.0f, 150.0f});
    EXPECT_FALSE(AimWidget.IsInShootMode(0, 4));
    EXPECT_EQ(AimWidget.TargetHeight(0, 4), 0.0f);
}

// A mouse movement of 2500 turns the aim by 0.1 radians, so 2000 gives 0.08. Starting at 3.1 that
// makes 3.18, which is past pi and comes out as about -3.103. The angle is kept in a range that
// includes -pi and excludes pi, as the two bounds checked after each Update show.
TEST_F(AimWidgetTest, TheMouseTurnsALockedAimAndWrapsItAtPi) {
    Place(0, 4, 0.0f, 0.0f);
    AimWidget.LockOntoBall(0, 4);
    EXPECT_EQ(AimWidget.Inst(0, 4).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    EXPECT_TRUE(AimWidget.Inst(0, 4).m_bHasLockedOntoBall);
    struct SCase {
        float fStart;
        int16_t sMouseX;
        float fExpected;
    };
    const SCase cases[] = {
        {1.0f, 2500, 1.1f},
        {3.1f, 2000, 3.1f + 0.08f - 2.0f * c_fPi}, // past pi: to the far side
        {-3.1f, -2000, -3.1f - 0.08f + 2.0f * c_fPi},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fStart);
        // The start angle is written after the lock, so it replaces whatever angle LockOntoBall
        // left. While locked, Update adds the mouse turn to it instead of taking the body's
        // facing.
        AimWidget.SetFacingAngle(0, 4, c.fStart);
        MultiHumanControl.SetMouseMovement(0, 4, c.sMouseX, 0);
        AimWidget.Update(0, 4);
        EXPECT_NEAR(AimWidget.FacingAngle(0, 4), c.fExpected, 1e-5f);
        EXPECT_GE(AimWidget.FacingAngle(0, 4), -c_fPi);
        EXPECT_LT(AimWidget.FacingAngle(0, 4), c_fPi);
    }
    // While Action1 is held unused the aim stands still.
    MultiHumanControl.SetIsAction1Pressed(0, 4, true);
    // The movement of -2000 from the last case has not been cleared by the test, so an aim that
    // stays exactly equal shows that the button holds it and not a still mouse.
    const float held = AimWidget.FacingAngle(0, 4);
    AimWidget.Update(0, 4);
    EXPECT_EQ(AimWidget.FacingAngle(0, 4), held);
    MultiHumanControl.SetIsAction1Pressed(0, 4, false);
    MultiHumanControl.SetMouseMovement(0, 4, 0, 0);
    // Free again, the aim follows his body.
    AimWidget.Unlock(0, 4);
    Face(0, 4, 0.25f);
    AimWidget.Update(0, 4);
    EXPECT_EQ(AimWidget.FacingAngle(0, 4), 0.25f);
}

// Measured from the target at (1000, 0), team-mate 3 is 100 away, opponent 1 is 60 away and
// opponent 2 is 100 away. The opponent at 60 wins only when opponents are allowed; otherwise the
// choice falls on player 3.
TEST_F(AimWidgetTest, TheReceiverNearestTheTarget) {
    Place(0, 2, 0.0f, 0.0f);
    Place(0, 3, 1000.0f, 100.0f);
    Place(1, 1, 1000.0f, -60.0f);
    Place(1, 2, 1000.0f, -100.0f);
    struct SCase {
        const char* szName;
        int32_t iPlayerWithBall;
        bool bIntendedReceiver;
        int32_t iTeam, iPlayer;
    };
    const SCase cases[] = {
        {"without the ball an opponent may be nearest", -1, false, 1, 1},
        {"with the ball only team-mates", 2, false, 0, 3},
        {"the pass's receiver only team-mates", -1, true, 0, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlayerAction.m_iTeamWithBall = 0;
        // In the second case the player with the ball is the aiming player 2 himself, and this is
        // what limits the choice to his own team.
        PlayerAction.m_iPlayerWithBall = c.iPlayerWithBall;
        CBlackboard::GetInstance().Reset();
        // The kick comes from player 4 with player 2 named as the receiver, so player 2 is aiming
        // while a pass is on its way to him. The reset before it removes the pass of any earlier
        // case.
        if (c.bIntendedReceiver) CBlackboard::GetInstance().SetKickStarted(0, 4, 2, {0.0f, 0.0f, 0.0f}, 0, 10);
        AimWidget.SetTargetPos(0, 2, {1000.0f, 0.0f, 0.0f});
        AimWidget.SelectNearestReceiver(0, 2);
        EXPECT_EQ(AimWidget.SelectedTeam(0, 2), c.iTeam);
        EXPECT_EQ(AimWidget.SelectedPlayer(0, 2), c.iPlayer);
    }
    // A tie keeps the earlier: team 0 before team 1.
    PlayerAction.m_iPlayerWithBall = -1;
    CBlackboard::GetInstance().Reset();
    // Moving opponent 1 out to 100 makes him exactly as far from the target as team-mate 3, so the
    // result depends on the search order alone.
    Place(1, 1, 1000.0f, -100.0f);
    AimWidget.SetTargetPos(0, 2, {1000.0f, 0.0f, 0.0f});
    AimWidget.SelectNearestReceiver(0, 2);
    EXPECT_EQ(AimWidget.SelectedTeam(0, 2), 0);
    // In shoot mode nobody.
    AimWidget.SetTargetPos(0, 2, {Pitch.PlayAreaMaxPos().x + 10.0f, 0.0f, 0.0f});
    // The target now lies 10 past the goal line, which is shoot mode, so the search must also drop
    // the selection made just before.
    AimWidget.SelectNearestReceiver(0, 2);
    EXPECT_FALSE(AimWidget.HasSelection(0, 2));
}

// The player first gets a real aim, far from where he stands, so that there is something to
// collapse. In each of the four restart states Update must bring the distance to 0, clear the
// selection and shoot mode, turn the aim to his body's facing and put the target at his own
// position.
TEST_F(AimWidgetTest, WhileARestartIsSetUpTheAimCollapsesOntoThePlayer) {
    Place(1, 3, 700.0f, -800.0f);
    Face(1, 3, 1.25f);
    AimWidget.Update(1, 3);
    AimWidget.SetTargetPos(1, 3, {-1000.0f, -500.0f, 0.0f});
    for (int32_t state : {eGamePlay_KickOff, eGamePlay_ThrowIn, eGamePlay_Corner, eGamePlay_GoalKick}) {
        SCOPED_TRACE(state);
        GamePlayState.SetState(state);
        AimWidget.Update(1, 3);
        EXPECT_EQ(AimWidget.DistToTarget(1, 3), 0.0f);
        EXPECT_FALSE(AimWidget.HasSelection(1, 3));
        EXPECT_FALSE(AimWidget.IsInShootMode(1, 3));
        EXPECT_EQ(AimWidget.FacingAngle(1, 3), 1.25f);
        EXPECT_EQ(Target(1, 3), (QvVec3{700.0f, -800.0f, 0.0f}));
    }
    // Outside play and restarts nothing moves.
    GamePlayState.SetState(eGamePlay_Goal);
    AimWidget.SetTargetPos(1, 3, {-1000.0f, -500.0f, 0.0f});
    AimWidget.Update(1, 3);
    EXPECT_EQ(Target(1, 3), (QvVec3{-1000.0f, -500.0f, 0.0f}));
}

// In shoot mode every frame draws once; one frame in ten draws the offset's
// three more. Remote human slots draw the same.
TEST_F(AimWidgetTest, TheAccuracyOffsetsDraws) {
    // Standing 1500 from the goal line and facing it, he is in shoot mode with a distance of 2500
    // and out of it with 500. The hook's flag is still true from SetUp.
    Place(0, 4, Pitch.PlayAreaMaxPos().x - 1500.0f, 200.0f);
    Face(0, 4, c_fPi / 2);
    uint32_t reroll = 0, keep = 0;
    // Searches for one seed whose first draw falls below 0.1, which makes Update draw a new
    // offset, and one whose first draw does not. Zero means not found yet, so the seeds start at 1
    // and the loop ends when both are filled.
    for (uint32_t seed = 1; reroll == 0 || keep == 0; ++seed) {
        RndSeed = seed;
        (QvRndFloat(1.0f) < 0.1f ? reroll : keep) = seed;
    }
    struct SCase {
        uint32_t uSeed;
        bool bShootMode;
        int32_t iDraws;
    };
    const SCase cases[] = {{keep, true, 1}, {reroll, true, 4}, {reroll, false, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iDraws);
        // The reset empties the old offset, so in the cases with one draw or none the expected
        // offset is zero.
        AimWidget.Reset();
        AimWidget.SetDistToTarget(0, 4, c.bShootMode ? 2500.0f : 500.0f);
        RndSeed = c.uSeed;
        AimWidget.Update(0, 4);
        ASSERT_EQ(AimWidget.IsInShootMode(0, 4), c.bShootMode);
        const uint32_t after = RndSeed;
        // The seed is rewound and the expected draws are repeated by hand: one for the decision,
        // then x, y and z in that order, each between -s and s. Ending on the same seed as Update
        // proves the number of draws, and equal offsets prove their order and range.
        RndSeed = c.uSeed;
        QvVec3 offset = {0.0f, 0.0f, 0.0f};
        if (c.iDraws > 0) QvRndFloat(1.0f);
        if (c.iDraws == 4) {
            const float s = AimWidget.ShotScatterRadius(0, 4);
            offset.x = QvRndFloatRange(-s, s);
            offset.y = QvRndFloatRange(-s, s);
            offset.z = QvRndFloatRange(-s, s);
        }
        EXPECT_EQ(RndSeed, after);
        EXPECT_EQ(AimWidget.Inst(0, 4).m_vCurrentAccuracyOffset, offset);
    }
}

// Player 4 is controlled by a human and player 3 is not. Both aim 300 past the goal line at a
// height of 120, and both are clipped to the line. Only the human's point then gets the offset: x
// moves 5 beyond the line, y becomes -7, and the height of 120 - 200 = -80 is raised to 0.
TEST_F(AimWidgetTest, TheAimPointCarriesTheOffsetForHumansOnly) {
    for (int32_t player : {3, 4}) {
        SCOPED_TRACE(player);
        Place(0, player, 4000.0f, 0.0f);
        AimWidget.SetTargetPos(0, player, {Pitch.PlayAreaMaxPos().x + 300.0f, 0.0f, 120.0f});
        // The offset is written straight into the record, which Inst gives out for reading only.
        // Update is not called afterwards, as it could draw a different one.
        const_cast<CAimWidget::SInst&>(AimWidget.Inst(0, player)).m_vCurrentAccuracyOffset = {5.0f, -7.0f, -200.0f};
        QvVec3 p;
        AimWidget.AimPoint(0, player, p);
        const bool human = player == 4;
        // Clipped to the goal line first; the height never below the ground.
        EXPECT_FLOAT_EQ(p.x, Pitch.PlayAreaMaxPos().x + (human ? 5.0f : 0.0f));
        EXPECT_FLOAT_EQ(p.y, human ? -7.0f : 0.0f);
        EXPECT_FLOAT_EQ(p.z, human ? 0.0f : 120.0f);
    }
}

// With a shooting accuracy of 0.5 the radius is the squared distance along x to the chosen goal,
// times 0.00002. A goal 1000 away would give 20. The player stands off centre at x = 2000, so the
// two goals give clearly different radii and a wrong choice of goal shows.
TEST_F(AimWidgetTest, TheShotScatterMeasuresToTheGoalTheFacingPointsAt) {
    Place(0, 2, 2000.0f, 0.0f);
    SetAbility(0, 2, CPlayerAbilities::eAbility_ShootAccuracy, 0.5f);
    struct SCase {
        int32_t iPhase;
        float fFacing;
        bool bPlusXGoal;
    };
    // Which goal lies that way follows the end assignment in every phase,
    // extra time included; facing straight across is towards his own.
    const SCase cases[] = {
        {eGameState_FirstHalf, c_fPi / 2, true},           {eGameState_FirstHalf, -c_fPi / 2, false},
        {eGameState_SecondHalf, c_fPi / 2, true},          {eGameState_ExtraTimeFirstHalf, c_fPi / 2, true},
        {eGameState_ExtraTimeFirstHalf, -c_fPi / 2, false}, {eGameState_ExtraTimeSecondHalf, -c_fPi / 2, false},
        {eGameState_FirstHalf, 0.0f, false},               {eGameState_SecondHalf, 0.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iPhase);
        SCOPED_TRACE(c.fFacing);
        Pitch.SetUpEndsForPhase(c.iPhase);
        AimWidget.SetFacingAngle(0, 2, c.fFacing);
        const float goalX = c.bPlusXGoal ? Pitch.PlayAreaMaxPos().x : Pitch.PlayAreaMinPos().x;
        const float d = std::fabs(goalX - 2000.0f);
        EXPECT_NEAR(AimWidget.ShotScatterRadius(0, 2), d * d * (0.5f * 2e-5f + 1e-5f), 0.5f);
    }
    // The ends belong to the shared Pitch, so those of the first half are put back for the tests
    // that follow.
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
}

TEST_F(AimWidgetTest, APassTargetIsScatteredByTwoTruncatedGaussianDraws) {
    Place(0, 2, 0.0f, 0.0f);
    SetAbility(0, 2, CPlayerAbilities::eAbility_PassAccuracy, 0.0f);
    AimWidget.SetTargetPos(0, 2, {2000.0f, 0.0f, 0.0f});
    AimWidget.Update(0, 2); // free aim along his body; R from the distance
    // Update has moved the target along the body's facing, so it is set again before the radius is
    // read. The pass must start from exactly (2000, 0).
    AimWidget.SetTargetPos(0, 2, {2000.0f, 0.0f, 0.0f});
    const float r = AimWidget.PassAccuracyRadius(0, 2);
    ASSERT_GT(r, 0.0f);
    for (int32_t i = 0; i < 3; ++i) {
        const uint32_t seed = RndSeed;
        // Both the seed and the Gaussian generator object are saved, because the replay has to
        // start from the same state of each. The replay runs on a copy, so the shared generator
        // moves on from round to round.
        const CRandGaussian before = RandGaussian;
        // The value 77 is a marker: GetPassTarget must leave the receiver argument untouched here
        // and write only the target.
        int32_t receiver = 77;
        QvVec3 target;
        AimWidget.GetPassTarget(0, 2, receiver, target);
        EXPECT_EQ(receiver, 77);
        RndSeed = seed;
        CRandGaussian again = before;
        // The first draw belongs to x and the second to y; swapping them would change the target.
        // Truncation keeps each within r on its own axis.
        const float gx = again.GenerateTruncated(0.4f, r);
        const float gy = again.GenerateTruncated(0.4f, r);
        EXPECT_EQ(target, (QvVec3{2000.0f + gx, gy, 0.0f}));
        EXPECT_LE(std::fabs(gx), r);
        EXPECT_LE(std::fabs(gy), r);
    }
}

TEST_F(AimWidgetTest, AHumanKickingBackwardsKeepsFortyPercentAndTheAIAll) {
    struct SCase {
        int32_t iPlayer;
        float fAim;
        float fFactor;
    };
    // The body faces 0, so the aim angle is also the angle between the two. A human keeps
    // everything at 60 degrees, 0.55 at 120 and 0.4 at 180, while the player without human control
    // keeps everything even at 180.
    const SCase cases[] = {
        {4, c_fPi, 0.4f}, {3, c_fPi, 1.0f}, {4, 2.0f * c_fPi / 3, 0.55f}, {4, c_fPi / 3, 1.0f},
    };
    for (const SCase& c : cases) {
        Face(0, c.iPlayer, 0.0f);
        AimWidget.SetFacingAngle(0, c.iPlayer, c.fAim);
        EXPECT_NEAR(AimWidget.KickFacingFactor(0, c.iPlayer), c.fFactor, 1e-5f) << c.iPlayer << " " << c.fAim;
    }
}

// The receiver is led by his velocity per frame times a number of frames, which comes from the
// flight time the lookup table gives for his present distance of 1500.
TEST_F(AimWidgetTest, ALeadingPassMeetsTheRunningReceiverInsideThePitch) {
    ASSERT_TRUE(CKickLookupTable::GetInstance().IsBuilt());
    Place(0, 1, 0.0f, 0.0f);
    Place(0, 2, 1500.0f, 0.0f);
    float magnitude, lift;
    int32_t frames = 0;
    ASSERT_TRUE(CKickLookupTable::GetInstance().GetKickParamsRqdForDist(1500.0f, magnitude, lift, frames));
    // The cast drops the fraction before the velocity is multiplied. For a flight of 40 frames it
    // would be 70 * 0.85 = 59.5, so 59 frames of running.
    const float n = (float)(int32_t)((float)(frames + 30) * 0.85f);
    struct SCase {
        QvVec3 vel;
        QvVec3 expected;
    };
    const float maxY = Pitch.PlayAreaMaxPos().y - 274.32f;
    // The last receiver runs 100 a frame towards the side, far enough to leave the pitch, so his
    // point is held 274.32 inside the edge of the play area.
    const SCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, {1500.0f, 0.0f, 0.0f}},
        {{2.0f, -1.0f, 0.5f}, {1500.0f + 2.0f * n, -n, 0.5f * n}},
        {{0.0f, 100.0f, 0.0f}, {1500.0f, maxY, 0.0f}},
    };
    for (const SCase& c : cases) {
        PlayerAnim.Inst(0, 2).Vel() = c.vel;
        QvVec3 out;
        AimWidget.CalcLeadingPassPos(out, 0, 1, 2);
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(out.z, c.expected.z, 1e-3f);
    }
}

TEST_F(AimWidgetTest, TheLocalSelectionIsPublishedOnlyInPlay) {
    Place(0, 4, 0.0f, 0.0f);
    Place(0, 3, 1000.0f, 0.0f);
    AimWidget.SetTargetPos(0, 4, {1000.0f, 10.0f, 0.0f});
    AimWidget.SelectNearestReceiver(0, 4);
    AimWidget.PublishLocalSelection();
    EXPECT_EQ(s_iOverlayTeam, 0);
    EXPECT_EQ(s_iOverlayPlayer, 3);
    // The selection itself is still there, but the state is no longer open play, so publishing
    // must send -1 for both team and player instead of leaving the old name shown.
    GamePlayState.SetState(eGamePlay_TakingCorner);
    AimWidget.PublishLocalSelection();
    EXPECT_EQ(s_iOverlayTeam, -1);
    EXPECT_EQ(s_iOverlayPlayer, -1);
}

// Different kinds of state are put into several records first: a selection, a ball lock, a target
// lock and shoot mode. A field lost in Write or Read then shows after the Reset.
TEST_F(AimWidgetTest, TheRecordsRoundTripAndRefuseASelectionNoPlayerHas) {
    Place(1, 2, 0.0f, 0.0f);
    Place(1, 1, 800.0f, 0.0f);
    AimWidget.SetTargetPos(1, 2, {800.0f, 30.0f, 0.0f});
    AimWidget.SelectNearestReceiver(1, 2);
    AimWidget.LockOntoBall(0, 3);
    AimWidget.LockTarget(0, 1);
    AimWidget.SetTargetPos(0, 4, {Pitch.PlayAreaMaxPos().x + 5.0f, 0.0f, 90.0f});
    CRobustSnapshot store;
    store.Reset();
    AimWidget.Write(store);
    const CAimWidget::SInst kept = AimWidget.Inst(1, 2);
    AimWidget.Reset();
    store.ResetReadPosition();
    AimWidget.Read(store);
    EXPECT_TRUE(store.IsFullyRead());
    EXPECT_EQ(AimWidget.SelectedPlayer(1, 2), 1);
    EXPECT_EQ(AimWidget.Inst(1, 2).m_vTargetPos, kept.m_vTargetPos);
    EXPECT_EQ(AimWidget.Inst(0, 3).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    EXPECT_TRUE(AimWidget.Inst(0, 1).m_bIsTargetLocked);
    EXPECT_TRUE(AimWidget.IsInShootMode(0, 4));
    // Read and Compare both move the read position through the store, so it is rewound before
    // every pass.
    store.ResetReadPosition();
    EXPECT_TRUE(AimWidget.Compare(store, "   "));
    EXPECT_TRUE(lines.empty());
    AimWidget.Deactivate(0, 0);
    AimWidget.SetFacingAngle(1, 4, 0.5f);
    store.ResetReadPosition();
    EXPECT_FALSE(AimWidget.Compare(store, "   "));
    ASSERT_EQ(lines.size(), 1u);
    // The line names team and player and gives the live value before the stored one. It is the
    // only line expected, although record [0][0] was deactivated as well.
    EXPECT_EQ(lines[0], "   AimWidget[1][4]m_fFacingAngle: 0.500 != 0.000");

    // Three ints a record: the selected player, the selected team, the status.
    struct SCase {
        int32_t iIndex, iValue;
    };
    // Records lie team by team with five players each, so record 7 is team 1, player 2, record 2
    // is team 0, player 2, and record 9 is team 1, player 4. Player 5 and team 2 are one past the
    // last valid index, and -2 is too low for either.
    const SCase cases[] = {{3 * 7, 5}, {3 * 7, -2}, {3 * 2 + 1, 2}, {3 * 9 + 1, -2}};
    for (const SCase& c : cases) {
        // Each case spoils its own copy, so exactly one integer is wrong and the good store stays
        // usable.
        CRobustSnapshot bad = store;
        SpoilInt(bad, c.iIndex, c.iValue);
        bad.ResetReadPosition();
        EXPECT_THROW(AimWidget.Read(bad), std::runtime_error) << c.iIndex << " " << c.iValue;
    }
}

} // namespace
