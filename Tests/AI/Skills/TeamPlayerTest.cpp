// The team player: skill arbitration, defaults and hand-over, the facing
// questions and its snapshot.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Skills/DummySkill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "AI/Skills/ProbeSkill.h"

namespace {

// Each test here runs against the process-wide skill pool, so the fixture builds that pool once
// and then swaps in its own sinks for asserts and compare lines. The sinks count into iAsserts and
// collect into lines through the fixture pointer, which lets a test check what was reported as
// well as what changed. Because pooled skills outlive a test and keep their counters, tests
// compare a counter with its earlier value instead of with a fixed number.
class TeamPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool s_bBuilt = false;
        // The suite set-up can run more than once in a process, for example when gtest repeats the
        // tests. Without this flag the shared pool would be built and filled with clones a second
        // time.
        if (s_bBuilt) return;
        CSkillPool& pool = CSkillPool::GetInstance();
        pool.Build();
        pool.AddClones(CProbeA(), 4);
        pool.AddClones(CProbeB(), 4);
        // The keeper's default type, whose class lives above this library.
        pool.AddClones(TProbeSkill<eSkillGK_TendGoal>(), 4);
        s_bBuilt = true;
    }
    // Both sinks get this fixture object as their context pointer. gtest makes a new fixture for
    // each test, so TearDown has to clear them, or a later report would write into a destroyed
    // object.
    void SetUp() override {
        SetGameAssertSink([](const char*, void* self) { ++static_cast<TeamPlayerTest*>(self)->iAsserts; }, this);
        SetSnapShotCompareSink([](const char* line, void* self) { static_cast<TeamPlayerTest*>(self)->lines.push_back(line); },
                               this);
    }
    void TearDown() override {
        SetSnapShotCompareSink(nullptr, nullptr);
        SetGameAssertSink(nullptr, nullptr);
    }
    template <class Probe>
    static Probe* Acquire() {
        // The cast holds because the pool is asked for the probe's own type number, and
        // SetUpTestSuite added clones of that class under it. The skill comes back marked as in
        // use.
        return static_cast<Probe*>(CSkillPool::GetInstance().AcquireSkill(Probe::c_iType));
    }
    static bool InUse(const ISkill* s) { return CSkillPool::GetInstance().FindEntry(s)->m_bInUse; }
    static int32_t Owner(const ISkill* s) { return CSkillPool::GetInstance().FindEntry(s)->m_iOwner; }

    int iAsserts = 0;
    std::vector<std::string> lines;
};

