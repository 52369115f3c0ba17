#pragma once
// What the client knows of chat: the public rooms the chat server lists and
// a fixed table of chat sessions (buddy chats, the lobby room, the pre-game
// room, one incoming-only session), each with its members and its last 64
// lines. Every record of the chat server reaches it through the chat
// client; the screens read it through the accessors and add text.
#include <cstdint>
#include <memory>
#include <vector>

#include "Network/Chat/ChatTypes.h"
#include "Network/Session/Session.h"
#include "Shared/Seams/Seam.h"

class CChatClient;

// What the chat rooms ask of the modules above them. A buddy is named by
// its index in the buddy list.
struct SChatRoomNeighbours {
    ZENTRO_SEAM_TABLE(ChatRoomNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    ZENTRO_SEAM(const char16_t*(const char* key), FindString);
    // GeneralDialog::QueueError (title, text).
    ZENTRO_SEAM(void(const char16_t* title, const char16_t* text), QueueError);
    // The current game's id, which is its pre-game room's; false: no game.
    ZENTRO_SEAM(bool(int32_t* out), CurrentGameID);
    // The game peer: connected to a game session; a player's rename there.
    ZENTRO_SEAM(bool(), IsGamePeerConnected);
    ZENTRO_SEAM(void(const char16_t* oldName, const char16_t* newName), RenamePeer);
    // The chat screen: the player entered a lobby room; the player's new
    // room is open.
    ZENTRO_SEAM(void(), OnChatRoomJoined);
    ZENTRO_SEAM(void(), OnChatRoomCreated);
    // The chat screen: a room list arrived (whole or as changes).
    ZENTRO_SEAM(void(), OnRoomListArrived);
    // The buddy list: the buddy whose chat room this is; the buddy whose
    // stored chat session index this is; a buddy's chat room (false: the
    // buddy has none) and its change; its unread flag; its status (0
    // offline); the player's own status and location.
    ZENTRO_SEAM(bool(int32_t roomId, int32_t* buddy), FindBuddyByChatRoomID);
    ZENTRO_SEAM(bool(int32_t sessionIndex, int32_t* buddy), FindBuddyBySessionIndex);
    ZENTRO_SEAM(bool(int32_t buddy, int32_t* sessionIndex), BuddySessionIndex);
    ZENTRO_SEAM(bool(int32_t buddy, int32_t* roomId), BuddyChatRoomID);
    ZENTRO_SEAM(void(int32_t buddy, int32_t roomId), SetBuddyChatRoomID);
    ZENTRO_SEAM(void(int32_t buddy), SetBuddyUnread);
    ZENTRO_SEAM(int32_t(int32_t buddy), BuddyStatus);
    ZENTRO_SEAM(void(int32_t status, const char16_t* location), SetOwnStatus);
    // CIgnoreList::IsIgnored.
    ZENTRO_SEAM(bool(const char16_t* name), IsIgnored);
    // CIM::SendInstantMessage to a buddy.
    ZENTRO_SEAM(void(int32_t buddy, const char16_t* text), SendInstantMessage);
    // The server operation that invites a buddy into a chat.
    ZENTRO_SEAM(void(int32_t buddy), QueueSendingChatNotification);
    // The chat-room view: before an incoming line (and whether the session
    // had none), before an outgoing line, after any line.
    ZENTRO_SEAM(void(int32_t sessionIndex, bool firstLine), BeforeIncomingLine);
    ZENTRO_SEAM(void(int32_t sessionIndex), BeforeOutgoingLine);
    ZENTRO_SEAM(void(int32_t sessionIndex), AfterLine);
    // The buddy shown in the buddy chat window; false: none.
    ZENTRO_SEAM(bool(int32_t* buddy), BuddyChatWindowBuddy);
    // BadWordFilter over a line, in place.
    ZENTRO_SEAM(void(char16_t* text), FilterBadWords);
};
extern SChatRoomNeighbours ChatRoomNeighbours;

inline constexpr int32_t ChatRoom_c_iMaxSessions = 1027;
inline constexpr int32_t ChatRoom_c_iBuddySessions = 1024;
inline constexpr int32_t ChatRoom_c_iLobbySession = 1024;
inline constexpr int32_t ChatRoom_c_iPreGameSession = 1025;
inline constexpr int32_t ChatRoom_c_iIncomingSession = 1026;
inline constexpr int32_t ChatRoom_c_iMaxLines = 64;
inline constexpr int32_t ChatRoom_c_iMaxPending = 3;
inline constexpr int32_t ChatRoom_c_iMaxUsersInRoom = 256;

struct SChatRoomInfo {
    char16_t szName[32] = {};
    char16_t szTopic[128] = {};
    uint8_t bPrivate = 0;
    int32_t iRoomID = -1;
    int32_t iNumUsers = 0;
    uint32_t uKey = 0;
};

struct SChatUser {
    char16_t szName[16] = {};
    uint32_t uKey = 0;
    int32_t iPlayerID = 0;
    char szCountryCode[3] = {};
    char szSponsoredTeamCode[3] = {};
    TeamNameAndID team;
};

struct SChatLine {
    char16_t szText[256] = {};
    int32_t iGroup = -1;
};

struct SChatSession {
    uint8_t bActive = 0;
    int32_t iRoomID = -1;
    char16_t szRoomName[32] = {};
    char16_t szTopic[128] = {};
    char16_t szPassword[16] = {};
    std::vector<SChatUser> users;
    std::unique_ptr<SChatLine[]> pLines;
    int32_t iNumLines = 0;
    std::unique_ptr<SChatLine[]> pPending;
    int32_t iNumPending = 0;
};

class CChatRoom final : public IChatRoomInterface {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;

