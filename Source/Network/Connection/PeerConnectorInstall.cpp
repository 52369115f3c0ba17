/*
 * Connects the modules through function tables, so the game list and the game peer reach the join
 * code without calling it by name. The lambdas capture nothing and work on the global
 * PeerConnector, ConnectionLog and ChatClient.
 */
#include "Network/Connection/PeerConnectorInstall.h"

#include "Network/Chat/ChatClient.h"
#include "Network/Connection/ConnectionLog.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"

void InstallPeerConnector() {
    NetworkGameNeighbours.BeginJoin = [](const SNetworkGameRecord& game, const char16_t* password, bool spectate) {
        PeerConnector.BeginJoin(game, password, spectate);
    };
    NetworkGameNeighbours.JoinResult = [] {
        // Polling is what advances the join. The returned value replaces m_iResult, so a reason
        // that a protocol or callback stored there survives only if Process returns it.
        PeerConnector.m_iResult = PeerConnector.Process();
        return PeerConnector.m_iResult;
    };
    GamePeerNeighbours.SetConnectionLogFlag = [](uint32_t flag) { ConnectionLog.SetFlag(flag); };
    GamePeerNeighbours.SetJoinHostAddress = [](SGamePeerAddress host) { PeerConnector.SetHostAddress(host); };
    GamePeerNeighbours.SendPendingConnectionLog = [] { ConnectionLog.Send(); };
    PeerConnectorNeighbours.IsChatClientConnected = [] { return ChatClient.IsConnected(); };
}
