#pragma once
// The interpolations the cameras and the presentation ease with. Angles are
// radians in [-pi, pi); the turn goes the short way round.
#include "QvSystem/QvMaths/QvMaths.h"

inline constexpr float CameraLerp_c_fPi = 3.1415927f;
inline constexpr float CameraLerp_c_fTwoPi = 6.2831855f;

inline float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

inline QvVec3& LerpVec3(QvVec3& out, const QvVec3& a, const QvVec3& b, float t) {
    out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return out;
}

// Each component with its own factor.
inline QvVec3& LerpPerComponent(QvVec3& out, const QvVec3& a, const QvVec3& b, const QvVec3& t) {
    out = {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y, a.z + (b.z - a.z) * t.z};
    return out;
}

inline float LerpAngle(float a, float b, float t) {
    float d = b - a;
    if (d < -CameraLerp_c_fPi)
        d += CameraLerp_c_fTwoPi;
    else if (d >= CameraLerp_c_fPi)
        d -= CameraLerp_c_fTwoPi;
    float r = a + d * t;
    if (r < -CameraLerp_c_fPi) r += CameraLerp_c_fTwoPi;
    if (r >= CameraLerp_c_fPi) r -= CameraLerp_c_fTwoPi;
    return r;
}
