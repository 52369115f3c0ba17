#pragma once
// What the set plays ask of modules that come later: the players' frozen
// flag (CPlayerStats) and the pass-request glows (CPassRequestor). Until they
// exist the answers are the plain fields of SetPlaySeam (tests set them) and
// the calls are counted there.
#include <cstdint>

namespace SetPlayNeighbours {

// A frozen player does not move.
bool IsPlayerFrozen(int32_t team, int32_t player);
// Every lit pass-request glow is turned off.
void TurnOffLitPassRequestGlows();

} // namespace SetPlayNeighbours

struct SSetPlaySeam {
    bool m_abIsFrozen[2][5] = {};
    int32_t m_iNumGlowsTurnedOff = 0;

    void Reset() { *this = SSetPlaySeam(); }
};

extern SSetPlaySeam SetPlaySeam;
