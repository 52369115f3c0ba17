/*
 * Decides who goes where at a restart whose play works with key positions. Assigning empties the
 * shared lists, lets the derived play fill them with places, picks a player for each place and
 * last adds entries for defenders still standing where they are excluded. GetPlayerPos then only
 * looks the result up, so it must be asked after assigning. The team with the ball in PlayerAction
 * decides which list belongs to which team and must not change in between.
 */
#include "RestartPlays/SetPlays/CRestartPlayBase.h"

#include <cfloat>

#include "AI/zones/CExclusionZones.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

namespace {

constexpr const char* c_szFile = "Source\\RestartPlays\\SetPlays\\CRestartPlayBase";

QvVec3 GroundPos(int32_t team, int32_t player) {
    const QvVec3 p = PlayerAnim.Pos(team, player);
    return {p.x, p.y, 0.0f};
}

bool IsTaker(int32_t team, int32_t player) {
    return team == PlayerAction.m_iTeamWithBall && player == PlayerAction.m_iActionPlayer;
}

// An entry is filled before the next one is chosen, so a player already picked fails
// IsPlayerEligible for the later places. A place nobody can take is left at -1 and marks no
// participant.
void ChoosePlayers(CKeyPositionList& list, int32_t team) {
    for (SKeyPosition& entry : list) {
        entry.m_iPlayer = CRestartPlayBase::ChooseKeyPositionPlayer(list, team, entry);
        if (entry.m_iPlayer >= 0) RestartPlays.AddPlayerToParticipatingPlayers(team, entry.m_iPlayer);
    }
}

} // namespace

void CRestartPlayBase::AssignPlayersToKeyPositions() {
    AttackKeyPositions.clear();
    DefenceKeyPositions.clear();
    BuildKeyPositions();
    const int32_t withBall = PlayerAction.m_iTeamWithBall;
    ChoosePlayers(AttackKeyPositions, withBall);
    ChoosePlayers(DefenceKeyPositions, 1 - withBall);
    // Runs last because it takes only defenders who got no place; they are not marked as
    // participants here.
    AddDisplacedDefenders();
}

bool CRestartPlayBase::IsPlayerEligible(const CKeyPositionList& list, int32_t team, int32_t player) {
    if (!IsPlayerActive(team, player)) return false;
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return false;
    if (SetPlayNeighbours.IsPlayerFrozen(team, player)) return false;
    if (IsTaker(team, player)) return false;
    for (const SKeyPosition& e : list)
        if (e.m_iPlayer == player) return false;
    return true;
}

// The loops start at 1, so the keeper is never sent to a key position. The first two passes ignore
// where the entry lies and take the lowest-numbered match; only the last one measures distance.
int32_t CRestartPlayBase::ChooseKeyPositionPlayer(const CKeyPositionList& list, int32_t team,
                                                  const SKeyPosition& entry) {
    for (int32_t p = 1; p < 5; ++p)
        if (IsPlayerEligible(list, team, p) && !Pitch.IsInPlayArea(GroundPos(team, p))) return p;
    for (int32_t p = 1; p < 5; ++p)
        if (IsPlayerEligible(list, team, p) && ExclusionZones.IsExcluded(team, p, GroundPos(team, p))) return p;
    int32_t nearest = -1;
    float nearestDistSq = FLT_MAX;
    for (int32_t p = 1; p < 5; ++p) {
        if (!IsPlayerEligible(list, team, p)) continue;
        const QvVec3 pos = PlayerAnim.Pos(team, p);
        const float dx = entry.m_vPos.x - pos.x;
        const float dy = entry.m_vPos.y - pos.y;
        const float d = dx * dx + dy * dy;
        // Squared distances give the same order as real ones without a root, and the strict
        // comparison keeps the lower number on a tie.
        if (d < nearestDistSq) {
            nearestDistSq = d;
            nearest = p;
        }
    }
    return nearest;
}

void CRestartPlayBase::AddDisplacedDefenders() {
    const int32_t defenders = 1 - PlayerAction.m_iTeamWithBall;
    const QvVec3& r = GamePlayState.RestartPos();
    for (int32_t p = 1; p < 5; ++p) {
        if (!IsPlayerEligible(DefenceKeyPositions, defenders, p)) continue;
        const QvVec3 pos = GroundPos(defenders, p);
        if (!ExclusionZones.IsExcluded(defenders, p, pos)) continue;
        QvVec3 d;
        // The defender is moved along the line from the restart position through him: with the
        // restart at (0, 0) and him at (300, 400) the direction is (0.6, 0.8) and his place about
        // (438.9, 585.2).
        QvVec3Normalize(d, {pos.x - r.x, pos.y - r.y, 0.0f});
        DefenceKeyPositions.push_back(
            {{r.x + c_fDisplacedDefenderDistance * d.x, r.y + c_fDisplacedDefenderDistance * d.y, r.z}, p});
    }
}

QvVec3& CRestartPlayBase::GetPlayerPos(QvVec3& out, int32_t team, int32_t player) {
    const int32_t withBall = PlayerAction.m_iTeamWithBall;
    // The taker is refused by IsPlayerEligible and so has no entry; he is answered before the
    // search.
    if (IsTaker(team, player)) {
        out = GetPositionOfActivePlayer();
        return out;
    }
    for (const SKeyPosition& e : team == withBall ? AttackKeyPositions : DefenceKeyPositions)
        if (e.m_iPlayer == player) {
            out = e.m_vPos;
            return out;
        }
    out = PlayerAnim.Pos(team, player);
    return out;
}

QvVec3 CRestartPlayBase::GetPositionOfActivePlayer() {
    const QvVec3& r = GamePlayState.RestartPos();
    switch (GamePlayState.State()) {
    case eGamePlay_ThrowIn:
        // Moves away from the pitch on the side where the ball lies: y = -3400 gives -3475, y =
        // 3400 gives 3475.
        return {r.x, r.y < 0.0f ? r.y - c_fThrowInTakerDistance : r.y + c_fThrowInTakerDistance, r.z};
    case eGamePlay_Corner: return {r.x, r.y < 0.0f ? r.y - c_fCornerTakerDistance : r.y + c_fCornerTakerDistance, r.z};
    default:
        GameAssertFailed(c_szFile, __LINE__, "false",
                         "<CRestartPlayBase::GetPositionOfActivePlayer>: no position specified for active player");
        return {0.0f, 0.0f, 0.0f};
    }
}

bool CRestartPlayBase::IsPlayerAssigned(int32_t team, int32_t player) const {
    for (const SKeyPosition& e : team == PlayerAction.m_iTeamWithBall ? AttackKeyPositions : DefenceKeyPositions)
        if (e.m_iPlayer == player) return true;
    return false;
}

void CRestartPlayBase::ResetPlay() {
    AttackKeyPositions.clear();
    DefenceKeyPositions.clear();
}
