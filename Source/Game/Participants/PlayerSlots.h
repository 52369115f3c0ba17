#pragma once
// STAND-IN: the least player abilities (whole numbers, base 50), until the
// abilities and statistics exist.
// The least the slots need of the players' per-slot records: each slot's
// kind, the attributes a kind sets (name, player id, power-ups, avatar) and
// the abilities. Index [team][player]; an index out of range is reported and
// changes nothing (reads answer the neutral value).
#include <cstdint>

#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"

class CPlayerAbilities {
public:
    static constexpr int32_t c_iNumAbilities = 13;
    // The base value every ability starts a match from.
    static constexpr int32_t c_iBaseValue = 50;

    void SetInGamePlayerValuesToBase(int32_t team, int32_t player);
    void SetInGamePlayerValues(int32_t team, int32_t player, const int32_t (&values)[c_iNumAbilities]);
    int32_t InGameValue(int32_t team, int32_t player, int32_t ability) const;

private:
    int32_t m_aiInGame[2][5][c_iNumAbilities] = {};
};

extern CPlayerAbilities PlayerAbilities;
