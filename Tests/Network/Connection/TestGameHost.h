#pragma once
// The host of a player-hosted game, as a joiner meets it: a real transport
// peer on 127.0.0.1 served by its own thread. It accepts connections, counts
// the peer-list requests (205) and, when told to, answers each with a peer
// list (206) naming itself, byte for byte; it can connect to a joiner, as
// the host does when asked to connect back.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Transport/Transport.h"
#include "TestSupport/TestMasterServer.h"

class CTestGameHost {
public:
    static constexpr int32_t c_iPlayerID = 501;

    ~CTestGameHost() { Stop(); }
    bool Start();
    void Stop() { m_Loop.Stop(); }
    uint16_t Port() const { return m_Loop.Port(); }

    void SetAnswerPeerList(bool answer) { m_bAnswerPeerList = answer; }
    // Connects to a joiner's game peer (the reverse connection).
    void ConnectTo(uint16_t port);

    int PeerListRequests() const { return m_iPeerListRequests; }
    int Connections() const { return m_iConnections; }
    // The last peer-list request's bytes.
    std::vector<uint8_t> LastPeerListRequest() const;

private:
    void Round();
    void AnswerPeerList(const Platform::Packet& request);

    CLoopbackPeerThread m_Loop;
    std::atomic<bool> m_bAnswerPeerList{false};
    std::atomic<int> m_iPeerListRequests{0};
    std::atomic<int> m_iConnections{0};
    std::atomic<int> m_iConnectTo{0};
    mutable std::mutex m_Mutex;
    std::vector<uint8_t> m_LastRequest;
};

// A UDP port nobody listens on at the moment of asking.
uint16_t FreeUdpPort();
