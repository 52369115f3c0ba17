/*
 * Judges passes from where the active opponents stand at the moment of the call. Ground passes are
 * tested against a wedge that starts at the passer and widens towards the target, chips by length
 * and landing space, and RatePassLane grades cover by angle. Callers of CanPassBetweenPositions
 * must flatten their points first, as CanPassFromPositionToPlayer does.
 */
#include "AI/Solvers/PassSolver.h"

#include "AI/Solvers/SolverGeometry.h"
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"
#include "AI/common/QvUtilityFuncs.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAction/Dribble.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

using namespace SolverGeometry;

namespace {

const char* const c_szFile = "Source\\AI\\Solvers\\PassSolver";

constexpr float c_fReceiverSearchRadius = 1371.6f; // 15 yards
constexpr float c_fLaneHalfWidth = 914.4f;         // the wedge is 20 yards wide at the target
constexpr float c_fCloseToPasser = 548.64f;        // 6 yards
constexpr float c_fMinChip = 1828.8f;              // 20 yards
constexpr float c_fMaxChip = 4114.8f;              // 45 yards
constexpr float c_fChipLandingClear = 914.4f;      // 10 yards
constexpr float c_fShortLeadPass = 457.2f;
constexpr float c_fMinLead = 182.88f;
constexpr float c_fMaxLead = 731.52f;
constexpr float c_fFullLeadPass = 2743.2f;
constexpr float c_fNarrowLaneAngle = 0.2617994f; // 15 degrees
constexpr float c_fWideLaneAngle = 0.41887903f;  // 24 degrees

} // namespace

int32_t CPassSolver::FindReceiverNearPosition(int32_t team, int32_t excludedPlayer, const QvVec3& position) {
    if (team < 0 || team > 1) return -1;
    int32_t best = -1;
    // Starting from the search radius makes it the limit as well. The strict comparison keeps the
    // lower-numbered player on a tie.
    float bestDist = c_fReceiverSearchRadius;
    for (int32_t p = 0; p < 5; ++p) {
        if (p == excludedPlayer || !IsPlayerActive(team, p)) continue;
        const float d = Distance2D(PlayerAnim.Pos(team, p), position);
        if (d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}

bool CPassSolver::CanPassBetweenPositions(const QvVec3& vFrom, const QvVec3& vTo, int32_t team) {
    GAME_ASSERT((IsEqual(vFrom.z, 0.0f) && IsEqual(vTo.z, 0.0f)), c_szFile,
                "<CPassSolver::CanPassBetweenPositions> : z values not zero");
    // The offset is applied to both sides of the target only, so the lane is a triangle with its
    // tip at the passer; halfway along, it is 457.2 to either side.
    const QvVec3 w = EdgeNormal2D(vFrom, vTo) * c_fLaneHalfWidth;
    // Counter-clockwise: the right-hand side of the lane first.
    const QvVec3 right = vTo + w, left = vTo - w;
    const QvVec3 along = Normalized(vTo - vFrom);
    const int32_t other = 1 - team;
    for (int32_t p = 4; p >= 0; --p) {
        if (!IsPlayerActive(other, p)) continue;
        const QvVec3 o = Flat(PlayerAnim.Pos(other, p));
        // Right beside the passer and anywhere ahead of him, he reaches the
        // ball before it has left the wedge's narrow end.
        if (IsWithinDistance(o, vFrom, c_fCloseToPasser) && QvVec3Dot(along, Normalized(o - vFrom)) > 0.0f)
            return false;
        // An opponent blocks from twice his sticky-ball radius outside the wedge, so players just
        // beside the lane count as well.
        const float reach = 2.0f * CDribble::GetStickyBallRadius(other, p);
        if (DoesCircleIntersectTriangle(o, reach, vFrom, right, left, true)) return false;
    }
    return true;
}

// The length must lie strictly between the two limits. Only the landing point is checked for
// opponents; those under the flight do not matter.
bool CPassSolver::CanChipBetweenPositions(const QvVec3& from, const QvVec3& to, int32_t team) {
    const float d = Distance2D(from, to);
    return c_fMinChip < d && d < c_fMaxChip && IsPosClearOfOpponents(team, c_fChipLandingClear, to);
}

// The lead is about 0.267 of the distance, held between the limits: 182.88 up to a pass of 685.8,
// 365.76 at 1371.6, and 731.52 from 2743.2 on.
float CPassSolver::GetLeadDistance(float distance) {
    if (distance <= c_fShortLeadPass) return c_fMinLead;
    const float lead = distance * c_fMaxLead / c_fFullLeadPass;
    return lead < c_fMinLead ? c_fMinLead : lead > c_fMaxLead ? c_fMaxLead : lead;
}

// The smallest angle between an opponent and the line decides the grade, and a higher grade means
// closer cover. For an opponent 1000 along the line, 200 to the side is about 11 degrees and gives
// 4, 400 is about 22 degrees and gives 2, and 500 is about 27 degrees and gives 1.
int32_t CPassSolver::RatePassLane(int32_t team, int32_t player, const QvVec3& target) {
    const QvVec3 from = Flat(PlayerAnim.Pos(team, player));
    const float d = Distance2D(from, target);
    const QvVec3 u = Normalized(target - from);
    const float narrow = QvCos(c_fNarrowLaneAngle), wide = QvCos(c_fWideLaneAngle);
    const int32_t other = 1 - team;
    // Starting at 0 leaves out opponents level with or behind the player, whose cosine is not
    // positive.
    float best = 0.0f;
    for (int32_t p = 4; p >= 0; --p) {
        if (!IsPlayerActive(other, p)) continue;
        const QvVec3 o = Flat(PlayerAnim.Pos(other, p));
        // Only an opponent the ball reaches before the target covers the lane.
        if (!(d > Distance2D(from, o))) continue;
        const float k = QvVec3Dot(Normalized(o - from), u);
        if (k > best) {
            best = k;
            if (k > narrow) return 4;
        }
    }
    return wide < best && best < narrow ? 2 : 1;
}

bool CPassSolver::CanPassFromPositionToPlayer(const QvVec3& position, int32_t team, int32_t player) {
    return CanPassBetweenPositions(Flat(position), Flat(PlayerAnim.Pos(team, player)), team);
}
