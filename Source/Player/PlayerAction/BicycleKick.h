#pragma once
// The overhead kick of a flying ball by a player who does not have it; he is
// carried along by his take-off velocity.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CBicycleKick {
public:
    static constexpr float c_fReach = 150.0f;
    static constexpr float c_fStrikeReach = 200.0f;
    static constexpr float c_fBaseMaxSpeed = 35.0f;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static bool IsSuitableToDo(int32_t team, int32_t player);
    static int32_t TimeToContact(int32_t team, int32_t player);
    static QvVec3 ContactWorldPos(int32_t team, int32_t player);
    static bool Start(int32_t team, int32_t player);
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);
    static float GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player);
    static void Update(int32_t team, int32_t player);
};

extern CBicycleKick BicycleKick;
