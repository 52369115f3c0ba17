#include "Platform/Stun/StunClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

sockaddr_in ToSockaddr(const StunAddress& a) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_port = htons(a.uPort);
    s.sin_addr.s_addr = htonl(a.uAddress);
    return s;
}

class CSocket {
public:
    CSocket() : m_iFd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~CSocket() {
        if (m_iFd >= 0) ::close(m_iFd);
    }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    int Fd() const { return m_iFd; }

private:
    int m_iFd;
};

bool LocalAddressOf(int fd, StunAddress& out) {
    sockaddr_in s{};
    socklen_t size = sizeof s;
    if (::getsockname(fd, (sockaddr*)&s, &size) != 0) return false;
    out.uAddress = ntohl(s.sin_addr.s_addr);
    out.uPort = ntohs(s.sin_port);
    return true;
}

class CExchange {
public:
    CExchange(int fd, const StunOptions& options) : m_iFd(fd), m_Options(options), m_Random(std::random_device{}()) {}

    // One request to the destination; true with the matching response.
    bool Transact(const StunAddress& to, uint32_t changeFlags, StunMessage& response) {
        StunMessage request;
        NewTransaction(request);
        request.bHasChangeRequest = changeFlags != 0;
        request.uChangeFlags = changeFlags;
        return SendAndAwait(to, request, [&](const StunMessage& m) {
            if (m.uType != Stun_c_uBindingResponse) return false;
            response = m;
            return true;
        });
    }

    // A request sent to our own mapped address: true when it comes back.
    bool Hairpin(const StunAddress& mapped) {
        StunMessage probe;
        NewTransaction(probe);
        return SendAndAwait(mapped, probe, [](const StunMessage& m) { return m.uType == Stun_c_uBindingRequest; });
    }

private:
    void NewTransaction(StunMessage& m) {
        for (uint8_t& b : m.aTransaction) b = (uint8_t)m_Random();
    }

    template <class Accept>
    bool SendAndAwait(const StunAddress& to, const StunMessage& request, Accept accept) {
        uint8_t out[Stun_c_uMaxMessageBytes];
        const size_t size = WriteStunMessage(request, out, sizeof out);
        const sockaddr_in target = ToSockaddr(to);
        for (uint32_t attempt = 0; attempt < m_Options.uAttempts; ++attempt) {
            if (::sendto(m_iFd, out, size, 0, (const sockaddr*)&target, sizeof target) != (ssize_t)size) return false;
            const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::milliseconds(m_Options.uWaitMs);
            for (;;) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
                if (left <= 0) break;
                pollfd p{m_iFd, POLLIN, 0};
                if (::poll(&p, 1, (int)left) <= 0) continue;
                uint8_t in[512];
                const ssize_t n = ::recv(m_iFd, in, sizeof in, 0);
                StunMessage m;
                // Strays, stale answers of earlier requests and damaged
                // datagrams are dropped.
                if (n <= 0 || !ParseStunMessage(in, (size_t)n, m)) continue;
                if (std::memcmp(m.aTransaction, request.aTransaction, sizeof m.aTransaction) != 0) continue;
                if (accept(m)) return true;
            }
        }
        return false;
    }

    int m_iFd;
    StunOptions m_Options;
    std::mt19937 m_Random;
};

} // namespace

StunResult DetectNatType(uint32_t serverAddress, uint16_t serverPort, uint16_t localPort, const StunOptions& options) {
    StunResult result;
    CSocket socket;
    if (socket.Fd() < 0) return result;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(localPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    StunAddress bound;
    if (::bind(socket.Fd(), (const sockaddr*)&local, sizeof local) != 0 || !LocalAddressOf(socket.Fd(), bound))
        return result;

    // The address this machine sends from towards the server: what the
    // mapped address equals when there is no NAT.
    const StunAddress server{serverAddress, serverPort};
    StunAddress own;
    {
        CSocket probe;
        const sockaddr_in target = ToSockaddr(server);
        if (probe.Fd() < 0 || ::connect(probe.Fd(), (const sockaddr*)&target, sizeof target) != 0 ||
            !LocalAddressOf(probe.Fd(), own))
            return result;
        own.uPort = bound.uPort;
    }

    CExchange exchange(socket.Fd(), options);
    StunMessage first;
    if (!exchange.Transact(server, 0, first)) {
        result.eType = StunNatType::Blocked;
        return result;
    }
    if (!first.bHasMapped || !first.bHasChanged) return result;
    result.bPortPreserved = first.mapped.uPort == bound.uPort;
    result.bHairpin = exchange.Hairpin(first.mapped);

    StunMessage other;
    if (first.mapped == own) {
        result.eType = exchange.Transact(server, Stun_c_uChangeIP | Stun_c_uChangePort, other) ? StunNatType::Open
                                                                                           : StunNatType::Firewall;
        return result;
    }
    if (exchange.Transact(server, Stun_c_uChangeIP | Stun_c_uChangePort, other)) {
        result.eType = StunNatType::FullCone;
        return result;
    }
    StunMessage second;
    if (!exchange.Transact(first.changed, 0, second) || !second.bHasMapped) {
        result.eType = StunNatType::Unknown;
        return result;
    }
    if (!(second.mapped == first.mapped)) {
        result.eType = StunNatType::Symmetric;
        return result;
    }
    result.eType = exchange.Transact(server, Stun_c_uChangePort, other) ? StunNatType::RestrictedCone
                                                                        : StunNatType::PortRestrictedCone;
    return result;
}

} // namespace Platform
