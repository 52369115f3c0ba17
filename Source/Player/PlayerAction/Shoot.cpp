/*
 * Defines the row for the shot and the entries that differ from the shared ones: a kick with
 * curve, a kick along a direction, and a contact time without a moving flag.
 */
#include "Player/PlayerAction/Shoot.h"

#include "Player/PlayerAnim.h"

CShoot Shoot;

const KickAction::SKick CShoot::c_Kick = {
    "CShoot",        CPlayerAnim::eAT_RunWithBallToShoot, CPlayerAnim::eAT_RunWithBallToShoot,
    c_fBaseMaxSpeed, KickAction::eSound_HardKick,         true};

bool CShoot::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift, float curve) {
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, curve);
}

bool CShoot::CannonBallKickWithDir(int32_t team, int32_t player, const QvVec3& dir, float lift) {
    // The false marks the vector as a direction, not a position to aim at.
    return KickAction::CannonBallKick(c_Kick, team, player, false, dir, 200.0f, lift);
}

// Both clips of the row are the same, so either flag would give this time.
int32_t CShoot::TimeToContact(int32_t, int32_t) { return KickAction::TimeToContact(c_Kick, true); }
