#pragma once
// The pair forms of the transcendental functions, inline so that a caller
// keeps its arguments and results in registers; the constants they share
// with the one-argument forms live here. Included by QvMathsFunc.h only.
#include <emmintrin.h>

#define QV_MATHS_INLINE __attribute__((always_inline)) inline

namespace QvMathsFuncDetail {

struct DD {
    double hi, lo;
};

inline constexpr DD c_Pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
inline constexpr DD c_HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr DD c_QuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
inline constexpr DD c_ThreeQuarterPi = {0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54};

// pi/2 in three parts, the first two of 42 bits so that k times them is
// exact for k < 2^11 (Cody and Waite's method).
inline constexpr double c_HalfPi1 = 0x1.921fb54442800p+0, c_HalfPi2 = 0x1.4611a62633000p-42,
                        c_HalfPi3 = 0x1.45c06e0e68948p-86;

// (-1)^n / (2n+1)!
inline constexpr double c_S1 = -1.0 / 6.0, c_S2 = 1.0 / 120.0, c_S3 = -1.0 / 5040.0, c_S4 = 1.0 / 362880.0,
                        c_S5 = -1.0 / 39916800.0, c_S6 = 1.0 / 6227020800.0, c_S7 = -1.0 / 1307674368000.0,
                        c_S8 = 1.0 / 355687428096000.0, c_S9 = -1.0 / 121645100408832000.0;
// (-1)^n / (2n)!
inline constexpr double c_C2 = 1.0 / 24.0, c_C3 = -1.0 / 720.0, c_C4 = 1.0 / 40320.0, c_C5 = -1.0 / 3628800.0,
                        c_C6 = 1.0 / 479001600.0, c_C7 = -1.0 / 87178291200.0, c_C8 = 1.0 / 20922789888000.0,
                        c_C9 = -1.0 / 6402373705728000.0;

inline constexpr double c_Margin = 0x1p-36; // relative; the fast paths err below 2^-44
inline constexpr double c_MarginFloor = 0x1p-80;

inline constexpr double c_HalfPiRest = c_HalfPi2 + c_HalfPi3;

// atan(k/16), k = 0..16.
inline constexpr DD c_AtanTable[17] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

using V2 = __m128d;

QV_MATHS_INLINE V2 AbsV(V2 v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }

// a where the mask is set, b elsewhere.
QV_MATHS_INLINE V2 Select(V2 mask, V2 a, V2 b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }

// Which halves round surely; out holds their f32 results in its low two lanes.
QV_MATHS_INLINE int SureRounding2(V2 y, __m128& out) {
    const V2 e = _mm_add_pd(_mm_mul_pd(AbsV(y), _mm_set1_pd(c_Margin)), _mm_set1_pd(c_MarginFloor));
    const __m128 a = _mm_cvtpd_ps(_mm_sub_pd(y, e)), b = _mm_cvtpd_ps(_mm_add_pd(y, e));
    out = a;
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b)))) & 3;
}

// The f32 pair as doubles, x0 low.
QV_MATHS_INLINE V2 Doubles(float x0, float x1) { return _mm_cvtps_pd(_mm_set_ps(0.0f, 0.0f, x1, x0)); }

QV_MATHS_INLINE float Lane(__m128 v, int i) { return i ? _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1)) : _mm_cvtss_f32(v); }

// sin x for |x| <= pi/2 with no reduction: the series to x^17, whose first
// term left out is below 2^-44 of the result, as in the short kernels;
// Estrin's order.
QV_MATHS_INLINE V2 SinSeries2(V2 x) {
    const V2 z = _mm_mul_pd(x, x), z2 = _mm_mul_pd(z, z), z4 = _mm_mul_pd(z2, z2);
    const auto c = [](double v) { return _mm_set1_pd(v); };
    const auto pair = [&](double a, double b) { return _mm_add_pd(c(a), _mm_mul_pd(z, c(b))); };
    const V2 poly = _mm_add_pd(_mm_add_pd(pair(c_S1, c_S2), _mm_mul_pd(z2, pair(c_S3, c_S4))),
                               _mm_mul_pd(z4, _mm_add_pd(pair(c_S5, c_S6), _mm_mul_pd(z2, pair(c_S7, c_S8)))));
    return _mm_add_pd(x, _mm_mul_pd(_mm_mul_pd(x, z), poly));
}

