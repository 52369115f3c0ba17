// The database object without a server: connection failures, the retry
// rule and which texts may be run again.
#include "Application/Database/Database.h"
#include "Application/Logging/ProcessLog.h"
#include "Application/Utilities/StatsRegistry.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port on 127.0.0.1 that is bound but never listens: connections are refused.
class CClosedPort {
public:
    // The port is left at 0 in the address, so the system picks a free one and getsockname reads
    // it back. If a step fails, Port() stays 0, which a test can check. The socket stays bound for
    // the object's lifetime, so no other program can take the port and answer on it.
    CClosedPort() {
        m_iSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (m_iSocket >= 0 && bind(m_iSocket, (sockaddr*)&a, sizeof(a)) == 0 &&
            getsockname(m_iSocket, (sockaddr*)&a, &len) == 0)
            m_iPort = ntohs(a.sin_port);
    }
    ~CClosedPort() {
        if (m_iSocket >= 0) close(m_iSocket);
    }
    int Port() const { return m_iPort; }

private:
    int m_iSocket = -1;
    int m_iPort = 0;
};

// Counts from one position past each hit, so overlapping matches count too. An empty log gives 0.
size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// An unusual text, so finding it in the log can only mean that the password was written there.
constexpr const char* c_szSecret = "s3cr3t-Pa55word";

TEST(DatabaseTest, UnreachableServerFailsAfterThreeAttemptsWithoutLoggingTheSecret) {
    CClosedPort port;
    ASSERT_NE(port.Port(), 0);
    // Three attempts with a 40 ms sleep after each give the lower bound of 120 ms checked below.
    // The delay is static and stays set for later objects.
    CDatabase::SetConnectRetryDelay(40);
    CDatabase db;
    SDatabaseSettings settings;
    settings.Set("127.0.0.1", port.Port(), "logging", "replay_upload", c_szSecret);
    db.SetSettings(settings);

    EXPECT_FALSE(db.LastQuerySucceeded()) << "a fresh object has run nothing";
    // The process log grows over the whole run, so only the part after this mark belongs to the
    // connection attempts.
    size_t mark = ProcessLogGetText().size();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(db.Initialize());
    auto elapsed = std::chrono::steady_clock::now() - start;
    std::string log = ProcessLogGetText().substr(mark);

    EXPECT_EQ(CountOf(log, "[Database] (Connect) Connecting to 127.0.0.1"), 3u);
    EXPECT_EQ(CountOf(log, "[Database] (Connect) Can't connect to database"), 3u);
    EXPECT_EQ(CountOf(log, "[Database] (Initialize) Can't connect to the MySQL server"), 1u);
    // A sleep follows every attempt, the last one too.
    EXPECT_GE(elapsed, std::chrono::milliseconds(120));
    EXPECT_LT(elapsed, std::chrono::seconds(10));
    EXPECT_NE(db.GetLastError().find("127.0.0.1"), std::string::npos) << db.GetLastError();
    EXPECT_EQ(db.Handle(), nullptr);

    // Without a connection a query reconnects once and fails.
    CStatsEntry* reconnects = CDatabase::GetStats(CDatabase::Stats_Reconnects);
    CStatsEntry* reconnectFails = CDatabase::GetStats(CDatabase::Stats_ReconnectFails);
    CStatsEntry* queryFails = CDatabase::GetStats(CDatabase::Stats_QueryFails);
    ASSERT_TRUE(reconnects && reconnectFails && queryFails);
    // The counters are shared by all CDatabase objects, so the checks compare with these starting
    // values and not with fixed numbers.
    int r0 = reconnects->GetCount(), f0 = reconnectFails->GetCount(), q0 = queryFails->GetCount();
    const char* text = "SELECT 1";
    // 8 is the length of "SELECT 1" without its terminator.
    EXPECT_EQ(db.Query(text, 8, true), nullptr);
    EXPECT_FALSE(db.LastQuerySucceeded());
    EXPECT_EQ(reconnects->GetCount(), r0 + 1);
    EXPECT_EQ(reconnectFails->GetCount(), f0 + 1);
    EXPECT_EQ(queryFails->GetCount(), q0) << "a lost connection is not a failed query";

    // Searches the whole log and not just the part after the mark, so the reconnect made by the
    // query is covered as well.
    EXPECT_EQ(ProcessLogGetText().find(c_szSecret), std::string::npos);
}

