/*
 * Puts the ball, its predicted path and the players where a case needs them, then compares the
 * keeper solver's answers with numbers worked out by hand. The solver functions take little more
 * than a team, so the situation reaches them through shared objects such as Ball, Pitch,
 * PlayerAnim and MultiHumanControl. The set-up therefore has to come before the call, and a loop
 * has to overwrite what its previous case left behind. Lengths run at 91.44 units to the yard, and
 * slot 0 of a team is its keeper. A team's own goal can lie at either end of the x axis, so
 * several tests mirror their x values by the sign of the goal line.
 */
#include "AI/Solvers/KeeperSolver.h"

#include <gtest/gtest.h>

#include <string>

#include "AI/Solvers/SolverFixture.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

class KeeperSolverTest : public CSolverFixture {
protected:
    // The ball's predicted path a straight line from one point to the other
    // (or two lines through a middle point at an entry), the ball at its start.
    static void SetPath(const QvVec3& from, const QvVec3& to) { SetPath(from, to, to, 99); }
    // Fills all 100 path entries, reaching via exactly at viaEntry and to at entry 99. viaEntry
    // must be from 1 to 99, because 0 would divide 0 by 0 at the first entry. With 99 the first
    // branch takes the whole path and the to point is not read.
    static void SetPath(const QvVec3& from, const QvVec3& via, const QvVec3& to, int32_t viaEntry) {
        for (int32_t i = 0; i < 100; ++i) {
            if (i <= viaEntry) {
                // With viaEntry 40, entry 20 lies halfway to the middle point and entry 40 on it.
                const float t = (float)i / (float)viaEntry;
                Ball.m_FuturePath[i] = from + (via - from) * t;
            } else {
                // Counts on from the middle point: with viaEntry 40, entry 41 is 1/59 of the
                // second line and entry 99 is 59/59, its end. The divisor cannot be 0 here, as i
                // would have to exceed 99.
                const float t = (float)(i - viaEntry) / (float)(99 - viaEntry);
                Ball.m_FuturePath[i] = via + (to - via) * t;
            }
        }
        Ball.SetPos(from);
    }
    static float Distance2D(const QvVec3& a, const QvVec3& b) {
        return QvSqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    }
    // Static so that a lambda without captures can write them. They outlive a single case, so the
    // test that uses them resets them before every call.
    static int32_t s_iReleases, s_iReleasedTeam;
};

int32_t KeeperSolverTest::s_iReleases = 0;
int32_t KeeperSolverTest::s_iReleasedTeam = -1;

// Half the ball's distance from the goal centre for the standard goal, held
// between 2 and 7 yards; 2 yards towards a ball off the pitch.
TEST_F(KeeperSolverTest, TheKeeperTendsGoalBetweenTwoAndSevenYardsTowardsTheBall) {
    struct SCase {
        const char* szName;
        float fX, fY; // the ball, from the goal centre
        float fOut;
    };
    // Worked distances: 1600 by 1200 is 2000 away, and half of that is cut to 7 yards, 640.08. At
    // 300 the half is 150, raised to 2 yards, 182.88. The last two balls are about 728 and 4841
    // away, so half the distance would give more than 2 yards; they show that being off the pitch
    // overrides the halving.
    const SCase cases[] = {
        {"far out: the upper clamp", 2000.0f * 0.8f, 2000.0f * 0.6f, 640.08f},
        {"close in: the lower clamp", 300.0f, 0.0f, 182.88f},
        {"between: half the distance", 600.0f, -800.0f, 500.0f},
        {"off the pitch behind the goal", -200.0f, 700.0f, 182.88f},
        {"off the pitch at the side", 3000.0f, 3800.0f, 182.88f},
    };
    for (int32_t team = 0; team < 2; ++team) {
        const QvVec3 goal = Pitch.GetGoalCentre(team);
        // Points from the goal line into the pitch, so that one table serves both ends.
        const float out = goal.x < 0.0f ? 1.0f : -1.0f;
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (team == 0 ? " (team 0)" : " (team 1)"));
            // The ball is 40 up, which must affect neither the distance nor the height of the
            // keeper's place.
            const QvVec3 ball = {goal.x + out * c.fX, c.fY, 40.0f};
            Ball.SetPos(ball);
            QvVec3 at;
            GetKeeperTendGoalPosition(at, team);
            EXPECT_NEAR(Distance2D(at, goal), c.fOut, 0.01f);
            EXPECT_EQ(at.z, 0.0f);
            // On the line from the goal centre to the ball.
            const float d = Distance2D(ball, goal);
            // Dividing the offset by its expected length gives a unit direction, which must match
            // the ball's. This catches a place at the right distance but on the wrong side.
            EXPECT_NEAR((at.x - goal.x) / c.fOut, (ball.x - goal.x) / d, 1e-4f);
            EXPECT_NEAR((at.y - goal.y) / c.fOut, (ball.y - goal.y) / d, 1e-4f);
        }
    }
}

