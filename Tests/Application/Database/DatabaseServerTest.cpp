// The database object against a real server. Every test program starts its
// own server once, so related checks share a test body.
#include "Application/Database/Database.h"
#include "Application/Logging/ProcessLog.h"
#include "Application/Utilities/StatsRegistry.h"
#include "TestSupport/MariaDbServer.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using TestSupport::CMariaDbServer;

size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class DatabaseServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pServer = CMariaDbServer::Shared();
        ASSERT_NE(m_pServer, nullptr) << CMariaDbServer::StartError();
        CDatabase::SetLogQueryTexts(true);
        DropTables();
    }
    void TearDown() override {
        if (m_pServer) DropTables();
    }
    // The server lasts the program: what the cases make goes again.
    void DropTables() {
        const std::string db = CMariaDbServer::c_szTestDatabase;
        for (const std::string& sql : {"DROP TABLE IF EXISTS " + db + ".t, " + db + ".u",
                                       "DROP PROCEDURE IF EXISTS " + db + ".two_results",
                                       "DROP PROCEDURE IF EXISTS " + db + ".second_fails"}) {
            std::string error;
            ASSERT_TRUE(m_pServer->AdminExecute(sql, &error)) << error;
        }
    }

    void Open(CDatabase& db, const SDatabaseTimeouts& timeouts = {}) {
        SDatabaseSettings s;
        s.Set(CMariaDbServer::c_szHost, m_pServer->Port(), CMariaDbServer::c_szTestDatabase,
              CMariaDbServer::c_szTestUser, m_pServer->TestPassword().c_str());
        db.SetSettings(s);
        db.SetTimeouts(timeouts);
        ASSERT_TRUE(db.Initialize()) << db.GetLastError();
    }

    static MYSQL_RES* Run(CDatabase& db, const std::string& text) {
        return db.Query(text.data(), (uint32_t)text.size(), true);
    }

    static int Count(CDatabase::EStats which) { return CDatabase::GetStats(which)->GetCount(); }

    std::string Admin(const std::string& sql) { return m_pServer->AdminValue(sql); }

    void Kill(CDatabase& db) {
        unsigned long id = mysql_thread_id(db.Handle());
        std::string error;
        ASSERT_TRUE(m_pServer->AdminExecute("KILL CONNECTION " + std::to_string(id), &error)) << error;
    }

    CMariaDbServer* m_pServer = nullptr;
};

