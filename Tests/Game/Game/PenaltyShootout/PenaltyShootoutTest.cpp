/*
 * Plays shoot-outs in a simulated match with scripted kicks and checks who kicks, what counts as a
 * goal, when the series ends and what a snapshot keeps. The kick hook leads into the fixture,
 * which takes the next letter of the script, aims the ball by it and logs the kick. The tests then
 * step the match and watch the shoot-out's state, the score and the overlay board. The draw of the
 * first team depends on the random seed, so tests that need a certain team look for a fitting seed
 * first. Rules that need no played kick are checked by direct calls.
 */
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

using S = CPenaltyShootout;

// A shoot-out with one person per team (player 4) whose kicks follow a
// script: 'o' shoots inside a post, 'x' shoots wide; the kicks run out of
// script as misses.
class PenaltyShootoutTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The hooks are lambdas without captures and find the running fixture through this
        // pointer, so it is set before any of them can be called.
        s_pSelf = this;
        ParticipantServices.SetUpHumanSlots = [](void*) {
            for (int32_t t = 0; t < 2; ++t) MultiHumanControl.SetIsControlled(t, 4, true);
        };
        StartMatch();
    }
    // Every match start fills the match's kick by the kick bar; the script's
    // goes over it.
    void StartMatch(uint32_t seed = 1) {
        MatchFixture::StartMatch(seed);
        PenaltyShootoutServices.KickWithKickBar = [](int32_t team, int32_t player, int32_t) {
            return s_pSelf->Kick(team, player);
        };
    }
    void TearDown() override {
        ParticipantServices = {};
        // The kick hook leads to this fixture, which is gone after the test, so the hooks are
        // emptied here.
        PenaltyShootoutServices = {};
        SetSnapShotCompareSink(nullptr, nullptr);
        MatchFixture::TearDown();
    }

    // The number of kicks logged so far is the index of the next letter. A kick that is refused is
    // not logged, so its letter stays for the next call.
    bool Kick(int32_t team, int32_t player) {
        const size_t n = vKicks.size();
        const char c = n < strScript.size() ? strScript[n] : 'x';
        // Both targets lie at the goal line's x; y = 400 is between the posts and y = 1500 is well
        // outside them.
        const QvVec3 target = {Pitch.PlayAreaMaxPos().x, c == 'o' ? 400.0f : 1500.0f, 0.0f};
        if (!CRunningLongPass::KickTowardsPos(team, player, target, 45.0f, 2.0f)) return false;
        vKicks.push_back({team, player, FrameNumber});
        return true;
    }

    void EnterPenalties(uint32_t seed) {
        // The seed has to be set directly before the state change, because entering the phase
        // draws the team from it.
        RndSeed = seed;
        GameState.SetState_Penalties();
    }
    // A new match entering its shoot-out with the given team drawn.
    void EnterPenaltiesDrawing(int32_t team) {
        // Each try starts a fresh match and empties the kick log. Without that, goals and used
        // letters of an earlier shoot-out would carry over and the script would not begin at its
        // first letter.
        for (uint32_t seed = 1; seed < 100; ++seed) {
            StartMatch();
            vKicks.clear();
            EnterPenalties(seed);
            if (PenaltyShootout.CurrentKickingTeam() == team) return;
        }
        // FAIL returns from this helper alone; the calling test goes on, with the last seed's draw
        // in place.
        FAIL() << "no seed draws team " << team;
    }

    struct SKick {
        int32_t iTeam, iPlayer, iFrame;
    };
    std::string strScript;
    std::vector<SKick> vKicks;
    static PenaltyShootoutTest* s_pSelf;
};

// Points to the fixture of the test now running; SetUp replaces it for each test.
PenaltyShootoutTest* PenaltyShootoutTest::s_pSelf = nullptr;

struct SKickRecord {
    int32_t iTeam;
    bool bScored;
};

