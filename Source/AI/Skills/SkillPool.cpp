#include "AI/Skills/SkillPool.h"

#include <stdexcept>

#include "AI/Skills/DummySkill.h"
#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/PositioningSkills.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

CSkillPool& CSkillPool::GetInstance() {
    // Never destroyed: team players may hand skills back while globals are
    // torn down at exit. Clear frees the skills themselves.
    static CSkillPool* s_pPool = new CSkillPool();
    return *s_pPool;
}

namespace {

template <class Skill>
void AddRow(CSkillPool& pool, int32_t count) {
    const Skill prototype;
    pool.AddClones(prototype, count);
}

} // namespace

void CSkillPool::Build() {
    // The table's rows in order; the rows of classes not built yet come with
    // their skills.
    AddRow<CSkill_MoveToPosition>(*this, 16);
    AddRow<CSkill_DribbleToPosition>(*this, 4);
    AddRow<CSkill_MoveToStrategicPosition>(*this, 16);
    AddRow<CSkill_WaitAndTrackBall>(*this, 16);
    AddRow<CSkill_DummySkill>(*this, 16);
    AddRow<CSkill_GetInShootingPos>(*this, 8);
    AddRow<CSkill_MoveToRandomPitchPosition>(*this, 16);
    AddRow<CSkill_KeepGoodPosition>(*this, 4);
    AddRow<CSkill_JostleForPosition>(*this, 16);
    AddRow<CSkillHA_MoveOutOfGKProtectionZone>(*this, 8);
}

void CSkillPool::AddClones(const ISkill& prototype, int32_t count) {
    const int32_t type = prototype.GetType();
    if (type < 0 || type >= eSkill_NumberOf) return;
    for (int32_t i = 0; i < count; ++i) m_SkillLists[type].push_back({false, prototype.Clone(), -1});
}

void CSkillPool::Clear() {
    for (auto& list : m_SkillLists) {
        for (SEntry& e : list) delete e.m_pPooledSkill;
        list.clear();
    }
}

ISkill* CSkillPool::AcquireSkill(int32_t type) {
    if (!CanHandOut(type)) return nullptr;
    std::vector<SEntry>& list = m_SkillLists[type];
    for (SEntry& e : list) {
        if (e.m_bInUse) continue;
        e.m_bInUse = true;
        e.m_pPooledSkill->Reset();
        return e.m_pPooledSkill;
    }
    ISkill* clone = list.front().m_pPooledSkill->Clone();
    clone->Reset();
    list.push_back({true, clone, -1});
    return clone;
}

CSkillPool::SEntry* CSkillPool::Find(const ISkill* skill) {
    if (!skill) return nullptr;
    const int32_t type = skill->GetType();
    if (type < 0 || type >= eSkill_NumberOf) return nullptr;
    for (SEntry& e : m_SkillLists[type])
        if (e.m_pPooledSkill == skill) return &e;
    return nullptr;
}

const CSkillPool::SEntry* CSkillPool::FindEntry(const ISkill* skill) const {
    return const_cast<CSkillPool*>(this)->Find(skill);
}

void CSkillPool::ReleaseSkill(ISkill*& skill) {
    SEntry* e = Find(skill);
    if (!e) return;
    e->m_iOwner = -1;
    e->m_bInUse = false;
    skill = nullptr;
}

void CSkillPool::SetOwner(int32_t owner, const ISkill* skill) {
    if (SEntry* e = Find(skill)) e->m_iOwner = owner;
}

bool CSkillPool::CanHandOut(int32_t type) const {
    return type >= 0 && type < eSkill_NumberOf && !m_SkillLists[type].empty();
}

const std::vector<CSkillPool::SEntry>& CSkillPool::List(int32_t type) const {
    static const std::vector<SEntry> s_Empty;
    return type >= 0 && type < eSkill_NumberOf ? m_SkillLists[type] : s_Empty;
}

int32_t CSkillPool::ReadStoredType(CRobustSnapshot& snapshot, const char* holder) {
    int32_t type = eSkill_None;
    snapshot.ReadInt(type, 0, eSkill_NumberOf - 1);
    if (!CanHandOut(type)) {
        GameAssertFailed("Source\\AI\\Skills\\SkillPool", __LINE__, "CanHandOut(type)",
                         "[%s] stored skill type %d has no skills!", holder, type);
        throw std::runtime_error("<CSkillPool>: stored skill type the pool cannot hand out");
    }
    return type;
}

void CSkillPool::SkipStoredSkill(CRobustSnapshot& snapshot, int32_t type) {
    ISkill* temp = AcquireSkill(type);
    if (!temp) return;
    temp->Read(snapshot);
    temp->Reset();
    ReleaseSkill(temp);
}
