// The list of the query classes, their single instances and names, and the
// conventions they share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AI/Queries/BallQueries.h"
#include "AI/Queries/QueryList.h"
#include "AI/Queries/QueryTestSupport.h"

namespace {

using namespace QueryTest;

// Walks the whole list once, asking each entry for its instance twice, and collects names and
// addresses in sets so that a repeated one shows as a smaller count at the end.
TEST(QueryListTest, EveryClassOnceWithItsOwnInstanceAndName) {
    const auto& list = GetContextQueryList();
    std::set<std::string> names;
    std::set<const IContextQuery*> instances;
    std::string previous;
    for (const SContextQueryEntry& entry : list) {
        IContextQuery& query = entry.Instance();
        EXPECT_EQ(query.GetName(), entry.Name);
        EXPECT_EQ(&entry.Instance(), &query) << entry.Name << ": one instance";
        // Strictly ascending, so two neighbouring entries with the same name fail here too.
        EXPECT_LT(previous, entry.Name) << "in the vocabulary's order";
        previous = entry.Name;
        query.Idle();
        names.insert(entry.Name);
        instances.insert(&query);
    }
    // Both counts have to follow when a query is added to the list or taken out.
    EXPECT_EQ(names.size(), 58u);
    EXPECT_EQ(instances.size(), 58u);
    EXPECT_EQ(&CHasRoleInterceptorOrPasser::GetInstance(), &CHasRoleInterceptorOrPasser::GetInstance());
}

class QueryConventionsTest : public QueryFixture {};

TEST_F(QueryConventionsTest, AnsweringTwiceGivesTheSameAnswerAndChangesNothing) {
    // Every query asked with a full set of bound parameters, twice: the same
    // answers, no draw except the shooting chance's one.
    static bool s_bHolds = true;
    // TearDown clears this hook again, so the other tests do not inherit it.
    QueryNeighbours.HoldsPowerUp = [](int32_t, int32_t, int32_t) { return s_bHolds; };
    GiveBall(1, 2);
    Ball.SetAnimated(true);
    // One list serves all the queries, whichever parameters each of them reads.
    const CParameterList parameters = {Mate(1), Mate(3), Dir(eAIDir_NorthEast)};
    for (const SContextQueryEntry& entry : GetContextQueryList()) {
        // Kept for two uses: to count the draws of the first call, and to give the second call the
        // same random state.
        const uint32_t seed = RndSeed;
        const bool first = entry.Instance().Evaluate(parameters, 0);
        const int expectedDraws = std::string(entry.Name) == "IsPlayerAllowedToShootFromPos" ? 1 : 0;
        EXPECT_EQ(RandomDraws::DrawsBetween(seed, RndSeed), expectedDraws) << entry.Name;
        // Without this the shooting chance would draw a new number the second time and could
        // answer differently though nothing is wrong.
        RndSeed = seed;
        EXPECT_EQ(entry.Instance().Evaluate(parameters, 0), first) << entry.Name;
    }
    Ball.SetAnimated(false);
}

TEST_F(QueryConventionsTest, TheTargetBesideTheReceiverLeadsHimByThePassLengthInThePitchPlane) {
    // The lead is 182.88 up to a pass of 457.2 and beyond, 731.52 from
    // 2743.2 on, the pass length x 731.52 / 2743.2 between.
    const QvVec3 east = {0.0f, 1.0f, 0.0f};
    // The proportion passes the minimum of 182.88 only at a pass of 685.8: 600 would give 160 and
    // so still gets 182.88, while 1000 gives 266.67. With the heights apart the length is still
    // 1000, so x becomes 600 + 266.67. Center has a zero direction, which leaves the base as it is
    // whatever the lead.
    const struct {
        const char* what;
        QvVec3 from, base, direction;
        QvVec3 target;
    } cases[] = {
        {"a pass of 300", {0.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}, east, {300.0f, 182.88f, 0.0f}},
        {"a pass of 457.2", {0.0f, 0.0f, 0.0f}, {457.2f, 0.0f, 0.0f}, east, {457.2f, 182.88f, 0.0f}},
        {"a pass of 600", {0.0f, 0.0f, 0.0f}, {600.0f, 0.0f, 0.0f}, east, {600.0f, 182.88f, 0.0f}},
        {"a pass of 1000", {0.0f, 0.0f, 0.0f}, {1000.0f, 0.0f, 0.0f}, east, {1000.0f, 266.7f, 0.0f}},
        {"a pass of 2000", {0.0f, 0.0f, 0.0f}, {2000.0f, 0.0f, 0.0f}, east, {2000.0f, 533.33f, 0.0f}},
        {"a pass of 2743.2", {0.0f, 0.0f, 0.0f}, {2743.2f, 0.0f, 0.0f}, east, {2743.2f, 731.52f, 0.0f}},
        {"a pass of 5000", {0.0f, 0.0f, 0.0f}, {3000.0f, 4000.0f, 0.0f}, east, {3000.0f, 4731.52f, 0.0f}},
        {"1000 in the plane, heights apart", {0.0f, 0.0f, 500.0f}, {600.0f, 800.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
         {866.67f, 800.0f, 0.0f}},
        {"the base keeps its height", {0.0f, 0.0f, 0.0f}, {300.0f, 400.0f, 900.0f}, {1.0f, 0.0f, 0.0f},
         {482.88f, 400.0f, 900.0f}},
        {"Center: the base itself", {0.0f, 0.0f, 500.0f}, {3000.0f, 4000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
         {3000.0f, 4000.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const QvVec3 target = Queries::LeadTarget(c.from, c.base, c.direction);
        // The tolerance covers the rounded expectations: 266.7 stands in the table for 266.667.
        EXPECT_NEAR(target.x, c.target.x, 0.05f) << c.what;
        EXPECT_NEAR(target.y, c.target.y, 0.05f) << c.what;
        EXPECT_NEAR(target.z, c.target.z, 0.05f) << c.what;
    }
}

} // namespace
