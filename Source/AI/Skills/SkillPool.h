#pragma once
// The only source of skill objects: a list per skill type id, filled once
// with copies of each built skill class; skills are handed out by type and
// taken back, so nothing is allocated while a match runs unless a type runs
// out. The pool is also the factory by type id for snapshot readers.
#include <cstdint>
#include <vector>

#include "AI/Skills/Skill.h"

class CRobustSnapshot;

class CSkillPool {
public:
    struct SEntry {
        bool m_bInUse;
        ISkill* m_pPooledSkill; // owned
        int32_t m_iOwner;       // team + 2 x player; -1 when free
    };

    // The one pool; it lives for the whole process.
    static CSkillPool& GetInstance();

    // Adds the copies of every built skill class, in the table's order.
    void Build();
    // Appends count clones of the prototype to its type's list.
    void AddClones(const ISkill& prototype, int32_t count);
    // Deletes every skill; every list empty.
    void Clear();

    // The first free skill of the type, reset; when all are in use, a new
    // clone of the first (reset too, so what is handed out never depends on
    // what an earlier holder left in it). Null for a type the pool cannot
    // hand out (outside 0..36, or a type with no built class).
    ISkill* AcquireSkill(int32_t type);
    // Frees the skill's entry and nulls the caller's pointer; a skill the
    // pool does not hold changes nothing.
    void ReleaseSkill(ISkill*& skill);
    void SetOwner(int32_t owner, const ISkill* skill);

    // Whether AcquireSkill can answer a skill of the type.
    bool CanHandOut(int32_t type) const;
    const std::vector<SEntry>& List(int32_t type) const;
    // Null for a skill the pool does not hold.
    const SEntry* FindEntry(const ISkill* skill) const;

    // A holder's stored skill type: one the pool cannot hand out comes from a
    // damaged record, which is reported in the holder's name and refused
    // (the read throws). Where noneAllowed, -1 is a holder without a skill.
    int32_t ReadStoredType(CRobustSnapshot& snapshot, const char* holder, bool noneAllowed = false);
    // Reads a stored skill of the type into a skill of the pool's and gives
    // it back, so that the values after it line up.
    void SkipStoredSkill(CRobustSnapshot& snapshot, int32_t type);

private:
    SEntry* Find(const ISkill* skill);

    std::vector<SEntry> m_SkillLists[eSkill_NumberOf];
};

// team + 2 x player, the key a team player records for the skill it runs.
inline int32_t SkillOwnerKey(int32_t team, int32_t player) { return team + 2 * player; }
