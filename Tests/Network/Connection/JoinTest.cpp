// Joining a player-hosted game against the test master and a test host on
// loopback: the join results, the connection-log flags and request 183 as
// the master server receives it, and the addresses the client connects to.
#include <gtest/gtest.h>

#include "Network/Connection/ConnectionStates.h"
#include "Network/Connection/JoinFixture.h"

namespace {

using Join = JoinFixture;

// Base set for the expected flags of a join whose direct connection succeeded. Tests OR their own
// outcome onto it, so a refused join check is expected as these four bits plus
// ConnectionLog_c_uCheckRefused.
constexpr uint32_t c_uConnectedDirectly = ConnectionLog_c_uFirstState | ConnectionLog_c_uConnectedToHost |
                                          ConnectionLog_c_uDirectConnected | ConnectionLog_c_uPeerListRequested;

// Plain TEST without the fixture, so no server, clock or session is set up. The answer is compared
// three times: on a fresh connector, through NetworkGame before the install, and through it
// afterwards.
TEST(JoinBeforeAnyJoin, AnswersNothingYet) {
    PeerConnector.Reset(); // the program's, as before any join
    CPeerConnector fresh;
    EXPECT_EQ(fresh.Process(), JOINGAME_RESULT_NOTHING_YET);
    EXPECT_EQ(NetworkGame.GetJoinResult(), JOINGAME_RESULT_NOTHING_YET);
    InstallPeerConnector();
    EXPECT_EQ(NetworkGame.GetJoinResult(), JOINGAME_RESULT_NOTHING_YET);
    NetworkGameNeighbours = SNetworkGameNeighbours{};
    GamePeerNeighbours = SGamePeerNeighbours{};
}

TEST_F(Join, TheCreatorOfAPlayerHostedGameHasItsResultAtOnce) {
    STestGame own = HostedGame();
    own.uOwnerID = Join_c_uLocalPlayer;
    own.ownerName = u"joiner";
    // PreInit has to come before the join, because this path connects to nobody: the game peer
    // must already be the host when the join looks at it.
    GamePeer.PreInit(11, true, false); // as the creation did
    ListAndJoin(own);
    // GetJoinResult is called directly instead of through Frame, so neither the master link nor
    // the game peer is updated between the end of ListAndJoin and this answer.
    EXPECT_EQ(NetworkGame.GetJoinResult(), JOINGAME_RESULT_SUCCESS);
    EXPECT_TRUE(GamePeer.IsHost());
    EXPECT_TRUE(ConnectionLog.m_uFlags & ConnectionLog_c_uFirstState);
    // Nothing to check with the master server and no log to send.
    PumpUntil([] { return false; }, 0);
    EXPECT_TRUE(m_Server.Requests(178).empty());
    EXPECT_TRUE(m_Server.Requests(183).empty());
}

TEST_F(Join, WhenBothProtocolsFailTheJoinFailsOnePollAfterTheReverseDeadline) {
    STestGame game = HostedGame(301);
    // 0x7F000001 is 127.0.0.1. It differs from this client's public address 0x51020304, so the
    // join picks the server address and port over the LAN pair, and the port from FreeUdpPort has
    // no listener to answer.
    game.uServerIP = 0x7F000001; // another public address: connect there
    game.uServerPort = FreeUdpPort();
    ListAndJoin(game);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);