// cos x for |x| <= pi/4 with no reduction: the series to x^14, whose first
// term left out is below 2^-49 of the result.
QV_MATHS_INLINE V2 CosSeries2(V2 x) {
    const V2 z = _mm_mul_pd(x, x), z2 = _mm_mul_pd(z, z), z4 = _mm_mul_pd(z2, z2);
    const auto c = [](double v) { return _mm_set1_pd(v); };
    const auto pair = [&](double a, double b) { return _mm_add_pd(c(a), _mm_mul_pd(z, c(b))); };
    const V2 tail =
        _mm_add_pd(_mm_add_pd(pair(c_C2, c_C3), _mm_mul_pd(z2, pair(c_C4, c_C5))), _mm_mul_pd(z4, pair(c_C6, c_C7)));
    return _mm_add_pd(_mm_sub_pd(c(1.0), _mm_mul_pd(c(0.5), z)), _mm_mul_pd(z2, tail));
}

} // namespace QvMathsFuncDetail

// ---------------------------------------------------------------------------
// Two arguments at once, one in each half of an SSE2 register: the same
// margins as the one-argument forms, so a half that passes its rounding test
// has the bits of the one-argument function, and a half that does not is
// handed to it.

QV_MATHS_INLINE void QvCos2(float x0, float x1, float& c0, float& c1) {
    using namespace QvMathsFuncDetail;
    // cos x = sin(pi/2 - |x|) up to 3 pi/4, by the sine's series: pi/2 in two
    // parts, the first less |x| exact (they are within a factor of 2, or |x|
    // is too small to reach beyond its bits), so the argument errs below
    // 2^-52 of itself or of pi/4.
    V2 ax = AbsV(Doubles(x0, x1));
    const V2 inRange = _mm_cmple_pd(ax, _mm_set1_pd(c_ThreeQuarterPi.hi));
    ax = Select(inRange, ax, _mm_set1_pd(0.5));
    const V2 r = _mm_add_pd(_mm_sub_pd(_mm_set1_pd(c_HalfPi1), ax), _mm_set1_pd(c_HalfPiRest));
    __m128 f;
    const int sure = SureRounding2(SinSeries2(r), f) & _mm_movemask_pd(inRange);
    c0 = sure & 1 ? Lane(f, 0) : QvCos(x0);
    c1 = sure & 2 ? Lane(f, 1) : QvCos(x1);
}

QV_MATHS_INLINE void QvSin2(float x0, float x1, float& s0, float& s1) {
    using namespace QvMathsFuncDetail;
    const __m128 xs = _mm_set_ps(0.0f, 0.0f, x1, x0);
    V2 x = _mm_cvtps_pd(xs);
    const V2 small = _mm_cmple_pd(AbsV(x), _mm_set1_pd(c_HalfPi.hi));
    // A half outside the range is worked on a stand-in and handed over.
    x = Select(small, x, _mm_set1_pd(0.5));
    __m128 f;
    int sure = SureRounding2(SinSeries2(x), f) & _mm_movemask_pd(small);
    // The sine of a zero is that zero, whose rounding the margin cannot tell.
    const __m128 zero = _mm_cmpeq_ps(xs, _mm_setzero_ps());
    f = _mm_or_ps(_mm_and_ps(zero, xs), _mm_andnot_ps(zero, f));
    sure |= _mm_movemask_ps(zero) & 3;
    s0 = sure & 1 ? Lane(f, 0) : QvSin(x0);
    s1 = sure & 2 ? Lane(f, 1) : QvSin(x1);
}

