#pragma once
// The least client of the master server: one transport link, the requests of
// the game list, the game peer, the connection log, the play log and the news
// in their wire layouts, sent one at a time, each answered through the
// handler given with it. The log-in is not done here: whoever logs in hands
// the session id over with CSession::Start.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Network/MasterClient/RequestRing.h"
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

// The session observers' events.
enum : int32_t { Session_c_iStarted = 0, Session_c_iEnded = 1, Session_c_iNameSet = 2 };

class ISessionObserver {
public:
    virtual ~ISessionObserver() = default;
    virtual void OnSessionEvent(int32_t event) = 0;
};

// The master session: its id (-1 when none) and who hears of its start and end.
class CSession {
public:
    static constexpr int c_iMaxObservers = 16;
    int32_t SessionID() const { return m_iSessionID; }
    // False when the table is full.
    bool AddObserver(ISessionObserver* observer);
    void RemoveObserver(ISessionObserver* observer);
    void Start(int32_t sessionId);
    // Observers hear of it only when a session existed.
    void End();
    // No session, and no observer told: network start-up resets it before the
    // game peer and the game list observe it.
    void Reset() { m_iSessionID = -1; }

private:
    void Notify(int32_t event);

    int32_t m_iSessionID = -1;
    ISessionObserver* m_apObservers[c_iMaxObservers] = {};
};
extern CSession Session;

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
                                const char16_t* password, uint8_t maxPlayers, const char* countryCode,
                                uint8_t natType, uint8_t flags, uint8_t byteValue, const uint8_t guid[16],
                                int32_t challengeId, uint8_t selector, uint32_t hostAddress, uint16_t hostPort,
                                uint32_t lifetimeEarnings, MasterAnswerHandler handler, void* context) = 0;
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

class CMasterClient final : public IMasterClientRequests {
public:
    static constexpr uint32_t c_uRequestTimeoutMs = 15000;
    static constexpr uint32_t c_uMaxAnswerBytes = 1048576;

    CMasterClient();
    ~CMasterClient() override;

    // Starts the link's own transport instance and connects to the server.
    bool Init(const char* host, uint16_t port);
    // Once per frame: one waiting packet, the time-out of the request in
    // flight, then the next request when none is in flight. Handlers must not
    // shut the client down.
    void Update();
    void Shutdown();
    bool IsConnected() const { return m_bConnected; }
    // Requests queued or in flight.
    size_t PendingRequests() const { return m_Queue.size(); }

    void SendCreateGame(const char16_t* name, int32_t unused, int32_t ownTeamId, int32_t opponentTeamId,
                        const char16_t* password, uint8_t maxPlayers, const char* countryCode, uint8_t natType,
                        uint8_t flags, uint8_t byteValue, const uint8_t guid[16], int32_t challengeId,
                        uint8_t selector, uint32_t hostAddress, uint16_t hostPort, uint32_t lifetimeEarnings,
                        MasterAnswerHandler handler, void* context) override;
    void SendDeleteGame(uint32_t gameId, MasterAnswerHandler handler, void* context) override;
    void SendCanJoinGame(uint32_t gameId, int32_t sessionId, const char16_t* password, uint16_t targetPort,
                         int32_t challengeId, MasterAnswerHandler handler, void* context) override;
    void SendCanSpectateGame(uint32_t gameId, int32_t sessionId, const char16_t* password,
                             MasterAnswerHandler handler, void* context) override;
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

    // Whether an answer of this id and length completes a request.
    static bool IsAcceptedAnswer(const uint8_t* data, uint32_t length);

private:
    struct SRequest {
        std::vector<uint8_t> bytes; // byte 1 (the sequence) is set when sent
        MasterAnswerHandler handler = nullptr;
        void* context = nullptr;
        uint8_t uSequence = 0;
        uint32_t uSendTime = 0;
        bool bSent = false;
    };

    void Queue(std::vector<uint8_t> bytes, MasterAnswerHandler handler, void* context);
    void HandlePacket(const Platform::Packet& packet);
    void Complete(const uint8_t* answer, uint32_t length);
    void DropQueue();

    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    Platform::SystemAddress m_Server;
    bool m_bConnected = false;
    uint8_t m_uSequence = 1;
    std::deque<SRequest> m_Queue; // the front one is in flight once sent
};

// The master client the game list and the game peer use: null until one is
// installed.
IMasterClientRequests* GetMasterClient();
void SetMasterClient(IMasterClientRequests* client);
