/*
 * Carries a join from the first connection attempt to the arrival of the host's peer list.
 * CConnectToPeer works through a queue of protocols, then hands over to the master server's join
 * or spectate check, or straight to CWaitForPeerList for a host or a game without a join check. A
 * state moves on by calling ChangeState on the connector, which deletes that state, so it must not
 * touch its own members afterwards. Process returns JOINGAME_RESULT_IN_PROGRESS while work
 * remains. Results and replies are kept in the connector, where they outlive the state that asked
 * for them.
 */
#include "Network/Connection/ConnectionStates.h"

#include <string>

#include "Network/Connection/ConnectionLog.h"
#include "Network/GSClient/GSClient.h"
#include "Network/MasterClient/MasterClient.h"

namespace {

bool IsDedicatedServerGame(const CPeerConnector& c) {
    return (c.Game().uFlags & NetworkGame_c_uDedicatedServerFlag) != 0;
}
bool IsNoJoinCheckGame(const CPeerConnector& c) { return (c.Game().uFlags & NetworkGame_c_uNoJoinCheckFlag) != 0; }

// Stores the result byte, answer[2], in the connector for the state's next Process to act on; a
// refusal also disconnects at once. For example, a 5 sets the refusal flag, disconnects and leaves
// m_iResult at 5, which the next poll returns. The context is the connector, not the state,
// because ChangeState deletes states.
void OnCheckAnswer(const uint8_t* answer, uint32_t length, void* context) {
    CPeerConnector& c = *static_cast<CPeerConnector*>(context);
    c.m_bReplyReceived = 1;
    if (answer == nullptr || length < 3) return;
    if (answer[2] != JOINGAME_RESULT_SUCCESS) {
        // The disconnection sends the pending log, so the refusal goes in first.
        ConnectionLog.SetFlag(ConnectionLog_c_uCheckRefused);
        DisconnectGamePeerAndSessionClient();
    }
    c.m_iResult = answer[2];
}

} // namespace

void CDontBotherWithAJoinAfterCreateSinceJoinIsDoneDuringCreateOnMS::Enter(CPeerConnector& c) {
    c.m_iResult = JOINGAME_RESULT_SUCCESS;
}

int32_t CDontBotherWithAJoinAfterCreateSinceJoinIsDoneDuringCreateOnMS::Process(CPeerConnector& c) {
    return c.m_iResult;
}

// Order matters: the dedicated server's session address must be known before the direct attempt,
// which connects to it. The reverse attempt is queued only for player-hosted games. Neither branch
// leaves the queue empty, so front() is valid below.
void CConnectToPeer::Enter(CPeerConnector& c) {
    m_Queue.clear();
    m_bGaveUp = false;
    if (IsDedicatedServerGame(c)) {
        ConnectionLog.SetFlag(ConnectionLog_c_uDedicatedServer);
        if (!c.Game().bReadyOnDedicatedServer)
            m_Queue.push_back(std::make_unique<CWaitForConfirmationThatGameIsReadyOnDS>());
        m_Queue.push_back(std::make_unique<CGetDedicatedServerDetails>());
        m_Queue.push_back(std::make_unique<CDirectConnectProtocol>());
    } else {
        m_Queue.push_back(std::make_unique<CDirectConnectProtocol>());
        m_Queue.push_back(std::make_unique<CReverseConnectProtocol>());
    }
    m_Queue.front()->Begin(c);
}

int32_t CConnectToPeer::Process(CPeerConnector& c) {
    if (m_bGaveUp) return c.m_iResult;
    // The last attempt was removed on an earlier poll, so the failure shows one poll later. For a
    // player-hosted game that is after 10 s of direct and 6 s of reverse connecting.
    if (m_Queue.empty()) {
        GamePeer.Disconnect(eDisconnectReason_Disconnected);
        ConnectionLog.Send();
        ConnectionReport("GameOp", "Connection to gameID [" + std::to_string(c.Game().iGameID) + "] FAILED");
        return JOINGAME_RESULT_CONNECTION_FAILED;
    }
    switch (m_Queue.front()->Process(c)) {
    case CConnectionProtocol::eBusy: return JOINGAME_RESULT_IN_PROGRESS;
    case CConnectionProtocol::eFailedTryNext:
        // The finished protocol is destroyed before the next one begins, and the next one is first
        // processed on the following poll.
        m_Queue.pop_front();
        if (!m_Queue.empty()) m_Queue.front()->Begin(c);
        return JOINGAME_RESULT_IN_PROGRESS;
    case CConnectionProtocol::eFailedGiveUp:
        m_Queue.front()->End(c);
        ConnectionLog.Send();
        m_bGaveUp = true;
        return c.m_iResult;
    default: break;
    }
    // Connected. The change deletes this state: nothing of it is used after.
    if (c.m_bSpectate) {
        // Spectating is tested first, so a spectator gets the check even for a game whose flag
        // skips the join check.
        c.ChangeState(std::make_unique<CConfirmItsPossibleToSpectateGameListedOnMasterServer>());
    } else if (GamePeer.IsHost() || IsNoJoinCheckGame(c)) {
        ConnectionLog.SetFlag(ConnectionLog_c_uJoinConfirmed);
        c.ChangeState(std::make_unique<CWaitForPeerList>());
    } else {
        c.ChangeState(std::make_unique<CConfirmItsPossibleToJoinGameListedOnMasterServer>());
    }
    return JOINGAME_RESULT_IN_PROGRESS;
}

