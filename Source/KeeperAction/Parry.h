#pragma once
// The keeper's parry: the ball is pushed back along the pitch at half its
// speed and nobody takes it.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CParry {
public:
    enum EKind : int32_t { eKind_Foot, eKind_Hand, eKind_HighHand, eKind_VeryHigh };
    enum ESide : int32_t { eSide_Forward, eSide_Left, eSide_Right, eSide_Left45, eSide_Right45 };
    static constexpr float c_fReach = 105.0f;
    // Beyond the reach margin, at the contact frame.
    static constexpr float c_fContactReach = 55.0f;

    static int32_t DetermineAnimType(int32_t kind, int32_t side);
    static int32_t GetHeightCategory(float z);
    static bool IsAbleToDo(int32_t team);
    static bool IsSuitableToDo(int32_t team, int32_t kind, int32_t side);
    static int32_t TimeToContact(int32_t team, int32_t kind, int32_t side);
    static void ContactWorldPos(QvVec3& out, int32_t team, int32_t kind, int32_t side);
    static bool Start(int32_t team, int32_t kind, int32_t side);
    static void Update(int32_t team);
    static void CheckGetUp(int32_t team);
    // The ball's velocity after a parry.
    static QvVec3 Deflect(const QvVec3& vel) { return {-0.5f * vel.x, 0.5f * vel.y, 0.5f * vel.z}; }
};

extern CParry Parry;
