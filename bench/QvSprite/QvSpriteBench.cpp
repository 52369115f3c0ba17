// Cost of a full sprite batch a frame on the null device: a 6144-quad Type
// (a screen of glyphs) filled, uploaded and drawn. Run by hand and quote the
// median (--benchmark_repetitions=10 --benchmark_report_aggregates_only=true)
// against the budget of 0.5 ms.
#include <benchmark/benchmark.h>

#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

constexpr int32_t c_iQuads = 6144;

void BM_FillUploadAndDrawABatch(benchmark::State& state) {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    if (!QvGraph9.InitSystem()) {
        state.SkipWithError("no device");
        return;
    }
    QvSpriteType* batch = nullptr;
    QvSprite.CreateType(batch, "Glyphs", c_iQuads);
    QvGraph9.BeginScene();
    uint32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // Rows of 8 x 12 glyph cells across the 1024 x 768 design screen.
        for (int32_t q = 0; q < c_iQuads; ++q) {
            const float x = (float)(q % 128) * 8.0f, y = (float)(q / 128) * 16.0f;
            const uint32_t colour = 0xFF000000u | (frame + (uint32_t)q);
            const float u = (float)(q % 16) / 16.0f, v = (float)((q / 16) % 16) / 16.0f;
            QvSpriteCorner* c = batch->m_pQuads[q].m_aCorners;
            c[0] = {x, y, colour, u, v};
            c[1] = {x + 8, y, colour, u + 0.0625f, v};
            c[2] = {x + 8, y + 12, colour, u + 0.0625f, v + 0.0625f};
            c[3] = {x, y + 12, colour, u, v + 0.0625f};
        }
        batch->m_iCount = c_iQuads;
        batch->UpdateVertBuf();
        batch->Render(c_QvBatch2DIdentity);
        benchmark::ClobberMemory();
    }
    QvGraph9.EndScene();
    batch->Release();
    QvVertBuf.ReleaseAllInsts();
    QvIndBuf.ReleaseAllInsts();
    QvGraph9.ReleaseSystem();
}
BENCHMARK(BM_FillUploadAndDrawABatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
