/*
 * Builds rotation, view, projection and mirror matrices and computes inverses. Points are row
 * vectors multiplied on the left of a matrix, so translation sits in row 3 and in a product the
 * left factor acts first. The builders take sines, cosines and tangents from QvMathsFunc.h, which
 * keeps their bits equal between peers. Both inverses report a zero determinant by returning false
 * with Identity in the output.
 */
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

#include <cmath>

using QvMathsDetail::Identity;

// Row 1 is the image of the y axis: a quarter turn gives (0, 0, 1), so positive angles carry y
// towards z.
void QvMat4RotationX(QvMat4& m, float angle) {
    float s, c;
    QvSinCos(angle, s, c);
    m = Identity;
    m.m[1][1] = c;
    m.m[1][2] = s;
    m.m[2][1] = -s;
    m.m[2][2] = c;
}

// The minus sign sits above the diagonal here, unlike in the X and Z forms, because the cycle x to
// y to z wraps round: a positive angle carries z towards x.
void QvMat4RotationY(QvMat4& m, float angle) {
    float s, c;
    QvSinCos(angle, s, c);
    m = Identity;
    m.m[0][0] = c;
    m.m[0][2] = -s;
    m.m[2][0] = s;
    m.m[2][2] = c;
}

void QvMat4RotationZ(QvMat4& m, float angle) {
    float s, c;
    QvSinCos(angle, s, c);
    m = Identity;
    m.m[0][0] = c;
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
}

// The product RotationZ(roll) * RotationX(pitch) * RotationY(yaw), written out
// so each element is its own short sum; the order of every product and sum is
// fixed here because peers must agree on the bits.
void QvMat4RotationYawPitchRoll(QvMat4& m, float yaw, float pitch, float roll) {
    // Roll is the left factor, so it acts on a point first, then pitch, then yaw.
    float sy, cy, sp, cp, sr, cr;
    QvSinCos(yaw, sy, cy);
    QvSinCos(pitch, sp, cp);
    QvSinCos(roll, sr, cr);
    m = Identity;
    m.m[0][0] = (sr * sp) * sy + cr * cy;
    m.m[0][1] = sr * cp;
    m.m[0][2] = (sr * sp) * cy - cr * sy;
    m.m[1][0] = (cr * sp) * sy - sr * cy;
    m.m[1][1] = cr * cp;
    m.m[1][2] = (cr * sp) * cy + sr * sy;
    // Row 2 is the image of the z axis; roll turns about that axis and comes first, so no roll
    // term appears.
    m.m[2][0] = cp * sy;
    m.m[2][1] = -sp;
    m.m[2][2] = cp * cy;
}

// The determinant's six products are summed apart by sign, so a determinant
// that is only cancellation noise of large terms is recognised as singular.
bool QvMat4InverseAffine(QvMat4& out, const QvMat4& in) {
    const auto& a = in.m;
    float positive = 0.0f;
    float negative = 0.0f;
    const float terms[6] = {
        (a[0][0] * a[1][1]) * a[2][2],  (a[0][1] * a[1][2]) * a[2][0],  (a[0][2] * a[1][0]) * a[2][1],
        (-a[0][2] * a[1][1]) * a[2][0], (-a[0][1] * a[1][0]) * a[2][2], (-a[0][0] * a[1][2]) * a[2][1],
    };
    for (float term : terms) {
        if (term >= 0.0f) positive += term;
        else negative += term;
    }
    // The negative products are kept with their sign, so positive - negative below is the sum of
    // the six magnitudes.
    const float det = positive + negative;
    if (det == 0.0f || std::fabs(det / (positive - negative)) < 1e-15f) {
        out = Identity;
        return false;
    }

    // Only the first three columns of the input are read; its fourth is taken to be (0, 0, 0, 1).
    // Working in a local lets out be the same matrix as in.
    QvMat4 r = Identity;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
    r.m[1][0] = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    r.m[0][1] = -(a[0][1] * a[2][2] - a[0][2] * a[2][1]) / det;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    r.m[2][1] = -(a[0][0] * a[2][1] - a[0][1] * a[2][0]) / det;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    r.m[1][2] = -(a[0][0] * a[1][2] - a[0][2] * a[1][0]) / det;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    // The new translation is minus the old one times the inverted 3x3 part, which must therefore
    // be complete. With a scale of 2 and translation x = 6, the inverse has 0.5 and -(6 * 0.5) =
    // -3.
    for (int j = 0; j < 3; ++j) {
        r.m[3][j] = -((a[3][0] * r.m[0][j] + a[3][1] * r.m[1][j]) + a[3][2] * r.m[2][j]);
    }
    out = r;
    return true;
}

