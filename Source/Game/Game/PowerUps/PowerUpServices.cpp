#include "Game/Game/PowerUps/PowerUpServices.h"

#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

bool InRange(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

void RestoreStamina(int32_t team, int32_t player) { PlayerStats.ResetPlayerStaminaLevel(team, player); }

// There is no fall among the least footballer's actions: the player stops
// where he stands and performs a one-frame action (animation state 24).
void KnockOver(int32_t team, int32_t player, int32_t) {
    if (!InRange(team, player)) return;
    PlayerAnim.StandStill(team, player);
    PlayerAnim.SetCurrentAnimType(team, player, CPlayerAnim::eAT_None);
    PlayerAnim.SetState_DoingAction(team, player);
}

bool StartCannonBallHeader(int32_t team, int32_t player, const QvVec3& target) {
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

SPowerUpServices StandInPowerUpServices() {
    SPowerUpServices s;
    s.RestoreStamina = RestoreStamina;
    s.KnockOver = KnockOver;
    s.StartCannonBallHeader = StartCannonBallHeader;
    s.StartCannonBallLongPass = StartCannonBallLongPass;
    s.StartCannonBallShot = StartCannonBallShot;
    return s;
}

SPowerUpServices PowerUpServices = StandInPowerUpServices();
