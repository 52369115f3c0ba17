// The ball-hog rule in a started match: a real hold through the match step,
// and the rule's own update with the ball handed out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameControlFixture.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Player/PlayerAction.h"

namespace {

class BallHogTest : public GameControlFixture {
protected:
    void SetUp() override {
        GameControlFixture::SetUp();
        BallHog.m_bIsEnabled = true;
    }
    void TearDown() override {
        QvConfig.DesiredFPS = 50;
        ParticipantServices.IsRegisteredTeamMatch = nullptr;
        ParticipantServices.CurrentGamePlayerCount = nullptr;
        ParticipantServices.IsBeginnerGame = nullptr;
        GameControlFixture::TearDown();
    }
    static void Give(int32_t t, int32_t p) {
        PlayerAction.SetPlayerControllingBall(t, p);
        Ball.SetPos(PlayerAnim.Pos(t, p));
    }
    // The rule's frames, with the fouls' count of the frames since a foul.
    static void Updates(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            BallHog.Update();
            Foul.Update();
        }
    }
    // A foul counts once, as the hog's: the penalty registered, the ball free.
    void ExpectPenalised(int32_t t, int32_t p, int32_t fouls) {
        EXPECT_EQ(Foul.NumFoulsMade(t, p), fouls);
        EXPECT_TRUE(Foul.IsPlayerPenalised(t, p));
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_FALSE(Ball.IsAnimated());
    }
};

// The local user stands alone on the pitch with the ball at his feet: the
// frame the ball-hog rule first sees him starts the count, and the 501st
// frame counted after it costs him a foul, the ball and the cue.
TEST_F(BallHogTest, AHoldPastFiveHundredFramesInPlayCostsAFoulAndTheBall) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) Players[t][p].IsActive = t == 0 && p == 4;
    ASSERT_TRUE(MultiHumanControl.IsControlled(0, 4));
    Place(0, 4, 0.0f, 0.0f);
    Give(0, 4);
    const int32_t fouls = Foul.NumFoulsMade(0, 4);

    StepFrames(1 + CBallHog::c_iHogLimitFrames);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, CBallHog::c_iHogLimitFrames);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 4)) << "still his after 500 counted frames";
    EXPECT_TRUE(BallHog.IsHogWarning());
    EXPECT_FALSE(BallHog.IsHogLimitReached());
    EXPECT_EQ(sounds->Plays("Game/Player/Hog"), 0);

    const QvVec3 at = PlayerAnim.Pos(0, 4);
    Step();
    ExpectPenalised(0, 4, fouls + 1);
    EXPECT_EQ(BallHog.TimeAsHog(0, 4), CBallHog::c_iTimeAsHogFrames);
    ASSERT_EQ(sounds->Plays("Game/Player/Hog"), 1);
    EXPECT_EQ(sounds->Last("Game/Player/Hog")->vPos, at);
}

// A rollback across the penalty plays it again from the record: the same
// state, one foul, and the cue not heard a second time.
TEST_F(BallHogTest, APenaltyReSimulatedByARollbackComesOutTheSame) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) Players[t][p].IsActive = t == 0 && p == 4;
    Place(0, 4, 0.0f, 0.0f);
    Give(0, 4);
    ASSERT_TRUE(StepUntil([] { return !PlayerAction.IsPlayerWithBall(0, 4); }, 600));
    const int32_t penaltyFrame = FrameNumber - 1;
    StepFrames(20);
    const uint32_t crc = StateCrc();
    const CBallHog before = BallHog;
    const int32_t fouls = Foul.NumFoulsMade(0, 4);
    ASSERT_EQ(sounds->Plays("Game/Player/Hog"), 1);

    Game.RollBackAndResimulate(penaltyFrame - 5);
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_EQ(Foul.NumFoulsMade(0, 4), fouls);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, before.m_iNumFramesWithBall);
    EXPECT_EQ(BallHog.TimeAsHog(0, 4), before.m_aiTimeAsHog[0][4]);
    EXPECT_EQ(BallHog.TimeAsHog(0, 3), before.m_aiTimeAsHog[0][3]);
    EXPECT_EQ(sounds->Plays("Game/Player/Hog"), 1);
}

