/*
 * Follows failed assertions from the failing site to the report that arrives at a local HTTP
 * server. A site stores its location in the global AssertReporter and then reports a formatted
 * message, which goes out through the thread pool. The tests therefore wait for the requests
 * before they compare the fields.
 */
#include "Application/Reporting/AssertReporter.h"

#include "Application/Reporting/ReportingFixture.h"
#include "MatchCore/MatchState/GameAssert.h"

#include <cstring>
#include <set>

using namespace ReportingTest;

namespace {

class AssertReporterTest : public CReportingFixture {
protected:
    void SetUp() override {
        CReportingFixture::SetUp();
        CFsThreadPool::Instance().Init();
        // With that switch on, queued reports are refused, and assertions are sent as queued
        // reports.
        LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
    }

    std::vector<TestSupport::SHttpRequest> WaitForReports(size_t count) {
        // One more than the reports, because the settings fetch in SetUp is a request to the same
        // server. For two reports it waits for three requests.
        m_Server.WaitForRequests(count + 1, 5000);
        return Reports();
    }

    // What a game-code site does when a condition fails.
    static int32_t ClampedTeam(int32_t team, int line) {
        if (!(team >= 0 && team < 2)) {
            // The location has to be stored first, since the report below is given that text.
            AssertReporter.SetLocation("Source\\Team\\Team", line, "team >= 0 && team < 2");
            CAssertReporter::Report(AssertReporter.location, "[CTeam::Get] iTeam = %d out of range!", team);
            return 0;
        }
        return team;
    }
};

TEST_F(AssertReporterTest, FailedConditionBecomesOneAssertEventAndTheCallerGoesOn) {
    EXPECT_EQ(ClampedTeam(7, 42), 0);
    const auto reports = WaitForReports(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorModule"), "Assert");
    EXPECT_EQ(Field(reports[0], "errorText"), "File: Source\\Team\\Team Line: 42 DebugInfo: [CTeam::Get] iTeam = 7 out of range!");
    EXPECT_EQ(Field(reports[0], "value"), "0");
    // The condition is kept, not reported.
    EXPECT_STREQ(AssertReporter.condition, "team >= 0 && team < 2");
}

// Teams -1 and 5 are out of range and 1 is not, so three calls give two reports.
TEST_F(AssertReporterTest, EachFailingConditionReportsItsOwnLine) {
    ClampedTeam(-1, 10);
    ClampedTeam(1, 11);
    ClampedTeam(5, 12);
    const auto reports = WaitForReports(2);
    ASSERT_EQ(reports.size(), 2u);
    // A set, because reports sent from pool threads may arrive in either order.
    std::set<std::string> texts;
    for (const auto& r : reports) texts.insert(Field(r, "errorText"));
    EXPECT_EQ(texts, (std::set<std::string>{
                         "File: Source\\Team\\Team Line: 10 DebugInfo: [CTeam::Get] iTeam = -1 out of range!",
                         "File: Source\\Team\\Team Line: 12 DebugInfo: [CTeam::Get] iTeam = 5 out of range!"}));
}

TEST_F(AssertReporterTest, PlainMessageIsReportedUnchanged) {
    AssertReporter.SetLocation("Source\\Ball\\Ball", 3, "false");
    // The ampersand would split the query if it were sent unencoded.
    CAssertReporter::Report(AssertReporter.location, "[CBall::Reset] no ball & no pitch, 100 percent wrong");
    const auto reports = WaitForReports(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorText"),
              "File: Source\\Ball\\Ball Line: 3 DebugInfo: [CBall::Reset] no ball & no pitch, 100 percent wrong");
}

// The client's start-up hands the match's assertions to the reporter: the
// event is the one a game-code site of its own would send.
TEST_F(AssertReporterTest, MatchAssertionReachesTheReporterInItsForm) {
    SetGameAssertSink([](const char* text, void*) { CAssertReporter::ReportText(text); }, nullptr);
    const int32_t team = 9;
    // Names the line of the GAME_ASSERT below. The two have to stay on neighbouring lines; even a
    // comment between them would make the expected number wrong.
    const int line = __LINE__ + 1;
    GAME_ASSERT(team < 2, "Source\\Team\\Team", "[CTeam::Get] iTeam = %d out of range!", team);
    // The sink is global, so it is removed before later tests can assert into it.
    SetGameAssertSink(nullptr, nullptr);
    const auto reports = WaitForReports(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorModule"), "Assert");
    EXPECT_EQ(Field(reports[0], "errorText"), "File: Source\\Team\\Team Line: " + std::to_string(line) +
                                                  " DebugInfo: [CTeam::Get] iTeam = 9 out of range!");
}

TEST_F(AssertReporterTest, OverlongTextsAreCut) {
    const std::string condition(300, 'c');
    AssertReporter.SetLocation(std::string(300, 'f').c_str(), 1, condition.c_str());
    // 255 characters and the terminator are what is kept of the 300.
    EXPECT_EQ(std::strlen(AssertReporter.location), 255u);
    // A condition this long fills the buffer to its last byte, so it is compared by size and not
    // as a string.
    EXPECT_EQ(std::memcmp(AssertReporter.condition, condition.data(), sizeof AssertReporter.condition), 0);

    AssertReporter.SetLocation("Source\\X", 9, "x");
    CAssertReporter::Report(AssertReporter.location, "%s", std::string(600, 'm').c_str());
    const auto reports = WaitForReports(1);
    ASSERT_EQ(reports.size(), 1u);
    const std::string prefix = "File: Source\\X Line: 9 DebugInfo: ";
    // The whole text is cut at 244 characters, prefix included. The prefix has 34, so 210 of the
    // 600 remain.
    EXPECT_EQ(Field(reports[0], "errorText"), prefix + std::string(244 - prefix.size(), 'm'));
}

TEST_F(AssertReporterTest, NothingIsSentWhileAssertIsOff) {
    // Index 33 is the "Assert" category.
    LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown, 33}));
    const int32_t attempts = CFsThreadPool::Instance().GetAttempts();
    EXPECT_EQ(ClampedTeam(3, 1), 0);
    // The number of attempts does not move, so the report is dropped before it gets to the pool.
    EXPECT_EQ(CFsThreadPool::Instance().GetAttempts(), attempts);
}

} // namespace
