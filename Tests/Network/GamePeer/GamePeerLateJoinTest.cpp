// The late joiner's snapshot end to end in one process: the host answers the
// request with the record in blocks, one a frame, through the slot's window;
// the joiner decodes the batches, reassembles the packet and restores the
// record. The game peer plays both roles in turn, the batches carried by hand.
#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Game/Game.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/Game/Message/Message.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeer/GamePeerInstall.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Shared/Utilities/Crc32.h"
#include "Shared/Utilities/LittleEndian.h"
#include "TestSupport/CaptureLog.h"
#include "TestSupport/RecordingTransportPeer.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr Platform::SystemAddress c_Host{0x7F000001u, 6000};
constexpr Platform::SystemAddress c_Joiner{0x7F000001u, 6001};
constexpr uint32_t c_uiJoinerId = 101;
constexpr uint32_t c_uiGameId = 77;

SGamePeerAddress GP(Platform::SystemAddress a) { return {a.uAddress, a.uPort}; }

struct SReports {
    static inline std::vector<std::string> texts;
    static inline uint32_t now = 50000;
    static inline uint32_t localId = 0;
    static inline std::vector<Bytes> batches;
    static bool Has(const std::string& text) {
        for (const std::string& t : texts)
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
};

class GamePeerLateJoinTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_EQ(lzo_init(), LZO_E_OK);
        // The real block-transfer wiring; the clock, the reports, the
        // identity and the wire are the test's.
        InstallBlockTransfer();
        GamePeerNeighbours.SetSnapShotFrame = [](int32_t frame) { Game.SetSnapShotFrame(frame); };
        GamePeerNeighbours.OnJoinStateRecordApplied = [] { Game.OnJoinStateRecordApplied(); };
        SReports::texts.clear();
        SReports::batches.clear();
        SReports::now = 50000;
        const auto report = [](const char*, const char* text, int32_t) { SReports::texts.push_back(text); };
        GamePeerNeighbours.ReportEvent = report;
        BlockTransferServices.ReportEvent = report;
        GamePeerNeighbours.LocalPlayerID = [] { return SReports::localId; };
        GamePeerNeighbours.CurrentGameID = [] { return c_uiGameId; };
        GamePeerNeighbours.IsCurrentGameOnDedicatedServer = [] { return false; };
        GamePeerNeighbours.IsSpectating = [] { return false; };
        GamePeerNeighbours.IsDebugDisplayOn = [] { return false; };
        GamePeerServices.Now = [] { return SReports::now; };
        GamePeerServices.IsHost = [] { return GamePeer.IsHost() != 0; };
        GamePeerServices.GetCurrentFrame = [] { return FrameNumber; };
        GamePeerServices.IsGameEntered = [] { return true; };
        GamePeerServices.KickPeer = [](CRemotePeer& peer, int32_t r) { GamePeer.KickPeer(&peer, r); };
        GamePeerServices.Disconnect = [](int32_t r) { GamePeer.Disconnect(r); };
        MessageWindowServices.IsHost = [] { return GamePeer.IsHost() != 0; };
        GamePeerServices.IsCurrentGameOnDedicatedServer = [] { return false; };
        GamePeerServices.IsHostOfPlayerHostedGame = [] { return GamePeer.IsHost() != 0; };
        MessageWindowServices.IsCurrentGameOnDedicatedServer = [] { return false; };
        MessageWindowServices.AcceptsMessages = [] { return true; };
        MessageWindowServices.IsConnected = [] { return true; };
        MessageWindowServices.SendReliable = [](const uint8_t* d, int32_t n, SGamePeerAddress) {
            SReports::batches.emplace_back(d, d + n);
            return true;
        };
        CBlockTransfer::SetLog(&log);
    }
    void TearDown() override {
        CBlockTransfer::SetLog(nullptr);
        for (auto& peer : GamePeer.m_pRemotePeers)
            if (peer) peer->Release();
        GamePeer.m_pPeer.reset();
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices = SGamePeerServices{};
        MessageWindowServices = SMessageWindowServices{};
        BlockTransferServices = SBlockTransferServices{};
        Game.SetGameEntered(false);
        MatchFixture::TearDown();
    }

    // A fresh game peer on a recording transport with its slots and transfers.
    static void FreshSession(bool host) {
        CGamePeer& gp = GamePeer;
        for (auto& peer : gp.m_pRemotePeers) {
            if (!peer) peer = std::make_unique<CRemotePeer>();
            peer->Release();
        }
        for (auto& transfer : gp.m_pBlockTransfers)
            if (!transfer) transfer = std::make_unique<CBlockTransfer>();
        gp.m_TransferScheduler.Clear();
        gp.m_pPeer.reset(new CRecordingTransportPeer);
        gp.m_iPeersInUse = 0;
        gp.m_eDisconnectReason = eDisconnectReason_None;
        gp.m_iLocalSessionID = -1;
        gp.m_bIsHost = host;
        gp.m_bConnected = gp.m_bAcceptingMessages = 1;
        gp.m_HostAddress = GP(c_Host);
        g_MessageReceiveFilter.ResetAll();
        g_HostDueFrameBuffer.ResetAll();
        SReports::batches.clear();
        if (host) {
            SReports::localId = 100;
            gp.AddPeer(u"joiner", 11, int32_t(c_uiJoinerId), 0, 0x01, GP(c_Joiner), false);
        } else {
            SReports::localId = c_uiJoinerId;
            gp.AddPeer(u"host", 10, 100, 0, 0x00, GP(c_Host), false);
        }
    }

    static void Deliver(Platform::SystemAddress from, Bytes bytes) {
        Platform::Packet packet;
        packet.systemAddress = from;
        packet.length = uint32_t(bytes.size());
        packet.data = bytes.data();
        GamePeer.HandlePacket(packet);
    }

    struct SAnswer {
        Bytes packet;              // the 211 as scheduled (9 + L bytes)
        std::vector<Bytes> blocks; // as cut
        std::vector<Bytes> batches; // as sent, one per frame
    };

    // As host: the answer to the joiner's request, sent frame by frame.
    SAnswer HostAnswers() {
        FreshSession(true);
        Deliver(c_Joiner, {GAMEPEER_PACKETID_SNAPSHOTREQ, uint8_t(c_uiJoinerId), 0, 0, 0});
        SAnswer a;
        const CBlockTransfer& t = *GamePeer.m_pBlockTransfers[0];
        const int32_t count = int32_t(t.BlocksToSend());
        if (count == 0) return a;
        for (int32_t k = 0; k < count; ++k) a.blocks.emplace_back(t.Block(k), t.Block(k) + CBlockTransfer::c_iBlockSize);
        a.packet.assign(a.blocks[0].begin() + 4, a.blocks[0].end());
        for (int32_t k = 1; k < count; ++k) a.packet.insert(a.packet.end(), a.blocks[k].begin() + 2, a.blocks[k].end());
        a.packet.resize(9 + GetLe32(&a.packet[1]));
        EXPECT_TRUE(GamePeer.IsSendingSnapshot());
        for (int32_t frame = 0; frame < count + 3; ++frame) {
            GamePeer.Update();
            // One block a frame, none after the last.
            EXPECT_EQ(SReports::batches.size(), size_t(std::min(frame + 1, count))) << "frame " << frame;
        }
        EXPECT_FALSE(GamePeer.IsSendingSnapshot());
        a.batches = SReports::batches;
        return a;
    }

    // As the joiner: the request, then the host's batches one a frame.
    void JoinerReceives(const std::vector<Bytes>& batches) {
        GamePeer.SendSnapShotRequest();
        for (const Bytes& b : batches) {
            SReports::now += 20;
            Deliver(c_Host, b);
            GamePeer.Update();
        }
    }

    std::string CrcLine(const Bytes& packet) const {
        char line[128];
        const uint32_t crc = GetLe32(&packet[5]);
        std::snprintf(line, sizeof line, "Decompressed snapshot from %d to %d bytes (CRC> %x == %x)",
                      int(packet.size() - 9), int(sizeof(SSnapShot)), crc, crc);
        return line;
    }

    // A match some way in, its state moved on past the record the host sends.
    const SSnapShot& StartAndRememberRecord() {
        Game.SetGameEntered(true);
        StartInFirstHalf(5);
        // Past a multiple of 5: that frame's record is taken in its step.
        StepFrames(42);
        static SSnapShot expected;
        const SSnapShot* r = SnapShotHistory.FindRecordNearFrame(FrameNumber);
        EXPECT_NE(r, nullptr);
        if (r) expected = *r;
        return expected;
    }

    CCaptureLog log;
};

