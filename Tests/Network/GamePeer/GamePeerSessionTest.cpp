// The game peer's session: start-up on the network game port, the roles and
// their flags, the receive loop's limit, disconnection and its reports, and
// the bookkeeping of the remote-peer slots.
#include <deque>
#include <limits>

#include "GamePeerSessionFixture.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/LocalClientStatus.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Network/GamePeer/GamePeerInstall.h"
#include "Platform/Clock/Clock.h"
#include "Team/TeamServices.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/Message/MessageWindow.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Network/MessageReceiveBuffer/ResendBuffer.h"
#include "Platform/Transport/Transport.h"

namespace {

using Platform::StartupResult;

class GamePeerStartTest : public GamePeerSessionFixture {};

// A transport holding the network game port, as another program would.
std::unique_ptr<Platform::ITransportPeer> HoldAnyPort(uint16_t& port) {
    auto holder = Platform::CreateTransportPeer();
    // Port 0 lets the system choose a free port, which is then read back from the local address.
    // The port stays taken only as long as the caller keeps the returned transport; null means it
    // could not start.
    if (holder->Startup(1, 0) != StartupResult::Started) return nullptr;
    port = holder->GetLocalAddress().uPort;
    return holder;
}

// The second argument of PreInit is the host role and the third asks for any free port. With the
// port taken, a client tries later ones, while a host has to fail because its port is the one
// others expect.
TEST_F(GamePeerStartTest, AClientMovesToAFollowingPortWhileTheHostFailsOnATakenPort) {
    auto holder = HoldAnyPort(s_usPort);
    ASSERT_TRUE(holder);
    // Leaves room above the held port: the client may go up to four ports further, and from 65529
    // that is 65533, still within 16 bits.
    ASSERT_LT(s_usPort, 65530);

    GamePeer.PreInit(2, false, false);
    ASSERT_TRUE(GamePeer.m_pPeer);
    EXPECT_EQ(GamePeer.m_bInitialized, 1);
    const uint16_t bound = GamePeer.m_pPeer->GetLocalAddress().uPort;
    EXPECT_GT(bound, s_usPort);
    EXPECT_LE(bound, s_usPort + 4);
    EXPECT_TRUE(s_Reports.empty());

    // Clears the 1 left by the client's start, so the 0 checked below shows that a failed start
    // does not set the flag.
    GamePeer.m_bInitialized = 0;
    GamePeer.PreInit(3, true, false);
    EXPECT_FALSE(GamePeer.m_pPeer);
    EXPECT_EQ(GamePeer.m_bInitialized, 0);
    EXPECT_EQ(GamePeer.m_usMaxIncoming, 3);
    ASSERT_NE(FindReport("Peer", "<CGamePeer::PreInit> m_pPeer->Initialize failed. result = 5"), nullptr);

    // Without a started instance the session does not begin.
    EXPECT_FALSE(GamePeer.Initialize(true));
    // The prefix stops before the host value, so the check does not depend on how the role is
    // printed.
    EXPECT_NE(FindReport("Peer", "<CGamePeer::Initialize> m_bInitialized = false, m_bIsHost = "), nullptr);
    EXPECT_EQ(GamePeer.m_bIsHost, 0);

    // Any port: the taken one does not matter.
    GamePeer.PreInit(21, true, true);
    ASSERT_TRUE(GamePeer.m_pPeer);
    EXPECT_EQ(GamePeer.m_bInitialized, 1);
    EXPECT_NE(GamePeer.m_pPeer->GetLocalAddress().uPort, s_usPort);
}

TEST_F(GamePeerStartTest, PreInitFreesTheSlotsOfAnEarlierSession) {
    GamePeer.PreInit(2, false, true);
    ASSERT_EQ(GamePeer.m_bInitialized, 1);
    Occupy(0, 1, -1);
    Occupy(3, 2, 17);
    // Called again without a Disconnect between, so the slots can have been freed by nothing but
    // PreInit itself. One slot has a shirt and one has none, and there is a gap between them.
    GamePeer.PreInit(2, false, true);
    EXPECT_EQ(GamePeer.m_iPeersInUse, 0);
    EXPECT_FALSE(GamePeer.GetRemotePeer(0)->IsInUse());
    EXPECT_FALSE(GamePeer.GetRemotePeer(3)->IsInUse());
}

// The flags after Initialize for each role, and after Disconnect for all.
struct SRoleCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    bool host, dedicated;
    uint8_t isHost, accepting, connected;
};

class GamePeerRoleTest : public GamePeerSessionFixture, public ::testing::WithParamInterface<SRoleCase> {};

