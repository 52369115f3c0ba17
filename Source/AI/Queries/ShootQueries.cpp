/*
 * Answers yes or no about shooting and tackling from the players' present positions. The shooting
 * queries measure against the other team's goal or ask the shoot solver, and one of them adds a
 * random draw. The tackling queries first make sure that an opponent has the ball, then compare
 * the defender with him. The queries keep no state between calls.
 */
#include "AI/Queries/ShootQueries.h"

#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Solvers/ShootSolver.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

using namespace Queries;

namespace {

constexpr float c_fCloseShotDistance = 914.4f; // 10 yards
constexpr float c_fCloseShotChance = 0.4f;
constexpr float c_fShotChance = 0.1f;
constexpr float c_fMidRangeShare = 0.33f;
constexpr float c_fTackleConeDegrees = 270.0f;

// The goal line seen from the goal centre within this angle is too flat.
float ShootingAngleCos() {
    // About 0.966, worked out once on first use.
    static const float s_fCos = QvCos(15.0f * QvPi / 180.0f);
    return s_fCos;
}

// Someone of the other team has the ball.
bool DoOpponentsHaveBall(int32_t team) {
    // A negative player index means that nobody has the ball. Callers rely on this test before
    // they use the index to look up a position.
    return PlayerAction.m_iPlayerWithBall >= 0 && PlayerAction.m_iTeamWithBall != team;
}

} // namespace

ZENTRO_CONTEXT_QUERY_INSTANCE(IsShootingAngleAcceptable)
bool CIsShootingAngleAcceptable::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t player = Value(parameters, 0);
    const QvVec3 point =
        Flat(Position(team, player)) + Direction(parameters, 1, team, player) * SpaceDistance(team, player);
    // Seen from the goal centre, so that after normalising, the y part is the cosine of the angle
    // between this line and the goal line.
    QvVec3 v = Flat(point - Pitch.GetGoalCentre(OtherTeam(team)));
    QvVec3Normalize(v, v);
    // The goal line's direction towards the point's side.
    const float alongLine = v.y > 0.0f ? v.y : -v.y;
    // A larger cosine means a flatter angle. A point 10 out and 20 to the side gives 20 / 22.4 =
    // 0.89 and passes; 10 out and 50 to the side gives 50 / 51 = 0.98 and fails.
    return alongLine < ShootingAngleCos();
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPlayerAllowedToShootFromPos)
bool CIsPlayerAllowedToShootFromPos::Evaluate(const CParameterList& parameters, int32_t team) {
    // The direction does not change the answer: the test is from where he is.
    const float distance = Player(team, Value(parameters, 0)).GetDistanceToGoal(OtherTeam(team));
    const float length = Pitch.Length();
    // Drawn before any band is chosen: one number per evaluation, always.
    const float r = QvRndFloatRange(0.0f, 1.0f);
    // The nearest band must be tested first, since a close distance would normally pass the next
    // test too and get the lower chance.
    if (distance < c_fCloseShotDistance) return r < c_fCloseShotChance;
    if (distance < c_fMidRangeShare * length) return r < c_fShotChance;
    const float half = 0.5f * length;
    // Past the middle band the chance falls in a straight line to nothing at half the pitch
    // length. With a length of 10000, a distance of 4000 gives f = 0.2 and a chance of 0.02. The
    // chance also steps down at the band's edge: 0.1 just inside 3300, about 0.034 just outside.
    float f = (half - distance) / half;
    if (f < 0.0f) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
    return r < c_fShotChance * f;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasGoodChanceOfScoring)
bool CHasGoodChanceOfScoring::Evaluate(const CParameterList& parameters, int32_t team) {
    return CShootSolver::HasGoodChanceOfScoring(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasBetterChanceOfScoring)
bool CHasBetterChanceOfScoring::Evaluate(const CParameterList& parameters, int32_t team) {
    const float own = CShootSolver::CalculateShootingValueOfPosition(team, Flat(Position(team, Value(parameters, 0))));
    const float other =
        CShootSolver::CalculateShootingValueOfPosition(team, Flat(Position(team, Value(parameters, 1))));
    // Equal values answer false, so the player must be strictly better placed than his team-mate.
    return own > other;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsOpponentsGoalUnobstructedFromPlayersPosition)
bool CIsOpponentsGoalUnobstructedFromPlayersPosition::Evaluate(const CParameterList& parameters, int32_t team) {
    return !CShootSolver::IsShotObstructed(team, Flat(Position(team, Value(parameters, 0))));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsOpponentsGoalkeeperKnockedDown)
bool CIsOpponentsGoalkeeperKnockedDown::Evaluate(const CParameterList&, int32_t) { return false; }

ZENTRO_CONTEXT_QUERY_INSTANCE(CanSlideTackleBallOwner)
bool CCanSlideTackleBallOwner::Evaluate(const CParameterList& parameters, int32_t team) {
    if (!DoOpponentsHaveBall(team)) return false;
    const int32_t defender = Value(parameters, 0);
    const float range = PlayerTraits.GetSlideTackleRange(team, defender);
    // Squares are compared to save a root. Height is ignored, and a distance equal to the range is
    // already too far.
    return DistanceSq2D(Position(team, defender),
                        Position(PlayerAction.m_iTeamWithBall, PlayerAction.m_iPlayerWithBall)) < range * range;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsAtAGoodAngleToTackle)
bool CIsAtAGoodAngleToTackle::Evaluate(const CParameterList& parameters, int32_t team) {
    if (!DoOpponentsHaveBall(team)) return false;
    // The cone belongs to the player with the ball; the point tested against it is the defender's.
    return IsPosInPlayersFacingCone(PlayerAction.m_iTeamWithBall, PlayerAction.m_iPlayerWithBall,
                                    Flat(Position(team, Value(parameters, 0))), c_fTackleConeDegrees);
}
