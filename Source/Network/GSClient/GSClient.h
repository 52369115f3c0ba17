#pragma once
// The dedicated server's session client: one global object with a transport
// instance of its own (not the game peer's) that asks the server for a
// session of a game and takes its address from the answer. The joining code
// connects, asks once connected, polls Update until the session address is
// known or its deadline passes, and disconnects again.
//
// Requests, sent reliably to the server (little-endian):
//   128 create  [0] id, [4] u32 game id, [8] u32 player id of the creator (12 bytes)
//   129 join    [0] id, [4] u32 game id                                   (8 bytes)
//   133 watch   [0] id, [4] u32 game id, [8] u32 player id of the spectator (12 bytes)
// Answers to 128 and 129, 16 bytes: [0] id, [4] u32 game id (little-endian),
// [8] the session's IPv4 address and [12] its port, both in network byte
// order (address 0: the server's own; port 0: refused), [14] 1 switches the
// control-message receive filter on, anything else off, [15] the refusal
// code (2 no free sessions, 3 full, 4 no such session, 5 already exists).
// Answers are taken only from the server's address and only at 16 bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Transport/Transport.h"
#include "Shared/Seams/Seam.h"

enum : uint8_t {
    GSSERVER_PACKETID_CREATESESSION = 128,
    GSSERVER_PACKETID_JOINSESSION = 129,
    GSSERVER_PACKETID_SPECTATE = 133,
};

// What the session client asks of modules above it or not built yet.
struct SGSClientNeighbours {
    ZENTRO_SEAM_TABLE(GSClientNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // CLogIn: the local player's id.
    ZENTRO_SEAM(uint32_t(), LocalPlayerID);
    // A debug beep (frequency in Hz, duration in ms) when the server is lost.
    ZENTRO_SEAM(void(uint32_t frequency, uint32_t durationMs), Beep);
};
extern SGSClientNeighbours GSClientNeighbours;

class CGSClient {
public:
    static constexpr uint32_t c_uiTimeoutMs = 10000;
    static constexpr uint32_t c_uiConnectAttempts = 12;
    static constexpr uint32_t c_uiConnectIntervalMs = 500;
    static constexpr uint32_t c_uiShutdownBlockMs = 300;
    static constexpr uint32_t c_uiAnswerSize = 16;

    CGSClient() = default;
    ~CGSClient();
    CGSClient(const CGSClient&) = delete;
    CGSClient& operator=(const CGSClient&) = delete;

    // Network start-up hands over the instance (owned from then on; a
    // previous one is shut down); Shutdown destroys it.
    bool SetPeer(Platform::ITransportPeer* peer);
    void SetServer(uint32_t ipAddress, uint16_t port);
    bool Connect();
    void Disconnect();
    bool CreateSession(int32_t gameId);
    bool JoinSession(int32_t gameId);
    bool Spectate();
    // At most one packet per call.
    void Update();
    uint8_t IsConnected() const;
    bool HasGameID() const;
    bool HasSessionAddress() const;
    // Host byte order, as the game peer connects.
    void GetSessionAddress(uint32_t& ipAddress, uint16_t& port) const;
    // The last refusal as a join result: 15 to 18, or 8.
    int32_t GetJoinResult() const;
    void SetConnectedToSession();
    void Shutdown();

    Platform::ITransportPeer* Peer() const { return m_pPeer.get(); }
    uint8_t IsConnectedToSession() const { return m_bConnectedToSession; }
    uint8_t RefusalCode() const { return m_uRefusalCode; }
    int32_t GameID() const { return m_iGameID; }
    const Platform::SystemAddress& ServerAddress() const { return m_ServerAddress; }
    const char* ServerHostText() const { return m_acServerHost; }

private:
    bool SendRequest(const uint8_t* data, uint32_t length);
    // Answers 128 and 129.
    void ReceiveSessionAnswer(const Platform::Packet& packet);
    Platform::SystemAddress ExpectedServerAddress() const { return {m_uServerIP, m_uServerPort}; }

    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    uint8_t m_bConnected = 0;
    Platform::SystemAddress m_ServerAddress;
    char m_acServerHost[256] = {};
    uint32_t m_uServerIP = 0;
    uint16_t m_uServerPort = 0;
    int32_t m_iGameID = -1;
    Platform::SystemAddress m_SessionAddress;
    uint8_t m_bConnectedToSession = 0;
    uint8_t m_uRefusalCode = 0;
};

extern CGSClient GSClient;

// The refusal code of an answer as a join result: 2 to 5 give 15 to 18,
// anything else 8.
int32_t GSClientJoinResultOfRefusal(uint8_t refusalCode);
