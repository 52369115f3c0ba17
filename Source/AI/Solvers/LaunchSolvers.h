#pragma once
// Ballistic launch solutions in the pitch plane's vertical section: which
// angle or speed carries the ball a horizontal distance to a height under
// the given gravity (negative: the callers pass the ball's gravity negated).
bool CalculateLaunchAngleForSpeed(float distance, float height, float speed, float gravity, float& angle);
bool FindLaunchSpeedForTarget(float distance, float height, float gravity, float& speed, float& angle);
bool CalculateLaunchSpeedForAngle(float distance, float height, float angle, float gravity, float& speed);
