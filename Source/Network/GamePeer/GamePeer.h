#pragma once
// GamePeer.cpp holds the session and the keep-alive thread,
// GamePeerPackets.cpp the packet protocol.
//
// The one game peer through which this client takes part in a networked
// match: its own transport instance, the 20 remote-peer slots, the roles of
// the local player, the receive loop, disconnection with a reason.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Network/BlockTransfer/BlockTransferScheduler.h"
#include "Network/Message/MessageWindowServices.h"
#include "Network/RemotePeer/RemotePeer.h"
#include "Platform/Transport/Transport.h"
#include "Shared/Seams/Seam.h"

enum eDisconnectReason : int32_t {
    eDisconnectReason_None = 0,
    eDisconnectReason_Disconnected = 1,
    eDisconnectReason_BadData = 2,
    eDisconnectReason_TooBig = 3,
    eDisconnectReason_TooLate = 4,
    eDisconnectReason_SyncFailed = 5,
    eDisconnectReason_WindowOverflow = 6,
    eDisconnectReason_HostDisconnected = 7,
    eDisconnectReason_PacketOverflow = 8,
    eDisconnectReason_LostConnection = 9,
    eDisconnectReason_TimeOut = 10,
    eDisconnectReason_OutOfSyncBots = 11,
    eDisconnectReason_OutOfSyncNoBots = 12,
    eDisconnectReason_Kicked = 13,
};
// The game peer's addresses are the transport's, field for field (the
// unassigned address included).
inline Platform::SystemAddress ToSystemAddress(SGamePeerAddress address) {
    return {address.m_uiBinaryAddress, address.m_usPort};
}
inline SGamePeerAddress ToGamePeerAddress(const Platform::SystemAddress& address) {
    return {address.uAddress, address.uPort};
}

// "UNKNOWN!" for a value outside the table.
const char* GetDisconnectReasonName(int32_t reason);

enum : uint8_t {
    GSSERVER_PACKETID_CONNECTEDTOSESSION = 130,
    GSSERVER_PACKETID_PEERDISCONNECTED = 131,
    GSSERVER_PACKETID_ASSIGNHOST = 132,
    GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER = 134,
    GAMEPEER_PACKETID_MESSAGE = 200,
    GAMEPEER_PACKETID_MESSAGEEX = 201,
    GAMEPEER_PACKETID_PEERLISTREQ = 205,
    GAMEPEER_PACKETID_PEERLISTACK = 206,
    GAMEPEER_PACKETID_SYNCREQ = 207,
    GAMEPEER_PACKETID_SYNCACK = 208,
    GAMEPEER_PACKETID_SETSYNCED = 209,
    GAMEPEER_PACKETID_SNAPSHOTREQ = 210,
    GAMEPEER_PACKETID_SNAPSHOT = 211,
    GAMEPEER_PACKETID_KICK = 212,
    GAMEPEER_PACKETID_KEEPALIVE = 214,
};

// What the game peer asks of modules above it or not built yet (the game
// list, the master client, the log-in record, the session status, the
// connection log, the match driver). The session's entries and the packet
// protocol's entries are kept in their own sections.
class CGamePeer;

