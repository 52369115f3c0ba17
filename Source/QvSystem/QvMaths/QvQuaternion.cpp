#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

void QvQuatRotationAxis(QvQuat& out, const QvVec3& axis, float angle) {
    QvVec3 n;
    QvVec3Normalize(n, axis);
    const float half = angle * 0.5f;
    float s, c;
    QvSinCos(half, s, c);
    out = {n.x * s, n.y * s, n.z * s, c};
}

void QvQuatToAxisAngle(QvVec3& axis, float& angle, const QvQuat& q) {
    // A normalised quaternion can carry |w| a rounding step above 1; acos would
    // turn that into NaN, so w is clamped as the angle between vectors is.
    float w = q.w;
    if (w < -1.0f) w = -1.0f;
    if (w > 1.0f) w = 1.0f;
    const float h = QvAcos(w);
    angle = 2.0f * h;
    axis = {q.x, q.y, q.z};
    if (h != 0.0f) {
        const float s = 1.0f / QvSin(h);
        axis = {axis.x * s, axis.y * s, axis.z * s};
    }
}

void QvQuatSlerpPrepare(QvQuatSlerpEnds& ends, const QvQuat& a, const QvQuat& b) {
    QvQuat to = b;
    float d = QvQuatDot(a, b);
    if (d < 0.0f) {
        d = -d;
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    ends.to = to;
    ends.bLinear = !(1.0f - d > 1e-6f);
    ends.theta = ends.sine = 0.0f;
    if (!ends.bLinear) QvAcosSin(d, ends.theta, ends.sine);
}

void QvQuatSlerpPrepared(QvQuat& out, const QvQuat& a, const QvQuatSlerpEnds& ends, float t) {
    float wa;
    float wb;
    if (!ends.bLinear) {
        wa = QvSin((1.0f - t) * ends.theta) / ends.sine;
        wb = QvSin(t * ends.theta) / ends.sine;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
    const QvQuat& to = ends.to;
    out = {a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb};
}

void QvQuatSlerp(QvQuat& out, const QvQuat& a, const QvQuat& b, float t) {
    QvQuatSlerpEnds ends;
    QvQuatSlerpPrepare(ends, a, b);
    QvQuatSlerpPrepared(out, a, ends, t);
}
