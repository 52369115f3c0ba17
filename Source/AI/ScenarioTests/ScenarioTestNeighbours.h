#pragma once
// What the AI scenarios ask of the debug display and of the debug switches,
// which live above the match: the runner fills them.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SScenarioTestNeighbours {
    ZENTRO_SEAM_TABLE(ScenarioTestNeighbours);
    // A text on the debug display's 1024 x 768 virtual screen, centred on
    // (x, y) or starting there.
    ZENTRO_SEAM(void(float x, float y, float size, uint32_t colour, const char* text, bool centred), DrawDebugText);
    // The AI debug drawing and the per-player debug text (the debug
    // display's switches).
    ZENTRO_SEAM(void(bool shown), SetAIDebugLinesShown);
    ZENTRO_SEAM(void(bool shown), SetAIDebugTextShown);
};

extern SScenarioTestNeighbours ScenarioTestNeighbours;
