// The session half of CGamePeer: start-up of its transport instance, the
// roles, the receive loop, sending, disconnection and its reports, and the
// keep-alive thread of a dedicated-server game's host.
#include "Network/GamePeer/GamePeer.h"

#include <lzo/lzoconf.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "Application/Utilities/Utf8.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Game/Game/Message/Message.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Network/MessageReceiveBuffer/ResendBuffer.h"

SGamePeerNeighbours GamePeerNeighbours;
CGamePeer GamePeer;
// Defined after GamePeer and therefore destroyed before it, which matters because its thread sends
// through GamePeer.
CHostKeepAlive HostKeepAlive;

namespace {

constexpr uint16_t c_usDefaultNetworkGamePort = 55000;
// Without a block for this long the joiner asks for its snapshot again.
constexpr float c_fSnapshotStallSeconds = 5.0f;
constexpr uint32_t c_uiShutdownBlockMs = 300;
constexpr int32_t c_iPingEveryCalls = 50;
constexpr uint32_t c_uiConnectAttempts = 30;
constexpr uint32_t c_uiConnectIntervalMs = 200;
// Counts the ports tried after the first: from 55000 a joiner goes up to 55004.
constexpr int32_t c_iPortRetries = 4;

// Indexed by the reason's value, so the order has to follow the reason enumeration, and a new
// reason needs its name at the same place.
const char* const c_aszDisconnectReasonNames[] = {
    "eDisconnectReason_None",          "eDisconnectReason_Disconnected",    "eDisconnectReason_BadData",
    "eDisconnectReason_TooBig",        "eDisconnectReason_TooLate",         "eDisconnectReason_SyncFailed",
    "eDisconnectReason_WindowOverflow", "eDisconnectReason_HostDisconnected", "eDisconnectReason_PacketOverflow",
    "eDisconnectReason_LostConnection", "eDisconnectReason_TimeOut",         "eDisconnectReason_OutOfSyncBots",
    "eDisconnectReason_OutOfSyncNoBots", "eDisconnectReason_Kicked",
};

void Report(const char* category, const std::string& text, int32_t value = 0) {
    GamePeerNeighbours.ReportEvent(category, text.c_str(), value);
}

bool IsOnDedicatedServer() { return GamePeerNeighbours.IsCurrentGameOnDedicatedServer(); }

// A game id of 0 or -1 names no game.
bool IsValidGameID(uint32_t gameId) { return gameId != 0 && gameId != 0xFFFFFFFFu; }

// The answer (or its failure) to a player-left report: the game time follows.
void OnPlayerLeftGameAnswer(const uint8_t*) { GamePeer.ReportGameTimeToMasterServer(); }

// Takes the address in host byte order, highest byte first. The longest result has 15 characters,
// which with the terminator fills the buffer exactly.
std::string DottedAddress(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

} // namespace

const char* GetDisconnectReasonName(int32_t reason) {
    // Covers reasons outside the table, negative ones included, so any number can be passed for a
    // report.
    if (reason < 0 || reason >= int32_t(std::size(c_aszDisconnectReasonNames))) return "UNKNOWN!";
    return c_aszDisconnectReasonNames[reason];
}

CGamePeer::CGamePeer() = default;

CGamePeer::~CGamePeer() {
    if (m_pPeer) {
        m_pPeer->Shutdown(c_uiShutdownBlockMs);
        m_pPeer.reset();
    }
    if (m_uiGuard1 != c_uiGuard || m_uiGuard2 != c_uiGuard)
        GameAssertFailed("Source/Network/GamePeer", __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CGamePeer m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
}

// Creates only the slots and transfers that are missing, so it can run again after ReleaseAssets
// has destroyed the slots. It leaves m_bInitialized at 0: PreInit has to start the transport
// before Initialize succeeds.
bool CGamePeer::Init() {
    m_pPeer = Platform::CreateTransportPeer();
    for (auto& slot : m_pRemotePeers)
        if (!slot) slot = std::make_unique<CRemotePeer>();
    for (auto& transfer : m_pBlockTransfers)
        if (!transfer) transfer = std::make_unique<CBlockTransfer>();
    m_iPeersInUse = 0;
    m_bInitialized = 0;
    return GamePeerNeighbours.AddSessionObserver(this);
}

// Replaces the transport instance with a fresh one started for the coming role. The old instance
// goes first, so that its port is free again for the new one. The slots are released here only if
// a session was still set up; after Disconnect they already are.
void CGamePeer::PreInit(uint16_t maxIncoming, bool host, bool anyPort) {
    m_usMaxIncoming = maxIncoming;
    // The keep-alive thread sends through the instance about to go.
    HostKeepAlive.Stop();
    if (m_pPeer) {
        m_pPeer->Shutdown(c_uiShutdownBlockMs);
        m_pPeer.reset();
    }
    if (m_bInitialized) {
        for (auto& slot : m_pRemotePeers)
            if (slot) slot->Release();
        m_iPeersInUse = 0;
    }

    m_pPeer = Platform::CreateTransportPeer();
    uint16_t port = GamePeerNeighbours.NetworkGamePort();
    if (port == 0) port = c_usDefaultNetworkGamePort;

    using Platform::StartupResult;
    StartupResult result;
    // This case outranks the host flag. Port 0 leaves the choice of a local port to the system.
    if (anyPort) {
        result = m_pPeer->Startup(1, 0);
    } else if (host) {
        result = m_pPeer->Startup(maxIncoming, port);
        if (result == StartupResult::Started) m_pPeer->SetMaximumIncomingConnections(maxIncoming);
    } else {
        result = m_pPeer->Startup(1, port);
        for (int32_t retry = 1; retry <= c_iPortRetries && result == StartupResult::PortInUse; ++retry) {
            // Stops at the top of the port range. Without the test, 65535 + 1 would be cut to port
            // 0 by the cast.
            if (uint32_t(port) + uint32_t(retry) > 0xFFFFu) break;
            result = m_pPeer->Startup(1, uint16_t(port + retry));
        }
        if (result == StartupResult::Started) m_pPeer->SetMaximumIncomingConnections(1);
    }

    if (result == StartupResult::Started || result == StartupResult::AlreadyStarted) {
        m_bInitialized = 1;
        return;
    }
    Report("Peer", "<CGamePeer::PreInit> m_pPeer->Initialize failed. result = " + std::to_string(int(result)));
    // With no instance left, Update and the send methods do nothing instead of using a transport
    // that never started.
    m_pPeer.reset();
}

// Puts the session state back to its start for the given role. It needs a successful PreInit
// before it and opens no connection itself; for a joiner that is the work of ConnectToHost.
bool CGamePeer::Initialize(bool host) {
    // The LZO library requires this call to succeed before any other use of it.
    if (lzo_init() != LZO_E_OK) {
        Report("Peer", "<CGamePeer::Initialize> lzo_init failed");
        return false;
    }
    if (!m_bInitialized) {
        Report("Peer", std::string("<CGamePeer::Initialize> m_bInitialized = false, m_bIsHost = ") +
                           (m_bIsHost ? "true" : "false"));
        return false;
    }

    m_iPingCalls = 0;
    m_iNextPingAt = 0;
    const char16_t* name = GamePeerNeighbours.LocalPlayerName();
    int32_t i = 0;
    for (; name && i < 16 && name[i] != 0; ++i) m_szLocalName[i] = name[i];
    // Clears the rest of the buffer, so nothing of a longer earlier name remains. A null name
    // gives an empty one.
    for (; i < 16; ++i) m_szLocalName[i] = 0;
    // This table entry may be unset. The -1 it then leaves turns off the periodic game time report
    // and the player-left report.
    m_iLocalSessionID = GamePeerNeighbours.LocalSessionID ? GamePeerNeighbours.LocalSessionID() : -1;
    m_uiLocalLoginValue = GamePeerNeighbours.LocalLoginValue();
    m_iLocalObjectID = -1;
    SetIsHost(host ? 1 : 0);
    m_bSpectating = 0;
    m_bAcceptingMessages = host ? 1 : 0;
    m_bConnected = 0;
    m_bConnectionFailed = 0;
    m_bOnDedicatedServer = IsOnDedicatedServer();
    // The host of a player-hosted game has nobody to connect to and counts as connected at once.
    // On a dedicated server the host has to reach the server first, just like a joiner.
    m_bConnected = (host && !m_bOnDedicatedServer) ? 1 : 0;
    m_eDisconnectReason = eDisconnectReason_None;
    m_iLatency = 0;
    m_uiGameTimeReportDeadline = GamePeerServices.Now() + m_uiGameTimeReportPeriod;
    m_iNumDepartedSessions = 0;
    m_bSessionRestarted = 0;
    m_bSessionTerminated = 0;

    // Messages, compression state and transfers of an earlier session must not leak into this one.
    MessageWindow.Reset();
    MessageCompressor.Reset();
    m_TransferScheduler.Clear();
    GamePeerNeighbours.ResetInternetSimulator();
    return true;
}

bool CGamePeer::ConnectToHost(uint32_t address, uint16_t port) {
    m_bConnectionFailed = 0;
    m_bConnecting = 1;
    // Kept beyond the attempt, because Disconnect closes the link to this address.
    m_HostAddress = {address, port};
    if (!m_pPeer) return false;
    // Up to 30 tries 200 ms apart, about 6 seconds. The return value tells only that they have
    // begun.
    return m_pPeer->Connect(DottedAddress(address).c_str(), port, c_uiConnectAttempts, c_uiConnectIntervalMs) ==
           Platform::ConnectResult::Started;
}

bool CGamePeer::IsAcceptingReverseConnect() const {
    return m_pPeer && m_bInitialized && m_bIsHost && !IsOnDedicatedServer();
}

// The host opens the connection towards the joiner instead of waiting for it.
bool CGamePeer::ReverseConnect(uint32_t address, uint16_t port) {
    if (!IsAcceptingReverseConnect()) return false;
    return m_pPeer->Connect(DottedAddress(address).c_str(), port, c_uiConnectAttempts, c_uiConnectIntervalMs) ==
           Platform::ConnectResult::Started;
}

void CGamePeer::Update() {
    ReportDepartedPlayers();
    if (!m_pPeer) return;
    m_bOnDedicatedServer = IsOnDedicatedServer();
    // The cap keeps a flood of packets from holding up the caller. Peers and frame synchronisation
    // are served only once the queue is empty, so a call that reaches the cap leaves them to a
    // later one.
    for (int32_t handled = 0; handled < c_iMaxPacketsPerUpdate; ++handled) {
        PingPeers();
        Platform::Packet* packet = m_pPeer->Receive();
        if (!packet) {
            UpdatePeers();
            DrawDebugInfo();
            return;
        }
        HandlePacket(*packet);
        // Tested again because the instance may have gone while the packet was being handled.
        if (m_pPeer) m_pPeer->DeallocatePacket(packet);
    }
}

void CGamePeer::ReportDepartedPlayers() {
    // Departed sessions are collected by CleanupDisconnectedPeer and held until session event 0
    // sets this flag.
    if (!m_bSessionRestarted) return;
    const uint32_t gameId = GamePeerNeighbours.CurrentGameID();
    for (int32_t i = 0; i < m_iNumDepartedSessions; ++i)
        GamePeerNeighbours.SendPlayerLeftGame(gameId, m_aiDepartedSessions[i], 0, &OnPlayerLeftGameAnswer);
    m_iNumDepartedSessions = 0;
    ReportGameTimeToMasterServer();
    m_bSessionRestarted = 0;
}

void CGamePeer::PingPeers() {
    ++m_iPingCalls;
    // Counts calls, not time. After Initialize the first call pings and sets the mark to 51, so
    // the next pings come with calls 52 and 103.
    if (m_iPingCalls <= m_iNextPingAt) return;
    m_iNextPingAt = m_iPingCalls + c_iPingEveryCalls;
    if (!m_pPeer) return;
    for (const auto& slot : m_pRemotePeers)
        // Peers known only through the host have no address to ping.
        if (slot && slot->IsInUse() && !(slot->Address() == GamePeer_c_UnassignedAddress))
            m_pPeer->Ping(ToSystemAddress(slot->Address()));
}

void CGamePeer::UpdatePeers() {
    if (m_eDisconnectReason != eDisconnectReason_None) return;
    const CRemotePeer* host = m_pRemotePeers[0].get();
    // Slot 0 holds the host or the dedicated server; a joiner without it has nothing to exchange
    // yet.
    if (!m_bIsHost && !(host && host->IsInUse())) return;
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i)
        if (m_pRemotePeers[i] && m_pRemotePeers[i]->IsInUse() && m_pBlockTransfers[i])
            m_pBlockTransfers[i]->Process(*m_pRemotePeers[i]);
    if (!m_bIsHost) {
        ProcessFrameSync();
        return;
    }
    const bool dedicated = IsOnDedicatedServer();
    // A dedicated-server game's joiners are reached through the server.
    if (dedicated && host && host->IsInUse()) m_TransferScheduler.Process(*m_pRemotePeers[0]);
    if (m_iLocalSessionID != -1) {
        const uint32_t now = GamePeerServices.Now();
        // The signed difference works across a wrap of the clock: a deadline of 0xFFFFFFF0 and a
        // time of 0x10 give 32, which is due.
        if (int32_t(now - m_uiGameTimeReportDeadline) >= 0) {
            m_uiGameTimeReportDeadline = now + m_uiGameTimeReportPeriod;
            ReportGameTimeToMasterServer();
        }
    }
    // On a dedicated server the host does not own the clock either, so it synchronises like a
    // joiner.
    if (dedicated) ProcessFrameSync();
}

void CGamePeer::ProcessFrameSync() {
    if (!g_FrameSync.Process()) Disconnect(eDisconnectReason_SyncFailed);
}

void CGamePeer::ReportGameTimeToMasterServer() {
    if (!m_bIsHost) return;
    // A negative or very long remaining time would not fit the byte.
    double minutes = double(GamePeerNeighbours.RemainingSeconds()) / 60.0;
    if (minutes < 0.0) minutes = 0.0;
    if (minutes > 255.0) minutes = 255.0;
    // The cast drops the fraction: 150 seconds are 2.5 minutes and go out as 2, while 20000
    // seconds would be 333 and go out as 255.
    GamePeerNeighbours.SendGameTime(GamePeerNeighbours.CurrentGameID(), uint8_t(minutes),
                                    GamePeerNeighbours.MatchID(), uint8_t(GamePeerNeighbours.HostStatus()));
}

// Queues a message in the given peer's window or, without a peer, in the shared MessageWindow. The
// result tells only whether the window took it. On a dedicated server a copy goes to the resend
// buffer under the same sequence number, even if the window refuses the message.
bool CGamePeer::SendMessage(int32_t objectId, int32_t dueFrame, int32_t type, int32_t size, const void* data,
                            CRemotePeer* peer) {
    ++m_uiMessageSequence;
    const bool dedicated = IsOnDedicatedServer();
    if (dedicated) g_MessageResendBuffer.Add(objectId, dueFrame, type, size, data, m_uiMessageSequence);
    const bool inserted = peer ? peer->Window().Insert(objectId, dueFrame, type, size, data, m_uiMessageSequence)
                               : MessageWindow.Insert(objectId, dueFrame, type, size, data, m_uiMessageSequence);
    // Outside a dedicated server the host also applies its own message here, as if it had been
    // received. Block transfers are meant for a remote peer and are left out.
    if (m_bIsHost && type != CMessage::eType_BlockTransfer && !dedicated) {
        Message.Receive(objectId, dueFrame, type, size, data);
        OnPeerMessage(nullptr, -1, objectId, dueFrame, type, size, data);
    }
    return inserted;
}

bool CGamePeer::SendReliable(const void* data, uint32_t length, SGamePeerAddress to) {
    if (!m_pPeer) return false;
    return m_pPeer->Send(data, length, Platform::HIGH_PRIORITY, Platform::RELIABLE_ORDERED, ToSystemAddress(to));
}

bool CGamePeer::SendUnreliable(const void* data, uint32_t length, SGamePeerAddress to) {
    if (!m_pPeer) return false;
    return m_pPeer->Send(data, length, Platform::HIGH_PRIORITY, Platform::UNRELIABLE, ToSystemAddress(to));
}

void CGamePeer::OnPeerMessage(CRemotePeer* peer, int32_t sender, int32_t objectId, int32_t, int32_t type, int32_t,
                              const void*) {
    // The host's own messages arrive with a null peer and pass this branch by, as there is no
    // remote slot to update.
    if (type == CMessage::eType_PlayerParted && peer) {
        if (m_bIsHost) {
            // The slot stays in use, but its player no longer controls an object; the frames and
            // filter entries held for that object go too, so that a successor does not inherit
            // them.
            peer->SetIsSynced(false);
            peer->SetObjectID(-1);
            g_HostDueFrameBuffer.ClearPlayer(objectId);
        }
        g_MessageReceiveFilter.ClearPlayer(objectId);
    } else if (type == CMessage::eType_SetAsHumanControlled) {
        for (auto& slot : m_pRemotePeers)
            if (slot && slot->IsInUse() && slot->PlayerID() == sender) slot->SetObjectID(objectId);
    }
}

// Ends the session for any reason, and the order counts. The keep-alive thread stops before the
// transport closes, and the reports that need the game id or the role run before both are cleared.
// The transport object itself may remain, but m_bInitialized is 0 afterwards, so the next session
// starts with PreInit.
void CGamePeer::Disconnect(int32_t reason) {
    const bool dedicated = IsOnDedicatedServer();
    if (dedicated) HostKeepAlive.Stop();
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);