TEST(DatabaseTest, StatisticsEntriesAreRegisteredOnce) {
    // Taken before the object below exists, so the later comparison shows that connecting does not
    // register a second set of entries.
    CStatsEntry* first[CDatabase::Stats_Count];
    for (int i = 0; i < CDatabase::Stats_Count; ++i) first[i] = CDatabase::GetStats((CDatabase::EStats)i);
    CDatabase db;
    CClosedPort port;
    SDatabaseSettings settings;
    settings.Set("127.0.0.1", port.Port(), "x", "y", "z");
    db.SetSettings(settings);
    // With no delay the three refused attempts finish almost at once.
    CDatabase::SetConnectRetryDelay(0);
    // This fails because the port refuses connections. The result does not matter here; the call
    // only has to go through the connection code.
    db.Initialize();
    // One name for each EStats value, in enum order. The loop runs to Stats_Count, so a new value
    // needs its name here or the loop reads past the array.
    const char* names[] = {"SELECT queries", "other queries", "Database reconnects", "Database reconnect fails",
                           "Database query fails"};
    for (int i = 0; i < CDatabase::Stats_Count; ++i) {
        ASSERT_NE(first[i], nullptr);
        EXPECT_EQ(CDatabase::GetStats((CDatabase::EStats)i), first[i]);
        EXPECT_STREQ(first[i]->GetName(), names[i]);
    }
}

// Leading blanks and letter case are ignored, but the first word must match in full: "desc t" may
// be repeated, while "SELECTED" and "SEL" may not. Anything not recognised counts as a change, so
// a lost connection cannot make it run twice.
TEST(DatabaseTest, OnlyTextsThatCannotChangeDataAreRepeatable) {
    struct SCase {
        const char* text;
        bool repeatable;
    } cases[] = {
        {"SELECT 1", true},
        {"  select * from t", true},
        {"\n\tShow tables", true},
        {"DESCRIBE t", true},
        {"desc t", true},
        {"EXPLAIN SELECT 1", true},
        {"INSERT INTO t VALUES (1)", false},
        {"UPDATE t SET a = 1", false},
        {"DELETE FROM t", false},
        {"CALL p()", false},
        {"SELECTED", false},
        {"SHOWER", false},
        {"", false},
        {"SEL", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsRepeatableQuery(c.text, (uint32_t)strlen(c.text)), c.repeatable) << "'" << c.text << "'";
    // Only the given length counts.
    EXPECT_FALSE(IsRepeatableQuery("SELECT", 3));
    // Null with length 0 is a valid call and answers false.
    EXPECT_FALSE(IsRepeatableQuery(nullptr, 0));
}

// The 100 letters of the host are cut to 63 and the 200 of the password to 127, and both must
// still be terminated to be read back as strings. A null user name becomes an empty one.
TEST(DatabaseTest, SettingsAreCutToTheirFields) {
    SDatabaseSettings s;
    std::string longHost(100, 'h'), longPassword(200, 'p');
    s.Set(longHost.c_str(), 3307, "db", nullptr, longPassword.c_str());
    EXPECT_EQ(std::string(s.m_szHost), std::string(63, 'h'));
    EXPECT_EQ(s.m_iPort, 3307);
    EXPECT_STREQ(s.m_szUserName, "");
    EXPECT_EQ(std::string(s.m_szPassword), std::string(127, 'p'));
}

} // namespace
