/*
 * Fills the set for eGamePlay_KickOff with the default kick-off play, reachable as index 0.
 */
#include "RestartPlays/SetPlays/KickOffPlays/CKickOffPlays.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "RestartPlays/SetPlays/KickOffPlays/CDefaultKickOffPlay.h"

CKickOffPlays::CKickOffPlays()
    : CPlaySetBase(eGamePlay_KickOff, "CKickOffPlays", "Source\\RestartPlays\\SetPlays\\KickOffPlays\\CKickOffPlays") {
    AddPlay(new CDefaultKickOffPlay());
}
