// The skill family's names and compare lines, the pool and the state machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Skills/DummySkill.h"
#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/StateMachine.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "AI/Skills/ProbeSkill.h"

namespace {

struct CompareLines {
    CompareLines() {
        SetSnapShotCompareSink([](const char* line, void* self) { static_cast<CompareLines*>(self)->lines.push_back(line); },
                               this);
    }
    ~CompareLines() { SetSnapShotCompareSink(nullptr, nullptr); }
    std::vector<std::string> lines;
};

TEST(SkillTypeNameTest, NamesByIdWithTheSharedAndUnknownOnes) {
    const struct {
        int32_t type;
        const char* name;
    } cases[] = {
        {0, "WaitAndTrackBall"},    {7, "InterceptBall"},     {13, "InterceptBall"},
        {31, "InterceptBall"},      {4, "MoveToStrategicPosition"}, {15, "MoveToStrategicPosition"},
        {8, "DummySkill"},          {28, "DummySkill"},       {5, "MoveToPosition"},
        {29, "MoveToPosition"},     {16, "UNKNOWN SKILL"},    {37, "UNKNOWN SKILL"},
        {-1, "UNKNOWN SKILL"},      {36, "InterceptBallAfterSwitch"}, {34, "MoveOutOfGKProtectionZone"},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetSkillTypeName(c.type), c.name) << c.type;
}

TEST(SkillCompareTest, LineFormsOfTheFamily) {
    CSkillHA_MoveOutOfGKProtectionZone stored;
    stored.Reset();
    stored.SetTarget(nullptr, {100.0f, -25.5f, 40.0f});
    CRobustSnapshot s;
    s.Reset();
    stored.Write(s);

    CSkillHA_MoveOutOfGKProtectionZone current = stored;
    current.m_bIsFinished = true;
    current.SetTarget(nullptr, {1.0f, 2.0f, 0.0f});
    CompareLines out;
    s.ResetReadPosition();
    EXPECT_FALSE(current.Compare(s, ""));
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], "   <skill data> m_bIsFinished true!=false");
    EXPECT_EQ(out.lines[1], "   <skill data> m_vTarget [(1.00, 2.00, 0.00) != (100.00, -25.50, 0.00)]");
    EXPECT_TRUE(s.IsFullyRead());

    // Written and read back, a skill compares equal and prints nothing.
    CSkillHA_MoveOutOfGKProtectionZone back;
    s.ResetReadPosition();
    back.Read(s);
    s.ResetReadPosition();
    out.lines.clear();
    EXPECT_TRUE(back.Compare(s, ""));
    EXPECT_TRUE(out.lines.empty());
    EXPECT_TRUE(back.IsSame(stored));
    back.SetTarget(nullptr, {100.0f, -25.25f, 0.0f});
    EXPECT_FALSE(back.IsSame(stored)) << "the zone skill's sameness includes its target";
}

class SkillPoolTest : public ::testing::Test {
protected:
    CSkillPool pool; // a pool of the case's own; the process's one is not touched
    ~SkillPoolTest() override { pool.Clear(); }
};

TEST_F(SkillPoolTest, TheBuildAddsTheBuiltClassesRowsFree) {
    pool.Build();
    const struct {
        int32_t type;
        size_t copies;
    } rows[] = {{eSkill_MoveToPosition, 16},          {eSkill_DribbleToPosition, 4},
                {eSkill_MoveToStrategicPosition, 16}, {eSkill_WaitAndTrackBall, 16},
                {eSkill_DummySkill, 16},              {eSkill_GetInShootingPos, 8},
                {eSkill_MoveToRandomPitchPosition, 16}, {eSkill_KeepGoodPosition, 4},
                {eSkill_JostleForPosition, 16},       {eSkillHA_MoveOutOfGKProtectionZone, 8}};
    size_t total = 0;
    for (const auto& r : rows) {
        ASSERT_EQ(pool.List(r.type).size(), r.copies) << r.type;
        for (const CSkillPool::SEntry& e : pool.List(r.type)) {
            EXPECT_FALSE(e.m_bInUse);
            EXPECT_EQ(e.m_iOwner, -1);
            EXPECT_EQ(e.m_pPooledSkill->GetType(), r.type);
        }
    }
    for (int32_t t = 0; t < eSkill_NumberOf; ++t) total += pool.List(t).size();
    EXPECT_EQ(total, 120u);
    // Types without skills, and ids outside the table, hand out nothing.
    for (int32_t t : {-1, 7, 13, 15, 16, 19, 30, 35, 37}) {
        EXPECT_EQ(pool.AcquireSkill(t), nullptr) << t;
        EXPECT_FALSE(pool.CanHandOut(t)) << t;
    }
}

TEST_F(SkillPoolTest, AnExhaustedTypeGrowsByAResetCloneOfItsFirst) {
    CProbeA prototype;
    pool.AddClones(prototype, 16);
    pool.AddClones(prototype, 0);
    std::vector<ISkill*> out;
    for (int32_t i = 0; i < 16; ++i) out.push_back(pool.AcquireSkill(eSkill_Unused13));
    // The first skill is in the middle of something when the type runs out.
    auto* first = static_cast<CProbeA*>(out[0]);
    first->m_iValue = 77;
    first->m_bIsFinished = true;
    ISkill* grown = pool.AcquireSkill(eSkill_Unused13);
    ASSERT_NE(grown, nullptr);
    for (ISkill* s : out) EXPECT_NE(s, grown);
    ASSERT_EQ(pool.List(eSkill_Unused13).size(), 17u);
    for (const CSkillPool::SEntry& e : pool.List(eSkill_Unused13)) EXPECT_TRUE(e.m_bInUse);
    EXPECT_EQ(static_cast<CProbeA*>(grown)->m_iValue, 0) << "handed out reset, not in the first one's state";
    EXPECT_FALSE(grown->m_bIsFinished);

    // Released and acquired again: the same object, reset once more.
    ISkill* again = out[5];
    static_cast<CProbeA*>(again)->m_iValue = 3;
    const int32_t resets = static_cast<CProbeA*>(again)->m_Counts.iResets;
    pool.ReleaseSkill(out[5]);
    EXPECT_EQ(out[5], nullptr);
    EXPECT_EQ(pool.AcquireSkill(eSkill_Unused13), again);
    EXPECT_EQ(static_cast<CProbeA*>(again)->m_iValue, 0);
    EXPECT_EQ(static_cast<CProbeA*>(again)->m_Counts.iResets, resets + 1);
    EXPECT_EQ(pool.List(eSkill_Unused13).size(), 17u) << "a free entry is used before growing";
}

