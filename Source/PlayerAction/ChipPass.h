#pragma once
// The chipped pass of the player with the ball.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CChipPass {
public:
    static constexpr float c_fBaseMaxSpeed = 40.0f;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static float GetBaseMaxSpeed() { return c_fBaseMaxSpeed; }
    // The base scaled by the player's kick power.
    static float GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player);
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);
    // Asks nothing: the kick entries have asked.
    static void Start(int32_t team, int32_t player);
    static int32_t TimeToContact(int32_t team, int32_t player, bool moving);
    static void Update(int32_t team, int32_t player);
};

extern CChipPass ChipPass;
