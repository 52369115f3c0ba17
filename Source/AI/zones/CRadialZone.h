/*
 * Holds a centre and a radius for a round zone that can be moved after it is built.
 */
#pragma once
// A disc; a position exactly on its circle is outside.
#include "AI/zones/IZone.h"

class CRadialZone : public IZone {
public:
    // Height of the debug circles only.
    static constexpr float c_fHeight = 5.0f;

    CRadialZone(const QvVec3& centre, float radius) : m_vCentre(centre), m_fRadius(radius) {}

    IZone* Clone() const override;
    bool Contains(const QvVec3& pos) const override;
    QvVec3 GetCentre() const override { return m_vCentre; }
    void SetCentre(const QvVec3& centre) override { m_vCentre = centre; }
    void DebugDraw(uint32_t colour) const override;
    void DebugDrawForTeam(int32_t team, uint32_t colour) const override;
    void RenderPitchOverlay() const override;

    float Radius() const { return m_fRadius; }

private:
    // The height is kept as given, and GetCentre hands it back to callers who use it.
    QvVec3 m_vCentre;
    float m_fRadius;
};