// Cofactors from the 2x2 minors of the top and bottom row pairs.
bool QvMat4Inverse(QvMat4& out, const QvMat4& in) {
    const auto& a = in.m;
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13, 23 of rows 0 and 1; c0 to c5 take the
    // same pairs of rows 2 and 3.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Laplace expansion: each top minor meets the bottom minor of the two other columns, so the
    // indices of a product add up to 5.
    const float det = ((((s0 * c5 - s1 * c4) + s2 * c3) + s3 * c2) - s4 * c1) + s5 * c0;
    if (det == 0.0f) {
        out = Identity;
        return false;
    }

    // Column j of the result leaves out row j of the input, so columns 0 and 1 use the c minors
    // and columns 2 and 3 the s minors.
    QvMat4 r;
    r.m[0][0] = ((a[1][1] * c5 - a[1][2] * c4) + a[1][3] * c3) / det;
    r.m[0][1] = ((-a[0][1] * c5 + a[0][2] * c4) - a[0][3] * c3) / det;
    r.m[0][2] = ((a[3][1] * s5 - a[3][2] * s4) + a[3][3] * s3) / det;
    r.m[0][3] = ((-a[2][1] * s5 + a[2][2] * s4) - a[2][3] * s3) / det;

    r.m[1][0] = ((-a[1][0] * c5 + a[1][2] * c2) - a[1][3] * c1) / det;
    r.m[1][1] = ((a[0][0] * c5 - a[0][2] * c2) + a[0][3] * c1) / det;
    r.m[1][2] = ((-a[3][0] * s5 + a[3][2] * s2) - a[3][3] * s1) / det;
    r.m[1][3] = ((a[2][0] * s5 - a[2][2] * s2) + a[2][3] * s1) / det;

    r.m[2][0] = ((a[1][0] * c4 - a[1][1] * c2) + a[1][3] * c0) / det;
    r.m[2][1] = ((-a[0][0] * c4 + a[0][1] * c2) - a[0][3] * c0) / det;
    r.m[2][2] = ((a[3][0] * s4 - a[3][1] * s2) + a[3][3] * s0) / det;
    r.m[2][3] = ((-a[2][0] * s4 + a[2][1] * s2) - a[2][3] * s0) / det;

    r.m[3][0] = ((-a[1][0] * c3 + a[1][1] * c1) - a[1][2] * c0) / det;
    r.m[3][1] = ((a[0][0] * c3 - a[0][1] * c1) + a[0][2] * c0) / det;
    r.m[3][2] = ((-a[3][0] * s3 + a[3][1] * s1) - a[3][2] * s0) / det;
    r.m[3][3] = ((a[2][0] * s3 - a[2][1] * s1) + a[2][2] * s0) / det;
    out = r;
    return true;
}

void QvMat4PerspectiveFovLH(QvMat4& m, float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / QvTan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    const float range = zFar - zNear;
    // Cleared rather than set to Identity, since m[3][3] must be 0 for w to become the view depth
    // alone.
    m = {};
    m.m[0][0] = xScale;
    m.m[1][1] = yScale;
    // Depth runs from 0 at zNear to 1 at zFar after the division by w. For 1 and 101, z = 101
    // gives 1.01 * 101 - 1.01 = 101, over w = 101. The two distances must differ.
    m.m[2][2] = zFar / range;
    m.m[2][3] = 1.0f;
    m.m[3][2] = -(zNear * zFar) / range;
}

void QvMat4LookAtLH(QvMat4& m, const QvVec3& eye, const QvVec3& at, const QvVec3& up) {
    QvVec3 zAxis = {at.x - eye.x, at.y - eye.y, at.z - eye.z};
    QvVec3Normalize(zAxis, zAxis);
    QvVec3 xAxis;
    // up need not be perpendicular to the view direction, hence the normalising below, but must
    // not be parallel to it, or the cross product vanishes.
    QvVec3Cross(xAxis, up, zAxis);
    QvVec3Normalize(xAxis, xAxis);
    QvVec3 yAxis;
    // Already of unit length, as the cross product of two perpendicular unit vectors.
    QvVec3Cross(yAxis, zAxis, xAxis);
    // The axes stand in the columns, and the last row moves eye to the origin.
    m = {{{xAxis.x, yAxis.x, zAxis.x, 0.0f},
          {xAxis.y, yAxis.y, zAxis.y, 0.0f},
          {xAxis.z, yAxis.z, zAxis.z, 0.0f},
          {-QvVec3Dot(xAxis, eye), -QvVec3Dot(yAxis, eye), -QvVec3Dot(zAxis, eye), 1.0f}}};
}

void QvMat4Reflect(QvMat4& m, const QvVec4& plane) {
    // A plane without a normal mirrors nothing: it leaves the zero plane, and
    // the matrix the identity.
    const float length = QvSqrt((plane.x * plane.x + plane.y * plane.y) + plane.z * plane.z);
    float p[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (length > 0.0f) {
        p[0] = plane.x / length;
        p[1] = plane.y / length;
        p[2] = plane.z / length;
        // w is scaled with the normal so that the plane stays where it is: (0, 0, 2, -6) becomes
        // (0, 0, 1, -3), still z = 3.
        p[3] = plane.w / length;
    }
    m = Identity;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            // For that plane m[2][2] is -1 and m[3][2] is 6, so z = 5 maps to 1. Row 3 yields the
            // translation, while column 3 keeps Identity's values.
            const float e = (-2.0f * p[j]) * p[i];
            m.m[i][j] = (i == j) ? e + 1.0f : e;
        }
    }
}
