#pragma once
// The skills that win or guard the ball: the tackle, the marking and the
// interception (types 1, 6, 7).
#include <cstdint>

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillSetUps.h"

class CTeamPlayer;

// Chases the ball holder while he is his team's fastest to the ball and
// tackles him, sliding or with the foot.
class CSkill_TackleOpponent : public TSkill<CSkill_TackleOpponent, eSkill_TackleOpponent> {
public:
    enum ETackleType : int32_t { eTackle_None = -1, eTackle_Slide = 0, eTackle_FootIn = 1 };

    static constexpr float c_fSlideChance = 0.35f;
    static constexpr float c_fReturnChance = 0.2f;
    static constexpr float c_fSlideRangeSq = 40000.0f; // 200
    static constexpr float c_fFootInRangeSq = 9025.0f; // 95

    void Reset() override;
    // Without an opponent the stored team and player are -1 (none).
    void Write(CRobustSnapshot& snapshot) override;
    // A team outside -1..1 or a player outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    bool IsInterruptable() const override { return m_bIsFinished; }
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "TackleOpponent"; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    CTeamPlayer* GetOpponent() const { return m_pOpponent; }
    int32_t GetTackleType() const { return m_eTackleType; }
    const QvVec3& GetTackleTarget() const { return m_vTackleTarget; }
    bool IsSlideTackleStarted() const { return m_bSlideTackleStarted; }
    bool IsReturningToPosition() const { return m_bReturnToPosition; }

private:
    void UpdateSlide(CTeamPlayer* player, const QvVec3& interceptPos);
    void UpdateFootIn(CTeamPlayer* player, const QvVec3& interceptPos);

    CTeamPlayer* m_pOpponent = nullptr;
    int32_t m_eTackleType = eTackle_None;
    QvVec3 m_vTackleTarget = {-99999.0f, -99999.0f, -99999.0f};
    bool m_bSlideTackleStarted = false;
    bool m_bReturnToPosition = false;
};

// Keeps to an opponent (a potential receiver, or the ball carrier) and
// claims him on the blackboard; never finishes by itself.
class CSkill_MarkPlayer : public TSkill<CSkill_MarkPlayer, eSkill_MarkPlayer>, public IMarkPlayerSetUp {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // An opponent outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    // Releases the opponent's claim, whoever made it.
    void Stop(CTeamPlayer* player) override;
    const char* GetName() const override { return "MarkPlayer"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
    bool IsSame(const ISkill& other) const override;

    void SetOpponent(int32_t opponent) override { m_iOpponentID = opponent; }
    int32_t GetOpponent() const { return m_iOpponentID; }

private:
    int32_t m_iOpponentID = -1;
};

// Runs to the ball (or waits for a pass at its target) and plays it on
// arrival: a clearance near his own goal, now and then a first-time shot,
// else the dribble.
class CSkill_InterceptBall : public TSkill<CSkill_InterceptBall, eSkill_InterceptBall> {
public:
    static constexpr int32_t c_iClearanceFrames = 20;
    static constexpr float c_fOwnGoalRangeSq = 3344509.5f; // 20 yards
    static constexpr float c_fOpponentNearSq = 836127.4f; // 10 yards
    static constexpr float c_fClearanceHalfWidth = 914.4f; // x about the centre spot
    static constexpr float c_fClearanceHalfLength = 1828.8f; // y about the centre spot
    static constexpr float c_fShotChance = 0.2f;
    static constexpr int32_t c_iFramesAheadOfOpponents = 5;
    static constexpr float c_fMovingBallSpeed = 2.0f;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "InterceptBall"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
    bool HasCompleted(CTeamPlayer* player) override;
    int32_t GetPriority() const override { return 10; }

    bool IsSteeringToPursueBall() const { return m_bSteerToPursueBall; }
    // The kick reaches the receiver ahead of the opponents' fastest player.
    static bool IsPassAheadOfOpponents(int32_t team);

private:
    void TrackBall(CTeamPlayer* player);
    void ReceivePass(CTeamPlayer* player);
    void PlayBallOnArrival(CTeamPlayer* player);
    bool ShouldClear(CTeamPlayer* player) const;

    bool m_bSteerToPursueBall = false;
};

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewDefendingSkill(int32_t type);
