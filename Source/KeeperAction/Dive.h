#pragma once
// The keeper's diving catch, short or long, by height and side; the reaching
// dive shifts the drawn ball towards the hands, and the get-up follows the
// dive.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CDive {
public:
    enum EHeight : int32_t { eHeight_Low, eHeight_Medium, eHeight_High, eHeight_Other };
    enum ESide : int32_t { eSide_Forward, eSide_Left, eSide_Right, eSide_Left45, eSide_Right45 };
    static constexpr float c_fReach = 75.0f;
    static constexpr float c_fLongDiveDistance = 150.0f;
    static constexpr float c_fReachingHeight = 200.0f;
    static constexpr float c_fReachingReach = 112.5f;
    static constexpr int32_t c_iExtraOffsetFrames = 10;

    static int32_t DetermineAnimType(int32_t isLong, int32_t height, int32_t side);
    static int32_t GetHeightCategory(float z);
    static bool IsLongDive(float distance) { return distance >= c_fLongDiveDistance; }
    static bool IsAbleToDo(int32_t team);
    bool IsSuitableToDo(int32_t team, int32_t isLong, int32_t height, int32_t side);
    static int32_t TimeToContact(int32_t team, int32_t isLong, int32_t height, int32_t side);
    static void ContactWorldPos(QvVec3& out, int32_t team, int32_t isLong, int32_t height, int32_t side);
    static void ContactWorldPosOfPoint(QvVec3& out, int32_t team, const QvVec3& local, int32_t isLong, int32_t height,
                                       int32_t side);
    // Where the dive ends: the keeper's position plus the clip's root travel.
    static QvVec3 LandingPos(int32_t team, int32_t isLong, int32_t height, int32_t side);
    bool TryReachingDive(int32_t team, int32_t isLong, int32_t height, int32_t side);
    static bool Start(int32_t team, int32_t isLong, int32_t height, int32_t side);
    void Update(int32_t team);
    static void CheckGetUp(int32_t team);

    void Reset();
    // Every member in the state record's order.
    template <class Op> void Walk(Op& op) {
        op.Bool(m_bDiveForOutOfReachBalls, "Dive DiveForOutOfReachBalls: ");
        op.Int(m_iBallOffsetFramesLeft, "Dive BallOffsetFramesLeft: ");
    }

    // Cleared by the reset and every save choice and shown by the keeper debug
    // display; no dive asks it.
    bool m_bDiveForOutOfReachBalls = false;
    int32_t m_iBallOffsetFramesLeft = 0;
};

extern CDive Dive;
