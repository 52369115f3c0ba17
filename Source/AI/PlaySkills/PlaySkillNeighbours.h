#pragma once
// What the playing skills ask of modules not built yet: the pass requests,
// the player switch's hold on the keeper, the intercept disk, the move-to
// marker and the pitch lines. Until an entry is filled each call is nothing
// (nobody requests a pass, no human holds the keeper, nothing is shown).
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

struct SPlaySkillNeighbours {
    ZENTRO_SEAM_TABLE(PlaySkillNeighbours);

    // CPassRequestor::IsPlayerRequestingAPass.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerRequestingAPass);
    // CPassRequestor::GetPlayersRequestingPass: the team's requesters in
    // index order into players (room for five); answers how many.
    ZENTRO_SEAM(int32_t(int32_t team, int32_t* players), GetPlayersRequestingPass);

    // CPlayerSwitch::m_iPlayerControllingGK of the team (unfilled: -1 is
    // answered by the wrapper below) and its release after the kick-out.
    ZENTRO_SEAM(int32_t(int32_t team), GetPlayerControllingGK);
    ZENTRO_SEAM(void(int32_t team), ReleasePlayerControllingGK);

    // CInterceptDisk::ShowAt, CInterceptDisk::Hide.
    ZENTRO_SEAM(void(int32_t team, int32_t player, const QvVec3& pos), ShowInterceptDisk);
    ZENTRO_SEAM(void(int32_t team, int32_t player), HideInterceptDisk);
    // CMoveToDisk::SetTarget, CMoveToDisk::ClearTarget.
    ZENTRO_SEAM(void(int32_t team, int32_t player, const QvVec3& pos), ShowMoveToMarker);
    ZENTRO_SEAM(void(int32_t team, int32_t player), HideMoveToMarker);
    // CPitchLine::AddLine.
    ZENTRO_SEAM(void(const QvVec3& from, const QvVec3& to, uint32_t colour), AddPitchLine);
};

extern SPlaySkillNeighbours PlaySkillNeighbours;

// The human controlling the team's keeper through a switch; -1 when none
// (also while the switch is not linked).
inline int32_t PlayerControllingGK(int32_t team) {
    return PlaySkillNeighbours.GetPlayerControllingGK ? PlaySkillNeighbours.GetPlayerControllingGK(team) : -1;
}
