// The replay upload's refusals and failures, without a database server.
#include "Application/Database/Database.h"
#include "Application/Logging/ProcessLog.h"
#include "Application/ReplayUpload/StoreReplayOnServer.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "ReplayReports.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using ReplayUploadTest::CReportRecorder;
using ReplayUploadTest::Texts;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The request only points at the bytes, so the vector passed in has to outlive the request and any
// job made from it.
SReplayUploadRequest Request(const std::vector<uint8_t>& data) {
    SReplayUploadRequest r;
    r.iPlayerId = 42;
    r.uiGameId = 7;
    r.uiMatchId = 1;
    r.strDescription = "d";
    r.pData = data.data();
    r.uiDataSize = (uint32_t)data.size();
    return r;
}

// The limit is checked twice, by StoreReplayOnServer and by the job itself. The two checks report
// different texts, which shows which one refused.
TEST(ReplayUploadTest, SizeLimitsAreCheckedBeforeAndInTheJob) {
    CReportRecorder recorder;
    size_t mark = ProcessLogGetText().size();

    // One byte over the buffer: refused by the hand-over, nothing dispatched.
    std::vector<uint8_t> tooBig(StoreReplayOnServer_c_uiBufferSize + 1, 1);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(StoreReplayOnServer(Request(tooBig), finished));
    // A refusal sets the flag too, so whoever waits on it is not left waiting.
    EXPECT_TRUE(finished->load());
    EXPECT_THAT(Texts(recorder.Take()), ElementsAre("Play: Replay Data Too Big!"));

    // A job made with more than the buffer holds refuses to run by itself.
    finished->store(false);
    CStoreReplayOnServer job(Request(tooBig), finished);
    // The return value is 0 although nothing was uploaded; the failure shows only in the report.
    EXPECT_EQ(job.ThreadHandlerProc(), 0u);
    EXPECT_TRUE(finished->load());
    EXPECT_THAT(Texts(recorder.Take()),
                ElementsAre("Play: <CStoreReplayOnServer> Replay Data size bigger than buffer, aborting"));
    EXPECT_EQ(ProcessLogGetText().find("[Database]", mark), std::string::npos) << "no connection is tried";
}

TEST(ReplayUploadTest, NoDatabaseIsReportedAndTheJobStillFinishes) {
    CReportRecorder recorder;
    // Bound but not listening: every connection is refused.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so bind picks a free one and getsockname reads it back for the
    // settings.
    socklen_t len = sizeof(a);
    ASSERT_EQ(bind(s, (sockaddr*)&a, sizeof(a)), 0);
    ASSERT_EQ(getsockname(s, (sockaddr*)&a, &len), 0);
    std::snprintf(ServiceSettings.m_szReplayDatabaseHostName, sizeof ServiceSettings.m_szReplayDatabaseHostName,
                  "127.0.0.1");
    ServiceSettings.m_iReplayDatabasePort = ntohs(a.sin_port);
    std::snprintf(ServiceSettings.m_szReplayDatabasePassword, sizeof ServiceSettings.m_szReplayDatabasePassword,
                  "never-logged");
    // No pause between connection attempts, which keeps the test short.
    CDatabase::SetConnectRetryDelay(0);

    // A replay that fills the buffer exactly is uploaded like any other.
    std::vector<uint8_t> data(StoreReplayOnServer_c_uiBufferSize, 5);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    CStoreReplayOnServer job(Request(data), finished);
    job.ThreadHandlerProc();
    EXPECT_TRUE(finished->load());
    std::vector<std::string> texts = Texts(recorder.Take());
    // Fatal, because both entries are indexed next. Two reports also mean that the size check let
    // the full buffer pass.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Play: Attempting to upload replay");
    // Only the start is compared, as the rest of the client library's message can vary with the
    // system and the port.
    EXPECT_THAT(texts[1], StartsWith("Play: <CStoreReplayOnServer> Failed to initialize database. Can't connect"));
    EXPECT_EQ(ProcessLogGetText().find("never-logged"), std::string::npos);
    EXPECT_TRUE(CDatabase::GetLogQueryTexts()) << "only a connected upload switches query logging off";
    // The socket is held until here so that no other program can take the port and answer on it.
    close(s);
}

TEST(ReplayUploadTest, ARefusedDispatchLeavesTheFlagSet) {
    CReportRecorder recorder;
    // The case depends on there being no pool: a pool left running by another test would accept
    // the job.
    ASSERT_FALSE(CFsThreadPool::Instance().HasPool());
    std::vector<uint8_t> data(10, 1);
    // Starts out set, as after an earlier upload. If the hand-over clears it before dispatching,
    // it has to set it again when the dispatch is refused.
    auto finished = std::make_shared<std::atomic<bool>>(true);
    EXPECT_FALSE(StoreReplayOnServer(Request(data), finished));
    EXPECT_TRUE(finished->load()) << "the operation would wait for a job that never runs";
}

} // namespace
