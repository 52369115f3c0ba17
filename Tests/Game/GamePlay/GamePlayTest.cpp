/*
 * Stages moments of a five-a-side match and checks how GamePlayState moves between open play,
 * goals and restarts, and what its offside and area queries answer. A test usually sets who
 * touched the ball last, gives the ball a previous and a current position, then calls Update once
 * to get the decision. Tests that follow a restart until it is taken run whole match frames up to
 * a wanted state. Results are read from shared globals such as PlayerAction, Ball, MatchScore, the
 * blackboard and the GamePlaySeam counters. Because those globals outlive a single case, the order
 * of resetting, staging and updating matters throughout.
 */
#include "MatchCore/MatchState/GamePlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/zones/CExclusionZones.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Player/PlayerIncarnation.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/SkillPool.h"

namespace {

// A local match whose first half has just been entered: team 0 is setting up
// its kick-off. Nobody plays the players, so they move only as the restarts
// send them.
class GamePlayTest : public MatchFixture {
protected:
    // The order matters: the assert sink is installed before StartMatch so that it also hears the
    // set-up, the whistle counters go in after StartMatch because it installs its own, and the
    // stale intercept and net are planted before the first half begins so that the kick-off has
    // something to clear.
    void SetUp() override {
        MatchFixture::SetUp();
        GamePlaySeam.Reset();
        // The lambda captures nothing and gets the fixture back through the second argument, which
        // is how reported texts reach the asserts member.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<GamePlayTest*>(self)->asserts.push_back(text); }, this);
        StartMatch();
        // The match's set-up gives the whistles to the officials; here they
        // are counted.
        GamePlayNeighbours.PlayKickOffWhistle = [] { ++GamePlaySeam.m_iNumKickOffWhistles; };
        GamePlayNeighbours.PlayFoulWhistle = [] { ++GamePlaySeam.m_iNumFoulWhistles; };
        // Left over from open play: the kick-off must clear it.
        InterceptSolver.StoreIntercept(0, 2, {100.0f, 0.0f, 0.0f}, 10);
        InterceptSolver.SetClosestPlayerToBall(1, 3);
        // A net still moving from a goal: the kick-off puts it at rest.
        GoalNets.Net(1).m_iStepsLeft = 100;
        GameState.SetState_FirstHalf();
    }
    // Returns false if the state is not reached within the limit, so callers assert on the result
    // before they rely on the state.
    bool StepUntilState(int32_t state, int32_t limit) {
        return StepUntil([state] { return GamePlayState.State() == state; }, limit);
    }
    // The ball's frame: from prev to pos.
    static void MoveBall(const QvVec3& prev, const QvVec3& pos) {
        // Gives the ball one frame of travel, for example from 20 inside a goal line to 40 beyond
        // it. Setting the position alone would leave the previous one from wherever the ball was
        // before.
        Ball.m_vPrevPos = prev;
        Ball.SetPos(pos);
    }
    // Position and target are set to the same point and the state to reached, so the player has no
    // way left to go. With only the position changed he would still have his old target.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    // A held ball is carried by the ball clip its animation Inst plays, at
    // the clip's height (its first frame: nothing advances the clip yet).
    static float HeldBallHeight() {
        // Without an instance or clip the result is -1, which cannot be mistaken for a height
        // above the pitch. Otherwise it is the height of the clip's first key times the instance's
        // vertical scale.
        const QvAnimInst* inst = BallAnim.m_pAnimInst;
        return inst && inst->m_pType ? inst->m_pType->Key(0, 0).m_vPos.z * inst->m_vScale.z : -1.0f;
    }
    // The restart state's own countdown and aim: no rules hand the taker the
    // restart taker's skill, which would set both itself.
    static void WithoutRules() {
        for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
    }
    // Leaves the ball loose and free of any clip. A test that wants it held must set
    // m_iPlayerWithBall or call SetAnimated(true) after this, since both are cleared here.
    static void InPlayWithLastTouch(int32_t team, int32_t player) {
        GamePlayState.SetState(eGamePlay_InPlay);
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.m_iActionPlayer = player;
        PlayerAction.m_iPlayerWithBall = -1;
        Ball.SetAnimated(false);
    }

    // Texts reported through the game's assert sink, in order of arrival. Tests either expect none
    // or clear the list and count what one call adds.
    std::vector<std::string> asserts;
};

// Follows one kick-off from set-up to open play. The human taker has a long countdown that his
// button cuts short; after the press his action has to play up to the kick before the state
// becomes InPlay.
TEST_F(GamePlayTest, AKickOffWaitsForThePlayersThenTheHumanTakerHasFifteenSeconds) {
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    EXPECT_EQ(Ball.GetPos(), (QvVec3{0.0f, 0.0f, 24.0f}));
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, 4); // the default play's kicker
    EXPECT_EQ(KickOffReceivingPlayer, 3);
    EXPECT_EQ(GoalNets.Net(1).m_iStepsLeft, 0);
    // The coordinates of -99999 are what the solver gives once the stored intercept is gone, so
    // the {100, 0, 0} planted in SetUp was cleared. In the same way the closest player goes from 3
    // back to 0.
    EXPECT_EQ(InterceptSolver.GetInterceptPosition(0, 2), (QvVec3{-99999.0f, -99999.0f, -99999.0f}));
    EXPECT_EQ(InterceptSolver.GetClosestPlayerToBall(1), 0);
    // The players are put in place at once, then turn to the ball.
    Step();
    EXPECT_EQ(PlayerAnim.Pos(0, 4).x, 0.0f);
    EXPECT_EQ(PlayerAnim.Pos(0, 4).y, 70.0f);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    ASSERT_TRUE(StepUntilState(eGamePlay_TakingKickOff, 100));
    // Read before the kick so that the pass can be recognised by the ID rising by exactly one.
    const int32_t kicksBefore = CBlackboard::GetInstance().GetKickID();
    EXPECT_EQ(GamePlaySeam.m_iNumKickOffWhistles, 1);
    EXPECT_EQ(GamePlaySeam.m_eLastCamera, SGamePlaySeam::eCamera_Shoulder);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 4));
    // Team 0's player 4 is the local user's: 750 frames, or his button.
    EXPECT_EQ(GamePlayState.RestartCountdown(), CGamePlay::c_iHumanTakerFrames);
    // Kept to show that the match clock stands still for the whole restart, including the 100 idle
    // frames and the kick itself.
    const float clock = GameState.Seconds;
    StepFrames(100);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_TakingKickOff);
    EXPECT_NE(PlayerAnim.State(0, 4), CPlayerAnim::eState_DoingAction);
    MultiHumanControl.SetIsAction1Pressed(0, 4, true);
    Step();
    EXPECT_EQ(PlayerAnim.State(0, 4), CPlayerAnim::eState_DoingAction);
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 50));
    EXPECT_EQ(GameState.Seconds, clock); // no clock during the restart
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    // The pass to the receiver, on the blackboard.
    const CBlackboard& board = CBlackboard::GetInstance();
    EXPECT_EQ(board.GetKickID(), kicksBefore + 1);
    EXPECT_EQ(board.GetKickTarget(), (QvVec3{0.0f, -140.0f, 0.0f}));
    EXPECT_TRUE(board.IsKicker(0, 4));
    EXPECT_EQ(board.GetReceiver(), 3);
    EXPECT_EQ(board.GetKickType(), 0);
    EXPECT_EQ(board.GetFramesToTarget(), 5 - 1); // five from the kick, one frame ago
}

