/*
 * Keeps the current skill of ten AI players, two teams of five, over one shared pool of skill
 * slots. A player only points at a slot: AcquireSkill marks it used, AssignSkill hands it to a
 * player, and replacing or finishing it frees it. The snapshot functions walk the players team by
 * team in the same order and rebuild the pointers through the pool when reading.
 */
#include "AI/zones/SkillSeam.h"

#include <cstdio>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CSkillPool SkillPool;

namespace {
CTeamPlayer s_TeamPlayers[2][5];
CTeamPlayer s_Dummy; // what an index out of range reads and writes
} // namespace

// Takes the first free slot and resets it before use, so the target starts at (0, 0, 0). The type
// is stored unchecked.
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

// Resetting the slot clears its in-use flag, which is what frees it; null is ignored.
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
    // Assigning the skill already held must not release it, or the player would keep a slot marked
    // free.
    if (m_pSkill && m_pSkill != skill) SkillPool.ReleaseSkill(m_pSkill);
    m_pSkill = skill;
}

CTeamPlayer& TeamPlayer(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) {
        // Empties the spare player on each such call, so a skill assigned to it earlier returns to
        // the pool and the caller sees none.
        s_Dummy.FinishSkill();
        return s_Dummy;
    }
    return s_TeamPlayers[team][player];
}

void ResetTeamPlayerSkills() {
    // Pointers are dropped without releasing because the whole pool is reset next; resetting only
    // the pool would leave players pointing at free slots.
    for (auto& team : s_TeamPlayers)
        for (CTeamPlayer& p : team) p = CTeamPlayer();
    SkillPool.Reset();
}

void WriteTeamPlayerSkills(CRobustSnapshot& snapshot) {
    for (const auto& team : s_TeamPlayers)
        for (const CTeamPlayer& p : team) {
            const CSkill* skill = p.CurrentSkill();
            snapshot.WriteInt(p.CurrentSkillType());
            const QvVec3 target = skill ? skill->m_vTarget : QvVec3{0.0f, 0.0f, 0.0f};
            snapshot.WriteVec3(target.x, target.y, target.z);
        }
}

// Read whole before anything changes: a refused record leaves the skills.
void ReadTeamPlayerSkills(CRobustSnapshot& snapshot) {
    int32_t types[2][5];
    QvVec3 targets[2][5];
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            types[t][p] = eSkill_None;
            snapshot.ReadInt(types[t][p]);
            snapshot.ReadVec3(targets[t][p]);
        }
    ResetTeamPlayerSkills();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (types[t][p] == eSkill_None) continue;
            CSkill* skill = SkillPool.AcquireSkill(types[t][p]);
            // Ten players cannot use up a pool of twenty that was just reset.
            if (!skill) continue;
            skill->m_vTarget = targets[t][p];
            s_TeamPlayers[t][p].AssignSkill(skill);
        }
}

bool CompareTeamPlayerSkills(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    char label[64];
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const CTeamPlayer& player = s_TeamPlayers[t][p];
            const CSkill* skill = player.CurrentSkill();
            const QvVec3 target = skill ? skill->m_vTarget : QvVec3{0.0f, 0.0f, 0.0f};
            std::snprintf(label, sizeof label, "TeamPlayer[%d][%d] skill type: ", (int)t, (int)p);
            // The call stands left of && so it runs even after an earlier mismatch.
            same = CompareSnapShotInt(snapshot, player.CurrentSkillType(), prefix, label) && same;
            std::snprintf(label, sizeof label, "TeamPlayer[%d][%d] skill target.x: ", (int)t, (int)p);
            same = CompareSnapShotFloat(snapshot, target.x, prefix, label) && same;
            std::snprintf(label, sizeof label, "TeamPlayer[%d][%d] skill target.y: ", (int)t, (int)p);
            same = CompareSnapShotFloat(snapshot, target.y, prefix, label) && same;
            std::snprintf(label, sizeof label, "TeamPlayer[%d][%d] skill target.z: ", (int)t, (int)p);
            same = CompareSnapShotFloat(snapshot, target.z, prefix, label) && same;
        }
    return same;
}
