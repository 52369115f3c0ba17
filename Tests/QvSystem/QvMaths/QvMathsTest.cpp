/*
 * Checks the vector, matrix, quaternion, physics and camera routines against values worked out by
 * hand or by a second route. Exact comparison is used where the arithmetic comes out exact or a
 * result must be reproducible to the bit, and a tolerance where rounding is expected. The matrix
 * cases share one convention: vectors are rows, the translation sits in the fourth row, and the
 * left factor of a product acts first. Many cases pass the same object as input and output,
 * because the routines must read what they need before they overwrite it. No state passes between
 * tests, so they can run in any order.
 */
#include "QvSystem/QvMaths/QvMaths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Needed where the sign of zero matters: 0.0f == -0.0f is true, but their bits are 0 and
// 0x80000000.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Stricter than any tolerance: one differing last bit fails, and so does 0 against -0.
bool SameBits(const QvMat4& a, const QvMat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectNear(const QvVec3& got, const QvVec3& want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

void ExpectNear(const QvMat4& got, const QvMat4& want, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i) {
        // Indices are printed from 1, so a mismatch in m[3][0] is reported as "element 41".
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], tolerance) << "element " << i + 1 << j + 1;
    }
}

QvMat4 Identity() {
    QvMat4 m;
    QvMat4Identity(m);
    return m;
}

// A rotation, a non-uniform scale and a translation: a typical affine placement.
QvMat4 Placement() {
    QvMat4 s, r, t, m;
    QvMat4Scaling(s, 2.0f, 0.5f, 3.0f);
    QvMat4RotationYawPitchRoll(r, 0.7f, -0.4f, 1.9f);
    QvMat4Translation(t, 120.0f, -35.5f, 8.25f);
    // Scale acts first, then rotation, then translation, so the offset (120, -35.5, 8.25) reaches
    // row four neither scaled nor turned. The determinant is 2 * 0.5 * 3 = 3, which keeps the
    // matrix invertible.
    QvMat4Multiply(m, s, r);
    QvMat4Multiply(m, m, t);
    return m;
}

// ---------------------------------------------------------------------------
// Vectors

TEST(QvVec, NormalizeOfZeroLeavesTheVectorAndNeverDivides) {
    // The nines are a marker: a call that returned early without writing the output would leave
    // them behind.
    QvVec3 out = {9.0f, 9.0f, 9.0f};
    QvVec3Normalize(out, QvVec3{0.0f, -0.0f, 0.0f});
    EXPECT_EQ(Bits(out.x), 0u);
    EXPECT_EQ(Bits(out.y), 0x80000000u); // copied, not 0/0
    EXPECT_EQ(Bits(out.z), 0u);

    QvVec2 out2 = {9.0f, 9.0f};
    QvVec2Normalize(out2, QvVec2{0.0f, 0.0f});
    EXPECT_EQ(out2, (QvVec2{0.0f, 0.0f}));

    // The length is sqrt(9 + 16 + 144) = 13. The comparison is exact, so each component has to
    // match a single rounded division by 13.
    QvVec3 v = {3.0f, 4.0f, 12.0f};
    QvVec3Normalize(v, v); // in place
    EXPECT_EQ(v, (QvVec3{3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f}));
}

TEST(QvVec, AngleBetweenClampsDotProductsJustOutsideUnitRange) {
    // Unit vectors whose rounded dot product lands a step above 1 or below -1.
    const QvVec3 a = {0.6f, 0.8f, 0.0f};
    const QvVec3 longer = {0.60000008f, 0.80000007f, 0.0f};
    // Guards the premise of the test: if the dot product did not round above 1, the clamp would
    // never be reached and the checks below would prove nothing.
    ASSERT_GT(QvVec3Dot(a, longer), 1.0f);
    EXPECT_EQ(QvVec3AngleBetween(a, longer), 0.0f);
    // The negated vector pushes the dot product below -1. Without a clamp acos would return NaN at
    // either end; with it the results are exactly 0 and pi.
    EXPECT_EQ(QvVec3AngleBetween(a, -longer), static_cast<float>(std::acos(-1.0)));
    EXPECT_NEAR(QvVec3AngleBetween({1, 0, 0}, {0, 1, 0}), 1.5707964f, 1e-7f);
}

TEST(QvVec, ClampLengthShortensOnlyLongVectors) {
    // The last row uses a negative maximum on purpose: length 0 is greater than -1, so a plain
    // "longer than max" test would go on to compute max / 0.
    struct Case {
        QvVec3 v;
        float max;
        QvVec3 want;
    } cases[] = {
        {{3, 4, 0}, 10.0f, {3, 4, 0}},        // shorter: unchanged
        {{3, 4, 0}, 5.0f, {3, 4, 0}},         // exactly max: unchanged
        {{3, 4, 0}, 2.5f, {1.5f, 2.0f, 0}},   // halved
        {{0, 0, 0}, -1.0f, {0, 0, 0}},        // zero length never divides
    };
    for (const Case& c : cases) {
        QvVec3 v = c.v;
        QvVec3ClampLength(v, c.max);
        EXPECT_EQ(v, c.want);
    }
    QvVec2 v2 = {0.0f, -8.0f};
    QvVec2ClampLength(v2, 2.0f);
    EXPECT_EQ(v2, (QvVec2{0.0f, -2.0f}));
}

