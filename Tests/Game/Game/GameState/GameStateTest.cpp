/*
 * Drives the match's phase machine by hand and checks what one update makes of it: clock, ends,
 * kick-off, next phase, score and stored messages. The tests work on global objects (GameState,
 * GamePlayState, GameRules, MatchScore, Message, Replay), so a case writes its inputs there, calls
 * GameState.Update and reads the outcome back. Phases come either from a setter, which also sets
 * clock and restart, or from writing State directly, which changes nothing else. Since the globals
 * outlive a table row, the order of resetting, setting and updating matters. The last two tests
 * need no match: they cover the rules record and the phase names.
 */
#include "MatchCore/MatchState/GameState.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/Replay.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"

namespace {

// Starts a match before every test body, so a case begins from the state StartMatch leaves and
// changes only what it is about.
class GameStateTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
    }
};

// One setter, the match length it runs under and the state expected right after it.
struct SSetterCase {
    const char* szName;
    void (CGameState::*setter)();
    float fGDM;
    int32_t iState;
    float fSeconds, fEndSeconds;
    bool bEndsSwapped;
    // Compared only when iKickOffTeam is 0 or more; the -1 in the other rows is a filler.
    int32_t iRestartState;
    int32_t iKickOffTeam; // -1: no kick-off
};

TEST_F(GameStateTest, PhaseSettersSetTheClockEndsAndKickOff) {
    // Regular halves take half of GDM minutes each: 5 minutes are 300 s, so 0 to 150 and 150 to
    // 300. Extra-time halves take a sixth each, on a clock that starts again at 0: 6 minutes are
    // 360 s, so 0 to 60 and 60 to 120.
    const SSetterCase cases[] = {
        {"FirstHalf", &CGameState::SetState_FirstHalf, 5.0f, eGameState_FirstHalf, 0.0f, 150.0f, false,
         eGamePlay_KickOff, 0},
        {"SecondHalf", &CGameState::SetState_SecondHalf, 5.0f, eGameState_SecondHalf, 150.0f, 300.0f, true,
         eGamePlay_KickOff, 1},
        {"FirstHalf 30s", &CGameState::SetState_FirstHalf, 0.5f, eGameState_FirstHalf, 0.0f, 15.0f, false,
         eGamePlay_KickOff, 0},
        {"ExtraTimeFirstHalf", &CGameState::SetState_ExtraTimeFirstHalf, 6.0f, eGameState_ExtraTimeFirstHalf, 0.0f,
         60.0f, false, eGamePlay_KickOff, 0},
        {"ExtraTimeSecondHalf", &CGameState::SetState_ExtraTimeSecondHalf, 6.0f, eGameState_ExtraTimeSecondHalf, 60.0f,
         120.0f, true, eGamePlay_KickOff, 1},
        {"Penalties", &CGameState::SetState_Penalties, 5.0f, eGameState_Penalties, 0.0f, 0.0f, false, -1, -1},
        {"BootCamp", &CGameState::SetState_BootCamp, 5.0f, eGameState_BootCamp, 0.0f, 0.0f, false, -1, -1},
    };
    for (const SSetterCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameRules.GDM = c.fGDM;
        // Puts play in a state that no row expects, so a kick-off seen afterwards must come from
        // this row's setter and not from the row before.
        GamePlayState.SetState(eGamePlay_InPlay);
        (GameState.*c.setter)();
        EXPECT_EQ(GameState.State, c.iState);
        EXPECT_FLOAT_EQ(GameState.Seconds, c.fSeconds);
        EXPECT_FLOAT_EQ(GameState.EndSeconds, c.fEndSeconds);
        // The step is 0.02 s, 50 updates to the second, even for penalties and boot camp, whose
        // clock starts and ends at 0.
        EXPECT_FLOAT_EQ(GameState.SecondsInc, 0.02f);
        // Boot camp makes no promise about the ends, so the false in its row is not compared.
        if (c.iState != eGameState_BootCamp) {
            EXPECT_EQ(Pitch.AreEndsSwapped(), c.bEndsSwapped);
        }
        if (c.iKickOffTeam >= 0) {
            EXPECT_EQ(GamePlayState.State(), c.iRestartState);
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, c.iKickOffTeam);
        }
    }
}

