#pragma once
// What the power-ups ask of the players, their actions, the aim widget and
// the AI blackboard that those subsystems do not offer yet, as one table of
// entry points. The defaults are stand-ins on the least footballer of the
// match (Player/); the real subsystems (or a test) fill the entries. Every
// entry tolerates a team or player out of range.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct SPowerUpServices {
    // CPlayerStats::ResetPlayerStaminaLevel: stamina back to full.
    void (*RestoreStamina)(int32_t team, int32_t player);
    // CFromTackle::Start (team, player, value): knocks the player over.
    void (*KnockOver)(int32_t team, int32_t player, int32_t value);
    // CPlayerAction::CannonBallHeadTowardsPos; false when it cannot start.
    bool (*StartCannonBallHeader)(int32_t team, int32_t player, const QvVec3& target);
    // CRunningLongPass::CannonBallKickTowardsPos; false when it cannot start.
    bool (*StartCannonBallLongPass)(int32_t team, int32_t player, const QvVec3& target);
    // CShoot::CannonBallKickWithDir (team, player, direction, value).
    void (*StartCannonBallShot)(int32_t team, int32_t player, const QvVec3& dir, float value);
    // CBlackboard::SetKickStarted (kicking team and player, receiver or -1,
    // target position, kick type, last value).
    void (*SetKickStarted)(int32_t team, int32_t player, int32_t receiver, const QvVec3& target, int32_t kickType,
                           int32_t last);
    // CAimWidget: the target position of the player aiming a kick.
    QvVec3 (*AimTarget)(int32_t team, int32_t player);
};

// The table in use; starts with the stand-ins.
extern SPowerUpServices PowerUpServices;
// The stand-ins themselves (to put back after a test).
SPowerUpServices StandInPowerUpServices();