    // The manual clock stands still between calls, so the direct attempt expires exactly here, 1
    // ms past its limit, however slow the machine is.
    AdvanceMs(CDirectConnectProtocol::c_uTimeoutMs + 1);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS); // on to the reverse connection
    // The true argument keeps polling the join during the wait. That takes real time but no manual
    // time, so the reverse deadline cannot pass meanwhile.
    const auto reverse = WaitForRequests(222, 1, true);
    ASSERT_EQ(reverse.size(), 1u);
    // Game id, host player id, 0, then the client's game port.
    std::vector<uint8_t> expected = {222, reverse[0][1]};
    // The values go out little-endian: 301 is 2D 01 00 00 and 501 is F5 01 00 00. With the id and
    // sequence bytes in front this makes 14 bytes, which puts the port at offsets 14 and 15, where
    // the reverse-connect hooks below read it.
    for (uint32_t v : {301u, uint32_t(CTestGameHost::c_iPlayerID), 0u})
        for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(v >> (8 * i)));
    expected.push_back(uint8_t(s_uGamePort));
    expected.push_back(uint8_t(s_uGamePort >> 8));
    EXPECT_EQ(reverse[0], expected);

    // Two frames are needed from here. The first one past the deadline still answers "in progress"
    // and reports nothing; the second turns the failure into the join's result and writes the
    // report.
    AdvanceMs(CReverseConnectProtocol::c_uTimeoutMs + 1);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
    EXPECT_EQ(FindReport("GameOp", "Connection to gameID [301] FAILED"), nullptr);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_CONNECTION_FAILED);
    EXPECT_NE(FindReport("GameOp", "Connection to gameID [301] FAILED"), nullptr);
    EXPECT_FALSE(GamePeer.m_bInitialized);

    // The join is finished, so it is not polled again; updating the master client is enough to
    // carry the log out.
    const auto logs = WaitForRequests(183, 1);
    ASSERT_EQ(logs.size(), 1u);
    // The sequence byte is copied from the received log because the test does not predict it. With
    // neither protocol connected, the first-state flag stands alone.
    EXPECT_EQ(logs[0], ExpectedConnectionLog(logs[0][1], game.uServerPort, Join_c_uLocalNAT, 3, 0x7F000001,
                                             CTestGameHost::c_iPlayerID, ConnectionLog_c_uFirstState));
}

// The client's game peer has one connection, which its direct attempt holds
// until the transport gives up on it (30 attempts 200 ms apart, in real
// time); then the host, asked through the master server, connects to it.
TEST_F(Join, TheHostConnectsBackWhenAskedThroughTheMasterServer) {
    // The port is read little-endian from the request's last two bytes. ConnectTo merely stores
    // it; the host's own thread opens the connection in its next round.
    m_Server.SetReverseConnectHook([this](const std::vector<uint8_t>& request, Platform::SystemAddress) {
        m_Host.ConnectTo(static_cast<uint16_t>(request[14] | request[15] << 8));
    });
    // The host does not answer peer-list requests here, so the join needs another end. A refusal
    // with 7 gives it one, and shows that the master's check also runs after a reverse connection.
    m_Server.SetCheckResult(7);
    STestGame game = HostedGame(370);
    game.uServerIP = 0x7F000001; // elsewhere, and nobody listens there
    game.uServerPort = FreeUdpPort();
    ListAndJoin(game);
    // The manual clock must not move during this wait, or the join would turn to the reverse
    // connection while the direct attempt still occupies the peer's one connection. Thirty seconds
    // leaves ample room over the roughly six the transport takes.
    ASSERT_TRUE(FramesUntil([] { return GamePeer.m_bConnectionFailed != 0; }, 30));
    EXPECT_EQ(m_Host.Connections(), 0);

    AdvanceMs(CDirectConnectProtocol::c_uTimeoutMs + 1);
    EXPECT_EQ(FramesUntilResult(), 7);
    // The host's thread counts the connection when it takes the event, which
    // can be after the joiner has seen it.
    EXPECT_TRUE(PumpUntil([this] { return m_Host.Connections() >= 1; }));
    EXPECT_EQ(m_Host.Connections(), 1);
    // The join was polled over many frames, yet the master server was asked to reverse the
    // connection just once.
    EXPECT_EQ(m_Server.Requests(222).size(), 1u);
    const auto logs = WaitForRequests(183, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ConnectionLogFlags(logs[0]), ConnectionLog_c_uFirstState | ConnectionLog_c_uConnectedToHost |
                                               ConnectionLog_c_uReverseConnected | ConnectionLog_c_uPeerListRequested |
                                               ConnectionLog_c_uCheckRefused);
}

