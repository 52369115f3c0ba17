/*
 * Checks three geometric questions about a pitch position: whether an opponent stands near it,
 * whether it lies in a player's facing cone, and whether it is ahead of him. The fixture writes
 * active flags and positions straight into the global player slots and animation instances, and
 * the functions under test read them from there. Each test then moves the few players it needs
 * away from the layout SetUp gives it.
 */
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"

#include <gtest/gtest.h>

#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"

namespace {

class PlayerUtilityFuncsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                PlayerSlot(t, p).IsActive = true;
                // Team 0 stands at y -3000 to -1000 and team 1 at -500 to 1500; x -4000 keeps both
                // well over 914.4 from the spot the clearance test asks about.
                PlayerAnim.Inst(t, p).Pos() = {-4000.0f, -3000.0f + 500.0f * p + 2500.0f * t, 0.0f};
            }
    }
    void TearDown() override {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerSlot(t, p).IsActive = false;
    }
};

TEST_F(PlayerUtilityFuncsTest, APositionIsClearWithNoActiveOpponentStrictlyWithinTheRadius) {
    const QvVec3 pos = {1000.0f, 0.0f, 0.0f};
    PlayerAnim.Inst(1, 3).Pos() = {1000.0f + 914.4f, 0.0f, 300.0f}; // exactly at the radius
    EXPECT_TRUE(IsPosClearOfOpponents(0, 914.4f, pos));
    PlayerAnim.Inst(1, 3).Pos() = {1000.0f + 914.0f, 0.0f, 0.0f};
    EXPECT_FALSE(IsPosClearOfOpponents(0, 914.4f, pos));
    PlayerSlot(1, 3).IsActive = false;
    EXPECT_TRUE(IsPosClearOfOpponents(0, 914.4f, pos));
    // A team-mate there does not count.
    PlayerAnim.Inst(0, 2).Pos() = pos;
    EXPECT_TRUE(IsPosClearOfOpponents(0, 914.4f, pos));
}

TEST_F(PlayerUtilityFuncsTest, TheFacingConeIsAroundTheCurrentFacing) {
    PlayerAnim.Inst(0, 1).Pos() = {0.0f, 0.0f, 0.0f};
    PlayerAnim.Inst(0, 1).CurrentFacingAngle = 1.5707964f; // faces +x
    struct SCase {
        QvVec3 pos;
        // The cone's full width in degrees, half of it on each side of the facing.
        float fAngle;
        bool bInside;
    };
    const SCase cases[] = {
        {{100.0f, 0.0f, 0.0f}, 10.0f, true},
        {{100.0f, 100.0f, 50.0f}, 100.0f, true}, // 45 degrees off, within 50
        {{100.0f, 100.0f, 0.0f}, 80.0f, false},  // outside 40
        {{-100.0f, 0.0f, 0.0f}, 170.0f, false},  // behind
        {{10.0f, 100.0f, 0.0f}, 160.0f, false},  // 84 degrees off, outside 80
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsPosInPlayersFacingCone(0, 1, c.pos, c.fAngle), c.bInside) << c.pos.x << "," << c.pos.y << " "
                                                                            << c.fAngle;
}

TEST_F(PlayerUtilityFuncsTest, AheadOfAPlayerIsAlongHisTeamsAttack) {
    PlayerAnim.Inst(1, 2).Pos() = {500.0f, 0.0f, 0.0f};
    EXPECT_TRUE(IsPosAheadOfPlayer({400.0f, 900.0f, 0.0f}, 1, 2)); // team 1 attacks -x
    // Level with him at x 500 does not count as "not ahead", whatever the y; the position has to
    // be past him towards his own goal, as 600 is.
    EXPECT_FALSE(IsPosNotAheadOfPlayer({500.0f, -900.0f, 0.0f}, 1, 2));
    EXPECT_TRUE(IsPosNotAheadOfPlayer({600.0f, 0.0f, 0.0f}, 1, 2));
    Pitch.SetUpEndsForPhase(eGameState_SecondHalf);
    EXPECT_TRUE(IsPosAheadOfPlayer({600.0f, 0.0f, 0.0f}, 1, 2));
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
}

} // namespace
