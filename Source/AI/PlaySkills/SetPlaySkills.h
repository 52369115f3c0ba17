#pragma once
// The keeper's distribution from his hands (and his aim at a goal kick) and
// the steps of a computer team's set play: pass to one of a few chosen
// team-mates, wait for the pass, end the play.
#include <cstdint>
#include <string>

#include "AI/Skills/PassBallToPlayersSetUp.h"
#include "AI/Skills/Skill.h"

// The keeper walks into a good spot of his area, picks a receiver and throws
// or kicks to him, or into space after a fruitless search; at a goal kick he
// only aims. It never finishes: the tend-goal skill leaves it once the ball
// has left his hands.
class CSkill_PutBallBackInPlay : public TSkill<CSkill_PutBallBackInPlay, eSkill_PutBallBackInPlay> {
public:
    static constexpr int32_t c_iMaxReceiverDraws = 30;
    static constexpr int32_t c_iMaxSpaceDraws = 50;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A receiver outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "Skill_PutBallBackInPlay"; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    // A player 1..4 of the keeper's team (the local human's in boot camp);
    // -1 when none is suitable.
    int32_t SelectReceiver(CTeamPlayer* keeper) const;
    bool IsSuitableReceiver(CTeamPlayer* keeper, int32_t receiver) const;
    // Near the halfway line in the team's own half, where team-mates are
    // nearer than opponents; the last one drawn when none is.
    static QvVec3 GetSpaceTarget(int32_t team);

    int32_t m_iReceiver = -1;
    QvVec3 m_vKickTarget = {0.0f, 0.0f, 0.0f};
    bool m_bHasPassOutStarted = false;
    int32_t m_iNumFramesSearchedForReceiverAtCurrentPos = 0;
    // Fixed: set at construction, copied by the clone, kept by Reset.
    int32_t m_iSearchLimit = 100;
    float m_fThrowRange = 2743.2f; // 30 yards
    std::string m_sStateText;

private:
    void DistributeFromHands(CTeamPlayer* keeper);
    void ChooseReceiverAndPass(CTeamPlayer* keeper);
    void UpdateTarget(CTeamPlayer* keeper);
    void KickOut(CTeamPlayer* keeper);
    void AimGoalKick(CTeamPlayer* keeper);
};

class CSkill_PassBallToPlayers : public TSkill<CSkill_PassBallToPlayers, eSkill_PassBallToPlayers>,
                                 public IPassBallToPlayersSetUp {
public:
    // The bits of players 1 to 4.
    static constexpr int32_t c_iReceiverBits = 0x1E;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A receiver outside -1..4 or receiver bits outside 0..30 refuse the
    // record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override { m_ePassType = 0; }
    const char* GetName() const override { return "PassBallToPlayers"; }
    bool HasCompleted(CTeamPlayer*) override { return m_bHasTerminated; }
    // Only once the pass is over.
    bool IsInterruptable() const override { return m_bIsFinished; }

    void ClearPotentialReceivers() override { m_PotentialReceivers = 0; }
    // Players outside 1..4 are not taken.
    void AddPotentialReceiver(int32_t player) override;
    void SetPassType(int32_t passType) override { m_ePassType = passType; }

    uint8_t m_PotentialReceivers = 0;
    int32_t m_iSelectedReceiver = -1;
    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
    int32_t m_ePassType = 0; // 0 none, 1 to the receiver, 2 leading him
    bool m_bBallHasBeenKicked = false;
    bool m_bHasTerminated = false;
};

// Turns to the ball until the blackboard names him the receiver of a pass.
class CSkill_WaitForBallToBePassed
    : public TPlainSkill<CSkill_WaitForBallToBePassed, eSkill_WaitForBallToBePassed, false> {
public:
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer*) override { ResetBase(false); }
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "WaitForBallToBePassed"; }
    bool HasCompleted(CTeamPlayer* player) override;
};

// Ends the team's set play on its first update.
class CSkill_TerminateSetPlay : public TSkill<CSkill_TerminateSetPlay, eSkill_TerminateSetPlay> {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer*) override {}
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "TerminateSetPlay"; }
    bool HasCompleted(CTeamPlayer*) override { return m_bTerminated; }

    bool m_bTerminated = false;
};

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewSetPlaySkill(int32_t type);
