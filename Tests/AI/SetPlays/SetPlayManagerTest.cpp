// The set plays in a match: the default kick-off's queues handed out by the
// AI frame, the queue's hand-out rules, the end of a play on loss of the
// ball, the state record's round trip and comparison, and refused records.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/SetPlays/SetPlayStubSkills.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/IPlaySet.h"
#include "RestartPlays/SetPlays/KeyPositions.h"

namespace {

// Typed as int32_t so that braced lists of these build the same std::vector<int32_t> that
// QueuedTypes returns and compare with it directly.
constexpr int32_t c_iWait = eSkill_WaitForBallToBePassed;
constexpr int32_t c_iIntercept = eSkill_InterceptBall;
constexpr int32_t c_iPass = eSkill_PassBallToPlayers;
constexpr int32_t c_iTrack = eSkill_WaitAndTrackBall;

// A local match in its first half: team 1 is played by the AI alone (team
// 0's player 4 is the user's); the intercept is stubbed until its class comes.
class SetPlayManagerTest : public MatchFixture {
protected:
    // The base fixture comes first, since the rest needs its match. The plays are cleared after
    // the match has started, so each test begins with empty queues and no active side.
    void SetUp() override {
        MatchFixture::SetUp();
        RegisterSetPlayStubSkills();
        StartInFirstHalf();
        SetPlayManager.ClearAllSetPlays();
        // The lambda captures nothing and so converts to a plain function pointer. It finds the
        // fixture through the self pointer, and each difference Compare reports ends up in lines.
        SetSnapShotCompareSink(
            [](const char* line, void* self) { static_cast<SetPlayManagerTest*>(self)->lines.push_back(line); }, this);
    }
    void TearDown() override {
        // The sink goes first: it holds a pointer to this fixture, which would dangle once the
        // test object is destroyed.
        SetSnapShotCompareSink(nullptr, nullptr);
        SetPlayManager.ClearAllSetPlays();
        MatchFixture::TearDown();
    }

