/*
 * One thread serves three loopback sockets and plays the server side of the agents' exchange. The
 * constructor binds the sockets, notes their ports and starts the thread, whose loop hands TCP
 * messages to HandleTcp, candidate requests to HandleCandidate and leaves probe datagrams to
 * ReadProbe. Registration fills a table from agent id to connection, and later relays look their
 * target up there. That table, the reports and the probe count are shared with the test's threads
 * under one mutex; the test's settings and the stop flag are atomics.
 */
#include "TestSupport/RendezvousServer.h"

#include "Network/NetPeer/ConnectivityAgent.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr uint32_t c_uiLoopback = 0x7F000001u;
constexpr uint32_t c_uiNoPeer = 0xFFFFFFFFu;

uint64_t Key(uint32_t address, uint16_t port) { return (uint64_t)address << 16 | port; }

std::vector<uint8_t> Header(uint8_t code, uint32_t first) {
    std::vector<uint8_t> out{code, 0, 0, 0};
    PutU32(out, first);
    return out;
}

} // namespace

CRendezvousServer::CRendezvousServer() {
    m_Tcp.SetBindAddress(c_uiLoopback);
    m_Tcp.Initialize(0, 16, eNetPeerProtocol_TCP, 0, nullptr, 0);
    m_usTcpPort = m_Tcp.GetLocalPort();
    m_Udp.SetBindAddress(c_uiLoopback);
    m_Udp.Initialize(0, 32, eNetPeerProtocol_UDP, 0, nullptr, 0);
    m_usCandidatePort = m_Udp.GetLocalPort();
    m_hProbe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(c_uiLoopback);
    // The zeroed port lets the system pick a free one, which getsockname then reads back.
    bind(m_hProbe, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t length = sizeof sa;
    getsockname(m_hProbe, reinterpret_cast<sockaddr*>(&sa), &length);
    m_usProbePort = ntohs(sa.sin_port);
    fcntl(m_hProbe, F_SETFL, fcntl(m_hProbe, F_GETFL, 0) | O_NONBLOCK);
    // Started last, because Run uses all three sockets and the ports at once.
    m_Thread = std::thread([this] { Run(); });
}

CRendezvousServer::~CRendezvousServer() {
    m_bStop.store(true);
    // The thread must be gone before the peers and the probe socket are closed, since it uses them
    // until its last round ends.
    m_Thread.join();
    m_Tcp.Shutdown(0, false);
    m_Udp.Shutdown(0, false);
    close(m_hProbe);
}

void CRendezvousServer::Run() {
    while (!m_bStop.load()) {
        bool busy = false;
        // Each packet goes back to the peer that gave it, and its data must not be used after
        // that; the handlers copy what they keep.
        while (SNetPacket* p = m_Tcp.Receive()) {
            HandleTcp(p->pData, (int)p->uiLength, p->uiAddress, p->usPort);
            m_Tcp.DeallocatePacket(p);
            busy = true;
        }
        while (SNetPacket* p = m_Udp.Receive()) {
            HandleCandidate(p->pData, (int)p->uiLength, p->uiAddress, p->usPort);
            m_Udp.DeallocatePacket(p);
            busy = true;
        }
        ReadProbe();
        // Probe traffic does not count as busy, so a probe may wait out this sleep.
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The caller must hold m_Mutex. HandleTcp already does when it relays, and a std::mutex cannot be
// locked twice by one thread, hence the separate locking SendToAgent for tests.
bool CRendezvousServer::SendTo(uint32_t agentId, const std::vector<uint8_t>& message) {
    const auto at = m_Agents.find(agentId);
    if (at == m_Agents.end()) return false;
    return m_Tcp.Send(message.data(), (uint32_t)message.size(), at->second.uiAddress, at->second.usPort);
}

bool CRendezvousServer::SendToAgent(uint32_t agentId, const std::vector<uint8_t>& message) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return SendTo(agentId, message);
}

bool CRendezvousServer::IsRegistered(uint32_t agentId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Agents.count(agentId) != 0;
}

std::vector<std::vector<uint8_t>> CRendezvousServer::GetReports() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_aReports;
}

int CRendezvousServer::GetProbeAnswers() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_iProbeAnswers;
}

