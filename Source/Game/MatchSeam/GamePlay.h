#pragma once
// The restart state as the match modules read it (GamePlayState.State()).
// Only the state lives here for now; the handlers come with the match driver.
#include <cstdint>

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

class CGamePlay {
public:
    int32_t State() const { return m_eState; }
    void SetState(int32_t state) { m_eState = state; }

private:
    int32_t m_eState; // EGamePlayState
};

extern CGamePlay GamePlayState;
