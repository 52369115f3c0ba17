#pragma once
// A TCP or UDP socket peer with a worker thread of its own: remote records,
// u16-framed traffic, control frames, out-of-band datagrams and, on UDP,
// sequenced delivery with resend requests. Addresses are IPv4 in host order.
#include "Application/Logging/CriticalSection.h"
#include "Network/NetPeer/PeerSequencing.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum eNetPeerError : int {
    eNetPeerError_None = 0,
    eNetPeerError_ThreadNotRunning = 1,
    eNetPeerError_HostAlreadyExists = 2,
    eNetPeerError_FailedToGetHostName = 3,
    eNetPeerError_FailedToGetHostInfo = 4,
    eNetPeerError_TooManyConnections = 5,
    eNetPeerError_CreateSocketFailed = 6,
    eNetPeerError_SetSocketOptsFailed = 7,
    eNetPeerError_FailedToBindSocket = 8,
    eNetPeerError_FailedToListen = 9,
    eNetPeerError_ConnectionAttemptTimedOut = 10,
    eNetPeerError_UnknownRemoteHost = 11,
    eNetPeerError_RemoteHostNotConnected = 12,
    eNetPeerError_NoCache = 13,
    eNetPeerError_OutOfMemory = 14,
    eNetPeerError_FailedToCreateThread = 15,
    eNetPeerError_FailedToStartThread = 16,
};
// Socket errors are kept as this plus errno.
constexpr int NetPeer_c_iSocketErrorBase = 10000;
const char* GetNetPeerErrorName(int error);

// First bytes of control frames and of the events the layer queues itself.
enum ePacket : uint8_t {
    ePacket_ConnectionAccepted = 1,
    ePacket_DisconnectionNotification = 2,
    ePacket_ConnectionLost = 3,
    ePacket_ConnectionRequest = 5,
    ePacket_ConnectionAttemptFailed = 6,
    ePacket_AgentProbe = 7,
    ePacket_AgentProbeAnswer = 8,
    ePacket_KeepAlive = 9,
    ePacket_Ping = 10,
    ePacket_Pong = 11,
    ePacket_SocketRebindFailed = 12,
    ePacket_ConnectivitySessionFailed = 13,
    ePacket_ConnectivityServerUnreached = 14,
};

enum eNetPeerProtocol : int { eNetPeerProtocol_TCP = 0, eNetPeerProtocol_UDP = 1 };

constexpr uint16_t NetPeer_c_usOutOfBandHeader = 0xFFFF;
constexpr uint16_t NetPeer_c_usRawFrame = 0x8000;
constexpr uint16_t NetPeer_c_usFrameLengthMask = 0x7FFF;
// Framed messages on either protocol are at most this long.
constexpr int NetPeer_c_iMaxTcpFrameBytes = 2 + NetPeer_c_iMaxMessageBytes;
constexpr int NetPeer_c_iMaxAttempts = 20;
constexpr uint32_t NetPeer_c_uiTimerMs = 20;
constexpr uint32_t NetPeer_c_uiPingMs = 500;
constexpr uint32_t NetPeer_c_uiAttemptMs = 250;
constexpr uint32_t NetPeer_c_uiSilenceTcpMs = 70000;
constexpr uint32_t NetPeer_c_uiSilenceUdpMs = 30000;
constexpr uint32_t NetPeer_c_uiKeepAliveTcpMs = 60000;
constexpr uint32_t NetPeer_c_uiKeepAliveUdpMs = 1000;
constexpr int NetPeer_c_iQueueSlots = 1024;
constexpr int NetPeer_c_iBufferStep = 32768;
// C++ exceptions caught in a worker pass are reported with this code.
constexpr uint32_t NetPeer_c_uiExceptionCode = 0xE0000001u;

// One received packet (or queued event); the data follows the record.
struct SNetPacket {
    uint32_t uiAddress;
    uint16_t usPort;
    uint32_t uiLength;
    int iRecordIndex; // -1 for out-of-band datagrams
    uint8_t* pData;
};

