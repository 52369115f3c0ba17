/*
 * Drives the global InterceptSolver through hand-written ball paths and checks where and when
 * players can meet the ball, who gets there first and how the solver's state is saved. The fixture
 * rebuilds the shared globals (Ball, Foul, FrameNumber, SolverNeighbours) before each case, so a
 * test changes only what it studies and then calls the solver. Most cases sit in tables whose rows
 * lie just on either side of a threshold. Stored points count down against FrameNumber, so tests
 * that run several updates advance it by hand. The fastest players are cached, so new counts show
 * only after UpdateFastestPlayers, or after the update that ends a round of turns.
 */
#include "AI/Solvers/InterceptSolver.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Solvers/SolverNeighbours.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/ClipsScene.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr float c_fFeet = 24.0f;    // a ball on the ground
constexpr float c_fLob = 1000.0f;   // above the feet and any header
constexpr int32_t c_iFrame = 1000;  // the current frame of most cases

// The solver on the generated clips: team 0's player 1 at the origin, the
// ball's predicted path written directly, nobody kicking.
class InterceptSolverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ClipsScene::Load()); }
    static void TearDownTestSuite() { ClipsScene::Release(); }

    // The sprint pace is measured last because Pace falls to walking speed for a penalised player,
    // so Foul has to be cleared first. The assertion on it guards the tests that divide by this
    // pace or place the ball at multiples of it.
    void SetUp() override {
        ClipsScene::Reset();
        Foul.Reset();
        SolverNeighbours = SSolverNeighbours();
        FrameNumber = c_iFrame;
        InterceptSolver.Reset();
        SetBall({0.0f, 0.0f, 0.0f});
        SetPath([](int32_t) { return QvVec3{2000.0f, 0.0f, c_fFeet}; });
        sprint = InterceptSolver.Pace(0, 1, CInterceptSolver::ePace_Sprint);
        ASSERT_GT(sprint, 1.0f);
    }
    // The compare sink may still point at a collector on a finished test's stack, so it is cleared
    // here along with the neighbour hooks.
    void TearDown() override {
        SolverNeighbours = SSolverNeighbours();
        SetSnapShotCompareSink(nullptr, nullptr);
        FrameNumber = 0;
    }

    // Fills the whole prediction and puts the ball on entry 0, so position and path agree.
    // Velocity is left alone: a test that needs a moving ball also calls SetBall, in either order.
    static void SetPath(const std::function<QvVec3(int32_t)>& at) {
        for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i) Ball.m_FuturePath[i] = at(i);
        Ball.SetPos(Ball.m_FuturePath[0]);
    }
    // A ball rolling at vel per frame from the start.
    static void SetRollingPath(const QvVec3& start, const QvVec3& vel) {
        SetBall(vel);
        SetPath([=](int32_t i) {
            const float f = (float)i;
            return QvVec3{start.x + f * vel.x, start.y + f * vel.y, c_fFeet};
        });
    }
    // Sets speed together with velocity, because the solver's thresholds are tested on speed while
    // direction comes from the vector. It also releases the ball from any player's control.
    static void SetBall(const QvVec3& vel) {
        Ball.m_vVel = vel;
        Ball.m_fSpeed = QvSqrt(vel.x * vel.x + vel.y * vel.y + vel.z * vel.z);
        Ball.SetAnimated(false);
    }
    static float MaxX() { return Pitch.PlayAreaMaxPos().x; }
    // The expected running time: flat distance from where player 1 of team 0 stands now, divided
    // by the pace and truncated. A distance of 457 at a pace of 10 gives 45, not 46. The pace must
    // not be zero.
    static int32_t Frames(const QvVec3& at, float pace) {
        const float dx = at.x - PlayerAnim.Pos(0, 1).x, dy = at.y - PlayerAnim.Pos(0, 1).y;
        return (int32_t)(QvSqrt(dx * dx + dy * dy) / pace);
    }
    // Stores a point reached in frames, with the ball at rest (no stickiness).
    static void Store(int32_t team, int32_t player, const QvVec3& point, int32_t frames) {
        const QvVec3 vel = Ball.m_vVel;
        const float speed = Ball.m_fSpeed;
        SetBall({0.0f, 0.0f, 0.0f});
        InterceptSolver.StoreIntercept(team, player, point, frames);
        Ball.m_vVel = vel;
        Ball.m_fSpeed = speed;
    }

    float sprint = 0.0f;
};