struct SGamePeerNeighbours {
    ZENTRO_SEAM_TABLE(GamePeerNeighbours);
    // --- session (GamePeer.cpp)
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The setting NetworkGamePort (0: its default, 55000).
    ZENTRO_SEAM(uint16_t(), NetworkGamePort);
    // CSession::AddObserver for the game peer; false when the table is full.
    ZENTRO_SEAM(bool(CGamePeer* observer), AddSessionObserver);
    // CNetworkGame: the current game's id, its dedicated-server flag (flag
    // bit 4), the local user joined as a spectator, and forgetting the game.
    ZENTRO_SEAM(uint32_t(), CurrentGameID);
    ZENTRO_SEAM(bool(), IsCurrentGameOnDedicatedServer);
    ZENTRO_SEAM(bool(), IsSpectating);
    ZENTRO_SEAM(void(), ForgetCurrentGame);
    // CMasterClient request 180 (game id, session id, flag 0 or 1); the
    // answer handler is called once, with the answer or null on failure.
    ZENTRO_SEAM(void(uint32_t gameId, int32_t sessionId, uint8_t flag, void (*onAnswer)(const uint8_t* answer)),
                SendPlayerLeftGame);
    // CMasterClient request 182 (game id, minutes left, match id, host status).
    ZENTRO_SEAM(void(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus), SendGameTime);
    // CMasterClient request 184 (reason, game id, spectating flag).
    ZENTRO_SEAM(void(int32_t reason, uint32_t gameId, uint8_t spectating), SendGameDisconnect);
    // CLogIn: the local user's player id, name (16 units, null: none), the
    // value passed on in the peer list; CSession: the session id (-1: none).
    ZENTRO_SEAM(uint32_t(), LocalPlayerID);
    ZENTRO_SEAM(const char16_t*(), LocalPlayerName);
    ZENTRO_SEAM(uint32_t(), LocalLoginValue);
    ZENTRO_SEAM(int32_t(), LocalSessionID);
    // The match: the local human's slot (team << 4 | player, -1: none), and
    // whether the local user holds a shirt.
    ZENTRO_SEAM(int32_t(), LocalPlayerObjectID);
    // CClientStatus: the local client state is below eState_IsSyncing; the
    // session's host status and its name.
    ZENTRO_SEAM(bool(), IsLocalClientBeforeSyncing);
    ZENTRO_SEAM(int32_t(), HostStatus);
    ZENTRO_SEAM(const char*(int32_t status), HostStatusName);
    // CGameState::GetRemainingSeconds and the match id (CGame).
    ZENTRO_SEAM(int32_t(), RemainingSeconds);
    ZENTRO_SEAM(uint16_t(), MatchID);
    // CGamePlayLog: clears its running flag.
    ZENTRO_SEAM(void(), StopGamePlayLogRunning);
    // The internet simulator's reset (network start-up).
    ZENTRO_SEAM(void(), ResetInternetSimulator);
    // CConnectionLog: sends the record when one is pending.
    ZENTRO_SEAM(void(), SendPendingConnectionLog);
    // The match's exit path: the local user left during play.
    ZENTRO_SEAM(bool(), LeftDuringPlay);
    // The message catalogue: SetClientStatus (player id, state),
    // PlayerParted (team, player) and the local user's SetPlayerDetails.
    ZENTRO_SEAM(void(uint32_t playerId, uint8_t state), SendClientStatus);
    ZENTRO_SEAM(void(int32_t team, int32_t player), SendPlayerParted);
    ZENTRO_SEAM(void(int32_t objectId), SendLocalPlayerDetails);
    // The debug display: on during a match, and one line of it.
    ZENTRO_SEAM(bool(), IsDebugDisplayOn);
    ZENTRO_SEAM(void(const char* line), AddDebugLine);
    // --- packets (GamePeerPackets.cpp); the session's entries above serve
    // both halves (reports, game list, log-in record).
    // The join context: a connection-log flag reached; the host's address.
    ZENTRO_SEAM(void(uint32_t flag), SetConnectionLogFlag);
    ZENTRO_SEAM(void(SGamePeerAddress host), SetJoinHostAddress);
    // The dedicated-server session client: its session is joined.
    ZENTRO_SEAM(void(), SetConnectedToSession);
    // The local user's client state is ready-to-select-shirt, loading or
    // syncing: a late joiner.
    ZENTRO_SEAM(bool(), IsLocalClientJoining);
    // CGameMessage::SetHostStatus.
    ZENTRO_SEAM(void(uint8_t status), SendHostStatus);
    // The match driver: the frame a joiner's record arrived at, and
    // CGame::OnJoinStateRecordApplied after it was restored.
    ZENTRO_SEAM(void(int32_t frame), SetSnapShotFrame);
    ZENTRO_SEAM(void(), OnJoinStateRecordApplied);
};
extern SGamePeerNeighbours GamePeerNeighbours;

class CGamePeer {
public:
    static constexpr uint32_t c_uiGuard = 0xFDFDFDFDu;
    static constexpr int32_t c_iMaxPacketsPerUpdate = 1000;
    static constexpr int32_t c_iMaxDepartedSessions = 4;

    CGamePeer();
    virtual ~CGamePeer();
    CGamePeer(const CGamePeer&) = delete;
    CGamePeer& operator=(const CGamePeer&) = delete;

