#pragma once
// What the three match banners show and for how long: the game state banner
// (half time, full time, penalties), the game play state banner (restarts and
// events) and the statistics banner. They follow the match's state changes
// inside the simulation step, so every peer and every replay shows them at
// the same frame, and their fields travel in the state record.
#include <cstdint>

struct SBannerStates {
    static constexpr int32_t c_iGameStateFrames = 150;
    static constexpr int32_t c_iGamePlayStateFrames = 100;
    static constexpr int32_t c_iStatsFrames = 400;

    int32_t m_iLastGameState = 1; // PreGame: entering it after a reset shows nothing
    int32_t m_iGameStateFramesLeft = 0;
    int32_t m_iLastGamePlayState = 0;
    int32_t m_iGamePlayStateFramesLeft = 0;
    int32_t m_iStatsKind = 0; // the game play state it counts for
    int32_t m_iStatsFramesLeft = 0;

    void Reset();
    // One simulation step: game state banner, game play state banner, then
    // the statistics banner.
    void Update();
    // The boot camp's goal picture.
    void ShowGoal() { m_iGamePlayStateFramesLeft = c_iGamePlayStateFrames; }
    void ShowStats(int32_t kind) {
        m_iStatsKind = kind;
        m_iStatsFramesLeft = c_iStatsFrames;
    }
    // The phase countdown the end of phases reads.
    void SetPhaseOverlayCountdown(int32_t frames) { m_iGameStateFramesLeft = frames; }

    // Whether frames left lie within their banner's length (a record from
    // outside is refused otherwise).
    static bool AreFramesSound(int32_t gameState, int32_t gamePlayState, int32_t stats);
};

extern SBannerStates BannerStates;

// The simulation step's call.
void UpdateOverlayStates();
