#include "Application/Reporting/ErrorReporter.h"

#include "Application/Reporting/PoolFixture.h"
#include "Application/Reporting/ReportingFixture.h"

#include <algorithm>
#include <set>

using namespace ReportingTest;

namespace {

// The allowance lasts the whole process: this case has a program of its own,
// and gives the allowance back for a repeat.
class ReportAllowanceTest : public CReportingFixture {
protected:
    void SetUp() override {
        CErrorReporter::ResetDispatchAllowanceForTest();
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

TEST_F(ReportAllowanceTest, AllowanceRunsOutAfterTwoRefusedReports) {
    ASSERT_EQ(CErrorReporter::GetDispatchAllowance(), ErrorReporter_c_iInitialDispatchAllowance);
    CPoolBlocker blocker;
    ASSERT_TRUE(blocker.FillPool());
    const int32_t counter = ErrorReporter.GetReportCounter();
    EXPECT_TRUE(ErrorReporter.ReportEvent("GameOp", "refused 1", 0));
    EXPECT_EQ(CErrorReporter::GetDispatchAllowance(), 1);
    EXPECT_TRUE(ErrorReporter.ReportEvent("GameOp", "refused 2", 0));
    EXPECT_EQ(CErrorReporter::GetDispatchAllowance(), 0);
    const int32_t attempts = CFsThreadPool::Instance().GetAttempts();
    EXPECT_FALSE(ErrorReporter.ReportEvent("GameOp", "not even tried", 0));
    EXPECT_EQ(CFsThreadPool::Instance().GetAttempts(), attempts);
    // Still numbered: the report was accepted, only the queue refused it.
    EXPECT_EQ(ErrorReporter.GetReportCounter(), counter + 3);

    // The immediate entry does not need the pool.
    EXPECT_TRUE(ErrorReporter.ReportEventNow("GameOp", "now", 0));
    blocker.Release();

    // The pool's own refusal reports come through the immediate entry once a
    // worker is free again.
    const auto reports = WaitForReports(3);
    std::multiset<std::string> texts;
    for (const auto& r : reports) texts.insert(Field(r, "errorModule") + ": " + Field(r, "errorText"));
    EXPECT_EQ(texts.count("GameOp: now"), 1u);
    EXPECT_EQ(texts.count("GameOp: refused 1"), 0u);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("WebClient: Failed to dispatch thread after", 0) == 0; }),
              2);

    // For the rest of the run.
    EXPECT_FALSE(ErrorReporter.ReportEvent("GameOp", "later", 0));
}

} // namespace
