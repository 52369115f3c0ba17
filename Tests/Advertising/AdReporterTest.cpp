// The impression reporter's streaks, on a manual clock.
#include "Advertising/AdReporter.h"
#include "AdReports.h"
#include "Advertising/ActiveAdMap.h"
#include "Application/System/FsSystem.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AdvertisingTest::CAdReports;

// The id that SetUp gives thresholds to: 5 % of the screen for 2 seconds.
constexpr int32_t c_iAdId = 700;
constexpr int32_t c_iSplashId = 284; // the map's default
// Just over 10 % of the 1024 x 768 screen.
constexpr int32_t c_iTenPercent = 78644;

// The arguments of one RecordVisibility call: advert, pixels covered, and cosine of the viewing
// angle.
struct SReport {
    int32_t iAdId;
    int32_t iPixels;
    float fCosine;
};

// A run of frames of one length, each with the same reports.
struct SFrames {
    int32_t iCount;
    uint32_t uiMilliseconds;
    std::vector<SReport> reports;
};

std::vector<SAdImpression> g_Dispatched;
int g_iDispatches = 0;

// Takes the place of the real dispatcher and only keeps a copy of the job's list, so nothing
// leaves the test. It is a free function writing to globals, which SetUp clears.
bool Capture(std::shared_ptr<CAdReporter::CUpdateDatabaseWithValidatedAds> job) {
    ++g_iDispatches;
    g_Dispatched = job->Impressions();
    return true;
}

// Runs the shared reporter on a manual clock with the map and thresholds ready and advertising
// switched on. Each test then plays frames and looks at the streaks, the impressions or the
// captured job.
class AdReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        Platform::SetClock(&m_Clock);
        ActiveAdMap.Clear();
        ActiveAdMap.ResetToDefaults();
        // Both this and SetLoaded below are needed: the reporter records nothing while either the
        // map or the thresholds are missing.
        ActiveAdMap.SetReady();
        AdValidation.Clear();
        SAdValidation entry;
        entry.m_strSlot = "AdBoard01";
        entry.m_fPercentPixels = 5.0f;
        entry.m_fSeconds = 2.0f;
        AdValidation.Set(c_iAdId, entry);
        AdValidation.SetLoaded();
        AdReporter.Reset();
        CAdReporter::SetDispatcher(&Capture);
        g_Dispatched.clear();
        g_iDispatches = 0;
        FsSystem.SetAdServerEnabled(true);
    }
    // Takes out the capture function and the clock, which is a member of the fixture and dies with
    // it, and empties the shared tables.
    void TearDown() override {
        CAdReporter::SetDispatcher(nullptr);
        Platform::SetClock(nullptr);
        AdValidation.Clear();
        ActiveAdMap.Clear();
        FsSystem.SetAdServerEnabled(false);
    }

    // Each frame moves the clock, then calls Update, then records, so the reports belong to the
    // frame that Update has just begun. An empty report list is a frame in which no advert is
    // seen, which is how the cases make a miss. Milliseconds become the clock's microseconds, so
    // 20 ms advances it by 20,000.
    void Play(const std::vector<SFrames>& runs) {
        for (const SFrames& run : runs)
            for (int32_t f = 0; f < run.iCount; ++f) {
                m_Clock.Advance(uint64_t(run.uiMilliseconds) * 1000);
                AdReporter.Update();
                for (const SReport& r : run.reports) AdReporter.RecordVisibility(r.iAdId, r.iPixels, r.fCosine);
            }
    }
    // Leaves out other adverts, above all the splash screen, which the reporter adds by itself.
    static std::vector<SAdImpression> ImpressionsOf(int32_t adId) {
        std::vector<SAdImpression> out;
        for (const SAdImpression& i : AdReporter.Impressions())
            if (i.m_iAdId == adId) out.push_back(i);
        return out;
    }

    Platform::ManualClock m_Clock{1000000};
    CAdReports m_Reports;
};

struct SStreakCase {
    const char* szName;
    std::vector<SFrames> runs;
    int iImpressions;
    float fSeconds, fAngle, fPercent; // of the first impression
};