// The limit is checked on both sides: after 749 of the 750 frames the taker still waits, and the
// next step starts his pass. At 0.02 seconds a frame, 750 frames are fifteen seconds.
TEST_F(GamePlayTest, NobodysButtonAfterFifteenSecondsTheKickOffIsTakenAnyway) {
    ASSERT_TRUE(StepUntilState(eGamePlay_TakingKickOff, 100));
    StepFrames(CGamePlay::c_iHumanTakerFrames - 1);
    EXPECT_NE(PlayerAnim.State(0, 4), CPlayerAnim::eState_DoingAction);
    Step();
    EXPECT_EQ(PlayerAnim.State(0, 4), CPlayerAnim::eState_DoingAction);
    EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 4), CPlayerAnim::eAT_KickOffPass);
}

// Repeats the random draws to learn what the state must have chosen. The seed is noted before
// Update and put back afterwards, then the same two draws are made in the same order: routine
// first, countdown second. Adding, removing or reordering a draw in that transition breaks the
// match.
TEST_F(GamePlayTest, AnAIKickOffDrawsTheSetPlayRoutineThenItsCountdown) {
    GamePlayState.SetKickOff(1);
    for (int32_t frame = 0; frame < 100 && GamePlayState.State() == eGamePlay_KickOff; ++frame) {
        const uint32_t before = RndSeed;
        // Update is called directly and not through Step, so no other part of the match can draw
        // random numbers between the noted seed and the comparison.
        GamePlayState.Update();
        if (GamePlayState.State() != eGamePlay_TakingKickOff) {
            // Waiting for the players must not draw at all, which keeps the random sequence
            // independent of how long they take.
            EXPECT_EQ(RndSeed, before);
            // With no full frame being stepped, the animation has to be advanced by hand so that
            // the players can get into place.
            PlayerAnim.Update();
            continue;
        }
        RndSeed = before;
        const int32_t routine = QvRndInt(2);
        // The upper bound is exclusive: 151 gives countdowns from 50 to 150, as the checks after
        // the loop confirm.
        const int32_t countdown = QvRndIntRange(50, 151);
        EXPECT_EQ(GamePlayState.RestartCountdown(), countdown);
        // The receiver's queue holds the routine's skills the pool can give
        // (intercept and pass; or wait, two intercepts and pass).
        const CSkillPool& pool = CSkillPool::GetInstance();
        const int32_t intercepts = pool.CanHandOut(eSkill_InterceptBall) ? 1 : 0;
        const int32_t passes = pool.CanHandOut(eSkill_PassBallToPlayers) ? 1 : 0;
        const int32_t waits = pool.CanHandOut(eSkill_WaitForBallToBePassed) ? 1 : 0;
        // A skill the pool cannot give is left out of the queue, so the expected length is
        // computed from the pool. With all skills available, routine 0 queues 1 + 1 = 2 and the
        // other one 1 + 2 + 1 = 4.
        EXPECT_EQ(SetPlayManager.GetQueue(1, 3).NumSkills(),
                  routine == 0 ? intercepts + passes : waits + 2 * intercepts + passes);
        EXPECT_TRUE(SetPlayManager.IsTeamActive(1));
        EXPECT_EQ(GamePlaySeam.m_iNumCameraSelections, 1);
    }
    // Also catches a loop that ran out of its 100 frames, in which case the checks inside it would
    // not have been reached.
    ASSERT_EQ(GamePlayState.State(), eGamePlay_TakingKickOff);
    EXPECT_GE(GamePlayState.RestartCountdown(), 50);
    EXPECT_LE(GamePlayState.RestartCountdown(), 150);
}

// Records one call to StartDribble. The defaults cannot be confused with a real call:
// iPlayerWithBall starts at -2 because -1 already means that nobody has the ball.
struct SDribbleCall {
    int32_t iCalls = 0, iState = -1, iTeam = -1, iPlayer = -1, iPlayerWithBall = -2;
};
SDribbleCall g_DribbleCall;
// Holds the function the match installed, so that the recording lambda can pass the call on. Both
// variables are globals because a lambda used as a plain function cannot capture.
CSeam<void(int32_t, int32_t)>::Function g_MatchsStartDribble = nullptr;

