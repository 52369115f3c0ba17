#pragma once
// The match phase as the pitch reads it. Only the data of the phase machine
// lives here for now; its setters and step come with the match driver.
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

struct CGameState {
    int32_t State;      // EGameState
    float Seconds;      // match clock
    float EndSeconds;   // clock value at which the phase ends
    float SecondsInc;   // seconds per simulation frame
};

extern CGameState GameState;