TEST_F(DatabaseServerTest, QueriesAreCountedByKindAndEveryResultIsChecked) {
    CDatabase db;
    Open(db);
    ASSERT_EQ(Run(db, "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(8) NOT NULL)"), nullptr);
    ASSERT_TRUE(db.LastQuerySucceeded()) << db.GetLastError();

    // The connection speaks utf8mb4 in every direction.
    MYSQL_RES* r = Run(db, "SELECT @@character_set_client, @@character_set_connection, @@character_set_results");
    ASSERT_NE(r, nullptr);
    MYSQL_ROW row = mysql_fetch_row(r);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(row[i], "utf8mb4");

    // Statistics per statement kind: only an upper-case "SELE" is a select.
    int selects = Count(CDatabase::Stats_SelectQueries), others = Count(CDatabase::Stats_OtherQueries);
    EXPECT_NE(Run(db, "SELECT 1"), nullptr);
    EXPECT_NE(Run(db, "select 1"), nullptr);
    EXPECT_EQ(Run(db, "INSERT INTO t (v) VALUES ('a'), ('b')"), nullptr);
    EXPECT_TRUE(db.LastQuerySucceeded());
    EXPECT_EQ(db.GetAffectedRows(), 2u);
    EXPECT_EQ(db.GetInsertId(), 1u);
    EXPECT_EQ(Count(CDatabase::Stats_SelectQueries), selects + 1);
    EXPECT_EQ(Count(CDatabase::Stats_OtherQueries), others + 2);

    r = Run(db, "SELECT v FROM t ORDER BY id");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(mysql_num_rows(r), 2u);
    EXPECT_STREQ(mysql_fetch_row(r)[0], "a");
    EXPECT_STREQ(mysql_fetch_row(r)[0], "b");

    // Several statements in one text are refused by the server as a whole.
    int fails = Count(CDatabase::Stats_QueryFails);
    size_t mark = ProcessLogGetText().size();
    EXPECT_EQ(Run(db, "INSERT INTO t (v) VALUES ('c'); DROP TABLE t"), nullptr);
    EXPECT_FALSE(db.LastQuerySucceeded());
    EXPECT_NE(db.GetLastError().find("SQL syntax"), std::string::npos) << db.GetLastError();
    EXPECT_EQ(Count(CDatabase::Stats_QueryFails), fails + 1);
    EXPECT_EQ(CountOf(ProcessLogGetText().substr(mark), "[Database] QUERY FAILED - "), 1u);
    EXPECT_EQ(Admin("SELECT COUNT(*) FROM zentro_test.t"), "2");

    // A procedure answers several results: the last result set stays.
    std::string error;
    ASSERT_TRUE(m_pServer->AdminExecute("DELIMITER //\nCREATE PROCEDURE zentro_test.two_results() BEGIN "
                                        "SELECT 'first'; SELECT 'second', 'x'; END//",
                                        &error))
        << error;
    r = Run(db, "CALL two_results()");
    ASSERT_NE(r, nullptr) << db.GetLastError();
    EXPECT_TRUE(db.LastQuerySucceeded());
    EXPECT_EQ(mysql_num_fields(r), 2u);
    EXPECT_STREQ(mysql_fetch_row(r)[0], "second");
    // ... and the connection is back in step for the next text.
    EXPECT_NE(Run(db, "SELECT 2"), nullptr);
    EXPECT_TRUE(db.LastQuerySucceeded());

    // An error in a later result fails the whole query.
    ASSERT_TRUE(m_pServer->AdminExecute("DELIMITER //\nCREATE PROCEDURE zentro_test.second_fails() BEGIN "
                                        "SELECT 'first'; "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'second part failed'; END//",
                                        &error))
        << error;
    fails = Count(CDatabase::Stats_QueryFails);
    EXPECT_EQ(Run(db, "CALL second_fails()"), nullptr);
    EXPECT_FALSE(db.LastQuerySucceeded());
    EXPECT_EQ(db.GetLastError(), "second part failed");
    EXPECT_EQ(Count(CDatabase::Stats_QueryFails), fails + 1);
    EXPECT_NE(Run(db, "SELECT 3"), nullptr);
    EXPECT_TRUE(db.LastQuerySucceeded()) << db.GetLastError();

    // A missing table: one run, one failure line, no reconnect.
    int reconnects = Count(CDatabase::Stats_Reconnects);
    fails = Count(CDatabase::Stats_QueryFails);
    mark = ProcessLogGetText().size();
    EXPECT_EQ(Run(db, "SELECT * FROM no_such_table"), nullptr);
    EXPECT_FALSE(db.LastQuerySucceeded());
    std::string log = ProcessLogGetText().substr(mark);
    EXPECT_EQ(CountOf(log, "QUERY - SELECT * FROM no_such_table"), 1u);
    EXPECT_EQ(CountOf(log, "[Database] QUERY FAILED - Table 'zentro_test.no_such_table' doesn't exist"), 1u) << log;
    EXPECT_EQ(Count(CDatabase::Stats_QueryFails), fails + 1);
    EXPECT_EQ(Count(CDatabase::Stats_Reconnects), reconnects);

    // Warnings are written to the process log.
    mark = ProcessLogGetText().size();
    EXPECT_NE(Run(db, "SELECT CAST('12abc' AS SIGNED)"), nullptr);
    EXPECT_NE(ProcessLogGetText().substr(mark).find("Warning: Truncated incorrect INTEGER value: '12abc'"),
              std::string::npos)
        << ProcessLogGetText().substr(mark);

    // Query texts are logged until switched off.
    mark = ProcessLogGetText().size();
    CDatabase::SetLogQueryTexts(false);
    EXPECT_NE(Run(db, "SELECT 'quiet'"), nullptr);
    CDatabase::SetLogQueryTexts(true);
    EXPECT_EQ(ProcessLogGetText().find("SELECT 'quiet'", mark), std::string::npos);
    EXPECT_NE(ProcessLogGetText().find("QUERY - SELECT 1 ("), std::string::npos);

    EXPECT_EQ(ProcessLogGetText().find(m_pServer->TestPassword()), std::string::npos);
}

