#include "AI/zones/SkillSeam.h"

CSkillPool SkillPool;

namespace {
CTeamPlayer s_TeamPlayers[2][5];
CTeamPlayer s_Dummy; // what an index out of range reads and writes
} // namespace

CSkill* CSkillPool::AcquireSkill(int32_t type) {
    for (CSkill& s : m_Skills) {
        if (s.m_bIsInUse) continue;
        s = CSkill();
        s.m_eType = type;
        s.m_bIsInUse = true;
        return &s;
    }
    return nullptr;
}

void CSkillPool::ReleaseSkill(CSkill* skill) {
    if (skill) *skill = CSkill();
}

void CSkillPool::Reset() {
    for (CSkill& s : m_Skills) s = CSkill();
}

int32_t CSkillPool::NumInUse() const {
    int32_t n = 0;
    for (const CSkill& s : m_Skills) n += s.m_bIsInUse ? 1 : 0;
    return n;
}

void CTeamPlayer::AssignSkill(CSkill* skill) {
    if (m_pSkill && m_pSkill != skill) SkillPool.ReleaseSkill(m_pSkill);
    m_pSkill = skill;
}

CTeamPlayer& TeamPlayer(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) {
        s_Dummy.FinishSkill();
        return s_Dummy;
    }
    return s_TeamPlayers[team][player];
}

void ResetTeamPlayerSkills() {
    for (auto& team : s_TeamPlayers)
        for (CTeamPlayer& p : team) p = CTeamPlayer();
    SkillPool.Reset();
}
