#pragma once
// The master server's client, its requests in their wire layouts and the
// session they run in. The log-in object starts the session with
// CSession::Start from the log-in reply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Network/MasterClient/RequestRing.h"
#include "Network/NetworkOperations/NetworkOperation.h"
#include "Network/Session/Session.h"
#include "Platform/Transport/Transport.h"

enum : uint8_t {
    MASTERSERVER_PACKETID_CREATEGAME = 175,
    MASTERSERVER_PACKETID_DELETEGAME = 176,
    MASTERSERVER_PACKETID_CANJOINGAME = 178,
    MASTERSERVER_PACKETID_CANSPECTATEGAME = 179,
    MASTERSERVER_PACKETID_PLAYERLEFTGAME = 180,
    MASTERSERVER_PACKETID_GETGAMELIST = 181,
    MASTERSERVER_PACKETID_GAMETIME = 182,
    MASTERSERVER_PACKETID_CONNECTIONLOG = 183,
    MASTERSERVER_PACKETID_GAMEDISCONNECT = 184,
    MASTERSERVER_PACKETID_GAMEPLAYLOG = 186,
    MASTERSERVER_PACKETID_GETLATESTNEWS = 207,
    MASTERSERVER_PACKETID_REVERSECONNECT = 222,
};

// The connection-log fields of request 183, in their wire order.
struct SConnectionLogRecord {
    uint16_t uValue0 = 0;
    uint16_t uValue1 = 0;
    uint8_t uValue2 = 0;
    uint8_t uValue3 = 0;
    int32_t aiValues[6] = {};
};

// What the rest of the client asks of the master client. The full client of
// the online services implements the same operations.
class IMasterClientRequests {
public:
    virtual ~IMasterClientRequests() = default;
    // 175. hostAddress and hostPort go to bytes 66-71 as given.
    virtual void SendCreateGame(const char16_t* name, int32_t unused, int32_t ownTeamId, int32_t opponentTeamId,
                                const char16_t* password, uint8_t maxPlayers, const char* countryCode, uint8_t natType,
                                uint8_t flags, uint8_t byteValue, const uint8_t guid[16], int32_t challengeId,
                                uint8_t selector, uint32_t hostAddress, uint16_t hostPort, uint32_t lifetimeEarnings,
                                MasterAnswerHandler handler, void* context) = 0;
    virtual void SendDeleteGame(uint32_t gameId, MasterAnswerHandler handler, void* context) = 0;
    // 178; name is the password (16 units at most on the wire).
    virtual void SendCanJoinGame(uint32_t gameId, int32_t sessionId, const char16_t* password, uint16_t targetPort,
                                 int32_t challengeId, MasterAnswerHandler handler, void* context) = 0;
    virtual void SendCanSpectateGame(uint32_t gameId, int32_t sessionId, const char16_t* password,
                                     MasterAnswerHandler handler, void* context) = 0;
    virtual void SendPlayerLeftGame(uint32_t gameId, int32_t sessionId, uint8_t flag, MasterAnswerHandler handler,
                                    void* context) = 0;
    virtual void SendGetGameList(int32_t listVersion, MasterAnswerHandler handler, void* context) = 0;
    virtual void SendGameTime(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) = 0;
    virtual void SendConnectionLog(const SConnectionLogRecord& record) = 0;
    virtual void SendGameDisconnect(int32_t reason, uint32_t gameId, uint8_t spectating) = 0;
    // 186: playTimeMs travels as minutes in a float; at most 65535 bytes of body.
    virtual void SendGamePlayLog(uint32_t playTimeMs, const uint8_t* body, uint32_t length) = 0;
    // 207: the first line of the cached news; language the two-letter code.
    virtual void SendGetLatestNews(const char16_t* firstLine, const char* language, MasterAnswerHandler handler,
                                   void* context) = 0;
    virtual void SendReverseConnectRequest(uint32_t gameId, uint32_t hostPlayerId, uint16_t port) = 0;
    virtual uint32_t GetRequestTimeout() const = 0;
    // The IPv4 address of the link's own socket (host order).
    virtual uint32_t GetLocalAddress() const = 0;
};

class CServerConnection;

// A push handler of 158 or 159: the whole packet and its length.
using MasterPushHandler = void (*)(const uint8_t* data, uint32_t length);

// The master server's client: the link (hand-over, reconnects, pings), the
// ring of numbered requests, the reply dispatch. Main thread only; every
// callback runs inside Update.
class CMasterClient final : public IMasterClientRequests, public IMasterClient, public ISessionObserver {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;
    static constexpr uint32_t c_uRequestTimeoutMs = CRequestRing::c_uTimeoutMs;
    static constexpr uint32_t c_uMaxAnswerBytes = 1048576;
    static constexpr uint8_t c_uHandOverId = 135;
    static constexpr uint32_t c_uServerBlockBytes = 52;
    static constexpr uint32_t c_uServerAddressBytes = 28;

