/*
 * Checks the frame timer and the stopwatch against a clock that moves only when advanced by hand
 * or slept on, so times can be expected exactly. Init and Start take the rate from QvConfig and
 * the time from the global platform clock. A frame then advances the deadline, does its work, asks
 * IsBeforeDeadline whether to draw, and sleeps up to the deadline.
 */
#include "Game/Game/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_iSavedFps = QvConfig.DesiredFPS;
        QvConfig.DesiredFPS = 50;
        Platform::SetClock(&clock);
    }
    // The clock belongs to the fixture or to a test's own scope, so the platform's pointer to it
    // is cleared before the next test.
    void TearDown() override {
        Platform::SetClock(nullptr);
        QvConfig.DesiredFPS = m_iSavedFps;
    }

    Platform::ManualClock clock;
    CFrameTimer timer;

private:
    int32_t m_iSavedFps = 50;
};

TEST_F(FrameTimerTest, InitAndStartTakeTheRateAndTheClock) {
    struct SCase {
        int32_t iFps;
        int64_t iTicksPerFrame;
        double dPeriod;
    };
    // At 60 the ticks are cut to 16666 while the millisecond period keeps its fraction; a rate of
    // 0 or below falls back to 50 frames a second.
    const SCase cases[] = {{50, 20000, 20.0}, {60, 16666, 1000.0 / 60.0}, {0, 20000, 20.0}, {-5, 20000, 20.0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iFps);
        QvConfig.DesiredFPS = c.iFps;
        clock.Advance(1234567);
        timer.Init();
        timer.Start();
        EXPECT_EQ(timer.Frequency(), 1000000);
        EXPECT_EQ(timer.TicksPerFrame(), c.iTicksPerFrame);
        EXPECT_EQ(timer.TickDeadline(), (int64_t)clock.NowMicroseconds());
        EXPECT_DOUBLE_EQ(timer.Period(), c.dPeriod);
        // Whole milliseconds, as the system timer counts them.
        EXPECT_DOUBLE_EQ(timer.Deadline(), (double)(clock.NowMicroseconds() / 1000));
        timer.AdvanceDeadline();
        EXPECT_EQ(timer.TickDeadline(), (int64_t)clock.NowMicroseconds() + c.iTicksPerFrame);
        // AdvanceDeadline moves both deadlines and this call only the millisecond one, hence two
        // periods there and one in ticks.
        timer.AdvanceMillisecondDeadline();
        EXPECT_EQ(timer.TickDeadline(), (int64_t)clock.NowMicroseconds() + c.iTicksPerFrame);
        EXPECT_DOUBLE_EQ(timer.Deadline(), (double)(clock.NowMicroseconds() / 1000) + 2.0 * c.dPeriod);
    }
}

// A frame whose logic ends after its deadline is not drawn and the next does
// not sleep; the deadline is never re-based, so the frames after a long one
// catch up undrawn.
TEST_F(FrameTimerTest, ASlowFrameLosesOnlyItsDrawingAndIsCaughtUp) {
    struct SCase {
        uint64_t uiSlowMs;
        std::vector<int> undrawn;
        int iFirstDrawn;
        uint64_t uiFirstDrawnSleep; // ms
    };
    // Frame 10 starts at 200 ms and is due at 220. Taking 70 ms it ends at 270, past the deadlines
    // of frames 10, 11 and 12 (220, 240, 260), so frame 13, due at 280, is the first drawn and
    // sleeps 10. Taking exactly 20 ms it ends on its deadline, which already counts as late.
    const SCase cases[] = {{30, {10}, 11, 10}, {70, {10, 11, 12}, 13, 10}, {19, {}, 10, 1}, {20, {10}, 11, 20}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.uiSlowMs);
        Platform::ManualClock frameClock;
        Platform::SetClock(&frameClock);
        timer.Init();
        timer.Start();
        std::vector<int> undrawn;
        std::vector<uint64_t> slept(20), starts(20);
        for (int f = 0; f < 20; ++f) {
            timer.AdvanceDeadline();
            starts[f] = frameClock.NowMicroseconds();
            if (f == 10) frameClock.Advance(c.uiSlowMs * 1000);
            if (!timer.IsBeforeDeadline()) undrawn.push_back(f);
            const uint64_t before = frameClock.NowMicroseconds();
            timer.SleepUntilDeadline();
            slept[f] = (frameClock.NowMicroseconds() - before) / 1000;
        }
        EXPECT_EQ(undrawn, c.undrawn);
        EXPECT_EQ(slept[c.iFirstDrawn], c.uiFirstDrawnSleep);
        for (int f : c.undrawn) EXPECT_EQ(slept[f], 0u) << f;
        EXPECT_EQ(slept[19], 20u);
        EXPECT_EQ(starts[9], 180000u);
        EXPECT_EQ(starts[15], 300000u);
    }
}

// A correction of a fraction of a millisecond sleeps the whole milliseconds
// only; the frame after it is still on time.
TEST_F(FrameTimerTest, SleepTruncatesToWholeMilliseconds) {
    timer.Init();
    timer.Start();
    timer.AdvanceDeadline();
    // The deadline is now 20.75 ms and the sleep stops at 20, still before it. Taking the 0.75 off
    // again puts the deadline at the present moment, which no longer counts as before it.
    timer.ShiftDeadline(0.75);
    timer.SleepUntilDeadline();
    EXPECT_EQ(clock.NowMicroseconds(), 20000u);
    EXPECT_TRUE(timer.IsBeforeDeadline());
    timer.ShiftDeadline(-0.75);
    EXPECT_FALSE(timer.IsBeforeDeadline());
}

// Past 2^32 milliseconds of uptime the frames keep their 20 ms: a 32-bit
// count would put the deadline weeks ahead and sleep there.
TEST_F(FrameTimerTest, TheTimerRunsOnAcrossThirtyTwoBitsOfMilliseconds) {
    // The clock starts 30 ms short of 2^32, so the second frame's deadline, 40 ms on, is the first
    // to lie beyond it.
    Platform::ManualClock late(((1ull << 32) - 30) * 1000);
    Platform::SetClock(&late);
    const uint64_t start = late.NowMicroseconds();
    timer.Init();
    timer.Start();
    for (int f = 0; f < 4; ++f) {
        timer.AdvanceDeadline();
        EXPECT_TRUE(timer.IsBeforeDeadline()) << f;
        timer.SleepUntilDeadline();
        EXPECT_EQ(late.NowMicroseconds() - start, (uint64_t)(f + 1) * 20000) << f;
    }
}

TEST_F(FrameTimerTest, TheStopwatchKeepsThePreviousStart) {
    CFrameStopwatch watch;
    clock.Advance(100);
    watch.MarkFrameStart();
    clock.Advance(5000);
    watch.MarkFrameEnd();
    clock.Advance(15000);
    // The second start moves 100 into the previous start and leaves the end at 5100, so the
    // finished frame can still be measured.
    watch.MarkFrameStart();
    EXPECT_EQ(watch.PreviousStart(), 100);
    EXPECT_EQ(watch.Start(), 20100);
    EXPECT_EQ(watch.End(), 5100);
    EXPECT_EQ(CFrameStopwatch::Frequency(), 1000000);
}

} // namespace
