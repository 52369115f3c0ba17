#include "Player/PlayerAnimTable.h"

#include <gtest/gtest.h>

#include <string>

#include "Ball/Ball/BallAnim.h"

namespace {

using namespace PlayerAnimTable;

// The ball clips are loaded by the ball's own table; each must carry the name
// of the player clip it belongs to, or the carry plays the wrong clip.
TEST(PlayerAnimTable, BallClipsCarryTheirPlayerClipsNames) {
    for (int32_t b = 0; b < c_iNumBallAnims; ++b) {
        const int32_t row = PlayerAnimOfBallAnim(b);
        ASSERT_GE(row, 0) << "ball clip " << b << " belongs to no player clip";
        EXPECT_STREQ(AnimName(row), CBallAnim::c_aAnimTable[b].m_szName) << "ball clip " << b;
    }
    EXPECT_EQ(PlayerAnimOfBallAnim(-1), -1);
    EXPECT_EQ(PlayerAnimOfBallAnim(64), -1);
}

// The load rewrites point 0 of the contact rows from their ball clip, and the
// actions read points 0 and 1 of the release rows: they need both.
TEST(PlayerAnimTable, ContactAndReleaseRowsHaveTheirFilesAndBallClips) {
    for (const SContactFrame& c : c_aContactFrames) {
        EXPECT_TRUE(c_aAnimTable[c.m_iAnim].m_bAuxiliary) << c.m_iAnim;
        EXPECT_GE(c_aiBallAnimIndex[c.m_iAnim], 0) << c.m_iAnim;
        EXPECT_EQ(ContactFrame(c.m_iAnim), c.m_iFrame);
    }
    for (int32_t a = 0; a < c_iNumAnims; ++a)
        if (HasReleasePoint(a)) {
            EXPECT_TRUE(c_aAnimTable[a].m_bAuxiliary) << a;
        }
    EXPECT_EQ(ContactFrame(65), -1);
    EXPECT_EQ(AnimName(142), nullptr);
    EXPECT_EQ(AnimName(-1), nullptr);
}

// What a state plays with the ball must carry the ball: a with-ball or
// holding-ball clip names a ball clip, and the clips of the locomotion states
// are cycles that yield to the next request.
TEST(PlayerAnimTable, LocomotionStatesPlayYieldingCyclesWithBallClips) {
    for (int32_t s = 0; s <= 22; ++s) {
        const SStateRow& r = c_aStateTable[s];
        EXPECT_EQ(r.m_bHasFacingOffset, s != 0) << r.m_szName;
        for (int32_t clip : {r.m_iNoBall, r.m_iNoBallLivePlay, r.m_iKeeperReady, r.m_iWithBall, r.m_iHoldingBall}) {
            ASSERT_GE(clip, 0) << r.m_szName;
            EXPECT_TRUE(c_aAnimTable[clip].m_bLoops && c_aAnimTable[clip].m_bYields) << r.m_szName << " " << clip;
        }
        EXPECT_GE(r.m_iWithBallBallAnim, 0) << r.m_szName;
        EXPECT_LT(r.m_iHoldingBallBallAnim, c_iNumBallAnims) << r.m_szName;
    }
}

} // namespace
