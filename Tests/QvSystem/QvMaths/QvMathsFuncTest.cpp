// The engine's own square root and transcendental functions over a dense,
// fixed table of f32 arguments:
//   - the bits of every f32 result, hashed per function, equal frozen digests
//     (built against the -O2 and the -O0 library alike, so both must agree);
//   - every double result lies within one unit in the last place of a long
//     double reference (the C library is fine here, in the test only);
//   - the edge values behave as the C library's do.
#include "QvSystem/QvMaths/QvMathsFunc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;

constexpr float c_fInf = std::numeric_limits<float>::infinity();
constexpr float c_fNan = std::numeric_limits<float>::quiet_NaN();

float FromBits(uint32_t b) { return std::bit_cast<float>(b); }

// Fixed pseudo-random numbers (xorshift), the same on every run.
struct Xorshift {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return (uint32_t)(s >> 16);
    }
};

const Floats& Edges() {
    static const Floats edges = {0.0f, -0.0f, FromBits(1), -FromBits(1), FLT_MIN, -FLT_MIN, FLT_MAX, -FLT_MAX, c_fInf,
                                 -c_fInf, c_fNan, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f,
                                 // f32 nearest to pi/4, pi/2, pi, 2 pi and 1600 (the reductions' seams)
                                 0.78539819f, 1.5707964f, -1.5707964f, 3.1415927f, -3.1415927f, 6.2831855f, 1599.9999f,
                                 1600.0f, 1600.0001f,
                                 // close to multiples of pi/2, where the reduction cancels most
                                 FromBits(0x4b800000 - 1), 16367173.0f * 0x1p72f, 13176795.0f, 1e22f, 1e38f};
    return edges;
}

// Every exponent with a spread of significands, a dense stretch of the
// angles the match uses, fixed random bit patterns, and the edges.
const Floats& Arguments() {
    static const Floats args = [] {
        Floats v;
        for (uint32_t e = 0; e < 255; ++e)
            for (uint32_t m = 0; m < (1u << 23); m += (1u << 23) / 48 + 1) {
                v.push_back(FromBits(e << 23 | m));
                v.push_back(-FromBits(e << 23 | m));
            }
        for (float x = -16.0f; x <= 16.0f; x += 1.0f / 512) v.push_back(x);
        Xorshift r;
        for (int i = 0; i < 20000; ++i) {
            const float x = FromBits(r.Next());
            if (!std::isnan(x)) v.push_back(x);
        }
        v.insert(v.end(), Edges().begin(), Edges().end());
        return v;
    }();
    return args;
}

// Arguments of acos: a dense cover of [-1, 1], the ends close up, and beyond.
const Floats& UnitArguments() {
    static const Floats args = [] {
        Floats v;
        for (float x = -1.0f; x <= 1.0f; x += 1.0f / 4096) v.push_back(x);
        for (uint32_t k = 0; k < 4096; ++k) {
            v.push_back(1.0f - (float)k * 0x1p-24f);
            v.push_back((float)k * 0x1p-24f - 1.0f);
        }
        for (float x : Arguments())
            if (!(std::fabs(x) > 1.0f)) v.push_back(x);
        v.insert(v.end(), {1.0000001f, -1.0000001f, 2.0f, c_fInf, -c_fInf, c_fNan});
        return v;
    }();
    return args;
}

// (y, x) pairs: every pair of edges, pairs in every octant with ratios near
// the table points, and random pairs of the arguments.
const std::vector<std::pair<float, float>>& Pairs() {
    static const std::vector<std::pair<float, float>> pairs = [] {
        std::vector<std::pair<float, float>> v;
        for (float y : Edges())
            for (float x : Edges()) v.push_back({y, x});
        Xorshift r;
        const Floats& args = Arguments();
        for (int i = 0; i < 40000; ++i) {
            const float x = args[r.Next() % args.size()];
            v.push_back({args[r.Next() % args.size()], x});
            // a ratio within a factor of 2^10 either way
            const float y = x * std::ldexp((float)(r.Next() % 65536) / 65536.0f, (int)(r.Next() % 21) - 10);
            v.push_back({(r.Next() & 1) ? y : -y, x});
        }
        return v;
    }();
    return pairs;
}

