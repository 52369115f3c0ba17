#pragma once
// Counting the engine generator's draws from its state alone: the tests that
// check how many numbers a step took share these.
#include <cstdint>

#include "QvSystem/QvMaths/QvRandom.h"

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

// How many numbers the call took from the engine's generator.
template <class F> int DrawsOf(F&& call) {
    const uint32_t before = RndSeed;
    call();
    return DrawsBetween(before, RndSeed);
}

// The first seed from 1 on from which the draws of the test answer true; the
// generator is left at that seed.
template <class F> uint32_t SeedWhere(F&& test) {
    for (uint32_t seed = 1;; ++seed) {
        RndSeed = seed;
        if (test()) {
            RndSeed = seed;
            return seed;
        }
    }
}

} // namespace RandomDraws
