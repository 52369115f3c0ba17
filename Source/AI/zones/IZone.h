#pragma once
// An area of the pitch with a containment test. Every test is in the pitch
// plane (x, y); z is ignored.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class IZone {
public:
    virtual ~IZone() {}
    // A new zone of the same kind and values; the caller owns it.
    virtual IZone* Clone() const = 0;
    virtual bool Contains(const QvVec3& pos) const = 0;
    virtual QvVec3 GetCentre() const = 0;
    virtual void SetCentre(const QvVec3& centre) = 0;
    // Debug lines, queued only while the testbed debug lines are shown.
    virtual void DebugDraw(uint32_t colour) const = 0;
    // The same in the team's frame (x and y negated for a team playing
    // towards -x).
    virtual void DebugDrawForTeam(int32_t team, uint32_t colour) const = 0;
    // Draws the zone on the pitch overlay and marks the overlay shown.
    virtual void RenderPitchOverlay() const = 0;
};
