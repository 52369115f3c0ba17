/*
 * Builds the throw-in's set of plays by giving the base its game state and adding one new play.
 */
#include "RestartPlays/SetPlays/ThrowInPlays/CThrowInPlays.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "RestartPlays/SetPlays/ThrowInPlays/CDefaultThrowInPlay.h"

CThrowInPlays::CThrowInPlays()
    : CPlaySetBase(eGamePlay_ThrowIn, "CThrowInPlays", "Source\\RestartPlays\\SetPlays\\ThrowInPlays\\CThrowInPlays") {
    AddPlay(new CDefaultThrowInPlay());
}