// FNV-1a over the result bits.
struct Digest {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(float f) {
        const uint32_t b = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            h ^= (b >> (8 * i)) & 0xff;
            h *= 0x100000001b3ull;
        }
    }
};

uint64_t DigestOf(const Floats& args, float (*f)(float)) {
    Digest d;
    for (float x : args) d.Add(f(x));
    return d.h;
}

uint64_t DigestOfPairs(float (*f)(float, float)) {
    Digest d;
    for (const auto& [y, x] : Pairs()) d.Add(f(y, x));
    return d.h;
}

std::string Hex(uint64_t v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016llxull", (unsigned long long)v);
    return buffer;
}

TEST(QvMathsFunc, ResultBitsMatchTheFrozenDigests) {
    struct Case {
        const char* name;
        uint64_t got, expected;
    };
    const Case cases[] = {
        {"QvSqrt", DigestOf(Arguments(), QvSqrt), 0x638425dc8312919full},
        {"QvSin", DigestOf(Arguments(), QvSin), 0x362d41109e0c9f33ull},
        {"QvCos", DigestOf(Arguments(), QvCos), 0xd7d506bdd6021e02ull},
        {"QvTan", DigestOf(Arguments(), QvTan), 0x5eba6adfb2a49e40ull},
        {"QvAcos", DigestOf(UnitArguments(), QvAcos), 0xaf6ec885038723a1ull},
        {"QvAtan2", DigestOfPairs(QvAtan2), 0x24552f8c1d8b23c2ull},
        {"QvFmod", DigestOfPairs(QvFmod), 0xe8774cd09437a1daull},
        {"QvExp", DigestOf(Arguments(), QvExp), 0x409a3bf95afbb271ull},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name << " gave " << Hex(c.got);
}

TEST(QvMathsFunc, SinCosGivesTheBitsOfSinAndCos) {
    for (float x : Arguments()) {
        float s, c;
        QvSinCos(x, s, c);
        const float s1 = QvSin(x), c1 = QvCos(x);
        ASSERT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(s1)) << x;
        ASSERT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(c1)) << x;
    }
}

// Over the whole of [-1, 1] (every 127th f32 besides the table) and beyond.
TEST(QvMathsFunc, AcosSinGivesTheBitsOfAcosAndTheSineOfIt) {
    Floats args = UnitArguments();
    for (uint32_t b = 0; b < 0x3f800001; b += 127) {
        args.push_back(FromBits(b));
        args.push_back(-FromBits(b));
    }
    int64_t differing = 0;
    float first = 0.0f;
    for (float x : args) {
        float angle, sine;
        QvAcosSin(x, angle, sine);
        const float a = QvAcos(x), s = QvSin(a);
        if ((std::bit_cast<uint32_t>(angle) != std::bit_cast<uint32_t>(a) ||
             std::bit_cast<uint32_t>(sine) != std::bit_cast<uint32_t>(s)) &&
            differing++ == 0)
            first = x;
    }
    EXPECT_EQ(differing, 0) << "first at " << std::hexfloat << first;
}

