/*
 * Answers the AI's yes/no questions about the ball, who holds it, the match state, roles and
 * power-ups. The Evaluate bodies keep nothing between calls; they read the shared match objects at
 * the moment of asking. Player numbers and other arguments come from the parameter list by index,
 * while team is the side that asks, which several of the queries ignore. Tests are chained so that
 * a failed early condition skips the later calls.
 */
#include "AI/Queries/BallQueries.h"

#include "AI/Solvers/InterceptSolver.h"
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"

using namespace Queries;

namespace {

constexpr int32_t c_iFramesPerSecond = 50;
constexpr int32_t c_iGoalShieldKind = 1;
constexpr int32_t c_iShockWaveKind = 2;
constexpr float c_fGoalShieldDistance = 2286.0f; // 25 yards
// About 27.3 yards in the same unit, where a yard is 91.44.
constexpr float c_fShockWaveDistance = 2500.0f;

} // namespace

ZENTRO_CONTEXT_QUERY_INSTANCE(DoesAnyPlayerHaveBall)
bool CDoesAnyPlayerHaveBall::Evaluate(const CParameterList&, int32_t) { return PlayerAction.m_iPlayerWithBall >= 0; }

ZENTRO_CONTEXT_QUERY_INSTANCE(TeamMateHasBall)
bool CTeamMateHasBall::Evaluate(const CParameterList& parameters, int32_t team) {
    return PlayerAction.IsPlayerWithBall(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(OpponentHasBall)
bool COpponentHasBall::Evaluate(const CParameterList& parameters, int32_t team) {
    return PlayerAction.IsPlayerWithBall(OtherTeam(team), Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(OpposingTeamHasBall)
bool COpposingTeamHasBall::Evaluate(const CParameterList&, int32_t team) {
    // The player number must be tested too: it is negative while nobody holds the ball, and the
    // team number alone would not tell a loose ball from an opponent's.
    return PlayerAction.m_iPlayerWithBall >= 0 && PlayerAction.m_iTeamWithBall != team;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasBallBeenInPossessionForAtLeastNSeconds)
bool CHasBallBeenInPossessionForAtLeastNSeconds::Evaluate(const CParameterList& parameters, int32_t) {
    // The count is in frames at 50 a second: for 3 seconds it must reach 150, and 149 is still too
    // few.
    return BallPossession.m_iNumFramesBallCurrentlyInPossession >= c_iFramesPerSecond * Value(parameters, 0);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(DoesKeeperHaveBall)
bool CDoesKeeperHaveBall::Evaluate(const CParameterList&, int32_t) {
    // The order matters. The penalty area call can change who has the ball, so it is reached only
    // for a controlled ball whose action player is number 0, the keeper. Either side's keeper
    // counts, since the team is taken from PlayerAction.
    return IsBallControlled() && PlayerAction.m_iActionPlayer == 0 &&
           !EnforceHumanKeeperPenaltyArea(PlayerAction.m_iTeamWithBall);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsBallOnPitch)
bool CIsBallOnPitch::Evaluate(const CParameterList&, int32_t) { return IsBallOnPitch(); }

ZENTRO_CONTEXT_QUERY_INSTANCE(IsBallLingering)
bool CIsBallLingering::Evaluate(const CParameterList&, int32_t) {
    return CSoccerAnalyser::GetInstance().m_iNumFramesBallIsLingering > 0;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsBallBehindDefense)
bool CIsBallBehindDefense::Evaluate(const CParameterList&, int32_t team) {
    const float ballX = BallPosition().x;
    const bool plusX = AttacksPlusX(team);
    // The keeper is not looked at; absent players are.
    for (int32_t p = 1; p < 5; ++p) {
        const float x = Position(team, p).x;
        // One outfield player nearer his own goal than the ball is enough to refuse; a ball level
        // with him still counts as behind. Attacking plus x with players at -3000, -2500, -2000
        // and -1000, a ball at -3100 passes all four, while one at -2900 fails on the first.
        if (plusX ? ballX > x : x > ballX) return false;
    }
    return true;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(DoesBallTrajectoryIntersectGoalLine)
bool CDoesBallTrajectoryIntersectGoalLine::Evaluate(const CParameterList&, int32_t team) {
    // The path is taken as one straight segment from the ball to its last predicted position, so a
    // curve in between is not seen. With heights dropped, a ball passing over the bar also counts,
    // and one predicted to stop short of the line does not.
    return DoSegmentsIntersect(Flat(BallPosition()), Flat(Ball.GetFuturePos(Ball_c_iFutureFrames - 1)),
                               Flat(Pitch.GetGoalMouthBottomCorner(team)), Flat(Pitch.GetGoalMouthTopCorner(team)));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPlayerBetweenBallAndHomeGoal)
bool CIsPlayerBetweenBallAndHomeGoal::Evaluate(const CParameterList& parameters, int32_t team) {
    const float gx = Pitch.GetGoalMouthTopCorner(team).x;
    const float px = Position(team, Value(parameters, 0)).x;
    const float bx = BallPosition().x;
    // The two arms serve a goal at either end, and only x is compared, so a player far out to the
    // side still counts. With the goal at -5000, a player at -4000 and the ball at -1000 satisfy
    // the first arm. A player level with the ball is not between.
    return (px >= gx && bx > px) || (gx >= px && px > bx);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsGameInPlay)
bool CIsGameInPlay::Evaluate(const CParameterList&, int32_t) { return GamePlayState.State() == eGamePlay_InPlay; }

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPlayerControlledByAHuman)
bool CIsPlayerControlledByAHuman::Evaluate(const CParameterList& parameters, int32_t team) {
    return MultiHumanControl.IsControlled(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPlayerFouled)
bool CIsPlayerFouled::Evaluate(const CParameterList& parameters, int32_t team) {
    return Foul.IsPlayerPenalised(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasRole)
bool CHasRole::Evaluate(const CParameterList& parameters, int32_t team) {
    return Player(team, Value(parameters, 0)).GetCurrentRole() == Value(parameters, 1);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasRoleInterceptorOrPasser)
bool CHasRoleInterceptorOrPasser::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t role = Player(team, Value(parameters, 0)).GetCurrentRole();
    return role == eRole_Interceptor || role == eRole_Passer;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsMarking)
bool CIsMarking::Evaluate(const CParameterList&, int32_t) { return true; }

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPowerupGame)
bool CIsPowerupGame::Evaluate(const CParameterList&, int32_t) { return GameRules.IPU != 0; }

ZENTRO_CONTEXT_QUERY_INSTANCE(IsGoodTimeToUseGoalShield)
bool CIsGoodTimeToUseGoalShield::Evaluate(const CParameterList& parameters, int32_t team) {
    // The distance is from the ball to the asking side's own goal, whoever has the ball.
    return QueryNeighbours.HoldsPowerUp(team, Value(parameters, 0), c_iGoalShieldKind) &&
           Distance2D(BallPosition(), Pitch.GetGoalCentre(team)) < c_fGoalShieldDistance;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsGoodTimeToUseShockWave)
bool CIsGoodTimeToUseShockWave::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t player = Value(parameters, 0);
    if (!QueryNeighbours.HoldsPowerUp(team, player, c_iShockWaveKind) || PlayerAction.m_iTeamWithBall == team)
        return false;
    // Our fastest player gets there well before theirs: no need.
    if (InterceptSolver.TeamReachesBallFirst(team)) return false;
    // Measured from the holder of the power-up, because he has to be near the ball himself.
    return Distance2D(BallPosition(), Position(team, player)) < c_fShockWaveDistance;
}
