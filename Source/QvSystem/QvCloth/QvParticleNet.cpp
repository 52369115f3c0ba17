/*
 * Holds the non-template steps shared by the particle networks: correcting one link, pushing one
 * node out of the scene's volumes, and checking grid sizes and counts before they index or size an
 * array.
 */
#include "QvSystem/QvCloth/QvParticleNet.h"

#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvSkel/QvSkel.h" // QvReadFileCanHold

namespace {

constexpr float c_fNoTarget = -1.0e38f;
constexpr float c_fFriction = 1.0f;
constexpr float c_fBounce = 0.1f;

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

} // namespace

void QvCorrectLink(const QvVec3& posA, const QvVec3& posB, bool pinnedA, bool pinnedB, QvVec3& outA, QvVec3& outB,
                   float min, float max, float stiffness) {
    const QvVec3 d = posB - posA;
    const float len = QvVec3Length(d);
    // Written as a negated test so that a NaN length is refused along with zero, before the
    // division below.
    if (!(len > 0.0f)) return;
    float target = c_fNoTarget;
    if (min > len) target = min;
    if (len > max) target = max;
    if (target == c_fNoTarget) return;
    // With len 2, max 1 and stiffness 0.5 the factor is (1 - 1/2) * 0.5 = 0.25, so A gains a
    // quarter of d towards B and B the same towards A. A link that is too short gives a negative
    // factor and pushes them apart.
    const QvVec3 corr = d * (1.0f - target / len) * stiffness;
    if (!pinnedA) outA += corr;
    if (!pinnedB) outB -= corr;
}

bool QvPushOutOfSceneVolumes(QvVec3& pos, QvVec3& vel, float radius) {
    QvCollMeshContact contact;
    if (!QvCollVol.TouchSphereFirstVolume(contact, pos, radius)) return false;
    pos += contact.m_vNormal * (radius - contact.m_fDistance);
    QvVec3ApplyFriction(vel, contact.m_vNormal, c_fFriction);
    QvVec3ApplyBounce(vel, contact.m_vNormal, c_fBounce);
    return true;
}

bool QvGridFits(int32_t width, int32_t height, int32_t nodes) {
    return width >= 1 && height >= 1 && (int64_t)width * height <= nodes;
}

int32_t QvNodesInUse(int32_t typeCount, int32_t typeCapacity, int32_t instCapacity) {
    const int32_t n = Smaller(typeCount, Smaller(typeCapacity, instCapacity));
    return n > 0 ? n : 0;
}

bool QvReadCount(int32_t& count, size_t binaryBytes, size_t textBytes) {
    return QvAssetData.ReadInt(count) && QvReadFileCanHold(count, binaryBytes, textBytes);
}

bool QvReadGridSize(int32_t& width, int32_t& height, size_t binaryBytes, size_t textBytes) {
    if (!QvAssetData.ReadInt(width) || !QvAssetData.ReadInt(height) || width < 1 || height < 1) return false;
    const int64_t count = (int64_t)width * height;
    // The INT32_MAX bound lets callers form width * height in 32 bits afterwards.
    return count <= INT32_MAX && QvReadFileCanHold(count, binaryBytes, textBytes);
}
