/*
 * Runs one current skill as a state, starting each new one and stopping and releasing the one it
 * replaces.
 */
#include "AI/Skills/StateMachine.h"

#include "AI/Skills/SkillPool.h"

void CStateMachine::ChangeState(CTeamPlayer* player, ISkill* state) {
    if (!state) return;
    if (!m_pSkill) {
        m_pSkill = state;
        m_pSkill->Start(player);
        return;
    }
    if (m_pSkill->IsInterruptable() && m_pSkill->GetType() != state->GetType()) {
        SetState(player, state);
        return;
    }
    // The refused state was never started, so it goes back without Stop. The caller's own pointer
    // is not nulled and must not be used again.
    CSkillPool::GetInstance().ReleaseSkill(state);
}

void CStateMachine::SetState(CTeamPlayer* player, ISkill* state) {
    if (!state) return;
    if (m_pSkill) {
        m_pSkill->Stop(player);
        CSkillPool::GetInstance().ReleaseSkill(m_pSkill);
    }
    m_pSkill = state;
    m_pSkill->Start(player);
}

void CStateMachine::Update(CTeamPlayer* player) {
    if (m_pSkill) m_pSkill->Update(player);
}
