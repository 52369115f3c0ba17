// One match frame's advert measurements with 30 board faces on the screen:
// the projections, the areas, the cosines and the reporter's streaks. A
// counting allocator shows that after each advert's first report the frames
// allocate nothing.
#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdReporter.h"
#include "Advertising/AdSurfaces.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_lAllocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_lAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The pair above is malloc's; the compiler cannot see it through the
// replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

QvCameraInst g_Camera;
Platform::ManualClock g_Clock(1000000);

// Thirty faces in a row along the far touch line, each its own advert of
// the eight boards, all facing the camera on the near side.
void SetUp() {
    QvConfig.SetDefaults();
    Platform::SetClock(&g_Clock);
    g_Camera.m_fFOV = 0.9f;
    g_Camera.m_fAspect = 4.0f / 3.0f;
    g_Camera.m_fNear = 10.0f;
    g_Camera.m_fFar = 100000.0f;
    g_Camera.m_vPos = {0.0f, 9000.0f, 2500.0f};
    QvMat4LookAtLH(g_Camera.m_ViewMatrix, g_Camera.m_vPos, {0.0f, -3376.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    QvCamera.m_pCurrentInst = &g_Camera;
    ActiveAdMap.ResetToDefaults();
    ActiveAdMap.SetReady();
    SAdValidation entry;
    entry.m_fPercentPixels = 0.01f;
    for (int32_t id = 290; id <= 297; ++id) AdValidation.Set(id, entry);
    AdValidation.SetLoaded();
    AdBoards.m_iNumBoards = CAdBoards::c_iNumBoards;
    for (int32_t b = 0; b < CAdBoards::c_iNumBoards; ++b) AdBoards.m_aBoards[b].m_Content.m_iAdId = 297 - b;
    AdBoards.m_iNumInstances = CAdBoards::c_iMaxInstances;
    for (int32_t i = 0; i < CAdBoards::c_iMaxInstances; ++i) {
        SAdBoardInstance& inst = AdBoards.m_aInstances[i];
        const float x0 = -4500.0f + 300.0f * (float)i, x1 = x0 + 280.0f;
        inst.m_iBoard = i % CAdBoards::c_iNumBoards;
        inst.m_iInstanceId = i / CAdBoards::c_iNumBoards + 1;
        inst.m_avCorners[0] = {x0, -3376.0f, 0.0f};
        inst.m_avCorners[1] = {x0, -3376.0f, 100.0f};
        inst.m_avCorners[2] = {x1, -3376.0f, 100.0f};
        inst.m_avCorners[3] = {x1, -3376.0f, 0.0f};
        inst.m_vCentre = {(x0 + x1) * 0.5f, -3376.0f, 50.0f};
        inst.m_vNormal = {0.0f, 1.0f, 0.0f};
    }
    AdReporter.Reset();
}

void Frame() {
    g_Clock.Advance(20000);
    AdReporter.Update();
    AdBoards.MeasureVisibility();
    AdReporter.FrameEnd();
}

void BM_AdvertFrame(benchmark::State& state) {
    SetUp();
    // Each advert's first report makes its streak.
    for (int f = 0; f < 3; ++f) Frame();
    long frames = 0; // every face stays on the screen: no streak ends
    const long before = g_lAllocations.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    state.counters["allocations per frame"] =
        benchmark::Counter((double)(g_lAllocations.load() - before), benchmark::Counter::kAvgIterations);
    int32_t seen = 0;
    for (int32_t i = 0; i < AdBoards.m_iNumInstances; ++i) seen += AdBoards.m_aInstances[i].m_fCoveredPixels > 0.0f;
    state.counters["faces on screen"] = seen;
}
BENCHMARK(BM_AdvertFrame);

} // namespace

BENCHMARK_MAIN();
