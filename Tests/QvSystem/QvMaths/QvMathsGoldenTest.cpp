// Bit patterns of the maths functions, frozen. Peers in a match must agree on
// every bit, so these must hold at every optimisation level: the same table is
// built against an -O2 and an -O0 compilation of the library.
#include "QvSystem/QvMaths/QvMaths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;

// These overloads fix the order in which a result is flattened, and the frozen words are compared
// by position, so swapping components here would break the rows using that type.
void Append(Floats& out, float f) { out.push_back(f); }
void Append(Floats& out, const QvVec2& v) { out.insert(out.end(), {v.x, v.y}); }
void Append(Floats& out, const QvVec3& v) { out.insert(out.end(), {v.x, v.y, v.z}); }
void Append(Floats& out, const QvQuat& q) { out.insert(out.end(), {q.x, q.y, q.z, q.w}); }
void Append(Floats& out, const QvMat4& m) {
    // Rows go out in turn, so m[r][c] lands at word 4 * r + c; m[3][0], the x translation of
    // Placement, is word 12.
    for (const auto& row : m.m) out.insert(out.end(), std::begin(row), std::end(row));
}

// Flattens mixed results into one list. The comma fold runs left to right, so words follow
// argument order: a flag and then a matrix give 1 + 16 = 17 words.
template <typename... T> Floats Of(const T&... values) {
    Floats out;
    (Append(out, values), ...);
    return out;
}

// Shared affine input: scale, then rotation, then translation, with the translation in the last
// row. The scale's determinant is 2 * 0.5 * 3 = 3, so the matrix can be inverted. Changing a
// number here changes the results of several rows at once.
QvMat4 Placement() {
    QvMat4 s, r, t, m;
    QvMat4Scaling(s, 2.0f, 0.5f, 3.0f);
    QvMat4RotationYawPitchRoll(r, 0.7f, -0.4f, 1.9f);
    QvMat4Translation(t, 120.0f, -35.5f, 8.25f);
    QvMat4Multiply(m, s, r);
    // m is both output and left operand, so this relies on the multiply coping with an output that
    // overlaps an input.
    QvMat4Multiply(m, m, t);
    return m;
}

// Callers pass axes that are not unit length. For {1, 2, 3} and 1.2 the frozen x is about 0.151,
// which is 1 / sqrt(14) * sin(0.6), so normalising the axis is part of what is frozen.
QvQuat Rotation(QvVec3 axis, float angle) {
    QvQuat q;
    QvQuatRotationAxis(q, axis, angle);
    return q;
}

struct Golden {
    const char* name;
    Floats (*compute)();
    // A vector because rows differ in length, from 1 word to 17; a wrong count fails the
    // comparison too.
    std::vector<std::uint32_t> bits;
};

