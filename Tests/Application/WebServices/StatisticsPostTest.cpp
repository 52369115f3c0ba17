/*
 * Checks the two statistics posts, connection quality and master client performance, from the
 * queueing call to the request the test server receives. The first test compares the complete
 * query strings. The parameterized test varies settings and user id, then checks which posts are
 * made. Settings have to be loaded before anything is queued, because they decide whether a record
 * is posted. Posts go through the thread pool, so the tests wait for the server before reading
 * requests.
 */
#include "Application/WebServices/WebClient.h"

#include "Application/Reporting/ReportingFixture.h"

using namespace ReportingTest;

namespace {

constexpr const char* c_szQualityPath = "/vardo5/playdat/ConnectionQualityLogger.php";
constexpr const char* c_szMasterPath = "/vardo5/playdat/MasterClientPerformance.php";
constexpr int c_iMasterClient = 12;
constexpr int c_iConnectionQuality = 20;

SConnectionQualityDetails QualityDetails() {
    SConnectionQualityDetails d;
    // Above the signed 32-bit maximum of 2147483647; formatted as a signed number it would come
    // out as -294967295.
    d.m_uiGameId = 4000000001u;
    d.m_uiClientId = 4711;
    d.m_uiHostId = 815;
    d.m_uiPingFrequency = 50;
    d.m_uiMinPing = 20;
    d.m_uiMaxPing = 180;
    d.m_uiAveragePing = 64;
    d.m_fPingStandardDeviation = 1.25f;
    d.m_uiNumRewinds = 17;
    d.m_uiMaxRewind = 4;
    d.m_uiAverageRewind = 2;
    d.m_uiTimeSpentPlaying = 600;
    d.m_fTimeSpentRewinding = 0.5f;
    d.m_fMinCoreUpdateTime = 0.001f;
    // Has more than three decimals, so the query shows rounding: 12.3456 is expected as 12.346.
    d.m_fMaxCoreUpdateTime = 12.3456f;
    d.m_fAverageCoreUpdateTime = 3.0f;
    d.m_uiNumLateJoins = 2;
    d.m_bIsDedicatedServer = true;
    return d;
}

// The record holds no player id or country. The playerID and countryCode expected in the query
// come from elsewhere, the id from the identity that the gate test changes.
SMasterClientPerformanceData MasterData() {
    SMasterClientPerformanceData d;
    d.m_uiCommandsRequested = 120;
    d.m_uiCommandsTimedOut = 3;
    d.m_uiCommandsNotHandled = 1;
    d.m_uiDuplicates = 0;
    d.m_uiReceivedButNotSent = 2;
    d.m_uiLargestRoundTrip = 900;
    d.m_uiAverageRoundTrip = 85;
    d.m_uiShortestRoundTrip = 11;
    return d;
}

class StatisticsPostTest : public CReportingFixture {
protected:
    void SetUp() override {
        CReportingFixture::SetUp();
        CFsThreadPool::Instance().Init();
    }
};

TEST_F(StatisticsPostTest, PostsCarryTheRecordsFieldsInOrder) {
    LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
    QueueRecordConnectionQuality(QualityDetails());
    QueueRecordMasterClientPerformanceData(MasterData());
    // Three requests: the settings fetch and one for each record.
    ASSERT_TRUE(m_Server.WaitForRequests(3, 5000));
    // Selecting by path keeps the test independent of which pooled post arrives first.
    const auto quality = m_Server.RequestsTo(c_szQualityPath);
    ASSERT_EQ(quality.size(), 1u);
    // Floats carry exactly three decimals and their point is escaped, so 1.25 becomes 1%2e250. The
    // boolean is sent as 1, and numLateJoins comes last, after countryCode.
    EXPECT_EQ(quality[0].strQuery,
              "VersionNumber=1%2e7&gameID=4000000001&clientID=4711&hostID=815&pingFreq=50&minPing=20&maxPing=180"
              "&avPing=64&standardDev=1%2e250&numRewinds=17&maxRewind=4&avRewind=2&timeSpentPlaying=600"
              "&timeSpentRewinding=0%2e500&minCoreUpdateTime=0%2e001&maxCoreUpdateTime=12%2e346"
              "&avCoreUpdateTime=3%2e000&isDedicatedServer=1&countryCode=DE&numLateJoins=2");
    const auto master = m_Server.RequestsTo(c_szMasterPath);
    ASSERT_EQ(master.size(), 1u);
    EXPECT_EQ(master[0].strQuery,
              "playerID=4711&countryCode=DE&numCommandsRequested=120&numTimedOut=3&numNotHandled=1&numDuplicates=0"
              "&numReceivedButNotSent=2&largestRoundTrip=900&averageRoundTrip=85&shortestRoundTrip=11");
}

struct SGateCase {
    const char* szName;
    std::string strSettings; // empty: reporting never came on
    int32_t iUserId;
    bool bQualityPosted;
    bool bMasterPosted;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SGateCase& c, std::ostream* out) { *out << c.szName; }

class StatisticsGateTest : public StatisticsPostTest, public testing::WithParamInterface<SGateCase> {};

TEST_P(StatisticsGateTest, PostsOnlyWhenTheirSwitchAllows) {
    const SGateCase& c = GetParam();
    if (c.strSettings.empty())
        ErrorReporter.LoadSettings(); // nothing served: the fetch fails
    else
        LoadSettings(c.strSettings);
    m_Identity.iUserId = c.iUserId;
    const size_t before = m_Server.RequestCount();
    // Taken after the settings are loaded and before queueing, so the difference counts only the
    // two calls below.
    const int32_t attempts = CFsThreadPool::Instance().GetAttempts();
    QueueRecordConnectionQuality(QualityDetails());
    QueueRecordMasterClientPerformanceData(MasterData());
    const int expected = (c.bQualityPosted ? 1 : 0) + (c.bMasterPosted ? 1 : 0);
    // Nothing gated off even reaches the pool.
    EXPECT_EQ(CFsThreadPool::Instance().GetAttempts(), attempts + expected);
    // When nothing is expected this count is already reached and the wait proves little; the
    // attempts check above is what covers those cases.
    ASSERT_TRUE(m_Server.WaitForRequests(before + (size_t)expected, 5000));
    EXPECT_EQ(m_Server.RequestsTo(c_szQualityPath).size(), c.bQualityPosted ? 1u : 0u);
    EXPECT_EQ(m_Server.RequestsTo(c_szMasterPath).size(), c.bMasterPosted ? 1u : 0u);
}

// With c_iOnlyLogStartupAndShutdown on, neither record is posted, so the other rows that load
// settings switch it off. The user id rows mark the boundary: -1 blocks both posts, while 0 counts
// as a valid user.
const SGateCase c_aGateCases[] = {
    {"BothOn", AllOnExcept({c_iOnlyLogStartupAndShutdown}), 4711, true, true},
    {"OnlyStartupAndShutdown", AllOnExcept({}), 4711, false, false},
    {"QualityOnly", AllOnExcept({c_iOnlyLogStartupAndShutdown, c_iMasterClient}), 4711, true, false},
    {"MasterOnly", AllOnExcept({c_iOnlyLogStartupAndShutdown, c_iConnectionQuality}), 4711, false, true},
    {"NobodyLoggedIn", AllOnExcept({c_iOnlyLogStartupAndShutdown}), -1, false, false},
    {"UserIdZero", AllOnExcept({c_iOnlyLogStartupAndShutdown}), 0, true, true},
    {"ReportingOff", "", 4711, false, false},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// szName must keep to that.
INSTANTIATE_TEST_SUITE_P(Switches, StatisticsGateTest, testing::ValuesIn(c_aGateCases),
                         [](const testing::TestParamInfo<SGateCase>& info) { return info.param.szName; });

} // namespace
