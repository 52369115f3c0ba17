#pragma once
// Small skills in the pool's places 7 (intercept), 21 (pass to chosen
// team-mates) and 22 (wait for the pass) until their classes come: each
// completes when the case says so, carries a value of its own state, and the
// pass keeps what the set-play queue wrote into it.
#include <cstdint>

#include "AI/Skills/PassBallToPlayersSetUp.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"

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
class CWaitForPassStub : public TSetPlayStub<CWaitForPassStub, eSkill_WaitForBallToBePassed, 5> {};

class CPassToPlayersStub : public TSetPlayStub<CPassToPlayersStub, eSkill_PassBallToPlayers, 5>,
                           public IPassBallToPlayersSetUp {
public:
    using Base = TSetPlayStub<CPassToPlayersStub, eSkill_PassBallToPlayers, 5>;
    void Reset() override {
        Base::Reset();
        m_uReceivers = 0;
        m_iPassType = 0;
    }
    void Write(CRobustSnapshot& s) override {
        Base::Write(s);
        s.WriteInt((int32_t)m_uReceivers);
        s.WriteInt(m_iPassType);
    }
    void Read(CRobustSnapshot& s) override {
        Base::Read(s);
        int32_t bits = 0;
        s.ReadInt(bits);
        m_uReceivers = (uint32_t)bits;
        s.ReadInt(m_iPassType);
    }
    bool Compare(CRobustSnapshot& s, const char* prefix) override {
        const bool base = Base::Compare(s, prefix);
        const bool bits = CompareSkillInt(s, (int32_t)m_uReceivers, "   <skill data> m_PotentialReceivers ", " != ");
        const bool pass = CompareSkillInt(s, m_iPassType, "   <skill data> m_ePassType ", " != ");
        return base && bits && pass;
    }
    void ClearPotentialReceivers() override { m_uReceivers = 0; }
    void AddPotentialReceiver(int32_t player) override { m_uReceivers |= 1u << player; }
    void SetPassType(int32_t passType) override { m_iPassType = passType; }

    uint32_t m_uReceivers = 0;
    int32_t m_iPassType = 0;
};

// Each stub goes in only where the pool has no skill of its type yet.
inline void RegisterSetPlayStubSkills() {
    CSkillPool& pool = CSkillPool::GetInstance();
    if (!pool.CanHandOut(eSkill_InterceptBall)) pool.AddClones(CInterceptStub(), 16);
    if (!pool.CanHandOut(eSkill_PassBallToPlayers)) pool.AddClones(CPassToPlayersStub(), 16);
    if (!pool.CanHandOut(eSkill_WaitForBallToBePassed)) pool.AddClones(CWaitForPassStub(), 16);
}

// Completes an interception, the stub by its flag, the real skill (done once
// its player has the ball) by giving him the ball.
inline void CompleteIntercept(ISkill* skill, int32_t team, int32_t player) {
    if (auto* stub = dynamic_cast<CInterceptStub*>(skill)) {
        stub->m_bCompleted = true;
        return;
    }
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.m_iPlayerWithBall = player;
}
