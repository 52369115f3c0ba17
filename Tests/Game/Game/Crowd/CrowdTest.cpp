// The crowd: the sections' texture cycle, the sound chances that advance the
// match's generator whether or not the crowd is heard, the boot camp's
// silence but for its cheer, the near misses by frame, re-simulated frames
// heard once, and the flashes in the stands.
#include "Game/Game/Crowd/Crowd.h"

#include <gtest/gtest.h>

#include "Game/Game/Message/Replay.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

// The volume hook reads this at each call, so PlaySteps can switch between a heard crowd (1) and a
// muted one (0) without setting the hook again.
int32_t s_iVolumeType = 1;

class CrowdTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        s_iVolumeType = 1;
        CrowdServices.CrowdVolumeType = [] { return s_iVolumeType; };
        CrowdServices.CrowdVolume = [] { return -300; };
        CrowdServices.InGameVolume = [](int32_t offset) { return -200 + offset; };
    }
    void TearDown() override {
        // One test ends with re-simulation still on, so it is cleared here before the next test.
        Replay.SetResimulating(false);
        CrowdServices = SCrowdServices();
        MatchFixture::TearDown();
    }
    // The seed and the crowd's count after the steps of a match.
    struct SRun {
        uint32_t uSeed;
        int32_t iSounds;
        int32_t iHeard;
    };
    // Plays one run and returns the counts as differences, so that earlier play does not enter
    // into them. The seed is returned as it stands, so two runs can be compared only because both
    // begin with the same StartInFirstHalf(7).
    SRun PlaySteps(int32_t volumeType, int32_t steps) {
        s_iVolumeType = volumeType;
        StartInFirstHalf(7);
        GamePlayState.SetState(eGamePlay_InPlay);
        const int32_t before = Crowd.m_iNumCrowdSounds;
        const int32_t heard = sounds->TotalPlays();
        StepFrames(steps);
        return {RndSeed, Crowd.m_iNumCrowdSounds - before, sounds->TotalPlays() - heard};
    }
};

TEST_F(CrowdTest, EachSectionCyclesTheEightTexturesAtItsOwnSpeedAndNeverAsksForANinth) {
    CCrowd crowd;
    int32_t firstSeven = -1;
    int32_t wraps = 0;
    for (int32_t call = 1; call <= 400; ++call) {
        float before[CCrowd::c_iNumSections];
        for (int32_t s = 0; s < CCrowd::c_iNumSections; ++s) before[s] = crowd.m_afPositions[s];
        crowd.AnimateTextures();
        for (int32_t s = 0; s < CCrowd::c_iNumSections; ++s) {
            ASSERT_GE(crowd.m_aiShown[s], 0) << s << " at " << call;
            ASSERT_LE(crowd.m_aiShown[s], 7) << s << " at " << call;
            // A position falls only when it wraps. With a speed of 0.2, 7.9 first goes to 8.1 and
            // then back by 7.8 to 0.3, so a full cycle takes 7.8 / 0.2 = 39 calls.
            if (crowd.m_afPositions[s] < before[s]) {
                // Back by 8 less the speed.
                EXPECT_NEAR(before[s] + CCrowd::c_afSpeeds[s] - crowd.m_afPositions[s], 8.0f - CCrowd::c_afSpeeds[s],
                            1e-4f);
                if (s == 0) ++wraps;
            }
        }
        if (call == 1) {
            EXPECT_EQ(crowd.m_aiShown[0], 0);
            EXPECT_EQ(crowd.m_aiShown[3], 6) << "the last section starts at 6";
        }
        if (firstSeven < 0 && crowd.m_aiShown[0] == 7) firstSeven = call;
    }
    // From 0 at a speed of about 0.2, texture 7 is due after 7 / 0.2 = 35 calls; the slack allows
    // for float rounding in the running sum.
    EXPECT_GE(firstSeven, 35);
    EXPECT_LE(firstSeven, 37);
    // Integer division makes these bounds 10 and 11 wraps.
    EXPECT_GE(wraps, 400 / 40) << "about every 39 calls";
    EXPECT_LE(wraps, 400 / 38 + 1);
}

TEST_F(CrowdTest, AMutedCrowdDrawsTheSameChancesAsAHeardOne) {
    const SRun heard = PlaySteps(1, 500);
    const SRun muted = PlaySteps(0, 500);
    // The seed belongs to the match, so a volume setting that changed the number of draws would
    // make the same match play out differently.
    EXPECT_EQ(muted.uSeed, heard.uSeed) << "the generator advanced exactly alike";
    EXPECT_GT(heard.iSounds, 0) << "a hubbub about once a second";
    EXPECT_EQ(muted.iSounds, 0);
    EXPECT_GE(heard.iHeard, heard.iSounds);
    EXPECT_EQ(Crowd.m_iLastVolume, -300) << "at the crowd's volume";
}

TEST_F(CrowdTest, AGoalCelebrationDrawsAGoalSoundAboutEveryHalfSecond) {
    StartInFirstHalf(7);
    GamePlayState.SetState(eGamePlay_Goal);
    const int32_t before = Crowd.m_iNumCrowdSounds;
    RndSeed = 11;
    // UpdateSounds is called directly so that the match does not move on from the goal. At one
    // chance in 25 a call, 2500 calls give about 100 sounds, and the bounds are half and double
    // that: 50 and 200.
    for (int32_t i = 0; i < 2500; ++i) Crowd.UpdateSounds();
    const int32_t n = Crowd.m_iNumCrowdSounds - before;
    EXPECT_GT(n, 2500 / 25 / 2);
    EXPECT_LT(n, 2500 / 25 * 2);
}

