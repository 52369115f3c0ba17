/*
 * Keeps a list of ready-made skills for each type and lends them out. Build fills the lists from
 * prototypes; after that AcquireSkill marks an entry as used, SetOwner may record who runs it, and
 * ReleaseSkill frees it again. The objects stay in their lists throughout, so a borrower holds a
 * plain pointer and must not delete it. Snapshot readers get a checked type id from ReadStoredType
 * before they acquire or skip the skill stored behind it.
 */
#include "AI/Skills/SkillPool.h"

#include <memory>
#include <stdexcept>

#include "AI/Skills/DummySkill.h"
#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/PositioningSkills.h"
#include "AI/Skills/AINeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

CSkillPool& CSkillPool::GetInstance() {
    // Never destroyed: team players may hand skills back while globals are
    // torn down at exit. Clear frees the skills themselves.
    static CSkillPool* s_pPool = new CSkillPool();
    return *s_pPool;
}

namespace {

// The copies are a starting stock, not a limit: with 4 ShootBallAtGoal skills in use, a fifth
// request adds a fifth to the list.
struct SRow {
    int32_t iType;
    int32_t iCopies;
};

// The table, in the order the rows are added.
constexpr SRow c_aRows[] = {
    {eSkill_InterceptBall, 8},
    {eSkill_PassBall, 8},
    {eSkill_MarkPlayer, 16},
    {eSkill_MoveToPosition, 16},
    {eSkill_DribbleToPosition, 4},
    {eSkill_MoveToStrategicPosition, 16},
    {eSkill_ShootBallAtGoal, 4},
    {eSkill_TackleOpponent, 16},
    {eSkill_WaitAndTrackBall, 16},
    {eSkill_ClearBall, 4},
    {eSkill_CrossBall, 4},
    {eSkill_DummySkill, 16},
    {eSkill_GetInShootingPos, 8},
    {eSkill_MoveToRandomPitchPosition, 16},
    {eSkillGK_TendGoal, 4},
    {eSkill_PutBallBackInPlay, 4},
    {eSkillGK_SaveBall, 4},
    {eSkill_KeepGoodPosition, 4},
    {eSkillGK_AnimatedBallBehindDefense, 4},
    {eSkillGK_PickUpBall, 4},
    {eSkill_PassBallToPlayers, 16},
    {eSkill_WaitForBallToBePassed, 16},
    {eSkill_TerminateSetPlay, 16},
    {eSkill_TakeGameEvent, 4},
    {eSkill_JostleForPosition, 16},
    {eSkillHA_DummySkill, 16},
    {eSkillHA_InterceptBall, 8},
    {eSkillHA_InterceptBallAfterPlayerSwitch, 8},
    {eSkillHA_MoveToPosition, 16},
    {eSkillHA_MoveOutOfGKProtectionZone, 8},
    {eSkillHA_QuickKickBall, 8},
    {eSkillHA_QuickTackle, 8},
};

// The classes of this library; the others come from the prototype seam.
std::unique_ptr<ISkill> NewPrototype(int32_t type) {
    switch (type) {
    case eSkill_MoveToPosition: return std::make_unique<CSkill_MoveToPosition>();
    case eSkill_DribbleToPosition: return std::make_unique<CSkill_DribbleToPosition>();
    case eSkill_MoveToStrategicPosition: return std::make_unique<CSkill_MoveToStrategicPosition>();
    case eSkill_WaitAndTrackBall: return std::make_unique<CSkill_WaitAndTrackBall>();
    case eSkill_DummySkill: return std::make_unique<CSkill_DummySkill>();
    case eSkill_GetInShootingPos: return std::make_unique<CSkill_GetInShootingPos>();
    case eSkill_MoveToRandomPitchPosition: return std::make_unique<CSkill_MoveToRandomPitchPosition>();
    case eSkill_KeepGoodPosition: return std::make_unique<CSkill_KeepGoodPosition>();
    case eSkill_JostleForPosition: return std::make_unique<CSkill_JostleForPosition>();
    case eSkillHA_MoveOutOfGKProtectionZone: return std::make_unique<CSkillHA_MoveOutOfGKProtectionZone>();
    // The unique_ptr takes ownership of what the seam returns; a null result leaves the type
    // without skills.
    default: return std::unique_ptr<ISkill>(AINeighbours.NewSkillPrototype(type));
    }
}

} // namespace

