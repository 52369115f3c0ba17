/*
 * Checks which sound cue plays for whom, where, and whether it stays silent while past frames are
 * re-simulated. A cue is heard in one of two ways: on a play slot, which the fixture's recorder
 * counts and gives a position, or on the buffer of its own sound type, which can be seen just
 * through the audio device. SlotPlays and LastPos look at the first, Own at the second, and
 * TakePlays adds both together. The local user is team 0 player 4 throughout, with team 1 player 2
 * as the other footballer, each at a known place.
 */
#include "Game/Game/SoundCues/SoundCues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Game/Game/PowerUps/PowerUpTestSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSound/WaveFixture.h"
#include "TestSupport/ScratchDir.h"

namespace {

class SoundCuesTest : public PowerUpTest::PowerUpMatchFixture {
protected:
    void SetUp() override {
        PowerUpMatchFixture::SetUp();
        SoundCues.Reset();
        LocalHumanControl.SetLocalPlayer(0, 4);
        // The two footballers stand at mirrored places, so a cue played at the wrong one shows in
        // its recorded position.
        PlaceAt(0, 4, {100.0f, 200.0f, 0.0f});
        PlaceAt(1, 2, {-100.0f, -200.0f, 0.0f});
    }
    void TearDown() override {
        // The language is a global that one test changes. It is put back here and not in that
        // test, so a failed ASSERT there cannot carry German into the next one.
        std::strcpy(QvConfig.LocalLanguage, "English");
        PowerUpMatchFixture::TearDown();
    }
    // Counts plays on play slots alone. A cue on its own buffer leaves this number unchanged,
    // which the heartbeat and flame tests rely on.
    int32_t SlotPlays(int32_t slot) { return sounds->Plays(SoundCues.Type(slot)); }
    // The cue's own buffer as the device plays it.
    struct SOwn {
        bool bPlaying = false, bLooping = false;
        int32_t iVolume = 0, iPan = 0;
        uint32_t uCursor = 0;
    };
    static SOwn Own(int32_t slot) {
        SOwn o;
        // Borrowed from the sound type, which keeps owning it. The device also reports a write
        // position, which no test needs.
        Platform::AudioBuffer* b = SoundCues.Type(slot)->m_pBuffer.get();
        uint32_t status = 0, write = 0;
        b->GetStatus(&status);
        o.bPlaying = status & Platform::c_uAudioStatusPlaying;
        o.bLooping = status & Platform::c_uAudioStatusLooping;
        b->GetVolume(&o.iVolume);
        b->GetPan(&o.iPan);
        b->GetCurrentPosition(&o.uCursor, &write);
        return o;
    }
    // Mixes a little, so a voice started again shows by its cursor.
    static void Mix() { ASSERT_EQ(QvSound.m_pDevice->Tick(441), Platform::AudioResult::Ok); }
    // The cue's plays since the last look, on play slots or its own buffer
    // (stopped again here, so the next start shows).
    int32_t TakePlays(int32_t slot) {
        // The recorder's count keeps growing, so the difference from the last look is returned. A
        // test calls this once beforehand to discard earlier plays.
        const int32_t total = SlotPlays(slot);
        int32_t n = total - m_aiSlotPlaysSeen[slot];
        m_aiSlotPlaysSeen[slot] = total;
        // A buffer shows that it is playing but not how often it was started, so it adds one at
        // most. Look after each single play to count correctly.
        if (Own(slot).bPlaying) {
            ++n;
            SoundCues.Type(slot)->m_pBuffer->Stop();
        }
        return n;
    }
    int32_t m_aiSlotPlaysSeen[CSoundCues::eSlot_NumberOf] = {};
    QvVec3 LastPos(int32_t slot) {
        const HeardSounds::SHeard* h = sounds->Last(SoundCues.Type(slot));
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. With no
        // play recorded, the NaN position equals no real one, so the caller's comparison fails
        // instead of a null pointer being read.
        EXPECT_NE(h, nullptr) << "slot " << slot << " never played";
        return h ? h->vPos : QvVec3{NAN, NAN, NAN};
    }
};

TEST_F(SoundCuesTest, InitLoadsTheSeventeenCuesAndTheSpokenCallsFollowTheLanguage) {
    for (int32_t i = 0; i < CSoundCues::eSlot_NumberOf; ++i) ASSERT_NE(SoundCues.Type(i), nullptr) << i;
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_Heartbeat)->m_szName, "Game/Player/Heartbeat");
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_EarningsTotal)->m_szName, "UI/EarningsTotal");
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_YourBall)->m_szName, "Game/Player/English/YourBall");
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_TakeTheBall)->m_szName, "Game/Player/English/TakeTheBall");
    // The match ships only the English calls: the German ones come from a tree of their own.
    TestSupport::ScratchDir german;
    for (const char* call : CSoundCues::c_aszSpokenCallNames) {
        const auto file = german / (std::string("Assets/Sound/Game/Player/German/") + call + ".wav");
        std::filesystem::create_directories(file.parent_path());
        // Four silent samples are enough, since the test asks for the type's name and not for its
        // sound.
        TestSupport::WriteFileBytes(file, WaveFixture::Wave({}, WaveFixture::Samples16({0, 0, 0, 0})));
    }
    // Copied before the path is overwritten, as the setting is a fixed buffer and the old text
    // would be lost.
    const std::string englishRoot = QvConfig.ApplicationReadPath;
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", german.Path().c_str());
    std::strcpy(QvConfig.LocalLanguage, "German");
    const bool loaded = SoundCues.LoadSpokenCalls();
    // The path is restored before the result is checked. An ASSERT leaves the test at once and
    // would otherwise leave the global path pointing to a scratch directory.
    std::strcpy(QvConfig.ApplicationReadPath, englishRoot.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_ToYou)->m_szName, "Game/Player/German/ToYou");
    EXPECT_EQ(QvSound.FindType("Game/Player/English/ToYou"), nullptr); // the old ones are released
}

