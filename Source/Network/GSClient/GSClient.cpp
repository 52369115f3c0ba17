/*
 * Talks to the dedicated server over its own transport instance and keeps the outcome in members
 * that the caller polls. SetPeer and SetServer come first, then Connect, which only starts an
 * attempt; Update later sees the acceptance and sets m_bConnected, without which SendRequest
 * refuses to send. CreateSession and JoinSession store the game id that ReceiveSessionAnswer
 * compares with the answer. The session address has to be read before Disconnect, which clears it.
 */
#include "Network/GSClient/GSClient.h"

#include <cstdio>

#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Shared/Utilities/LittleEndian.h"

SGSClientNeighbours GSClientNeighbours;
CGSClient GSClient;

namespace {

constexpr const char* c_szCategory = "DedicatedServer";
constexpr uint32_t c_uiCreateSize = 12;
constexpr uint32_t c_uiJoinSize = 8;
constexpr uint32_t c_uiSpectateSize = 12;
constexpr uint32_t c_uiBeepHz = 600;
constexpr uint32_t c_uiBeepMs = 100;

void Report(const std::string& text) { GSClientNeighbours.ReportEvent(c_szCategory, text.c_str(), 0); }

uint32_t GetBe32(const uint8_t* at) {
    // Each byte is widened before the shift, so a top byte of 128 or more does not run into the
    // sign bit of int.
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}
// The bytes 0xD6 0xD8 give 0xD6D8, which is 55000.
uint16_t GetBe16(const uint8_t* at) { return uint16_t(at[0] << 8 | at[1]); }

} // namespace

int32_t GSClientJoinResultOfRefusal(uint8_t refusalCode) {
    switch (refusalCode) {
    case 2: return 15; // no free sessions
    case 3: return 16; // session full
    case 4: return 17; // cannot find session
    case 5: return 18; // session already exists
    // Code 0 ends up here too, so a join that was never refused, such as one that ran out of time,
    // also reads as 8.
    default: return 8;
    }
}

CGSClient::~CGSClient() { Shutdown(); }

bool CGSClient::SetPeer(Platform::ITransportPeer* peer) {
    // A different earlier instance is shut down before the unique_ptr destroys it. The connected
    // flag belonged to that instance and is cleared with it.
    if (m_pPeer && m_pPeer.get() != peer) m_pPeer->Shutdown(c_uiShutdownBlockMs);
    m_pPeer.reset(peer);
    m_bConnected = 0;
    return true;
}

void CGSClient::SetServer(uint32_t ipAddress, uint16_t port) {
    m_uServerIP = ipAddress;
    m_uServerPort = port;
    m_ServerAddress = ExpectedServerAddress();
    // Connect passes the host as text, so the address is formatted once here; snprintf cuts it to
    // the buffer and terminates it.
    std::snprintf(m_acServerHost, sizeof m_acServerHost, "%s", m_ServerAddress.ToString(false).c_str());
}

bool CGSClient::Connect() {
    if (m_bConnected) {
        Report("Calling Connect() when already connected");
        Disconnect();
    } else {
        Report(std::string("Connecting to ") + m_acServerHost + " : " + std::to_string(m_uServerPort));
    }
    // Forgets the previous join, so that neither its session address nor its refusal can be taken
    // for the result of this one.
    m_iGameID = -1;
    m_uRefusalCode = 0;
    m_SessionAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
    m_bConnectedToSession = 0;
    if (!m_pPeer) return false;

    using Platform::ConnectResult;
    const auto start = [this] {
        m_pPeer->SetTimeoutTime(c_uiTimeoutMs, Platform::UNASSIGNED_SYSTEM_ADDRESS);
        const Platform::StartupResult started = m_pPeer->Startup(1, 0);
        // An instance that is already running is fine: it is kept from one join to the next.
        if (started != Platform::StartupResult::Started && started != Platform::StartupResult::AlreadyStarted)
            return ConnectResult::NotStarted;
        return m_pPeer->Connect(m_acServerHost, m_uServerPort, c_uiConnectAttempts, c_uiConnectIntervalMs);
    };
    ConnectResult result = start();
    // The instance has one connection, and a link just closed may still hold
    // it while its notice leaves: start the instance afresh.
    if (result == ConnectResult::NoFreeConnection) {
        m_pPeer->Shutdown(c_uiShutdownBlockMs);
        // Tried only once more. A second failure of whatever kind is returned as false.
        result = start();
    }
    // True means that the attempt is under way, not that the server has answered.
    return result == ConnectResult::Started;
}

void CGSClient::Disconnect() {
    if (!m_pPeer) return;
    if (m_bConnected) {
        // A standing link is closed with a notice to the server; the attempt in the other branch
        // has nobody to notify yet.
        m_pPeer->CloseConnection(m_ServerAddress, true);
    } else {
        // An attempt still under way would otherwise connect after the join
        // has ended and keep the instance's one connection.
        m_pPeer->CloseConnection(ExpectedServerAddress(), false);
    }
    m_ServerAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
    m_SessionAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
    m_bConnected = 0;
}

bool CGSClient::SendRequest(const uint8_t* data, uint32_t length) {
    // The unassigned address would be a send to everybody.
    if (!m_pPeer || !m_bConnected || m_ServerAddress == Platform::UNASSIGNED_SYSTEM_ADDRESS) return false;
    return m_pPeer->Send(data, length, Platform::MEDIUM_PRIORITY, Platform::RELIABLE, m_ServerAddress);
}

