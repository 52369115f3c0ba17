/*
 * Gives the physics its bounce, friction, plane and line arithmetic, with normals expected at unit
 * length and results written through the first parameter.
 */
#include "QvSystem/QvMaths/QvMaths.h"

void QvReflectVelocity(QvVec3& v, const QvVec3& n, float e) {
    // With v . n = -2 and e = 0.5, k is 3 and the normal speed becomes 1.
    const float k = QvVec3Dot(v, n) * (-1.0f - e);
    v = {v.x + n.x * k, v.y + n.y * k, v.z + n.z * k};
}

void QvApplyPlaneFriction(QvVec3& v, const QvVec3& u, const QvVec3& n, float k) {
    const float un = QvVec3Dot(u, n);
    const QvVec3 t = {u.x - n.x * un, u.y - n.y * un, u.z - n.z * un};
    const float tangential = QvVec3Length(t);
    const float into = -QvVec3Dot(v, n);
    // Also keeps the division below away from zero.
    if (tangential > 0.0f && into > 0.0f) {
        const float f = (k * into) / tangential;
        v = {v.x - t.x * f, v.y - t.y * f, v.z - t.z * f};
    }
}

void QvApplyPlaneFrictionSelf(QvVec3& v, const QvVec3& n, float k) {
    const QvVec3 u = v;
    QvApplyPlaneFriction(v, u, n, k);
}

void QvPlaneFromPoints(QvVec4& out, const QvVec3& a, const QvVec3& b, const QvVec3& c) {
    const QvVec3 cb = {c.x - b.x, c.y - b.y, c.z - b.z};
    const QvVec3 ba = {b.x - a.x, b.y - a.y, b.z - a.z};
    QvVec3 normal;
    QvVec3Cross(normal, cb, ba);
    // Points on one line give a zero cross product, which stays zero here, so the plane comes out
    // without a direction.
    QvVec3Normalize(normal, normal);
    const float d = -QvVec3Dot(normal, a);
    out = {normal.x, normal.y, normal.z, d};
}

void QvLine2DFromPoints(QvVec3& out, const QvVec2& a, const QvVec2& b) {
    QvVec2 dir = {b.x - a.x, b.y - a.y};
    QvVec2Normalize(dir, dir);
    // From (0, 3) to (2, 3) the normal is (0, 1) and c is -3.
    const QvVec2 normal = {-dir.y, dir.x};
    const float c = -QvVec2Dot(normal, a);
    out = {normal.x, normal.y, c};
}
