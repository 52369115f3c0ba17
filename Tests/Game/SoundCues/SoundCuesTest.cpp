/*
 * Checks which footballers' sound cues are heard, where they play and how often, on a headless
 * match. Each case triggers cues on the shared SoundCues object and reads the outcome from two
 * places: the plays recorded by `sounds`, and the state and counters of the slot's voice.
 * Footballer 4 of team 0 stands for the local user and footballer 2 of team 1 for somebody else.
 * Replay, FrameNumber and QvConfig are shared too, so cases that switch re-simulation on or
 * redirect the read path put it back themselves, while the language is restored in TearDown.
 */
#include "Game/SoundCues/SoundCues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Game/PowerUps/PowerUpTestSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSound/WaveFixture.h"
#include "TestSupport/ScratchDir.h"


namespace {

class SoundCuesTest : public PowerUpTest::PowerUpMatchFixture {
protected:
    // The base set-up comes first because it creates the game and `sounds`. The reset matters to
    // cases that expect absolute voice counts, such as iStarts being 1. The two footballers get
    // different spots so that a recorded position tells whose cue was played.
    void SetUp() override {
        PowerUpMatchFixture::SetUp();
        SoundCues.Reset();
        LocalHumanControl.SetLocalPlayer(0, 4);
        PlaceAt(0, 4, {100.0f, 200.0f, 0.0f});
        PlaceAt(1, 2, {-100.0f, -200.0f, 0.0f});
    }
    // Restoring the language here rather than in the test body covers a case that leaves early on
    // a failed ASSERT.
    void TearDown() override {
        std::strcpy(QvConfig.LocalLanguage, "English");
        PowerUpMatchFixture::TearDown();
    }
    int32_t SlotPlays(int32_t slot) { return sounds->Plays(SoundCues.Type(slot)); }
    // A slot that never played fails the expectation and yields NaNs, which equal no number, so
    // the caller's comparison has a value to work on instead of a null pointer.
    QvVec3 LastPos(int32_t slot) {
        const HeardSounds::SHeard* h = sounds->Last(SoundCues.Type(slot));
        EXPECT_NE(h, nullptr) << "slot " << slot << " never played";
        return h ? h->vPos : QvVec3{NAN, NAN, NAN};
    }
};

TEST_F(SoundCuesTest, InitLoadsTheSeventeenCuesAndTheSpokenCallsFollowTheLanguage) {
    // ASSERT rather than EXPECT, since the lines below dereference these types.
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
        TestSupport::WriteFileBytes(file, WaveFixture::Wave({}, WaveFixture::Samples16({0, 0, 0, 0})));
    }
    // A copy is needed because the next line overwrites the buffer in place.
    const std::string englishRoot = QvConfig.ApplicationReadPath;
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", german.Path().c_str());
    std::strcpy(QvConfig.LocalLanguage, "German");
    const bool loaded = SoundCues.LoadSpokenCalls();
    // The path goes back before the result is asserted, so a failed load cannot leave it pointing
    // at the scratch directory.
    std::strcpy(QvConfig.ApplicationReadPath, englishRoot.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(SoundCues.Type(CSoundCues::eSlot_ToYou)->m_szName, "Game/Player/German/ToYou");
    EXPECT_EQ(QvSound.FindType("Game/Player/English/ToYou"), nullptr); // the old ones are released
}

// The calls rotate with the frame number, not with the number of kicks.
TEST_F(SoundCuesTest, TheSpokenCallsRotateWithTheFrameNumber) {
    // Slots 14 to 16 hold the spoken calls. The frame number modulo 3 picks among them: 30 and 33
    // give slot 14, 31 gives 15 and 32 gives 16.
    const int32_t before[3] = {SlotPlays(14), SlotPlays(15), SlotPlays(16)};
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
    EXPECT_FALSE(SoundCues.Voice(CSoundCues::eSlot_Heartbeat).bPlaying);
    SoundCues.PlayHeartbeat(0, 4);
    SoundCues.PlayHeartbeat(0, 4);
    // Held by reference, so the later checks see the voice as it changes.
    const CSoundCues::SVoice& v = SoundCues.Voice(CSoundCues::eSlot_Heartbeat);
    EXPECT_EQ(v.iStarts, 1);
    EXPECT_TRUE(v.bPlaying);
    EXPECT_TRUE(v.bLooping);
    // A stop requested during re-simulation is ignored; the same call takes effect once the flag
    // is cleared.
    Replay.SetResimulating(true);
    SoundCues.StopHeartbeat();
    EXPECT_TRUE(v.bPlaying);
    Replay.SetResimulating(false);
    SoundCues.StopHeartbeat();
    EXPECT_FALSE(v.bPlaying);
    SoundCues.PlayHeartbeat(0, 4);
    EXPECT_EQ(v.iStarts, 2);
}

TEST_F(SoundCuesTest, TheFlameFollowsTheCannonBallUntilItIsStopped) {
    // The first update starts the voice and the second only moves it, hence one start and one
    // move. After a stop, the next update counts as a new start.
    SoundCues.UpdateCannonballFlame({1, 2, 3});
    SoundCues.UpdateCannonballFlame({4, 5, 6});
    const CSoundCues::SVoice& v = SoundCues.Voice(CSoundCues::eSlot_CannonballFlame);
    EXPECT_EQ(v.iStarts, 1);
    EXPECT_EQ(v.iMoves, 1);
    EXPECT_FALSE(v.bLooping);
    EXPECT_EQ(v.vPos, (QvVec3{4, 5, 6}));
    SoundCues.StopCannonballFlame();
    EXPECT_FALSE(v.bPlaying);
    SoundCues.UpdateCannonballFlame({7, 8, 9});
    EXPECT_EQ(v.iStarts, 2);
}

// What each cue does for the local user's footballer and for another one,
// and whether it plays while past frames are re-simulated.
TEST_F(SoundCuesTest, WhoHearsWhatAndWhatPlaysWhileResimulating) {
    struct SCase {
        const char* name;
        int32_t slot;
        std::function<void(int32_t, int32_t)> play;
        bool localOnly;
        bool duringResimulation;
        bool ownBuffer; // else a positional or non-positional play
    };
    // Heartbeat, flame and spoken calls are left out, having cases of their own above. Lambdas
    // that ignore their arguments belong to cues not tied to a footballer, so they count for both.
    const SCase cases[] = {
        {"fail", 0, [](int32_t t, int32_t p) { SoundCues.PlayFail(t, p); }, true, false, false},
        {"intercept countdown", 1, [](int32_t t, int32_t p) { SoundCues.PlayInterceptCountdown(t, p); }, true, false,
         false},
        {"place move-to", 2, [](int32_t t, int32_t p) { SoundCues.PlayPlaceMoveTo(t, p); }, true, false, false},
        {"fluff", 5, [](int32_t t, int32_t p) { SoundCues.PlayFluff(t, p); }, true, false, false},
        {"hog", 9, [](int32_t t, int32_t p) { SoundCues.PlayHog(t, p); }, false, false, false},
        {"slide tackle", 10, [](int32_t t, int32_t p) { SoundCues.PlaySlideTackle(t, p); }, false, false, false},
        {"vanish", 8, [](int32_t, int32_t) { SoundCues.PlayPowerupVanish({9, 9, 9}); }, false, false, false},
        {"text flip", 3, [](int32_t, int32_t) { SoundCues.PlayTextFlip(); }, false, false, false},
        {"goal cheer", 4, [](int32_t, int32_t) { SoundCues.PlayGoalCheer(); }, false, false, false},
        {"earnings item", 11, [](int32_t, int32_t) { SoundCues.PlayEarningsItem(); }, false, true, true},
        {"earnings subtotal", 12, [](int32_t, int32_t) { SoundCues.PlayEarningsSubTotal(); }, false, true, true},
        {"earnings total", 13, [](int32_t, int32_t) { SoundCues.PlayEarningsTotal(); }, false, true, true},
    };
    // Adds up the plays heard and the voice's own plays and starts, so one number serves cues of
    // either route. Only differences are compared, as earlier rows and calls add to the totals.
    auto count = [this](const SCase& c) {
        const CSoundCues::SVoice& v = SoundCues.Voice(c.slot);
        return SlotPlays(c.slot) + v.iPlays + v.iStarts;
    };
    for (const SCase& c : cases) {
        // The baseline is taken anew before each of the three plays. "fail" should add 0 for the
        // other footballer, 1 for the local user and 0 while re-simulating; "earnings item" should
        // add 1 each time.
        int32_t n = count(c);
        c.play(1, 2);
        EXPECT_EQ(count(c) - n, c.localOnly ? 0 : 1) << c.name << " for another footballer";
        n = count(c);
        c.play(0, 4);
        EXPECT_EQ(count(c) - n, 1) << c.name << " for the local user";
        Replay.SetResimulating(true);
        n = count(c);
        c.play(0, 4);
        EXPECT_EQ(count(c) - n, c.duringResimulation ? 1 : 0) << c.name << " while re-simulating";
        Replay.SetResimulating(false);
        // Nothing stops the cues in this loop, so one with its own buffer is still playing here,
        // while the others leave the slot's voice idle.
        EXPECT_EQ(SoundCues.Voice(c.slot).bPlaying, c.ownBuffer) << c.name;
    }
    EXPECT_EQ(LastPos(0), (QvVec3{100.0f, 200.0f, 0.0f}));
    // Out-of-range footballers hear nothing and break nothing.
    SoundCues.PlayHog(2, 7);
    SoundCues.PlaySpokenCall(-1, 0);
}

} // namespace