TEST_F(AdReporterTest, StreaksBecomeImpressionsOnlyWhenLongAndVisibleEnough) {
    const SReport seen{c_iAdId, c_iTenPercent, 0.9f};
    // Exactly at the threshold, to show that the cosine has to be greater and not merely equal.
    const SReport edge{c_iAdId, c_iTenPercent, CAdReporter::ViewingAngleThreshold()};
    // A streak is judged after it breaks, so most cases end with a miss and one more report. 102
    // frames of 0.02 s make 2.04 s, and a cosine of 0.9 is an angle of 25.84 degrees. 39,000 of
    // the 786,432 screen pixels are 4.96 %, just under the 5 % needed.
    const std::vector<SStreakCase> cases = {
        // A start, 101 more frames, a miss, then the next report.
        {"102 frames then a miss", {{102, 20, {seen}}, {1, 20, {}}, {1, 20, {seen}}}, 1, 2.04f, 25.84f, 10.0f},
        // 100 frames of 20 ms add up just below two seconds in floats.
        {"100 frames stay below two seconds", {{100, 20, {seen}}, {1, 20, {}}, {1, 20, {seen}}}, 0, 0, 0, 0},
        // Each long frame counts a tenth of a second.
        {"half-second frames count 0.1", {{21, 500, {seen}}, {1, 20, {}}, {1, 20, {seen}}}, 1, 2.1f, 25.84f, 10.0f},
        {"a cosine at the threshold never counts", {{150, 20, {edge}}, {1, 20, {}}, {1, 20, {edge}}}, 0, 0, 0, 0},
        {"two faces of one id in a frame", {{150, 20, {seen, seen}}, {1, 20, {}}, {1, 20, {seen}}}, 0, 0, 0, 0},
        {"too small", {{150, 20, {{c_iAdId, 39000, 0.9f}}}, {1, 20, {}}, {1, 20, {seen}}}, 0, 0, 0, 0},
        {"id 0 is never recorded", {{150, 20, {{0, c_iTenPercent, 0.9f}}}}, 0, 0, 0, 0},
    };
    for (const SStreakCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Drops the impressions and open streaks of the case before, so that each case counts from
        // nothing.
        AdReporter.Reset();
        Play(c.runs);
        const std::vector<SAdImpression> got = ImpressionsOf(c_iAdId);
        ASSERT_EQ((int)got.size(), c.iImpressions);
        if (c.iImpressions == 0) continue;
        EXPECT_NEAR(got[0].m_fSeconds, c.fSeconds, 0.001f);
        EXPECT_NEAR(got[0].m_fAngleDegrees, c.fAngle, 0.01f);
        EXPECT_NEAR(got[0].m_fPercentPixels, c.fPercent, 0.001f);
    }
    EXPECT_EQ(ImpressionsOf(0).size(), 0u);
}

TEST_F(AdReporterTest, AnIdWithoutThresholdNeverCountsAndIsReportedOnce) {
    // Neither 701 nor 702 has a threshold entry, though both are large and seen for 3 seconds.
    Play({{150, 20, {{701, c_iTenPercent, 0.9f}, {702, c_iTenPercent, 0.9f}}}, {1, 20, {}}});
    // Closes streaks that are still open, so that none can escape the check by not having ended
    // yet.
    AdReporter.FlushVisibility();
    EXPECT_TRUE(ImpressionsOf(701).empty());
    EXPECT_TRUE(ImpressionsOf(702).empty());
    // Two unknown ids give one report in all, and it names the first.
    EXPECT_EQ(m_Reports.Count("not recognized!"), 1);
    EXPECT_EQ(m_Reports.Count("iActiveAdID [701] not recognized!"), 1);
}

TEST_F(AdReporterTest, NothingIsRecordedWhileTheThresholdsOrTheMapAreMissing) {
    // The first half has a map but no thresholds, the second has thresholds marked as loaded but a
    // map that is not ready.
    AdValidation.Clear();
    Play({{150, 20, {{c_iAdId, c_iTenPercent, 0.9f}}}});
    EXPECT_EQ(AdReporter.StreakCount(), 0u);
    EXPECT_TRUE(AdReporter.Impressions().empty()); // the splash waits too
    AdValidation.SetLoaded();
    ActiveAdMap.ClearReady();
    Play({{150, 20, {{c_iAdId, c_iTenPercent, 0.9f}}}});
    EXPECT_EQ(AdReporter.StreakCount(), 0u);
}

