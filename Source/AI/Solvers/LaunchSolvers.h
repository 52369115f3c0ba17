#pragma once
// Ballistic launch solutions in the pitch plane's vertical section: which
// angle or speed carries the ball a horizontal distance to a height under
// the given gravity (negative: the callers pass the ball's gravity negated).
// A distance of exactly 0 or any NaN input has no solution: no NaN may reach
// the ball.

// The lower of the two angles that reach (distance, height) at the speed;
// false, with the angle untouched, when there is none.
bool CalculateLaunchAngleForSpeed(float distance, float height, float speed, float gravity, float& angle);
// The least speed from 20 up in steps of 2 that has an angle. Without a
// solution at any speed (distance 0, input not finite): false, speed 20 at
// angle 0.
bool FindLaunchSpeedForTarget(float distance, float height, float gravity, float& speed, float& angle);
// The speed that reaches (distance, height) at the angle; false when none,
// also when the angle points straight at the point (no finite speed does).
bool CalculateLaunchSpeedForAngle(float distance, float height, float angle, float gravity, float& speed);
