/*
 * Rates and aims shots at the goal of team 1 - team, or at a team's own goal when PickShotTarget
 * is asked to. The judgements all come down to a triangle from the shooting position to a stretch
 * of goal line, and to whether a footballer's circle touches it; the open angle does this for
 * three stretches, the obstruction test once for the whole mouth. CanShootAfterIntercept relies on
 * the answers InterceptSolver stored at its last update. The target pickers consume random
 * numbers, so the order of their draws matters.
 */
#include "AI/Solvers/ShootSolver.h"

#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/common/QvUtilityFuncs.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

using namespace SolverGeometry;

namespace {

const char* const c_szFile = "Source\\AI\\Solvers\\ShootSolver";

constexpr float c_fBlockerRadius = 60.0f;
constexpr float c_fMaxShootingRange = 3200.4f; // 35 yards
constexpr float c_fGoodChanceAngle = 0.15f;
constexpr float c_fNearGoal = 1828.8f; // 20 yards
constexpr int32_t c_iMaxFramesToShootAfterIntercept = 20;
constexpr float c_fBehindGoalLine = 182.88f; // 2 yards
constexpr float c_fRandomTargetChance = 0.2f;

// Whether the goal is shut by its shield in a power-up game.
bool IsGoalShut(int32_t goalTeam) { return GameRules.IPU && KeeperSolverNeighbours.IsGoalShieldUp(goalTeam); }

// The two ends of a stretch of the goal line, ordered so that the triangle
// with the position runs counter-clockwise.
void OrderCounterClockwise(const QvVec3& position, float goalX, QvVec3& low, QvVec3& high) {
    // With the goal on the positive side, low y to high y already runs counter-clockwise as seen
    // from the position; facing the other goal the same order would run clockwise, so the ends
    // change places.
    if (goalX < position.x) {
        const QvVec3 t = low;
        low = high;
        high = t;
    }
}

// One of the team's players from the first on stands in the triangle from
// the position to the two ends, no farther from the goal line than the
// position is.
bool IsBlockedBy(int32_t team, int32_t firstPlayer, bool skipPlayerWithBall, const QvVec3& position, float goalX,
                 const QvVec3& first, const QvVec3& second) {
    const float depth = Abs(position.x - goalX);
    for (int32_t p = firstPlayer; p < 5; ++p) {
        if (skipPlayerWithBall && PlayerAction.IsPlayerWithBall(team, p)) continue;
        const QvVec3 o = Flat(PlayerAnim.Pos(team, p));
        // Without this a player standing just behind the shooter could block, because his circle
        // can reach the triangle's tip.
        if (Abs(o.x - goalX) > depth) continue;
        if (DoesCircleIntersectTriangle(o, c_fBlockerRadius, position, first, second, true)) return true;
    }
    return false;
}

// The goal line's x pushed behind the line, away from the centre.
float BehindGoalLine(float goalX) { return goalX < 0.0f ? goalX - c_fBehindGoalLine : goalX + c_fBehindGoalLine; }

} // namespace

// The angle over the whole mouth is split into three equal shares, and each unblocked third of the
// width earns one. A mouth seen under 0.3 radians with one third blocked gives 0.2.
float CShootSolver::CalculateOpenGoalAngle(int32_t team, const QvVec3& position) {
    const QvVec3 bottom = Pitch.GetGoalMouthBottomCorner(1 - team), top = Pitch.GetGoalMouthTopCorner(1 - team);
    const float third = Distance2D(bottom, top) / 3.0f;
    const float angle = QvAcos(QvVec3Dot(Normalized(bottom - position), Normalized(top - position))) / 3.0f;
    float open = 0.0f;
    for (int32_t k = 0; k < 3; ++k) {
        // The thirds are laid from the bottom corner towards higher y: half-width 548.64 gives
        // borders at -548.64, -182.88, 182.88 and 548.64.
        QvVec3 first = {top.x, bottom.y + (float)k * third, 0.0f};
        QvVec3 second = {top.x, bottom.y + (float)(k + 1) * third, 0.0f};
        OrderCounterClockwise(position, top.x, first, second);
        if (!IsGoalThirdBlocked(team, position, first, second)) open += angle;
    }
    return open;
}

bool CShootSolver::IsGoalThirdBlocked(int32_t team, const QvVec3& position, const QvVec3& first, const QvVec3& second) {
    // Every opponent, whether he plays or not.
    return IsBlockedBy(1 - team, 0, false, position, Pitch.GetGoalMouthBottomCorner(1 - team).x, first, second);
}