// Each half of the pair forms answers as the one-argument form, whatever the
// other half holds: neighbours in the table are paired, and each with its
// own negative and with an edge value.
TEST(QvMathsFunc, PairFormsGiveTheBitsOfTheOneArgumentForms) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    int64_t differing = 0;
    const auto pairs = [](const Floats& args, auto check) {
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            check(args[i], args[i + 1]);
            check(args[i], -args[i]);
            check(Edges()[i % Edges().size()], args[i]);
        }
    };
    const auto sinCos = [&](float x0, float x1) {
        float s0, s1, c0, c1;
        QvSin2(x0, x1, s0, s1);
        QvCos2(x0, x1, c0, c1);
        differing += bits(s0) != bits(QvSin(x0)) || bits(c0) != bits(QvCos(x0));
        differing += bits(s1) != bits(QvSin(x1)) || bits(c1) != bits(QvCos(x1));
    };
    pairs(Arguments(), sinCos);
    Floats halfTurn; // the slerps' and the head's range and the pair cosine's, densely
    for (float x = -2.4f; x <= 2.4f; x += 1.0f / 65536) halfTurn.push_back(x);
    pairs(halfTurn, sinCos);
    pairs(UnitArguments(), [&](float x0, float x1) {
        float a0, a1, s0, s1, a, s;
        QvAcosSin2(x0, x1, a0, a1, s0, s1);
        QvAcosSin(x0, a, s);
        differing += bits(a0) != bits(a) || bits(s0) != bits(s);
        QvAcosSin(x1, a, s);
        differing += bits(a1) != bits(a) || bits(s1) != bits(s);
    });
    for (size_t i = 0; i + 1 < Pairs().size(); ++i) {
        const auto [y0, x0] = Pairs()[i];
        const auto [y1, x1] = Pairs()[i + 1];
        float r0, r1;
        QvAtan2Pair(y0, x0, y1, x1, r0, r1);
        differing += bits(r0) != bits(QvAtan2(y0, x0));
        differing += bits(r1) != bits(QvAtan2(y1, x1));
    }
    EXPECT_EQ(differing, 0);
}

// The f32 functions take a short path first and the exact one only near a
// rounding boundary: whichever they take, the bits are the double result's
// rounded. Besides the table, every 997th f32 of the fast paths' range (for
// acos, every 509th of [-1, 1]).
TEST(QvMathsFunc, TheF32ResultsAreTheDoubleResultsRounded) {
    struct Case {
        const char* name;
        float (*f32)(float);
        double (*f64)(float);
        uint32_t limit, step; // the sweep over the magnitudes' bit patterns
    } const cases[] = {
        {"QvSin", QvSin, QvSinDouble, 0x44c80100, 997},
        {"QvCos", QvCos, QvCosDouble, 0x44c80100, 997},
        {"QvAcos", QvAcos, QvAcosDouble, 0x3f800001, 509},
    };
    for (const Case& c : cases) {
        Floats args = c.f64 == QvAcosDouble ? UnitArguments() : Arguments();
        for (uint32_t b = 0; b < c.limit; b += c.step) {
            args.push_back(FromBits(b));
            args.push_back(-FromBits(b));
        }
        int64_t differing = 0;
        float first = 0.0f;
        for (float x : args) {
            const uint32_t got = std::bit_cast<uint32_t>(c.f32(x));
            const uint32_t exact = std::bit_cast<uint32_t>((float)c.f64(x));
            if (got != exact && differing++ == 0) first = x;
        }
        EXPECT_EQ(differing, 0) << c.name << " first at " << std::hexfloat << first;
    }
    int64_t differing = 0;
    for (const auto& [y, x] : Pairs())
        if (std::bit_cast<uint32_t>(QvAtan2(y, x)) != std::bit_cast<uint32_t>((float)QvAtan2Double(y, x))) ++differing;
    EXPECT_EQ(differing, 0) << "QvAtan2";
}

// |got - reference| in units of the last place of the double nearest the
// reference; 0 when both are NaN or both the same infinity or zero.
double UlpError(double got, long double reference) {
    if (std::isnan(got) && std::isnan(reference)) return 0.0;
    const double r = (double)reference;
    if (std::isinf(r) || r == 0.0) return got == r ? 0.0 : INFINITY;
    int e;
    std::frexp(r, &e);
    return (double)(std::fabs((long double)got - reference) / std::ldexp(1.0L, e - 53));
}

