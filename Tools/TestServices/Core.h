#pragma once
// The inside of CTestServices: the world state, the serving thread and the
// two servers' request handlers (Master.cpp, Chat.cpp). Everything below
// m_Mutex is touched only with it held.
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "GameList.h"
#include "TestServices.h"
#include "Wire.h"

namespace TestServices {

using Clock = std::chrono::steady_clock;
using Platform::SystemAddress;

struct SSession {
    int32_t iID = -1;
    int32_t iPlayerID = 0;
    SystemAddress link;
    bool bLinkLive = true;
    Clock::time_point dropped;
};

// What an account has beyond its fixture record while the services run.
struct SAccountState {
    int32_t iStatus = 2; // as its buddies see it while it is online
    std::u16string location;
    std::vector<uint8_t> playerData = std::vector<uint8_t>(16, 0);
    std::vector<SBuddyEvent> pendingEvents; // for its next notification registration
};

struct SChatUser {
    int32_t iSession = -1;
    SystemAddress link;
    std::u16string name;
    int32_t iPlayerID = 0;
    std::string country;
    std::string sponsored;
    int32_t iTeamID = -1;
    std::u16string teamName;
    std::set<int32_t> groups;
};

struct SChatRoom {
    int32_t iID = 0;
    std::u16string name; // empty: a buddy chat, never listed
    std::u16string topic;
    std::u16string password;
    bool bFromFixture = false;
    std::vector<int32_t> members; // sessions, in joining order
    std::map<int32_t, Clock::time_point> bans; // player id -> until
};

// A room as one room-list window shows it.
struct SListedRoom {
    uint16_t uUsers = 0;
    std::u16string name;
    std::u16string topic;
    bool bPrivate = false;
    bool operator==(const SListedRoom&) const = default;
};
using RoomWindow = std::map<int32_t, SListedRoom>;

// A network operation's request length (0: none of that id and command), and
// its reply: id, instance, result, (command), payload.
size_t OperationLength(uint8_t id, uint8_t command);
// 192 to 205 and 13 to 15 of 249: answered from the fixture's teams.
bool IsTeamOperation(uint8_t id, uint8_t command);
std::vector<uint8_t> OperationReply(uint8_t id, uint8_t command, uint8_t instance, uint8_t result,
                                    const std::vector<uint8_t>& payload);

class CServicesCore {
public:
    explicit CServicesCore(SFixture fixture);
    ~CServicesCore();

    bool Start(const SOptions& options, std::string* error);
    void Stop();

    struct SServer {
        std::unique_ptr<Platform::ITransportPeer> pHello; // the configured port
        std::unique_ptr<Platform::ITransportPeer> pAssigned; // null without a hand-over
        Platform::ITransportPeer* Serving() const { return pAssigned ? pAssigned.get() : pHello.get(); }
        EHandOver eHandOver = EHandOver::Port;
        uint8_t uHandOverId = 135;
        std::set<SystemAddress> helloLinks;
        std::set<SystemAddress> servingLinks;
        std::map<uint8_t, std::deque<std::vector<uint8_t>>> queued;
        std::set<uint8_t> unanswered;
        std::vector<SRequest> requests;
    };

    mutable std::mutex m_Mutex;
    SServer m_aServers[2];
    SServer& Server(EServer s) { return m_aServers[static_cast<int>(s)]; }
    const SServer& Server(EServer s) const { return m_aServers[static_cast<int>(s)]; }

    // World.
    SFixture m_Fixture;
    std::map<int32_t, SAccountState> m_AccountStates; // by player id
    std::map<int32_t, SSession> m_Sessions;
    std::set<std::pair<int32_t, int32_t>> m_BuddyRequests; // asker, asked
    std::set<std::pair<int32_t, int32_t>> m_Rejections; // asker, refuser
    int32_t m_iNextMessageID = 100000;
    std::mt19937 m_Random;
    CGameList m_Games;
    uint8_t m_uCreateResult = 1;
    uint32_t m_uNewGameID = 1000;
    uint8_t m_uDeleteResult = 1;
    uint8_t m_uCheckResult = 1;
    // Network operations: (id, command) -> result and payload.
    std::map<std::pair<uint8_t, uint8_t>, std::pair<uint8_t, std::vector<uint8_t>>> m_OperationReplies;
    std::function<void(const std::vector<uint8_t>&, SystemAddress)> m_ReverseConnectHook;
    uint32_t m_uLingerMs = 30000;
    std::string m_GameServerHost, m_AdDatabaseHost;
    uint16_t m_uGameServerPort = 0, m_uAdDatabasePort = 0;
    bool m_bNewGameIDs = false;
    bool m_bListCreatedGames = false;
    static constexpr uint8_t c_uNotStartedTimeLeft = 200;

