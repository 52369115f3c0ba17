/*
 * Forwards each call to KickAction with one constant row. The row's last field is false, so the
 * kick is not tied to the player with the ball, and the caller's moving flag reaches the contact
 * time.
 */
#include "PlayerAction/RunningLongPass.h"

#include "Player/PlayerAnim.h"
#include "PlayerAction/KickAction.h"

CRunningLongPass RunningLongPass;

namespace {

const KickAction::SKick c_Kick = {"CRunningLongPass", CPlayerAnim::eAT_StandingLongPassForward, CPlayerAnim::eAT_RunningLongPassForward, CRunningLongPass::c_fBaseMaxSpeed,
                                  KickAction::eSound_HardKick, false};

} // namespace

bool CRunningLongPass::IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(c_Kick, team, player); }

float CRunningLongPass::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    return KickAction::GetMaxSpeedBallCanBeKicked(c_Kick, team, player);
}

bool CRunningLongPass::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, 0.0f);
}

// The true marks the vector as a position, not a direction. CannonBallKick does not clamp, so the
// 200 stands even where KickTowardsPos would hold the speed to the player's maximum.
bool CRunningLongPass::CannonBallKickTowardsPos(int32_t team, int32_t player, const QvVec3& target) {
    return KickAction::CannonBallKick(c_Kick, team, player, true, target, 200.0f, 10.0f);
}

void CRunningLongPass::Start(int32_t team, int32_t player) { KickAction::Start(c_Kick, team, player); }

int32_t CRunningLongPass::TimeToContact(int32_t, int32_t, bool moving) { return KickAction::TimeToContact(c_Kick, moving); }

void CRunningLongPass::Update(int32_t team, int32_t player) { KickAction::Update(c_Kick, team, player); }
