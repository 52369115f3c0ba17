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
// Everything but the trivial operators is defined out of line, so the numbers
// come from the maths library's own compilation and not from a caller's.
//
// Matrices follow the row-vector convention: a point p maps to p * M, the
// translation is in row 4, and Multiply(a, b) applies a first. Output
// parameters may alias inputs unless stated otherwise.
#include <type_traits>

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

float QvVec3Dot(const QvVec3& a, const QvVec3& b);
void QvVec3Cross(QvVec3& out, const QvVec3& a, const QvVec3& b);
float QvVec3LengthSq(const QvVec3& a);
float QvVec3Length(const QvVec3& a);
float QvVec3Distance(const QvVec3& a, const QvVec3& b);   // |b - a|
float QvVec3DistanceSq(const QvVec3& a, const QvVec3& b); // |b - a|^2
// a / |a|; out = a when the length is not above 0 (no division).
void QvVec3Normalize(QvVec3& out, const QvVec3& a);
// (b - a) * t + a per component.
void QvVec3Lerp(QvVec3& out, const QvVec3& a, const QvVec3& b, float t);
void QvVec3Minimize(QvVec3& out, const QvVec3& a, const QvVec3& b);
void QvVec3Maximize(QvVec3& out, const QvVec3& a, const QvVec3& b);
void QvVec3MinimizeInPlace(QvVec3& a, const QvVec3& b);
void QvVec3MaximizeInPlace(QvVec3& a, const QvVec3& b);
void QvVec3Abs(QvVec3& out, const QvVec3& a);
// acos of the dot product clamped to [-1, 1]; unit vectors expected.
float QvVec3AngleBetween(const QvVec3& a, const QvVec3& b);
// When |a| > max (and |a| > 0): a := a * (max / |a|).
void QvVec3ClampLength(QvVec3& a, float max);
// Per component: below min add (max - min), then at or above max subtract it.
void QvVec3Wrap(QvVec3& a, const QvVec3& min, const QvVec3& max);
// Closest point p = a + d * t on the line through a and b (d = b - a);
// t = ((q - a) . d) / (d . d), or the plain dot product when d . d is not above 0.
void QvVec3ClosestPointOnLine(float& t, QvVec3& p, const QvVec3& a, const QvVec3& b, const QvVec3& q);
// (x, y, z, 1) * M, first three components, no division by w.
void QvVec3TransformPoint(QvVec3& out, const QvVec3& v, const QvMat4& m);
// (x, y, z, 0) * M.
void QvVec3TransformNormal(QvVec3& out, const QvVec3& v, const QvMat4& m);
// v := v * ((max - min) * (angle / (pi/2)) + min), angle between v and dir.
void QvVec3ScaleByAngle(QvVec3& v, const QvVec3& dir, float min, float max);

// ---------------------------------------------------------------------------
// 2D vectors: the twins of the 3D functions.

float QvVec2Dot(const QvVec2& a, const QvVec2& b);
float QvVec2Cross(const QvVec2& a, const QvVec2& b); // a.x * b.y - a.y * b.x
float QvVec2LengthSq(const QvVec2& a);
float QvVec2Length(const QvVec2& a);
float QvVec2Distance(const QvVec2& a, const QvVec2& b);
float QvVec2DistanceSq(const QvVec2& a, const QvVec2& b);
void QvVec2Normalize(QvVec2& out, const QvVec2& a);
void QvVec2Lerp(QvVec2& out, const QvVec2& a, const QvVec2& b, float t);
void QvVec2Minimize(QvVec2& out, const QvVec2& a, const QvVec2& b);
void QvVec2Maximize(QvVec2& out, const QvVec2& a, const QvVec2& b);
void QvVec2MinimizeInPlace(QvVec2& a, const QvVec2& b);
void QvVec2MaximizeInPlace(QvVec2& a, const QvVec2& b);
void QvVec2Abs(QvVec2& out, const QvVec2& a);
void QvVec2ClampLength(QvVec2& a, float max);
void QvVec2Wrap(QvVec2& a, const QvVec2& min, const QvVec2& max);
void QvVec2ClosestPointOnLine(float& t, QvVec2& p, const QvVec2& a, const QvVec2& b, const QvVec2& q);
void QvVec2Scale(QvVec2& a, float s); // a := a * s
// (x*m11 + y*m21 + m41, x*m12 + y*m22 + m42)
void QvVec2TransformPoint(QvVec2& out, const QvVec2& v, const QvMat4& m);
// (x*m11 + y*m21, x*m12 + y*m22)
void QvVec2TransformNormal(QvVec2& out, const QvVec2& v, const QvMat4& m);
void QvVec2ScaleByAngle(QvVec2& v, const QvVec2& dir, float min, float max);