TEST_F(AdReporterTest, TheSplashScreenCountsOnceARun) {
    // Frames without any report, so the one impression found must be the splash screen.
    Play({{3, 20, {}}});
    ASSERT_EQ(AdReporter.Impressions().size(), 1u);
    const SAdImpression& splash = AdReporter.Impressions()[0];
    EXPECT_EQ(splash.m_iAdId, c_iSplashId);
    EXPECT_EQ(FormatAdDecimal(splash.m_fSeconds), "1.000");
    EXPECT_EQ(FormatAdDecimal(splash.m_fAngleDegrees), "0.000");
    EXPECT_EQ(FormatAdDecimal(splash.m_fPercentPixels), "100.000");
    // Empties the list, so that a second splash impression would show up in the next three frames.
    AdReporter.UpdateDatabase();
    Play({{3, 20, {}}});
    EXPECT_TRUE(AdReporter.Impressions().empty());
}

TEST_F(AdReporterTest, TheEndOfAGameClosesTheStreaksAndHandsTheListOver) {
    // 120 frames of 20 ms make 2.4 seconds. The frame with 703 is a miss for the first advert, but
    // its streak is still open when the game ends. 703 has no thresholds and so adds no
    // impression.
    Play({{120, 20, {{c_iAdId, c_iTenPercent, 0.9f}}}, {1, 20, {{703, c_iTenPercent, 0.9f}}}});
    AdReporter.UpdateDatabase();
    EXPECT_EQ(g_iDispatches, 1);
    ASSERT_EQ(g_Dispatched.size(), 2u); // the splash, then the open streak
    EXPECT_EQ(g_Dispatched[0].m_iAdId, c_iSplashId);
    EXPECT_EQ(g_Dispatched[1].m_iAdId, c_iAdId);
    EXPECT_NEAR(g_Dispatched[1].m_fSeconds, 2.4f, 0.001f);
    EXPECT_TRUE(AdReporter.Impressions().empty());
    EXPECT_EQ(AdReporter.StreakCount(), 0u);
    // Nothing to send: no job.
    AdReporter.UpdateDatabase();
    EXPECT_EQ(g_iDispatches, 1);
}

TEST_F(AdReporterTest, WithAdvertisingOffTheEndOfAGameClosesNothingAndSendsNothing) {
    FsSystem.SetAdServerEnabled(false);
    Play({{120, 20, {{c_iAdId, c_iTenPercent, 0.9f}}}});
    AdReporter.UpdateDatabase();
    EXPECT_EQ(g_iDispatches, 0);
    // The streak stays open and the splash stays listed: with the ad server disabled,
    // UpdateDatabase leaves both as they are.
    EXPECT_EQ(AdReporter.StreakCount(), 1u);
    EXPECT_EQ(AdReporter.Impressions().size(), 1u); // the splash still waits
}

TEST(AdReporterForms, NumbersAndCountryCodesTakeTheTableForm) {
    struct {
        float fValue;
        const char* szText;
    } const numbers[] = {{2.04f, "2.040"}, {25.8419f, "25.842"}, {0.0f, "0.000"}, {-1.5f, "-1.500"}};
    // Always three decimals, rounded: 25.8419 becomes 25.842.
    for (const auto& n : numbers) EXPECT_EQ(FormatAdDecimal(n.fValue), n.szText);
    struct {
        const char* szIn;
        const char* szOut;
    } const codes[] = {{"GB", "GB"}, {"de", "de"},  {nullptr, "xx"}, {"", "xx"},
                       {"G", "xx"},  {"GBR", "xx"}, {"G'", "xx"},    {"\xC3\xA9", "xx"}};
    // Only two plain letters pass, with their case kept, and the rest becomes "xx". The last input
    // is one accented letter of two UTF-8 bytes, so its length alone would let it through. The
    // message avoids streaming a null pointer.
    for (const auto& c : codes) EXPECT_EQ(SafeAdCountryCode(c.szIn), c.szOut) << (c.szIn ? c.szIn : "null");
}

TEST(AdReporterForms, TheViewingAngleThresholdIsJustUnderFortyFiveDegrees) {
    // The cosine of 45 degrees is about 0.7071068. The threshold is slightly larger, and a larger
    // cosine means a smaller angle.
    EXPECT_FLOAT_EQ(CAdReporter::ViewingAngleThreshold(), 0.7071072f);
}

} // namespace