// The calls rotate with the frame number, not with the number of kicks.
TEST_F(SoundCuesTest, TheSpokenCallsRotateWithTheFrameNumber) {
    const int32_t before[3] = {SlotPlays(14), SlotPlays(15), SlotPlays(16)};
    // The frame number modulo 3 picks one of slots 14 to 16: 30 gives 0 and slot 14, 31 gives 1
    // and slot 15, 32 gives 2 and slot 16, and 33 is back at slot 14. Repeating 31 gives the same
    // call again, where a counter of kicks would have moved on.
    for (int32_t frame : {30, 31, 31, 32, 33}) {
        FrameNumber = frame;
        SoundCues.PlaySpokenCall(1, 2);
    }
    EXPECT_EQ(SlotPlays(14) - before[0], 2); // frames 30 and 33
    EXPECT_EQ(SlotPlays(15) - before[1], 2); // frame 31 twice
    EXPECT_EQ(SlotPlays(16) - before[2], 1);
    EXPECT_EQ(LastPos(14), (QvVec3{-100.0f, -200.0f, 0.0f})); // at the kicker
}

TEST_F(SoundCuesTest, TheHeartbeatStartedTwicePlaysOnceAndOnlyForTheLocalUser) {
    SoundCues.PlayHeartbeat(1, 2); // not this machine's footballer
    EXPECT_FALSE(Own(CSoundCues::eSlot_Heartbeat).bPlaying);
    // A volume that the start must replace. Without it, a start that forgot to set the volume
    // could pass unnoticed.
    SoundCues.Type(CSoundCues::eSlot_Heartbeat)->m_pBuffer->SetVolume(-500);
    SoundCues.PlayHeartbeat(0, 4);
    Mix();
    const SOwn started = Own(CSoundCues::eSlot_Heartbeat);
    EXPECT_TRUE(started.bPlaying);
    EXPECT_TRUE(started.bLooping);
    EXPECT_EQ(started.iVolume, BallNeighbours.InGameVolume(0));
    EXPECT_GT(started.uCursor, 0u);
    // The cursor has moved past 0 by now, so a second start from the beginning would set it back.
    // An unchanged cursor means the running sound was left alone.
    SoundCues.PlayHeartbeat(0, 4);
    EXPECT_EQ(Own(CSoundCues::eSlot_Heartbeat).uCursor, started.uCursor) << "not started again";
    EXPECT_EQ(SlotPlays(CSoundCues::eSlot_Heartbeat), 0) << "on its own buffer";
    Replay.SetResimulating(true);
    SoundCues.StopHeartbeat();
    // Stops are ignored during re-simulation just as starts are, so going over past frames cannot
    // cut off a sound the user is hearing now.
    EXPECT_TRUE(Own(CSoundCues::eSlot_Heartbeat).bPlaying);
    Replay.SetResimulating(false);
    SoundCues.StopHeartbeat();
    EXPECT_FALSE(Own(CSoundCues::eSlot_Heartbeat).bPlaying);
    SoundCues.PlayHeartbeat(0, 4);
    EXPECT_TRUE(Own(CSoundCues::eSlot_Heartbeat).bPlaying);
    EXPECT_EQ(Own(CSoundCues::eSlot_Heartbeat).uCursor, 0u) << "from the beginning";
}

