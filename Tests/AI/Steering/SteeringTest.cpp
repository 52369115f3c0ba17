/*
 * Drives CSteering, which turns a destination and a look-at point into an animation state for one
 * footballer, and checks the states, points and flags that come out. A test puts players, ball,
 * fouls or stamina into the global match objects, gives the steering its target, calls a movement
 * method, then reads PlayerAnim or the steering's getters. Those globals outlive a table row, so
 * rows that change them call Park or set them again first. The sector, lead and snapshot tests
 * need no match and run without the fixture.
 */
#include "AI/Steering/Steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "TestSupport/CompareLines.h"

namespace {

using A = CPlayerAnim;

// A match in its first half, nobody with the ball, every player parked
// standing in his half; the mover is team 0's player 2, played by the AI.
class SteeringTest : public MatchFixture {
protected:
    // Park comes last so that its positions and possession replace whatever starting the match has
    // set.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        Park();
    }
    // Also between the cases of a table.
    static void Park() {
        // Fouls, AI control and stamina are put back here because tests below register a foul,
        // hand the player to a person or empty his stamina. A leftover foul, for example, would
        // turn the next row's sprint into a walk.
        Foul.Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                Place(t, p, t == 0 ? -2000.0f : 2000.0f, -1000.0f + 500.0f * p);
                MultiHumanControl.SetIsControlled(t, p, false);
                ZentroAI.SetPlayerToBeAIControlled(t, p);
                PlayerStats.Player(t, p).StaminaLevel = 100.0f;
            }
        // Team 0 stays entered as the side with the ball, but player -1 means that no footballer
        // is its carrier, so look-at points are taken as given.
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_iActionPlayer = -1;
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
    static void Place(int32_t t, int32_t p, float x, float y, float facing = 0.0f) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        // Position and animation target are set to the same point and the velocity to zero, so a
        // player who was running in the row before really stands still and has nowhere left to go.
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.Vel() = {0.0f, 0.0f, 0.0f};
        inst.State = A::eState_TargetPosReached;
        PlayerAnim.SetFacingAngle(t, p, facing);
    }
    static int32_t State() { return PlayerAnim.State(0, 2); }

    // GoogleTest builds a new fixture for each test, so this starts fresh there. The rows of a
    // table share it, though: Park does not touch its destination, look-at point, reached flag or
    // evaluation counter.
    CSteering steering{0, 2};
};

// A destination at the angle (degrees, counter-clockwise) from the look-at
// direction; the look-at direction and the lengths vary so that only the
// angle counts.
QvVec3 At(const QvVec3& from, float lookAtAngle, float degrees, float length) {
    // Positive degrees turn from +x towards +y, which the sector table counts as the right-hand
    // side. With a look-at angle of 0 and 90 degrees the point lies straight along +y.
    const double a = (lookAtAngle + degrees) * 3.14159265358979323846 / 180.0;
    return {from.x + (float)(std::cos(a) * length), from.y + (float)(std::sin(a) * length), 0.0f};
}

TEST(SteeringSectors, EightSectorsWithAWideBackwardSector) {
    struct SCase {
        float fDegrees;
        int32_t iSector;
    };
    // Neighbouring rows close in on the borders: 22 is ahead and 23 ahead right, 112 right and 113
    // behind right, 147 behind right and 148 behind. The backward sector thus starts some 32
    // degrees short of straight back, where an even split into eight would start it at 22.5, and
    // the diagonal sector beside it is narrower for that.
    const SCase cases[] = {
        {0.0f, CSteering::eSector_Ahead},         {22.0f, CSteering::eSector_Ahead},
        {-22.0f, CSteering::eSector_Ahead},       {23.0f, CSteering::eSector_AheadRight},
        {-45.0f, CSteering::eSector_AheadLeft},   {90.0f, CSteering::eSector_Right},
        {-90.0f, CSteering::eSector_Left},        {112.0f, CSteering::eSector_Right},
        {113.0f, CSteering::eSector_BehindRight}, {140.0f, CSteering::eSector_BehindRight},
        {-140.0f, CSteering::eSector_BehindLeft}, {147.0f, CSteering::eSector_BehindRight},
        {148.0f, CSteering::eSector_Behind},      {150.0f, CSteering::eSector_Behind},
        {-150.0f, CSteering::eSector_Behind},     {180.0f, CSteering::eSector_Behind},
    };
    const QvVec3 pos{-1234.0f, 567.0f, 0.0f};
    for (float look : {0.0f, 100.0f, -160.0f})
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.fDegrees) + " degrees, looking at " + std::to_string(look));
            const int32_t sector = CSteering::DirectionOfDestinationRelativeToLookAt(pos, At(pos, look, 0.0f, 50.0f),
                                                                                     At(pos, look, c.fDegrees, 900.0f));
            EXPECT_EQ(sector, c.iSector);
        }
}

