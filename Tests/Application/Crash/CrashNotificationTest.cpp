/*
 * Runs CCrashNotification against two local HTTP servers and checks which one is called and what
 * is left on disk and in the process log. The first server's reply steers everything: a reply that
 * starts with 1 ends the matter, while another complete reply leads to url.txt, a log line and a
 * second request to the other server. A missing or broken-off reply ends it with neither. The
 * hosts and the on/off switch are static, so the fixture sets them before each case and turns the
 * switch back on afterwards.
 */
#include "Application/Crash/CrashNotification.h"

#include "Application/Logging/ProcessLog.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::CHttpServer;

namespace {

class CrashNotificationTest : public ::testing::Test {
protected:
    // Both servers are members and so exist before this body asks for their ports. GoogleTest
    // builds a new fixture for each case, so their request counts start from zero.
    CrashNotificationTest() {
        m_Publisher.SetReply(c_szScript, {200, "1"});
        m_Reporting.SetDefaultReply({200, "ignored"});
        CCrashNotification::SetHosts(m_Publisher.HostPort(), m_Reporting.HostPort());
        CCrashNotification::SetEnabled(true);
    }
    // SwitchedOffSendsNothing leaves the static switch off, and without this the cases after it
    // would send nothing.
    ~CrashNotificationTest() override { CCrashNotification::SetEnabled(true); }

    bool UrlFileExists() const { return std::filesystem::exists(m_Dir / "url.txt"); }
    // The log belongs to the process and keeps lines from earlier cases, so callers compare with a
    // count taken beforehand.
    size_t ProcessLogLines() const {
        const std::string log = ProcessLogGetText();
        size_t count = 0;
        for (size_t at = log.find("Notify.php FAILED to respond 1"); at != std::string::npos;
             at = log.find("Notify.php FAILED to respond 1", at + 1))
            ++count;
        return count;
    }

    static constexpr const char* c_szScript = "/vardo5/playdat/Notify.php";

    TestSupport::ScratchDir m_Dir;
    CHttpServer m_Publisher;
    CHttpServer m_Reporting;
};

const char* const c_szHeading = "CLockFreeLogger::Write Exception - zentro";
// The quotes, the ampersand and the tab each need escaping, in the query and again in url.txt. The
// number is 0xC0000005 read as a signed 32-bit value.
const char* const c_szMessage = "A CException -1073741819 occurred at address: 4096 & \"more\"\t";

} // namespace

TEST_F(CrashNotificationTest, AnAnswerOfOneEndsIt) {
    // Text after the 1 must not turn the answer into a failure.
    m_Publisher.SetReply(c_szScript, {200, "1 thanks"});
    const size_t before = ProcessLogLines();
    CCrashNotification(c_szHeading, c_szMessage);
    const auto requests = m_Publisher.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strPath, c_szScript);
    // Encoded like every other web form: all but letters and digits escaped.
    EXPECT_EQ(requests[0].strQuery,
              "notificationHeading=CLockFreeLogger%3a%3aWrite%20Exception%20%2d%20zentro"
              "&notificationMsg=A%20CException%20%2d1073741819%20occurred%20at%20address%3a%204096"
              "%20%26%20%22more%22%09");
    const auto fields = requests[0].Fields();
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields.at("notificationHeading"), c_szHeading);
    EXPECT_EQ(fields.at("notificationMsg"), c_szMessage);
    EXPECT_FALSE(UrlFileExists());
    EXPECT_EQ(ProcessLogLines(), before);
    EXPECT_EQ(m_Reporting.RequestCount(), 0u);
}

class CrashNotificationFallback : public CrashNotificationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrashNotificationFallback, AnyOtherAnswerWritesUrlTxtLogsAndSendsTheFallback) {
    m_Publisher.SetReply(c_szScript, {200, GetParam()});
    const size_t before = ProcessLogLines();
    CCrashNotification(c_szHeading, c_szMessage);
    ASSERT_EQ(m_Publisher.RequestCount(), 1u);
    const std::string sent = m_Publisher.Requests()[0].strTarget;

    const std::string url = TestSupport::ReadFileBytes(m_Dir / "url.txt");
    // The s line holds the message as a C literal, with the quote and the tab written as backslash
    // escapes, while the m line holds it raw.
    const std::string expected = "\nURL = " + m_Publisher.Url() + sent +
                                 "\ns = \"A CException -1073741819 occurred at address: 4096 & \\\"more\\\"\\t\"" +
                                 "\nm = " + c_szMessage;
    EXPECT_EQ(url, expected);
    EXPECT_EQ(ProcessLogLines(), before + 1);

    // The fallback request may still be on its way when the constructor returns, so it gets up to
    // 2000 ms.
    ASSERT_TRUE(m_Reporting.WaitForRequests(1, 2000));
    const auto fallback = m_Reporting.Requests();
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].strPath, "/fsadmin/Notify.php");
    const auto fields = fallback[0].Fields();
    EXPECT_EQ(fields.at("notificationHeading"), c_szHeading);
    EXPECT_EQ(fields.at("notificationMsg"), std::string(c_szMessage) + " ----- [sent after notify via Pemra failed]");
}

// All three arrive with status 200, so only the body decides. The case names use the index because
// GoogleTest refuses empty names and spaces.
INSTANTIATE_TEST_SUITE_P(Answers, CrashNotificationFallback, ::testing::Values("0", "", "error 500"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "Answer" + std::to_string(info.index);
                         });

TEST_F(CrashNotificationTest, NoAnswerAtAllEndsItQuietly) {
    CCrashNotification::SetHosts(CHttpServer::UnusedHostPort(), m_Reporting.HostPort());
    CCrashNotification(c_szHeading, c_szMessage);
    EXPECT_FALSE(UrlFileExists());
    EXPECT_EQ(m_Reporting.RequestCount(), 0u);
}

TEST_F(CrashNotificationTest, AnAnswerThatBreaksOffEndsItQuietly) {
    // A complete "0" would start the fallback, so the quiet end here comes from the break-off and
    // not from the body.
    TestSupport::SHttpReply broken{200, "0"};
    broken.bBreakOff = true;
    m_Publisher.SetReply(c_szScript, broken);
    CCrashNotification(c_szHeading, c_szMessage);
    EXPECT_EQ(m_Publisher.RequestCount(), 1u);
    EXPECT_FALSE(UrlFileExists());
    EXPECT_EQ(m_Reporting.RequestCount(), 0u);
}

TEST_F(CrashNotificationTest, SwitchedOffSendsNothing) {
    CCrashNotification::SetEnabled(false);
    CCrashNotification(c_szHeading, c_szMessage);
    EXPECT_EQ(m_Publisher.RequestCount(), 0u);
}