void CConfirmItsPossibleToJoinGameListedOnMasterServer::Enter(CPeerConnector& c) {
    IMasterClientRequests* master = GetMasterClient();
    m_uDeadline =
        ConnectionNowMs() + (master != nullptr ? master->GetRequestTimeout() : CMasterClient::c_uRequestTimeoutMs);
    m_bHandled = 0;
    // Reply flag and result are cleared before the request goes out, so an answer delivered during
    // the send is not wiped.
    c.m_bReplyReceived = 0;
    c.m_iResult = JOINGAME_RESULT_IN_PROGRESS;
    const uint32_t gameId = static_cast<uint32_t>(c.Game().iGameID);
    // Without a master client nothing is asked, and the deadline set above ends the state with a
    // time-out.
    if (master == nullptr) return;
    if (IsSpectateCheck())
        master->SendCanSpectateGame(gameId, Session.SessionID(), c.m_szPassword, &OnCheckAnswer, &c);
    else
        master->SendCanJoinGame(gameId, Session.SessionID(), c.m_szPassword, c.m_uTargetPort, c.Game().iChallengeID,
                                &OnCheckAnswer, &c);
}

int32_t CConfirmItsPossibleToJoinGameListedOnMasterServer::Process(CPeerConnector& c) {
    // A final result is kept here because a later poll would otherwise run the disconnect and the
    // report again.
    if (m_iFinalResult != JOINGAME_RESULT_IN_PROGRESS) return m_iFinalResult;
    if (ConnectionNowMs() > m_uDeadline) {
        ConnectionLog.SetFlag(ConnectionLog_c_uCheckTimedOut);
        ConnectionLog.Send();
        DisconnectGamePeerAndSessionClient();
        ConnectionReport("GameOp", IsSpectateCheck() ? "SpectateGame: timed out" : "JoinGame: timed out");
        return m_iFinalResult = JOINGAME_RESULT_TIMEOUT;
    }
    // m_bHandled makes sure one reply is acted on once, however often the state is polled.
    if (c.m_bReplyReceived && !m_bHandled) {
        m_bHandled = 1;
        if (c.m_iResult != JOINGAME_RESULT_SUCCESS) {
            ConnectionLog.SetFlag(ConnectionLog_c_uCheckRefused);
            DisconnectGamePeerAndSessionClient();
            ConnectionLog.Send();
            return m_iFinalResult = c.m_iResult;
        }
        ConnectionLog.SetFlag(ConnectionLog_c_uJoinConfirmed);
        if (IsSpectateCheck()) GSClient.Spectate();
        c.ChangeState(std::make_unique<CWaitForPeerList>());
    }
    return JOINGAME_RESULT_IN_PROGRESS;
}

void CWaitForPeerList::Enter(CPeerConnector&) {
    m_uDeadline = ConnectionNowMs() + c_uFirstWaitMs;
    m_iRetriesLeft = 1;
}

// Waits 5 s for the peer list, asks the host once more, then waits another 4 s. m_iRetriesLeft
// goes from 1 to 0 at the first expiry, which repeats the request, and to -1 at the second, which
// ends the join after about 9 s.
int32_t CWaitForPeerList::Process(CPeerConnector& c) {
    if (GamePeer.m_bAcceptingMessages) {
        ConnectionLog.Send();
        if (!PeerConnectorNeighbours.IsChatClientConnected())
            ConnectionReport("ChatClient", "joined game but not connected to chat server");
        // The session client served to reach the game; once the game peer accepts messages, only
        // the game peer stays connected.
        GSClient.Disconnect();
        return JOINGAME_RESULT_SUCCESS;
    }
    if (ConnectionNowMs() <= m_uDeadline) return JOINGAME_RESULT_IN_PROGRESS;
    if (--m_iRetriesLeft < 0) {
        ConnectionLog.Send();
        DisconnectGamePeerAndSessionClient();
        ConnectionReport("Handshake", "CWaitForPeerList::Process TimedOut");
        return JOINGAME_RESULT_TIMEOUT;
    }
    m_uDeadline = ConnectionNowMs() + c_uRepeatWaitMs;
    ConnectionReport("Handshake", "<CWaitForPeerList::Process> requesting PL again");
    GamePeer.SendPeerListREQ(c.m_HostAddress, c.Game().iGameID);
    return JOINGAME_RESULT_IN_PROGRESS;
}