// Reverse connected, the host's peer list comes from the host's own
// address, not the one the direct attempt tried, and ends the join.
TEST_F(Join, AReverseConnectedJoinTakesThePeerListOfTheHostThatConnectedBack) {
    m_Server.SetReverseConnectHook([this](const std::vector<uint8_t>& request, Platform::SystemAddress) {
        m_Host.ConnectTo(static_cast<uint16_t>(request[14] | request[15] << 8));
    });
    m_Host.SetAnswerPeerList(true);
    STestGame game = HostedGame(371);
    game.uServerIP = 0x7F000001;
    game.uServerPort = FreeUdpPort();
    ListAndJoin(game);
    ASSERT_TRUE(FramesUntil([] { return GamePeer.m_bConnectionFailed != 0; }, 30));
    AdvanceMs(CDirectConnectProtocol::c_uTimeoutMs + 1);
    EXPECT_EQ(FramesUntilResult(), 1);
    EXPECT_EQ(m_Host.Connections(), 1);
    EXPECT_NE(GamePeer.m_bAcceptingMessages, 0);
}

// The host accepts the connection; the master server's check decides.
struct SCheckCase {
    const char* what;
    // Also selects the check that is watched: request 179 for spectating, 178 for playing.
    bool spectate;
    // When false, the server withholds its answer and the test moves the clock past the request
    // timeout; checkResult then plays no part.
    bool answered;
    uint8_t checkResult;
    int32_t result;
    uint32_t flags; // beside those of the direct connection
    // Null skips the report check. Reports are not cleared between the cases, so a text may stand
    // in one case only; a second use would be satisfied by the earlier report.
    const char* report;
};

TEST_F(Join, TheMasterServersCheckRefusedOrTimedOut) {
    const SCheckCase cases[] = {
        {"join refused, wrong password", false, true, 6, 6, ConnectionLog_c_uCheckRefused, nullptr},
        {"join refused, full", false, true, 3, 3, ConnectionLog_c_uCheckRefused, nullptr},
        {"spectating refused", true, true, 4, 4, ConnectionLog_c_uCheckRefused | ConnectionLog_c_uSpectator, nullptr},
        {"join timed out", false, false, 0, JOINGAME_RESULT_TIMEOUT, ConnectionLog_c_uCheckTimedOut,
         "JoinGame: timed out"},
        {"spectating timed out", true, false, 0, JOINGAME_RESULT_TIMEOUT,
         ConnectionLog_c_uCheckTimedOut | ConnectionLog_c_uSpectator, "SpectateGame: timed out"},
    };
    uint32_t gameId = 310;
    for (const SCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint8_t checkId = c.spectate ? 179 : 178;
        // The server lives through the whole loop, so both settings are written for every case.
        // Otherwise the unanswered id of one case would carry over to the next.
        m_Server.SetCheckResult(c.checkResult);
        m_Server.SetUnanswered(checkId, !c.answered);
        // Recorded requests pile up over the cases, so arrivals are measured against these counts
        // and not against zero.
        const size_t checksBefore = m_Server.Requests(checkId).size();
        const size_t logsBefore = m_Server.Requests(183).size();
        // ListAndJoin insists on exactly one listed game, so the previous case's game has to go
        // first. In the first round this names 309, which was never listed.
        m_Server.RemoveGame(gameId - 1);
        ListAndJoin(HostedGame(gameId), c.spectate);

        // The clock may move only once the check has reached the server. Moved earlier, it could
        // run out the direct connection's deadline and the test would see a different failure.
        ASSERT_TRUE(FramesUntil([&] { return m_Server.Requests(checkId).size() > checksBefore; }));
        if (!c.answered) {
            EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
            AdvanceMs(CMasterClient::c_uRequestTimeoutMs + 1);
        }
        EXPECT_EQ(FramesUntilResult(), c.result);
        if (c.report) {
            EXPECT_NE(FindReport("GameOp", c.report), nullptr);
        }
        EXPECT_FALSE(GamePeer.m_bInitialized);
        // Polling again, even past the check's deadline, keeps the result.
        AdvanceMs(CMasterClient::c_uRequestTimeoutMs + 1);
        EXPECT_EQ(NetworkGame.GetJoinResult(), c.result);

        const auto logs = WaitForRequests(183, logsBefore + 1);
        ASSERT_EQ(logs.size(), logsBefore + 1);
        EXPECT_EQ(ConnectionLogFlags(logs.back()), c_uConnectedDirectly | c.flags);
        ++gameId;
    }
}

