#include "AI/Solvers/PassSolver.h"

#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr float c_fReceiverSearchRadius = 1371.6f; // 15 yards

} // namespace

int32_t CPassSolver::FindReceiverNearPosition(int32_t team, int32_t excludedPlayer, const QvVec3& position) {
    if (team < 0 || team > 1) return -1;
    int32_t best = -1;
    float bestDist = c_fReceiverSearchRadius;
    for (int32_t p = 0; p < 5; ++p) {
        if (p == excludedPlayer || !IsPlayerActive(team, p)) continue;
        const QvVec3& at = PlayerAnim.Pos(team, p);
        const float dx = at.x - position.x, dy = at.y - position.y;
        const float d = QvSqrt(dx * dx + dy * dy);
        if (d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}

// SKELETON: the lane questions come with the solver's own work.
bool CPassSolver::CanPassBetweenPositions(const QvVec3&, const QvVec3&, int32_t) { return false; }
bool CPassSolver::CanChipBetweenPositions(const QvVec3&, const QvVec3&, int32_t) { return false; }
float CPassSolver::GetLeadDistance(float) { return 182.88f; }
int32_t CPassSolver::RatePassLane(int32_t, int32_t, const QvVec3&) { return 1; }
bool CPassSolver::CanPassFromPositionToPlayer(const QvVec3&, int32_t, int32_t) { return false; }