bool CGSClient::CreateSession(int32_t gameId) {
    m_uRefusalCode = 0;
    // Set before sending, because the answer is matched against it.
    m_iGameID = gameId;
    Report("CreateSession");
    // Zeroed so that the unused bytes 1 to 3 go out as 0.
    uint8_t p[c_uiCreateSize] = {};
    p[0] = GSSERVER_PACKETID_CREATESESSION;
    PutLe32(p + 4, uint32_t(gameId));
    PutLe32(p + 8, GSClientNeighbours.LocalPlayerID());
    return SendRequest(p, sizeof p);
}

bool CGSClient::JoinSession(int32_t gameId) {
    m_uRefusalCode = 0;
    m_iGameID = gameId;
    Report("JoinSession");
    uint8_t p[c_uiJoinSize] = {};
    p[0] = GSSERVER_PACKETID_JOINSESSION;
    PutLe32(p + 4, uint32_t(gameId));
    return SendRequest(p, sizeof p);
}

bool CGSClient::Spectate() {
    uint8_t p[c_uiSpectateSize] = {};
    p[0] = GSSERVER_PACKETID_SPECTATE;
    // Takes the game id from the last create or join, so one of them has to come first; after
    // Connect alone it would be -1.
    PutLe32(p + 4, uint32_t(m_iGameID));
    PutLe32(p + 8, GSClientNeighbours.LocalPlayerID());
    return SendRequest(p, sizeof p);
}

void CGSClient::Update() {
    if (!m_pPeer) return;
    Platform::Packet* packet = m_pPeer->Receive();
    if (!packet) return;
    if (packet->data && packet->length > 0) {
        const Platform::SystemAddress& from = packet->systemAddress;
        switch (packet->data[0]) {
        case Platform::ID_CONNECTION_REQUEST_ACCEPTED:
            // An acceptance from another address, for instance after SetServer chose a new server,
            // does not count as connected.
            if (from == ExpectedServerAddress()) {
                m_bConnected = 1;
                m_ServerAddress = from;
                Report("ID_CONNECTION_REQUEST_ACCEPTED");
            }
            break;
        case Platform::ID_DISCONNECTION_NOTIFICATION:
        case Platform::ID_CONNECTION_LOST:
            // About an earlier link (closed by Disconnect): nothing to clear.
            if (!m_bConnected || from != m_ServerAddress) break;
            m_bConnected = 0;
            m_ServerAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
            if (packet->data[0] == Platform::ID_CONNECTION_LOST) {
                GSClientNeighbours.Beep(c_uiBeepHz, c_uiBeepMs);
                Report("ID_CONNECTION_LOST");
            } else {
                Report("ID_DISCONNECTION_NOTIFICATION");
            }
            break;
        case GSSERVER_PACKETID_CREATESESSION:
        case GSSERVER_PACKETID_JOINSESSION:
            // Only the server's own answer, and only whole.
            if (m_bConnected && from == m_ServerAddress && packet->length == c_uiAnswerSize)
                ReceiveSessionAnswer(*packet);
            break;
        default:
            break;
        }
    }
    // Every case ends its switch with break and not return, so that the packet is always given
    // back here.
    m_pPeer->DeallocatePacket(packet);
}

void CGSClient::ReceiveSessionAnswer(const Platform::Packet& packet) {
    const uint8_t* p = packet.data;
    // The answer may belong to an earlier request; its game id tells.
    const bool forThisGame = int32_t(GetLe32(p + 4)) == m_iGameID;
    const uint32_t address = GetBe32(p + 8);
    // An address of 0 stands for the server itself, so the packet's sender is put in its place.
    // The port is taken as it comes, 0 included.
    const Platform::SystemAddress session{address != 0 ? address : packet.systemAddress.uAddress, GetBe16(p + 12)};
    const auto applyStatus = [&] {
        g_bMessageReceiveBufferEnabled = p[14] == 1;
        m_uRefusalCode = p[15];
    };
    if (p[0] == GSSERVER_PACKETID_CREATESESSION) {
        // A create answer for another game changes nothing. A join answer sets the filter switch
        // and the refusal code whatever game it names, and only the address depends on the match.
        if (forThisGame) {
            applyStatus();
            m_SessionAddress = session;
        }
        Report("GSSERVER_PACKETID_CREATESESSION [gameID " + std::to_string(int32_t(GetLe32(p + 4))) + "]");
        return;
    }
    applyStatus();
    if (forThisGame) m_SessionAddress = session;
    Report("GSSERVER_PACKETID_JOINSESSION " + m_SessionAddress.ToString(false) +
           " port = " + std::to_string(m_SessionAddress.uPort));
}

uint8_t CGSClient::IsConnected() const { return m_bConnected; }

bool CGSClient::HasGameID() const { return m_iGameID != -1; }

bool CGSClient::HasSessionAddress() const { return m_SessionAddress != Platform::UNASSIGNED_SYSTEM_ADDRESS; }

// Meaningful only after HasSessionAddress. The port needs a look as well, since 0 in the answer
// means refused.
void CGSClient::GetSessionAddress(uint32_t& ipAddress, uint16_t& port) const {
    ipAddress = m_SessionAddress.uAddress;
    port = m_SessionAddress.uPort;
}

int32_t CGSClient::GetJoinResult() const { return GSClientJoinResultOfRefusal(m_uRefusalCode); }

void CGSClient::SetConnectedToSession() { m_bConnectedToSession = 1; }

// Can be called repeatedly: without an instance it returns at once, which is also how the
// destructor passes after an explicit call.
void CGSClient::Shutdown() {
    if (!m_pPeer) return;
    m_pPeer->Shutdown(c_uiShutdownBlockMs);
    m_pPeer.reset();
    m_bConnected = 0;
    m_ServerAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
}
