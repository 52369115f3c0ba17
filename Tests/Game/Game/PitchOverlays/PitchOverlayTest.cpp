#include <gtest/gtest.h>

#include "Game/Game/Message/Replay.h"
#include "Game/Game/PitchOverlays/SkidMarks.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/PlayerActionNeighbours.h"
#include "QvSystem/QvDecal/QvDecal.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

namespace {

// A headless match whose marks are kept in a decal on the null device, as a
// drawn match keeps them (without the material's assets).
class SkidMarksTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        ASSERT_TRUE(SkidMarks.CreateDecal());
    }
    void TearDown() override {
        SkidMarks.Release();
        Replay.SetResimulating(false);
        QvGraph9.ReleaseSystem();
        MatchFixture::TearDown();
    }
    static const QvDecalMark& Mark(int32_t slot) { return SkidMarks.m_pDecal->m_pMarks[slot]; }
    static int32_t LiveMarks() {
        int32_t n = 0;
        for (int32_t m = 0; m < SkidMarks.m_pDecal->m_iCapacity; ++m) n += Mark(m).m_iLife > 0;
        return n;
    }
    static void ExpectCorner(const QvDecalMark& mark, int32_t k, const QvVec3& want) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.x, want.x);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.y, want.y);
        EXPECT_FLOAT_EQ(mark.m_aCorners[k].m_vPos.z, want.z);
    }
};

TEST_F(SkidMarksTest, AStripFromWhereTheFootWasToWhereItIs) {
    struct SCase {
        const char* szName;
        QvVec3 vMove;
        QvVec3 aCorners[4];
    } const cases[] = {
        {"along x",
         {40.0f, 0.0f, 0.0f},
         {{100.0f, 207.5f, 5.0f}, {100.0f, 192.5f, 5.0f}, {60.0f, 192.5f, 5.0f}, {60.0f, 207.5f, 5.0f}}},
        {"along -y",
         {0.0f, -20.0f, 0.0f},
         {{107.5f, 200.0f, 5.0f}, {92.5f, 200.0f, 5.0f}, {92.5f, 220.0f, 5.0f}, {107.5f, 220.0f, 5.0f}}},
        // No movement: all four corners at the foot.
        {"standing",
         {0.0f, 0.0f, 0.0f},
         {{100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}, {100.0f, 200.0f, 5.0f}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SkidMarks.Reset();
        SkidMarks.AddMark({100.0f, 200.0f, 5.0f}, c.vMove);
        const QvDecalMark& m = Mark(0);
        for (int32_t k = 0; k < 4; ++k) ExpectCorner(m, k, c.aCorners[k]);
        EXPECT_EQ(m.m_aCorners[2].m_vTex.x, 1.0f);
        EXPECT_EQ(m.m_aCorners[2].m_vTex.y, 1.0f);
        EXPECT_EQ(m.m_uColour, 0x00FFFFFFu);
        EXPECT_EQ(m.m_iLife, CSkidMarks::c_iLifeSteps);
    }
}

TEST_F(SkidMarksTest, TheRingOverwritesTheOldestAndResetClears) {
    for (int32_t i = 0; i < CSkidMarks::c_iCapacity; ++i) SkidMarks.AddMark({(float)i, 0.0f, 5.0f}, {});
    EXPECT_EQ(LiveMarks(), CSkidMarks::c_iCapacity);
    SkidMarks.AddMark({-1.0f, 0.0f, 5.0f}, {});
    EXPECT_EQ(LiveMarks(), CSkidMarks::c_iCapacity);
    EXPECT_EQ(Mark(0).m_aCorners[0].m_vPos.x, -1.0f);
    EXPECT_EQ(Mark(1).m_aCorners[0].m_vPos.x, 1.0f);
    SkidMarks.Update();
    EXPECT_EQ(Mark(1).m_iLife, CSkidMarks::c_iLifeSteps - 1);
    SkidMarks.Reset();
    EXPECT_EQ(LiveMarks(), 0);
}

// The sliding tackle reaches the marks through the match: a frame played
// again for a rollback or a seek made its mark the first time.
TEST_F(SkidMarksTest, NoMarkOnAReSimulatedFrame) {
    Replay.SetResimulating(true);
    PlayerActionNeighbours.AddSkidMark(1.0f, 2.0f, 5.0f, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(LiveMarks(), 0);
    Replay.SetResimulating(false);
    PlayerActionNeighbours.AddSkidMark(1.0f, 2.0f, 5.0f, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(LiveMarks(), 1);
    ReplayServices.ResetSkidMarks();
    EXPECT_EQ(LiveMarks(), 0);
}

} // namespace
