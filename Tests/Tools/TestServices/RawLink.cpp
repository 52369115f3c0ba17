#include "RawLink.h"

#include <chrono>
#include <thread>

#include "Application/Utilities/Md5.h"
#include "Platform/Transport/TransportTestSupport.h"

using Clock = std::chrono::steady_clock;

uint32_t Le32(const Bytes& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(at + i < b.size() ? b[at + i] : 0) << (8 * i);
    return v;
}

uint16_t Le16(const Bytes& b, size_t at) { return uint16_t(Le32(b, at) & 0xFFFF); }

std::u16string WideAt(const Bytes& b, size_t at, size_t units) {
    std::u16string out;
    for (size_t i = 0; i < units && at + 2 * i + 1 < b.size(); ++i) {
        const char16_t c = char16_t(b[at + 2 * i] | b[at + 2 * i + 1] << 8);
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

Bytes LogInRequest(const std::u16string& name, const std::string& password, int32_t previous, uint16_t version,
                   const std::string& platformUser, const std::string& platformKey) {
    char digest[32];
    MD5HexDigest(password.data(), uint32_t(password.size()), digest);
    SImage r(134);
    r.U8(1).Wide(name, 16).Narrow(std::string(digest, 32), 33).Narrow("\x01\x02\x03\x04\x05\x06", 6);
    r.U32(uint32_t(previous)).U16(version).Narrow(platformUser, 12).Narrow(platformKey, 24);
    r.Zero(792 - r.b.size());
    return r;
}

Bytes RegisterRequest(int32_t session, const std::string& country, int32_t teamId, const std::u16string& teamName) {
    return SImage(230).Zero(3).U32(11).U32(uint32_t(session)).Zero(6).Narrow(country, 3).Narrow("", 3)
        .U32(uint32_t(teamId)).Wide(teamName, 24);
}

CRawLink::CRawLink() {
    Platform::TransportLimits limits;
    limits.uMaxPacketBytes = 1048576;
    limits.uMaxWaitingBytes = 2 * 1048576;
    m_pPeer = TransportTest::StartLocal(0, limits);
}

CRawLink::~CRawLink() {
    // Long enough for the closing notice to leave.
    if (m_pPeer) m_pPeer->Shutdown(200);
}

bool CRawLink::Connect(uint16_t port) {
    m_bClosedByServer = false;
    m_Server = TransportTest::Loopback(port);
    return m_pPeer && TransportTest::ConnectAndWait(*m_pPeer, port) == Platform::ID_CONNECTION_REQUEST_ACCEPTED;
}

bool CRawLink::ConnectWithHandOver(uint16_t port, uint8_t helloId) {
    if (!Connect(port)) return false;
    Send({helloId, 1});
    const std::optional<Bytes> handOver = NextOf(helloId);
    if (!handOver || handOver->size() < 10) return false;
    Close();
    return Connect(Le16(*handOver, 8));
}

void CRawLink::Close() {
    m_pPeer->CloseConnection(m_Server, true);
    // Let the closing leave before the next connection from the same socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void CRawLink::Send(const Bytes& bytes) {
    m_pPeer->Send(bytes.data(), uint32_t(bytes.size()), Platform::MEDIUM_PRIORITY, Platform::RELIABLE, m_Server);
}

std::optional<Bytes> CRawLink::Next(int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) return std::nullopt;
        TransportTest::UniquePacket p = TransportTest::WaitForPacket(*m_pPeer, left);
        if (!p) return std::nullopt;
        const uint8_t id = p->data[0];
        if (id == Platform::ID_DISCONNECTION_NOTIFICATION || id == Platform::ID_CONNECTION_LOST) m_bClosedByServer = true;
        if (Platform::IsTransportNotificationId(id)) continue;
        return Bytes(p->data, p->data + p->length);
    }
}

std::optional<Bytes> CRawLink::NextOf(uint8_t id, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        std::optional<Bytes> p = Next(left);
        if (!p || (*p)[0] == id) return p;
    }
}

std::optional<Bytes> CRawLink::Ask(const Bytes& request, int timeoutMs) {
    Send(request);
    return NextOf(request[0], timeoutMs);
}

bool CRawLink::Quiet(int ms) { return !Next(ms).has_value(); }

bool CRawLink::WaitForClose(int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_bClosedByServer && Clock::now() < deadline) Next(20);
    return m_bClosedByServer;
}

int32_t CRawLink::LogIn(const std::u16string& name, const std::string& password) {
    const std::optional<Bytes> reply = Ask(LogInRequest(name, password));
    if (!reply || reply->size() != 1449 || ((*reply)[2] != 0 && (*reply)[2] != 18)) return -1;
    return int32_t(Le32(*reply, 3));
}
