#pragma once
// SKELETON: declared for this round so the joining and start-up code can call
// it; GSClient.cpp holds empty definitions until the session client lands.
//
// The dedicated server's session client: one global object with a transport
// instance of its own (not the game peer's) that asks the server for a
// session of a game and takes its address from the answer.
#include "Platform/Transport/Transport.h"

#include <cstdint>
#include <string>

enum : uint8_t {
    GSSERVER_PACKETID_CREATESESSION = 128,
    GSSERVER_PACKETID_JOINSESSION = 129,
    GSSERVER_PACKETID_SPECTATE = 133,
};

class CGSClient {
public:
    // Network start-up hands over the instance; Shutdown destroys it.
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
    void GetSessionAddress(uint32_t& ipAddress, uint16_t& port) const;
    // The last refusal as a join result: 15 to 18, or 8.
    int32_t GetJoinResult() const;
    void SetConnectedToSession();
    void Shutdown();

    Platform::ITransportPeer* Peer() const { return m_pPeer; }

private:
    Platform::ITransportPeer* m_pPeer = nullptr;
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
