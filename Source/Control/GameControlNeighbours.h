#pragma once
// What human control, the kick executors, the aim widget and the blackboard
// ask of modules in higher libraries (the match, its power-ups and sounds)
// or not built yet (presentation, the skills, keeper control, pass
// requests, curve ball, headers and keeper actions, the intercept solver,
// the keeper's penalty-area rule). They fill the table; until they do, each
// call is nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

struct SGameControlNeighbours {
    ZENTRO_SEAM_TABLE(GameControlNeighbours);

    // The kick bar, the aim widget and the blackboard.
    ZENTRO_SEAM(bool(), IsBootCampRunning); // CBootCamp::m_bIsRunning

    // The kick executors.

    // The game controller and its handlers.
};

extern SGameControlNeighbours GameControlNeighbours;