    CChatRoom();
    ~CChatRoom() override;
    CChatRoom(const CChatRoom&) = delete;
    CChatRoom& operator=(const CChatRoom&) = delete;

    // The chat client the requests go through and the session they need.
    void Attach(CChatClient* client, ISessionInterface* session);

    // IChatRoomInterface.
    void HandleCreateRoomResponse(int32_t roomId) override;
    int32_t HandleJoinRoomResponse(int32_t roomId, const char16_t* name, int32_t playerId, const char* country,
                                   const char* sponsored, const TeamNameAndID& team, bool own) override;
    int32_t HandlePartRoomResponse(int32_t roomId, const char16_t* name, bool own) override;
    void HandleListRoomsResponse(int32_t result, int32_t windowId, int32_t numRooms, const uint8_t* stream,
                                 uint32_t length) override;
    void HandleIncomingMessage(int32_t roomId, const char16_t* text, int32_t group) override;
    void HandleError(int32_t code, int32_t roomId) override;
    void HandleKick(int32_t roomId, const char16_t* name, const char16_t* reason) override;
    void HandleBan(int32_t roomId, const char16_t* name, const char16_t* reason) override;
    void AddText(int32_t sessionIndex, const char16_t* text, int32_t group, bool incoming, bool localOnly) override;
    void ClearAllSessionUsers() override;
    void RejoinAllRooms() override;
    void HandleNickChange(const char16_t* oldName, const char16_t* newName) override;
    void HandleCountryCodeChange(const char16_t* name, const char* code) override;
    void HandleSponsoredTeamCodeChange(const char16_t* name, const char* code) override;
    void HandleTeamNameAndIDChange(const char16_t* name, const TeamNameAndID& team) override;
    int32_t GetSessionIndexFromRoomID(int32_t roomId) override;

    // Requests of the screens.
    bool RequestRoomList();
    bool CreateRoom(int32_t sessionIndex, const char16_t* name, const char16_t* topic, const char16_t* password);
    bool JoinRoom(int32_t sessionIndex, int32_t roomIndex, const char16_t* password);
    bool JoinRoomUsingID(int32_t sessionIndex, int32_t roomId, const char16_t* password);
    bool PartRoom(int32_t sessionIndex);
    bool PartRoomUsingID(int32_t roomId);
    int32_t OpenBuddySession();
    void DeactivateSession(int32_t sessionIndex);
    void ClearSessionLines(int32_t sessionIndex);
    void Update();
    void ReleaseAssets();
    void Localise();

