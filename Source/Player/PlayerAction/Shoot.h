#pragma once
// The shot of the player with the ball; one clip whether he stands or runs.
#include "Player/PlayerAction/KickAction.h"
#include "Player/PlayerAction/LongPass.h"

class CShoot : public KickAction::TKick<CShoot> {
public:
    static constexpr float c_fBaseMaxSpeed = CLongPass::c_fBaseMaxSpeed;
    static const KickAction::SKick c_Kick;
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                               float curve = 0.0f);
    // Speed 200 along the direction, whatever the kick power.
    static bool CannonBallKickWithDir(int32_t team, int32_t player, const QvVec3& dir, float lift);
    static int32_t TimeToContact(int32_t team, int32_t player);
};

extern CShoot Shoot;
