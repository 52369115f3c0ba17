/*
 * Measures the angle between directions and scales vectors by it; the scalers normalise a copy for
 * the cosine but multiply the original, so its length still counts.
 */
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

// Rounding can push the dot product of unit vectors slightly past 1, where arc cosine has no real
// result.
inline float ClampUnit(float c) {
    if (c < -1.0f) c = -1.0f;
    if (c > 1.0f) c = 1.0f;
    return c;
}

// Factor of the angle scaling: (max - min) * (angle / (pi/2)) + min.
inline float AngleScale(float cosine, float min, float max) {
    // With min 1 and max 3, a right angle gives 3 and opposite directions give 5.
    const float angle = QvAcos(ClampUnit(cosine));
    return (max - min) * (angle / QvHalfPi) + min;
}

} // namespace

float QvVec3AngleBetween(const QvVec3& a, const QvVec3& b) { return QvAcos(ClampUnit(QvVec3Dot(a, b))); }

void QvVec3ScaleByAngle(QvVec3& v, const QvVec3& dir, float min, float max) {
    QvVec3 n;
    QvVec3Normalize(n, v);
    const float s = AngleScale(QvVec3Dot(n, dir), min, max);
    v = {v.x * s, v.y * s, v.z * s};
}

void QvVec2ScaleByAngle(QvVec2& v, const QvVec2& dir, float min, float max) {
    QvVec2 n;
    QvVec2Normalize(n, v);
    const float s = AngleScale(QvVec2Dot(n, dir), min, max);
    v = {v.x * s, v.y * s};
}