    // Accessors by index (checked where said).
    bool IsSessionActive(int32_t s) const { return m_Sessions[s].bActive != 0; }
    int32_t GetSessionRoomID(int32_t s) const { return m_Sessions[s].iRoomID; }
    const char16_t* GetSessionRoomName(int32_t s) const { return m_Sessions[s].szRoomName; }
    const char16_t* GetSessionRoomTopic(int32_t s) const { return m_Sessions[s].szTopic; }
    const char16_t* GetSessionPassword(int32_t s) const { return m_Sessions[s].szPassword; }
    int32_t GetNumUsersInSession(int32_t s) const { return int32_t(m_Sessions[s].users.size()); }
    const char16_t* GetSessionUserName(int32_t s, int32_t u) const { return m_Sessions[s].users[u].szName; }
    int32_t GetSessionUserPlayerID(int32_t s, int32_t u) const { return m_Sessions[s].users[u].iPlayerID; }
    const char* GetSessionUserCountryCode(int32_t s, int32_t u) const { return m_Sessions[s].users[u].szCountryCode; }
    const char* GetSessionUserSponsoredTeamCode(int32_t s, int32_t u) const {
        return m_Sessions[s].users[u].szSponsoredTeamCode;
    }
    const TeamNameAndID& GetSessionUserTeam(int32_t s, int32_t u) const { return m_Sessions[s].users[u].team; }
    // 0 for an index outside the table (reported once).
    int32_t GetNumMessagesInSession(int32_t s);
    const char16_t* GetSessionLineText(int32_t s, int32_t line) const { return m_Sessions[s].pLines[line].szText; }
    int32_t GetSessionLineGroup(int32_t s, int32_t line) const { return m_Sessions[s].pLines[line].iGroup; }
    int32_t GetNumPendingLines(int32_t s) const { return m_Sessions[s].iNumPending; }
    int32_t GetNumRooms() const { return int32_t(m_Rooms.size()); }
    const char16_t* GetRoomName(int32_t r) const { return m_Rooms[r].szName; }
    const char16_t* GetRoomTopic(int32_t r) const { return m_Rooms[r].szTopic; }
    int32_t GetRoomID(int32_t r) const { return m_Rooms[r].iRoomID; }
    int32_t GetNumUsersInRoom(int32_t r) const { return m_Rooms[r].iNumUsers; }
    bool IsRoomPrivate(int32_t r) const { return m_Rooms[r].bPrivate != 0; }
    int32_t GetMaxUsersInRoom() const { return ChatRoom_c_iMaxUsersInRoom; }
    const SChatRoomInfo* FindRoomByID(int32_t roomId) const;
    int32_t FindPlayerIDByName(const char16_t* name) const;
    int32_t GetWindowID() const { return m_iWindowID; }
    int32_t GetCurrentSession() const { return m_iCurrentSession; }

private:
    bool HasSession() const;
    bool IsConnected() const;
    void Report(const char* category, const char* text) const;
    // Reports a refused call's condition with its values; false, for the
    // caller to answer.
    bool Refused(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // The buddy's session, else the pre-game or the lobby session.
    int32_t MapRoomID(int32_t roomId) const;
    int32_t GameOrLobby(int32_t roomId) const;
    bool IsLocalPlayer(const char16_t* name) const;
    void LeaveSession(int32_t sessionIndex);
    void EmptyRoomList() { m_Rooms.clear(); }
    bool ReadRoomEntry(const uint8_t* stream, uint32_t length, uint32_t& at, SChatRoomInfo& out) const;
    void AddRoom(const SChatRoomInfo& room);
    void StoreLine(SChatSession& session, const char16_t* text, int32_t group);
    void SendLine(int32_t roomId, const char16_t* text, int32_t group);
    void Notice(int32_t sessionIndex, const std::u16string& text);

    const char16_t* m_apszTexts[4] = {};
    uint32_t m_uiGuard1 = c_uGuard;
    std::vector<SChatRoomInfo> m_Rooms;
    int32_t m_iWindowID = -1;
    std::unique_ptr<SChatSession[]> m_Sessions;
    int32_t m_iCurrentSession = ChatRoom_c_iLobbySession;
    uint32_t m_uiGuard2 = c_uGuard;
    bool m_bBadIndexReported = false;

    CChatClient* m_pClient = nullptr;
    ISessionInterface* m_pSession = nullptr;
};

// The chat rooms the global chat client delivers to.
extern CChatRoom ChatRoom;
