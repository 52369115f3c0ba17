#pragma once
// What the keeper actions share: the keeper of a team is its player 0, the
// save tests time the ball's flight with a random jitter, and a catch or dive
// that meets the ball takes it into the hands.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace KeeperAction {

constexpr int32_t c_iKeeper = 0;

// Reports a team outside 0..1 for the operation.
bool IsTeamInRange(int32_t team, const char* operation, const char* file);
bool IsDoingAction(int32_t team);
// The keeper has the ball, at his feet or in his hands.
bool HasBall(int32_t team);
// Neither has the ball nor is in an action: a save may start.
bool IsAbleToSave(int32_t team);
// frames + a whole number from -jitter to jitter - 1 (one draw, also for a
// jitter of 0), at least 0.
int32_t AddTimingJitter(int32_t frames, int32_t jitter);
// The first category whose upper height the z does not pass; the count of
// heights when it passes them all.
template <int N> int32_t HeightCategory(float z, const float (&upper)[N]) {
    int32_t c = 0;
    while (c < N && z > upper[c]) ++c;
    return c;
}
// The ball's predicted position that many frames ahead (99 at most).
QvVec3 FutureBallPos(int32_t frames);
float Distance3(const QvVec3& a, const QvVec3& b);
float Distance2(const QvVec3& a, const QvVec3& b);
// The clip's contact frame, jittered, meets the ball within the reach.
bool IsSuitableWithJitter(int32_t team, int32_t animType, int32_t jitter, float reach);
// A local vector of the keeper's model space turned by his facing.
QvVec3 RotateByFacing(int32_t team, const QvVec3& local);
// The keeper's clip is the row and passes its contact frame this step.
bool IsAtContactOf(int32_t team, int32_t firstRow, int32_t lastRow);
// The clip's auxiliary point 0 in world space (the keeper's position when
// the clip has none).
QvVec3 ContactPointNow(int32_t team);
// The keeper's team holds the ball in his hands from now (the other team's
// shot counted as saved).
void TakeBallIntoHands(int32_t team);
// Requests the row and enters the action.
void StartAnim(int32_t team, int32_t animType);

} // namespace KeeperAction
