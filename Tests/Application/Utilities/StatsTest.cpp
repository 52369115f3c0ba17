/*
 * Drives the counters and timers with small hand-made numbers and, where time matters, a manual
 * clock set just before the 32-bit millisecond count wraps. Sample statistics, registry entries
 * and traffic figures are fed records and compared with results worked out by hand. The registry
 * and the clock are shared by the process, so the cases that use them put them back afterwards.
 * The join check takes plain frame numbers and needs no clock.
 */
#include "Application/Utilities/PlayerJoinedCheck.h"
#include "Shared/Utilities/SampleStats.h"
#include "Application/Utilities/StatsRegistry.h"
#include "Shared/Utilities/Timers.h"
#include "Application/Utilities/TrafficStats.h"

#include "Application/Logging/ProcessLog.h"
#include "Platform/Clock/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The deviation is taken around the mean cut to an integer. For 1 and 2 that is 1, the squares are
// 0 and 1, and their sum over two samples is 0.5.
TEST(SampleStats, EmptyValuesMeanAndTruncatedMeanDeviation) {
    CSampleStats stats;
    EXPECT_EQ(stats.GetMinimum(), 0x7FFFFFFF);
    EXPECT_EQ(stats.GetMaximum(), 0);
    EXPECT_EQ(stats.GetMean(), 0.0);
    EXPECT_EQ(stats.GetStandardDeviation(), 0.0);
    EXPECT_EQ(stats.AddSample(1), 1);
    stats.AddSample(2);
    EXPECT_EQ(stats.GetMean(), 1.5);
    EXPECT_DOUBLE_EQ(stats.GetStandardDeviation(), std::sqrt(0.5)); // around 1, not 1.5
    EXPECT_EQ(stats.GetTotal(), 3);
    EXPECT_EQ(stats.GetMinimum(), 1);
    EXPECT_EQ(stats.GetMaximum(), 2);
    stats.Reset();
    EXPECT_EQ(stats.GetCount(), 0);
    EXPECT_EQ(stats.GetMinimum(), 0x7FFFFFFF);
    EXPECT_EQ(stats.GetTotal(), 0);
}

TEST(SampleStats, NegativeSamplesGetTheirTrueMaximumAndTheTotalWrapsSafely) {
    CSampleStats stats;
    stats.AddSample(-5);
    stats.AddSample(-3);
    // The empty maximum reads 0, so the first sample has to set it outright; a plain comparison
    // would keep 0 here.
    EXPECT_EQ(stats.GetMaximum(), -3);
    EXPECT_EQ(stats.GetMinimum(), -5);
    stats.AddSample(0x7FFFFFFF);
    stats.AddSample(0x7FFFFFFF);
    // The four samples add up to 4294967286, beyond a 32-bit int, and the mean must still be
    // 1073741821.5.
    EXPECT_DOUBLE_EQ(stats.GetMean(), (-8.0 + 2.0 * 0x7FFFFFFF) / 4.0);
}

TEST(SampleStats, FramePercentage) {
    CFrameSampleStats stats;
    // Without frames the answer is 0 instead of a division by zero; later 2 samples in 8 frames
    // make 25.
    EXPECT_EQ(stats.GetSamplePercentage(), 0.0);
    for (int i = 0; i < 8; ++i) stats.CountFrame();
    stats.AddSample(10);
    stats.AddSample(12);
    EXPECT_EQ(stats.GetSamplePercentage(), 25.0);
}

// The registry lasts the process; every case starts with all entries free.
class StatsRegistry : public ::testing::Test {
protected:
    void SetUp() override { CStatsRegistry::GetInstance().ResetForTest(); }
    void TearDown() override { CStatsRegistry::GetInstance().ResetForTest(); }
};

TEST_F(StatsRegistry, EntriesCountAverageAndReportToTheProcessLog) {
    CStatsRegistry& registry = CStatsRegistry::GetInstance();
    CStatsEntry* select = registry.Register("SELECT queries");
    ASSERT_NE(select, nullptr);
    EXPECT_STREQ(select->GetName(), "SELECT queries");
    EXPECT_EQ(select->GetAverage(), 0);
    select->AddSample(3);
    select->AddSample(7);
    select->AddSample(2);
    EXPECT_EQ(select->GetCount(), 3);
    EXPECT_EQ(select->GetAverage(), 4);
    EXPECT_EQ(select->GetPeak(), 7);
    CStatsEntry* unused = registry.Register("other queries");
    ASSERT_NE(unused, nullptr);
    EXPECT_NE(unused, select);

    // The process log may hold earlier text, so only what ReportAll adds is searched.
    const size_t logStart = ProcessLogGetText().size();
    registry.ReportAll();
    const std::string log = ProcessLogGetText().substr(logStart);
    EXPECT_NE(log.find("] SELECT queries: num_samples: 3, peak: 7, avg: 4 (delta: 12, rate: "), std::string::npos) << log;
    EXPECT_EQ(log.find("other queries"), std::string::npos); // nothing counted

    // SetValue replaces the three samples and counts as one.
    select->SetValue(9);
    EXPECT_EQ(select->GetCount(), 1);
    EXPECT_EQ(select->GetAverage(), 9);
    select->Reset();
    EXPECT_EQ(select->GetCount(), 0);
    EXPECT_EQ(select->GetPeak(), 0);
}