TEST_F(Join, TheCheckCarriesTheTargetPortAndPassword) {
    ListAndJoin(HostedGame(320), false, u"secret");
    const auto checks = WaitForRequests(178, 1, true);
    ASSERT_EQ(checks.size(), 1u);
    const std::vector<uint8_t>& r = checks[0];
    // Game id 320 is 0x140, so its low byte, the first after the id and sequence bytes, is 0x40.
    EXPECT_EQ(r[2], 320 & 0xFF);
    // The test host's LAN port is expected, not the listed server port 40000, because HostedGame
    // puts the game behind this client's own public address.
    EXPECT_EQ(r[22] | r[23] << 8, m_Host.Port());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(&r[24]), 6), u"secret");
}

TEST_F(Join, APeerListThatNeverComesIsAskedForAgainAfterFiveSecondsAndTimesOutFourLater) {
    ListAndJoin(HostedGame(330));
    // The host leaves peer-list requests unanswered unless told otherwise, so the join comes to
    // rest in this state.
    ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CWaitForPeerList*>(PeerConnector.State()) != nullptr; }));
    // PumpUntil does not poll the join, so the first request is counted without disturbing the
    // wait under test.
    ASSERT_TRUE(PumpUntil([&] { return m_Host.PeerListRequests() == 1; }));

    // The limit is exclusive: at exactly c_uFirstWaitMs nothing is repeated, and one millisecond
    // later the second request goes out.
    AdvanceMs(CWaitForPeerList::c_uFirstWaitMs);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
    EXPECT_EQ(FindReport("Handshake", "<CWaitForPeerList::Process> requesting PL again"), nullptr);
    AdvanceMs(1);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_IN_PROGRESS);
    EXPECT_NE(FindReport("Handshake", "<CWaitForPeerList::Process> requesting PL again"), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return m_Host.PeerListRequests() == 2; }));
    // Byte 49 begins the game id, the same offset from which the test host copies it into its
    // answer. 330 is 0x14A, so the low byte is 0x4A.
    EXPECT_EQ(m_Host.LastPeerListRequest()[49], 330 & 0xFF);

    // This wait counts from the repeated request, since the clock has not moved since then.
    // Passing it ends the join; there is no third request.
    AdvanceMs(CWaitForPeerList::c_uRepeatWaitMs + 1);
    EXPECT_EQ(Frame(), JOINGAME_RESULT_TIMEOUT);
    EXPECT_NE(FindReport("Handshake", "CWaitForPeerList::Process TimedOut"), nullptr);
    const auto logs = WaitForRequests(183, 1);
    ASSERT_EQ(logs.size(), 1u);
    // The master's check had passed, hence the confirmed flag, while the flag for a received peer
    // list stays out.
    EXPECT_EQ(ConnectionLogFlags(logs[0]), c_uConnectedDirectly | ConnectionLog_c_uJoinConfirmed);
}

// The whole road to a joined game; a game that needs no check skips it.
TEST_F(Join, TheHostsPeerListEndsTheJoinAndTheLogArrivesByteForByte) {
    struct SCase {
        const char* what;
        uint32_t gameFlags;
        size_t checks;
    } const cases[] = {
        {"checked", 0, 1},
        {"no join check", NetworkGame_c_uNoJoinCheckFlag, 0},
    };
    m_Host.SetAnswerPeerList(true);
    uint32_t gameId = 340;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop reuses the check count to vary the chat state: the checked case runs connected
        // and expects no chat report, the unchecked one runs disconnected and expects it.
        s_bChatConnected = c.checks != 0;
        // Without this, a chat report left by an earlier case would answer for the current one.
        s_Reports.clear();
        const size_t checksBefore = m_Server.Requests(178).size();
        const size_t logsBefore = m_Server.Requests(183).size();
        STestGame game = HostedGame(gameId);
        game.uFlags = c.gameFlags;
        m_Server.RemoveGame(gameId - 1);
        ListAndJoin(game);
        EXPECT_EQ(FramesUntilResult(), JOINGAME_RESULT_SUCCESS);
        EXPECT_TRUE(GamePeer.m_bAcceptingMessages);
        EXPECT_EQ(m_Server.Requests(178).size(), checksBefore + c.checks);
        EXPECT_EQ(FindReport("ChatClient", "joined game but not connected to chat server") != nullptr,
                  !s_bChatConnected);

        const auto logs = WaitForRequests(183, logsBefore + 1);
        ASSERT_EQ(logs.size(), logsBefore + 1);
        EXPECT_EQ(logs.back(), ExpectedConnectionLog(logs.back()[1], m_Host.Port(), Join_c_uLocalNAT, 3, 0x7F000001,
                                                     CTestGameHost::c_iPlayerID,
                                                     c_uConnectedDirectly | ConnectionLog_c_uPeerListReceived |
                                                         ConnectionLog_c_uJoinConfirmed));
        // Polling again repeats the last step: still joined, nothing sent twice.
        EXPECT_EQ(Frame(), JOINGAME_RESULT_SUCCESS);
        // Drops the connection to the host, so the next case has to make its own.
        GamePeer.Disconnect(eDisconnectReason_Disconnected);
        ++gameId;
    }
    EXPECT_EQ(m_Server.Requests(183).size(), 2u);
}

