// Frames a second of a whole drawn match (seed 3, half a minute a half): on
// the null device, where the frame's own work is what is timed, and on GL in
// a 1024 x 768 window with the heads-up display when there is a display
// (under Xvfb: Mesa). Headless is the floor; bench/Graphics' plain
// clear-and-swap loop is the ceiling the GL figure is set against. The drawn
// runs go again in the rain and in the snow, whose 10000 streaks or flakes
// move and are drawn every frame. The last case plays that match back as a
// replay on GL with the replay panel shown and the chat column kept full
// (twelve lines).
//   DISPLAY=:N build/release/bench/Presentation/DrawnMatchBench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MatchCore/MatchState/GameMode.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "Overlay/ChatText/ChatText.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"
#include "WindowDrawing.h"
#include "WindowHud.h"

namespace {

enum EDevice { eHeadless, eNull, eGL, eGLReplayWithChat };

// The column refilled before its lines expire; no key for the panel.
uint32_t KeepChatColumnFull() {
    if (FrameNumber % 1000 == 0)
        for (int32_t i = 0; i < CChatText::c_iNumLines; ++i)
            ChatText.AddChatText(i % 2, i % 5, u"A line of chat that is about as long as they come", false);
    return 0;
}

std::string RecordedReplay() {
    const std::string path = (std::filesystem::temp_directory_path() / "DrawnMatchBench.rpl").string();
    SMatchOptions options;
    options.uSeed = 3;
    options.fGameLengthMinutes = 0.5f;
    options.strSaveReplay = path;
    RunMatch(options, nullptr);
    return path;
}

void BM_DrawnMatch(benchmark::State& state) {
    const EDevice device = (EDevice)state.range(0);
    const bool gl = device == eGL || device == eGLReplayWithChat;
    if (gl && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    std::string error;
    int64_t frames = 0;
    const std::string replay = device == eGLReplayWithChat ? RecordedReplay() : std::string();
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
        } else if (gl) {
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
        if (device == eGLReplayWithChat) {
            InstallGameReplayUserInterface();
            options.strPlayReplay = replay;
            options.pfnTakeViewerKey = KeepChatColumnFull;
        }
        state.ResumeTiming();
        const SMatchResult r = RunMatch(options, nullptr);
        state.PauseTiming();
        frames += r.iFrames;
        NullDrawing::Close();
        if (gl) {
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
    ->Args({eGLReplayWithChat, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
