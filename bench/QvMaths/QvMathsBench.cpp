// Cost of the hot maths of the match and the skinning: run by hand, quote medians.
#include "QvSystem/QvMaths/QvMaths.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Mat4Multiply(benchmark::State& state) {
    QvMat4 a, b;
    QvMat4RotationYawPitchRoll(a, 0.3f, -1.1f, 2.5f);
    QvMat4RotationYawPitchRoll(b, -0.7f, 0.2f, 0.9f);
    for (auto _ : state) {
        // The product feeds the next pass, so the multiplications cannot overlap or be hoisted out
        // of the loop. Both factors are rotations, so the values stay bounded. The output is also
        // an input here.
        QvMat4Multiply(a, a, b);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_Mat4Multiply);

void BM_Mat4Inverse(benchmark::State& state) {
    QvMat4 m, out;
    QvMat4RotationYawPitchRoll(m, 0.3f, -1.1f, 2.5f);
    // Makes the matrix more than a pure rotation.
    m.m[3][0] = 12.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QvMat4Inverse(out, m));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Mat4Inverse);

void BM_QuatSlerp(benchmark::State& state) {
    QvQuat a, b, out;
    QvQuatRotationAxis(a, {1, 2, 3}, 1.2f);
    QvQuatRotationAxis(b, {-1, 0.5f, 2}, 0.8f);
    float t = 0.0f;
    for (auto _ : state) {
        QvQuatSlerp(out, a, b, t);
        benchmark::DoNotOptimize(out);
        // Sweeps t from 0 to about 1 in steps of 0.001 and starts again, so the whole range of the
        // blend is timed.
        t = t < 1.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_QuatSlerp);

void BM_Vec3Normalize(benchmark::State& state) {
    QvVec3 v = {1.5f, -2.25f, 7.125f};
    for (auto _ : state) {
        QvVec3Normalize(v, v);
        // Keeps the next input from being a unit vector already. x stays positive, so the length
        // is never zero.
        v.x += 0.5f;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Vec3Normalize);

void BM_RndFloatRange(benchmark::State& state) {
    // A fixed seed gives the same sequence on every run.
    RndSeed = 0;
    for (auto _ : state) benchmark::DoNotOptimize(QvRndFloatRange(-1.0f, 1.0f));
}
BENCHMARK(BM_RndFloatRange);

} // namespace

BENCHMARK_MAIN();
