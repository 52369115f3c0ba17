// The shooting and tackling queries, and the one draw of the shooting
// chance.
#include <gtest/gtest.h>

#include "AI/Queries/QueryTestSupport.h"
#include "AI/Queries/ShootQueries.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

using namespace QueryTest;

class ShootQueriesTest : public QueryFixture {};

TEST_F(ShootQueriesTest, TheShootingAngleMustBeMoreThanFifteenDegreesOffTheGoalLine) {
    const float deg = QvPi / 180.0f;
    const struct {
        const char* what;
        int32_t team;
        float angleFromLine; // degrees, seen from the opponents' goal centre
        float distance;
        int32_t direction;
        bool answer;
    } cases[] = {
        {"on the goal line beside the goal", 0, 0.0f, 1000.0f, eAIDir_Center, false},
        {"straight in front, near", 0, 90.0f, 100.0f, eAIDir_Center, true},
        {"straight in front, far", 0, 90.0f, 9000.0f, eAIDir_Center, true},
        {"16 degrees", 0, 16.0f, 2000.0f, eAIDir_Center, true},
        {"14 degrees", 0, 14.0f, 2000.0f, eAIDir_Center, false},
        {"14 degrees on the other side", 0, -14.0f, 2000.0f, eAIDir_Center, false},
        {"16 degrees, team 1", 1, 16.0f, 2000.0f, eAIDir_Center, true},
        {"14 degrees, team 1", 1, 14.0f, 2000.0f, eAIDir_Center, false},
        {"the step back off the line opens it", 0, 0.0f, 1000.0f, eAIDir_South, true},
        {"a step along the line does not", 0, 0.0f, 1000.0f, eAIDir_West, false},
    };
    for (const auto& c : cases) {
        const QvVec3 goal = Pitch.GetGoalCentre(1 - c.team);
        const float intoPitch = goal.x > 0.0f ? -1.0f : 1.0f;
        const float a = c.angleFromLine * deg;
        Place(c.team, 2, {goal.x + intoPitch * c.distance * QvSin(a > 0.0f ? a : -a),
                          goal.y + c.distance * QvCos(a) * (a < 0.0f ? -1.0f : 1.0f), 0.0f});
        EXPECT_EQ(Ask<CIsShootingAngleAcceptable>({Mate(2), Dir(c.direction)}, c.team), c.answer) << c.what;
    }
}

TEST_F(ShootQueriesTest, TheShootingChanceDrawsOnceAndFallsWithTheDistanceBand) {
    const float length = Pitch.Length();
    const struct {
        const char* what;
        float distance;
        float chance; // below this draw the shot is allowed
    } cases[] = {
        {"inside 10 yards", 914.0f, 0.4f},
        {"at 10 yards: the second band", 914.4f, 0.1f},
        {"just short of a third of the pitch", 0.33f * length - 1.0f, 0.1f},
        {"at a third of the pitch", 0.33f * length, 0.1f * (0.5f * length - 0.33f * length) / (0.5f * length)},
        {"at 0.4 of the pitch", 0.4f * length, 0.1f * (0.5f * length - 0.4f * length) / (0.5f * length)},
        {"beyond half the pitch: never", 0.5f * length + 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Team 1 shoots at team 0's goal; along the goal line the distance
        // comes out exactly.
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        Place(1, 3, {goal.x, goal.y + c.distance, 0.0f});
        int allowed = 0;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            RndSeed = seed * 7919u;
            const float r = QvRndFloatRange(0.0f, 1.0f);
            RndSeed = seed * 7919u;
            const bool answer = Ask<CIsPlayerAllowedToShootFromPos>({Mate(3), Dir(eAIDir_North)}, 1);
            ASSERT_EQ(RandomDraws::DrawsBetween(seed * 7919u, RndSeed), 1) << c.what;
            ASSERT_EQ(answer, r < c.chance) << c.what << " r " << r;
            allowed += answer;
        }
        if (c.chance > 0.0f) EXPECT_GT(allowed, 0) << c.what;
        else EXPECT_EQ(allowed, 0) << c.what;
    }
}

