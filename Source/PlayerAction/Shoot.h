#pragma once
// The shot of the player with the ball; one clip whether he stands or runs.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "PlayerAction/LongPass.h"

class CShoot {
public:
    static constexpr float c_fBaseMaxSpeed = CLongPass::c_fBaseMaxSpeed;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static float GetBaseMaxSpeed() { return c_fBaseMaxSpeed; }
    // The base scaled by the player's kick power.
    static float GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player);
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                               float curve = 0.0f);
    // Speed 200 along the direction, whatever the kick power.
    static bool CannonBallKickWithDir(int32_t team, int32_t player, const QvVec3& dir, float lift);
    // Asks nothing: the kick entries have asked.
    static void Start(int32_t team, int32_t player);
    static int32_t TimeToContact(int32_t team, int32_t player);
    static void Update(int32_t team, int32_t player);
};

extern CShoot Shoot;
