/*
 * Feeds one player a sequence of pooled skills and saves, restores and compares that sequence.
 * Push takes ownership of a skill; it ends when HandOutFront passes the skill to the owner or
 * Clear returns it to the pool. Update hands out the first skill on its first run and each later
 * one when the player's current skill has completed. In the record, each skill is its type
 * followed by its own data, and every reader must consume exactly that much.
 */
#include "AI/SetPlays/SetPlaySkillQueue.h"

#include <cstdio>

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

CSkillPool& Pool() { return CSkillPool::GetInstance(); }

// Every queued skill writes at least its type as an int, so a sound record
// never counts more skills than its store holds ints.
int32_t ReadCount(CRobustSnapshot& snapshot) {
    int32_t count = 0;
    snapshot.ReadInt(count, 0, snapshot.NumInts());
    return count;
}

int32_t ReadType(CRobustSnapshot& snapshot) { return Pool().ReadStoredType(snapshot, "CSetPlaySkillQueue"); }

} // namespace

void CSetPlaySkillQueue::Push(ISkill* skill) {
    if (skill) m_Skills.push_back(skill);
}

void CSetPlaySkillQueue::Clear() {
    for (ISkill*& skill : m_Skills) Pool().ReleaseSkill(skill);
    m_Skills.clear();
    m_bSetPlayStarted = false;
}

void CSetPlaySkillQueue::EndSetPlay() {
    Clear();
    if (m_pOwner) m_pOwner->AssignDefaultSKILL();
}

const ISkill* CSetPlaySkillQueue::Skill(int32_t index) const {
    return index >= 0 && index < NumSkills() ? m_Skills[(size_t)index] : nullptr;
}

// Needs a bound owner and at least one queued skill. The skill leaves the queue before it is
// assigned, so a later Clear cannot release a skill the player is running.
void CSetPlaySkillQueue::HandOutFront() {
    ISkill* skill = m_Skills.front();
    m_Skills.pop_front();
    m_pOwner->AssignSkill(skill);
}

// The last queued skill is handed out and then runs on its own: an emptied
// queue is not looked at again, so the fresh wait skill comes only when the
// last skill completes on the update that handed it out.
void CSetPlaySkillQueue::Update() {
    if (m_Skills.empty() || !m_pOwner) return;
    if (!m_bSetPlayStarted) {
        HandOutFront();
        m_bSetPlayStarted = true;
    }
    // Asked after the first hand-out, so a skill that is complete at once is replaced in the same
    // update. With A and B queued, one update can hand out both.
    ISkill* current = m_pOwner->GetCurrentSkill();
    if (!current || !current->HasCompleted(m_pOwner)) return;
    // The queue held something on entry, so it can be empty here only if this update handed out
    // the last skill.
    if (m_Skills.empty())
        m_pOwner->AssignSkill(Pool().AcquireSkill(eSkill_WaitAndTrackBall));
    else
        HandOutFront();
}

void CSetPlaySkillQueue::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteBool(m_bSetPlayStarted);
    snapshot.WriteInt(NumSkills());
    for (ISkill* skill : m_Skills) {
        // The type goes before the data because Read needs it to acquire the right skill before
        // that skill can read itself.
        snapshot.WriteInt(skill->GetType());
        skill->Write(snapshot);
    }
}

void CSetPlaySkillQueue::Read(CRobustSnapshot& snapshot) {
    // Releases the skills held so far; otherwise the restored ones would be appended behind them.
    Clear();
    snapshot.ReadBool(m_bSetPlayStarted);
    const int32_t count = ReadCount(snapshot);
    for (int32_t i = 0; i < count; ++i) {
        ISkill* skill = Pool().AcquireSkill(ReadType(snapshot));
        // Queued before its data is read, so the queue already owns the skill if the read throws.
        m_Skills.push_back(skill);
        skill->Read(snapshot);
    }
}

bool CSetPlaySkillQueue::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotBool(snapshot, m_bSetPlayStarted, prefix, "m_bSetPlayStarted: ");
    const int32_t count = ReadCount(snapshot);
    char line[160];
    if (count != NumSkills()) {
        std::snprintf(line, sizeof line, "num skills in SetPlaySkillQ Differ  %d != %d", NumSkills(), count);
        PrintSnapShotCompareLine(line);
        // Steps over the stored skills so that the next queue's compare starts at its own data.
        for (int32_t i = 0; i < count; ++i) Pool().SkipStoredSkill(snapshot, ReadType(snapshot));
        return false;
    }
    for (ISkill* skill : m_Skills) {
        const int32_t type = ReadType(snapshot);
        if (type != skill->GetType()) {
            std::snprintf(line, sizeof line, "<SkillQ>%s != %s", GetSkillTypeName(skill->GetType()),
                          GetSkillTypeName(type));
            PrintSnapShotCompareLine(line);
            // Skips by the stored type, not the queued one, because the stored type determines
            // what data follows.
            Pool().SkipStoredSkill(snapshot, type);
            same = false;
        } else if (!skill->Compare(snapshot, prefix)) {
            std::snprintf(line, sizeof line, "<SkillQ><skill-%s>", skill->GetName());
            PrintSnapShotCompareLine(line);
            same = false;
        }
    }
    return same;
}
