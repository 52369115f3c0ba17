/*
 * Drives the default restart plays through the fixture and checks what they leave behind. A test
 * sets a restart, calls StartPlay, and then reads the shared results: key positions, player
 * places, the action player and the kick-off receiver. The kick-off routine tests go one step
 * further and call InitializeAIPlayersWithSetPlaySkills, which fills the queues in SetPlayManager
 * from what StartPlay chose, so that order matters. A draw from RndSeed picks one of two routines,
 * and the tests set the seed to force the one they want.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "AI/TeamAI/ZentroAI.h"
#include "AI/Skills/Skill.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlaysFixture.h"
#include "RestartPlays/SetPlays/CPlaySetBase.h"
#include "RestartPlays/SetPlays/IPlaySet.h"
#include "Team/FormationTypes.h"

namespace {

using DefaultPlaysTest = RestartPlaysFixture;

// One row per restart state. szClass and szFile are matched as substrings of the reported assert
// text, so they must agree with the class name and source path in the reports.
struct SPlaySetCase {
    int32_t iState;
    const char* szClass;
    const char* szFile;
    const char* szPlay;
};

const SPlaySetCase c_PlaySets[] = {
    {eGamePlay_KickOff, "CKickOffPlays", "Source\\RestartPlays\\SetPlays\\KickOffPlays\\CKickOffPlays",
     "Default Kick Off"},
    {eGamePlay_ThrowIn, "CThrowInPlays", "Source\\RestartPlays\\SetPlays\\ThrowInPlays\\CThrowInPlays",
     "Default Throw-in"},
    {eGamePlay_Corner, "CCornerPlays", "Source\\RestartPlays\\SetPlays\\CornerPlays\\CCornerPlays", "Default Corner"},
    {eGamePlay_GoalKick, "CGoalKickPlays", "Source\\RestartPlays\\SetPlays\\GoalKickPlays\\CGoalKickPlays",
     "Default GoalKick"},
};

TEST_F(DefaultPlaysTest, EachRestartHasOneDefaultPlayAndReportsBadIndices) {
    for (const SPlaySetCase& c : c_PlaySets) {
        SCOPED_TRACE(c.szClass);
        // The cast is unchecked: it relies on the set found for each listed state deriving from
        // CPlaySetBase.
        CPlaySetBase* set = static_cast<CPlaySetBase*>(RestartPlays.FindPlaySet(c.iState));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetGamePlayState(), c.iState);
        ASSERT_EQ(set->GetNumPlaysAvailable(), 1);
        EXPECT_STREQ(set->Play(0)->GetName(), c.szPlay);
        EXPECT_TRUE(set->Play(0)->IsAvailable());

        // Start from an empty list in each pass, since the five reports below are counted and
        // matched by position.
        asserts.clear();
        // With one play available only index 0 is valid, so 1 is the first value past the end and
        // -1 the first below it.
        set->AssignPlayersToKeyPositionsForPlay(1);
        set->InitializeAIPlayersWithSetPlaySkills(-1);
        // Starts at ones, so the zeros expected below can only have been written by the three
        // failing calls.
        QvVec3 out = {1.0f, 1.0f, 1.0f};
        // Each of the three calls has exactly one bad argument: team 2, then player 5, then play
        // 3. The order of the expected texts follows from this.
        set->GetPlayerPosForPlayNum(out, 2, 0, 0);
        set->GetPlayerPosForPlayNum(out, 0, 5, 0);
        set->GetPlayerPosForPlayNum(out, 0, 0, 3);
        EXPECT_EQ(out, (QvVec3{0.0f, 0.0f, 0.0f}));
        const std::string cls = c.szClass;
        const std::string expected[] = {
            "<" + cls + "::AssignPlayersToKeyPositionsForPlay>:invalid play index",
            "<" + cls + "::InitializeAIPlayersWithSetPlaySkills>:invalid play index",
            "<" + cls + "::GetPlayerPosForPlayNum>:invalid team index",
            "<" + cls + "::GetPlayerPosForPlayNum>:invalid player index",
            "<" + cls + "::GetPlayerPosForPlayNum>:invalid play index",
        };
        // Fatal, because the loop below indexes five entries.
        ASSERT_EQ(asserts.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NE(asserts[(size_t)i].find(expected[i]), std::string::npos) << asserts[(size_t)i];
            EXPECT_NE(asserts[(size_t)i].find(c.szFile), std::string::npos) << asserts[(size_t)i];
        }
    }
    // A free kick has no play set registered, and the lookup answers with null.
    EXPECT_EQ(RestartPlays.FindPlaySet(eGamePlay_FreeKick), nullptr);
}

struct SCornerCase {
    float fSignX, fSignY;
};

TEST_F(DefaultPlaysTest, CornerPlacesAreMirroredToTheCornerBeingTaken) {
    const float L = Pitch.Length(), W = Pitch.Width();
    // The sign pairs name the four corners: a place is written once for the corner at +x, +y and
    // multiplied by the signs for the others.
    const SCornerCase cases[] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};
    for (const SCornerCase& c : cases) {
        // Gives each corner its own trace value: 3, 1, -3 and -1.
        SCOPED_TRACE(c.fSignX * 2 + c.fSignY);
        // The ball lies 50 inside the corner on both axes.
        const QvVec3 r = {c.fSignX * (Pitch.PlayAreaMaxPos().x - 50.0f), c.fSignY * (Pitch.PlayAreaMaxPos().y - 50.0f),
                          24.0f};
        SetRestart(eGamePlay_Corner, r, 1, 4);
        RestartPlays.StartPlay();
        // Checked fatally before the lists are indexed; element 4 is read below.
        ASSERT_EQ(AttackKeyPositions.size(), 5u);
        ASSERT_EQ(DefenceKeyPositions.size(), 5u);
        EXPECT_FLOAT_EQ(AttackKeyPositions[0].m_vPos.x, c.fSignX * (0.3583f * L));
        // This place lies on the pitch's long axis, so mirroring in y leaves it where it is.
        EXPECT_FLOAT_EQ(AttackKeyPositions[0].m_vPos.y, 0.0f);
        EXPECT_FLOAT_EQ(AttackKeyPositions[4].m_vPos.x, c.fSignX * (0.258f * L));
        // The negative factor puts this place on the side away from the corner: for a corner at -y
        // the sign is -1 and y becomes +0.325 * W.
        EXPECT_FLOAT_EQ(AttackKeyPositions[4].m_vPos.y, c.fSignY * (-0.325f * W));
        EXPECT_FLOAT_EQ(DefenceKeyPositions[0].m_vPos.x, c.fSignX * (0.408f * L));
        EXPECT_FLOAT_EQ(DefenceKeyPositions[0].m_vPos.y, c.fSignY * (0.2625f * W));
        for (const CKeyPositionList* list : {&AttackKeyPositions, &DefenceKeyPositions})
            for (const SKeyPosition& e : *list) EXPECT_FLOAT_EQ(e.m_vPos.z, 1.0f);
        // The taker stands 375 beyond the touch line.
        EXPECT_EQ(PosFor(1, 4), (QvVec3{r.x, r.y + c.fSignY * 375.0f, r.z}));
    }
}

// The expected x offsets are listed in key position order. A place that would fall off the pitch
// is left out of the list, so the lengths differ between cases.
struct SThrowInCase {
    const char* szName;
    QvVec3 vRestart;
    std::vector<float> attackX, defenceX; // relative to the throw
};

TEST_F(DefaultPlaysTest, ThrowInPlacesLieIntoThePitchAndOnlyOnIt) {
    const float maxX = Pitch.PlayAreaMaxPos().x, maxY = Pitch.PlayAreaMaxPos().y;
    // Near the +x flag the throw is 300 from the end: an offset of 274.32 still fits, while 457.2
    // would land 157.2 outside and is dropped. Near the -x flag only 200 is left, so both -274.32
    // and -365.76 are dropped.
    const SThrowInCase cases[] = {
        {"from the +y line", {0.0f, maxY, 197.0f}, {-274.32f, 274.32f}, {-365.76f, 457.2f}},
        {"from the -y line", {1000.0f, -maxY, 197.0f}, {-274.32f, 274.32f}, {-365.76f, 457.2f}},
        {"near the +x flag", {maxX - 300.0f, maxY, 197.0f}, {-274.32f, 274.32f}, {-365.76f}},
        {"near the -x flag", {-maxX + 200.0f, -maxY, 197.0f}, {274.32f}, {457.2f}},
    };
    for (const SThrowInCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetRestart(eGamePlay_ThrowIn, c.vRestart, 0, 4);
        RestartPlays.StartPlay();
        // A dropped place shortens the list and the remaining ones move up, so the sizes must
        // match before the places are compared by index.
        ASSERT_EQ(AttackKeyPositions.size(), c.attackX.size());
        ASSERT_EQ(DefenceKeyPositions.size(), c.defenceX.size());
        // Points from the touch line into the pitch: a throw from +y gives -1, so the attackers'
        // places have y = maxY - 1463.04.
        const float s = c.vRestart.y >= 0.0f ? -1.0f : 1.0f;
        for (size_t i = 0; i < c.attackX.size(); ++i) {
            const QvVec3& at = AttackKeyPositions[i].m_vPos;
            EXPECT_FLOAT_EQ(at.x, c.vRestart.x + c.attackX[i]);
            EXPECT_FLOAT_EQ(at.y, c.vRestart.y + s * 1463.04f);
            // One above the 197 at which all four throws start.
            EXPECT_FLOAT_EQ(at.z, 198.0f);
        }
        for (size_t i = 0; i < c.defenceX.size(); ++i) {
            const QvVec3& at = DefenceKeyPositions[i].m_vPos;
            EXPECT_FLOAT_EQ(at.x, c.vRestart.x + c.defenceX[i]);
            EXPECT_FLOAT_EQ(at.y, c.vRestart.y + s * 1097.28f);
        }
    }
}

// vPos is where the player stands before the restart and vPlace where the play should leave him;
// the two are equal for players who must not be moved.
struct SGoalKickCase {
    const char* szName;
    int32_t iTeam, iPlayer;
    QvVec3 vPos;
    QvVec3 vPlace;
};

TEST_F(DefaultPlaysTest, AtAGoalKickOnlyPlayersOffThePitchOrInTheAreaMove) {
    const CPitch::SEnd& end = Pitch.End(0);
    const float area = end.PenaltyAreaMaxPos.x - end.PenaltyAreaMinPos.x; // 18 yards at this scale
    const float minY = Pitch.PlayAreaMinPos().y;
    const QvVec3 r = {Pitch.PlayAreaMinPos().x + 437.2f, -631.52f, 24.0f};
    // A player inside the area moves along x by the area's depth and keeps his y. One off the
    // pitch moves 914.4 further, and if he is beyond the touch line his y is also brought to 100
    // inside it.
    const SGoalKickCase cases[] = {
        {"an opponent in the area", 1, 2, {-3500.0f, 500.0f, 0.0f}, {-3500.0f + area, 500.0f, 0.0f}},
        {"a team-mate in the area", 0, 3, {-3200.0f, 1600.0f, 0.0f}, {-3200.0f + area, 1600.0f, 0.0f}},
        {"behind the goal line", 0, 2, {-4500.0f, 1000.0f, 0.0f}, {-4500.0f + (area + 914.4f), 1000.0f, 0.0f}},
        {"beyond the touch line", 0, 4, {-3500.0f, -3000.0f, 0.0f}, {-3500.0f + (area + 914.4f), minY + 100.0f, 0.0f}},
        {"out of the way", 1, 1, {1500.0f, -500.0f, 0.0f}, {1500.0f, -500.0f, 0.0f}},
        {"the other keeper", 1, 0, {4000.0f, 10.0f, 0.0f}, {4000.0f, 10.0f, 0.0f}},
    };
    // All six players are placed before the single StartPlay, which works out the new places from
    // where they stand.
    for (const SGoalKickCase& c : cases) Place(c.iTeam, c.iPlayer, c.vPos.x, c.vPos.y);
    SetRestart(eGamePlay_GoalKick, r, 0, 0);
    RestartPlays.StartPlay();
    for (const SGoalKickCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QvVec3 place = PosFor(c.iTeam, c.iPlayer);
        EXPECT_FLOAT_EQ(place.x, c.vPlace.x);
        EXPECT_FLOAT_EQ(place.y, c.vPlace.y);
        EXPECT_FLOAT_EQ(place.z, 0.0f);
    }
    // The taker stands behind the ball on the goal line's side: the ball is 437.2 in from the
    // line, which leaves him 82.2 in front of it.
    EXPECT_EQ(PosFor(0, 0), (QvVec3{r.x - 355.0f, r.y, r.z}));
    // Everybody asked for takes part.
    EXPECT_EQ(RestartPlays.ParticipatingPlayersFlags(), 0x1F001Fu);
    // Unlike corners and throw-ins, a goal kick hands out no attacking key positions.
    EXPECT_TRUE(AttackKeyPositions.empty());
}

// present and frozen hold player indices of team 1, and an iReceiver of -1 means that there is
// none.
struct SKickOffCase {
    const char* szName;
    std::initializer_list<int32_t> present;
    std::initializer_list<int32_t> frozen;
    int32_t iKicker, iReceiver;
};

TEST_F(DefaultPlaysTest, TheKickOffTakerAndReceiverAreTheHighestAvailable) {
    // The taker is the highest player who is present and not frozen, falling back to the keeper.
    // The receiver is the next such player below him, but player 1 is the last resort and is taken
    // without a test: with 0 and 2 present, 2 kicks and the absent 1 receives. When player 1 or
    // the keeper kicks, nobody is left to receive.
    const SKickOffCase cases[] = {
        {"everybody", {0, 1, 2, 3, 4}, {}, 4, 3},
        {"only player 1 and the keeper", {0, 1}, {}, 1, -1},
        {"only the keeper", {0}, {}, 0, -1},
        {"nobody at all", {}, {}, 0, -1},
        {"player 4 frozen", {0, 1, 2, 3, 4}, {4}, 3, 2},
        {"2 and 3 frozen", {0, 1, 2, 3, 4}, {2, 3}, 4, 1},
        {"player 1 taken untested", {0, 1, 4}, {1}, 4, 1},
        {"player 1 taken when absent", {0, 2}, {}, 2, 1},
        {"every outfield player frozen", {0, 1, 2, 3, 4}, {1, 2, 3, 4}, 0, -1},
    };
    for (const SKickOffCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetOnly(1, c.present);
        // Clears the frozen flags that an earlier case set; they would otherwise change who is
        // available here.
        SetPlaySeam.Reset();
        for (int32_t p : c.frozen) SetPlaySeam.m_abIsFrozen[1][p] = true;
        // The restart names no player (-1), because at a kick-off the play itself picks the taker.
        SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
        RestartPlays.StartPlay();
        EXPECT_EQ(PlayerAction.m_iActionPlayer, c.iKicker);
        EXPECT_EQ(KickOffReceivingPlayer, c.iReceiver);
        EXPECT_EQ(RestartPlays.ParticipatingPlayersFlags(), 0u);
    }
}

TEST_F(DefaultPlaysTest, KickOffPlaces) {
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
    RestartPlays.StartPlay();
    // With everybody available 4 takes and 3 receives, so these two have places of their own.
    EXPECT_EQ(PosFor(1, 4), (QvVec3{0.0f, 70.0f, 1.0f}));
    EXPECT_EQ(PosFor(1, 3), (QvVec3{0.0f, -140.0f, 1.0f}));
    // The other players stand in their formation. For team 1 the loop stops before 3 and 4, whose
    // places were checked above.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < (t == 1 ? 3 : 5); ++p) {
            QvVec3 formation = FormationTypes.GetPlayerPitchPos(t, p);
            // Only x and y come from the formation; the play puts everybody at height 1.
            formation.z = 1.0f;
            EXPECT_EQ(PosFor(t, p), formation) << t << p;
        }
}

// A seed from which the next draw of QvRndInt(2) is the routine.
uint32_t SeedForRoutine(int32_t routine) {
    // The search overwrites the global seed, so it is put back before returning and callers assign
    // the result themselves.
    const uint32_t saved = RndSeed;
    // There is no upper bound: the loop ends only if the routine is a value that QvRndInt(2) can
    // return.
    for (uint32_t seed = 1;; ++seed) {
        RndSeed = seed;
        if (QvRndInt(2) == routine) {
            RndSeed = saved;
            return seed;
        }
    }
}

struct SQueue {
    int32_t iPlayer;
    std::initializer_list<int32_t> types;
};

// Checks all five players, not just the listed ones: a player without an entry must have an empty
// queue. Passing {} therefore states that the whole team was given nothing.
void ExpectQueues(int32_t team, std::initializer_list<SQueue> queues) {
    for (int32_t p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        const SQueue* q = nullptr;
        for (const SQueue& s : queues)
            if (s.iPlayer == p) q = &s;
        const CSetPlaySkillQueue& queue = SetPlayManager.GetQueue(team, p);
        // Keeps the loop below inside the queue. A fatal failure in a helper leaves only the
        // helper, so the calling test carries on.
        ASSERT_EQ(queue.NumSkills(), q ? (int32_t)q->types.size() : 0);
        if (!q) continue;
        int32_t i = 0;
        for (int32_t type : q->types) EXPECT_EQ(queue.Skill(i++)->GetType(), type);
    }
}

// What the queue wrote into the pass skill at the index: receiver bits and
// pass type.
const CSkill_PassBallToPlayers& PassAt(int32_t team, int32_t player, int32_t index) {
    const ISkill* skill = SetPlayManager.GetQueue(team, player).Skill(index);
    // Fatal gtest checks need a function that returns void, so this one does not stop on failure.
    // Callers compare the queue with ExpectQueues first or rely on a known index.
    EXPECT_TRUE(skill && skill->GetType() == eSkill_PassBallToPlayers);
    return PassSetUp(skill);
}

TEST_F(DefaultPlaysTest, KickOffRoutinesForTheAIPlayers) {
    IPlaySet* set = RestartPlays.FindPlaySet(eGamePlay_KickOff);
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
    RestartPlays.StartPlay();
    const int32_t w = eSkill_WaitForBallToBePassed, i = eSkill_InterceptBall, p = eSkill_PassBallToPlayers;

    // Set directly before the call, so that the routine is the first thing drawn from it.
    RndSeed = SeedForRoutine(0);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
    EXPECT_FALSE(SetPlayManager.IsTeamActive(0));
    EXPECT_STREQ(SetPlayManager.GetSetPlayName(1), "Default Kick Off");
    // Routine 0 is a chain: receiver 3 collects the kick-off and passes to 1, who waits,
    // intercepts and passes on to 2. Kicker 4 is given nothing.
    ExpectQueues(1, {{3, {i, p}}, {1, {w, i, i, p}}, {2, {w, i, i}}});
    // The receivers are a bit mask by player index, so 1u << 1 stands for player 1 alone.
    EXPECT_EQ(PassAt(1, 3, 1).m_PotentialReceivers, 1u << 1);
    EXPECT_EQ(PassAt(1, 3, 1).m_ePassType, 1);
    EXPECT_EQ(PassAt(1, 1, 3).m_PotentialReceivers, 1u << 2);
    EXPECT_EQ(PassAt(1, 1, 3).m_ePassType, 2);

    RndSeed = SeedForRoutine(1);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    // Routine 1 queues skills for the receiver only. That 1 and 2 are empty again shows that a new
    // start replaces the queues of the previous one.
    ExpectQueues(1, {{3, {w, i, i, p}}});
    // The pass may go to any other outfield player, the kicker included: bits 1, 2 and 4.
    EXPECT_EQ(PassAt(1, 3, 3).m_PotentialReceivers, (1u << 1) | (1u << 2) | (1u << 4));
    EXPECT_EQ(PassAt(1, 3, 3).m_ePassType, 2);

    // Only AI players are given skills: team 0's player 4 is the user's.
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 0, -1);
    RestartPlays.StartPlay();
    RndSeed = SeedForRoutine(1);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_EQ(PassAt(0, 3, 3).m_PotentialReceivers, (1u << 1) | (1u << 2) | (1u << 4));
    EXPECT_EQ(SetPlayManager.GetQueue(0, 4).NumSkills(), 0);
    EXPECT_TRUE(asserts.empty());
}

TEST_F(DefaultPlaysTest, AKickOffWithoutAReceiverNamesNoPlayerMinusOne) {
    IPlaySet* set = RestartPlays.FindPlaySet(eGamePlay_KickOff);
    // With only the keeper and player 1 present, player 1 kicks and no receiver remains.
    SetOnly(1, {0, 1});
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
    RestartPlays.StartPlay();
    ASSERT_EQ(KickOffReceivingPlayer, -1);
    const int32_t w = eSkill_WaitForBallToBePassed, i = eSkill_InterceptBall, p = eSkill_PassBallToPlayers;
    RndSeed = SeedForRoutine(0);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    // The chain is the same as with a receiver, minus the receiver's own queue; -1 is not used as
    // an index.
    ExpectQueues(1, {{1, {w, i, i, p}}, {2, {w, i, i}}});
    RndSeed = SeedForRoutine(1);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    // Routine 1 gives skills to the receiver alone, so without one every queue stays empty, yet
    // the team still counts as active.
    ExpectQueues(1, {});
    EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
    EXPECT_TRUE(asserts.empty());
}

TEST_F(DefaultPlaysTest, WithoutAIOutfieldPlayersTheKickOffDrawsNothing) {
    IPlaySet* set = RestartPlays.FindPlaySet(eGamePlay_KickOff);
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
    RestartPlays.StartPlay();
    // Starts at 1, so the keepers are left as they were.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) ZentroAI.ExorciseAIFromPlayer(t, p);
    RndSeed = 12345u;
    set->InitializeAIPlayersWithSetPlaySkills(0);
    // An unchanged seed proves that the call returned before drawing a routine.
    EXPECT_EQ(RndSeed, 12345u);
    EXPECT_FALSE(SetPlayManager.IsTeamActive(1));
    // A single AI outfield player is enough for a draw, even in the team that is not taking the
    // kick-off.
    ZentroAI.SetPlayerToBeAIControlled(0, 2);
    set->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_NE(RndSeed, 12345u);
}

TEST_F(DefaultPlaysTest, CornersAndGoalKicksDropAnyRunningSetPlay) {
    SetPlayManager.StartSetPlay(0, "Default Kick Off");
    RestartPlays.FindPlaySet(eGamePlay_Corner)->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_FALSE(SetPlayManager.IsTeamActive(0));
    SetPlayManager.StartSetPlay(1, "Default Kick Off");
    // The throw-in is the exception: it leaves the running set play alone, which is why team 1 is
    // still active when the goal kick drops it.
    RestartPlays.FindPlaySet(eGamePlay_ThrowIn)->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
    RestartPlays.FindPlaySet(eGamePlay_GoalKick)->InitializeAIPlayersWithSetPlaySkills(0);
    EXPECT_FALSE(SetPlayManager.IsTeamActive(1));
}

} // namespace
