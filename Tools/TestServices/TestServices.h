#pragma once
// The master server and the chat server of our own on 127.0.0.1, for the
// tests of the online services and for a person trying the client. Each
// server takes a link on its port, answers the hello with a hand-over to a
// second port and serves its requests there, in the client's byte layouts;
// accounts, teams, rooms and games come from a fixture (Fixture.h). One
// thread serves every port. Tests and the program steer it: raw answers
// queued per id, ids kept unanswered, links dropped, pushes and raw bytes
// sent to an account's link, every request read back byte for byte.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "Platform/Transport/SealedTransport.h"
#include "Platform/Transport/Transport.h"

namespace TestServices {

enum class EServer : int { Master = 0, Chat = 1 };

// What the configured port answers a hello with: the 10-byte hand-over
// naming the assigned port; the same with port 0; one too short to carry a
// port; or nothing, the configured port serving the requests itself.
enum class EHandOver { Port, PortZero, Short, None };

struct SOptions {
    uint16_t uMasterPort = 0; // 0: a free one
    uint16_t uChatPort = 0;
    bool bChat = true;
    EHandOver eMasterHandOver = EHandOver::Port;
    EHandOver eChatHandOver = EHandOver::Port;
    // How long a session outlives its dropped link.
    uint32_t uSessionLingerMs = 30000;
    // Every port speaks the sealed link as its server, with this secret key.
    bool bSealed = false;
    Platform::SealedKey sealSecret{};
    // What the log-in reply names: the game server (a dedicated server's
    // session service) and the advertising database, which a port other than
    // 0 also turns on; port 0 names none.
    std::string gameServerHost;
    uint16_t uGameServerPort = 0;
    std::string adDatabaseHost;
    uint16_t uAdDatabasePort = 0;
    // Each created game a new id, counting on from the create answer's.
    bool bNewGameIDs = false;
    // Each created game listed at the host's address the creation names,
    // until its creator deletes it.
    bool bListCreatedGames = false;
};

struct SRequest {
    std::string account; // the link's account when it came (UTF-8), empty for none
    std::vector<uint8_t> bytes;
};

enum class EEvent { LogIn, LogOut, Dropped };

struct SEvent {
    EEvent kind;
    std::string account; // UTF-8; for a refused log-in the name asked for
    int result = 0; // of a log-in
    std::string line; // the log line (never a password or digest)
};

struct SBuddyEvent {
    uint8_t uType = 0; // 0 a buddy request, 1 accepted, 2 rejected
    int32_t iPlayerID = 0;
    std::u16string name;
};

// A message or system notification (168).
struct SNotification {
    int32_t iMessageID = 0;
    uint8_t uFlags = 0;
    uint8_t uType = 0;
    int32_t iValue = 0;
    std::u16string text;
};

class CServicesCore;

class CTestServices {
public:
    explicit CTestServices(SFixture fixture = {});
    ~CTestServices();
    CTestServices(const CTestServices&) = delete;
    CTestServices& operator=(const CTestServices&) = delete;

    // False (with the reason) when a port cannot be bound.
    bool Start(const SOptions& options, std::string* error = nullptr);
    void Stop();
    // The configured port; the assigned one (the same without a hand-over).
    uint16_t Port(EServer server) const;
    uint16_t AssignedPort(EServer server) const;

    // Log-ins, log-outs and dropped requests, on the serving thread, outside
    // any lock (the handler may call back in).
    void SetEventHandler(std::function<void(const SEvent&)> handler);

