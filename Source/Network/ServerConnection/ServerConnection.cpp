/*
 * Drives one client link through a state machine advanced by Update: each call handles at most one
 * received packet, then sends the hello or a ping if due, then redials if the link is down.
 * ProcessOnePacket turns transport events and the hand-over message into state changes, and
 * Connect only starts a dial whose outcome arrives later as a packet. m_iState tells how far the
 * hand-over has come, while m_bConnected tells whether a transport link is up, and Send and
 * Connect go by the latter. Init must supply the peer first; without one the other methods do no
 * network work.
 */
#include "Network/ServerConnection/ServerConnection.h"

#include "Platform/Clock/Clock.h"
#include "Platform/Transport/SealedTransport.h"
#include "Shared/Utilities/LittleEndian.h"

SServerConnectionNeighbours ServerConnectionNeighbours;

using namespace Platform;

namespace {

constexpr uint32_t c_uHandOverLength = 10; // the port at bytes 8-9

} // namespace

void CIntervalTimer::Arm() { m_uDeadline = TimeMilliseconds() + m_uInterval; }

bool CIntervalTimer::HasElapsed() {
    const uint32_t now = TimeMilliseconds();
    // Elapsed means the unsigned distance to the deadline exceeds the interval, which holds across
    // a wrap of the clock. With deadline 7000 and interval 5000, at 4000 the distance is 3000 and
    // the timer waits; at 7001 it wraps to 4294967295 and the timer fires. At exactly 7000 it
    // still waits.
    if (m_uDeadline - now <= m_uInterval) return false;
    m_uDeadline = now + m_uInterval;
    return true;
}

uint8_t GetPacketIdentifier(const Packet* packet) {
    if (packet == nullptr || packet->data == nullptr || packet->length == 0) return 0;
    if (packet->data[0] != ID_TIMESTAMP) return packet->data[0];
    return packet->length >= 10 ? packet->data[9] : 0;
}

// Without a usable pin there is no fallback to an unsealed peer: the caller gets null. Init
// accepts that null, and the link then stays idle because each use of m_pPeer is guarded.
std::unique_ptr<ITransportPeer> CreatePinnedLinkPeer(const char* pinHex, const std::string& name,
                                                    const TransportLimits& limits) {
    SealedKey key{};
    if (pinHex == nullptr || *pinHex == 0) {
        ServerConnectionNeighbours.ReportEvent(name.c_str(), "no server key pinned: the link is not made", 0);
        return nullptr;
    }
    if (!ParseSealedKey(pinHex, key)) {
        ServerConnectionNeighbours.ReportEvent(name.c_str(), "the pinned server key is not 64 hex digits", 0);
        return nullptr;
    }
    return CreateSealedClientPeer(CreateTransportPeer(limits), key);
}

CServerConnection::CServerConnection(uint8_t handOverId, std::string host, uint16_t configuredPort,
                                     PacketHandler handler, std::string name)
    : m_uHandOverId(handOverId), m_strHost(std::move(host)), m_uConfiguredPort(configuredPort),
      m_strName(std::move(name)), m_Handler(std::move(handler)) {}

CServerConnection::~CServerConnection() = default;

bool CServerConnection::Init(std::unique_ptr<ITransportPeer> peer) {
    m_pPeer = std::move(peer);
    // Two: the first link is still closing while the assigned port is dialled.
    if (m_pPeer && m_pPeer->Startup(2, 0) != StartupResult::Started) Report("Startup failed");
    return true;
}

void CServerConnection::Report(const std::string& text) const {
    ServerConnectionNeighbours.ReportEvent(m_strName.c_str(), text.c_str(), 0);
}

