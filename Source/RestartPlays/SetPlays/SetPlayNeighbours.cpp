#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

SSetPlaySeam SetPlaySeam;

namespace SetPlayNeighbours {

bool IsPlayerFrozen(int32_t team, int32_t player) {
    return team >= 0 && team < 2 && player >= 0 && player < 5 && SetPlaySeam.m_abIsFrozen[team][player];
}

void TurnOffLitPassRequestGlows() { ++SetPlaySeam.m_iNumGlowsTurnedOff; }

} // namespace SetPlayNeighbours