TEST_F(InterceptSolverTest, TheSearchTakesTheFirstEvenFrameTheBallIsPlayableAndReachable) {
    struct SCase {
        const char* szName;
        std::function<QvVec3(int32_t)> path;
        int32_t iEntry;   // the point is this entry of the path
        int32_t iFrames;  // -1: the frames to run there
    };
    // Lambdas cannot capture a data member by name, so the pace is copied into a local that the
    // paths take by value.
    const float s = sprint;
    // For the ball at 3.9 * s, two frames of running cover only 2 * s, and the next even frame
    // covers 4 * s, hence 4, although the truncated running time would be 3. At 10.5 * s frame 11
    // would do, but 12 is the next one searched. For the later path over the line, entry 10 is 50
    // inside and entry 11 is 50 outside; the search first notices at 12 and steps back to 11, so
    // the point itself can lie outside.
    const SCase cases[] = {
        {"a ball resting beyond 2 frames' run is reached at frame 4, not 3",
         [s](int32_t) { return QvVec3{3.9f * s, 0.0f, c_fFeet}; }, 4, 4},
        {"odd frames are not searched",
         [s](int32_t) { return QvVec3{10.5f * s, 0.0f, c_fFeet}; }, 12, 12},
        {"a ball in the air is waited for until it comes down",
         [s](int32_t i) { return QvVec3{s, 0.0f, i < 20 ? c_fLob : c_fFeet}; }, 20, 20},
        {"a path leaving the play area at frame 2 gives entry 1",
         [](int32_t i) { return QvVec3{MaxX() - 150.0f + 100.0f * (float)i, 0.0f, c_fFeet}; }, 1, -1},
        {"a path leaving later gives the entry before the first even one outside",
         [](int32_t i) { return QvVec3{MaxX() - 1050.0f + 100.0f * (float)i, 0.0f, c_fLob}; }, 11, -1},
        {"a ball lobbed over feet and head all along gives entry 99",
         [](int32_t i) { return QvVec3{100.0f + 10.0f * (float)i, 0.0f, c_fLob}; }, 99, -1},
        {"a ball out of reach all along gives entry 99",
         [](int32_t i) { return QvVec3{-4000.0f + (float)i, 1500.0f, c_fFeet}; }, 99, -1},
    };
    for (const SCase& c : cases) {
        SetPath(c.path);
        QvVec3 point;
        int32_t frames = 0;
        InterceptSolver.FindIntercept(0, 1, point, frames, CInterceptSolver::ePace_Sprint);
        const QvVec3 entry = Ball.GetFuturePos(c.iEntry);
        EXPECT_EQ(point, entry) << c.szName;
        // When the search succeeds the count is the frame of the path entry. When it falls back to
        // an entry, the count is the time to run there, which can differ from the entry's index.
        EXPECT_EQ(frames, c.iFrames >= 0 ? c.iFrames : Frames(entry, sprint)) << c.szName;
    }
}

