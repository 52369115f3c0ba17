#include "AI/Solvers/PassSolver.h"

#include <gtest/gtest.h>

#include <string>

#include "AI/Solvers/SolverFixture.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

class PassSolverTest : public CSolverFixture {};

TEST_F(PassSolverTest, TheNearestTeamMateWithinFifteenYardsReceives) {
    const QvVec3 target = {1000.0f, 0.0f, 0.0f};
    struct SCase {
        const char* szName;
        float fX2, fY2, fX3, fY3; // players 2 and 3 of team 0
        int32_t iExcluded;
        int32_t iReceiver;
    };
    const SCase cases[] = {
        {"the nearer of two", 1000.0f, 500.0f, 1000.0f, -300.0f, 4, 3},
        {"just inside 15 yards", 1000.0f + 1371.5f, 0.0f, 9000.0f, 0.0f, 4, 2},
        {"exactly 15 yards is out", 1000.0f + 1371.6f, 0.0f, 9000.0f, 0.0f, 4, -1},
        {"a tie keeps the lower index", 1000.0f, 400.0f, 1000.0f, -400.0f, 4, 2},
        {"the excluded player never", 1000.0f, 10.0f, 1000.0f, -900.0f, 2, 3},
        // Heights play no part: the pitch plane.
        {"nobody near", 5000.0f, 0.0f, -5000.0f, 0.0f, 4, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 2, c.fX2, c.fY2);
        Place(0, 3, c.fX3, c.fY3);
        // An opponent on the target is nobody's receiver.
        Place(1, 1, target.x, target.y);
        EXPECT_EQ(CPassSolver::FindReceiverNearPosition(0, c.iExcluded, target), c.iReceiver);
    }
    // Only players of the match: an inactive one is not a receiver.
    Place(0, 2, 1000.0f, 1.0f);
    PlayerSlot(0, 2).IsActive = false;
    EXPECT_EQ(CPassSolver::FindReceiverNearPosition(0, 4, target), -1);
    EXPECT_EQ(CPassSolver::FindReceiverNearPosition(2, 4, target), -1);
}