// Nobody to pass to: the ball lies still at the centre spot, in play, when
// the dribble is asked to start; the taker, still in his kick-off action,
// cannot take it then, and takes it at his feet as soon as the action ends,
// whoever plays him.
TEST_F(GamePlayTest, WithoutAReceiverTheKickerDribblesTheBallOff) {
    struct SCase {
        const char* szName;
        int32_t iTeam, iTaker;
    };
    const SCase cases[] = {{"a bot", 1, 1}, {"the local user", 0, 4}};
    bool first = true;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        if (!first) {
            // The fixture is rebuilt by hand between the two cases, because the first one leaves
            // players inactive and StartDribble replaced.
            TearDown();
            SetUp();
        }
        first = false;
        g_DribbleCall = SDribbleCall();
        g_MatchsStartDribble = GamePlayNeighbours.StartDribble.Get();
        // State, team and player are noted before the real start runs, the ball's holder after it.
        // The expected -1 afterwards shows that the start was asked for but could not yet take the
        // ball.
        GamePlayNeighbours.StartDribble = [](int32_t team, int32_t player) {
            g_DribbleCall = {g_DribbleCall.iCalls + 1, GamePlayState.State(), team, player};
            g_MatchsStartDribble(team, player);
            g_DribbleCall.iPlayerWithBall = PlayerAction.m_iPlayerWithBall;
        };
        // Counts from 1, so the keeper stays active. He does not count as a receiver for the
        // kick-off, and the taker is left as the only outfield player.
        for (int32_t p = 1; p < 5; ++p)
            if (p != c.iTaker) PlayerSlot(c.iTeam, p).IsActive = false;
        // Must follow the deactivation, since the kicker and receiver are picked when the kick-off
        // is set.
        GamePlayState.SetKickOff(c.iTeam);
        ASSERT_EQ(PlayerAction.m_iActionPlayer, c.iTaker);
        // None, or one who is not there.
        if (KickOffReceivingPlayer >= 0) ASSERT_FALSE(PlayerSlot(c.iTeam, KickOffReceivingPlayer).IsActive);
        ASSERT_TRUE(StepUntilState(eGamePlay_TakingKickOff, 400));
        MultiHumanControl.SetIsAction1Pressed(c.iTeam, c.iTaker, true);
        Step();
        MultiHumanControl.SetIsAction1Pressed(c.iTeam, c.iTaker, false);
        ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 400));
        // The ID is still 0, so no pass was ever put on the blackboard.
        EXPECT_EQ(CBlackboard::GetInstance().GetKickID(), 0);
        EXPECT_EQ(g_DribbleCall.iCalls, 1);
        EXPECT_EQ(g_DribbleCall.iState, eGamePlay_InPlay);
        EXPECT_EQ(g_DribbleCall.iTeam, c.iTeam);
        EXPECT_EQ(g_DribbleCall.iPlayer, c.iTaker);
        EXPECT_EQ(g_DribbleCall.iPlayerWithBall, -1);
        EXPECT_EQ(Ball.GetPos().x, 0.0f);
        EXPECT_EQ(Ball.GetPos().y, 0.0f);
        ASSERT_EQ(PlayerAnim.State(c.iTeam, c.iTaker), CPlayerAnim::eState_DoingAction);
        // Separates the two waits: first the kick-off action must end, then the player has two
        // frames to get the ball at his feet.
        ASSERT_TRUE(StepUntil([&] { return PlayerAnim.State(c.iTeam, c.iTaker) != CPlayerAnim::eState_DoingAction; },
                              100));
        ASSERT_TRUE(StepUntil([&] { return PlayerAction.IsPlayerWithBall(c.iTeam, c.iTaker); }, 2));
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, c.iTeam);
        EXPECT_TRUE(asserts.empty());
    }
}

// The match's entry is the dribble's own start: a standing player takes a
// still, loose ball that lies at his feet.
TEST_F(GamePlayTest, TheMatchsDribbleStartIsTheDribblesOwn) {
    InPlayWithLastTouch(1, 1);
    Place(1, 1, 500.0f, 0.0f);
    const QvVec3 facing = PlayerAnim.CurrentFacingDir(1, 1);
    // Puts the ball 25 in front of the player in the direction he faces, at height 24, the height
    // at which it also lies on the centre spot.
    Ball.SetPos({500.0f + facing.x * 25.0f, facing.y * 25.0f, 24.0f});
    Ball.m_vVel = {0.0f, 0.0f, 0.0f};
    Ball.m_fSpeed = 0.0f;
    // Both counters are set to exactly the smallest value the dribble accepts, so the start passes
    // at the edge of its timing conditions.
    BallPossession.m_iNumFramesBallCurrentlyLoose = CDribble::c_iMinLooseFrames;
    KickBall.m_iNumFramesSinceBallWasLastKicked = CDribble::c_iMinFramesSinceKick;
    GamePlayNeighbours.StartDribble(1, 1);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 1));
    // The seam's own counter stays at zero, so the call went to the match's function and not to
    // the one that merely counts.
    EXPECT_EQ(GamePlaySeam.m_iNumDribbleStarts, 0);
}

// Two updates add 0.02 seconds each, hence 0.04, and one possession frame each to the team
// recorded as having the ball. Team 0 gets nothing.
TEST_F(GamePlayTest, TheClockAndPossessionCountOnlyInPlay) {
    GamePlayState.SetState(eGamePlay_InPlay);
    PlayerAction.m_iTeamWithBall = 1;
    const float before = GameState.Seconds;
    GamePlayState.Update();
    GamePlayState.Update();
    EXPECT_FLOAT_EQ(GameState.Seconds, before + 0.04f);
    EXPECT_EQ(MatchScore.m_Teams[1].m_iPossessionFrames, 2);
    EXPECT_EQ(MatchScore.m_Teams[0].m_iPossessionFrames, 0);
}

// One ball over a goal line and what should come of it. iBefore is -1 when nobody is recorded
// before the keeper, and the scorer columns are not read when iGoalTeam is -1.
struct SGoalCase {
    const char* szName;
    bool bEndsSwapped;
    float fGoalLineSide; // +1 the maximum-x line, -1 the minimum
    float fY;
    int32_t iTeam, iPlayer;       // last touch
    int32_t iBeforeTeam, iBefore; // player before the keeper
    bool bKeeperHolds;
    bool bGoalsOn;
    int32_t iGoalTeam; // -1 no goal
    bool bOwnGoal;
    int32_t iScorerTeam, iScorer;
};