TEST_F(GamePeerLateJoinTest, TheHostSendsTheRecordInBlocksOneAFrameAndTheJoinerRestoresIt) {
    const SSnapShot& expected = StartAndRememberRecord();
    const SAnswer a = HostAnswers();
    ASSERT_FALSE(a.packet.empty());
    const int32_t s = int32_t(a.packet.size());
    EXPECT_EQ(int32_t(a.blocks.size()), (s + 1) / 62 + 1);
    EXPECT_EQ(GetLe16(a.blocks[0].data()), 0x8000 | a.blocks.size());
    EXPECT_EQ(GetLe32(&a.packet[5]), CCrc32::Calculate(expected.Bytes(), int32_t(sizeof expected)));
    EXPECT_TRUE(SReports::Has("Finished sending snapshot"));
    // A mid-match record fits the blocks with room to spare.
    RecordProperty("SnapShotPacketBytes", s);
    EXPECT_LE(s, CBlockTransfer::c_iCapacity);

    StepFrames(60);
    const int32_t arrival = FrameNumber;
    static SSnapShot now;
    TakeSnapShot(now);
    ASSERT_NE(GetSnapShotDigest(now), GetSnapShotDigest(expected));

    FreshSession(false);
    JoinerReceives(a.batches);
    EXPECT_TRUE(log.Has(CrcLine(a.packet))) << CrcLine(a.packet);
    EXPECT_TRUE(SReports::Has("<CGamePeer::ReceiveSnapShot> OK"));
    EXPECT_FALSE(GamePeer.m_pBlockTransfers[0]->IsReceiving());
    // The match driver knows the arrival frame and starts from the record.
    EXPECT_EQ(Game.SnapShotFrame(), arrival);
    EXPECT_EQ(FrameNumber, expected.m_iFrameNumber);
    EXPECT_EQ(Game.EntryFrame(), expected.m_iFrameNumber);
    EXPECT_FALSE(Game.IsWaitingForSnapshot());
    static SSnapShot restored;
    TakeSnapShot(restored);
    EXPECT_EQ(GetSnapShotDigest(restored), GetSnapShotDigest(expected));
    // The catch-up plays the frames from the record to its arrival: the
    // joiner is where the host was then.
    Game.CatchUpLateJoin();
    EXPECT_EQ(FrameNumber, arrival);
    EXPECT_FALSE(Game.IsCatchingUp());
    TakeSnapShot(restored);
    EXPECT_EQ(GetSnapShotDigest(restored), GetSnapShotDigest(now));
}

