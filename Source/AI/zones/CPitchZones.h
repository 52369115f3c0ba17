#pragma once
// The AI's pitch zones for crossing: the wings a cross comes from and the
// middle it goes into, before each goal. Built from the pitch size when first
// asked for; a later change of scale does not rebuild them.
#include <cstdint>

#include "AI/zones/CCompositeZone.h"
#include "AI/zones/CRectangularZone.h"

class CPitchZones {
public:
    static constexpr uint32_t c_uCrossFromColour = 0xFFFF0000;
    static constexpr uint32_t c_uCrossIntoColour = 0xFF0000FF;

    static CPitchZones& GetInstance();

    // The player's position is in the zone before the goal his team attacks.
    bool IsPlayerInCrossFromZone(int32_t team, int32_t player) const;
    bool IsPlayerInCrossIntoZone(int32_t team, int32_t player) const;
    // Within 95 % of the current pitch's half length and half width.
    static bool IsPosInPlayArea(const QvVec3& pos);

    void DebugDrawCrossFromZone(int32_t team) const;
    void DebugDrawCrossIntoZone(int32_t team) const;

    // The zones before the +x goal (true) or the -x one.
    const IZone& CrossFromZone(bool plusX) const { return plusX ? m_CrossFromPlusX : m_CrossFromMinusX; }
    const IZone& CrossIntoZone(bool plusX) const { return plusX ? m_CrossIntoPlusX : m_CrossIntoMinusX; }
    // Whether the team attacks the +x goal now.
    static bool AttacksPlusX(int32_t team);

private:
    CPitchZones(float length, float width);

    CCompositeZone m_CrossFromPlusX;
    CCompositeZone m_CrossFromMinusX;
    CRectangularZone m_CrossIntoPlusX;
    CRectangularZone m_CrossIntoMinusX;
};
