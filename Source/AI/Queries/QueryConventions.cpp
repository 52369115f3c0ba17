/*
 * Gives the queries one shared way to read the match, so that they agree on where a player is, how
 * far apart two points are and which end a team attacks. The player and ball helpers forward to
 * the module that owns the value and keep no copy here.
 */
#include "AI/Queries/QueryConventions.h"

#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace Queries {

float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Distance2D(const QvVec3& a, const QvVec3& b) { return QvSqrt(DistanceSq2D(a, b)); }

CTeamPlayer& Player(int32_t team, int32_t player) { return CZentroAI::GetInstance().GetPlayer(team, player); }

QvVec3 Position(int32_t team, int32_t player) { return PlayerAnim.Pos(team, player); }

QvVec3 FuturePosition(int32_t team, int32_t player) { return Player(team, player).GetFuturePosition(c_iFutureFrames); }

QvVec3 StrategicPosition(int32_t team, int32_t player) { return Player(team, player).GetStrategicPosition(); }

float SpaceDistance(int32_t team, int32_t player) { return PlayerTraits.GetDirectionOffset(team, player); }

QvVec3 BallPosition() { return Ball.GetPos(); }

bool IsBallControlled() { return Ball.IsAnimated(); }

// The lead is worked out from the distance to base, not to the finished target, so one step is
// enough. Direction is not normalised here: its length scales the lead.
QvVec3 LeadTarget(const QvVec3& passerPoint, const QvVec3& base, const QvVec3& direction) {
    return base + direction * CPassSolver::GetLeadDistance(Distance2D(passerPoint, base));
}

bool AttacksPlusX(int32_t team) { return (team == 0) != Pitch.AreEndsSwapped(); }

} // namespace Queries

SQueryNeighbours QueryNeighbours;