// ---------------------------------------------------------------------------
// Four-float vectors

void QvVec4Add(QvVec4& a, const QvVec4& b); // a := a + b

// ---------------------------------------------------------------------------
// Matrices

void QvMat4Identity(QvMat4& m);
// Row by row: m11 m12 m13 m14, m21 ... m44.
void QvMat4Set(QvMat4& m, float m11, float m12, float m13, float m14, float m21, float m22, float m23,
               float m24, float m31, float m32, float m33, float m34, float m41, float m42, float m43,
               float m44);
// out = a * b (a acts first); out may be a or b.
void QvMat4Multiply(QvMat4& out, const QvMat4& a, const QvMat4& b);
void QvMat4Transpose(QvMat4& out, const QvMat4& a);
void QvMat4Scaling(QvMat4& m, float x, float y, float z);
void QvMat4Translation(QvMat4& m, float x, float y, float z);
void QvMat4RotationX(QvMat4& m, float angle);
void QvMat4RotationY(QvMat4& m, float angle);
// m11 = cos, m12 = sin, m21 = -sin, m22 = cos.
void QvMat4RotationZ(QvMat4& m, float angle);
// Roll about z first, then pitch about x, then yaw about y.
void QvMat4RotationYawPitchRoll(QvMat4& m, float yaw, float pitch, float roll);
// The rotation of a unit quaternion; translation 0, m44 = 1.
void QvMat4RotationQuat(QvMat4& m, const QvQuat& q);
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

void QvQuatIdentity(QvQuat& q);
void QvQuatSet(QvQuat& q, float x, float y, float z, float w);
void QvQuatConjugate(QvQuat& out, const QvQuat& q);
float QvQuatDot(const QvQuat& a, const QvQuat& b);
float QvQuatLengthSq(const QvQuat& q);
float QvQuatLength(const QvQuat& q);
// q / |q|; unchanged when the length is not above 0.
void QvQuatNormalize(QvQuat& out, const QvQuat& q);
// The rotation a followed by the rotation b.
void QvQuatMultiply(QvQuat& out, const QvQuat& a, const QvQuat& b);
// Rotation about the (normalised) axis by angle radians.
void QvQuatRotationAxis(QvQuat& out, const QvVec3& axis, float angle);
// Angle in [0, 2 pi] and the axis scaled by 1 / sin(angle / 2) (left as
// (x, y, z) for a zero angle). w outside [-1, 1] by rounding counts as +-1.
void QvQuatToAxisAngle(QvVec3& axis, float& angle, const QvQuat& q);
// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc.
void QvQuatSlerp(QvQuat& out, const QvQuat& a, const QvQuat& b, float t);

// ---------------------------------------------------------------------------
// Geometry for the physics kinds

// v := v + n * ((v . n) * (-1 - e)): bounce off a plane of unit normal n with
// restitution e, whatever the sign of v . n.
void QvReflectVelocity(QvVec3& v, const QvVec3& n, float e);
// Friction against a plane of unit normal n from the tangential part t of u:
// when |t| > 0 and v moves into the plane, v := v - t * (k * -(v . n) / |t|).
// Not clamped: a large k reverses the tangential motion.
void QvApplyPlaneFriction(QvVec3& v, const QvVec3& u, const QvVec3& n, float k);
void QvApplyPlaneFrictionSelf(QvVec3& v, const QvVec3& n, float k); // u = v
// Plane through three points: normal = normalised (c - b) x (b - a), w = -(normal . a).
void QvPlaneFromPoints(QvVec4& out, const QvVec3& a, const QvVec3& b, const QvVec3& c);
// 2D line through a and b: (normal x, normal y, c) with normal = (-dir.y, dir.x),
// dir = normalised b - a, c = -(normal . a).
void QvLine2DFromPoints(QvVec3& out, const QvVec2& a, const QvVec2& b);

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
enum QvFreeCameraKey { QvFreeCameraForward, QvFreeCameraBack, QvFreeCameraLeft, QvFreeCameraRight,
                       QvFreeCameraUp, QvFreeCameraDown, QvFreeCameraKeyCount };

// One frame of the free camera: for each held key (forward +z, back -z,
// left -x, right +x, up +y, down -y of the camera frame) a move by speed; then
// the vertical mouse count * turnRate is added to the pitch (angles.x) and the
// horizontal count * turnRate to the heading (angles.z, the z-up world's yaw),
// both wrapped into [-pi, pi).
void QvFreeCameraStep(QvVec3& position, QvVec3& angles, float speed, float turnRate,
                      const bool (&held)[QvFreeCameraKeyCount], int mouseX, int mouseY);
