/*
 * Runs the web client against a local test server and checks both what it sends and how it acts on
 * the answer. Version checks return a patch decision, possibly with a new host, or end the
 * process, which is why those cases are death tests. The status message fetch instead turns
 * failures into an empty string. Feedback is checked through the query string it produces. The
 * fixture points the host buffer at the test server, and a test sets its reply before calling the
 * client.
 */
#include "Application/WebServices/WebClient.h"

#include "Application/Reporting/ReportingFixture.h"

#include <chrono>
#include <cstring>

using namespace ReportingTest;
using TestSupport::CHttpServer;
using TestSupport::SHttpReply;

namespace {

constexpr const char* c_szVersionPath = "/patch/versionchecker.php";

// Widens byte by byte, which is correct only for ASCII such as a host and port.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class WebClientTest : public CReportingFixture {
protected:
    void SetUp() override {
        CReportingFixture::SetUp();
        // Only this one key yields a text. The death tests look for that text, and one also for
        // the window name set below, in the error output.
        ReportingServices.FindString = [](const char* key) -> const char16_t* {
            return std::strcmp(key, "APTECU") == 0 ? u"Update check failed" : nullptr;
        };
        ReportingServices.WindowName = [] { return std::u16string(u"Zentro"); };
        std::snprintf(m_acHost, sizeof m_acHost, "%s", m_Server.HostPort().c_str());
    }

    // The host buffer and the flag are both input and output: the call reads the server address
    // from m_acHost and may overwrite it with the address from the reply.
    bool CheckVersion(float version) { return WebClient.DoesClientNeedPatching(m_acHost, m_bAutomatic, version); }

    char m_acHost[WebClient_c_uiHostBufferSize] = {};
    bool m_bAutomatic = false;
};

struct SVersionCase {
    const char* szName;
    std::string strReply;
    bool bResult;
    bool bAutomatic;
    std::string strHost; // empty: the buffer is left as it was
};

void PrintTo(const SVersionCase& c, std::ostream* out) { *out << c.szName; }

class WebClientVersionTest : public WebClientTest, public testing::WithParamInterface<SVersionCase> {};

TEST_P(WebClientVersionTest, ReplyDecidesWhetherToPatch) {
    const SVersionCase& c = GetParam();
    m_Server.SetReply(c_szVersionPath, {200, c.strReply});
    const std::string before = m_acHost;
    // Starts as the opposite of the expected value, so the check below passes only if the call
    // really wrote the flag.
    m_bAutomatic = !c.bAutomatic;
    EXPECT_EQ(CheckVersion(1.5f), c.bResult);
    EXPECT_EQ(std::string(m_acHost), c.strHost.empty() ? before : c.strHost);
    // Without a patch the flag has no expected value and is not checked.
    if (c.bResult) {
        EXPECT_EQ(m_bAutomatic, c.bAutomatic);
    }
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strTarget, "/patch/versionchecker.php?currentVersion=1%2e5");
}

// The first character of the reply selects the outcome and the rest is the address:
// "1patch.example:8080" gives an automatic patch from patch.example:8080, while "3" gives an
// address with the automatic flag off. "0", an empty reply and an unknown digit all mean no patch
// and leave the host alone.
const SVersionCase c_aVersionCases[] = {
    {"Download", "1patch.example:8080", true, true, "patch.example:8080"},
    {"ShowAddress", "3http://www.example/download", true, false, "http://www.example/download"},
    // The host buffer has room for everything a reply can bring.
    {"LongestHost", "1" + std::string(61, 'h'), true, true, std::string(61, 'h')},
    {"UpToDate", "0", false, false, ""},
    {"Empty", "", false, false, ""},
    {"Unknown", "9later", false, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Replies, WebClientVersionTest, testing::ValuesIn(c_aVersionCases),
                         [](const testing::TestParamInfo<SVersionCase>& info) { return info.param.szName; });

// The default stream format keeps six significant digits, so 1.234567 becomes 1.23457, 2.0 loses
// its point and a million switches to exponent form.
TEST(WebClientVersionNumberTest, WrittenAsTheStreamWritesIt) {
    EXPECT_EQ(VersionCheckNumber(1.5f), "1.5");
    EXPECT_EQ(VersionCheckNumber(2.0f), "2");
    EXPECT_EQ(VersionCheckNumber(0.1f), "0.1");
    EXPECT_EQ(VersionCheckNumber(1.234567f), "1.23457");
    EXPECT_EQ(VersionCheckNumber(1000000.0f), "1e+06");
}

// A check that cannot be answered ends the client after telling the user.
using WebClientVersionDeathTest = WebClientTest;

TEST_F(WebClientVersionDeathTest, ReplyTwoEndsTheClient) {
    // In this style the child process runs the test again from its start, so SetUp and SetReply
    // take place there too and the child has its own server. A plain fork would carry over only
    // the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_Server.SetReply(c_szVersionPath, {200, "2"});
    EXPECT_EXIT(CheckVersion(1.0f), testing::ExitedWithCode(0), "\\[Zentro\\] Update check failed");
}

TEST_F(WebClientVersionDeathTest, BrokenReplyEndsTheClient) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body begins with a valid "1", so the test fails if a partial answer is taken as a patch
    // order.
    SHttpReply reply{200, "1x"};
    reply.bBreakOff = true;
    m_Server.SetReply(c_szVersionPath, reply);
    EXPECT_EXIT(CheckVersion(1.0f), testing::ExitedWithCode(0), "Update check failed");
}

