/*
 * Holds the context of the one join in progress and drives its current state. BeginJoin clears the
 * old context, copies the game, works out the address to connect to and enters the first state;
 * Process then advances that state by one step per call. The states and protocols read and write
 * the connector's public fields, and call back into it to start a direct or reverse connection.
 * The clock, report and disconnect helpers they share are here too.
 */
#include "Network/Connection/PeerConnector.h"

#include <string>

#include "Network/Connection/ConnectionLog.h"
#include "Network/Connection/ConnectionStates.h"
#include "Network/GSClient/GSClient.h"
#include "Network/MasterClient/MasterClient.h"
#include "Platform/Clock/Clock.h"

SPeerConnectorNeighbours PeerConnectorNeighbours;
CPeerConnector PeerConnector;

namespace {

constexpr uint32_t c_uLoopback = 0x7F000001;
// The setting NetworkGamePort when it was not given.
constexpr uint16_t c_usDefaultNetworkGamePort = 55000;

// Copies at most 15 units and fills the rest with zeros, so the result is always terminated and
// keeps nothing of a longer earlier password. A null source gives an empty password; 20 characters
// are cut to 15.
void CopyPassword(char16_t (&to)[16], const char16_t* from) {
    int i = 0;
    for (; from != nullptr && i < 15 && from[i] != 0; ++i) to[i] = from[i];
    for (; i < 16; ++i) to[i] = 0;
}

} // namespace

// The division drops the fraction: 1999 microseconds give 1 ms.
uint64_t ConnectionNowMs() { return Platform::Clock().NowMicroseconds() / 1000; }

void ConnectionReport(const char* category, const std::string& text, int32_t value) {
    NetworkGameNeighbours.ReportEvent(category, text.c_str(), value);
}

// Set log flags before calling this, since disconnecting the game peer can send the pending log.
void DisconnectGamePeerAndSessionClient() {
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
    GSClient.Disconnect();
}

CPeerConnector::CPeerConnector() = default;
CPeerConnector::~CPeerConnector() = default;

void CPeerConnector::ResetContext() {
    m_pState.reset();
    m_Game = SNetworkGameRecord();
    m_bHasGame = false;
    m_uTargetAddress = 0;
    m_uTargetPort = 0;
    m_bReplyReceived = 0;
    m_iResult = JOINGAME_RESULT_NOTHING_YET;
    m_bSpectate = 0;
    m_HostAddress = GamePeer_c_UnassignedAddress;
    // Clears the notice so that readiness announced for an earlier game does not carry over into
    // this join.
    PeerConnectorNeighbours.ClearDSReadyNotice();
}

// The game must not be this connector's own Game(), because ResetContext clears that record before
// the copy is made. Without a session the call returns before the reset and leaves the earlier
// join as it was; if GamePeer fails to initialize, no state is entered and Process answers 8.
void CPeerConnector::BeginJoin(const SNetworkGameRecord& game, const char16_t* password, bool spectate) {
    if (Session.SessionID() == -1) {
        ConnectionReport("BeginOp", "failed join game - session id = -1");
        return;
    }
    ResetContext();
    m_Game = game;
    m_bHasGame = true;
    m_bSpectate = spectate ? 1 : 0;
    const bool ownGame = game.iOwnerPlayerID == static_cast<int32_t>(NetworkGameNeighbours.LocalPlayerID());
    const bool dedicated = (game.uFlags & NetworkGame_c_uDedicatedServerFlag) != 0;

    if (!GamePeer.Initialize(ownGame)) {
        ConnectionReport("BeginOp", "failed join game - couldn't init GamePeer");
        return;
    }
    // The log restarts only for joins that will connect; one's own player-hosted game makes no
    // connection. This has to come before ComputeTargetAddress, whose LAN flag a later Reset would
    // erase.
    if (dedicated || !ownGame) {
        ConnectionLog.Reset();
        if (m_bSpectate) ConnectionLog.SetFlag(ConnectionLog_c_uSpectator);
    }
    if (ownGame) {
        m_uTargetAddress = game.uServerIP;
        m_uTargetPort = game.uServerPort;
    } else {
        ComputeTargetAddress();
        ConnectionLog.m_uTargetPort = m_uTargetPort;
        ConnectionLog.m_uTargetAddress = m_uTargetAddress;
        ConnectionLog.m_iHostPlayerID = game.iOwnerPlayerID;
        // Nobody runs the NAT-type test yet: not determined.
        ConnectionLog.m_uLocalNATType =
            NetworkGameNeighbours.LocalNATType.IsFilled() ? NetworkGameNeighbours.LocalNATType() : 255;
        ConnectionLog.m_uRemoteNATType = game.uNATType;
    }
    CopyPassword(m_szPassword, password);

    ConnectionLog.SetFlag(ConnectionLog_c_uFirstState);
    if (ownGame && !dedicated)
        ChangeState(std::make_unique<CDontBotherWithAJoinAfterCreateSinceJoinIsDoneDuringCreateOnMS>());
    else
        ChangeState(std::make_unique<CConnectToPeer>());
}

void CPeerConnector::ChangeState(std::unique_ptr<CConnectionState> state) {
    if (!state) return;
    // Assigning destroys the old state, often while its own Process is still running, so the
    // caller may only return afterwards. The new state is already current when Enter runs.
    m_pState = std::move(state);
    m_pState->Enter(*this);
}

int32_t CPeerConnector::Process() {
    if (!m_pState) return JOINGAME_RESULT_NOTHING_YET;
    return m_pState->Process(*this);
}

void CPeerConnector::BeginDirectConnect() { GamePeer.ConnectToHost(m_uTargetAddress, m_uTargetPort); }

// The host is asked through the master server to connect back to this port. Without a master
// client no request is sent, and CReverseConnectProtocol simply runs into its deadline.
void CPeerConnector::BeginReverseConnect() {
    uint16_t port = GamePeerNeighbours.NetworkGamePort();
    if (port == 0) port = c_usDefaultNetworkGamePort;
    if (IMasterClientRequests* master = GetMasterClient())
        master->SendReverseConnectRequest(static_cast<uint32_t>(m_Game.iGameID),
                                          static_cast<uint32_t>(m_Game.iOwnerPlayerID), port);
}

void CPeerConnector::ComputeTargetAddress() {
    if (m_Game.uServerIP != PeerConnectorNeighbours.LocalPublicAddress()) {
        m_uTargetAddress = m_Game.uServerIP;
        m_uTargetPort = m_Game.uServerPort;
        return;
    }
    IMasterClientRequests* master = GetMasterClient();
    const uint32_t localAddress = master != nullptr ? master->GetLocalAddress() : 0;
    m_uTargetPort = m_Game.uLanPort;
    if (m_Game.uLanIP != localAddress) {
        m_uTargetAddress = m_Game.uLanIP;
        ConnectionLog.SetFlag(ConnectionLog_c_uLanAddress);
    } else {
        m_uTargetAddress = c_uLoopback;
    }
}
