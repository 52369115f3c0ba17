#pragma once
// The host of a player-hosted game, as a joiner meets it: a real transport
// peer on 127.0.0.1 served by its own thread. It accepts connections, counts
// the peer-list requests (205) and, when told to, answers each with a peer
// list (206) naming itself, byte for byte; it can connect to a joiner, as
// the host does when asked to connect back.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Transport/Transport.h"

class CTestGameHost {
public:
    static constexpr int32_t c_iPlayerID = 501;

    ~CTestGameHost();
    bool Start();
    void Stop();
    uint16_t Port() const { return m_uPort; }

    void SetAnswerPeerList(bool answer) { m_bAnswerPeerList = answer; }
    // Connects to a joiner's game peer (the reverse connection).
    void ConnectTo(uint16_t port);

    int PeerListRequests() const { return m_iPeerListRequests; }
    int Connections() const { return m_iConnections; }
    // The last peer-list request's bytes.
    std::vector<uint8_t> LastPeerListRequest() const;

private:
    void Run();
    void AnswerPeerList(const Platform::Packet& request);

    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bAnswerPeerList{false};
    std::atomic<int> m_iPeerListRequests{0};
    std::atomic<int> m_iConnections{0};
    std::atomic<int> m_iConnectTo{0};
    uint16_t m_uPort = 0;
    mutable std::mutex m_Mutex;
    std::vector<uint8_t> m_LastRequest;
};

// A UDP port nobody listens on at the moment of asking.
uint16_t FreeUdpPort();