TEST_F(KeeperSolverTest, TheDefaultPlaceIsTwoAndAHalfYardsOutFromTheGoalCentre) {
    for (int32_t phase : {eGameState_FirstHalf, eGameState_SecondHalf}) {
        // Ends depend on the phase, so the goal line is read again after this call and the
        // expected offset takes its sign from it.
        Pitch.SetUpEndsForPhase(phase);
        for (int32_t team = 0; team < 2; ++team) {
            SCOPED_TRACE(phase * 10 + team);
            QvVec3 goal, at;
            GetOwnGoalCentre(goal, team);
            EXPECT_EQ(goal.x, GoalLineX(team));
            EXPECT_EQ(goal.y, 0.0f);
            GetKeeperDefaultPosition(at, team);
            EXPECT_EQ(at.y, 0.0f);
            // 2.5 yards are 228.6 units, measured towards the middle of the pitch from whichever
            // end the goal is at.
            EXPECT_NEAR(at.x, goal.x + (goal.x < 0.0f ? 228.6f : -228.6f), 0.001f);
        }
    }
}

TEST_F(KeeperSolverTest, TheNearestOpponentToTheGoalLineCountsWhetherHePlaysOrNot) {
    const float goalX = GoalLineX(0);
    // Relies on the fixture's starting layout, where the opponent nearest this goal line stands at
    // x = -4000.
    EXPECT_NEAR(GetNearestOpponentGoalLineDistance(0), -4000.0f - goalX, 0.001f);
    Place(1, 2, goalX + 500.0f, 1000.0f);
    // The distance runs along x alone: the opponent's 1000 across the pitch adds nothing to the
    // 500.
    EXPECT_NEAR(GetNearestOpponentGoalLineDistance(0), 500.0f, 0.001f);
    Place(1, 4, goalX - 200.0f, 0.0f); // behind the line
    PlayerSlot(1, 4).IsActive = false;
    // A player 200 behind the line counts as 200 away, not as -200, and switching him off does not
    // remove him.
    EXPECT_NEAR(GetNearestOpponentGoalLineDistance(0), 200.0f, 0.001f);
    // A team-mate is no opponent.
    Place(0, 3, goalX + 10.0f, 0.0f);
    EXPECT_NEAR(GetNearestOpponentGoalLineDistance(0), 200.0f, 0.001f);
}

// Among the outfield players farther from the keeper than the point, this
// team's nearest to the point is nearer than the other team's.
TEST_F(KeeperSolverTest, TeamMatesAreNearerToAPointBeyondTheKeeper) {
    const QvVec3 point = {-3000.0f, 0.0f, 0.0f};
    struct SCase {
        const char* szName;
        float fMateX, fMateY, fOpponentX, fOpponentY;
        bool bNearer;
    };
    // The keeper is 2000 from the point, so a player must be more than 2000 from the keeper to
    // count. The mate at (-2900, 100) is about 2102 from him and 141 from the point: he beats an
    // opponent 500 away but loses to one 50 away. In the last case the mate is just 100 from the
    // point but 1900 from the keeper, so he is left out and the opponent wins.
    const SCase cases[] = {
        {"nobody beyond the keeper: both minima equal", -4900.0f, 0.0f, -4900.0f, 100.0f, false},
        {"a team-mate nearer", -2900.0f, 100.0f, -2500.0f, 0.0f, true},
        {"an opponent nearer", -2900.0f, 100.0f, -2950.0f, 0.0f, false},
        {"only a team-mate beyond", -2000.0f, 0.0f, -4900.0f, 0.0f, true},
        {"only an opponent beyond", -4900.0f, 0.0f, -2000.0f, 0.0f, false},
        {"a team-mate by the point on the keeper's side", -3100.0f, 0.0f, -2000.0f, 0.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 0, -5000.0f, 0.0f);
        // Everybody else close to the keeper, then one of each side.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 1; p < 5; ++p) Place(t, p, -5000.0f + 10.0f * p, 50.0f * t);
        // Has to follow the loop above, which has just put these same two players beside the
        // keeper.
        Place(0, 2, c.fMateX, c.fMateY);
        Place(1, 3, c.fOpponentX, c.fOpponentY);
        EXPECT_EQ(AreTeamMatesNearerToPoint(0, point), c.bNearer);
    }
}