// The line crossed and the current ends decide the scoring team; the last touch decides the
// scorer. A keeper's touch is passed back to the player before him: team 1's keeper at the far
// line gives the goal to team 0's player 4. With nobody recorded before him, team 0's keeper is
// charged with an own goal.
TEST_F(GamePlayTest, GoalsAndWhoGetsThem) {
    const SGoalCase cases[] = {
        {"into the far goal", false, 1, 0, 0, 2, 0, -1, false, true, 0, false, 0, 2},
        {"own goal of team 1", false, 1, 100, 1, 3, 0, -1, false, true, 0, true, 1, 3},
        {"into the near goal", false, -1, 0, 1, 4, 0, -1, false, true, 1, false, 1, 4},
        {"own goal of team 0", false, -1, 0, 0, 1, 0, -1, false, true, 1, true, 0, 1},
        {"ends swapped", true, 1, 0, 1, 2, 0, -1, false, true, 1, false, 1, 2},
        {"keeper touched last", false, 1, 0, 1, 0, 0, 4, false, true, 0, false, 0, 4},
        {"keeper alone", false, -1, 0, 0, 0, 0, -1, false, true, 1, true, 0, 0},
        {"goals off", false, 1, 0, 0, 2, 0, -1, false, false, -1, false, 0, 0},
        {"wide of the post", false, 1, 700, 0, 2, 0, -1, false, true, -1, false, 0, 0},
        {"carried by the keeper", false, 1, 0, 1, 0, 0, -1, true, true, -1, false, 0, 0},
    };
    for (const SGoalCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new match per case brings the scores back to zero, which the check for exactly one
        // goal relies on. The seam is reset only after the first half has begun, so nothing
        // counted during that start is included.
        StartMatch();
        GameState.SetState_FirstHalf();
        GamePlaySeam.Reset();
        Pitch.SetUpEndsForPhase(c.bEndsSwapped ? eGameState_SecondHalf : eGameState_FirstHalf);
        GameRules.GE = c.bGoalsOn;
        InPlayWithLastTouch(c.iTeam, c.iPlayer);
        PlayerAction.m_iPlayerBeforeKeeperTeam = c.iBeforeTeam;
        PlayerAction.m_iPlayerBeforeKeeper = c.iBefore;
        // Has to come after InPlayWithLastTouch, which sets the ball free again.
        Ball.SetAnimated(c.bKeeperHolds);
        const float line = c.fGoalLineSide > 0 ? Pitch.PlayAreaMaxPos().x : Pitch.PlayAreaMinPos().x;
        // The side factor mirrors the path: at the far line the ball goes from line - 20 to line +
        // 40, at the near line from line + 20 to line - 40.
        MoveBall({line - c.fGoalLineSide * 20.0f, c.fY, 50.0f}, {line + c.fGoalLineSide * 40.0f, c.fY, 50.0f});
        GamePlayState.Update();
        // Only the absence of a goal is checked here, not which restart follows, since a ball wide
        // of the post may well lead to one.
        if (c.iGoalTeam < 0) {
            EXPECT_NE(GamePlayState.State(), eGamePlay_Goal);
            EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals + MatchScore.m_Teams[1].m_iGoals, 0);
            EXPECT_EQ(GamePlaySeam.m_iNumCrowdGoalReactions, 0);
            continue;
        }
        EXPECT_EQ(GamePlayState.State(), eGamePlay_Goal);
        EXPECT_EQ(MatchScore.m_Teams[c.iGoalTeam].m_iGoals, 1);
        EXPECT_EQ(MatchScore.m_Teams[1 - c.iGoalTeam].m_iGoals, 0);
        EXPECT_EQ(GamePlayState.IsOwnGoal(), c.bOwnGoal);
        EXPECT_EQ(GamePlayState.GoalTeam(), c.iGoalTeam);
        EXPECT_EQ(GamePlayState.ScorerTeam(), c.iScorerTeam);
        EXPECT_EQ(GamePlayState.ScorerPlayer(), c.iScorer);
        EXPECT_EQ(GamePlayState.RestartCountdown(), CGamePlay::c_iGoalFrames);
        EXPECT_EQ(GamePlaySeam.m_iNumCrowdGoalReactions, 1);
        EXPECT_EQ(GamePlaySeam.m_iNumFoulWhistles, 1);
        EXPECT_EQ(GamePlaySeam.m_iNumLoggedGoals, 1);
        EXPECT_EQ(GamePlaySeam.m_bLastLoggedOwnGoal, c.bOwnGoal);
        // The scorer's statistic counts his goals, never his own goals.
        EXPECT_EQ(GamePlaySeam.m_aiPlayerGoals[c.iScorerTeam][c.iScorer], c.bOwnGoal ? 0 : 1);
        ASSERT_EQ(GamePlaySeam.m_iNumReplayGoals, 1);
        // The replay entry packs two values: the top bit is the scoring team, the lower 31 bits
        // the frame number. A goal by team 1 at frame 300 would be 0x8000012C.
        EXPECT_EQ(GamePlaySeam.m_auReplayGoals[0] >> 31, c.iGoalTeam == 1 ? 1u : 0u);
        EXPECT_EQ(GamePlaySeam.m_auReplayGoals[0] & 0x7FFFFFFFu, (uint32_t)FrameNumber);
    }
}

struct SConcedeCase {
    const char* szName;
    float fGoalLineSide;
    int32_t iLastTeam;
    int32_t iKickOffTeam;
};

// The kick-off goes to the side whose goal the ball entered, whoever touched it last. Team 1's own
// goal at the far line counts for team 0, so team 1 kicks off, just as after an ordinary goal by
// team 0.
TEST_F(GamePlayTest, FiveSecondsAfterAGoalTheSideThatConcededKicksOff) {
    const SConcedeCase cases[] = {
        {"team 0 scores", 1.0f, 0, 1},
        {"team 1 scores", -1.0f, 1, 0},
        {"own goal of team 1", 1.0f, 1, 1},
        {"own goal of team 0", -1.0f, 0, 0},
    };
    for (const SConcedeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        InPlayWithLastTouch(c.iLastTeam, 3);
        const float line = c.fGoalLineSide > 0 ? Pitch.PlayAreaMaxPos().x : Pitch.PlayAreaMinPos().x;
        MoveBall({line - c.fGoalLineSide * 10.0f, 0.0f, 30.0f}, {line + c.fGoalLineSide * 50.0f, 0.0f, 30.0f});
        GamePlayState.Update();
        ASSERT_EQ(GamePlayState.State(), eGamePlay_Goal);
        // Starts at 1, so it makes c_iGoalFrames - 1 updates, after which the state must still be
        // Goal. The single update that follows ends the countdown and sets the kick-off.
        for (int32_t i = 1; i < CGamePlay::c_iGoalFrames; ++i) GamePlayState.Update();
        EXPECT_EQ(GamePlayState.State(), eGamePlay_Goal);
        GamePlayState.Update();
        EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, c.iKickOffTeam);
        EXPECT_EQ(Ball.GetPos(), (QvVec3{0.0f, 0.0f, 24.0f}));
    }
}

// A ball lying out of play and the restart it should bring. Where iState is InPlay, vRestart and
// iTeam are not read.
struct SAwardCase {
    const char* szName;
    bool bEndsSwapped;
    int32_t iLastTeam, iLastPlayer;
    QvVec3 vBall;     // where it lies, out of play
    uint8_t uRules;   // bits: 1 goals, 2 corners, 4 goal kicks, 8 throw-ins
    int32_t iState;   // the restart given, InPlay for none
    QvVec3 vRestart;
    int32_t iTeam;
};

