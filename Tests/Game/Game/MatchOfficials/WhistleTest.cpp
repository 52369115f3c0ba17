#include <gtest/gtest.h>

#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/MatchOfficials/MatchOfficials.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

constexpr int32_t c_iKickOff = CMatchOfficials::eWhistle_KickOff;
constexpr int32_t c_iEndOfPeriod = CMatchOfficials::eWhistle_EndHalf2;
constexpr int32_t c_iFoul = CMatchOfficials::eWhistle_Foul1;

int32_t s_iVolume = 0;

class WhistleTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The match fills the volume again as the next case creates it.
        BallNeighbours.InGameVolume = [](int32_t) { return s_iVolume; };
    }
    // A whistle plays its own buffer from the start: 1 when it was started
    // since the last look (stopped again here, so the next start shows).
    static int32_t TakePlays(int32_t whistle) {
        Platform::AudioBuffer* b = MatchOfficials.m_apWhistles[whistle]->m_pBuffer.get();
        uint32_t status = 0;
        b->GetStatus(&status);
        if (!(status & Platform::c_uAudioStatusPlaying)) return 0;
        b->Stop();
        return 1;
    }
    static int32_t TakeAllPlays() {
        int32_t n = 0;
        for (int32_t w = 0; w < CMatchOfficials::eWhistle_NumberOf; ++w) n += TakePlays(w);
        return n;
    }
    static int32_t BufferVolume(int32_t whistle) {
        int32_t volume = 0;
        MatchOfficials.m_apWhistles[whistle]->m_pBuffer->GetVolume(&volume);
        return volume;
    }
    void TearDown() override {
        Replay.SetResimulating(false);
        MatchFixture::TearDown();
    }
};

TEST_F(WhistleTest, LoadsAllFiveAndTheRulesReachThem) {
    for (QvSoundType* s : MatchOfficials.m_apWhistles) EXPECT_NE(s, nullptr);
    // Headless: no skins.
    for (QvSkinType* s : MatchOfficials.m_apSkins) EXPECT_EQ(s, nullptr);
    struct SCase {
        void (*pfnCall)();
        int32_t iHeard;
    } const cases[] = {
        {[] { GamePlayNeighbours.PlayFoulWhistle(); }, c_iFoul},
        {[] { GamePlayNeighbours.PlayKickOffWhistle(); }, c_iKickOff},
        {[] { PenaltyShootoutServices.PlayKickOffWhistle(); }, c_iKickOff},
        {[] { MatchOfficials.PlayEndOfPeriodWhistle(); }, c_iEndOfPeriod},
    };
    TakeAllPlays();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iHeard);
        c.pfnCall();
        EXPECT_EQ(TakePlays(c.iHeard), 1);
        // The held ones never sound.
        EXPECT_EQ(TakeAllPlays(), 0);
    }
}

// A seek re-simulates many frames in silence; the frames after it sound.
TEST_F(WhistleTest, SilentWhileReSimulating) {
    Replay.SetResimulating(true);
    for (int32_t i = 0; i < 50; ++i) {
        MatchOfficials.PlayFoulWhistle();
        MatchOfficials.PlayKickOffWhistle();
        MatchOfficials.PlayEndOfPeriodWhistle();
    }
    EXPECT_EQ(TakeAllPlays(), 0);
    Replay.SetResimulating(false);
    MatchOfficials.PlayFoulWhistle();
    EXPECT_EQ(TakePlays(c_iFoul), 1);
}

// The volume is read as each whistle plays, so an options change is heard
// on the next one.
TEST_F(WhistleTest, EachPlayTakesTheVolumeOfTheMoment) {
    for (int32_t volume : {0, -600, -1200, -2400, -10000}) {
        SCOPED_TRACE(volume);
        s_iVolume = volume;
        MatchOfficials.PlayFoulWhistle();
        EXPECT_EQ(TakePlays(c_iFoul), 1);
        EXPECT_EQ(BufferVolume(c_iFoul), volume);
    }
    s_iVolume = 0;
}

// The half's clock runs out: a whistle when the ball is in play, none while
// play is stopped (the half waits for play).
TEST_F(WhistleTest, EndOfPeriodOnlyWithTheBallInPlay) {
    struct SCase {
        int32_t iPhase;
        int32_t iPlay;
        int32_t iWhistles;
    } const cases[] = {
        {eGameState_FirstHalf, eGamePlay_InPlay, 1},          {eGameState_SecondHalf, eGamePlay_InPlay, 1},
        {eGameState_ExtraTimeFirstHalf, eGamePlay_InPlay, 1}, {eGameState_ExtraTimeSecondHalf, eGamePlay_InPlay, 1},
        {eGameState_FirstHalf, eGamePlay_ThrowIn, 0},         {eGameState_ExtraTimeSecondHalf, eGamePlay_Corner, 0},
    };
    StartInFirstHalf();
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iPhase << " " << c.iPlay);
        TakeAllPlays();
        GameState.State = c.iPhase;
        GamePlayState.SetState(c.iPlay);
        GameState.Seconds = GameState.EndSeconds;
        GameState.Update();
        EXPECT_EQ(TakePlays(c_iEndOfPeriod), c.iWhistles);
    }
}

} // namespace
