#pragma once
// The restart-state machine: inside a phase the ball is either in play or in
// a restart. Once a step it runs the handler of the current state, sees from
// the ball when play stops (goal, corner, goal kick, throw-in), places the
// ball, lets the set plays put the players in position, waits for the taker
// and puts the ball back in play. Every match module reads the state through
// GamePlayState.State(); it also answers the area and offside queries of the
// AI.
//
// The object's storage lives with the other match-wide globals (MatchState);
// its members are the restart record the state record keeps.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

enum EGamePlayState : int32_t {
    eGamePlay_NotInPlay = 0,
    eGamePlay_InPlay = 1,
    eGamePlay_KickOff = 2,
    eGamePlay_TakingKickOff = 3,
    eGamePlay_ThrowIn = 4,
    eGamePlay_TakingThrowIn = 5,
    eGamePlay_Corner = 6,
    eGamePlay_TakingCorner = 7,
    eGamePlay_GoalKick = 8,
    eGamePlay_TakingGoalKick = 9,
    eGamePlay_Offside = 10,
    eGamePlay_Foul = 11,
    eGamePlay_FreeKick = 12,
    eGamePlay_TakingFreeKick = 13,
    eGamePlay_Penalty = 14,
    eGamePlay_TakingPenalty = 15,
    eGamePlay_YellowCard = 16,
    eGamePlay_ShowingYellowCard = 17,
    eGamePlay_RedCard = 18,
    eGamePlay_ShowingRedCard = 19,
    eGamePlay_SendingOff = 20,
    eGamePlay_SubstitutePlayerOff = 21,
    eGamePlay_SubstitutePlayerOn = 22,
    eGamePlay_Goal = 23,
    eGamePlay_NumberOf = 24,
};

// The state's name; "Unknown" outside the table.
const char* GetGamePlayStateName(int32_t state);

class CGamePlay {
public:
    // Frames a taker is given before the restart is taken for him.
    static constexpr int32_t c_iHumanTakerFrames = 750;
    static constexpr int32_t c_iMinAIKickOffFrames = 50;
    static constexpr int32_t c_iMaxAIKickOffFrames = 150;
    static constexpr int32_t c_iAIThrowInFrames = 100;
    static constexpr int32_t c_iAICornerFrames = 100;
    static constexpr int32_t c_iAIGoalKickFrames = 150;
    // Frames between an award and the players being in position.
    static constexpr int32_t c_iAwardFrames = 100;
    static constexpr int32_t c_iGoalFrames = 250;
    static constexpr float c_fBallRestHeight = 24.0f;
    static constexpr float c_fThrowInHeight = 197.0f;
    static constexpr float c_fCornerInset = 50.0f;
    static constexpr float c_fGoalAreaDepth = 457.2f; // 5 yards
    static constexpr float c_fGoalKickBack = 20.0f;   // the spot, inside the goal area's edge
    static constexpr float c_fGoalKickY = 631.52f;
    static constexpr float c_fThrowInDoneHeight = 40.0f; // below it a thrown ball is in play
    static constexpr float c_fDummyAimValue = 457.2f;
    static constexpr QvVec3 c_vKickOffBallVel = {1.0f, -8.0f, 0.0f};

    int32_t State() const { return m_eState; }
    void SetState(int32_t state) { m_eState = state; }

    // Once per simulation step: the handler of the current state.
    void Update();
    void UpdateInPlay();

    void SetKickOff(int32_t team);
    void AwardGoal(const QvVec3& ballPos);
    void AwardCorner(const QvVec3& ballPos);
    void AwardGoalKick(const QvVec3& ballPos);
    void AwardThrowIn(const QvVec3& ballPos);

    void ResetRestartRecord();

    // A restart is being taken: TakingKickOff, TakingThrowIn, TakingCorner,
    // TakingGoalKick, TakingFreeKick or TakingPenalty.
    bool IsRestartBeingTaken() const {
        return m_eState == eGamePlay_TakingKickOff || m_eState == eGamePlay_TakingThrowIn ||
               m_eState == eGamePlay_TakingCorner || m_eState == eGamePlay_TakingGoalKick ||
               m_eState == eGamePlay_TakingFreeKick || m_eState == eGamePlay_TakingPenalty;
    }
    // A restart's players are taking their places (before the taker may kick).
    bool IsRestartBeingSetUp() const {
        return m_eState == eGamePlay_KickOff || m_eState == eGamePlay_ThrowIn || m_eState == eGamePlay_Corner ||
               m_eState == eGamePlay_GoalKick || m_eState == eGamePlay_FreeKick || m_eState == eGamePlay_Penalty;
    }
    const QvVec3& RestartPos() const { return m_vRestartPos; }
    bool IsOwnGoal() const { return m_bIsOwnGoal; }
    int32_t RestartCountdown() const { return m_iRestartCountdown; }
    // The team given the last goal, and the player credited with it (the
    // scorer display's; of the other team for an own goal); -1 before.
    int32_t GoalTeam() const { return m_iGoalTeam; }
    int32_t ScorerTeam() const { return m_iScorerTeam; }
    int32_t ScorerPlayer() const { return m_iScorerPlayer; }

    // The AI's questions about a player's position. A team outside 0..1 or
    // a player outside 0..4 is reported and answers false.
    bool IsPlayerInPlayArea(int32_t team, int32_t player) const;
    bool IsPlayerInOpponentPitchHalf(int32_t team, int32_t player) const;
    bool IsPlayerInOpponentPenaltyArea(int32_t team, int32_t player) const;
    bool IsPlayerInOpponentGoalArea(int32_t team, int32_t player) const;
    // In the opponents' half with fewer than two present opponents between
    // him and his own goal line.
    bool IsPlayerInOffsidePosition(int32_t team, int32_t player) const;
    bool IsPlayerOffside(int32_t team, int32_t player) const;

    // The restart record in the state record's order.
    int32_t m_eState; // EGamePlayState
    QvVec3 m_vRestartPos;
    bool m_bIsPenaltyArea;
    bool m_bIsOwnGoal;
    int32_t m_iRestartCountdown; // frames
    int32_t m_iGoalTeam;
    int32_t m_iScorerTeam;
    int32_t m_iScorerPlayer;

private:
    void UpdateKickOff();
    void UpdateTakingKickOff();
    void UpdateThrowIn();
    void UpdateTakingThrowIn();
    void UpdateCorner();
    void UpdateTakingCorner();
    void UpdateGoalKick();
    void UpdateTakingGoalKick();
    void UpdateGoal();
    // The steps every corner, goal kick and throw-in award shares.
    void AwardRestart(int32_t state, const QvVec3& restartPos, int32_t team, int32_t taker);
    // The ball is put on the restart spot for the taker.
    void PlaceBallForTaker();
    // The corner or goal kick leaves the taker's foot.
    void KickRestart(int32_t team, int32_t taker);
};

extern CGamePlay GamePlayState;

// The ball's segment of this frame (previous to current position) crosses
// either goal mouth.
bool HasBallEnteredGoalMouth();
bool IsBallInsideGoal();