TEST_F(GameStateTest, ExtraTimeLastsAThirdOfTheMatchDuration) {
    GameRules.GDM = 9.0f;
    GameState.SetState_ExtraTimeFirstHalf();
    // Taken before the second setter moves the clock to the middle of extra time; the difference
    // below therefore spans both halves, 180 s for 9 minutes.
    const float start = GameState.Seconds;
    GameState.SetState_ExtraTimeSecondHalf();
    EXPECT_FLOAT_EQ(GameState.EndSeconds - start, 9.0f * 60.0f / 3.0f);
}

// The clock runs only while the ball is in play; each half ends at the first
// in-play frame on which the accumulated clock has reached its end. These are
// the real frame counts of the float accumulation.
TEST_F(GameStateTest, HalfLengthsInInPlayFrames) {
    struct SCase {
        float fGDM;
        // Includes the frame on which the phase changes: 15 s / 0.02 s gives 750.
        int32_t iInPlayFrames;
    };
    // Five minutes take one frame more than 150 s: 7500 sums of 0.02f fall short.
    const SCase cases[] = {{0.5f, 750}, {5.0f, 7501}, {8.0f, 12000}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fGDM);
        // Has to precede the setter, which works out EndSeconds from it.
        GameRules.GDM = c.fGDM;
        GameState.SetState_FirstHalf();
        // The setter leaves a kick-off, during which the clock stands still.
        GamePlayState.SetState(eGamePlay_InPlay);
        int32_t frames = 0;
        // The cap turns a half that never ends into a failed check instead of a hang; the longest
        // case needs 12000 frames.
        while (GameState.State == eGameState_FirstHalf && frames < 100000) {
            GamePlayState.UpdateInPlay();
            GameState.Update();
            // Undoes whatever took the ball out of play in this frame, so that the next one counts
            // on the clock again. Once half time has come the play state is left alone.
            if (GamePlayState.State() != eGamePlay_InPlay && GameState.State == eGameState_FirstHalf)
                GamePlayState.SetState(eGamePlay_InPlay);
            ++frames;
        }
        EXPECT_EQ(GameState.State, eGameState_HalfTime);
        EXPECT_EQ(frames, c.iInPlayFrames);
    }
}

TEST_F(GameStateTest, AHalfNeverEndsDuringARestart) {
    GameState.SetState_FirstHalf();
    // A full second past the end, so only the play state can be holding the half open.
    GameState.Seconds = GameState.EndSeconds + 1.0f;
    const int32_t restarts[] = {eGamePlay_KickOff, eGamePlay_TakingKickOff, eGamePlay_Goal, eGamePlay_NotInPlay};
    for (int32_t r : restarts) {
        GamePlayState.SetState(r);
        GameState.Update();
        EXPECT_EQ(GameState.State, eGameState_FirstHalf) << GetGamePlayStateName(r);
    }
    // The clock has not been touched since the loop; the change of play state alone lets the half
    // end.
    GamePlayState.SetState(eGamePlay_InPlay);
    GameState.Update();
    EXPECT_EQ(GameState.State, eGameState_HalfTime);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_NotInPlay);
    // Leaving the first half also notes the current frame number for the replay.
    EXPECT_EQ(Replay.ExitFirstHalfFrameNumber, FrameNumber);
}

TEST_F(GameStateTest, ClockEndsOfTheOtherTimedPhases) {
    struct SCase {
        void (CGameState::*setter)();
        int32_t iNext;
        // Extra time has no break: its first half runs straight into the second, whose setter
        // orders a kick-off. The other two phases end with play stopped.
        int32_t iRestartAfter;
    };
    const SCase cases[] = {
        {&CGameState::SetState_SecondHalf, eGameState_FullTime, eGamePlay_NotInPlay},
        {&CGameState::SetState_ExtraTimeFirstHalf, eGameState_ExtraTimeSecondHalf, eGamePlay_KickOff},
        {&CGameState::SetState_ExtraTimeSecondHalf, eGameState_ExtraTimeFullTime, eGamePlay_NotInPlay},
    };
    for (const SCase& c : cases) {
        (GameState.*c.setter)();
        // Exactly the end, not beyond it: reaching the end is enough.
        GameState.Seconds = GameState.EndSeconds;
        GamePlayState.SetState(eGamePlay_InPlay);
        GameState.Update();
        EXPECT_EQ(GameState.State, c.iNext);
        EXPECT_EQ(GamePlayState.State(), c.iRestartAfter);
    }
}