    if (!m_pPeer)
        Report("Play", "GamePeer::Disconnect called but peer is null!");
    else if (m_bIsHost && !dedicated)
        m_pPeer->Shutdown(c_uiShutdownBlockMs);
    else
        m_pPeer->CloseConnection(ToSystemAddress(m_HostAddress), true);

    // Only the two ordinary reasons, leaving and the host leaving, skip the abnormal-end report.
    if (reason != eDisconnectReason_Disconnected && reason != eDisconnectReason_HostDisconnected) {
        GamePeerNeighbours.StopGamePlayLogRunning();
        GamePeerNeighbours.SendGameDisconnect(reason, GamePeerNeighbours.CurrentGameID(), m_bSpectating);
        const char* status = GamePeerNeighbours.HostStatusName(GamePeerNeighbours.HostStatus());
        Report("Play", std::string("Abnormal: ") + GetDisconnectReasonName(reason) + ", HostStatus: " +
                           (status ? status : ""));
    }

    for (auto& slot : m_pRemotePeers)
        if (slot) slot->Release();
    // Has to precede ForgetCurrentGame, because it asks for the current game id.
    ReportPlayerLeftGame();

    // Remembers the role for code that runs after m_bIsHost has been cleared below.
    g_bWasHost = m_bIsHost;
    m_iPeersInUse = 0;
    m_bInitialized = 0;
    m_bAcceptingMessages = 0;
    m_bConnected = 0;
    m_bConnecting = 0;
    m_eDisconnectReason = reason;
    m_bSessionTerminated = 1;
    m_bIsHost = 0;

