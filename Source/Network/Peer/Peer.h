#pragma once
// IPeerInterface over a CNetPeer, with guards and traffic counts.
#include "Application/Utilities/TrafficStats.h"
#include "Network/Peer/PeerInterface.h"

#include <memory>

constexpr uint32_t Peer_c_uiGuard = 0xFDFDFDFDu;
constexpr uint32_t Peer_c_uiShutdownNoticeMs = 300;

// "Winsock Error <n>" above the socket base, the error's name for 0 to 16,
// else "UNKNOWN SOCKET ERROR <n>".
std::string GetPeerErrorText(int error);

class CPeer final : public IPeerInterface {
public:
    CPeer();
    ~CPeer() override;
    CPeer(const CPeer&) = delete;
    CPeer& operator=(const CPeer&) = delete;

    bool IsActive() override;
    bool Initialize(int maxConnections, uint16_t localPort, int unused, int protocol, uint32_t agentId,
                    const char* rendezvousHost, uint16_t rendezvousPort) override;
    bool ConnectByAddress(uint32_t address, uint16_t port, uint32_t peerAgentId) override;
    bool Connect(const char* host, uint16_t port, uint32_t peerAgentId) override;
    bool IsConnected(uint32_t address, uint16_t port) override;
    void Shutdown() override;
    bool CloseConnection(uint32_t address, uint16_t port) override;
    bool Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) override;
    bool SendUnreliable(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) override;
    SNetPacket* Receive() override;
    void DeallocatePacket(SNetPacket* packet) override;
    void SetOption(uint8_t pingOption) override;
    int GetPing(uint32_t address, uint16_t port) override;
    CNetPeer* GetNetPeer() override { return m_pNetPeer.get(); }
    uint32_t GetLocalAddress() override;
    uint16_t GetLocalPort() override;
    bool GetConnectionList(SNetAddress* list, int* count) override;
    int GetNumberOfConnections() override;
    std::string GetErrorText() override;
    void SetExceptionNotifier(IExceptionNotifier* notifier) override;
    void GetLocalAddress(uint32_t& address, uint16_t& port) override;

    bool SendOOB(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port);
    // Taken by records made afterwards.
    void SetNetworkSimulation(bool enable, uint32_t delayMs, uint32_t lossPercent, bool jitter);
    // Before Initialize: the address to bind (default any).
    void SetBindAddress(uint32_t address) { m_uiBindAddress = address; }
    const CTrafficStats& GetTrafficStatistics() const { return *m_pTrafficStatistics; }

private:
    void Count(uint32_t length);
    // Sends through the CNetPeer operation and counts it; a failure is
    // reported under its event name (none: not reported).
    bool SendCounted(bool (CNetPeer::*send)(const uint8_t*, uint32_t, uint32_t, uint16_t), const char* failure,
                     const uint8_t* data, uint32_t length, uint32_t address, uint16_t port);

    uint32_t m_uiGuard1 = Peer_c_uiGuard;
    std::unique_ptr<CNetPeer> m_pNetPeer;
    std::unique_ptr<CTrafficStats> m_pTrafficStatistics;
    uint32_t m_uiGuard2 = Peer_c_uiGuard;
    uint32_t m_uiBindAddress = 0;
    IExceptionNotifier* m_pNotifier = nullptr;
    CCriticalSection m_StatsLock;
};
