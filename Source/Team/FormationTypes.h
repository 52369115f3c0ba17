#pragma once
// Each team's formation type and the start positions it gives the players,
// in the team's frame (the team attacks towards +x), not scaled with the
// pitch.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CFormationTypes {
public:
    static constexpr int32_t c_iNumFormationTypes = 5;

    static bool IsValidFormationType(int32_t type);

    // A type outside the table (as "Game.set" may hold) is refused: the
    // answer is false and the team keeps its type.
    bool SetHomeTeamFormationType(int32_t type);
    bool SetAwayTeamFormationType(int32_t type);
    bool SetFormationType(int32_t iTeam, int32_t type);
    int32_t HomeTeamFormationType() const { return m_iHomeTeamFormationType; }
    int32_t AwayTeamFormationType() const { return m_iAwayTeamFormationType; }
    // Both back to 0 (when the match rules arrive).
    void ResetFormationTypes();

    QvVec2 GetPlayerPos2D(int32_t iTeam, int32_t iPlayer) const;
    // The same in pitch coordinates for the team and the current ends; z 0.
    QvVec3 GetPlayerPitchPos(int32_t iTeam, int32_t iPlayer) const;

private:
    int32_t m_iHomeTeamFormationType = 0;
    int32_t m_iAwayTeamFormationType = 0;
};

extern CFormationTypes FormationTypes;