TEST_F(SteeringTest, ArrivalIsStrictlyWithinThirtyAndLeavesThePlayerFacingTheBall) {
    struct SCase {
        const char* szName;
        float fDistance;
        bool bAIControlled;
        bool bArrives;
    };
    const SCase cases[] = {
        {"just inside", 29.9f, true, true},
        {"exactly 30", 30.0f, true, false},
        {"outside", 200.0f, true, false},
        {"inside, but a person plays him", 10.0f, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 2, -2000.0f, 0.0f);
        Ball.SetPos({-2000.0f, 1000.0f, 0.0f}); // straight up +y: facing angle pi
        if (c.bAIControlled)
            ZentroAI.SetPlayerToBeAIControlled(0, 2);
        else
            ZentroAI.ExorciseAIFromPlayer(0, 2);
        steering.SetTargetDestination({-2000.0f + c.fDistance, 0.0f, 55.0f});
        // The height of 55 is dropped. Were it kept, the straight-line distance in the first row
        // would be about 63, not 29.9.
        EXPECT_EQ(steering.GetTargetDestination().z, 0.0f);
        // The first row leaves the reached flag set on the shared steering, so this also shows in
        // the second row that a new destination clears it.
        EXPECT_FALSE(steering.HasPlayerReachedTarget());
        // This is a pure distance check and does not care who plays the footballer: the last row
        // is at its target and still does not arrive in the update below.
        EXPECT_EQ(steering.IsAtTargetDestination(), c.fDistance < 30.0f);
        steering.UpdateMoveToTarget(false);
        EXPECT_EQ(steering.HasPlayerReachedTarget(), c.bArrives);
        if (c.bArrives) {
            EXPECT_EQ(State(), A::eState_TargetPosReached);
            // The ball lies at facing angle pi, and the result comes back as -pi, which is the
            // same direction after wrapping. A change in how angles are wrapped would break this
            // line without turning the player another way.
            EXPECT_NEAR(PlayerAnim.Inst(0, 2).DesiredFacingAngle, -3.14159265f, 1e-5f);
        } else if (c.fDistance > 25.0f) {
            EXPECT_EQ(State(), A::eState_RunToTargetPos);
        }
    }
}

TEST_F(SteeringTest, RunningWalksWhileTheKeeperHoldsTheBallAndSprintsOnlyWhereAllowed) {
    struct SCase {
        const char* szName;
        int32_t iPlayer;
        bool bKeeperHolds, bPenalised, bSprintAllowed, bNoStamina;
        int32_t iState;
    };
    // Permission to sprint is the weakest of the conditions. A penalised player or one whose
    // keeper holds the ball walks in spite of it, and an empty stamina brings the sprint down to a
    // run.
    const SCase cases[] = {
        {"sprint allowed", 2, false, false, true, false, A::eState_SprintToTargetPos},
        {"sprint allowed, out of stamina", 2, false, false, true, true, A::eState_RunToTargetPos},
        {"no sprint", 2, false, false, false, false, A::eState_RunToTargetPos},
        {"penalised", 2, false, true, true, false, A::eState_WalkToTargetPos},
        {"own keeper holds the ball", 2, true, false, true, false, A::eState_WalkToTargetPos},
        {"the keeper himself holds it", 0, true, false, true, false, A::eState_WalkToTargetPos},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Park();
        Place(0, c.iPlayer, -2000.0f, 0.0f);
        // Holding takes the flag as well as the possession fields; player 0 is the keeper.
        if (c.bKeeperHolds) {
            PlayerAction.m_iTeamWithBall = 0;
            PlayerAction.m_iPlayerWithBall = 0;
            PlayerAction.m_bIsAnyPlayerHoldingBall = true;
        }
        if (c.bPenalised) Foul.RegisterFoul(0, c.iPlayer);
        if (c.bNoStamina) PlayerStats.Player(0, c.iPlayer).StaminaLevel = 0.0f;
        // A steering is tied to its team and player when it is built, and the last row moves the
        // keeper, so the fixture's own one for player 2 cannot serve here.
        CSteering mover(0, c.iPlayer);
        mover.SetTargetDestination({-1000.0f, 300.0f, 0.0f});
        mover.RunToTargetDestination(c.bSprintAllowed);
        EXPECT_EQ(PlayerAnim.State(0, c.iPlayer), c.iState);
        // The steering also has to hand its destination to the animation, since a gait alone would
        // leave the player without a place to go.
        EXPECT_EQ(PlayerAnim.TargetPos(0, c.iPlayer), (QvVec3{-1000.0f, 300.0f, 0.0f}));
    }
}