    // The next answer to a request of this id in place of the built one (the
    // master's with bytes 0 and 1 set to the request's id and sequence); the
    // request is recorded and not otherwise handled.
    void QueueReply(EServer server, uint8_t id, std::vector<uint8_t> reply);
    // A request of this id is recorded and neither handled nor answered.
    void SetUnanswered(EServer server, uint8_t id, bool unanswered);
    // Every request that reached a serving port, in arrival order.
    std::vector<SRequest> Requests(EServer server) const;
    std::vector<std::vector<uint8_t>> Requests(EServer server, uint8_t id) const;
    std::vector<std::vector<uint8_t>> RequestsOf(EServer server, const std::string& account) const;
    // Links on both of a server's ports.
    int Links(EServer server) const;
    void DropLinks(EServer server);
    // The account's master and chat links; false when it has none.
    bool DropLink(const std::string& account);
    // Raw bytes to the account's link of that server; false without one.
    bool SendRaw(EServer server, const std::string& account, const std::vector<uint8_t>& bytes);
    // The account's live session, -1 when none.
    int32_t SessionOf(const std::string& account) const;
    // A session for the account without a link, as a client leaves it that
    // ended without logging out; its id (-1 for no such account).
    int32_t HoldSession(const std::string& account);

    // Pushes to the account's master link; false without one.
    bool PushBan(const std::string& account, int32_t minutes); // 147
    bool PushBuddyEvents(const std::string& account, const std::vector<SBuddyEvent>& events); // 158
    bool PushOfflineMessages(const std::string& account); // 159
    bool PushBuddyStatus(const std::string& account, int32_t playerId, int32_t status,
                         const std::u16string& location); // 163
    bool PushBuddyEvent(const std::string& account, const SBuddyEvent& event); // 164
    bool PushChatInvitation(const std::string& account, int32_t playerId, int32_t roomId); // 165
    bool PushNotification(const std::string& account, const SNotification& notification); // 168
    bool PushRename(const std::string& account, int32_t playerId, const std::u16string& name); // 169
    bool PushPlayerDetails(const std::string& account, int32_t playerId, const std::string& country,
                           const std::string& sponsored, int32_t teamId, const std::u16string& teamName); // 171
    bool PushReverseConnect(const std::string& account, uint32_t gameId, uint32_t playerId, uint32_t address,
                            uint16_t port); // 222
    // The team pushes: an invitation to the team (197), an answer to one (199),
    // the account's team kit (206), an item bought for its team with the new balance (248).
    bool PushTeamInvite(const std::string& account, int32_t teamId, int32_t fromPlayer,
                        const std::u16string& message = u"", uint8_t emblem = 0);
    bool PushTeamInviteAnswer(const std::string& account, int32_t teamId, int32_t player, uint8_t answer,
                              const std::u16string& message = u"");
    bool PushTeamKit(const std::string& account);
    bool PushTeamItem(const std::string& account, int32_t itemId, uint8_t type, int32_t balance);
    // An instant message from one account to another, as its request would
    // have it: to the recipient's link, or kept for its next log-in. False
    // when either account is unknown.
    bool SendInstantMessage(const std::string& from, const std::string& to, const std::u16string& text);

    // Network operations: every request of (id, command) is answered with
    // this result and payload (command 0 for the ids other than 249).
    void SetOperationReply(uint8_t id, uint8_t command, uint8_t result, std::vector<uint8_t> payload);
    // An operation's push to the account's master link with any instance byte.
    bool PushOperation(const std::string& account, uint8_t id, uint8_t command, uint8_t instance, uint8_t result,
                       const std::vector<uint8_t>& payload);

    // The game list and the game area's answers.
    void AddGames(const std::vector<STestGame>& games); // one version for all
    void UpdateGame(const STestGame& game);
    void RemoveGame(uint32_t gameId);
    uint32_t ListVersion() const;
    void SetCreateAnswer(uint8_t result, uint32_t newGameId);
    void SetDeleteResult(uint8_t result);
    void SetCheckResult(uint8_t result); // 178 and 179
    // The tournaments the lists and details answer from, in place of the fixture's.
    void SetTournaments(std::vector<STournament> tournaments);
    // The news answer (207): the result and, for result 1, the text.
    void SetNewsAnswer(uint8_t result, const std::u16string& text);
    // Called on the serving thread, outside any lock, for each reverse-connect
    // request (222) with its bytes and the requester's address.
    void
    SetReverseConnectHook(std::function<void(const std::vector<uint8_t>& request, Platform::SystemAddress from)> hook);

private:
    std::unique_ptr<CServicesCore> m_pCore;
};

} // namespace TestServices
