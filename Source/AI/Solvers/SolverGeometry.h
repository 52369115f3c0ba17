#pragma once
// Pitch-plane measures shared by the solvers.
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace SolverGeometry {

inline float Abs(float v) { return v < 0.0f ? -v : v; }

inline QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

inline float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

inline float Distance2D(const QvVec3& a, const QvVec3& b) { return QvSqrt(DistanceSq2D(a, b)); }

// A zero vector stays zero.
inline QvVec3 Normalized(const QvVec3& v) {
    QvVec3 n;
    QvVec3Normalize(n, v);
    return n;
}

} // namespace SolverGeometry
