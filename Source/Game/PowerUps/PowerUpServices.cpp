#include "Game/PowerUps/PowerUpServices.h"

#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerStats.h"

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

// No header among the least footballer's actions.
bool StartCannonBallHeader(int32_t, int32_t, const QvVec3&) { return false; }

// The cannon-ball kicks are the shot with a speed beyond the normal maximum;
// the ball takes it at the action's contact frame.
bool StartCannonBallKick(int32_t team, int32_t player, bool isTargetPos, const QvVec3& vector, float speed,
                         float lift) {
    if (!CShoot::IsAbleToDo(team, player)) return false;
    PlayerAction.SetKickParams(team, player, isTargetPos, &vector, speed, lift, 0.0f);
    PlayerAnim.SetCurrentAnimType(team, player, CPlayerAnim::eAT_RunWithBallToShoot);
    PlayerAnim.SetState_DoingAction(team, player);
    return true;
}

constexpr float c_fCannonBallPassSpeed = CShoot::c_fMaxBallSpeed + 40.0f;

bool StartCannonBallLongPass(int32_t team, int32_t player, const QvVec3& target) {
    return StartCannonBallKick(team, player, true, target, c_fCannonBallPassSpeed, 3.0f);
}

void StartCannonBallShot(int32_t team, int32_t player, const QvVec3& dir, float value) {
    StartCannonBallKick(team, player, false, dir, CShoot::c_fMaxBallSpeed + 20.0f + value, 2.0f);
}

// No blackboard yet.
void SetKickStarted(int32_t, int32_t, int32_t, const QvVec3&, int32_t, int32_t) {}

// No aim widget yet: a kick aims at the middle of the opponents' goal.
QvVec3 AimTarget(int32_t team, int32_t) {
    if (team < 0 || team > 1) return {0.0f, 0.0f, 0.0f};
    return Pitch.GetGoalCentre(1 - team);
}

} // namespace

SPowerUpServices StandInPowerUpServices() {
    SPowerUpServices s;
    s.RestoreStamina = RestoreStamina;
    s.KnockOver = KnockOver;
    s.StartCannonBallHeader = StartCannonBallHeader;
    s.StartCannonBallLongPass = StartCannonBallLongPass;
    s.StartCannonBallShot = StartCannonBallShot;
    s.SetKickStarted = SetKickStarted;
    s.AimTarget = AimTarget;
    return s;
}

SPowerUpServices PowerUpServices = StandInPowerUpServices();