TEST_P(GamePeerRoleTest, FlagsAfterInitializeAndAfterDisconnect) {
    const SRoleCase& c = GetParam();
    s_bDedicated = c.dedicated;
    GamePeer.PreInit(2, c.host, true);
    ASSERT_EQ(GamePeer.m_bInitialized, 1);
    // These five values are set after PreInit and before Initialize, so that whatever differs
    // afterwards was changed by Initialize. Four of them must be reset, while the connecting flag
    // has to survive.
    GamePeer.m_bConnecting = 1;
    GamePeer.m_bSessionRestarted = 1;
    GamePeer.m_iNumDepartedSessions = 2;
    GamePeer.m_eDisconnectReason = eDisconnectReason_Kicked;
    ASSERT_TRUE(GamePeer.Initialize(c.host));
    EXPECT_EQ(GamePeer.m_bIsHost, c.isHost);
    EXPECT_EQ(GamePeer.m_bAcceptingMessages, c.accepting);
    EXPECT_EQ(GamePeer.m_bConnected, c.connected);
    EXPECT_EQ(GamePeer.m_bConnecting, 1); // only a connection attempt changes it
    EXPECT_EQ(GamePeer.m_eDisconnectReason, eDisconnectReason_None);
    EXPECT_EQ(GamePeer.m_bSessionRestarted, 0);
    EXPECT_EQ(GamePeer.m_iNumDepartedSessions, 0);
    EXPECT_EQ(GamePeer.m_iLocalObjectID, -1);
    EXPECT_EQ(GamePeer.m_iLocalSessionID, s_iSessionId);
    // Compares the first five UTF-16 units of the name buffer, the length of the stubbed name.
    EXPECT_EQ(std::u16string(GamePeer.m_szLocalName, 5), u"local");
    // The first game-time report is due ten seconds after the session begins, not at once.
    EXPECT_EQ(GamePeer.m_uiGameTimeReportDeadline, s_uiNow + 10000);

    Occupy(0, 1, -1);
    GamePeer.Disconnect(eDisconnectReason_HostDisconnected);
    // Disconnect clears the host flag, so the role held before is kept in this global. Were it
    // stored after the clearing, it would read false for a host too.
    EXPECT_EQ(g_bWasHost, c.isHost != 0);
    EXPECT_EQ(GamePeer.m_bIsHost, 0);
    EXPECT_EQ(GamePeer.m_bAcceptingMessages, 0);
    EXPECT_EQ(GamePeer.m_bConnected, 0);
    EXPECT_EQ(GamePeer.m_bConnecting, 0);
    EXPECT_EQ(GamePeer.m_bInitialized, 0);
    EXPECT_EQ(GamePeer.m_iPeersInUse, 0);
    EXPECT_FALSE(GamePeer.GetRemotePeer(0)->IsInUse());
    EXPECT_EQ(GamePeer.m_eDisconnectReason, eDisconnectReason_HostDisconnected);
    // The instance stays for the next PreInit.
    EXPECT_TRUE(GamePeer.m_pPeer);
}

