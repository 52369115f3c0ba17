/*
 * Combines the game state, the spectator role, the shirt choice and one file-wide entered-match
 * flag into a single answer, worked out afresh on each call and kept nowhere.
 */
#include "Game/Game/Participants/LocalUserSpectating.h"

#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

bool s_bEnteredMatch = false;

} // namespace

void SetLocalUserEnteredMatch(bool entered) { s_bEnteredMatch = entered; }

bool HasLocalUserEnteredMatch() { return s_bEnteredMatch; }

bool IsLocalUserSpectating() {
    if (GameState.State == eGameState_PreGame) return true;
    const bool spectator = ParticipantServices.IsSpectating();
    if (spectator) return !s_bEnteredMatch;
    return !MessageServices.IsLocalUserInSelectedShirt();
}
