// The reliable stream's delivery delay through zentro-udprelay: two instances
// on 127.0.0.1, a message batch each way every 20 ms (the game's rate) for a
// minute, on two impaired links and several relay seeds. The delay runs from
// Send to Receive on one clock, so the link's own one-way delay is its floor.
// ZENTRO_TRANSPORT_BENCH_SECONDS shortens or lengthens the run.
#include <benchmark/benchmark.h>

#include "TransportLink.h"

#include <cstdlib>

namespace {

const TransportTest::SImpairment c_aLinks[] = {
    {.uDelayMs = 100, .uJitterMs = 30, .fLossPercent = 5},
    {.uDelayMs = 200, .uJitterMs = 80, .fLossPercent = 10, .fDuplicatePercent = 5},
};

uint32_t RunMilliseconds() {
    const char* seconds = std::getenv("ZENTRO_TRANSPORT_BENCH_SECONDS");
    const long value = seconds ? std::strtol(seconds, nullptr, 10) : 0;
    return value > 0 ? (uint32_t)value * 1000 : 60000;
}

void ReliableDelivery(benchmark::State& state) {
    TransportTest::SImpairment impairment = c_aLinks[state.range(0)];
    impairment.uSeed = (uint64_t)state.range(1);
    state.SetLabel(impairment.ToString());
    for (auto _ : state) {
        TransportTest::CRelayedLink link(UDPRELAY_PATH, impairment);
        if (!link.IsUp()) {
            state.SkipWithError(link.Error().c_str());
            return;
        }
        const TransportTest::SDeliveryRun run = TransportTest::MeasureDelivery(link, RunMilliseconds());
        state.counters["median ms"] = run.PercentileMs(50);
        state.counters["p99 ms"] = run.PercentileMs(99);
        state.counters["worst ms"] = run.WorstMs();
        state.counters["messages"] = run.uSent;
        state.counters["undelivered"] = run.uSent - run.uReceived;
        state.counters["out of order"] = run.uOutOfOrder;
        // The connection ended during the run (a 21 or a 22 came).
        state.counters["drops"] = run.iNotification >= 0;
    }
}

BENCHMARK(ReliableDelivery)
    ->ArgsProduct({{0, 1}, {1, 2, 3}})
    ->ArgNames({"link", "seed"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
