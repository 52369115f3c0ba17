// The banners' states as the simulation step runs them: a state change
// starts its banner once, the statistics banner follows the restarts it
// counts, and a reset shows nothing on entering the first phase.
#include <gtest/gtest.h>

#include "Game/Game/Banners/BannerStates.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

class BannerStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameMode = eGameMode_LocalMatch;
        GameState.State = eGameState_PreGame;
        GamePlayState.SetState(eGamePlay_NotInPlay);
        // These globals outlive a test, and one test leaves the boot camp mode behind, so each
        // SetUp puts all of them back.
        BannerStates.Reset();
    }
    // Steps with the states as they are, counting the frames the game play
    // state and statistics banners are up.
    void StepFrames(int32_t frames, int32_t* playShown = nullptr, int32_t* statsShown = nullptr) {
        for (int32_t i = 0; i < frames; ++i) {
            UpdateOverlayStates();
            // The counter is read after the update, so a banner that starts at 100 and loses one
            // on its first frame is seen from 99 down to 1, which makes 99 frames and not 100.
            if (playShown && BannerStates.m_iGamePlayStateFramesLeft > 0) ++*playShown;
            if (statsShown && BannerStates.m_iStatsFramesLeft > 0) ++*statsShown;
        }
    }
};

TEST_F(BannerStatesTest, EnteringPreGameAfterAResetShowsNothing) {
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iGameStateFramesLeft, 0);
    EXPECT_EQ(BannerStates.m_iGamePlayStateFramesLeft, 0);
    EXPECT_EQ(BannerStates.m_iStatsFramesLeft, 0);
    // A phase reached after the first one does start its banner, and the same step already takes
    // one frame off.
    GameState.State = eGameState_HalfTime;
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iLastGameState, eGameState_HalfTime);
    EXPECT_EQ(BannerStates.m_iGameStateFramesLeft, SBannerStates::c_iGameStateFrames - 1);
}

TEST_F(BannerStatesTest, ACornerShowsItsPictureForAHundredFramesAndTheStatisticsForFourHundred) {
    GamePlayState.SetState(eGamePlay_Corner);
    int32_t play = 0, stats = 0;
    // 500 steps outlast both banners, so the two totals cover their full lengths.
    StepFrames(500, &play, &stats);
    EXPECT_EQ(play, 99); // the frame it starts on counts down once
    EXPECT_EQ(stats, 399);
    EXPECT_EQ(BannerStates.m_iStatsKind, eGamePlay_Corner);
}

TEST_F(BannerStatesTest, ARepeatedStateDoesNotRestartItsBanner) {
    GamePlayState.SetState(eGamePlay_Foul);
    StepFrames(30);
    const int32_t left = BannerStates.m_iGamePlayStateFramesLeft;
    // Setting the same state again must not count as a change: after 30 steps 70 frames are left,
    // and the next step has to give 69. A restart would give 99.
    GamePlayState.SetState(eGamePlay_Foul);
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iGamePlayStateFramesLeft, left - 1);
    GameState.State = eGameState_FullTime;
    StepFrames(10);
    const int32_t phase = BannerStates.m_iGameStateFramesLeft;
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iGameStateFramesLeft, phase - 1);
}

TEST_F(BannerStatesTest, WhichStatesBringTheStatisticsBanner) {
    struct SCase {
        int32_t gameState, gamePlayState;
        bool stats;
    } cases[] = {
        {eGameState_FirstHalf, eGamePlay_ThrowIn, true},
        {eGameState_FirstHalf, eGamePlay_Offside, true},
        {eGameState_FirstHalf, eGamePlay_SubstitutePlayerOff, true},
        {eGameState_SecondHalf, eGamePlay_Goal, true},
        // The shoot-out's goals have their own overlay.
        {eGameState_Penalties, eGamePlay_Goal, false},
        {eGameState_FirstHalf, eGamePlay_GoalKick, false},
        {eGameState_FirstHalf, eGamePlay_TakingKickOff, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.gamePlayState);
        // The reset for each row matters because the statistics banner outlasts the single step:
        // without it the 399 frames left by the second half's goal would still be up in the
        // shoot-out row, which expects none.
        SetUp();
        GameState.State = c.gameState;
        GamePlayState.SetState(c.gamePlayState);
        StepFrames(1);
        EXPECT_EQ(BannerStates.m_iGamePlayStateFramesLeft, SBannerStates::c_iGamePlayStateFrames - 1);
        EXPECT_EQ(BannerStates.m_iStatsFramesLeft > 0, c.stats);
    }
}

TEST_F(BannerStatesTest, TheBootCampShowsOnlyTheGoalsItAsksFor) {
    GameMode = eGameMode_BootCamp;
    GamePlayState.SetState(eGamePlay_Corner);
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iGamePlayStateFramesLeft, 0);
    EXPECT_EQ(BannerStates.m_iStatsFramesLeft, 0);
    // The play state is still the corner here, so the banner that now starts comes from the
    // request and not from a state change.
    BannerStates.ShowGoal();
    StepFrames(1);
    EXPECT_EQ(BannerStates.m_iGamePlayStateFramesLeft, SBannerStates::c_iGamePlayStateFrames - 1);
}

// The arguments are the frames left for the phase, the game play state and the statistics. Each
// limit is that banner's full length, 150, 100 and 400, which is itself accepted; a count above it
// or below zero is refused.
TEST_F(BannerStatesTest, TheFramesARecordMayCarry) {
    EXPECT_TRUE(SBannerStates::AreFramesSound(0, 0, 0));
    EXPECT_TRUE(SBannerStates::AreFramesSound(150, 100, 400));
    EXPECT_FALSE(SBannerStates::AreFramesSound(151, 0, 0));
    EXPECT_FALSE(SBannerStates::AreFramesSound(0, -1, 0));
    EXPECT_FALSE(SBannerStates::AreFramesSound(0, 0, 401));
}

} // namespace