void CSkillPool::Build() {
    // Appends to whatever the lists hold, so a second call without Clear would double the stock.
    for (const SRow& row : c_aRows) {
        // Only clones enter the pool; the prototype is deleted at the end of each pass.
        const std::unique_ptr<ISkill> prototype = NewPrototype(row.iType);
        // A prototype of another type would land in another list.
        if (prototype && prototype->GetType() == row.iType) AddClones(*prototype, row.iCopies);
    }
}

void CSkillPool::AddClones(const ISkill& prototype, int32_t count) {
    const int32_t type = prototype.GetType();
    if (type < 0 || type >= eSkill_NumberOf) return;
    for (int32_t i = 0; i < count; ++i) m_SkillLists[type].push_back({false, prototype.Clone(), -1});
}

void CSkillPool::Clear() {
    // Skills in use are deleted as well, so holders must have let go of their pointers before this
    // runs.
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
    // The first skill is in use here and carries its holder's state, which the clone copies; hence
    // the reset. Growing the list may move the entries, but not the skills they point to, so
    // pointers already handed out stay valid, while an SEntry pointer may not.
    ISkill* clone = list.front().m_pPooledSkill->Clone();
    clone->Reset();
    list.push_back({true, clone, -1});
    return clone;
}

// Looks only in the list of the skill's own type and matches by address, so an equal copy made
// with Clone is not found. The skill must still exist, since its type is asked first.
CSkillPool::SEntry* CSkillPool::Find(const ISkill* skill) {
    if (!skill) return nullptr;
    const int32_t type = skill->GetType();
    if (type < 0 || type >= eSkill_NumberOf) return nullptr;
    for (SEntry& e : m_SkillLists[type])
        if (e.m_pPooledSkill == skill) return &e;
    return nullptr;
}

const CSkillPool::SEntry* CSkillPool::FindEntry(const ISkill* skill) const {
    // The cast is harmless because Find changes nothing, and the caller gets the entry back as
    // const.
    return const_cast<CSkillPool*>(this)->Find(skill);
}

// The skill is neither stopped nor reset here: Stop is up to the holder, and old values remain
// until the next AcquireSkill. Only the pointer passed in is nulled, not other copies of it.
void CSkillPool::ReleaseSkill(ISkill*& skill) {
    SEntry* e = Find(skill);
    if (!e) return;
    e->m_iOwner = -1;
    e->m_bInUse = false;
    skill = nullptr;
}

void CSkillPool::SetOwner(int32_t owner, const ISkill* skill) {
    // The owner is a key from SkillOwnerKey, for example team 1 and player 5 give 11. It does not
    // affect whether the entry counts as free.
    if (SEntry* e = Find(skill)) e->m_iOwner = owner;
}

bool CSkillPool::CanHandOut(int32_t type) const {
    return type >= 0 && type < eSkill_NumberOf && !m_SkillLists[type].empty();
}

const std::vector<CSkillPool::SEntry>& CSkillPool::List(int32_t type) const {
    // Gives an id outside the range a lasting empty list, so the returned reference is valid for
    // any argument.
    static const std::vector<SEntry> s_Empty;
    return type >= 0 && type < eSkill_NumberOf ? m_SkillLists[type] : s_Empty;
}

int32_t CSkillPool::ReadStoredType(CRobustSnapshot& snapshot, const char* holder, bool noneAllowed) {
    int32_t type = eSkill_None;
    // The lower bound is -1 where a holder may be without a skill and 0 otherwise; the upper bound
    // is 36.
    snapshot.ReadInt(type, noneAllowed ? eSkill_None : 0, eSkill_NumberOf - 1);
    if (type != eSkill_None && !CanHandOut(type)) {
        GameAssertFailed("Source\\AI\\Skills\\SkillPool", __LINE__, "CanHandOut(type)",
                         "[%s] stored skill type %d has no skills!", holder, type);
        // Without a skill of that type nothing can tell how much data follows, so reading on would
        // misplace every later value.
        throw std::runtime_error("<CSkillPool>: stored skill type the pool cannot hand out");
    }
    return type;
}

void CSkillPool::SkipStoredSkill(CRobustSnapshot& snapshot, int32_t type) {
    ISkill* temp = AcquireSkill(type);
    // Nothing is read in this case, so the type should be one that ReadStoredType has accepted,
    // and not -1.
    if (!temp) return;
    temp->Read(snapshot);
    // Drops the values just read, so the free entry does not keep them.
    temp->Reset();
    ReleaseSkill(temp);
}
