#include "Game/Game/MatchParticles/GoldenBoots.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/PowerUps/PowerUpTestSupport.h"

using PowerUpTest::DrawsBetween;

namespace {

// Boots at fixed places: the left one at (1000, 0, 0), the right at (0, 1000, 0).
bool FixedBoots(int32_t, int32_t, QvMat4 (&out)[2]) {
    QvMat4Translation(out[0], 1000.0f, 0.0f, 0.0f);
    QvMat4Translation(out[1], 0.0f, 1000.0f, 0.0f);
    return true;
}

class GoldenBootsTest : public PowerUpTest::PowerUpMatchFixture {
protected:
    void SetUp() override {
        PowerUpMatchFixture::SetUp();
        GoldenBootsServices.GetBootMatrices = FixedBoots;
        GoldenGlitterParticles.Reset();
        MultiHumanControl.ResetAllPlayerControllers(true);
    }
    void TearDown() override {
        GoldenBootsServices.GetBootMatrices = GoldenBoots_BootMatrices;
        PowerUpMatchFixture::TearDown();
    }
    static void SetGoldenBoots(int32_t team, int32_t player) {
        SetUnlocked(team, player, true, CGoldenBoots::c_iGoldenBootsFlag);
    }
};

// Only a human-controlled footballer (on any machine) with the flag glitters:
// two particles, three offset draws and four particle draws for each boot.
TEST_F(GoldenBootsTest, OnlyHumanFootballersWithTheFlagGlitterAtBothBoots) {
    MultiHumanControl.SetIsControlled(0, 4, true);
    SetGoldenBoots(0, 4);
    MultiHumanControl.SetIsControlled(1, 2, true); // no flag
    SetGoldenBoots(1, 3); // not human
    const int32_t before = GoldenGlitterParticles.NumAlive();
    const uint32_t seed = RndSeed;
    GoldenBoots.Update();
    EXPECT_EQ(DrawsBetween(seed, RndSeed), 14);
    EXPECT_EQ(GoldenGlitterParticles.NumAlive(), before + 2);

    MultiHumanControl.SetIsControlled(1, 3, true);
    const uint32_t seed2 = RndSeed;
    GoldenBoots.Update();
    EXPECT_EQ(DrawsBetween(seed2, RndSeed), 28);
}

TEST_F(GoldenBootsTest, TheGlitterStartsAtARandomOffsetFromEachBoot) {
    MultiHumanControl.SetIsControlled(0, 4, true);
    SetGoldenBoots(0, 4);
    RndSeed = 31337;
    const int32_t first = GoldenGlitterParticles.Ring().Next();
    GoldenBoots.Update();
    RndSeed = 31337;
    const float x = QvRndFloatRange(5, 15), y = QvRndFloatRange(-5, 40), z = QvRndFloatRange(-10, 10);
    const SPointParticle& left = GoldenGlitterParticles.Ring().Records()[first];
    EXPECT_EQ(left.vPos, (QvVec3{1000.0f + x, y, z}));
    const int32_t second = (first + 1) % CGoldenGlitterParticles::c_iCapacity;
    const SPointParticle& right = GoldenGlitterParticles.Ring().Records()[second];
    EXPECT_GE(right.vPos.x, 5.0f);
    EXPECT_LE(right.vPos.x, 15.0f);
    EXPECT_GE(right.vPos.y, 995.0f);
    EXPECT_LE(right.vPos.y, 1040.0f);
}

// Opening the avatar preview any number of times leaves the match's random
// sequence exactly where it was; the preview's own glitter draws from the
// clock.
TEST_F(GoldenBootsTest, TheAvatarPreviewNeverDisturbsTheMatchSequence) {
    CGoldenGlitterParticles frontEnd;
    ASSERT_TRUE(frontEnd.Init(false, "FrontEndGlitter"));
    QvMat4 boots[2];
    FixedBoots(0, 0, boots);
    RndSeed = 555;
    clock.Advance(123000);
    for (int i = 0; i < 5; ++i) GoldenBoots.EmitForAvatarPreview(boots, frontEnd);
    EXPECT_EQ(RndSeed, 555u);
    EXPECT_EQ(frontEnd.NumAlive(), 10);
    EXPECT_EQ(GoldenGlitterParticles.NumAlive(), 0);
    RndSeed = Platform::TimeMilliseconds();
    const float x = QvRndFloatRange(5, 15);
    EXPECT_EQ(frontEnd.Ring().Records()[0].vPos.x, 1000.0f + x);
    frontEnd.Release();
}

// The boots are the feet of the animated skeleton: low, at either side of the
// player, and they follow him.
TEST_F(GoldenBootsTest, TheBootsAreTheFeetOfThePlayersSkeleton) {
    PlaceAt(1, 2, {500.0f, -300.0f, 0.0f});
    Step();
    QvMat4 boots[2];
    ASSERT_TRUE(GoldenBoots_BootMatrices(1, 2, boots));
    const QvVec3& pos = PlayerAnim.Pos(1, 2);
    for (const QvMat4& m : boots) {
        EXPECT_LT(std::hypot(m.m[3][0] - pos.x, m.m[3][1] - pos.y), 60.0f);
        EXPECT_LT(m.m[3][2], 40.0f);
    }
    EXPECT_GT(std::hypot(boots[0].m[3][0] - boots[1].m[3][0], boots[0].m[3][1] - boots[1].m[3][1]), 5.0f);
    PlaceAt(1, 2, {-800.0f, 200.0f, 0.0f});
    Step();
    ASSERT_TRUE(GoldenBoots_BootMatrices(1, 2, boots));
    EXPECT_LT(std::hypot(boots[0].m[3][0] + 800.0f, boots[0].m[3][1] - 200.0f), 60.0f);
    EXPECT_FALSE(GoldenBoots_BootMatrices(2, 0, boots));
    EXPECT_FALSE(GoldenBoots_BootMatrices(0, -1, boots));
}

} // namespace
