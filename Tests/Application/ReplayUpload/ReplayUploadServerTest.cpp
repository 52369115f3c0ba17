// Replay rows written into a real server and read back.
#include "Application/Database/Database.h"
#include "Application/Logging/ProcessLog.h"
#include "Application/ReplayUpload/StoreReplayOnServer.h"
#include "Application/Utilities/StatsRegistry.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "ReplayReports.h"
#include "TestSupport/MariaDbServer.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

using ReplayUploadTest::CReportRecorder;
using ReplayUploadTest::Texts;
using TestSupport::CMariaDbServer;
using ::testing::ElementsAre;

// Ends in a quote, a letter and one backslash. Put into the INSERT unescaped, they would break its
// string literal.
constexpr const char* c_szVersion = "1.0.17 'b\\";

// Points the upload's settings at the shared server before each test and supplies the version that
// is stored with each row.
class ReplayUploadServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pServer = CMariaDbServer::Shared();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_pServer without checking it.
        ASSERT_NE(m_pServer, nullptr) << CMariaDbServer::StartError();
        UseAccount(m_pServer->ReplayPassword());
        ReportingServices.UpdateVersion = [] { return std::string(c_szVersion); };
    }
    void TearDown() override { ReportingServices.UpdateVersion = nullptr; }

    // Resets first, so that whatever is not set here has its default and nothing is left from the
    // test before. Calling it again within a test switches the password for the next job.
    void UseAccount(const std::string& password) {
        ServiceSettings.ResetDefaults();
        std::snprintf(ServiceSettings.m_szReplayDatabaseHostName, sizeof ServiceSettings.m_szReplayDatabaseHostName,
                      "%s", CMariaDbServer::c_szHost);
        ServiceSettings.m_iReplayDatabasePort = m_pServer->Port();
        std::snprintf(ServiceSettings.m_szReplayDatabasePassword, sizeof ServiceSettings.m_szReplayDatabasePassword,
                      "%s", password.c_str());
    }

    CMariaDbServer* m_pServer = nullptr;
};

// What the connection's escaping adds: one backslash before each special byte.
uint32_t EscapedLength(const std::string& bytes) {
    // The four bytes a, quote, b, NUL hold two special ones and give 6. The octal 032 is byte 26,
    // Ctrl-Z.
    uint32_t n = (uint32_t)bytes.size();
    for (char c : bytes)
        if (c == 0 || c == '\n' || c == '\r' || c == '\\' || c == '\'' || c == '"' || c == '\032') ++n;
    return n;
}

