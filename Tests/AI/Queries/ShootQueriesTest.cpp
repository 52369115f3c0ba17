// The shooting and tackling queries, and the one draw of the shooting
// chance.
#include <gtest/gtest.h>

#include <vector>

#include "AI/Queries/QueryTestSupport.h"
#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "AI/Queries/ShootQueries.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

using namespace QueryTest;

// The goals lie on the x axis in the first half that the fixture sets up: team 0 shoots towards +x
// and team 1 towards -x.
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
        // Points from the goal towards the middle of the pitch, so the same table serves both
        // teams.
        const float intoPitch = goal.x > 0.0f ? -1.0f : 1.0f;
        const float a = c.angleFromLine * deg;
        // The sine of the angle's size keeps the player on the pitch, and the sign only picks the
        // side of the goal. For 16 degrees at 2000 he stands about 551 off the goal line and 1923
        // to the side.
        Place(c.team, 2, {goal.x + intoPitch * c.distance * QvSin(a > 0.0f ? a : -a),
                          goal.y + c.distance * QvCos(a) * (a < 0.0f ? -1.0f : 1.0f), 0.0f});
        EXPECT_EQ(Ask<CIsShootingAngleAcceptable>({Mate(2), Dir(c.direction)}, c.team), c.answer) << c.what;
    }
}

TEST_F(ShootQueriesTest, TheShootingChanceDrawsOnceAndFallsWithTheDistanceBand) {
    const float length = Pitch.Length();
    // The chance is 0.4 below ten yards (914.4) and 0.1 up to 0.33 of the pitch length. From there
    // it is 0.1 times the share of the half length still left, so it drops to 0.034 at once, is
    // 0.02 at 0.4 and reaches 0 at half the length. Each lower bound belongs to the farther band.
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
        // Offsetting along y alone avoids rounding from a square root, which matters for the cases
        // that sit exactly on a border.
        Place(1, 3, {goal.x, goal.y + c.distance, 0.0f});
        int allowed = 0;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            // The seed is set twice: first to read the number that the query is going to draw,
            // then to let the query draw that same number.
            RndSeed = seed * 7919u;
            const float r = QvRndFloatRange(0.0f, 1.0f);
            RndSeed = seed * 7919u;
            // The direction does not move the point here. A North step from 914 would make the
            // distance about 984 and the chance 0.1 instead of the 0.4 expected.
            const bool answer = Ask<CIsPlayerAllowedToShootFromPos>({Mate(3), Dir(eAIDir_North)}, 1);
            // One draw in every band, also beyond half the pitch where the answer is no anyway, so
            // the random sequence does not depend on where the player stands.
            ASSERT_EQ(RandomDraws::DrawsBetween(seed * 7919u, RndSeed), 1) << c.what;
            ASSERT_EQ(answer, r < c.chance) << c.what << " r " << r;
            allowed += answer;
        }
        // Makes sure the comparison above was met from both sides: even at a chance of 0.02 about
        // 8 of the 400 seeds should allow the shot.
        if (c.chance > 0.0f) EXPECT_GT(allowed, 0) << c.what;
        else EXPECT_EQ(allowed, 0) << c.what;
    }
}

// Team 0 shoots at the goal on +x; the players not placed stand well off
// the goal mouth's line.
TEST_F(ShootQueriesTest, ABetterChanceIsAWiderOpenGoalFromWhereHeStandsInThePitchPlane) {
    const float line = Pitch.GetGoalCentre(1).x;
    // Better means strictly better, so equal chances give no in both orders. The limit of 35 yards
    // is 3200.4: from 3300 and 3400 both are worth nothing, and the nearer one does not win.
    const struct {
        const char* what;
        QvVec3 first, second;
        std::vector<QvVec3> opponents;
        bool firstBetter, secondBetter;
    } cases[] = {
        {"nearer the goal", {line - 2500.0f, 50.0f, 0.0f}, {line - 3000.0f, -50.0f, 0.0f}, {}, true, false},
        {"the same spot: neither", {line - 2500.0f, 50.0f, 0.0f}, {line - 2500.0f, 50.0f, 0.0f}, {}, false, false},
        {"his height does not count", {line - 2500.0f, 50.0f, 300.0f}, {line - 2500.0f, 50.0f, 0.0f}, {}, false, false},
        {"nearer, but an opponent in front shuts the goal", {line - 2500.0f, 50.0f, 0.0f},
         {line - 3000.0f, -50.0f, 0.0f}, {{line - 2300.0f, 50.0f, 0.0f}}, false, true},
        {"beyond 35 yards both are worth nothing", {line - 3300.0f, 0.0f, 0.0f}, {line - 3400.0f, 0.0f, 0.0f}, {}, false,
         false},
    };
    for (const auto& c : cases) {
        Place(0, 1, c.first);
        Place(0, 2, c.second);
        // Sends back the opponent that an earlier case put in front of the goal; without it he
        // would go on shutting it in the next case.
        for (int32_t p = 0; p < 5; ++p) Place(1, p, HomeSpot(1, p));
        for (size_t k = 0; k < c.opponents.size(); ++k) Place(1, 4 - (int32_t)k, c.opponents[k]);
        EXPECT_EQ(Ask<CHasBetterChanceOfScoring>({Mate(1), Mate(2)}, 0), c.firstBetter) << c.what;
        EXPECT_EQ(Ask<CHasBetterChanceOfScoring>({Mate(2), Mate(1)}, 0), c.secondBetter) << c.what;
        // The same player twice compares equal values, which the strict comparison turns down.
        EXPECT_FALSE(Ask<CHasBetterChanceOfScoring>({Mate(1), Mate(1)}, 0)) << c.what << ": not better than himself";
    }
}

