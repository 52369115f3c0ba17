// One AI frame of a match in play with all ten footballers the AI's, each
// running a positioning skill: the five-frame cycle and every skill's update.
// The stand-in players take the kick-off and are then removed; the world is
// held still between frames, so each measured frame sees the same pitch.
// Reported as the median over repetitions.
#include <benchmark/benchmark.h>

#include <string>

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamPlayer.h"
#include "AI/ZentroAI.h"
#include "Control/HumanControl.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "Platform/Clock/Clock.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "StandInPlayers.h"

namespace {

constexpr uint32_t c_uEnterKey = 13;
// Keepers wait and watch the ball; the outfielders each run another
// positioning skill.
constexpr int32_t c_aiSkillOfPlayer[5] = {eSkill_WaitAndTrackBall, eSkill_MoveToRandomPitchPosition,
                                          eSkill_JostleForPosition, eSkill_KeepGoodPosition,
                                          eSkill_GetInShootingPos};

void Step(uint32_t key = 0) {
    Game.SetLastKey(key);
    Game.UpdateFrame();
    if (!Game.IsPaused()) ++FrameNumber;
}

// A local match from its first half's kick-off taken, every slot the AI's
// with its skill; false when the match could not be set up.
bool SetUpMatchInPlay(std::string& error) {
    QvConfig.DebugOutput = QvConfig.DebugAssert = QvConfig.DebugString = false;
    QvConfig.DebugMessage = true;
    GameMode = eGameMode_LocalMatch;
    if (!OpenMatchSounds("", error)) return false;
    if (!PlayerAvatar.ListAllItems()) {
        error = "the avatar list did not load";
        return false;
    }
    MyPlayerAvatar.RandomiseBotAvatars();
    if (!Game.Create()) {
        error = "the match modules could not be created";
        return false;
    }
    GameRules = CGameRules();
    GameRules.GDM = 5.0f;
    ZentroAI.SetDecisionStep(StandInPlayers::Decide, nullptr);
    Game.SetMatchSeed(1);
    Game.SetGameEntered(true);
    Game.PrepareGame();
    Game.StartGame();
    Step(c_uEnterKey);
    for (int32_t i = 0; i < 20000 && GamePlayState.State() != eGamePlay_InPlay; ++i) Step();
    if (GameState.State != eGameState_FirstHalf || GamePlayState.State() != eGamePlay_InPlay) {
        error = "the kick-off was not taken";
        return false;
    }
    ZentroAI.SetDecisionStep(nullptr, nullptr);
    MultiHumanControl.SetIsControlled(0, 4, false);
    LocalHumanControl.SetLocalPlayer(-1, -1);
    CSkillPool& pool = CSkillPool::GetInstance();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            ZentroAI.SetPlayerToBeAIControlled(t, p);
            ZentroAI.GetPlayer(t, p).ReplaceSkill(pool.AcquireSkill(c_aiSkillOfPlayer[p]));
        }
    return true;
}

void OneAIFrame(benchmark::State& state) {
    Platform::ManualClock clock;
    Platform::SetClock(&clock);
    std::string error;
    if (!SetUpMatchInPlay(error)) {
        state.SkipWithError(error.c_str());
        Platform::SetClock(nullptr);
        return;
    }
    int32_t running = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (ZentroAI.IsPlayerAIControlled(t, p) && ZentroAI.GetPlayer(t, p).GetCurrentSkill()) ++running;
    const uint32_t seed = RndSeed;
    const int32_t frame = FrameNumber;
    for (auto _ : state) {
        ZentroAI.UpdateFrame();
        ++FrameNumber;
    }
    state.counters["AI players"] = running;
    RndSeed = seed;
    FrameNumber = frame;
    Game.SetGameEntered(false);
    Game.Release();
    CloseMatchSounds();
    Platform::SetClock(nullptr);
}

BENCHMARK(OneAIFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
