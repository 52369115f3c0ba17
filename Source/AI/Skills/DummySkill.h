#pragma once
// The skill that does nothing; a goalkeeper's default until his own skills
// exist.
#include "AI/Skills/Skill.h"

// The placeholders' debug drawing: red circles about the player.
void DrawDummySkillCircles(CTeamPlayer* player);

class CSkill_DummySkill : public TPlainSkill<CSkill_DummySkill, eSkill_DummySkill, false> {
public:
    void Update(CTeamPlayer*) override {}
    const char* GetName() const override { return "Skill_DummySkill"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
};
