/*
 * Registers the default corner play as index 0 of the set for eGamePlay_Corner, which then owns
 * it.
 */
#include "RestartPlays/SetPlays/CornerPlays/CCornerPlays.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "RestartPlays/SetPlays/CornerPlays/CDefaultCornerPlay.h"

CCornerPlays::CCornerPlays()
    : CPlaySetBase(eGamePlay_Corner, "CCornerPlays", "Source\\RestartPlays\\SetPlays\\CornerPlays\\CCornerPlays") {
    AddPlay(new CDefaultCornerPlay());
}
