#pragma once
// Engine vector, matrix and quaternion maths.
//
// The match runs in lock step, so every function here must give bit-identical
// results on every peer and at every optimisation level:
//   - all arithmetic is f32, each operation rounded on its own: no fused
//     multiply-add, no wider intermediates, no reordering;
//   - sums of products are evaluated left to right exactly as written
//     (dot products as ((x + y) + z) + w);
//   - normalising divides every component by the length (never multiplies by
//     a reciprocal);
//   - square roots and trigonometry are taken in double on the widened f32
//     argument and rounded back, by the engine's own functions
//     (QvMathsFunc.h), never the C library's;
//   - angles handed to trigonometry are formed in f32 first.
// The small operations are inline so that callers keep their operands in
// registers; every build of the match uses the same floating-point flags
// (SSE, no contraction), so an inlined operation rounds exactly as the out of
// line one would. Whatever takes trigonometry stays out of line.
//
// Matrices follow the row-vector convention: a point p maps to p * M, the
// translation is in row 4, and Multiply(a, b) applies a first. Output
// parameters may alias inputs unless stated otherwise.
#include <type_traits>

#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

struct QvVec2 {
    float x, y;
};

struct QvVec3 {
    float x, y, z; // z is up on the pitch
};

struct QvQuat {
    float x, y, z, w; // identity (0, 0, 0, 1)
};

// A four-float vector (also a plane: normal x, y, z and distance w).
using QvVec4 = QvQuat;

// Row-major: m[r][c] is element m(r+1)(c+1), so m[3][0..2] is the translation.
struct QvMat4 {
    float m[4][4];
};

// Records that hold these are copied and checksummed whole.
static_assert(sizeof(QvVec2) == 8 && std::is_trivially_copyable_v<QvVec2>);
static_assert(sizeof(QvVec3) == 12 && std::is_trivially_copyable_v<QvVec3>);
static_assert(sizeof(QvQuat) == 16 && std::is_trivially_copyable_v<QvQuat>);
static_assert(sizeof(QvMat4) == 64 && std::is_trivially_copyable_v<QvMat4>);
static_assert(std::is_standard_layout_v<QvVec3> && std::is_standard_layout_v<QvQuat> &&
              std::is_standard_layout_v<QvMat4>);

// f32 constants of the maths; the camera wraps its angles with them.
inline constexpr float QvPi = 3.14159265358979323846f;
inline constexpr float QvTwoPi = 6.28318530717958647692f;
inline constexpr float QvHalfPi = 1.57079632679489661923f;

namespace QvMathsDetail {

// The choice of operand on ties and NaN: the first unless the second is
// strictly smaller (larger).
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }

// Wraps one component; the two tests run in turn, as the callers expect.
inline void WrapComponent(float& a, float min, float max) {
    if (min > a) a += max - min;
    if (a >= max) a -= max - min;
}

inline constexpr QvMat4 Identity = {
    {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};

} // namespace QvMathsDetail

// ---------------------------------------------------------------------------
// Per-component operators. Each component is one rounded f32 operation, so
// they follow the numeric rules as they stand; division divides.

inline QvVec2 operator+(QvVec2 a, QvVec2 b) { return {a.x + b.x, a.y + b.y}; }
inline QvVec2 operator-(QvVec2 a, QvVec2 b) { return {a.x - b.x, a.y - b.y}; }
inline QvVec2 operator-(QvVec2 a) { return {-a.x, -a.y}; }
inline QvVec2 operator*(QvVec2 a, float s) { return {a.x * s, a.y * s}; }
inline QvVec2 operator*(float s, QvVec2 a) { return {s * a.x, s * a.y}; }
inline QvVec2 operator/(QvVec2 a, float s) { return {a.x / s, a.y / s}; }
inline QvVec2& operator+=(QvVec2& a, QvVec2 b) { return a = a + b; }
inline QvVec2& operator-=(QvVec2& a, QvVec2 b) { return a = a - b; }
inline QvVec2& operator*=(QvVec2& a, float s) { return a = a * s; }
inline QvVec2& operator/=(QvVec2& a, float s) { return a = a / s; }
inline bool operator==(QvVec2 a, QvVec2 b) { return a.x == b.x && a.y == b.y; }

