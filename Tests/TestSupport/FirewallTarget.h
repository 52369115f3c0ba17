#pragma once
// A server for the start-up reachability test to reach: a transport peer on
// 127.0.0.1 that lets callers in, or one that turns every caller away (the
// server is not there for us), or a bare UDP socket that never answers.
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/Transport/Transport.h"

namespace TestSupport {

enum class EFirewallTarget { Accepts, TurnsAway, Silent };

class CFirewallTarget {
public:
    explicit CFirewallTarget(EFirewallTarget kind) {
        if (kind == EFirewallTarget::Silent) {
            m_iSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in s{};
            s.sin_family = AF_INET;
            s.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof s;
            if (m_iSocket >= 0 && ::bind(m_iSocket, (const sockaddr*)&s, sizeof s) == 0 &&
                ::getsockname(m_iSocket, (sockaddr*)&s, &size) == 0)
                m_uPort = ntohs(s.sin_port);
            return;
        }
        m_pPeer = Platform::CreateTransportPeer();
        if (m_pPeer->Startup(4, 0, "127.0.0.1") != Platform::StartupResult::Started) return;
        m_pPeer->SetMaximumIncomingConnections(kind == EFirewallTarget::Accepts ? 4 : 0);
        m_uPort = m_pPeer->GetLocalAddress().uPort;
    }
    ~CFirewallTarget() {
        if (m_pPeer) m_pPeer->Shutdown(0);
        if (m_iSocket >= 0) ::close(m_iSocket);
    }
    CFirewallTarget(const CFirewallTarget&) = delete;
    CFirewallTarget& operator=(const CFirewallTarget&) = delete;

    // 0 when the target could not be set up.
    uint16_t Port() const { return m_uPort; }

private:
    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    int m_iSocket = -1;
    uint16_t m_uPort = 0;
};

} // namespace TestSupport
