// The ticker's share of a front-end frame on GL (under Xvfb: Mesa): its
// Update (the segment drawn into the picture) and its Render (the read-back,
// the 8192 dot colours and the two draws), timed on every frame of the news
// screen from frame 100 to 400 of one run; the time reported is the median
// of those frames, the 90th percentile and the medians of the two parts
// counters. Budget: 2 ms.
//   DISPLAY=:N build/release/bench/FrontEnd/TickerFrameBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Ticker/TickerTapeDisplay.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t c_iNewsFrame = 40, c_iFirst = 100, c_iLast = 400;
std::vector<double> g_Frames, g_Updates, g_Renders; // seconds
double g_fThisFrame = 0, g_fThisUpdate = 0, g_fThisRender = 0;

bool Timed() {
    const int32_t frame = FsSystem.m_iFrameCounter;
    return frame >= c_iFirst && frame < c_iLast;
}

template <class F>
void Time(double& part, F&& f) {
    const Clock::time_point start = Clock::now();
    f();
    part = std::chrono::duration<double>(Clock::now() - start).count();
    g_fThisFrame += part;
}

double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_TickerFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        g_Frames.clear();
        g_Updates.clear();
        g_Renders.clear();
        FrontEndRun::SOptions options;
        options.bGL = true;
        options.iFrames = c_iLast + 2;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                const int32_t frame = FsSystem.m_iFrameCounter;
                if (frame == c_iNewsFrame) ScreenManager.GoToNewsScreenAfterLogIn();
                if (Timed() && frame > c_iFirst) {
                    g_Frames.push_back(g_fThisFrame);
                    g_Updates.push_back(g_fThisUpdate);
                    g_Renders.push_back(g_fThisRender);
                }
                g_fThisFrame = g_fThisUpdate = g_fThisRender = 0;
                ScreenManager.Animate();
            };
            SFrontEndRecord& r = FrontEndObjects[FrontEnd_LeaderboardTicker];
            r.Roles[FrontEndRole_UpdateWidgets] = [] {
                if (!Timed()) return TickerTapeDisplay.Update();
                Time(g_fThisUpdate, [] { TickerTapeDisplay.Update(); });
            };
            r.Roles[FrontEndRole_Render] = [] {
                if (!Timed()) return TickerTapeDisplay.Render();
                Time(g_fThisRender, [] { TickerTapeDisplay.Render(); });
            };
        };
        std::ostringstream out;
        if (FrontEndRun::Run(options, out) != FrontEndRun::eExit_Done || g_Frames.empty()) {
            state.SkipWithError("the front end did not run");
            return;
        }
        state.SetIterationTime(Median(g_Frames));
        state.counters["p90_ms"] = g_Frames[g_Frames.size() * 9 / 10] * 1000.0;
        state.counters["update_ms"] = Median(g_Updates) * 1000.0;
        state.counters["render_ms"] = Median(g_Renders) * 1000.0;
        state.counters["frames"] = double(g_Frames.size());
    }
}

BENCHMARK(BM_TickerFrame)->Name("TickerFrame")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
