// The simulation step's modules one by one: states sampled from a real match
// of ten computer players (a state record every 250 frames while the ball is
// in play) are restored and one module's own update is called alone, the
// record restored again before each call, so the report ranks what a frame
// costs without any clock read inside the simulation. The whole frame and
// the restore alone are timed too, as reference and floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Game.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "BenchMatch.h"
#include "MatchRunner.h"
#include "Platform/Clock/Clock.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

constexpr int32_t c_iSampleEvery = 250;
constexpr int32_t c_iSamples = 24;

Platform::ManualClock s_Clock;
std::vector<SSnapShot>* s_pSamples = nullptr;

using BenchMatch::Step;

// One match, played until enough in-play states are sampled.
const std::vector<SSnapShot>& Samples() {
    if (s_pSamples) return *s_pSamples;
    s_pSamples = new std::vector<SSnapShot>();
    BenchMatch::Start(s_Clock, 10.0f);
    // Every footballer a computer player, the local slot too.
    ZentroAI.SetPlayerToBeAIControlled(0, 4);
    for (int32_t frames = 0; (int32_t)s_pSamples->size() < c_iSamples && frames < 200000; ++frames) {
        // Phases waiting for the user are left by his Enter.
        const bool waits = GameState.State == eGameState_PreGame || GameState.State == eGameState_HalfTime;
        Step(waits && frames % 100 == 99 ? 13 : 0);
        if (FrameNumber % c_iSampleEvery == 0 && GamePlayState.State() == eGamePlay_InPlay) {
            s_pSamples->emplace_back();
            TakeSnapShot(s_pSamples->back());
        }
    }
    if (s_pSamples->empty()) std::abort();
    return *s_pSamples;
}

// Restores each sample in turn (untimed) and times fn alone on it.
template <class Fn> void TimeOnSamples(benchmark::State& state, Fn fn) {
    const std::vector<SSnapShot>& samples = Samples();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestoreSnapShot(samples[i]);
        i = (i + 1) % samples.size();
        state.ResumeTiming();
        fn();
        benchmark::ClobberMemory();
    }
}

void WholeFrame(benchmark::State& state) {
    TimeOnSamples(state, [] { Game.UpdateFrame(); });
}
void NothingButTheRestore(benchmark::State& state) {
    TimeOnSamples(state, [] {});
}
void AIFrame(benchmark::State& state) {
    TimeOnSamples(state, [] { ZentroAI.Update(); });
}
void GameController(benchmark::State& state) {
    TimeOnSamples(state, [] { ::GameController.Update(); });
}
void InterceptSolver(benchmark::State& state) {
    TimeOnSamples(state, [] { ::InterceptSolver.Step(FrameNumber); });
}
void Animation(benchmark::State& state) {
    TimeOnSamples(state, [] {
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
    });
}
void BallFuturePath(benchmark::State& state) {
    TimeOnSamples(state, [] { Ball.UpdateFuturePath(); });
}
void BallPhysics(benchmark::State& state) {
    TimeOnSamples(state, [] { Ball.Update(); });
}
void BallPossessionAndBlackboard(benchmark::State& state) {
    TimeOnSamples(state, [] {
        BallPossession.Update();
        CBlackboard::GetInstance().Update();
    });
}
void PlayerActions(benchmark::State& state) {
    TimeOnSamples(state, [] { PlayerAction.Update(); });
}
void KeeperActions(benchmark::State& state) {
    TimeOnSamples(state, [] { PlayerAction.UpdateKeeperActions(); });
}
void PlayerStamina(benchmark::State& state) {
    TimeOnSamples(state, [] { CPlayer::UpdateStamina(); });
}
void PlayerSeparation(benchmark::State& state) {
    TimeOnSamples(state, [] { CPlayer::SeparatePlayers(); });
}
void PlayerCollisionBodies(benchmark::State& state) {
    TimeOnSamples(state, [] { CPlayer::UpdateCollision(); });
}
void Fouls(benchmark::State& state) {
    TimeOnSamples(state, [] { Foul.Update(); });
}
void MatchPhases(benchmark::State& state) {
    TimeOnSamples(state, [] {
        GameState.Update();
        GamePlayState.Update();
    });
}
void StateRecordWrite(benchmark::State& state) {
    static SSnapShot record;
    TimeOnSamples(state, [] { TakeSnapShot(record); });
}

#define MODULE_BENCHMARK(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
MODULE_BENCHMARK(WholeFrame);
MODULE_BENCHMARK(NothingButTheRestore);
MODULE_BENCHMARK(AIFrame);
MODULE_BENCHMARK(GameController);
MODULE_BENCHMARK(InterceptSolver);
MODULE_BENCHMARK(Animation);
MODULE_BENCHMARK(BallFuturePath);
MODULE_BENCHMARK(BallPhysics);
MODULE_BENCHMARK(BallPossessionAndBlackboard);
MODULE_BENCHMARK(PlayerActions);
MODULE_BENCHMARK(KeeperActions);
MODULE_BENCHMARK(PlayerStamina);
MODULE_BENCHMARK(PlayerSeparation);
MODULE_BENCHMARK(PlayerCollisionBodies);
MODULE_BENCHMARK(Fouls);
MODULE_BENCHMARK(MatchPhases);
MODULE_BENCHMARK(StateRecordWrite);

} // namespace

BENCHMARK_MAIN();