    std::map<int32_t, SChatUser> m_ChatUsers; // by session
    std::map<int32_t, SChatRoom> m_Rooms;
    int32_t m_iNextRoomID = 5000;
    std::map<int32_t, RoomWindow> m_Windows; // the last few room-list windows
    int32_t m_iWindow = 1;

    std::function<void(const SEvent&)> m_EventHandler;
    // Work for after the lock: events and reverse-connect calls.
    std::vector<SEvent> m_Events;
    std::vector<std::pair<std::vector<uint8_t>, SystemAddress>> m_ReverseConnects;

    // Lookups.
    SAccount* AccountByID(int32_t id);
    SAccount* AccountByName(const std::u16string& name); // log-in or display name, case ignored
    SAccount* AccountByText(const std::string& utf8);
    SAccountState& State(const SAccount& a) { return m_AccountStates[a.iPlayerID]; }
    STeam* TeamByID(int32_t id);
    SSession* LiveSessionOf(int32_t playerId);
    SSession* SessionOnLink(const SystemAddress& link);
    bool IsOnline(int32_t playerId) {
        const SSession* s = LiveSessionOf(playerId);
        return s && s->bLinkLive;
    }
    std::string Who(const SystemAddress& link, EServer server);

    // Sending.
    bool Send(EServer server, const SystemAddress& to, const std::vector<uint8_t>& bytes, bool hello = false);
    // To the account's master link; false when it has none.
    bool PushTo(int32_t playerId, const std::vector<uint8_t>& bytes);
    void Event(EEvent kind, const std::string& account, int result, const std::string& line);
    void Dropped(EServer server, const SystemAddress& from, const uint8_t* data, uint32_t length,
                 const std::string& reason);

    // Sessions.
    int32_t NewSessionID();
    void EndSession(int32_t sessionId, const std::string& reason);
    void OnLinkClosed(EServer server, const SystemAddress& link);
    void ExpireSessions(Clock::time_point now);

    // Master.
    void OnMaster(const SystemAddress& from, const uint8_t* data, uint32_t length);
    std::string MasterLengthError(const CReader& r) const;
    std::vector<uint8_t> MasterAnswer(const SystemAddress& from, const CReader& r);
    std::vector<uint8_t> LogIn(const SystemAddress& from, const CReader& r);
    std::vector<uint8_t> AccountRequest(SAccount& me, SSession& session, const CReader& r);
    std::vector<uint8_t> GameAreaRequest(const SystemAddress& from, const CReader& r);
    void ListCreatedGame(uint32_t gameId, const CReader& request);
    void UnlistCreatedGame(uint32_t gameId, int32_t sessionId);
    std::vector<uint8_t> OperationAnswer(const SystemAddress& from, const CReader& r);
    std::vector<uint8_t> MultiplexedAnswer(uint8_t command, const CReader& r, bool loggedIn, SAccount* me);
    std::vector<uint8_t> BoardAnswer(uint8_t id, const CReader& r);
    std::vector<uint8_t> TeamAnswer(uint8_t id, uint8_t command, const CReader& r, SAccount* me);
    // The 107-byte team record.
    std::vector<uint8_t> TeamRecordOf(const STeam& team, uint8_t byte98);
    void DeliverInstantMessage(const SAccount& from, SAccount& to, const std::u16string& text);
    void BuddyEventTo(SAccount& to, const SBuddyEvent& event);
    void StatusToBuddies(const SAccount& a);

    // Chat.
    void OnChat(const SystemAddress& from, const uint8_t* data, uint32_t length, bool inBatch = false);
    std::string ChatLengthError(const CReader& r) const;
    void ChatRequest(const SystemAddress& from, const CReader& r);
    SChatUser* ChatUserOnLink(const SystemAddress& link);
    void ToRoom(const SChatRoom& room, const std::vector<uint8_t>& bytes, int32_t exceptSession = -2);
    void ToRoomsOf(const SChatUser& user, const std::vector<uint8_t>& bytes);
    void JoinRoom(SChatUser& user, const CReader& r);
    void LeaveRoom(SChatRoom& room, int32_t session, const std::vector<uint8_t>& notice);
    void RemoveChatUser(int32_t session, bool tell);
    void RoomsChanged();
    RoomWindow ListedRooms() const;
    std::vector<uint8_t> RoomList(int32_t windowId) const;
    void ChatError(const SystemAddress& to, uint8_t code, int32_t roomId);

private:
    void Serve();
    void OnHello(EServer server, const SystemAddress& from, const uint8_t* data, uint32_t length);
    void Receive(EServer server, Platform::ITransportPeer* peer, bool hello);
    void Flush();

    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
};

} // namespace TestServices
