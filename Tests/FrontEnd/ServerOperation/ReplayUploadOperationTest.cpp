// The end of an online match through the earnings' and the replay's seams,
// as the match calls them: the registration and the replay offer run against
// the test master; an offer the server wants is written, handed to the
// upload job and reaches a real MariaDB server, one it does not want is not.
#include <cstdlib>

#include "../../Application/ReplayUpload/ReplayReports.h"
#include "Application/ReplayUpload/ReplayServicesFill.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "GameOperationsFixture.h"
#include "TestSupport/MariaDbServer.h"

using namespace OperationsTest;

namespace {

using TestSupport::CMariaDbServer;

constexpr uint32_t c_uGameID = 3141592u;

class ReplayUploadOperationTest : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        m_pDatabase = CMariaDbServer::Shared();
        ASSERT_NE(m_pDatabase, nullptr) << CMariaDbServer::StartError();
        ServiceSettings.ResetDefaults();
        std::snprintf(ServiceSettings.m_szReplayDatabaseHostName, sizeof ServiceSettings.m_szReplayDatabaseHostName,
                      "%s", CMariaDbServer::c_szHost);
        ServiceSettings.m_iReplayDatabasePort = m_pDatabase->Port();
        std::snprintf(ServiceSettings.m_szReplayDatabasePassword, sizeof ServiceSettings.m_szReplayDatabasePassword,
                      "%s", m_pDatabase->ReplayPassword().c_str());
        ::setenv("XDG_DATA_HOME", (m_Scratch / "data").c_str(), 1);
        ASSERT_TRUE(FsSystem.CreateAppDataFolder(AppDataFolderName().c_str()));
        ASSERT_TRUE(FsSystem.CreateAppDataFolder((AppDataFolderName() + u"/GameReplays").c_str()));
        FillReplayServices();
        ReplayServices.LocalPlayerID = [] { return 4242u; };
        ASSERT_TRUE(Replay.Init());
        CFsThreadPool::Instance().Init();
        // The shared server keeps earlier runs' rows: only later ones count.
        m_strFirstId = m_pDatabase->AdminValue("SELECT COALESCE(MAX(id), 0) FROM logging.replay_files");
    }
    void TearDown() override {
        CFsThreadPool::Instance().Shutdown();
        Replay.Release();
        ReplayServices = SReplayServices();
        ::unsetenv("XDG_DATA_HOME");
        OperationsFixture::TearDown();
    }
    // What the match's end asks: its earnings registered, then (this
    // machine hosted) its replay offered.
    void EndOnlineMatch(uint16_t matchId) {
        EarningsRegistration.Register(STrackingRecord(c_uGameID, matchId, c_iSession), 90, 1);
        Replay.GameID = c_uGameID;
        g_bWasHost = true;
        Replay.EndOfOnlineMatch(matchId);
    }
    // Frames (slow enough for the upload job) until nothing waits or runs.
    bool RunQueueEmpty() {
        for (int i = 0; i < 800; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            if (ServerOperation.CurrentType() == 0 && ServerOperation.QueuedCount() == 0) return true;
        }
        return false;
    }
    // A value of this test's rows of the match.
    std::string Value(const char* what, uint16_t matchId) {
        return m_pDatabase->AdminValue(std::string("SELECT ") + what + " FROM logging.replay_files WHERE id > " +
                                       m_strFirstId + " AND game_id = " + std::to_string(c_uGameID) +
                                       " AND match_id = " + std::to_string(matchId));
    }
    std::string Rows(uint16_t matchId) { return Value("COUNT(*)", matchId); }

    void Reply(uint8_t earnings) { m_Server.Services().SetOperationReply(187, 0, earnings, {}); }

    CMariaDbServer* m_pDatabase = nullptr;
    std::string m_strFirstId;
    TestSupport::ScratchDir m_Scratch;
};

} // namespace

TEST_F(ReplayUploadOperationTest, AWantedReplayReachesTheDatabase) {
    ReplayUploadTest::CReportRecorder recorder;
    Reply(28);
    m_Server.Services().SetOperationReply(243, 0, 34, {});
    EndOnlineMatch(11);
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{CSO::eType_RegisteringEarnings, CSO::eType_AskingUploadReplayFile}));
    std::vector<int32_t> started;
    for (int i = 0; i < 800 && (ServerOperation.CurrentType() != 0 || ServerOperation.QueuedCount() != 0); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const int32_t t = ServerOperation.CurrentType();
        if (t != 0 && (started.empty() || started.back() != t)) started.push_back(t);
    }
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    EXPECT_EQ(started, (std::vector<int32_t>{72, 73, 74}));
    EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"SetEarningsRegistered"});
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    ASSERT_EQ(m_Server.Requests(243).size(), 1u);
    // The offer: the game id, the match id and the host flag.
    const std::vector<uint8_t> offer = m_Server.Requests(243)[0];
    EXPECT_EQ(offer[6] | offer[7] << 8 | offer[8] << 16 | uint32_t(offer[9]) << 24, c_uGameID);
    EXPECT_EQ(offer[10] | offer[11] << 8, 11);
    EXPECT_EQ(offer[12], 1);
    EXPECT_EQ(Rows(11), "1");
    EXPECT_EQ(Value("player_id", 11), "4242");
}

TEST_F(ReplayUploadOperationTest, AnUnwantedReplayIsNotUploaded) {
    Reply(37);
    m_Server.Services().SetOperationReply(243, 0, 35, {});
    EndOnlineMatch(12);
    ASSERT_TRUE(RunQueueEmpty());
    EXPECT_EQ(m_Server.Requests(243).size(), 1u);
    EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"SetEarningsRegistered"});
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    EXPECT_EQ(Rows(12), "0");
}