    // ISessionObserver: 0 session started, 1 session ended, 2 player name set.
    virtual void OnSessionEvent(int32_t event);

    // --- session (GamePeer.cpp)
    bool Init();
    void PreInit(uint16_t maxIncoming, bool host, bool anyPort);
    bool Initialize(bool host);
    bool ConnectToHost(uint32_t address, uint16_t port);
    // The host of a player-hosted game answers a joiner that could not reach
    // it by connecting to him (the master server's reverse connect); the
    // joiner then asks for the peer list as after his own connection.
    bool IsAcceptingReverseConnect() const;
    bool ReverseConnect(uint32_t address, uint16_t port);
    void Update();
    void Disconnect(int32_t reason);
    bool SendMessage(int32_t objectId, int32_t dueFrame, int32_t type, int32_t size,
                                              const void* data, CRemotePeer* peer);
    bool SendReliable(const void* data, uint32_t length, SGamePeerAddress to);
    bool SendUnreliable(const void* data, uint32_t length, SGamePeerAddress to);
    void ReportGameTimeToMasterServer();
    void OnPeerMessage(CRemotePeer* peer, int32_t sender, int32_t objectId, int32_t dueFrame, int32_t type,
                       int32_t size, const void* data);
    void CleanupDisconnectedPeer(CRemotePeer* peer);
    uint8_t IsHost() const { return m_bIsHost; }
    uint8_t IsConnected() const { return m_bConnected; }
    int32_t DisconnectReason() const { return m_eDisconnectReason; }
    // In session: the host was assigned or the peer list arrived (the host
    // of a player-hosted game from its start).
    bool IsInSession() const { return m_bAcceptingMessages != 0; }
    // The reason given to the last Disconnect (13 kicked), kept until the
    // next session starts.
    int32_t LastDisconnectReason() const { return m_eDisconnectReason; }
    // The session was ended by Disconnect and no new one started since.
    bool IsSessionTerminated() const { return m_bSessionTerminated != 0; }
    uint32_t GetNumConnectedPlayers() const;
    std::vector<uint32_t> GetPlayerIDs() const;
    int32_t GetPlayerIDForObjectID(int32_t objectId) const;
    int32_t GetPingToHost() const;
    bool IsSendingSnapshot() const;
    bool HasIncomingSnapshotStalled() const;
    // A late join started over after a stall: slot 0's transfer stops
    // receiving, so the late blocks of the abandoned answer (whose messages
    // the match has dropped) restore nothing before the next request.
    void AbandonIncomingSnapshot();
    void GetRoleDescription(std::string& out) const;
    void SetIsHost(uint8_t host);
    void ReleaseAssets();
    void Reset();
    void DrawDebugInfo();

