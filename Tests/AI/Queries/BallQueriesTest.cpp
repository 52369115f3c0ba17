// The ball, possession, match-state, role and power-up queries.
#include <gtest/gtest.h>

#include <vector>

#include "AI/Queries/BallQueries.h"
#include "AI/Queries/QueryTestSupport.h"
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"
#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "MatchCore/MatchState/GameMode.h"

namespace {

using namespace QueryTest;

class BallQueriesTest : public QueryFixture {
protected:
    static float GoalLineX(int32_t team) { return Pitch.GetGoalMouthTopCorner(team).x; }
};

TEST_F(BallQueriesTest, PossessionIsReadFromThePlayerWithTheBall) {
    const struct {
        int32_t teamWithBall, playerWithBall, team;
        bool any, opposing, mate2, opponent2;
    } cases[] = {
        {0, -1, 0, false, false, false, false},
        {1, -1, 0, false, false, false, false}, // nobody has it, whatever the team says
        {0, 2, 0, true, false, true, false},
        {1, 2, 0, true, true, false, true},
        {1, 0, 0, true, true, false, false},
        {0, 2, 1, true, true, false, true},
    };
    for (const auto& c : cases) {
        PlayerAction.m_iTeamWithBall = c.teamWithBall;
        PlayerAction.m_iPlayerWithBall = c.playerWithBall;
        SCOPED_TRACE(testing::Message() << c.teamWithBall << "/" << c.playerWithBall << " for team " << c.team);
        EXPECT_EQ(Ask<CDoesAnyPlayerHaveBall>({}, c.team), c.any);
        EXPECT_EQ(Ask<COpposingTeamHasBall>({}, c.team), c.opposing);
        EXPECT_EQ(Ask<CTeamMateHasBall>({Mate(2)}, c.team), c.mate2);
        EXPECT_EQ(Ask<COpponentHasBall>({Opp(2)}, c.team), c.opponent2);
    }
}

TEST_F(BallQueriesTest, PossessionTimeCountsFiftyFramesASecondForEitherTeam) {
    const struct {
        int32_t frames, seconds, teamWithBall;
        bool answer;
    } cases[] = {
        {99, 2, 0, false}, {100, 2, 0, true}, {100, 2, 1, true}, {0, 0, 1, true}, {149, 3, 1, false},
    };
    for (const auto& c : cases) {
        BallPossession.m_iNumFramesBallCurrentlyInPossession = c.frames;
        PlayerAction.m_iTeamWithBall = c.teamWithBall;
        EXPECT_EQ(Ask<CHasBallBeenInPossessionForAtLeastNSeconds>({Mate(c.seconds)}, 0), c.answer)
            << c.frames << " frames, " << c.seconds << " s";
    }
}

TEST_F(BallQueriesTest, TheKeeperHasTheBallOnlyWhileHeControlsItAndTheAreaRuleLetsHimKeepIt) {
    // Team 1 has the ball; its keeper stands in his area or at the centre.
    static std::vector<int32_t> s_Released;
    KeeperSolverNeighbours.ReleaseBallOutsideArea = [](int32_t team) { s_Released.push_back(team); };
    const QvVec3 goal = Pitch.GetGoalCentre(1);
    const QvVec3 inArea = {goal.x + (goal.x > 0.0f ? -300.0f : 300.0f), goal.y, 0.0f};
    const struct {
        const char* what;
        bool controlled;
        int32_t actionPlayer;
        bool human, inOwnArea;
        bool answer;
        bool released;
    } cases[] = {
        {"an AI keeper out of his area", true, 0, false, false, true, false},
        {"a human keeper in his area", true, 0, true, true, true, false},
        {"a human keeper out of his area drops it", true, 0, true, false, false, true},
        {"a loose ball: the rule is not asked", false, 0, true, false, false, false},
        {"an outfield player has it", true, 3, true, false, false, false},
        {"nobody acting", true, -1, true, false, false, false},
    };
    for (const auto& c : cases) {
        s_Released.clear();
        Ball.SetAnimated(c.controlled);
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.m_iActionPlayer = c.actionPlayer;
        MultiHumanControl.SetIsControlled(1, 0, c.human);
        Place(1, 0, c.inOwnArea ? inArea : QvVec3{0.0f, 0.0f, 0.0f});
        EXPECT_EQ(Ask<CDoesKeeperHaveBall>({}, 0), c.answer) << c.what;
        EXPECT_EQ(s_Released, c.released ? std::vector<int32_t>{1} : std::vector<int32_t>{})
            << c.what << ": the rule is asked for the team with the ball";
    }
    Ball.SetAnimated(false);
}

TEST_F(BallQueriesTest, TheBallIsBehindTheDefenceUntilItPassesAnOutfieldPlayer) {
    // Team 0's outfield players stand at x -2000, 0, 2000, 4000, its keeper at
    // -4000; team 1's the same.
    const struct {
        int32_t team;
        int32_t phase;
        float ballX;
        bool answer;
    } cases[] = {
        {0, eGameState_FirstHalf, -2000.0f, true}, // level with the deepest
        {0, eGameState_FirstHalf, -1999.0f, false},
        {0, eGameState_FirstHalf, -3000.0f, true}, // beyond the keeper does not matter
        {1, eGameState_FirstHalf, 4000.0f, true},
        {1, eGameState_FirstHalf, 3999.0f, false},
        {0, eGameState_SecondHalf, 4000.0f, true}, // ends swapped: team 0 defends +x
        {0, eGameState_SecondHalf, -2000.0f, false},
    };
    for (const auto& c : cases) {
        Pitch.SetUpEndsForPhase(c.phase);
        PlaceBall({c.ballX, 0.0f, 0.0f});
        EXPECT_EQ(Ask<CIsBallBehindDefense>({}, c.team), c.answer) << c.team << " " << c.phase << " " << c.ballX;
    }
}

TEST_F(BallQueriesTest, AbsentOutfieldPlayersStillCountForTheDefence) {
    Place(0, 3, {-3000.0f, 0.0f, 0.0f});
    PlaceBall({-2500.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Ask<CIsBallBehindDefense>({}, 0));
}

TEST_F(BallQueriesTest, TheTrajectoryMustCrossTheTeamsOwnGoalMouth) {
    const float x = GoalLineX(0); // team 0 defends -x
    const struct {
        const char* what;
        QvVec3 from, to;
        int32_t team;
        bool answer;
    } cases[] = {
        {"at rest on the line", {x, 0.0f, 0.0f}, {x, 0.0f, 0.0f}, 0, false},
        {"through the mouth", {x + 500.0f, 100.0f, 0.0f}, {x - 300.0f, -100.0f, 0.0f}, 0, true},
        {"high through the mouth counts (x, y only)", {x + 500.0f, 0.0f, 900.0f}, {x - 300.0f, 0.0f, 900.0f}, 0,
         true},
        {"ends exactly on the line", {x + 500.0f, 0.0f, 0.0f}, {x, 0.0f, 0.0f}, 0, false},
        {"wide of the post", {x + 500.0f, 700.0f, 0.0f}, {x - 300.0f, 700.0f, 0.0f}, 0, false},
        {"the other team's goal", {x + 500.0f, 0.0f, 0.0f}, {x - 300.0f, 0.0f, 0.0f}, 1, false},
    };
    for (const auto& c : cases) {
        Ball.SetPos(c.from);
        for (int i = 0; i < Ball_c_iFutureFrames; ++i) Ball.m_FuturePath[i] = c.from;
        Ball.m_FuturePath[Ball_c_iFutureFrames - 1] = c.to;
        EXPECT_EQ(Ask<CDoesBallTrajectoryIntersectGoalLine>({}, c.team), c.answer) << c.what;
    }
}

TEST_F(BallQueriesTest, BetweenBallAndHomeGoalAlongX) {
    const float x0 = GoalLineX(0), x1 = GoalLineX(1);
    const struct {
        const char* what;
        int32_t team;
        float playerX, ballX;
        bool answer;
    } cases[] = {
        {"on the goal line, ball in front", 0, x0, x0 + 1000.0f, true},
        {"level with the ball", 0, -1000.0f, -1000.0f, false},
        {"ball behind him", 0, -1000.0f, -2000.0f, false},
        {"between, +x goal", 1, 3000.0f, 2000.0f, true},
        {"on the +x goal line, ball in front", 1, x1, 0.0f, true},
        {"ball behind him, +x goal", 1, 3000.0f, 4000.0f, false},
    };
    for (const auto& c : cases) {
        Place(c.team, 2, {c.playerX, 100.0f, 0.0f});
        PlaceBall({c.ballX, -300.0f, 0.0f});
        EXPECT_EQ(Ask<CIsPlayerBetweenBallAndHomeGoal>({Mate(2)}, c.team), c.answer) << c.what;
    }
}

TEST_F(BallQueriesTest, MatchStateQueries) {
    EXPECT_TRUE(Ask<CIsGameInPlay>({}, 0));
    GamePlayState.SetState(eGamePlay_KickOff);
    EXPECT_FALSE(Ask<CIsGameInPlay>({}, 0));
    GamePlayState.SetState(eGamePlay_InPlay);

    EXPECT_TRUE(Ask<CIsBallOnPitch>({}, 0));
    PlaceBall({0.0f, Pitch.Width(), 0.0f});
    EXPECT_FALSE(Ask<CIsBallOnPitch>({}, 0));

    EXPECT_FALSE(Ask<CIsPowerupGame>({}, 0));
    GameRules.IPU = 1;
    EXPECT_TRUE(Ask<CIsPowerupGame>({}, 1));

    EXPECT_TRUE(Ask<CIsMarking>({}, 0));

}

TEST_F(BallQueriesTest, TheBallLingersWhileTheAnalyserCountsFramesNearItsRecentSamples) {
    CSoccerAnalyser& analyser = CSoccerAnalyser::GetInstance();
    analyser.Reset();
    EXPECT_FALSE(Ask<CIsBallLingering>({}, 0)) << "nothing counted yet";
    // Every sample at the centre, the ball there: one frame of lingering.
    analyser.UpdateBallLingering();
    EXPECT_TRUE(Ask<CIsBallLingering>({}, 1));
    // A sample far from the others ends it.
    const int32_t frame = FrameNumber;
    FrameNumber = 15 * 40;
    PlaceBall({3000.0f, 0.0f, 0.0f});
    analyser.Update();
    EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, 0);
    EXPECT_FALSE(Ask<CIsBallLingering>({}, 1));
    FrameNumber = frame;
    analyser.Reset();
}

TEST_F(BallQueriesTest, PlayerStateIsAskedOfTheTeamNamed) {
    MultiHumanControl.SetIsControlled(1, 3, true);
    EXPECT_TRUE(Ask<CIsPlayerControlledByAHuman>({Mate(3)}, 1));
    EXPECT_FALSE(Ask<CIsPlayerControlledByAHuman>({Mate(3)}, 0));
    MultiHumanControl.SetIsControlled(1, 3, false);

    Foul.RegisterFoul(0, 4);
    EXPECT_TRUE(Ask<CIsPlayerFouled>({Mate(4)}, 0));
    EXPECT_FALSE(Ask<CIsPlayerFouled>({Mate(4)}, 1));
}

TEST_F(BallQueriesTest, RolesAgreeBetweenTheTwoRoleQueries) {
    for (int32_t role = 0; role <= 9; ++role) {
        ZentroAI.GetPlayer(1, 2).SetCurrentRole(role);
        EXPECT_EQ(Ask<CHasRoleInterceptorOrPasser>({Mate(2)}, 1), role == eRole_Interceptor || role == eRole_Passer)
            << GetRoleName(role);
        for (int32_t asked = 0; asked <= 9; ++asked)
            EXPECT_EQ(Ask<CHasRole>({Mate(2), Role(asked)}, 1), role == asked) << role << " asked " << asked;
        EXPECT_FALSE(Ask<CHasRole>({Mate(2), Role(role)}, 0)) << "the other team's player 2";
    }
}

TEST_F(BallQueriesTest, TheGoalShieldIsForABallCloseToOwnGoal) {
    static bool s_bHolds = false;
    QueryNeighbours.HoldsPowerUp = [](int32_t team, int32_t player, int32_t kind) {
        return s_bHolds && team == 0 && player == 1 && kind == 1;
    };
    const QvVec3 goal = Pitch.GetGoalCentre(0);
    const struct {
        bool holds;
        float distance;
        bool answer;
    } cases[] = {
        {true, 2285.0f, true}, {true, 2286.0f, false}, {false, 0.0f, false}, {true, 0.0f, true},
    };
    for (const auto& c : cases) {
        s_bHolds = c.holds;
        PlaceBall({goal.x + c.distance, goal.y, 0.0f});
        EXPECT_EQ(Ask<CIsGoodTimeToUseGoalShield>({Mate(1)}, 0), c.answer) << c.holds << " " << c.distance;
    }
    s_bHolds = false;
}

TEST_F(BallQueriesTest, TheShockWaveIsForAnOpponentsBallWeDoNotReachFirst) {
    static bool s_bHolds = false;
    QueryNeighbours.HoldsPowerUp = [](int32_t team, int32_t player, int32_t kind) {
        return s_bHolds && team == 1 && player == 3 && kind == 2;
    };
    const QvVec3 at = HomeSpot(1, 3);
    // A team reaches the ball first when its fastest player gets there more
    // than 5 frames before the other team's.
    const struct {
        const char* what;
        bool holds;
        int32_t teamWithBall;
        int32_t ourFrames, theirFrames;
        float distance;
        bool answer;
    } cases[] = {
        {"close, theirs, 5 frames ahead is not first", true, 0, 20, 25, 2499.0f, true},
        {"at 2500", true, 0, 20, 25, 2500.0f, false},
        {"we reach it 6 frames ahead", true, 0, 20, 26, 100.0f, false},
        {"they reach it first", true, 0, 26, 20, 100.0f, true},
        {"our ball", true, 1, 20, 25, 100.0f, false},
        {"no shock wave", false, 0, 20, 25, 100.0f, false},
    };
    for (const auto& c : cases) {
        s_bHolds = c.holds;
        PlayerAction.m_iTeamWithBall = c.teamWithBall;
        PlaceBall({at.x, at.y - c.distance, 0.0f});
        SetFramesToBall(c.theirFrames, c.ourFrames);
        EXPECT_EQ(Ask<CIsGoodTimeToUseShockWave>({Mate(3)}, 1), c.answer) << c.what;
    }
    s_bHolds = false;
}

} // namespace