QV_MATHS_INLINE void QvAcosSin2(float x0, float x1, float& a0, float& a1, float& s0, float& s1) {
    using namespace QvMathsFuncDetail;
    V2 d = Doubles(x0, x1);
    // Within [2^-30, 1), the angle at most pi/2, as in QvAcosSin.
    const V2 insideMask = _mm_and_pd(_mm_cmplt_pd(d, _mm_set1_pd(1.0)), _mm_cmpge_pd(d, _mm_set1_pd(0x1p-30)));
    const int inside = _mm_movemask_pd(insideMask);
    d = Select(insideMask, d, _mm_set1_pd(0.5));
    int sureAngle = 0, sureSine = 0;
    __m128 fa = _mm_setzero_ps(), fs = _mm_setzero_ps(); // read only where set
    if (inside) {
        const V2 one = _mm_set1_pd(1.0);
        const V2 s = _mm_sqrt_pd(_mm_mul_pd(_mm_sub_pd(one, d), _mm_add_pd(one, d)));
        // acos d = pi/2 - atan(d / s) while d <= s, else atan(s / d).
        const V2 steep = _mm_cmple_pd(d, s);
        const V2 num = _mm_min_pd(d, s), den = _mm_max_pd(d, s);
        const __m128i k =
            _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_div_pd(num, den), _mm_set1_pd(16.0)), _mm_set1_pd(0.5)));
        const V2 c = _mm_mul_pd(_mm_cvtepi32_pd(k), _mm_set1_pd(0.0625));
        const V2 n = _mm_sub_pd(num, _mm_mul_pd(c, den)), dd = _mm_add_pd(den, _mm_mul_pd(c, num));
        const V2 th = _mm_div_pd(n, dd);
        const V2 z = _mm_mul_pd(th, th), z2 = _mm_mul_pd(z, z);
        const auto cst = [](double v) { return _mm_set1_pd(v); };
        const V2 tail = _mm_mul_pd(
            z,
            _mm_add_pd(_mm_add_pd(_mm_add_pd(cst(-1.0 / 3.0), _mm_mul_pd(z, cst(1.0 / 5.0))),
                                  _mm_mul_pd(z2, _mm_add_pd(cst(-1.0 / 7.0), _mm_mul_pd(z, cst(1.0 / 9.0))))),
                       _mm_mul_pd(_mm_mul_pd(z2, z2), _mm_add_pd(cst(-1.0 / 11.0), _mm_mul_pd(z, cst(1.0 / 13.0))))));
        const int k0 = _mm_cvtsi128_si32(k), k1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(k, 1));
        const V2 table = _mm_set_pd(c_AtanTable[k1].hi, c_AtanTable[k0].hi);
        const V2 angle = _mm_add_pd(table, _mm_add_pd(th, _mm_mul_pd(th, tail)));
        const V2 base = _mm_and_pd(steep, cst(c_HalfPi.hi));
        const V2 sign = _mm_or_pd(_mm_and_pd(steep, cst(-0.0)), one);
        const V2 y = _mm_add_pd(base, _mm_mul_pd(sign, angle));
        sureAngle = SureRounding2(y, fa) & inside;
        // The sine as in QvAcosSin, from e = f - y.
        const V2 e = _mm_sub_pd(_mm_cvtps_pd(fa), y);
        const V2 sine =
            _mm_add_pd(_mm_mul_pd(s, _mm_sub_pd(one, _mm_mul_pd(cst(0.5), _mm_mul_pd(e, e)))), _mm_mul_pd(d, e));
        sureSine = SureRounding2(sine, fs) & sureAngle;
    }
    const float xs[2] = {x0, x1};
    float* angles[2] = {&a0, &a1};
    float* sines[2] = {&s0, &s1};
    for (int i = 0; i < 2; ++i) {
        if (sureSine >> i & 1) {
            *angles[i] = Lane(fa, i);
            *sines[i] = Lane(fs, i);
        } else if (sureAngle >> i & 1) {
            *angles[i] = Lane(fa, i);
            *sines[i] = QvSin(Lane(fa, i));
        } else {
            QvAcosSin(xs[i], *angles[i], *sines[i]);
        }
    }
}

