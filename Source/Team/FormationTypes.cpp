/*
 * Holds one formation type per team and turns it, with a player number, into a start position from
 * a constant table. The setters all pass through SetFormationType, and GetPlayerPitchPos builds on
 * GetPlayerPos2D. Types 1 to 4 hold equal positions; type 0 differs only in player 0, who stands
 * at x -4000 instead of -3500.
 */
#include "Team/FormationTypes.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Team/Team.h"

CFormationTypes FormationTypes;

namespace {

constexpr const char* c_szFile = "Source\\Team\\FormationTypes";

// [type][player] in the team's frame.
constexpr QvVec2 c_StartPositions[CFormationTypes::c_iNumFormationTypes][Team_c_iMaxPlayers] = {
    {{-4000.0f, 0.0f}, {-2083.1f, -1200.0f}, {-2083.1f, 1200.0f}, {-666.6f, -800.0f}, {-666.6f, 800.0f}},
    {{-3500.0f, 0.0f}, {-2083.1f, -1200.0f}, {-2083.1f, 1200.0f}, {-666.6f, -800.0f}, {-666.6f, 800.0f}},
    {{-3500.0f, 0.0f}, {-2083.1f, -1200.0f}, {-2083.1f, 1200.0f}, {-666.6f, -800.0f}, {-666.6f, 800.0f}},
    {{-3500.0f, 0.0f}, {-2083.1f, -1200.0f}, {-2083.1f, 1200.0f}, {-666.6f, -800.0f}, {-666.6f, 800.0f}},
    {{-3500.0f, 0.0f}, {-2083.1f, -1200.0f}, {-2083.1f, 1200.0f}, {-666.6f, -800.0f}, {-666.6f, 800.0f}},
};

} // namespace

bool CFormationTypes::IsValidFormationType(int32_t type) { return type >= 0 && type < c_iNumFormationTypes; }

bool CFormationTypes::SetHomeTeamFormationType(int32_t type) { return SetFormationType(CTeam::eHome, type); }

bool CFormationTypes::SetAwayTeamFormationType(int32_t type) { return SetFormationType(CTeam::eAway, type); }

bool CFormationTypes::SetFormationType(int32_t iTeam, int32_t type) {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile,
                "[CFormationTypes::SetFormationType] iTeam = %d out of range!", iTeam);
    // A bad team is asserted and then refused here, while a bad type is refused without an assert.
    // The check must come before the assignment below, which treats any team other than home as
    // away.
    if (iTeam < 0 || iTeam >= CTeam::eNumberOf || !IsValidFormationType(type)) return false;
    (iTeam == CTeam::eHome ? m_iHomeTeamFormationType : m_iAwayTeamFormationType) = type;
    return true;
}

void CFormationTypes::ResetFormationTypes() {
    m_iHomeTeamFormationType = 0;
    m_iAwayTeamFormationType = 0;
}

QvVec2 CFormationTypes::GetPlayerPos2D(int32_t iTeam, int32_t iPlayer) const {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile,
                "[CFormationTypes::GetPlayerPos2D] iTeam = %d out of range!", iTeam);
    GAME_ASSERT(iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers, c_szFile,
                "[CFormationTypes::GetPlayerPos2D] iPlayer = %d out of range!", iPlayer);
    if (iTeam < 0 || iTeam >= CTeam::eNumberOf || iPlayer < 0 || iPlayer >= Team_c_iMaxPlayers) return {0.0f, 0.0f};
    // The type needs no range check here: both fields start at 0 and are written only by the reset
    // and by SetFormationType, which lets through 0 to 4.
    const int32_t type = iTeam == CTeam::eHome ? m_iHomeTeamFormationType : m_iAwayTeamFormationType;
    return c_StartPositions[type][iPlayer];
}

QvVec3 CFormationTypes::GetPlayerPitchPos(int32_t iTeam, int32_t iPlayer) const {
    const QvVec2 pos = GetPlayerPos2D(iTeam, iPlayer);
    // With type 0, player 1 enters this call as (-2083.1, -1200, 0) for either team; only the
    // orientation tells the two sides apart.
    return Pitch.OrientVectorForTeam(iTeam, {pos.x, pos.y, 0.0f});
}
