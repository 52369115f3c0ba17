#pragma once
// What the formation and the soccer analyser ask of the AI above them: the
// running skill of a team player, the debug mouse tool's pick and the team's
// coordination graph. The match fills the table; until it does, each call is
// nothing (no skill, no pick, no graph).
#include <cstdint>

#include "Shared/Seams/Seam.h"

class CCoordinationGraph;

struct SFormationNeighbours {
    ZENTRO_SEAM_TABLE(FormationNeighbours);

    // CZentroAI::IsMovingToStrategicPosition.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsMovingToStrategicPosition);
    // The player the debug mouse tool has under the cursor.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPickedByDebugMouseTool);
    // The team AI's coordination graph of this cycle.
    ZENTRO_SEAM(const CCoordinationGraph*(int32_t team), CoordinationGraph);
};

extern SFormationNeighbours FormationNeighbours;