struct SNetAddress {
    uint32_t uiAddress;
    uint16_t usPort;
};

namespace Connectivity {
class CConnectivityAgent;
}

class IExceptionNotifier {
public:
    virtual ~IExceptionNotifier() = default;
    virtual void Notify(const char* text) = 0;
};

class CNullExceptionNotifier final : public IExceptionNotifier {
public:
    void Notify(const char*) override {}
};

class CNetPeer {
public:
    struct SRecordStats {
        int iRoundTrip;
        uint64_t uiBytesSent;
        uint64_t uiBytesReceived;
        uint32_t uiAnsweredResends;
        uint32_t uiRefusedResends;
        uint32_t uiSentResends;
        int iDelaySlotsInUse;
    };

    CNetPeer();
    virtual ~CNetPeer();
    CNetPeer(const CNetPeer&) = delete;
    CNetPeer& operator=(const CNetPeer&) = delete;

    // Before Initialize: the address to bind (default any).
    void SetBindAddress(uint32_t address) { m_uiBindAddress = address; }
    bool Initialize(uint16_t localPort, int maxConnections, int protocol, uint32_t agentId,
                    const char* rendezvousHost, uint16_t rendezvousPort);
    // recordIndex -1 takes a new record.
    bool Connect(int recordIndex, const char* host, uint16_t port, uint32_t peerAgentId);
    bool ConnectByAddress(uint32_t address, uint16_t port, uint32_t peerAgentId);
    bool IsConnected(uint32_t address, uint16_t port);
    bool CloseConnection(uint32_t address, uint16_t port);
    // Sequenced on UDP; false for an unknown peer or an over-long message.
    bool Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port);
    // A raw frame: no sequencing, no resends.
    bool SendUnreliable(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port);
    bool SendOOB(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port);
    SNetPacket* Receive();
    void DeallocatePacket(SNetPacket* packet);
    void Shutdown(uint32_t noticeMs, bool notify);

    void SetPingOption(uint8_t option) { m_ucPingOption.store(option); }
    // -1 when not running, -2 for an unknown peer.
    int GetPing(uint32_t address, uint16_t port);
    uint32_t GetLocalAddress() const { return m_uiLocalAddress; }
    uint16_t GetLocalPort() const { return m_usLocalPort; }
    bool GetConnectionList(SNetAddress* list, int* count);
    int GetNumberOfConnections();
    int GetLastError() const { return m_iLastError.load(); }
    int GetProtocol() const { return m_iProtocol; }
    uint32_t GetAgentId() const { return m_uiAgentId; }
    bool IsActive() const { return m_bActive.load(); }
    // The connectivity agent's mark once its candidates are out.
    void SetActive(bool active) { m_bActive.store(active); }
    bool IsRunning() const { return m_bRunning.load(); }
    void SetExceptionNotifier(IExceptionNotifier* notifier);
    // Taken by records made afterwards.
    void SetNetworkSimulation(bool enable, uint32_t delayMs, uint32_t lossPercent, bool jitter);
    void SetNetworkSimulationSeed(uint32_t seed);

    bool GetRecordStats(uint32_t address, uint16_t port, SRecordStats& stats);
    // Worker passes so far (diagnosis; lets a test wait for the worker).
    uint32_t GetPassCount() const { return m_uiPasses.load(); }

    // A path the connectivity agent opened: a UDP record for the remote on
    // `socket` (-1: this peer's own socket), connected at once; a record that
    // exists runs its connection handshake again.
    bool AdoptPath(uint32_t address, uint16_t port, int socket);
    // Stops the worker and hands over this peer's socket (-1 when none); the
    // peer is shut down afterwards.
    int DetachSocket();
    // Null unless this is a UDP peer with an agent identifier.
    Connectivity::CConnectivityAgent* GetAgent() const { return m_pAgent.get(); }

