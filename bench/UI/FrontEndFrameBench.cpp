// One front-end frame of the log-in screen on GL (under Xvfb: Mesa), with the
// stadium behind the menus and without it, in the window the harness's start-up
// gives (its size is printed as counters; 1280 x 1024 on a desktop of that size). The
// client comes up once per process, so each case is its own run; the time
// is the frames' own (frames 50 to 250, drawn and presented), not the
// start-up's.
//   DISPLAY=:N build/release/bench/UI/FrontEndFrameBench --benchmark_filter=WithBackground
//   DISPLAY=:N build/release/bench/UI/FrontEndFrameBench --benchmark_filter=WithoutBackground
// Quote the medians of five runs each and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

constexpr int32_t c_iFirst = 50, c_iLast = 250;
std::chrono::steady_clock::time_point g_Start, g_End;
bool g_bBackground = true;
int32_t g_iWidth = 0, g_iHeight = 0;

void BM_FrontEndFrame(benchmark::State& state, bool background) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_bBackground = background;
    for (auto _ : state) {
        FrontEndRun::SOptions options;
        options.bGL = true;
        options.iFrames = c_iLast + 2;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                const int32_t frame = FsSystem.m_iFrameCounter;
                if (frame == c_iFirst) {
                    g_iWidth = QvConfig.ScreenWidth;
                    g_iHeight = QvConfig.ScreenHeight;
                    g_Start = std::chrono::steady_clock::now();
                }
                if (frame == c_iLast) g_End = std::chrono::steady_clock::now();
                ScreenManager.Animate();
            };
            if (!g_bBackground) UserInterfaceNeighbours.RenderMenuBackground = [] {};
        };
        std::ostringstream out;
        if (FrontEndRun::Run(options, out) != FrontEndRun::eExit_Done) {
            state.SkipWithError("the front end did not run");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(g_End - g_Start).count() / (c_iLast - c_iFirst));
        state.counters["width"] = g_iWidth;
        state.counters["height"] = g_iHeight;
    }
}

BENCHMARK_CAPTURE(BM_FrontEndFrame, WithBackground, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrontEndFrame, WithoutBackground, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