TEST_F(WebClientVersionDeathTest, UnreachableServerEndsTheClient) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Replaces the address that SetUp stored, so the check goes to a port where nobody answers.
    std::snprintf(m_acHost, sizeof m_acHost, "%s", CHttpServer::UnusedHostPort().c_str());
    EXPECT_EXIT(CheckVersion(1.0f), testing::ExitedWithCode(0), "Update check failed");
}

TEST_F(WebClientVersionDeathTest, HungServerEndsTheClientWithinTheTimeout) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SHttpReply hang;
    hang.bHang = true;
    m_Server.SetReply(c_szVersionPath, hang);
    // The measured time includes starting the child process as well as the client's own timeout.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(CheckVersion(1.0f), testing::ExitedWithCode(0), "Update check failed");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(WebClientTest, StatusMessageIsCutTo62Characters) {
    ErrorReporter.SetServerStatusMessageHost(Wide(m_Server.HostPort()).c_str());
    ErrorReporter.SetServerStatusMessagePath(u"/status/message.txt");
    m_Server.SetReply("/status/message.txt", {200, std::string(100, 's')});
    EXPECT_EQ(WebClient.GetMasterServerStatusMessage(), std::string(62, 's'));
    ASSERT_EQ(m_Server.RequestCount(), 1u);
    EXPECT_EQ(m_Server.Requests()[0].strTarget, "/status/message.txt");

    // The host may be given as a full URL as well as a bare host and port. The path set earlier
    // stays in force.
    ErrorReporter.SetServerStatusMessageHost(Wide(m_Server.Url()).c_str());
    m_Server.SetReply("/status/message.txt", {200, "Servers are up"});
    EXPECT_EQ(WebClient.GetMasterServerStatusMessage(), "Servers are up");
}

// Unlike the version check, a failed fetch here must return normally, both for a refused
// connection and for a server that accepts and never answers.
TEST_F(WebClientTest, StatusMessageOfDeadServerIsEmpty) {
    ErrorReporter.SetServerStatusMessageHost(Wide(CHttpServer::UnusedHostPort()).c_str());
    ErrorReporter.SetServerStatusMessagePath(u"/status/message.txt");
    EXPECT_EQ(WebClient.GetMasterServerStatusMessage(), "");

    SHttpReply hang;
    hang.bHang = true;
    m_Server.SetDefaultReply(hang);
    ErrorReporter.SetServerStatusMessageHost(Wide(m_Server.HostPort()).c_str());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WebClient.GetMasterServerStatusMessage(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

TEST_F(WebClientTest, FeedbackCarriesTheFormFieldsInOrder) {
    WebClient.SendFeedback(u"J\u00fcrgen", 4711, "DE", u"Report Bug", u"It crashed,\tbadly\n& then 100%");
    // Only the second post is sent with a login count of 1, which turns isFirstTimeInClient from 0
    // to 1.
    m_Identity.iTimesLoggedIn = 1;
    WebClient.SendFeedback(u"", -1, "", u"Suggestions", u"");
    // Read without waiting, so the test relies on SendFeedback returning only after the server has
    // received the request.
    const auto requests = m_Server.RequestsTo("/vardo5/playdat/feedback.php");
    ASSERT_EQ(requests.size(), 2u);
    // Text is converted to UTF-8 before escaping, so the u-umlaut becomes %c3%bc. The comparison
    // is case-sensitive: the line feed is expected as %0A, the other escapes in lower case.
    EXPECT_EQ(requests[0].strQuery,
              "username=J%c3%bcrgen&userID=4711&countryCode=DE&emailHeading=Report%20Bug"
              "&emailBody=It%20crashed%2c%09badly%0A%26%20then%20100%25&version=1%2e7&isFirstTimeInClient=0");
    // Empty fields keep their keys, and the minus sign is escaped, so -1 is sent as %2d1.
    EXPECT_EQ(requests[1].strQuery,
              "username=&userID=%2d1&countryCode=&emailHeading=Suggestions&emailBody=&version=1%2e7"
              "&isFirstTimeInClient=1");
}

} // namespace