// Once penalised, a hog who gets the ball back keeps it past the limit for
// as long as his time as hog is positive; that time runs only while he is
// without the ball, and once it is out the next long hold is penalised again.
TEST_F(BallHogTest, NoSecondPenaltyWhileTheTimeAsHogIsPositive) {
    Give(0, 2);
    Updates(2 + CBallHog::c_iHogLimitFrames);
    ExpectPenalised(0, 2, 1);

    Give(0, 2);
    Updates(3 * CBallHog::c_iHogLimitFrames);
    EXPECT_TRUE(BallHog.IsHogLimitReached());
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 2));
    EXPECT_EQ(Foul.NumFoulsMade(0, 2), 1);
    EXPECT_EQ(BallHog.TimeAsHog(0, 2), CBallHog::c_iTimeAsHogFrames) << "his time stands while he holds";

    // A team-mate holds it until the hog's time has run out.
    Give(0, 3);
    Updates(CBallHog::c_iTimeAsHogFrames);
    EXPECT_EQ(BallHog.TimeAsHog(0, 2), 0);
    Give(0, 2);
    Updates(2 + CBallHog::c_iHogLimitFrames);
    ExpectPenalised(0, 2, 2);
    EXPECT_EQ(BallHog.TimeAsHog(0, 2), CBallHog::c_iTimeAsHogFrames);
}

// Each frame in play every outfield player's time as hog falls by one, the
// tracked holder's and the keepers' excepted, below 0 too.
TEST_F(BallHogTest, TheTimeAsHogFallsForEveryOutfieldPlayerButTheHolder) {
    Give(1, 4);
    Updates(10);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(testing::Message() << t << "." << p);
            EXPECT_EQ(BallHog.TimeAsHog(t, p), p == 0 || (t == 1 && p == 4) ? 0 : -10);
        }
}

// Keepers and a free ball start no count; a change of holder, of team or a
// loose ball starts it again.
TEST_F(BallHogTest, OnlyAnOutfieldPlayerHoldingTheBallIsCounted) {
    struct SCase {
        const char* szName;
        int32_t iTeam, iPlayer;
        bool bAnimated;
        int32_t iFrames;
    };
    const SCase cases[] = {
        {"an outfield player", 1, 3, true, 599},
        {"the keeper", 0, 0, true, 0},
        {"the other keeper", 1, 0, true, 0},
        {"nobody", 0, -1, false, 0},
        {"a loose ball last played by an outfield player", 1, 3, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        BallHog.Reset();
        Foul.Reset();
        PlayerAction.m_iTeamWithBall = c.iTeam;
        PlayerAction.m_iPlayerWithBall = c.iPlayer;
        Ball.SetAnimated(c.bAnimated);
        BallHog.m_aiTimeAsHog[1][3] = 1; // no penalty for the outfield holder
        Updates(600);
        EXPECT_EQ(BallHog.m_iNumFramesWithBall, c.iFrames);
        EXPECT_EQ(Foul.NumFoulsMade(c.iTeam < 0 ? 0 : c.iTeam, c.iPlayer < 0 ? 0 : c.iPlayer), 0);
    }
    // Another holder, or the same number in the other team, counts afresh.
    BallHog.Reset();
    Give(0, 3);
    Updates(300);
    Give(0, 2);
    Updates(1);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, 0);
    Updates(300);
    Give(1, 2);
    Updates(1);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, 0);
}

