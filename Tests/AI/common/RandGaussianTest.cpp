/*
 * Checks a Gaussian generator that makes its deviates in pairs, hands out one and keeps the other
 * for the next call. The uniforms come from the global RndSeed, so comparing the seed before and
 * after a call shows whether anything was drawn. A repeatable sequence therefore needs both the
 * seed and the generator's cached state, which is why the tests restore the two together.
 */
#include "AI/common/RandGaussian.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

class RandGaussianTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a fixed seed the statistical checks see the same sample on every run.
        RndSeed = 12345;
        gauss.Reset();
    }
    CRandGaussian gauss;
};

// The first deviate of a pair draws the uniforms, the second is the cached one.
TEST_F(RandGaussianTest, OnlyTheFirstOfAPairDrawsAndAResetDropsTheSecond) {
    const uint32_t start = RndSeed;
    const float a = gauss.Generate(0.0f, 1.0f);
    const uint32_t afterFirst = RndSeed;
    EXPECT_NE(afterFirst, start);
    const float b = gauss.Generate(0.0f, 1.0f);
    EXPECT_EQ(RndSeed, afterFirst);
    EXPECT_NE(a, b);
    gauss.Generate(0.0f, 1.0f);
    EXPECT_NE(RndSeed, afterFirst);

    // Mean and deviation scale the same deviates.
    RndSeed = start;
    // Without this the next call would return the deviate still cached from the third draw instead
    // of starting again from the restored seed.
    gauss.Reset();
    EXPECT_EQ(gauss.Generate(10.0f, 2.0f), a * 2.0f + 10.0f);
    gauss.Reset();
    const uint32_t beforeThird = RndSeed;
    gauss.Generate(0.0f, 1.0f);
    EXPECT_NE(RndSeed, beforeThird) << "the cached deviate survived the reset";
}

TEST_F(RandGaussianTest, TheDeviatesAreStandardNormal) {
    const int32_t n = 40000;
    double sum = 0.0, sumSq = 0.0;
    int32_t withinOne = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double v = gauss.Generate(0.0f, 1.0f);
        sum += v;
        sumSq += v * v;
        withinOne += (v > -1.0 && v < 1.0) ? 1 : 0;
    }
    const double mean = sum / n;
    // With 40000 samples the standard error of the mean is 1 / 200 = 0.005, so 0.03 leaves six of
    // them as margin.
    EXPECT_NEAR(mean, 0.0, 0.03);
    EXPECT_NEAR(sumSq / n - mean * mean, 1.0, 0.04);
    EXPECT_NEAR((double)withinOne / n, 0.6827, 0.01);
}

TEST_F(RandGaussianTest, TruncatedDeviatesStayInTheirRange) {
    for (float range : {0.0f, 1.0f, 250.0f}) {
        for (int32_t i = 0; i < 2000; ++i) {
            const float v = gauss.GenerateTruncated(0.4f, range);
            ASSERT_GE(v, -range);
            ASSERT_LE(v, range);
        }
    }
    EXPECT_EQ(gauss.GenerateTruncated(0.4f, 0.0f), 0.0f);
}

TEST_F(RandGaussianTest, ARangeNotAboveZeroGivesZeroWithoutDrawing) {
    // NaN belongs here because it compares false with everything, so it is not above zero either.
    // Leaving the seed alone matters as much as the result, since a draw would shift later numbers
    // for all users of RndSeed.
    for (float range : {0.0f, -0.0f, -1.0f, -250.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const uint32_t seed = RndSeed;
        EXPECT_EQ(gauss.GenerateTruncated(0.4f, range), 0.0f) << range;
        EXPECT_EQ(RndSeed, seed) << range;
        EXPECT_FALSE(gauss.m_bUseLast) << range;
    }
}

TEST_F(RandGaussianTest, AWrittenGeneratorReadBackGoesOnWithTheSameNumbers) {
    gauss.Generate(0.0f, 1.0f); // a second deviate waits
    CRobustSnapshot store;
    store.Reset();
    gauss.Write(store);
    const uint32_t seed = RndSeed;
    std::vector<float> next;
    // The first of the five is the waiting deviate, the other four are two new pairs, so both the
    // record and the seed have to be right.
    for (int32_t i = 0; i < 5; ++i) next.push_back(gauss.Generate(0.0f, 1.0f));

    CRandGaussian fresh;
    // Writing and reading share one store, so it is rewound before every pass over it.
    store.ResetReadPosition();
    fresh.Read(store);
    RndSeed = seed;
    for (float v : next) EXPECT_EQ(fresh.Generate(0.0f, 1.0f), v);

    // Unchanged, the comparison is silent; changed, one line per field.
    std::vector<std::string> lines;
    SetSnapShotCompareSink([](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                           &lines);
    CRandGaussian again;
    store.ResetReadPosition();
    again.Read(store);
    store.ResetReadPosition();
    EXPECT_TRUE(again.Compare(store));
    EXPECT_TRUE(lines.empty());
    // Clears both the flag and the cached value, hence the two lines below.
    again.Reset();
    store.ResetReadPosition();
    EXPECT_FALSE(again.Compare(store));
    // The sink holds a pointer to the local vector, so it is removed before the first ASSERT that
    // could leave the test.
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "m_bUseLast: false != true");
    // Matches the start of the line only, as the recorded value depends on the draw.
    EXPECT_EQ(lines[1].rfind("m_fY: 0.000 != ", 0), 0u) << lines[1];
}

} // namespace
