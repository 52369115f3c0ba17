#pragma once
// The union of owned zones, tested in the order they were added.
#include <vector>

#include "AI/zones/IZone.h"

class CCompositeZone : public IZone {
public:
    CCompositeZone() = default;
    CCompositeZone(const CCompositeZone&) = delete;
    CCompositeZone& operator=(const CCompositeZone&) = delete;
    ~CCompositeZone() override;

    // Appends a new rectangle.
    void AddRect(const QvVec3& topLeft, const QvVec3& botRight);
    // Takes ownership.
    void AddZone(IZone* zone);

    IZone* Clone() const override;
    bool Contains(const QvVec3& pos) const override;
    // A composite has no centre of its own.
    QvVec3 GetCentre() const override { return {0.0f, 0.0f, 0.0f}; }
    void SetCentre(const QvVec3&) override {}
    void DebugDraw(uint32_t colour) const override;
    void DebugDrawForTeam(int32_t team, uint32_t colour) const override;
    void RenderPitchOverlay() const override;

    int32_t NumZones() const { return (int32_t)m_Zones.size(); }

private:
    std::vector<IZone*> m_Zones;
};
