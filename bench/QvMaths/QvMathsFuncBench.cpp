// The engine's own square root and transcendental functions against the C
// library's double functions on the same f32 arguments (widened and rounded
// back, as the simulation used them): run by hand, quote medians.
#include "QvSystem/QvMaths/QvMathsFunc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int c_iCount = 1024;

// Fixed pseudo-random arguments in [lo, hi).
std::vector<float> Arguments(float lo, float hi) {
    std::vector<float> v(c_iCount);
    // The fixed seed gives an engine function and its library counterpart identical arguments for
    // the same range.
    uint32_t s = 12345;
    for (float& x : v) {
        s = s * 1103515245u + 12345u;
        // The top 24 bits of s fit a float exactly, and dividing by 2^24 gives a fraction in [0,
        // 1): s = 0x80000000 gives 0.5, the middle of the range. With hi = 1e30 the product before
        // the division peaks near 1.7e37, still below the float limit of about 3.4e38.
        x = lo + (hi - lo) * (float)(s >> 8) * (1.0f / 16777216.0f);
    }
    return v;
}

template <typename F>
void RunUnary(benchmark::State& state, float lo, float hi, F f) {
    const std::vector<float> args = Arguments(lo, hi);
    for (auto _ : state) {
        for (float x : args) benchmark::DoNotOptimize(f(x));
    }
    // Counts single calls, so the reported rate is calls a second, not passes over the array.
    state.SetItemsProcessed(state.iterations() * c_iCount);
}

template <typename F>
void RunBinary(benchmark::State& state, float lo, float hi, F f) {
    // For atan2, lo equals -hi, so both arrays hold the same numbers. Reading b backwards pairs
    // a[0] with b[1023]; read in step, every call would get two equal arguments.
    const std::vector<float> a = Arguments(lo, hi), b = Arguments(-hi, hi);
    for (auto _ : state) {
        for (int i = 0; i < c_iCount; ++i) benchmark::DoNotOptimize(f(a[i], b[c_iCount - 1 - i]));
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}

float LibSin(float x) { return (float)std::sin((double)x); }
float LibCos(float x) { return (float)std::cos((double)x); }
// Returning the sum uses both results, so neither can be dropped as unused; the library version
// below does the same addition.
float QvSinPlusCos(float x) {
    float s, c;
    QvSinCos(x, s, c);
    return s + c;
}
float LibSinPlusCos(float x) { return (float)std::sin((double)x) + (float)std::cos((double)x); }
float LibTan(float x) { return (float)std::tan((double)x); }
float LibAcos(float x) { return (float)std::acos((double)x); }
float LibSqrt(float x) { return (float)std::sqrt((double)x); }
float LibAtan2(float y, float x) { return (float)std::atan2((double)y, (double)x); }
float LibFmod(float x, float y) { return (float)std::fmod((double)x, (double)y); }

// Angles as the match forms them, and a few far out.
void BM_QvSin(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, QvSin); }
void BM_LibSin(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, LibSin); }
// The spread is even, not logarithmic: one step of the generator is about 6e22 here, so
// practically every argument is enormous and the low end is hardly touched.
void BM_QvSinLarge(benchmark::State& s) { RunUnary(s, 1e4f, 1e30f, QvSin); }
void BM_LibSinLarge(benchmark::State& s) { RunUnary(s, 1e4f, 1e30f, LibSin); }
void BM_QvCos(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, QvCos); }
void BM_LibCos(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, LibCos); }
void BM_QvSinCos(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, QvSinPlusCos); }
void BM_LibSinCos(benchmark::State& s) { RunUnary(s, -6.3f, 6.3f, LibSinPlusCos); }
// Stops short of the pole at about 1.5708.
void BM_QvTan(benchmark::State& s) { RunUnary(s, -1.5f, 1.5f, QvTan); }
void BM_LibTan(benchmark::State& s) { RunUnary(s, -1.5f, 1.5f, LibTan); }
// Covers the domain of the arc cosine, so no argument leads to a NaN.
void BM_QvAcos(benchmark::State& s) { RunUnary(s, -1.0f, 1.0f, QvAcos); }
void BM_LibAcos(benchmark::State& s) { RunUnary(s, -1.0f, 1.0f, LibAcos); }
void BM_QvSqrt(benchmark::State& s) { RunUnary(s, 0.0f, 1e6f, QvSqrt); }
void BM_LibSqrt(benchmark::State& s) { RunUnary(s, 0.0f, 1e6f, LibSqrt); }
void BM_QvAtan2(benchmark::State& s) { RunBinary(s, -100.0f, 100.0f, QvAtan2); }
void BM_LibAtan2(benchmark::State& s) { RunBinary(s, -100.0f, 100.0f, LibAtan2); }
// The divisor is fixed at a full turn and the second argument ignored. The library case uses a
// lambda of the same shape, so both carry the same overhead.
void BM_QvFmod(benchmark::State& s) { RunBinary(s, 0.0f, 1e4f, [](float x, float) { return QvFmod(x, 6.2831855f); }); }
void BM_LibFmod(benchmark::State& s) { RunBinary(s, 0.0f, 1e4f, [](float x, float) { return LibFmod(x, 6.2831855f); }); }

// Registered in pairs, so each engine function is reported directly above its library counterpart.
BENCHMARK(BM_QvSin);
BENCHMARK(BM_LibSin);
BENCHMARK(BM_QvSinLarge);
BENCHMARK(BM_LibSinLarge);
BENCHMARK(BM_QvCos);
BENCHMARK(BM_LibCos);
BENCHMARK(BM_QvSinCos);
BENCHMARK(BM_LibSinCos);
BENCHMARK(BM_QvTan);
BENCHMARK(BM_LibTan);
BENCHMARK(BM_QvAcos);
BENCHMARK(BM_LibAcos);
BENCHMARK(BM_QvSqrt);
BENCHMARK(BM_LibSqrt);
BENCHMARK(BM_QvAtan2);
BENCHMARK(BM_LibAtan2);
BENCHMARK(BM_QvFmod);
BENCHMARK(BM_LibFmod);

} // namespace
