/*
 * Checks how a packet is cut into numbered blocks, sent one a frame and put together again, with
 * both ends in one process. The fixture replaces the service hooks with lambdas that record what
 * is sent, handed on, reported or shown as progress, and the clock with s_uiNow. Some tests feed
 * the sender's blocks or handmade ones straight into the receiver; the last one carries them
 * through two CRemotePeer objects, whose ReceiveBlock hook leads back to the receiver. The hooks
 * reach only static state, so SetUp resets that before a test and TearDown puts default hooks
 * back.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Application/LockFreeLogger/LockFreeLogger.h"
#include "Game/Game/Message/Message.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/BlockTransfer/BlockTransferScheduler.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/RemotePeer/RemotePeer.h"
#include "TestSupport/CaptureLog.h"

namespace {

// One call of the SendMessage hook. The bytes are copied because the pointer is only known to be
// good during the call.
struct SSentMessage {
    int32_t objectId, due, type, size;
    std::vector<uint8_t> data;
    CRemotePeer* peer;
};

struct SSentPacket {
    std::vector<uint8_t> bytes;
    SGamePeerAddress to;
};

constexpr SGamePeerAddress c_HostAddress{0x7F000001u, 55000};
constexpr SGamePeerAddress c_JoinerAddress{0x7F000001u, 55001};
constexpr uint32_t c_uiJoinerId = 7;

class BlockTransferTest : public ::testing::Test {
protected:
    // The time in milliseconds that the Now hook returns; it moves only when a test sets it. This
    // and the members below are static because lambdas without captures cannot reach the fixture
    // object.
    static inline uint32_t s_uiNow = 0;
    static inline uint32_t s_uiSequence = 0;
    static inline std::vector<SSentMessage> s_Messages;
    static inline std::vector<SSentPacket> s_Packets;
    static inline std::vector<std::vector<uint8_t>> s_HandedOn;
    static inline std::vector<std::string> s_Reports;
    static inline std::vector<float> s_Progress;
    static inline std::vector<int32_t> s_Kicks;
    // The transfer that gets the blocks arriving through a remote peer. The ReceiveBlock hook
    // ignores which peer they came from, so there is one receiving end per test.
    static inline CBlockTransfer* s_pRouted = nullptr;

    // The static records outlive a fixture object, so they are emptied here, and s_pRouted is
    // pointed at this test's own receiver. The hooks are in place before the two slots are
    // activated.
    void SetUp() override {
        s_uiNow = 1000;
        s_uiSequence = 0;
        s_Messages.clear();
        s_Packets.clear();
        s_HandedOn.clear();
        s_Reports.clear();
        s_Progress.clear();
        s_Kicks.clear();
        s_pRouted = receiver.get();
        CBlockTransfer::SetLog(&log);
        GamePeerServices.Now = [] { return s_uiNow; };
        GamePeerServices.ReceiveBlock = [](CRemotePeer&, const uint8_t* b, int32_t n) { s_pRouted->Receive(b, n); };
        GamePeerServices.KickPeer = [](CRemotePeer&, int32_t r) { s_Kicks.push_back(r); };
        // As the game peer's SendMessage: the next sequence number, into the
        // peer's own window.
        BlockTransferServices.SendMessage = [](int32_t o, int32_t d, int32_t t, int32_t n, const void* data,
                                               CRemotePeer* p) {
            const uint8_t* bytes = static_cast<const uint8_t*>(data);
            s_Messages.push_back({o, d, t, n, std::vector<uint8_t>(bytes, bytes + n), p});
            // The counter is raised before use, so the first message of a test has sequence number
            // 1. The window's own result goes back to the transfer, which therefore sees a real
            // acceptance or refusal.
            return p->Window().Insert(o, d, t, n, data, ++s_uiSequence);
        };
        BlockTransferServices.ReceiveSnapShot = [](const uint8_t* d, uint32_t n) { s_HandedOn.emplace_back(d, d + n); };
        BlockTransferServices.ReportEvent = [](const char* c, const char* t, int32_t) {
            s_Reports.push_back(std::string(c) + ": " + t);
        };
        BlockTransferServices.SetSnapshotProgress = [](float p) { s_Progress.push_back(p); };
        MessageWindowServices.AcceptsMessages = [] { return true; };
        MessageWindowServices.IsConnected = [] { return true; };
        MessageWindowServices.SendReliable = [](const uint8_t* d, int32_t n, SGamePeerAddress to) {
            s_Packets.push_back({std::vector<uint8_t>(d, d + n), to});
            return true;
        };
        toJoiner.Activate(u"joiner", 2, int32_t(c_uiJoinerId), 0, -1, c_JoinerAddress, false);
        fromHost.Activate(u"host", 1, 1, 0, 0, c_HostAddress, false);
    }
    // The log is a member of the fixture and goes away with it, so the static pointer to it has to
    // be cleared first. Assigning fresh structs drops the test's lambdas for whatever runs next.
    void TearDown() override {
        CBlockTransfer::SetLog(nullptr);
        GamePeerServices = SGamePeerServices{};
        BlockTransferServices = SBlockTransferServices{};
        MessageWindowServices = SMessageWindowServices{};
    }

    // A 211 packet of size bytes with a pattern that shows misplaced bytes.
    static std::vector<uint8_t> Packet(int32_t size, uint8_t id = CBlockTransfer::c_uiSnapshotPacketId) {
        std::vector<uint8_t> p(static_cast<size_t>(size));
        // The i / 251 term breaks the pattern's period of 256: byte 1 is 10, while byte 257 is 11
        // and not 10 again. Data put down 256 bytes off would therefore show.
        for (int32_t i = 0; i < size; ++i) p[size_t(i)] = uint8_t(i * 7 + i / 251 + 3);
        if (size > 0) p[0] = id;
        return p;
    }
    // A raw block: the two header words and a payload of one fill byte.
    static std::vector<uint8_t> RawBlock(uint16_t head, uint16_t second, uint8_t fill) {
        std::vector<uint8_t> b(CBlockTransfer::c_iBlockSize, fill);
        b[0] = uint8_t(head);
        b[1] = uint8_t(head >> 8);
        // Only block 0 has a second header word. In the others bytes 2 and 3 are already payload
        // and keep the fill. A head of 0x8003 is stored as 03 80, low byte first.
        if (head & CBlockTransfer::c_uiFirstBlockFlag) {
            b[2] = uint8_t(second);
            b[3] = uint8_t(second >> 8);
        }
        return b;
    }
    // The receiver's player id of a 201 batch.
    static uint32_t TargetOf(const std::vector<uint8_t>& p) {
        // The id is stored low byte first behind the packet id. The top byte is widened to
        // unsigned before the shift so that a value of 128 or more does not land in the sign bit
        // of an int.
        return p[1] | (p[2] << 8) | (p[3] << 16) | (uint32_t(p[4]) << 24);
    }
    // The reset comes first so that nothing of an earlier transfer is left when blocks are
    // accepted again. It also restarts the clock for the last block and reports a progress of 0.
    void StartReceiving() {
        receiver->Reset();
        receiver->SetReceiving(true);
    }
    // Every prepared block of the sender straight into the receiver.
    void FeedAll(const CBlockTransfer& from, int32_t count) {
        for (int32_t k = 0; k < count; ++k) receiver->Receive(from.Block(k), CBlockTransfer::c_iBlockSize);
    }

    CCaptureLog log;
    std::unique_ptr<CBlockTransfer> sender = std::make_unique<CBlockTransfer>();
    std::unique_ptr<CBlockTransfer> receiver = std::make_unique<CBlockTransfer>();
    CRemotePeer toJoiner; // the host's slot of the joiner
    CRemotePeer fromHost; // the joiner's slot of the host
};

TEST_F(BlockTransferTest, SizesGiveBlockCountsAndTheLayout) {
    struct SCase {
        int32_t iSize;
        int32_t iBlocks; // 0: refused
    };
    // Block 0 carries 60 data bytes and each later one 62, so 61 bytes need a second block and 60
    // + 62 = 122 still fit in two. The limit is 256 blocks: 60 + 255 * 62 = 15870. Size 0 is valid
    // and takes one block.
    const SCase cases[] = {{0, 1}, {60, 1}, {61, 2}, {122, 2}, {123, 3}, {15870, 256}, {15871, 0}, {-1, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iSize);
        sender->Reset();
        log.m_Lines.clear();
        // Exactly the data's bytes: the sanitizer build catches a read past them.
        const std::vector<uint8_t> data = Packet(c.iSize < 0 ? 0 : c.iSize);
        const bool ok = sender->Schedule(data.data(), c.iSize, 9);
        EXPECT_EQ(ok, c.iBlocks > 0);
        EXPECT_EQ(log.Has("::Schedule> FAILED"), c.iBlocks == 0);
        if (!ok) {
            EXPECT_EQ(sender->BlocksToSend(), 0u);
            continue;
        }
        EXPECT_EQ(sender->BlocksToSend(), uint32_t(c.iBlocks));
        EXPECT_EQ(CBlockTransfer::BlockCount(c.iSize), c.iBlocks);
        EXPECT_EQ(sender->Recipient(), 9u);
        const uint8_t* b0 = sender->Block(0);
        // Block 0's first word is the flag with the block count, 0x8002 for 61 bytes; its second
        // word is its own index, 0. Later blocks hold just their index in the first word.
        EXPECT_EQ(b0[0] | (b0[1] << 8), 0x8000 | c.iBlocks);
        EXPECT_EQ(b0[2] | (b0[3] << 8), 0);
        // Every data byte once, in order, behind its block's header.
        std::vector<uint8_t> carried(b0 + 4, b0 + 4 + CBlockTransfer::c_iFirstPayload);
        for (int32_t k = 1; k < c.iBlocks; ++k) {
            const uint8_t* b = sender->Block(k);
            ASSERT_EQ(b[0] | (b[1] << 8), k);
            carried.insert(carried.end(), b + 2, b + 2 + CBlockTransfer::c_iPayload);
        }
        ASSERT_GE(carried.size(), data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), carried.begin()));
        // What lies past the data is zero.
        EXPECT_TRUE(std::all_of(carried.begin() + ptrdiff_t(data.size()), carried.end(), [](uint8_t v) { return v == 0; }));
    }
}

TEST_F(BlockTransferTest, AllBlocksCompleteWithExactlyTheirBytes) {
    // Sizes whose last block is partly used, and the whole capacity.
    const int32_t sizes[] = {60, 100, 123, 1000, CBlockTransfer::c_iCapacity};
    for (int32_t size : sizes) {
        SCOPED_TRACE(size);
        s_HandedOn.clear();
        const std::vector<uint8_t> data = Packet(size);
        ASSERT_TRUE(sender->Schedule(data.data(), size, c_uiJoinerId));
        const int32_t n = CBlockTransfer::BlockCount(size);
        StartReceiving();
        // With a size of 60 there is one block, so this feeds nothing and the Process below runs
        // on a receiver that has not seen block 0.
        FeedAll(*sender, n - 1);
        receiver->Process(fromHost);
        EXPECT_TRUE(s_HandedOn.empty()); // one block short
        EXPECT_TRUE(receiver->IsReceiving());
        FeedAll(*sender, n); // the repeats change nothing, the last one completes
        EXPECT_EQ(receiver->ReceivedBlocks(), uint32_t(n));
        EXPECT_TRUE(s_HandedOn.empty()); // handed on by the next frame's work
        receiver->Process(fromHost);
        ASSERT_EQ(s_HandedOn.size(), 1u);
        // The headers carry a block count but no byte length, so the packet handed on is rounded
        // up to full blocks: 100 bytes travel in 2 blocks and arrive as 122. Only the leading part
        // is compared with the data.
        ASSERT_EQ(s_HandedOn[0].size(), size_t(60 + 62 * (n - 1)));
        EXPECT_TRUE(std::equal(data.begin(), data.end(), s_HandedOn[0].begin()));
        EXPECT_FALSE(receiver->IsReceiving());
        EXPECT_EQ(receiver->ExpectedBlocks(), 0u);
        // A second Process must not hand the same packet on again.
        receiver->Process(fromHost);
        EXPECT_EQ(s_HandedOn.size(), 1u);
    }
}

TEST_F(BlockTransferTest, APacketThatIsNotA211IsDiscarded) {
    // All 5 blocks arrive, so the transfer is complete, and only the first byte, 210 in place of
    // 211, is wrong. It ends the receiving just as a good packet would, but nothing is handed on.
    const std::vector<uint8_t> data = Packet(300, 210);
    ASSERT_TRUE(sender->Schedule(data.data(), 300, c_uiJoinerId));
    StartReceiving();
    FeedAll(*sender, CBlockTransfer::BlockCount(300));
    receiver->Process(fromHost);
    EXPECT_TRUE(s_HandedOn.empty());
    EXPECT_FALSE(receiver->IsReceiving());
    EXPECT_EQ(receiver->ExpectedBlocks(), 0u);
}

TEST_F(BlockTransferTest, ForgedAndRepeatedBlocks) {
    struct SBlock {
        uint16_t head, second;
    };
    struct SCase {
        const char* szName;
        bool bReceiving;
        std::vector<SBlock> blocks;
        uint32_t uExpected, uReceived;
    };
    const uint16_t F = CBlockTransfer::c_uiFirstBlockFlag;
    // Each row lists the header words in order of arrival, then the expected count and the number
    // of blocks accepted. In the third row block 2 comes before the count is known and is dropped;
    // were it kept, 3 of 3 would be there and the packet complete.
    const SCase cases[] = {
        {"a repeated block counts once", true, {{F | 3, 0}, {1, 0}, {1, 0}}, 3, 2},
        {"a second block 0 with another count", true, {{F | 3, 0}, {F | 2, 0}, {1, 0}}, 3, 2},
        {"a block before block 0", true, {{2, 0}, {F | 3, 0}, {1, 0}}, 3, 2},
        {"count 0", true, {{F | 0, 0}, {1, 0}}, 0, 0},
        {"count 257", true, {{F | 257, 0}}, 0, 0},
        {"count 0x7FFF", true, {{0xFFFF, 0}}, 0, 0},
        {"an index past the count", true, {{F | 2, 0}, {2, 0}, {5, 0}}, 2, 1},
        {"an index of 256 and above", true, {{F | 3, 0}, {256, 0}, {0x7FFF, 0}}, 3, 1},
        {"block 0 naming another index", true, {{F | 3, 1}, {1, 0}}, 0, 0},
        {"from a peer nothing was asked of", false, {{F | 2, 0}, {1, 0}}, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        s_HandedOn.clear();
        receiver->Reset();
        receiver->SetReceiving(c.bReceiving);
        uint8_t fill = 1;
        // Each block gets another fill byte, so no two blocks of a row carry the same payload.
        for (const SBlock& b : c.blocks) receiver->Receive(RawBlock(b.head, b.second, fill++).data(), 80);
        EXPECT_EQ(receiver->ExpectedBlocks(), c.uExpected);
        EXPECT_EQ(receiver->ReceivedBlocks(), c.uReceived);
        receiver->Process(fromHost);
        EXPECT_TRUE(s_HandedOn.empty()); // none of them is complete
        // An incomplete or refused set of blocks leaves the receiver waiting; Process does not end
        // the transfer.
        EXPECT_EQ(receiver->IsReceiving(), c.bReceiving);
    }

    // A repeat keeps the first copy: the completed packet carries it.
    StartReceiving();
    // The fill of 211 doubles as the packet id, the first payload byte of block 0, without which
    // Process would discard the packet.
    receiver->Receive(RawBlock(F | 2, 0, 211).data(), 80);
    receiver->Receive(RawBlock(1, 0, 0x11).data(), 80);
    receiver->Receive(RawBlock(1, 0, 0x22).data(), 80);
    receiver->Process(fromHost);
    ASSERT_EQ(s_HandedOn.size(), 1u);
    // Block 0 fills offsets 0 to 59, so offset 60 is the first byte of block 1.
    EXPECT_EQ(s_HandedOn[0][60], 0x11);
    // A size other than the type's 80 bytes is no block.
    StartReceiving();
    receiver->Receive(RawBlock(F | 1, 0, 211).data(), 64);
    EXPECT_EQ(receiver->ExpectedBlocks(), 0u);
}

TEST_F(BlockTransferTest, ProgressReachesOneBlockAboveTheCount) {
    const int32_t size = 200; // 4 blocks
    const std::vector<uint8_t> data = Packet(size);
    ASSERT_TRUE(sender->Schedule(data.data(), size, c_uiJoinerId));
    // Leaves only the receiver's calls in the record: one from the reset and one for each of the 4
    // blocks.
    s_Progress.clear();
    StartReceiving();
    FeedAll(*sender, 4);
    ASSERT_EQ(s_Progress.size(), 5u);
    EXPECT_EQ(s_Progress[0], 0.0f); // the reset
    // The values run 0.5, 0.75, 1.0 and 1.25, so whoever shows the progress has to cope with a
    // value above 1.
    for (int32_t k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(s_Progress[size_t(k)], float(k + 1) / 4.0f);
}

TEST_F(BlockTransferTest, SecondsSinceTheLastBlockFollowTheGamePeersClock) {
    struct SCase {
        const char* szName;
        uint32_t uReset, uBlock, uNow;
        float fSeconds;
    };
    // A uBlock of 0 means that no block arrives. In the last row the reset is 1000 ms before the
    // 32-bit clock wraps and the reading 1500 ms after it; unsigned subtraction still gives 2500
    // ms.
    const SCase cases[] = {
        {"since the reset", 1000, 0, 3500, 2.5f},
        {"since the last block", 1000, 4000, 9001, 5.001f},
        {"across the clock's wrap", 0xFFFFFC18u, 0, 1500, 2.5f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        s_uiNow = c.uReset;
        StartReceiving();
        if (c.uBlock) {
            s_uiNow = c.uBlock;
            receiver->Receive(RawBlock(CBlockTransfer::c_uiFirstBlockFlag | 2, 0, 211).data(), 80);
        }
        s_uiNow = c.uNow;
        EXPECT_FLOAT_EQ(receiver->GetSecondsSinceLastBlock(), c.fSeconds);
    }
    // An ignored block is no sign of life.
    s_uiNow = 1000;
    StartReceiving();
    s_uiNow = 7000;
    // Block 1 without a block 0 before it is dropped, so the time still counts from the reset at
    // 1000: 6 seconds, not 0.
    receiver->Receive(RawBlock(1, 0, 0).data(), 80);
    EXPECT_FLOAT_EQ(receiver->GetSecondsSinceLastBlock(), 6.0f);
}

TEST_F(BlockTransferTest, OneBlockLeavesPerFrameInThePeersOwnWindow) {
    const std::vector<uint8_t> data = Packet(200); // 4 blocks
    ASSERT_TRUE(sender->Schedule(data.data(), 200, c_uiJoinerId));
    // Two frames more than there are blocks: the extra ones must neither send anything nor report
    // the end a second time.
    for (int32_t frame = 0; frame < 6; ++frame) sender->Process(toJoiner);
    ASSERT_EQ(s_Messages.size(), 4u);
    for (int32_t k = 0; k < 4; ++k) {
        const SSentMessage& m = s_Messages[size_t(k)];
        EXPECT_EQ(m.objectId, 0);
        EXPECT_EQ(m.due, 0);
        EXPECT_EQ(m.type, CMessage::eType_BlockTransfer);
        EXPECT_EQ(m.size, 80);
        EXPECT_EQ(m.peer, &toJoiner);
        EXPECT_TRUE(std::equal(m.data.begin(), m.data.end(), sender->Block(k)));
    }
    // One batch a block, to the joiner alone.
    ASSERT_EQ(s_Packets.size(), 4u);
    for (const SSentPacket& p : s_Packets) {
        EXPECT_EQ(p.to, c_JoinerAddress);
        ASSERT_GE(p.bytes.size(), 6u);
        EXPECT_EQ(p.bytes[0], 201);
        EXPECT_EQ(TargetOf(p.bytes), c_uiJoinerId);
        EXPECT_EQ(p.bytes[5], 1);
    }
    EXPECT_EQ(sender->BlocksToSend(), 0u);
    EXPECT_EQ(s_Reports, std::vector<std::string>{"GamePeer: Finished sending snapshot"});

    // A busy transfer given new data starts over with it.
    s_Messages.clear();
    ASSERT_TRUE(sender->Schedule(data.data(), 200, c_uiJoinerId));
    sender->Process(toJoiner);
    const std::vector<uint8_t> other = Packet(70);
    ASSERT_TRUE(sender->Schedule(other.data(), 70, c_uiJoinerId));
    sender->Process(toJoiner);
    sender->Process(toJoiner);
    ASSERT_EQ(s_Messages.size(), 3u);
    // Message 0 is the only block of the first packet that left. The next one is again a block 0,
    // now with a count of 2 for 70 bytes, which makes 3 messages in all.
    EXPECT_EQ(s_Messages[1].data[0] | (s_Messages[1].data[1] << 8), 0x8002);
    EXPECT_EQ(sender->BlocksToSend(), 0u);
}

TEST_F(BlockTransferTest, TheSchedulerKeepsOneTransferPerRecipient) {
    CBlockTransferScheduler scheduler;
    CRemotePeer& server = fromHost; // the dedicated server's slot
    const std::vector<uint8_t> a = Packet(100), b = Packet(200), c = Packet(130);
    ASSERT_TRUE(scheduler.Schedule(a.data(), 100, 5));
    ASSERT_TRUE(scheduler.Schedule(b.data(), 200, 6));
    const CBlockTransfer* first = scheduler.Find(5);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(scheduler.Schedule(c.data(), 130, 5));
    EXPECT_EQ(scheduler.Count(), 2);
    // The scheduler reuses the transfer object of a recipient it already knows, so the pointer
    // found earlier stays valid and shows the new packet.
    EXPECT_EQ(scheduler.Find(5), first);
    EXPECT_TRUE(log.Has("<CBlockTransferScheduler::Schedule> resetting BT for player 5"));
    EXPECT_EQ(first->BlocksToSend(), 3u); // the new packet's blocks
    // Blocks 0 and 1 hold 60 + 62 = 122 bytes, so block 2 starts with data byte 122, right behind
    // its two header bytes.
    EXPECT_EQ(first->Block(2)[2], c[122]);

    // Each pending transfer sends one block a frame through the server's
    // slot, addressed to its recipient.
    std::vector<uint32_t> targets;
    while (scheduler.HasPending()) {
        s_Packets.clear();
        scheduler.Process(server);
        for (const SSentPacket& p : s_Packets) {
            // The packets go to the address of the slot, while the target id inside them is the
            // transfer's recipient, 5 or 6, and not the slot's own id.
            EXPECT_EQ(p.to, c_HostAddress);
            targets.push_back(TargetOf(p.bytes));
        }
        // 3 + 4 = 7 blocks are due; the bound ends the loop if a transfer keeps sending past its
        // end.
        ASSERT_LE(targets.size(), 8u);
    }
    // Both transfers take turns until player 5 has its 3 blocks; the fourth for player 6 then goes
    // alone.
    EXPECT_EQ(targets, (std::vector<uint32_t>{5, 6, 5, 6, 5, 6, 6}));

    // A refused first packet still leaves that recipient's one transfer.
    const std::vector<uint8_t> huge = Packet(CBlockTransfer::c_iCapacity + 1);
    EXPECT_FALSE(scheduler.Schedule(huge.data(), int32_t(huge.size()), 8));
    EXPECT_TRUE(scheduler.Schedule(a.data(), 100, 8));
    // The finished transfers of 5 and 6 still count next to the one for 8: Count() is about
    // recipients known, HasPending() about blocks left to send. Only Clear() empties the list
    // here.
    EXPECT_EQ(scheduler.Count(), 3);

    scheduler.Clear();
    EXPECT_EQ(scheduler.Count(), 0);
    EXPECT_FALSE(scheduler.HasPending());
}

TEST_F(BlockTransferTest, AWholeTransferThroughTwoRemotePeers) {
    // Twice: the second transfer starts after the joiner's stream state was
    // reset at the end of the first.
    const int32_t sizes[] = {1000, 437};
    for (int32_t size : sizes) {
        SCOPED_TRACE(size);
        s_HandedOn.clear();
        const std::vector<uint8_t> data = Packet(size);
        StartReceiving();
        ASSERT_TRUE(sender->Schedule(data.data(), size, c_uiJoinerId));
        const int32_t n = CBlockTransfer::BlockCount(size);
        int32_t frames = 0;
        // The cap of 300 frames lies above the largest possible transfer of 256 blocks, so a
        // stalled one fails the checks below and does not hang the test.
        while (s_HandedOn.empty() && frames < 300) {
            ++frames;
            s_Packets.clear();
            sender->Process(toJoiner);
            ASSERT_LE(s_Packets.size(), 1u);
            for (const SSentPacket& p : s_Packets) {
                EXPECT_EQ(p.to, c_JoinerAddress);
                // The joiner's slot of the host has to consume the whole batch. On the way it
                // calls the ReceiveBlock hook, which puts the block into the receiver before its
                // Process runs below.
                EXPECT_EQ(fromHost.ReceiveTargetedMessages(p.bytes.data(), p.bytes.size()), p.bytes.size());
            }
            receiver->Process(fromHost);
        }
        EXPECT_TRUE(s_Kicks.empty());
        // A block is sent and taken in within the same frame, and the last one is handed on in
        // that frame too: 17 frames for 1000 bytes, 8 for 437.
        EXPECT_EQ(frames, n);
        ASSERT_EQ(s_HandedOn.size(), 1u);
        ASSERT_EQ(s_HandedOn[0].size(), size_t(60 + 62 * (n - 1)));
        EXPECT_TRUE(std::equal(data.begin(), data.end(), s_HandedOn[0].begin()));
    }
}

} // namespace
