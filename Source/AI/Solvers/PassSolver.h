#pragma once
// Passing questions over the footballers' positions; no state of its own.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CPassSolver {
public:
    // The ground-pass lane from one point to the other (both z 0) is clear of
    // the other team.
    static bool CanPassBetweenPositions(const QvVec3& from, const QvVec3& to, int32_t team);
    static bool CanChipBetweenPositions(const QvVec3& from, const QvVec3& to, int32_t team);
    static float GetLeadDistance(float distance);
    // 1, 2 or 4: how closely an opponent nearer than the target covers the
    // line from the player to it.
    static int32_t RatePassLane(int32_t team, int32_t player, const QvVec3& target);
    static bool CanPassFromPositionToPlayer(const QvVec3& position, int32_t team, int32_t player);
    // The team-mate other than the excluded player nearest the position in the
    // pitch plane, provided he is closer than 15 yards; -1 when none.
    static int32_t FindReceiverNearPosition(int32_t team, int32_t excludedPlayer, const QvVec3& position);
};