// Within 25 yards of the long axis and no outfield player between the ball
// and his own goal; the keeper is not looked at.
TEST_F(KeeperSolverTest, TheBallIsBehindTheDefenceCentrallyOnlyPastEveryOutfieldPlayer) {
    struct SCase {
        const char* szName;
        float fBallX, fBallY; // in the team's frame: its own goal towards -x
        bool bBehind;
    };
    // The deepest outfield player stands at -2000 in this frame. Being level with him counts as
    // past him, and so does being exactly 25 yards, 2286, off the axis.
    const SCase cases[] = {
        {"past them all", -2500.0f, 0.0f, true},
        {"level with the deepest", -2000.0f, 0.0f, true},
        {"short of the deepest", -1900.0f, 0.0f, false},
        {"past them, at 25 yards across", -2500.0f, -2286.0f, true},
        {"past them, wide", -2500.0f, 2300.0f, false},
    };
    for (int32_t phase : {eGameState_FirstHalf, eGameState_SecondHalf}) {
        Pitch.SetUpEndsForPhase(phase);
        for (int32_t team = 0; team < 2; ++team) {
            // -1 where the team's own goal lies at +x.
            const float frame = GoalLineX(team) < 0.0f ? 1.0f : -1.0f;
            for (const SCase& c : cases) {
                SCOPED_TRACE(std::string(c.szName) + " " + std::to_string(phase * 10 + team));
                Place(team, 0, frame * -3000.0f, 0.0f); // ahead of the ball: not looked at
                // Puts players 1 to 4 at -2000, -1500, -1000 and -500 in the team's frame, so
                // player 1 is the deepest.
                for (int32_t p = 1; p < 5; ++p) Place(team, p, frame * (-2500.0f + 500.0f * p), 300.0f * p);
                // Opponents between the ball and the goal change nothing.
                Place(1 - team, 2, frame * -3500.0f, 0.0f);
                // Only x is mirrored; the limit across the pitch is the same on both sides of the
                // axis.
                Ball.SetPos({frame * c.fBallX, c.fBallY, 0.0f});
                EXPECT_EQ(IsBallBehindDefenceCentrally(team), c.bBehind);
            }
        }
    }
}