QV_MATHS_INLINE void QvAtan2Pair(float y0, float x0, float y1, float x1, float& r0, float& r1) {
    using namespace QvMathsFuncDetail;
    const __m128 ys = _mm_set_ps(0.0f, 0.0f, y1, y0), xs = _mm_set_ps(0.0f, 0.0f, x1, x0);
    V2 y = _mm_cvtps_pd(ys), x = _mm_cvtps_pd(xs);
    // Both finite and not zero, as QvAtan2's short path asks.
    const V2 least = _mm_set1_pd(0x1p-149), most = _mm_set1_pd(0x1.fffffep+127);
    const V2 fine = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(AbsV(y), least), _mm_cmple_pd(AbsV(y), most)),
                               _mm_and_pd(_mm_cmpge_pd(AbsV(x), least), _mm_cmple_pd(AbsV(x), most)));
    const int fineHalves = _mm_movemask_pd(fine);
    y = Select(fine, y, _mm_set1_pd(1.0));
    x = Select(fine, x, _mm_set1_pd(1.0));
    const V2 ay = AbsV(y), ax = AbsV(x);
    int sure = 0;
    __m128 f = _mm_setzero_ps();
    if (fineHalves) {
        const auto cst = [](double v) { return _mm_set1_pd(v); };
        const V2 one = cst(1.0), minus = cst(-0.0);
        const V2 steep = _mm_cmpgt_pd(ay, ax);
        const V2 xNegative = _mm_cmplt_pd(x, _mm_setzero_pd());
        const V2 num = _mm_min_pd(ay, ax), den = _mm_max_pd(ay, ax);
        const __m128i k = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_div_pd(num, den), cst(16.0)), cst(0.5)));
        const V2 c = _mm_mul_pd(_mm_cvtepi32_pd(k), cst(0.0625));
        const V2 n = _mm_sub_pd(num, _mm_mul_pd(c, den)), dd = _mm_add_pd(den, _mm_mul_pd(c, num));
        const V2 th = _mm_div_pd(n, dd);
        const V2 z = _mm_mul_pd(th, th), z2 = _mm_mul_pd(z, z);
        const V2 tail = _mm_mul_pd(
            z,
            _mm_add_pd(_mm_add_pd(_mm_add_pd(cst(-1.0 / 3.0), _mm_mul_pd(z, cst(1.0 / 5.0))),
                                  _mm_mul_pd(z2, _mm_add_pd(cst(-1.0 / 7.0), _mm_mul_pd(z, cst(1.0 / 9.0))))),
                       _mm_mul_pd(_mm_mul_pd(z2, z2), _mm_add_pd(cst(-1.0 / 11.0), _mm_mul_pd(z, cst(1.0 / 13.0))))));
        const int k0 = _mm_cvtsi128_si32(k), k1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(k, 1));
        const V2 angle =
            _mm_add_pd(_mm_set_pd(c_AtanTable[k1].hi, c_AtanTable[k0].hi), _mm_add_pd(th, _mm_mul_pd(th, tail)));
        // Steep: pi/2 less the angle for x > 0, plus it for x < 0; otherwise
        // pi less it for x < 0, the angle itself for x > 0.
        const V2 base =
            _mm_or_pd(_mm_and_pd(steep, cst(c_HalfPi.hi)), _mm_andnot_pd(steep, _mm_and_pd(xNegative, cst(c_Pi.hi))));
        const V2 sign = _mm_or_pd(_mm_and_pd(_mm_xor_pd(steep, xNegative), minus), one);
        const V2 a = _mm_add_pd(base, _mm_mul_pd(sign, angle));
        // The angle takes y's sign.
        sure = SureRounding2(_mm_xor_pd(a, _mm_and_pd(y, minus)), f) & fineHalves;
    }
    // A zero y with any x but NaN: that zero for x of sign bit clear, pi of
    // y's sign otherwise, as QvAtan2Double answers.
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 zeroY = _mm_and_ps(_mm_cmpeq_ps(ys, _mm_setzero_ps()), _mm_cmpord_ps(xs, xs));
    const __m128 xNegative = _mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(xs), 31));
    const __m128 pi = _mm_or_ps(_mm_set1_ps((float)c_Pi.hi), _mm_and_ps(ys, sign));
    const __m128 onAxis = _mm_or_ps(_mm_and_ps(xNegative, pi), _mm_andnot_ps(xNegative, ys));
    f = _mm_or_ps(_mm_and_ps(zeroY, onAxis), _mm_andnot_ps(zeroY, f));
    sure |= _mm_movemask_ps(zeroY) & 3;
    r0 = sure & 1 ? Lane(f, 0) : QvAtan2(y0, x0);
    r1 = sure & 2 ? Lane(f, 1) : QvAtan2(y1, x1);
}

#undef QV_MATHS_INLINE
