// Frames a second of a whole drawn match (seed 3, half a minute a half): on
// the null device, where the frame's own work is what is timed, and on GL in
// a 1024 x 768 window with the heads-up display when there is a display
// (under Xvfb: Mesa). Headless is the floor; bench/Graphics' plain
// clear-and-swap loop is the ceiling the GL figure is set against. The drawn
// runs go again in the rain and in the snow, whose 10000 streaks or flakes
// move and are drawn every frame. The last case plays that match back as a
// replay on GL with the replay panel shown and the chat column kept full
// (twelve lines). The "every overlay" cases play it at night in the rain
// with the local slot's user playing from input (his stamina, kick bar and
// the offscreen marker shown), his Tab held (the player table over the
// pitch), names on and the 3D radar drawn from the main camera: every
// presentation module a match without power-ups can show at once.
//   DISPLAY=:N build/release/bench/Presentation/DrawnMatchBench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Control/HumanControl/HumanControl.h"
#include "HeadlessInput.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "Overlay/ChatText/ChatText.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "WindowDrawing.h"
#include "WindowHud.h"

namespace {

enum EDevice { eHeadless, eNull, eGL, eGLReplayWithChat, eNullEveryOverlay, eGLEveryOverlay };

// The local slot's user presses for the kick-off pass and holds Tab from
// the first half on.
constexpr const char* c_szEveryOverlayInput = "300 button 0 down\n330 button 0 up\n400 key 0x0f down\n";

bool OpenEveryOverlay(std::string& error) {
    std::vector<HeadlessInput::SSlotInput> inputs(1);
    inputs[0].iTeam = 0;
    inputs[0].iPlayer = 4;
    inputs[0].strFile = "every-overlay";
    if (!HeadlessInput::Parse(c_szEveryOverlayInput, "every-overlay", inputs[0].aEvents, error)) return false;
    if (!HeadlessInput::Open(inputs, error)) return false;
    // As the drawn run takes him: in his shirt once the match is under way.
    HudConditions().IsSpectating = [] {
        return GameState.State == eGameState_PreGame ||
               !HeadlessInput::IsPlayedFromFile(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
    };
    WindowHud::DrawRadarFromMainCamera();
    return true;
}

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
    const bool every = device == eNullEveryOverlay || device == eGLEveryOverlay;
    const bool gl = device == eGL || device == eGLReplayWithChat || device == eGLEveryOverlay;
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
        if (device == eNull || device == eNullEveryOverlay) {
            open = NullDrawing::Open(error) && (!every || WindowHud::Open(std::string(), error));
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
        if (every) {
            if (!OpenEveryOverlay(error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            options.iTimeOfDay = 3; // night
            options.pfnBeforeFrame = HeadlessInput::BeforeFrame;
            options.pfnTakeKey = HeadlessInput::TakePressedKey;
            options.pfnIsPersonSlot = HeadlessInput::HasFile;
        }
        if (device == eGLReplayWithChat) {
            InstallGameReplayUserInterface();
            options.strPlayReplay = replay;
            options.pfnTakeViewerKey = KeepChatColumnFull;
        }
        state.ResumeTiming();
        const SMatchResult r = RunMatch(options, nullptr);
        state.PauseTiming();
        frames += r.iFrames;
        if (every) HeadlessInput::Close();
        if (device == eNullEveryOverlay) WindowHud::Close();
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
    ->Args({eNullEveryOverlay, 3})
    ->Args({eGLEveryOverlay, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
