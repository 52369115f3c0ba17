#pragma once
// A pitch-aligned rectangle, edges included.
#include "AI/zones/IZone.h"

class CRectangularZone : public IZone {
public:
    static constexpr float c_fHeight = 5.0f;

    // Corners given the wrong way round are reported; the zone is kept and
    // then contains nothing.
    CRectangularZone(const QvVec3& topLeft, const QvVec3& botRight);

    IZone* Clone() const override;
    bool Contains(const QvVec3& pos) const override;
    QvVec3 GetCentre() const override { return m_vCentre; }
    // A rectangle keeps its place.
    void SetCentre(const QvVec3&) override {}
    void DebugDraw(uint32_t colour) const override;
    void DebugDrawForTeam(int32_t team, uint32_t colour) const override;
    void RenderPitchOverlay() const override;

    const QvVec3& TopLeft() const { return m_vTopLeft; }
    const QvVec3& BotRight() const { return m_vBotRight; }

private:
    QvVec3 m_vTopLeft;
    QvVec3 m_vBotRight;
    QvVec3 m_vCentre;
};