// Where the client connects: the host's public address, its LAN address
// when both sit behind one public address, 127.0.0.1 when it is this machine.
TEST_F(Join, TheTargetAddress) {
    struct SCase {
        const char* what;
        // A lanIP of 0 stands for this machine's address, known only at run time and filled in at
        // the top of the loop.
        uint32_t publicIP, lanIP;
        uint32_t target;
        uint16_t port;
        // Set only for a real LAN target. The third row also uses the LAN port 40001, but its
        // target is loopback and the flag stays clear.
        bool lanFlag;
    } const cases[] = {
        {"elsewhere", 0x52000001, 0x0A000002, 0x52000001, 40000, false},
        {"behind the same address", Join_c_uPublicAddress, 0x0A000002, 0x0A000002, 40001, true},
        {"on this machine", Join_c_uPublicAddress, 0, 0x7F000001, 40001, false},
    };
    // Taken by copy, because the table is const and lanIP may be replaced.
    for (SCase c : cases) {
        if (c.lanIP == 0) c.lanIP = m_Client.GetLocalAddress();
        SCOPED_TRACE(c.what);
        SNetworkGameRecord game;
        game.iGameID = 350;
        game.iOwnerPlayerID = CTestGameHost::c_iPlayerID;
        game.uServerIP = c.publicIP;
        game.uServerPort = 40000;
        game.uLanIP = c.lanIP;
        game.uLanPort = 40001;
        game.uNATType = 4;
        GamePeer.PreInit(2, false, false);
        // BeginJoin is called on the connector itself, without listing the game or polling. The
        // target is already fixed when it returns, so addresses that do not exist here do no harm.
        PeerConnector.BeginJoin(game, u"", false);
        EXPECT_EQ(PeerConnector.m_uTargetAddress, c.target);
        EXPECT_EQ(PeerConnector.m_uTargetPort, c.port);
        EXPECT_EQ(ConnectionLog.m_uTargetAddress, c.target);
        EXPECT_EQ(ConnectionLog.m_uTargetPort, c.port);
        EXPECT_EQ(ConnectionLog.m_uRemoteNATType, 4);
        EXPECT_EQ(ConnectionLog.m_iHostPlayerID, CTestGameHost::c_iPlayerID);
        EXPECT_EQ((ConnectionLog.m_uFlags & ConnectionLog_c_uLanAddress) != 0, c.lanFlag);
        // The connector, the log and the game peer must agree on one target; a change to the
        // address choice has to reach all three.
        EXPECT_EQ(GamePeer.m_HostAddress, (SGamePeerAddress{c.target, c.port}));
    }
}

TEST_F(Join, NoJoinWithoutAMasterSession) {
    // The fixture has started a session, so it is ended here to take the session id away before
    // the join begins.
    Session.End();
    SNetworkGameRecord game;
    game.iGameID = 360;
    GamePeer.PreInit(2, false, false);
    PeerConnector.BeginJoin(game, u"", false);
    EXPECT_NE(FindReport("BeginOp", "failed join game - session id = -1"), nullptr);
}

} // namespace
