#pragma once
// The least of the AI skills that the zones need: a pool of skill objects and
// each AI player's current skill. A skill here is only its type and target;
// the skills that carry them out, and the rules that pick them, come with the
// AI. Nothing runs a skill yet, so an assigned one stays until it is replaced
// or finished by whoever carries it out.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

enum ESkillType : int32_t {
    eSkill_None = -1,
    eSkill_InterceptBall = 7,
    eSkill_PassBallToPlayers = 21,
    eSkill_WaitForBallToBePassed = 22,
    eSkill_MoveOutOfGKProtectionZone = 34,
};

struct CSkill {
    int32_t m_eType = eSkill_None; // ESkillType
    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
    bool m_bIsInUse = false;
};

class CSkillPool {
public:
    static constexpr int32_t c_iNumSkills = 20;

    // A free skill of the type, or null when every skill is in use.
    CSkill* AcquireSkill(int32_t type);
    void ReleaseSkill(CSkill* skill);
    // Every skill free.
    void Reset();
    int32_t NumInUse() const;

private:
    CSkill m_Skills[c_iNumSkills];
};

extern CSkillPool SkillPool;

// One AI-controlled footballer's side of the skills.
class CTeamPlayer {
public:
    // Replaces the current skill, which goes back to the pool.
    void AssignSkill(CSkill* skill);
    // The skill is done: back to the pool, no current skill.
    void FinishSkill() { AssignSkill(nullptr); }
    int32_t CurrentSkillType() const { return m_pSkill ? m_pSkill->m_eType : (int32_t)eSkill_None; }
    const CSkill* CurrentSkill() const { return m_pSkill; }

private:
    CSkill* m_pSkill = nullptr;
};

// The AI player of a slot; a spare one for indices out of range.
CTeamPlayer& TeamPlayer(int32_t team, int32_t player);
// No player has a skill and the pool is free.
void ResetTeamPlayerSkills();

// The players' skills travel in the state record with the zones' block, so
// a rollback gives back the skills assigned since: per player team-major the
// type (-1 none) and the target.
class CRobustSnapshot;
void WriteTeamPlayerSkills(CRobustSnapshot& snapshot);
void ReadTeamPlayerSkills(CRobustSnapshot& snapshot);
bool CompareTeamPlayerSkills(CRobustSnapshot& snapshot, const char* prefix);