    GamePeerNeighbours.SendPendingConnectionLog();
    GamePeerNeighbours.ForgetCurrentGame();
    m_bOnDedicatedServer = false;
    Report("GamePeer", "CGamePeer::Disconnect", reason);
}

void CGamePeer::ReportPlayerLeftGame() {
    const uint32_t gameId = GamePeerNeighbours.CurrentGameID();
    if (!IsValidGameID(gameId) || m_iLocalSessionID == -1) return;
    GamePeerNeighbours.SendPlayerLeftGame(gameId, m_iLocalSessionID, GamePeerNeighbours.LeftDuringPlay() ? 1 : 0,
                                          &OnPlayerLeftGameAnswer);
}

void CGamePeer::CleanupDisconnectedPeer(CRemotePeer* peer) {
    if (!peer) {
        Report("GamePeer", "CleanupDisconnectedPeer rcvd NULL peer!");
        return;
    }
    // Read before Release, because the steps below still need the object the peer controlled.
    const int32_t objectId = peer->ObjectID();
    g_MessageReceiveFilter.ClearPlayer(objectId);
    // A slot cleaned up twice must not count twice.
    if (peer->IsInUse() && m_iPeersInUse > 0) --m_iPeersInUse;
    peer->Release();
    GamePeerNeighbours.SendClientStatus(uint32_t(peer->PlayerID()), 0);
    if (!m_bIsHost) return;
    g_HostDueFrameBuffer.ClearPlayer(objectId);
    if (objectId == -1) {
        // A peer that left without controlling an object is remembered by session id for
        // ReportDepartedPlayers. Once the list is full, further ones are not recorded.
        if (m_iNumDepartedSessions < c_iMaxDepartedSessions)
            m_aiDepartedSessions[m_iNumDepartedSessions++] = peer->SessionID();
    } else if (!m_bSpectating) {
        // An object id packs two numbers, the upper one above the lowest four bits: 37 gives 2 and
        // 5.
        GamePeerNeighbours.SendPlayerParted(objectId >> 4, objectId & 15);
    }
}

