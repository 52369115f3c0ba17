// The state record's costs in a match in play (computer players, frame 1500
// or so): take, restore, the exchange checksum and the comparison digest,
// against a plain copy of the 17484 bytes as the floor; and one rollback that
// restores a record and re-simulates 4 frames.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "AI/TeamAI/ZentroAI.h"
#include "Game/Game/Game.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "MatchRunner.h"
#include "BenchMatch.h"

namespace {

Platform::ManualClock s_Clock;
SSnapShot s_Record;

using BenchMatch::Step;

// One match, started once and played into its first half.
void EnsureMatch() {
    static bool started = false;
    if (started) return;
    started = true;
    BenchMatch::Start(s_Clock);
    while (FrameNumber < 1504) Step();
    TakeSnapShot(s_Record);
}

void Copy(benchmark::State& state) {
    static SSnapShot a, b;
    for (auto _ : state) {
        std::memcpy(static_cast<void*>(&b), &a, sizeof a);
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}

void Take(benchmark::State& state) {
    EnsureMatch();
    static SSnapShot r;
    for (auto _ : state) {
        TakeSnapShot(r);
        benchmark::ClobberMemory();
    }
}

void Restore(benchmark::State& state) {
    EnsureMatch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RestoreSnapShot(s_Record));
        benchmark::ClobberMemory();
    }
}

void CheckSum(benchmark::State& state) {
    EnsureMatch();
    for (auto _ : state) benchmark::DoNotOptimize(GetSnapShotCheckSum(s_Record));
}

void Digest(benchmark::State& state) {
    EnsureMatch();
    for (auto _ : state) benchmark::DoNotOptimize(GetSnapShotDigest(s_Record));
}

// The record of frame 1500 is in the ring; frame 1504 is restored to 1500
// and re-simulated to 1504 every iteration.
void RollbackOfFourFrames(benchmark::State& state) {
    EnsureMatch();
    for (auto _ : state) {
        Game.RollBackAndResimulate(FrameNumber - 4);
        benchmark::ClobberMemory();
    }
    state.counters["rollbacks"] = (double)Game.NumRollbacks();
}

BENCHMARK(Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Take)->Unit(benchmark::kMicrosecond);
BENCHMARK(Restore)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckSum)->Unit(benchmark::kMicrosecond);
BENCHMARK(Digest)->Unit(benchmark::kMicrosecond);
BENCHMARK(RollbackOfFourFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
