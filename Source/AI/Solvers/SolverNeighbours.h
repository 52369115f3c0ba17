#pragma once
// What the solvers ask of the modules above them (the blackboard, the AI
// root) and of the pitch markers; the match fills it.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

struct SSolverNeighbours {
    ZENTRO_SEAM_TABLE(SolverNeighbours);
    // CBlackboard::IsKicker: the player made the kick now in flight.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsKicker);
    // The type of the skill the player's team player runs (-1 for none).
    ZENTRO_SEAM(int32_t(int32_t team, int32_t player), RunningSkillType);
    // CInterceptDisk::Hide and CInterceptDisk::ShowAt of the local user's footballer.
    ZENTRO_SEAM(void(), HideInterceptDisk);
    ZENTRO_SEAM(void(const QvVec3& position), ShowInterceptDiskAt);
};

extern SSolverNeighbours SolverNeighbours;