// Plays the shoot-out and answers every settled kick (kicking team, scored).
std::vector<SKickRecord> SettledKicks(MatchFixture& f, int32_t limit = 400000) {
    std::vector<SKickRecord> kicks;
    int32_t lastState = -1, goalsBefore[2] = {0, 0};
    for (int32_t i = 0; i < limit && GameState.State == eGameState_Penalties; ++i) {
        // State and team are read before the step, so a change made by one step is seen on the
        // next pass.
        const int32_t state = PenaltyShootout.CurrentState();
        const int32_t team = PenaltyShootout.CurrentKickingTeam();
        // The goals are noted on the first frame of the kick and compared on the first frame after
        // it. This relies on the kicking team not having been switched yet on that later frame.
        if (state == S::eState_TakePenalty && lastState != state)
            for (int32_t t = 0; t < 2; ++t) goalsBefore[t] = MatchScore.m_Teams[t].m_iGoals;
        if (lastState == S::eState_TakePenalty && state != lastState)
            kicks.push_back({team, MatchScore.m_Teams[team].m_iGoals > goalsBefore[team]});
        lastState = state;
        f.Step();
    }
    // The deciding kick ends the phase within a step, and the loop stops before it could look at
    // the change. The same check is made once more here, or the last kick would be missing.
    const int32_t state = PenaltyShootout.CurrentState();
    const int32_t team = PenaltyShootout.CurrentKickingTeam();
    if (lastState == S::eState_TakePenalty && state != lastState)
        kicks.push_back({team, MatchScore.m_Teams[team].m_iGoals > goalsBefore[team]});
    return kicks;
}

std::string Board(int32_t team) {
    std::string row;
    // A slot value picks the character one place further on: 3 gives 'o', 4 gives 'x'. The test
    // for a multiple of 6 sends 0 to the blank.
    for (int32_t e = 0; e < CPenaltiesOverlayState::c_iNumSlots; ++e)
        row += " -.?ox"[PenaltiesOverlayState.Slot(team, e) % 6 == 0 ? 0 : PenaltiesOverlayState.Slot(team, e) + 1];
    return row;
}

TEST_F(PenaltyShootoutTest, TheTeamNotDrawnKicksFirstAndTheTeamsAlternate) {
    for (int32_t drawn : {0, 1}) {
        SCOPED_TRACE(drawn);
        strScript = "ooooooooxx"; // 4-4 after ten, then misses: sudden death forever
        EnterPenaltiesDrawing(drawn);
        // On entry the drawn team is still the current one, although the other team takes the
        // first kick; the change of team comes before that kick.
        ASSERT_EQ(PenaltyShootout.CurrentKickingTeam(), drawn);
        ASSERT_TRUE(StepUntil([this] { return vKicks.size() >= 4; }, 60000));
        // With team 0 drawn the order is 1, 0, 1, 0; with team 1 drawn it is 0, 1, 0, 1.
        for (size_t k = 0; k < vKicks.size(); ++k) EXPECT_EQ(vKicks[k].iTeam, (int32_t)((1 - drawn + k) % 2)) << k;
    }
}

// Kicks alternate team 1, team 0, ... (the draw is team 0).
TEST_F(PenaltyShootoutTest, SeriesAndSuddenDeathAreDecidedAsFootballDecidesThem) {
    struct SCase {
        const char* szScript;
        size_t iKicks;
        int32_t iWinner;
        int32_t aiGoals[2];
        bool bSuddenDeath;
        const char* szBoard0;
        const char* szBoard1;
    };
    // Letters 0, 2, 4, 6 and 8 are team 1's. "oooooxxxxx" gives it o, o, o, x, x and team 0 o, o,
    // x, x, x, so 3-2 for team 1. In "ooooxxxxxxooox" it is 2-2 after ten, both score in the next
    // pair, and then team 1 alone scores: 4-3 after fourteen kicks.
    const SCase cases[] = {
        // 3-2 after ten kicks, either way.
        {"oooooxxxxx", 10, 1, {2, 3}, false, "ooxxx", "oooxx"},
        {"ooooxoxxxx", 10, 0, {3, 2}, false, "oooxx", "ooxxx"},
        // A lead that cannot be caught still waits for the end of the series.
        {"oxoxoxoxox", 10, 1, {0, 5}, false, "xxxxx", "ooooo"},
        // 2-2 after ten: sudden death until exactly one of a pair scores.
        {"ooooxxxxxxooox", 14, 1, {3, 4}, true, "", ""},
        {"ooooxxxxxxxxxo", 14, 0, {3, 2}, true, "", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szScript);
        strScript = c.szScript;
        EnterPenaltiesDrawing(0);
        const std::vector<SKickRecord> kicks = SettledKicks(*this);
        // Separates a decided shoot-out from one that merely ran into the step limit of
        // SettledKicks.
        ASSERT_EQ(GameState.State, eGameState_PostGame);
        // Has to stop the test on a mismatch, because the loop below uses the kick number as an
        // index into the script.
        ASSERT_EQ(kicks.size(), c.iKicks);
        for (size_t k = 0; k < kicks.size(); ++k) EXPECT_EQ(kicks[k].bScored, c.szScript[k] == 'o') << "kick " << k;
        EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, c.aiGoals[0]);
        EXPECT_EQ(MatchScore.m_Teams[1].m_iGoals, c.aiGoals[1]);
        EXPECT_GT(MatchScore.m_Teams[c.iWinner].m_iGoals, MatchScore.m_Teams[1 - c.iWinner].m_iGoals);
        EXPECT_EQ(PenaltyShootout.CurrentState(), S::eState_Celebration);
        EXPECT_EQ(PenaltyShootout.IsInSuddenDeath(), c.bSuddenDeath);
        // The sudden death cases have empty board strings, and their boards are not compared.
        if (*c.szBoard0) {
            EXPECT_EQ(Board(0), c.szBoard0);
            EXPECT_EQ(Board(1), c.szBoard1);
        }
    }
}

