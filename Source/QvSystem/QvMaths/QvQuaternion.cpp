#include <cstring>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

void QvQuatRotationAxis(QvQuat& out, const QvVec3& axis, float angle) {
    QvVec3 n;
    // The up axis, which turns every footballer every frame, normalises to
    // itself: its length is 1 and each division by 1 exact.
    constexpr QvVec3 c_vUp = {0.0f, 0.0f, 1.0f};
    if (std::memcmp(&axis, &c_vUp, sizeof axis) == 0)
        n = axis;
    else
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

namespace {

// The ends' cosine, taken positive, and the end on a's side; whether they
// are too close for the angle.
__attribute__((always_inline)) inline float PrepareCosine(QvQuatSlerpEnds& ends, const QvQuat& a, const QvQuat& b) {
    QvQuat to = b;
    float d = QvQuatDot(a, b);
    if (d < 0.0f) {
        d = -d;
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    ends.to = to;
    ends.bLinear = !(1.0f - d > 1e-6f);
    ends.theta = ends.sine = 0.0f;
    return d;
}

} // namespace

void QvQuatSlerpPrepare(QvQuatSlerpEnds& ends, const QvQuat& a, const QvQuat& b) {
    const float d = PrepareCosine(ends, a, b);
    if (!ends.bLinear) QvAcosSin(d, ends.theta, ends.sine);
}

void QvQuatSlerpMany(int32_t n, QvQuat* const* out, const QvQuat* a, const QvQuat* const* b, float t) {
    constexpr int32_t c_iBatch = 32;
    for (int32_t first = 0; first < n; first += c_iBatch) {
        const int32_t count = n - first < c_iBatch ? n - first : c_iBatch;
        QvQuatSlerpEnds ends[c_iBatch];
        float cosine[c_iBatch];
        int32_t curved[c_iBatch], numCurved = 0;
        // Every end is read before any result is written: an output may be an end.
        for (int32_t i = 0; i < count; ++i) {
            cosine[i] = PrepareCosine(ends[i], a[first + i], *b[first + i]);
            if (!ends[i].bLinear) curved[numCurved++] = i;
        }
        int32_t j = 0;
        for (; j + 1 < numCurved; j += 2) {
            QvQuatSlerpEnds &e0 = ends[curved[j]], &e1 = ends[curved[j + 1]];
            QvAcosSin2(cosine[curved[j]], cosine[curved[j + 1]], e0.theta, e1.theta, e0.sine, e1.sine);
        }
        if (j < numCurved) QvAcosSin(cosine[curved[j]], ends[curved[j]].theta, ends[curved[j]].sine);
        for (int32_t i = 0; i < count; ++i) QvQuatSlerpPrepared(*out[first + i], a[first + i], ends[i], t);
    }
}

void QvQuatSlerp2(QvQuat& out0, const QvQuat& a0, const QvQuat& b0, QvQuat& out1, const QvQuat& a1, const QvQuat& b1,
                  float t) {
    QvQuatSlerpEnds e0, e1;
    const float d0 = PrepareCosine(e0, a0, b0), d1 = PrepareCosine(e1, a1, b1);
    if (!e0.bLinear && !e1.bLinear) {
        QvAcosSin2(d0, d1, e0.theta, e1.theta, e0.sine, e1.sine);
    } else {
        if (!e0.bLinear) QvAcosSin(d0, e0.theta, e0.sine);
        if (!e1.bLinear) QvAcosSin(d1, e1.theta, e1.sine);
    }
    // The outputs may be the inputs.
    QvQuat r0, r1;
    QvQuatSlerpPrepared(r0, a0, e0, t);
    QvQuatSlerpPrepared(r1, a1, e1, t);
    out0 = r0;
    out1 = r1;
}

void QvQuatSlerp(QvQuat& out, const QvQuat& a, const QvQuat& b, float t) {
    QvQuatSlerpEnds ends;
    QvQuatSlerpPrepare(ends, a, b);
    QvQuatSlerpPrepared(out, a, ends, t);
}