void CRendezvousServer::HandleTcp(const uint8_t* data, int length, uint32_t address, uint16_t port) {
    using namespace Connectivity;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const uint64_t from = Key(address, port);
    // This test comes first because a report has no code to tell it by: after a goodbye, the next
    // message longer than one byte on that connection is stored whole, whatever it starts with.
    if (m_AwaitingReport[from] && length > 1) {
        m_AwaitingReport[from] = false;
        m_aReports.emplace_back(data, data + length);
        return;
    }
    if (length == 1 && data[0] == eMsg_Goodbye) {
        m_AwaitingReport[from] = true;
        return;
    }
    if (length < 8) return;
    const uint8_t code = data[0];
    const uint32_t sender = GetLe32(data + 4);
    if (code == eMsg_Register) {
        // Registering again replaces the connection, so relays follow the agent's latest one.
        m_Agents[sender] = SConnection{address, port};
        return;
    }
    if (code == eMsg_Join && length >= 12) {
        const uint32_t peer = GetLe32(data + 8);
        // A first contact is sent on to this same server.
        std::vector<uint8_t> answer = Header(eMsg_Join, sender);
        // With no peer named, the address is loopback; otherwise the peer value is echoed in its
        // place.
        PutU32(answer, peer == c_uiNoPeer ? c_uiLoopback : peer);
        PutU16(answer, m_usTcpPort);
        PutU16(answer, m_usCandidatePort);
        PutU16(answer, m_usProbePort);
        m_Tcp.Send(answer.data(), (uint32_t)answer.size(), address, port);
        return;
    }
    if ((code == eMsg_Offer || code == eMsg_Answer) && length >= c_iCandidateHeaderBytes) {
        std::vector<uint8_t> passed(data, data + length);
        const uint32_t to = GetLe32(data + 8);
        // Bytes 8-11 bring the destination id in and carry the flag and three zeros out; the rest
        // passes unchanged. A message for an unregistered id is dropped, as SendTo's result is
        // ignored.
        passed[8] = m_ucFlag.load();
        passed[9] = passed[10] = passed[11] = 0;
        SendTo(to, passed);
        return;
    }
    if (code == eMsg_Nominated && length >= 13) {
        const uint32_t to = GetLe32(data + 8);
        // The ids swap places: when agent 5 nominates towards 9, agent 9 gets its own id first and
        // then 5. Byte 12 is passed on and zeros fill the message up to 16 bytes.
        std::vector<uint8_t> confirmed = Header(eMsg_Nominated, to);
        PutU32(confirmed, sender);
        confirmed.push_back(data[12]);
        confirmed.resize(16, 0);
        SendTo(to, confirmed);
    }
}

void CRendezvousServer::HandleCandidate(const uint8_t* data, int length, uint32_t address, uint16_t port) {
    using namespace Connectivity;
    if (length != 2 || data[0] != eMsg_Reflexive) return;
    // The shifted index wraps at a byte: index 255 with shift 1 is answered as 0.
    std::vector<uint8_t> answer{eMsg_Reflexive, (uint8_t)(data[1] + m_iIndexShift.load()), 0, 0};
    PutU32(answer, ScrambleAddress(address));
    PutU32(answer, ScramblePort(port));
    m_Udp.Send(answer.data(), (uint32_t)answer.size(), address, port);
}

void CRendezvousServer::ReadProbe() {
    using namespace Connectivity;
    uint8_t buffer[64];
    // Drains the socket until recvfrom fails, normally because nothing is waiting. A datagram of
    // another size is skipped without ending the loop.
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(m_hProbe, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) return;
        if (n != c_iProbeBytes) continue;
        if (buffer[0] == eMsg_Probe) {
            // Sent back from here, as a second server would, to see the
            // agent's probe socket take unasked traffic.
            sendto(m_hProbe, buffer, (size_t)n, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), sizeof from);
        } else if (buffer[0] == eMsg_ProbeAnswer) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_iProbeAnswers;
        }
    }
}

} // namespace TestSupport
