#pragma once
// The two watchdogs of an online match, run on every drawn frame whether the
// match draws or not (a headless lock-step node included): a client whose
// state checksum keeps differing from the host's disconnects itself as out
// of sync, and in a team match a user whose side has had no person for 500
// frames leaves the game. The central message overlay shows what they lead
// to; the game menu hides its texts, never these.
#include <cstdint>

#include "Shared/Seams/Seam.h"

// What the team-match guard asks of the game list, the team manager and the
// pre-game screen. An unfilled team id is no team (-1).
struct SCentralMessageNeighbours {
    ZENTRO_SEAM_TABLE(CentralMessageNeighbours);
    // The current game's home and away team ids; a team match has an away
    // team of 0 or more.
    ZENTRO_SEAM(int32_t(), HomeTeamID);
    ZENTRO_SEAM(int32_t(), AwayTeamID);
    // CTeamManager::GetTeamID of the user's own team.
    ZENTRO_SEAM(int32_t(), LocalTeamID);
    // PreGameScreen::ExitPreGame.
    ZENTRO_SEAM(void(), ExitPreGame);
};
extern SCentralMessageNeighbours CentralMessageNeighbours;

class CCentralMessageWatch {
public:
    // The peer disconnects on the first frame past the limit.
    static constexpr int32_t c_iDefaultOutOfSyncFrameLimit = 1800;
    static constexpr int32_t c_iTeamGuardFrames = 500;

    // Every CGame::Render of an online match.
    void Update();
    // Both counts 0 and the default limit (tests).
    void Reset();

    // The current game's away team is set.
    static bool IsTeamMatch();
    // Tests and tools lower the limit so that a divergence is caught soon.
    void SetOutOfSyncFrameLimit(int32_t frames) { m_iOutOfSyncFrameLimit = frames; }
    int32_t OutOfSyncFrames() const { return m_iOutOfSyncFrames; }
    int32_t TeamGuardFrames() const { return m_iTeamGuardFrames; }

private:
    void UpdateOutOfSync();
    void UpdateTeamGuard();

    int32_t m_iOutOfSyncFrames = 0;
    int32_t m_iTeamGuardFrames = 0;
    int32_t m_iOutOfSyncFrameLimit = c_iDefaultOutOfSyncFrameLimit;
};

extern CCentralMessageWatch CentralMessageWatch;