// Called as the session observer that Init registers. Event 0 only sets a flag, and the reports it
// releases are sent by the next Update.
void CGamePeer::OnSessionEvent(int32_t event) {
    switch (event) {
    case 0:
        if (m_bAcceptingMessages) m_bSessionRestarted = 1;
        break;
    case 1:
        if (GamePeerNeighbours.IsLocalClientBeforeSyncing()) Disconnect(eDisconnectReason_Disconnected);
        break;
    case 2: {
        const int32_t objectId =
            GamePeerNeighbours.LocalPlayerObjectID ? GamePeerNeighbours.LocalPlayerObjectID() : -1;
        if (m_bAcceptingMessages && objectId >= 0) GamePeerNeighbours.SendLocalPlayerDetails(objectId);
        break;
    }
    default:
        break;
    }
}

// Counts remote players only; the local one is not in the slots.
uint32_t CGamePeer::GetNumConnectedPlayers() const {
    uint32_t count = 0;
    for (const auto& slot : m_pRemotePeers)
        if (slot && slot->IsInUse() && !slot->IsSpectator()) ++count;
    return count;
}

std::vector<uint32_t> CGamePeer::GetPlayerIDs() const {
    std::vector<uint32_t> ids{GamePeerNeighbours.LocalPlayerID()};
    // Slot 0 is the host or the dedicated server, listed by its own peer.
    for (int32_t i = 1; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* slot = m_pRemotePeers[i].get();
        if (slot && slot->IsInUse() && !slot->IsSpectator()) ids.push_back(uint32_t(slot->PlayerID()));
    }
    return ids;
}

