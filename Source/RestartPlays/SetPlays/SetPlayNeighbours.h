#pragma once
// What the set plays ask of modules above them: the players' frozen flag (the
// statistics' sent-off flag) and the pass-request glows (CPassRequestor),
// both answered by the match. SetPlaySeam.Reset() fills the table with
// answers from the plain fields of SetPlaySeam, where the calls are counted,
// for tests without the match; the match fills its answers over them.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SSetPlayNeighbours {
    ZENTRO_SEAM_TABLE(SetPlayNeighbours);


    // A frozen player does not move.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerFrozen);
    // Every lit pass-request glow is turned off.
    ZENTRO_SEAM(void(), TurnOffLitPassRequestGlows);
};

extern SSetPlayNeighbours SetPlayNeighbours;

struct SSetPlaySeam {
    bool m_abIsFrozen[2][5] = {};
    int32_t m_iNumGlowsTurnedOff = 0;

    // Everything back to nothing recorded, and the table answering from here.
    void Reset();
};

extern SSetPlaySeam SetPlaySeam;
