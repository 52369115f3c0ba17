#pragma once
// The zones' neighbours for the zones' tests: answers from plain fields and a
// record of every drawing call.
#include <cstdint>

#include "AI/zones/ZoneNeighbours.h"

struct SZoneSeam {
    // Answers.
    bool m_bTestbedDebugLinesShown = false;
    bool m_abGoalShieldUp[2] = {false, false};
    bool m_abKickedRecently[2][5] = {}; // kicked the ball within the frames asked about
    // What the zones drew.
    bool m_bPitchOverlayShown = false;
    int32_t m_iNumOverlayRects = 0;
    int32_t m_iNumOverlayCircles = 0;
    int32_t m_iNumDebugRects = 0;
    int32_t m_iNumDebugCircles = 0;
    int32_t m_iNumPlayerTexts = 0;
    int32_t m_iLastTextTeam = -1, m_iLastTextPlayer = -1;
    char m_szLastPlayerText[64] = {};

    // Everything back to nothing recorded, and the table answering from here
    // (but for the game controller's and the boot camp's entries).
    void Reset();
};

extern SZoneSeam ZoneSeam;
