#pragma once
// A player inside the opposing goalkeeper's zone backs out to a target the
// exclusion zones give him, facing the ball. Not interruptable until he is
// within two yards of the target; finished there.
#include "AI/Skills/Skill.h"

class CSkillHA_MoveOutOfGKProtectionZone
    : public TSkill<CSkillHA_MoveOutOfGKProtectionZone, eSkillHA_MoveOutOfGKProtectionZone> {
public:
    CSkillHA_MoveOutOfGKProtectionZone() = default;

    void SetTarget(CTeamPlayer* player, const QvVec3& pos);
    const QvVec3& GetTarget() const { return m_vTarget; }

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "HA_MoveOutOfGKProtectionZone"; }
    bool IsSame(const ISkill& other) const override;

private:
    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
};