inline QvVec3 operator+(QvVec3 a, QvVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline QvVec3 operator-(QvVec3 a, QvVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline QvVec3 operator-(QvVec3 a) { return {-a.x, -a.y, -a.z}; }
inline QvVec3 operator*(QvVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline QvVec3 operator*(float s, QvVec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline QvVec3 operator/(QvVec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline QvVec3& operator+=(QvVec3& a, QvVec3 b) { return a = a + b; }
inline QvVec3& operator-=(QvVec3& a, QvVec3 b) { return a = a - b; }
inline QvVec3& operator*=(QvVec3& a, float s) { return a = a * s; }
inline QvVec3& operator/=(QvVec3& a, float s) { return a = a / s; }
inline bool operator==(QvVec3 a, QvVec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// ---------------------------------------------------------------------------
// 3D vectors

inline float QvVec3Dot(const QvVec3& a, const QvVec3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
inline void QvVec3Cross(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    const float x = a.y * b.z - a.z * b.y;
    const float y = a.z * b.x - a.x * b.z;
    const float z = a.x * b.y - a.y * b.x;
    out = {x, y, z};
}
inline float QvVec3LengthSq(const QvVec3& a) { return (a.x * a.x + a.y * a.y) + a.z * a.z; }
inline float QvVec3Length(const QvVec3& a) { return QvSqrt(QvVec3LengthSq(a)); }
// |b - a|
inline float QvVec3Distance(const QvVec3& a, const QvVec3& b) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return QvVec3Length(d);
}
// |b - a|^2
inline float QvVec3DistanceSq(const QvVec3& a, const QvVec3& b) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return QvVec3LengthSq(d);
}
// a / |a|; out = a when the length is not above 0 (no division).
inline void QvVec3Normalize(QvVec3& out, const QvVec3& a) {
    const float length = QvVec3Length(a);
    if (!(length > 0.0f)) {
        out = a;
        return;
    }
    out = {a.x / length, a.y / length, a.z / length};
}
// (b - a) * t + a per component.
inline void QvVec3Lerp(QvVec3& out, const QvVec3& a, const QvVec3& b, float t) {
    out = {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y, (b.z - a.z) * t + a.z};
}
inline void QvVec3Minimize(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    out = {QvMathsDetail::Min(a.x, b.x), QvMathsDetail::Min(a.y, b.y), QvMathsDetail::Min(a.z, b.z)};
}
inline void QvVec3Maximize(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    out = {QvMathsDetail::Max(a.x, b.x), QvMathsDetail::Max(a.y, b.y), QvMathsDetail::Max(a.z, b.z)};
}
inline void QvVec3MinimizeInPlace(QvVec3& a, const QvVec3& b) { QvVec3Minimize(a, a, b); }
inline void QvVec3MaximizeInPlace(QvVec3& a, const QvVec3& b) { QvVec3Maximize(a, a, b); }
inline void QvVec3Abs(QvVec3& out, const QvVec3& a) {
    out = {__builtin_fabsf(a.x), __builtin_fabsf(a.y), __builtin_fabsf(a.z)};
}
// acos of the dot product clamped to [-1, 1]; unit vectors expected.
float QvVec3AngleBetween(const QvVec3& a, const QvVec3& b);
// When |a| > max (and |a| > 0): a := a * (max / |a|).
inline void QvVec3ClampLength(QvVec3& a, float max) {
    const float length = QvVec3Length(a);
    if (length > max && length > 0.0f) {
        const float s = max / length;
        a = {a.x * s, a.y * s, a.z * s};
    }
}
// Per component: below min add (max - min), then at or above max subtract it.
inline void QvVec3Wrap(QvVec3& a, const QvVec3& min, const QvVec3& max) {
    QvMathsDetail::WrapComponent(a.x, min.x, max.x);
    QvMathsDetail::WrapComponent(a.y, min.y, max.y);
    QvMathsDetail::WrapComponent(a.z, min.z, max.z);
}
// Closest point p = a + d * t on the line through a and b (d = b - a);
// t = ((q - a) . d) / (d . d), or the plain dot product when d . d is not above 0.
inline void QvVec3ClosestPointOnLine(float& t, QvVec3& p, const QvVec3& a, const QvVec3& b, const QvVec3& q) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    const QvVec3 aq = {q.x - a.x, q.y - a.y, q.z - a.z};
    const float dd = QvVec3Dot(d, d);
    float s = QvVec3Dot(aq, d);
    if (dd > 0.0f) s = s / dd;
    t = s;
    p = {a.x + d.x * s, a.y + d.y * s, a.z + d.z * s};
}
// (x, y, z, 1) * M, first three components, no division by w.
inline void QvVec3TransformPoint(QvVec3& out, const QvVec3& v, const QvMat4& m) {
    const float x = ((v.x * m.m[0][0] + v.y * m.m[1][0]) + v.z * m.m[2][0]) + m.m[3][0];
    const float y = ((v.x * m.m[0][1] + v.y * m.m[1][1]) + v.z * m.m[2][1]) + m.m[3][1];
    const float z = ((v.x * m.m[0][2] + v.y * m.m[1][2]) + v.z * m.m[2][2]) + m.m[3][2];
    out = {x, y, z};
}
// (x, y, z, 0) * M.
inline void QvVec3TransformNormal(QvVec3& out, const QvVec3& v, const QvMat4& m) {
    const float x = (v.x * m.m[0][0] + v.y * m.m[1][0]) + v.z * m.m[2][0];
    const float y = (v.x * m.m[0][1] + v.y * m.m[1][1]) + v.z * m.m[2][1];
    const float z = (v.x * m.m[0][2] + v.y * m.m[1][2]) + v.z * m.m[2][2];
    out = {x, y, z};
}
// v := v * ((max - min) * (angle / (pi/2)) + min), angle between v and dir.
void QvVec3ScaleByAngle(QvVec3& v, const QvVec3& dir, float min, float max);

// ---------------------------------------------------------------------------
// 2D vectors: the twins of the 3D functions.

inline float QvVec2Dot(const QvVec2& a, const QvVec2& b) { return a.x * b.x + a.y * b.y; }
inline float QvVec2Cross(const QvVec2& a, const QvVec2& b) { return a.x * b.y - a.y * b.x; }
inline float QvVec2LengthSq(const QvVec2& a) { return a.x * a.x + a.y * a.y; }
inline float QvVec2Length(const QvVec2& a) { return QvSqrt(QvVec2LengthSq(a)); }
inline float QvVec2Distance(const QvVec2& a, const QvVec2& b) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    return QvVec2Length(d);
}
inline float QvVec2DistanceSq(const QvVec2& a, const QvVec2& b) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    return QvVec2LengthSq(d);
}
inline void QvVec2Normalize(QvVec2& out, const QvVec2& a) {
    const float length = QvVec2Length(a);
    if (!(length > 0.0f)) {
        out = a;
        return;
    }
    out = {a.x / length, a.y / length};
}
inline void QvVec2Lerp(QvVec2& out, const QvVec2& a, const QvVec2& b, float t) {
    out = {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y};
}
inline void QvVec2Minimize(QvVec2& out, const QvVec2& a, const QvVec2& b) {
    out = {QvMathsDetail::Min(a.x, b.x), QvMathsDetail::Min(a.y, b.y)};
}
inline void QvVec2Maximize(QvVec2& out, const QvVec2& a, const QvVec2& b) {
    out = {QvMathsDetail::Max(a.x, b.x), QvMathsDetail::Max(a.y, b.y)};
}
inline void QvVec2MinimizeInPlace(QvVec2& a, const QvVec2& b) { QvVec2Minimize(a, a, b); }
inline void QvVec2MaximizeInPlace(QvVec2& a, const QvVec2& b) { QvVec2Maximize(a, a, b); }
inline void QvVec2Abs(QvVec2& out, const QvVec2& a) { out = {__builtin_fabsf(a.x), __builtin_fabsf(a.y)}; }
inline void QvVec2ClampLength(QvVec2& a, float max) {
    const float length = QvVec2Length(a);
    if (length > max && length > 0.0f) {
        const float s = max / length;
        a = {a.x * s, a.y * s};
    }
}
inline void QvVec2Wrap(QvVec2& a, const QvVec2& min, const QvVec2& max) {
    QvMathsDetail::WrapComponent(a.x, min.x, max.x);
    QvMathsDetail::WrapComponent(a.y, min.y, max.y);
}
inline void QvVec2ClosestPointOnLine(float& t, QvVec2& p, const QvVec2& a, const QvVec2& b, const QvVec2& q) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    const QvVec2 aq = {q.x - a.x, q.y - a.y};
    const float dd = QvVec2Dot(d, d);
    float s = QvVec2Dot(aq, d);
    if (dd > 0.0f) s = s / dd;
    t = s;
    p = {a.x + d.x * s, a.y + d.y * s};
}
// a := a * s
inline void QvVec2Scale(QvVec2& a, float s) { a = {a.x * s, a.y * s}; }
// (x*m11 + y*m21 + m41, x*m12 + y*m22 + m42)
inline void QvVec2TransformPoint(QvVec2& out, const QvVec2& v, const QvMat4& m) {
    const float x = (v.x * m.m[0][0] + v.y * m.m[1][0]) + m.m[3][0];
    const float y = (v.x * m.m[0][1] + v.y * m.m[1][1]) + m.m[3][1];
    out = {x, y};
}
// (x*m11 + y*m21, x*m12 + y*m22)
inline void QvVec2TransformNormal(QvVec2& out, const QvVec2& v, const QvMat4& m) {
    const float x = v.x * m.m[0][0] + v.y * m.m[1][0];
    const float y = v.x * m.m[0][1] + v.y * m.m[1][1];
    out = {x, y};
}
void QvVec2ScaleByAngle(QvVec2& v, const QvVec2& dir, float min, float max);

// ---------------------------------------------------------------------------
// Four-float vectors

// a := a + b
inline void QvVec4Add(QvVec4& a, const QvVec4& b) { a = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// ---------------------------------------------------------------------------
// Matrices

inline void QvMat4Identity(QvMat4& m) { m = QvMathsDetail::Identity; }
// Row by row: m11 m12 m13 m14, m21 ... m44.
inline void QvMat4Set(QvMat4& m, float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                      float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    m = {{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}}};
}
// out = a * b (a acts first); out may be a or b.
inline void QvMat4Multiply(QvMat4& out, const QvMat4& a, const QvMat4& b) {
    QvMat4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] =
                ((a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j]) + a.m[i][2] * b.m[2][j]) + a.m[i][3] * b.m[3][j];
        }
    }
    out = r;
}
inline void QvMat4Transpose(QvMat4& out, const QvMat4& a) {
    QvMat4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
    }
    out = r;
}
inline void QvMat4Scaling(QvMat4& m, float x, float y, float z) {
    m = QvMathsDetail::Identity;
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
}
inline void QvMat4Translation(QvMat4& m, float x, float y, float z) {
    m = QvMathsDetail::Identity;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
}
void QvMat4RotationX(QvMat4& m, float angle);
void QvMat4RotationY(QvMat4& m, float angle);
// m11 = cos, m12 = sin, m21 = -sin, m22 = cos.
void QvMat4RotationZ(QvMat4& m, float angle);
// Roll about z first, then pitch about x, then yaw about y.
void QvMat4RotationYawPitchRoll(QvMat4& m, float yaw, float pitch, float roll);
// The upper 3x3 of the rotation of a unit quaternion, r[row][column].
inline void QvQuatRotationElements(float (&r)[3][3], const QvQuat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    r[0][0] = 1.0f - 2.0f * (y * y + z * z);
    r[0][1] = 2.0f * (x * y + z * w);
    r[0][2] = 2.0f * (x * z - y * w);
    r[1][0] = 2.0f * (x * y - z * w);
    r[1][1] = 1.0f - 2.0f * (x * x + z * z);
    r[1][2] = 2.0f * (y * z + x * w);
    r[2][0] = 2.0f * (x * z + y * w);
    r[2][1] = 2.0f * (y * z - x * w);
    r[2][2] = 1.0f - 2.0f * (x * x + y * y);
}

