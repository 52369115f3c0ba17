/*
 * Checks CWebForm from the encoded address to the answer read back, first without a network and
 * then against CTestHttpServer. The server's own decoding shows that a field survives the trip,
 * and its silent mode tests the time limit.
 */
#include "Platform/Web/WebForm.h"

#include "Platform/Web/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

using Platform::CWebForm;
using TestSupport::CTestHttpServer;

TEST(PlatformWebForm, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(CWebForm::Encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(CWebForm::Encode("a b&c=d?e/f%"), "a%20b%26c%3Dd%3Fe%2Ff%25");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(CWebForm::Encode(std::string("\x00\xff\n", 3)), "%00%FF%0A");
    CWebForm form;
    form.SetHost("example:8080");
    form.SetScriptFile("/dir/script.php");
    // Without variables the address carries no question mark.
    EXPECT_EQ(form.GetUrl(), "http://example:8080/dir/script.php");
    form.PutVariable("first", "1 2");
    form.PutVariable("second", "&");
    EXPECT_EQ(form.GetUrl(), "http://example:8080/dir/script.php?first=1%202&second=%26");
}

TEST(PlatformWebForm, SendsTheFieldsAsAGetQueryAndReadsTheAnswer) {
    CTestHttpServer server([](const std::string&) { return std::optional<std::string>("answer body"); });
    CWebForm form;
    form.SetHost(server.Host());
    form.SetScriptFile("/scripts/x.php");
    form.PutVariable("name", "Zoë & co");
    ASSERT_TRUE(form.SendRequest());
    EXPECT_EQ(form.GetStatus(), 200);
    EXPECT_EQ(form.GetResponse(), "answer body");
    ASSERT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(CTestHttpServer::PathOf(server.Targets()[0]), "/scripts/x.php");
    // Left unencoded, the & would split the value in two. QueryOf also reads + as a space, so it
    // is the test above that pins %20.
    EXPECT_EQ(CTestHttpServer::QueryOf(server.Targets()[0]).at("name"), "Zoë & co");

    // The same form is sent again with its fields kept; only the limit changes.
    form.SetMaxResponse(3);
    ASSERT_TRUE(form.SendRequest()) << "a cut answer is still an answer";
    EXPECT_EQ(form.GetResponse(), "ans");
}

TEST(PlatformWebForm, NoServerOrASilentOneGivesNoAnswerWithinTheTimeOut) {
    CWebForm refused;
    {
        CTestHttpServer gone([](const std::string&) { return std::optional<std::string>("x"); });
        refused.SetHost(gone.Host());
    }
    refused.SetScriptFile("/x.php");
    EXPECT_FALSE(refused.SendRequest());
    EXPECT_TRUE(refused.GetResponse().empty());

    CTestHttpServer silent([](const std::string&) { return std::optional<std::string>(); });
    CWebForm form;
    form.SetHost(silent.Host());
    form.SetScriptFile("/x.php");
    form.SetTimeouts(200, 300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(form.SendRequest());
    const auto took = std::chrono::steady_clock::now() - start;
    // 250 ms lies between the two limits of 200 and 300, so a form that gave up after the first
    // would fail.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
}
