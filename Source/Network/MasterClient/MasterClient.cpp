#include "Network/MasterClient/MasterClient.h"

#include <algorithm>
#include <cstring>

#include "Network/MasterClient/MasterReplies.h"
#include "Platform/Clock/Clock.h"

CSession Session;

bool CSession::AddObserver(ISessionObserver* observer) {
    for (ISessionObserver*& slot : m_apObservers) {
        if (slot == observer) return true;
        if (slot == nullptr) {
            slot = observer;
            return true;
        }
    }
    return false;
}

void CSession::RemoveObserver(ISessionObserver* observer) {
    for (ISessionObserver*& slot : m_apObservers)
        if (slot == observer) slot = nullptr;
}

void CSession::Start(int32_t sessionId) {
    m_iSessionID = sessionId;
    Notify(Session_c_iStarted);
}

void CSession::End() {
    if (m_iSessionID == -1) return;
    m_iSessionID = -1;
    Notify(Session_c_iEnded);
}

void CSession::Notify(int32_t event) {
    for (ISessionObserver* observer : m_apObservers)
        if (observer != nullptr) observer->OnSessionEvent(event);
}

namespace {

IMasterClientRequests* g_pMasterClient = nullptr;

// A request image being filled: every byte not written stays 0.
class CRequestBytes {
public:
    CRequestBytes(uint8_t id, size_t length) : m_Bytes(length, 0) { m_Bytes[0] = id; }
    void U8(size_t at, uint8_t v) { m_Bytes[at] = v; }
    void U16(size_t at, uint16_t v) {
        m_Bytes[at] = static_cast<uint8_t>(v);
        m_Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) m_Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    void I32(size_t at, int32_t v) { U32(at, static_cast<uint32_t>(v)); }
    void Session(size_t at) { I32(at, ::Session.SessionID()); }
    // A fixed wide field of `units`: at most units - 1 of the text, the rest 0.
    void Wide(size_t at, const char16_t* text, size_t units) {
        for (size_t i = 0; text != nullptr && i + 1 < units && text[i] != 0; ++i) U16(at + 2 * i, text[i]);
    }
    void Chars(size_t at, const char* text, size_t count) {
        for (size_t i = 0; text != nullptr && i < count && text[i] != 0; ++i) m_Bytes[at + i] = uint8_t(text[i]);
    }
    void Bytes(size_t at, const uint8_t* data, size_t count) {
        if (count != 0) std::memcpy(&m_Bytes[at], data, count);
    }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

size_t WideLength(const char16_t* text, size_t maxUnits) {
    size_t n = 0;
    while (text != nullptr && n < maxUnits && text[n] != 0) ++n;
    return n;
}

} // namespace

IMasterClientRequests* GetMasterClient() { return g_pMasterClient; }
void SetMasterClient(IMasterClientRequests* client) { g_pMasterClient = client; }

CMasterClient::CMasterClient() = default;

CMasterClient::~CMasterClient() { Shutdown(); }

bool CMasterClient::Init(const char* host, uint16_t port) {
    // Game lists of a full lobby run to hundreds of kilobytes in one answer.
    Platform::TransportLimits limits;
    limits.uMaxPacketBytes = c_uMaxAnswerBytes;
    limits.uMaxWaitingBytes = 2 * c_uMaxAnswerBytes;
    m_pPeer = Platform::CreateTransportPeer(limits);
    if (m_pPeer->Startup(1, 0, nullptr) != Platform::StartupResult::Started) {
        m_pPeer.reset();
        return false;
    }
    m_pPeer->SetTimeoutTime(Platform::Transport_c_uDefaultTimeoutMs, Platform::UNASSIGNED_SYSTEM_ADDRESS);
    m_uSequence = 1;
    return m_pPeer->Connect(host, port, 12, 500) == Platform::ConnectResult::Started;
}

void CMasterClient::Shutdown() {
    if (!m_pPeer) return;
    m_pPeer->Shutdown(300);
    m_pPeer.reset();
    m_bConnected = false;
    m_Server = Platform::UNASSIGNED_SYSTEM_ADDRESS;
    DropQueue();
}

uint32_t CMasterClient::GetLocalAddress() const {
    return m_pPeer ? m_pPeer->GetLocalAddress().uAddress : 0;
}

void CMasterClient::Update() {
    if (!m_pPeer) return;
    // One packet a frame, as the full client will.
    if (Platform::Packet* packet = m_pPeer->Receive()) {
        HandlePacket(*packet);
        m_pPeer->DeallocatePacket(packet);
    }
    if (!m_Queue.empty() && m_Queue.front().bSent &&
        Platform::TimeMilliseconds() - m_Queue.front().uSendTime > c_uRequestTimeoutMs)
        Complete(nullptr, 0);
    if (!m_bConnected || m_Queue.empty() || m_Queue.front().bSent) return;
    SRequest& next = m_Queue.front();
    next.uSequence = m_uSequence++;
    next.bytes[1] = next.uSequence;
    next.uSendTime = Platform::TimeMilliseconds();
    next.bSent = true;
    m_pPeer->Send(next.bytes.data(), static_cast<uint32_t>(next.bytes.size()), Platform::MEDIUM_PRIORITY,
                  Platform::RELIABLE, m_Server);
    // Nothing answers a reverse-connect request.
    if (next.bytes[0] == MASTERSERVER_PACKETID_REVERSECONNECT) m_Queue.pop_front();
}

void CMasterClient::HandlePacket(const Platform::Packet& packet) {
    const uint8_t id = packet.data[0];
    switch (id) {
    case Platform::ID_CONNECTION_REQUEST_ACCEPTED:
        m_bConnected = true;
        m_Server = packet.systemAddress;
        return;
    case Platform::ID_CONNECTION_ATTEMPT_FAILED:
        m_bConnected = false;
        return;
    case Platform::ID_DISCONNECTION_NOTIFICATION:
    case Platform::ID_CONNECTION_LOST:
        // The log-in ends with the link; what was queued is dropped unanswered.
        m_bConnected = false;
        m_Server = Platform::UNASSIGNED_SYSTEM_ADDRESS;
        DropQueue();
        Session.End();
        return;
    default:
        break;
    }
    if (packet.systemAddress != m_Server || m_Queue.empty() || !m_Queue.front().bSent) return;
    if (packet.length < 3 || id != m_Queue.front().bytes[0] || packet.data[1] != m_Queue.front().uSequence) return;
    if (!IsAcceptedAnswer(packet.data, packet.length)) return;
    Complete(packet.data, packet.length);
}

bool CMasterClient::IsAcceptedAnswer(const uint8_t* data, uint32_t n) { return IsAcceptedMasterReply(data, n); }

void CMasterClient::Complete(const uint8_t* answer, uint32_t length) {
    SRequest done = std::move(m_Queue.front());
    m_Queue.pop_front();
    if (done.handler != nullptr) done.handler(answer, length, done.context);
}

void CMasterClient::DropQueue() { m_Queue.clear(); }

void CMasterClient::Queue(std::vector<uint8_t> bytes, MasterAnswerHandler handler, void* context) {
    // At most one request of an id is queued or in flight.
    const uint8_t id = bytes[0];
    if (std::any_of(m_Queue.begin(), m_Queue.end(), [id](const SRequest& r) { return r.bytes[0] == id; })) return;
    SRequest request;
    request.bytes = std::move(bytes);
    request.handler = handler;
    request.context = context;
    m_Queue.push_back(std::move(request));
}

void CMasterClient::SendCreateGame(const char16_t* name, int32_t, int32_t ownTeamId, int32_t opponentTeamId,
                                   const char16_t* password, uint8_t maxPlayers, const char* countryCode,
                                   uint8_t natType, uint8_t flags, uint8_t byteValue, const uint8_t guid[16],
                                   int32_t challengeId, uint8_t selector, uint32_t hostAddress, uint16_t hostPort,
                                   uint32_t lifetimeEarnings, MasterAnswerHandler handler, void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_CREATEGAME, 155);
    r.Wide(2, name, 32);
    r.U32(66, hostAddress);
    r.U16(70, hostPort);
    r.I32(72, ownTeamId);
    r.I32(76, opponentTeamId);
    r.Wide(80, password, 16);
    r.U8(112, maxPlayers);
    r.Chars(113, countryCode, 2);
    r.U8(115, natType);
    r.U8(116, flags);
    r.U8(117, byteValue);
    if (guid != nullptr) r.Bytes(118, guid, 16);
    r.Session(142);
    r.U32(146, lifetimeEarnings);
    r.I32(150, challengeId);
    r.U8(154, selector == 1 ? 1 : 0);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendDeleteGame(uint32_t gameId, MasterAnswerHandler handler, void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_DELETEGAME, 10);
    r.U32(2, gameId);
    r.Session(6);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendCanJoinGame(uint32_t gameId, int32_t sessionId, const char16_t* password,
                                    uint16_t targetPort, int32_t challengeId, MasterAnswerHandler handler,
                                    void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_CANJOINGAME, 56);
    r.U32(2, gameId);
    r.I32(6, challengeId);
    r.I32(10, sessionId);
    r.Session(14);
    r.U32(18, GetLocalAddress());
    r.U16(22, targetPort);
    r.Wide(24, password, 16);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendCanSpectateGame(uint32_t gameId, int32_t sessionId, const char16_t* password,
                                        MasterAnswerHandler handler, void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_CANSPECTATEGAME, 42);
    r.U32(2, gameId);
    r.I32(6, sessionId);
    r.Wide(10, password, 16);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendPlayerLeftGame(uint32_t gameId, int32_t sessionId, uint8_t flag,
                                       MasterAnswerHandler handler, void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_PLAYERLEFTGAME, 15);
    r.U32(2, gameId);
    r.I32(6, sessionId);
    r.Session(10);
    r.U8(14, flag == 1 ? 1 : 0);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendGetGameList(int32_t listVersion, MasterAnswerHandler handler, void* context) {
    CRequestBytes r(MASTERSERVER_PACKETID_GETGAMELIST, 10);
    r.Session(2);
    r.I32(6, listVersion);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendGameTime(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) {
    CRequestBytes r(MASTERSERVER_PACKETID_GAMETIME, 14);
    r.U32(2, gameId);
    r.Session(6);
    r.U8(10, minutes);
    r.U16(11, matchId);
    r.U8(13, hostStatus);
    Queue(r.Take(), nullptr, nullptr);
}

void CMasterClient::SendConnectionLog(const SConnectionLogRecord& record) {
    CRequestBytes r(MASTERSERVER_PACKETID_CONNECTIONLOG, 36);
    r.Session(2);
    r.U16(6, record.uValue0);
    r.U16(8, record.uValue1);
    r.U8(10, record.uValue2);
    r.U8(11, record.uValue3);
    for (int i = 0; i < 6; ++i) r.I32(12 + 4 * size_t(i), record.aiValues[i]);
    Queue(r.Take(), nullptr, nullptr);
}

void CMasterClient::SendGameDisconnect(int32_t reason, uint32_t gameId, uint8_t spectating) {
    CRequestBytes r(MASTERSERVER_PACKETID_GAMEDISCONNECT, 12);
    r.Session(2);
    r.U8(6, static_cast<uint8_t>(reason));
    r.U32(7, gameId);
    r.U8(11, spectating == 1 ? 1 : 0);
    Queue(r.Take(), nullptr, nullptr);
}

void CMasterClient::SendGamePlayLog(uint32_t playTimeMs, const uint8_t* body, uint32_t length) {
    const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(body != nullptr ? length : 0, 0xFFFF));
    CRequestBytes r(MASTERSERVER_PACKETID_GAMEPLAYLOG, 12 + size_t(n));
    r.Session(2);
    const float minutes = static_cast<float>(playTimeMs / 60000.0);
    uint32_t bits;
    std::memcpy(&bits, &minutes, 4);
    r.U32(6, bits);
    r.U16(10, n);
    r.Bytes(12, body, n);
    Queue(r.Take(), nullptr, nullptr);
}

void CMasterClient::SendGetLatestNews(const char16_t* firstLine, const char* language,
                                      MasterAnswerHandler handler, void* context) {
    const size_t units = WideLength(firstLine, 255);
    const size_t b = 2 * (units + 1);
    CRequestBytes r(MASTERSERVER_PACKETID_GETLATESTNEWS, 10 + b);
    r.Session(2);
    r.Chars(6, language, 2);
    r.U16(8, static_cast<uint16_t>(b));
    r.Wide(10, firstLine, units + 1);
    Queue(r.Take(), handler, context);
}

void CMasterClient::SendReverseConnectRequest(uint32_t gameId, uint32_t hostPlayerId, uint16_t port) {
    CRequestBytes r(MASTERSERVER_PACKETID_REVERSECONNECT, 16);
    r.U32(2, gameId);
    r.U32(6, hostPlayerId);
    r.U16(14, port);
    Queue(r.Take(), nullptr, nullptr);
}