int32_t CGamePeer::GetPlayerIDForObjectID(int32_t objectId) const {
    // Slots without an object hold -1, so a search for -1 would otherwise find one of them.
    if (objectId < 0) return -1;
    if (GamePeerNeighbours.LocalPlayerObjectID && objectId == GamePeerNeighbours.LocalPlayerObjectID())
        return int32_t(GamePeerNeighbours.LocalPlayerID());
    for (const auto& slot : m_pRemotePeers)
        if (slot && slot->IsInUse() && slot->ObjectID() == objectId) return slot->PlayerID();
    return -1;
}

// Gives -1 while there is no transport or no host in slot 0, so a caller has to tell that from a
// measured time.
int32_t CGamePeer::GetPingToHost() const {
    const CRemotePeer* host = m_pRemotePeers[0].get();
    if (!m_pPeer || !host || !host->IsInUse()) return -1;
    return m_pPeer->GetLastPing(ToSystemAddress(host->Address()));
}

bool CGamePeer::IsSendingSnapshot() const {
    if (!m_bIsHost) return false;
    // On a dedicated server snapshots go through the one scheduler; otherwise each slot has its
    // own transfer to ask.
    if (IsOnDedicatedServer()) return m_TransferScheduler.HasPending();
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i)
        if (m_pRemotePeers[i] && m_pRemotePeers[i]->IsInUse() && m_pBlockTransfers[i] &&
            m_pBlockTransfers[i]->BlocksToSend() != 0)
            return true;
    return false;
}

