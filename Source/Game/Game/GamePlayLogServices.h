#pragma once
// The game play log (who was present, who scored, the time played) lives with
// the online services above the match; the match reports to it through this
// table, which the program's start-up fills. Unfilled, nothing is logged.
#include <cstdint>

#include "Shared/Seams/Seam.h"

enum EGamePlayLogEvent : int32_t {
    eGamePlayLog_Goal = 0,
    eGamePlayLog_OwnGoal = 1,
    eGamePlayLog_Team0PlayerPresent = 2,
    eGamePlayLog_Team1PlayerPresent = 3,
    eGamePlayLog_Team0PlayerLeaves = 4,
    eGamePlayLog_Team1PlayerLeaves = 5,
};

struct SGamePlayLogServices {
    ZENTRO_SEAM_TABLE(GamePlayLogServices);
    // A fresh record (a full match reset outside playback).
    ZENTRO_SEAM(void(), Start);
    // One event at the current frame plus the offset.
    ZENTRO_SEAM(void(int32_t type, int32_t team, int32_t player, int32_t frameOffset), AddEvent);
    // The play-time clock stops while the half-time and full-time screens run.
    ZENTRO_SEAM(void(), PauseClock);
    ZENTRO_SEAM(void(), ResumeClock);
    // The end of the match: the record is sent.
    ZENTRO_SEAM(void(), Stop);
    // A disconnected match is never reported.
    ZENTRO_SEAM(void(), Cancel);
    // After a rewind to the frame, before it is simulated again: the events
    // from that frame on go (the re-simulation logs them again).
    ZENTRO_SEAM(void(int32_t frame), TruncateAtFrame);
};

extern SGamePlayLogServices GamePlayLogServices;
