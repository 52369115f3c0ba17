/*
 * Turns the ball's place and possession into a target point for each line-up position, and keeps
 * track of which player holds which position. A player's queries go through his assignment to a
 * position and from there to its target or home zone. UpdatePlayer may swap assignments by
 * comparing weighted distances to those same targets, then may redraw the offset of the position
 * held. Corners and zones live in the team's frame, whereas targets come out in pitch coordinates.
 * Snapshots hold just assignments and offsets, so the geometry has to come from Build or
 * FitToPitch.
 */
#include "AI/Formation/TeamFormation.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "AI/Formation/FormationNeighbours.h"
#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

constexpr const char* c_szFile = "Source\\AI\\Formation\\TeamFormation";

// Team 0 attacks towards +x while the ends are not swapped, team 1 while they are.
bool AttacksTowardsPlusX(int32_t team) { return (team == 1) == Pitch.AreEndsSwapped(); }

float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// By now the five member positions have each drawn an offset, two draws apiece. Reset zeroes the
// offsets but those ten draws stay spent.
ITeamFormation::ITeamFormation(int32_t team) : m_iTeam(team) { Reset(); }

bool ITeamFormation::CheckPlayer(int32_t player, const char* operation) const {
    const bool ok = player >= 0 && player < c_iNumPositions;
    GAME_ASSERT(ok, c_szFile, "[ITeamFormation::%s] iPlayer = %d out of range!", operation, player);
    return ok;
}

void ITeamFormation::Reset() {
    for (int32_t i = 0; i < c_iNumPositions; ++i) {
        m_iPlayerPositionAssignment[i] = i;
        m_Positions[i].m_vOffset.Reset();
    }
}

// An index out of range quietly answers position 0, without a report.
const CStrategicPosition& ITeamFormation::Position(int32_t position) const {
    return m_Positions[position >= 0 && position < c_iNumPositions ? position : 0];
}

int32_t ITeamFormation::GetAssignedPosition(int32_t player) const {
    if (!CheckPlayer(player, "GetAssignedPosition")) return 0;
    return m_iPlayerPositionAssignment[player];
}

// A bad player number is reported and then answered with player 0's target.
QvVec3 ITeamFormation::GetStrategicPosition(int32_t player) const {
    if (!CheckPlayer(player, "GetStrategicPosition")) player = 0;
    return GetPositionTarget(m_iPlayerPositionAssignment[player]);
}

QvVec3 ITeamFormation::GetPositionTarget(int32_t position) const {
    const CStrategicPosition& s = Position(position);
    const QvVec3& ball = Ball.GetPos();
    const float length = Pitch.PlayAreaMaxPos().x - Pitch.PlayAreaMinPos().x;
    const float width = Pitch.PlayAreaMaxPos().y - Pitch.PlayAreaMinPos().y;
    // The ball's place as a share of the play area, 0 to 1 while it is inside. With a length of
    // 10000 and the ball at x = 2500 this is 0.75; a team attacking towards -x sees 0.25.
    float rx = (ball.x + length / 2.0f) / length;
    float ry = (ball.y + width / 2.0f) / width;
    const bool plusX = AttacksTowardsPlusX(m_iTeam);
    if (!plusX) {
        rx = 1.0f - rx;
        ry = 1.0f - ry;
    }
    const int32_t teamWithBall = PlayerAction.m_iTeamWithBall;
    // With -1, when nobody has the ball, the team uses its attack rectangle.
    const bool defending = teamWithBall != m_iTeam && teamWithBall != -1;
    const QvVec3& from = defending ? s.m_vA : s.m_vC;
    const QvVec3& to = defending ? s.m_vB : s.m_vD;
    // The target slides from one corner to the other with the ball: from -1000 to 3000 at a share
    // of 0.25 gives 0.
    QvVec3 target{from.x + (to.x - from.x) * rx, from.y + (to.y - from.y) * ry, 0.0f};
    if (!plusX) {
        target.x = -target.x;
        target.y = -target.y;
    }
    // Added after the turn into pitch coordinates, so an offset points the same way on the pitch
    // whichever end the team attacks. The clamp has to follow, because the offset can push the
    // target out of the play area.
    target += s.m_vOffset.m_v;
    QvVec2 flat{target.x, target.y};
    Pitch.ClampToPlayArea(flat, c_fTargetMargin);
    target.x = flat.x;
    target.y = flat.y;
    if (defending && s.m_bGoalSide) {
        const float goalLineX = Pitch.GetGoalMouthBottomCorner(m_iTeam).x;
        // With the own goal line at -5000, the ball at -3000 and the target at -2500, the target
        // drops back to -3000. This runs after the clamp, so a ball close to the goal line can
        // draw the target inside the margin.
        if (std::fabs(ball.x - goalLineX) < std::fabs(target.x - goalLineX)) target.x = ball.x;
    }
    return target;
}