TEST(QvVec, WrapAddsThenSubtractsTheSpanOnce) {
    // The interval is [-1, 1) with a span of 2. The lower bound stays, while the upper bound
    // counts as outside and becomes 1 - 2 = -1; likewise -1.5 + 2 and 2.5 - 2 both give 0.5.
    struct Case {
        float a, want;
    } cases[] = {
        {0.5f, 0.5f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.5f, 0.5f}, {2.5f, 0.5f},
    };
    for (const Case& c : cases) {
        QvVec3 v = {c.a, c.a, c.a};
        QvVec3Wrap(v, {-1, -1, -1}, {1, 1, 1});
        EXPECT_EQ(v, (QvVec3{c.want, c.want, c.want})) << "a = " << c.a;
        QvVec2 v2 = {c.a, 0.0f};
        QvVec2Wrap(v2, {-1, -1}, {1, 1});
        EXPECT_EQ(v2.x, c.want) << "a = " << c.a;
    }
}

TEST(QvVec, ClosestPointOnLineProjectsWithoutClampingAndSurvivesADegenerateLine) {
    float t = -1.0f;
    QvVec3 p;
    // t is the projection onto the line divided by its squared length: (25 * 10) / 100 = 2.5. The
    // offsets 7 and -3 are perpendicular to the line and drop out.
    QvVec3ClosestPointOnLine(t, p, {0, 0, 0}, {10, 0, 0}, {25, 7, -3});
    EXPECT_EQ(t, 2.5f); // beyond b: not clamped
    EXPECT_EQ(p, (QvVec3{25, 0, 0}));

    QvVec3 a = {4, 5, 6};
    // With both ends equal the squared length is 0 and the projection would be 0 / 0. The expected
    // answer is t = 0 and the point itself.
    QvVec3ClosestPointOnLine(t, a, a, a, {1, 1, 1}); // p aliases a, line is a point
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(a, (QvVec3{4, 5, 6}));

    QvVec2 p2;
    // From (0, 2) the point lies at (3, 2) and the line runs (0, 4), so t = 8 / 16 = 0.5.
    QvVec2ClosestPointOnLine(t, p2, {0, 2}, {0, 6}, {3, 4});
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(p2, (QvVec2{0, 4}));
}

TEST(QvVec, MinMaxAbsAndLerpWorkPerComponent) {
    QvVec3 a = {1, -5, 3}, b = {-2, 4, 3};
    QvVec3 out;
    QvVec3Minimize(out, a, b);
    EXPECT_EQ(out, (QvVec3{-2, -5, 3}));
    QvVec3Maximize(out, a, b);
    EXPECT_EQ(out, (QvVec3{1, 4, 3}));
    QvVec3 c = a;
    // The in-place forms read their first argument as well as writing it, so c has to be reloaded
    // from a before the next call.
    QvVec3MinimizeInPlace(c, b);
    EXPECT_EQ(c, (QvVec3{-2, -5, 3}));
    c = a;
    QvVec3MaximizeInPlace(c, b);
    EXPECT_EQ(c, (QvVec3{1, 4, 3}));

    QvVec3Abs(out, {-0.0f, -2.5f, 7.0f});
    // The comparison on the next line can't see this, because it treats -0 and 0 as equal.
    EXPECT_EQ(Bits(out.x), 0u); // sign bit cleared
    EXPECT_EQ(out, (QvVec3{0.0f, 2.5f, 7.0f}));

    QvVec3Lerp(out, {0, 10, -4}, {8, 20, 4}, 0.25f);
    EXPECT_EQ(out, (QvVec3{2, 12.5f, -2}));

    QvVec2 m;
    QvVec2Minimize(m, {1, -1}, {0, 3});
    EXPECT_EQ(m, (QvVec2{0, -1}));
    QvVec2Maximize(m, {1, -1}, {0, 3});
    EXPECT_EQ(m, (QvVec2{1, 3}));
    QvVec2Abs(m, {-3, 2});
    EXPECT_EQ(m, (QvVec2{3, 2}));
    QvVec2Lerp(m, {0, 0}, {4, -4}, 0.5f);
    EXPECT_EQ(m, (QvVec2{2, -2}));
    // Works on what the lerp left in m, (2, -2), so this check depends on the one before it.
    QvVec2Scale(m, 3.0f);
    EXPECT_EQ(m, (QvVec2{6, -6}));
}