// The lane is the wedge from the passer 20 yards wide at the target; every
// active opponent is tested, nearest the passer or not.
TEST_F(PassSolverTest, AGroundPassNeedsTheWedgeClearOfActiveOpponents) {
    const QvVec3 from = {0.0f, 0.0f, 0.0f}, to = {2000.0f, 0.0f, 0.0f};
    // 90 beyond the wedge's right-hand edge at its middle.
    const QvVec3 n = {-914.4f / QvSqrt(914.4f * 914.4f + 2000.0f * 2000.0f),
                      -2000.0f / QvSqrt(914.4f * 914.4f + 2000.0f * 2000.0f), 0.0f};
    const QvVec3 outside = QvVec3{1000.0f, -457.2f, 0.0f} + n * 90.0f;
    struct SCase {
        const char* szName;
        float fX, fY;
        bool bActive, bHuman;
        bool bClear;
    };
    const SCase cases[] = {
        {"nobody near", 9000.0f, 3000.0f, true, false, true},
        {"on the line", 1000.0f, 0.0f, true, false, false},
        {"on the line but not playing", 1000.0f, 0.0f, false, false, true},
        {"at the target", 2000.0f, 0.0f, true, false, false},
        {"beyond the target", 2300.0f, 0.0f, true, false, true},
        {"an AI player 90 outside the edge", outside.x, outside.y, true, false, true},
        {"a human 90 outside the edge", outside.x, outside.y, true, true, false},
        // Within 6 yards of the passer on the pass's side: out of the wedge
        // but close enough to cut the ball out.
        {"beside the passer, ahead", 100.0f, 500.0f, true, false, false},
        {"beyond 6 yards of the passer", 100.0f, 560.0f, true, false, true},
        // Behind the passer the 6 yards do not count, the wedge still does:
        // its narrow end grows by the radius.
        {"just behind the passer", -100.0f, 0.0f, true, false, false},
        {"farther behind the passer", -300.0f, 0.0f, true, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each opponent in turn, the last first: all five are looked at.
        for (int32_t p : {0, 4}) {
            SetUp();
            // A fast ball: the AI's sticky radius is 40 (80 blocks), a human's 50 (100).
            Ball.m_fSpeed = 10.0f;
            Place(1, p, c.fX, c.fY);
            PlayerSlot(1, p).IsActive = c.bActive;
            MultiHumanControl.SetIsControlled(1, p, c.bHuman);
            EXPECT_EQ(CPassSolver::CanPassBetweenPositions(from, to, 0), c.bClear) << "opponent " << p;
            // Team-mates never block.
            Place(1, p, 9000.0f, 3000.0f);
            Place(0, p, c.fX, c.fY);
            EXPECT_TRUE(CPassSolver::CanPassBetweenPositions(from, to, 0));
        }
    }
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(PassSolverTest, APassAboveTheGroundIsReportedAndStillJudged) {
    for (int32_t p = 0; p < 5; ++p) PlayerSlot(1, p).IsActive = false;
    EXPECT_TRUE(CPassSolver::CanPassBetweenPositions({0.0f, 0.0f, 10.0f}, {2000.0f, 0.0f, 0.0f}, 0));
    ASSERT_EQ(m_Asserts.size(), 1u);
    EXPECT_NE(m_Asserts[0].find("DebugInfo: <CPassSolver::CanPassBetweenPositions> : z values not zero"),
              std::string::npos);
    EXPECT_STREQ(GameAssertLastCondition(), "(IsEqual(vFrom.z, 0.0f) && IsEqual(vTo.z, 0.0f))");
    // The heights as given: the lane is still judged in the pitch plane.
    PlayerSlot(1, 2).IsActive = true;
    Place(1, 2, 1000.0f, 0.0f);
    EXPECT_FALSE(CPassSolver::CanPassBetweenPositions({0.0f, 0.0f, 0.0f}, {2000.0f, 0.0f, 10.0f}, 0));
    EXPECT_GT(m_Asserts.size(), 1u);
}

// The pass to a player goes along the ground from the position, whatever its
// height, to his feet.
TEST_F(PassSolverTest, APassToAPlayerIsTheGroundPassToHisFeet) {
    Place(0, 3, 2000.0f, 0.0f);
    PlayerAnim.Inst(0, 3).Pos().z = 50.0f;
    EXPECT_TRUE(CPassSolver::CanPassFromPositionToPlayer({0.0f, 0.0f, 80.0f}, 0, 3));
    Place(1, 1, 1000.0f, 30.0f);
    EXPECT_FALSE(CPassSolver::CanPassFromPositionToPlayer({0.0f, 0.0f, 80.0f}, 0, 3));
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(PassSolverTest, AChipTravelsTwentyToFortyFiveYardsToAFreeLanding) {
    const QvVec3 from = {-2000.0f, 0.0f, 0.0f};
    struct SCase {
        const char* szName;
        float fDistance;
        float fOpponentX; // from the landing point, along x
        bool bOpponentActive;
        bool bChip;
    };
    const SCase cases[] = {
        {"exactly 20 yards", 1828.8f, 5000.0f, true, false},
        {"just over 20 yards", 1829.0f, 5000.0f, true, true},
        {"just under 45 yards", 4114.6f, 5000.0f, true, true},
        {"exactly 45 yards", 4114.8f, 5000.0f, true, false},
        {"an opponent within 10 yards of the landing", 3000.0f, 900.0f, true, false},
        {"an opponent exactly 10 yards away", 3000.0f, 914.4f, true, true},
        {"a resting opponent at the landing", 3000.0f, 0.0f, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetUp();
        const QvVec3 to = {from.x + c.fDistance, 0.0f, 0.0f};
        Place(1, 2, to.x + c.fOpponentX, 0.0f);
        PlayerSlot(1, 2).IsActive = c.bOpponentActive;
        // Pitch-plane distance: the heights play no part.
        EXPECT_EQ(CPassSolver::CanChipBetweenPositions({from.x, from.y, 300.0f}, to, 0), c.bChip);
    }
}

TEST_F(PassSolverTest, TheLeadGrowsWithThePassBetweenTwoAndEightYards) {
    const struct {
        float fDistance, fLead;
    } cases[] = {{0.0f, 182.88f},    {457.2f, 182.88f},   {600.0f, 182.88f}, {1000.0f, 266.667f},
                 {2000.0f, 533.33f}, {2743.2f, 731.52f}, {6000.0f, 731.52f}};
    for (const auto& c : cases) EXPECT_NEAR(CPassSolver::GetLeadDistance(c.fDistance), c.fLead, 0.01f) << c.fDistance;
    EXPECT_NEAR(CPassSolver::GetLeadDistance(1000.0f), 266.7f, 0.05f);
}

// 4: an opponent nearer than the target within 15 degrees of the line; 2:
// the closest such within 24; 1: none within 24.
TEST_F(PassSolverTest, ThePassLaneIsRatedByTheClosestOpponentAngleShortOfTheTarget) {
    const float c15 = QvCos(0.2617994f), c24 = QvCos(0.41887903f);
    EXPECT_NEAR(c15, 0.9659258f, 1e-7f);
    EXPECT_NEAR(c24, 0.9135455f, 1e-7f);
    Place(0, 1, 0.0f, 0.0f);
    PlayerAnim.Inst(0, 1).Pos().z = 40.0f;
    const QvVec3 target = {2000.0f, 0.0f, 0.0f};
    // An opponent at the distance and angle (degrees) from the passer.
    struct SOpponent {
        float fDistance, fDegrees;
        bool bActive;
    };
    struct SCase {
        const char* szName;
        SOpponent a, b;
        int32_t iRating;
    };
    const SOpponent none = {9000.0f, 170.0f, true};
    const SCase cases[] = {
        {"nobody in front", none, none, 1},
        {"10 degrees off", {1000.0f, 10.0f, true}, none, 4},
        {"20 degrees off", {1000.0f, 20.0f, true}, none, 2},
        {"30 degrees off", {1000.0f, 30.0f, true}, none, 1},
        {"on the line beyond the target", {2500.0f, 0.0f, true}, none, 1},
        {"on the line but resting", {1000.0f, 0.0f, false}, none, 1},
        {"the closer angle counts", {1000.0f, 30.0f, true}, {1500.0f, 20.0f, true}, 2},
        {"either side", {1000.0f, -20.0f, true}, {1500.0f, -5.0f, true}, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        int32_t p = 1;
        for (const SOpponent& o : {c.a, c.b}) {
            const float r = o.fDegrees * 3.14159265f / 180.0f;
            Place(1, p, o.fDistance * QvCos(r), o.fDistance * QvSin(r));
            PlayerSlot(1, p).IsActive = o.bActive;
            ++p;
        }
        EXPECT_EQ(CPassSolver::RatePassLane(0, 1, target), c.iRating);
    }
}

} // namespace
