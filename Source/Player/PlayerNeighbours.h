#pragma once
// What the footballers' records ask of the match modules above them: the
// replay recorder, the sound settings and the power-ups. The match fills the
// table at start-up; tests fill the entries they need.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SPlayerNeighbours {
    ZENTRO_SEAM_TABLE(PlayerNeighbours);

    ZENTRO_SEAM(bool(), IsReSimulating); // the replay recorder's mark
    ZENTRO_SEAM(int32_t(), InGameVolume); // CFsSystem::GetInGameVolume
    // CPowerUps::FindInst for SpeedBoots found one held by the player.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), HoldsSpeedBoots);
};

extern SPlayerNeighbours PlayerNeighbours;