// One key press in one phase: the inputs, then what a single update must have done with it.
struct SKeyCase {
    const char* szName;
    int32_t iPhase;
    // 1 is a local match, 2 an online one, 4 a playback.
    int32_t iMode;
    bool bAET;
    int32_t iHome, iAway;
    uint32_t uKey;
    bool bResimulating;
    int32_t iPhaseAfter;
    bool bExitRequested;
    int32_t iMessageSent; // type of the one message stored, 0 for none
};

TEST_F(GameStateTest, TheContinueKeyOfTheLocalPhases) {
    // Enter before the match and at half time leaves the phase alone and stores a message that
    // changes it later. At full time it acts at once: a level score goes to extra time if AET is
    // set, otherwise to post-game, while a level score after extra time goes to penalties.
    // Playback ignores the key, and so does a re-simulated frame at full time.
    const SKeyCase cases[] = {
        {"pre-game Enter", eGameState_PreGame, 1, false, 0, 0, 13, false, eGameState_PreGame, false,
         CMessage::eType_EnterFirstHalf},
        {"pre-game other key", eGameState_PreGame, 1, false, 0, 0, 32, false, eGameState_PreGame, false, 0},
        {"pre-game online", eGameState_PreGame, 2, false, 0, 0, 13, false, eGameState_PreGame, false, 0},
        {"pre-game playback", eGameState_PreGame, 4, false, 0, 0, 13, false, eGameState_PreGame, false, 0},
        {"half time Enter", eGameState_HalfTime, 1, false, 1, 0, 13, false, eGameState_HalfTime, false,
         CMessage::eType_EnterSecondHalf},
        {"full time level, extra time", eGameState_FullTime, 1, true, 1, 1, 13, false, eGameState_ExtraTimeFirstHalf,
         false, 0},
        {"full time won, extra time", eGameState_FullTime, 1, true, 2, 1, 13, false, eGameState_PostGame, false, 0},
        {"full time level, no extra time", eGameState_FullTime, 1, false, 0, 0, 13, false, eGameState_PostGame, false,
         0},
        {"full time playback", eGameState_FullTime, 4, false, 0, 0, 13, false, eGameState_FullTime, false, 0},
        {"full time re-simulated", eGameState_FullTime, 1, false, 0, 0, 13, true, eGameState_FullTime, false, 0},
        {"extra full time level", eGameState_ExtraTimeFullTime, 1, false, 2, 2, 13, false, eGameState_Penalties, false,
         0},
        {"extra full time won", eGameState_ExtraTimeFullTime, 1, false, 3, 2, 13, false, eGameState_PostGame, false, 0},
        {"extra full time online", eGameState_ExtraTimeFullTime, 2, false, 3, 2, 13, false, eGameState_PostGame, false,
         0},
        {"post-game Enter", eGameState_PostGame, 1, false, 0, 0, 13, false, eGameState_PostGame, true, 0},
        {"post-game playback", eGameState_PostGame, 4, false, 0, 0, 13, false, eGameState_PostGame, false, 0},
    };
    for (const SKeyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh match for each row, as an exit requested by the post-game row would otherwise
        // still show in the playback row after it.
        StartMatch();
        GameMode = c.iMode;
        GameRules.AET = c.bAET;
        MatchScore.m_Teams[0].m_iGoals = c.iHome;
        MatchScore.m_Teams[1].m_iGoals = c.iAway;
        GameState.State = c.iPhase;
        // Empties the store so that the count below covers only what this update sends.
        Message.Reset();
        Game.SetLastKey(c.uKey);
        Replay.SetResimulating(c.bResimulating);
        GameState.Update();
        // Cleared before the checks, because a failed or later row must not run as a
        // re-simulation.
        Replay.SetResimulating(false);
        EXPECT_EQ(GameState.State, c.iPhaseAfter);
        EXPECT_EQ(Game.IsExitRequested(), c.bExitRequested);
        EXPECT_EQ(Message.CountStoredInsts(), c.iMessageSent ? 1 : 0);
        if (c.iMessageSent) {
            // Due three frames on, applied by the message pass of that frame.
            FrameNumber += 3;
            Message.ProcessDueMessages();
            EXPECT_EQ(Message.CountStoredInsts(), 0);
            EXPECT_EQ(GameState.State,
                      c.iMessageSent == CMessage::eType_EnterFirstHalf ? eGameState_FirstHalf : eGameState_SecondHalf);
        }
        // The mode is global and the last row sets playback, which would carry over to later
        // tests. It waits until here so the due message is still applied in the row's own mode.
        GameMode = eGameMode_LocalMatch;
    }
}

