// Cost of the GUI on the null device: one Update and Render of the dialog
// of every widget kind, with the game tree's textures (budget 1 ms). Run by
// hand after the build wrote the tree and quote the median
// (--benchmark_repetitions=10 --benchmark_report_aggregates_only=true).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "GuiGallery.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

void BM_GalleryUpdateAndRender(benchmark::State& state) {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/", ZENTRO_BINARY_DIR);
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    QvGUI = QvGUISystem();
    GuiGallery::Gallery gallery;
    if (!QvGraph9.InitSystem() || !QvMouse.CreateType(QvGUI.m_pMouse, "Mouse") || !GuiGallery::Build(gallery, 24, 24)) {
        state.SkipWithError("no gallery (is the game tree written?)");
    } else {
        QvGraph9.BeginScene();
        for (auto _ : state) {
            QvGUI.BeginFrame(0, 0);
            GuiGallery::Update(gallery);
            GuiGallery::Render(gallery);
            benchmark::ClobberMemory();
            // The null device keeps every draw it was given.
            state.PauseTiming();
            Platform::Graphics::NullDevice::Current()->ClearDraws();
            state.ResumeTiming();
        }
        QvGraph9.EndScene();
    }
    GuiGallery::Release(gallery);
    if (QvGUI.m_pMouse) QvGUI.m_pMouse->Release();
    QvGUI = QvGUISystem();
    QvMouse.ReleaseAllTypes();
    QvSprite.ReleaseAllTypes();
    QvTexture.ReleaseAllTypes();
    QvVertBuf.ReleaseAllInsts();
    QvIndBuf.ReleaseAllInsts();
    QvGraph9.ReleaseSystem();
    QvVertDecl.ReleaseAllTypes();
}

BENCHMARK(BM_GalleryUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