// A corner is placed 50 in from both lines, on the side where the ball went out; y = 0 counts as
// the positive side, y = -10 as the negative. A goal kick keeps the side too, at y = 631.52 or
// -631.52. A throw-in keeps x and is brought back to the touch line: 1234 with y 900 too far
// becomes (1234, maxY, 197).
TEST_F(GamePlayTest, WhereTheBallGoesOutDecidesTheRestart) {
    const float minX = Pitch.PlayAreaMinPos().x, maxX = Pitch.PlayAreaMaxPos().x;
    const float minY = Pitch.PlayAreaMinPos().y, maxY = Pitch.PlayAreaMaxPos().y;
    const uint8_t all = 15;
    const SAwardCase cases[] = {
        {"team 1 over team 0's line", false, 1, 2, {minX - 60.0f, 1000.0f, 24.0f}, all, eGamePlay_GoalKick,
         {minX + 457.2f - 20.0f, 631.52f, 24.0f}, 0},
        {"team 0 over its own line", false, 0, 2, {minX - 60.0f, -1000.0f, 24.0f}, all, eGamePlay_Corner,
         {minX + 50.0f, minY + 50.0f, 24.0f}, 1},
        {"team 0 over team 1's line", false, 0, 3, {maxX + 60.0f, 1000.0f, 24.0f}, all, eGamePlay_GoalKick,
         {maxX - 457.2f + 20.0f, 631.52f, 24.0f}, 1},
        {"team 1 over its own line", false, 1, 3, {maxX + 60.0f, -900.0f, 24.0f}, all, eGamePlay_Corner,
         {maxX - 50.0f, minY + 50.0f, 24.0f}, 0},
        {"ends swapped: team 0 over its own line", true, 0, 3, {maxX + 60.0f, 2000.0f, 24.0f}, all, eGamePlay_Corner,
         {maxX - 50.0f, maxY - 50.0f, 24.0f}, 1},
        {"far over a touch line", false, 0, 1, {1234.0f, maxY + 900.0f, 300.0f}, all, eGamePlay_ThrowIn,
         {1234.0f, maxY, 197.0f}, 1},
        {"over the other touch line", false, 1, 1, {-50.0f, minY - 30.0f, 24.0f}, all, eGamePlay_ThrowIn,
         {-50.0f, minY, 197.0f}, 0},
        {"goals off: team 0 into its own goal", false, 0, 2, {minX - 60.0f, 0.0f, 50.0f}, 14, eGamePlay_Corner,
         {minX + 50.0f, maxY - 50.0f, 24.0f}, 1},
        {"goals off: team 1 into team 0's goal", false, 1, 2, {minX - 60.0f, -10.0f, 50.0f}, 14, eGamePlay_GoalKick,
         {minX + 457.2f - 20.0f, -631.52f, 24.0f}, 0},
        {"no corners", false, 0, 2, {minX - 60.0f, -1000.0f, 24.0f}, all & ~2, eGamePlay_InPlay, {}, 0},
        {"no goal kicks", false, 1, 2, {minX - 60.0f, 1000.0f, 24.0f}, all & ~4, eGamePlay_InPlay, {}, 1},
        {"no throw-ins", false, 0, 1, {0.0f, maxY + 100.0f, 24.0f}, all & ~8, eGamePlay_InPlay, {}, 0},
        {"still on the line", false, 0, 1, {0.0f, maxY + 20.0f, 24.0f}, all, eGamePlay_InPlay, {}, 0},
    };
    for (const SAwardCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StartMatch();
        GameState.SetState_FirstHalf();
        GamePlaySeam.Reset();
        Pitch.SetUpEndsForPhase(c.bEndsSwapped ? eGameState_SecondHalf : eGameState_FirstHalf);
        // Unpacks the rule bits one by one. 14 is binary 1110, so goals are off while corners,
        // goal kicks and throw-ins stay on.
        GameRules.GE = c.uRules & 1;
        GameRules.CE = (c.uRules >> 1) & 1;
        GameRules.GKE = (c.uRules >> 2) & 1;
        GameRules.TIE = (c.uRules >> 3) & 1;
        InPlayWithLastTouch(c.iLastTeam, c.iLastPlayer);
        // The previous position is one hundredth closer to the centre spot, so the ball is moving
        // outwards whichever line it crosses.
        MoveBall({c.vBall.x * 0.99f, c.vBall.y * 0.99f, c.vBall.z}, c.vBall);
        // Puts a running kick on the blackboard so that the later check can tell that awarding the
        // restart ended it.
        CBlackboard::GetInstance().SetKickStarted(c.iLastTeam, c.iLastPlayer, -1, {0.0f, 0.0f, 0.0f}, 3, 10);
        GamePlayState.Update();
        EXPECT_EQ(GamePlayState.State(), c.iState);
        if (c.iState == eGamePlay_InPlay) {
            EXPECT_EQ(GamePlaySeam.m_iNumFoulWhistles, 0);
            continue;
        }
        EXPECT_EQ(GamePlayState.RestartPos(), c.vRestart);
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, c.iTeam);
        // Goal kicks belong to player 0. For the others the expected taker is asked from the same
        // nearest-player query, with the restart spot and not the place where the ball went out.
        const int32_t expectedTaker = c.iState == eGamePlay_GoalKick
                                          ? 0
                                          : PlayerAction.NearestPlayerInTeamToPos(c.iTeam, false, c.vRestart);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, expectedTaker);
        // Since the query alone would not reveal a keeper being picked, this checks that a corner
        // or throw-in is given to player 1 or higher.
        EXPECT_GE(PlayerAction.m_iActionPlayer, c.iState == eGamePlay_GoalKick ? 0 : 1);
        EXPECT_EQ(GamePlayState.RestartCountdown(), 100);
        EXPECT_EQ(GamePlaySeam.m_iNumFoulWhistles, 1);
        EXPECT_FALSE(CBlackboard::GetInstance().IsKickTargetValid()); // the restart ended the kick
        EXPECT_EQ(RestartPlays.FailsafeCounter(), 1000);
        EXPECT_EQ(MatchScore.m_Teams[c.iTeam].m_iCorners, c.iState == eGamePlay_Corner ? 1 : 0);
        EXPECT_EQ(MatchScore.m_Teams[c.iTeam].m_iThrowIns, c.iState == eGamePlay_ThrowIn ? 1 : 0);
        EXPECT_EQ(MatchScore.m_Teams[1 - c.iTeam].m_iCorners + MatchScore.m_Teams[1 - c.iTeam].m_iThrowIns, 0);
    }
}

// Both positions are far enough out to bring a restart for a loose ball, so it is the way the ball
// is held that keeps the state InPlay.
TEST_F(GamePlayTest, ABallCarriedOutByItsKeeperOrHeldInAnActionGivesNothing) {
    // The keeper carries it over a goal line.
    InPlayWithLastTouch(0, 0);
    Ball.SetAnimated(true);
    MoveBall({Pitch.PlayAreaMinPos().x - 20.0f, 1000.0f, 80.0f}, {Pitch.PlayAreaMinPos().x - 60.0f, 1000.0f, 80.0f});
    GamePlayState.Update();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
    // A thrower in his throw over the touch line.
    InPlayWithLastTouch(1, 2);
    PlayerAction.m_iPlayerWithBall = 2;
    Ball.SetAnimated(true);
    // The clip type and the running action together make him a thrower in mid-throw. The ball is
    // then 75 beyond the touch line, where a loose one would already have given a throw-in.
    PlayerAnim.SetCurrentAnimType(1, 2, CPlayerAnim::eAT_StandToThrowIn);
    PlayerAnim.SetState_DoingAction(1, 2);
    MoveBall({0.0f, Pitch.PlayAreaMaxPos().y + 20.0f, 197.0f}, {0.0f, Pitch.PlayAreaMaxPos().y + 75.0f, 197.0f});
    GamePlayState.Update();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
}