// Range is measured along x only, and from 3200.4 on the value is 0. Closer in, an open angle of
// 0.3 gives 0.6 and anything from 0.5 radians up gives 1.
float CShootSolver::CalculateShootingValueOfPosition(int32_t team, const QvVec3& position) {
    if (Abs(Pitch.GetGoalMouthBottomCorner(1 - team).x - position.x) >= c_fMaxShootingRange) return 0.0f;
    float fShootingVal = 2.0f * CalculateOpenGoalAngle(team, position);
    fShootingVal = fShootingVal < 0.0f ? 0.0f : fShootingVal > 1.0f ? 1.0f : fShootingVal;
    GAME_ASSERT((fShootingVal >= 0.0f && fShootingVal <= 1.0f), c_szFile,
                "<CShootSolver::CalculateShootingValueOfPosition>: val calculated out of range");
    return fShootingVal;
}

bool CShootSolver::HasGoodChanceOfScoring(int32_t team, int32_t player) {
    return CalculateOpenGoalAngle(team, Flat(PlayerAnim.Pos(team, player))) > c_fGoodChanceAngle;
}

// A raised shield obstructs every shot. Otherwise one footballer anywhere in front of the mouth is
// enough, team-mates included; the player with the ball is skipped because he stands at the
// triangle's tip and would block himself.
bool CShootSolver::IsShotObstructed(int32_t team, const QvVec3& position) {
    if (IsGoalShut(1 - team)) return true;
    QvVec3 bottom = Flat(Pitch.GetGoalMouthBottomCorner(1 - team)), top = Flat(Pitch.GetGoalMouthTopCorner(1 - team));
    OrderCounterClockwise(position, bottom.x, bottom, top);
    // Outfield players of both sides; the keepers are not looked at.
    return IsBlockedBy(0, 1, true, position, bottom.x, bottom, top) ||
           IsBlockedBy(1, 1, true, position, bottom.x, bottom, top);
}

// He must reach the ball in fewer than 20 frames, on the pitch and near the goal. Blockers are not
// considered here.
bool CShootSolver::CanShootAfterIntercept(int32_t team, int32_t player) {
    if (IsGoalShut(1 - team)) return false;
    QvVec3 at;
    InterceptSolver.GetInterceptPosition(at, team, player);
    if (!Pitch.IsInPlayArea(at)) return false;
    if (InterceptSolver.GetFramesUntilIntercept(team, player) >= c_iMaxFramesToShootAfterIntercept) return false;
    return IsNearOpponentsGoal(team, at);
}

bool CShootSolver::IsNearOpponentsGoal(int32_t team, const QvVec3& position) {
    return Distance2D(position, Pitch.GetGoalCentre(1 - team)) < c_fNearGoal;
}

// Either branch takes two further draws, y and then z, so a call uses three numbers whichever way
// the first one falls. A different count or order would shift what the match's sequence gives
// everyone after it.
void CShootSolver::PickShotTarget(QvVec3& out, int32_t team, bool ownGoal) {
    const int32_t goalTeam = ownGoal ? team : 1 - team;
    if (QvRndFloat(1.0f) < c_fRandomTargetChance)
        PickRandomTargetInGoal(out, goalTeam);
    else
        PickTargetNearPost(out, goalTeam);
}

void CShootSolver::PickRandomTargetInGoal(QvVec3& out, int32_t goalTeam) {
    const QvVec3 bottom = Pitch.GetGoalMouthBottomCorner(goalTeam), top = Pitch.GetGoalMouthTopCorner(goalTeam);
    out.x = BehindGoalLine(bottom.x);
    out.y = QvRndFloatRange(bottom.y, top.y);
    out.z = QvRndFloatRange(10.0f, top.z - 5.0f);
}

void CShootSolver::PickTargetNearPost(QvVec3& out, int32_t goalTeam) {
    const QvVec3 bottom = Pitch.GetGoalMouthBottomCorner(goalTeam), top = Pitch.GetGoalMouthTopCorner(goalTeam);
    out.x = BehindGoalLine(bottom.x);
    // The range runs 50 past the post, so some shots are aimed wide. For a top corner at y 548.64
    // it is 411.48 to 598.64.
    out.y = QvRndFloatRange(top.y - 137.16f, top.y + 50.0f);
    // The post away from the keeper.
    if (PlayerAnim.Pos(goalTeam, 0).y > 0.0f) out.y = -out.y;
    out.z = QvRndFloatRange(5.0f, top.z - 15.0f);
}
