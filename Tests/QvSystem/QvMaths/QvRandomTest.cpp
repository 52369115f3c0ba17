/*
 * Checks the random draws, which all share one global seed, RndSeed. Each draw first advances the
 * seed by a multiply and add modulo 2^32, then takes the remainder by 131071 as a raw value from 0
 * to 131070 and fits it to the requested range. Because the seed carries over from call to call,
 * the tests set it before they draw, and several compare it afterwards to count the advances.
 */
#include "QvSystem/QvMaths/QvRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The seed after n advances from s, computed apart from the library.
std::uint32_t SeedAfter(std::uint32_t s, int n) {
    for (int i = 0; i < n; ++i) {
        // The product is formed in 64 bits, where it can't overflow, and then cut to 32, so the
        // wrap is explicit.
        s = static_cast<std::uint32_t>((std::uint64_t(s) * 1103515245u + 1079528463u) & 0xFFFFFFFFu);
    }
    return s;
}

// A seed whose next advance gives r = 131070, the largest draw.
constexpr std::uint32_t SeedBeforeLargestDraw = 0x9FD7624Bu;

TEST(QvRandom, FirstDrawFromZeroIs27707) {
    RndSeed = 0;
    EXPECT_EQ(QvRndInt(10), 7);
    EXPECT_EQ(RndSeed, 1079528463u);
    EXPECT_EQ(RndSeed % 131071u, 27707u);

    RndSeed = 0;
    // A bound above 131070 leaves the remainder without effect, so the raw value comes through
    // unchanged.
    EXPECT_EQ(QvRndInt(1000000), 27707); // the raw draw itself
}

TEST(QvRandom, EarlyReturnsStillAdvanceTheSeed) {
    RndSeed = 0;
    // A remainder by 0 is undefined, so this bound needs its own return. It must come after the
    // advance, or later draws would shift whenever a range happened to be empty. The seed isn't
    // reset between these calls, hence the growing count.
    EXPECT_EQ(QvRndInt(0), 0);
    EXPECT_EQ(RndSeed, SeedAfter(0, 1));
    EXPECT_EQ(QvRndIntRange(5, 5), 5);
    EXPECT_EQ(RndSeed, SeedAfter(0, 2));
    EXPECT_EQ(QvRndFloatRange(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(RndSeed, SeedAfter(0, 3));
}

TEST(QvRandom, LargestDrawStaysBelowTheMaximum) {
    RndSeed = SeedBeforeLargestDraw;
    const float f = QvRndFloat(1.0f);
    EXPECT_LT(f, 1.0f);
    EXPECT_EQ(f, 131070.0f / 131071.0f);

    RndSeed = SeedBeforeLargestDraw;
    EXPECT_LT(QvRndDouble(1.0), 1.0);
    RndSeed = SeedBeforeLargestDraw;
    // The largest value is -3 + 10 * 131070 / 131071, about 6.99992, so the upper bound stays
    // excluded after rounding to float.
    EXPECT_LT(QvRndFloatRange(-3.0f, 7.0f), 7.0f);
    RndSeed = SeedBeforeLargestDraw;
    EXPECT_EQ(QvRndInt(131071), 131070);
}

TEST(QvRandom, IntRangeCoversNegativeAndFullRangesWithoutOverflow) {
    RndSeed = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = QvRndIntRange(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, 5);
    }
    RndSeed = 0;
    // The width INT_MAX - INT_MIN doesn't fit in an int; taken as unsigned it is 4294967295, and
    // 27707 passes through it unchanged.
    EXPECT_EQ(QvRndIntRange(INT_MIN, INT_MAX), INT_MIN + 27707);
    RndSeed = 0; // reversed bounds wrap as unsigned rather than misbehave
    // The width -7 becomes 4294967289 as unsigned, so the result is 10 + 27707 = 27717, outside
    // both bounds.
    EXPECT_EQ(QvRndIntRange(10, 3), 10 + static_cast<int>(27707u % static_cast<std::uint32_t>(3 - 10)));
}

// Eight draws of every function from one seed, frozen as bit patterns. Each
// row starts from the same seed, so all rows see the same raw draws.
struct DrawSequence {
    const char* name;
    std::function<std::uint64_t()> draw;
    std::vector<std::uint64_t> expected;
};

std::uint64_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }
// Goes through 32 bits first, so -26 is stored as 0xffffffe6 and not sign-extended to 64 bits.
std::uint64_t Bits(int i) { return static_cast<std::uint32_t>(i); }

// Prints values in the form the table uses, so a failing row can be compared with it directly.
std::string Hex(const std::vector<std::uint64_t>& values) {
    std::string text;
    char buffer[24];
    for (std::uint64_t v : values) {
        std::snprintf(buffer, sizeof buffer, "0x%llx, ", static_cast<unsigned long long>(v));
        text += buffer;
    }
    return text;
}

TEST(QvRandom, GoldenSequenceOfEveryDrawFunction) {
    const std::vector<DrawSequence> table = {
        {"QvRndInt(100)", [] { return Bits(QvRndInt(100)); },
         {0x18, 0xf, 0x2d, 0x27, 0x30, 0x19, 0x38, 0x28}},
        {"QvRndIntRange(-50,50)", [] { return Bits(QvRndIntRange(-50, 50)); },
         {0xffffffe6, 0xffffffdd, 0xfffffffb, 0xfffffff5, 0xfffffffe, 0xffffffe7, 0x6, 0xfffffff6}},
        {"QvRndFloat(10)", [] { return Bits(QvRndFloat(10.0f)); },
         {0x40ada4d7, 0x408074a0, 0x40cabf85, 0x40e97ed5, 0x41107808, 0x41103258, 0x3d85c043, 0x41115049}},
        {"QvRndFloatRange(-1,1)", [] { return Bits(QvRndFloatRange(-1.0f, 1.0f)); },
         {0x3daea450, 0xbe49e264, 0x3e88cb44, 0x3eeb2f74, 0x3f4e4ce8, 0x3f4d6de6, 0xbf7ca7fe, 0x3f5100e8}},
        {"QvRndDouble(10)", [] { return Bits(QvRndDouble(10.0)); },
         {0x4015b49ada4d6d27, 0x40100e94074a03a5, 0x401957f0abf855fc, 0x401d2fda97ed4bf7,
          0x40220f01078083c0, 0x4022064b03258193, 0x3fb0b8085c042e02, 0x40222a0915048a82}},
        {"QvRndDoubleRange(-1,1)", [] { return Bits(QvRndDoubleRange(-1.0, 1.0)); },
         {0x3fb5d48aea457520, 0xbfc93c4c9e264f14, 0x3fd119688cb4465c, 0x3fdd65eeb2f7597c,
          0x3fe9c99ce4ce7268, 0x3fe9adbcd6de6b70, 0xbfef94ffca7fe540, 0x3fea201d100e8808}},
    };
    constexpr std::uint32_t seed = 20240601u;
    for (const DrawSequence& row : table) {
        RndSeed = seed;
        std::vector<std::uint64_t> got;
        for (int i = 0; i < 8; ++i) got.push_back(row.draw());
        // Eight draws must mean eight advances for each function, the double versions included.
        EXPECT_EQ(RndSeed, SeedAfter(seed, 8)) << row.name;
        EXPECT_EQ(got, row.expected) << row.name << " drew " << Hex(got);
    }
}

} // namespace
