/*
 * Tests the error reporter against a local HTTP server that serves the settings reply and records
 * the reports. The settings reply decides whether reporting is on and which categories count; a
 * report then becomes one GET request whose query is built from the identity and the event. Two
 * table-driven suites cover the query text and the settings replies. The single tests cover
 * reporting that is off, refused categories, game mode 1 and servers that do not answer.
 */
#include "Application/Reporting/ErrorReporter.h"

#include "Application/Reporting/ReportingFixture.h"

#include <chrono>
#include <functional>

using namespace ReportingTest;
using TestSupport::CHttpServer;
using TestSupport::SHttpReply;

namespace {

// The query of "reportError.php" byte for byte. {ID} stands for the report
// number the case gets.
struct SQueryCase {
    const char* szName;
    // Changes the fixture's identity after the settings are loaded and just before the report is
    // sent.
    std::function<void(SIdentity&)> setUp;
    std::string strCategory;
    std::string strText;
    int32_t iValue;
    std::string strExpected;
};

// googletest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const SQueryCase& c, std::ostream* out) { *out << c.szName; }

class ErrorReporterQueryTest : public CReportingFixture, public testing::WithParamInterface<SQueryCase> {};

TEST_P(ErrorReporterQueryTest, ReportQueryHasEveryFieldInOrder) {
    const SQueryCase& c = GetParam();
    LoadSettings(AllOnExcept({}));
    ASSERT_TRUE(ErrorReporter.IsEnabled());
    c.setUp(m_Identity);
    // The counter runs on from test to test, so the number is worked out here: a report takes the
    // next one.
    const std::string id = std::to_string(ErrorReporter.GetReportCounter() + 1);
    ASSERT_TRUE(ErrorReporter.ReportEventNow(c.strCategory, c.strText, c.iValue));
    // No waiting is needed, because ReportEventNow returns only after the request has been
    // answered.
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    std::string expected = c.strExpected;
    expected.replace(expected.find("{ID}"), 4, id);
    EXPECT_EQ(reports[0].strMethod, "GET");
    EXPECT_EQ(reports[0].strQuery, expected);
}

// The comparison is exact, down to the case of the hex digits: a comma is %2c, but a line feed is
// %0A. Minus and dot are encoded as well, so -5 becomes %2d5 and version 1.7 becomes 1%2e7. The
// last four cases fix the rule for games: gameID and matchID are 0 unless a game id is set and the
// player has entered the game or is in a match.
const SQueryCase c_aQueryCases[] = {
    {"SeparatorsTabAndUtf8Name", [](SIdentity&) {}, "GameOp", "a,b\tc d\ne&f=g", -5,
     "username=J%c3%bcrgen%20%c3%85&countryCode=DE&userID=4711&errorModule=GameOp&errorText=a%2cb%09c%20d%0Ae%26f%3dg"
     "&updateVersion=1%2e7&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=99"
     "&language=de&value=%2d5&gameID=0&matchID=0&region=3&numTimesLoggedIn=12"},
    {"BeforeLogIn",
     [](SIdentity& i) {
         i.strUserName.clear();
         i.strCountry.clear();
         i.iUserId = -1;
         // With neither a current nor a last session the query carries -1, written as %2d1.
         i.iLastSession = -1;
         i.iTimesLoggedIn = 0;
         i.iRegion = 0;
     },
     "Startup", "exe has started", 0,
     "username=&countryCode=&userID=%2d1&errorModule=Startup&errorText=exe%20has%20started&updateVersion=1%2e7"
     "&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=%2d1&language=de&value=0"
     "&gameID=0&matchID=0&region=0&numTimesLoggedIn=0"},
    {"InGameWithSession",
     [](SIdentity& i) {
         // The current session takes the place of the last one, 99, which the other logged-in
         // cases send.
         i.iCurrentSession = 5;
         // Too large for a signed 32-bit number, so it would come out negative if it were
         // formatted as one.
         i.uiGameId = 4000000000u;
         i.bGameEntered = true;
     },
     "Play", "x", 2147483647,
     "username=J%c3%bcrgen%20%c3%85&countryCode=DE&userID=4711&errorModule=Play&errorText=x&updateVersion=1%2e7"
     "&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=5&language=de"
     "&value=2147483647&gameID=4000000000&matchID=7&region=3&numTimesLoggedIn=12"},
    {"FrontEndClosedForMatch",
     [](SIdentity& i) {
         i.uiGameId = 12;
         // Being in a match is enough by itself; bGameEntered is not set here.
         i.bInMatch = true;
     },
     "Peer", "", 1,
     "username=J%c3%bcrgen%20%c3%85&countryCode=DE&userID=4711&errorModule=Peer&errorText=&updateVersion=1%2e7"
     "&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=99&language=de&value=1"
     "&gameID=12&matchID=7&region=3&numTimesLoggedIn=12"},
    {"GameIdSetButNoMatch", [](SIdentity& i) { i.uiGameId = 12; }, "Peer", "", 1,
     "username=J%c3%bcrgen%20%c3%85&countryCode=DE&userID=4711&errorModule=Peer&errorText=&updateVersion=1%2e7"
     "&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=99&language=de&value=1"
     "&gameID=0&matchID=0&region=3&numTimesLoggedIn=12"},
    {"MatchButGameIdUnset", [](SIdentity& i) { i.bGameEntered = true; }, "Peer", "", 1,
     "username=J%c3%bcrgen%20%c3%85&countryCode=DE&userID=4711&errorModule=Peer&errorText=&updateVersion=1%2e7"
     "&reportID={ID}&systemFrameNumber=56789&frameNumber=1234&clientTime=123456789&sessionID=99&language=de&value=1"
     "&gameID=0&matchID=0&region=3&numTimesLoggedIn=12"},
};

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Inputs, ErrorReporterQueryTest, testing::ValuesIn(c_aQueryCases),
                         [](const testing::TestParamInfo<SQueryCase>& info) { return info.param.szName; });