// The match's sounds take the user's in-game volume with their own offset;
// without a system object (a headless match) they keep the offset alone.
TEST_F(SoundCuesTest, TheSoundsTakeTheUsersInGameVolume) {
    EXPECT_EQ(BallNeighbours.InGameVolume(-300), -300);
    const SCrowdServices saved = CrowdServices;
    // Stands in for the user's volume setting. With the heartbeat's own offset of 0 the buffer
    // gets -700, and an offset of -300 gives -1000.
    CrowdServices.InGameVolume = [](int32_t offset) { return -700 + offset; };
    EXPECT_EQ(BallNeighbours.InGameVolume(-300), -1000);
    SoundCues.PlayHeartbeat(0, 4);
    EXPECT_EQ(Own(CSoundCues::eSlot_Heartbeat).iVolume, -700);
    // Put back by hand. The checks above are all EXPECTs, so this line is reached even when one
    // fails.
    CrowdServices = saved;
}

TEST_F(SoundCuesTest, TheFlameFollowsTheCannonBallUntilItIsStopped) {
    constexpr int32_t flame = CSoundCues::eSlot_CannonballFlame;
    SoundCues.UpdateCannonballFlame({1, 2, 3});
    EXPECT_TRUE(Own(flame).bPlaying);
    // The flame doesn't loop; it is kept going by an update each frame, which moves it while it
    // plays and starts it when it does not.
    EXPECT_FALSE(Own(flame).bLooping);
    Mix();
    const SOwn first = Own(flame);
    SoundCues.UpdateCannonballFlame({4000, 5, 6}); // far to the listener's right
    const SOwn moved = Own(flame);
    EXPECT_TRUE(moved.bPlaying);
    // Nothing was mixed between the two looks, so the cursor must be exactly the same. The greater
    // pan shows that the new position did reach the buffer.
    EXPECT_EQ(moved.uCursor, first.uCursor) << "moved, not started again";
    EXPECT_GT(moved.iPan, first.iPan);
    EXPECT_EQ(SlotPlays(flame), 0) << "on its own buffer";
    Replay.SetResimulating(true);
    SoundCues.StopCannonballFlame();
    EXPECT_TRUE(Own(flame).bPlaying);
    Replay.SetResimulating(false);
    SoundCues.StopCannonballFlame();
    EXPECT_FALSE(Own(flame).bPlaying);
    Replay.SetResimulating(true);
    SoundCues.UpdateCannonballFlame({7, 8, 9});
    EXPECT_FALSE(Own(flame).bPlaying);
    Replay.SetResimulating(false);
    SoundCues.UpdateCannonballFlame({7, 8, 9});
    EXPECT_TRUE(Own(flame).bPlaying);
    EXPECT_EQ(Own(flame).uCursor, 0u) << "from the beginning";
}

