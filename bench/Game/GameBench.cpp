// Simulated frames per second of a whole headless match (five minutes, ten
// computer players, manual clock), with and without a forced rollback every
// 50 frames. ModuleBench ranks the step's modules.
#include <benchmark/benchmark.h>

#include "MatchRunner.h"

namespace {

void FullMatch(benchmark::State& state) {
    SMatchOptions options;
    options.uSeed = 1;
    options.fGameLengthMinutes = 5.0f;
    options.iRollbackEvery = (int32_t)state.range(0);
    int64_t frames = 0;
    for (auto _ : state) {
        const SMatchResult r = RunMatch(options, nullptr);
        benchmark::DoNotOptimize(r.uStateCrc);
        frames += r.iFrames;
    }
    state.counters["frames/s"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kAvgIterations);
}

BENCHMARK(FullMatch)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