// The rotation of a unit quaternion; translation 0, m44 = 1.
inline void QvMat4RotationQuat(QvMat4& m, const QvQuat& q) {
    float r[3][3];
    QvQuatRotationElements(r, q);
    m = QvMathsDetail::Identity;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = r[i][j];
}
// Inverse of an affine matrix (column 4 taken as 0, 0, 0, 1). A singular
// upper 3x3 yields the identity and false.
bool QvMat4InverseAffine(QvMat4& out, const QvMat4& m);
// General 4x4 inverse. A singular matrix (determinant 0) yields the identity
// and false.
bool QvMat4Inverse(QvMat4& out, const QvMat4& m);
// Left-handed perspective projection, depth 0 at near and 1 at far;
// fovY is the vertical field of view in radians.
void QvMat4PerspectiveFovLH(QvMat4& m, float fovY, float aspect, float zNear, float zFar);
// Left-handed view matrix from eye towards at with the given up direction.
void QvMat4LookAtLH(QvMat4& m, const QvVec3& eye, const QvVec3& at, const QvVec3& up);
// Mirror about a plane (a, b, c, d: a*x + b*y + c*z + d = 0), normalised first.
void QvMat4Reflect(QvMat4& m, const QvVec4& plane);

// ---------------------------------------------------------------------------
// Quaternions

