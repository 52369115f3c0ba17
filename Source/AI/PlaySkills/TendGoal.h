#pragma once
// The keeper's standing skill. It never moves him itself: every frame it
// reads the restart state, the ball and the interception answers, picks the
// skill he should run now and runs it as the state of its own machine.
#include <cstdint>
#include <string>

#include "AI/Skills/Skill.h"
#include "AI/Skills/StateMachine.h"

class CSkillGK_TendGoal : public TSkill<CSkillGK_TendGoal, eSkillGK_TendGoal>, public CStateMachine {
public:
    // Beyond the goal centre along the attacking direction; the corner
    // defence also moves towards the ball.
    static constexpr float c_fCornerDefenceDepth = 182.88f; // 2 yards
    static constexpr float c_fCornerDefenceTowardsBall = 91.44f;
    static constexpr float c_fSaveAttemptRange = 1371.6f; // 15 yards
    static constexpr float c_fBehindDefenceRangeOfLength = 0.25f;

    CSkillGK_TendGoal() = default;
    // The copy takes the flags and the text; its state comes with its first
    // Reset.
    CSkillGK_TendGoal(const CSkillGK_TendGoal&) = default;

    // Not interruptable, a placeholder dummy state that is not started.
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A stored state type the pool cannot hand out refuses the record; the
    // skill then keeps its state.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer*) override { Reset(); }
    // One override serves both bases' Update; the machine's own step is
    // called by name.
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer* player) override;
    const char* GetName() const override;
    void RenderDebugInfo(CTeamPlayer* player) override;

    const std::string& GetStateText() const { return m_sStateText; }

private:
    void DecideByGamePlayState(CTeamPlayer* player);
    void DecideInPlay(CTeamPlayer* player);
    void DecideInPossession(CTeamPlayer* player);
    void DecideLooseBall(CTeamPlayer* player);
    // A fresh state of the type through the guarded change; nothing when the
    // pool has none of it.
    void ChangeTo(CTeamPlayer* player, int32_t type);
    // The current state goes back without being stopped; a dummy that is not
    // started takes its place.
    void ReplaceStateWithPlaceholder();

    std::string m_sStateText;
};

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewTendGoalSkill(int32_t type);

// Where the keeper waits while the other team takes a corner: two yards out
// from the goal centre and a yard towards the ball.
QvVec3 GetCornerDefencePosition(int32_t team);