TEST_F(ShootQueriesTest, TheGoalIsObstructedByAnOutfieldPlayerOfEitherSideInFrontOfHim) {
    const float line = Pitch.GetGoalCentre(1).x;
    const QvVec3 shooter = {line - 2500.0f, 50.0f, 70.0f};
    // On the shooter's own line to the goal, 1000 ahead of him.
    const QvVec3 inFront = {line - 1500.0f, 50.0f, 0.0f};
    // Either side's outfield players block, and keepers, number 0, are passed over. The shooter is
    // left out only while he has the ball; without it he is one more outfield player on the line
    // and the answer is no.
    const struct {
        const char* what;
        int32_t team, player; // who stands in front; -1: nobody
        bool shooterHasBall, shieldUp;
        bool answer;
    } cases[] = {
        {"nobody in front: the shooter with the ball is not looked at", 0, -1, true, false, true},
        {"an opponent", 1, 2, true, false, false},
        {"a team-mate", 0, 3, true, false, false},
        {"the opponents' keeper is not looked at", 1, 0, true, false, true},
        {"our own keeper is not looked at", 0, 0, true, false, true},
        {"without the ball the shooter stands in his own way", 0, -1, false, false, false},
        {"the goal shield is up", 0, -1, true, true, false},
    };
    static bool s_bShieldUp = false;
    // Says yes for team 1's goal only, so the shield case also checks that team 0 asks about the
    // goal it shoots at.
    KeeperSolverNeighbours.IsGoalShieldUp = [](int32_t goalTeam) { return s_bShieldUp && goalTeam == 1; };
    for (const auto& c : cases) {
        // Everyone goes home before the case's own players are placed, so that nobody from the
        // case before still stands in the way.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, HomeSpot(t, p));
        Place(0, 1, shooter);
        // The cases with nobody in front carry -1, which must not be used as a player number.
        if (c.player >= 0) Place(c.team, c.player, inFront);
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iPlayerWithBall = c.shooterHasBall ? 1 : -1;
        s_bShieldUp = c.shieldUp;
        // The shield case raises GameRules.IPU together with the hook's answer; the other cases
        // keep both down.
        GameRules.IPU = c.shieldUp ? 1 : 0;
        EXPECT_EQ(Ask<CIsOpponentsGoalUnobstructedFromPlayersPosition>({Mate(1)}, 0), c.answer) << c.what;
    }
    s_bShieldUp = false;
    GameRules.IPU = 0;
    // TearDown does not clear this hook, so it is taken out here.
    KeeperSolverNeighbours.IsGoalShieldUp = nullptr;
}

TEST_F(ShootQueriesTest, AGoodChanceIsMoreThanAnOpenGoalAngleOfPointOneFive) {
    // Team 1 shoots at the goal on -x. Straight in front, the mouth from a
    // bottom corner to the other top corner spans 0.15 from about 7760 away.
    const float line = Pitch.GetGoalCentre(0).x;
    // The border of about 7760 lies between 7600 and 8000. The second case swaps the distances, so
    // the answer has to follow the position and not the player number.
    const struct {
        const char* what;
        float fourth, third; // their distances from the goal line, straight in front
        bool blocked;         // an opponent right in front of player 4
        bool fourthChance, thirdChance;
    } cases[] = {
        {"7600 and 8000", 7600.0f, 8000.0f, false, true, false},
        {"8000 and 7600", 8000.0f, 7600.0f, false, false, true},
        {"near, but shut", 3000.0f, 8000.0f, true, false, false},
    };
    for (const auto& c : cases) {
        Place(1, 4, {line + c.fourth, 0.0f, 0.0f});
        Place(1, 3, {line + c.third, 300.0f, 0.0f});
        // The blocker stands 200 in front of player 4, between him and the goal, and shuts it
        // although 3000 would be near enough. In the other cases he is at home.
        Place(0, 2, c.blocked ? QvVec3{line + c.fourth - 200.0f, 0.0f, 0.0f} : HomeSpot(0, 2));
        EXPECT_EQ(Ask<CHasGoodChanceOfScoring>({Mate(4)}, 1), c.fourthChance) << c.what;
        EXPECT_EQ(Ask<CHasGoodChanceOfScoring>({Mate(3)}, 1), c.thirdChance) << c.what;
    }
    // Takes no parameters; nobody has knocked the keeper down in this fixture.
    EXPECT_FALSE(Ask<CIsOpponentsGoalkeeperKnockedDown>({}, 0));
}

TEST_F(ShootQueriesTest, TacklesAreOnlyAgainstTheOtherTeamsBallCarrier) {
    // Team 1's player 2 at the origin faces +x.
    Place(1, 2, {0.0f, 0.0f, 0.0f});
    Face(1, 2, {1.0f, 0.0f, 0.0f});
    const float deg = QvPi / 180.0f;
    // The slide depends on range and not on bearing: 300 straight behind is allowed. The angle
    // depends on bearing and not on range: 466.5 in front is still good, and the limit lies
    // between 130 and 140 degrees to either side. Both need a carrier in the other team, so they
    // fail when nobody has the ball or the defender has it himself.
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
        // The carrier is at the origin facing +x, so cosine and sine turn the bearing straight
        // into a position. The height of 40 must not count: measured in space, 466 would become
        // about 467.7 and fall out of range.
        Place(0, 3, {c.distance * QvCos(b), c.distance * QvSin(b), 40.0f});
        EXPECT_EQ(Ask<CCanSlideTackleBallOwner>({Mate(3)}, 0), c.slide) << c.what;
        EXPECT_EQ(Ask<CIsAtAGoodAngleToTackle>({Mate(3)}, 0), c.angle) << c.what;
    }
}

} // namespace
