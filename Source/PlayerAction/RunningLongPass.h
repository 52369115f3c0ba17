#pragma once
// The first-time long kick of a ball the player does not have: it leaves only
// if the ball is in his reach at the contact frame.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "PlayerAction/LongPass.h"

class CRunningLongPass {
public:
    static constexpr float c_fBaseMaxSpeed = CLongPass::c_fBaseMaxSpeed;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static float GetBaseMaxSpeed() { return c_fBaseMaxSpeed; }
    // The base scaled by the player's kick power.
    static float GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player);
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);
    // Speed 200 and lift 10 towards the position, whatever the kick power.
    static bool CannonBallKickTowardsPos(int32_t team, int32_t player, const QvVec3& target);
    // Asks nothing: the kick entries have asked.
    static void Start(int32_t team, int32_t player);
    static int32_t TimeToContact(int32_t team, int32_t player, bool moving);
    static void Update(int32_t team, int32_t player);
};

extern CRunningLongPass RunningLongPass;
