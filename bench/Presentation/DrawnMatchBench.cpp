// Frames a second of a whole drawn match (seed 3, half a minute a half): on
// the null device, where the frame's own work is what is timed, and on GL in
// a 1024 x 768 window with the heads-up display when there is a display
// (under Xvfb: Mesa). Headless is the floor; bench/Graphics' plain
// clear-and-swap loop is the ceiling the GL figure is set against. The drawn
// runs go again in the rain and in the snow, whose 10000 streaks or flakes
// move and are drawn every frame.
//   DISPLAY=:N build/release/bench/Presentation/DrawnMatchBench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "WindowDrawing.h"
#include "WindowHud.h"

namespace {

enum EDevice { eHeadless, eNull, eGL };

void BM_DrawnMatch(benchmark::State& state) {
    const EDevice device = (EDevice)state.range(0);
    if (device == eGL && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    std::string error;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SMatchOptions options;
        options.uSeed = 3;
        options.fGameLengthMinutes = 0.5f;
        options.iWeather = (int32_t)state.range(1);
        bool open = true;
        if (device == eNull) {
            open = NullDrawing::Open(error);
            options.pfnAfterPresent = NullDrawing::AfterPresent;
        } else if (device == eGL) {
            WindowDrawing::SOptions window;
            window.bWindow = true;
            open = WindowDrawing::Open(window, error) && WindowHud::Open(std::string(), error);
            options.pfnAfterPresent = WindowDrawing::AfterPresent;
        }
        if (!open) {
            state.SkipWithError(error.c_str());
            return;
        }
        options.bDrawing = device != eHeadless;
        if (options.bDrawing) InstallMatchPresentation();
        state.ResumeTiming();
        const SMatchResult r = RunMatch(options, nullptr);
        state.PauseTiming();
        frames += r.iFrames;
        NullDrawing::Close();
        if (device == eGL) {
            WindowHud::Close();
            WindowDrawing::Close();
        }
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawnMatch)
    ->ArgNames({"device", "weather"})
    ->Args({eHeadless, 0})
    ->Args({eNull, 0})
    ->Args({eNull, 3})
    ->Args({eNull, 4})
    ->Args({eGL, 0})
    ->Args({eGL, 3})
    ->Args({eGL, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