// Uploads each case, then reads the new rows back through the admin connection and compares each
// column. The stored data is decompressed again, so compression, escaping and the insert are
// checked together.
TEST_F(ReplayUploadServerTest, RowsReadBackAndDecompressToTheReplay) {
    struct SCase {
        const char* name;
        std::vector<uint8_t> data;
        std::string description;
        bool throughPool;
    };
    std::vector<SCase> cases;
    {
        std::vector<uint8_t> repeating(200000);
        for (size_t i = 0; i < repeating.size(); ++i) repeating[i] = (uint8_t)(i % 97);
        cases.push_back({"compressible", repeating, "plain", false});
        std::mt19937 random(12345);
        // One byte under the size limit. Random bytes grow when compressed, so the output needs
        // more room than the input had. The fixed seed gives the same bytes on each run.
        std::vector<uint8_t> noise(StoreReplayOnServer_c_uiBufferSize - 1);
        for (uint8_t& b : noise) b = (uint8_t)random();
        cases.push_back({"incompressible", noise, "It's \"quoted\", with a \\ backslash and \\' both", false});
        // Each byte value appears twice, so the input contains all the bytes that need escaping.
        std::vector<uint8_t> every(512);
        for (size_t i = 0; i < every.size(); ++i) every[i] = (uint8_t)i;
        cases.push_back({"every byte", every, "M\xc3\xbcller \xe2\x9a\xbd line\nend\r'); DROP TABLE replay_files; --",
                         false});
        // Even without input the compressor writes something: the check below wants a non-empty
        // data column that decompresses to zero bytes.
        cases.push_back({"empty", {}, "", false});
        cases.push_back({"through the pool", repeating, "pool", true});
    }

    CReportRecorder recorder;
    // MAX is NULL on an empty table; COALESCE turns that into 0. Rows with a higher id are then
    // the ones written by this test.
    const std::string firstId = m_pServer->AdminValue("SELECT COALESCE(MAX(id), 0) FROM logging.replay_files");
    // Remembers where the log ends now, so the search below skips what earlier tests wrote.
    size_t mark = ProcessLogGetText().size();
    for (size_t i = 0; i < cases.size(); ++i) {
        const SCase& c = cases[i];
        SReplayUploadRequest r;
        // The numbers sit where a wrong column type would show: negative player ids, game ids
        // above 2147483647 and match ids at the top of 16 bits. Case 1 gets -4, 4000000001 and
        // 65534.
        r.iPlayerId = -3 - (int32_t)i;
        r.uiGameId = 4000000000u + (uint32_t)i;
        r.uiMatchId = (uint16_t)(65535 - i);
        r.bIsHost = i % 2 == 0;
        r.bIsOutOfSync = i % 2 == 1;
        r.strDescription = c.description;
        // The request points into the case's own bytes. The list is complete before this loop and
        // does not change again, so the pointer holds until the job is done.
        r.pData = c.data.data();
        r.uiDataSize = (uint32_t)c.data.size();
        r.iTimesLoggedIn = 100 + (int32_t)i;
        auto finished = std::make_shared<std::atomic<bool>>(false);
        if (c.throughPool) {
            CFsThreadPool::Instance().Init();
            ASSERT_TRUE(StoreReplayOnServer(r, finished));
            // The deadline turns a job that never finishes into a failed expectation below instead
            // of an endless wait.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!finished->load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            CFsThreadPool::Instance().Shutdown();
        } else {
            // Runs the job on the test's own thread, so it is over when the call returns.
            CStoreReplayOnServer job(r, finished);
            job.ThreadHandlerProc();
        }
        EXPECT_TRUE(finished->load()) << c.name;
        // Exactly one report means that no failure was reported. Take empties the list, so the
        // next case starts with none.
        EXPECT_THAT(Texts(recorder.Take()), ElementsAre("Play: Attempting to upload replay")) << c.name;
    }
    EXPECT_FALSE(CDatabase::GetLogQueryTexts());
    EXPECT_EQ(ProcessLogGetText().find("INSERT INTO replay_files", mark), std::string::npos)
        << "the replay is never written to the log";
    EXPECT_EQ(ProcessLogGetText().find(m_pServer->ReplayPassword()), std::string::npos);

    std::string error;
    // HEX carries arbitrary bytes through the text result. The uploads ran one after another, so
    // ordering by id gives the order of the cases.
    auto rows = m_pServer->AdminRows("SELECT player_id, game_id, match_id, is_oos, is_host, HEX(description), "
                                     "HEX(data), data_length, HEX(version), num_times_logged_in "
                                     "FROM logging.replay_files WHERE id > " + firstId + " ORDER BY id",
                                     &error);
    // Has to be fatal, because the loop indexes rows by case number.
    ASSERT_EQ(rows.size(), cases.size()) << error;
    for (size_t i = 0; i < cases.size(); ++i) {
        const SCase& c = cases[i];
        const std::vector<std::string>& row = rows[i];
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row[0], std::to_string(-3 - (int)i)) << c.name;
        EXPECT_EQ(row[1], std::to_string(4000000000u + i)) << c.name;
        EXPECT_EQ(row[2], std::to_string(65535 - i)) << c.name;
        EXPECT_EQ(row[3], i % 2 == 1 ? "1" : "0") << c.name;
        EXPECT_EQ(row[4], i % 2 == 0 ? "1" : "0") << c.name;
        EXPECT_EQ(TestSupport::FromHex(row[5]), c.description) << c.name;
        EXPECT_EQ(TestSupport::FromHex(row[8]), c_szVersion) << c.name;
        EXPECT_EQ(row[9], std::to_string(100 + i)) << c.name;

        std::string compressed = TestSupport::FromHex(row[6]);
        ASSERT_FALSE(compressed.empty()) << c.name;
        EXPECT_EQ(row[7], std::to_string(EscapedLength(compressed))) << c.name << ": the escaped length is stored";
        // One byte more than expected: output that is a byte too long shows up as a wrong length,
        // and the buffer is not empty for the empty case.
        std::vector<uint8_t> out(c.data.size() + 1);
        // Goes in as the room available and comes back as the number of bytes written.
        lzo_uint outLength = out.size();
        ASSERT_EQ(lzo1x_decompress_safe((const lzo_bytep)compressed.data(), compressed.size(), out.data(), &outLength,
                                        nullptr),
                  LZO_E_OK)
            << c.name;
        ASSERT_EQ(outLength, c.data.size()) << c.name;
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), out.begin())) << c.name;
    }
    // Case 1 is the noise.
    EXPECT_GT(TestSupport::FromHex(rows[1][6]).size(), cases[1].data.size()) << "noise does not compress";
}

