/*
 * Answers the set plays from recorded fields in place of the match. Reset first restores the
 * default values, then points both table entries at the local functions; an index out of range
 * counts as not frozen.
 */
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

SSetPlaySeam SetPlaySeam;
SSetPlayNeighbours SetPlayNeighbours;

namespace {

bool IsPlayerFrozen(int32_t team, int32_t player) {
    return team >= 0 && team < 2 && player >= 0 && player < 5 && SetPlaySeam.m_abIsFrozen[team][player];
}

void TurnOffLitPassRequestGlows() { ++SetPlaySeam.m_iNumGlowsTurnedOff; }

} // namespace

void SSetPlaySeam::Reset() {
    *this = SSetPlaySeam();
    SetPlayNeighbours.IsPlayerFrozen = &IsPlayerFrozen;
    SetPlayNeighbours.TurnOffLitPassRequestGlows = &TurnOffLitPassRequestGlows;
}