TEST_F(SkillPoolTest, OwnersAreRecordedPerEntryAndClearedOnRelease) {
    pool.Build();
    ISkill* a = pool.AcquireSkill(eSkill_DummySkill);
    ISkill* b = pool.AcquireSkill(eSkill_DummySkill);
    pool.SetOwner(SkillOwnerKey(1, 4), a);
    pool.SetOwner(SkillOwnerKey(0, 2), b);
    EXPECT_EQ(pool.FindEntry(a)->m_iOwner, 9);
    EXPECT_EQ(pool.FindEntry(b)->m_iOwner, 4);
    pool.ReleaseSkill(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(pool.List(eSkill_DummySkill)[0].m_iOwner, -1);
    EXPECT_FALSE(pool.List(eSkill_DummySkill)[0].m_bInUse);
    EXPECT_EQ(pool.FindEntry(b)->m_iOwner, 4);

    // A skill the pool does not hold: nothing changes, the pointer stays.
    CSkill_DummySkill outsider;
    ISkill* p = &outsider;
    pool.SetOwner(3, p);
    pool.ReleaseSkill(p);
    EXPECT_EQ(p, &outsider);
    EXPECT_EQ(pool.FindEntry(p), nullptr);
}

class StateMachineTest : public SkillPoolTest {};

TEST_F(StateMachineTest, GuardedAndForcedChanges) {
    CProbeA protoA;
    CProbeB protoB;
    pool.AddClones(protoA, 4);
    pool.AddClones(protoB, 4);
    // The machine hands states back to the process's pool: its states here
    // come from that pool too.
    CSkillPool& shared = CSkillPool::GetInstance();
    shared.AddClones(protoA, 4);
    shared.AddClones(protoB, 4);
    auto count = [&](int32_t type) {
        int32_t n = 0;
        for (const CSkillPool::SEntry& e : shared.List(type)) n += e.m_bInUse ? 1 : 0;
        return n;
    };
    // Repeated runs of the case share the process's pool.
    const int32_t baseA = count(eSkill_Unused13), baseB = count(eSkill_Unused15);
    auto inUse = [&](int32_t type) { return count(type) - (type == eSkill_Unused13 ? baseA : baseB); };

    // Pooled skills are reused: each count from this case on.
    auto acquire = [&](int32_t type) {
        ISkill* s = shared.AcquireSkill(type);
        if (type == eSkill_Unused13) static_cast<CProbeA*>(s)->m_Counts = {};
        else static_cast<CProbeB*>(s)->m_Counts = {};
        return s;
    };
    CStateMachine machine;
    machine.Update(nullptr); // no state: nothing
    auto* first = static_cast<CProbeA*>(acquire(eSkill_Unused13));
    machine.ChangeState(nullptr, first);
    EXPECT_EQ(machine.CurrentState(), first);
    EXPECT_EQ(first->m_Counts.iStarts, 1);

    // The same type: the offered state goes back, the current one runs on.
    ISkill* sameType = acquire(eSkill_Unused13);
    machine.ChangeState(nullptr, sameType);
    EXPECT_EQ(machine.CurrentState(), first);
    EXPECT_EQ(first->m_Counts.iStarts, 1);
    EXPECT_EQ(first->m_Counts.iStops, 0);
    EXPECT_EQ(inUse(eSkill_Unused13), 1);

    // Not interruptable: refused by the guarded change, taken by the forced.
    first->SetUninterruptable();
    machine.ChangeState(nullptr, acquire(eSkill_Unused15));
    EXPECT_EQ(machine.CurrentState(), first);
    EXPECT_EQ(inUse(eSkill_Unused15), 0);
    auto* forced = static_cast<CProbeB*>(acquire(eSkill_Unused15));
    machine.SetState(nullptr, forced);
    EXPECT_EQ(machine.CurrentState(), forced);
    EXPECT_EQ(first->m_Counts.iStops, 1);
    EXPECT_EQ(forced->m_Counts.iStarts, 1);
    EXPECT_EQ(inUse(eSkill_Unused13), 0);

    // Interruptable and of another type: stopped, released, replaced.
    auto* next = static_cast<CProbeA*>(acquire(eSkill_Unused13));
    machine.ChangeState(nullptr, next);
    EXPECT_EQ(machine.CurrentState(), next);
    EXPECT_EQ(forced->m_Counts.iStops, 1);
    EXPECT_EQ(inUse(eSkill_Unused15), 0);
    machine.Update(nullptr);
    EXPECT_EQ(next->m_Counts.iUpdates, 1);

    // A copy of a machine starts without a state.
    CStateMachine copy(machine);
    EXPECT_EQ(copy.CurrentState(), nullptr);
    ISkill* done = next;
    shared.ReleaseSkill(done);
}

} // namespace
