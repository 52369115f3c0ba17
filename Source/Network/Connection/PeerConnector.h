#pragma once
// Joining a listed game, or entering one's own: a small state machine the
// front end polls once a frame until it yields a join result. The connector
// holds the join context and the current state; CConnectToPeer tries its
// protocols in turn until the game peer reaches the host, then the master
// server confirms the join and the host's peer list must arrive.
#include <cstdint>
#include <memory>

#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Shared/Seams/Seam.h"

// Join results (CNetworkGame::GetJoinResult); the master server's refusal
// codes of the join or spectate check (0, 2 to 7, 10, 11, 13) pass as they
// come.
enum : int32_t {
    JOINGAME_RESULT_SUCCESS = 1,
    JOINGAME_RESULT_NOTHING_YET = 8,
    JOINGAME_RESULT_CONNECTION_FAILED = 9,
    JOINGAME_RESULT_TIMEOUT = 12,
    JOINGAME_RESULT_IN_PROGRESS = 14,
    JOINGAME_GSSERVER_RESULT_NO_FREE_SESSIONS = 15,
    JOINGAME_GSSERVER_RESULT_SESSION_FULL = 16,
    JOINGAME_GSSERVER_RESULT_CANNOT_FIND_SESSION = 17,
    JOINGAME_GSSERVER_RESULT_SESSION_ALREADY_EXISTS = 18,
    JOINGAME_GSSERVER_RESULT_CANNOT_CONNECT = 19,
};

// What the join asks of modules not built yet. The reports, the local
// player id and the NAT byte come through NetworkGameNeighbours.
struct SPeerConnectorNeighbours {
    ZENTRO_SEAM_TABLE(PeerConnectorNeighbours);
    // CLogIn: this client's IPv4 address as the master server saw it at
    // log-in (host order).
    ZENTRO_SEAM(uint32_t(), LocalPublicAddress);
    // CChatClient: connected to the chat server.
    ZENTRO_SEAM(bool(), IsChatClientConnected);
    // DSReadyNotice: the master server announced this game ready on its
    // dedicated server; and clearing the notice (game id 0, not ready).
    ZENTRO_SEAM(bool(int32_t gameId), IsGameReadyOnDS);
    ZENTRO_SEAM(void(), ClearDSReadyNotice);
    // NotifyDSConnectionStatus (session id, game id, 1 connected / 0 failed).
    ZENTRO_SEAM(void(int32_t sessionId, int32_t gameId, uint8_t status), NotifyDSConnectionStatus);
};
extern SPeerConnectorNeighbours PeerConnectorNeighbours;

class CPeerConnector;

class CConnectionState {
public:
    virtual ~CConnectionState() = default;
    virtual void Enter(CPeerConnector& connector) = 0;
    virtual int32_t Process(CPeerConnector& connector) = 0;
};

class CPeerConnector {
public:
    CPeerConnector();
    ~CPeerConnector();
    CPeerConnector(const CPeerConnector&) = delete;
    CPeerConnector& operator=(const CPeerConnector&) = delete;

    void BeginJoin(const SNetworkGameRecord& game, const char16_t* password, bool spectate);
    // Null is ignored; otherwise the old state goes and the new one is entered.
    void ChangeState(std::unique_ptr<CConnectionState> state);
    // The current state's step; 8 when no join was begun.
    int32_t Process();
    // As before any join: no state, no context, result 8.
    void Reset() { ResetContext(); }
    void BeginDirectConnect();
    void BeginReverseConnect();
    // The address to connect to: the LAN address when the host shares this
    // client's public address (127.0.0.1 when it is this machine).
    void ComputeTargetAddress();

    // The host's address, as the game peer accepted it.
    void SetHostAddress(SGamePeerAddress address) { m_HostAddress = address; }

    CConnectionState* State() const { return m_pState.get(); }
    // The game being joined; the connector's own copy, since the game list
    // forgets its current game when the game peer disconnects.
    SNetworkGameRecord& Game() { return m_Game; }
    const SNetworkGameRecord& Game() const { return m_Game; }
    bool HasGame() const { return m_bHasGame; }

    uint32_t m_uTargetAddress = 0;
    uint16_t m_uTargetPort = 0;
    char16_t m_szPassword[16] = {};
    uint8_t m_bReplyReceived = 0;
    int32_t m_iResult = JOINGAME_RESULT_NOTHING_YET;
    SGamePeerAddress m_HostAddress = GamePeer_c_UnassignedAddress;
    uint8_t m_bSpectate = 0;

private:
    void ResetContext();

    std::unique_ptr<CConnectionState> m_pState;
    SNetworkGameRecord m_Game;
    bool m_bHasGame = false;
};
extern CPeerConnector PeerConnector;

// Milliseconds on the injectable clock, for the join's deadlines.
uint64_t ConnectionNowMs();
// The reports of the join (category, text, value).
void ConnectionReport(const char* category, const std::string& text, int32_t value = 0);
// The join's shared failure step: the game peer and the session client let go.
void DisconnectGamePeerAndSessionClient();
