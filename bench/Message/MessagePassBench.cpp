// The three per-frame passes over the message pool, on their own and inside
// a whole headless match: with an empty pool, and with a handful of timed
// messages waiting for a frame still ahead (nothing due).
#include <benchmark/benchmark.h>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "Message/Message.h"

namespace {

void RunPasses(benchmark::State& state) {
    Message.Init();
    GameMode = eGameMode_LocalMatch;
    FrameNumber = 1000;
    for (int32_t i = 0; i < (int32_t)state.range(0); ++i)
        Message.Receive(0, 1000000 / 8 + i, CMessage::eType_SetAsHumanControlled, 0, nullptr);
    for (auto _ : state) {
        Message.ProcessLateMessages();
        Message.ProcessImmediateMessages();
        Message.ProcessDueMessages();
        benchmark::ClobberMemory();
    }
    Message.Reset();
}

BENCHMARK(RunPasses)->Arg(0)->Arg(8)->Unit(benchmark::kNanosecond);

void HeadlessMatch(benchmark::State& state) {
    SMatchOptions options;
    options.uSeed = 1;
    options.fGameLengthMinutes = 2.0f;
    int64_t frames = 0;
    for (auto _ : state) {
        const SMatchResult r = RunMatch(options, nullptr);
        benchmark::DoNotOptimize(r.uStateCrc);
        frames += r.iFrames;
    }
    state.counters["frames/s"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}

BENCHMARK(HeadlessMatch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
