/*
 * Turns changes of the match phase and of the game play state into frame countdowns, one per
 * banner. The step compares both states with the ones it remembered; a change restarts that banner
 * at full length, and some game play changes start the statistics too. A countdown at 0 has
 * nothing left to show.
 */
#include "Game/Game/Banners/BannerStates.h"

#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"

SBannerStates BannerStates;

namespace {

bool ShowsStats(int32_t gamePlayState) {
    switch (gamePlayState) {
    case eGamePlay_ThrowIn:
    case eGamePlay_Corner:
    case eGamePlay_Offside:
    case eGamePlay_Foul:
    case eGamePlay_YellowCard:
    case eGamePlay_RedCard:
    case eGamePlay_SubstitutePlayerOff: return true;
    // The shoot-out's goals are counted by its own overlay.
    case eGamePlay_Goal: return GameState.State != eGameState_Penalties;
    default: return false;
    }
}

void CountDown(int32_t& frames) {
    if (frames > 0) --frames;
}

} // namespace

void SBannerStates::Reset() { *this = SBannerStates{}; }

void SBannerStates::Update() {
    if (GameState.State != m_iLastGameState) {
        m_iLastGameState = GameState.State;
        m_iGameStateFramesLeft = c_iGameStateFrames;
    }
    // The step that sees the change already takes one frame off, so 150 becomes 149 at once; the
    // host's RunEndOfPhases tests for exactly that value to announce half time or full time.
    CountDown(m_iGameStateFramesLeft);

    if (GameMode != eGameMode_BootCamp && GamePlayState.State() != m_iLastGamePlayState) {
        m_iLastGamePlayState = GamePlayState.State();
        m_iGamePlayStateFramesLeft = c_iGamePlayStateFrames;
        if (ShowsStats(m_iLastGamePlayState)) ShowStats(m_iLastGamePlayState);
    }
    CountDown(m_iGamePlayStateFramesLeft);

    CountDown(m_iStatsFramesLeft);
}

bool SBannerStates::AreFramesSound(int32_t gameState, int32_t gamePlayState, int32_t stats) {
    return gameState >= 0 && gameState <= c_iGameStateFrames && gamePlayState >= 0 &&
           gamePlayState <= c_iGamePlayStateFrames && stats >= 0 && stats <= c_iStatsFrames;
}

void UpdateOverlayStates() { BannerStates.Update(); }
