#pragma once
// The match phases, the match rules and the score.
//
// The three global objects (GameState, GameRules, MatchScore) are plain
// records whose storage lives with the other match-wide globals (MatchState),
// so that modules that only read them do not have to link the phase machine.
// Their state reaches the state record through the match driver.
#include <cstdint>

enum EGameState : int32_t {
    eGameState_BootCamp = 0,
    eGameState_PreGame = 1,
    eGameState_FirstHalf = 2,
    eGameState_HalfTime = 3,
    eGameState_SecondHalf = 4,
    eGameState_FullTime = 5,
    eGameState_ExtraTimePreGame = 6,
    eGameState_ExtraTimeFirstHalf = 7,
    eGameState_ExtraTimeSecondHalf = 8,
    eGameState_ExtraTimeFullTime = 9,
    eGameState_Penalties = 10,
    eGameState_PostGame = 11,
    eGameState_Waiting = 12,
    eGameState_NumberOf = 13,
};

// The phase's name; "Unknown" outside the table.
const char* GetGameStateName(int32_t state);

// The phase machine: the phase, the match clock and the step that ends phases.
struct CGameState {
    int32_t State;     // EGameState
    float Seconds;     // match clock
    float EndSeconds;  // clock value at which the phase ends
    float SecondsInc;  // seconds per simulation frame (1 / frames per second)

    void SetState_BootCamp();
    void SetState_PreGame();
    void SetState_FirstHalf();
    void SetState_HalfTime();
    void SetState_SecondHalf();
    void SetState_FullTime();
    void SetState_ExtraTimeFirstHalf();
    void SetState_ExtraTimeSecondHalf();
    void SetState_Penalties();
    void SetState_PostGame();
    void SetState_Waiting();

    // Handlers of the phase-entry messages; the dispatcher has already taken
    // the sender's seed.
    void EnterFirstHalf();
    void EnterSecondHalf();
    void EnterPenalties();

    // Once per simulation step.
    void Update();

    // GDM x 60 - Seconds.
    float GetRemainingSeconds() const;

private:
    void SetClock(float startMinutes, float endMinutes);
    void EndHalfInPlay(bool first);
    bool TakeContinueKey() const;
};

extern CGameState GameState;

// The rules record that the host hands to every peer and replays keep: a wire
// format of 36 bytes, little-endian.
struct CGameRules {
    static constexpr int32_t c_iNumDurationTypes = 10;
    static constexpr int32_t c_iRecordSize = 36;
    // Minutes per duration type.
    static constexpr float c_afDurations[c_iNumDurationTypes] = {0.5f, 5.0f, 6.0f, 8.0f, 10.0f,
                                                                 12.0f, 15.0f, 20.0f, 25.0f, 30.0f};
    // What a received record may carry: a length the master server's reports
    // hold in their byte of minutes, and a game speed within half and double.
    static constexpr float c_fMaxDurationMinutes = 255.0f;
    static constexpr float c_fMinGameSpeed = 0.5f;
    static constexpr float c_fMaxGameSpeed = 2.0f;

    // Until the game-creation screens set them: five minutes, bots, every
    // restart and goal given, no power-ups, no extra time.
    int32_t MP = 0;
    int32_t GDT = 1;    // duration type
    int32_t RST = 0;
    int32_t KDT = 0;    // goalkeeper level of AI keepers, 0 to 2
    float GDM = 5.0f;   // match duration in minutes
    float GS = 1.0f;    // game speed of the player movement
    uint8_t IB = 1;     // bots fill empty slots
    uint8_t AKS = 0;
    uint8_t APS = 0;
    uint8_t IPU = 0;    // power-ups
    uint8_t AET = 0;    // extra time after a drawn full time
    uint8_t AP = 0;
    uint8_t TIE = 1;    // throw-ins
    uint8_t CE = 1;     // corners
    uint8_t GKE = 1;    // goal kicks
    uint8_t FE = 1;     // fouls
    uint8_t OSRE = 0;
    uint8_t GE = 1;     // goals

    // GDM from the duration type; a type outside the table is refused (the
    // answer is false and GDM is kept).
    bool SetDurationFromType(int32_t type);

    // The wire form, field by field.
    void WriteRecord(uint8_t (&bytes)[c_iRecordSize]) const;
    // A record whose GDM is not above 0 and at most c_fMaxDurationMinutes, or
    // whose GS lies outside its range (NaN and infinities included), is
    // refused: false, and the rules stay as they were.
    bool ReadRecord(const uint8_t (&bytes)[c_iRecordSize]);
};

extern CGameRules GameRules;

// Goals, corners, throw-ins and frames of possession per team.
struct CMatchScore {
    struct STeamScore {
        int32_t m_iGoals;
        int32_t m_iCorners;
        int32_t m_iThrowIns;
        int32_t m_iPossessionFrames;
    };
    static_assert(sizeof(STeamScore) == 16);

    enum EResult { eResult_Win = 1, eResult_Loss = 2, eResult_GoallessDraw = 3, eResult_ScoreDraw = 4 };

    STeamScore m_Teams[2]; // team 0 first

    void Reset();
    // Goals level and both teams have a human-controlled player.
    bool IsPenaltyShootoutNeeded() const;
    // EResult; a team outside 0..1 is reported and answers as team 0.
    int32_t GetResultForTeam(int32_t team) const;
    int32_t Goals(int32_t team) const;
    bool AreGoalsLevel() const { return m_Teams[0].m_iGoals == m_Teams[1].m_iGoals; }
};

extern CMatchScore MatchScore;