    // Team 1's default kick-off (kicker 4, receiver 3) with its first routine.
    static void BuildDefaultKickOff() {
        GamePlayState.SetState(eGamePlay_KickOff);
        GamePlayState.m_vRestartPos = {0.0f, 0.0f, 0.0f};
        PlayerAction.m_iTeamWithBall = 1;
        // Cleared beforehand, so the kicker checked below can only come from StartPlay and not
        // from an earlier restart.
        PlayerAction.SetActionPlayer(-1);
        RestartPlays.StartPlay();
        ASSERT_EQ(PlayerAction.m_iActionPlayer, 4);
        ASSERT_EQ(KickOffReceivingPlayer, 3);
        // SeedForRoutine draws from the generator while it searches, so the seed it found has to
        // be written back. This stands after StartPlay and right before the routine is chosen,
        // because any draw in between would shift the choice.
        RndSeed = SeedForRoutine(0);
        RestartPlays.FindPlaySet(eGamePlay_KickOff)->InitializeAIPlayersWithSetPlaySkills(0);
    }
    // Tries seeds upwards from 1 until the first QvRndInt(2) draw gives the wanted routine. The
    // loop has no upper bound, so the routine must be a value that draw can give, such as 0.
    static uint32_t SeedForRoutine(int32_t routine) {
        for (uint32_t seed = 1;; ++seed) {
            RndSeed = seed;
            if (QvRndInt(2) == routine) return seed;
        }
    }
    // One AI frame with the ball in play.
    static void AIFrame() {
        // Set on each call, because BuildDefaultKickOff leaves the state at the kick-off.
        GamePlayState.SetState(eGamePlay_InPlay);
        ZentroAI.UpdateFrame();
    }
    static ISkill* Running(int32_t team, int32_t player) { return ZentroAI.GetPlayer(team, player).GetCurrentSkill(); }
    static int32_t RunningType(int32_t team, int32_t player) {
        return ZentroAI.GetPlayer(team, player).GetCurrentSkillType();
    }
    // Reads the queue from front to back without taking anything out; index 0 is the skill handed
    // out next. A skill already handed out is no longer listed, so look for that one with
    // RunningType.
    static std::vector<int32_t> QueuedTypes(int32_t team, int32_t player) {
        std::vector<int32_t> types;
        const CSetPlaySkillQueue& q = SetPlayManager.GetQueue(team, player);
        for (int32_t i = 0; i < q.NumSkills(); ++i) types.push_back(q.Skill(i)->GetType());
        return types;
    }
    // PassSetUp casts to a reference, so an index that holds another type throws std::bad_cast
    // instead of reading foreign memory.
    static const CSkill_PassBallToPlayers& QueuedPass(int32_t team, int32_t player, int32_t index) {
        return PassSetUp(SetPlayManager.GetQueue(team, player).Skill(index));
    }
    // Acts on the running skill, not on a queued one. Depending on its type this may set a flag in
    // the skill or change the blackboard or the ball's owner, which the other players can see too.
    static void Complete(int32_t team, int32_t player) {
        MakeSkillComplete(Running(team, player), ZentroAI.GetPlayer(team, player));
    }
    // Counts the pool's entries of one type that are marked as taken. Queued and running skills
    // both hold their entry, so the sum shows whether any was lost or handed back twice.
    static int32_t InUse(int32_t type) {
        int32_t n = 0;
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(type)) n += e.m_bInUse ? 1 : 0;
        return n;
    }
    // Looks for a part of a line, so a case needs to give only the telling piece and not the
    // prefixes around it.
    bool HasLine(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};

// Building the kick-off only fills the queues: all four players still run wait-and-track
// afterwards. The AI frame then moves each front skill from the queue to its player, so player 1
// goes from four queued skills to three plus the one running.
TEST_F(SetPlayManagerTest, TheDefaultKickOffQueuesAndTheNextAIFrameHandsOutTheFirstSkills) {
    BuildDefaultKickOff();
    EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
    EXPECT_FALSE(SetPlayManager.IsTeamActive(0));
    EXPECT_EQ(QueuedTypes(1, 3), (std::vector<int32_t>{c_iIntercept, c_iPass}));
    EXPECT_EQ(QueuedTypes(1, 1), (std::vector<int32_t>{c_iWait, c_iIntercept, c_iIntercept, c_iPass}));
    EXPECT_EQ(QueuedTypes(1, 2), (std::vector<int32_t>{c_iWait, c_iIntercept, c_iIntercept}));
    EXPECT_TRUE(QueuedTypes(1, 4).empty());
    EXPECT_TRUE(QueuedTypes(1, 0).empty());
    // The receivers are a bit mask by player number: 1u << 1 means player 1 alone. Together the
    // two passes form a chain, from player 3 to player 1 and from player 1 to player 2.
    EXPECT_EQ(QueuedPass(1, 3, 1).m_PotentialReceivers, 1u << 1);
    EXPECT_EQ(QueuedPass(1, 3, 1).m_ePassType, 1);
    EXPECT_EQ(QueuedPass(1, 1, 3).m_PotentialReceivers, 1u << 2);
    EXPECT_EQ(QueuedPass(1, 1, 3).m_ePassType, 2);
    for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(RunningType(1, p), c_iTrack) << p;

    AIFrame();
    EXPECT_EQ(RunningType(1, 3), c_iIntercept);
    EXPECT_EQ(RunningType(1, 1), c_iWait);
    EXPECT_EQ(RunningType(1, 2), c_iWait);
    EXPECT_EQ(RunningType(1, 4), c_iTrack);
    EXPECT_EQ(QueuedTypes(1, 3), (std::vector<int32_t>{c_iPass}));
    EXPECT_EQ(QueuedTypes(1, 1), (std::vector<int32_t>{c_iIntercept, c_iIntercept, c_iPass}));
    for (int32_t p : {1, 2, 3}) {
        EXPECT_TRUE(SetPlayManager.GetQueue(1, p).IsSetPlayStarted()) << p;
        EXPECT_TRUE(SetPlayManager.IsPlayerInSetPlay(1, p)) << p;
    }
    // The kicker got no queue, so he is outside the play although his team's play is active.
    EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(1, 4));
    EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(0, 3));

    // A later frame with nothing completed hands out nothing more.
    ISkill* waiting = Running(1, 1);
    AIFrame();
    // Compares the object and not just the type, since a second wait from the pool would have the
    // same type.
    EXPECT_EQ(Running(1, 1), waiting);
    EXPECT_EQ(QueuedTypes(1, 1).size(), 3u);
}