TEST_F(GamePlayTest, ANearMissMakesTheCrowdReact) {
    InPlayWithLastTouch(0, 3);
    const float line = Pitch.PlayAreaMaxPos().x;
    // The counters are read first and compared as differences, because the crowd may have reacted
    // earlier in the match. The two teams' near misses are summed, so the test does not depend on
    // which one is credited.
    const int32_t nearMisses = Crowd.m_aiNumNearMisses[0] + Crowd.m_aiNumNearMisses[1], cheers = Crowd.m_iNumCheers;
    MoveBall({line - 20.0f, 900.0f, 100.0f}, {line + 40.0f, 900.0f, 100.0f});
    GamePlayState.Update();
    EXPECT_EQ(Crowd.m_aiNumNearMisses[0] + Crowd.m_aiNumNearMisses[1], nearMisses + 1);
    EXPECT_EQ(Crowd.m_iNumCheers, cheers);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_GoalKick);
}

// A ball out of play, the waiting and taking states that follow, the AI taker's countdown and the
// kick type expected on the blackboard.
struct STakeCase {
    const char* szName;
    QvVec3 vBall;
    int32_t iLastTeam;
    int32_t iState, iTakingState;
    int32_t iAIFrames;
    bool bKickBar; // else thrown
    int32_t iKickType;
};

// Runs a corner, a goal kick and a throw-in from award to open play. Each has two phases: the
// players walk to their places, then the taking state counts down and plays the taker's clip until
// the ball leaves.
TEST_F(GamePlayTest, EachRestartIsTakenOnceThePlayersStandInPlace) {
    const float minX = Pitch.PlayAreaMinPos().x, maxY = Pitch.PlayAreaMaxPos().y;
    const STakeCase cases[] = {
        {"corner", {minX - 60.0f, -1000.0f, 24.0f}, 0, eGamePlay_Corner, eGamePlay_TakingCorner, 100, true,
         CKickBall::eKick_SetPiece},
        {"goal kick", {minX - 60.0f, 1000.0f, 24.0f}, 1, eGamePlay_GoalKick, eGamePlay_TakingGoalKick, 150, true,
         CKickBall::eKick_GoalKick},
        {"throw-in", {-800.0f, maxY + 100.0f, 24.0f}, 0, eGamePlay_ThrowIn, eGamePlay_TakingThrowIn, 100, false,
         CKickBall::eKick_SetPiece},
    };
    for (const STakeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StartMatch();
        GameState.SetState_FirstHalf();
        ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 2000)); // the kick-off
        WithoutRules();
        GamePlaySeam.Reset();
        InPlayWithLastTouch(c.iLastTeam, 2);
        MoveBall({c.vBall.x * 0.99f, c.vBall.y * 0.99f, c.vBall.z}, c.vBall);
        GamePlayState.Update();
        ASSERT_EQ(GamePlayState.State(), c.iState);
        const int32_t team = PlayerAction.m_iTeamWithBall;
        const int32_t taker = PlayerAction.m_iActionPlayer;
        // A user's player would get the long human countdown and wait for a button, so the
        // expected frames hold only for an AI taker.
        ASSERT_FALSE(MultiHumanControl.IsControlled(team, taker));
        // Locked in advance so that the end of the case can tell which restart releases the aim
        // and which leaves it alone.
        AimWidget.LockOntoBall(team, taker);
        ASSERT_TRUE(StepUntilState(c.iTakingState, 2000));
        EXPECT_EQ(GamePlayState.RestartCountdown(), c.iAIFrames);
        QvVec3 spot = GamePlayState.RestartPos();
        // The restart spot of a throw-in is at height 197, but once the taker holds the ball its
        // height comes from the carrying clip.
        if (!c.bKickBar) spot.z = HeldBallHeight();
        EXPECT_EQ(Ball.GetPos(), spot);
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(team, taker));
        EXPECT_EQ(Ball.IsAnimated(), !c.bKickBar); // the thrower holds it
        EXPECT_EQ(PlayerAction.m_bIsAnyPlayerHoldingBall, !c.bKickBar);
        // One whistle came with the award and the second when the taking state began; the counter
        // was reset just before the award.
        EXPECT_EQ(GamePlaySeam.m_iNumFoulWhistles, 2);
        // The countdown, the taker's clip up to its contact frame, the flight.
        ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, c.iAIFrames + 80));
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_FALSE(Ball.IsAnimated());
        EXPECT_GT(QvVec3Length(Ball.m_vVel), 1.0f);
        // Kicked or thrown, the AI taker's ball left as the set-piece kick;
        // the keeper's goal kick is his own.
        EXPECT_EQ(CBlackboard::GetInstance().GetKickType(), c.iKickType);
        EXPECT_EQ(KickBall.m_iTeamLastKickedBall, team);
        EXPECT_EQ(KickBall.m_iPlayerLastKickedBall, taker);
        EXPECT_EQ(GamePlaySeam.m_iNumTookRestartMarks, c.bKickBar ? 1 : 0);
        // Only the corner taker's aim is let go after his kick.
        EXPECT_EQ(AimWidget.Inst(team, taker).m_eStatus == CAimWidget::eStatus_LockedOntoBall,
                  c.iState != eGamePlay_Corner);
    }
    EXPECT_TRUE(asserts.empty());
}

