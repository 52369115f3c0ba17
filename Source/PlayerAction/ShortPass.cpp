/*
 * Runs the short pass through the shared KickAction functions with one constant row. Unlike the
 * long kicks it takes the ordinary kick sound, and it has separate clips for a standing and a
 * moving start.
 */
#include "PlayerAction/ShortPass.h"

#include "Player/PlayerAnim.h"
#include "PlayerAction/KickAction.h"

CShortPass ShortPass;

namespace {

const KickAction::SKick c_Kick = {"CShortPass", CPlayerAnim::eAT_StandToFloorPassForward, CPlayerAnim::eAT_RunToFloorPassForward, CShortPass::c_fBaseMaxSpeed,
                                  KickAction::eSound_Kick, true};

} // namespace

bool CShortPass::IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(c_Kick, team, player); }

float CShortPass::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    return KickAction::GetMaxSpeedBallCanBeKicked(c_Kick, team, player);
}

// Speed above the player's maximum is held there by KickAction; the curve is fixed at 0.
bool CShortPass::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, 0.0f);
}

void CShortPass::Start(int32_t team, int32_t player) { KickAction::Start(c_Kick, team, player); }

int32_t CShortPass::TimeToContact(int32_t, int32_t, bool moving) { return KickAction::TimeToContact(c_Kick, moving); }

void CShortPass::Update(int32_t team, int32_t player) { KickAction::Update(c_Kick, team, player); }
