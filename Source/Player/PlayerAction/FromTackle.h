#pragma once
// The stumble or trip of a player brought down.
#include <cstdint>

class CFromTackle {
public:
    static bool IsAbleToDo(int32_t team, int32_t player);
    // A trip when QvRndInt(tripChanceDivisor) is not 0, else the stumble;
    // the number is drawn also for a divisor of 0 (always the stumble).
    static bool Start(int32_t team, int32_t player, int32_t tripChanceDivisor);
    // The fall only plays its clip.
    static void Update(int32_t, int32_t) {}
};

extern CFromTackle FromTackle;