// The rows pin down the order of the rules. An offer of the same type is dropped first, a finished
// skill then yields to anything, a higher priority wins regardless, and otherwise the running
// skill must be interruptable. So 10 offered against 5 replaces even an uninterruptable skill,
// while 5 against 10 or against 5 succeeds only with an interruptable one.
TEST_F(TeamPlayerTest, AssignSkillArbitratesByFinishedPriorityAndInterruptable) {
    const struct {
        const char* what;
        bool offerSameType;
        int32_t currentPriority;
        bool currentInterruptable;
        bool currentFinished;
        int32_t offeredPriority;
        bool replaced;
    } cases[] = {
        {"the same skill keeps the running one", true, 5, true, false, 5, false},
        {"a finished skill gives way to any other", false, 10, false, true, 5, true},
        {"a higher priority replaces an uninterruptable one", false, 5, false, false, 10, true},
        {"an equal priority is refused by an uninterruptable one", false, 5, false, false, 5, false},
        {"an equal priority replaces an interruptable one", false, 5, true, false, 5, true},
        {"a lower priority replaces an interruptable one", false, 10, true, false, 5, true},
        {"a lower priority is refused by an uninterruptable one", false, 10, false, false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTeamPlayer player(3, 1);
        CProbeA* current = Acquire<CProbeA>();
        player.ReplaceSkill(current);
        // The case's values are written after ReplaceSkill, so nothing that call does to the skill
        // can overwrite them.
        current->m_iPriority = c.currentPriority;
        current->m_bIsInterruptable = c.currentInterruptable;
        current->m_bIsFinished = c.currentFinished;
        current->m_iValue = 42;
        // For the same-type row this is a second CProbeA object, not the running one, so the test
        // can tell keeping the old skill from swapping in its twin.
        ISkill* offered = c.offerSameType ? static_cast<ISkill*>(Acquire<CProbeA>()) : Acquire<CProbeB>();
        if (!c.offerSameType) static_cast<CProbeB*>(offered)->m_iPriority = c.offeredPriority;
        const SProbeCounts before = current->m_Counts;
        const int32_t offeredStarts =
            c.offerSameType ? 0 : static_cast<CProbeB*>(offered)->m_Counts.iStarts; // pooled skills are reused

        player.AssignSkill(offered);

        if (c.replaced) {
            EXPECT_EQ(player.GetCurrentSkill(), offered);
            EXPECT_EQ(current->m_Counts.iStops, before.iStops + 1);
            EXPECT_FALSE(InUse(current));
            // The cast to CProbeB is valid in this branch because the only row that offers a
            // CProbeA is one that is not replaced.
            EXPECT_EQ(static_cast<CProbeB*>(offered)->m_Counts.iStarts, offeredStarts + 1);
            // The pool's owner number is the team plus twice the player index. Player 3 of team 1
            // gives 1 + 2 * 3 = 7, the same number the refused branch expects on the running
            // skill.
            EXPECT_EQ(Owner(offered), 1 + 2 * 3);
        } else {
            EXPECT_EQ(player.GetCurrentSkill(), current);
            EXPECT_EQ(current->m_Counts.iStops, before.iStops);
            // An offer that is refused must not restart the running skill either, so the start
            // count is checked along with the stop count.
            EXPECT_EQ(current->m_Counts.iStarts, before.iStarts);
            EXPECT_EQ(current->m_iValue, 42) << "the running skill is untouched";
            EXPECT_FALSE(InUse(offered)) << "the refused skill went back to the pool";
            EXPECT_EQ(Owner(current), 7);
        }
    }
    // Nothing offered (a type the pool cannot hand out): nothing changes.
    CTeamPlayer player(1, 0);
    ISkill* running = player.GetCurrentSkill();
    player.AssignSkill(CSkillPool::GetInstance().AcquireSkill(eSkillGK_PickUpBall));
    EXPECT_EQ(player.GetCurrentSkill(), running);
}

TEST_F(TeamPlayerTest, DefaultsAndHandOverOfKeeperAndOutfieldPlayer) {
    // The constructor takes the player index first and the team second, while PlayerSlot takes the
    // team first. This keeper is therefore PlayerSlot(1, 0).
    CTeamPlayer keeper(0, 1);
    CTeamPlayer outfield(2, 1);
    EXPECT_EQ(keeper.GetCurrentRole(), eRole_GoalKeeper);
    EXPECT_EQ(outfield.GetCurrentRole(), eRole_Passive);
    EXPECT_EQ(keeper.GetCurrentSkillType(), eSkillGK_TendGoal);
    EXPECT_EQ(outfield.GetCurrentSkillType(), eSkill_WaitAndTrackBall);
    EXPECT_FALSE(keeper.IsAIControlled());

    CProbeA* kept = Acquire<CProbeA>();
    keeper.ReplaceSkill(kept);
    outfield.ReplaceSkill(Acquire<CProbeB>());
    // The slot is switched off beforehand so that the check below proves SetToBeAIControlled
    // switches it on.
    PlayerSlot(1, 0).IsActive = false;
    keeper.SetToBeAIControlled();
    EXPECT_TRUE(keeper.IsAIControlled());
    EXPECT_TRUE(PlayerSlot(1, 0).IsActive);
    EXPECT_EQ(keeper.GetCurrentSkill(), kept) << "a keeper with a skill keeps it, reset";

    kept->m_iValue = 8;
    keeper.SetCurrentRole(eRole_TakingGameEvent);
    keeper.ExorciseAI();
    EXPECT_FALSE(keeper.IsAIControlled());
    EXPECT_EQ(keeper.GetCurrentSkill(), kept);
    // The value goes from 8 to 0 while the skill object stays the same, which shows that the
    // keeper's skill was reset in place and not exchanged.
    EXPECT_EQ(kept->m_iValue, 0);
    EXPECT_EQ(keeper.GetCurrentRole(), eRole_TakingGameEvent) << "the exorcism leaves the role";

    // The outfield player, unlike the keeper, loses his skill on hand-over. The old pointer can
    // still be read afterwards because a released skill goes back to the pool and is not
    // destroyed.
    ISkill* old = outfield.GetCurrentSkill();
    const int32_t stops = static_cast<CProbeB*>(old)->m_Counts.iStops;
    outfield.ExorciseAI();
    EXPECT_EQ(outfield.GetCurrentSkillType(), eSkill_WaitAndTrackBall) << "a fresh default skill";
    EXPECT_EQ(static_cast<CProbeB*>(old)->m_Counts.iStops, stops + 1);
    EXPECT_FALSE(InUse(old));

    // The update runs only for an AI-controlled player.
    CProbeA* probe = Acquire<CProbeA>();
    outfield.ReplaceSkill(probe);
    const int32_t updates = probe->m_Counts.iUpdates;
    outfield.UpdateSkill();
    EXPECT_EQ(probe->m_Counts.iUpdates, updates);
}

// Given the ball, he has it at his feet under control, taken from wherever it
// was (in the other keeper's hands here), and the placement is told.
TEST_F(TeamPlayerTest, GiveBallPutsTheBallUnderHisControlAtHisFeet) {
    // The counter is static so that the hook below can reach it without a capture. It is set to
    // zero by hand because a static keeps its value if the test runs again in the same process.
    static int s_iPlaced;
    s_iPlaced = 0;
    AINeighbours.SetBallPlaced = [] { ++s_iPlaced; };
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(0);
    PlayerAction.SetPlayerWithBall(0);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Ball.SetAnimated(false);
    Ball.SetPos({10.0f, 20.0f, 150.0f});
    // The player stands at height 7 and the ball starts at 150, yet the ball is expected at height
    // 0. It takes his x and y but lies on the ground.
    PlayerAnim.Inst(1, 3).Pos() = {-400.0f, 250.0f, 7.0f};
    CTeamPlayer player(3, 1);
    player.GiveBall();
    EXPECT_TRUE(Ball.IsAnimated()) << "controlled";
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    EXPECT_EQ(PlayerAction.m_iActionPlayer, 3);
    EXPECT_EQ(Ball.GetPos(), (QvVec3{-400.0f, 250.0f, 0.0f}));
    EXPECT_EQ(s_iPlaced, 1);
    // The hook and the player with the ball are global state, so both are put back for the tests
    // that follow.
    AINeighbours.SetBallPlaced = nullptr;
    PlayerAction.SetPlayerWithBall(-1);
}

TEST_F(TeamPlayerTest, FacingAPositionWithinEighteenDegrees) {
    CTeamPlayer player(2, 0);
    PlayerAnim.Inst(0, 2).Pos() = {0.0f, 0.0f, 0.0f};
    PlayerAnim.SetFacingAngle(0, 2, 0.0f); // faces (0, -1)
    const struct {
        float degrees;
        bool position;
        bool direction;
    } cases[] = {{0.0f, true, true}, {18.0f, true, true}, {19.0f, false, true}, {89.0f, false, true},
                 {120.0f, false, false}, {180.0f, false, false}};
    for (const auto& c : cases) {
        const float a = c.degrees * 3.14159265f / 180.0f;
        // At angle 0 this gives (0, -1), the way the player faces, and the row's degrees turn it
        // away from there. He stands at the origin, so the vector times 1000 serves as a position
        // and the plain vector as a direction. A direction still counts as faced at 89 degrees but
        // no longer at 120.
        const QvVec3 dir = {QvSin(a), -QvCos(a), 0.0f};
        EXPECT_EQ(player.IsFacingPosition(dir * 1000.0f), c.position) << c.degrees;
        EXPECT_EQ(player.IsFacingDirection(dir), c.direction) << c.degrees;
    }
}

TEST_F(TeamPlayerTest, ASnapshotReadsBackTheRunningSkillUnstarted) {
    CTeamPlayer player(2, 1);
    player.SetToBeAIControlled();
    player.SetCurrentRole(eRole_Receiver);
    CProbeA* probe = Acquire<CProbeA>();
    player.ReplaceSkill(probe);
    probe->m_iValue = 31;
    probe->m_bIsFinished = true;
    CRobustSnapshot s;
    s.Reset();
    player.Write(s);

    // Control, role and skill are all changed after the write, so each value found after Read must
    // have come from the record.
    player.ExorciseAI();
    player.SetCurrentRole(eRole_Passive);
    // Read may take whichever free clone the pool offers, so the start counts of all clones are
    // noted in list order. The loop below finds the clone that was taken and compares it with the
    // count at the same index.
    std::vector<int32_t> starts;
    for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_Unused13))
        starts.push_back(static_cast<CProbeA*>(e.m_pPooledSkill)->m_Counts.iStarts);
    s.ResetReadPosition();
    player.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_TRUE(player.IsAIControlled());
    EXPECT_EQ(player.GetCurrentRole(), eRole_Receiver);
    // This has to be a fatal check, because the cast on the next line is only valid for a CProbeA.
    ASSERT_EQ(player.GetCurrentSkillType(), eSkill_Unused13);
    auto* read = static_cast<CProbeA*>(player.GetCurrentSkill());
    EXPECT_EQ(read->m_iValue, 31);
    EXPECT_TRUE(read->m_bIsFinished);
    EXPECT_EQ(Owner(read), 1 + 2 * 2);
    const auto& list = CSkillPool::GetInstance().List(eSkill_Unused13);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].m_pPooledSkill != read) continue;
        EXPECT_EQ(read->m_Counts.iStarts, starts[i]) << "the state comes from the record, not a start";
    }

    // Compared with what it wrote: no line, not even the header.
    s.ResetReadPosition();
    lines.clear();
    EXPECT_TRUE(player.Compare(s, ""));
    EXPECT_TRUE(lines.empty());
    // A difference comes under the player's header.
    read->m_iValue = 30;
    // A comparison consumes the record as it reads, so the read position goes back to the start
    // before each one.
    s.ResetReadPosition();
    EXPECT_FALSE(player.Compare(s, ""));
    // The header names the team, player, role and skill, and is printed only once a difference
    // turns up. In the difference itself the player's own value, 30, stands left and the stored 31
    // right.
    const std::vector<std::string> expected = {"<AI>[1][2]<Receiver><Probe>", "   <skill data> m_iValue 30 != 31",
                                               "<skill-Probe>"};
    EXPECT_EQ(lines, expected);
}