TEST_F(CrowdTest, TheBootCampDrawsNothingShowsNoFlashButStillCheersItsGoals) {
    StartInFirstHalf(7);
    GameMode = eGameMode_BootCamp;
    RndSeed = 99;
    for (int32_t i = 0; i < 200; ++i) {
        Crowd.UpdateSounds();
        CameraFlashes.Update();
    }
    EXPECT_EQ(RndSeed, 99u) << "no draw in the boot camp";
    const int32_t cheers = Crowd.m_iNumCheers;
    const int32_t heard = sounds->Plays("Game/Crowd/BootcampGoalCheer");
    // The cheer is played by its own call and not drawn by chance, which is why it still sounds
    // where UpdateSounds stays silent.
    GamePlayNeighbours.PlayCrowdGoalReaction();
    EXPECT_EQ(Crowd.m_iNumCheers, cheers + 1);
    EXPECT_EQ(sounds->Plays("Game/Crowd/BootcampGoalCheer"), heard + 1);
    EXPECT_EQ(sounds->Last("Game/Crowd/BootcampGoalCheer")->iVolume, -200) << "at the in-game volume";
    GameMode = eGameMode_LocalMatch;
}

TEST_F(CrowdTest, NearMissesAlternateByFrameAndReSimulatedFramesAreNotHeardAgain) {
    StartInFirstHalf(7);
    const struct {
        int32_t frame;
        bool resimulating;
        // Even frames take the first sound and odd frames the second; 104 and 105 are
        // re-simulated, so for them both counts must stay as they are.
        int32_t sound; // -1 none
    } cases[] = {{100, false, 0}, {101, false, 1}, {102, false, 0}, {7, false, 1}, {104, true, -1}, {105, true, -1}};
    for (const auto& c : cases) {
        FrameNumber = c.frame;
        Replay.SetResimulating(c.resimulating);
        const int32_t first = Crowd.m_aiNumNearMisses[0], second = Crowd.m_aiNumNearMisses[1];
        const int32_t heard1 = sounds->Plays("Game/Crowd/NearMiss1"), heard2 = sounds->Plays("Game/Crowd/NearMiss2");
        GamePlayNeighbours.PlayCrowdNearMissReaction();
        EXPECT_EQ(Crowd.m_aiNumNearMisses[0] - first, c.sound == 0 ? 1 : 0) << c.frame;
        EXPECT_EQ(Crowd.m_aiNumNearMisses[1] - second, c.sound == 1 ? 1 : 0) << c.frame;
        EXPECT_EQ(sounds->Plays("Game/Crowd/NearMiss1") - heard1, c.sound == 0 ? 1 : 0) << c.frame;
        EXPECT_EQ(sounds->Plays("Game/Crowd/NearMiss2") - heard2, c.sound == 1 ? 1 : 0) << c.frame;
    }
    // A replay's seek re-simulates: the chances are drawn, nothing is heard,
    // no cheer; and no texture moves on.
    Replay.SetResimulating(true);
    // The goal state gives the chances something to draw. At about one in 25, 300 rounds would
    // otherwise be heard some 12 times, so unchanged counts are no accident.
    GamePlayState.SetState(eGamePlay_Goal);
    const int32_t sounds0 = Crowd.m_iNumCrowdSounds, cheers = Crowd.m_iNumCheers, heard = sounds->TotalPlays();
    const float position = Crowd.m_afPositions[2];
    const uint32_t seed = RndSeed;
    for (int32_t i = 0; i < 300; ++i) {
        Crowd.UpdateSounds();
        Crowd.AnimateTextures();
        CameraFlashes.Update();
    }
    GamePlayNeighbours.PlayCrowdGoalReaction();
    // The draws must still happen, or the re-simulated frames would leave the generator somewhere
    // else than their first run did.
    EXPECT_NE(RndSeed, seed);
    EXPECT_EQ(Crowd.m_iNumCrowdSounds, sounds0);
    EXPECT_EQ(Crowd.m_iNumCheers, cheers);
    EXPECT_EQ(sounds->TotalPlays(), heard);
    EXPECT_EQ(Crowd.m_afPositions[2], position);
}

TEST_F(CrowdTest, FlashesComeOneInTwentyTriesInTheFourStandAreas) {
    StartInFirstHalf(7);
    RndSeed = 3;
    int32_t total = 0;
    for (int32_t step = 0; step < 2000; ++step) {
        CameraFlashes.Update();
        total += CameraFlashes.m_iCount;
        for (int32_t i = 0; i < CameraFlashes.m_iCount; ++i) {
            const float* p = CameraFlashes.m_afPoints[i];
            bool inArea = false;
            // A point has to lie in one of the rectangles, edges included; its height is tested
            // apart, against one band for all areas.
            for (const CCameraFlashes::SArea& a : CCameraFlashes::c_aAreas)
                inArea = inArea || (p[0] >= a.fMinX && p[0] <= a.fMaxX && p[1] >= a.fMinY && p[1] <= a.fMaxY);
            ASSERT_TRUE(inArea) << p[0] << ", " << p[1];
            ASSERT_TRUE(p[2] >= 250.0f && p[2] <= 1500.0f) << p[2];
        }
    }
    // One try in twenty giving half a flash a step means ten tries a step. Over 2000 steps 1000
    // flashes are expected, and the bounds are 800 and 1200.
    EXPECT_GT(total, 2000 / 2 * 8 / 10) << "half a flash a step on average";
    EXPECT_LT(total, 2000 / 2 * 12 / 10);
}

} // namespace
