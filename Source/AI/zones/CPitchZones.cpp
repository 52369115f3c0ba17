/*
 * Answers whether a player stands where crosses start or land for the goal his team attacks now,
 * choosing between two fixed sets of zones by team and by the swap of ends.
 */
#include "AI/zones/CPitchZones.h"

#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"

namespace {

constexpr float c_fPlayAreaShare = 0.95f;

QvVec3 PlayerPos(int32_t team, int32_t player) {
    const QvVec3 p = PlayerAnim.Pos(team, player);
    return {p.x, p.y, 0.0f};
}

} // namespace

CPitchZones& CPitchZones::GetInstance() {
    // Built on the first call, so Pitch must know its size by then.
    static CPitchZones s_Zones(Pitch.Length(), Pitch.Width());
    return s_Zones;
}

CPitchZones::CPitchZones(float L, float W)
    : m_CrossIntoPlusX({L / 4.0f, -W / 4.0f, 0.0f}, {L / 2.0f, W / 4.0f, 0.0f}),
      m_CrossIntoMinusX({-L / 2.0f, -W / 4.0f, 0.0f}, {-L / 4.0f, W / 4.0f, 0.0f}) {
    // With L at 10000 and W at 6000 the wings cover |y| 1200 to 3000 and the middle |y| up to
    // 1500, both for x 2500 to 5000, so a player at |y| 1300 is in both.
    m_CrossFromPlusX.AddRect({L / 4.0f, 0.2f * W, 0.0f}, {L / 2.0f, 0.5f * W, 0.0f});
    m_CrossFromPlusX.AddRect({L / 4.0f, -0.5f * W, 0.0f}, {L / 2.0f, -0.2f * W, 0.0f});
    m_CrossFromMinusX.AddRect({-L / 2.0f, 0.2f * W, 0.0f}, {-L / 4.0f, 0.5f * W, 0.0f});
    m_CrossFromMinusX.AddRect({-L / 2.0f, -0.5f * W, 0.0f}, {-L / 4.0f, -0.2f * W, 0.0f});
}

// Team 0 attacks +x unless the ends are swapped.
bool CPitchZones::AttacksPlusX(int32_t team) { return (team == 0) != Pitch.AreEndsSwapped(); }

bool CPitchZones::IsPlayerInCrossFromZone(int32_t team, int32_t player) const {
    return CrossFromZone(AttacksPlusX(team)).Contains(PlayerPos(team, player));
}

bool CPitchZones::IsPlayerInCrossIntoZone(int32_t team, int32_t player) const {
    return CrossIntoZone(AttacksPlusX(team)).Contains(PlayerPos(team, player));
}

bool CPitchZones::IsPosInPlayArea(const QvVec3& pos) {
    // Read on each call, unlike the zones, so it follows a change of scale.
    const float halfLength = c_fPlayAreaShare * Pitch.Length() / 2.0f;
    const float halfWidth = c_fPlayAreaShare * Pitch.Width() / 2.0f;
    return (pos.x < 0.0f ? -pos.x : pos.x) <= halfLength && (pos.y < 0.0f ? -pos.y : pos.y) <= halfWidth;
}

void CPitchZones::DebugDrawCrossFromZone(int32_t team) const {
    CrossFromZone(AttacksPlusX(team)).DebugDraw(c_uCrossFromColour);
}

void CPitchZones::DebugDrawCrossIntoZone(int32_t team) const {
    CrossIntoZone(AttacksPlusX(team)).DebugDraw(c_uCrossIntoColour);
}