protected:
    // Runs the connectivity agent once per worker pass.
    virtual void UpdateAgent();

private:
    friend class Connectivity::CConnectivityAgent;
    struct SRemotePeer;

    bool SendFramed(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port, bool raw);
    void EntryPoint();
    void WorkerPass();
    void RunTimers(uint32_t now);
    void HandleException(uint32_t threadId, const char* what);
    void WaitAndServeSockets();
    void ReadUdp(int socket);
    void ReadTcp(SRemotePeer& r);
    void AcceptTcp();
    void WriteData(SRemotePeer& r);
    void HandleUdpDatagram(const uint8_t* data, int length, uint32_t address, uint16_t port);
    void HandleFrame(SRemotePeer& r, const uint8_t* frame, int length, bool raw);
    bool HandleControl(SRemotePeer& r, const uint8_t* payload, int length);
    void ProcessSequenced(SRemotePeer& r, const uint8_t* payload, int length);

    SRemotePeer* TakeFreeRecord();
    SRemotePeer* FindRecord(uint32_t address, uint16_t port);
    SRemotePeer* AddRemotePeer(uint32_t address, uint16_t port, int socket);
    void PrepareRecord(SRemotePeer& r);
    void BeginConnected(SRemotePeer& r);
    void FreeRecord(SRemotePeer& r);
    void DropRecord(SRemotePeer& r, uint8_t event);
    bool ResetEndPoint();

    void QueueFrame(SRemotePeer& r, uint16_t header, const uint8_t* payload, int length);
    void QueueRaw(SRemotePeer& r, const uint8_t* payload, int length);
    void QueueSequenced(SRemotePeer& r, const std::vector<uint8_t>& frame);
    bool SendSequencedMessage(SRemotePeer& r, const uint8_t* data, int length);
    void SendDatagram(int socket, const uint8_t* data, int length, uint32_t address, uint16_t port);
    void QueueEvent(uint8_t code, uint32_t address, uint16_t port, int index);
    void QueuePacket(const uint8_t* data, int length, uint32_t address, uint16_t port, int index);
    void CloseAllSockets();
    void SetSocketError(int error);
    const char* ProtocolName() const { return m_iProtocol == eNetPeerProtocol_TCP ? "TCP" : "UDP"; }

    std::atomic<int> m_iLastError{eNetPeerError_None};
    int m_iProtocol = eNetPeerProtocol_UDP;
    uint32_t m_uiAgentId = 0;
    int m_iMaxAttempts = NetPeer_c_iMaxAttempts;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bActive{false};
    std::atomic<uint8_t> m_ucPingOption{0};
    // Simulation settings, under m_StateLock.
    bool m_bSimulate = false;
    uint32_t m_uiSimDelay = 150;
    uint32_t m_uiSimLoss = 2;
    bool m_bSimJitter = true;
    uint32_t m_uiSimSeed = 1;
    uint32_t m_uiBindAddress = 0;
    uint32_t m_uiLocalAddress = 0;
    uint16_t m_usLocalPort = 0;
    int m_hSocket = -1;

    CCriticalSection m_QueueLock;
    SNetPacket* m_apQueue[NetPeer_c_iQueueSlots] = {};
    int m_iQueueHead = 0;
    int m_iQueueTail = 0;

    std::vector<std::unique_ptr<SRemotePeer>> m_aRecords;
    std::thread m_Worker;
    std::mutex m_StartMutex;
    std::condition_variable m_Started;
    CCriticalSection m_StateLock;
    CCriticalSection m_SocketLock;
    CNullExceptionNotifier m_NullNotifier;
    std::atomic<IExceptionNotifier*> m_pNotifier{&m_NullNotifier};

    uint32_t m_uiLastTimers = 0;
    uint32_t m_uiLastPing = 0;
    std::atomic<uint32_t> m_uiPasses{0};
    std::vector<uint8_t> m_aReadScratch;
    std::unique_ptr<Connectivity::CConnectivityAgent> m_pAgent;
};