TEST_F(InterceptSolverTest, PacesFollowTheFoulsAndTheBallAndAPaceOfNothingIsUnreachable) {
    const QvVec3 far = {3000.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(sprint, PlayerAnim.AverageSprintSpeedWithAbility(0, 1, false));
    EXPECT_EQ(InterceptSolver.FramesToReach(0, 1, far, CInterceptSolver::ePace_Sprint), Frames(far, sprint));
    // The reduced pace runs on the "Speed" ability without the ball.
    CPlayerAbilities::Values values = {};
    values[CPlayerAbilities::eAbility_Speed] = 1.0f;
    PlayerAbilities.SetInGamePlayerValues(0, 1, values);
    // With the ability at 1 the factor is 1.15, so the reduced pace is 0.6 * 1.15 = 0.69 of the
    // plain sprint speed.
    EXPECT_FLOAT_EQ(InterceptSolver.Pace(0, 1, CInterceptSolver::ePace_Reduced),
                    0.6f * PlayerAnim.AverageSprintSpeed(0, 1, false) * 1.15f);
    // A player barred from the ball after a foul walks.
    Foul.RegisterFoul(0, 1);
    ASSERT_TRUE(Foul.IsPlayerPenalised(0, 1));
    // Sprint is asked for and walking speed comes back: the foul overrides the requested pace. It
    // is still registered during the checks that follow.
    EXPECT_FLOAT_EQ(InterceptSolver.Pace(0, 1, CInterceptSolver::ePace_Sprint), PlayerAnim.AverageWalkSpeed(0, 1, false));
    // No speed at all (the game stands still): 99999, never an infinity cast.
    GameRules.GS = 0.0f;
    EXPECT_EQ(InterceptSolver.FramesToReach(0, 1, far, CInterceptSolver::ePace_Sprint), 99999);
    EXPECT_EQ(InterceptSolver.FramesToReach(0, 1, far, CInterceptSolver::ePace_Reduced), 99999);
    QvVec3 point;
    int32_t frames = 0;
    SetPath([](int32_t) { return QvVec3{500.0f, 0.0f, c_fFeet}; });
    // No frame is reachable at zero pace, so the search ends in its fallback and the count has to
    // be the same 99999 that FramesToReach gives.
    InterceptSolver.FindIntercept(0, 1, point, frames, CInterceptSolver::ePace_Sprint);
    EXPECT_EQ(frames, 99999);
}

TEST_F(InterceptSolverTest, AFastBallsPointSticksUnlessFarOrBehindAndTheKeeperAlwaysMoves) {
    struct SCase {
        const char* szName;
        float fBallSpeed; // along +x
        int32_t iPlayer;
        QvVec3 vNew;
        bool bKept;
    };
    // The old point is (1000, 0, 0). It is kept only if the ball is faster than 5, the new point
    // is less than 300 away and the step towards it has a positive component along the ball's
    // velocity. The step to (1000, 200) is at right angles, so that component is 0 and the point
    // moves. The raised point is near by either measure: 100 on the ground, about 269 through the
    // air. Player 0 is exempt from keeping.
    const SCase cases[] = {
        {"fast, near and onwards: kept", 6.0f, 1, {1200.0f, 0.0f, 0.0f}, true},
        {"fast, near and onwards in the air: kept", 6.0f, 1, {1100.0f, 0.0f, 250.0f}, true},
        {"at speed 5 the point moves forward", 5.0f, 1, {1200.0f, 0.0f, 0.0f}, false},
        {"exactly 300 away is not near", 6.0f, 1, {1300.0f, 0.0f, 0.0f}, false},
        {"behind the old point", 6.0f, 1, {800.0f, 0.0f, 0.0f}, false},
        {"across the flight (no onward step)", 6.0f, 1, {1000.0f, 200.0f, 0.0f}, false},
        {"the goalkeeper always takes the new point", 6.0f, 0, {1200.0f, 0.0f, 0.0f}, false},
    };
    for (const SCase& c : cases) {
        InterceptSolver.Reset();
        Store(0, c.iPlayer, {1000.0f, 0.0f, 40.0f}, 30);
        ASSERT_EQ(InterceptSolver.GetInterceptPosition(0, c.iPlayer), (QvVec3{1000.0f, 0.0f, 0.0f}));
        SetBall({c.fBallSpeed, 0.0f, 0.0f});
        InterceptSolver.StoreIntercept(0, c.iPlayer, c.vNew, 7);
        // Stored points are flattened to the ground, whatever height was passed in.
        const QvVec3 expected = c.bKept ? QvVec3{1000.0f, 0.0f, 0.0f} : QvVec3{c.vNew.x, c.vNew.y, 0.0f};
        EXPECT_EQ(InterceptSolver.GetInterceptPosition(0, c.iPlayer), expected) << c.szName;
        // Point and count are kept or replaced together; a kept point with the new count of 7
        // would promise an arrival that does not belong to it.
        EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(0, c.iPlayer), c.bKept ? 30 : 7) << c.szName;
    }
}

