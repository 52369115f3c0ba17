#pragma once
// The range check every per-slot table makes first: an index out of range is
// reported naming the operation, and the caller then does nothing (reads give
// the neutral answer), so a bad index never reaches the arrays.
#include <cstdint>

#include "MatchCore/MatchState/GameAssert.h"

inline bool IsPlayerSlotInRange(int32_t team, int32_t player, const char* operation, const char* file) {
    GAME_ASSERT(team >= 0 && team < 2, file, "[%s] iTeam = %d out of range!", operation, team);
    GAME_ASSERT(player >= 0 && player < 5, file, "[%s] iPlayer = %d out of range!", operation, player);
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}
