#pragma once
// What the skill tests share: counting a call's draws from the engine's
// generator, seeding it where a draw comes out as a case needs, and a skill's
// record written, read back and compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/CompareLines.h"
#include "TestSupport/RandomDraws.h"

namespace SkillTestSupport {

// How many numbers the call took from the engine's generator.
inline int32_t Draws(const std::function<void()>& call) {
    const uint32_t before = RndSeed;
    call();
    return RandomDraws::DrawsBetween(before, RndSeed);
}

// The first seed from which the draws of the test answer true; the generator
// is left at that seed.
inline uint32_t SeedWhere(const std::function<bool()>& test) {
    for (uint32_t seed = 1;; ++seed) {
        RndSeed = seed;
        if (test()) {
            RndSeed = seed;
            return seed;
        }
    }
}

using ::SCompareLines;

// Written, read back and compared equal without a line; a fresh skill (Reset)
// compared with the record prints the lines given.
template <class Skill>
void RoundTrip(Skill& written, Skill& read, const std::vector<std::string>& linesOfAFreshOne) {
    CRobustSnapshot snapshot;
    snapshot.Reset();
    written.Write(snapshot);
    snapshot.ResetReadPosition();
    read.Read(snapshot);
    EXPECT_TRUE(snapshot.IsFullyRead());
    SCompareLines compare;
    snapshot.ResetReadPosition();
    EXPECT_TRUE(read.Compare(snapshot, nullptr));
    EXPECT_TRUE(compare.lines.empty());
    Skill fresh;
    fresh.Reset();
    snapshot.ResetReadPosition();
    EXPECT_EQ(fresh.Compare(snapshot, nullptr), linesOfAFreshOne.empty());
    EXPECT_TRUE(snapshot.IsFullyRead());
    EXPECT_EQ(compare.lines, linesOfAFreshOne);
}

} // namespace SkillTestSupport