TEST_F(InterceptSolverTest, TheFastestPlayerSkipsTheKickerAndKeepsTheLowerIndexOnATie) {
    // Only player 2 of team 0 is the kicker. The same index in team 1 still counts, which is why
    // its 12 frames win there.
    SolverNeighbours.IsKicker = [](int32_t team, int32_t player) { return team == 0 && player == 2; };
    struct SCase {
        const char* szName;
        int32_t aiFrames[2][5]; // -1: not stored (the reset count)
        int32_t aiFastest[2];
        int32_t aiFrames99[2];
    };
    // In the first row team 0 ignores the kicker's 5 and ties at 30 between players 1 and 3, so 1
    // wins; team 1 ties at 12 between 2 and 4, so 2 wins. In the second row 99999 is not below the
    // starting value of 99999, so nobody replaces the default player 0.
    const SCase cases[] = {
        {"the kicker's fewer frames do not count",
         {{40, 30, 5, 30, 50}, {60, 70, 12, 80, 12}}, {1, 2}, {30, 12}},
        {"nobody below 99999: player 0 with 99999",
         {{99999, 100000, 3, -1, -1}, {-1, -1, -1, -1, -1}}, {0, 0}, {99999, 99999}},
    };
    for (const SCase& c : cases) {
        InterceptSolver.Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                if (c.aiFrames[t][p] >= 0) Store(t, p, {0.0f, 0.0f, 0.0f}, c.aiFrames[t][p]);
        InterceptSolver.UpdateFastestPlayers();
        for (int32_t t = 0; t < 2; ++t) {
            EXPECT_EQ(InterceptSolver.GetFastestPlayerToBall(t), c.aiFastest[t]) << c.szName << " team " << t;
            EXPECT_EQ(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(t), c.aiFrames99[t]) << c.szName;
            EXPECT_TRUE(InterceptSolver.IsFastestPlayerToBall(t, c.aiFastest[t])) << c.szName;
        }
    }
    // Who gets there first needs a lead of more than 5 frames.
    InterceptSolver.Reset();
    Store(0, 1, {0.0f, 0.0f, 0.0f}, 20);
    Store(1, 3, {0.0f, 0.0f, 0.0f}, 26);
    Store(1, 4, {0.0f, 0.0f, 0.0f}, 25);
    InterceptSolver.UpdateFastestPlayers();
    EXPECT_FALSE(InterceptSolver.TeamReachesBallFirst(0)); // 20 + 5 < 25 fails
    EXPECT_FALSE(InterceptSolver.IsPlayerFirstToBall(0, 1));
    // Moves team 1's best from 25 to 26, now level with player 3, so 20 + 5 < 26 holds. The cached
    // result has to be refreshed before the question is asked again.
    Store(1, 4, {0.0f, 0.0f, 0.0f}, 26);
    InterceptSolver.UpdateFastestPlayers();
    EXPECT_TRUE(InterceptSolver.TeamReachesBallFirst(0));
    EXPECT_TRUE(InterceptSolver.IsPlayerFirstToBall(0, 1));
    EXPECT_FALSE(InterceptSolver.TeamReachesBallFirst(1));
}

