#pragma once
// The skills that put the ball in motion: the pass, the shot, the cross, the
// clearance and the restart taker. A kicking skill turns its player to the
// target, starts the kick through the same executors a human's kick goes
// through, and waits for the kicking animation to end.
#include <cstdint>

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillSetUps.h"

// The pass along the ground (kick type 0) or chipped (1) to a point, for a
// receiver. Only once finished may a skill of equal priority replace it.
class CSkill_PassBall : public TSkill<CSkill_PassBall, eSkill_PassBall>, public IPassBallSetUp {
public:
    static constexpr int32_t c_iGroundPass = 0;
    static constexpr int32_t c_iChipPass = 1;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A receiver outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer* player) override;
    const char* GetName() const override { return "PassBall"; }
    bool IsInterruptable() const override { return m_bIsFinished; }
    // The kick type is not compared.
    bool IsSame(const ISkill& other) const override;

    void SetTargetAndReceiver(const QvVec3& target, int32_t receiver) override;
    void SetKickType(int32_t kickType) override { m_eKickType = kickType; }

    int32_t GetKickType() const { return m_eKickType; }
    const QvVec3& GetTarget() const { return m_vTarget; }
    int32_t GetReceiver() const { return m_iReceiver; }
    bool HasKicked() const { return m_bBallHasBeenKicked; }

private:
    int32_t m_eKickType = -1;
    QvVec3 m_vTarget = {-99999.0f, -99999.0f, -99999.0f};
    bool m_bBallHasBeenKicked = false;
    int32_t m_iReceiver = -1;
    int32_t m_iReactionTimeInFrames = 0;
};

// The shot at the opponents' goal (at his own when the requester asks), at a
// target chosen when it starts.
class CSkill_ShootBallAtGoal : public TSkill<CSkill_ShootBallAtGoal, eSkill_ShootBallAtGoal> {
public:
    // Kick-bar positions a shot is struck with, the last one excluded.
    static constexpr int32_t c_iMinBarPosition = 7;
    static constexpr int32_t c_iMaxBarPosition = 12;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override { m_bShootAtOwnGoal = false; }
    const char* GetName() const override { return "ShootBallAtGoal"; }
    bool IsInterruptable() const override { return m_bIsFinished; }
    bool IsSame(const ISkill& other) const override;

    const QvVec3& GetShotTarget() const { return m_vShotTarget; }
    bool HasKicked() const { return m_bBallHasBeenKicked; }

    // Set by the requester between taking the skill and offering it.
    bool m_bShootAtOwnGoal = false;

private:
    QvVec3 m_vShotTarget = {-99999.0f, -99999.0f, -99999.0f};
    bool m_bBallHasBeenKicked = false;
};

// A high ball into the area about the opponents' penalty spot.
class CSkill_CrossBall : public TSkill<CSkill_CrossBall, eSkill_CrossBall>, public ICrossBallSetUp {
public:
    static constexpr float c_fTargetSpread = 274.32f; // 3 yards either way

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "CrossBall"; }

    // Two draws: x, then y.
    void ChooseTarget(CTeamPlayer* player) override;

    const QvVec3& GetCrossTarget() const { return m_vCrossTarget; }
    bool HasCrossed() const { return m_bHasCrossed; }

private:
    QvVec3 m_vCrossTarget = {0.0f, 0.0f, 0.0f};
    bool m_bHasCrossed = false;
};

// Does nothing and never finishes: it holds the player until another skill
// replaces it.
class CSkill_ClearBall : public TPlainSkill<CSkill_ClearBall, eSkill_ClearBall, false> {
public:
    void Update(CTeamPlayer*) override {}
    const char* GetName() const override { return "ClearBall"; }
};

// The restart's taker: sets the frames until the restart is taken, chooses
// a team-mate of the restart play and keeps the taker aimed at him until
// play resumes. It kicks nothing itself. Finished until it starts, so any
// other skill replaces it before then.
class CSkill_TakeGameEvent : public TSkill<CSkill_TakeGameEvent, eSkill_TakeGameEvent> {
public:
    // The restart countdown's range, the last value excluded.
    static constexpr int32_t c_iMinCountdown = 50;
    static constexpr int32_t c_iMaxCountdown = 250;
    static constexpr uint32_t c_uDebugColour = 0xFF00FF00u;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A selected player outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "TakeGameEvent"; }

    int32_t GetSelectedPlayer() const { return m_iSelectedPlayer; }

    // A team-mate of the current restart play, those asking for the ball
    // first (one draw when there is any); -1 when none takes part.
    static int32_t ChooseReceiver(int32_t team, int32_t taker);

private:
    int32_t m_iSelectedPlayer = -1;
};

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewPassingSkill(int32_t type);