// Makes the insert fail first and the connection second. Each time the job has to set its flag,
// report the failure once and leave the number of rows as it was.
TEST_F(ReplayUploadServerTest, FailuresAreReportedOnceAndNothingIsRetried) {
    std::vector<uint8_t> data(3000, 9);
    SReplayUploadRequest r;
    r.pData = data.data();
    r.uiDataSize = (uint32_t)data.size();
    r.strDescription = "x";
    CReportRecorder recorder;

    const std::string rowsBefore = m_pServer->AdminValue("SELECT COUNT(*) FROM logging.replay_files");
    ASSERT_FALSE(rowsBefore.empty());

    // The table is missing: one insert, one report.
    std::string error;
    ASSERT_TRUE(m_pServer->AdminExecute("RENAME TABLE logging.replay_files TO logging.replay_files_away", &error))
        << error;
    // The counters belong to the whole process, so only their change is compared.
    int fails = CDatabase::GetStats(CDatabase::Stats_QueryFails)->GetCount();
    int reconnects = CDatabase::GetStats(CDatabase::Stats_Reconnects)->GetCount();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    CStoreReplayOnServer(r, finished).ThreadHandlerProc();
    EXPECT_TRUE(finished->load());
    EXPECT_THAT(Texts(recorder.Take()),
                ElementsAre("Play: Attempting to upload replay",
                            "Play: <CStoreReplayOnServer> Q failed. Table 'logging.replay_files' doesn't exist"));
    // One more failed query and no more reconnects: the job gave up after its first try.
    EXPECT_EQ(CDatabase::GetStats(CDatabase::Stats_QueryFails)->GetCount(), fails + 1);
    EXPECT_EQ(CDatabase::GetStats(CDatabase::Stats_Reconnects)->GetCount(), reconnects);
    // Has to happen before the count below, and for the tests that follow, which need the table
    // under its own name.
    ASSERT_TRUE(m_pServer->AdminExecute("RENAME TABLE logging.replay_files_away TO logging.replay_files", &error))
        << error;
    EXPECT_EQ(m_pServer->AdminValue("SELECT COUNT(*) FROM logging.replay_files"), rowsBefore);

    // A wrong password: the connection fails, the password is not logged.
    CDatabase::SetConnectRetryDelay(0);
    // The prefix makes the password wrong and also gives the log search below a text to look for.
    UseAccount("wrong-" + m_pServer->ReplayPassword());
    // The flag is still set from the first job. Without clearing it, the check below would pass
    // even if the second job never set it.
    finished->store(false);
    CStoreReplayOnServer(r, finished).ThreadHandlerProc();
    EXPECT_TRUE(finished->load());
    EXPECT_THAT(Texts(recorder.Take()),
                ElementsAre("Play: Attempting to upload replay",
                            "Play: <CStoreReplayOnServer> Failed to initialize database. Access denied for user "
                            "'replay_upload'@'127.0.0.1' (using password: YES)"));
    EXPECT_EQ(ProcessLogGetText().find("wrong-"), std::string::npos);
    EXPECT_EQ(m_pServer->AdminValue("SELECT COUNT(*) FROM logging.replay_files"), rowsBefore);
}

} // namespace