TEST_F(SteeringTest, SteppingPicksTheGaitOfTheSector) {
    struct SCase {
        float fDegrees;
        int32_t iRun, iWalk, iPenalised; // step with the run flag, without, penalised
    };
    // The run flag makes a difference in the three forward sectors, where it picks sprint over
    // run. Sideways and backwards both columns name the same jog, and a penalised player gets the
    // walking or side-stepping form in each sector.
    const SCase cases[] = {
        {0.0f, A::eState_SprintToTargetPos, A::eState_RunToTargetPos, A::eState_WalkToTargetPos},
        {45.0f, A::eState_SprintForwardRightToTargetPos, A::eState_RunForwardRightToTargetPos,
         A::eState_WalkForwardRightToTargetPos},
        {90.0f, A::eState_SideJogRightToTargetPos, A::eState_SideJogRightToTargetPos,
         A::eState_SideStepRightToTargetPos},
        {130.0f, A::eState_JogBackwardRightToTargetPos, A::eState_JogBackwardRightToTargetPos,
         A::eState_WalkBackwardRightToTargetPos},
        {180.0f, A::eState_JogBackwardsToTargetPos, A::eState_JogBackwardsToTargetPos,
         A::eState_WalkBackwardsToTargetPos},
        {-130.0f, A::eState_JogBackwardLeftToTargetPos, A::eState_JogBackwardLeftToTargetPos,
         A::eState_WalkBackwardLeftToTargetPos},
        {-90.0f, A::eState_SideJogLeftToTargetPos, A::eState_SideJogLeftToTargetPos, A::eState_SideStepLeftToTargetPos},
        {-45.0f, A::eState_SprintForwardLeftToTargetPos, A::eState_RunForwardLeftToTargetPos,
         A::eState_WalkForwardLeftToTargetPos},
    };
    const QvVec3 pos{-2000.0f, 0.0f, 0.0f};
    for (const SCase& c : cases)
        for (int32_t mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::to_string(c.fDegrees) + " degrees, mode " + std::to_string(mode));
            // Clears the foul that mode 2 registered, or the next angle would start penalised and
            // walk in modes 0 and 1 too.
            Park();
            Place(0, 2, pos.x, pos.y);
            if (mode == 2) Foul.RegisterFoul(0, 2);
            steering.SetTargetDestination(At(pos, 0.0f, c.fDegrees, 400.0f));
            // The look-at point lies along +x from the player, so the row's degrees are the angle
            // the sector is chosen by: 130, for instance, falls between 113 and 147 and gives the
            // backward right gait.
            steering.SetLookAtTarget(At(pos, 0.0f, 0.0f, 1000.0f));
            steering.StepRelativeToLookAt(mode == 0);
            EXPECT_EQ(State(), mode == 0 ? c.iRun : mode == 1 ? c.iWalk : c.iPenalised);
        }
}

TEST_F(SteeringTest, SideAndBackwardStepsJogAtTheSameSpeedWithoutTheBall) {
    // Without the ball the backward jog keeps a speed: a marker who backs off
    // must not stand still.
    const QvVec3 pos{-2000.0f, 0.0f, 0.0f};
    float factors[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        Place(0, 2, pos.x, pos.y);
        steering.SetTargetDestination(At(pos, 0.0f, i == 0 ? 90.0f : 180.0f, 400.0f));
        steering.SetLookAtTarget(At(pos, 0.0f, 0.0f, 1000.0f));
        steering.StepRelativeToLookAt(false);
        // The speed on the pitch is the product of the speed factor, the gait's average speed and
        // the player's scale. Comparing factors alone would miss a difference between the side
        // jog's and the backward jog's own speeds.
        factors[i] = PlayerAnim.Inst(0, 2).SpeedFactor * PlayerAnim.AverageGaitSpeed(0, 2, State(), false) *
                     PlayerAnim.Inst(0, 2).Scale().x;
    }
    // Without this, two players who both stand still would pass the comparison below.
    EXPECT_GT(factors[0], 0.0f);
    EXPECT_FLOAT_EQ(factors[0], factors[1]);
}