TEST(QvVec, CrossAndDotFollowTheRightHandedFormulas) {
    QvVec3 out;
    QvVec3Cross(out, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(out, (QvVec3{0, 0, 1}));
    QvVec3 a = {1, 2, 3};
    // Each component needs two others of the input. If x were stored as -3 before y was computed,
    // y would become 3 * 4 - (-3) * 6 = 30 instead of 6.
    QvVec3Cross(a, a, {4, 5, 6}); // out aliases an input
    EXPECT_EQ(a, (QvVec3{-3, 6, -3}));
    EXPECT_EQ(QvVec2Cross({1, 0}, {0, 1}), 1.0f);
    EXPECT_EQ(QvVec3Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_EQ(QvVec3DistanceSq({1, 1, 1}, {4, 5, 1}), 25.0f);
    EXPECT_EQ(QvVec2Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(QvVec2DistanceSq({1, 1}, {4, 5}), 25.0f);
}

TEST(QvVec, TransformPointUsesTheTranslationRowAndTransformNormalDoesNot) {
    QvMat4 m;
    QvMat4Set(m, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1); // 90 degrees about z, then move
    QvVec3 out;
    // By rows: x = 2 * -1 + 10 = 8, y = 1 * 1 + 20 = 21, z = 3 + 30 = 33. The normal transform
    // below gives the same sums without row four.
    QvVec3TransformPoint(out, {1, 2, 3}, m);
    EXPECT_EQ(out, (QvVec3{8, 21, 33}));
    QvVec3TransformNormal(out, {1, 2, 3}, m);
    EXPECT_EQ(out, (QvVec3{-2, 1, 3}));

    QvVec2 out2;
    // The 2D forms use only the upper left 2x2 block and, for points, the first two elements of
    // row four.
    QvVec2TransformPoint(out2, {1, 2}, m);
    EXPECT_EQ(out2, (QvVec2{8, 21}));
    QvVec2TransformNormal(out2, {1, 2}, m);
    EXPECT_EQ(out2, (QvVec2{-2, 1}));

    QvVec4 a = {1, 2, 3, 4};
    // w is added like the other components, 4 + 4 = 8, and is not treated as a homogeneous 1.
    QvVec4Add(a, {0.5f, -2, 0, 4});
    EXPECT_EQ(a.x, 1.5f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 3.0f);
    EXPECT_EQ(a.w, 8.0f);
}

TEST(QvVec, ScaleByAngleRunsFromMinAlongTheDirectionToMaxAcrossIt) {
    // The cases fit a factor of max - (max - min) * cos(angle to dir), here 3 - 2 * cos. It
    // therefore runs past max for vectors pointing against the direction, up to 3 + 2 = 5.
    struct Case {
        QvVec3 v;
        float scale;
    } cases[] = {
        {{5, 0, 0}, 1.0f},  // along dir: min
        {{0, 5, 0}, 3.0f},  // perpendicular: max
        {{-5, 0, 0}, 5.0f}, // against: 2 max - min
        {{0, 0, 0}, 3.0f},  // zero vector: dot 0, still scaled (stays zero)
    };
    for (const Case& c : cases) {
        QvVec3 v = c.v;
        QvVec3ScaleByAngle(v, {1, 0, 0}, 1.0f, 3.0f);
        ExpectNear(v, c.v * c.scale);
    }
    QvVec2 v2 = {0, 2};
    QvVec2ScaleByAngle(v2, {1, 0}, 1.0f, 3.0f);
    EXPECT_NEAR(v2.y, 6.0f, 1e-5f);
}

// ---------------------------------------------------------------------------
// Matrices

TEST(QvMat4, MultiplyIntoAnInputGivesTheSameAsIntoASeparateMatrix) {
    const QvMat4 a = Placement();
    QvMat4 b;
    // The components are 1, 2, 3, 4 divided by sqrt(30), a unit quaternion about a skew axis, so
    // that the rotation block has no convenient zeros to hide a mistake.
    QvMat4RotationQuat(b, {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f});
    b.m[3][0] = 4.0f;
    QvMat4 separate;
    QvMat4Multiply(separate, a, b);

    // A multiply that stored elements while still reading its inputs would spoil the later ones.
    // Output as left factor, as right factor and as both are tried separately, since each would be
    // damaged differently.
    QvMat4 left = a;
    QvMat4Multiply(left, left, b);
    EXPECT_TRUE(SameBits(left, separate));
    QvMat4 right = b;
    QvMat4Multiply(right, a, right);
    EXPECT_TRUE(SameBits(right, separate));
    QvMat4 square = a, squared;
    QvMat4Multiply(squared, a, a);
    QvMat4Multiply(square, square, square);
    EXPECT_TRUE(SameBits(square, squared));

    QvMat4 t = a;
    QvMat4Transpose(t, t);
    // Both halves of the pair (0,3) and (3,0) are checked because an in-place swap without a
    // temporary would leave the same value in both. They differ in a: 0 and 120.
    EXPECT_EQ(t.m[0][3], a.m[3][0]);
    EXPECT_EQ(t.m[2][1], a.m[1][2]);
    EXPECT_EQ(t.m[3][0], a.m[0][3]);
}

TEST(QvMat4, AxisRotationsTurnRowVectorsByTheAngle) {
    // The three cases follow the cycle y to z, z to x, x to y, which fixes the sign of the sine
    // terms in each matrix.
    struct Case {
        void (*rotate)(QvMat4&, float);
        QvVec3 in, want;
    } cases[] = {
        {QvMat4RotationX, {0, 1, 0}, {0, 0, 1}},
        {QvMat4RotationY, {0, 0, 1}, {1, 0, 0}},
        {QvMat4RotationZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        QvMat4 m;
        c.rotate(m, QvHalfPi);
        QvVec3 out;
        QvVec3TransformNormal(out, c.in, m);
        // The rounded pi / 2 has a cosine of about 4e-8 rather than 0, so an exact comparison
        // would fail.
        ExpectNear(out, c.want, 1e-7f);
    }
}

TEST(QvMat4, YawPitchRollAppliesRollThenPitchThenYaw) {
    const float yaw = 0.3f, pitch = -1.1f, roll = 2.5f;
    QvMat4 z, x, y, zx, product, ypr;
    QvMat4RotationZ(z, roll);
    QvMat4RotationX(x, pitch);
    QvMat4RotationY(y, yaw);
    // The leftmost factor acts on a row vector first, so z * x * y means roll, then pitch, then
    // yaw.
    QvMat4Multiply(zx, z, x);
    QvMat4Multiply(product, zx, y);
    QvMat4RotationYawPitchRoll(ypr, yaw, pitch, roll);
    ExpectNear(ypr, product, 2e-7f);

    // Against a double-precision evaluation of the same product.
    const double sy = std::sin(0.3), cy = std::cos(0.3), sp = std::sin(-1.1), cp = std::cos(-1.1);
    const double sr = std::sin(2.5), cr = std::cos(2.5);
    // The product above is built from the library's own axis matrices and could share an error
    // with them. This closed form doesn't use them, and its rows are the images of the x, y and z
    // axes.
    const double want[3][3] = {{sr * sp * sy + cr * cy, sr * cp, sr * sp * cy - cr * sy},
                               {cr * sp * sy - sr * cy, cr * cp, cr * sp * cy + sr * sy},
                               {cp * sy, -sp, cp * cy}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(ypr.m[i][j], want[i][j], 3e-7);
    }
    EXPECT_EQ(ypr.m[3][3], 1.0f);
    EXPECT_EQ(ypr.m[3][0], 0.0f);
}

TEST(QvMat4, InverseAffineUndoesAPlacementAndGivesIdentityWhenSingular) {
    const QvMat4 m = Placement();
    QvMat4 inverse, product;
    // Asserted rather than expected: on failure the output is the identity, and the checks that
    // follow would only add noise.
    ASSERT_TRUE(QvMat4InverseAffine(inverse, m));
    QvMat4Multiply(product, m, inverse);
    // The fourth row is a sum of terms near 120 that should cancel. A float step there is already
    // about 8e-6, hence the wider tolerance.
    ExpectNear(product, Identity(), 2e-5f);
    EXPECT_EQ(inverse.m[0][3], 0.0f);
    EXPECT_EQ(inverse.m[3][3], 1.0f);

    QvMat4 in = m; // out aliases the input
    ASSERT_TRUE(QvMat4InverseAffine(in, in));
    EXPECT_TRUE(SameBits(in, inverse));

    QvMat4 singular[3];
    // Rows one and three add up to twice row two, (8, 10, 12). With small integers the determinant
    // comes out as exactly -3 + 12 - 9 = 0.
    QvMat4Set(singular[0], 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 20, 30, 1); // rank 2
    singular[1] = {};                                                         // all zero
    QvMat4Scaling(singular[2], 1.0f, 0.0f, 1.0f);                            // flattened
    for (const QvMat4& s : singular) {
        // Starts from an invertible placement, so the identity found afterwards must have been
        // written by the failing call.
        QvMat4 out = Placement();
        EXPECT_FALSE(QvMat4InverseAffine(out, s));
        EXPECT_TRUE(SameBits(out, Identity()));
    }
}

TEST(QvMat4, GeneralInverseUndoesProjectiveMatricesAndGivesIdentityWhenSingular) {
    QvMat4 projection, view, m;
    QvMat4PerspectiveFovLH(projection, 1.0471976f, 4.0f / 3.0f, 1.0f, 80000.0f);
    QvMat4LookAtLH(view, {100, -200, 300}, {0, 0, 0}, {0, 0, 1});
    QvMat4Multiply(m, view, projection);
    QvMat4 inverse, product;
    ASSERT_TRUE(QvMat4Inverse(inverse, view));
    QvMat4Multiply(product, view, inverse);
    ExpectNear(product, Identity(), 1e-5f);

    QvMat4 general;
    // The fourth column isn't (0, 0, 0, 1), so an inverse that assumed an affine matrix would give
    // a wrong answer here.
    QvMat4Set(general, 2, 0.5f, -1, 0.25f, 1, 3, 0.5f, -0.5f, -2, 1, 4, 1, 0.5f, -1, 2, 3);
    ASSERT_TRUE(QvMat4Inverse(inverse, general));
    QvMat4Multiply(product, general, inverse);
    ExpectNear(product, Identity(), 1e-5f);
    // Both orders are multiplied out, because the inverse has to hold from the left as well as
    // from the right.
    QvMat4Multiply(product, inverse, general);
    ExpectNear(product, Identity(), 1e-5f);

    QvMat4 singular;
    QvMat4Set(singular, 1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 6, 7, 8); // row 2 = 2 * row 1
    QvMat4 out = general;
    EXPECT_FALSE(QvMat4Inverse(out, singular));
    EXPECT_TRUE(SameBits(out, Identity()));
}

TEST(QvMat4, PerspectiveMapsNearToDepthZeroAndFarToDepthOne) {
    QvMat4 p;
    QvMat4PerspectiveFovLH(p, QvHalfPi, 2.0f, 10.0f, 1000.0f);
    // Reads only the elements a perspective matrix fills. w is the view depth times m[2][3], with
    // no constant part, which is why m[3][3] must be 0 at the end.
    auto project = [&](QvVec3 v) {
        const float x = v.x * p.m[0][0], y = v.y * p.m[1][1];
        const float z = v.z * p.m[2][2] + p.m[3][2], w = v.z * p.m[2][3];
        return QvVec3{x / w, y / w, z / w};
    };
    ExpectNear(project({0, 0, 10}), {0, 0, 0});
    ExpectNear(project({0, 0, 1000}), {0, 0, 1}, 1e-6f);
    // The y scale is 1 / tan(45 degrees) = 1 and the x scale is half of that for a 2:1 view. So
    // (20, 10, 10) becomes (10, 10) with w = 10, which divides to (1, 1).
    ExpectNear(project({20, 10, 10}), {1, 1, 0}, 1e-6f); // corner of a 90-degree, 2:1 view
    EXPECT_EQ(p.m[3][3], 0.0f);
}

TEST(QvMat4, LookAtPutsTheEyeAtTheOriginLookingDownPlusZ) {
    QvMat4 v;
    const QvVec3 eye = {100, -200, 300};
    QvMat4LookAtLH(v, eye, {10, 20, 30}, {0, 0, 1});
    QvVec3 out;
    QvVec3TransformPoint(out, eye, v);
    // Products of several hundred cancel against the translation row, so the error is far larger
    // than for unit vectors.
    ExpectNear(out, {0, 0, 0}, 1e-3f);
    QvVec3TransformPoint(out, {10, 20, 30}, v);
    ExpectNear(out, {0, 0, QvVec3Distance(eye, {10, 20, 30})}, 1e-3f);
    // Only z is raised, along the up vector. The view's x axis is perpendicular to up, so x must
    // stay at 0.
    QvVec3TransformPoint(out, {100, -200, 400}, v); // straight above the eye: up on screen
    EXPECT_GT(out.y, 0.0f);
    EXPECT_NEAR(out.x, 0.0f, 1e-3f);
}

TEST(QvMat4, ReflectMirrorsAboutTheNormalisedPlane) {
    QvMat4 m;
    // The plane distance has to be divided along with the normal, giving z - 2 = 0. Normalising
    // the normal alone would put the mirror at z = 4 and send z = 0 to 8 instead of 4.
    QvMat4Reflect(m, {0, 0, 2, -4}); // z = 2, given unnormalised
    QvVec3 out;
    QvVec3TransformPoint(out, {1, 2, 0}, m);
    EXPECT_EQ(out, (QvVec3{1, 2, 4}));
    QvVec3TransformPoint(out, {1, 2, 3}, m);
    EXPECT_EQ(out, (QvVec3{1, 2, 1}));

    QvMat4Reflect(m, {0, 0, 0, 5}); // no normal: nothing to mirror
    // The zero tolerance demands the exact identity; dividing by the zero length of this normal
    // would give infinities or NaN.
    ExpectNear(m, Identity(), 0.0f);
}

// ---------------------------------------------------------------------------
// Quaternions

TEST(QvQuat, SlerpOfAQuaternionWithItsNegationReturnsThatRotation) {
    QvQuat a;
    QvQuatRotationAxis(a, {1, 2, 3}, 1.2f);
    // q and -q describe the same rotation but lie opposite each other. Blending them without
    // flipping one would cancel out, to zero at t = 0.5.
    const QvQuat b = {-a.x, -a.y, -a.z, -a.w};
    ASSERT_EQ(QvQuatDot(a, b), -QvQuatLengthSq(a));
    // The sign of the start is kept throughout, so even t = 1 is expected to return a and not b.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        QvQuat out;
        QvQuatSlerp(out, a, b, t);
        EXPECT_NEAR(out.x, a.x, 1e-7f) << "t = " << t;
        EXPECT_NEAR(out.y, a.y, 1e-7f) << "t = " << t;
        EXPECT_NEAR(out.z, a.z, 1e-7f) << "t = " << t;
        EXPECT_NEAR(out.w, a.w, 1e-7f) << "t = " << t;
    }
}

TEST(QvQuat, SlerpHitsItsEndsAndTakesTheShortArc) {
    QvQuat a, b;
    QvQuatRotationAxis(a, {0, 0, 1}, 0.2f);
    QvQuatRotationAxis(b, {0, 0, 1}, 1.4f);
    QvQuat out;
    QvQuatSlerp(out, a, b, 0.0f);
    // At t = 0 the start must come back bit for bit, not merely close to it.
    EXPECT_EQ(std::memcmp(&out, &a, sizeof out), 0);
    QvQuatSlerp(out, a, b, 0.5f);
    QvQuat mid;
    QvQuatRotationAxis(mid, {0, 0, 1}, 0.8f);
    // For unit quaternions the dot product is 1 only if they agree in sign too; the same rotation
    // with the opposite sign would give -1.
    EXPECT_NEAR(QvQuatDot(out, mid), 1.0f, 1e-6f);

    // b negated is the same rotation: the result is on the short arc, i.e. -b's side.
    const QvQuat nb = {-b.x, -b.y, -b.z, -b.w};
    QvQuatSlerp(out, a, nb, 0.5f);
    EXPECT_NEAR(QvQuatDot(out, mid), 1.0f, 1e-6f);

    QvQuat alias = a;
    QvQuatSlerp(alias, alias, b, 0.5f);
    QvQuatSlerp(out, a, b, 0.5f);
    EXPECT_EQ(std::memcmp(&out, &alias, sizeof out), 0);
}

// The slerps made two or many at a time answer with the bits of one at a
// time, whichever mix of curved and near (lerped) ends they pair, the pair's
// outputs written over their own starts.
TEST(QvQuat, SlerpsMadeTogetherGiveTheBitsOfOneAtATime) {
    const auto rotation = [](QvVec3 axis, float angle) {
        QvQuat q;
        QvQuatRotationAxis(q, axis, angle);
        return q;
    };
    struct Ends {
        QvQuat a, b;
    };
    const QvQuat q = rotation({1, 2, 3}, 1.2f);
    // The rows are chosen to take different routes. In the second the ends nearly coincide, so
    // dividing by the sine of their angle would be unstable. In the fourth the dot product is
    // cos(1.6), just below 0, so one end is flipped; in the last it is cos(1.55), just above.
    const Ends ends[] = {
        {rotation({1, 2, 3}, 1.2f), rotation({-1, 0.5f, 2}, 0.8f)},
        {rotation({0, 0, 1}, 0.5f), rotation({0, 0, 1}, 0.5001f)}, // lerped
        {q, {-q.x, -q.y, -q.z, -q.w}}, // lerped after the short arc's flip
        {rotation({0, 1, 0}, 0.2f), rotation({0, 1, 0}, -3.0f)}, // the short arc the other way
        {rotation({1, 0, 0}, 0.0f), rotation({0, 1, 1}, 3.1f)}, // nearly a half turn apart
    };
    const auto same = [](const QvQuat& x, const QvQuat& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // All 25 ordered pairings run at each t, so each kind of end meets each other kind in both
    // positions and neither can affect its neighbour's result.
    for (float t : {0.0f, 0.37f, 0.9f, 1.0f})
        for (const Ends& e0 : ends)
            for (const Ends& e1 : ends) {
                QvQuat want0, want1;
                QvQuatSlerp(want0, e0.a, e0.b, t);
                QvQuatSlerp(want1, e1.a, e1.b, t);
                QvQuat out0 = e0.a, out1 = e1.a;
                QvQuatSlerp2(out0, out0, e0.b, out1, out1, e1.b, t);
                EXPECT_TRUE(same(out0, want0) && same(out1, want1)) << "pair, t = " << t;
                // Starts are passed as a plain array, while outputs and ends go through arrays of
                // pointers. Three is an odd count, so work done in pairs has one left over, and it
                // must still match the single slerp.
                QvQuat starts[3] = {e0.a, e1.a, e0.a}, results[3];
                QvQuat* outs[3] = {&results[0], &results[1], &results[2]};
                const QvQuat* bs[3] = {&e0.b, &e1.b, &e0.b};
                QvQuatSlerpMany(3, outs, starts, bs, t);
                EXPECT_TRUE(same(results[0], want0) && same(results[1], want1) && same(results[2], want0))
                    << "many, t = " << t;
            }
}

TEST(QvQuat, MultiplyAppliesTheFirstRotationFirst) {
    QvQuat a, b, ab;
    QvQuatRotationAxis(a, {1, 0, 0}, 0.9f);
    QvQuatRotationAxis(b, {0, 0, 1}, -0.4f);
    QvQuatMultiply(ab, a, b);
    QvMat4 ma, mb, mab, product;
    QvMat4RotationQuat(ma, a);
    QvMat4RotationQuat(mb, b);
    QvMat4RotationQuat(mab, ab);
    // The quaternion product a * b must match the matrix product in the same order, so both forms
    // chain rotations from left to right.
    QvMat4Multiply(product, ma, mb);
    ExpectNear(mab, product, 1e-6f);

    // The quaternion matrix agrees with the axis rotation of the same angle.
    QvMat4 x;
    QvMat4RotationX(x, 0.9f);
    ExpectNear(ma, x, 1e-6f);

    QvQuat conjugate, none;
    // For a unit quaternion the conjugate is the inverse, so the product is the identity (0, 0, 0,
    // 1).
    QvQuatConjugate(conjugate, a);
    QvQuatMultiply(none, a, conjugate);
    EXPECT_NEAR(none.w, 1.0f, 1e-7f);
    EXPECT_NEAR(none.x, 0.0f, 1e-7f);
}

TEST(QvQuat, RotationAxisNormalisesTheAxisAndNormalizeLeavesZero) {
    QvQuat q;
    // The axis has length 10. Used as it stands it would give z = 10 * sin(pi / 2) = 10, not 1.
    QvQuatRotationAxis(q, {0, 0, 10}, QvPi);
    EXPECT_NEAR(q.z, 1.0f, 1e-7f);
    EXPECT_NEAR(q.w, 0.0f, 1e-7f);
    EXPECT_NEAR(QvQuatLength(q), 1.0f, 1e-7f);

    QvQuat zero = {0, 0, 0, 0};
    QvQuatNormalize(zero, zero);
    EXPECT_EQ(zero.w, 0.0f);
    QvQuat n;
    QvQuatNormalize(n, {0, 0, 3, 4});
    EXPECT_EQ(n.z, 0.6f);
    EXPECT_EQ(n.w, 0.8f);

    QvQuat identity;
    QvQuatIdentity(identity);
    QvQuat set;
    QvQuatSet(set, 0, 0, 0, 1);
    EXPECT_EQ(std::memcmp(&identity, &set, sizeof set), 0);
}

TEST(QvQuat, ToAxisAngleClampsWJustOutsideUnitRange) {
    // The angle is 2 * acos(w), which is NaN as soon as w rounds past 1 or -1. In these rows the
    // vector part is zero as well, so the axis can't be found by dividing by its length.
    struct Case {
        QvQuat q;
        float angle;
    } cases[] = {
        {{0, 0, 0, 1.0000001f}, 0.0f},
        {{0, 0, 0, -1.0000001f}, 2.0f * static_cast<float>(std::acos(-1.0))},
        {{0, 0, 0, 1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        QvVec3 axis;
        // Starts at an impossible -1, so that an expected 0 has to be written by the call.
        float angle = -1.0f;
        QvQuatToAxisAngle(axis, angle, c.q);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_EQ(angle, c.angle);
        EXPECT_FALSE(std::isnan(axis.x));
    }

    QvQuat q;
    QvQuatRotationAxis(q, {0, 3, 4}, 1.5f);
    QvVec3 axis;
    float angle;
    QvQuatToAxisAngle(axis, angle, q);
    EXPECT_NEAR(angle, 1.5f, 1e-6f);
    ExpectNear(axis, {0, 0.6f, 0.8f}, 1e-6f);
}

// ---------------------------------------------------------------------------
// Physics helpers

TEST(QvPhysicsMaths, ReflectVelocityRemovesOrMirrorsTheNormalPart) {
    // The expected values follow v - (1 + e) * (v.n) * n. For e = 0.5 and z = -4 that is -4 + 1.5
    // * 4 = 2; with z = 4 the same formula gives -2, as the direction of travel isn't tested.
    struct Case {
        float e;
        QvVec3 v, want;
    } cases[] = {
        {0.0f, {3, 4, -5}, {3, 4, 0}},   // dead stop against the floor
        {1.0f, {3, 4, -5}, {3, 4, 5}},   // perfect bounce
        {0.5f, {3, 4, -4}, {3, 4, 2}},   // half
        {0.5f, {3, 4, 4}, {3, 4, -2}},   // moving away is reflected as well
    };
    for (const Case& c : cases) {
        QvVec3 v = c.v;
        QvReflectVelocity(v, {0, 0, 1}, c.e);
        EXPECT_EQ(v, c.want) << "e = " << c.e;
        QvVec3 w = c.v;
        QvVec3ApplyBounce(w, {0, 0, 1}, c.e);
        EXPECT_EQ(w, c.want);
    }
}

TEST(QvPhysicsMaths, FrictionActsOnlyIntoThePlaneAndIsNotClamped) {
    const QvVec3 n = {0, 0, 1};
    // Friction takes k times the speed into the plane off the tangent. In the first row that is
    // 0.5 * 2 = 1 out of a length of 5, leaving (2.4, 3.2); in the last it is 10 out of 5, which
    // turns (3, 4) into (-3, -4).
    struct Case {
        QvVec3 v;
        float k;
        QvVec3 want;
    } cases[] = {
        {{3, 4, -2}, 0.5f, {2.4f, 3.2f, -2}},   // slowed along the tangent by k * 2
        {{3, 4, 2}, 0.5f, {3, 4, 2}},           // leaving the plane: untouched
        {{0, 0, -2}, 0.5f, {0, 0, -2}},         // no tangential motion
        {{3, 4, -10}, 1.0f, {-3, -4, -10}},     // k * 10 > |t| = 5: the tangent reverses
    };
    for (const Case& c : cases) {
        QvVec3 v = c.v;
        QvApplyPlaneFrictionSelf(v, n, c.k);
        ExpectNear(v, c.want, 1e-6f);
        QvVec3 w = c.v;
        QvVec3ApplyFriction(w, n, c.k);
        EXPECT_EQ(std::memcmp(&v, &w, sizeof v), 0);
    }
    // The tangent may come from another vector than the one slowed.
    QvVec3 v = {0, 0, -2};
    // The direction comes from the second argument, whose tangent is (0, 1, 0), and the amount
    // from v itself, 1 * 2. v therefore gains a sideways speed of -2 that it did not have before.
    QvApplyPlaneFriction(v, {0, 5, 1}, n, 1.0f);
    ExpectNear(v, {0, -2, -2}, 1e-6f);
}

TEST(QvPhysicsMaths, PlaneAndLineFromPoints) {
    QvVec4 plane;
    // The normal is the opposite of (b - a) x (c - a), so the order of the points decides which
    // side it faces. The plane reads -z + 5 = 0; swapping the last two points would negate all
    // four values.
    QvPlaneFromPoints(plane, {0, 0, 5}, {1, 0, 5}, {0, 1, 5});
    EXPECT_EQ(plane.x, 0.0f);
    EXPECT_EQ(plane.y, 0.0f);
    EXPECT_EQ(plane.z, -1.0f);
    EXPECT_EQ(plane.w, 5.0f);

    QvVec3 line;
    // The line is stored as x, y, z with x * px + y * py + z = 0, here py - 3 = 0, and its normal
    // has unit length although the points are 4 apart.
    QvLine2DFromPoints(line, {0, 3}, {4, 3});
    EXPECT_EQ(line.y, 1.0f);
    EXPECT_EQ(line.z, -3.0f);
    QvLine2DFromPoints(line, {1, 1}, {1, 1}); // a point: the direction stays zero
    EXPECT_EQ(line.x, 0.0f);
    EXPECT_EQ(line.y, 0.0f);
}

// ---------------------------------------------------------------------------
// Free-fly camera

TEST(QvFreeCamera, KeysMoveAlongTheCameraFrame) {
    const float speed = 10.0f;
    // With zero angles the frame is x right, y up and z forward, and one step moves by the full
    // speed. The last two rows fix the turning sense: heading takes x to y, pitch takes z to -y.
    struct Case {
        QvFreeCameraKey key;
        QvVec3 angles, move;
    } cases[] = {
        {QvFreeCameraForward, {0, 0, 0}, {0, 0, 10}},
        {QvFreeCameraBack, {0, 0, 0}, {0, 0, -10}},
        {QvFreeCameraLeft, {0, 0, 0}, {-10, 0, 0}},
        {QvFreeCameraRight, {0, 0, 0}, {10, 0, 0}},
        {QvFreeCameraUp, {0, 0, 0}, {0, 10, 0}},
        {QvFreeCameraDown, {0, 0, 0}, {0, -10, 0}},
        {QvFreeCameraRight, {0, 0, QvHalfPi}, {0, 10, 0}},   // heading turned a quarter
        {QvFreeCameraForward, {QvHalfPi, 0, 0}, {0, -10, 0}}, // pitched a quarter
    };
    for (const Case& c : cases) {
        bool held[QvFreeCameraKeyCount] = {};
        held[c.key] = true;
        QvVec3 position = {100, 200, 300};
        QvVec3 angles = c.angles;
        QvFreeCameraStep(position, angles, speed, 0.01f, held, 0, 0);
        ExpectNear(position, QvVec3{100, 200, 300} + c.move, 1e-4f);
    }

    // Relies on the first two key values being an opposing pair, whose moves must cancel at any
    // orientation.
    bool both[QvFreeCameraKeyCount] = {true, true, false, false, false, false};
    QvVec3 position = {1, 2, 3}, angles = {0.2f, 0.4f, -0.6f};
    QvFreeCameraStep(position, angles, speed, 0.01f, both, 0, 0);
    ExpectNear(position, {1, 2, 3}, 1e-5f);
}

TEST(QvFreeCamera, MouseTurnsPitchAndHeadingAndWrapsIntoHalfOpenRange) {
    const bool none[QvFreeCameraKeyCount] = {};
    // The turn is counts * rate: 3.0 + 20 * 0.01 = 3.2, which lies past pi and comes back as 3.2 -
    // 2 pi, about -3.08.
    struct Case {
        float start;
        int counts;
        float rate, want;
    } cases[] = {
        {0.0f, 10, 0.01f, 0.1f},
        {3.0f, 20, 0.01f, 3.2f - QvTwoPi},
        {-3.0f, -20, 0.01f, -3.2f + QvTwoPi},
        {QvPi - 0.5f, 1, 0.5f, -QvPi}, // reaching pi exactly lands on -pi
        {-QvPi, 0, 0.5f, -QvPi},       // -pi stays
    };
    for (const Case& c : cases) {
        QvVec3 position = {0, 0, 0};
        // The middle angle is 7, outside the range, so wrapping it by mistake would show as a
        // changed value.
        QvVec3 angles = {c.start, 7.0f, c.start};
        QvFreeCameraStep(position, angles, 1.0f, c.rate, none, c.counts, c.counts);
        EXPECT_NEAR(angles.x, c.want, 2e-6f) << c.start << " + " << c.counts;
        EXPECT_NEAR(angles.z, c.want, 2e-6f);
        // The tolerance above would let through a value slightly below -pi, so the bounds are
        // checked separately.
        EXPECT_GE(angles.x, -QvPi);
        EXPECT_LT(angles.x, QvPi);
        EXPECT_EQ(angles.y, 7.0f); // the third angle is never touched
    }
    QvVec3 position = {0, 0, 0}, angles = {0, 0, 0};
    // Unequal counts tell the two mouse arguments apart: the first, 1 * 0.5, goes to angles.z and
    // the second, -2 * 0.5, to angles.x.
    QvFreeCameraStep(position, angles, 1.0f, 0.5f, none, 1, -2);
    EXPECT_EQ(angles.x, -1.0f); // vertical count turns the pitch
    EXPECT_EQ(angles.z, 0.5f);  // horizontal count turns the heading
}

} // namespace
