#pragma once
// The chest and head receives: an outfield player about to be met by the
// flying ball plays one and takes the ball at its contact frame.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CReceive {
public:
    enum EVariant : int32_t { eVariant_Chest = 0, eVariant_Head = 1 };
    static constexpr float c_fChestHalfAngle = 0.7853982f; // 45 degrees
    static constexpr float c_fHeadHalfAngle = 1.308997f; // 75 degrees
    // The predicted ball and the contact point meet within this.
    static constexpr float c_fReach = 65.0f;
    // At the contact frame the ball is taken only this near the contact point.
    static constexpr float c_fTakeReach = 115.0f;

    // The variant's row; eAT_None, reported, for any other variant.
    static int32_t DetermineAnimType(int32_t variant);
    static bool IsAbleToDo(int32_t team, int32_t player);
    static bool IsSuitableToDo(int32_t team, int32_t player, int32_t variant);
    static int32_t TimeToContact(int32_t team, int32_t player, int32_t variant);
    static QvVec3 ContactWorldPos(int32_t team, int32_t player, int32_t variant);
    static bool Start(int32_t team, int32_t player, int32_t variant);
    static void Update(int32_t team, int32_t player);
};

extern CReceive Receive;
