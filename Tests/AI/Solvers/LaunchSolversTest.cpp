/*
 * Checks the launch solvers by flying the ball with its own projectile formula and seeing whether
 * it passes through the target. One solver finds the angle for a given speed, one the speed for a
 * given angle, and the search tries rising speeds until the first of them has an answer. On
 * failure the two direct solvers leave their output alone, while the search writes a fixed
 * fallback.
 */
#include "AI/Solvers/LaunchSolvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Negative because heights grow upwards; formulas that want a positive g negate it.
constexpr float c_fGravity = -0.5f;

// Where a ball launched at the speed and angle is when it has covered the
// distance along the ground.
float HeightAtDistance(float speed, float angle, float distance, float gravity) {
    // Works in double to keep rounding well below the tolerance of 0.5. The angle must not be
    // straight up, where vx would be 0.
    const double vx = speed * std::cos((double)angle), vz = speed * std::sin((double)angle);
    const double t = distance / vx;
    return (float)(vz * t + 0.5 * gravity * t * t);
}

TEST(LaunchSolversTest, TheAngleForASpeedIsTheFlatterOfTheTwo) {
    struct SCase {
        float fDistance, fHeight, fSpeed;
    };
    const SCase cases[] = {{1000.0f, 0.0f, 40.0f}, {2000.0f, 200.0f, 50.0f}, {500.0f, -50.0f, 25.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fDistance);
        float angle = 99.0f;
        ASSERT_TRUE(CalculateLaunchAngleForSpeed(c.fDistance, c.fHeight, c.fSpeed, c_fGravity, angle));
        EXPECT_NEAR(HeightAtDistance(c.fSpeed, angle, c.fDistance, c_fGravity), c.fHeight, 0.5f);
        // The steep solution reaches the same point; the answer is below it.
        const double v2 = (double)c.fSpeed * c.fSpeed, g = -c_fGravity;
        // The plus sign before the root picks the steep answer. For 1000 away, level, at speed 40,
        // the tangent is (1600 + 1520) / 500 = 6.24, about 81 degrees; the minus sign gives 0.16,
        // about 9 degrees.
        const double steep = std::atan((v2 + std::sqrt(v2 * v2 - g * (g * c.fDistance * c.fDistance + 2 * c.fHeight * v2))) /
                                       (g * c.fDistance));
        EXPECT_LT(angle, steep);
    }
    // Level ground: the flatter angle is below 45 degrees.
    float level = 0.0f;
    ASSERT_TRUE(CalculateLaunchAngleForSpeed(1000.0f, 0.0f, 40.0f, c_fGravity, level));
    EXPECT_GT(level, 0.0f);
    EXPECT_LT(level, 0.7854f);
}

TEST(LaunchSolversTest, NoSolutionLeavesTheAngleAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase {
        const char* szName;
        float fDistance, fHeight, fSpeed, fGravity;
    };
    // At speed 20 the longest level throw is 400 / 0.5 = 800, far short of 5000.
    const SCase cases[] = {
        {"out of reach", 5000.0f, 0.0f, 20.0f, c_fGravity},
        {"distance exactly 0", 0.0f, 100.0f, 30.0f, c_fGravity},
        {"NaN distance", nan, 0.0f, 30.0f, c_fGravity},
        {"NaN height", 100.0f, nan, 30.0f, c_fGravity},
        {"NaN speed", 100.0f, 0.0f, nan, c_fGravity},
        {"NaN gravity", 100.0f, 0.0f, 30.0f, nan},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        float angle = 7.0f, speed = 7.0f;
        EXPECT_FALSE(CalculateLaunchAngleForSpeed(c.fDistance, c.fHeight, c.fSpeed, c.fGravity, angle));
        EXPECT_EQ(angle, 7.0f);
        // The speed for an angle, given the same NaN in place of the speed.
        if (std::isnan(c.fDistance) || std::isnan(c.fHeight) || std::isnan(c.fSpeed) || std::isnan(c.fGravity)) {
            // A NaN speed is passed on as the angle here; otherwise 0.5 is a usable angle, leaving
            // the other NaN to cause the failure. Cases without a NaN are skipped because a speed
            // may well exist for them.
            EXPECT_FALSE(CalculateLaunchSpeedForAngle(c.fDistance, c.fHeight, std::isnan(c.fSpeed) ? c.fSpeed : 0.5f,
                                                      c.fGravity, speed));
            EXPECT_EQ(speed, 7.0f);
        }
    }
}