TEST_F(StatsRegistry, NamesAreCutAndTheRegistryRefusesWhenFull) {
    CStatsRegistry& registry = CStatsRegistry::GetInstance();
    CStatsEntry* longName = registry.Register("a name that is far longer than thirty-two characters");
    ASSERT_NE(longName, nullptr);
    // 31 characters stay, which with the terminator makes 32.
    EXPECT_EQ(std::string(longName->GetName()), std::string("a name that is far longer than thirty-two").substr(0, 31));
    EXPECT_EQ(registry.Register(""), nullptr);
    // Starts at 1 for the long name. The loop counts on a repeated name taking a new entry; if it
    // returned the old one, the loop would not end.
    int taken = 1;
    while (registry.Register("filler")) ++taken;
    EXPECT_LE(taken, CStatsRegistry::StatsRegistry_c_iMaxEntries);
    EXPECT_EQ(registry.Register("one more"), nullptr);
}

class TrafficStatsTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetClock(&m_Clock); }
    // Runs before the fixture and its clock are destroyed, so the platform isn't left pointing at
    // a dead clock.
    void TearDown() override { Platform::SetClock(nullptr); }
    Platform::ManualClock m_Clock{(uint64_t(1) << 32) * 1000u - 500'000u}; // the timer wraps in half a second
};

TEST_F(TrafficStatsTest, CountsOnlyWhileActiveAndSamplesEachSecond) {
    CTrafficStats stats;
    // Nothing counts until Reset has switched recording on.
    stats.Record(100, 1, false);
    EXPECT_EQ(stats.GetRecords(), 0u);

    stats.Reset();
    // The bytes are 100 + 40 + 0 + 1200 = 1340. Weighted by the second argument they are 300 + 40
    // + 0 + 1200 = 1540, which is also what the running second holds.
    stats.Record(100, 3, true);   // 300 weighted
    stats.Record(40, 2, false);   // 40
    stats.Record(0, 1, false);    // empty: not the smallest
    stats.Record(1200, 1, false); // oversized
    stats.Record(500, 0, true);   // no items: ignored
    EXPECT_EQ(stats.GetRecords(), 4u);
    EXPECT_EQ(stats.GetBytes(), 1340u);
    EXPECT_EQ(stats.GetWeightedBytes(), 1540u);
    EXPECT_EQ(stats.GetLargest(), 1200u);
    EXPECT_EQ(stats.GetSmallest(), 40u);
    EXPECT_EQ(stats.GetLargestCount(), 3u);
    EXPECT_EQ(stats.GetOversized(), 1u);
    EXPECT_EQ(stats.GetThisSecond(), 1540u);
    EXPECT_EQ(stats.GetPerSecond().GetCount(), 0);

    m_Clock.Advance(1'000'000); // across the 32-bit wrap of the millisecond timer
    // The first record after a full second closes the previous sum of 1540 as a sample and opens
    // the next second with its own 10.
    stats.Record(10, 1, false);
    ASSERT_EQ(stats.GetPerSecond().GetCount(), 1);
    EXPECT_EQ(stats.GetPerSecond().GetSamples()[0], 1540);
    EXPECT_EQ(stats.GetThisSecond(), 10u);
    m_Clock.Advance(999'000);
    stats.Record(5, 1, false);
    EXPECT_EQ(stats.GetPerSecond().GetCount(), 1);
    EXPECT_EQ(stats.GetThisSecond(), 15u);

    stats.Reset();
    EXPECT_EQ(stats.GetRecords(), 0u);
    EXPECT_EQ(stats.GetSmallest(), 0xFFFFu);
    EXPECT_EQ(stats.GetPerSecond().GetCount(), 0);
}

// A report is due once more than 200 frames have passed since Start: 300 - 100 is 200 and stays
// quiet, 301 gives 201. Reporting clears the pending state, so it comes once per Start.
TEST(PlayerJoinedCheck, ReportsAfter201FramesAndNeverWhenConfirmedInTime) {
    CPlayerJoinedCheck check;
    EXPECT_FALSE(check.Check(1000));
    check.Start(3, 7, 100);
    EXPECT_FALSE(check.Check(300));
    EXPECT_TRUE(check.Check(301));
    EXPECT_FALSE(check.IsPending());
    EXPECT_FALSE(check.Check(302));

    check.Start(3, 7, 100);
    check.Confirm(3, 8); // someone else's join
    check.Confirm(4, 7);
    EXPECT_TRUE(check.IsPending());
    check.Confirm(3, 7); // at frame 300
    for (int frame = 300; frame < 1000; ++frame) ASSERT_FALSE(check.Check(frame));

    check.Start(1, 1, 0);
    check.Reset();
    EXPECT_FALSE(check.Check(500));
    EXPECT_STREQ(PlayerJoinedCheck_c_szEventCategory, "GamePeer");
    EXPECT_STREQ(PlayerJoinedCheck_c_szEventText, "FAILED to receive PlayerJoinedMessage from self");
}

TEST(Timers, MillisecondAndHighResolutionStopWatches) {
    Platform::ManualClock clock((uint64_t(1) << 32) * 1000u - 3000u); // 3 ms before the wrap
    Platform::SetClock(&clock);
    CMsTimer timer;
    // The start is 2^32 - 3; ten milliseconds later the counter reads 7, and 7 - 0xFFFFFFFD is 10
    // in unsigned 32-bit arithmetic.
    EXPECT_EQ(timer.Start(), 0xFFFFFFFDu);
    clock.Advance(10'000);
    EXPECT_EQ(timer.GetElapsed(), 10u);

    CPerfTimer& perf = CPerfTimer::GetInstance();
    EXPECT_EQ(&perf, &CPerfTimer::GetInstance());
    clock.Advance(2'500'000);
    // The earlier 10 ms are not included: this timer counts from a GetInstance call, not from the
    // installing of the clock.
    EXPECT_DOUBLE_EQ(perf.GetElapsedSeconds(), 2.5);
    // The clock is a local and must be detached before it goes out of scope.
    Platform::SetClock(nullptr);
}

} // namespace
