/*
 * Holds the geometry of one line-up position and its random offset. Corners pass through
 * SetCorners, which shrinks them once, while the home zone is kept at full size. The offset has a
 * life of its own: it is drawn on construction, can be drawn again or zeroed, and is the part that
 * can be written to a snapshot.
 */
#include "AI/Formation/StrategicPosition.h"

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

QvVec3 Scaled(const QvVec3& v) {
    const float s = CStrategicPosition::c_fCornerScale;
    return {v.x * s, v.y * s, v.z * s};
}

} // namespace

CStrategicPosition::COffset::COffset() { Randomize(); }

void CStrategicPosition::COffset::Randomize() {
    m_v.x = QvRndFloat(1.0f) * c_fRange;
    m_v.y = QvRndFloat(1.0f) * c_fRange;
}

// Takes no draw, so a reset does not move the random sequence on.
void CStrategicPosition::COffset::Reset() { m_v = {0.0f, 0.0f, 0.0f}; }

void CStrategicPosition::COffset::Write(CRobustSnapshot& snapshot) { snapshot.WriteVec3(m_v.x, m_v.y, m_v.z); }

void CStrategicPosition::COffset::Read(CRobustSnapshot& snapshot) { snapshot.ReadVec3(m_v); }

bool CStrategicPosition::COffset::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return CompareSnapShotVec3(snapshot, m_v, prefix, "m_vOffset ");
}

// Height is ignored. From must hold the smaller x and y, or no point is inside.
bool CStrategicPosition::SZone::Contains(const QvVec3& pos) const {
    return pos.x >= From.x && pos.x <= To.x && pos.y >= From.y && pos.y <= To.y;
}

CStrategicPosition::CStrategicPosition(const QvVec3& a, const QvVec3& b, const QvVec3& c, const QvVec3& d,
                                       const SZone& homeZone, bool goalSide)
    : m_HomeZone(homeZone), m_bGoalSide(goalSide) {
    SetCorners(a, b, c, d);
}

void CStrategicPosition::SetCorners(const QvVec3& a, const QvVec3& b, const QvVec3& c, const QvVec3& d) {
    m_vA = Scaled(a);
    m_vB = Scaled(b);
    m_vC = Scaled(c);
    m_vD = Scaled(d);
}

// The corners are copied as stored, already shrunk. Passing them through SetCorners would shrink
// them twice, to 0.67 * 0.67 = 0.4489 of the layout.
void CStrategicPosition::CopyAllButOffset(const CStrategicPosition& other) {
    m_vA = other.m_vA;
    m_vB = other.m_vB;
    m_vC = other.m_vC;
    m_vD = other.m_vD;
    m_HomeZone = other.m_HomeZone;
    m_bGoalSide = other.m_bGoalSide;
}
