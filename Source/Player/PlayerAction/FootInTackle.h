#pragma once
// The standing tackle at the ball of a player who has it; the resolver
// decides what it wins.
#include <cstdint>

class CFootInTackle {
public:
    static constexpr float c_fRunUpCarry = 0.25f;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static bool Start(int32_t team, int32_t player);
    static void Update(int32_t team, int32_t player);
};

extern CFootInTackle FootInTackle;
