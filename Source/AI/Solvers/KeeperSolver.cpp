/*
 * Works out goalkeeper judgements afresh on each call from the ball's current and predicted path,
 * the footballers' positions and the pitch's goal corners. One set of formulas serves both teams:
 * the goal is looked up by team, and OrientForTeam turns a forward offset into the team's own
 * direction of play. Comparisons are made in the pitch plane, mostly on squared distances. Only
 * EnforceHumanKeeperPenaltyArea acts on the match, through the KeeperSolverNeighbours table; the
 * rest just answer.
 */
#include "AI/Solvers/KeeperSolver.h"

#include <cfloat>
#include <initializer_list>

#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"

using namespace SolverGeometry;

SKeeperSolverNeighbours KeeperSolverNeighbours;

namespace {

constexpr float c_fMinTendGoalDistance = 182.88f; // 2 yards
constexpr float c_fTendGoalBeyondPost = 91.44f;   // the farthest is a yard more than the goal's half-width
constexpr float c_fTendGoalHalving = 274.32f;     // half the standard goal's half-width
constexpr float c_fDefaultDistance = 228.6f;      // 2.5 yards in front of the goal
constexpr float c_fCentralBand = 2286.0f;         // 25 yards either side of the long axis
constexpr float c_fGoalLineWidening = 914.4f;     // 10 yards either side of the goal mouth
constexpr float c_fNearGoal = 1828.8f;            // 20 yards
constexpr float c_fSquareHalfSide = 182.88f;      // a 4-yard square
constexpr int32_t c_iCurveStep = 10;

// The smallest squared pitch-plane distance to the point among the team's
// outfield players who are farther from the keeper than the point is.
float NearestBeyondKeeperSq(int32_t team, const QvVec3& keeper, float keeperToPointSq, const QvVec3& point) {
    // FLT_MAX stays as the answer when no outfield player qualifies, so such a team loses every
    // comparison against one that has a candidate.
    float nearest = FLT_MAX;
    for (int32_t p = 1; p < 5; ++p) {
        const QvVec3& at = PlayerAnim.Pos(team, p);
        if (!(DistanceSq2D(keeper, at) > keeperToPointSq)) continue;
        const float d = DistanceSq2D(at, point);
        if (d < nearest) nearest = d;
    }
    return nearest;
}

} // namespace

// The keeper stands on the line from the goal centre to the ball, at a share of the ball's
// distance that is then clamped. With a half-width of 548.64 the share is 0.5 and the limits are
// 182.88 and 640.08: a ball 1000 away puts him 500 out, one 2000 away 640.08, one 300 away 182.88.
void GetKeeperTendGoalPosition(QvVec3& out, int32_t keeperTeam) {
    const QvVec3 goal = Pitch.GetGoalCentre(keeperTeam);
    // The corner's y serves as the half-width, which relies on the goal being centred on y 0 with
    // this corner on the positive side.
    const float halfWidth = Pitch.GetGoalMouthTopCorner(keeperTeam).y;
    const QvVec3& ball = Ball.GetPos();
    float r = IsBallOffPitch() ? c_fMinTendGoalDistance
                               : Distance2D(goal, ball) * (1.0f - c_fTendGoalHalving / halfWidth);
    const float farthest = halfWidth + c_fTendGoalBeyondPost;
    r = r < c_fMinTendGoalDistance ? c_fMinTendGoalDistance : r > farthest ? farthest : r;
    // A ball exactly above the goal centre has no direction; the normalised vector stays zero and
    // the keeper is sent to the centre itself.
    out = goal + Normalized(Flat(ball - goal)) * r;
}

void GetKeeperDefaultPosition(QvVec3& out, int32_t keeperTeam) {
    out = Pitch.GetGoalCentre(keeperTeam) + OrientForTeam(keeperTeam, {c_fDefaultDistance, 0.0f, 0.0f});
}

void GetOwnGoalCentre(QvVec3& out, int32_t team) { out = Pitch.GetGoalCentre(team); }

// Measured along x only, so an opponent out by the touchline counts as much as a central one.
// Player 0, the other keeper, is included.
float GetNearestOpponentGoalLineDistance(int32_t keeperTeam) {
    const float goalX = Pitch.GetGoalMouthTopCorner(keeperTeam).x;
    float nearest = FLT_MAX;
    for (int32_t p = 0; p < 5; ++p) {
        const float d = Abs(PlayerAnim.Pos(1 - keeperTeam, p).x - goalX);
        if (d < nearest) nearest = d;
    }
    return nearest;
}

