#pragma once
// STAND-IN: the knock-over answers from the least footballer until its
// module fills it; the cannon-ball kicks and header are the real ones.
// What the power-ups ask of the players and their actions that those
// subsystems do not offer yet, as one table of
// entry points. The defaults are stand-ins on the least footballer of the
// match (Player/); the real subsystems (or a test) fill the entries. Every
// entry tolerates a team or player out of range.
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

// The table in use; starts with the stand-ins.
extern SPowerUpServices PowerUpServices;
// The stand-ins themselves (to put back after a test).
SPowerUpServices StandInPowerUpServices();