TEST_F(ShootQueriesTest, TheShotMeasuresAreAskedFromThePlayersPositionInThePitchPlane) {
    Place(0, 1, {1000.0f, 50.0f, 70.0f});
    Place(0, 2, {2000.0f, -50.0f, 0.0f});
    Solvers.ValueByPlayerX = 0.0001f;
    EXPECT_FALSE(Ask<CHasBetterChanceOfScoring>({Mate(1), Mate(1)}, 0)) << "not better than himself";
    EXPECT_FALSE(Ask<CHasBetterChanceOfScoring>({Mate(1), Mate(2)}, 0));
    EXPECT_TRUE(Ask<CHasBetterChanceOfScoring>({Mate(2), Mate(1)}, 0));
    for (const auto& call : Solvers.Calls) {
        EXPECT_EQ(call.From.z, 0.0f);
        EXPECT_EQ(call.Team, 0);
    }

    InstallSolverFake();
    Solvers.Obstructed = true;
    EXPECT_FALSE(Ask<CIsOpponentsGoalUnobstructedFromPlayersPosition>({Mate(1)}, 0));
    Solvers.Obstructed = false;
    EXPECT_TRUE(Ask<CIsOpponentsGoalUnobstructedFromPlayersPosition>({Mate(1)}, 0));
    ASSERT_EQ(Solvers.Calls.size(), 2u);
    EXPECT_EQ(Solvers.Calls[0].From.x, 1000.0f);
    EXPECT_EQ(Solvers.Calls[0].From.z, 0.0f);

    InstallSolverFake();
    Solvers.GoodChance = true;
    EXPECT_TRUE(Ask<CHasGoodChanceOfScoring>({Mate(4)}, 1));
    ASSERT_EQ(Solvers.Calls.size(), 1u);
    EXPECT_EQ(Solvers.Calls[0].Team, 1);
    EXPECT_EQ(Solvers.Calls[0].Player, 4);

    EXPECT_FALSE(Ask<CIsOpponentsGoalkeeperKnockedDown>({}, 0));
}

TEST_F(ShootQueriesTest, TacklesAreOnlyAgainstTheOtherTeamsBallCarrier) {
    // Team 1's player 2 at the origin faces +x.
    Place(1, 2, {0.0f, 0.0f, 0.0f});
    Face(1, 2, {1.0f, 0.0f, 0.0f});
    const float deg = QvPi / 180.0f;
    const struct {
        const char* what;
        int32_t teamWithBall, playerWithBall;
        float distance, bearing; // of the defender from the carrier's facing, degrees
        bool slide, angle;
    } cases[] = {
        {"in front, in range", 1, 2, 466.0f, 0.0f, true, true},
        {"in front, out of range", 1, 2, 466.5f, 0.0f, false, true},
        {"beside him", 1, 2, 300.0f, 90.0f, true, true},
        {"130 degrees round", 1, 2, 300.0f, 130.0f, true, true},
        {"140 degrees round: behind", 1, 2, 300.0f, -140.0f, true, false},
        {"straight behind", 1, 2, 300.0f, 180.0f, true, false},
        {"nobody has the ball", 1, -1, 300.0f, 0.0f, false, false},
        {"his own team has it", 0, 3, 300.0f, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        PlayerAction.m_iTeamWithBall = c.teamWithBall;
        PlayerAction.m_iPlayerWithBall = c.playerWithBall;
        const float b = c.bearing * deg;
        Place(0, 3, {c.distance * QvCos(b), c.distance * QvSin(b), 40.0f});
        EXPECT_EQ(Ask<CCanSlideTackleBallOwner>({Mate(3)}, 0), c.slide) << c.what;
        EXPECT_EQ(Ask<CIsAtAGoodAngleToTackle>({Mate(3)}, 0), c.angle) << c.what;
    }
}

} // namespace