// An empty queue is no longer consulted, so the last skill stays with its player even after it has
// completed. Only a skill with a successor still in the queue is replaced.
TEST_F(SetPlayManagerTest, ACompletedSkillGivesWayToTheNextAndAnEmptiedQueueLeavesTheLastOneRunning) {
    BuildDefaultKickOff();
    AIFrame();
    Complete(1, 3);
    AIFrame();
    ASSERT_EQ(RunningType(1, 3), c_iPass);
    const ISkill* pass = Running(1, 3);
    EXPECT_EQ(PassSetUp(pass).m_PotentialReceivers, 1u << 1);
    EXPECT_EQ(PassSetUp(pass).m_ePassType, 1);
    EXPECT_TRUE(QueuedTypes(1, 3).empty());
    // He is still running the play's pass, but an empty queue already ends his part in the set
    // play.
    EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(1, 3));
    // Five intercepts were queued: one for player 3 and two each for players 1 and 2. The first
    // has been released, which leaves four.
    EXPECT_EQ(InUse(c_iIntercept), 4) << "the completed intercept went back to the pool";

    Complete(1, 3);
    for (int32_t i = 0; i < 3; ++i) AIFrame();
    EXPECT_EQ(Running(1, 3), pass) << "nothing replaces the last skill";
    // Completing the pass only ended the skill and reported no kick on the blackboard, so player 1
    // has nothing to react to.
    EXPECT_EQ(RunningType(1, 1), c_iWait);
}

TEST_F(SetPlayManagerTest, AWaitingPlayerMovesOnInTheFrameAfterTheBlackboardReportsAPassToHim) {
    BuildDefaultKickOff();
    AIFrame();
    ASSERT_EQ(RunningType(1, 1), c_iWait);
    // Read before the frames run, since the hand-out takes this entry out of the queue.
    const int32_t next = QueuedTypes(1, 1).front();
    // The same call first names player 2 as the receiver, which must not free player 1, and then
    // player 1 himself. Without the first step a wait that reacts to any kick would pass as well.
    CBlackboard::GetInstance().SetKickStarted(1, 3, 2, PlayerAnim.Pos(1, 2), 0, 40);
    AIFrame();
    EXPECT_EQ(RunningType(1, 1), c_iWait) << "a pass to another";
    CBlackboard::GetInstance().SetKickStarted(1, 3, 1, PlayerAnim.Pos(1, 1), 0, 40);
    AIFrame();
    EXPECT_EQ(RunningType(1, 1), next);
}

TEST_F(SetPlayManagerTest, AQueueHandsOutItsFrontAndTheNextWhenTheRunningSkillCompletes) {
    struct SCase {
        const char* szWhat;
        std::vector<int32_t> queued;
        std::vector<bool> completedAtOnce;
        int32_t iRunningAfter; // -1: the skill running before
        int32_t iLeft;
    };
    // One Update may hand out several skills. With a completed intercept and a wait queued, it
    // gives the intercept, finds it done, gives the wait and leaves 0 queued. With the completed
    // intercept alone nothing follows, so the player falls back to wait-and-track.
    const SCase cases[] = {
        {"an empty queue does nothing", {}, {}, -1, 0},
        {"a running skill stays until it completes", {c_iIntercept, c_iWait}, {false, false}, c_iIntercept, 1},
        {"the first completes at once: the second follows", {c_iIntercept, c_iWait}, {true, false}, c_iWait, 0},
        {"the last completes on the update that hands it out: a fresh wait-and-track",
         {c_iIntercept},
         {true},
         c_iTrack,
         0},
    };
    // Player 4's own queue in the manager stays out of this: each case binds a local queue to him
    // and drives it by hand.
    CTeamPlayer& owner = ZentroAI.GetPlayer(1, 4);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Each case starts from a fresh default skill, so the one handed out by the case before
        // can't count as running.
        owner.AssignDefaultSKILL();
        ISkill* before = owner.GetCurrentSkill();
        CSetPlaySkillQueue queue;
        queue.Bind(&owner);
        for (size_t i = 0; i < c.queued.size(); ++i) {
            ISkill* skill = CSkillPool::GetInstance().AcquireSkill(c.queued[i]);
            // Marked before it is pushed, so the skill is already complete when Update hands it
            // out. The stub's Start leaves the flag alone.
            if (c.completedAtOnce[i]) MakeSkillComplete(skill, owner);
            queue.Push(skill);
        }
        queue.Update();
        if (c.iRunningAfter < 0) {
            EXPECT_EQ(owner.GetCurrentSkill(), before);
        } else {
            EXPECT_EQ(owner.GetCurrentSkillType(), c.iRunningAfter);
        }
        EXPECT_EQ(queue.NumSkills(), c.iLeft);
        // Started means that something was handed out, not that something is left: it stays true
        // for a queue that has just run empty, until Clear resets it.
        EXPECT_EQ(queue.IsSetPlayStarted(), !c.queued.empty());
        // An emptied queue is not looked at again.
        ISkill* after = owner.GetCurrentSkill();
        if (queue.IsEmpty()) {
            queue.Update();
            EXPECT_EQ(owner.GetCurrentSkill(), after);
        }
        // Gives back what is still queued, such as the wait left over in the second case. The
        // skill already handed out belongs to the player and is released when he gets another.
        queue.Clear();
        EXPECT_FALSE(queue.IsSetPlayStarted());
    }
    owner.AssignDefaultSKILL();
    EXPECT_EQ(InUse(c_iIntercept) + InUse(c_iWait), 0) << "every skill went back to the pool";
}

