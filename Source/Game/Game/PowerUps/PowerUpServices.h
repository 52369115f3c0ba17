#pragma once
// What the power-ups ask of the players and their actions, as one table of
// entry points so that a test can watch the calls. The defaults are the
// players' own actions (Player/); every entry tolerates a team or player out
// of range.
#include "Shared/Seams/Seam.h"
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct SPowerUpServices {
    ZENTRO_SEAM_TABLE(PowerUpServices);
    // CPlayerStats::ResetPlayerStaminaLevel: stamina back to full.
    ZENTRO_SEAM(void(int32_t team, int32_t player), RestoreStamina);
    // CFromTackle::Start (team, player, value): knocks the player over.
    ZENTRO_SEAM(void(int32_t team, int32_t player, int32_t value), KnockOver);
    // CPlayerAction::CannonBallHeadTowardsPos; false when it cannot start.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, const QvVec3& target), StartCannonBallHeader);
    // CRunningLongPass::CannonBallKickTowardsPos; false when it cannot start.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, const QvVec3& target), StartCannonBallLongPass);
    // CShoot::CannonBallKickWithDir (team, player, direction, value).
    ZENTRO_SEAM(void(int32_t team, int32_t player, const QvVec3& dir, float value), StartCannonBallShot);
};

// The table in use; starts with the defaults.
extern SPowerUpServices PowerUpServices;
// The defaults themselves (to put back after a test).
SPowerUpServices DefaultPowerUpServices();