TEST(LaunchSolversTest, TheSearchedSpeedIsTheFirstFromTwentyInStepsOfTwo) {
    float speed = 0.0f, angle = 0.0f;
    ASSERT_TRUE(FindLaunchSpeedForTarget(3000.0f, 100.0f, c_fGravity, speed, angle));
    EXPECT_EQ(std::fmod(speed - 20.0f, 2.0f), 0.0f);
    float check = 0.0f;
    EXPECT_TRUE(CalculateLaunchAngleForSpeed(3000.0f, 100.0f, speed, c_fGravity, check));
    EXPECT_EQ(check, angle);
    // Two slower must fail, which proves the search stopped at the first step that works. The
    // least speed for this target is about 39.4, so 38 falls short and 40 reaches.
    EXPECT_FALSE(CalculateLaunchAngleForSpeed(3000.0f, 100.0f, speed - 2.0f, c_fGravity, check));
    // Near enough, 20 already reaches.
    ASSERT_TRUE(FindLaunchSpeedForTarget(100.0f, 0.0f, c_fGravity, speed, angle));
    EXPECT_EQ(speed, 20.0f);
    // Below 0 the Part's answer stands (the low header relies on it).
    EXPECT_TRUE(FindLaunchSpeedForTarget(-300.0f, 0.0f, c_fGravity, speed, angle));
    EXPECT_FALSE(std::isnan(angle));
}

TEST(LaunchSolversTest, WithoutASolutionAtAnySpeedTheSearchGivesTwentyAtAngleZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float distance : {0.0f, nan, inf}) {
        float speed = 1.0f, angle = 1.0f;
        EXPECT_FALSE(FindLaunchSpeedForTarget(distance, 0.0f, c_fGravity, speed, angle)) << distance;
        // The starting values of 1 must be overwritten, so a caller that ignores the result still
        // gets defined numbers.
        EXPECT_EQ(speed, 20.0f);
        EXPECT_EQ(angle, 0.0f);
    }
    float speed = 1.0f, angle = 1.0f;
    EXPECT_FALSE(FindLaunchSpeedForTarget(1000.0f, nan, c_fGravity, speed, angle));
    EXPECT_FALSE(FindLaunchSpeedForTarget(1000.0f, 0.0f, nan, speed, angle));
    EXPECT_EQ(speed, 20.0f);
}

TEST(LaunchSolversTest, TheSpeedForAnAngleReachesThePoint) {
    struct SCase {
        float fDistance, fHeight, fAngle;
        bool bSolved;
    };
    // The straight line of aim has to pass above the point, as gravity pulls the ball below it. At
    // 0.3 the line is about 309 high after 1000, under the 600 asked for; at 0.7 it is about 1263
    // high after 1500, well over 300.
    const SCase cases[] = {
        {1000.0f, 0.0f, 0.5f, true},
        {1500.0f, 300.0f, 0.7f, true},
        // Aimed below the point: never there.
        {1000.0f, 600.0f, 0.3f, false},
        // Aimed straight at it: only an infinite speed would get there.
        {1000.0f, 0.0f, 0.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fAngle);
        float speed = -1.0f;
        ASSERT_EQ(CalculateLaunchSpeedForAngle(c.fDistance, c.fHeight, c.fAngle, c_fGravity, speed), c.bSolved);
        if (c.bSolved) {
            EXPECT_NEAR(HeightAtDistance(speed, c.fAngle, c.fDistance, c_fGravity), c.fHeight, 0.5f);
        } else {
            // An angle without a solution leaves the caller's speed as it was.
            EXPECT_EQ(speed, -1.0f);
        }
    }
}

} // namespace
