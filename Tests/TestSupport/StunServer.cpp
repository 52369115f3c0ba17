/*
 * Answers STUN binding requests on four loopback sockets and decides for each what a NAT before
 * the client would do with the reply. Start binds the sockets and launches Serve, which polls them
 * and passes requests to Answer and datagrams on the two public sockets to PassHairpin. Answer
 * records the client's address and the destinations it has used; the filter and the hairpin path
 * work from these. Only the serving thread touches those records, so they take no lock, while the
 * stop flag and the request count are atomic.
 */
#include "TestSupport/StunServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Platform::StunAddress;
using Platform::StunMessage;

namespace TestSupport {

namespace {

// Port 0 asks the system for a free port. Returns -1 on failure, and bound is written only on
// success.
int BindUdp(uint32_t address, uint16_t port, uint16_t& bound) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_port = htons(port);
    s.sin_addr.s_addr = htonl(address);
    socklen_t size = sizeof s;
    if (::bind(fd, (const sockaddr*)&s, sizeof s) != 0 || ::getsockname(fd, (sockaddr*)&s, &size) != 0) {
        ::close(fd);
        return -1;
    }
    bound = ntohs(s.sin_port);
    return fd;
}

void SendTo(int fd, const void* data, size_t length, const StunAddress& to) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_port = htons(to.uPort);
    s.sin_addr.s_addr = htonl(to.uAddress);
    (void)::sendto(fd, data, length, 0, (const sockaddr*)&s, sizeof s);
}

// Marking each entry -1 makes a second call harmless, so Stop can follow a failed Start or another
// Stop.
void CloseAll(int* fds, int count) {
    for (int i = 0; i < count; ++i) {
        if (fds[i] >= 0) ::close(fds[i]);
        fds[i] = -1;
    }
}

} // namespace

CStunServer::CStunServer(ENatBehaviour behaviour, bool hairpin) : m_eBehaviour(behaviour), m_bHairpin(hairpin) {}

CStunServer::~CStunServer() { Stop(); }

StunAddress CStunServer::SocketAddress(int index) const {
    return {index < 2 ? c_uPrimary : c_uSecondary, m_auPorts[index & 1]};
}

bool CStunServer::Start() {
    // A free port on the primary address may be taken on the secondary one:
    // try again with other ports.
    for (int tries = 0; tries < 50; ++tries) {
        uint16_t ports[4] = {};
        m_aiServer[0] = BindUdp(c_uPrimary, 0, ports[0]);
        m_aiServer[1] = BindUdp(c_uPrimary, 0, ports[1]);
        // The secondary sockets reuse the ports just found, so they are tried only once both
        // primary ones are bound. Otherwise they stay -1 and the check below sends the loop round
        // again.
        if (m_aiServer[0] >= 0 && m_aiServer[1] >= 0) {
            m_aiServer[2] = BindUdp(c_uSecondary, ports[0], ports[2]);
            m_aiServer[3] = BindUdp(c_uSecondary, ports[1], ports[3]);
        }
        if (m_aiServer[0] >= 0 && m_aiServer[1] >= 0 && m_aiServer[2] >= 0 && m_aiServer[3] >= 0) {
            m_auPorts[0] = ports[0];
            m_auPorts[1] = ports[1];
            break;
        }
        CloseAll(m_aiServer, 4);
    }
    // A failed try leaves all four at -1, so looking at one is enough.
    if (m_aiServer[0] < 0) return false;
    for (int i = 0; i < 2; ++i) {
        m_aiPublic[i] = BindUdp(c_uPrimary, 0, m_auPublicPorts[i]);
        if (m_aiPublic[i] < 0) return false;
    }
    m_bStop = false;
    m_Thread = std::thread([this] { Serve(); });
    return true;
}

void CStunServer::Stop() {
    m_bStop = true;
    // Joined before the sockets close, as the thread polls them until it sees the flag.
    if (m_Thread.joinable()) m_Thread.join();
    CloseAll(m_aiServer, 4);
    CloseAll(m_aiPublic, 2);
}

