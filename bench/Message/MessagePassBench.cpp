// The three per-frame passes over the message pool, with an empty pool and
// with a handful of timed messages waiting for a frame still ahead (nothing
// due). GameBench's FullMatch/0 is the whole headless match they run in.
#include <benchmark/benchmark.h>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/Message.h"

namespace {

void RunPasses(benchmark::State& state) {
    Message.Init();
    GameMode = eGameMode_LocalMatch;
    FrameNumber = 1000;
    for (int32_t i = 0; i < (int32_t)state.range(0); ++i)
        Message.Receive(0, 125000 + i, CMessage::eType_SetAsHumanControlled, 0, nullptr);
    for (auto _ : state) {
        Message.ProcessLateMessages();
        Message.ProcessImmediateMessages();
        Message.ProcessDueMessages();
        benchmark::ClobberMemory();
    }
    Message.Reset();
}

BENCHMARK(RunPasses)->Arg(0)->Arg(8)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
