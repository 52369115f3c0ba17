// Joining a game on a dedicated server: the test dedicated server's session
// service refuses, stays silent or grants a session, and its session port
// takes the game peer; the readiness wait before it.
#include <gtest/gtest.h>

#include "Network/Connection/ConnectionStates.h"
#include "Network/Connection/JoinFixture.h"
#include "Network/GSClient/GSClient.h"
#include "TestServices/TestDedicatedServer.h"

namespace {

class DedicatedServerJoin : public JoinFixture {
protected:
    static inline int s_iReadyNoticeClears = 0;
    static inline bool s_bReady = false;
    struct SNotice {
        int32_t session, game;
        uint8_t status;
    };
    static inline std::vector<SNotice> s_Notices;

    void SetUp() override {
        JoinFixture::SetUp();
        s_iReadyNoticeClears = 0;
        s_bReady = false;
        s_Notices.clear();
        ASSERT_TRUE(m_DS.Start());
        GSClient.SetPeer(Platform::CreateTransportPeer().release());
        GSClientNeighbours.LocalPlayerID = [] { return Join_c_uLocalPlayer; };
        PeerConnectorNeighbours.ClearDSReadyNotice = [] { ++s_iReadyNoticeClears; };
        PeerConnectorNeighbours.IsGameReadyOnDS = [](int32_t) { return s_bReady; };
        PeerConnectorNeighbours.NotifyDSConnectionStatus = [](int32_t session, int32_t game, uint8_t status) {
            s_Notices.push_back({session, game, status});
        };
    }
    void TearDown() override {
        GSClient.Shutdown();
        GSClientNeighbours = SGSClientNeighbours{};
        HostKeepAlive.Stop();
        JoinFixture::TearDown();
        m_DS.Stop();
    }
    // A game on the test dedicated server, as the list gives it: the server's
    // address in the LAN field.
    STestGame ServerGame(uint32_t gameId, bool own = false) const {
        STestGame g = HostedGame(gameId);
        g.uFlags = NetworkGame_c_uDedicatedServerFlag;
        g.uReady = 1;
        g.uLanIP = 0x7F000001;
        g.uServerIP = 0x7F000001;
        g.uServerPort = m_DS.ServicePort();
        if (own) {
            g.uOwnerID = Join_c_uLocalPlayer;
            g.ownerName = u"joiner";
        }
        return g;
    }
    static uint32_t Flags() { return ConnectionLog.m_uFlags; }

    CTestDedicatedServer m_DS;
};

// A session port of 0 is a refusal; its code becomes the join result.
TEST_F(DedicatedServerJoin, RefusalsOfTheSessionGiveTheirJoinResults) {
    struct SCase {
        bool own;
        uint8_t refusal;
        int32_t result;
        const char* report;
    } const cases[] = {
        {false, 2, JOINGAME_GSSERVER_RESULT_NO_FREE_SESSIONS, "Join DS session failed - full or game not exist"},
        {false, 3, JOINGAME_GSSERVER_RESULT_SESSION_FULL, "Join DS session failed - full or game not exist"},
        {false, 4, JOINGAME_GSSERVER_RESULT_CANNOT_FIND_SESSION, "Join DS session failed - full or game not exist"},
        {false, 5, JOINGAME_GSSERVER_RESULT_SESSION_ALREADY_EXISTS, "Join DS session failed - full or game not exist"},
        {true, 5, JOINGAME_GSSERVER_RESULT_SESSION_ALREADY_EXISTS, "Create DS session failed - full or game not exist"},
    };
    uint32_t gameId = 400;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "refusal " << int(c.refusal) << (c.own ? ", creator" : ""));
        s_Reports.clear();
        s_Notices.clear();
        CTestDedicatedServer::SAnswer refusal;
        refusal.iRefusal = c.refusal;
        const uint8_t requestId = c.own ? 128 : 129;
        m_DS.SetAnswer(requestId, refusal);
        const size_t logsBefore = m_Server.Requests(183).size();
        if (c.own) GamePeer.PreInit(11, true, true);
        m_Server.RemoveGame(gameId - 1);
        ListAndJoin(ServerGame(gameId, c.own));
        EXPECT_EQ(FramesUntilResult(), c.result);
        const SJoinReport* report = FindReport("DedicatedServer", c.report);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->value, int32_t(gameId));
        EXPECT_TRUE(Flags() & ConnectionLog_c_uSessionRefused);
        EXPECT_TRUE(Flags() & ConnectionLog_c_uDedicatedServer);
        EXPECT_FALSE(GSClient.IsConnected());
        ASSERT_EQ(s_Notices.size(), 1u);
        EXPECT_EQ(s_Notices[0].game, int32_t(gameId));
        EXPECT_EQ(s_Notices[0].status, 0);
        // Asked of the server once, for this game.
        const auto asked = m_DS.Requests(requestId);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back()[4] | asked.back()[5] << 8, int(gameId));
        // Polling again keeps the result.
        EXPECT_EQ(NetworkGame.GetJoinResult(), c.result);
        if (!c.own) {
            const auto logs = WaitForRequests(183, logsBefore + 1);
            ASSERT_EQ(logs.size(), logsBefore + 1);
            EXPECT_TRUE(ConnectionLogFlags(logs.back()) & ConnectionLog_c_uSessionRefused);
        }
        ++gameId;
    }
}

