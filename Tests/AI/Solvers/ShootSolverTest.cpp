#include "AI/Solvers/ShootSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/SolverFixture.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

class ShootSolverTest : public CSolverFixture {
protected:
    // The whole goal mouth's angle from the position (the top corner at
    // crossbar height), in double.
    static double FullAngle(int32_t team, const QvVec3& pos) {
        const QvVec3 b = Pitch.GetGoalMouthBottomCorner(1 - team), t = Pitch.GetGoalMouthTopCorner(1 - team);
        const double bx = b.x - pos.x, by = b.y - pos.y, bz = b.z - pos.z;
        const double tx = t.x - pos.x, ty = t.y - pos.y, tz = t.z - pos.z;
        const double dot = (bx * tx + by * ty + bz * tz) /
                           (std::sqrt(bx * bx + by * by + bz * bz) * std::sqrt(tx * tx + ty * ty + tz * tz));
        return std::acos(dot);
    }
    static bool s_abShieldUp[2];
};

bool ShootSolverTest::s_abShieldUp[2] = {};

// Each unblocked third of the goal mouth adds a third of its angle; only
// opponents no farther from the goal line than the shooter block, active or
// not. Team 1 shoots towards -x: its thirds run the other way round.
TEST_F(ShootSolverTest, TheOpenGoalAngleAddsTheUnblockedThirds) {
    struct SCase {
        const char* szName;
        float fX, fY; // an opponent, from the goal line towards the shooter and across
        bool bActive;
        int32_t iOpenThirds;
    };
    const SCase cases[] = {
        {"an empty goal", 0.0f, 5000.0f, true, 3},
        {"in front of the middle third", 300.0f, 0.0f, true, 2},
        {"resting in front of the middle third", 300.0f, 0.0f, false, 2},
        {"in front of the bottom third", 300.0f, -365.0f, true, 2},
        {"in front of the top third", 300.0f, 365.0f, true, 2},
        {"on the line between two thirds", 300.0f, 128.0f, true, 1},
        {"wide of the goal", 300.0f, 1500.0f, true, 3},
        {"just behind the shooter", 1050.0f, 0.0f, true, 3},
    };
    for (int32_t team = 0; team < 2; ++team) {
        // The opponents' goal line and the way out of it towards the pitch.
        const float goalX = GoalLineX(1 - team), out = goalX > 0.0f ? -1.0f : 1.0f;
        const QvVec3 shooter = {goalX + out * 1000.0f, 0.0f, 0.0f};
        const double full = FullAngle(team, shooter);
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (team == 0 ? " (team 0)" : " (team 1)"));
            SetUp();
            // The keeper counts like any other opponent.
            Place(1 - team, 0, goalX + out * c.fX, c.fY);
            PlayerSlot(1 - team, 0).IsActive = c.bActive;
            EXPECT_NEAR(CShootSolver::CalculateOpenGoalAngle(team, shooter), full * c.iOpenThirds / 3.0, 1e-5);
            // The shooter's own team-mates never block.
            Place(1 - team, 0, goalX + out * 9000.0f, 0.0f);
            Place(team, 2, goalX + out * c.fX, c.fY);
            EXPECT_NEAR(CShootSolver::CalculateOpenGoalAngle(team, shooter), full, 1e-5);
        }
    }
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(ShootSolverTest, TheShootingValueIsTwiceTheOpenAngleUpToOneWithinThirtyFiveYards) {
    const float goalX = GoalLineX(1);
    struct SCase {
        const char* szName;
        float fOut, fY; // from the goal line and across
        bool bBlockMiddle;
    };
    const SCase cases[] = {
        {"close in front of an empty goal", 800.0f, 0.0f, false},
        {"beyond 35 yards", 3201.0f, 0.0f, false},
        {"far beyond", 8000.0f, 0.0f, false},
        {"wide of the goal beyond 35 yards along x", 3300.0f, 2000.0f, false},
        {"just within 35 yards", 3199.0f, 0.0f, false},
        {"just within, the middle blocked", 3199.0f, 0.0f, true},
        {"close in, the middle blocked", 800.0f, 0.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetUp();
        const QvVec3 pos = {goalX - c.fOut, c.fY, 0.0f};
        if (c.bBlockMiddle) Place(1, 3, goalX - 100.0f, 0.0f);
        const float v = CShootSolver::CalculateShootingValueOfPosition(0, pos);
        if (c.fOut >= 3200.4f) {
            EXPECT_EQ(v, 0.0f);
        } else {
            const float twice = 2.0f * CShootSolver::CalculateOpenGoalAngle(0, pos);
            EXPECT_EQ(v, twice > 1.0f ? 1.0f : twice);
            EXPECT_GT(v, 0.0f);
        }
    }
    // A goal seen under half a radian or more is worth exactly 1.
    EXPECT_EQ(CShootSolver::CalculateShootingValueOfPosition(0, {goalX - 800.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(ShootSolverTest, AGoodChanceIsAnOpenAngleAboveZeroPointOneFive) {
    const float goalX = GoalLineX(1);
    struct SCase {
        float fOut;
        bool bGood;
    };
    // The whole mouth subtends about 0.36 at 3000 and 0.13 at 8500.
    for (const SCase& c : {SCase{3000.0f, true}, SCase{8500.0f, false}}) {
        Place(0, 4, goalX - c.fOut, 0.0f);
        PlayerAnim.Inst(0, 4).Pos().z = 60.0f; // looked at on the ground
        EXPECT_EQ(CShootSolver::HasGoodChanceOfScoring(0, 4), c.bGood) << c.fOut;
    }
    // Blocking two thirds leaves a third of 0.36.
    Place(0, 4, goalX - 3000.0f, 0.0f);
    Place(1, 1, goalX - 100.0f, 0.0f);
    Place(1, 2, goalX - 100.0f, 365.0f);
    EXPECT_FALSE(CShootSolver::HasGoodChanceOfScoring(0, 4));
}

// Outfield players of both sides between the shooter and the goal mouth
// obstruct; keepers, the player with the ball and players farther from the
// goal line than the shooter do not. A standing goal shield shuts the goal
// in a power-up game.
TEST_F(ShootSolverTest, AShotIsObstructedByOutfieldPlayersAndShutGoals) {
    struct SCase {
        const char* szName;
        int32_t iTeam, iPlayer; // the one placed in the shot's way
        float fOut;             // his distance out of the goal line
        bool bHasBall, bPowerUps;
        bool abShieldUp[2];
        bool bObstructed;
    };
    const SCase cases[] = {
        {"nobody", 1, 2, 9000.0f, false, false, {false, false}, false},
        {"an opponent", 1, 2, 500.0f, false, false, {false, false}, true},
        {"the opponents' keeper", 1, 0, 500.0f, false, false, {false, false}, false},
        {"the own keeper", 0, 0, 500.0f, false, false, {false, false}, false},
        {"a team-mate", 0, 3, 500.0f, false, false, {false, false}, true},
        {"a team-mate with the ball", 0, 3, 500.0f, true, false, {false, false}, false},
        {"an opponent with the ball", 1, 4, 500.0f, true, false, {false, false}, false},
        {"an opponent behind the shooter", 1, 2, 2100.0f, false, false, {false, false}, false},
        {"the opponents' shield up", 1, 2, 9000.0f, false, true, {false, true}, true},
        {"the own shield up", 1, 2, 9000.0f, false, true, {true, false}, false},
        {"a shield up without power-ups", 1, 2, 9000.0f, false, false, {false, true}, false},
    };
    for (int32_t team = 0; team < 2; ++team) {
        const float goalX = GoalLineX(1 - team), out = goalX > 0.0f ? -1.0f : 1.0f;
        const QvVec3 shooter = {goalX + out * 2000.0f, 100.0f, 0.0f};
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (team == 0 ? " (team 0)" : " (team 1)"));
            SetUp();
            KeeperSolverNeighbours.IsGoalShieldUp = [](int32_t t) { return s_abShieldUp[t]; };
            // The case's sides are the shooter's own (0) and the opponents' (1).
            const int32_t side = c.iTeam == 0 ? team : 1 - team;
            Place(side, c.iPlayer, goalX + out * c.fOut, 50.0f);
            if (c.bHasBall) {
                PlayerAction.m_iTeamWithBall = side;
                PlayerAction.m_iPlayerWithBall = c.iPlayer;
            }
            GameRules.IPU = c.bPowerUps ? 1 : 0;
            s_abShieldUp[team] = c.abShieldUp[0];
            s_abShieldUp[1 - team] = c.abShieldUp[1];
            EXPECT_EQ(CShootSolver::IsShotObstructed(team, shooter), c.bObstructed);
        }
    }
    s_abShieldUp[0] = s_abShieldUp[1] = false;
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(ShootSolverTest, NearTheGoalIsWithinTwentyYardsOfItsCentre) {
    const float goalX = GoalLineX(1);
    EXPECT_TRUE(CShootSolver::IsNearOpponentsGoal(0, {goalX - 1828.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(CShootSolver::IsNearOpponentsGoal(0, {goalX - 1828.8f, 0.0f, 0.0f}));
    EXPECT_TRUE(CShootSolver::IsNearOpponentsGoal(0, {goalX - 1000.0f, 1000.0f, 900.0f})); // the pitch plane
    EXPECT_FALSE(CShootSolver::IsNearOpponentsGoal(1, {goalX - 1000.0f, 0.0f, 0.0f}));  // the other end
}

TEST_F(ShootSolverTest, NoShotAfterAnInterceptOutsideThePlayArea) {
    // After a reset the solver's intercept points lie outside the pitch.
    InterceptSolver.Reset();
    EXPECT_FALSE(CShootSolver::CanShootAfterIntercept(0, 2));
    EXPECT_FALSE(CShootSolver::CanShootAfterIntercept(1, 2));
}

// One draw chooses the picker (below 0.2 a random point in the goal, else
// near the post away from the keeper); each picker draws y, then z.
TEST_F(ShootSolverTest, ShotTargetsDrawInTheirOrder) {
    struct SPick {
        int32_t iTeam;
        bool bOwnGoal;
        float fKeeperY;
    };
    int32_t randomPicks = 0, postPicks = 0;
    for (const SPick& pick : {SPick{0, false, 100.0f}, SPick{0, true, -100.0f}, SPick{1, false, -50.0f}}) {
        const int32_t goalTeam = pick.bOwnGoal ? pick.iTeam : 1 - pick.iTeam;
        Place(goalTeam, 0, GoalLineX(goalTeam), pick.fKeeperY);
        const float behind = GoalLineX(goalTeam) + (GoalLineX(goalTeam) > 0.0f ? 182.88f : -182.88f);
        for (uint32_t seed = 1; seed < 40; ++seed) {
            SCOPED_TRACE(seed);
            RndSeed = seed;
            const float r = QvRndFloat(1.0f);
            RndSeed = seed;
            QvVec3 out;
            CShootSolver::PickShotTarget(out, pick.iTeam, pick.bOwnGoal);
            EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), 3);
            // The same picker from the state after the choice gives the same point.
            QvVec3 expected;
            RndSeed = RandomDraws::SeedAfterDraws(seed, 1);
            if (r < 0.2f) {
                CShootSolver::PickRandomTargetInGoal(expected, goalTeam);
                ++randomPicks;
            } else {
                CShootSolver::PickTargetNearPost(expected, goalTeam);
                ++postPicks;
            }
            EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), 3);
            EXPECT_EQ(out.x, expected.x);
            EXPECT_EQ(out.y, expected.y);
            EXPECT_EQ(out.z, expected.z);
            EXPECT_EQ(out.x, behind);
        }
    }
    EXPECT_GT(randomPicks, 0);
    EXPECT_GT(postPicks, randomPicks);
}

TEST_F(ShootSolverTest, TheTargetPickersKeepToTheGoalMouth) {
    const QvVec3 top = Pitch.GetGoalMouthTopCorner(1);
    // In the goal: y then z, each its own draw.
    for (uint32_t seed : {7u, 123u, 99999u}) {
        RndSeed = seed;
        const float y = QvRndFloatRange(-548.64f, 548.64f);
        const float z = QvRndFloatRange(10.0f, top.z - 5.0f);
        RndSeed = seed;
        QvVec3 out;
        CShootSolver::PickRandomTargetInGoal(out, 1);
        EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), 2);
        EXPECT_EQ(out.x, top.x + 182.88f);
        EXPECT_EQ(out.y, y);
        EXPECT_EQ(out.z, z);
    }
    // Near the post: the far one from the keeper.
    for (float keeperY : {200.0f, 0.0f, -200.0f}) {
        SCOPED_TRACE(keeperY);
        Place(1, 0, top.x, keeperY);
        RndSeed = 5;
        const float y = QvRndFloatRange(top.y - 137.16f, top.y + 50.0f);
        const float z = QvRndFloatRange(5.0f, top.z - 15.0f);
        RndSeed = 5;
        QvVec3 out;
        CShootSolver::PickTargetNearPost(out, 1);
        EXPECT_EQ(RandomDraws::DrawsBetween(5, RndSeed), 2);
        EXPECT_EQ(out.y, keeperY > 0.0f ? -y : y);
        EXPECT_EQ(out.z, z);
    }
    // Team 0's goal lies at -x: behind its line is farther down.
    QvVec3 own;
    CShootSolver::PickTargetNearPost(own, 0);
    EXPECT_EQ(own.x, GoalLineX(0) - 182.88f);
}

} // namespace
