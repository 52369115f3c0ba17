/*
 * Checks which values a queued report freezes when it is made and which it reads when it is sent,
 * how reports are numbered, and when queuing is refused. Each test runs the reporter against the
 * fixture's loopback server, lets reports go out, then reads the requests back and compares their
 * fields. SetUp has to start the pool before a test queues anything.
 */
#include "Application/Reporting/ErrorReporter.h"

#include "Application/Reporting/PoolFixture.h"
#include "Application/Reporting/ReportingFixture.h"

#include <algorithm>
#include <set>

using namespace ReportingTest;

namespace {

class ReportQueueTest : public CReportingFixture {
protected:
    void SetUp() override {
        CReportingFixture::SetUp();
        CFsThreadPool::Instance().Init();
        LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
        ASSERT_TRUE(ErrorReporter.IsEnabled());
    }

    // Waits for that many reports besides the settings fetch.
    std::vector<TestSupport::SHttpRequest> WaitForReports(size_t count) {
        m_Server.WaitForRequests(count + 1, 5000);
        return Reports();
    }
};

TEST_F(ReportQueueTest, QueuedReportCutsTheTextAndKeepsTheMomentItWasMade) {
    // Its destructor also releases the workers when an ASSERT leaves the test early, so the jobs
    // do not stay blocked when TearDown shuts the pool down.
    CPoolBlocker blocker;
    ASSERT_TRUE(blocker.OccupyWorkers());
    std::string text;
    for (int i = 0; i < 300; ++i) text += (char)('A' + i % 26);
    const int32_t number = ErrorReporter.GetReportCounter() + 1;
    ASSERT_TRUE(ErrorReporter.ReportEvent("GameOp", text, 9));

    // The report waits behind the busy workers while the client moves on.
    m_Identity.iFrame = 1;
    m_Identity.iSystemFrame = 2;
    m_Identity.iCurrentSession = 3;
    m_Identity.uiGameId = 55;
    m_Identity.bGameEntered = true;
    // A plain string, unlike the atomic numbers around it, so it must be set before Release lets a
    // worker read it.
    m_Identity.strUserName = u"Later";
    m_Identity.iUserId = 8;
    blocker.Release();

    const auto reports = WaitForReports(1);
    ASSERT_EQ(reports.size(), 1u);
    const auto& r = reports[0];
    EXPECT_EQ(Field(r, "errorText"), text.substr(0, 244));
    EXPECT_EQ(Field(r, "value"), "9");
    EXPECT_EQ(Field(r, "reportID"), std::to_string(number));
    // Taken when the report was made.
    EXPECT_EQ(Field(r, "frameNumber"), "1234");
    EXPECT_EQ(Field(r, "systemFrameNumber"), "56789");
    // With the current session at -1 the report carries the last one, 99; the match id 7 comes out
    // as 0 while no game is entered.
    EXPECT_EQ(Field(r, "sessionID"), "99");
    EXPECT_EQ(Field(r, "gameID"), "0");
    EXPECT_EQ(Field(r, "matchID"), "0");
    // Read when it is sent.
    EXPECT_EQ(Field(r, "username"), "Later");
    EXPECT_EQ(Field(r, "userID"), "8");
}

TEST_F(ReportQueueTest, ReportNumbersGrowAcrossBothEntries) {
    const int32_t first = ErrorReporter.GetReportCounter() + 1;
    ASSERT_TRUE(ErrorReporter.ReportEvent("Login", "queued 1", 0));
    ASSERT_TRUE(ErrorReporter.ReportEventNow("Login", "now", 0));
    ASSERT_TRUE(ErrorReporter.ReportEvent("Login", "queued 2", 0));
    const auto reports = WaitForReports(3);
    ASSERT_EQ(reports.size(), 3u);
    std::map<std::string, std::string> numbers;
    // Keyed by text, since the queued reports and the immediate one can reach the server in
    // another order than their numbers.
    for (const auto& r : reports) numbers[Field(r, "errorText")] = Field(r, "reportID");
    EXPECT_EQ(numbers["queued 1"], std::to_string(first));
    EXPECT_EQ(numbers["now"], std::to_string(first + 1));
    EXPECT_EQ(numbers["queued 2"], std::to_string(first + 2));
}

TEST_F(ReportQueueTest, OnlyStartupAndShutdownStopsQueuedReports) {
    // Switch 23 is on here, so ReportEvent refuses before it takes a number or tries the pool,
    // while ReportEventNow still sends.
    LoadSettings(AllOnExcept({}));
    const int32_t attempts = CFsThreadPool::Instance().GetAttempts();
    const int32_t counter = ErrorReporter.GetReportCounter();
    EXPECT_FALSE(ErrorReporter.ReportEvent("Startup", "queued", 0));
    EXPECT_EQ(CFsThreadPool::Instance().GetAttempts(), attempts);
    EXPECT_EQ(ErrorReporter.GetReportCounter(), counter);
    EXPECT_TRUE(ErrorReporter.ReportEventNow("Startup", "now", 0));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorText"), "now");
}

} // namespace
