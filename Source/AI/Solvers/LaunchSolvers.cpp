/*
 * Solves the flight equation h = x*t + g*x*x*(1 + t*t) / (2*v*v), where t is the tangent of the
 * launch angle and g is negative. One function solves it for t, one for v, and the third raises v
 * until the first finds an angle.
 */
#include "AI/Solvers/LaunchSolvers.h"

#include <cmath>

#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

bool AnyNan(float a, float b, float c, float d) {
    return std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d);
}

float Atan(float x) { return QvAtan2(x, 1.0f); }

constexpr float c_fFirstSpeed = 20.0f;
constexpr float c_fSpeedStep = 2.0f;

} // namespace

bool CalculateLaunchAngleForSpeed(float distance, float height, float speed, float gravity, float& angle) {
    if (distance == 0.0f || AnyNan(distance, height, speed, gravity)) return false;
    const float x = distance, h = height, v = speed, g = gravity;
    const float x2 = x * x, v2 = v * v;
    // The discriminant of the quadratic in t. It is negative when the speed cannot reach the
    // point; the negated test below also turns away a NaN born of infinite input.
    const float d = x2 - (g * g * x2 * x2) / (v2 * v2) + (2.0f * g * x2 * h) / v2;
    if (!(d >= 0.0f)) return false;
    const float s = QvSqrt(d);
    const float a1 = Atan(((-x - s) * v2) / (x2 * g));
    const float a2 = Atan(((s - x) * v2) / (x2 * g));
    // For distance 10, height 0, speed 20 and gravity -10 the roots are about 82.8 and 7.2
    // degrees, and the flat one is kept.
    angle = a1 < a2 ? a1 : a2;
    return true;
}

bool FindLaunchSpeedForTarget(float distance, float height, float gravity, float& speed, float& angle) {
    // Past these the speed would grow for ever.
    if (distance == 0.0f || !std::isfinite(distance) || !std::isfinite(height) || !std::isfinite(gravity)) {
        speed = c_fFirstSpeed;
        angle = 0.0f;
        return false;
    }
    // For distance 100, height 0 and gravity -10, speed 30 still fails and 32 is the first to
    // succeed.
    float v = c_fFirstSpeed;
    while (!CalculateLaunchAngleForSpeed(distance, height, v, gravity, angle)) v += c_fSpeedStep;
    speed = v;
    return true;
}

bool CalculateLaunchSpeedForAngle(float distance, float height, float angle, float gravity, float& speed) {
    if (AnyNan(distance, height, angle, gravity)) return false;
    const float t = QvTan(angle);
    // This is (v / distance) squared; it turns negative when the aim line passes below the point.
    const float q = -(1.0f + t * t) * gravity / (2.0f * (distance * t - height));
    // Aimed straight at the point (or past a tangent's range) the speed would
    // be infinite.
    if (!(q >= 0.0f) || !std::isfinite(q)) return false;
    speed = QvSqrt(q) * distance;
    return true;
}