// True means only that the dial started; ProcessOnePacket learns whether it was accepted. The
// state is left alone, so a caller dialling the assigned port must set eState_ConnectingAssigned
// beforehand, or the acceptance is taken for that of a first link. An explicit call also lifts a
// suspension.
bool CServerConnection::Connect(const std::string& host, uint16_t port) {
    if (m_iState == eState_ShuttingDown) return false;
    m_bReconnectSuspended = false;
    if (!m_bConnected && m_pPeer) {
        m_pPeer->SetTimeoutTime(c_uTimeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
        const ConnectResult result = m_pPeer->Connect(host.c_str(), port, c_uConnectAttempts, c_uConnectIntervalMs);
        if (result == ConnectResult::Started) return true;
        Report("Connect Call failed. Result = " + std::to_string(static_cast<int>(result)));
        return false;
    }
    Report("Connect called but we are already connected");
    return false;
}

void CServerConnection::Disconnect() {
    if (m_bConnected && m_pPeer) m_pPeer->CloseConnection(m_ServerAddress, true);
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_bConnected = false;
}

// Disconnect alone lets Update redial once the retry timer runs out; the flag set here holds that
// off until Resume or Connect clears it.
void CServerConnection::Suspend() {
    m_bReconnectSuspended = true;
    Disconnect();
}

void CServerConnection::Update() {
    if (m_iState == eState_ShuttingDown) return;
    ProcessOnePacket();
    // Only a first link passes through eState_Accepted, so the assigned port gets no hello.
    if (m_iState == eState_Accepted) {
        SendHello();
    } else if (m_iState == eState_Connected && m_KeepAliveTimer.HasElapsed()) {
        m_KeepAliveTimer.Arm();
        if (m_pPeer) m_pPeer->Ping(m_ServerAddress);
    }
    // Suspension stops redialling only; packets have already been handled above.
    if (m_bReconnectSuspended) return;
    if (!m_bConnected && m_iState != eState_HandingOver) {
        if (!m_ReconnectTimer.HasElapsed()) return;
        // Once a hand-over has named a port, later losses redial that port directly, with no new
        // hello. Only Shutdown clears it and brings the configured port back.
        if (m_uAssignedPort != 0) {
            m_iState = eState_ConnectingAssigned;
            Connect(m_strHost, m_uAssignedPort);
        } else {
            m_iState = eState_Connecting;
            Connect(m_strHost, m_uConfiguredPort);
        }
    } else {
        // Pushed ahead on every pass while the link is up, so a loss is followed by a wait of
        // about 5 seconds before the redial. The very first dial normally goes out at once, as the
        // timer starts with deadline 0.
        m_ReconnectTimer.Arm();
    }
}

void CServerConnection::ProcessOnePacket() {
    if (!m_pPeer) return;
    Packet* packet = m_pPeer->Receive();
    if (packet == nullptr) return;
    const uint8_t id = GetPacketIdentifier(packet);
    if (id == ID_CONNECTION_REQUEST_ACCEPTED) {
        m_bConnected = true;
        m_ServerAddress = packet->systemAddress;
        // The same event means two things: on the assigned port the link is complete, on any other
        // dial the hello is still to come.
        m_iState = m_iState == eState_ConnectingAssigned ? eState_Connected : eState_Accepted;
    } else if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST) {
        m_bConnected = false;
        if (m_iState == eState_HandingOver) {
            m_iState = eState_ConnectingAssigned;
            Connect(m_strHost, m_uAssignedPort);
        } else {
            Report(id == ID_CONNECTION_LOST ? "ID_CONNECTION_LOST" : "ID_DISCONNECTION_NOTIFICATION");
            m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
            m_iState = eState_Disconnected;
        }
    }
    // GetPacketIdentifier answers 0 for an empty or truncated packet, so 0 must never count as a
    // hand-over.
    if (id == m_uHandOverId && id != 0) {
        // Too short to name a port: ignored, the link waits on in its state.
        if (packet->length < c_uHandOverLength) {
            Report("hand-over message of " + std::to_string(packet->length) + " bytes ignored");
        } else {
            m_pPeer->CloseConnection(m_ServerAddress, true);
            m_iState = eState_HandingOver;
            // Low byte first: bytes 0x39 0x30 give 0x3039, port 12345.
            m_uAssignedPort = GetLe16(packet->data + 8);
        }
    }
    // The owner sees connection events and the hand-over too, after the state has changed. The
    // packet is freed right after the call, so a handler must copy whatever it wants to keep.
    if (m_Handler) m_Handler(packet);
    m_pPeer->DeallocatePacket(packet);
    // The transport never reports the end of a link closed on this side, so
    // the close is the first link's loss: on to the assigned port at once.
    if (m_iState == eState_HandingOver) {
        // Must be cleared before the dial, since Connect refuses while it is set.
        m_bConnected = false;
        m_iState = eState_ConnectingAssigned;
        Connect(m_strHost, m_uAssignedPort);
    }
}

void CServerConnection::SendHello() {
    if (m_iState == eState_ShuttingDown) return;
    const uint8_t hello[2] = {m_uHandOverId, 1};
    Send(hello, sizeof hello);
    // Leaving eState_Accepted keeps the next Update from sending a second hello.
    m_iState = eState_HelloSent;
}

bool CServerConnection::Send(const void* data, uint32_t length) {
    // Tests m_bConnected rather than state 6, because the hello has to go out in state 2.
    if (m_iState == eState_ShuttingDown || !m_pPeer || !m_bConnected) return false;
    return m_pPeer->Send(data, length, MEDIUM_PRIORITY, RELIABLE, m_ServerAddress);
}

SystemAddress CServerConnection::GetLocalAddress() const {
    return m_pPeer ? m_pPeer->GetLocalAddress() : UNASSIGNED_SYSTEM_ADDRESS;
}

void CServerConnection::Shutdown() {
    if (m_iState == eState_ShuttingDown) return;
    // Set before the blocking close so that Update, Connect and Send refuse meanwhile.
    m_iState = eState_ShuttingDown;
    if (m_pPeer) {
        m_pPeer->CloseConnection(m_ServerAddress, true);
        m_pPeer->Shutdown(c_uShutdownBlockMs);
        m_pPeer.reset();
    }
    m_iState = eState_Disconnected;
    m_bConnected = false;
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_uAssignedPort = 0;
    // Keeps a later Update from dialling; the cleared port above makes a restarted link begin at
    // the configured port again.
    m_bReconnectSuspended = true;
}