    CMasterClient();
    ~CMasterClient() override;
    CMasterClient(const CMasterClient&) = delete;
    CMasterClient& operator=(const CMasterClient&) = delete;

    // The link to host:port over the peer (in the game the sealed one with
    // the pinned key; null: no link) connects at the first Update. Every
    // call starts again with an empty ring.
    bool Init(const char* host, uint16_t port, std::unique_ptr<Platform::ITransportPeer> peer);
    // Once per frame: the link's one packet, the time-out of the request in
    // flight, then the next request when none is in flight. Callbacks and
    // handlers must not shut the client down.
    void Update();
    void Shutdown();
    bool IsConnected() const;
    // Requests queued or in flight.
    size_t PendingRequests() const { return size_t(m_pRing->Occupied()); }

    // Outside the ring, at once (the network operations).
    bool SendPacket(const void* data, uint32_t length) override;
    // Sends the operation now and keeps it until its reply or its time-out.
    void AddOperation(const std::shared_ptr<CNetworkOperation>& operation);
    COperationTable& Operations() { return m_Operations; }
    // The parameters of the next QueueRequest, then the request itself.
    CRequestRing& Ring() { return *m_pRing; }
    void QueueRequest(uint8_t messageId, MasterAnswerHandler callback, void* context);
    // Completes the request in flight when its sequence is this one.
    void OpComplete(uint8_t sequence, bool timedOut);
    void SetPushHandlers(MasterPushHandler buddyEvents, MasterPushHandler offlineMessages);

    void OnSessionEvent(int32_t) override {}
    // The link's packet handler: every packet from the master server.
    void OnPacket(Platform::Packet* packet);

    // The requests the wrappers build, in their wire layouts: true when
    // the id has a builder and the link took the packet.
    bool SendQueuedRequest(const SRequestSlot& slot);

    void SendCreateGame(const char16_t* name, int32_t unused, int32_t ownTeamId, int32_t opponentTeamId,
                        const char16_t* password, uint8_t maxPlayers, const char* countryCode, uint8_t natType,
                        uint8_t flags, uint8_t byteValue, const uint8_t guid[16], int32_t challengeId, uint8_t selector,
                        uint32_t hostAddress, uint16_t hostPort, uint32_t lifetimeEarnings, MasterAnswerHandler handler,
                        void* context) override;
    void SendDeleteGame(uint32_t gameId, MasterAnswerHandler handler, void* context) override;
    void SendCanJoinGame(uint32_t gameId, int32_t sessionId, const char16_t* password, uint16_t targetPort,
                         int32_t challengeId, MasterAnswerHandler handler, void* context) override;
    void SendCanSpectateGame(uint32_t gameId, int32_t sessionId, const char16_t* password, MasterAnswerHandler handler,
                             void* context) override;
    void SendPlayerLeftGame(uint32_t gameId, int32_t sessionId, uint8_t flag, MasterAnswerHandler handler,
                            void* context) override;
    void SendGetGameList(int32_t listVersion, MasterAnswerHandler handler, void* context) override;
    void SendGameTime(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) override;
    void SendConnectionLog(const SConnectionLogRecord& record) override;
    void SendGameDisconnect(int32_t reason, uint32_t gameId, uint8_t spectating) override;
    void SendGamePlayLog(uint32_t playTimeMs, const uint8_t* body, uint32_t length) override;
    void SendGetLatestNews(const char16_t* firstLine, const char* language, MasterAnswerHandler handler,
                           void* context) override;
    void SendReverseConnectRequest(uint32_t gameId, uint32_t hostPlayerId, uint16_t port) override;
    uint32_t GetRequestTimeout() const override { return c_uRequestTimeoutMs; }
    uint32_t GetLocalAddress() const override;