// What each cue does for the local user's footballer and for another one,
// and whether it plays while past frames are re-simulated.
TEST_F(SoundCuesTest, WhoHearsWhatAndWhatPlaysWhileResimulating) {
    // One row per cue. play gets the footballer, which cues without one ignore; localOnly means
    // another machine's footballer is not heard; ownBuffer says which of the two ways the cue
    // takes.
    struct SCase {
        const char* name;
        int32_t slot;
        std::function<void(int32_t, int32_t)> play;
        bool localOnly;
        bool duringResimulation;
        bool ownBuffer; // else a positional or non-positional play on a play slot
    };
    const SCase cases[] = {
        {"fail", 0, [](int32_t t, int32_t p) { SoundCues.PlayFail(t, p); }, true, false, false},
        {"intercept countdown", 1, [](int32_t t, int32_t p) { SoundCues.PlayInterceptCountdown(t, p); }, true, false,
         false},
        {"place move-to", 2, [](int32_t t, int32_t p) { SoundCues.PlayPlaceMoveTo(t, p); }, true, false, false},
        {"fluff", 5, [](int32_t t, int32_t p) { SoundCues.PlayFluff(t, p); }, true, false, false},
        {"hog", 9, [](int32_t t, int32_t p) { SoundCues.PlayHog(t, p); }, false, false, false},
        {"slide tackle", 10, [](int32_t t, int32_t p) { SoundCues.PlaySlideTackle(t, p); }, false, false, false},
        {"vanish", 8,
         [](int32_t, int32_t) {
             SoundCues.PlayPowerupVanish({9, 9, 9});
         },
         false, false, false},
        {"text flip", 3, [](int32_t, int32_t) { SoundCues.PlayTextFlip(); }, false, false, false},
        {"goal cheer", 4, [](int32_t, int32_t) { SoundCues.PlayGoalCheer(); }, false, false, false},
        {"earnings item", 11, [](int32_t, int32_t) { SoundCues.PlayEarningsItem(); }, false, true, true},
        {"earnings subtotal", 12, [](int32_t, int32_t) { SoundCues.PlayEarningsSubTotal(); }, false, true, true},
        {"earnings total", 13, [](int32_t, int32_t) { SoundCues.PlayEarningsTotal(); }, false, true, true},
    };
    for (const SCase& c : cases) {
        // Sets the baseline, so that plays from the match's setup or an earlier row are not
        // counted in this one.
        TakePlays(c.slot);
        c.play(1, 2);
        EXPECT_EQ(TakePlays(c.slot), c.localOnly ? 0 : 1) << c.name << " for another footballer";
        c.play(0, 4);
        // Must come before the next TakePlays, which stops the buffer and would make this read
        // false for the cues that have their own.
        EXPECT_EQ(Own(c.slot).bPlaying, c.ownBuffer) << c.name;
        EXPECT_EQ(TakePlays(c.slot), 1) << c.name << " for the local user";
        Replay.SetResimulating(true);
        c.play(0, 4);
        EXPECT_EQ(TakePlays(c.slot), c.duringResimulation ? 1 : 0) << c.name << " while re-simulating";
        Replay.SetResimulating(false);
    }
    // The last fail cue was the local user's, as the others were refused, so it has to be at his
    // place.
    EXPECT_EQ(LastPos(0), (QvVec3{100.0f, 200.0f, 0.0f}));
    const HeardSounds::SHeard* flip = sounds->Last(SoundCues.Type(CSoundCues::eSlot_TextFlip));
    ASSERT_NE(flip, nullptr);
    EXPECT_FALSE(flip->bPositional);
    // Out-of-range footballers hear nothing and break nothing.
    SoundCues.PlayHog(2, 7);
    SoundCues.PlaySpokenCall(-1, 0);
}

TEST_F(SoundCuesTest, AResetSilencesTheCuesOwnBuffers) {
    SoundCues.PlayHeartbeat(0, 4);
    SoundCues.UpdateCannonballFlame({1, 2, 3});
    SoundCues.PlayEarningsTotal();
    const int32_t slots[] = {CSoundCues::eSlot_Heartbeat, CSoundCues::eSlot_CannonballFlame,
                             CSoundCues::eSlot_EarningsTotal};
    Replay.SetResimulating(true);
    // A Reset during re-simulation leaves the sounds running, while the same call outside it stops
    // all three. No mixing happens in this test, so none of them can end by itself and make the
    // last check pass.
    SoundCues.Reset();
    Replay.SetResimulating(false);
    for (int32_t slot : slots) EXPECT_TRUE(Own(slot).bPlaying) << slot << " while re-simulating";
    SoundCues.Reset();
    for (int32_t slot : slots) EXPECT_FALSE(Own(slot).bPlaying) << slot;
}

} // namespace
