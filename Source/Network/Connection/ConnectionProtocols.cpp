/*
 * Runs the connection attempts that CConnectToPeer works through one at a time. Begin starts an
 * attempt and sets its deadline or poll count; Process is then polled until it answers something
 * other than eBusy. Attempts pass data on through the connector: the session address
 * CGetDedicatedServerDetails obtains becomes the target that the following CDirectConnectProtocol
 * connects to. eFailedTryNext therefore also means "step done, go on", not just failure. Whether
 * the host was reached is read from the global GamePeer.
 */
#include "Network/Connection/ConnectionProtocols.h"

#include <string>

#include "Network/Connection/ConnectionLog.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/GSClient/GSClient.h"
#include "Network/MasterClient/MasterClient.h"

namespace {

bool IsDedicatedServerGame(const SNetworkGameRecord& game) {
    return (game.uFlags & NetworkGame_c_uDedicatedServerFlag) != 0;
}

void NotifyDSConnectionStatus(const CPeerConnector& c, uint8_t status) {
    if (!IsDedicatedServerGame(c.Game())) return;
    PeerConnectorNeighbours.NotifyDSConnectionStatus(Session.SessionID(), c.Game().iGameID, status);
}

} // namespace

void CDirectConnectProtocol::Begin(CPeerConnector& c) {
    m_uDeadline = ConnectionNowMs() + c_uTimeoutMs;
    c.BeginDirectConnect();
}

// The connection is tested before the deadline, so one that completes on a late frame still
// counts. Only the host reports success (1) for a dedicated server, while host and joiner alike
// report a time-out (0).
int32_t CDirectConnectProtocol::Process(CPeerConnector& c) {
    if (GamePeer.IsConnected()) {
        ConnectionLog.SetFlag(ConnectionLog_c_uDirectConnected);
        if (GamePeer.IsHost()) NotifyDSConnectionStatus(c, 1);
        return eConnected;
    }
    if (ConnectionNowMs() <= m_uDeadline) return eBusy;
    // For a dedicated server this attempt is the last in the queue, so disconnecting here takes
    // nothing away from a later one.
    if (IsDedicatedServerGame(c.Game())) {
        ConnectionReport("DedicatedServer", "Failed to Connect - CDirectConnectProtocol Timed Out");
        NotifyDSConnectionStatus(c, 0);
        DisconnectGamePeerAndSessionClient();
    }
    return eFailedTryNext;
}

void CReverseConnectProtocol::Begin(CPeerConnector& c) {
    m_uDeadline = ConnectionNowMs() + c_uTimeoutMs;
    c.BeginReverseConnect();
}

int32_t CReverseConnectProtocol::Process(CPeerConnector&) {
    if (GamePeer.IsConnected()) {
        ConnectionLog.SetFlag(ConnectionLog_c_uReverseConnected);
        return eConnected;
    }
    return ConnectionNowMs() > m_uDeadline ? eFailedTryNext : eBusy;
}

void CGetDedicatedServerDetails::Begin(CPeerConnector& c) {
    m_pGame = &c.Game();
    m_uDeadline = ConnectionNowMs() + c_uTimeoutMs;
    GSClient.SetServer(c.m_uTargetAddress, c.m_uTargetPort);
    GSClient.Connect();
}

int32_t CGetDedicatedServerDetails::Process(CPeerConnector& c) {
    if (GSClient.HasSessionAddress()) return eBusy;
    GSClient.Update();
    const bool host = GamePeer.IsHost() != 0;
    const int32_t gameId = m_pGame->iGameID;
    if (GSClient.IsConnected()) {
        if (!GSClient.HasGameID()) {
            if (host)
                GSClient.CreateSession(gameId);
            else
                GSClient.JoinSession(gameId);
        } else if (GSClient.HasSessionAddress()) {
            uint32_t address = 0;
            uint16_t port = 0;
            GSClient.GetSessionAddress(address, port);
            if (port != 0) {
                // BeginDirectConnect reads the connector's target, so it has to be replaced before
                // the next attempt begins. m_pGame points at the connector's own record, so Game()
                // shows the new address too.
                m_pGame->uServerIP = address;
                m_pGame->uServerPort = port;
                c.m_uTargetAddress = address;
                c.m_uTargetPort = port;
                ConnectionLog.m_uTargetAddress = address;
                ConnectionLog.m_uTargetPort = port;
                return eFailedTryNext; // on to the direct connection
            }
            ConnectionReport("DedicatedServer",
                             host ? "Create DS session failed - full or game not exist"
                                  : "Join DS session failed - full or game not exist",
                             gameId);
            ConnectionLog.SetFlag(ConnectionLog_c_uSessionRefused);
            NotifyDSConnectionStatus(c, 0);
            // CConnectToPeer returns m_iResult when it is told eFailedGiveUp, so the reason must
            // be stored before returning.
            c.m_iResult = GSClient.GetJoinResult();
            GSClient.Disconnect();
            GamePeer.Disconnect(eDisconnectReason_Disconnected);
            return eFailedGiveUp;
        }
    }
    if (ConnectionNowMs() <= m_uDeadline) return eBusy;
    ConnectionReport("DedicatedServer",
                     host ? "GetDedicatedServerDetails - Create failed - Timeout"
                          : "GetDedicatedServerDetails - Join failed - Timeout",
                     gameId);
    // Set ahead of the disconnect, which can send the pending log; flags added after that would
    // not be reported.
    ConnectionLog.SetFlag(ConnectionLog_c_uSessionTimedOut);
    NotifyDSConnectionStatus(c, 0);
    DisconnectGamePeerAndSessionClient();
    c.m_iResult = JOINGAME_GSSERVER_RESULT_CANNOT_CONNECT;
    return eFailedGiveUp;
}

// Only a joiner waits, and only when the game is not yet marked ready and has a positive challenge
// id or the no-join-check flag. Otherwise the count stays 0 and the first Process moves on.
void CWaitForConfirmationThatGameIsReadyOnDS::Begin(CPeerConnector& c) {
    m_iPollsLeft = 0;
    const SNetworkGameRecord& game = c.Game();
    const bool noChallenge = game.iChallengeID <= 0 && (game.uFlags & NetworkGame_c_uNoJoinCheckFlag) == 0;
    if (!GamePeer.IsHost() && !game.bReadyOnDedicatedServer && !noChallenge) m_iPollsLeft = c_iMaxPolls;
}

// Ready and out of polls give the same answer, so the join goes on even if readiness is never
// announced. From 250, the 250th call brings the count to 0 and still asks; the 251st makes it -1
// and moves on.
int32_t CWaitForConfirmationThatGameIsReadyOnDS::Process(CPeerConnector& c) {
    if (--m_iPollsLeft < 0) return eFailedTryNext;
    if (PeerConnectorNeighbours.IsGameReadyOnDS(c.Game().iGameID)) return eFailedTryNext;
    return eBusy;
}