TEST_F(SteeringTest, FacingTheBallRunsWhenFarOrWhenTheBallIsClose) {
    struct SCase {
        const char* szName;
        float fTargetX, fBallX;
        int32_t iState;
    };
    // Five yards are 457.2, so a target 500 away is far and one 300 away is near. In the second
    // row the ball is 50 off, inside a yard of 91.44, and he sprints although the target is near.
    // Otherwise the ball's side decides: ahead gives the run, behind at x -4000 gives the backward
    // jog.
    const SCase cases[] = {
        {"target beyond five yards", -1500.0f, 3000.0f, A::eState_SprintToTargetPos},
        {"target near, ball within a yard", -1700.0f, -1950.0f, A::eState_SprintToTargetPos},
        {"target near, ball far ahead", -1700.0f, 3000.0f, A::eState_RunToTargetPos},
        {"target near, ball far behind", -1700.0f, -4000.0f, A::eState_JogBackwardsToTargetPos},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 2, -2000.0f, 0.0f);
        Ball.SetPos({c.fBallX, 0.0f, 0.0f});
        // The look-at point is not set beforehand: the call takes it from the ball, as the check
        // on the getter below shows.
        steering.MoveToPositionFacingBall({c.fTargetX, 0.0f, 0.0f});
        EXPECT_EQ(State(), c.iState);
        EXPECT_EQ(steering.GetLookAtTarget(), (QvVec3{c.fBallX, 0.0f, 0.0f}));
    }
}

TEST_F(SteeringTest, APlayerWithTheBallLooksWhereHeIsGoing) {
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iPlayerWithBall = 2;
    // The destination goes in before the look-at point, because for the carrier the look-at point
    // is taken from it.
    steering.SetTargetDestination({-1000.0f, 500.0f, 0.0f});
    steering.SetLookAtTarget({3000.0f, -300.0f, 20.0f});
    EXPECT_EQ(steering.GetLookAtTarget(), (QvVec3{-1000.0f, 500.0f, 0.0f}));
    // A team-mate's possession does not count. The point passed in is now kept, except for its
    // height of 20.
    PlayerAction.m_iPlayerWithBall = 3;
    steering.SetLookAtTarget({3000.0f, -300.0f, 20.0f});
    EXPECT_EQ(steering.GetLookAtTarget(), (QvVec3{3000.0f, -300.0f, 0.0f}));
}

TEST_F(SteeringTest, MarkingAReceiverWorksThePointOutOnEveryFiftyFirstCallAndMovesATenthOfTheWay) {
    // The receiver, team 1's player 3, stands still; the ball lies along +x
    // from him, so the marking point is five yards from him towards it.
    Place(1, 3, 1000.0f, 0.0f);
    Ball.SetPos({3000.0f, 0.0f, 0.0f});
    const QvVec3 mark{1000.0f + PlayerTraits.GetMarkingDistance(0, 2), 0.0f, 0.0f};
    std::vector<int32_t> moves;
    // A new steering's destination is the origin, and that is where the smoothing starts. With the
    // marking point at x M, the evaluations bring it to 0.1 M, 0.19 M and 0.271 M.
    QvVec3 expected{0.0f, 0.0f, 0.0f};
    for (int32_t call = 1; call <= 110; ++call) {
        const QvVec3 before = steering.GetTargetDestination();
        steering.MarkPotentialReceiver(3);
        if (!(steering.GetTargetDestination() == before)) {
            moves.push_back(call);
            expected = expected + (mark - expected) * 0.1f;
            EXPECT_NEAR(steering.GetTargetDestination().x, expected.x, 1e-2f);
            EXPECT_NEAR(steering.GetTargetDestination().y, 0.0f, 1e-3f);
        }
        // The look-at point follows the ball on each call, also on those where the marking point
        // is not worked out.
        EXPECT_EQ(steering.GetLookAtTarget(), Ball.GetPos());
    }
    // The counter starts at 0, so the first call evaluates and sets it to 50. Calls 2 to 51 count
    // it down and call 52 evaluates again; the next after 103 would be 154, beyond the loop.
    EXPECT_EQ(moves, (std::vector<int32_t>{1, 52, 103}));
    // Forcing an evaluation works it out on the next call.
    steering.ForceReevaluation();
    // Seven calls have passed since the evaluation on call 103, so without the forced one the
    // destination would stay put here.
    const QvVec3 before = steering.GetTargetDestination();
    steering.MarkPotentialReceiver(3);
    EXPECT_FALSE(steering.GetTargetDestination() == before);
    EXPECT_EQ(steering.GetNumFramesToNextEvaluation(), CSteering::c_iFramesBetweenEvaluations);
}

