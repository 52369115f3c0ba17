#include "QvSystem/QvMaths/QvRandom.h"

#include <bit>

std::uint32_t RndSeed = 0;

namespace {

constexpr std::uint32_t RndModulus = 131071; // 0x1FFFF; every r fits a float exactly

// f32 nearest to 1/131071; the range draw multiplies by it.
constexpr float RndInvModulusF = static_cast<float>(1.0 / 131071.0);
static_assert(std::bit_cast<std::uint32_t>(RndInvModulusF) == 0x37000040u);

// The one step of the generator; unsigned arithmetic wraps modulo 2^32.
std::uint32_t Advance() {
    RndSeed = RndSeed * 1103515245u + 1079528463u;
    return RndSeed % RndModulus;
}

} // namespace

int QvRndInt(int max) {
    const std::uint32_t r = Advance();
    if (max == 0) return 0;
    return static_cast<int>(r % static_cast<std::uint32_t>(max));
}

int QvRndIntRange(int min, int max) {
    const std::uint32_t r = Advance();
    if (max == min) return min;
    // Unsigned throughout: a wide range must not overflow a signed int.
    const std::uint32_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    return static_cast<int>(static_cast<std::uint32_t>(min) + r % range);
}

float QvRndFloat(float max) {
    const float r = static_cast<float>(Advance());
    return (r * max) / 131071.0f;
}

float QvRndFloatRange(float min, float max) {
    const float r = static_cast<float>(Advance());
    return ((max - min) * r) * RndInvModulusF + min;
}

double QvRndDouble(double max) {
    const double r = static_cast<double>(Advance());
    return (r * max) / 131071.0;
}

double QvRndDoubleRange(double min, double max) {
    const double r = static_cast<double>(Advance());
    return ((max - min) * r) * (1.0 / 131071.0) + min;
}