// Any restart state but InPlay clears the counters, the enabled flag aside;
// a rule that is off counts nothing at all.
TEST_F(BallHogTest, AStoppageClearsTheCountersAndADisabledRuleCountsNothing) {
    for (int32_t state : {eGamePlay_ThrowIn, eGamePlay_TakingCorner, eGamePlay_Goal, eGamePlay_KickOff}) {
        SCOPED_TRACE(state);
        Give(0, 1);
        GamePlayState.SetState(eGamePlay_InPlay);
        Updates(40);
        BallHog.m_aiTimeAsHog[0][1] = 100;
        GamePlayState.SetState(state);
        BallHog.Update();
        EXPECT_TRUE(BallHog.m_bIsEnabled);
        EXPECT_EQ(BallHog.m_iNumFramesWithBall, 0);
        EXPECT_EQ(BallHog.m_iTeamWithBall, -1);
        EXPECT_EQ(BallHog.m_iPlayerWithBall, -1);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(BallHog.TimeAsHog(t, p), 0);
    }

    GamePlayState.SetState(eGamePlay_InPlay);
    BallHog.m_bIsEnabled = false;
    Give(0, 1);
    Updates(2 + CBallHog::c_iHogLimitFrames);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, 0);
    EXPECT_EQ(BallHog.TimeAsHog(0, 2), 0);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 1));
}

// The HUD's figures; a rate that is not positive counts as 50 frames a second.
TEST_F(BallHogTest, TheWarningFiguresAndTheSecondsLeft) {
    struct SCase {
        int32_t iFrames, iFps;
        bool bWarning, bLimit;
        int32_t iSeconds;
    };
    const SCase cases[] = {
        {0, 50, false, false, 10},   {350, 50, false, false, 3}, {351, 50, true, false, 2},
        {500, 50, true, false, 0},   {501, 50, true, true, 0},   {600, 50, true, true, -2},
        {100, 25, false, false, 16}, {100, 0, false, false, 8},  {100, -30, false, false, 8},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iFrames << " frames at " << c.iFps);
        BallHog.m_iNumFramesWithBall = c.iFrames;
        QvConfig.DesiredFPS = c.iFps;
        EXPECT_EQ(BallHog.IsHogWarning(), c.bWarning);
        EXPECT_EQ(BallHog.IsHogLimitReached(), c.bLimit);
        EXPECT_EQ(BallHog.SecondsLeft(), c.iSeconds);
    }
    const int asserts = iAsserts;
    EXPECT_EQ(BallHog.TimeAsHog(2, 1), 0);
    EXPECT_EQ(BallHog.TimeAsHog(0, 5), 0);
    EXPECT_EQ(BallHog.TimeAsHog(-1, -1), 0);
    EXPECT_EQ(iAsserts, asserts + 4);
}

// The match start decides the rule; the resets keep it and the shoot-out
// switches it off.
TEST_F(BallHogTest, TheMatchStartDecidesTheRuleAndTheShootOutEndsIt) {
    struct SCase {
        const char* szName;
        int32_t iMode;
        bool bRegistered;
        int32_t iPlayers;
        bool bBeginners, bOn;
    };
    const SCase cases[] = {
        {"a beginners' game of three", eGameMode_LocalMatch, false, 3, true, true},
        {"two players", eGameMode_LocalMatch, false, 2, true, false},
        {"not a beginners' game", eGameMode_LocalMatch, false, 10, false, false},
        {"registered teams", eGameMode_LocalMatch, true, 10, true, false},
        {"boot camp", eGameMode_BootCamp, false, 10, true, false},
    };
    static SCase s_Current;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        s_Current = c;
        ParticipantServices.IsRegisteredTeamMatch = [] { return s_Current.bRegistered; };
        ParticipantServices.CurrentGamePlayerCount = [] { return s_Current.iPlayers; };
        ParticipantServices.IsBeginnerGame = [] { return s_Current.bBeginners; };
        GameMode = c.iMode;
        StartMatch();
        EXPECT_EQ(BallHog.m_bIsEnabled, c.bOn);
    }
    GameMode = eGameMode_LocalMatch;
    StartMatch();
    ASSERT_TRUE(BallHog.m_bIsEnabled);
    BallHog.m_iNumFramesWithBall = 200;
    Game.Reset(true);
    EXPECT_TRUE(BallHog.m_bIsEnabled);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, 0);
    PenaltyShootout.Enter();
    EXPECT_FALSE(BallHog.m_bIsEnabled);
}