inline void QvQuatIdentity(QvQuat& q) { q = {0.0f, 0.0f, 0.0f, 1.0f}; }
inline void QvQuatSet(QvQuat& q, float x, float y, float z, float w) { q = {x, y, z, w}; }
inline void QvQuatConjugate(QvQuat& out, const QvQuat& q) { out = {-q.x, -q.y, -q.z, q.w}; }
inline float QvQuatDot(const QvQuat& a, const QvQuat& b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
inline float QvQuatLengthSq(const QvQuat& q) { return QvQuatDot(q, q); }
inline float QvQuatLength(const QvQuat& q) { return QvSqrt(QvQuatLengthSq(q)); }
// q / |q|; unchanged when the length is not above 0.
inline void QvQuatNormalize(QvQuat& out, const QvQuat& q) {
    const float length = QvQuatLength(q);
    if (!(length > 0.0f)) {
        out = q;
        return;
    }
    out = {q.x / length, q.y / length, q.z / length, q.w / length};
}
// The rotation a followed by the rotation b.
inline void QvQuatMultiply(QvQuat& out, const QvQuat& a, const QvQuat& b) {
    const float x = ((b.x * a.w + a.x * b.w) + b.y * a.z) - b.z * a.y;
    const float y = ((b.y * a.w + a.y * b.w) + b.z * a.x) - a.z * b.x;
    const float z = ((b.z * a.w + a.z * b.w) + a.y * b.x) - b.y * a.x;
    const float w = ((a.w * b.w - b.x * a.x) - a.y * b.y) - b.z * a.z;
    out = {x, y, z, w};
}
// Rotation about the (normalised) axis by angle radians.
void QvQuatRotationAxis(QvQuat& out, const QvVec3& axis, float angle);
// Angle in [0, 2 pi] and the axis scaled by 1 / sin(angle / 2) (left as
// (x, y, z) for a zero angle). w outside [-1, 1] by rounding counts as +-1.
void QvQuatToAxisAngle(QvVec3& axis, float& angle, const QvQuat& q);
// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc.
void QvQuatSlerp(QvQuat& out, const QvQuat& a, const QvQuat& b, float t);
// The slerp in two steps, with the same bits: what depends on the two ends
// alone (the end on a's side, the angle and its sine), then the
// interpolation, so that a caller slerping between the same ends again and
// again prepares them once.
struct QvQuatSlerpEnds {
    QvQuat to; // b, or -b for the shorter arc
    float theta; // the angle between a and to
    float sine; // of theta
    bool bLinear; // the ends too close for the angle: a plain lerp
};
void QvQuatSlerpPrepare(QvQuatSlerpEnds& ends, const QvQuat& a, const QvQuat& b);
// n slerps of one t, out[i] from a[i] to *b[i], each with the bits of
// QvQuatSlerp; the outputs are written after every end is read.
void QvQuatSlerpMany(int32_t n, QvQuat* const* out, const QvQuat* a, const QvQuat* const* b, float t);
// Two slerps of one t, each with the bits of QvQuatSlerp.
void QvQuatSlerp2(QvQuat& out0, const QvQuat& a0, const QvQuat& b0, QvQuat& out1, const QvQuat& a1, const QvQuat& b1,
                  float t);
// Inline, so that a pose's bones keep their weights in registers.
__attribute__((always_inline)) inline void QvQuatSlerpPrepared(QvQuat& out, const QvQuat& a,
                                                               const QvQuatSlerpEnds& ends, float t) {
    float wa;
    float wb;
    if (!ends.bLinear) {
        float sa, sb;
        QvSin2((1.0f - t) * ends.theta, t * ends.theta, sa, sb);
        wa = sa / ends.sine;
        wb = sb / ends.sine;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
    const QvQuat& to = ends.to;
    out = {a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb};
}

// ---------------------------------------------------------------------------
// Geometry for the physics kinds

// v := v + n * ((v . n) * (-1 - e)): bounce off a plane of unit normal n with
// restitution e, whatever the sign of v . n.
inline void QvReflectVelocity(QvVec3& v, const QvVec3& n, float e) {
    const float k = QvVec3Dot(v, n) * (-1.0f - e);
    v = {v.x + n.x * k, v.y + n.y * k, v.z + n.z * k};
}
// Friction against a plane of unit normal n from the tangential part t of u:
// when |t| > 0 and v moves into the plane, v := v - t * (k * -(v . n) / |t|).
// Not clamped: a large k reverses the tangential motion.
inline void QvApplyPlaneFriction(QvVec3& v, const QvVec3& u, const QvVec3& n, float k) {
    const float un = QvVec3Dot(u, n);
    const QvVec3 t = {u.x - n.x * un, u.y - n.y * un, u.z - n.z * un};
    const float tangential = QvVec3Length(t);
    const float into = -QvVec3Dot(v, n);
    if (tangential > 0.0f && into > 0.0f) {
        const float f = (k * into) / tangential;
        v = {v.x - t.x * f, v.y - t.y * f, v.z - t.z * f};
    }
}
// u = v
inline void QvApplyPlaneFrictionSelf(QvVec3& v, const QvVec3& n, float k) {
    const QvVec3 u = v;
    QvApplyPlaneFriction(v, u, n, k);
}
// Plane through three points: normal = normalised (c - b) x (b - a), w = -(normal . a).
inline void QvPlaneFromPoints(QvVec4& out, const QvVec3& a, const QvVec3& b, const QvVec3& c) {
    const QvVec3 cb = {c.x - b.x, c.y - b.y, c.z - b.z};
    const QvVec3 ba = {b.x - a.x, b.y - a.y, b.z - a.z};
    QvVec3 normal;
    QvVec3Cross(normal, cb, ba);
    QvVec3Normalize(normal, normal);
    const float d = -QvVec3Dot(normal, a);
    out = {normal.x, normal.y, normal.z, d};
}
// 2D line through a and b: (normal x, normal y, c) with normal = (-dir.y, dir.x),
// dir = normalised b - a, c = -(normal . a).
inline void QvLine2DFromPoints(QvVec3& out, const QvVec2& a, const QvVec2& b) {
    QvVec2 dir = {b.x - a.x, b.y - a.y};
    QvVec2Normalize(dir, dir);
    const QvVec2 normal = {-dir.y, dir.x};
    const float c = -QvVec2Dot(normal, a);
    out = {normal.x, normal.y, c};
}

// The names the physics kinds use for the bounce and the self friction.
inline void QvVec3ApplyBounce(QvVec3& v, const QvVec3& n, float e) { QvReflectVelocity(v, n, e); }
inline void QvVec3ApplyFriction(QvVec3& v, const QvVec3& n, float k) { QvApplyPlaneFrictionSelf(v, n, k); }

// ---------------------------------------------------------------------------
// Free-fly camera step

// Moves position by offset given in the camera's own axes: the offset is turned
// by the transpose of the yaw-pitch-roll matrix of the negated angles
// (yaw = -angles.y, pitch = -angles.x, roll = -angles.z).
void QvFreeCameraMoveRelative(QvVec3& position, const QvVec3& angles, const QvVec3& offset);

// The keys of the free camera, in the order the step tests them.
enum QvFreeCameraKey {
    QvFreeCameraForward,
    QvFreeCameraBack,
    QvFreeCameraLeft,
    QvFreeCameraRight,
    QvFreeCameraUp,
    QvFreeCameraDown,
    QvFreeCameraKeyCount
};

// One frame of the free camera: for each held key (forward +z, back -z,
// left -x, right +x, up +y, down -y of the camera frame) a move by speed; then
// the vertical mouse count * turnRate is added to the pitch (angles.x) and the
// horizontal count * turnRate to the heading (angles.z, the z-up world's yaw),
// both wrapped into [-pi, pi).
void QvFreeCameraStep(QvVec3& position, QvVec3& angles, float speed, float turnRate,
                      const bool (&held)[QvFreeCameraKeyCount], int mouseX, int mouseY);