    // --- packets (GamePeerPackets.cpp)
    void HandlePacket(const Platform::Packet& packet);
    void SendPeerListREQ(SGamePeerAddress host, int32_t gameId);
    void SendPeerListACK(SGamePeerAddress requester, int32_t gameId, uint32_t requesterPlayerId);
    void SendSyncREQ(uint32_t clientTime);
    void SendSyncACK(SGamePeerAddress requester, uint32_t hostTime, double timeDifference, uint32_t hostFrame);
    void SendSetSynced(uint8_t synced);
    void SendSnapShotRequest();
    void KickPeer(CRemotePeer* peer, int32_t reason);
    void KickPlayerByName(const char16_t* name);
    // The connected peer named oldName, without regard to case, takes newName.
    void RenamePeer(const char16_t* oldName, const char16_t* newName);
    CRemotePeer* FindPeerByAddress(SGamePeerAddress address) const;
    CRemotePeer* FindPeer(uint32_t playerId) const;
    CRemotePeer* AddPeer(const char16_t* name, int32_t sessionId, int32_t playerId, int32_t loginValue,
                         int32_t objectId, SGamePeerAddress address, bool spectator);
    CRemotePeer* GetRemotePeer(int32_t slot) const { return m_pRemotePeers[slot].get(); }
    // The snapshot transfer beside a slot (peer is one of m_pRemotePeers).
    CBlockTransfer& BlockTransferOf(const CRemotePeer& peer) const;
    // A reassembled 211; size runs past the packet to the end of its blocks.
    void ReceiveSnapShot(const uint8_t* data, uint32_t size);

private:
    // --- session
    void PingPeers();
    void UpdatePeers();
    void ProcessFrameSync();
    void ReportDepartedPlayers();
    void ReportPlayerLeftGame();
    // --- packets
    void OnConnectionAccepted(SGamePeerAddress address);
    void OnNewIncomingConnection(SGamePeerAddress address);
    void OnPeerConnected(SGamePeerAddress address);
    void RemovePeer(CRemotePeer* peer, int32_t reason);
    void ReceivePeerListRequest(const Platform::Packet& packet);
    void ReceivePeerList(const Platform::Packet& packet);
    void ReceiveAssignHost(uint32_t playerId);
    void ReceiveSnapShotREQ(const Platform::Packet& packet);

public:
    // Fields in the order of the record; public for the two halves and tests.
    uint32_t m_uiGuard1 = c_uiGuard;
    std::unique_ptr<CRemotePeer> m_pRemotePeers[GamePeer_c_iMaxRemotePeers];
    // Beside each slot (about 36 KB each, so on the heap, made with the slots).
    std::unique_ptr<CBlockTransfer> m_pBlockTransfers[GamePeer_c_iMaxRemotePeers];
    int32_t m_iPeersInUse = 0;
    CBlockTransferScheduler m_TransferScheduler;
    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    SGamePeerAddress m_HostAddress = GamePeer_c_UnassignedAddress;
    int32_t m_iPingCalls = 0;
    int32_t m_iNextPingAt = 0;
    // Read by the keep-alive thread.
    std::atomic<uint8_t> m_bIsHost = 0;
    uint8_t m_bInitialized = 0;
    uint8_t m_bAcceptingMessages = 0;
    uint8_t m_bConnected = 0;
    uint8_t m_bConnectionFailed = 0;
    uint8_t m_bConnecting = 0;
    int32_t m_eDisconnectReason = eDisconnectReason_None;
    int32_t m_iLatency = 0;
    uint32_t m_uiGameTimeReportDeadline = 0;
    uint32_t m_uiGameTimeReportPeriod = 10000;
    char16_t m_szLocalName[16] = {};
    int32_t m_iLocalObjectID = -1;
    int32_t m_iLocalSessionID = -1;
    uint32_t m_uiLocalLoginValue = 0;
    uint8_t m_bSpectating = 0;
    uint8_t m_bSessionRestarted = 0;
    uint8_t m_bSessionTerminated = 0;
    int32_t m_aiDepartedSessions[c_iMaxDepartedSessions] = {};
    int32_t m_iNumDepartedSessions = 0;
    uint16_t m_usMaxIncoming = 0;
    uint32_t m_uiMessageSequence = 0;
    uint32_t m_uiGuard2 = c_uiGuard;
    // --- session: the current game's dedicated-server flag as the main
    // thread last saw it, for the keep-alive thread.
    std::atomic<bool> m_bOnDedicatedServer = false;
};

extern CGamePeer GamePeer;
// m_bIsHost just before its last change; the replay recorder reads it (and
// defines it, Message/Replay.cpp).
extern bool g_bWasHost;

// The keep-alive of the host of a dedicated-server game: packet 214 every
// 500 ms. Stop joins the thread; the flags it reads are atomic.
class CHostKeepAlive {
public:
    static constexpr uint32_t c_uiIntervalMs = 500;

    ~CHostKeepAlive() { Stop(); }
    bool Start(SGamePeerAddress address);
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }
    // Rounds of the loop so far (tests wait on it).
    uint32_t Rounds() const { return m_uiRounds.load(); }
    // Tests shorten the wait between rounds.
    void SetInterval(uint32_t ms) { m_uiIntervalMs = ms; }

private:
    void ThreadProc();
    void SendKeepAlive();

    std::thread m_Thread;
    std::atomic<bool> m_bRunning{false};
    std::atomic<uint32_t> m_uiRounds{0};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::atomic<uint32_t> m_uiIntervalMs{c_uiIntervalMs};
    SGamePeerAddress m_Target = GamePeer_c_UnassignedAddress;
};
extern CHostKeepAlive HostKeepAlive;
