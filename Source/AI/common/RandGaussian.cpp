/*
 * Turns uniform random numbers into normally distributed ones in pairs, returning one and holding
 * the other in m_fY until the next call. Write, Read and Compare take the two fields in the same
 * order.
 */
#include "AI/common/RandGaussian.h"

#include <cstdio>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

CRandGaussian RandGaussian;

// The polar method: each accepted pair gives two deviates, the second kept
// for the next call.
float CRandGaussian::Generate(float mean, float standardDeviation) {
    float y;
    if (m_bUseLast) {
        y = m_fY;
        m_bUseLast = false;
    } else {
        float x1, x2, w;
        do {
            x1 = QvRndFloat(2.0f) - 1.0f;
            x2 = QvRndFloat(2.0f) - 1.0f;
            w = x1 * x1 + x2 * x2;
        } while (w >= 1.0f);
        const float f = (float)QvSqrtDouble((-2.0f * (float)QvLogDouble(w)) / w);
        y = x1 * f;
        m_fY = x2 * f;
        m_bUseLast = true;
    }
    // Scaling comes after caching, so the kept deviate fits any later mean and deviation.
    return y * standardDeviation + mean;
}

float CRandGaussian::GenerateTruncated(float standardDeviation, float range) {
    // No range (or a NaN one) could never be met: 0 at once, nothing drawn.
    if (!(range > 0.0f)) return 0.0f;
    float v;
    do {
        // The deviate is a share of range: with range 10, 1.2 gives 12 and is drawn again, 0.8
        // gives 8.
        v = Generate(0.0f, standardDeviation) * range;
    } while (v < -range || v > range);
    return v;
}

void CRandGaussian::Reset() {
    m_bUseLast = false;
    m_fY = 0.0f;
}

void CRandGaussian::Write(CRobustSnapshot& snapshot) const {
    snapshot.WriteBool(m_bUseLast);
    snapshot.WriteFloat(m_fY);
}

void CRandGaussian::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bUseLast);
    snapshot.ReadFloat(m_fY);
}

bool CRandGaussian::Compare(CRobustSnapshot& snapshot) const {
    // Both fields are read even if the first differs, so the snapshot's read position stays in
    // step.
    const bool same = CompareSnapShotBool(snapshot, m_bUseLast, nullptr, "m_bUseLast: ");
    return CompareSnapShotFloat(snapshot, m_fY, nullptr, "m_fY: ") && same;
}