TEST_F(KeeperSolverTest, ThePredictedPathCrossesTheWidenedGoalLineOnlyToEndOutOfPlay) {
    const float goalX = GoalLineX(0); // -x
    struct SCase {
        const char* szName;
        QvVec3 from, via, to;
        int32_t iVia;
        bool bCurving;
        int32_t iState;
        bool bCrosses;
    };
    const QvVec3 start = {-4500.0f, 0.0f, 0.0f};
    // A path that does not curve is judged by where it ends up, so one that crosses and returns is
    // no crossing, while a curving path counts as soon as a followed entry is over the line. In
    // the entry 90 case the ball has covered 90/99 of a way ending 100 past the line. That is
    // still short of it as long as the goal line is more than 1000 from the start at -4000; a
    // shorter pitch would upset the case.
    const SCase cases[] = {
        {"into the goal", start, {goalX - 500.0f, 200.0f, 0.0f}, {goalX - 500.0f, 200.0f, 0.0f}, 99, false,
         eGamePlay_InPlay, true},
        {"within the 10 yards beside the goal", start, {goalX - 500.0f, 2000.0f, 0.0f},
         {goalX - 500.0f, 2000.0f, 0.0f}, 99, false, eGamePlay_InPlay, true},
        {"wide of the 10 yards", start, {goalX - 500.0f, 2500.0f, 0.0f}, {goalX - 500.0f, 2500.0f, 0.0f}, 99, false,
         eGamePlay_InPlay, false},
        {"into the goal, not in play", start, {goalX - 500.0f, 200.0f, 0.0f}, {goalX - 500.0f, 200.0f, 0.0f}, 99,
         false, eGamePlay_ThrowIn, false},
        {"over the line and back into play", start, {goalX - 300.0f, 0.0f, 0.0f}, {goalX + 500.0f, 0.0f, 0.0f}, 40,
         false, eGamePlay_InPlay, false},
        {"short of the line", start, {goalX + 500.0f, 0.0f, 0.0f}, {goalX + 500.0f, 0.0f, 0.0f}, 99, false,
         eGamePlay_InPlay, false},
        {"from off the pitch", {-5000.0f, 3800.0f, 0.0f}, {goalX - 500.0f, -2000.0f, 0.0f},
         {goalX - 500.0f, -2000.0f, 0.0f}, 99, false, eGamePlay_InPlay, false},
        // A curving ball is followed ten entries at a time up to entry 90.
        {"curving in, then away wide", start, {goalX - 200.0f, 0.0f, 0.0f}, {goalX - 200.0f, 3500.0f, 0.0f}, 30,
         true, eGamePlay_InPlay, true},
        {"the same path not curving", start, {goalX - 200.0f, 0.0f, 0.0f}, {goalX - 200.0f, 3500.0f, 0.0f}, 30, false,
         eGamePlay_InPlay, false},
        {"curving, over the line after entry 90", {-4000.0f, 0.0f, 0.0f}, {goalX - 100.0f, 0.0f, 0.0f},
         {goalX - 100.0f, 0.0f, 0.0f}, 99, true, eGamePlay_InPlay, false},
        {"the same path not curving", {-4000.0f, 0.0f, 0.0f}, {goalX - 100.0f, 0.0f, 0.0f},
         {goalX - 100.0f, 0.0f, 0.0f}, 99, false, eGamePlay_InPlay, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetPath(c.from, c.via, c.to, c.iVia);
        Ball.m_fCurve = c.bCurving ? 0.01f : 0.0f;
        GamePlayState.SetState(c.iState);
        EXPECT_EQ(DoesBallTrajectoryIntersectGoalLine(0), c.bCrosses);
        // The other goal is not in its way.
        EXPECT_FALSE(DoesBallTrajectoryIntersectGoalLine(1));
    }
}

TEST_F(KeeperSolverTest, TheBallsDistanceFromTheGoal) {
    const QvVec3 goal = Pitch.GetGoalCentre(0);
    // Now, in the pitch plane.
    Ball.SetPos({goal.x + 600.0f, 799.0f, 500.0f});
    // 600 and 799 give about 999.2 in the plane. With the height of 500 counted it would be about
    // 1117 and fail.
    EXPECT_TRUE(IsBallWithinDistanceOfGoal(0, 1000.0f));
    Ball.SetPos({goal.x + 600.0f, 800.0f, 0.0f});
    // 600 and 800 give exactly 1000, and the limit itself is outside.
    EXPECT_FALSE(IsBallWithinDistanceOfGoal(0, 1000.0f));
    EXPECT_FALSE(IsBallWithinDistanceOfGoal(1, 1000.0f));
    // Near: the path's first entry within 20 yards, wherever the ball is.
    Ball.SetPos({0.0f, 0.0f, 0.0f});
    // 20 yards are 1828.8, so this entry is just inside; its height of 300 is ignored.
    Ball.m_FuturePath[0] = {goal.x + 1828.0f, 0.0f, 300.0f};
    EXPECT_TRUE(IsBallNearGoal(0));
    Ball.m_FuturePath[0] = {goal.x + 1828.8f, 0.0f, 0.0f};
    EXPECT_FALSE(IsBallNearGoal(0));
    Ball.SetPos({goal.x + 10.0f, 0.0f, 0.0f});
    // The ball is now 10 from the goal, but entry 0 still holds the point 20 yards out, and that
    // decides.
    EXPECT_FALSE(IsBallNearGoal(0));
}

TEST_F(KeeperSolverTest, TheBallIsPredictedBehindTheKeeperAgainstHisFacing) {
    Place(0, 0, -5000.0f, 0.0f);
    // A quarter turn faces +x, so behind him means an x below -5000.
    PlayerAnim.Inst(0, 0).CurrentFacingAngle = 1.5707964f; // faces +x
    // Entry 10 is a fifth of the way to the middle point, at x = -4220 and so in front of him.
    // Entry 50 is 100 behind him.
    SetPath({-4000.0f, 0.0f, 0.0f}, {-5100.0f, 300.0f, 100.0f}, {-5000.0f, 200.0f, 0.0f}, 50);
    EXPECT_FALSE(IsBallPredictedBehindKeeper(0, 10));
    EXPECT_TRUE(IsBallPredictedBehindKeeper(0, 50));
    // Entry 99 on his side line: not behind. Frames past the path read its end.
    EXPECT_FALSE(IsBallPredictedBehindKeeper(0, 99));
    EXPECT_FALSE(IsBallPredictedBehindKeeper(0, 150));
    // One unit behind is enough, and frame 150 sees the change because it reads entry 99.
    Ball.m_FuturePath[99] = {-5001.0f, 200.0f, 0.0f};
    EXPECT_TRUE(IsBallPredictedBehindKeeper(0, 150));
}

TEST_F(KeeperSolverTest, TheFourYardSquareAroundThePlayerLiesInHisArea) {
    const float goalX = GoalLineX(0), areaFront = goalX + 18.0f * 91.44f, side = 22.0f * 91.44f;
    struct SCase {
        const char* szName;
        float fX, fY;
        bool bInside;
    };
    // Half the square is 2 yards, 182.88. At 183 from a line it just fits, at 182 it sticks out by
    // 0.88.
    const SCase cases[] = {
        {"the middle of the area", goalX + 800.0f, 0.0f, true},
        {"2 yards and a bit from the goal line", goalX + 183.0f, 0.0f, true},
        {"under 2 yards from the goal line", goalX + 182.0f, 0.0f, false},
        {"2 yards and a bit inside the front", areaFront - 183.0f, 500.0f, true},
        {"under 2 yards inside the front", areaFront - 182.0f, 500.0f, false},
        {"under 2 yards inside a side", goalX + 800.0f, side - 182.0f, false},
        {"2 yards and a bit inside a side", goalX + 800.0f, -side + 183.0f, true},
        {"in midfield", 0.0f, 0.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 3, c.fX, c.fY);
        EXPECT_EQ(IsPlayerSquareInPenaltyArea(0, 3), c.bInside);
        // The other team's area is not his.
        Place(1, 3, c.fX, c.fY);
        EXPECT_FALSE(IsPlayerSquareInPenaltyArea(1, 3));
    }
}

// Only a human keeper outside his area lets the ball go.
TEST_F(KeeperSolverTest, OnlyAHumanKeeperOutsideHisAreaIsMadeToReleaseTheBall) {
    // Stands in for the neighbour that takes the ball away: it records the call and changes
    // nothing else, which is why the keeper still has the ball in the checks below.
    KeeperSolverNeighbours.ReleaseBallOutsideArea = [](int32_t team) {
        ++s_iReleases;
        s_iReleasedTeam = team;
    };
    struct SCase {
        const char* szName;
        bool bHuman, bInside;
        bool bEnforced;
    };
    const SCase cases[] = {
        {"an AI keeper outside", false, false, false},
        {"an AI keeper inside", false, true, false},
        {"a human keeper inside", true, true, false},
        {"a human keeper outside", true, false, true},
    };
    for (int32_t team = 0; team < 2; ++team) {
        const float out = GoalLineX(team) < 0.0f ? 1.0f : -1.0f;
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (team == 0 ? " (team 0)" : " (team 1)"));
            s_iReleases = 0;
            s_iReleasedTeam = -1;
            MultiHumanControl.SetIsControlled(team, 0, c.bHuman);
            // A human out-field player of his team changes nothing.
            MultiHumanControl.SetIsControlled(team, 1, true);
            // The area is 18 yards deep, about 1646, so 600 from the goal line is inside and 2500
            // is outside.
            const QvVec3 at = {GoalLineX(team) + out * (c.bInside ? 600.0f : 2500.0f), 100.0f, 0.0f};
            Place(team, 0, at.x, at.y);
            PlayerAction.m_iTeamWithBall = team;
            PlayerAction.m_iPlayerWithBall = 0;
            EXPECT_EQ(EnforceHumanKeeperPenaltyArea(team), c.bEnforced);
            EXPECT_EQ(s_iReleases, c.bEnforced ? 1 : 0);
            EXPECT_EQ(s_iReleasedTeam, c.bEnforced ? team : -1);
            // Nothing else moves.
            EXPECT_EQ(PlayerAnim.Pos(team, 0).x, at.x);
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, team);
            EXPECT_EQ(PlayerAction.m_iPlayerWithBall, 0);
            // Control flags are shared by the whole match, so they are cleared before the other
            // team's cases run.
            MultiHumanControl.SetIsControlled(team, 0, false);
            MultiHumanControl.SetIsControlled(team, 1, false);
        }
    }
}

} // namespace
