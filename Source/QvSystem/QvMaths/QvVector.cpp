#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

#include <cmath>

namespace {

// D3DX's choice of operand on ties and NaN: the first unless the second is
// strictly smaller (larger).
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }

inline float ClampUnit(float c) {
    if (c < -1.0f) c = -1.0f;
    if (c > 1.0f) c = 1.0f;
    return c;
}

// Wraps one component; the two tests run in turn, as the callers expect.
inline void WrapComponent(float& a, float min, float max) {
    if (min > a) a += max - min;
    if (a >= max) a -= max - min;
}

// Factor of the angle scaling: (max - min) * (angle / (pi/2)) + min.
inline float AngleScale(float cosine, float min, float max) {
    const float angle = QvAcos(ClampUnit(cosine));
    return (max - min) * (angle / QvHalfPi) + min;
}

} // namespace

// ---------------------------------------------------------------------------
// 3D

float QvVec3Dot(const QvVec3& a, const QvVec3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

void QvVec3Cross(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    const float x = a.y * b.z - a.z * b.y;
    const float y = a.z * b.x - a.x * b.z;
    const float z = a.x * b.y - a.y * b.x;
    out = {x, y, z};
}

float QvVec3LengthSq(const QvVec3& a) { return (a.x * a.x + a.y * a.y) + a.z * a.z; }

float QvVec3Length(const QvVec3& a) { return QvSqrt(QvVec3LengthSq(a)); }

float QvVec3Distance(const QvVec3& a, const QvVec3& b) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return QvVec3Length(d);
}

float QvVec3DistanceSq(const QvVec3& a, const QvVec3& b) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return QvVec3LengthSq(d);
}

void QvVec3Normalize(QvVec3& out, const QvVec3& a) {
    const float length = QvVec3Length(a);
    if (!(length > 0.0f)) {
        out = a;
        return;
    }
    out = {a.x / length, a.y / length, a.z / length};
}

void QvVec3Lerp(QvVec3& out, const QvVec3& a, const QvVec3& b, float t) {
    out = {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y, (b.z - a.z) * t + a.z};
}

void QvVec3Minimize(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    out = {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)};
}

void QvVec3Maximize(QvVec3& out, const QvVec3& a, const QvVec3& b) {
    out = {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)};
}

void QvVec3MinimizeInPlace(QvVec3& a, const QvVec3& b) { QvVec3Minimize(a, a, b); }

void QvVec3MaximizeInPlace(QvVec3& a, const QvVec3& b) { QvVec3Maximize(a, a, b); }

void QvVec3Abs(QvVec3& out, const QvVec3& a) { out = {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }

float QvVec3AngleBetween(const QvVec3& a, const QvVec3& b) { return QvAcos(ClampUnit(QvVec3Dot(a, b))); }

void QvVec3ClampLength(QvVec3& a, float max) {
    const float length = QvVec3Length(a);
    if (length > max && length > 0.0f) {
        const float s = max / length;
        a = {a.x * s, a.y * s, a.z * s};
    }
}

void QvVec3Wrap(QvVec3& a, const QvVec3& min, const QvVec3& max) {
    WrapComponent(a.x, min.x, max.x);
    WrapComponent(a.y, min.y, max.y);
    WrapComponent(a.z, min.z, max.z);
}

void QvVec3ClosestPointOnLine(float& t, QvVec3& p, const QvVec3& a, const QvVec3& b, const QvVec3& q) {
    const QvVec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    const QvVec3 aq = {q.x - a.x, q.y - a.y, q.z - a.z};
    const float dd = QvVec3Dot(d, d);
    float s = QvVec3Dot(aq, d);
    if (dd > 0.0f) s = s / dd;
    t = s;
    p = {a.x + d.x * s, a.y + d.y * s, a.z + d.z * s};
}

void QvVec3TransformPoint(QvVec3& out, const QvVec3& v, const QvMat4& m) {
    const float x = ((v.x * m.m[0][0] + v.y * m.m[1][0]) + v.z * m.m[2][0]) + m.m[3][0];
    const float y = ((v.x * m.m[0][1] + v.y * m.m[1][1]) + v.z * m.m[2][1]) + m.m[3][1];
    const float z = ((v.x * m.m[0][2] + v.y * m.m[1][2]) + v.z * m.m[2][2]) + m.m[3][2];
    out = {x, y, z};
}

void QvVec3TransformNormal(QvVec3& out, const QvVec3& v, const QvMat4& m) {
    const float x = (v.x * m.m[0][0] + v.y * m.m[1][0]) + v.z * m.m[2][0];
    const float y = (v.x * m.m[0][1] + v.y * m.m[1][1]) + v.z * m.m[2][1];
    const float z = (v.x * m.m[0][2] + v.y * m.m[1][2]) + v.z * m.m[2][2];
    out = {x, y, z};
}

void QvVec3ScaleByAngle(QvVec3& v, const QvVec3& dir, float min, float max) {
    QvVec3 n;
    QvVec3Normalize(n, v);
    const float s = AngleScale(QvVec3Dot(n, dir), min, max);
    v = {v.x * s, v.y * s, v.z * s};
}

// ---------------------------------------------------------------------------
// 2D

float QvVec2Dot(const QvVec2& a, const QvVec2& b) { return a.x * b.x + a.y * b.y; }

float QvVec2Cross(const QvVec2& a, const QvVec2& b) { return a.x * b.y - a.y * b.x; }

float QvVec2LengthSq(const QvVec2& a) { return a.x * a.x + a.y * a.y; }

float QvVec2Length(const QvVec2& a) { return QvSqrt(QvVec2LengthSq(a)); }

float QvVec2Distance(const QvVec2& a, const QvVec2& b) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    return QvVec2Length(d);
}