// Rows are independent, since each lambda captures nothing and builds its own inputs. Nothing is
// computed until the test calls it. Editing a row's inputs or the order of its results means
// replacing its bits as well.
const Golden Table[] = {
    {"Vec3Normalize zero",
     [] { QvVec3 v; QvVec3Normalize(v, {0, 0, 0}); return Of(v); },
     {0x00000000, 0x00000000, 0x00000000}},
    {"Vec3Normalize",
     [] { QvVec3 v; QvVec3Normalize(v, {1.5f, -2.25f, 7.125f}); return Of(v); },
     {0x3e498d0d, 0xbe9729ca, 0x3f6f5780}},
    {"Vec3Length",
     [] { return Of(QvVec3Length({1.1f, 2.2f, 3.3f}), QvVec3LengthSq({1.1f, 2.2f, 3.3f})); },
     {0x4083b4d2, 0x4187851e}},
    {"Vec3Cross",
     [] { QvVec3 v; QvVec3Cross(v, {1.1f, 2.2f, 3.3f}, {-4.4f, 5.5f, 0.6f}); return Of(v); },
     {0xc186a3d7, 0xc172e148, 0x417bae15}},
    {"Vec3AngleBetween",
     [] {
         QvVec3 a, b;
         // Both directions are normalised first. Their dot product is 2 / (sqrt(14) * sqrt(5.25)),
         // about 0.233, whose arc cosine is the frozen 1.335 radians.
         QvVec3Normalize(a, {1, 2, 3});
         QvVec3Normalize(b, {-2, 0.5f, 1});
         return Of(QvVec3AngleBetween(a, b));
     },
     {0x3faaec7d}},
    {"Vec3Lerp",
     [] { QvVec3 v; QvVec3Lerp(v, {0.1f, -7.3f, 2}, {5.9f, 3.3f, -1}, 0.37f); return Of(v); },
     {0x400fbe77, 0xc0583127, 0x3f63d70a}},
    {"Vec3TransformPoint and Normal",
     [] {
         QvVec3 p, n;
         QvVec3TransformPoint(p, {3.5f, -1.25f, 9}, Placement());
         QvVec3TransformNormal(n, {3.5f, -1.25f, 9}, Placement());
         // The same input goes through both calls; the two results differ by the translation (120,
         // -35.5, 8.25), as in x, about 133.03 against 13.03.
         return Of(p, n);
     },
     {0x430507a4, 0xc1959652, 0x41d283c1, 0x41507a39, 0x418669ae, 0x419083c1}},
    {"Vec3ClosestPointOnLine",
     [] {
         float t;
         QvVec3 p;
         // t is the fraction of the way from the first point to the second, here about 0.117 for
         // the query point given last; 1 + 0.117 * 6.7 gives the frozen x of about 1.785.
         QvVec3ClosestPointOnLine(t, p, {1, 2, 3}, {7.7f, -3.1f, 0.4f}, {2.2f, 2.2f, 2.2f});
         return Of(t, p);
     },
     {0x3deffaba, 0x3fe47dca, 0x3fb381ae, 0x402c806e}},
    {"Vec3ScaleByAngle",
     [] { QvVec3 v = {3, 1, 0.5f}; QvVec3ScaleByAngle(v, {0, 1, 0}, 0.25f, 1.5f); return Of(v); },
     {0x406f76f3, 0x3f9fa4a2, 0x3f1fa4a2}},
    {"Vec2 Normalize Length TransformPoint",
     [] {
         QvVec2 n, p;
         QvVec2Normalize(n, {-3.3f, 1.7f});
         QvVec2TransformPoint(p, {-3.3f, 1.7f}, Placement());
         return Of(n, QvVec2Length({-3.3f, 1.7f}), p);
     },
     {0xbf6393d6, 0x3eea794a, 0x406d93bd, 0x42f54e17, 0xc22605cd}},
    {"Mat4RotationX Y Z",
     [] {
         QvMat4 x, y, z;
         QvMat4RotationX(x, 0.7f);
         QvMat4RotationY(y, -2.9f);
         QvMat4RotationZ(z, 1.3f);
         // One cosine and one sine from each matrix pin the sign convention. For Y, m[0][2] is
         // minus the sine: sin(-2.9) is about -0.239 and the frozen word is +0.239.
         return Of(x.m[1][1], x.m[1][2], y.m[0][0], y.m[0][2], z.m[0][0], z.m[0][1]);
     },
     {0x3f43ccb3, 0x3f24eb73, 0xbf7890b7, 0x3e74fdc0, 0x3e88f59d, 0x3f76abc0}},
    {"Mat4RotationYawPitchRoll",
     [] { QvMat4 m; QvMat4RotationYawPitchRoll(m, 0.3f, -1.1f, 2.5f); return Of(m); },
     {0xbf6c487f, 0x3e8afd69, 0xbe8baab8, 0x00000000, 0xbeb8b398, 0xbeba0efd, 0x3f5be495, 0x00000000,
      0x3e094391, 0x3f64262b, 0x3eddde56, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3f800000}},
    {"Mat4RotationQuat",
     [] { QvMat4 m; QvMat4RotationQuat(m, Rotation({1, 2, 3}, 1.2f)); return Of(m); },
     {0x3ed0d8c0, 0x3f56a06e, 0xbeb91e29, 0x00000000, 0xbf27fcda, 0x3f0b670f, 0x3f05ba40, 0x00000000,
      0x3f228472, 0x3cc60f88, 0x3f45b387, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3f800000}},
    {"Mat4Multiply",
     [] {
         QvMat4 r, m;
         QvMat4RotationQuat(r, Rotation({-1, 0.5f, 2}, 0.8f));
         // The second matrix also turns the first one's translation: (120, -35.5, 8.25) becomes
         // about (114.1, 49.5, -15.9), of the same length.
         QvMat4Multiply(m, Placement(), r);
         return Of(m);
     },
     {0xbff08b0a, 0x3f1b2c60, 0xbea2bdec, 0x00000000, 0xbe059268, 0xbe2aea57, 0x3ee7e3a6, 0x00000000,
      0x3f2a17e4, 0x402b606f, 0x3f96cef1, 0x00000000, 0x42e44257, 0x4245f258, 0xc17ee8fe, 0x3f800000}},
    {"Mat4InverseAffine singular",
     [] {
         // out starts as a different matrix, so the expected identity shows that the failing call
         // itself writes it. The 1 to 9 block has determinant -3 + 12 - 9 = 0.
         QvMat4 s, out = Placement();
         QvMat4Set(s, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 20, 30, 1);
         const bool ok = QvMat4InverseAffine(out, s);
         return Of(ok ? 1.0f : 0.0f, out);
     },
     {0x00000000, 0x3f800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x00000000,
      0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
      0x3f800000}},
    {"Mat4InverseAffine",
     [] { QvMat4 out; QvMat4InverseAffine(out, Placement()); return Of(out); },
     {0xbe7825e0, 0xbfa485cb, 0x3e4a88e9, 0x00000000, 0x3edf2130, 0xbf18753b, 0x3e04ebe5, 0x00000000,
      0xbd16b168, 0x3fb4b6b5, 0x3e707535, 0x00000000, 0x42336ac3, 0x42f2e6cb, 0xc1a8827c, 0x3f800000}},
    {"Mat4Inverse",
     [] {
         QvMat4 m, out;
         // The last column is not 0, 0, 0, 1, so this input needs the general inverse rather than
         // the affine one.
         QvMat4Set(m, 2, 0.5f, -1, 0.25f, 1, 3, 0.5f, -0.5f, -2, 1, 4, 1, 0.5f, -1, 2, 3);
         QvMat4Inverse(out, m);
         return Of(out);
     },
     {0x3ff757cf, 0xbf4fc4a3, 0x3f611506, 0xbf16e115, 0xbfa0c5e0, 0x3f6d7304, 0xbf2be744, 0x3ef757cf,
      0x3fe11506, 0xbf66076c, 0x3f91eeb0, 0xbf2d23dd, 0xbff4de9c, 0x3f8590b2, 0xbf90b216, 0x3f8590b2}},
    {"Mat4Inverse singular",
     [] {
         QvMat4 m, out = Placement();
         // The second row is twice the first, so the determinant is zero; the expected words are a
         // false flag followed by the identity.
         QvMat4Set(m, 1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 6, 7, 8);
         const bool ok = QvMat4Inverse(out, m);
         return Of(ok ? 1.0f : 0.0f, out);
     },
     {0x00000000, 0x3f800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x00000000,
      0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
      0x3f800000}},
    {"Mat4PerspectiveFovLH",
     [] { QvMat4 m; QvMat4PerspectiveFovLH(m, 1.0471976f, 4.0f / 3.0f, 1.0f, 80000.0f); return Of(m); },
     {0x3fa646e2, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3fddb3d8, 0x00000000, 0x00000000,
      0x00000000, 0x00000000, 0x3f800069, 0x3f800000, 0x00000000, 0x00000000, 0xbf800069, 0x00000000}},
    {"Mat4LookAtLH",
     [] { QvMat4 m; QvMat4LookAtLH(m, {100, -200, 300}, {10, 20, 30}, {0, 0, 1}); return Of(m); },
     {0xbf6cf0a6, 0xbe9181e1, 0xbe801950, 0x00000000, 0xbec1dc2a, 0x3f31d7a2, 0x3f1c90b8, 0x00000000,
      0x00000000, 0x3f2928e7, 0xbf4025f9, 0x00000000, 0x4186a004, 0xc1f700d0, 0x43ba4141, 0x3f800000}},
    {"Mat4Reflect",
     [] { QvMat4 m; QvMat4Reflect(m, {0.3f, -0.2f, 0.9f, 12.5f}); return Of(m); },
     {0x3f4efa8d, 0x3e02b932, 0xbf131058, 0x00000000, 0x3e02b932, 0x3f6a3678, 0x3ec415ca, 0x00000000,
      0xbf131058, 0x3ec415ca, 0xbf393104, 0x00000000, 0xc0ff51b6, 0x40aa3678, 0xc1bf7d47, 0x3f800000}},
    {"QuatRotationAxis",
     [] { return Of(Rotation({1, 2, 3}, 1.2f)); },
     {0x3e1a8761, 0x3e9a8761, 0x3ee7cb10, 0x3f534932}},
    {"QuatMultiply",
     [] {
         QvQuat q;
         // Operand order matters: the frozen x is about -0.065, while the swapped product would
         // give about +0.063.
         QvQuatMultiply(q, Rotation({1, 2, 3}, 1.2f), Rotation({-1, 0.5f, 2}, 0.8f));
         return Of(q);
     },
     {0xbd85ede4, 0x3ef3e5c9, 0x3f2226ed, 0x3f1b3669}},
    {"QuatNormalize Length",
     [] {
         QvQuat q;
         QvQuatNormalize(q, {0.3f, -1.7f, 2.2f, 0.9f});
         return Of(q, QvQuatLength({0.3f, -1.7f, 2.2f, 0.9f}));
     },
     {0x3dd124ea, 0xbf1424d0, 0x3f3fb72c, 0x3e9cdbaf, 0x403c030d}},
    {"QuatSlerp dot -1",
     [] {
         const QvQuat a = Rotation({1, 2, 3}, 1.2f);
         QvQuat q;
         // The negated quaternion is the same rotation, but plain sine weights would divide by
         // sin(pi) here. The expected bits are those of a itself, as in the QuatRotationAxis row.
         QvQuatSlerp(q, a, {-a.x, -a.y, -a.z, -a.w}, 0.3f);
         return Of(q);
     },
     {0x3e1a8761, 0x3e9a8761, 0x3ee7cb10, 0x3f534932}},
    {"QuatSlerp",
     [] {
         QvQuat q;
         QvQuatSlerp(q, Rotation({1, 2, 3}, 1.2f), Rotation({-1, 0.5f, 2}, 0.8f), 0.37f);
         return Of(q);
     },
     {0x3d043258, 0x3e673299, 0x3ed6ac4e, 0x3f60f518}},
    {"QuatSlerp nearly equal",
     [] {
         QvQuat q;
         // The half angles differ by 0.00005, so the dot product is about 1 - 1.25e-9, which
         // rounds to 1 in f32; dividing by the sine of the angle between them would then fail.
         QvQuatSlerp(q, Rotation({0, 0, 1}, 0.5f), Rotation({0, 0, 1}, 0.5001f), 0.6f);
         return Of(q);
     },
     {0x00000000, 0x00000000, 0x3e7d5f15, 0x3f780a28}},
    {"QuatToAxisAngle",
     [] {
         QvVec3 axis;
         float angle;
         // The angle comes back as 0x3f999999, one step below 1.2f, so the round trip is frozen as
         // it is, not as an exact inverse.
         QvQuatToAxisAngle(axis, angle, Rotation({1, 2, 3}, 1.2f));
         return Of(axis, angle);
     },
     {0x3e88d678, 0x3f08d678, 0x3f4d41b3, 0x3f999999}},
    {"ReflectVelocity and friction",
     [] {
         QvVec3 n, v, f;
         QvVec3Normalize(n, {0.2f, -0.1f, 1});
         v = {310.5f, -42.25f, -96.75f};
         // Works in place and needs a unit normal. The speed along n is about -29.7; adding 1.35 *
         // 29.7 along n takes x from 310.5 to about 318.3.
         QvReflectVelocity(v, n, 0.35f);
         f = {310.5f, -42.25f, -96.75f};
         // Starts from the same velocity, not the reflected one. The speed along the plane drops
         // by 0.4 * 29.7, about 11.9.
         QvApplyPlaneFrictionSelf(f, n, 0.4f);
         return Of(v, f);
     },
     {0x439f296b, 0xc238a5ab, 0xc2668751, 0x43957fcb, 0xc2226edf, 0xc2bc922e}},
    {"PlaneFromPoints and Line2DFromPoints",
     [] {
         QvVec4 plane;
         // The result satisfies n.p + d = 0 with a unit n: for the first point, 0.172 + 1.786 -
         // 1.305 - 0.653 is about 0.
         QvPlaneFromPoints(plane, {1.5f, 2, -3}, {4, -1, 2.5f}, {-2, 0.5f, 1});
         QvVec3 line;
         QvLine2DFromPoints(line, {1.5f, 2}, {-4.25f, 7});
         return Of(plane, line);
     },
     {0x3dea7d7b, 0x3f64a0be, 0x3edec402, 0xbf271300, 0xbf27fb54, 0xbf412dd4, 0x401f952a}},
    {"FreeCameraStep",
     [] {
         const bool held[QvFreeCameraKeyCount] = {true, false, true, false, true, false};
         QvVec3 position = {120, -340, 85}, angles = {0.4f, 0.1f, 3.1f};
         // Position and angles are updated in place. The last angle becomes 3.1 + 17 * 0.004 =
         // 3.168, passes pi and wraps to about -3.115; the first becomes 0.4 - 9 * 0.004 = 0.364.
         QvFreeCameraStep(position, angles, 12.5f, 0.004f, held, 17, -9);
         return Of(position, angles);
     },
     {0x4302ec3e, 0xc3ad5268, 0x42ccf21d, 0x3eba5e35, 0x3dcccccd, 0xc0475f33}},
};

// Prints words in the table's own notation, so a failure message can be compared with a row
// directly. Each word takes 12 characters and a terminator, within the 16 byte buffer.
std::string Hex(const Floats& values) {
    std::string text;
    char buffer[16];
    for (float f : values) {
        std::snprintf(buffer, sizeof buffer, "0x%08x, ", std::bit_cast<std::uint32_t>(f));
        text += buffer;
    }
    return text;
}

TEST(QvMathsGolden, BitPatternsMatchTheFrozenTable) {
    for (const Golden& g : Table) {
        const Floats got = g.compute();
        std::vector<std::uint32_t> bits;
        // Compared as integers because float equality would accept -0 for +0 and reject a NaN that
        // matches.
        for (float f : got) bits.push_back(std::bit_cast<std::uint32_t>(f));
        // A mismatch does not stop the loop, so one run reports the differing rows together.
        EXPECT_EQ(bits, g.bits) << g.name << " gave {" << Hex(got) << "}";
    }
}

} // namespace