TEST_F(GameStateTest, PreGameEnterClearsTheKeyHalfTimeKeepsIt) {
    GameState.State = eGameState_PreGame;
    Game.SetLastKey(13);
    GameState.Update();
    EXPECT_EQ(Game.LastKey(), 0u);
    // The phase is written directly, since the message from the first Enter is still waiting and
    // has not started the half.
    GameState.State = eGameState_HalfTime;
    Game.SetLastKey(13);
    GameState.Update();
    EXPECT_EQ(Game.LastKey(), 13u);
}

// The side with a human wins by being given one goal more than the other side has, whatever it had
// before: 0-3 becomes 4-3. With humans on both sides nothing is decided and the phase stays.
TEST_F(GameStateTest, PenaltiesAreDecidedByForfeitWhenASideHasNoHuman) {
    struct SCase {
        bool bHomeHuman, bAwayHuman;
        int32_t iHome, iAway;
        int32_t iHomeAfter, iAwayAfter;
        int32_t iPhaseAfter;
    };
    const SCase cases[] = {
        {true, false, 2, 2, 3, 2, eGameState_PostGame},
        {true, false, 0, 3, 4, 3, eGameState_PostGame},
        {false, true, 1, 1, 1, 2, eGameState_PostGame},
        {false, false, 1, 1, 1, 2, eGameState_PostGame}, // team 1 when team 0 has none
        {true, true, 1, 1, 1, 1, eGameState_Penalties},
    };
    for (const SCase& c : cases) {
        // Drops the controllers left by StartMatch or the previous row, as a human in any slot of
        // a side could count for it.
        MultiHumanControl.ResetAllPlayerControllers(true);
        MultiHumanControl.SetIsControlled(0, 4, c.bHomeHuman);
        MultiHumanControl.SetIsControlled(1, 2, c.bAwayHuman);
        GameState.State = eGameState_Penalties;
        MatchScore.m_Teams[0].m_iGoals = c.iHome;
        MatchScore.m_Teams[1].m_iGoals = c.iAway;
        GameState.Update();
        EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, c.iHomeAfter);
        EXPECT_EQ(MatchScore.m_Teams[1].m_iGoals, c.iAwayAfter);
        EXPECT_EQ(GameState.State, c.iPhaseAfter);
    }
}

TEST_F(GameStateTest, ResultsAndTheShootOutQuestion) {
    struct SCase {
        int32_t iHome, iAway;
        int32_t iHomeResult, iAwayResult;
    };
    // Result codes as the rows show them: 1 for a win, 2 for a loss, 3 for a goalless draw and 4
    // for a draw with goals.
    const SCase cases[] = {{0, 0, 3, 3}, {2, 2, 4, 4}, {2, 1, 1, 2}, {0, 1, 2, 1}};
    for (const SCase& c : cases) {
        MatchScore.m_Teams[0].m_iGoals = c.iHome;
        MatchScore.m_Teams[1].m_iGoals = c.iAway;
        EXPECT_EQ(MatchScore.GetResultForTeam(0), c.iHomeResult);
        EXPECT_EQ(MatchScore.GetResultForTeam(1), c.iAwayResult);
    }
    // A shoot-out needs both a level score and a human on each side; the steps below supply one
    // condition at a time, then take the level score away.
    MatchScore.m_Teams[0].m_iGoals = MatchScore.m_Teams[1].m_iGoals = 1;
    MultiHumanControl.ResetAllPlayerControllers(true);
    MultiHumanControl.SetIsControlled(0, 4, true);
    EXPECT_FALSE(MatchScore.IsPenaltyShootoutNeeded());
    MultiHumanControl.SetIsControlled(1, 1, true);
    EXPECT_TRUE(MatchScore.IsPenaltyShootoutNeeded());
    MatchScore.m_Teams[1].m_iGoals = 2;
    EXPECT_FALSE(MatchScore.IsPenaltyShootoutNeeded());
    // The finished match: full time without a shoot-out to come, or post-game.
    GameState.State = eGameState_FullTime;
    // The score is 1-2 here, so no shoot-out can follow.
    EXPECT_TRUE(Game.IsMatchFinished());
    MatchScore.m_Teams[1].m_iGoals = 1;
    // Level again at 1-1 with humans on both sides: the shoot-out is still to come.
    EXPECT_FALSE(Game.IsMatchFinished());
    GameState.State = eGameState_PostGame;
    // Post-game counts as finished even with that same level score.
    EXPECT_TRUE(Game.IsMatchFinished());
}

