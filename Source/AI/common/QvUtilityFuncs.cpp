#include "AI/common/QvUtilityFuncs.h"

bool AreDirectionsAligned(const QvVec3& a, const QvVec3& b) {
    QvVec3 na, nb;
    QvVec3Normalize(na, {a.x, a.y, 0.0f});
    QvVec3Normalize(nb, {b.x, b.y, 0.0f});
    return QvVec3Dot(na, nb) > 0.99f;
}
