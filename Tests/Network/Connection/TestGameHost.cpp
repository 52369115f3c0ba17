/*
 * Plays the host's side of a join on a thread of its own. The loop calls Round over and over; a
 * round first starts a connection if ConnectTo has left a port, then handles at most one packet.
 * The test's thread talks to it through atomics, and through a mutex for the bytes of the last
 * request, so a test polls the counters instead of expecting an immediate effect.
 */
#include "Network/Connection/TestGameHost.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr uint8_t c_uPeerListREQ = 205;
constexpr uint8_t c_uPeerListACK = 206;
constexpr uint32_t c_uPeerListREQSize = 54;
constexpr uint32_t c_uHeaderSize = 55;
constexpr uint32_t c_uEntrySize = 49;

void Put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
// Writes a fixed field of 16 little-endian units, 32 bytes, padded with zeros. A name of 16 units
// or more is cut and has no terminator.
void PutName(uint8_t* at, const std::u16string& name) {
    for (size_t i = 0; i < 16; ++i) {
        const char16_t c = i < name.size() ? name[i] : 0;
        at[2 * i] = static_cast<uint8_t>(c);
        at[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}

} // namespace

bool CTestGameHost::Start() {
    return m_Loop.Start(4, Platform::TransportLimits{}, [this] { Round(); });
}

void CTestGameHost::ConnectTo(uint16_t port) { m_iConnectTo = port; }

std::vector<uint8_t> CTestGameHost::LastPeerListRequest() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastRequest;
}

void CTestGameHost::Round() {
    Platform::ITransportPeer& peer = *m_Loop.Peer();
    // The exchange takes the port and clears it in one step, so a request connects once; 0 means
    // nothing is asked.
    if (const int port = m_iConnectTo.exchange(0); port != 0)
        peer.Connect("127.0.0.1", static_cast<uint16_t>(port), 30, 200);
    Platform::Packet* packet = peer.Receive();
    if (packet == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    const uint8_t id = packet->data[0];
    if (id == Platform::ID_NEW_INCOMING_CONNECTION || id == Platform::ID_CONNECTION_REQUEST_ACCEPTED) {
        ++m_iConnections;
    } else if (id == c_uPeerListREQ && packet->length == c_uPeerListREQSize) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LastRequest.assign(packet->data, packet->data + packet->length);
        }
        // Counted after the bytes are stored, so a test that sees the new count can read that
        // request.
        ++m_iPeerListRequests;
        if (m_bAnswerPeerList) AnswerPeerList(*packet);
    }
    peer.DeallocatePacket(packet);
}

void CTestGameHost::AnswerPeerList(const Platform::Packet& request) {
    std::vector<uint8_t> p(c_uHeaderSize + c_uEntrySize, 0);
    p[0] = c_uPeerListACK;
    Put32(&p[1], Get32(request.data + 1)); // the requester's player id
    Put32(&p[5], 0xFFFFFFFFu); // no message sent yet
    Put32(&p[9], 0xFFFFFFFFu);
    Put32(&p[13], 0xFFFFFFFFu);
    p[17] = 1;
    Put32(&p[19], Get32(request.data + 49)); // the game id asked for
    PutName(&p[23], u"hoster");
    uint8_t* e = &p[c_uHeaderSize];
    PutName(e, u"hoster");
    Put32(e + 32, 7);
    Put32(e + 36, c_iPlayerID);
    Put32(e + 40, 0);
    Put32(e + 44, 0xFFFFFFFFu);
    m_Loop.Peer()->Send(p.data(), static_cast<uint32_t>(p.size()), Platform::HIGH_PRIORITY, Platform::RELIABLE_ORDERED,
                        request.systemAddress);
}

uint16_t FreeUdpPort() {
    auto probe = Platform::CreateTransportPeer();
    // Port 0 lets the system choose a free port, which is read back before the shutdown releases
    // it. A failed start gives 0.
    if (probe->Startup(1, 0, "127.0.0.1") != Platform::StartupResult::Started) return 0;
    const uint16_t port = probe->GetLocalAddress().uPort;
    probe->Shutdown(0);
    return port;
}