TEST_F(PenaltyShootoutTest, EachKickTakesAtLeastFiveHundredFramesOnceThePlayersAreInPlace) {
    strScript = "oxox";
    EnterPenalties(1);
    int32_t inPlace = -1, last = -1, kicks = 0;
    for (int32_t i = 0; i < 60000 && kicks < 4; ++i) {
        const int32_t state = PenaltyShootout.CurrentState();
        // The clock starts on the first frame of this state, not on each frame spent in it.
        if (state == S::eState_LetStrikerTunePosition && last != state) inPlace = FrameNumber;
        if (last == S::eState_TakePenalty && state != last) {
            // The minimum is 150 + 150 + 200 = 500 frames, measured up to the first frame after
            // the kick state.
            EXPECT_GE(FrameNumber - inPlace, 150 + 150 + 200);
            ++kicks;
        }
        last = state;
        Step();
    }
    // Fails if the frame limit ended the loop before four kicks were settled.
    EXPECT_EQ(kicks, 4);
}

TEST_F(PenaltyShootoutTest, KickersAndGoalkeepersRotateAmongThePeopleOfATeam) {
    struct SCase {
        const char* szName;
        int32_t iMode;
        bool abHuman[5];
        int32_t iCurrent;
        int32_t iChoice;
        bool bNotEnough;
    };
    // Locally 4 is followed by 1, since 0 is the keeper. Online the search goes on to the next
    // person: from 3, with only 2 human, it passes 4 and 1. With nobody to find from 0, the ten
    // tries run 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, which is why 2 is the answer along with the state
    // for too few players.
    const SCase cases[] = {
        {"local: the next outfield player", eGameMode_LocalMatch, {}, 0, 1, false},
        {"local: after 4 comes 1, never the keeper", eGameMode_LocalMatch, {}, 4, 1, false},
        {"online: the next person", eGameMode_OnlineMatch, {false, true, false, true, false}, 1, 3, false},
        {"online: round past the keeper", eGameMode_OnlineMatch, {false, false, true, false, false}, 3, 2, false},
        {"online: one person is every choice", eGameMode_OnlineMatch, {false, false, true, false, false}, 2, 2, false},
        {"online: a human keeper is never chosen",
         eGameMode_OnlineMatch,
         {true, false, false, false, false},
         0,
         2,
         true},
        {"online: nobody after ten tries", eGameMode_OnlineMatch, {}, 0, 2, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameMode = c.iMode;
        // Brings the state back, so that too few players in one case does not show in the next.
        PenaltyShootout.Reset();
        for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(1, p, c.abHuman[p]);
        EXPECT_EQ(PenaltyShootout.ChooseNextPlayer(1, c.iCurrent), c.iChoice);
        EXPECT_EQ(PenaltyShootout.CurrentState() == S::eState_NotEnoughPlayersRemaining, c.bNotEnough);
    }
    // The mode is global. EXPECT failures do not leave the test, so this line is reached after
    // them too.
    GameMode = eGameMode_LocalMatch;
}

TEST_F(PenaltyShootoutTest, OnlyABallBeyondTheGoalLineInsideTheMouthScores) {
    EnterPenalties(1);
    const float line = Pitch.PlayAreaMaxPos().x;
    struct SCase {
        const char* szName;
        QvVec3 vFrom, vTo;
        bool bScored;
    };
    const SCase cases[] = {
        {"across the line inside the posts", {line - 50.0f, 0.0f, 24.0f}, {line + 30.0f, 100.0f, 24.0f}, true},
        {"wide of the post", {line - 50.0f, 700.0f, 24.0f}, {line + 30.0f, 700.0f, 24.0f}, false},
        {"over the bar", {line - 50.0f, 0.0f, 500.0f}, {line + 30.0f, 0.0f, 500.0f}, false},
        {"stops short of the line", {line - 80.0f, 0.0f, 24.0f}, {line - 5.0f, 0.0f, 24.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Entering again for each case keeps the goal of the first one from counting in the cases
        // that expect none.
        PenaltyShootout.Enter();
        // The ball's movement is given by its previous and present position, so the goal check
        // runs without a simulated frame.
        Ball.m_vPrevPos = c.vFrom;
        Ball.SetPos(c.vTo);
        PenaltyShootout.CheckGoalScored();
        EXPECT_EQ(PenaltyShootout.IsGoalScored(), c.bScored);
    }
}

TEST_F(PenaltyShootoutTest, ATeamWithNobodyPresentEndsThePhase) {
    EnterPenalties(1);
    // One ordinary step shows that the phase goes on while both teams are present. The end after
    // the next step is then due to the emptied team.
    Step();
    ASSERT_EQ(GameState.State, eGameState_Penalties);
    for (int32_t p = 0; p < 5; ++p) PlayerSlot(1, p).IsActive = false;
    Step();
    EXPECT_EQ(GameState.State, eGameState_PostGame);
}

TEST_F(PenaltyShootoutTest, SnapshotKeepsTheRunningShootoutOnly) {
    std::vector<std::string> lines;
    SetSnapShotCompareSink(
        [](const char* line, void* v) { static_cast<std::vector<std::string>*>(v)->push_back(line); }, &lines);
    // Not running: one bool, and a compare stops after it.
    PenaltyShootout.Reset();
    CRobustSnapshot idle;
    idle.Reset();
    PenaltyShootout.Write(idle);
    // The marker follows the single bool. If Compare read more than Write had stored, the marker
    // would no longer be the next integer.
    idle.WriteInt(777);
    EXPECT_EQ(idle.NumBools(), 1);
    EXPECT_EQ(idle.NumInts(), 1);
    strScript = "o";
    EnterPenalties(1);
    ASSERT_TRUE(StepUntil([] { return PenaltyShootout.CurrentState() == S::eState_CountDown; }, 20000));
    // The store holds an idle shoot-out and the live one is running, so they differ at the first
    // bool and one line is reported.
    idle.ResetReadPosition();
    EXPECT_FALSE(PenaltyShootout.Compare(idle, ""));
    int32_t marker = 0;
    idle.ReadInt(marker);
    EXPECT_EQ(marker, 777);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("m_bIsActive: "), std::string::npos);

    // Running: every member goes and comes back in order.
    CRobustSnapshot store;
    store.Reset();
    PenaltyShootout.Write(store);
    // The counts fix the layout: a member added to Write changes them and has to be matched in
    // Read and Compare.
    EXPECT_EQ(store.NumInts(), 8);
    EXPECT_EQ(store.NumBools(), 3);
    const int32_t state = PenaltyShootout.CurrentState(), countdown = PenaltyShootout.CountdownTimer();
    const int32_t kicking = PenaltyShootout.CurrentKickingTeam(), kicker = PenaltyShootout.CurrentKicker();
    // Seven frames within the countdown move the timer, which gives the compare one difference to
    // report.
    StepFrames(7);
    lines.clear();
    store.ResetReadPosition();
    EXPECT_FALSE(PenaltyShootout.Compare(store, ""));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("m_iCountdownTimer: "), std::string::npos);
    // Compare and Read both move the read position, so each pass over the store starts with a
    // rewind.
    store.ResetReadPosition();
    PenaltyShootout.Read(store);
    EXPECT_EQ(PenaltyShootout.CurrentState(), state);
    EXPECT_EQ(PenaltyShootout.CountdownTimer(), countdown);
    EXPECT_EQ(PenaltyShootout.CurrentKickingTeam(), kicking);
    EXPECT_EQ(PenaltyShootout.CurrentKicker(), kicker);
    lines.clear();
    store.ResetReadPosition();
    // Covers the members that have no check of their own above: after Read nothing may differ from
    // the store.
    EXPECT_TRUE(PenaltyShootout.Compare(store, ""));
    EXPECT_TRUE(lines.empty());
}

TEST(PenaltyShootoutNames, StatesHaveTheirNames) {
    // This name is spelled without the leading e that the other states' names have.
    EXPECT_STREQ(CPenaltyShootout::GetStateName(0), "State_Setup");
    EXPECT_STREQ(CPenaltyShootout::GetStateName(6), "eState_TakePenalty");
    EXPECT_STREQ(CPenaltyShootout::GetStateName(9), "eState_NotEnoughPlayersRemaining");
    // Valid states run from 0 to 9, so 10 and -1 test the numbers just outside both ends.
    EXPECT_STREQ(CPenaltyShootout::GetStateName(10), "UNKNOWN");
    EXPECT_STREQ(CPenaltyShootout::GetStateName(-1), "UNKNOWN");
}

} // namespace
