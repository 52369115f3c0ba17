#pragma once
// The skill that does nothing; a goalkeeper's default until his own skills
// exist, and an outfield player's until the waiting skill does.
#include "AI/Skills/Skill.h"

class CSkill_DummySkill : public TSkill<CSkill_DummySkill, eSkill_DummySkill> {
public:
    CSkill_DummySkill() = default;

    void Reset() override { ResetBase(false); }
    void Write(CRobustSnapshot& snapshot) override { WriteBase(snapshot); }
    void Read(CRobustSnapshot& snapshot) override { ReadBase(snapshot); }
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override {
        (void)prefix;
        return CompareBase(snapshot);
    }
    void Start(CTeamPlayer*) override {}
    void Update(CTeamPlayer*) override {}
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "Skill_DummySkill"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
};
