/*
 * Checks the web form class from the outside: first its string work (encoding, URL assembly,
 * refusal of duplicate names), then real requests against an HTTP server owned by a fixture. That
 * fixture shortens the shared time-outs in SetUp and restores the defaults in TearDown, so a hung
 * server costs a case only a moment. A form gets its host, script and variables, is sent, and only
 * then read. Reading after no send or a failed one throws, while an answer that breaks off makes
 * the read return false.
 */
#include "Platform/WebForm/WebForm.h"

#include "TestSupport/HttpServer.h"

#include <chrono>
#include <gtest/gtest.h>

using Platform::WebForm;
using Platform::WebFormException;
using TestSupport::CHttpServer;
using TestSupport::SHttpReply;

namespace {

struct SEncodeCase {
    std::string strInput;
    std::string strExpected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its input
// as an escaped literal instead of a dump of the struct's bytes.
void PrintTo(const SEncodeCase& c, std::ostream* out) { *out << testing::PrintToString(c.strInput); }

class WebFormEncodeTest : public testing::TestWithParam<SEncodeCase> {};

TEST_P(WebFormEncodeTest, EncodesByteByByte) { EXPECT_EQ(WebForm::Encode(GetParam().strInput), GetParam().strExpected); }

// The case with a zero byte gives its length, 2, because building a std::string from the bare
// literal would stop at that byte and test an empty input.
INSTANTIATE_TEST_SUITE_P(Bytes, WebFormEncodeTest,
                         testing::Values(SEncodeCase{"AZaz09", "AZaz09"}, SEncodeCase{"a b", "a%20b"},
                                         SEncodeCase{"a\nb", "a%0Ab"}, SEncodeCase{"a,b", "a%2cb"},
                                         // Two digits even below 0x10, so a following hex letter stays itself.
                                         SEncodeCase{"\tab", "%09ab"}, SEncodeCase{"\r", "%0d"},
                                         SEncodeCase{std::string("\0x", 2), "%00x"},
                                         SEncodeCase{"\xC3\xA9", "%c3%a9"}, SEncodeCase{"-._~", "%2d%2e%5f%7e"},
                                         SEncodeCase{"%&=?+#/", "%25%26%3d%3f%2b%23%2f"},
                                         SEncodeCase{"\xFF", "%ff"}));

TEST(WebFormTest, UrlIsHostScriptAndVariablesInOrder) {
    WebForm form;
    form.SetHost("http://server/dir/");
    form.SetScriptFile("script.php");
    EXPECT_EQ(form.GetUrl(), "http://server/dir/script.php");
    // b goes in before a, so a form that sorted its variables would fail the comparison below. The
    // empty value of c still leaves its name and equals sign in the URL.
    form.PutVariable("b", "2");
    form.PutVariable("a", "x y");
    form.PutVariable("c", "");
    EXPECT_EQ(form.GetUrl(), "http://server/dir/script.php?b=2&a=x%20y&c=");
}

TEST(WebFormTest, SecondVariableOfTheSameNameThrowsWithoutTheValue) {
    WebForm form;
    form.PutVariable("password", "secret");
    try {
        form.PutVariable("password", "other");
        FAIL() << "no exception";
    } catch (const WebFormException& e) {
        // The whole message is compared, so neither the stored value nor the refused one can
        // appear in it.
        EXPECT_STREQ(e.what(), "Duplicate variable name - password");
    }
}

TEST(WebFormTest, ReadingBeforeSendingThrows) {
    WebForm form;
    char buffer[8];
    EXPECT_THROW(form.GetResponse(buffer, sizeof buffer), WebFormException);
}

class WebFormServerTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::SWebFormTimeouts timeouts;
        timeouts.lConnectMs = 300;
        timeouts.lReceiveMs = 300;
        timeouts.lDefaultConnectMs = 300;
        // HungServerEndsWithinTheTimeout expects a wait of at least 250 ms and under 2500 ms, so
        // these values have to stay inside that window.
        timeouts.lDefaultTotalMs = 600;
        Platform::SetWebFormTimeouts(timeouts);
    }
    // The time-outs are not part of any form, so without this the short ones would stay in force
    // for later suites.
    void TearDown() override { Platform::SetWebFormTimeouts({}); }

    WebForm FormTo(const std::string& script) {
        WebForm form;
        // The /dir/ here is part of the paths under which the cases register their replies, such
        // as /dir/s.php.
        form.SetHost(m_Server.Url() + "/dir/");
        form.SetScriptFile(script);
        return form;
    }

