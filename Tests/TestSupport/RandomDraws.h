#pragma once
// Counting the engine generator's draws from its state alone: the tests that
// check how many numbers a step took share these.
#include <cstdint>

namespace RandomDraws {

// The generator's state after that many draws from seed.
inline uint32_t SeedAfterDraws(uint32_t seed, int draws) {
    for (int i = 0; i < draws; ++i) seed = seed * 1103515245u + 1079528463u;
    return seed;
}

// How many draws lead from one state to the other (-1 beyond the limit).
inline int DrawsBetween(uint32_t from, uint32_t to, int limit = 100000) {
    for (int i = 0; i <= limit; ++i) {
        if (from == to) return i;
        from = from * 1103515245u + 1079528463u;
    }
    return -1;
}

} // namespace RandomDraws