// A human corner works on the button's release, unlike the kick-off, which starts on the press.
// Holding it for 200 of the 750 countdown frames must leave the corner untaken.
TEST_F(GamePlayTest, AHumanTakesHisCornerWhenHeLetsGoOfTheButton) {
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 2000));
    // Team 0's player 4 is the user's: put him nearest the corner flag.
    Place(0, 4, Pitch.PlayAreaMaxPos().x - 200.0f, Pitch.PlayAreaMaxPos().y - 200.0f);
    InPlayWithLastTouch(1, 2);
    const QvVec3 out = {Pitch.PlayAreaMaxPos().x + 60.0f, 1000.0f, 24.0f};
    // The path starts 70 back, 10 inside the goal line. Team 1 touched the ball last at its own
    // line, so team 0 gets the corner.
    MoveBall({out.x - 70.0f, out.y, out.z}, out);
    GamePlayState.Update();
    ASSERT_EQ(GamePlayState.State(), eGamePlay_Corner);
    ASSERT_EQ(PlayerAction.m_iActionPlayer, 4);
    ASSERT_TRUE(StepUntilState(eGamePlay_TakingCorner, 2000));
    EXPECT_EQ(GamePlayState.RestartCountdown(), CGamePlay::c_iHumanTakerFrames);
    MultiHumanControl.SetIsAction1Pressed(0, 4, true);
    StepFrames(200);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_TakingCorner);
    // Holding the button, his aim turns with the mouse.
    EXPECT_EQ(AimWidget.Inst(0, 4).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    // The release counts on the frame after the one that applies it.
    MultiHumanControl.SetIsAction1Pressed(0, 4, false);
    Step();
    EXPECT_NE(PlayerAnim.CurrentAnimType(0, 4), CPlayerAnim::eAT_CornerKick);
    Step();
    EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 4), CPlayerAnim::eAT_CornerKick);
    // The game controller marks the taker (he turns to his aim before he
    // plays on); the mark is watched on its way.
    static void (*s_pfnMark)(int32_t, int32_t) = nullptr;
    // Static, so that the lambda below can use them without a capture. They start at -1 to show
    // whether the mark was made at all.
    static int32_t s_iMarkedTeam = -1, s_iMarkedPlayer = -1;
    s_pfnMark = GamePlayNeighbours.MarkTookRestart.Get();
    // Notes who is marked and then calls the function that was installed before, so the game
    // controller still gets its mark.
    GamePlayNeighbours.MarkTookRestart = [](int32_t team, int32_t player) {
        s_iMarkedTeam = team;
        s_iMarkedPlayer = player;
        s_pfnMark(team, player);
    };
    // Checked while the kick is already under way, so the controller's count begins with the kick
    // itself and not with the release.
    EXPECT_FALSE(GameController.WasCornerKickedRecently());
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 40));
    EXPECT_EQ(s_iMarkedTeam, 0);
    EXPECT_EQ(s_iMarkedPlayer, 4);
    // The kick starts the controller's corner count.
    EXPECT_TRUE(GameController.WasCornerKickedRecently());
}

// The dummy is team 1's corner taker, because team 0 put the ball over its own line. His aim is
// first set elsewhere, to (500, 500), so that finding it at the centre afterwards proves the
// restart changed it.
TEST_F(GamePlayTest, ADummyTakerAimsAtTheCentreSpot) {
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 2000));
    WithoutRules();
    InPlayWithLastTouch(0, 2);
    const QvVec3 out = {Pitch.PlayAreaMinPos().x - 60.0f, -1000.0f, 24.0f};
    MoveBall({out.x + 70.0f, out.y, out.z}, out);
    GamePlayState.Update();
    ASSERT_EQ(GamePlayState.State(), eGamePlay_Corner);
    const int32_t taker = PlayerAction.m_iActionPlayer;
    PlayerIncarnation.Set(1, taker, ePlayerIncarnation_Dummy);
    AimWidget.SetTargetPos(1, taker, {500.0f, 500.0f, 0.0f});
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 2000));
    QvVec3 target;
    AimWidget.TargetPos(1, taker, target);
    EXPECT_EQ(target, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(AimWidget.DistToTarget(1, taker), 457.2f);
    // Towards the centre spot, from the (-x, -y) flag.
    EXPECT_GT(Ball.m_vVel.x, 0.0f);
    EXPECT_GT(Ball.m_vVel.y, 0.0f);
}

TEST_F(GamePlayTest, AThrowInIsInPlayAsSoonAsTheBallLeavesTheHands) {
    ASSERT_TRUE(StepUntilState(eGamePlay_InPlay, 2000));
    WithoutRules();
    InPlayWithLastTouch(1, 2);
    // The ball ends 100 beyond the touch line, but the throw is taken on the line itself with x
    // kept, as the check on RestartPos shows.
    const QvVec3 out = {-800.0f, Pitch.PlayAreaMinPos().y - 100.0f, 24.0f};
    MoveBall({out.x, out.y + 70.0f, out.z}, out);
    GamePlayState.Update();
    ASSERT_EQ(GamePlayState.State(), eGamePlay_ThrowIn);
    const int32_t taker = PlayerAction.m_iActionPlayer;
    ASSERT_TRUE(StepUntilState(eGamePlay_TakingThrowIn, 2000));
    // Put on the spot at 197, then carried at its clip's height.
    EXPECT_EQ(GamePlayState.RestartPos(), (QvVec3{-800.0f, Pitch.PlayAreaMinPos().y, 197.0f}));
    // Asserted to be positive because HeldBallHeight gives -1 when there is no clip, and the
    // height checks that follow would then mean little.
    const float held = HeldBallHeight();
    ASSERT_GT(held, 0.0f);
    EXPECT_EQ(Ball.GetPos(), (QvVec3{-800.0f, Pitch.PlayAreaMinPos().y, held}));
    // The thrower stands 75 beyond the line and faces where he aims.
    EXPECT_NEAR(PlayerAnim.Pos(0, taker).y, Pitch.PlayAreaMinPos().y - 75.0f, CPlayerAnim::c_fArrivalRadius);
    // Aims straight across the pitch, which is why the ball is later expected to leave with a
    // positive y velocity.
    AimWidget.SetTargetPos(0, taker, {-800.0f, 0.0f, 0.0f});
    int32_t frames = 0;
    // Counts the frames spent in the taking state; the limit of 200 keeps a throw that never
    // leaves the hands from looping forever.
    while (GamePlayState.State() == eGamePlay_TakingThrowIn && frames < 200) {
        // In his hands: carried by his clip, above his head at the throw.
        if (Ball.IsAnimated()) {
            EXPECT_LT(std::hypot(Ball.GetPos().x - PlayerAnim.Pos(0, taker).x, Ball.GetPos().y - PlayerAnim.Pos(0, taker).y),
                      100.0f);
            EXPECT_GE(Ball.GetPos().z, held);
        }
        Step();
        ++frames;
    }
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
    // The countdown, then the throw's clip up to its contact frame.
    const QvAnimType* clip = PlayerAnim.GetAnimType(CPlayerAnim::eAT_StandToThrowIn);
    ASSERT_NE(clip, nullptr);
    // Turns the clip's contact frame into match frames by dividing by the advance per match frame,
    // cut down to a whole number. With a contact frame of 30 and an advance of 0.5 it would be 60,
    // so the throw would take between 160 and 163 frames in all, including the countdown of 100.
    const int32_t contactFrames =
        (int32_t)(PlayerAnim.ContactFrame(CPlayerAnim::eAT_StandToThrowIn) / (clip->m_fFrameStep * GameRules.GS));
    EXPECT_GE(frames, 100 + contactFrames);
    // A frame for the queued clip to take over, one for the throw, one for
    // the restart state to see the ball gone.
    EXPECT_LE(frames, 100 + contactFrames + 3);
    EXPECT_GT(Ball.m_vVel.y, 0.0f); // into the pitch
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
}

