/*
 * Counts unbroken runs of bad frames for two checks of an online match and acts when a run reaches
 * its limit. Update drives both: one compares the two checksums that NetworkIntegrity holds, the
 * other gets team ids through the seam table and counts the humans on the user's side. A single
 * frame that passes a check, or to which it does not apply, sets that check's count back to 0.
 */
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"

#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Team/Team.h"

SCentralMessageNeighbours CentralMessageNeighbours;
CCentralMessageWatch CentralMessageWatch;

namespace {

// Testing the seam first lets the guard run with an empty table: the away id then reads -1 and
// IsTeamMatch is false.
int32_t TeamIdOrNone(const CSeam<int32_t()>& entry) { return entry.IsFilled() ? entry() : -1; }

} // namespace

bool CCentralMessageWatch::IsTeamMatch() { return TeamIdOrNone(CentralMessageNeighbours.AwayTeamID) >= 0; }

void CCentralMessageWatch::Reset() {
    m_iOutOfSyncFrames = m_iTeamGuardFrames = 0;
    m_iOutOfSyncFrameLimit = c_iDefaultOutOfSyncFrameLimit;
}

void CCentralMessageWatch::Update() {
    if (GameMode != eGameMode_OnlineMatch) return;
    UpdateOutOfSync();
    UpdateTeamGuard();
}

void CCentralMessageWatch::UpdateOutOfSync() {
    const int32_t s = GameState.State;
    const bool host = ParticipantServices.IsHost();
    // The host ending the game and a lost link come first; between periods
    // the host's frame is no peer's frame.
    const bool watched = !(host && Game.IsExitRequested()) && MessageServices.IsGamePeerConnected() && !host &&
                         Game.IsClockSynced() && s != eGameState_PreGame && s != eGameState_HalfTime &&
                         s != eGameState_FullTime && s != eGameState_PostGame;
    if (!watched || NetworkIntegrity.OwnCheckSum() == NetworkIntegrity.KeptHostCheckSum()) {
        m_iOutOfSyncFrames = 0;
        return;
    }
    // The equality makes one call per run: with the limit at 1800 it comes on differing frame
    // 1801, and the count then climbs on without a second call until it is reset.
    if (++m_iOutOfSyncFrames == m_iOutOfSyncFrameLimit + 1) CNetworkIntegrity::LeaveOutOfSync();
}

void CCentralMessageWatch::UpdateTeamGuard() {
    if (!MessageServices.IsGamePeerConnected() || !Game.IsClockSynced() || !IsTeamMatch()) {
        m_iTeamGuardFrames = 0;
        return;
    }
    const int32_t own = TeamIdOrNone(CentralMessageNeighbours.LocalTeamID);
    const bool preGame = GameState.State == eGameState_PreGame;
    const bool home = own == TeamIdOrNone(CentralMessageNeighbours.HomeTeamID);
    const bool away = own == TeamIdOrNone(CentralMessageNeighbours.AwayTeamID);
    // PreGame excuses only the home side; the away side needs a human even then.
    if ((home && (CountHumanControlledPlayers(0) > 0 || preGame)) || (away && CountHumanControlledPlayers(1) > 0)) {
        m_iTeamGuardFrames = 0;
        return;
    }
    if (++m_iTeamGuardFrames == c_iTeamGuardFrames) CentralMessageNeighbours.ExitPreGame();
}