TEST_F(InterceptSolverTest, AfterAResetTheCountsToGoAreEnormousUntilEachPlayersTurn) {
    // A reset at frame 0, then one update a frame: the frame numbers pass the
    // largest int on the first update and wrap, without overflow.
    FrameNumber = 0;
    InterceptSolver.Reset();
    SetPath([](int32_t) { return QvVec3{300.0f, 0.0f, c_fFeet}; });
    CPlayer::SetAllPlayersActive(true);
    FrameNumber = 1;
    // Counts are the stored frame number minus FrameNumber, and each update raises the stored
    // number by one. From INT_MAX at reset it wraps to INT_MIN, and subtracting frame 1 wraps back
    // to INT_MAX.
    InterceptSolver.Update();
    EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(0, 3), INT_MAX);
    // The comparison is with team 1's fastest count, still 99999 because the fastest players are
    // worked out only once player 4 has had a turn.
    EXPECT_TRUE(InterceptSolver.IsPlayerFirstToBall(0, 3)); // INT_MAX + 5 wraps below 99999
    EXPECT_NE(InterceptSolver.GetFramesUntilIntercept(0, 0), INT_MAX); // player 0's turn came first
    // Distances are refreshed for players whose turn has not come yet, unlike their intercept
    // points, so the largest float left by the reset is already gone.
    EXPECT_NE(InterceptSolver.GetDistFromBall(1, 3), 3.402823466e+38f);
    // Updated in the same frame as the reset, the count wraps to the lowest int.
    FrameNumber = 0;
    InterceptSolver.Reset();
    InterceptSolver.Update();
    // The stored number has wrapped to INT_MIN and there is no elapsed frame to subtract.
    EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(1, 4), INT_MIN);

    FrameNumber = 50;
    InterceptSolver.Reset();
    // These four updates are the turns of players 0 to 3. Player 4's stored number and FrameNumber
    // both rise by one each time, so the count stays at INT_MAX - 50.
    for (int32_t k = 1; k <= 4; ++k) {
        ++FrameNumber;
        InterceptSolver.Update();
        EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(1, 4), 2147483647 - 50) << k;
        EXPECT_EQ(InterceptSolver.GetFastestPlayerToBall(0), 0);
        EXPECT_EQ(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(0), 99999);
    }
    ++FrameNumber;
    InterceptSolver.Update(); // player 4's turn, then the fastest players
    EXPECT_LT(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(0), 99999);
    EXPECT_EQ(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(0),
              InterceptSolver.GetFramesUntilIntercept(0, InterceptSolver.GetFastestPlayerToBall(0)));
}

TEST_F(InterceptSolverTest, StepResetsInTheGoalKickOffAndCornerStatesAndUpdatesInTheOthers) {
    struct SCase {
        int32_t iState;
        bool bReset;
    };
    const SCase cases[] = {
        {eGamePlay_Goal, true},     {eGamePlay_KickOff, true},        {eGamePlay_Corner, true},
        {eGamePlay_InPlay, false},  {eGamePlay_TakingCorner, false}, {eGamePlay_ThrowIn, false},
    };
    for (const SCase& c : cases) {
        InterceptSolver.Reset();
        // Player 3 is used because the first update after a reset is player 0's turn and would
        // overwrite that player's stored point.
        Store(0, 3, {500.0f, 0.0f, 0.0f}, 40);
        GamePlayState.SetState(c.iState);
        InterceptSolver.Step(FrameNumber);
        const QvVec3 expected = c.bReset ? QvVec3{-99999.0f, -99999.0f, -99999.0f} : QvVec3{500.0f, 0.0f, 0.0f};
        EXPECT_EQ(InterceptSolver.GetInterceptPosition(0, 3), expected) << c.iState;
        // An update moves the frame numbers on by one.
        EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(0, 3), c.bReset ? 2147483647 - c_iFrame : 41) << c.iState;
    }
}