TEST_F(GameStateTest, ResetKeepsTheScoreUnlessFull) {
    MatchScore.m_Teams[0].m_iGoals = 3;
    MatchScore.m_Teams[1].m_iCorners = 2;
    Game.Reset(false);
    EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, 3);
    EXPECT_EQ(MatchScore.m_Teams[1].m_iCorners, 2);
    Game.Reset(true);
    EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, 0);
    EXPECT_EQ(MatchScore.m_Teams[1].m_iCorners, 0);
}

TEST(GameRulesTest, DurationTypesAndTheWireRecord) {
    CGameRules rules;
    // Indexed by duration type, so type 0 is half a minute and type 9 is 30 minutes.
    const float minutes[] = {0.5f, 5, 6, 8, 10, 12, 15, 20, 25, 30};
    for (int32_t t = 0; t < 10; ++t) {
        ASSERT_TRUE(rules.SetDurationFromType(t));
        EXPECT_EQ(rules.GDM, minutes[t]);
        EXPECT_EQ(rules.GDT, t);
    }
    EXPECT_FALSE(rules.SetDurationFromType(10));
    EXPECT_FALSE(rules.SetDurationFromType(-1));
    // The rejected types 10 and -1 left the value of the last accepted one, type 9, in place.
    EXPECT_EQ(rules.GDM, 30.0f);

    // Four different bytes reveal the byte order: the lowest, 0x04, must come first and 0x01
    // fourth.
    rules.MP = 0x01020304;
    rules.KDT = 2;
    rules.GDM = 0.5f;
    rules.GS = 0.9f;
    // The flags are set in the order they are written, one byte each from offset 24. The uneven
    // pattern makes most swaps of neighbouring flags show up in the comparison below.
    rules.IB = 1, rules.AKS = 0, rules.APS = 1, rules.IPU = 0, rules.AET = 1, rules.AP = 0;
    rules.TIE = 1, rules.CE = 0, rules.GKE = 1, rules.FE = 1, rules.OSRE = 0, rules.GE = 1;
    uint8_t bytes[CGameRules::c_iRecordSize];
    rules.WriteRecord(bytes);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[12], 2);
    const uint8_t half[4] = {0x00, 0x00, 0x00, 0x3F}; // 0.5f little-endian
    EXPECT_EQ(std::memcmp(bytes + 16, half, 4), 0);
    const uint8_t flags[12] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1};
    EXPECT_EQ(std::memcmp(bytes + 24, flags, 12), 0);
    // A separate object, so the values compared can only have come from the bytes.
    CGameRules back;
    back.ReadRecord(bytes);
    EXPECT_EQ(back.MP, rules.MP);
    EXPECT_EQ(back.GDM, 0.5f);
    // 0.9 has no exact binary form, yet exact equality holds because the record carries the
    // float's own bits.
    EXPECT_EQ(back.GS, 0.9f);
    EXPECT_EQ(back.CE, 0);
    EXPECT_EQ(back.GE, 1);
}

TEST(GameStateNamesTest, NamesOfThePhases) {
    EXPECT_STREQ(GetGameStateName(eGameState_BootCamp), "BootCamp");
    EXPECT_STREQ(GetGameStateName(eGameState_ExtraTimeFullTime), "ExtraTimeFullTime");
    EXPECT_STREQ(GetGameStateName(eGameState_Waiting), "Waiting");
    // A number that is no phase, negative ones included, still yields a printable string.
    EXPECT_STREQ(GetGameStateName(13), "Unknown");
    EXPECT_STREQ(GetGameStateName(-1), "Unknown");
}

} // namespace
