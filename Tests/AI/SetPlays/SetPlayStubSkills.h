#pragma once
// A small skill in the pool's place 7 (intercept) until its class comes: it
// completes when the case says so and carries a value of its own state. The
// set plays' pass and wait are the real classes.
#include <cstdint>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/PlaySkills/SetPlaySkills.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

template <class Derived, int32_t Type, int32_t Priority>
class TSetPlayStub : public TSkill<Derived, Type> {
public:
    void Reset() override {
        this->ResetBase(false);
        m_bCompleted = false;
        m_iValue = 0;
    }
    void Write(CRobustSnapshot& s) override {
        this->WriteBase(s);
        s.WriteBool(m_bCompleted);
        s.WriteInt(m_iValue);
    }
    void Read(CRobustSnapshot& s) override {
        this->ReadBase(s);
        s.ReadBool(m_bCompleted);
        s.ReadInt(m_iValue);
    }
    bool Compare(CRobustSnapshot& s, const char*) override {
        const bool base = this->CompareBase(s);
        const bool completed = CompareSkillBool(s, m_bCompleted, "   <skill data> m_bCompleted ");
        const bool value = CompareSkillInt(s, m_iValue, "   <skill data> m_iValue ", " != ");
        return base && completed && value;
    }
    void Start(CTeamPlayer*) override { ++m_iStarts; }
    void Update(CTeamPlayer*) override {}
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return GetSkillTypeName(Type); }
    bool HasCompleted(CTeamPlayer*) override { return m_bCompleted; }
    int32_t GetPriority() const override { return Priority; }

    bool m_bCompleted = false;
    int32_t m_iValue = 0;
    int32_t m_iStarts = 0;
};

class CInterceptStub : public TSetPlayStub<CInterceptStub, eSkill_InterceptBall, 10> {};

// What a set-play queue wrote into a queued or running pass.
inline const CSkill_PassBallToPlayers& PassSetUp(const ISkill* skill) {
    return dynamic_cast<const CSkill_PassBallToPlayers&>(*skill);
}

// Makes the skill answer HasCompleted for its owner, whichever class serves
// its type: the stub by its flag, the pass by its end, the wait by a pass to
// him on the blackboard, the intercept by the ball his (doing an action, so
// that no skill of his kicks it on).
inline void MakeSkillComplete(ISkill* skill, CTeamPlayer& owner) {
    if (auto* stub = dynamic_cast<CInterceptStub*>(skill)) {
        stub->m_bCompleted = true;
        return;
    }
    const int32_t team = owner.GetTeamID(), player = owner.GetPlayerID();
    switch (skill->GetType()) {
    case eSkill_PassBallToPlayers:
        static_cast<CSkill_PassBallToPlayers*>(skill)->m_bHasTerminated = true;
        break;
    case eSkill_WaitForBallToBePassed:
        CBlackboard::GetInstance().SetKickStarted(team, player == 1 ? 2 : 1, player, PlayerAnim.Pos(team, player),
                                                  0, 50);
        break;
    case eSkill_InterceptBall:
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.m_iPlayerWithBall = player;
        PlayerAnim.Inst(team, player).State = CPlayerAnim::eState_DoingAction;
        break;
    default:
        break;
    }
}

// Each stub goes in only where the pool has no skill of its type yet.
inline void RegisterSetPlayStubSkills() {
    CSkillPool& pool = CSkillPool::GetInstance();
    if (!pool.CanHandOut(eSkill_InterceptBall)) pool.AddClones(CInterceptStub(), 16);
}