TEST_F(SetPlayManagerTest, AnOpponentsWinOfTheBallEndsThePlayAndGivesDefaultSkills) {
    BuildDefaultKickOff();
    AIFrame();
    // A play without queues is enough here: only the side's active flag is checked at the end, and
    // it must survive the change of possession.
    SetPlayManager.StartSetPlay(0, "Held");
    PlayerAction.m_iTeamWithBall = 0;
    AIFrame();
    EXPECT_FALSE(SetPlayManager.IsTeamActive(1));
    for (int32_t p = 0; p < 5; ++p) {
        EXPECT_TRUE(QueuedTypes(1, p).empty()) << p;
        EXPECT_FALSE(SetPlayManager.GetQueue(1, p).IsSetPlayStarted()) << p;
        EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(1, p)) << p;
    }
    for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(RunningType(1, p), c_iTrack) << p;
    // The kick-off took nine skills: five intercepts, two passes and two waits. At this point
    // three were running and six queued, and all nine have to be released.
    EXPECT_EQ(InUse(c_iIntercept) + InUse(c_iPass) + InUse(c_iWait), 0) << "queued and running skills back in the pool";
    EXPECT_TRUE(SetPlayManager.IsTeamActive(0)) << "the side on the ball keeps its play";
}

TEST_F(SetPlayManagerTest, QueuesWithTheirSkillsStateRoundTripThroughTheStateRecord) {
    BuildDefaultKickOff();
    AIFrame();
    // Null when the pool serves intercepts from another class; the check of the skill's own value
    // is then left out.
    auto* stub = dynamic_cast<CInterceptStub*>(Running(1, 3));
    if (stub) stub->m_iValue = 17;
    SSnapShot record;
    TakeSnapShot(record);
    const int32_t queuedPasses = InUse(c_iPass);

    // The live state is changed in queues, name and running skill, so the checks below can hold
    // only if the restore rebuilds them.
    SetPlayManager.ClearAllSetPlays();
    SetPlayManager.StartSetPlay(1, "Another");
    ZentroAI.GetPlayer(1, 3).AssignDefaultSKILL();
    ASSERT_TRUE(RestoreSnapShot(record));

    EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
    EXPECT_STREQ(SetPlayManager.GetSetPlayName(1), "Another") << "names are not in the record";
    EXPECT_EQ(QueuedTypes(1, 3), (std::vector<int32_t>{c_iPass}));
    EXPECT_EQ(QueuedTypes(1, 1), (std::vector<int32_t>{c_iIntercept, c_iIntercept, c_iPass}));
    EXPECT_EQ(QueuedTypes(1, 2), (std::vector<int32_t>{c_iIntercept, c_iIntercept}));
    EXPECT_EQ(QueuedPass(1, 3, 0).m_PotentialReceivers, 1u << 1);
    EXPECT_EQ(QueuedPass(1, 1, 2).m_PotentialReceivers, 1u << 2);
    EXPECT_EQ(QueuedPass(1, 1, 2).m_ePassType, 2);
    for (int32_t p : {1, 2, 3}) EXPECT_TRUE(SetPlayManager.GetQueue(1, p).IsSetPlayStarted()) << p;
    ASSERT_EQ(RunningType(1, 3), c_iIntercept);
    if (stub) {
        EXPECT_EQ(static_cast<CInterceptStub*>(Running(1, 3))->m_iValue, 17);
    }
    // Restoring has to release what the live match held before it takes skills for the record, or
    // the two passes would be counted more often.
    EXPECT_EQ(InUse(c_iPass), queuedPasses) << "no pooled skill lost or doubled";
    SSnapShot again;
    TakeSnapShot(again);
    // A record taken right after the restore has the same digest, which also covers state not
    // checked one by one above.
    EXPECT_EQ(GetSnapShotDigest(again), GetSnapShotDigest(record));

    // The restored play goes on from where it was.
    Complete(1, 3);
    AIFrame();
    EXPECT_EQ(RunningType(1, 3), c_iPass);
}

