#pragma once
// A STUN server of our own for the NAT tests: four sockets on 127.0.0.1 and
// 127.0.0.2, each on two ports, answering binding requests as a server in
// front of which a NAT of the chosen kind stands. The NAT is played by the
// server: it reports the mapped address such a NAT would give, and drops the
// answers such a NAT would filter, by remembering where the client has sent
// to. NAT kinds map the client onto public sockets of the server's own
// (127.0.0.1, other ports), which pass a hairpin datagram back to the client
// only when hairpin is on.
#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>

#include "Platform/Stun/StunMessage.h"

namespace TestSupport {

enum class ENatBehaviour { Open, Firewall, FullCone, Restricted, PortRestricted, Symmetric, Blocked };

class CStunServer {
public:
    CStunServer(ENatBehaviour behaviour, bool hairpin);
    ~CStunServer();
    CStunServer(const CStunServer&) = delete;
    CStunServer& operator=(const CStunServer&) = delete;

    // Binds free ports (the same pair on both addresses) and starts serving.
    bool Start();
    void Stop();
    // The primary address and port, host order.
    uint32_t Address() const { return c_uPrimary; }
    uint16_t Port() const { return m_auPorts[0]; }
    int RequestsSeen() const { return m_iRequests.load(); }

    static constexpr uint32_t c_uPrimary = 0x7F000001;   // 127.0.0.1
    static constexpr uint32_t c_uSecondary = 0x7F000002; // 127.0.0.2

private:
    void Serve();
    void Answer(int socket, const uint8_t* data, size_t length, const Platform::StunAddress& from);
    void PassHairpin(int publicSocket, const uint8_t* data, size_t length);
    Platform::StunAddress SocketAddress(int index) const;

    ENatBehaviour m_eBehaviour;
    bool m_bHairpin;
    // 0: primary address, first port; 1: primary, second port; 2: secondary,
    // first port; 3: secondary, second port.
    int m_aiServer[4] = {-1, -1, -1, -1};
    uint16_t m_auPorts[2] = {};
    // The NAT's public side: 0 for destinations on the primary address, 1
    // (symmetric only) for the secondary.
    int m_aiPublic[2] = {-1, -1};
    uint16_t m_auPublicPorts[2] = {};
    Platform::StunAddress m_Client;
    std::set<std::pair<uint32_t, uint16_t>> m_SentTo;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iRequests{0};
    std::thread m_Thread;
};

} // namespace TestSupport