// The block comes back whole and compares clean; a tracked team outside
// -1..1 or player outside -1..4 refuses the record.
TEST_F(BallHogTest, TheRecordRoundTripsAndRefusesATrackedSlotOutOfRange) {
    Give(1, 2);
    Updates(37);
    BallHog.m_aiTimeAsHog[0][3] = 250;
    BallHog.m_aiTimeAsHog[1][4] = -9;
    CRobustSnapshot store;
    store.Reset();
    BallHog.Write(store);
    const CBallHog saved = BallHog;
    BallHog = CBallHog();
    store.ResetReadPosition();
    BallHog.Read(store);
    EXPECT_TRUE(store.IsFullyRead());
    EXPECT_TRUE(BallHog.m_bIsEnabled);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, saved.m_iNumFramesWithBall);
    EXPECT_EQ(BallHog.m_iTeamWithBall, 1);
    EXPECT_EQ(BallHog.m_iPlayerWithBall, 2);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(BallHog.TimeAsHog(t, p), saved.m_aiTimeAsHog[t][p]);
    store.ResetReadPosition();
    EXPECT_TRUE(BallHog.Compare(store, "   "));
    EXPECT_TRUE(lines.empty());

    BallHog.m_aiTimeAsHog[1][4] = 3;
    store.ResetReadPosition();
    EXPECT_FALSE(BallHog.Compare(store, "   "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   <BallHog> m_iTimeAsHog[1][4] 3 != -9");

    // Ints in store order: frames, team, player, the ten times.
    struct SCase {
        const char* szName;
        int32_t iIndex, iValue;
    };
    const SCase cases[] = {{"team 2", 1, 2}, {"team -2", 1, -2}, {"player 5", 2, 5}, {"player -2", 2, -2}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRobustSnapshot bad = store;
        SpoilInt(bad, c.iIndex, c.iValue);
        bad.ResetReadPosition();
        EXPECT_THROW(BallHog.Read(bad), std::runtime_error);
    }
}

// The match's state record carries both blocks: a restore brings the
// counters and the dials back, and a record from outside whose tracked
// holder is no slot is refused with the live match left as it was.
TEST_F(BallHogTest, TheStateRecordCarriesTheHogAndTheDials) {
    Give(1, 3);
    Updates(123);
    BallHog.m_aiTimeAsHog[0][2] = 77;
    CurveBall.m_afCurveAmount[1][3] = -0.3f;
    SSnapShot record;
    TakeSnapShot(record);
    const CBallHog saved = BallHog;
    BallHog = CBallHog();
    CurveBall.Reset();
    ASSERT_TRUE(RestoreSnapShot(record));
    EXPECT_TRUE(BallHog.m_bIsEnabled);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, saved.m_iNumFramesWithBall);
    EXPECT_EQ(BallHog.m_iTeamWithBall, 1);
    EXPECT_EQ(BallHog.m_iPlayerWithBall, 3);
    EXPECT_EQ(BallHog.TimeAsHog(0, 2), 77);
    EXPECT_EQ(CurveBall.m_afCurveAmount[1][3], -0.3f);

    BallHog.m_iPlayerWithBall = 5;
    SSnapShot bad;
    TakeSnapShot(bad);
    BallHog.m_iPlayerWithBall = 3;
    BallHog.m_iNumFramesWithBall = 1;
    EXPECT_FALSE(RestoreSnapShotFromOutside(bad));
    EXPECT_EQ(BallHog.m_iPlayerWithBall, 3);
    EXPECT_EQ(BallHog.m_iNumFramesWithBall, 1);
}

} // namespace
