#pragma once
// The program settings the match itself obeys. "Game.set" fills them at
// start-up; the match rules and the kick table's measurements change them.
#include <cstdint>

struct SMatchSettings {
    // Off: players do not deflect the ball while it is in play.
    bool m_bBallPlayerCollisionsAreEnabled = true;
    // Replay integrity: one state record per step, up to so many records.
    bool m_bReplayIntegrityIsEnabled = false;
    int32_t m_iReplayIntegrityMaxSnapShotInsts = 30000;
};

extern SMatchSettings MatchSettings;
