#pragma once
// Passing questions over the footballers' positions.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CPassSolver {
public:
    // The team-mate other than the excluded player nearest the position in the
    // pitch plane, provided he is closer than 15 yards; -1 when none.
    static int32_t FindReceiverNearPosition(int32_t team, int32_t excludedPlayer, const QvVec3& position);
};
