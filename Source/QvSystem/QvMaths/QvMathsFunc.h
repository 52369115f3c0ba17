#pragma once
// The simulation's square root and transcendental functions.
//
// Each is computed in double from the f32 argument, within one unit in the
// last place of the exact double result, and rounded back to f32. The code is
// our own and calls no C library function: the C library picks its code path
// per processor at run time, so its bits could differ between peers and part
// the lock-step match. Presentation code may keep the C library.
#include <emmintrin.h>

// The double results before the rounding to f32, for the accuracy tests.
// sqrt is the one SSE instruction, exact by IEEE-754 (NaN for a negative
// argument), so it may be inlined into any caller.
inline double QvSqrtDouble(float x) {
    const __m128d d = _mm_set_sd((double)x);
    return _mm_cvtsd_f64(_mm_sqrt_sd(d, d));
}
double QvSinDouble(float x);
double QvCosDouble(float x);
double QvTanDouble(float x);
double QvAcosDouble(float x);
double QvAtan2Double(float y, float x);
double QvExpDouble(float x);
double QvLogDouble(float x);

// The correctly rounded f32 square root: the f32 instruction gives the same
// bits as rounding the double root, since a double holds more than twice the
// f32 significand's bits plus two.
inline float QvSqrt(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }
float QvSin(float x);
float QvCos(float x);
// Both of one angle, reduced once; the same bits as QvSin and QvCos.
void QvSinCos(float x, float& sine, float& cosine);
float QvTan(float x);
// The angle in [0, pi] whose cosine is x; NaN outside [-1, 1].
float QvAcos(float x);
// QvAcos(x) and QvSin of it, with their bits, the sine mostly without a
// second reduction.
void QvAcosSin(float x, float& angle, float& sine);
// Two of each at once, with the bits of the one-argument forms.
inline void QvSin2(float x0, float x1, float& s0, float& s1);
inline void QvCos2(float x0, float x1, float& c0, float& c1);
inline void QvAcosSin2(float x0, float x1, float& a0, float& a1, float& s0, float& s1);
inline void QvAtan2Pair(float y0, float x0, float y1, float x1, float& r0, float& r1);
// The angle of (x, y) in [-pi, pi], with the C library's signed zeros and
// infinities.
float QvAtan2(float y, float x);
// e to the power x: 0 for -inf, +inf past the double range.
float QvExp(float x);
// The natural logarithm: -inf for 0, NaN below 0.
float QvLog(float x);
// x - n * y with n = x / y truncated, computed exactly; it has the sign of x.
float QvFmod(float x, float y);

// The name the match code uses for QvAtan2.
inline float Atan2f(float y, float x) { return QvAtan2(y, x); }

#include "QvSystem/QvMaths/QvMathsFuncPairs.h"