TEST(SteeringLead, TheMarkingPointLeadsOnlyAReceiverWhoRunsAndNotStraightAtTheMarker) {
    struct SCase {
        const char* szName;
        QvVec3 vVelocity;
        float fOwnSpeed;
        QvVec3 vExpected;
    };
    const QvVec3 own{0.0f, 0.0f, 0.0f}, mark{1000.0f, 0.0f, 0.0f};
    // The lead adds the receiver's velocity times k, the distance to the marking point divided by
    // both speeds plus 0.1. Across at speed 5 against 3, k is about 123.5 and the point moves 617
    // in y. In the last row the marker stands still, so k is about 196 and the point lands near
    // (1784, 588).
    const SCase cases[] = {
        {"too slow", {0.0f, 1.9f, 0.0f}, 3.0f, mark},
        {"straight at the marker", {-5.0f, 0.0f, 0.0f}, 3.0f, mark},
        // k = 1000 / (3 + 5 + 0.1)
        {"across", {0.0f, 5.0f, 0.0f}, 3.0f, {1000.0f, 5.0f * (1000.0f / 8.1f), 0.0f}},
        {"away", {4.0f, 3.0f, 0.0f}, 0.0f, {1000.0f + 4.0f * (1000.0f / 5.1f), 3.0f * (1000.0f / 5.1f), 0.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QvVec3 led = CSteering::LeadMarkingTarget(
            own, c.fOwnSpeed, mark, c.vVelocity,
            (float)std::sqrt(c.vVelocity.x * c.vVelocity.x + c.vVelocity.y * c.vVelocity.y));
        EXPECT_NEAR(led.x, c.vExpected.x, 1e-2f);
        EXPECT_NEAR(led.y, c.vExpected.y, 1e-2f);
    }
}

TEST_F(SteeringTest, AnOpponentInThePathIsSidesteppedByOneSidestep) {
    struct SCase {
        const char* szName;
        float fOtherX, fOtherY;
        bool bBlocks;
    };
    // The mover at (-2000, 0) goes to (-1400, 0).
    const SCase cases[] = {
        {"on the way", -1700.0f, 0.0f, true},
        {"just off the line", -1700.0f, 119.0f, true},
        {"wide of the line", -1700.0f, 121.0f, false},
        {"beyond the target, within eight yards", -1300.0f, 0.0f, false},
        {"behind the mover, within eight yards", -2300.0f, 0.0f, true},
        {"behind the mover, beyond eight yards", -2800.0f, 0.0f, false},
    };
    // Eight yards are 731.52. The player at x -1300 is 700 from the mover and so within that
    // range, but he stands past the target and does not block; the one at -2300 is behind the
    // mover, 300 away, and does.
    const QvVec3 target{-1400.0f, 0.0f, 0.0f};
    for (const SCase& c : cases)
        for (float facing : {0.0f, 3.14159265f}) { // facing -y, then +y
            SCOPED_TRACE(std::string(c.szName) + (facing == 0.0f ? ", blocker facing -y" : ", blocker facing +y"));
            Place(0, 2, -2000.0f, 0.0f);
            Place(1, 4, c.fOtherX, c.fOtherY, facing);
            const QvVec3 t = CSteering::AvoidPlayerInPath(0, 2, target, 1, 4);
            if (!c.bBlocks) {
                // With a clear path the target comes back exactly as it was passed in, so no
                // tolerance is needed.
                EXPECT_EQ(t, target);
                continue;
            }
            const float dx = t.x - target.x, dy = t.y - target.y;
            // The target itself is shifted, by one sidestep's length whatever the blocker's offset
            // from the line or his facing.
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), CSteering::c_fSidestep, 1e-3f);
            EXPECT_EQ(t.z, 0.0f);
        }
    // He goes round on the side the blocker faces.
    Place(0, 2, -2000.0f, 0.0f);
    Place(1, 4, -1700.0f, 0.0f, 0.0f);
    // The unshifted target has y 0, so the sign of the result's y tells which side was chosen.
    const float sideFacingMinusY = CSteering::AvoidPlayerInPath(0, 2, target, 1, 4).y;
    Place(1, 4, -1700.0f, 0.0f, 3.14159265f);
    const float sideFacingPlusY = CSteering::AvoidPlayerInPath(0, 2, target, 1, 4).y;
    EXPECT_LT(sideFacingMinusY, 0.0f);
    EXPECT_GT(sideFacingPlusY, 0.0f);
}