// Only a joiner's transfer from slot 0 can stall, and only while it is receiving: exactly 5
// seconds without a block is still accepted, anything longer is reported.
bool CGamePeer::HasIncomingSnapshotStalled() const {
    if (m_bIsHost || !m_pBlockTransfers[0]) return false;
    const CBlockTransfer& transfer = *m_pBlockTransfers[0];
    if (!transfer.IsReceiving() || transfer.GetSecondsSinceLastBlock() <= c_fSnapshotStallSeconds) return false;
    const int32_t gameId = int32_t(GamePeerNeighbours.CurrentGameID());
    Report("GamePeer", "<CGamePeer::HasIncomingSnapshotStalled> stalled : gameID = " + std::to_string(gameId),
           gameId);
    return true;
}

void CGamePeer::AbandonIncomingSnapshot() {
    if (!m_bIsHost && m_pBlockTransfers[0]) m_pBlockTransfers[0]->Reset();
}

CBlockTransfer& CGamePeer::BlockTransferOf(const CRemotePeer& peer) const {
    // Finds the transfer by the peer's position, as slot i and transfer i belong together. The
    // peer is compared by address, so a copy of it would not be found.
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i)
        if (m_pRemotePeers[i].get() == &peer) return *m_pBlockTransfers[i];
    GameAssertFailed("Source/Network/GamePeer", __LINE__, "BlockTransferOf", "a peer outside the slots");
    return *m_pBlockTransfers[0];
}