TEST_F(TeamPlayerTest, AStoredSkillOfAnotherTypePrintsBothNamesAndKeepsInStep) {
    CTeamPlayer player(1, 0);
    PlayerSlot(0, 1).IsActive = true;
    CProbeA* stored = Acquire<CProbeA>();
    player.ReplaceSkill(stored);
    CRobustSnapshot s;
    s.Reset();
    player.Write(s);
    // This marker follows the player's data. If Compare read too little or too much of a stored
    // skill whose type differs from the running one, the value read afterwards would not be 4242.
    s.WriteInt(4242); // the next module's value
    player.ReplaceSkill(Acquire<CProbeB>());
    player.SetCurrentRole(eRole_Interceptor);
    // The free clones are counted after the player has switched to his new skill, so the count
    // changes only if Compare keeps the one it borrows to read past the stored data.
    int32_t freeA = 0;
    for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_Unused13)) freeA += e.m_bInUse ? 0 : 1;

    s.ResetReadPosition();
    lines.clear();
    EXPECT_FALSE(player.Compare(s, ""));
    int32_t next = 0;
    s.ReadInt(next);
    EXPECT_EQ(next, 4242);
    EXPECT_TRUE(s.IsFullyRead());
    // The player was never put under AI control, and his header starts with <HP> where the
    // snapshot test above gets <AI>. The running role and type again stand left of the stored
    // ones.
    const std::vector<std::string> expected = {
        "<HP>[0][1]<Interceptor><Probe>",
        "m_iCurrentRole:  Interceptor != Passive",
        "<skill> type : MoveToStrategicPosition != InterceptBall",
    };
    EXPECT_EQ(lines, expected);
    int32_t freeAfter = 0;
    for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_Unused13)) freeAfter += e.m_bInUse ? 0 : 1;
    EXPECT_EQ(freeAfter, freeA) << "the temporary skill went back";
}