// Each settings reply: whether reporting comes on and which of the 35
// categories read on, as a mask in table order.
struct SSettingsCase {
    const char* szName;
    SHttpReply reply;
    bool bEnabled;
    // One character for each category, 1 for on. The last place is "Publisher", which is on
    // whenever reporting is.
    std::string strMask;
};

void PrintTo(const SSettingsCase& c, std::ostream* out) { *out << c.szName; }

class ErrorReporterSettingsTest : public CReportingFixture, public testing::WithParamInterface<SSettingsCase> {};

TEST_P(ErrorReporterSettingsTest, ReplySetsTheSwitches) {
    const SSettingsCase& c = GetParam();
    m_Server.QueueReply(c_szSettingsPath, c.reply);
    const auto start = std::chrono::steady_clock::now();
    ErrorReporter.Initialize();
    // The limit matters for the hanging reply, where start-up has to go on without an answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(ErrorReporter.IsEnabled(), c.bEnabled);
    // Fatal, because the loop indexes the mask by category.
    ASSERT_EQ(c.strMask.size(), (size_t)ErrorReporter_c_iNumCategories);
    for (int i = 0; i < ErrorReporter_c_iNumCategories; ++i)
        EXPECT_EQ(ErrorReporter.IsCategoryEnabled(ErrorReporter_c_aszCategories[i]), c.strMask[(size_t)i] == '1')
            << ErrorReporter_c_aszCategories[i];
    const auto fetches = m_Server.RequestsTo(c_szSettingsPath);
    // Exactly one fetch in each case: an empty, wrong or missing reply is not asked for again.
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].strTarget, c_szSettingsPath);
}

SHttpReply Hanging() {
    SHttpReply reply;
    reply.bHang = true;
    return reply;
}