float QvVec2DistanceSq(const QvVec2& a, const QvVec2& b) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    return QvVec2LengthSq(d);
}

void QvVec2Normalize(QvVec2& out, const QvVec2& a) {
    const float length = QvVec2Length(a);
    if (!(length > 0.0f)) {
        out = a;
        return;
    }
    out = {a.x / length, a.y / length};
}

void QvVec2Lerp(QvVec2& out, const QvVec2& a, const QvVec2& b, float t) {
    out = {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y};
}

void QvVec2Minimize(QvVec2& out, const QvVec2& a, const QvVec2& b) { out = {Min(a.x, b.x), Min(a.y, b.y)}; }

void QvVec2Maximize(QvVec2& out, const QvVec2& a, const QvVec2& b) { out = {Max(a.x, b.x), Max(a.y, b.y)}; }

void QvVec2MinimizeInPlace(QvVec2& a, const QvVec2& b) { QvVec2Minimize(a, a, b); }

void QvVec2MaximizeInPlace(QvVec2& a, const QvVec2& b) { QvVec2Maximize(a, a, b); }

void QvVec2Abs(QvVec2& out, const QvVec2& a) { out = {std::fabs(a.x), std::fabs(a.y)}; }

void QvVec2ClampLength(QvVec2& a, float max) {
    const float length = QvVec2Length(a);
    if (length > max && length > 0.0f) {
        const float s = max / length;
        a = {a.x * s, a.y * s};
    }
}

void QvVec2Wrap(QvVec2& a, const QvVec2& min, const QvVec2& max) {
    WrapComponent(a.x, min.x, max.x);
    WrapComponent(a.y, min.y, max.y);
}

void QvVec2ClosestPointOnLine(float& t, QvVec2& p, const QvVec2& a, const QvVec2& b, const QvVec2& q) {
    const QvVec2 d = {b.x - a.x, b.y - a.y};
    const QvVec2 aq = {q.x - a.x, q.y - a.y};
    const float dd = QvVec2Dot(d, d);
    float s = QvVec2Dot(aq, d);
    if (dd > 0.0f) s = s / dd;
    t = s;
    p = {a.x + d.x * s, a.y + d.y * s};
}

void QvVec2Scale(QvVec2& a, float s) { a = {a.x * s, a.y * s}; }

void QvVec2TransformPoint(QvVec2& out, const QvVec2& v, const QvMat4& m) {
    const float x = (v.x * m.m[0][0] + v.y * m.m[1][0]) + m.m[3][0];
    const float y = (v.x * m.m[0][1] + v.y * m.m[1][1]) + m.m[3][1];
    out = {x, y};
}

void QvVec2TransformNormal(QvVec2& out, const QvVec2& v, const QvMat4& m) {
    const float x = v.x * m.m[0][0] + v.y * m.m[1][0];
    const float y = v.x * m.m[0][1] + v.y * m.m[1][1];
    out = {x, y};
}

void QvVec2ScaleByAngle(QvVec2& v, const QvVec2& dir, float min, float max) {
    QvVec2 n;
    QvVec2Normalize(n, v);
    const float s = AngleScale(QvVec2Dot(n, dir), min, max);
    v = {v.x * s, v.y * s};
}

// ---------------------------------------------------------------------------
// 4D

void QvVec4Add(QvVec4& a, const QvVec4& b) { a = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