TEST_F(TeamPlayerTest, ARecordWithARoleOrSkillTypeOutOfReachIsRefused) {
    const struct {
        const char* what;
        int32_t role;
        int32_t type;
    } cases[] = {
        {"a role above 9", 10, eSkill_DummySkill},
        {"a role below -1", -2, eSkill_DummySkill},
        {"a type above 36", eRole_Passive, 37},
        {"a type below none", eRole_Passive, -2},
        {"a type without skills", eRole_Passive, eSkillGK_PickUpBall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTeamPlayer player(4, 1);
        ISkill* running = player.GetCurrentSkill();
        CRobustSnapshot s;
        s.Reset();
        // The record is written by hand so that one field can be out of reach. Values must follow
        // the order and kinds that Read expects, with the role before the skill type.
        s.WriteBool(true);
        s.WriteInt(c.role);
        s.WriteInt(c.type);
        s.WriteBool(false);
        s.WriteBool(true);
        s.ResetReadPosition();
        const int before = iAsserts;
        EXPECT_THROW(player.Read(s), std::runtime_error);
        EXPECT_GT(iAsserts, before) << "reported";
        // A refused record must leave the player as he was, so the check is on the same skill
        // object and not merely on its type.
        EXPECT_EQ(player.GetCurrentSkill(), running);
        // Comparing only prints a role; a stored type it cannot read past
        // refuses the comparison too.
        s.ResetReadPosition();
        // The rows with a bad role are left out here, since Compare prints a role without refusing
        // it.
        if (c.role == eRole_Passive) {
            EXPECT_THROW(player.Compare(s, ""), std::runtime_error);
            // The refused comparison leaves no header behind for the next line.
            lines.clear();
            PrintSnapShotCompareLine("next");
            EXPECT_EQ(lines, std::vector<std::string>{"next"});
        }
    }
}

// Valid roles run from -1, which has a name of its own, to 9. The rows 10 and -2 lie one step
// outside at either end and must give the fallback name.
TEST(AIRoleNameTest, NamesOfTheRoles) {
    const struct {
        int32_t role;
        const char* name;
    } cases[] = {{-1, "None"},         {0, "GoalKeeper"},      {3, "Sweeper"},
                 {9, "ParticipatingInGameEvent"}, {10, "UNKNOWN ROLE"}, {-2, "UNKNOWN ROLE"}};
    for (const auto& c : cases) EXPECT_STREQ(GetRoleName(c.role), c.name) << c.role;
}

} // namespace