TEST_F(SteeringTest, MarkingTheBallCarrierStandsBetweenHimAndTheOwnGoal) {
    // Team 1's player 4 has the ball, standing still; team 0 defends the -x
    // goal in the first half.
    PlayerAction.m_iTeamWithBall = 1;
    // The action player and the player with the ball are both set to the carrier, so that the
    // state agrees with itself whichever of the two is read.
    PlayerAction.m_iActionPlayer = 4;
    PlayerAction.m_iPlayerWithBall = 4;
    Place(1, 4, -1000.0f, 0.0f);
    Place(0, 2, -3000.0f, 600.0f);
    Ball.SetPos({-1000.0f, 0.0f, 0.0f});
    // The checks below take it that team 0's goal lies beyond the carrier on the -x side. If the
    // ends were the other way round they would mean nothing, so the test stops here.
    ASSERT_LT(Pitch.GetGoalCentre(0).x, -1000.0f);
    const QvVec3 mark = steering.CalculateMarkingTargetForBallCarrier(1, 4);
    EXPECT_LT(mark.x, -1000.0f);
    EXPECT_NEAR(mark.x, -1000.0f - PlayerTraits.GetMarkingDistance(0, 2), 1.0f); // on the goal line's axis
    EXPECT_NEAR(mark.y, 0.0f, 1e-3f);
    steering.MarkBallCarrier();
    // As with a receiver, the destination moves a tenth of the way, here from the origin on the
    // first call. A mark at x -1457.2 would give -145.72.
    EXPECT_NEAR(steering.GetTargetDestination().x, mark.x * 0.1f, 1e-2f);
    EXPECT_EQ(steering.GetTargetDestination().z, 0.0f);
    EXPECT_FALSE(steering.HasPlayerReachedTarget());
}

TEST_F(SteeringTest, MovingUpfieldLooksTenYardsUpTheAttackingDirection) {
    Place(0, 2, -2000.0f, 0.0f);
    steering.MoveToPositionFacingUpfield({-2000.0f, 400.0f, 0.0f});
    // The point is measured from where the player stands and not from his target, so its y stays 0
    // while the target's is 400.
    EXPECT_EQ(steering.GetLookAtTarget(), (QvVec3{-2000.0f + 914.4f, 0.0f, 0.0f}));
    // Looking along +x with the target along +y puts it 90 degrees to the right, hence the side
    // jog.
    EXPECT_EQ(State(), A::eState_SideJogRightToTargetPos);
    EXPECT_FALSE(steering.HasPlayerReachedTarget());
    // At the target he only turns upfield.
    steering.MoveToPositionFacingUpfield({-2010.0f, 0.0f, 0.0f});
    EXPECT_TRUE(steering.HasPlayerReachedTarget());
    // Half of pi faces +x, the way team 0 attacks in the first half. The target was 10 away,
    // inside the arrival distance of 30.
    EXPECT_NEAR(PlayerAnim.Inst(0, 2).DesiredFacingAngle, 3.14159265f * 0.5f, 1e-5f);
}

