#include "QvSystem/QvMaths/QvMathsFunc.h"

#include <bit>
#include <cstdint>
#include <emmintrin.h>

// Plain double arithmetic only (the build forbids contraction into fused
// multiply-add), integers for the argument reduction, and the SSE square root,
// which IEEE-754 defines exactly. Where one double rounding would cost more
// than the allowed error, values are carried as unevaluated sums hi + lo
// ("double-double") and rounded once at the end.

namespace {

using namespace QvMathsFuncDetail;
using u32 = uint32_t;
using u64 = uint64_t;
using u128 = unsigned __int128;

// The small helpers below are worth inlining at every use.
#define QV_INLINE __attribute__((always_inline)) inline

QV_INLINE u32 BitsOf(float f) { return std::bit_cast<u32>(f); }

// 2^k for k in the normal range.
QV_INLINE double Pow2(int k) { return std::bit_cast<double>((u64)(k + 1023) << 52); }

// The compiler's built-ins, which never call the C library.
QV_INLINE bool IsNan(double x) { return __builtin_isnan(x); }
QV_INLINE bool IsInf(double x) { return __builtin_isinf(x); }
QV_INLINE bool SignBit(double x) { return __builtin_signbit(x); }
QV_INLINE double Abs(double x) { return __builtin_fabs(x); }

QV_INLINE double HardwareSqrt(double x) { return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x))); }

// ---------------------------------------------------------------------------
// Double-double arithmetic (error-free sums and Dekker's product)

QV_INLINE DD TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

QV_INLINE DD FastTwoSum(double a, double b) { // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

QV_INLINE void Split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

QV_INLINE DD TwoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, (((ah * bh - p) + ah * bl) + al * bh) + al * bl};
}

QV_INLINE DD TwoSquare(double a) {
    const double p = a * a;
    double h, l;
    Split(a, h, l);
    return {p, ((h * h - p) + 2.0 * (h * l)) + l * l};
}

QV_INLINE DD Neg(DD a) { return {-a.hi, -a.lo}; }

QV_INLINE DD Add(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi);
    const DD t = TwoSum(a.lo, b.lo);
    s = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(s.hi, s.lo + t.lo);
}

QV_INLINE DD Add(DD a, double b) {
    const DD s = TwoSum(a.hi, b);
    return FastTwoSum(s.hi, s.lo + a.lo);
}

