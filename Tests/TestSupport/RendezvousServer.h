#pragma once
// A rendezvous server for tests of the connectivity agent, on 127.0.0.1 at
// free ports: a TCP socket peer for the agents' messages, a UDP socket peer
// that answers reflexive-address requests, and a probe socket. A first "J"
// is answered by a redirect to this same server; offers, answers and
// nominations are passed on between registered agents.
#include "Network/NetPeer/NetPeer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace TestSupport {

class CRendezvousServer {
public:
    CRendezvousServer();
    ~CRendezvousServer();
    CRendezvousServer(const CRendezvousServer&) = delete;
    CRendezvousServer& operator=(const CRendezvousServer&) = delete;

    uint16_t GetTcpPort() const { return m_usTcpPort; }
    uint16_t GetCandidatePort() const { return m_usCandidatePort; }
    uint16_t GetProbePort() const { return m_usProbePort; }

    // The flag byte put into offers and answers passed on (1: checks to every
    // candidate at once).
    void SetCandidateFlag(uint8_t flag) { m_ucFlag.store(flag); }
    // Added to the candidate index of every reflexive answer.
    void SetReflexiveIndexShift(int shift) { m_iIndexShift.store(shift); }
    // Sends a message of the test's own to a registered agent.
    bool SendToAgent(uint32_t agentId, const std::vector<uint8_t>& message);
    bool IsRegistered(uint32_t agentId);
    // Statistics reports that arrived after an "H".
    std::vector<std::vector<uint8_t>> GetReports();
    int GetProbeAnswers();

private:
    struct SConnection {
        uint32_t uiAddress;
        uint16_t usPort;
    };
    void Run();
    void HandleTcp(const uint8_t* data, int length, uint32_t address, uint16_t port);
    void HandleCandidate(const uint8_t* data, int length, uint32_t address, uint16_t port);
    void ReadProbe();
    bool SendTo(uint32_t agentId, const std::vector<uint8_t>& message);

    CNetPeer m_Tcp;
    CNetPeer m_Udp;
    int m_hProbe = -1;
    uint16_t m_usTcpPort = 0;
    uint16_t m_usCandidatePort = 0;
    uint16_t m_usProbePort = 0;
    std::atomic<uint8_t> m_ucFlag{1};
    std::atomic<int> m_iIndexShift{0};
    std::atomic<bool> m_bStop{false};
    std::mutex m_Mutex;
    std::map<uint32_t, SConnection> m_Agents;
    std::map<uint64_t, bool> m_AwaitingReport; // by connection
    std::vector<std::vector<uint8_t>> m_aReports;
    int m_iProbeAnswers = 0;
    std::thread m_Thread;
};

} // namespace TestSupport