    CHttpServer m_Server;
};

TEST_F(WebFormServerTest, SendsOneGetWithTheEncodedQuery) {
    WebForm form = FormTo("s.php");
    form.PutVariable("name", "J\xC3\xBCrgen\t1,2");
    form.PutVariable("n", "5");
    ASSERT_TRUE(form.SendRequest(true));
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strMethod, "GET");
    // The u umlaut is two UTF-8 bytes and gives %c3%bc, the tab gives %091 together with the digit
    // after it, and the comma gives %2c. The = and & that the form itself writes stay bare.
    EXPECT_EQ(requests[0].strTarget, "/dir/s.php?name=J%c3%bcrgen%091%2c2&n=5");
    EXPECT_EQ(requests[0].Header("User-Agent"), "WebForm 1");
}

TEST_F(WebFormServerTest, ReplyIsCutToOneLessThanTheBuffer) {
    m_Server.SetReply("/dir/s.php", {200, std::string(100, 'x')});
    WebForm form = FormTo("s.php");
    form.SendRequest();
    char buffer[63];
    ASSERT_TRUE(form.GetResponse(buffer, sizeof buffer));
    // Of the 100 characters sent, 62 fit beside the terminating zero in the 63 bytes. The cut is
    // no error: the read still returns true.
    EXPECT_EQ(std::string(buffer), std::string(62, 'x'));
}

TEST_F(WebFormServerTest, AnswersOfAnyStatusAreRead) {
    m_Server.SetReply("/dir/s.php", {404, "missing"});
    WebForm form = FormTo("s.php");
    // Success here means that an answer came, whatever its status; the 404 body is then read like
    // any other.
    EXPECT_TRUE(form.SendRequest());
    char buffer[63];
    ASSERT_TRUE(form.GetResponse(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "missing");
}

TEST_F(WebFormServerTest, AnswerThatBreaksOffFailsTheRead) {
    SHttpReply reply{200, "partial"};
    reply.bBreakOff = true;
    m_Server.SetReply("/dir/s.php", reply);
    WebForm form = FormTo("s.php");
    // The break shows only in the read: sending still succeeds, and the read returns false instead
    // of throwing.
    EXPECT_TRUE(form.SendRequest());
    char buffer[63];
    EXPECT_FALSE(form.GetResponse(buffer, sizeof buffer));
}

TEST_F(WebFormServerTest, OnlyHttpUrlsAreRequested) {
    // The script is appended as it stands, so the third URL has no scheme and the last has the
    // script name in the host's place.
    for (const char* host : {"ftp://127.0.0.1/", "file:///etc/", "127.0.0.1/", "http://"}) {
        WebForm form;
        form.SetHost(host);
        form.SetScriptFile("passwd");
        EXPECT_FALSE(form.SendRequest()) << host;
        char buffer[8];
        EXPECT_THROW(form.GetResponse(buffer, sizeof buffer), WebFormException) << host;
    }
}

// Nobody listening and a server that never answers both end within the
// time-outs, and the read then says no request was made.
class WebFormDeadServerTest : public WebFormServerTest, public testing::WithParamInterface<bool> {};

TEST_P(WebFormDeadServerTest, UnreachableServerEndsAtOnce) {
    WebForm form;
    form.SetHost("http://" + CHttpServer::UnusedHostPort() + "/");
    form.SetScriptFile("s.php");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(form.SendRequest(GetParam()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    char buffer[8];
    EXPECT_THROW(form.GetResponse(buffer, sizeof buffer), WebFormException);
}

TEST_P(WebFormDeadServerTest, HungServerEndsWithinTheTimeout) {
    SHttpReply hang;
    hang.bHang = true;
    m_Server.SetDefaultReply(hang);
    WebForm form = FormTo("s.php");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(form.SendRequest(GetParam()));
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound sits 50 ms under the 300 ms set in SetUp, leaving room for timer rounding
    // while still proving that the form waited. The upper one leaves room for a loaded machine.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(2500));
    // The request did reach the server, so the wait was for the answer and not for the connection,
    // and the form did not try again.
    EXPECT_EQ(m_Server.RequestCount(), 1u);
    char buffer[8];
    EXPECT_THROW(form.GetResponse(buffer, sizeof buffer), WebFormException);
}

// Each case of the suite runs once for either argument of SendRequest, and the lambda puts a
// readable suffix in the test name instead of an index.
INSTANTIATE_TEST_SUITE_P(TimeoutKinds, WebFormDeadServerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Asked" : "Default"; });

} // namespace
