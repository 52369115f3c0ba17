/*
 * Steps a free-fly camera by one frame, first moving it along its own axes for the held keys and
 * then turning it by the mouse.
 */
#include "QvSystem/QvMaths/QvMaths.h"

namespace {

// Angles leave the range by less than a turn per frame, so one step back in
// suffices.
inline void WrapAngle(float& a) {
    // For example 3.2 becomes about -3.083.
    if (a < -QvPi) a += QvTwoPi;
    if (a >= QvPi) a -= QvTwoPi;
}

} // namespace

void QvFreeCameraMoveRelative(QvVec3& position, const QvVec3& angles, const QvVec3& offset) {
    QvMat4 rotation;
    QvMat4RotationYawPitchRoll(rotation, -angles.y, -angles.x, -angles.z);
    QvMat4Transpose(rotation, rotation);
    QvVec3 world;
    QvVec3TransformNormal(world, offset, rotation);
    position = {position.x + world.x, position.y + world.y, position.z + world.z};
}

void QvFreeCameraStep(QvVec3& position, QvVec3& angles, float speed, float turnRate,
                      const bool (&held)[QvFreeCameraKeyCount], int mouseX, int mouseY) {
    const QvVec3 moves[QvFreeCameraKeyCount] = {
        {0.0f, 0.0f, speed},  // forward
        {0.0f, 0.0f, -speed}, // back
        {-speed, 0.0f, 0.0f}, // left
        {speed, 0.0f, 0.0f},  // right
        {0.0f, speed, 0.0f},  // up
        {0.0f, -speed, 0.0f}, // down
    };
    for (int key = 0; key < QvFreeCameraKeyCount; ++key) {
        // Moves use the angles from before this frame's mouse input. Each key adds its full step,
        // so forward and right together cover about 1.41 times speed.
        if (held[key]) QvFreeCameraMoveRelative(position, angles, moves[key]);
    }
    angles.x += static_cast<float>(mouseY) * turnRate;
    angles.z += static_cast<float>(mouseX) * turnRate;
    WrapAngle(angles.x);
    WrapAngle(angles.z);
}
