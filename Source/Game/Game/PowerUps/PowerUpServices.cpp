/*
 * Binds the power-ups' requests to the footballers' real actions. DefaultPowerUpServices fills a
 * table with the small functions above it, and the global table starts as a copy of that result.
 * Callers go through the global table, so replacing an entry there redirects them without touching
 * the defaults.
 */
#include "Game/Game/PowerUps/PowerUpServices.h"

#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

bool InRange(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

void RestoreStamina(int32_t team, int32_t player) { PlayerStats.ResetPlayerStaminaLevel(team, player); }

void KnockOver(int32_t team, int32_t player, int32_t tripChanceDivisor) {
    // A request for a footballer who does not exist is dropped without a sign to the caller.
    if (InRange(team, player)) FromTackle.Start(team, player, tripChanceDivisor);
}

bool StartCannonBallHeader(int32_t team, int32_t player, const QvVec3& target) {
    // The same answer as an action that could not start, so TryHeader then records no kick.
    if (!InRange(team, player)) return false;
    return PlayerAction.CannonBallHeadTowardsPos(team, player, target);
}

bool StartCannonBallLongPass(int32_t team, int32_t player, const QvVec3& target) {
    return CRunningLongPass::CannonBallKickTowardsPos(team, player, target);
}

void StartCannonBallShot(int32_t team, int32_t player, const QvVec3& dir, float value) {
    CShoot::CannonBallKickWithDir(team, player, dir, value);
}

} // namespace

SPowerUpServices DefaultPowerUpServices() {
    SPowerUpServices s;
    s.RestoreStamina = RestoreStamina;
    s.KnockOver = KnockOver;
    s.StartCannonBallHeader = StartCannonBallHeader;
    s.StartCannonBallLongPass = StartCannonBallLongPass;
    s.StartCannonBallShot = StartCannonBallShot;
    return s;
}

SPowerUpServices PowerUpServices = DefaultPowerUpServices();
