/*
 * Owns the plays of one restart state and passes each request on to the play with the given index.
 * Plays enter only through AddPlay, which the derived constructors call, and an index is their
 * order of adding, from 0. The requests check their index first, since the vector itself checks
 * nothing.
 */
#include "RestartPlays/SetPlays/CPlaySetBase.h"

#include <cstddef>

#include "MatchCore/MatchState/GameAssert.h"

// Deleting through IPlay works because its destructor is virtual. Copying is disabled, as two sets
// would delete the same plays.
CPlaySetBase::~CPlaySetBase() {
    for (IPlay* play : m_Plays) delete play;
}

void CPlaySetBase::AddPlay(IPlay* play) {
    if (play) m_Plays.push_back(play);
}

// Unlike the requests below, a bad index here is answered with null and not reported.
IPlay* CPlaySetBase::Play(int32_t play) const {
    return play >= 0 && play < GetNumPlaysAvailable() ? m_Plays[(std::size_t)play] : nullptr;
}

bool CPlaySetBase::IsValidPlay(int32_t play, const char* operation) const {
    const bool valid = play >= 0 && play < GetNumPlaysAvailable();
    GAME_ASSERT(valid, m_szFile, "<%s::%s>:invalid play index", m_szClassName, operation);
    return valid;
}

void CPlaySetBase::AssignPlayersToKeyPositionsForPlay(int32_t play) {
    if (IsValidPlay(play, "AssignPlayersToKeyPositionsForPlay"))
        m_Plays[(std::size_t)play]->AssignPlayersToKeyPositions();
}

QvVec3& CPlaySetBase::GetPlayerPosForPlayNum(QvVec3& out, int32_t team, int32_t player, int32_t play) {
    const bool validPlay = IsValidPlay(play, "GetPlayerPosForPlayNum");
    const bool validTeam = team >= 0 && team < 2;
    const bool validPlayer = player >= 0 && player < 5;
    GAME_ASSERT(validTeam, m_szFile, "<%s::GetPlayerPosForPlayNum>:invalid team index", m_szClassName);
    GAME_ASSERT(validPlayer, m_szFile, "<%s::GetPlayerPosForPlayNum>:invalid player index", m_szClassName);
    if (!validPlay || !validTeam || !validPlayer) {
        out = {0.0f, 0.0f, 0.0f};
        return out;
    }
    return m_Plays[(std::size_t)play]->GetPlayerPos(out, team, player);
}

void CPlaySetBase::InitializeAIPlayersWithSetPlaySkills(int32_t play) {
    if (IsValidPlay(play, "InitializeAIPlayersWithSetPlaySkills"))
        m_Plays[(std::size_t)play]->InitializeAIPlayersWithSetPlaySkills();
}
