#pragma once
// One long-lived link to one server (the master server, the chat server):
// it connects and reconnects by itself, follows the server's hand-over to a
// second port, keeps the link alive with pings, hands every received packet
// to its owner and sends the owner's packets. It knows three things of what
// it carries: the transport's connection events, the owner's hand-over id
// and the time-stamp prefix.
//
// The hand-over: connect to the configured port (1) → accepted (2) → hello
// sent (3) → the server's hand-over names a port; close (4) → the loss of
// the first link starts the connection to that port (5) → accepted (6).
// Only 6 counts as connected; state 8 lasts while Shutdown runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Transport/Transport.h"
#include "Shared/Seams/Seam.h"

// What the link asks of modules above it.
struct SServerConnectionNeighbours {
    ZENTRO_SEAM_TABLE(ServerConnectionNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};
extern SServerConnectionNeighbours ServerConnectionNeighbours;

// A deadline and an interval in milliseconds on the client's clock.
class CIntervalTimer {
public:
    CIntervalTimer(uint32_t deadline, uint32_t interval) : m_uDeadline(deadline), m_uInterval(interval) {}
    void Arm();
    // Past the deadline (unsigned arithmetic, so a deadline of 0 elapses at
    // the first test): re-arms and answers true.
    bool HasElapsed();

private:
    uint32_t m_uDeadline;
    uint32_t m_uInterval;
};

inline constexpr uint8_t ID_TIMESTAMP = 27;

// Byte 0 of the packet, or byte 9 behind a time stamp (marker and 8 bytes);
// 0 for a time-stamped packet too short to carry one.
uint8_t GetPacketIdentifier(const Platform::Packet* packet);

// The sealed client peer of a link whose server key is pinned as 64
// hexadecimal digits ("Services.set"); null, with one report under the
// link's name, when the pin is empty or no key.
std::unique_ptr<Platform::ITransportPeer> CreatePinnedLinkPeer(const char* pinHex, const std::string& name,
                                                               const Platform::TransportLimits& limits = {});

class CServerConnection {
public:
    using PacketHandler = std::function<void(Platform::Packet* packet)>;

    enum EState : int32_t {
        eState_Disconnected = 0,
        eState_Connecting = 1,
        eState_Accepted = 2,
        eState_HelloSent = 3,
        eState_HandingOver = 4,
        eState_ConnectingAssigned = 5,
        eState_Connected = 6,
        eState_ShuttingDown = 8,
    };

    static constexpr uint32_t c_uTimerIntervalMs = 5000;
    static constexpr uint32_t c_uTimeoutMs = 10000;
    static constexpr uint32_t c_uConnectAttempts = 12;
    static constexpr uint32_t c_uConnectIntervalMs = 300;
    static constexpr uint32_t c_uShutdownBlockMs = 300;

    CServerConnection(uint8_t handOverId, std::string host, uint16_t configuredPort, PacketHandler handler,
                      std::string name);
    ~CServerConnection();
    CServerConnection(const CServerConnection&) = delete;
    CServerConnection& operator=(const CServerConnection&) = delete;

    // Takes the peer and starts it with one connection on any local port.
    bool Init(std::unique_ptr<Platform::ITransportPeer> peer);
    bool Connect(const std::string& host, uint16_t port);
    void Disconnect();
    void Suspend();
    void Resume() { m_bReconnectSuspended = false; }
    // Once a frame: one packet, the keep-alive, the reconnect.
    void Update();
    bool Send(const void* data, uint32_t length);
    bool IsConnected() const { return m_iState == eState_Connected; }
    Platform::SystemAddress GetLocalAddress() const;
    void Shutdown();

    int32_t State() const { return m_iState; }
    uint16_t AssignedPort() const { return m_uAssignedPort; }

private:
    void ProcessOnePacket();
    void SendHello();
    void Report(const std::string& text) const;

    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    int32_t m_iState = eState_Disconnected;
    uint8_t m_uHandOverId;
    uint16_t m_uAssignedPort = 0;
    Platform::SystemAddress m_ServerAddress = Platform::UNASSIGNED_SYSTEM_ADDRESS;
    bool m_bConnected = false;
    bool m_bReconnectSuspended = false;
    std::string m_strHost;
    uint16_t m_uConfiguredPort;
    std::string m_strName;
    PacketHandler m_Handler;
    CIntervalTimer m_ReconnectTimer{0, c_uTimerIntervalMs};
    CIntervalTimer m_KeepAliveTimer{0, c_uTimerIntervalMs};
};
