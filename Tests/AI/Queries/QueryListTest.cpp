// The list of the query classes, their single instances and names, and the
// conventions they share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AI/Queries/BallQueries.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Solvers/ShootSolver.h"
#include "AI/Queries/QueryList.h"
#include "AI/Queries/QueryTestSupport.h"

namespace {

using namespace QueryTest;

TEST(QueryListTest, EveryClassOnceWithItsOwnInstanceAndName) {
    const auto& list = GetContextQueryList();
    std::set<std::string> names;
    std::set<const IContextQuery*> instances;
    std::string previous;
    for (const SContextQueryEntry& entry : list) {
        IContextQuery& query = entry.Instance();
        EXPECT_EQ(query.GetName(), entry.Name);
        EXPECT_EQ(&entry.Instance(), &query) << entry.Name << ": one instance";
        EXPECT_LT(previous, entry.Name) << "in the vocabulary's order";
        previous = entry.Name;
        query.Idle();
        names.insert(entry.Name);
        instances.insert(&query);
    }
    EXPECT_EQ(names.size(), 58u);
    EXPECT_EQ(instances.size(), 58u);
    EXPECT_EQ(&CHasRoleInterceptorOrPasser::GetInstance(), &CHasRoleInterceptorOrPasser::GetInstance());
}

TEST(QueryListTest, TheQueriesAskTheSolversThemselvesByDefault) {
    // Several solver calls share a signature: each must be the one named.
    const SQuerySolverCalls calls = SQuerySolverCalls::Defaults();
    EXPECT_EQ(calls.CanPassBetweenPositions, &CPassSolver::CanPassBetweenPositions);
    EXPECT_EQ(calls.CanChipBetweenPositions, &CPassSolver::CanChipBetweenPositions);
    EXPECT_EQ(calls.GetLeadDistance, &CPassSolver::GetLeadDistance);
    EXPECT_EQ(calls.RatePassLane, &CPassSolver::RatePassLane);
    EXPECT_EQ(calls.HasGoodChanceOfScoring, &CShootSolver::HasGoodChanceOfScoring);
    EXPECT_EQ(calls.CalculateShootingValueOfPosition, &CShootSolver::CalculateShootingValueOfPosition);
    EXPECT_EQ(calls.IsShotObstructed, &CShootSolver::IsShotObstructed);
    EXPECT_EQ(calls.EnforceHumanKeeperPenaltyArea, &EnforceHumanKeeperPenaltyArea);
    for (int32_t team = 0; team < 2; ++team)
        EXPECT_EQ(calls.TeamReachesBallFirst(team), InterceptSolver.TeamReachesBallFirst(team));
}

class QueryConventionsTest : public QueryFixture {};

TEST_F(QueryConventionsTest, AnsweringTwiceGivesTheSameAnswerAndChangesNothing) {
    // Every query asked with a full set of bound parameters, twice: the same
    // answers, no draw except the shooting chance's one.
    static bool s_bHolds = true;
    QueryNeighbours.HoldsPowerUp = [](int32_t, int32_t, int32_t) { return s_bHolds; };
    GiveBall(1, 2);
    Ball.SetAnimated(true);
    const CParameterList parameters = {Mate(1), Mate(3), Dir(eAIDir_NorthEast)};
    for (const SContextQueryEntry& entry : GetContextQueryList()) {
        const uint32_t seed = RndSeed;
        const bool first = entry.Instance().Evaluate(parameters, 0);
        const int expectedDraws = std::string(entry.Name) == "IsPlayerAllowedToShootFromPos" ? 1 : 0;
        EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), expectedDraws) << entry.Name;
        RndSeed = seed;
        EXPECT_EQ(entry.Instance().Evaluate(parameters, 0), first) << entry.Name;
    }
    Ball.SetAnimated(false);
}

TEST_F(QueryConventionsTest, TheLeadIsAskedForThePassLengthInThePitchPlane) {
    const struct {
        QvVec3 from, base, direction;
        float lead;
        QvVec3 target;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, {300.0f, 400.0f, 900.0f}, {1.0f, 0.0f, 0.0f}, 200.0f, {500.0f, 400.0f, 900.0f}},
        {{0.0f, 0.0f, 500.0f}, {3000.0f, 4000.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 731.52f, {3000.0f, 4000.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        InstallSolverFake();
        Solvers.Lead = c.lead;
        const QvVec3 target = Queries::LeadTarget(c.from, c.base, c.direction);
        EXPECT_EQ(target, c.target);
        ASSERT_EQ(Solvers.LeadAskedFor.size(), 1u);
        EXPECT_FLOAT_EQ(Solvers.LeadAskedFor[0], Queries::Distance2D(c.from, c.base));
    }
    EXPECT_FLOAT_EQ(Solvers.LeadAskedFor[0], 5000.0f);
}

} // namespace
