#include "Application/Crash/CrashNotification.h"

#include "Application/Logging/ProcessLog.h"
#include "Platform/Web/TestHttpServer.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using TestSupport::CTestHttpServer;

namespace {

class CrashNotificationTest : public ::testing::Test {
protected:
    CrashNotificationTest()
        : m_Publisher([this](const std::string&) { return m_Answer; }),
          m_Reporting([](const std::string&) -> std::optional<std::string> { return std::string("ignored"); }) {
        CCrashNotification::SetHosts(m_Publisher.Host(), m_Reporting.Host());
        CCrashNotification::SetEnabled(true);
    }
    ~CrashNotificationTest() override { CCrashNotification::SetEnabled(true); }

    bool UrlFileExists() const { return std::filesystem::exists(m_Dir / "url.txt"); }
    size_t ProcessLogLines() const {
        const std::string log = ProcessLogGetText();
        size_t count = 0;
        for (size_t at = log.find("Notify.php FAILED to respond 1"); at != std::string::npos;
             at = log.find("Notify.php FAILED to respond 1", at + 1))
            ++count;
        return count;
    }

    TestSupport::ScratchDir m_Dir;
    std::optional<std::string> m_Answer = std::string("1");
    CTestHttpServer m_Publisher;
    CTestHttpServer m_Reporting;
};

const char* const c_szHeading = "CLockFreeLogger::Write Exception - zentro";
const char* const c_szMessage = "A CException -1073741819 occurred at address: 4096 & \"more\"\t";

} // namespace

TEST_F(CrashNotificationTest, AnAnswerOfOneEndsIt) {
    m_Answer = "1 thanks";
    const size_t before = ProcessLogLines();
    CCrashNotification(c_szHeading, c_szMessage);
    const auto targets = m_Publisher.Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(CTestHttpServer::PathOf(targets[0]), "/vardo5/playdat/Notify.php");
    const auto fields = CTestHttpServer::QueryOf(targets[0]);
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields.at("notificationHeading"), c_szHeading);
    EXPECT_EQ(fields.at("notificationMsg"), c_szMessage);
    EXPECT_FALSE(UrlFileExists());
    EXPECT_EQ(ProcessLogLines(), before);
    EXPECT_TRUE(m_Reporting.Targets().empty());
}

class CrashNotificationFallback : public CrashNotificationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrashNotificationFallback, AnyOtherAnswerWritesUrlTxtLogsAndSendsTheFallback) {
    m_Answer = GetParam();
    const size_t before = ProcessLogLines();
    CCrashNotification(c_szHeading, c_szMessage);
    ASSERT_EQ(m_Publisher.Targets().size(), 1u);
    const std::string sent = m_Publisher.Targets()[0];

    const std::string url = TestSupport::ReadFileBytes(m_Dir / "url.txt");
    const std::string expected = "\nURL = http://" + m_Publisher.Host() + sent +
                                 "\ns = \"A CException -1073741819 occurred at address: 4096 & \\\"more\\\"\\t\"" +
                                 "\nm = " + c_szMessage;
    EXPECT_EQ(url, expected);
    EXPECT_EQ(ProcessLogLines(), before + 1);

    ASSERT_TRUE(m_Reporting.WaitForRequests(1, 2000));
    const auto fallback = m_Reporting.Targets();
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(CTestHttpServer::PathOf(fallback[0]), "/fsadmin/Notify.php");
    const auto fields = CTestHttpServer::QueryOf(fallback[0]);
    EXPECT_EQ(fields.at("notificationHeading"), c_szHeading);
    EXPECT_EQ(fields.at("notificationMsg"), std::string(c_szMessage) + " ----- [sent after notify via Pemra failed]");
}

INSTANTIATE_TEST_SUITE_P(Answers, CrashNotificationFallback, ::testing::Values("0", "", "error 500"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "Answer" + std::to_string(info.index);
                         });

TEST_F(CrashNotificationTest, NoAnswerAtAllEndsItQuietly) {
    {
        CTestHttpServer closed([](const std::string&) { return std::optional<std::string>("1"); });
        CCrashNotification::SetHosts(closed.Host(), m_Reporting.Host());
    } // the port is closed again: the connection is refused
    CCrashNotification(c_szHeading, c_szMessage);
    EXPECT_FALSE(UrlFileExists());
    EXPECT_TRUE(m_Reporting.Targets().empty());
}

TEST_F(CrashNotificationTest, SwitchedOffSendsNothing) {
    CCrashNotification::SetEnabled(false);
    CCrashNotification(c_szHeading, c_szMessage);
    EXPECT_TRUE(m_Publisher.Targets().empty());
}