void CGamePeer::GetRoleDescription(std::string& out) const {
    out.clear();
    if (IsOnDedicatedServer()) out += "[DS]";
    if (m_bSpectating)
        out += "[Spectator]";
    else
        out += m_bIsHost ? "[Host]" : "[Client]";
}

void CGamePeer::SetIsHost(uint8_t host) {
    // Saves the outgoing role first; after the assignment it would be lost.
    g_bWasHost = m_bIsHost;
    m_bIsHost = host;
}

void CGamePeer::ReleaseAssets() {
    for (auto& slot : m_pRemotePeers) {
        if (!slot) continue;
        // Checked before the slot is released and destroyed, while damage to it can still be
        // noticed.
        slot->CheckGuards();
        slot->Release();
        slot.reset();
    }
    m_iPeersInUse = 0;
}

// Clears what the slots and message buffers hold but keeps the slots allocated. The sequence
// restarts together with the resend buffer, whose entries carry the old numbers; the next message
// gets 1.
void CGamePeer::Reset() {
    for (auto& slot : m_pRemotePeers)
        if (slot) slot->Reset();
    g_HostDueFrameBuffer.ResetAll();
    g_MessageReceiveFilter.ResetAll();
    g_MessageResendBuffer.Reset();
    m_TransferScheduler.Clear();
    m_uiMessageSequence = 0;
}

