// Cost of building the kick lookup table (1710 simulated kicks and the four
// maps), paid once per run at the first match start. Run by hand, quote the
// median.
#include <benchmark/benchmark.h>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "Ball/BallSeam/BallSeam.h"

namespace {

void BM_KickLookupTableBuild(benchmark::State& state) {
    BallSeam.Reset();
    for (auto _ : state) {
        CKickLookupTable table;
        table.Build();
        benchmark::DoNotOptimize(table.KickLookup().size());
    }
}
BENCHMARK(BM_KickLookupTableBuild)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
