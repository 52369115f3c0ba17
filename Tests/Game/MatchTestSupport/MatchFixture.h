#pragma once
// A headless local match for the match tests: manual clock, no display, the
// sound kind on its null backend (what plays is heard through `sounds`),
// driven frame by frame (or through the frame loop) from the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "AI/TeamAI/ZentroAI.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/Game/Message/Message.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSound/HeardSounds.h"

class MatchFixture : public ::testing::Test {
public:
    void SetUp() override {
        QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
        SetGameAssertSink([](const char*, void* self) { ++static_cast<MatchFixture*>(self)->iAsserts; }, this);
        Platform::SetClock(&clock);
        GameMode = eGameMode_LocalMatch;
        GameRules = CGameRules();
        sounds = std::make_unique<HeardSounds>();
        // Beside the sounds, what the simulation loads: the skeletons, the clips
        // and the footballers' collision meshes.
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        for (const char* folder : {"Skel", "Anim", "CollMesh"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        // Every module starts from its start-up state (PrepareWorld runs the
        // whole-match reset), whatever the cases before left.
        ASSERT_TRUE(Game.Create() && Game.PrepareWorld());
    }
    void TearDown() override {
        Game.SetGameEntered(false);
        Game.Release();
        Game.SetServices(SGameServices());
        sounds.reset();
        Platform::SetClock(nullptr);
        SetGameAssertSink(nullptr, nullptr);
    }

    // A new match from its pre-game phase.
    void StartMatch(uint32_t seed = 1) {
        Game.SetMatchSeed(seed);
        Game.SetGameEntered(true);
        Game.PrepareGame();
        Game.StartGame();
    }

    // A new match put straight into its first half with its ends set,
    // nothing played.
    void StartInFirstHalf(uint32_t seed = 1) {
        StartMatch(seed);
        GameState.State = eGameState_FirstHalf;
        Pitch.SetUpEnds();
    }

    // One simulation frame as the frame loop runs it (without the clock).
    void Step(uint32_t key = 0) {
        Game.SetLastKey(key);
        Game.UpdateFrame();
        if (!Game.IsPaused()) ++FrameNumber;
    }
    void StepFrames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) Step();
    }
    // Steps until the predicate holds; false when it did not within limit.
    template <class F> bool StepUntil(F done, int32_t limit = 100000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // From pre-game to the first half's kick-off taken (ball in play).
    void PlayToFirstHalfInPlay() {
        Step(13);
        ASSERT_TRUE(StepUntil([] { return GameState.State == eGameState_FirstHalf; }, 10));
        ASSERT_TRUE(StepUntil([] { return GamePlayState.State() == eGamePlay_InPlay; }, 20000));
    }

    static uint32_t StateCrc() {
        SSnapShot record;
        TakeSnapShot(record);
        return GetSnapShotDigest(record);
    }

    Platform::ManualClock clock;
    int iAsserts = 0;
    std::unique_ptr<HeardSounds> sounds;
};