TEST_F(SetPlayManagerTest, CompareNamesEachDifferenceAndStaysInStepWithTheRecord) {
    struct SCase {
        const char* szWhat;
        // A plain function pointer is enough, since the changes work on the global SetPlayManager
        // and capture nothing.
        void (*change)();
        const char* szLine;
    };
    // Each change starts from player 4 with a wait and an intercept, and player 2 with a pass to
    // player 1. The live value stands left and the stored one right: one more intercept gives 3 !=
    // 2. The pass case changes only the receiver, from player 1 to player 3, so the types agree
    // and the difference lies inside the skill.
    const SCase cases[] = {
        {"a queue one skill longer", [] { SetPlayManager.QueueInterceptBall(1, 4); },
         "num skills in SetPlaySkillQ Differ  3 != 2"},
        {"another type at a place",
         [] {
             // Queues only grow at the end, so another type at the first place needs a rebuild
             // from empty.
             SetPlayManager.ClearAllSetPlays();
             SetPlayManager.StartSetPlay(1, "");
             SetPlayManager.QueueInterceptBall(1, 4);
             SetPlayManager.QueueInterceptBall(1, 4);
         },
         "<SkillQ>InterceptBall != WaitForBallToBePassed"},
        {"a queued skill's own state",
         [] {
             SetPlayManager.ClearAllSetPlays();
             SetPlayManager.StartSetPlay(1, "");
             SetPlayManager.QueueWaitForPassThenIntercept(1, 4);
             SetPlayManager.QueuePassBallToPlayer(1, 2, 3, 1);
         },
         "<SkillQ><skill-PassBallToPlayers>"},
        {"the side's flag", [] { SetPlayManager.StartSetPlay(0, ""); }, "m_bIsActive: true != false"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetPlayManager.ClearAllSetPlays();
        SetPlayManager.StartSetPlay(1, "");
        SetPlayManager.QueueWaitForPassThenIntercept(1, 4);
        SetPlayManager.QueuePassBallToPlayer(1, 2, 1, 1);
        CRobustSnapshot store;
        store.Reset();
        SetPlayManager.Write(store);
        store.ResetReadPosition();
        lines.clear();
        EXPECT_TRUE(SetPlayManager.Compare(store, ""));
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(store.IsFullyRead());

        c.change();
        // Compare reads the store like a restore does, so it has to be rewound before each pass.
        store.ResetReadPosition();
        EXPECT_FALSE(SetPlayManager.Compare(store, ""));
        EXPECT_TRUE(HasLine(c.szLine)) << (lines.empty() ? "" : lines.back());
        EXPECT_TRUE(HasLine("SetPlaySystem"));
        // Even after a difference the stored skills must be consumed to the end. Otherwise
        // whatever follows in a record would be compared from the wrong place.
        EXPECT_TRUE(store.IsFullyRead()) << "the stored skills were stepped over";
    }
}

// Team 1's player 4 with one queued intercept: the ints of the record's store
// where his queue's count and first type stand.
int32_t FirstDifferingStoreInt(const SSnapShot& a, const SSnapShot& b) {
    // The search relies on the store's ints lying at the start of m_Store, four bytes each. It
    // compares raw bytes and gives the index of the first int that differs, or -1 when all are
    // equal.
    const size_t base = offsetof(SSnapShot, m_Store);
    for (int32_t i = 0; i < CRobustSnapshot::eMaxIntElements; ++i)
        if (std::memcmp(a.Bytes() + base + 4 * i, b.Bytes() + base + 4 * i, 4) != 0) return i;
    return -1;
}

TEST_F(SetPlayManagerTest, ARecordWithAnImpossibleQueueIsRefused) {
    SSnapShot empty;
    TakeSnapShot(empty);
    SetPlayManager.QueueInterceptBall(1, 4);
    SSnapShot queued;
    TakeSnapShot(queued);
    // The two records differ by a single queued skill, so the first int that differs is the
    // queue's count, 0 against 1, and the type follows right behind it. This finds the place
    // without knowing the record's layout.
    const int32_t count = FirstDifferingStoreInt(empty, queued);
    ASSERT_GE(count, 0);
    // Hands out a byte pointer for use with memcpy, which needs no alignment and breaks no
    // aliasing rule.
    auto storeInt = [](SSnapShot& r, int32_t i) -> uint8_t* {
        return r.Bytes() + offsetof(SSnapShot, m_Store) + 4 * i;
    };
    int32_t stored = 0;
    std::memcpy(&stored, storeInt(queued, count), 4);
    ASSERT_EQ(stored, 1) << "the queue's count";
    std::memcpy(&stored, storeInt(queued, count + 1), 4);
    ASSERT_EQ(stored, c_iIntercept) << "its skill's type";

    const struct {
        const char* szWhat;
        int32_t iOffset, iValue;
    } cases[] = {
        {"a count above what the store holds", 0, CRobustSnapshot::eMaxIntElements + 1},
        {"a negative count", 0, -1},
        {"a type the pool cannot give", 1, eSkill_Unused16},
        {"a type outside the skill ids", 1, eSkill_NumberOf},
    };
    // The live queue is emptied first, so a refused record that was taken over in part would show
    // up as a queued skill.
    SetPlayManager.ClearAllSetPlays();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // A fresh copy for each case keeps exactly one int wrong at a time.
        SSnapShot bad = queued;
        std::memcpy(storeInt(bad, count + c.iOffset), &c.iValue, 4);
        iAsserts = 0;
        EXPECT_FALSE(RestoreSnapShotFromOutside(bad));
        EXPECT_GT(iAsserts, 0);
        EXPECT_TRUE(QueuedTypes(1, 4).empty()) << "the live match stays as it was";
    }
    // The untouched record is accepted by the same route, which shows that the changed int alone
    // caused the refusals.
    EXPECT_TRUE(RestoreSnapShotFromOutside(queued));
    EXPECT_EQ(QueuedTypes(1, 4), (std::vector<int32_t>{c_iIntercept}));
}

