#pragma once
// Shooting questions over the footballers' positions; no state of its own.
// The target pickers draw from the match's sequence.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CShootSolver {
public:
    // 0..1.
    static float CalculateShootingValueOfPosition(int32_t team, const QvVec3& position);
    // Radians of the goal mouth no opponent blocks.
    static float CalculateOpenGoalAngle(int32_t team, const QvVec3& position);
    static bool IsGoalThirdBlocked(int32_t team, const QvVec3& position, const QvVec3& first, const QvVec3& second);
    static bool HasGoodChanceOfScoring(int32_t team, int32_t player);
    static bool IsShotObstructed(int32_t team, const QvVec3& position);
    static bool CanShootAfterIntercept(int32_t team, int32_t player);
    static bool IsNearOpponentsGoal(int32_t team, const QvVec3& position);
    static void PickShotTarget(QvVec3& out, int32_t team, bool ownGoal);
    static void PickRandomTargetInGoal(QvVec3& out, int32_t goalTeam);
    static void PickTargetNearPost(QvVec3& out, int32_t goalTeam);
};
