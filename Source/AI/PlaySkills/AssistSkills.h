#pragma once
// The human-assist skills: for a moment they play a footballer a human
// controls (run to the ball and win it, kick it at once, tackle, run to a
// point), while the human keeps aiming and charging his kick bar. Start takes
// the player out of the human's hands; the game controller runs the skill
// until it finishes and then gives him back with the placeholder. Every
// assist ends the same way: the player stops and turns to the aim widget's
// facing, and only then is the skill finished.
#include <cstdint>

#include "AI/Skills/Skill.h"

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewAssistSkill(int32_t type);

// Runs to the ball while the human holds Action2 (type 31), or after a player
// switch until anybody controls the ball (type 36).
template <class Derived, int32_t Type>
class TSkillHA_Intercept : public TSkill<Derived, Type> {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A team or player outside its range refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer* player) override;
    int32_t GetPriority() const override { return 10; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    QvVec3 m_vInterceptTarget = {0.0f, 0.0f, 0.0f}; // z always 0
    bool m_bSteerToTargetOriented = false;
    bool m_bIsAlreadyPressingB1 = false;
    bool m_bIsAlreadyPressingB2 = false;
    bool m_bIsAlreadyPressingAMovementKey = false;
    bool m_bAlignToAimWidgetAndTerminate = false;
    int32_t m_iTimeUsedSoFar = 0;
    int32_t m_iPlayerControlingBall = -1;
    int32_t m_iTeamControlingBall = -1;
    bool m_bIsBallAnimated = false;
    int32_t m_iTimeAvailable = 0;
    // Debug drawing only; not in the record.
    QvVec3 m_vStartPos = {0.0f, 0.0f, 0.0f};

private:
    static constexpr bool c_bAfterSwitch = Type == eSkillHA_InterceptBallAfterPlayerSwitch;
    void StoreBallOwner();
    void Chase(CTeamPlayer* player);
    void Close(CTeamPlayer* player);
};

class CSkillHA_InterceptBall : public TSkillHA_Intercept<CSkillHA_InterceptBall, eSkillHA_InterceptBall> {
public:
    const char* GetName() const override { return "HA_InterceptBall"; }
};

class CSkillHA_InterceptBallAfterPlayerSwitch
    : public TSkillHA_Intercept<CSkillHA_InterceptBallAfterPlayerSwitch, eSkillHA_InterceptBallAfterPlayerSwitch> {
public:
    const char* GetName() const override { return "HA_InterceptBallAfterSwitch"; }
};

// The quick kick and the quick tackle: a short run with a frame budget.
template <class Derived, int32_t Type>
class TSkillHA_Quick : public TSkill<Derived, Type> {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Stop(CTeamPlayer* player) override;
    int32_t GetPriority() const override { return 10; }

    QvVec3 m_vInterceptTarget = {0.0f, 0.0f, 0.0f}; // z always 0
    bool m_bAlignToAimWidgetAndTerminate = false;
    int32_t m_iTimeUsedSoFar = 0;
    int32_t m_iTimeAvailable = 0;

protected:
    // What both Starts share; the target is the caller's.
    void TakeOver(CTeamPlayer* player);
    // The closing step; true once the skill is finished.
    void Close(CTeamPlayer* player);
};

// Kicks the ball at once with the kick bar; gives up after twice the quick
// action window.
class CSkillHA_QuickKickBall : public TSkillHA_Quick<CSkillHA_QuickKickBall, eSkillHA_QuickKickBall> {
public:
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "HA_QuickKickBall"; }
    // Where he goes for the ball: its interception point, or while a player
    // carries it, a point on its path near the holder.
    static QvVec3 KickTarget(int32_t team, int32_t player);
};

// Runs at the ball and tackles, at the latest after the quick action window.
class CSkillHA_QuickTackle : public TSkillHA_Quick<CSkillHA_QuickTackle, eSkillHA_QuickTackle> {
public:
    static constexpr float c_fTackleDistance = 150.0f;

    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "HA_QuickTackle"; }
};

// Runs to the point under the aim widget; the human drags it while he holds
// the move-to button, and takes the player back with a new movement key.
class CSkillHA_MoveToPosition : public TSkill<CSkillHA_MoveToPosition, eSkillHA_MoveToPosition> {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer* player) override;
    const char* GetName() const override { return "HA_MoveToPos"; }

    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
    bool m_bIsAlreadyPressingAMovementKey = false;
    bool m_bIsAlreadyPressingB1 = false;
    bool m_bAlignToAimWidgetAndTerminate = false;
    // Debug drawing only; not in the record.
    QvVec3 m_vStartPos = {0.0f, 0.0f, 0.0f};

private:
    void TargetAim(CTeamPlayer* player);
};

// The placeholder a human's outfield player holds after an assist: finished
// from its Reset, so whatever is offered next replaces it.
class CSkillHA_DummySkill : public TPlainSkill<CSkillHA_DummySkill, eSkillHA_DummySkill, true> {
public:
    void Start(CTeamPlayer*) override { Reset(); }
    void Update(CTeamPlayer*) override {}
    const char* GetName() const override { return "HA_DummySkill"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
};
