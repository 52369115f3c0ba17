#pragma once
// The keeper's steal from a ball holder and his throw to a target, which the
// keeper skills use.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace KeeperControl {

// Longest distance to the target that is rolled out; beyond it he throws
// overarm.
inline constexpr float c_fRollOutRange = 2743.2f; // 30 yards

// When the other team controls the ball, the keeper stands in his own
// penalty area or is the AI's, and the ball is within 300 of him: his
// foot-in tackle, the holder's stumble, the ball his.
void TryStealFromBallHolder(int32_t team, int32_t player);

// The keeper's throw from the hands towards the target (the roll-out, or
// the overarm throw beyond 30 yards), reported to the blackboard as kick
// type 16 with the receiver. True when the throw started; a throw refused
// is not reported.
bool KeeperThrowToTarget(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);

} // namespace KeeperControl
