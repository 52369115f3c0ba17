#pragma once
// The first-time long kick of a ball the player does not have: it leaves only
// if the ball is in his reach at the contact frame.
#include "Player/PlayerAction/KickAction.h"
#include "Player/PlayerAction/LongPass.h"

class CRunningLongPass : public KickAction::TKick<CRunningLongPass> {
public:
    static constexpr float c_fBaseMaxSpeed = CLongPass::c_fBaseMaxSpeed;
    static const KickAction::SKick c_Kick;
    // Speed 200 and lift 10 towards the position, whatever the kick power.
    static bool CannonBallKickTowardsPos(int32_t team, int32_t player, const QvVec3& target);
};

extern CRunningLongPass RunningLongPass;
