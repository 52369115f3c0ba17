/*
 * Describes the chipped pass as one constant record and hands each request to KickAction together
 * with it. The class keeps no state of its own, so its behaviour is changed either in that record
 * or in the shared kick code.
 */
#include "PlayerAction/ChipPass.h"

#include "Player/PlayerAnim.h"
#include "PlayerAction/KickAction.h"

CChipPass ChipPass;

namespace {

const KickAction::SKick c_Kick = {"CChipPass", CPlayerAnim::eAT_StandToChipPassForward, CPlayerAnim::eAT_RunToChipPassForward, CChipPass::c_fBaseMaxSpeed,
                                  KickAction::eSound_Kick, true};

} // namespace

bool CChipPass::IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(c_Kick, team, player); }

float CChipPass::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    return KickAction::GetMaxSpeedBallCanBeKicked(c_Kick, team, player);
}

bool CChipPass::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    // The last argument is fixed at zero here; callers choose only target, speed and lift.
    return KickAction::KickTowardsPos(c_Kick, team, player, target, speed, lift, 0.0f);
}

void CChipPass::Start(int32_t team, int32_t player) { KickAction::Start(c_Kick, team, player); }

// Team and player are ignored: the time depends only on the kick record and on whether the player
// is moving.
int32_t CChipPass::TimeToContact(int32_t, int32_t, bool moving) { return KickAction::TimeToContact(c_Kick, moving); }

void CChipPass::Update(int32_t team, int32_t player) { KickAction::Update(c_Kick, team, player); }
