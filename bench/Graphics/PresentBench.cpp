// Frames per second of the device's clear and present at 1024 x 768 against
// a plain clear-and-swap loop on the same kind of window, in the same run.
// Each frame is waited for (glFinish), so a driver whose swap does nothing
// (the offscreen one) still counts finished frames. Runs on the display of
// $DISPLAY, else under SDL's offscreen driver:
//
//   build/release/bench/Graphics/PresentBench --benchmark_repetitions=5
//       (with --benchmark_report_aggregates_only=true for the medians)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "Platform/Graphics/GL/GLDevice.h"
#include "TestSupport/PresentParameters.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uWidth = 1024, c_uHeight = 768;

[[maybe_unused]] const int s_iDriver = std::getenv("DISPLAY") ? 0 : setenv("SDL_VIDEODRIVER", "offscreen", 0);

void Frames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_DevicePresent(benchmark::State& state) {
    Driver* driver = CreateGLDriver();
    if (!driver) {
        state.SkipWithError("no GL driver");
        return;
    }
    PresentParameters p = TestSupport::WindowedPresentParameters(c_uWidth, c_uHeight);
    Device* device = nullptr;
    if (driver->CreateDevice(0, DEVTYPE_HAL, nullptr, 0, &p, &device) != GFX_OK) {
        driver->Release();
        state.SkipWithError("no device");
        return;
    }
    uint32_t colour = 0;
    for (auto _ : state) {
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000u | (colour++ & 0xFF), 1.0f, 0);
        device->EndScene();
        device->Present();
        glFinish();
    }
    Frames(state);
    device->Release();
    driver->Release();
}
BENCHMARK(BM_DevicePresent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainClearAndSwap(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, (int)c_uWidth, (int)c_uHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        state.SkipWithError("no GL context");
        return;
    }
    SDL_GL_SetSwapInterval(0);
    uint32_t colour = 0;
    for (auto _ : state) {
        glClearColor(0, 0, (float)(colour++ & 0xFF) / 255.0f, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    Frames(state);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_PlainClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
