#pragma once
// The restart-state machine: inside a phase the ball is either in play or in
// a restart. Every match module reads the state through GamePlayState.State().
//
// Only the kick-off (at the start of a half and after a goal) and the goal are
// taken so far; corners, goal kicks and throw-ins follow with the set plays.
// The object's storage lives with the other match-wide globals (MatchSeam).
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
    static constexpr int32_t c_iGoalFrames = 250;
    static constexpr float c_fBallRestHeight = 24.0f;

    int32_t State() const { return m_eState; }
    void SetState(int32_t state) { m_eState = state; }

    // Once per simulation step: the handler of the current state.
    void Update();
    void UpdateInPlay();

    void SetKickOff(int32_t team);
    void AwardGoal(const QvVec3& ballPos);

    void ResetRestartRecord();

    bool IsRestartBeingTaken() const;
    const QvVec3& RestartPos() const { return m_vRestartPos; }
    bool IsOwnGoal() const { return m_bIsOwnGoal; }
    int32_t RestartCountdown() const { return m_iRestartCountdown; }
    // The team given the last goal, and the player credited with it (the
    // scorer display's; of the other team for an own goal); -1 before.
    int32_t GoalTeam() const { return m_iGoalTeam; }
    int32_t ScorerTeam() const { return m_iScorerTeam; }
    int32_t ScorerPlayer() const { return m_iScorerPlayer; }

    // The restart record in the state record's order.
    int32_t m_eState;            // EGamePlayState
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
    void UpdateGoal();
};

extern CGamePlay GamePlayState;

// The ball's segment of this frame (previous to current position) crosses
// either goal mouth.
bool HasBallEnteredGoalMouth();
bool IsBallInsideGoal();
