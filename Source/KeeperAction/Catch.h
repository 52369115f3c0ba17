/*
 * Offers the catch as static functions without any state of its own; the progress of a catch lives
 * in the keeper's current animation.
 */
#pragma once
// The keeper's catch of a ball in flight, by height and side.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CCatch {
public:
    enum EHeight : int32_t { eHeight_Low, eHeight_Medium, eHeight_High, eHeight_VeryHigh };
    // DetermineAnimType tests the side as a range from the first to the last value, so a side
    // added outside these ends would be refused there.
    enum ESide : int32_t { eSide_Forward, eSide_Left, eSide_Right };
    // Beyond the reach margin.
    static constexpr float c_fReach = 80.0f;

    static int32_t DetermineAnimType(int32_t height, int32_t side);
    static int32_t GetHeightCategory(float z);
    static bool IsAbleToDo(int32_t team);
    static bool IsSuitableToDo(int32_t team, int32_t height, int32_t side);
    static int32_t TimeToContact(int32_t team, int32_t height, int32_t side);
    static void ContactWorldPos(QvVec3& out, int32_t team, int32_t height, int32_t side);
    static bool Start(int32_t team, int32_t height, int32_t side);
    static void Update(int32_t team);
};

extern CCatch Catch;
