/*
 * Drives the global millisecond time from a hand-set clock, then checks a real monotonic sleep.
 * The clocks live on a test's stack, so both tests that install one pass null to SetClock before
 * it goes out of scope.
 */
#include "Platform/Clock/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ManualClockDrivesTheGlobalTimeAndSleepJumpsToTheDeadline) {
    Platform::ManualClock manual(5'000'000);
    Platform::SetClock(&manual);
    EXPECT_EQ(Platform::TimeMilliseconds(), 5000u);
    Platform::SleepMilliseconds(20);
    EXPECT_EQ(Platform::TimeMilliseconds(), 5020u);
    manual.SleepUntilMicroseconds(1); // a deadline in the past never moves time back
    EXPECT_EQ(manual.NowMicroseconds(), 5'020'000u);
    Platform::SetClock(nullptr);
}

TEST(Clock, MillisecondsWrapLikeTheSystemTimer) {
    // 2^32 milliseconds plus 7, in microseconds; a 32-bit millisecond count drops the 2^32 and
    // reads 7.
    Platform::ManualClock manual((uint64_t(1) << 32) * 1000u + 7000u);
    Platform::SetClock(&manual);
    EXPECT_EQ(Platform::TimeMilliseconds(), 7u);
    Platform::SetClock(nullptr);
}

TEST(Clock, MonotonicClockSleepsAtLeastUntilTheDeadline) {
    Platform::MonotonicClock clock;
    const uint64_t start = clock.NowMicroseconds();
    clock.SleepUntilMicroseconds(start + 2000);
    EXPECT_GE(clock.NowMicroseconds(), start + 2000);
}

} // namespace
