/*
 * Tests and draws a rectangle with sides along x and y, given by its corner of lowest x and y and
 * its corner of highest.
 */
#include "AI/zones/CRectangularZone.h"

#include "AI/zones/ZoneNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {
constexpr const char* c_szFile = "Source\\AI\\zones\\CRectangularZone";
}

CRectangularZone::CRectangularZone(const QvVec3& topLeft, const QvVec3& botRight)
    : m_vTopLeft{topLeft.x, topLeft.y, c_fHeight}, m_vBotRight{botRight.x, botRight.y, c_fHeight},
      m_vCentre{(topLeft.x + botRight.x) * 0.5f, (topLeft.y + botRight.y) * 0.5f, c_fHeight} {
    // Contains relies on this order; with the corners swapped on an axis no position would be
    // inside.
    GAME_ASSERT((m_vTopLeft.x <= m_vBotRight.x && m_vTopLeft.y <= m_vBotRight.y), c_szFile,
                "<CRectangularZone::ctor>:incorrectly specfied bounds");
}

IZone* CRectangularZone::Clone() const { return new CRectangularZone(m_vTopLeft, m_vBotRight); }

bool CRectangularZone::Contains(const QvVec3& pos) const {
    // All four edges belong to the zone, so zones that share an edge both hold a position on it.
    return m_vTopLeft.x <= pos.x && pos.x <= m_vBotRight.x && m_vTopLeft.y <= pos.y && pos.y <= m_vBotRight.y;
}

void CRectangularZone::DebugDraw(uint32_t colour) const {
    if (!ZoneNeighbours.AreTestbedDebugLinesShown()) return;
    ZoneNeighbours.AddDebugRect(m_vTopLeft, m_vBotRight, colour);
}

void CRectangularZone::DebugDrawForTeam(int32_t team, uint32_t colour) const {
    if (!ZoneNeighbours.AreTestbedDebugLinesShown()) return;
    // Each corner is turned by itself, so for a team seen the other way round the first one can be
    // the larger on both axes.
    ZoneNeighbours.AddDebugRect(Pitch.OrientVectorForTeam(team, m_vTopLeft),
                                 Pitch.OrientVectorForTeam(team, m_vBotRight), colour);
}

void CRectangularZone::RenderPitchOverlay() const {
    ZoneNeighbours.DrawPitchOverlayRect({m_vTopLeft.x, m_vTopLeft.y}, {m_vBotRight.x, m_vBotRight.y});
    ZoneNeighbours.SetPitchOverlayShown(true);
}
