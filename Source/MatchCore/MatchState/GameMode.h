#pragma once
// The globals every match subsystem reads.
#include <cstdint>

enum EGameMode : int32_t {
    eGameMode_LocalMatch = 1,
    eGameMode_OnlineMatch = 2,
    eGameMode_BootCamp = 3,
    eGameMode_ReplayPlayback = 4,
};

extern int32_t GameMode;    // EGameMode
extern int32_t FrameNumber; // the simulation frame number
// The debug keys' freeze: while set the AI runs no strategy and no skill.
extern bool DebugFreeze;