struct SOffsideCase {
    const char* szName;
    bool bEndsSwapped;
    int32_t iTeam;
    float fX;               // the player's x, seen from his team
    float afOpponentX[5];   // seen from the player's team
    bool bOffside;
};

// Counts the opponents whose x, seen from the player's team, is lower than his. At 2000, opponents
// at 1000 and 1500 make two and he is onside; with only the one at 1000 he is offside. An opponent
// level at 2000 is not counted, and in his own half, at -200, he is onside whatever the others do.
TEST_F(GamePlayTest, OffsideWithFewerThanTwoOpponentsBetweenThePlayerAndHisOwnGoalLine) {
    const SOffsideCase cases[] = {
        {"every opponent ahead of him", false, 0, 1000.0f, {3900.0f, 1500.0f, 2000.0f, 2500.0f, 3000.0f}, true},
        {"one opponent behind him", false, 0, 2000.0f, {3900.0f, 2500.0f, 1000.0f, 3000.0f, 2200.0f}, true},
        {"two opponents behind him", false, 0, 2000.0f, {3900.0f, 2500.0f, 1000.0f, 1500.0f, 2200.0f}, false},
        {"everybody behind him", false, 0, 3000.0f, {-3000.0f, 1000.0f, 500.0f, 1500.0f, -500.0f}, false},
        {"level with one, one behind", false, 0, 2000.0f, {3900.0f, 2000.0f, 1000.0f, 3000.0f, 2500.0f}, true},
        {"in his own half", false, 0, -200.0f, {3000.0f, 1000.0f, 800.0f, 1500.0f, 500.0f}, false},
        {"team 1", false, 1, 2000.0f, {3900.0f, 2500.0f, 1000.0f, 3000.0f, 2200.0f}, true},
        {"team 1, ends swapped", true, 1, 2000.0f, {3900.0f, 2500.0f, 1000.0f, 1500.0f, 2200.0f}, false},
    };
    for (const SOffsideCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Pitch.SetUpEndsForPhase(c.bEndsSwapped ? eGameState_SecondHalf : eGameState_FirstHalf);
        // The table is written as if the player's team attacked towards positive x, and this turns
        // it into pitch coordinates for the ends just set. The opponents are turned with the same
        // team, not their own, so that all positions share one view.
        const QvVec3 at = Pitch.OrientVectorForTeam(c.iTeam, {c.fX, 300.0f, 0.0f});
        Place(c.iTeam, 2, at.x, at.y);
        for (int32_t p = 0; p < 5; ++p) {
            const QvVec3 o = Pitch.OrientVectorForTeam(c.iTeam, {c.afOpponentX[p], -300.0f, 0.0f});
            Place(1 - c.iTeam, p, o.x, o.y);
        }
        EXPECT_EQ(GamePlayState.IsPlayerInOffsidePosition(c.iTeam, 2), c.bOffside);
        EXPECT_EQ(GamePlayState.IsPlayerOffside(c.iTeam, 2), c.bOffside);
    }
}

// The penalty spot lies inside the penalty area but outside the goal area, so one position tells
// the two queries apart; 10 inside the goal area's edge then satisfies the smaller one. The same
// spot is home ground for team 1.
TEST_F(GamePlayTest, AreaQueriesAnswerFromThePlayersPositionAndReportBadIndices) {
    const CPitch::SEnd& away = Pitch.End(1);
    Place(0, 3, away.PenaltySpotPos.x, 0.0f);
    EXPECT_TRUE(GamePlayState.IsPlayerInPlayArea(0, 3));
    EXPECT_TRUE(GamePlayState.IsPlayerInOpponentPitchHalf(0, 3));
    EXPECT_TRUE(GamePlayState.IsPlayerInOpponentPenaltyArea(0, 3));
    EXPECT_FALSE(GamePlayState.IsPlayerInOpponentGoalArea(0, 3));
    Place(0, 3, away.GoalAreaMinPos.x + 10.0f, 0.0f);
    EXPECT_TRUE(GamePlayState.IsPlayerInOpponentGoalArea(0, 3));
    Place(1, 0, away.PenaltySpotPos.x, 0.0f);
    EXPECT_FALSE(GamePlayState.IsPlayerInOpponentPitchHalf(1, 0)); // team 1's keeper at home
    // Emptied here so that the two bad calls below must account for exactly two reports. Teams run
    // from 0 to 1 and players from 0 to 4, so 2 and 5 are the first indices outside, and both
    // queries answer false.
    asserts.clear();
    EXPECT_FALSE(GamePlayState.IsPlayerInPlayArea(2, 0));
    EXPECT_FALSE(GamePlayState.IsPlayerInOffsidePosition(0, 5));
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("[CGamePlay::IsPlayerInPlayArea] iTeam = 2 out of range!"), std::string::npos);
    EXPECT_NE(asserts[1].find("[CGamePlay::IsPlayerInOffsidePosition] iPlayer = 5 out of range!"), std::string::npos);
}

// The holder, the action player and the animated ball are all set first, so a single update has
// something to clear in each of them.
TEST_F(GamePlayTest, NotInPlayFreesTheBall) {
    GamePlayState.SetState(eGamePlay_NotInPlay);
    PlayerAction.m_iActionPlayer = 2;
    PlayerAction.m_iPlayerWithBall = 2;
    Ball.SetAnimated(true);
    GamePlayState.Update();
    EXPECT_EQ(PlayerAction.m_iActionPlayer, -1);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_FALSE(Ball.IsAnimated());
}

TEST(GamePlayNamesTest, NamesOfTheRestartStates) {
    EXPECT_STREQ(GetGamePlayStateName(eGamePlay_NotInPlay), "NotInPlay");
    EXPECT_STREQ(GetGamePlayStateName(eGamePlay_SubstitutePlayerOn), "SubstitutePlayerOn");
    EXPECT_STREQ(GetGamePlayStateName(eGamePlay_Goal), "Goal");
    // A number without a name gives the text "Unknown" and not a null pointer, so callers can
    // print any state.
    EXPECT_STREQ(GetGamePlayStateName(24), "Unknown");
}

} // namespace