// Players closer to the keeper than the point is are left out on both sides. A tie, or no
// candidate in either team, gives false.
bool AreTeamMatesNearerToPoint(int32_t team, const QvVec3& point) {
    const QvVec3 keeper = Flat(PlayerAnim.Pos(team, 0));
    const float keeperToPointSq = DistanceSq2D(keeper, point);
    return NearestBeyondKeeperSq(1 - team, keeper, keeperToPointSq, point) >
           NearestBeyondKeeperSq(team, keeper, keeperToPointSq, point);
}

// True when no outfield player of the team is nearer his own goal than the ball, measured along x.
// A ball level with the last defender still counts as behind.
bool IsBallBehindDefenceCentrally(int32_t team) {
    const QvVec3& ball = Ball.GetPos();
    if (Abs(ball.y) > c_fCentralBand) return false;
    const bool attacksPlusX = OrientForTeam(team, {1.0f, 0.0f, 0.0f}).x > 0.0f;
    for (int32_t p = 1; p < 5; ++p) {
        const float x = PlayerAnim.Pos(team, p).x;
        if (attacksPlusX ? ball.x > x : x > ball.x) return false;
    }
    return true;
}

bool DoesBallTrajectoryIntersectGoalLine(int32_t team) {
    if (GamePlayState.State() != eGamePlay_InPlay) return false;
    // Only a path that ends out of play can cross the goal line for good.
    if (Pitch.IsInPlayArea(Ball.GetFuturePos(99))) return false;
    // The tested line reaches past both posts, so a ball going narrowly wide counts too: a
    // half-width of 548.64 becomes 1463.04 on each side.
    QvVec3 low = Pitch.GetGoalMouthBottomCorner(team), high = Pitch.GetGoalMouthTopCorner(team);
    low.y -= c_fGoalLineWidening;
    high.y += c_fGoalLineWidening;
    if (Ball.IsCurving()) {
        // A bent path is followed in chords of ten frames (0 to 10, 10 to 20 and so on), since one
        // straight segment from start to end would cut across the bend. The bound keeps the index
        // below 100.
        for (int32_t i = 0; i + c_iCurveStep < 100; i += c_iCurveStep)
            if (DoSegmentsIntersect(Ball.GetFuturePos(i), Ball.GetFuturePos(i + c_iCurveStep), low, high)) return true;
        return false;
    }
    if (IsBallOffPitch()) return false;
    return DoSegmentsIntersect(Ball.GetPos(), Ball.GetFuturePos(99), low, high);
}

bool IsBallWithinDistanceOfGoal(int32_t team, float distance) {
    return Distance2D(Ball.GetPos(), Pitch.GetGoalCentre(team)) < distance;
}

bool IsBallNearGoal(int32_t team) { return Distance2D(Ball.GetFuturePos(0), Pitch.GetGoalCentre(team)) < c_fNearGoal; }

// Behind means more than 90 degrees from where the keeper faces now. A ball predicted exactly on
// him gives a zero vector, a dot product of 0 and so false.
bool IsBallPredictedBehindKeeper(int32_t team, int32_t frame) {
    const QvVec3 toBall = Normalized(Flat(Ball.GetFuturePos(frame) - PlayerAnim.Pos(team, 0)));
    return QvVec3Dot(toBall, PlayerAnim.CurrentFacingDir(team, 0)) < 0.0f;
}

bool IsPlayerSquareInPenaltyArea(int32_t team, int32_t player) {
    const QvVec3& at = PlayerAnim.Pos(team, player);
    for (float dx : {-c_fSquareHalfSide, c_fSquareHalfSide})
        for (float dy : {-c_fSquareHalfSide, c_fSquareHalfSide})
            if (!Pitch.IsInPenaltyArea(team, {at.x + dx, at.y + dy, 0.0f})) return false;
    return true;
}

// Whether he holds the ball is not asked here, so true says only that he is human-controlled and
// outside his area.
bool EnforceHumanKeeperPenaltyArea(int32_t team) {
    if (!MultiHumanControl.IsControlled(team, 0) || Pitch.IsInPenaltyArea(team, PlayerAnim.Pos(team, 0))) return false;
    KeeperSolverNeighbours.ReleaseBallOutsideArea(team);
    return true;
}
