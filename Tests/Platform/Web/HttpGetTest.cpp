/*
 * Checks HttpGet against a local server with scripted replies, looking at both sides: the status,
 * body and completeness the caller gets, and the requests the server recorded. A status of 0
 * stands for no answer at all, while bComplete tells a whole answer from one that broke off.
 */
#include "Platform/Web/HttpGet.h"

#include "TestSupport/HttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

using Platform::HttpGet;
using TestSupport::CHttpServer;
using TestSupport::SHttpReply;

namespace {

TEST(HttpGet, SendsOneGetAndReadsTheAnswerOfAnyStatus) {
    CHttpServer server;
    server.SetReply("/scripts/x.php", {404, "missing"});
    // The query is already encoded and must arrive unchanged: %20 is neither decoded nor encoded
    // again to %2520.
    const auto answer = HttpGet(server.Url() + "/scripts/x.php?a=%20b&c=d", 1000, 2000, 100, "Agent 7");
    EXPECT_EQ(answer.lStatus, 404);
    EXPECT_TRUE(answer.bComplete);
    EXPECT_EQ(answer.strBody, "missing");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strMethod, "GET");
    EXPECT_EQ(requests[0].strTarget, "/scripts/x.php?a=%20b&c=d");
    EXPECT_EQ(requests[0].Header("User-Agent"), "Agent 7");

    ASSERT_EQ(HttpGet(server.Url() + "/", 1000, 2000, 100).lStatus, 200);
    EXPECT_EQ(server.Requests()[1].Header("User-Agent"), "") << "no agent given, none sent";
}

TEST(HttpGet, BodyIsCutAtTheMaximumAndStillComplete) {
    CHttpServer server;
    server.SetDefaultReply({200, std::string(100, 'x')});
    // The limits cover nothing kept, a cut, an exact fit and room to spare; 3 gives "xxx", 500
    // gives all 100 characters.
    for (size_t max : {size_t(0), size_t(3), size_t(100), size_t(500)}) {
        const auto answer = HttpGet(server.Url() + "/", 1000, 2000, max);
        EXPECT_EQ(answer.lStatus, 200) << max;
        EXPECT_TRUE(answer.bComplete) << max;
        EXPECT_EQ(answer.strBody, std::string(max < 100 ? max : 100, 'x'));
    }
}

TEST(HttpGet, ABodyThatBreaksOffIsIncomplete) {
    CHttpServer server;
    SHttpReply reply{200, "partial"};
    reply.bBreakOff = true;
    server.SetDefaultReply(reply);
    const auto answer = HttpGet(server.Url() + "/", 1000, 2000, 100);
    // The status had arrived before the break, so it is kept; only bComplete shows that the body
    // can't be relied on.
    EXPECT_EQ(answer.lStatus, 200);
    EXPECT_FALSE(answer.bComplete);
}

TEST(HttpGet, OnlyExplicitHttpUrlsGoOut) {
    CHttpServer server;
    // Without a scheme curl would guess http and reach the server.
    const std::string refused[] = {"ftp://" + server.HostPort() + "/x", server.HostPort() + "/x",
                                   "file:///etc/passwd", "http://", "http:///x", "http://?x"};
    for (const std::string& url : refused) {
        const auto answer = HttpGet(url, 1000, 2000, 100);
        EXPECT_EQ(answer.lStatus, 0) << url;
        EXPECT_FALSE(answer.bComplete) << url;
    }
    // The count proves that the refused addresses were turned down before any request went out,
    // not answered with an error.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(HttpGet("HTTP://" + server.HostPort() + "/x", 1000, 2000, 100).lStatus, 200) << "the scheme's case";
}

TEST(HttpGet, NoServerOrAHungOneEndsWithinTheTimeOut) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpGet("http://" + CHttpServer::UnusedHostPort() + "/x.php", 1000, 2000, 100).lStatus, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));

    CHttpServer silent;
    SHttpReply hang;
    hang.bHang = true;
    silent.SetDefaultReply(hang);
    start = std::chrono::steady_clock::now();
    const auto answer = HttpGet(silent.Url() + "/x.php", 200, 300, 100);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.lStatus, 0);
    EXPECT_FALSE(answer.bComplete);
    // The lower bound lies above the first limit of 200 ms, so giving up after that one would
    // fail; the wait has to last until about the second, 300 ms.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    // Exactly one request shows that the server was reached and that the timeout led to no second
    // try.
    EXPECT_EQ(silent.RequestCount(), 1u);
}

} // namespace
