#include "Control/KeeperControl/KeeperControl.h"

namespace KeeperControl {

// SKELETON
void TryStealFromBallHolder(int32_t team, int32_t player) {
    (void)team;
    (void)player;
}

// SKELETON
bool KeeperThrowToTarget(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    (void)team;
    (void)player;
    (void)target;
    (void)receiver;
    return false;
}

} // namespace KeeperControl
