/*
 * Tests and draws a disc on the pitch plane; the centre's height plays no part in Contains or the
 * debug circles.
 */
#include "AI/zones/CRadialZone.h"

#include "AI/zones/ZoneNeighbours.h"
#include "MatchCore/Pitch/Pitch.h"

IZone* CRadialZone::Clone() const { return new CRadialZone(m_vCentre, m_fRadius); }

bool CRadialZone::Contains(const QvVec3& pos) const {
    const float dx = pos.x - m_vCentre.x;
    const float dy = pos.y - m_vCentre.y;
    // Squares are compared, so no root is needed: with radius 5, an offset of (3, 4) gives 25 > 25
    // and is outside.
    return m_fRadius * m_fRadius > dx * dx + dy * dy;
}

void CRadialZone::DebugDraw(uint32_t colour) const {
    if (!ZoneNeighbours.AreTestbedDebugLinesShown()) return;
    ZoneNeighbours.AddDebugCircle({m_vCentre.x, m_vCentre.y, c_fHeight}, m_fRadius, colour);
}

void CRadialZone::DebugDrawForTeam(int32_t team, uint32_t colour) const {
    if (!ZoneNeighbours.AreTestbedDebugLinesShown()) return;
    const QvVec3 c = Pitch.OrientVectorForTeam(team, m_vCentre);
    ZoneNeighbours.AddDebugCircle({c.x, c.y, c_fHeight}, m_fRadius, colour);
}

void CRadialZone::RenderPitchOverlay() const {
    ZoneNeighbours.DrawPitchOverlayCircle(m_vCentre, m_fRadius);
    // Not tied to the debug lines setting.
    ZoneNeighbours.SetPitchOverlayShown(true);
}
