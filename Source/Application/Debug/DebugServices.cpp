/*
 * Wraps the entries of the shared DebugServices table in functions that can be called before the
 * owning subsystem has filled them in. Each wrapper tests its entry on every call, so an entry may
 * be set or cleared at any time without telling the callers. Queries then give a fixed fallback,
 * and commands do nothing.
 */
#include "Application/Debug/DebugServices.h"

SDebugServices DebugServices = {};

namespace Debug {

// The && stops at an empty entry, so the answer is false without a call. The mouse tool and the
// player page rely on this to skip every player when there is no match.
bool IsPlayerOnPitch(int32_t team, int32_t player) {
    return DebugServices.IsPlayerOnPitch && DebugServices.IsPlayerOnPitch(team, player);
}
bool IsPlayerModelShown(int32_t team, int32_t player) {
    return DebugServices.IsPlayerModelShown && DebugServices.IsPlayerModelShown(team, player);
}
QvVec3 PlayerPosition(int32_t team, int32_t player) {
    return DebugServices.PlayerPosition ? DebugServices.PlayerPosition(team, player) : QvVec3{0, 0, 0};
}
void PlacePlayer(int32_t team, int32_t player, const QvVec3& position) {
    if (DebugServices.PlacePlayer) DebugServices.PlacePlayer(team, player, position);
}
bool IsBallModelShown() { return DebugServices.IsBallModelShown && DebugServices.IsBallModelShown(); }
QvVec3 BallPosition() { return DebugServices.BallPosition ? DebugServices.BallPosition() : QvVec3{0, 0, 0}; }
bool IsBallAnimModelShown() { return DebugServices.IsBallAnimModelShown && DebugServices.IsBallAnimModelShown(); }
QvVec3 BallAnimPosition() {
    return DebugServices.BallAnimPosition ? DebugServices.BallAnimPosition() : QvVec3{0, 0, 0};
}
bool IsObjectModelShown(int32_t index) {
    return DebugServices.IsObjectModelShown && DebugServices.IsObjectModelShown(index);
}
QvVec3 ObjectPosition(int32_t index) {
    return DebugServices.ObjectPosition ? DebugServices.ObjectPosition(index) : QvVec3{0, 0, 0};
}
void PlaceBall(const QvVec3& position) {
    if (DebugServices.PlaceBall) DebugServices.PlaceBall(position);
}
bool IsTopDownDebugCamera() { return DebugServices.IsTopDownDebugCamera && DebugServices.IsTopDownDebugCamera(); }
// A fallback of 0 makes the mouse tool use its smallest pick radius and puts its pitch point at
// the camera position.
float CameraHeight() { return DebugServices.CameraHeight ? DebugServices.CameraHeight() : 0.0f; }
void SetCameraHeight(float height) {
    if (DebugServices.SetCameraHeight) DebugServices.SetCameraHeight(height);
}
QvVec2 CameraPosition() { return DebugServices.CameraPosition ? DebugServices.CameraPosition() : QvVec2{0, 0}; }
// Replaces a zero from the entry as well as a missing entry, because the mouse tool divides by
// this value.
float ProjectionScale() {
    float s = DebugServices.ProjectionScale ? DebugServices.ProjectionScale() : 1.0f;
    return s != 0.0f ? s : 1.0f;
}
// With no entry this returns false and leaves screen and depth as they were, so read them only
// after a true result.
bool Project(const QvVec3& world, QvVec2& screen, float& depth) {
    return DebugServices.Project && DebugServices.Project(world, screen, depth);
}
void FollowBall() {
    if (DebugServices.FollowBall) DebugServices.FollowBall();
}
void FollowPlayer(int32_t team, int32_t player) {
    if (DebugServices.FollowPlayer) DebugServices.FollowPlayer(team, player);
}
void StopFollowing() {
    if (DebugServices.StopFollowing) DebugServices.StopFollowing();
}
QvVec2 CursorPosition() { return DebugServices.CursorPosition ? DebugServices.CursorPosition() : QvVec2{0, 0}; }
// The fallback matches the virtual screen that texts are placed on, with its centre at 512, 384.
QvVec2 ScreenSize() { return DebugServices.ScreenSize ? DebugServices.ScreenSize() : QvVec2{1024.0f, 768.0f}; }
// Without an entry the code is 0, and the controls help then looks up the name stored at index 0.
uint8_t CameraKey(EDebugCameraKey key) { return DebugServices.CameraKey ? DebugServices.CameraKey(key) : 0; }

} // namespace Debug