QV_INLINE DD Mul(DD a, DD b) {
    const DD p = TwoProd(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

QV_INLINE DD Mul(DD a, double b) {
    const DD p = TwoProd(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

QV_INLINE DD Div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = Add(a, Neg(Mul(b, q1)));
    const double q2 = r.hi / b.hi;
    r = Add(r, Neg(Mul(b, q2)));
    const double q3 = r.hi / b.hi;
    return Add(FastTwoSum(q1, q2), q3);
}

// ---------------------------------------------------------------------------
// Argument reduction: ax = q * pi/2 + r, |r| <= pi/4.
//
// Exact integer arithmetic on the f32 significand against the bits of 2/pi
// (Payne and Hanek's method), so every finite f32 up to 3.4e38 reduces
// correctly. The 192-bit window leaves at least 130 good bits, far more than
// the closest an f32 comes to a multiple of pi/2 cancels.

// 2/pi after the binary point, led by one zero word for arguments below 2^25.
constexpr u64 c_TwoOverPi[] = {0,
                               0xa2f9836e4e441529ull,
                               0xfc2757d1f534ddc0ull,
                               0xdb6295993c439041ull,
                               0xfe5163abdebbc561ull,
                               0xb7246e3a424dd2e0ull,
                               0x06492eea09d1921cull};
// pi/2 * 2^127.
constexpr u128 c_HalfPiFixed = ((u128)0xc90fdaa22168c234ull << 64) | 0xc4c6628b80dc1cd1ull;

QV_INLINE u64 WindowWord(int word, int shift) {
    return shift ? (c_TwoOverPi[word] << shift) | (c_TwoOverPi[word + 1] >> (64 - shift)) : c_TwoOverPi[word];
}

// ax is a finite f32 above pi/4 (so normal). Returns q mod 4.
int ReduceHalfPi(float ax, DD& r) {
    const u32 bits = BitsOf(ax);
    const u64 m = (bits & 0x7fffff) | 0x800000;
    const int e = (int)(bits >> 23) - 150; // ax = m * 2^e
    // Bits of 2/pi worth 4 or more after the product drop out of q mod 4; the
    // window starts at the first that does not.
    const int pos = 62 + e;
    const int word = pos >> 6, shift = pos & 63;
    const u64 w0 = WindowWord(word, shift), w1 = WindowWord(word + 1, shift), w2 = WindowWord(word + 2, shift);

    // ax * 2/pi mod 4 = 4 * (r2:r1:r0) / 2^192
    u128 p = (u128)m * w2;
    u64 r0 = (u64)p;
    p = (u128)m * w1 + (p >> 64);
    u64 r1 = (u64)p;
    u64 r2 = (u64)((u128)m * w0 + (p >> 64));

    // Round to the nearest quadrant; the rest is a signed fraction of a quadrant.
    r2 += 1ull << 61;
    const int q = (int)(r2 >> 62);
    r2 = (r2 & ((1ull << 62) - 1)) - (1ull << 61);
    const bool negative = (int64_t)r2 < 0;
    if (negative) {
        r0 = ~r0;
        r1 = ~r1;
        r2 = ~r2;
        if (++r0 == 0 && ++r1 == 0) ++r2;
    }
    if ((r2 | r1 | r0) == 0) {
        r = {0.0, 0.0};
        return q;
    }

    // Normalise the fraction f = (r2:r1:r0) / 2^190 to n = nh:nl with its top bit set.
    int lz;
    u64 a, b, c;
    if (r2) {
        lz = __builtin_clzll(r2);
        a = r2, b = r1, c = r0;
    } else if (r1) {
        lz = 64 + __builtin_clzll(r1);
        a = r1, b = r0, c = 0;
    } else {
        lz = 128 + __builtin_clzll(r0);
        a = r0, b = 0, c = 0;
    }
    const int s = lz & 63;
    const u64 nh = s ? (a << s) | (b >> (64 - s)) : a;
    const u64 nl = s ? (b << s) | (c >> (64 - s)) : b;

    // r = f * pi/2 = h * 2^(-125 - lz), h the top 128 bits of n * (pi/2 * 2^127).
    const u64 ph = (u64)(c_HalfPiFixed >> 64), pl = (u64)c_HalfPiFixed;
    const u128 hl = (u128)nh * pl, lh = (u128)nl * ph;
    const u128 h = (u128)nh * ph + (hl >> 64) + (lh >> 64) + (((u128)(u64)hl + (u64)lh) >> 64);
    const u64 top = (u64)(h >> 64), low = (u64)h;
    const double hi = (double)(top & ~0x7ffull) * Pow2(64 - 125 - lz);
    const double lo = (double)(((top & 0x7ff) << 53) | (low >> 11)) * Pow2(11 - 125 - lz);
    r = FastTwoSum(hi, lo);
    if (negative) r = Neg(r);
    return q;
}

constexpr double c_TwoOverPiDouble = 0x1.45f306dc9c883p-1;

// Reduces a finite f32 magnitude; small ones stand as they are. Below 1600
// (k < 2^11) ax - k P1 is exact (the two are within a factor of 2), and the
// 139 bits of pi/2 leave far more than the cancellation an f32 can cause.
QV_INLINE int Reduce(float ax, DD& r) {
    const double x = ax;
    if (x <= c_QuarterPi.hi) {
        r = {x, 0.0};
        return 0;
    }
    if (x >= 1600.0) return ReduceHalfPi(ax, r);
    const double k = (double)(int)(x * c_TwoOverPiDouble + 0.5);
    const DD s = TwoSum(x - k * c_HalfPi1, -(k * c_HalfPi2));
    r = FastTwoSum(s.hi, s.lo - k * c_HalfPi3);
    return (int)k & 3;
}

// ---------------------------------------------------------------------------
// Kernels on |r| <= pi/4. Taylor series taken far enough that the first term
// left out is below 2^-60 of the result.

constexpr DD c_MinusSixth = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
constexpr DD c_TwentyFourth = {0x1.5555555555555p-5, 0x1.5555555555555p-59};

// The polynomials are evaluated in Estrin's order (powers of z in parallel)
// rather than Horner's, which halves the chain of dependent operations.

QV_INLINE double SinTail(double z) { // sin(r) = r + r z (S1 + z SinTail(z)), z = r^2
    const double z2 = z * z;
    return ((c_S2 + z * c_S3) + z2 * (c_S4 + z * c_S5)) + (z2 * z2) * ((c_S6 + z * c_S7) + z2 * (c_S8 + z * c_S9));
}

QV_INLINE double CosTail(double z) { // cos(r) = 1 - z/2 + z^2 (C2 + z CosTail(z))
    const double z2 = z * z;
    return ((c_C3 + z * c_C4) + z2 * (c_C5 + z * c_C6)) + (z2 * z2) * ((c_C7 + z * c_C8) + z2 * c_C9);
}

// The result's first term r is added last and alone, so the error stays near
// half a unit of the double result.
QV_INLINE double SinKernel(DD r) {
    const double z = r.hi * r.hi;
    const double tail = (r.hi * z) * (c_S1 + z * SinTail(z)) + r.lo * (1.0 - 0.5 * z);
    return r.hi + tail;
}

// 1 - r^2/2 is formed from the exact square, and its rounding error kept.
QV_INLINE double CosKernel(DD r) {
    const DD z = TwoSquare(r.hi);
    const double hz = 0.5 * z.hi;
    const double w = 1.0 - hz;
    const double tail = (((1.0 - w) - hz) - 0.5 * z.lo) + ((z.hi * z.hi) * (c_C2 + z.hi * CosTail(z.hi)) - r.hi * r.lo);
    return w + tail;
}

// Double-double twins for the tangent's quotient.
DD SinKernelDD(DD r) {
    const DD z = Mul(r, r);
    const DD s = Add(c_MinusSixth, z.hi * SinTail(z.hi));
    return Add(r, Mul(Mul(r, z), s));
}

DD CosKernelDD(DD r) {
    const DD z = Mul(r, r);
    const DD c = Add(c_TwentyFourth, z.hi * CosTail(z.hi));
    return Add(Mul(z, Add(Mul(z, c), -0.5)), 1.0);
}

// atan(t) = t + t AtanTail(t^2) for |t| <= 1/32.
QV_INLINE double AtanTail(double z) {
    const double z2 = z * z;
    return z * (((-1.0 / 3.0 + z * (1.0 / 5.0)) + z2 * (-1.0 / 7.0 + z * (1.0 / 9.0))) +
                (z2 * z2) * (-1.0 / 11.0 + z * (1.0 / 13.0)));
}

// base + sign * (atan(k/16) + th + tl), rounded once.
QV_INLINE double AtanSum(DD base, double sign, int k, double th, double tl) {
    const DD a = TwoSum(base.hi, sign * c_AtanTable[k].hi);
    const DD b = TwoSum(a.hi, sign * th);
    return b.hi + ((a.lo + b.lo) + (base.lo + sign * (c_AtanTable[k].lo + (tl + th * AtanTail(th * th)))));
}

// base + sign * atan(num / den) for f32 values 0 < num <= den. With c = k/16
// (five bits) the numerator num - c den and the denominator den + c num of t
// are exact in double: the f32 significands are 24 bits and num >= den/32
// once k > 0.
double AtanOfRatio(double num, double den, DD base, double sign) {
    const int k = (int)(num / den * 16.0 + 0.5);
    const double c = k * 0.0625;
    const double n = num - c * den, d = den + c * num;
    // th need not be the rounded quotient: tl takes up its exact remainder.
    const double inverse = 1.0 / d;
    const double th = n * inverse;
    const DD p = TwoProd(th, d);
    return AtanSum(base, sign, k, th, ((n - p.hi) - p.lo) * inverse);
}

// The same for double-doubles 0 < num <= den; here c num and c den take
// Dekker's product, and num.hi - c den.hi is exact (the two are within a
// factor of 2 once k > 0).
double AtanOfRatioDD(DD num, DD den, DD base, double sign) {
    const int k = (int)(num.hi / den.hi * 16.0 + 0.5);
    const double c = k * 0.0625;
    const DD cd = TwoProd(c, den.hi), cn = TwoProd(c, num.hi);
    const DD n = TwoSum(num.hi - cd.hi, (num.lo - cd.lo) - c * den.lo);
    const DD d0 = TwoSum(den.hi, cn.hi); // both positive: nothing cancels
    const DD d = FastTwoSum(d0.hi, d0.lo + ((den.lo + cn.lo) + c * num.lo));
    const double inverse = 1.0 / d.hi;
    const double th = n.hi * inverse;
    const DD p = TwoProd(th, d.hi);
    return AtanSum(base, sign, k, th, (((n.hi - p.hi) - p.lo) + (n.lo - th * d.lo)) * inverse);
}

// NaN, the infinities and (for the odd functions) zero answer at once;
// otherwise |x| is reduced to quadrant q and r.
QV_INLINE bool Trivial(double d, bool oddAtZero, double& result, int& q, DD& r) {
    if (IsNan(d)) {
        result = d + d;
        return true;
    }
    if (IsInf(d)) {
        result = d - d;
        return true;
    }
    if (oddAtZero && d == 0.0) {
        result = d;
        return true;
    }
    q = Reduce((float)Abs(d), r);
    return false;
}

// The signs of sin and cos in each quadrant, picked by index rather than by
// branches the processor cannot predict.
constexpr double c_SinSign[4] = {1.0, 1.0, -1.0, -1.0};
constexpr double c_CosSign[4] = {1.0, -1.0, -1.0, 1.0};

// ---------------------------------------------------------------------------
// The f32 functions try a short evaluation in plain double first. Its error
// is far below the margin e, and the exact path's double result lies within
// a unit of the true value too; so when both ends of [y - e, y + e] round to
// one f32, every value between them does, the exact path's result included,
// and that f32 is the answer. Only when a rounding boundary falls inside is
// the exact path taken (about once in 2^12 calls). The margin, c_Margin, is
// shared with the pair forms.
QV_INLINE bool SureRounding(double y, float& out) {
    const double e = Abs(y) * c_Margin + c_MarginFloor;
    const float a = (float)(y - e), b = (float)(y + e);
    if (BitsOf(a) != BitsOf(b)) return false;
    out = a;
    return true;
}

// |x| below 1600, finite: r = |x| - q pi/2 in plain double. k P1 is exact
// and |x| - k P1 too (the two are within a factor of 2 once k > 0); the
// rest of pi/2 is one double (c_HalfPiRest), which leaves r an absolute
// error below 2^-83.
QV_INLINE int FastReduce(double ax, double& r) {
    if (ax <= c_QuarterPi.hi) {
        r = ax;
        return 0;
    }
    const double k = (double)(int)(ax * c_TwoOverPiDouble + 0.5);
    r = (ax - k * c_HalfPi1) - k * c_HalfPiRest;
    return (int)k & 3;
}

// The series stop where the first term left out is below 2^-44 of the
// result, well inside the margin.
QV_INLINE double FastSinKernel(double r) {
    const double z = r * r, z2 = z * z;
    const double tail = ((c_S2 + z * c_S3) + z2 * (c_S4 + z * c_S5)) + (z2 * z2) * c_S6;
    return r + (r * z) * (c_S1 + z * tail);
}

QV_INLINE double FastCosKernel(double r) {
    const double z = r * r, z2 = z * z;
    const double tail = ((c_C3 + z * c_C4) + z2 * (c_C5 + z * c_C6)) + (z2 * z2) * c_C7;
    return (1.0 - 0.5 * z) + z2 * (c_C2 + z * tail);
}

// Whether the fast path applies: finite, not zero, below the reduction's range.
QV_INLINE bool FastRange(float x) {
    const u32 b = BitsOf(x) & 0x7fffffff;
    return b != 0 && b < 0x44c80000; // 1600
}

// AtanOfRatio for double num and den, summed in plain double: the angle
// added to a base of pi/2 or pi is at most pi/4, so nothing cancels, and
// num - c den, den + c num and the few roundings of the sum cost a few units
// of 2^-53 of the result.
QV_INLINE double FastAtanOfRatio(double num, double den, DD base, double sign) {
    const int k = (int)(num / den * 16.0 + 0.5);
    const double c = k * 0.0625;
    const double n = num - c * den, d = den + c * num;
    const double th = n / d;
    return base.hi + sign * (c_AtanTable[k].hi + (th + th * AtanTail(th * th)));
}

} // namespace

double QvSinDouble(float x) {
    double result;
    int q;
    DD r;
    if (Trivial(x, true, result, q, r)) return result;
    const double s = ((q & 1) ? CosKernel(r) : SinKernel(r)) * c_SinSign[q];
    return SignBit(x) ? -s : s;
}
float QvSin(float x) {
    if (FastRange(x)) {
        double r;
        const int q = FastReduce(Abs((double)x), r);
        const double s = ((q & 1) ? FastCosKernel(r) : FastSinKernel(r)) * c_SinSign[q];
        float f;
        if (SureRounding(SignBit(x) ? -s : s, f)) return f;
    }
    return (float)QvSinDouble(x);
}

double QvCosDouble(float x) {
    double result;
    int q;
    DD r;
    if (Trivial(x, false, result, q, r)) return result;
    return ((q & 1) ? SinKernel(r) : CosKernel(r)) * c_CosSign[q];
}
float QvCos(float x) {
    if (FastRange(x)) {
        double r;
        const int q = FastReduce(Abs((double)x), r);
        float f;
        if (SureRounding(((q & 1) ? FastSinKernel(r) : FastCosKernel(r)) * c_CosSign[q], f)) return f;
    }
    return (float)QvCosDouble(x);
}

void QvSinCos(float x, float& sine, float& cosine) {
    if (FastRange(x)) {
        double r;
        const int q = FastReduce(Abs((double)x), r);
        const double k[2] = {FastSinKernel(r), FastCosKernel(r)};
        const double s = k[q & 1] * c_SinSign[q];
        float fs, fc;
        if (SureRounding(SignBit(x) ? -s : s, fs) && SureRounding(k[(q & 1) ^ 1] * c_CosSign[q], fc)) {
            sine = fs;
            cosine = fc;
            return;
        }
    }
    double result;
    int q;
    DD r;
    if (Trivial(x, true, result, q, r)) {
        sine = QvSin(x);
        cosine = QvCos(x);
        return;
    }
    const double k[2] = {SinKernel(r), CosKernel(r)};
    const double s = k[q & 1] * c_SinSign[q];
    sine = (float)(SignBit(x) ? -s : s);
    cosine = (float)(k[(q & 1) ^ 1] * c_CosSign[q]);
}

double QvTanDouble(float x) {
    double result;
    int q;
    DD r;
    if (Trivial(x, true, result, q, r)) return result;
    const DD s = SinKernelDD(r), c = CosKernelDD(r);
    const double t = (q & 1) ? -Div(c, s).hi : Div(s, c).hi;
    return SignBit(x) ? -t : t;
}
float QvTan(float x) { return (float)QvTanDouble(x); }

// acos x = atan2(sqrt(1 - x^2), x). For |x| >= 2^-30, 1 - x and 1 + x are
// exact in double and their product exact as a double-double; below, acos x
// is pi/2 - x to far better than a unit.
double QvAcosDouble(float x) {
    const double d = x;
    if (IsNan(d)) return d + d;
    if (Abs(d) > 1.0) return (d - d) / (d - d);
    if (d == -1.0) return c_Pi.hi;
    if (d == 1.0) return 0.0;
    const double ad = Abs(d);
    if (ad < 0x1p-30) return Add(c_HalfPi, -d).hi;
    const DD sq = TwoProd(1.0 - d, 1.0 + d);
    const double sh = HardwareSqrt(sq.hi);
    const DD e = TwoSquare(sh);
    const DD s = FastTwoSum(sh, (((sq.hi - e.hi) - e.lo) + sq.lo) / (2.0 * sh));
    if (ad <= s.hi) return AtanOfRatioDD({ad, 0.0}, s, c_HalfPi, d < 0.0 ? 1.0 : -1.0);
    return AtanOfRatioDD(s, {ad, 0.0}, d > 0.0 ? DD{0.0, 0.0} : c_Pi, d > 0.0 ? 1.0 : -1.0);
}
namespace {

// acos d for d = x inside (-1, 1) away from 0, with s = sqrt(1 - d^2): 1 - ad,
// the product and the root each round once.
QV_INLINE double FastAcos(double d, double ad, double& s) {
    s = HardwareSqrt((1.0 - ad) * (1.0 + ad));
    return ad <= s ? FastAtanOfRatio(ad, s, c_HalfPi, d < 0.0 ? 1.0 : -1.0)
                   : FastAtanOfRatio(s, ad, d > 0.0 ? DD{0.0, 0.0} : c_Pi, d > 0.0 ? 1.0 : -1.0);
}

} // namespace

float QvAcos(float x) {
    const double d = x, ad = Abs(d);
    // Inside (-1, 1) away from 0; NaN fails the test.
    if (ad < 1.0 && ad >= 0x1p-30) {
        double s;
        float f;
        if (SureRounding(FastAcos(d, ad, s), f)) return f;
    }
    return (float)QvAcosDouble(x);
}

void QvAcosSin(float x, float& angle, float& sine) {
    const double d = x;
    // For x >= 2^-30 the angle is at most pi/2; NaN fails the test.
    if (d < 1.0 && d >= 0x1p-30) {
        double s;
        const double y = FastAcos(d, d, s);
        float f;
        if (SureRounding(y, f)) {
            angle = f;
            // sin f = sin(y + e) with e = f - y (exact: the two are within a
            // factor of 2), from sin y = s and cos y = d. y's error shifts
            // the sine by at most d times it, below 2^-44 of sin f since
            // y cot y <= 1 up to pi/2; e^3 and beyond are far smaller.
            const double e = (double)f - y;
            float g;
            if (SureRounding(s * (1.0 - 0.5 * (e * e)) + d * e, g)) {
                sine = g;
                return;
            }
            sine = QvSin(f);
            return;
        }
    }
    angle = QvAcos(x);
    sine = QvSin(angle);
}

double QvAtan2Double(float y, float x) {
    const double dy = y, dx = x;
    // NaN + NaN keeps one operand's payload, and the compiler may swap the
    // operands of a sum, so the NaN returned is chosen here.
    if (IsNan(dx)) return dx + dx;
    if (IsNan(dy)) return dy + dy;
    const bool yNegative = SignBit(dy), xNegative = SignBit(dx);
    const double ay = Abs(dy), ax = Abs(dx);
    double a;
    if (IsInf(ay)) {
        a = IsInf(ax) ? (xNegative ? c_ThreeQuarterPi.hi : c_QuarterPi.hi) : c_HalfPi.hi;
    } else if (IsInf(ax) || ay == 0.0) {
        a = xNegative ? c_Pi.hi : 0.0;
    } else if (ax == 0.0) {
        a = c_HalfPi.hi;
    } else if (ay > ax) { // the first octant's angle mirrored into place
        a = AtanOfRatio(ax, ay, c_HalfPi, xNegative ? 1.0 : -1.0);
    } else {
        a = AtanOfRatio(ay, ax, xNegative ? c_Pi : DD{0.0, 0.0}, xNegative ? -1.0 : 1.0);
    }
    return yNegative ? -a : a;
}
float QvAtan2(float y, float x) {
    const u32 by = BitsOf(y) & 0x7fffffff, bx = BitsOf(x) & 0x7fffffff;
    // Both finite and not zero: the quotient's cases of QvAtan2Double in
    // plain double (num - c den and den + c num are exact for f32 values).
    if (by - 1 < 0x7f7fffff && bx - 1 < 0x7f7fffff) {
        const double ay = Abs((double)y), ax = Abs((double)x);
        const bool xNegative = SignBit(x);
        const double a = ay > ax ? FastAtanOfRatio(ax, ay, c_HalfPi, xNegative ? 1.0 : -1.0)
                                 : FastAtanOfRatio(ay, ax, xNegative ? c_Pi : DD{0.0, 0.0}, xNegative ? -1.0 : 1.0);
        float f;
        if (SureRounding(SignBit(y) ? -a : a, f)) return f;
    }
    return (float)QvAtan2Double(y, x);
}

// Exact: the remainder of the integer significands, shifted up through the
// exponent difference a few bits at a time.
float QvFmod(float x, float y) {
    const u32 bx = BitsOf(x) & 0x7fffffff, by = BitsOf(y) & 0x7fffffff;
    if (bx > 0x7f800000) return x + x; // the NaN chosen, as in QvAtan2Double
    if (by > 0x7f800000) return y + y;
    if (bx == 0x7f800000 || by == 0) return (x * y) / (x * y);
    if (bx < by) return x;
    const u64 mx = (bx >> 23) ? (bx & 0x7fffff) | 0x800000 : bx;
    const u64 my = (by >> 23) ? (by & 0x7fffff) | 0x800000 : by;
    const int ex = (bx >> 23) ? (int)(bx >> 23) - 150 : -149;
    const int ey = (by >> 23) ? (int)(by >> 23) - 150 : -149;
    u64 rem = mx % my;
    for (int d = ex - ey; d > 0;) {
        const int s = d < 40 ? d : 40;
        rem = (rem << s) % my;
        d -= s;
    }
    const float r = (float)((double)rem * Pow2(ey));
    return BitsOf(x) >> 31 ? -r : r;
}

// ---------------------------------------------------------------------------
// Exponential: x = k ln 2 + r, |r| <= ln 2 / 2, with r carried double-double
// (x is exact and k ln 2 an exact product of the split constant); e^r as
// 1 + r + a double tail from r^2 / 2 on, summed double-double, then times 2^k.

namespace {

constexpr DD c_Ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double c_InvLn2 = 0x1.71547652b82fep+0;

} // namespace

double QvExpDouble(float x) {
    const double d = x;
    if (IsNan(d)) return d + d;
    if (d > 710.0) return Pow2(1023) * 2.0; // +inf
    if (d < -746.0) return 0.0;
    const double kd = d * c_InvLn2;
    const int k = (int)(kd < 0.0 ? kd - 0.5 : kd + 0.5);
    const DD r = Add(DD{d, 0.0}, Neg(Mul(c_Ln2, (double)k)));
    const double h = r.hi;
    // Taylor terms 1/2! ... 1/15! (the last one is below 1e-19 of the sum).
    double tail = 1.0 / 1307674368000.0;
    constexpr double c_aInvFact[] = {1.0 / 87178291200.0,
                                     1.0 / 6227020800.0,
                                     1.0 / 479001600.0,
                                     1.0 / 39916800.0,
                                     1.0 / 3628800.0,
                                     1.0 / 362880.0,
                                     1.0 / 40320.0,
                                     1.0 / 5040.0,
                                     1.0 / 720.0,
                                     1.0 / 120.0,
                                     1.0 / 24.0,
                                     1.0 / 6.0,
                                     0.5};
    for (double c : c_aInvFact) tail = tail * h + c;
    tail = tail * h * h;
    const DD e = Add(Add(r, 1.0), tail);
    const double m = e.hi + e.lo;
    if (k > 1023) return m * Pow2(k - 1) * 2.0;
    if (k < -1021) return (m * Pow2(k + 1000)) * Pow2(-1000);
    return m * Pow2(k);
}

float QvExp(float x) { return (float)QvExpDouble(x); }

// ln x = e ln 2 + ln m with m in [sqrt(1/2), sqrt(2)), and ln m by the
// series 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172: thirteen terms after
// the first leave less than 1e-19 of the sum.
double QvLogDouble(float x) {
    double d = x;
    if (IsNan(d) || d < 0.0) return (d - d) / (d - d); // NaN
    if (d == 0.0) return -1.0 / (d * d); // -inf
    if (IsInf(d)) return d;
    u64 bits = std::bit_cast<u64>(d);
    int e = (int)(bits >> 52) - 1023;
    bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
    double m = std::bit_cast<double>(bits);
    if (m > 0x1.6a09e667f3bcdp+0) m *= 0.5, ++e;
    const DD s = Div(DD{m - 1.0, 0.0}, TwoSum(m, 1.0));
    const double s2 = s.hi * s.hi;
    double tail = 1.0 / 29.0;
    constexpr double c_aInvOdd[] = {1.0 / 27.0, 1.0 / 25.0, 1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0,
                                    1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0};
    for (double c : c_aInvOdd) tail = tail * s2 + c;
    tail = tail * s2;
    const DD lnm = Add(DD{2.0 * s.hi, 2.0 * s.lo}, 2.0 * s.hi * tail);
    const DD r = Add(Mul(c_Ln2, (double)e), lnm);
    return r.hi + r.lo;
}

float QvLog(float x) { return (float)QvLogDouble(x); }
