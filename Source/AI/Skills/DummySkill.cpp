/*
 * Draws four concentric debug circles, radius 40 to 70, around a player while the testbed debug
 * lines are shown.
 */
#include "AI/Skills/DummySkill.h"

#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"

void CSkill_DummySkill::RenderDebugInfo(CTeamPlayer* player) { DrawDummySkillCircles(player); }

void DrawDummySkillCircles(CTeamPlayer* player) {
    if (!player || !AINeighbours.AreTestbedDebugLinesShown()) return;
    QvVec3 c = player->GetPosition();
    // Fixed height, whatever the player's own z is.
    c.z = 5.0f;
    for (float r : {40.0f, 50.0f, 60.0f, 70.0f}) AINeighbours.AddDebugCircle(c, r, 0xFFFF0000u);
}
