#pragma once
// The globals every match subsystem reads.
#include <cstdint>

enum EGameMode : int32_t {
    eGameMode_LocalMatch = 1,
    eGameMode_OnlineMatch = 2,
    eGameMode_BootCamp = 3,
    eGameMode_ReplayPlayback = 4,
};

extern int32_t GameMode; // EGameMode
extern int32_t FrameNumber; // the simulation frame number
// Reports made on other threads read the frame the main thread last
// published (once a loop pass), never the live one it writes.
void PublishFrameNumber();
int32_t PublishedFrameNumber();
// The frame numbers a file or a peer may give lie below this: the frame loop
// counts on from them without overflow for 2^30 frames (months of play).
constexpr int32_t GameMode_c_iFrameNumberLimit = 1 << 30;
constexpr bool IsFrameNumberSound(int64_t frame) { return frame >= 0 && frame < GameMode_c_iFrameNumberLimit; }
// The debug keys' freeze: while set the AI runs no strategy and no skill.
extern bool DebugFreeze;