TEST_F(DatabaseServerTest, LostConnectionReconnectsButNeverRunsAChangeTwice) {
    CDatabase db;
    Open(db);
    ASSERT_EQ(Run(db, "CREATE TABLE u (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(8) NOT NULL)"), nullptr);
    ASSERT_TRUE(db.LastQuerySucceeded()) << db.GetLastError();

    // Killed from a second session: the insert is not repeated blindly, the
    // object reconnects and the next insert goes through once.
    int reconnects = Count(CDatabase::Stats_Reconnects);
    Kill(db);
    EXPECT_EQ(Run(db, "INSERT INTO u (v) VALUES ('once')"), nullptr);
    EXPECT_FALSE(db.LastQuerySucceeded());
    EXPECT_EQ(Count(CDatabase::Stats_Reconnects), reconnects + 1);
    EXPECT_EQ(Admin("SELECT COUNT(*) FROM zentro_test.u WHERE v = 'once'"), "0");
    EXPECT_EQ(Run(db, "INSERT INTO u (v) VALUES ('next')"), nullptr);
    EXPECT_TRUE(db.LastQuerySucceeded()) << db.GetLastError();
    EXPECT_EQ(Admin("SELECT COUNT(*) FROM zentro_test.u"), "1");

    // A select is simply run again on the new connection.
    Kill(db);
    MYSQL_RES* r = Run(db, "SELECT COUNT(*) FROM u");
    ASSERT_NE(r, nullptr) << db.GetLastError();
    EXPECT_TRUE(db.LastQuerySucceeded());
    EXPECT_STREQ(mysql_fetch_row(r)[0], "1");
    EXPECT_EQ(Count(CDatabase::Stats_Reconnects), reconnects + 2);

    // The reply is lost after the server has started the insert (the read
    // time-out runs out first): the row must be written once, not three times.
    CDatabase slow;
    SDatabaseTimeouts t;
    t.m_uiReadSeconds = 1;
    Open(slow, t);
    EXPECT_EQ(Run(slow, "INSERT INTO u (v) SELECT 'slow' FROM DUAL WHERE SLEEP(2) = 0"), nullptr);
    EXPECT_FALSE(slow.LastQuerySucceeded());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Admin("SELECT COUNT(*) FROM information_schema.processlist WHERE info LIKE 'INSERT INTO u%'") != "0" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Admin("SELECT COUNT(*) FROM zentro_test.u WHERE v = 'slow'"), "1");

    // A select that loses its reply every time is run three times, then given up.
    size_t mark = ProcessLogGetText().size();
    reconnects = Count(CDatabase::Stats_Reconnects);
    EXPECT_EQ(Run(slow, "SELECT SLEEP(3)"), nullptr);
    EXPECT_FALSE(slow.LastQuerySucceeded());
    std::string log = ProcessLogGetText().substr(mark);
    EXPECT_EQ(CountOf(log, "QUERY - SELECT SLEEP(3)"), 3u) << log;
    EXPECT_EQ(CountOf(log, "[Database] LOST CONNECTION - "), 3u);
    EXPECT_EQ(Count(CDatabase::Stats_Reconnects), reconnects + 3);
}

} // namespace
