/*
 * Combines several zones into one by passing calls on to its parts, which it deletes at the end.
 */
#include "AI/zones/CCompositeZone.h"

#include "AI/zones/CRectangularZone.h"

CCompositeZone::~CCompositeZone() {
    for (IZone* z : m_Zones) delete z;
}

void CCompositeZone::AddRect(const QvVec3& topLeft, const QvVec3& botRight) {
    m_Zones.push_back(new CRectangularZone(topLeft, botRight));
}

void CCompositeZone::AddZone(IZone* zone) {
    // A null zone is dropped here, so the loops can call every entry unchecked.
    if (zone) m_Zones.push_back(zone);
}

IZone* CCompositeZone::Clone() const {
    CCompositeZone* copy = new CCompositeZone();
    // Each part is cloned too, since two composites sharing pointers would both delete them.
    for (const IZone* z : m_Zones) copy->m_Zones.push_back(z->Clone());
    return copy;
}

bool CCompositeZone::Contains(const QvVec3& pos) const {
    // With no parts nothing is inside.
    for (const IZone* z : m_Zones)
        if (z->Contains(pos)) return true;
    return false;
}

void CCompositeZone::DebugDraw(uint32_t colour) const {
    for (const IZone* z : m_Zones) z->DebugDraw(colour);
}

void CCompositeZone::DebugDrawForTeam(int32_t team, uint32_t colour) const {
    for (const IZone* z : m_Zones) z->DebugDrawForTeam(team, colour);
}

void CCompositeZone::RenderPitchOverlay() const {
    for (const IZone* z : m_Zones) z->RenderPitchOverlay();
}