TEST_F(GamePeerLateJoinTest, ACorruptedBlockRestoresNothingAndTheTransferTakesBlocksAgain) {
    StartAndRememberRecord();
    const SAnswer a = HostAnswers();
    ASSERT_GE(a.blocks.size(), 3u);
    StepFrames(30);
    static SSnapShot before, after;
    TakeSnapShot(before);

    const char* const crc = "<CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!";
    struct SCase {
        const char* what;
        size_t block, at;
        const char* report;
    };
    const SCase cases[] = {
        {"the CRC in block 0", 0, 4 + 5, crc},
        {"data of a middle block", a.blocks.size() / 2, 40, crc},
        {"the last data byte in use", a.blocks.size() - 1,
         size_t(2 + (int32_t(a.packet.size()) - 60 - 62 * (int32_t(a.blocks.size()) - 2)) - 1), crc},
        // The top byte of the compressed length: past every block.
        {"the length in block 0", 0, 4 + 4, "<CGamePeer::ReceiveSnapShot> length runs past the packet"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SReports::texts.clear();
        FreshSession(false);
        GamePeer.SendSnapShotRequest();
        CRemotePeer& host = *GamePeer.GetRemotePeer(0);
        for (size_t k = 0; k < a.blocks.size(); ++k) {
            Bytes b = a.blocks[k];
            if (k == c.block) b[c.at] ^= 0x21;
            GamePeerServices.ReceiveBlock(host, b.data(), int32_t(b.size()));
        }
        GamePeer.Update();
        EXPECT_TRUE(SReports::Has(c.report));
        EXPECT_FALSE(SReports::Has("<CGamePeer::ReceiveSnapShot> OK"));
        EXPECT_TRUE(GamePeer.m_pBlockTransfers[0]->IsReceiving());
        TakeSnapShot(after);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        // A sync answer is still not taken while the record is awaited.
        EXPECT_TRUE(GamePeer.BlockTransferOf(host).IsReceiving());
        // Nothing more comes: the stall test has the match driver ask again.
        SReports::now += 5001;
        EXPECT_TRUE(GamePeer.HasIncomingSnapshotStalled());
    }
}

TEST_F(GamePeerLateJoinTest, AStalledTransferIsReportedAfterFiveSecondsAndARepeatedRequestSucceeds) {
    const SSnapShot& expected = StartAndRememberRecord();
    const SAnswer a = HostAnswers();
    ASSERT_GE(a.batches.size(), 2u);
    // The host never waits for a snapshot.
    SReports::now += 60000;
    EXPECT_FALSE(GamePeer.HasIncomingSnapshotStalled());

    FreshSession(false);
    EXPECT_FALSE(GamePeer.HasIncomingSnapshotStalled());
    GamePeer.SendSnapShotRequest();
    const uint32_t asked = SReports::now;
    // Only the first block arrives; the clock counts from it.
    Deliver(c_Host, a.batches[0]);
    GamePeer.Update();
    struct SCase {
        uint32_t after;
        bool stalled;
    };
    const SCase cases[] = {{0, false}, {4999, false}, {5000, false}, {5001, true}, {60000, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.after);
        SReports::texts.clear();
        SReports::now = asked + c.after;
        EXPECT_EQ(GamePeer.HasIncomingSnapshotStalled(), c.stalled);
        EXPECT_EQ(SReports::Has("<CGamePeer::HasIncomingSnapshotStalled> stalled : gameID = 77"), c.stalled);
    }

    // The match driver asks again; the whole answer restores the record.
    Game.RestartLateJoin();
    JoinerReceives(a.batches);
    EXPECT_TRUE(SReports::Has("<CGamePeer::ReceiveSnapShot> OK"));
    EXPECT_FALSE(GamePeer.HasIncomingSnapshotStalled());
    static SSnapShot now;
    TakeSnapShot(now);
    EXPECT_EQ(GetSnapShotDigest(now), GetSnapShotDigest(expected));
}

// Packets are handled before the frame's step: at a frame that is a
// multiple of 5 that frame's record is not taken yet, and the host answers
// with the one 5 frames back instead of nothing.
TEST_F(GamePeerLateJoinTest, TheHostAnswersWithItsNewestRecordAtEveryFrameOfTheCycle) {
    Game.SetGameEntered(true);
    StartInFirstHalf(5);
    StepFrames(42);
    for (int32_t step = 0; step < 5; ++step) {
        StepFrames(1);
        const int32_t frame = FrameNumber;
        const int32_t newest = frame % 5 == 0 ? frame - 5 : frame - frame % 5;
        SCOPED_TRACE("frame " + std::to_string(frame));
        static SSnapShot record;
        const SSnapShot* kept = SnapShotHistory.FindRecordForFrame(newest);
        ASSERT_NE(kept, nullptr);
        record = *kept;
        SReports::texts.clear();
        const SAnswer a = HostAnswers();
        EXPECT_FALSE(SReports::Has("failed to find snapshot"));
        ASSERT_FALSE(a.packet.empty()) << "no answer";
        EXPECT_EQ(GetLe32(&a.packet[5]), CCrc32::Calculate(record.Bytes(), int32_t(sizeof record)));
    }
}

} // namespace
