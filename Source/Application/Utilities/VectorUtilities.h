#pragma once
// Small routines on three-component vectors (anything with float x, y, z).
// Length2D runs inside the match: the square root is taken in double and
// rounded back, never through the float overload.
#include <cmath>

template <typename Vector3>
bool IsEqualVector3(const Vector3& a, const Vector3& b) {
    return std::fabs((double)(a.x - b.x)) < 1e-12 && std::fabs((double)(a.y - b.y)) < 1e-12 &&
           std::fabs((double)(a.z - b.z)) < 1e-12;
}

template <typename Vector3>
bool IsNotEqualVector3(const Vector3& a, const Vector3& b) {
    return !IsEqualVector3(a, b);
}

// The pitch plane: z is ignored.
template <typename Vector3>
float LengthSquared2D(const Vector3& v) {
    const float xx = v.x * v.x;
    const float yy = v.y * v.y;
    return xx + yy;
}

template <typename Vector3>
float Length2D(const Vector3& v) {
    return (float)std::sqrt((double)LengthSquared2D(v));
}