// The interception point is the solver's, and while someone controls the
// ball it is the ball's next position.
TEST_F(SteeringTest, MovingToInterceptRunsToTheSolversPoint) {
    InterceptSolver.Reset();
    // A ball that is not animated is under nobody's control, so the point stored for this player
    // is the one to be used.
    Ball.SetAnimated(false);
    Ball.m_fSpeed = 0.0f;
    InterceptSolver.StoreIntercept(0, 2, {-1200.0f, 300.0f, 80.0f}, 30);
    steering.MoveToInterceptPosition();
    EXPECT_EQ(steering.GetTargetDestination(), (QvVec3{-1200.0f, 300.0f, 0.0f}));
    EXPECT_EQ(State(), A::eState_SprintToTargetPos);
    Ball.SetPos({100.0f, 200.0f, 50.0f});
    Ball.m_vVel = {3.0f, 4.0f, 0.0f};
    Ball.SetAnimated(true);
    steering.MoveToInterceptPosition();
    // This is position plus one step of velocity: 100 + 3 and 200 + 4, with the height of 50
    // dropped. The point stored in the solver is still there but no longer counts.
    EXPECT_EQ(steering.GetTargetDestination(), (QvVec3{103.0f, 204.0f, 0.0f}));
    // Ball and solver are globals, so the animated flag and the stored point would otherwise reach
    // later tests.
    Ball.SetAnimated(false);
    InterceptSolver.Reset();
}

TEST_F(SteeringTest, StopAndHoldKeepsThePlayerWhereHeStands) {
    Place(0, 2, -2000.0f, 100.0f);
    // He is set running first, so that there is a movement for the stop to end.
    PlayerAnim.MoveToTargetPos(0, 2, A::eState_RunToTargetPos, {0.0f, 0.0f, 0.0f}, false);
    steering.StopAndHoldPosition();
    EXPECT_EQ(State(), A::eState_TargetPosReached);
    EXPECT_EQ(steering.GetTargetDestination(), (QvVec3{-2000.0f, 100.0f, 0.0f}));
    // The reached flag and the animation state are separate things: holding puts the animation at
    // its target but does not report an arrival.
    EXPECT_FALSE(steering.HasPlayerReachedTarget());
}

TEST(SteeringSnapShot, RoundTripsAndComparesFieldByField) {
    CSteering written(1, 3);
    written.SetTargetDestination({1.5f, -2.25f, 0.0f});
    written.SetLookAtTarget({10.0f, 20.0f, 0.0f});
    // Called for its effect on the counter; the returned point is not used. It gives the snapshot
    // a value that differs from a new steering's 0.
    written.CalculateMarkingTargetForPotentialReceiver(2); // counter 50 (no player data needed)
    CRobustSnapshot snapshot;
    snapshot.Reset();
    written.Write(snapshot);
    snapshot.WriteEndMarker();

    CSteering read(1, 3);
    snapshot.ResetReadPosition();
    read.Read(snapshot);
    // The marker is found only if Read took exactly as many values as Write stored.
    EXPECT_TRUE(snapshot.ReadEndMarker());
    EXPECT_EQ(read.GetTargetDestination(), written.GetTargetDestination());
    EXPECT_EQ(read.GetLookAtTarget(), written.GetLookAtTarget());
    EXPECT_EQ(read.HasPlayerReachedTarget(), written.HasPlayerReachedTarget());
    EXPECT_EQ(read.GetNumFramesToNextEvaluation(), written.GetNumFramesToNextEvaluation());

    SCompareLines compare;
    // Reading moves the position in the snapshot, so each pass over it has to begin with a rewind.
    snapshot.ResetReadPosition();
    EXPECT_TRUE(read.Compare(snapshot, nullptr));
    EXPECT_TRUE(compare.lines.empty());

    CSteering fresh(1, 3);
    snapshot.ResetReadPosition();
    // A new steering differs in each stored field, its reached flag included, which is true until
    // a destination is set. Comparing goes on after the first difference, so one pass reports the
    // four lines below, with the object's own value first and the stored one second.
    EXPECT_FALSE(fresh.Compare(snapshot, nullptr));
    EXPECT_TRUE(snapshot.ReadEndMarker()); // every stored value read
    EXPECT_EQ(compare.lines, (std::vector<std::string>{
                                 "[1][3] <steering> m_bPlayerHasReachedTarget : true != false",
                                 "[1][3] <steering> m_vTargetDestination [(0.00, 0.00, 0.00) != (1.50, -2.25, 0.00)]",
                                 "[1][3] <steering> m_vLookAtTarget [(0.00, 0.00, 0.00) != (10.00, 20.00, 0.00)]",
                                 "[1][3] <steering> m_iNumFramesToNextEvaluation 0 != 50",
                             }));
}

} // namespace