TEST_F(InterceptSolverTest, WhileAPlayerControlsTheBallEveryoneAimsAtItsNextPosition) {
    Store(1, 2, {700.0f, 100.0f, 0.0f}, 10);
    Ball.SetPos({100.0f, 200.0f, 50.0f});
    Ball.m_vVel = {3.0f, 4.0f, 5.0f};
    Ball.SetAnimated(true);
    // The answer is the ball's position plus one frame of velocity, flattened: (100 + 3, 200 + 4,
    // 0). It replaces the stored point only while reading, so (700, 100) returns once the ball is
    // released.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            EXPECT_EQ(InterceptSolver.GetInterceptPosition(t, p), (QvVec3{103.0f, 204.0f, 0.0f})) << t << p;
    QvVec3 point = {1.0f, 2.0f, 3.0f};
    int32_t frames = 77;
    // With the ball under control there is nothing to win, and the output arguments must stay as
    // the caller left them.
    EXPECT_FALSE(InterceptSolver.CanWinBall(0, 1, point, frames));
    EXPECT_EQ(point, (QvVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(frames, 77);
    Ball.SetAnimated(false);
    EXPECT_EQ(InterceptSolver.GetInterceptPosition(1, 2), (QvVec3{700.0f, 100.0f, 0.0f}));
}

TEST_F(InterceptSolverTest, CanWinBallNearAStillBallOrWhereARollingOneStopsComingCloser) {
    const float reduced = InterceptSolver.Pace(0, 1, CInterceptSolver::ePace_Reduced);
    QvVec3 point;
    int32_t frames = 0;
    // Below speed 2 the ball is where it lies: within 5 yards.
    SetPath([](int32_t) { return QvVec3{457.0f, 0.0f, c_fFeet}; });
    SetBall({1.9f, 0.0f, 0.0f});
    EXPECT_TRUE(InterceptSolver.CanWinBall(0, 1, point, frames));
    EXPECT_EQ(point, (QvVec3{457.0f, 0.0f, 0.0f}));
    EXPECT_EQ(frames, Frames(point, reduced));
    SetPath([](int32_t) { return QvVec3{0.0f, 457.3f, c_fFeet}; });
    EXPECT_FALSE(InterceptSolver.CanWinBall(0, 1, point, frames));

    // Rolling at 10 a frame past the player at frame 50: the point is where it
    // has just passed him, entry 52.
    SetRollingPath({500.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f});
    struct SCase {
        int32_t iOtherFrames; // -1: the other team unmeasured
        bool bWins;
    };
    // The rival must need at least 3 frames more than the 52: 55 is enough, 54 is not. An
    // unmeasured team counts as 99999 and loses.
    const SCase cases[] = {{-1, true}, {55, true}, {54, false}};
    for (const SCase& c : cases) {
        InterceptSolver.Reset();
        if (c.iOtherFrames >= 0) {
            Store(1, 3, {0.0f, 0.0f, 0.0f}, c.iOtherFrames);
            InterceptSolver.UpdateFastestPlayers();
        }
        EXPECT_EQ(InterceptSolver.CanWinBall(0, 1, point, frames), c.bWins) << c.iOtherFrames;
        EXPECT_EQ(frames, 52);
        EXPECT_EQ(point, Ball.GetFuturePos(52));
    }
    // A ball that runs out of play towards a player beyond the line ends the
    // approach at the first entry outside.
    ASSERT_GT(reduced, 2.5f);
    SetRollingPath({MaxX() - 400.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    PlayerAnim.Inst(0, 1).Pos() = {MaxX() + 100.0f, 0.0f, 0.0f};
    InterceptSolver.Reset();
    EXPECT_TRUE(InterceptSolver.CanWinBall(0, 1, point, frames));
    // Entry 40 lies exactly on the line and still counts as in play. Entry 41 is outside but odd,
    // so the approach ends at 42, at MaxX + 20, although the ball is still coming closer to the
    // player.
    EXPECT_EQ(frames, 42);
}

TEST_F(InterceptSolverTest, TheBallArrivesAtTheFirstNearOddFrameBelowTheHeightAndInPlay) {
    struct SCase {
        const char* szName;
        std::function<QvVec3(int32_t)> path;
        float fHeight;
        int32_t iFrame;
    };
    const QvVec3 at = {1000.0f, 500.0f, 0.0f};
    // Nearness is measured on the ground, so a high ball counts as near. In the row for the first
    // odd entry, x is 1000 + 20 * (i - 9): entry 5 is 80 away and accepted, while entry 3 is 120
    // away.
    const SCase cases[] = {
        {"never within 100", [](int32_t) { return QvVec3{0.0f, 0.0f, c_fFeet}; }, 200.0f, -1},
        {"within 100 at entry 1", [](int32_t) { return QvVec3{1000.0f, 580.0f, c_fFeet}; }, 200.0f, 1},
        {"exactly 100 away is not within",
         [](int32_t) { return QvVec3{1000.0f, 600.0f, c_fFeet}; }, 200.0f, -1},
        {"near only at an even entry",
         [](int32_t i) { return QvVec3{i == 6 ? 1000.0f : 0.0f, 500.0f, c_fFeet}; }, 200.0f, -1},
        {"the first odd entry within",
         [](int32_t i) { return QvVec3{1000.0f + 20.0f * (float)(i - 9), 500.0f, c_fFeet}; }, 200.0f, 5},
        {"then on while it is above the height",
         [](int32_t i) { return QvVec3{1000.0f, 500.0f, i < 10 ? c_fLob : c_fFeet}; }, 200.0f, 11},
        {"then back while it is out of play",
         [](int32_t i) {
             // Entry 1 is near but too high, so the search moves on to entry 7, the first odd one
             // below 200. That is out of play at y = 4000, as is 5, so it steps back to 3.
             // Nearness and height are not tested again on the way back: entry 3 is 500 away and
             // still high.
             return QvVec3{1000.0f, i >= 5 ? 4000.0f : (i == 1 ? 500.0f : 0.0f), i < 7 ? c_fLob : c_fFeet};
         },
         200.0f, 3},
    };
    for (const SCase& c : cases) {
        SetPath(c.path);
        EXPECT_EQ(InterceptSolver.FindBallArrivalFrame(at, c.fHeight), c.iFrame) << c.szName;
        QvVec3 out;
        InterceptSolver.FindBallArrivalPosition(out, at, c.fHeight);
        const QvVec3 entry = Ball.GetFuturePos(c.iFrame);
        // Without an arrival the position asked about comes back unchanged; otherwise it is the
        // path entry brought down to the ground.
        EXPECT_EQ(out, (c.iFrame < 0 ? at : QvVec3{entry.x, entry.y, 0.0f})) << c.szName;
    }
}

struct SLines {
    std::vector<std::string> lines;
    // A static function fits the plain callback type, and the collector arrives through the user
    // pointer. Each line is copied into a string, so the caller's buffer need not outlive the
    // call.
    static void Sink(const char* line, void* self) { static_cast<SLines*>(self)->lines.push_back(line); }
};

TEST_F(InterceptSolverTest, TheRecordRoundTripsAndComparesFieldByField) {
    CPlayer::SetAllPlayersActive(true);
    SetRollingPath({1500.0f, 400.0f, 0.0f}, {-12.0f, -3.0f, 0.0f});
    // Seven updates give all five players a turn, refresh the fastest players and leave player 2
    // next, so the record holds values that differ from a fresh reset.
    for (int32_t k = 0; k < 7; ++k) {
        ++FrameNumber;
        InterceptSolver.Update();
    }
    InterceptSolver.SetClosestPlayerToBall(1, 4);
    CRobustSnapshot store;
    store.Reset();
    InterceptSolver.Write(store);
    const CInterceptSolver written = InterceptSolver;

    // Wiping the solver first means that matching values below can only have come from the record.
    // Reading and comparing both advance the read position, so the store is rewound before each.
    InterceptSolver.Reset();
    store.ResetReadPosition();
    InterceptSolver.Read(store);
    SLines out;
    SetSnapShotCompareSink(&SLines::Sink, &out);
    store.ResetReadPosition();
    EXPECT_TRUE(InterceptSolver.Compare(store, "   "));
    EXPECT_TRUE(out.lines.empty());
    for (int32_t t = 0; t < 2; ++t) {
        EXPECT_EQ(InterceptSolver.GetFastestPlayerToBall(t), written.GetFastestPlayerToBall(t));
        EXPECT_EQ(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(t),
                  written.GetNumFramesForFastestPlayerToReachBall(t));
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(InterceptSolver.GetInterceptPosition(t, p), written.GetInterceptPosition(t, p));
            EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(t, p), written.GetFramesUntilIntercept(t, p));
            EXPECT_EQ(InterceptSolver.GetDistFromBall(t, p), written.GetDistFromBall(t, p));
        }
    }
    EXPECT_EQ(InterceptSolver.GetClosestPlayerToBall(1), 4);

    // One line per differing field, under the solver's own labels.
    Store(1, 4, {10.0f, 20.0f, 0.0f}, 3);
    InterceptSolver.SetClosestPlayerToBall(0, 2);
    ++FrameNumber;
    // This is player 2's turn, so player 4's point stored above survives to be reported. The
    // update also raises the stored frame numbers and moves the turn on, which gives the
    // differences in [0][0] and m_iNextPlayerIDToUpdate.
    InterceptSolver.Update();
    store.ResetReadPosition();
    EXPECT_FALSE(InterceptSolver.Compare(store, "   "));
    auto has = [&](const std::string& start) {
        for (const std::string& l : out.lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("   <CInterceptSolver> [1][4].m_vInteractionPos (10.00, 20.00, 0.00) != ("));
    EXPECT_TRUE(has("   <CInterceptSolver> [0][0].m_iFrameNumberOfIntercept "));
    EXPECT_TRUE(has("   <CInterceptSolver> m_iNextPlayerIDToUpdate ["));
    // The live value is printed first and the recorded one second. Team 1's closest player is 4 on
    // both sides, so it must not produce a line.
    EXPECT_TRUE(has("   <CInterceptSolver> m_iClosestPlayerToBall [0] 2 != 0"));
    EXPECT_FALSE(has("   <CInterceptSolver> m_iClosestPlayerToBall [1]"));
}

TEST_F(InterceptSolverTest, ARecordWithAPlayerIndexOutOfRangeIsRefusedWhole) {
    struct SCase {
        const char* szName;
        int32_t iClosest, iFastest, iNext;
    };
    const SCase cases[] = {
        {"closest 5", 5, 0, 0}, {"fastest -1", 0, -1, 0}, {"fastest 5", 0, 5, 0}, {"next 5", 0, 0, 5},
    };
    for (const SCase& c : cases) {
        InterceptSolver.Reset();
        Store(0, 1, {300.0f, 0.0f, 0.0f}, 12);
        CRobustSnapshot store;
        store.Reset();
        // Builds the record by hand in the order Read expects: distance, frame number and point
        // for each of the 2 * 5 players, then three integers per team, then the next player to
        // update. A change to the record layout has to be repeated here.
        for (int32_t i = 0; i < 10; ++i) {
            store.WriteFloat(1.0f);
            store.WriteInt(5);
            store.WriteVec3(7.0f, 8.0f, 0.0f);
        }
        for (int32_t t = 0; t < 2; ++t) {
            // The bad index goes into team 1, after every player entry and team 0's values, so a
            // reader that assigned as it went would already have changed the solver when it threw.
            store.WriteInt(t == 1 ? c.iClosest : 0);
            store.WriteInt(t == 1 ? c.iFastest : 0);
            store.WriteInt(3);
        }
        store.WriteInt(c.iNext);
        store.ResetReadPosition();
        EXPECT_THROW(InterceptSolver.Read(store), std::runtime_error) << c.szName;
        // None of the record's values (point 7, 8; count 3) may show up: the solver keeps exactly
        // what it held before the failed read.
        EXPECT_EQ(InterceptSolver.GetInterceptPosition(0, 1), (QvVec3{300.0f, 0.0f, 0.0f})) << c.szName;
        EXPECT_EQ(InterceptSolver.GetFramesUntilIntercept(0, 1), 12) << c.szName;
        EXPECT_EQ(InterceptSolver.GetNumFramesForFastestPlayerToReachBall(1), 99999) << c.szName;
    }
    // A closest player no update checks is still refused when it comes back.
    InterceptSolver.Reset();
    // The setter and Write both let 7 through; only Read enforces the range 0 to 4.
    InterceptSolver.SetClosestPlayerToBall(0, 7);
    CRobustSnapshot store;
    store.Reset();
    InterceptSolver.Write(store);
    store.ResetReadPosition();
    EXPECT_THROW(InterceptSolver.Read(store), std::runtime_error);
}

} // namespace
