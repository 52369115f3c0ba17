/*
 * Binds the shared KickAction functions to one constant row, so this kick keeps no state of its
 * own. The row sets its two clips, base speed, hard sound and the rule that the kicker has the
 * ball.
 */
#include "PlayerAction/LongPass.h"

#include "Player/PlayerAnim.h"
#include "PlayerAction/KickAction.h"

CLongPass LongPass;

namespace {

const KickAction::SKick c_Kick = {"CLongPass", CPlayerAnim::eAT_StandToLongPassForward, CPlayerAnim::eAT_RunToLongPassForward, CLongPass::c_fBaseMaxSpeed,
                                  KickAction::eSound_HardKick, true};

} // namespace

bool CLongPass::IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(c_Kick, team, player); }

float CLongPass::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    return KickAction::GetMaxSpeedBallCanBeKicked(c_Kick, team, player);
}

// Passes curve 0, as a long pass has none to give; false means refused.
bool CLongPass::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, 0.0f);
}

void CLongPass::Start(int32_t team, int32_t player) { KickAction::Start(c_Kick, team, player); }

int32_t CLongPass::TimeToContact(int32_t, int32_t, bool moving) { return KickAction::TimeToContact(c_Kick, moving); }

void CLongPass::Update(int32_t team, int32_t player) { KickAction::Update(c_Kick, team, player); }
