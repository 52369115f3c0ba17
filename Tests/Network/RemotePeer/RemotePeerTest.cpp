/*
 * Feeds message batches to a CRemotePeer and checks what it stores, delivers, relays, or answers
 * with a kick or a disconnect. Batch() packs the entries through a window and compressor of the
 * fixture's own and catches the bytes in the replaced SendReliable hook; Receive() then hands them
 * to the peer. The hooks read and write static members, which SetUp puts back along with the
 * global message store, filters and relay window. Tests with a table run TearDown and SetUp again
 * for each row, and a test playing the host also resets g_FrameSync.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Application/Logging/ProcessLog.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/Message.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Network/RemotePeer/RemotePeer.h"

namespace {

// One message to pack. The test picks the sequence number itself, so it can send the same message
// twice; a due frame of 0 marks an immediate message.
struct SWire {
    int32_t objectId, due, type;
    uint32_t sequence;
    int32_t size = 0; // bytes of zeros
};

// What OnPeerMessage was told, with the due frame as it stands after any retiming.
struct SDelivered {
    int32_t objectId, due, type;
};

class RemotePeerTest : public ::testing::Test {
protected:
    // The hooks below are lambdas without captures, so whatever they record or answer has to be
    // static. Statics outlive a test, which is why SetUp resets each of them.
    static inline std::vector<std::vector<uint8_t>> s_Sent;
    static inline std::vector<SDelivered> s_Delivered;
    static inline std::vector<int32_t> s_Kicks, s_Disconnects;
    static inline bool s_bHost = false;
    static inline int32_t s_iFrame = 1000;
    static inline int32_t s_iPing = 100;

    void SetUp() override {
        s_Sent.clear();
        s_Delivered.clear();
        s_Kicks.clear();
        s_Disconnects.clear();
        s_bHost = false;
        s_iFrame = 1000;
        s_iPing = 100;
        MessageWindowServices.AcceptsMessages = [] { return true; };
        MessageWindowServices.IsHost = [] { return s_bHost; };
        MessageWindowServices.IsConnected = [] { return true; };
        // Keeps a copy of the bytes instead of sending them; Batch() picks it up from s_Sent.
        MessageWindowServices.SendReliable = [](const uint8_t* d, int32_t n, SGamePeerAddress) {
            s_Sent.emplace_back(d, d + n);
            return true;
        };
        // Answers from the same flag as the window's IsHost, so the window and the peer agree on
        // the role.
        GamePeerServices.IsHost = [] { return s_bHost; };
        GamePeerServices.IsHostOfPlayerHostedGame = [] { return s_bHost; };
        GamePeerServices.GetCurrentFrame = [] { return s_iFrame; };
        GamePeerServices.IsGameEntered = [] { return true; };
        GamePeerServices.GetLastPing = [](SGamePeerAddress) { return s_iPing; };
        // A kick or disconnect only notes its reason here. The peer stays usable, and the test can
        // look at what it did before.
        GamePeerServices.KickPeer = [](CRemotePeer&, int32_t r) { s_Kicks.push_back(r); };
        GamePeerServices.Disconnect = [](int32_t r) { s_Disconnects.push_back(r); };
        GamePeerServices.OnPeerMessage = [](CRemotePeer&, int32_t, const CMessage::SInst& i) {
            s_Delivered.push_back({i.m_iObjectID, i.m_iDueFrameNumber, i.m_eType});
        };
        // A client counts as synced; the host never syncs.
        g_FrameSync.Reset();
        g_FrameSync.Start(true);
        ASSERT_TRUE(Message.Init());
        Message.Reset();
        // The tests reuse low sequence numbers from the same sender. A filter that remembered an
        // earlier test would drop them as duplicates.
        g_MessageReceiveFilter.ResetAll();
        g_HostDueFrameBuffer.ResetAll();
        // The global window has to be open to take what a host relays; the tests count its
        // entries.
        MessageWindow.Open();
        sender.Reset();
        // 7 is the player id and 17 the id the messages are sent under; the controller check and
        // the log text below refer to the 7.
        peer.Activate(u"guest", 1, 7, 0, 17, {0x7F000001u, 4000}, false);
    }
    void TearDown() override {
        // Closing a window can send through the hooks, as Batch() relies on, so it comes before
        // they are replaced.
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
        // Back to the defaults, which also removes GetPlayerIDForObjectID and IsHostConnection:
        // single tests set these, and SetUp does not.
        MessageWindowServices = SMessageWindowServices{};
        GamePeerServices = SGamePeerServices{};
        Message.Reset();
    }

    // One batch from the participant's compressor.
    std::vector<uint8_t> Batch(const std::vector<SWire>& entries) {
        s_Sent.clear();
        window.Open();
        static const uint8_t zeros[Message_c_iMaxDataBufferSize] = {};
        for (const SWire& e : entries)
            EXPECT_TRUE(window.Insert(e.objectId, e.due, e.type, e.size, zeros, e.sequence));
        // Closing packs the entries with the sender's compressor and sends them, which must come
        // out as exactly one batch.
        window.Close(GamePeer_c_UnassignedAddress, &sender, 0);
        EXPECT_EQ(s_Sent.size(), 1u);
        // A failed EXPECT does not stop the function, so an empty list must not be indexed.
        return s_Sent.empty() ? std::vector<uint8_t>{} : s_Sent[0];
    }
    // Returns the bytes consumed: the batch's full size when all of it was processed, 0 when the
    // peer broke it off.
    size_t Receive(const std::vector<uint8_t>& b) { return peer.ReceiveMessages(b.data(), b.size()); }

    // Separate from the global MessageWindow, so packing a batch never adds to the relayed entries
    // being counted.
    CMessageWindow window;
    CMessageCompressor sender;
    CRemotePeer peer;
};

constexpr int32_t c_iSprint = CMessage::eType_SprintPressed;

TEST_F(RemotePeerTest, ARepeatedControlMessageIsAppliedOnce) {
    const std::vector<uint8_t> batch = Batch({{17, 1010, c_iSprint, 5}});
    EXPECT_EQ(Receive(batch), batch.size());
    // Relayed copy, same sequence number, in a later batch.
    EXPECT_GT(Receive(Batch({{17, 1010, c_iSprint, 5}, {17, 1011, c_iSprint, 6}})), 0u);
    // Sequence 5 is stored once and 6 is new, which makes two. The repeat is counted as a
    // duplicate but is no reason for a kick.
    EXPECT_EQ(Message.CountStoredInsts(), 2);
    ASSERT_EQ(s_Delivered.size(), 2u);
    EXPECT_EQ(g_MessageReceiveFilter.GetNumDuplicates(), 1);
    EXPECT_TRUE(s_Kicks.empty());
}

TEST_F(RemotePeerTest, HostRetimesPastDueFramesStrictlyRising) {
    s_bHost = true;
    // SetUp has started the sync as for a client; a host must run without it.
    g_FrameSync.Reset();
    // Two already due, one in the future but not after them, one immediate,
    // one well ahead: ping 100 ms gives 1000 + 2 + 2.
    Receive(Batch({{17, 990, c_iSprint, 1}, {17, 995, c_iSprint, 2}, {17, 1003, c_iSprint, 3},
                   {17, 0, c_iSprint, 4}, {17, 1100, c_iSprint, 5}}));
    ASSERT_EQ(s_Delivered.size(), 5u);
    // The earliest frame is 1004. 990 gets it; 995 would get it too but has to come later, so
    // 1005; 1003 still lies ahead but not behind 1005, so 1006. The immediate message keeps its 0,
    // and 1100 is late enough to stay.
    EXPECT_EQ(s_Delivered[0].due, 1004);
    EXPECT_EQ(s_Delivered[1].due, 1005);
    EXPECT_EQ(s_Delivered[2].due, 1006);
    EXPECT_EQ(s_Delivered[3].due, 0);
    EXPECT_EQ(s_Delivered[4].due, 1100);
    EXPECT_EQ(peer.LastDueFrame(), 1100);
    // Relayed with the new due frames into the global window.
    ASSERT_EQ(MessageWindow.Count(), 5);
    EXPECT_EQ(MessageWindow.Entry(0).m_Inst.m_iDueFrameNumber, 1004);
    // The sequence number is relayed unchanged, so a receiver can still recognise a second copy.
    EXPECT_EQ(MessageWindow.Entry(0).m_uiSequence, 1u);

    // A second copy of sequence 1 keeps the due frame it was first given
    // (only the host's memory knows it once the filter forgot the sender).
    g_MessageReceiveFilter.ClearPlayer(17);
    s_Delivered.clear();
    Receive(Batch({{17, 990, c_iSprint, 1}}));
    ASSERT_EQ(s_Delivered.size(), 1u);
    // The last due frame is 1100 by now, so a message retimed afresh would have to land behind it.
    // 1004 can only come from the remembered value.
    EXPECT_EQ(s_Delivered[0].due, 1004);
}

TEST_F(RemotePeerTest, ClientLatenessLimit) {
    struct SCase {
        const char* szName;
        int32_t iLate;
        bool bStored;
        bool bTooLate;
    };
    const SCase cases[] = {
        {"on time", 0, true, false},
        {"239 late is stored", 239, true, false},
        {"240 late leaves the game", 240, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A row needs a fresh peer and filters, because each sends sequence 1 from the same
        // sender.
        TearDown();
        SetUp();
        s_iFrame = 5000;
        const int32_t stored = Message.CountStoredInsts();
        // At frame 5000 a message due at 4761 is 239 late and stored; one due at 4760 is 240 late,
        // makes the client disconnect, and Receive returns 0.
        EXPECT_EQ(Receive(Batch({{17, 5000 - c.iLate, c_iSprint, 1}})) > 0, !c.bTooLate);
        EXPECT_EQ(Message.CountStoredInsts() - stored, c.bStored ? 1 : 0);
        EXPECT_EQ(s_Disconnects, c.bTooLate ? std::vector<int32_t>{GamePeer_c_iDisconnectTooLate} : std::vector<int32_t>{});
        // Counts messages that came late but were still accepted, so the one that ends the game is
        // not among them.
        EXPECT_EQ(peer.LateMessages(), c.iLate > 0 && !c.bTooLate ? 1 : 0);
        EXPECT_EQ(MessageWindow.Count(), 0); // a client relays nothing
    }
    // An immediate message is never late.
    TearDown();
    SetUp();
    s_iFrame = 5000;
    // Taken as a frame number, 0 would be 5000 frames late, far over the limit.
    Receive(Batch({{17, 0, c_iSprint, 1}}));
    EXPECT_TRUE(s_Disconnects.empty());
    EXPECT_EQ(peer.LateMessages(), 0);
}

TEST_F(RemotePeerTest, AnInvalidThirdEntryDeliversTheFirstTwo) {
    struct SCase {
        const char* szName;
        int32_t iThirdDue;
        size_t uCut; // bytes cut off the end
    };
    // 239999 is the last due frame accepted, so 240000 is the first bad one.
    const SCase cases[] = {
        {"due frame past 239999", 240000, 0},
        {"the stream ends inside it", 1012, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        std::vector<SWire> entries = {{17, 1010, c_iSprint, 1}, {17, 1011, c_iSprint, 2}, {17, c.iThirdDue, c_iSprint, 3}};
        // A good fourth entry shows that reading stops at the bad one. The cut row goes without
        // it, since the cut must fall inside the third.
        if (c.uCut == 0)
            entries.push_back({17, 1013, c_iSprint, 4}); // the rest is dropped
        std::vector<uint8_t> batch = Batch(entries);
        batch.resize(batch.size() - c.uCut);
        // 0 speaks for the batch as a whole; the two entries applied before the bad one are not
        // taken back.
        EXPECT_EQ(Receive(batch), 0u);
        EXPECT_EQ(s_Delivered.size(), 2u);
        EXPECT_EQ(Message.CountStoredInsts(), 2);
        EXPECT_EQ(s_Kicks, std::vector<int32_t>{GamePeer_c_iDisconnectBadData});
    }
}

// The relaying host hears each participant directly: a SetAsHumanControlled
// naming another controller than the sender's own player id is bad data. A
// client takes what its host relays for everybody.
TEST_F(RemotePeerTest, OnlyTheSendersOwnControllerIsTakenByTheRelayingHost) {
    constexpr int32_t c_iHuman = CMessage::eType_SetAsHumanControlled;
    struct SCase {
        const char* szName;
        bool bHost;
        int32_t iController;
        bool bTaken;
    };
    const SCase cases[] = {
        {"host, the sender's own id", true, 7, true},
        {"host, another player's id", true, 8, false},
        {"host, no player", true, -1, false},
        {"client, another player's id", false, 8, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        s_bHost = c.bHost;
        if (c.bHost) g_FrameSync.Reset();
        static int32_t s_iController;
        s_iController = c.iController;
        // Names the row's controller for whichever object is asked about. The value is static
        // because the lambda captures nothing.
        MessageWindowServices.GetPlayerIDForObjectID = [](int32_t) { return s_iController; };
        const std::vector<uint8_t> batch = Batch({{17, 1010, c_iHuman, 1}, {17, 1011, c_iSprint, 2}});
        if (c.bTaken) {
            EXPECT_EQ(Receive(batch), batch.size());
            EXPECT_EQ(s_Delivered.size(), 2u);
            EXPECT_TRUE(s_Kicks.empty());
        } else {
            // The refused message comes first, so the sprint behind it is lost with the rest of
            // the batch and nothing is stored.
            EXPECT_EQ(Receive(batch), 0u);
            EXPECT_TRUE(s_Delivered.empty());
            EXPECT_EQ(Message.CountStoredInsts(), 0);
            EXPECT_EQ(s_Kicks, std::vector<int32_t>{GamePeer_c_iDisconnectBadData});
        }
    }
}

// The rules come only by the host's connection: anybody else's copy is
// neither applied nor relayed, once logged, and the batch goes on.
TEST_F(RemotePeerTest, GameRulesAreTakenOnlyByTheHostsConnection) {
    constexpr int32_t c_iRules = CMessage::eType_SetGameRules;
    for (const bool fromHost : {true, false}) {
        SCOPED_TRACE(fromHost);
        TearDown();
        SetUp();
        ProcessLogResetForTest();
        // The two rows also swap the local role: a client hearing its host, or a host hearing a
        // participant.
        s_bHost = !fromHost; // the relaying host hears it from a participant
        if (s_bHost) g_FrameSync.Reset();
        static bool s_bFromHost;
        s_bFromHost = fromHost;
        GamePeerServices.IsHostConnection = [](const CRemotePeer&) { return s_bFromHost; };
        const std::vector<uint8_t> batch = Batch({{0, 0, c_iRules, 1, CGameRules::c_iRecordSize}, {17, 1010, c_iSprint, 2}});
        // The full size in both rows: dropped rules are skipped over, not treated as bad data, so
        // the sprint behind them still arrives and nobody is kicked.
        EXPECT_EQ(Receive(batch), batch.size());
        EXPECT_TRUE(s_Kicks.empty());
        std::vector<int32_t> delivered, relayed;
        for (const SDelivered& d : s_Delivered) delivered.push_back(d.type);
        for (int32_t i = 0; i < MessageWindow.Count(); ++i) relayed.push_back(MessageWindow.Entry(i).m_Inst.m_eType);
        const std::string log = ProcessLogGetText();
        if (fromHost) {
            EXPECT_EQ(delivered, (std::vector<int32_t>{c_iRules, c_iSprint}));
            EXPECT_EQ(Message.CountStoredInsts(), 2);
            EXPECT_TRUE(log.empty()) << log;
        } else {
            EXPECT_EQ(delivered, std::vector<int32_t>{c_iSprint});
            EXPECT_EQ(relayed, std::vector<int32_t>{c_iSprint});
            EXPECT_EQ(Message.CountStoredInsts(), 1);
            EXPECT_NE(log.find("SetGameRules of player 7 dropped"), std::string::npos) << log;
            // One line break means one log line; the log was cleared at the start of the row.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

} // namespace