    // The log-in road. Passwords are kept only as their digest.
    void SendLogIn(const char16_t* userName, const char16_t* password, const uint8_t mac[6], int32_t previousSession,
                   const char* platformUserId, const char* platformSessionKey, MasterAnswerHandler handler,
                   void* context);
    void SendLogOut(uint8_t connectivityResult, MasterAnswerHandler handler, void* context);
    void SendRegistration(const char16_t* userName, const char16_t* password, const char* email,
                          const char* distributor, const char* machineIdText, MasterAnswerHandler handler,
                          void* context);
    void SendUserNameCheck(const char* platformUserId, const char* platformSessionKey, MasterAnswerHandler handler,
                           void* context);
    void SendSetDisplayName(const char16_t* name, MasterAnswerHandler handler, void* context);
    void SendSetCountryCode(const char* code, MasterAnswerHandler handler, void* context);
    void SendTrainingState(uint8_t state, MasterAnswerHandler handler, void* context);
    void SendGetUserStatistics(MasterAnswerHandler handler, void* context);
    void SendSetSponsoredTeamCode(const char* code, MasterAnswerHandler handler, void* context);
    // At most 16 bytes of the player-data record.
    void SendPlayerData(const uint8_t* record, uint8_t length, MasterAnswerHandler handler, void* context);
    void SendGetPlayerDetails(int32_t playerId, MasterAnswerHandler handler, void* context);
    void SendModeratorBan(int32_t localPlayerId, const char16_t* nickname, uint16_t minutes, const char16_t* reason,
                          MasterAnswerHandler handler, void* context);
    // Buddies and ignored players. Id lists carry at most 256 ids.
    void SendBuddyStatus(int32_t status, const char16_t* text, MasterAnswerHandler handler, void* context);
    void SendBuddyList(const int32_t* ids, uint32_t count, int32_t value, MasterAnswerHandler handler, void* context);
    void SendAddBuddyRequest(const char16_t* name, MasterAnswerHandler handler, void* context);
    void SendAnswerBuddyRequest(int32_t playerId, bool accept, MasterAnswerHandler handler, void* context);
    void SendAcknowledgeRejection(int32_t playerId, MasterAnswerHandler handler, void* context);
    void SendAddBuddy(int32_t playerId, MasterAnswerHandler handler, void* context);
    void SendRemoveBuddy(int32_t playerId, MasterAnswerHandler handler, void* context);
    void SendIgnoreList(const int32_t* ids, uint32_t count, int32_t value, MasterAnswerHandler handler, void* context);
    void SendAddIgnore(const char16_t* name, MasterAnswerHandler handler, void* context);
    void SendRemoveIgnore(int32_t playerId, MasterAnswerHandler handler, void* context);
    void SendFindBuddy(const char16_t* text, MasterAnswerHandler handler, void* context);
    // Instant messages.
    void SendInstantMessage(int32_t playerId, const char16_t* text, MasterAnswerHandler handler, void* context);
    void SendInstantMessageRequest161(int32_t value, MasterAnswerHandler handler, void* context);
    void SendInstantMessageRequest162(MasterAnswerHandler handler, void* context);
    void SendInstantMessageRequest167(int32_t first, int32_t second, MasterAnswerHandler handler, void* context);
    // Teams and items.
    void SendFindTeam(const char16_t* text, bool flag, int32_t region, MasterAnswerHandler handler, void* context);
    void SendTeamRequest(int32_t teamId, MasterAnswerHandler handler, void* context);
    void SendGetInventory(const int32_t* ids, uint32_t count, MasterAnswerHandler handler, void* context);
    void SendGetItemsForSale(uint8_t first, uint8_t second, MasterAnswerHandler handler, void* context);
    void SendPurchaseItem(int32_t itemId, MasterAnswerHandler handler, void* context);
    void SendGetTeamInventory(MasterAnswerHandler handler, void* context);
    void SendGetTeamItemsForSale(uint8_t first, uint8_t second, MasterAnswerHandler handler, void* context);
    void SendPurchaseTeamItem(int32_t itemId, MasterAnswerHandler handler, void* context);

    // What a successful log-in reply left (the client reads neither).
    const uint8_t* ServerBlock() const { return m_abServerBlock; }
    const uint8_t* ServerAddressList() const { return m_abServerAddresses; }

private:
    void ProcessPacket(const Platform::Packet& packet);
    void TakeReply(const uint8_t* data, uint32_t length);
    void LinkLost();
    // A request of only an i32 (int 0) after the session id.
    void QueueIdRequest(uint8_t messageId, int32_t value, MasterAnswerHandler handler, void* context);
    void QueueIdList(uint8_t messageId, const int32_t* ids, uint32_t count, uint32_t headBytes, int32_t value,
                     const char* overflow, MasterAnswerHandler handler, void* context);

    uint32_t m_uGuard1 = c_uGuard;
    std::unique_ptr<CRequestRing> m_pRing;
    std::unique_ptr<CServerConnection> m_pLink;
    uint8_t m_abServerAddresses[c_uServerAddressBytes] = {};
    uint8_t m_abServerBlock[c_uServerBlockBytes] = {};
    std::unique_ptr<uint8_t[]> m_pReply; // c_uMaxAnswerBytes
    uint32_t m_uReplyLength = 0;
    // The body of the one play log (186) queued or in flight.
    std::unique_ptr<uint8_t[]> m_pPlayLog;
    MasterPushHandler m_pfnBuddyEvents = nullptr;
    MasterPushHandler m_pfnOfflineMessages = nullptr;
    COperationTable m_Operations;
    bool m_bReLogInPending = false;
    int32_t m_iNextReLogInFrame = 0;
    uint32_t m_uGuard2 = c_uGuard;
};

// The master link's transport limits: replies of up to 1 MiB, sealed.
Platform::TransportLimits MasterLinkLimits();

// The master client the game list and the game peer use: null until one is
// installed.
IMasterClientRequests* GetMasterClient();
void SetMasterClient(IMasterClientRequests* client);
