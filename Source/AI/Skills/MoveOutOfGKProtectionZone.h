#pragma once
// A player inside the opposing goalkeeper's zone backs out to a target the
// exclusion zones give him, facing the ball. Not interruptable until he is
// within two yards of the target; finished there.
#include "AI/Skills/Skill.h"

class CSkillHA_MoveOutOfGKProtectionZone
    : public TTargetSkill<CSkillHA_MoveOutOfGKProtectionZone, eSkillHA_MoveOutOfGKProtectionZone> {
public:
    void Reset() override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "HA_MoveOutOfGKProtectionZone"; }
};
