/*
 * Hands one constant row to the KickAction functions, adding the two things the passes lack: a
 * curve from the caller and an unclamped kick along a direction.
 */
#include "PlayerAction/Shoot.h"

#include "Player/PlayerAnim.h"
#include "PlayerAction/KickAction.h"

CShoot Shoot;

namespace {

// The same clip fills both animation fields, so standing and moving starts play alike.
const KickAction::SKick c_Kick = {"CShoot", CPlayerAnim::eAT_RunWithBallToShoot, CPlayerAnim::eAT_RunWithBallToShoot, CShoot::c_fBaseMaxSpeed,
                                  KickAction::eSound_HardKick, true};

} // namespace

bool CShoot::IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(c_Kick, team, player); }

float CShoot::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    return KickAction::GetMaxSpeedBallCanBeKicked(c_Kick, team, player);
}

bool CShoot::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                            float curve) {
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, curve);
}

// The false marks the vector as a direction; lift comes from the caller.
bool CShoot::CannonBallKickWithDir(int32_t team, int32_t player, const QvVec3& dir, float lift) {
    return KickAction::CannonBallKick(c_Kick, team, player, false, dir, 200.0f, lift);
}

void CShoot::Start(int32_t team, int32_t player) { KickAction::Start(c_Kick, team, player); }

// With one clip for both cases there is no moving flag to ask for.
int32_t CShoot::TimeToContact(int32_t, int32_t) { return KickAction::TimeToContact(c_Kick, true); }

void CShoot::Update(int32_t team, int32_t player) { KickAction::Update(c_Kick, team, player); }