void CStunServer::Serve() {
    pollfd fds[6];
    for (int i = 0; i < 4; ++i) fds[i] = {m_aiServer[i], POLLIN, 0};
    for (int i = 0; i < 2; ++i) fds[4 + i] = {m_aiPublic[i], POLLIN, 0};
    while (!m_bStop) {
        // The 10 ms timeout bounds how long an idle thread takes to notice m_bStop.
        if (::poll(fds, 6, 10) <= 0) continue;
        for (int i = 0; i < 6; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            uint8_t data[512];
            sockaddr_in s{};
            socklen_t size = sizeof s;
            const ssize_t n = ::recvfrom(fds[i].fd, data, sizeof data, 0, (sockaddr*)&s, &size);
            if (n <= 0) continue;
            const StunAddress from{ntohl(s.sin_addr.s_addr), ntohs(s.sin_port)};
            // The first four entries stand in m_aiServer's order, so i is the socket index that
            // Answer expects.
            if (i < 4)
                Answer(i, data, (size_t)n, from);
            else
                PassHairpin(fds[i].fd, data, (size_t)n);
        }
    }
}

void CStunServer::Answer(int socket, const uint8_t* data, size_t length, const StunAddress& from) {
    StunMessage request;
    if (!Platform::ParseStunMessage(data, length, request) || request.uType != Platform::Stun_c_uBindingRequest) return;
    ++m_iRequests;
    // A blocked client gets no answer, but its request has been counted, so a test can still see
    // that it arrived.
    if (m_eBehaviour == ENatBehaviour::Blocked) return;
    m_Client = from;
    const StunAddress target = SocketAddress(socket);
    // Recorded before the filter runs, so a reply from the very socket that was asked gets
    // through.
    m_SentTo.insert({target.uAddress, target.uPort});

    int replyFrom = socket;
    // Bit 1 of the index selects the address and bit 0 the port, so XOR switches to the other one:
    // a request at socket 0 with both flags is answered from socket 3, and one at 3 from 0.
    if (request.bHasChangeRequest && (request.uChangeFlags & Platform::Stun_c_uChangeIP)) replyFrom ^= 2;
    if (request.bHasChangeRequest && (request.uChangeFlags & Platform::Stun_c_uChangePort)) replyFrom ^= 1;
    const StunAddress source = SocketAddress(replyFrom);

    bool passes = true;
    switch (m_eBehaviour) {
    case ENatBehaviour::Restricted:
        passes = false;
        // Only the address must match. If the client has sent to socket 0 alone, a reply from
        // socket 1 passes but one from socket 2 is dropped; the port-restricted kinds below drop
        // both.
        for (const auto& sent : m_SentTo) passes = passes || sent.first == source.uAddress;
        break;
    case ENatBehaviour::Firewall:
    case ENatBehaviour::PortRestricted:
    case ENatBehaviour::Symmetric:
        passes = m_SentTo.count({source.uAddress, source.uPort}) != 0;
        break;
    default:
        break;
    }
    if (!passes) return;

    StunMessage response;
    response.uType = Platform::Stun_c_uBindingResponse;
    // The client matches a response to its request by this transaction id, so it is returned
    // unchanged.
    std::copy(std::begin(request.aTransaction), std::end(request.aTransaction), response.aTransaction);
    response.bHasMapped = true;
    // Open and Firewall translate nothing, so the client sees its own address. The other kinds
    // report a public socket, and the comparison serves as its index: 1 only for Symmetric asked
    // on the secondary address, which makes the mapping vary by destination.
    if (m_eBehaviour == ENatBehaviour::Open || m_eBehaviour == ENatBehaviour::Firewall)
        response.mapped = from;
    else
        response.mapped = {c_uPrimary,
                           m_auPublicPorts[m_eBehaviour == ENatBehaviour::Symmetric && target.uAddress == c_uSecondary]};
    response.bHasSource = true;
    response.source = source;
    response.bHasChanged = true;
    response.changed = SocketAddress(3);
    uint8_t out[Platform::Stun_c_uMaxMessageBytes];
    const size_t size = Platform::WriteStunMessage(response, out, sizeof out);
    SendTo(m_aiServer[replyFrom], out, size, from);
}

void CStunServer::PassHairpin(int publicSocket, const uint8_t* data, size_t length) {
    // Sent from the public socket itself, so the client sees its mapped address as the source. A
    // zero port means there is no client to pass to.
    if (m_bHairpin && m_Client.uPort != 0) SendTo(publicSocket, data, length, m_Client);
}

} // namespace TestSupport
