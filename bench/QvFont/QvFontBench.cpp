// Cost of the GUI's glyph font on the null device: placing and appending a
// 128-character Latin line (budget 50 us) and an 80-character Arabic line
// (budget 100 us), and generating the GUI's ranges once (budget 300 ms).
// Run by hand and quote the medians (--benchmark_repetitions=10
// --benchmark_report_aggregates_only=true).
#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

bool StartDevice() {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    return QvGraph9.InitSystem();
}

// Font instances go before their types, then the sprites, textures and buffers, with the graphics
// system last. Call it only after StartDevice has succeeded; the callers return without it
// otherwise.
void StopDevice() {
    QvGlyphFont.ReleaseAllInsts();
    QvGlyphFont.ReleaseAllTypes();
    QvSprite.ReleaseAllTypes();
    QvTexture.ReleaseAllTypes();
    QvVertBuf.ReleaseAllInsts();
    QvIndBuf.ReleaseAllInsts();
    QvGraph9.ReleaseSystem();
}

// Returns null if the type cannot be made. No glyphs are generated here: callers do that
// themselves, which lets one benchmark time it and the others keep it out.
QvGlyphFontType* GUIFont() {
    QvGlyphFontType* type = nullptr;
    if (!QvGlyphFont.CreateType(type, c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32)) return nullptr;
    type->SetSuperSampling(64, true, 98, 0, 0, 8);
    return type;
}

void PlaceAndAppend(benchmark::State& state, const std::u16string& line, bool rightToLeft) {
    if (!StartDevice()) {
        state.SkipWithError("no device");
        return;
    }
    QvGlyphFontType* type = GUIFont();
    QvGlyphFontInst* inst = nullptr;
    // The order of the tests matters: a null type is caught before it is used, and the instance is
    // made only once the ranges are generated.
    if (!type || !type->GenerateRanges(c_aQvGUIGlyphRanges, c_iQvGUIGlyphRangeCount) ||
        !type->CreateInst(inst, "GUI", 6144)) {
        state.SkipWithError("no font");
        StopDevice();
        return;
    }
    inst->m_bRightToLeft = rightToLeft;
    for (auto _ : state) {
        // Starts the sprite from empty each time; otherwise every pass would add its line after
        // the previous ones and the sprite would go on filling.
        inst->m_pSprite->m_iCount = 0;
        inst->RenderText_LeftJustified_Plain(10, 10, line.c_str());
        benchmark::DoNotOptimize(inst->m_pSprite->m_iCount);
    }
    StopDevice();
}

void BM_LatinLineOf128(benchmark::State& state) {
    std::u16string line;
    // The sentence is 53 characters long, so three copies make 159 and the resize cuts them to
    // exactly 128.
    const std::u16string words = u"The quick brown fox jumps over the lazy dog, AVAWAY. ";
    while (line.size() < 128) line += words;
    line.resize(128);
    PlaceAndAppend(state, line, false);
}

void BM_ArabicLineOf80(benchmark::State& state) {
    std::u16string line;
    // 21 characters a copy, so four make 84, cut to 80. Each is a single UTF-16 unit, so size()
    // counts characters.
    const std::u16string words = u"\u0643\u062A\u0628 \u0627\u0644\u0644\u0627\u0639\u0628 \u0645\u0646 \u0627\u0644\u0641\u0631\u064A\u0642 ";
    while (line.size() < 80) line += words;
    line.resize(80);
    PlaceAndAppend(state, line, true);
}

void BM_GenerateTheGUIRanges(benchmark::State& state) {
    if (!StartDevice()) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new type for every pass, made and released with the clock stopped, so the ranges are
        // generated from scratch each time and nothing else is timed.
        QvGlyphFontType* type = GUIFont();
        state.ResumeTiming();
        if (!type) {
            state.SkipWithError("no font");
            // Leaves the loop instead of returning, because the device is running by now and
            // StopDevice must still be reached.
            break;
        }
        type->GenerateRanges(c_aQvGUIGlyphRanges, c_iQvGUIGlyphRangeCount);
        benchmark::DoNotOptimize(type->m_iGenerated);
        state.PauseTiming();
        type->Release();
        state.ResumeTiming();
    }
    StopDevice();
}

BENCHMARK(BM_LatinLineOf128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArabicLineOf80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateTheGUIRanges)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
