#pragma once
// What the shot and goalkeeper judgements ask of higher modules: the goal
// shields of the power-ups and keeper control. The match fills the table;
// until it does, a shield is never up and the keeper keeps the ball.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SKeeperSolverNeighbours {
    ZENTRO_SEAM_TABLE(KeeperSolverNeighbours);

    // The shield in front of the team's own goal stands up (closed), not
    // rising or lowering.
    ZENTRO_SEAM(bool(int32_t team), IsGoalShieldUp);
    // A keeper holding the ball outside his area keeps it at his feet instead.
    ZENTRO_SEAM(void(int32_t team), ReleaseBallOutsideArea);
};

extern SKeeperSolverNeighbours KeeperSolverNeighbours;