// Accepting messages follows the host role alone, but being connected also needs a player-hosted
// game. The last case separates the two: a host flag in a dedicated-server game accepts messages
// and is still not connected, since the server holds the session.
INSTANTIATE_TEST_SUITE_P(Roles, GamePeerRoleTest,
                         ::testing::Values(SRoleCase{"HostOfPlayerHostedGame", true, false, 1, 1, 1},
                                           SRoleCase{"Client", false, false, 0, 0, 0},
                                           SRoleCase{"ClientOfDedicatedServerGame", false, true, 0, 0, 0},
                                           SRoleCase{"HostFlagInDedicatedServerGame", true, true, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GamePeerNamesTest, EveryReasonHasItsNameAndOthersAreUnknown) {
    const struct {
        int32_t reason;
        const char* name;
    } cases[] = {
        {0, "eDisconnectReason_None"},          {1, "eDisconnectReason_Disconnected"},
        {2, "eDisconnectReason_BadData"},       {3, "eDisconnectReason_TooBig"},
        {4, "eDisconnectReason_TooLate"},       {5, "eDisconnectReason_SyncFailed"},
        {6, "eDisconnectReason_WindowOverflow"}, {7, "eDisconnectReason_HostDisconnected"},
        {8, "eDisconnectReason_PacketOverflow"}, {9, "eDisconnectReason_LostConnection"},
        {10, "eDisconnectReason_TimeOut"},      {11, "eDisconnectReason_OutOfSyncBots"},
        {12, "eDisconnectReason_OutOfSyncNoBots"}, {13, "eDisconnectReason_Kicked"},
        {14, "UNKNOWN!"},                       {-1, "UNKNOWN!"},
        {1000, "UNKNOWN!"},
    };
    // The known reasons run from 0 to 13; 14 and -1 lie just outside on either side and must give
    // the fallback text instead of reading past a table. The reason is printed when a comparison
    // fails.
    for (const auto& c : cases) EXPECT_STREQ(GetDisconnectReasonName(c.reason), c.name) << c.reason;
}

// What each reason reports: only abnormal ones go to the master server (184),
// clear the play log's running flag and are reported as "Abnormal: ...".
class GamePeerDisconnectTest : public GamePeerSessionFixture {};

// Reasons 1 and 7 are the normal endings among these cases. Reason 0, no reason at all, counts as
// abnormal like a failed sync, so a caller that passes it causes a 184 request as well.
TEST_F(GamePeerDisconnectTest, ReportsOfEachReason) {
    const struct {
        int32_t reason;
        bool abnormal;
    } cases[] = {{1, false}, {7, false}, {5, true}, {2, true}, {13, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        s_Requests.clear();
        s_Reports.clear();
        s_iPlayLogStops = 0;
        // Needed in each round, because the Disconnect of the round before cleared the initialised
        // flag and Initialize refuses to start without it.
        GamePeer.PreInit(2, false, true);
        ASSERT_TRUE(GamePeer.Initialize(false));
        // Sets the two flags that the requests carry to 1, so they can be told from the 0 of an
        // unfilled field: spectating goes out with 184, left-during-play with 180.
        GamePeer.m_bSpectating = 1;
        s_bLeftDuringPlay = true;

        GamePeer.Disconnect(c.reason);

        const SReport* abnormal = FindReport("Play", "Abnormal: ");
        EXPECT_EQ(CountRequests(184), c.abnormal ? 1 : 0);
        EXPECT_EQ(s_iPlayLogStops, c.abnormal ? 1 : 0);
        ASSERT_EQ(abnormal != nullptr, c.abnormal);
        if (c.abnormal) {
            EXPECT_EQ(abnormal->text, std::string("Abnormal: ") + GetDisconnectReasonName(c.reason) +
                                          ", HostStatus: IsInFirstHalf");
            // The 184 request is sent before the 180 one, which is why this looks at the first
            // entry and the check below at the last. For reason 5 the entry is 184 with 5, 77, 1,
            // 0.
            EXPECT_EQ(s_Requests[0], (SRequest{184, uint32_t(c.reason), s_uiGameId, 1, 0}));
        }
        // Every disconnection says the player left, with the left-during-play flag.
        ASSERT_EQ(CountRequests(180), 1);
        EXPECT_EQ(s_Requests.back(), (SRequest{180, s_uiGameId, uint32_t(s_iSessionId), 1, 0}));
        const SReport* done = FindReport("GamePeer", "CGamePeer::Disconnect");
        ASSERT_NE(done, nullptr);
        // The closing report carries the reason as its number, for normal and abnormal endings
        // alike.
        EXPECT_EQ(done->value, c.reason);
        EXPECT_EQ(GamePeer.m_eDisconnectReason, c.reason);
    }
}

// Runs Disconnect with one thing missing at a time. A missing transport is reported but must not
// end the method early, since the slots and flags still have to be cleared.
TEST_F(GamePeerDisconnectTest, WithoutAnInstanceOrIdsTheRestStillRuns) {
    GamePeer.m_pPeer.reset();
    GamePeer.m_bIsHost = 1;
    GamePeer.m_bConnected = 1;
    Occupy(2, 3, 17);
    s_uiGameId = 0; // no current game: nothing to say the player left
    // A valid session id is set here, so the missing 180 request in this half is due to the game
    // id of 0 and not to the session.
    GamePeer.m_iLocalSessionID = 9;
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
    EXPECT_NE(FindReport("Play", "GamePeer::Disconnect called but peer is null!"), nullptr);
    EXPECT_EQ(CountRequests(180), 0);
    EXPECT_FALSE(GamePeer.GetRemotePeer(2)->IsInUse());
    EXPECT_EQ(GamePeer.m_bConnected, 0);
    EXPECT_TRUE(g_bWasHost);

    s_uiGameId = 77;
    GamePeer.m_iLocalSessionID = -1; // no session
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
    EXPECT_EQ(CountRequests(180), 0);
    // The first Disconnect already cleared the host flag, so the second call finds a client and
    // overwrites the remembered role with false.
    EXPECT_FALSE(g_bWasHost);
}

TEST_F(GamePeerDisconnectTest, TheSessionEndingDisconnectsOnlyBeforeSyncing) {
    for (const bool beforeSyncing : {true, false}) {
        SCOPED_TRACE(beforeSyncing);
        GamePeer.m_eDisconnectReason = eDisconnectReason_None;
        // The unary plus turns each lambda into a plain function pointer, which gives both
        // branches of the conditional the same type.
        GamePeerNeighbours.IsLocalClientBeforeSyncing = beforeSyncing ? +[] { return true; } : +[] { return false; };
        // Event 1 is the end of the session. Before syncing it must lead to Disconnect; later the
        // match goes on between the peers and the reason stays at None.
        GamePeer.OnSessionEvent(1);
        EXPECT_EQ(GamePeer.m_eDisconnectReason, beforeSyncing ? eDisconnectReason_Disconnected : eDisconnectReason_None);
    }
}

// A transport whose received packets the test queues.
class CQueuedTransport final : public Platform::ITransportPeer {
public:
    explicit CQueuedTransport(int32_t packets) {
        for (int32_t i = 0; i < packets; ++i) m_Queue.push_back(i);
    }
    Platform::StartupResult Startup(uint16_t, uint16_t, const char*) override { return StartupResult::Started; }
    void SetMaximumIncomingConnections(uint16_t) override {}
    void SetTimeoutTime(uint32_t, const Platform::SystemAddress&) override {}
    Platform::ConnectResult Connect(const char*, uint16_t, uint32_t, uint32_t) override {
        return Platform::ConnectResult::Started;
    }
    bool Send(const void*, uint32_t, Platform::PacketPriority, Platform::PacketReliability,
              const Platform::SystemAddress&) override {
        return true;
    }
    Platform::Packet* Receive() override {
        // Counted before the queue is looked at, so the call that finds it empty counts as well:
        // 999 packets give 1000 receives when the queue is drained.
        ++m_iReceives;
        if (m_Queue.empty()) return nullptr;
        m_Queue.pop_front();
        auto* packet = new Platform::Packet;
        // An id no packet handler knows, from nobody in the session.
        packet->data = new uint8_t[1]{255};
        packet->length = 1;
        packet->systemAddress = {0x7F000001u, 1};
        return packet;
    }
    void DeallocatePacket(Platform::Packet* packet) override {
        // Compared with the number of packets handed out, this shows that each one came back,
        // including those with an id nobody handles.
        ++m_iDeallocated;
        delete[] packet->data;
        delete packet;
    }
    void CloseConnection(const Platform::SystemAddress&, bool) override {}
    void Ping(const Platform::SystemAddress&) override { ++m_iPings; }
    int GetLastPing(const Platform::SystemAddress&) const override { return -1; }
    void Shutdown(uint32_t) override {}
    bool IsActive() const override { return true; }
    Platform::SystemAddress GetLocalAddress() const override { return {}; }
    const Platform::TransportGuid& GetGuid() const override { return m_Guid; }

    std::deque<int32_t> m_Queue;
    int32_t m_iReceives = 0;
    int32_t m_iDeallocated = 0;
    int32_t m_iPings = 0;
    Platform::TransportGuid m_Guid;
};

class GamePeerUpdateTest : public GamePeerSessionFixture {};

// The frame's peer work (here the host's due game-time report) runs only when
// the packets ran out within the 1000 handled.
TEST_F(GamePeerUpdateTest, AtMostAThousandPacketsAFrameAndThenNoPeerWork) {
    const struct {
        int32_t queued;
        int32_t receives, handled;
        bool peerWork;
    } cases[] = {{0, 1, 0, true}, {999, 1000, 999, true}, {1000, 1000, 1000, false}, {1001, 1000, 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued);
        s_Requests.clear();
        auto transport = std::make_unique<CQueuedTransport>(c.queued);
        // Ownership moves to the game peer below, so this plain pointer is kept for reading the
        // counters. It stays valid until the next round replaces the transport.
        CQueuedTransport* queue = transport.get();
        GamePeer.m_pPeer = std::move(transport);
        GamePeer.m_bIsHost = 1;
        GamePeer.m_iLocalSessionID = 5;
        GamePeer.m_eDisconnectReason = eDisconnectReason_None;
        // A deadline equal to the current time is already due, so the report shows whether the
        // peer work ran in this very frame. The host role and a valid session id, set above, are
        // its other conditions.
        GamePeer.m_uiGameTimeReportDeadline = s_uiNow;

        GamePeer.Update();
        EXPECT_EQ(queue->m_iReceives, c.receives);
        EXPECT_EQ(queue->m_iDeallocated, c.handled);
        EXPECT_EQ(CountRequests(182), c.peerWork ? 1 : 0);
        // The timer re-arms only when it fired.
        EXPECT_EQ(GamePeer.m_uiGameTimeReportDeadline, c.peerWork ? s_uiNow + 10000 : s_uiNow);
    }
}

TEST_F(GamePeerUpdateTest, TheGameTimeReportIsTheHostsEveryTenSecondsOnTheWrappingClock) {
    auto transport = std::make_unique<CQueuedTransport>(0);
    GamePeer.m_pPeer = std::move(transport);
    GamePeer.m_bIsHost = 1;
    GamePeer.m_iLocalSessionID = 5;
    // This lies 4096 ms before the 32-bit clock wraps, so the deadline 10000 ms later comes out as
    // 5904. A plain comparison of the two numbers would find it long past and report at once.
    s_uiNow = 0xFFFFF000u;
    GamePeer.m_uiGameTimeReportDeadline = s_uiNow + 10000; // past the wrap
    GamePeer.Update();
    EXPECT_EQ(CountRequests(182), 0);
    // The clock has wrapped to 5903, one millisecond short of the deadline. The next step reaches
    // 5904 exactly and the report must go out.
    s_uiNow += 9999;
    GamePeer.Update();
    EXPECT_EQ(CountRequests(182), 0);
    s_uiNow += 1;
    GamePeer.Update();
    ASSERT_EQ(CountRequests(182), 1);
    // 150 s left are 2 minutes; match id and host status as the session has them.
    EXPECT_EQ(s_Requests[0], (SRequest{182, s_uiGameId, 2, 12, 3}));

    // A client never reports it; a host without a session neither.
    GamePeer.m_iLocalSessionID = -1;
    // The deadline was re-armed to 15904 and the clock now stands at 25904, so the report is due
    // and the missing session is what holds it back.
    s_uiNow += 20000;
    GamePeer.Update();
    GamePeer.m_bIsHost = 0;
    // Called directly, past the timer in Update, so the method itself has to turn a client away.
    GamePeer.ReportGameTimeToMasterServer();
    EXPECT_EQ(CountRequests(182), 1);
}

TEST_F(GamePeerUpdateTest, PingsGoToEveryAddressedPeerEveryFiftyCalls) {
    auto transport = std::make_unique<CQueuedTransport>(200);
    CQueuedTransport* queue = transport.get();
    GamePeer.m_pPeer = std::move(transport);
    // Forget leaves the two ping counters alone, so they are set here. Otherwise the rounds would
    // depend on how many calls earlier tests made.
    GamePeer.m_iPingCalls = 0;
    GamePeer.m_iNextPingAt = 0;
    Occupy(0, 1, -1);
    Occupy(4, 2, 17);
    // Known only through the host: no address of its own.
    GamePeer.GetRemotePeer(7)->Activate(u"far", 0, 3, 0, 18, GamePeer_c_UnassignedAddress, false);
    // The ping counter advances with each pass of the receive loop, the final empty one included,
    // which is how 200 packets make 201 calls. The four rounds reach slots 0 and 4, giving 8
    // pings; slot 7 is in use but has no address to ping.
    GamePeer.Update(); // 201 calls: pings at calls 1, 52, 103, 154
    EXPECT_EQ(queue->m_iPings, 4 * 2);
}

// Slots whose players leave: the host remembers at most four departed
// players without a shirt and reports them once the session restarts.
class GamePeerDepartureTest : public GamePeerSessionFixture {};

TEST_F(GamePeerDepartureTest, AtMostFourDepartedSessionsAreReportedAfterARestart) {
    GamePeer.m_bIsHost = 1;
    // The restart event further down is ignored unless messages are being accepted, so the
    // departed sessions would never be reported without this.
    GamePeer.m_bAcceptingMessages = 1;
    // Six players without shirts leave, with sessions 40 to 45. The first four sessions are kept
    // and 44 and 45 are dropped, so the list never grows past its room. The client status still
    // goes out for all six, as it does not depend on that list.
    for (int32_t i = 0; i < 6; ++i) GamePeer.CleanupDisconnectedPeer(Occupy(1 + i, 100 + i, -1, false, 40 + i));
    EXPECT_EQ(GamePeer.m_iPeersInUse, 0);
    EXPECT_EQ(GamePeer.m_iNumDepartedSessions, 4);
    EXPECT_EQ(s_ClientStatus, (std::vector<uint32_t>{100, 101, 102, 103, 104, 105}));
    EXPECT_TRUE(s_Parted.empty());

    // Nothing is reported until the master session starts again.
    GamePeer.Update();
    EXPECT_TRUE(s_Requests.empty());
    GamePeer.OnSessionEvent(0);
    GamePeer.Update();
    // The sessions go out in the order they left, with the flag at 0, and the game time follows
    // them. Flag and list are cleared afterwards, so the next frame does not send them again.
    const std::vector<SRequest> expected{{180, s_uiGameId, 40, 0, 0},
                                         {180, s_uiGameId, 41, 0, 0},
                                         {180, s_uiGameId, 42, 0, 0},
                                         {180, s_uiGameId, 43, 0, 0},
                                         {182, s_uiGameId, 2, 12, 3}};
    EXPECT_EQ(s_Requests, expected);
    EXPECT_EQ(GamePeer.m_iNumDepartedSessions, 0);
    EXPECT_EQ(GamePeer.m_bSessionRestarted, 0);

    // Each answer, or its failure, brings the game time again.
    ASSERT_EQ(s_Handlers.size(), 4u);
    // A null answer stands for a failed request. The handler must not read it and has to send the
    // game time all the same, which brings the count from one to two.
    s_Handlers[0](nullptr);
    EXPECT_EQ(CountRequests(182), 2);

    // A restart with nobody departed reports only the game time.
    s_Requests.clear();
    GamePeer.OnSessionEvent(0);
    GamePeer.Update();
    EXPECT_EQ(s_Requests, (std::vector<SRequest>{{182, s_uiGameId, 2, 12, 3}}));
}

// A host announces PlayerParted for a leaver with a shirt and remembers the session of one
// without. A spectating host announces nothing, and a client does neither. The client status is
// sent in each case.
TEST_F(GamePeerDepartureTest, CleanupOfEachKindOfPeer) {
    const struct {
        const char* name;
        bool host, spectating;
        int32_t objectId;
        int32_t parted; // -1: no PlayerParted
        int32_t departed;
    } cases[] = {
        {"host, shirt", true, false, 0x13, 0x13, 0},
        {"host, no shirt", true, false, -1, -1, 1},
        {"spectating host, shirt", true, true, 0x02, -1, 0},
        {"client, shirt", false, false, 0x13, -1, 0},
        {"client, no shirt", false, false, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_Parted.clear();
        s_ClientStatus.clear();
        // Emptied by hand, because in this test no restart comes to report the remembered sessions
        // and clear the list.
        GamePeer.m_iNumDepartedSessions = 0;
        GamePeer.m_bIsHost = c.host;
        GamePeer.m_bSpectating = c.spectating;
        CRemotePeer* peer = Occupy(3, 55, c.objectId);
        GamePeer.CleanupDisconnectedPeer(peer);
        EXPECT_FALSE(peer->IsInUse());
        EXPECT_EQ(GamePeer.m_iPeersInUse, 0);
        EXPECT_EQ(s_ClientStatus, (std::vector<uint32_t>{55}));
        EXPECT_EQ(s_Parted, c.parted < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.parted});
        EXPECT_EQ(GamePeer.m_iNumDepartedSessions, c.departed);
        // A second clean-up of the same slot counts nothing twice.
        GamePeer.CleanupDisconnectedPeer(peer);
        EXPECT_EQ(GamePeer.m_iPeersInUse, 0);
    }
    GamePeer.CleanupDisconnectedPeer(nullptr);
    EXPECT_NE(FindReport("GamePeer", "CleanupDisconnectedPeer rcvd NULL peer!"), nullptr);
}

// Object ids in the slots decide whose messages control which player, so these messages must
// change exactly the slot they concern. The sender's slot and the slot that changes are not always
// the same.
TEST_F(GamePeerDepartureTest, PartingAndControlMessagesKeepTheSlotTable) {
    GamePeer.m_bIsHost = 1;
    CRemotePeer* guest = Occupy(2, 55, 0x11);
    guest->SetIsSynced(true);
    CRemotePeer* other = Occupy(3, 66, 0x12);
    // SetAsHumanControlled gives the object to the slot of the controller.
    GamePeer.OnPeerMessage(guest, 66, 0x03, 100, CMessage::eType_SetAsHumanControlled, 0, nullptr);
    EXPECT_EQ(other->ObjectID(), 0x03);
    EXPECT_EQ(guest->ObjectID(), 0x11);
    // PlayerParted from a peer frees its object on the host.
    GamePeer.OnPeerMessage(guest, -1, 0x11, 100, CMessage::eType_PlayerParted, 0, nullptr);
    // Besides losing its object, the slot loses its synced mark, so the player has to get in step
    // again before taking another shirt.
    EXPECT_EQ(guest->ObjectID(), -1);
    EXPECT_FALSE(guest->IsSynced());
    // Sent by this peer (no slot): the table stays.
    GamePeer.OnPeerMessage(nullptr, -1, 0x03, 100, CMessage::eType_PlayerParted, 0, nullptr);
    EXPECT_EQ(other->ObjectID(), 0x03);
}

struct SRoleText {
    bool dedicated, spectating, host;
    const char* text;
};

TEST_F(GamePeerSessionFixture, RoleDescriptions) {
    // Spectating is looked at before the host flag, so a spectating host reads as a spectator. The
    // dedicated-server tag is put in front of whichever role results.
    const SRoleText cases[] = {
        {false, false, true, "[Host]"},      {false, false, false, "[Client]"},
        {true, true, false, "[DS][Spectator]"}, {true, false, true, "[DS][Host]"},
        {true, false, false, "[DS][Client]"}, {false, true, false, "[Spectator]"},
        {false, true, true, "[Spectator]"},
    };
    for (const SRoleText& c : cases) {
        s_bDedicated = c.dedicated;
        GamePeer.m_bSpectating = c.spectating;
        GamePeer.m_bIsHost = c.host;
        // Starts with other text to show that the description replaces what the string held and is
        // not appended to it.
        std::string text = "old";
        GamePeer.GetRoleDescription(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(GamePeerSessionFixture, PlayerListsLeaveOutSlotZeroAndSpectators) {
    Occupy(0, 10, -1);            // the host or the dedicated server
    Occupy(1, 11, 0x01);
    Occupy(5, 15, -1, true);      // a spectator
    Occupy(19, 19, 0x14);
    // A slot that was used and released again. It must not turn up in the lists, nor may a search
    // for its former object 0x12 still find player 18.
    GamePeer.GetRemotePeer(8)->Activate(u"gone", 0, 18, 0, 0x12, {}, false);
    GamePeer.GetRemotePeer(8)->Release();
    // The local player comes first, then the remote ones in slot order. The count of connected
    // players includes the local one as well, hence 3 with two remote players.
    EXPECT_EQ(GamePeer.GetPlayerIDs(), (std::vector<uint32_t>{900, 11, 19}));
    EXPECT_EQ(GamePeer.GetNumConnectedPlayers(), 3u);

    s_iLocalObjectId = 0x10;
    const struct {
        int32_t objectId, playerId;
    } cases[] = {{0x10, 900}, {0x01, 11}, {0x14, 19}, {0x12, -1}, {-1, -1}, {0x03, -1}};
    // The search for -1 must give -1, although players 10 and 15 have exactly that as their object
    // id. Without this rule, a lookup for nobody would return the first player without a shirt.
    for (const auto& c : cases) EXPECT_EQ(GamePeer.GetPlayerIDForObjectID(c.objectId), c.playerId) << c.objectId;
}

// Sends two messages per case and follows where they end up. Each is numbered and put in the
// window. The host of a player-hosted game also stores its own at once, while a host on a
// dedicated server keeps them for resending. A block transfer is neither stored nor kept.
TEST_F(GamePeerSessionFixture, SentMessagesAreNumberedAndTheHostDeliversItsOwn) {
    ASSERT_TRUE(Message.Init());
    const struct {
        const char* name;
        bool host, dedicated;
        int32_t type;
        bool delivered;
        int32_t kept;
    } cases[] = {
        {"host of a player-hosted game", true, false, CMessage::eType_ControlsInactive, true, 0},
        {"client", false, false, CMessage::eType_ControlsInactive, false, 0},
        {"host of a dedicated-server game", true, true, CMessage::eType_ControlsInactive, false, 1},
        {"block on the host", true, false, CMessage::eType_BlockTransfer, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Message.Reset();
        g_MessageResendBuffer.Reset();
        // Closing and opening the window empties it, so the count of 2 below covers this round's
        // messages alone.
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
        MessageWindow.Open();
        GamePeer.Reset();
        EXPECT_EQ(GamePeer.m_uiMessageSequence, 0u);
        GamePeer.m_bIsHost = c.host;
        s_bDedicated = c.dedicated;
        const uint8_t data[80] = {};
        // Control messages carry no data here, while a block transfer needs a body; 80 bytes
        // matches the size of the buffer above.
        const int32_t size = c.type == CMessage::eType_BlockTransfer ? 80 : 0;
        EXPECT_TRUE(GamePeer.SendMessage(0x01, 500, c.type, size, data, nullptr));
        EXPECT_TRUE(GamePeer.SendMessage(0x01, 501, c.type, size, data, nullptr));
        ASSERT_EQ(MessageWindow.Count(), 2);
        // Reset sets the counter to 0 and sending raises it before use, so the first message gets
        // 1 and the number 0 is never given out.
        EXPECT_EQ(MessageWindow.Entry(0).m_uiSequence, 1u);
        EXPECT_EQ(MessageWindow.Entry(1).m_uiSequence, 2u);
        EXPECT_EQ(Message.CountStoredInsts(), c.delivered ? 2 : 0);
        // The table gives what is kept per message and two are sent, hence the factor.
        EXPECT_EQ(g_MessageResendBuffer.Count(), 2 * c.kept);
    }
}

} // namespace

namespace {

// Per match: the slots' re-timing and sync, both control-message memories,
// the resend buffer and the message numbering start afresh.
TEST_F(GamePeerSessionFixture, ResetStartsTheNextMatchFromNothing) {
    GamePeer.m_bIsHost = 1;
    CRemotePeer* guest = Occupy(2, 55, 0x11);
    guest->SetIsSynced(true);
    // Called for its effect on the slot: it leaves a last due frame behind, which Reset must set
    // back to -1. Left in place, it would push the due frames of the next match.
    ASSERT_GT(guest->AdjustDueFrame(400), 0);
    const int32_t due = 500;
    // False is the answer for a message the filter has not met. The same call after Reset must
    // give false again, which shows that the first one was forgotten; if not, the next match's
    // messages could be taken for repeats.
    EXPECT_FALSE(g_MessageReceiveFilter.Insert(0x11, &due, CMessage::eType_ControlsInactive, 0, 7, 0));
    g_HostDueFrameBuffer.SetEntry(0x11, 7, 500);
    // A host keeps its messages for resending only in a dedicated-server game, so without this the
    // resend buffer would be empty before Reset and prove nothing.
    s_bDedicated = true;
    const uint8_t data[1] = {};
    GamePeer.SendMessage(0x11, 500, CMessage::eType_ControlsInactive, 0, data, nullptr);
    ASSERT_EQ(g_MessageResendBuffer.Count(), 1);

    GamePeer.Reset();
    EXPECT_EQ(GamePeer.m_uiMessageSequence, 0u);
    EXPECT_EQ(g_MessageResendBuffer.Count(), 0);
    EXPECT_FALSE(guest->IsSynced());
    EXPECT_EQ(guest->LastDueFrame(), -1);
    EXPECT_TRUE(guest->IsInUse()); // the participants stay
    EXPECT_FALSE(g_MessageReceiveFilter.Insert(0x11, &due, CMessage::eType_ControlsInactive, 0, 7, 0));
    // The value -1 means no due frame is stored for this object and sequence; before Reset the
    // entry held 500.
    EXPECT_EQ(g_HostDueFrameBuffer.GetEntry(0x11, 7), -1);
}

// A name set while holding a shirt sends the player's details again.
TEST_F(GamePeerSessionFixture, ANewNameIsSentOnlyWithAShirtWhileAccepting) {
    // Static because a lambda used as a plain function pointer cannot capture a local. It outlives
    // the test, so it is cleared first.
    static std::vector<int32_t> sent;
    sent.clear();
    GamePeerNeighbours.SendLocalPlayerDetails = [](int32_t objectId) { sent.push_back(objectId); };
    const struct {
        bool accepting;
        int32_t objectId;
        bool sends;
    } cases[] = {{true, 0x12, true}, {true, -1, false}, {false, 0x12, false}};
    for (const auto& c : cases) {
        sent.clear();
        GamePeer.m_bAcceptingMessages = c.accepting;
        s_iLocalObjectId = c.objectId;
        // Event 2 is the change of the name. Both conditions are needed: without a shirt there is
        // no object to send the details for, and while not accepting there is nobody to send them
        // to.
        GamePeer.OnSessionEvent(2);
        EXPECT_EQ(sent, c.sends ? std::vector<int32_t>{c.objectId} : std::vector<int32_t>{});
    }
    // The session starting again marks the restart only while accepting.
    GamePeer.m_bAcceptingMessages = 0;
    GamePeer.OnSessionEvent(0);
    EXPECT_EQ(GamePeer.m_bSessionRestarted, 0);
}

} // namespace

namespace {

TEST_F(GamePeerSessionFixture, TheDebugDisplayShowsFrameSyncAndEverySlot) {
    static std::vector<std::string> lines;
    lines.clear();
    GamePeerNeighbours.AddDebugLine = [](const char* line) { lines.emplace_back(line); };
    GamePeer.DrawDebugInfo();
    EXPECT_TRUE(lines.empty()); // the display is off

    GamePeerNeighbours.IsDebugDisplayOn = [] { return true; };
    GamePeer.m_bIsHost = 1;
    Occupy(0, 10, -1);
    // Slot 3 is synced and slot 4 is not, which gives the two marks SYNCED and WAIT. Slot 0 shows
    // neither, as the expected lines below tell.
    Occupy(3, 13, 0x12)->SetIsSynced(true);
    Occupy(4, 14, 0x01);
    g_FrameSync.Reset();
    GamePeer.DrawDebugInfo();
    // Each slot in use adds two lines, and free ones add none. The object id is split into team
    // and player: 0x12 shows as Tm 1 Pl 2 and 0x01 as Tm 0 Pl 1, while -1 shows as -1 for both.
    // The port is 4000 plus the slot.
    const std::vector<std::string> expected{
        "FrameSync: 25",
        "guest [127.0.0.1:4000]",        "PID: 10 Tm: -1 Pl: -1",
        "guest [127.0.0.1:4003] SYNCED", "PID: 13 Tm: 1 Pl: 2",
        "guest [127.0.0.1:4004] WAIT",   "PID: 14 Tm: 0 Pl: 1",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(GamePeerSessionFixture, AConnectionAttemptGoesToTheHostAddress) {
    GamePeer.PreInit(2, false, true);
    ASSERT_TRUE(GamePeer.Initialize(false));
    // Left over from an earlier attempt, as it were. A new attempt must clear it, or it would look
    // failed before the host has answered.
    GamePeer.m_bConnectionFailed = 1;
    auto host = Platform::CreateTransportPeer();
    // A real transport on the loopback address gives the attempt an open port to go to. It is
    // never polled, so what is checked is that the attempt starts, not that the connection is
    // made.
    ASSERT_EQ(host->Startup(2, 0, "127.0.0.1"), StartupResult::Started);
    const uint16_t port = host->GetLocalAddress().uPort;
    EXPECT_TRUE(GamePeer.ConnectToHost(0x7F000001u, port));
    EXPECT_EQ(GamePeer.m_bConnecting, 1);
    EXPECT_EQ(GamePeer.m_bConnectionFailed, 0);
    EXPECT_EQ(GamePeer.m_HostAddress, (SGamePeerAddress{0x7F000001u, port}));
    EXPECT_EQ(GamePeer.GetPingToHost(), -1); // nobody in slot 0 yet

    // Without a started instance no attempt begins.
    GamePeer.m_pPeer.reset();
    EXPECT_FALSE(GamePeer.ConnectToHost(0x7F000001u, port));
}

} // namespace

namespace {

// Every table the installation fills, empty again.
void ForgetInstalledSeams() {
    // These tables are global and outlive the test. Left filled, they would route calls made in
    // later tests into the game peer instead of to the defaults those tests start from.
    GamePeerServices = SGamePeerServices{};
    MessageWindowServices = SMessageWindowServices{};
    MessageServices = SMessageServices{};
    ReplayServices = SReplayServices{};
    ParticipantServices = SParticipantServices{};
    TeamServices = STeamServices{};
}

// What waited for the game peer reaches it once it is installed.
TEST_F(GamePeerSessionFixture, InstalledSeamsReachTheGamePeer) {
    Platform::ManualClock clock(5'000'000);
    // Set before the installation and taken back at the end, because the clock lives on this
    // test's stack and would dangle once the test returns.
    Platform::SetClock(&clock);
    InstallGamePeer();
    // The manual clock counts microseconds and the game peer milliseconds, so 5,000,000 gives
    // 5000. After 2500 more it stands at 5,002,500, which is cut down to 5002.
    EXPECT_EQ(GamePeerServices.Now(), 5000u);
    clock.Advance(2'500);
    EXPECT_EQ(GamePeerServices.Now(), 5002u);

    GamePeer.m_bAcceptingMessages = 1;
    GamePeer.m_bIsHost = 1;
    EXPECT_TRUE(MessageWindowServices.AcceptsMessages());
    EXPECT_TRUE(MessageWindowServices.IsHost());
    EXPECT_TRUE(GamePeerServices.IsHostOfPlayerHostedGame());
    EXPECT_TRUE(ReplayServices.IsHost());
    EXPECT_TRUE(ParticipantServices.IsHost());
    EXPECT_STREQ(ParticipantServices.RoleDescription(), "[Host]");
    Occupy(1, 11, 0x02);
    EXPECT_EQ(MessageWindowServices.GetPlayerIDForObjectID(0x02), 11);

    GamePeer.Reset();
    // Reset has just set the numbering to 0, so a sequence of 1 proves that exactly one message
    // went through to the game peer.
    MessageServices.SendToGamePeer(0x02, 0, CMessage::eType_ControlsInactive, 0, nullptr);
    EXPECT_EQ(GamePeer.m_uiMessageSequence, 1u);
    GamePeerServices.Disconnect(eDisconnectReason_TooLate);
    EXPECT_EQ(GamePeer.m_eDisconnectReason, eDisconnectReason_TooLate);
    // Asks through the window's own table, which shows that it reads the live flag that Disconnect
    // cleared and not a value stored at installation.
    EXPECT_FALSE(MessageWindowServices.AcceptsMessages());

    Platform::SetClock(nullptr);
    ForgetInstalledSeams();
}

// The seams the game peer fills, as installed.
class InstalledGamePeerTest : public GamePeerSessionFixture {
protected:
    void SetUp() override {
        GamePeerSessionFixture::SetUp();
        // Has to come after the fixture's SetUp, whose stubs would otherwise overwrite the
        // installed functions, among them the remaining time.
        InstallGamePeer();
    }
    void TearDown() override {
        // Puts back the globals of the match that these tests change: mode, rules, clock, client
        // states, local player and frame sync. The fixture knows nothing of them, and its own
        // TearDown runs last, once nothing installed can call the game peer any more.
        GameMode = eGameMode_LocalMatch;
        GameRules = CGameRules();
        GameState.Seconds = 0.0f;
        ClientStatus.Reset();
        LocalHumanControl.SetLocalPlayer(-1, -1);
        g_FrameSync.Reset();
        ForgetInstalledSeams();
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
        GamePeerSessionFixture::TearDown();
    }
};

// The host's session commands come by slot 0: from the host, or in a
// dedicated-server game from the server that relays it; the host of a
// player-hosted game takes them from nobody.
TEST_F(InstalledGamePeerTest, OnlySlotZeroIsTheHostsConnection) {
    const CRemotePeer* slot0 = Occupy(0, 1, -1);
    const CRemotePeer* slot1 = Occupy(1, 2, 0x11);
    const struct {
        const char* szName;
        bool bDedicated, bHost;
        bool bSlot0;
    } cases[] = {
        {"client of a player-hosted game", false, false, true},
        {"host of a player-hosted game", false, true, false},
        {"client on a dedicated server", true, false, true},
        {"host on a dedicated server", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        s_bDedicated = c.bDedicated;
        GamePeer.m_bIsHost = c.bHost;
        EXPECT_EQ(GamePeerServices.IsHostConnection(*slot0), c.bSlot0);
        // Slot 1 holds an ordinary player, so it is refused in each of the four combinations,
        // whatever slot 0 is allowed.
        EXPECT_FALSE(GamePeerServices.IsHostConnection(*slot1));
    }
}

// Whatever length the rules give, the host's game-time report gets a number:
// held at the int's ends, nothing left for NaN.
TEST_F(InstalledGamePeerTest, TheRemainingTimeOfAnyMatchLengthIsANumber) {
    // The length in minutes is turned into seconds and held to the int range, as converting an
    // out-of-range float or NaN to int is undefined. The report then holds the minutes to 0 to
    // 255. INT32_MAX seconds are 35791394 minutes, whose low byte alone would read 34 and not 255.
    const struct {
        float fMinutes;
        int32_t iSeconds;
        uint8_t uReported; // minutes
    } cases[] = {
        {5.0f, 300, 5},
        {1e30f, INT32_MAX, 255},
        {-1e30f, INT32_MIN, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {std::numeric_limits<float>::infinity(), INT32_MAX, 255},
    };
    GamePeer.m_bIsHost = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fMinutes);
        s_Requests.clear();
        GameRules.GDM = c.fMinutes;
        EXPECT_EQ(GamePeerNeighbours.RemainingSeconds(), c.iSeconds);
        GamePeer.ReportGameTimeToMasterServer();
        ASSERT_EQ(CountRequests(182), 1);
        // Field b of a 182 request holds the minutes.
        EXPECT_EQ(s_Requests[0].b, c.uReported);
    }
}

// ResetFrameSync on a client not yet in step: its frame sync starts over and
// the state it announced once in step goes out again when it is.
TEST_F(InstalledGamePeerTest, ResetFrameSyncRestartsAClientStillSyncing) {
    // Static because the lambda below hands out its address without capturing it. The id matches
    // the fixture's local player, 900, so the announced state lands under the id that is checked.
    static SLocalUser user;
    user.iUserId = 900;
    ParticipantServices.LocalUser = []() -> const SLocalUser* { return &user; };
    GameMode = eGameMode_OnlineMatch;
    g_iHostStatus = eHostStatus_IsInPreGameScreen;
    LocalHumanControl.SetLocalPlayer(0, 1);
    LocalClientStatus.ResetForMatch();
    LocalClientStatus.Update(true);
    ASSERT_EQ(ClientStatus.GetStateForPlayer(900), CClientStatus::eState_IsReadyToSelectShirt);
    // Moves the player on by hand. The update that follows must leave this state alone, because
    // readiness was already announced and is not sent twice.
    ClientStatus.SetStateByPlayerID(900, CClientStatus::eState_HasSelectedShirt);
    LocalClientStatus.Update(true);
    ASSERT_EQ(ClientStatus.GetStateForPlayer(900), CClientStatus::eState_HasSelectedShirt);

    g_FrameSync.Reset();
    // Started but not yet in step: active, with the game clock unsynced. This is the situation in
    // which the reset has to start everything over.
    g_FrameSync.Start(true);
    ASSERT_TRUE(g_FrameSync.IsActive());
    ASSERT_FALSE(Game.IsClockSynced());
    CMessage::SInst reset{};
    reset.m_eType = CMessage::eType_ResetFrameSync;
    reset.Process();
    EXPECT_FALSE(g_FrameSync.IsActive());
    EXPECT_FALSE(g_FrameSync.IsSynced());
    EXPECT_EQ(g_FrameSync.SyncFrame(), -1);
    // The announcement goes out again and replaces the selected shirt with the ready state. Had
    // the reset not cleared the memory of the first announcement, the state would have stayed as
    // it was.
    LocalClientStatus.Update(true);
    EXPECT_EQ(ClientStatus.GetStateForPlayer(900), CClientStatus::eState_IsReadyToSelectShirt);

    // The host of a player-hosted game is the clock: it stays in step.
    GamePeer.m_bIsHost = 1;
    // The same message processed as host must not leave the frame sync waiting, since a host has
    // nobody to get in step with.
    reset.Process();
    EXPECT_TRUE(g_FrameSync.IsSynced());
}

} // namespace