TEST_F(SetPlayManagerTest, QueuesAreOnlyForAIPlayersAndIndicesOutOfRangeAnswerNo) {
    SetPlayManager.StartSetPlay(0, "");
    SetPlayManager.QueueInterceptBall(0, 4); // the user's
    SetPlayManager.QueuePassBallToThreePlayers(0, 4, 1, 2, 3, 2);
    SetPlayManager.QueueWaitForPassThenIntercept(0, -1);
    SetPlayManager.QueueInterceptBall(2, 1);
    // Player 3 is the AI's, so his queue takes the pass. The user's player 4 may still be a
    // receiver: the mask is 2 + 4 + 16 = 22.
    SetPlayManager.QueuePassBallToThreePlayers(0, 3, 1, 2, 4, 2);
    EXPECT_TRUE(QueuedTypes(0, 4).empty());
    ASSERT_EQ(QueuedTypes(0, 3), (std::vector<int32_t>{c_iPass}));
    EXPECT_EQ(QueuedPass(0, 3, 0).m_PotentialReceivers, (1u << 1) | (1u << 2) | (1u << 4));
    // Counted from here, so that only the three queries below add up: each out-of-range index
    // answers false and raises one assert.
    iAsserts = 0;
    EXPECT_FALSE(SetPlayManager.IsTeamActive(2));
    EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(0, 5));
    EXPECT_FALSE(SetPlayManager.IsPlayerInSetPlay(-1, 3));
    EXPECT_EQ(iAsserts, 3);
}

} // namespace
