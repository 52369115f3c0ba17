#pragma once
// An in-process transport for game-peer tests: it records every Send with its
// target, reliability and priority, and hands out the packets a test queued,
// one per Receive. No socket, no thread; every operation takes one lock, so a
// second thread (a keep-alive sender) may send while the test reads.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Transport/Transport.h"

class CRecordingTransportPeer final : public Platform::ITransportPeer {
public:
    struct SSent {
        std::vector<uint8_t> data;
        Platform::PacketPriority priority;
        Platform::PacketReliability reliability;
        Platform::SystemAddress target;
    };
    struct SStartup {
        uint16_t maxConnections;
        uint16_t port;
    };
    struct SConnect {
        std::string host;
        uint16_t port;
        uint32_t attempts;
        uint32_t intervalMs;
    };

    CRecordingTransportPeer();
    ~CRecordingTransportPeer() override;

    // --- what a test sets up
    // A packet from `from` for a later Receive, copied.
    void QueueReceive(const Platform::SystemAddress& from, const std::vector<uint8_t>& data,
                      uint8_t channel = Platform::Transport_c_uReliableChannel);
    // A one-byte notification (16, 17, 19, 21, 22) about `about`.
    void QueueNotification(uint8_t id, const Platform::SystemAddress& about);
    // The answers of the next Startup calls, in order; Started once they run out.
    void QueueStartupResult(Platform::StartupResult result);
    void SetSendResult(bool accepted);
    void SetConnectResult(Platform::ConnectResult result);
    void SetLastPing(int ms);

    // --- what a test reads
    std::vector<SSent> Sent() const;
    size_t SentCount() const;
    // Sent packets led by that id.
    std::vector<SSent> SentWithId(uint8_t id) const;
    void ClearSent();
    std::vector<SStartup> Startups() const;
    std::vector<SConnect> Connects() const;
    std::vector<Platform::SystemAddress> ClosedConnections() const;
    std::vector<Platform::SystemAddress> Pings() const;
    uint16_t MaxIncomingConnections() const;
    int ShutdownCount() const;
    size_t QueuedCount() const;
    // Packets given out by Receive and not given back.
    int OutstandingPackets() const;

    // --- ITransportPeer
    Platform::StartupResult Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress) override;
    void SetMaximumIncomingConnections(uint16_t count) override;
    void SetTimeoutTime(uint32_t timeoutMs, const Platform::SystemAddress& target) override;
    Platform::ConnectResult Connect(const char* host, uint16_t port, uint32_t attempts, uint32_t intervalMs) override;
    bool Send(const void* data, uint32_t length, Platform::PacketPriority priority,
              Platform::PacketReliability reliability, const Platform::SystemAddress& target) override;
    Platform::Packet* Receive() override;
    void DeallocatePacket(Platform::Packet* packet) override;
    void CloseConnection(const Platform::SystemAddress& target, bool sendNotification) override;
    void Ping(const Platform::SystemAddress& target) override;
    int GetLastPing(const Platform::SystemAddress& target) const override;
    void Shutdown(uint32_t blockMs) override;
    bool IsActive() const override;
    Platform::SystemAddress GetLocalAddress() const override;
    const Platform::TransportGuid& GetGuid() const override { return m_Guid; }

private:
    struct SQueued {
        Platform::SystemAddress from;
        std::vector<uint8_t> data;
        uint8_t channel;
    };

    mutable std::mutex m_Lock;
    std::deque<SQueued> m_Queue;
    std::deque<Platform::StartupResult> m_StartupResults;
    std::vector<SSent> m_Sent;
    std::vector<SStartup> m_Startups;
    std::vector<SConnect> m_Connects;
    std::vector<Platform::SystemAddress> m_Closed;
    std::vector<Platform::SystemAddress> m_Pings;
    bool m_bSendResult = true;
    Platform::ConnectResult m_ConnectResult = Platform::ConnectResult::Started;
    int m_iLastPing = -1;
    bool m_bActive = false;
    uint16_t m_usPort = 0;
    uint16_t m_usMaxIncoming = 0;
    int m_iShutdowns = 0;
    int m_iOutstanding = 0;
    Platform::TransportGuid m_Guid;
};
