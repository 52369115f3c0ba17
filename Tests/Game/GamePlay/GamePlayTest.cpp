#include "Game/GamePlay/GamePlay.h"

#include <gtest/gtest.h>

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

class GamePlayTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        GameState.SetState_FirstHalf();
    }
    bool AllInKickOffPlaces() {
        return StepUntil([] { return GamePlayState.State() != eGamePlay_KickOff; }, 5000);
    }
    // The ball's frame: from prev to pos.
    static void MoveBall(const QvVec3& prev, const QvVec3& pos) {
        Ball.m_vPrevPos = prev;
        Ball.SetPos(pos);
    }
};

TEST_F(GamePlayTest, KickOffPlacesTheBallAndWaitsForThePlayers) {
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    EXPECT_EQ(Ball.GetPos(), (QvVec3{0.0f, 0.0f, 24.0f}));
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    const int32_t taker = PlayerAction.m_iActionPlayer;
    EXPECT_GE(taker, 1);
    // Players scattered beside the pitch need a while to take their places.
    Step();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    ASSERT_TRUE(AllInKickOffPlaces());
    EXPECT_EQ(GamePlayState.State(), eGamePlay_TakingKickOff);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, taker));
    // An AI taker waits 50 to 150 frames.
    EXPECT_GE(GamePlayState.RestartCountdown(), 50);
    EXPECT_LE(GamePlayState.RestartCountdown(), 150);
    const float clock = GameState.Seconds;
    ASSERT_TRUE(StepUntil([] { return GamePlayState.State() == eGamePlay_InPlay; }, 400));
    EXPECT_EQ(GameState.Seconds, clock); // no clock during the restart
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    // Left on the spot: only the ground contact of its first step moves it.
    EXPECT_FLOAT_EQ(Ball.m_vVel.x, 0.0f);
    EXPECT_FLOAT_EQ(Ball.m_vVel.y, 0.0f);
}

TEST_F(GamePlayTest, AHumanTakerHasFifteenSecondsOrKicksOffWithHisButton) {
    const int32_t taker = PlayerAction.m_iActionPlayer;
    MultiHumanControl.SetIsControlled(0, taker, true);
    ZentroAI.ExorciseAIFromPlayer(0, taker);
    ASSERT_TRUE(AllInKickOffPlaces());
    EXPECT_EQ(GamePlayState.RestartCountdown(), CGamePlay::c_iHumanTakerFrames);
    StepFrames(100);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_TakingKickOff);
    EXPECT_NE(PlayerAnim.State(0, taker), CPlayerAnim::eState_DoingAction);
    MultiHumanControl.SetIsAction1Pressed(0, taker, true);
    Step();
    EXPECT_EQ(PlayerAnim.State(0, taker), CPlayerAnim::eState_DoingAction);
    ASSERT_TRUE(StepUntil([] { return GamePlayState.State() == eGamePlay_InPlay; }, 50));
}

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
        StartMatch();
        GameState.SetState_FirstHalf();
        Pitch.SetUpEndsForPhase(c.bEndsSwapped ? eGameState_SecondHalf : eGameState_FirstHalf);
        GameRules.GE = c.bGoalsOn;
        GamePlayState.SetState(eGamePlay_InPlay);
        PlayerAction.m_iTeamWithBall = c.iTeam;
        PlayerAction.m_iActionPlayer = c.iPlayer;
        PlayerAction.m_iPlayerBeforeKeeperTeam = c.iBeforeTeam;
        PlayerAction.m_iPlayerBeforeKeeper = c.iBefore;
        Ball.SetAnimated(c.bKeeperHolds);
        const float line = c.fGoalLineSide > 0 ? Pitch.PlayAreaMaxPos().x : Pitch.PlayAreaMinPos().x;
        MoveBall({line - c.fGoalLineSide * 20.0f, c.fY, 50.0f}, {line + c.fGoalLineSide * 40.0f, c.fY, 50.0f});
        GamePlayState.Update();
        if (c.iGoalTeam < 0) {
            EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
            EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals + MatchScore.m_Teams[1].m_iGoals, 0);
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
    }
}

TEST_F(GamePlayTest, AfterAGoalTheOtherTeamKicksOffFiveSecondsLater) {
    GamePlayState.SetState(eGamePlay_InPlay);
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 3;
    const float line = Pitch.PlayAreaMaxPos().x;
    MoveBall({line - 10.0f, 0.0f, 30.0f}, {line + 50.0f, 0.0f, 30.0f});
    GamePlayState.Update();
    ASSERT_EQ(GamePlayState.State(), eGamePlay_Goal);
    for (int32_t i = 1; i < CGamePlay::c_iGoalFrames; ++i) GamePlayState.Update();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_Goal);
    GamePlayState.Update();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
    EXPECT_EQ(Ball.GetPos(), (QvVec3{0.0f, 0.0f, 24.0f}));
}

TEST_F(GamePlayTest, ABallBeyondTheLinesStaysInPlayOutsideTheGoal) {
    GamePlayState.SetState(eGamePlay_InPlay);
    MoveBall({0.0f, Pitch.PlayAreaMaxPos().y + 10.0f, 24.0f}, {0.0f, Pitch.PlayAreaMaxPos().y + 60.0f, 24.0f});
    GamePlayState.Update();
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
}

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
    EXPECT_STREQ(GetGamePlayStateName(24), "Unknown");
}

} // namespace