// A reply that begins with neither 0 nor 1 leaves reporting off, and then "Publisher" is off too.
// Otherwise each character switches the category at its index, and categories past the end of the
// reply are off. "0101" turns on indexes 1 and 3, and index 34 is on without a character of its
// own.
const SSettingsCase c_aSettingsCases[] = {
    {"AllOnes", {200, std::string(34, '1')}, true, std::string(35, '1')},
    {"SingleOne", {200, "1"}, true, "1" + std::string(33, '0') + "1"},
    {"AssertOnly", {200, std::string(33, '0') + "1"}, true, std::string(33, '0') + "11"},
    // Past index 33 nothing counts; "Publisher" is on whatever is there.
    {"LongerReply", {200, std::string(33, '0') + "00111111"}, true, std::string(34, '0') + "1"},
    {"Mixed", {200, "0101"}, true, "0101" + std::string(30, '0') + "1"},
    {"NeitherZeroNorOne", {200, "x111"}, false, std::string(35, '0')},
    {"Empty", {200, ""}, false, std::string(35, '0')},
    {"ErrorPage", {404, "<html>not found</html>"}, false, std::string(35, '0')},
    {"Hung", Hanging(), false, std::string(35, '0')},
};

INSTANTIATE_TEST_SUITE_P(Replies, ErrorReporterSettingsTest, testing::ValuesIn(c_aSettingsCases),
                         [](const testing::TestParamInfo<SSettingsCase>& info) { return info.param.szName; });

using ErrorReporterTest = CReportingFixture;

TEST_F(ErrorReporterTest, UnreachableServiceLeavesReportingOff) {
    SetWebServiceHosts({"127.0.0.1", (uint16_t)std::stoi(CHttpServer::UnusedHostPort().substr(10))});
    const auto start = std::chrono::steady_clock::now();
    ErrorReporter.LoadSettings();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_FALSE(ErrorReporter.IsEnabled());
}

TEST_F(ErrorReporterTest, WhileOffEveryReportAnswersTrueAndNothingIsSent) {
    LoadSettings("bad");
    ASSERT_FALSE(ErrorReporter.IsEnabled());
    const int32_t counter = ErrorReporter.GetReportCounter();
    // True here does not mean sent. Callers see no failure while reporting is off, not even for an
    // unknown category, which is refused once reporting is on.
    EXPECT_TRUE(ErrorReporter.ReportEvent("GameOp", "x", 0));
    EXPECT_TRUE(ErrorReporter.ReportEventNow("GameOp", "x", 0));
    EXPECT_TRUE(ErrorReporter.ReportEvent("NoSuchCategory", "x", 0));
    EXPECT_EQ(ErrorReporter.GetReportCounter(), counter);
    EXPECT_TRUE(Reports().empty());
}

// The 34 ones also turn on the switch for start-up and shutdown only. ReportEvent then refuses
// each category, while ReportEventNow still sends.
TEST_F(ErrorReporterTest, AllOnesStopsQueuedReportsButNotImmediateOnes) {
    LoadSettings(std::string(34, '1'));
    for (int i = 0; i < ErrorReporter_c_iNumCategories; ++i) {
        EXPECT_FALSE(ErrorReporter.ReportEvent(ErrorReporter_c_aszCategories[i], "q", 0));
        EXPECT_TRUE(ErrorReporter.ReportEventNow(ErrorReporter_c_aszCategories[i], "n", 0));
    }
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), (size_t)ErrorReporter_c_iNumCategories);
    for (int i = 0; i < ErrorReporter_c_iNumCategories; ++i) {
        // Immediate reports are sent one after another, so they arrive in the order of the table.
        EXPECT_EQ(Field(reports[(size_t)i], "errorModule"), ErrorReporter_c_aszCategories[i]);
        EXPECT_EQ(Field(reports[(size_t)i], "errorText"), "n");
    }
}