void CGamePeer::DrawDebugInfo() {
    if (!GamePeerNeighbours.IsDebugDisplayOn()) return;
    char line[160];
    if (g_FrameSync.IsSynced())
        std::snprintf(line, sizeof(line), "FrameSync: OK!");
    else
        std::snprintf(line, sizeof(line), "FrameSync: %d", CFrameSync::c_iNumSamples - g_FrameSync.SamplesTaken());
    GamePeerNeighbours.AddDebugLine(line);
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* slot = m_pRemotePeers[i].get();
        if (!slot || !slot->IsInUse()) continue;
        const std::string name = WStringToUTF8(slot->Name());
        const std::string address = ToSystemAddress(slot->Address()).ToString();
        // Only a host shows this state, and not for slot 0.
        const char* synced = (m_bIsHost && i != 0) ? (slot->IsSynced() ? " SYNCED" : " WAIT") : "";
        std::snprintf(line, sizeof(line), "%s [%s]%s", name.c_str(), address.c_str(), synced);
        GamePeerNeighbours.AddDebugLine(line);
        const int32_t objectId = slot->ObjectID();
        std::snprintf(line, sizeof(line), "PID: %d Tm: %d Pl: %d", slot->PlayerID(), objectId < 0 ? -1 : objectId >> 4,
                      objectId < 0 ? -1 : objectId & 15);
        GamePeerNeighbours.AddDebugLine(line);
    }
}

bool CHostKeepAlive::Start(SGamePeerAddress address) {
    if (m_bRunning) return true;
    // A thread that has ended by itself still has to be joined, since assigning over a joinable
    // std::thread terminates the program.
    if (m_Thread.joinable()) m_Thread.join();
    m_Target = address;
    // Set before the thread exists, as ThreadProc leaves its loop at once when it finds false. The
    // target is in place by then for the same reason.
    m_bRunning = true;
    try {
        m_Thread = std::thread(&CHostKeepAlive::ThreadProc, this);
    } catch (const std::system_error&) {
        m_bRunning = false;
        return false;
    }
    return true;
}

void CHostKeepAlive::Stop() {
    {
        // The flag changes under the mutex, so the thread cannot test it, miss the notification
        // and then sleep out its whole interval.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bRunning = false;
    }
    m_Wake.notify_all();
    // A thread cannot join itself. If Stop runs on the keep-alive thread, the join is left to a
    // later Start or Stop.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

void CHostKeepAlive::ThreadProc() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (m_bRunning) {
        // Sending happens without the lock, so that Stop can set the flag meanwhile. Stop still
        // waits in join until the send has returned.
        lock.unlock();
        SendKeepAlive();
        ++m_uiRounds;
        lock.lock();
        // Sleeps for the interval but wakes as soon as Stop clears the flag; the predicate also
        // sends a spurious wake-up back to sleep.
        m_Wake.wait_for(lock, std::chrono::milliseconds(m_uiIntervalMs.load()), [this] { return !m_bRunning; });
    }
}

void CHostKeepAlive::SendKeepAlive() {
    // Runs on the keep-alive thread and uses the flag that Update refreshes, not the neighbour
    // call. In any other role the round passes without a packet.
    if (!GamePeer.m_bIsHost || !GamePeer.m_bOnDedicatedServer) return;
    const uint8_t id = GAMEPEER_PACKETID_KEEPALIVE;
    GamePeer.SendReliable(&id, 1, m_Target);
}