bool ITeamFormation::IsInHomeZone(int32_t player, const QvVec3& pos) const {
    if (!CheckPlayer(player, "IsInHomeZone")) return false;
    // Home zones are stored in the team's frame, so the point is turned into it first.
    const QvVec3 own = Pitch.OrientVectorForTeam(m_iTeam, pos);
    return Position(m_iPlayerPositionAssignment[player]).m_HomeZone.Contains(own);
}

void ITeamFormation::UpdatePlayer(int32_t player) {
    if (!CheckPlayer(player, "UpdatePlayer")) return;
    if (QvRndFloat(1.0f) < c_fSwapChance) TrySwaps(player);
    // The draw stands before the DebugFreeze test so that freezing does not skip it. The offset
    // redrawn is that of the position held after any swap above.
    if (QvRndFloat(1.0f) < c_fNewOffsetChance && !DebugFreeze)
        m_Positions[m_iPlayerPositionAssignment[player]].m_vOffset.Randomize();
}

void ITeamFormation::TrySwaps(int32_t p) {
    // Player 0 is never taken as the partner q.
    for (int32_t q = 1; q < c_iNumPositions; ++q) {
        if (q == p) continue;
        // References into the table: a swap takes effect at once, and the next partner is compared
        // with p's new position.
        int32_t& sq = m_iPlayerPositionAssignment[q];
        int32_t& sp = m_iPlayerPositionAssignment[p];
        const float keep = SwapValue(q, p, sq, sp);
        const float swapped = SwapValue(q, p, sp, sq);
        // A tie keeps the present assignment.
        if (swapped > keep) std::swap(sq, sp);
    }
}

float ITeamFormation::WeightedDistanceSq(int32_t player, int32_t position) const {
    // The distance is squared, so the weight of 7 acts on the square: 100 units away counts 10000
    // for a player on his way and 70000 for one who is not.
    const float d = DistanceSq2D(PlayerAnim.Pos(m_iTeam, player), GetPositionTarget(position));
    const bool light = FormationNeighbours.IsMovingToStrategicPosition(m_iTeam, player) &&
                       !FormationNeighbours.IsPickedByDebugMouseTool(m_iTeam, player);
    return light ? d : d * c_fNotMovingWeight;
}

// Higher when the two players stand nearer their positions' targets.
float ITeamFormation::SwapValue(int32_t i, int32_t j, int32_t si, int32_t sj) const {
    // Squared distances summing to 500 give 0.002 and to 250 give 0.004, so the pairing with the
    // smaller sum wins.
    const float di = WeightedDistanceSq(i, si);
    const float dj = WeightedDistanceSq(j, sj);
    return 1.0f / (dj + di);
}

void ITeamFormation::Write(CRobustSnapshot& snapshot) {
    for (int32_t assignment : m_iPlayerPositionAssignment) snapshot.WriteInt(assignment);
    for (CStrategicPosition& p : m_Positions) p.m_vOffset.Write(snapshot);
}

void ITeamFormation::Read(CRobustSnapshot& snapshot) {
    // An assignment indexes the positions.
    for (int32_t& assignment : m_iPlayerPositionAssignment) snapshot.ReadInt(assignment, 0, c_iNumPositions - 1);
    for (CStrategicPosition& p : m_Positions) p.m_vOffset.Read(snapshot);
}

// The prefix passed in is not used; the offsets get one built from the team number.
bool ITeamFormation::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = true;
    for (int32_t i = 0; i < c_iNumPositions; ++i) {
        char label[64];
        std::snprintf(label, sizeof label, "<StrategicPos> m_iPlayerPositionAssignment[%d]: ", i);
        if (!CompareSnapShotInt(snapshot, m_iPlayerPositionAssignment[i], nullptr, label)) same = false;
    }
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "<AI>%d<StrategicPos> ", m_iTeam);
    for (int32_t i = 0; i < c_iNumPositions; ++i) {
        if (m_Positions[i].m_vOffset.Compare(snapshot, prefix)) continue;
        char line[32];
        // The number printed is the index of the position whose offset differs, not the player
        // assigned to it.
        std::snprintf(line, sizeof line, "   player id = %d", i);
        PrintSnapShotCompareLine(line);
        same = false;
    }
    return same;
}
