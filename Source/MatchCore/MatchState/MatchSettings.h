#pragma once
// The program settings the match itself obeys. "Game.set" fills them at
// start-up; the match rules and the kick table's measurements change them.
#include <cstdint>

struct SMatchSettings {
    // Off: players do not deflect the ball while it is in play.
    bool m_bBallPlayerCollisionsAreEnabled = true;
};

extern SMatchSettings MatchSettings;