TEST_F(ErrorReporterTest, CategoryNamesMatchExactly) {
    // The start-up switch is off, so the refusal of the queued report below can only come from the
    // name.
    LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
    ASSERT_TRUE(ErrorReporter.IsCategoryEnabled("Login"));
    EXPECT_FALSE(ErrorReporter.IsCategoryEnabled("LogIn"));
    const int32_t counter = ErrorReporter.GetReportCounter();
    EXPECT_FALSE(ErrorReporter.ReportEventNow("LogIn", "x", 0));
    EXPECT_FALSE(ErrorReporter.ReportEvent("LogIn", "x", 0));
    EXPECT_FALSE(ErrorReporter.ReportEventNow("", "x", 0));
    // A refused report does not use up a number.
    EXPECT_EQ(ErrorReporter.GetReportCounter(), counter);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ErrorReporterTest, ImmediateReportKeepsTheWholeText) {
    LoadSettings(AllOnExcept({}));
    std::string text;
    // The assertion tests see their text cut at 244 characters; these 300 have to arrive whole.
    for (int i = 0; i < 300; ++i) text += (char)('a' + i % 26);
    ASSERT_TRUE(ErrorReporter.ReportEventNow("Startup", text, 0));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorText"), text);
}

TEST_F(ErrorReporterTest, InGameModeOneNothingIsFetchedOrPosted) {
    m_Identity.iGameMode = 1;
    // If this reply were fetched, "Success" would read on below, so its being off shows that the
    // reply was not used.
    m_Server.SetReply(c_szSettingsPath, {200, std::string(34, '1')});
    ErrorReporter.LoadSettings();
    // Reporting is on with an empty reply: only "Publisher" reads on.
    EXPECT_TRUE(ErrorReporter.IsEnabled());
    EXPECT_TRUE(ErrorReporter.IsCategoryEnabled("Publisher"));
    EXPECT_FALSE(ErrorReporter.IsCategoryEnabled("Success"));
    const int32_t counter = ErrorReporter.GetReportCounter();
    EXPECT_TRUE(ErrorReporter.ReportEvent("Publisher", "queued", 0));
    EXPECT_TRUE(ErrorReporter.ReportEventNow("Publisher", "now", 0));
    // Both reports take a number and answer true although nothing goes out.
    EXPECT_EQ(ErrorReporter.GetReportCounter(), counter + 2);
    // Counts requests of any kind, settings fetches as well as reports.
    EXPECT_EQ(m_Server.RequestCount(), 0u);
}

TEST_F(ErrorReporterTest, ImmediateReportToDeadServerEndsWithinTheTimeout) {
    LoadSettings(AllOnExcept({}));
    // Set after the settings are loaded, so that only the report meets the hanging server.
    m_Server.SetDefaultReply(Hanging());
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ErrorReporter.ReportEventNow("Startup", "hung", 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    // The request did reach the server; the false above comes from the missing answer.
    EXPECT_EQ(Reports().size(), 1u);

    // The second half uses a port where nothing listens, so here the connection itself fails.
    SetWebServiceHosts({"127.0.0.1", (uint16_t)std::stoi(CHttpServer::UnusedHostPort().substr(10))});
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ErrorReporter.ReportEventNow("Startup", "unreachable", 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

// A port of 0 leaves the port out of the address, and an empty host becomes localhost.
TEST_F(ErrorReporterTest, BaseUrlNamesTheReportingServer) {
    SetWebServiceHosts({"reports.example", 0});
    EXPECT_EQ(GetReportingBaseURL(), "http://reports.example/vardo5/playdat/");
    SetWebServiceHosts({"127.0.0.1", 8080});
    EXPECT_EQ(GetReportingBaseURL(), "http://127.0.0.1:8080/vardo5/playdat/");
    SetWebServiceHosts({});
    EXPECT_EQ(GetReportingBaseURL(), "http://localhost/vardo5/playdat/");
}

TEST_F(ErrorReporterTest, ServerStatusSettingsRoundTrip) {
    // A reporter of its own, so the global one keeps its status settings.
    CErrorReporter reporter;
    EXPECT_EQ(reporter.GetServerStatusMessageHost(), u"");
    reporter.SetServerStatusMessageHost(u"status.example");
    reporter.SetServerStatusMessagePath(u"/status/message.txt");
    EXPECT_EQ(reporter.GetServerStatusMessageHost(), u"status.example");
    // The path was set as UTF-16 and is read back here as a narrow string.
    EXPECT_EQ(reporter.GetServerStatusMessagePathText(), "/status/message.txt");
}

} // namespace