TEST(QvMathsFunc, DoubleResultsAreWithinOneUnitInTheLastPlace) {
    struct Worst {
        const char* name;
        double error = 0.0;
        float y = 0.0f, x = 0.0f;
        void Take(double e, float yy, float xx) {
            if (e > error) error = e, y = yy, x = xx;
        }
    };
    Worst sqrt{"sqrt"}, sin{"sin"}, cos{"cos"}, tan{"tan"}, acos{"acos"}, atan2{"atan2"}, exp{"exp"}, log{"log"};
    for (float x : Arguments()) {
        const long double l = x;
        if (x >= 0.0f) sqrt.Take(UlpError(QvSqrtDouble(x), sqrtl(l)), 0.0f, x);
        sin.Take(UlpError(QvSinDouble(x), sinl(l)), 0.0f, x);
        cos.Take(UlpError(QvCosDouble(x), cosl(l)), 0.0f, x);
        tan.Take(UlpError(QvTanDouble(x), tanl(l)), 0.0f, x);
        // Below -708 the double result is subnormal and has fewer places.
        if (x > -708.0f) exp.Take(UlpError(QvExpDouble(x), expl(l)), 0.0f, x);
        if (x > 0.0f) log.Take(UlpError(QvLogDouble(x), logl(l)), 0.0f, x);
    }
    for (float x = -110.0f; x <= 90.0f; x += 1.0f / 64)
        exp.Take(UlpError(QvExpDouble(x), expl((long double)x)), 0.0f, x);
    // Near 1, where the result is smallest relative to its argument's change.
    for (float x = 0.5f; x <= 2.0f; x += 1.0f / 4096) log.Take(UlpError(QvLogDouble(x), logl((long double)x)), 0.0f, x);
    for (float x : UnitArguments()) acos.Take(UlpError(QvAcosDouble(x), acosl((long double)x)), 0.0f, x);
    for (const auto& [y, x] : Pairs())
        atan2.Take(UlpError(QvAtan2Double(y, x), atan2l((long double)y, (long double)x)), y, x);
    for (const Worst* w : {&sqrt, &sin, &cos, &tan, &acos, &atan2, &exp, &log}) {
        EXPECT_LT(w->error, 1.0) << w->name << " at y " << std::hexfloat << w->y << " x " << w->x;
        std::printf("%-6s worst %.3f ulp\n", w->name, w->error);
    }
}

TEST(QvMathsFunc, FmodIsExact) {
    for (const auto& [x, y] : Pairs()) {
        const float got = QvFmod(x, y), want = (float)fmodl((long double)x, (long double)y);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << x << " " << y;
        } else {
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << std::hexfloat << x << " " << y;
        }
    }
}

// Signed zeros, infinities, NaN and the ends of the domains, as the C library
// answers them.
TEST(QvMathsFunc, EdgeValuesAnswerAsTheCLibrary) {
    auto same = [](float got, double want) {
        return std::isnan(want) ? std::isnan(got)
                                : std::bit_cast<uint32_t>(got) == std::bit_cast<uint32_t>((float)want);
    };
    for (float x : Edges()) {
        const double d = x;
        EXPECT_TRUE(same(QvSqrt(x), std::sqrt(d))) << "sqrt " << x;
        EXPECT_TRUE(same(QvSin(x), std::sin(d))) << "sin " << x;
        EXPECT_TRUE(same(QvCos(x), std::cos(d))) << "cos " << x;
        EXPECT_TRUE(same(QvTan(x), std::tan(d))) << "tan " << x;
        EXPECT_TRUE(same(QvAcos(x), std::acos(d))) << "acos " << x;
        EXPECT_TRUE(same(QvExp(x), std::exp(d))) << "exp " << x;
        EXPECT_TRUE(same(QvLog(x), std::log(d))) << "log " << x;
        for (float y : Edges()) {
            EXPECT_TRUE(same(QvAtan2(y, x), std::atan2((double)y, d))) << "atan2 " << y << " " << x;
            EXPECT_TRUE(same(QvFmod(y, x), std::fmod((double)y, d))) << "fmod " << y << " " << x;
        }
    }
    EXPECT_TRUE(std::isnan(QvSqrt(-1.0f)));
    EXPECT_TRUE(std::isnan(QvAcos(1.0000001f)));
    EXPECT_TRUE(std::signbit(QvFmod(-4.0f, 2.0f)));
}

} // namespace