TEST_F(DedicatedServerJoin, NoSessionAnswerWithinTenSecondsGives19) {
    CTestDedicatedServer::SAnswer silent;
    silent.bAnswer = false;
    m_DS.SetAnswer(129, silent);
    ListAndJoin(ServerGame(410));
    ASSERT_TRUE(FramesUntil([&] { return !m_DS.Requests(129).empty(); }));
    AdvanceMs(CGetDedicatedServerDetails::c_uTimeoutMs);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
    AdvanceMs(1);
    EXPECT_EQ(Frame(), JOINGAME_GSSERVER_RESULT_CANNOT_CONNECT);
    EXPECT_NE(FindReport("DedicatedServer", "GetDedicatedServerDetails - Join failed - Timeout"), nullptr);
    EXPECT_FALSE(GSClient.IsConnected());
    EXPECT_FALSE(GamePeer.m_bInitialized);
    const auto logs = WaitForRequests(183, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ConnectionLogFlags(logs[0]),
              ConnectionLog_c_uFirstState | ConnectionLog_c_uDedicatedServer | ConnectionLog_c_uSessionTimedOut);
}

// The session's address replaces the server's: the game peer connects to the
// session port, and the check and the log name it.
TEST_F(DedicatedServerJoin, AGrantedSessionIsWhereTheGamePeerConnects) {
    CTestDedicatedServer::SAnswer granted; // as if the creator had its session already
    granted.iRefusal = 0;
    granted.iPort = m_DS.SessionPort();
    m_DS.SetAnswer(129, granted);
    m_DS.AssignHost(CTestGameHost::c_iPlayerID); // not this client
    m_Server.SetCheckResult(7);
    ListAndJoin(ServerGame(420));
    EXPECT_EQ(FramesUntilResult(), 7);
    // The session sees the peer once its own thread has taken the datagram.
    EXPECT_TRUE(PumpUntil([&] { return m_DS.SessionPeers() + m_DS.SessionPacketCount(205) >= 1; }, 5))
        << "the game peer never reached the session's port";
    const auto checks = m_Server.Requests(178);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0][22] | checks[0][23] << 8, m_DS.SessionPort());
    const auto logs = WaitForRequests(183, 1);
    ASSERT_EQ(logs.size(), 1u);
    const std::vector<uint8_t>& log = logs[0];
    EXPECT_EQ(log[8] | log[9] << 8, m_DS.SessionPort());
    EXPECT_EQ(log[24] | log[25] << 8 | log[26] << 16 | uint32_t(log[27]) << 24, 0x7F000001u);
    EXPECT_EQ(ConnectionLogFlags(log), ConnectionLog_c_uFirstState | ConnectionLog_c_uDedicatedServer |
                                           ConnectionLog_c_uConnectedToHost | ConnectionLog_c_uDirectConnected |
                                           ConnectionLog_c_uPeerListRequested | ConnectionLog_c_uCheckRefused);
}

// The creator of a game on a dedicated server asks for the session, connects
// to it as host and is in at once: it needs no peer list.
TEST_F(DedicatedServerJoin, TheCreatorGetsTheSessionAndIsInAsHost) {
    GamePeer.PreInit(11, true, true);
    ListAndJoin(ServerGame(430, true));
    EXPECT_EQ(FramesUntilResult(), JOINGAME_RESULT_SUCCESS);
    EXPECT_TRUE(GamePeer.IsHost());
    EXPECT_TRUE(GamePeer.IsConnected());
    const auto created = m_DS.Requests(128);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0][8] | created[0][9] << 8, int(Join_c_uLocalPlayer & 0xFFFF));
    EXPECT_TRUE(m_Server.Requests(178).empty());
    EXPECT_EQ(Flags() & (ConnectionLog_c_uDirectConnected | ConnectionLog_c_uJoinConfirmed),
              ConnectionLog_c_uDirectConnected | ConnectionLog_c_uJoinConfirmed);
    ASSERT_EQ(s_Notices.size(), 1u);
    EXPECT_EQ(s_Notices[0].session, Join_c_iSession);
    EXPECT_EQ(s_Notices[0].status, 1);
    EXPECT_FALSE(GSClient.IsConnected()); // let go once in
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
}

// A game not ready on its server waits up to 250 polls for the master
// server's notice before it asks for the session.
TEST_F(DedicatedServerJoin, TheReadinessWait) {
    struct SCase {
        const char* what;
        bool notice;
        int polls; // before the session client connects
    } const cases[] = {
        {"no notice comes", false, CWaitForConfirmationThatGameIsReadyOnDS::c_iMaxPolls + 1},
        {"the notice has come", true, 1},
    };
    uint32_t gameId = 440;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        s_bReady = c.notice;
        STestGame game = ServerGame(gameId);
        game.uReady = 0;
        game.uChallengeID = 9;
        m_Server.RemoveGame(gameId - 1);
        const int clearsBefore = s_iReadyNoticeClears;
        ListAndJoin(game);
        EXPECT_EQ(s_iReadyNoticeClears, clearsBefore + 1);
        auto* connect = dynamic_cast<CConnectToPeer*>(PeerConnector.State());
        ASSERT_NE(connect, nullptr);
        ASSERT_EQ(connect->Queue().size(), 3u);
        int polls = 0;
        while (connect->Queue().size() == 3 && polls < 1000) {
            EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
            ++polls;
        }
        EXPECT_EQ(polls, c.polls);
        EXPECT_NE(dynamic_cast<CGetDedicatedServerDetails*>(connect->Queue().front().get()), nullptr);
        GamePeer.Disconnect(eDisconnectReason_Disconnected);
        GSClient.Disconnect();
        ++gameId;
    }
}

} // namespace
