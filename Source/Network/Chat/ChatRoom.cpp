/*
 * Keeps the client's picture of chat: a fixed set of sessions with their users and text lines, and
 * the list of rooms on the server. Requests go out through the attached CChatClient, while the
 * Handle methods apply the server's answers to the same sessions. Attach has to come first,
 * because without a client and a session the requests are refused. m_iCurrentSession ties a create
 * request to its answer, which carries a room id but no session index. Lines for a buddy who has
 * no room yet wait in the session until Update can send them. What lies outside chat is reached
 * through ChatRoomNeighbours.
 */
#include "Network/Chat/ChatRoom.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "Application/Utilities/TextChecks.h"
#include "Network/Chat/ChatClient.h"

SChatRoomNeighbours ChatRoomNeighbours;

namespace {

// Slot 0 is the text that goes with each error and slot 1 + code is the error's own text, so the
// order has to follow the error codes: code 0 uses the second key.
constexpr const char* c_aszTextKeys[4] = {"CSABCE", "CSABPWI", "CSABNAE", "CSABYAB"};

// Folds one UTF-16 unit at a time by the current C locale, so which letters outside ASCII match
// without regard to case depends on that locale.
char16_t Lower(char16_t c) { return char16_t(std::towlower(wint_t(c))); }

// Without regard to case, within n units.
bool SameNameNoCase(const char16_t* a, const char16_t* b, size_t n) {
    // A null name matches nothing, not even another null.
    if (a == nullptr || b == nullptr) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
        // Both units are equal here, so a zero ends both names at once.
        if (a[i] == 0) return true;
    }
    // Names that agree for n units count as equal, whatever follows.
    return true;
}

// The exact comparison used for the user lists. Callers pass 15 because the lists store at most 15
// units: a name of 20 units from the server still matches its shortened copy, since units 0 to 14
// agree and the rest are not looked at.
bool SameName(const char16_t* a, const char16_t* b, size_t n) {
    if (a == nullptr || b == nullptr) return false;
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

// Copies at most maxUnits units and never more than N - 1, then fills the rest with zeros. The
// result is therefore terminated, and no tail of a longer earlier text stays behind. A null text
// gives an empty one.
template <size_t N>
void CopyText(char16_t (&out)[N], const char16_t* text, size_t maxUnits = N - 1) {
    size_t i = 0;
    for (; text != nullptr && i < maxUnits && i + 1 < N && text[i] != 0; ++i) out[i] = text[i];
    std::fill(out + i, out + N, char16_t(0));
}

// Keeps at most two characters plus the terminator; a null code clears the field.
void CopyCode(char (&out)[3], const char* code) {
    out[0] = out[1] = out[2] = 0;
    for (int i = 0; code != nullptr && i < 2 && code[i] != 0; ++i) out[i] = code[i];
}

// Needs a list already sorted by uKey and keeps it so. upper_bound puts the new item after those
// with an equal key, so ties stay in order of arrival.
template <class T>
void InsertByKey(std::vector<T>& list, const T& item) {
    auto at = std::upper_bound(list.begin(), list.end(), item.uKey,
                               [](uint32_t key, const T& other) { return key < other.uKey; });
    list.insert(at, item);
}

// Restores the order InsertByKey relies on after keys were changed in place; the stable sort keeps
// ties in their previous order.
template <class T>
void SortByKey(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.uKey < b.uKey; });
}

} // namespace

// Packs the first four units into one number, first unit highest, so that comparing numbers
// roughly orders names. "Abc" gives 0x61 << 24 + 0x62 << 16 + 0x63 << 8 = 0x61626300. Only A to Z
// are folded to lower case. Names with the same first four letters share a key, so it sorts but
// can't identify, and a null or empty name gives 0.
uint32_t ChatNameSortKey(const char16_t* name) {
    uint32_t key = 0;
    for (int i = 0; name != nullptr && i < 4 && name[i] != 0; ++i) {
        uint32_t c = name[i];
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        // A unit above 0xFF spills into the byte of the unit before it; the sum is unsigned, so it
        // wraps instead of overflowing.
        key += c << (24 - 8 * i);
    }
    return key;
}

// Reserves capacity only. The line and pending arrays of a session are left out here, because
// AddText allocates them with the session's first line.
CChatRoom::CChatRoom() : m_Sessions(std::make_unique<SChatSession[]>(ChatRoom_c_iMaxSessions)) {
    m_Rooms.reserve(ChatRoom_c_iMaxUsersInRoom);
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i) m_Sessions[i].users.reserve(32);
}

CChatRoom::~CChatRoom() {
    // The guard words should still hold the constant they are compared with; another value means
    // something wrote over the object. It is only reported, as the object is going away.
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard) {
        char text[96];
        std::snprintf(text, sizeof text, "CChatRoom m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
        Report("ChatClient", text);
    }
}

// Both pointers are borrowed and never deleted here, so they must stay valid for as long as they
// are attached.
void CChatRoom::Attach(CChatClient* client, ISessionInterface* session) {
    m_pClient = client;
    m_pSession = session;
}

void CChatRoom::Report(const char* category, const char* text) const {
    ChatRoomNeighbours.ReportEvent(category, text, 0);
}

// Formats the failed condition, cut to 255 characters, and returns false so that a caller can
// report and refuse in one statement.
bool CChatRoom::Refused(const char* format, ...) const {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Report("ChatClient", text);
    return false;
}

// A session id of -1 counts as no session.
bool CChatRoom::HasSession() const { return m_pSession != nullptr && m_pSession->SessionID() != -1; }
bool CChatRoom::IsConnected() const { return m_pClient != nullptr && m_pClient->IsConnected(); }

// Ignores case, unlike the user list matches, which use SameName.
bool CChatRoom::IsLocalPlayer(const char16_t* name) const {
    return m_pSession != nullptr && SameNameNoCase(name, m_pSession->GetPlayerName(), 16);
}

// Falls back to the lobby for each id that isn't the current game's, including ids nobody knows.
int32_t CChatRoom::GameOrLobby(int32_t roomId) const {
    int32_t game = 0;
    if (ChatRoomNeighbours.CurrentGameID(&game) && game == roomId) return ChatRoom_c_iPreGameSession;
    return ChatRoom_c_iLobbySession;
}

// A buddy's room wins over game and lobby. The index from outside is checked against the buddy
// range, since callers index m_Sessions with the result unchecked.
int32_t CChatRoom::MapRoomID(int32_t roomId) const {
    int32_t buddy = -1, session = -1;
    if (ChatRoomNeighbours.FindBuddyByChatRoomID(roomId, &buddy) &&
        ChatRoomNeighbours.BuddySessionIndex(buddy, &session) && session >= 0 && session < ChatRoom_c_iBuddySessions)
        return session;
    return GameOrLobby(roomId);
}

// Clears the id, the active mark and the password, but leaves users, lines and pending text for
// the callers to deal with. The id becomes 0, not -1, which is reserved for a create still waiting
// for its answer.
void CChatRoom::LeaveSession(int32_t sessionIndex) {
    SChatSession& s = m_Sessions[sessionIndex];
    s.iRoomID = 0;
    s.bActive = 0;
    // A password outlives its room in nothing.
    std::fill(std::begin(s.szPassword), std::end(s.szPassword), char16_t(0));
}

// ---- requests

bool CChatRoom::RequestRoomList() {
    if (!IsConnected() || !HasSession()) return false;
    // Sends the id of the last list accepted, which HandleListRoomsResponse stores.
    return m_pClient->SendListRooms(m_iWindowID);
}

bool CChatRoom::CreateRoom(int32_t sessionIndex, const char16_t* name, const char16_t* topic,
                           const char16_t* password) {
    if (sessionIndex < 0 || sessionIndex >= ChatRoom_c_iMaxSessions) {
        return Refused("iSessionIndex >= 0 && (uint32)iSessionIndex < m_SessionArray.size(): "
                       "CChatRoom::CreateRoom iSessionIndex=%d",
                       sessionIndex);
    }
    if (!HasSession() || !IsConnected()) return false;
    SChatSession& s = m_Sessions[sessionIndex];
    s.bActive = 1;
    s.users.clear();
    // The server assigns the id, so -1 stands until HandleCreateRoomResponse fills it in. That
    // method finds the session through m_iCurrentSession alone.
    s.iRoomID = -1;
    CopyText(s.szRoomName, name, 31);
    CopyText(s.szTopic, topic, 127);
    m_iCurrentSession = sessionIndex;
    return m_pClient->SendCreate(name, topic, password);
}

bool CChatRoom::JoinRoom(int32_t sessionIndex, int32_t roomIndex, const char16_t* password) {
    if (sessionIndex < 0 || sessionIndex >= ChatRoom_c_iMaxSessions || roomIndex < 0 ||
        size_t(roomIndex) >= m_Rooms.size()) {
        return Refused("iSessionIndex >= 0 && iSessionIndex < ChatRoom_c_iMaxSessions && iRoomIndex >= 0 && "
                       "(uint32)iRoomIndex < m_RoomArray.size(): CChatRoom::JoinRoom iSessionIndex=%d, iRoomIndex=%d",
                       sessionIndex, roomIndex);
    }
    if (!IsConnected()) return false;
    SChatSession& s = m_Sessions[sessionIndex];
    // A reference into m_Rooms, valid only while the list isn't changed.
    const SChatRoomInfo& room = m_Rooms[size_t(roomIndex)];
    s.iRoomID = room.iRoomID;
    CopyText(s.szRoomName, room.szName);
    CopyText(s.szTopic, room.szTopic);
    // The password is kept with the session because RejoinAllRooms has to send it again.
    CopyText(s.szPassword, password, 15);
    m_iCurrentSession = sessionIndex;
    return JoinRoomUsingID(sessionIndex, room.iRoomID, s.szPassword);
}

bool CChatRoom::JoinRoomUsingID(int32_t sessionIndex, int32_t roomId, const char16_t* password) {
    if (sessionIndex < 0 || sessionIndex >= ChatRoom_c_iMaxSessions || roomId == -1) {
        return Refused("iSessionIndex >= 0 && iSessionIndex < ChatRoom_c_iMaxSessions && iRoomID != -1: "
                       "CChatRoom::JoinRoomUsingID iSessionIndex=%d, iRoomID=%d",
                       sessionIndex, roomId);
    }
    // Checked before the session is touched, so a refused join leaves its users and room id alone.
    if (!HasSession() || !IsConnected()) return false;
    SChatSession& s = m_Sessions[sessionIndex];
    s.bActive = 1;
    s.users.clear();
    s.iRoomID = roomId;
    m_iCurrentSession = sessionIndex;
    // For the pre-game session, groups 0 and 1 are parted before the join is sent.
    if (sessionIndex == ChatRoom_c_iPreGameSession) {
        m_pClient->SendPartGroup(0);
        m_pClient->SendPartGroup(1);
    }
    return m_pClient->SendJoin(roomId, password != nullptr ? password : u"");
}

bool CChatRoom::PartRoom(int32_t sessionIndex) {
    if (sessionIndex < 0 || sessionIndex >= ChatRoom_c_iMaxSessions) {
        return Refused("iSessionIndex >= 0 && iSessionIndex < ChatRoom_c_iMaxSessions: "
                       "CChatRoom::PartRoom iSessionIndex=%d",
                       sessionIndex);
    }
    // The id is passed by value, so it survives LeaveSession clearing the session's field before
    // SendPart uses it.
    return PartRoomUsingID(m_Sessions[sessionIndex].iRoomID);
}

// Clears the local session first and then tells the server, without waiting for an answer. True
// means only that a session was running; the result of SendPart is not passed on. An id of -1 is
// reported but still handled.
bool CChatRoom::PartRoomUsingID(int32_t roomId) {
    if (roomId == -1) Report("ChatClient", "iRoomID != -1");
    if (!HasSession()) return false;
    int32_t session = -1;
    int32_t buddy = -1;
    // A room in the room list is a game or lobby room, even if a buddy is tied to the same id.
    if (FindRoomByID(roomId) != nullptr) {
        session = GameOrLobby(roomId);
    } else if (ChatRoomNeighbours.FindBuddyByChatRoomID(roomId, &buddy) &&
               ChatRoomNeighbours.BuddySessionIndex(buddy, &session) && session >= 0 &&
               session < ChatRoom_c_iBuddySessions) {
        // Unties the buddy from the room, so AddText queues later lines instead of sending them to
        // a room already left.
        ChatRoomNeighbours.SetBuddyChatRoomID(buddy, -1);
    } else {
        // Also overwrites an index out of range that the failed buddy look-up may have left in
        // session.
        session = GameOrLobby(roomId);
    }
    m_iCurrentSession = session;
    LeaveSession(session);
    if (m_pClient != nullptr) m_pClient->SendPart(roomId);
    return true;
}

// Takes the first inactive buddy session and marks it active at once, so the next call can't hand
// out the same one. Returns -1 when all are taken.
int32_t CChatRoom::OpenBuddySession() {
    for (int32_t i = 0; i < ChatRoom_c_iBuddySessions; ++i) {
        SChatSession& s = m_Sessions[i];
        if (s.bActive) continue;
        s.bActive = 1;
        s.users.clear();
        s.iNumLines = 0;
        return i;
    }
    return -1;
}

void CChatRoom::DeactivateSession(int32_t sessionIndex) {
    if (sessionIndex >= 0 && sessionIndex < ChatRoom_c_iMaxSessions) m_Sessions[sessionIndex].bActive = 0;
}

// Resets the count only; the array stays allocated for the next line.
void CChatRoom::ClearSessionLines(int32_t sessionIndex) {
    if (sessionIndex >= 0 && sessionIndex < ChatRoom_c_iMaxSessions) m_Sessions[sessionIndex].iNumLines = 0;
}

// ---- text

void CChatRoom::StoreLine(SChatSession& s, const char16_t* text, int32_t group) {
    // A full store drops its oldest line by moving the others down one place, so index 0 is the
    // oldest line and the newest comes last.
    if (s.iNumLines == ChatRoom_c_iMaxLines) {
        std::move(s.pLines.get() + 1, s.pLines.get() + ChatRoom_c_iMaxLines, s.pLines.get());
        --s.iNumLines;
    }
    SChatLine& line = s.pLines[s.iNumLines++];
    CopyText(line.szText, text, 255);
    // Filters the stored copy. AddText has already sent the text by then, so others receive it
    // unfiltered from here.
    ChatRoomNeighbours.FilterBadWords(line.szText);
    line.iGroup = group;
}

void CChatRoom::SendLine(int32_t roomId, const char16_t* text, int32_t group) {
    if (m_pClient == nullptr) return;
    // Group -1 means the whole room.
    if (group == -1)
        m_pClient->SendMessage(roomId, text);
    else
        m_pClient->SendMessageGroup(roomId, text, group);
}

// The one way into a session's text, for received lines, typed lines and notices. Incoming lines
// are only stored. Outgoing ones are first sent, queued or handed to instant messaging, and then
// stored as well, so the player sees the line in each case. localOnly matters only for outgoing
// lines.
void CChatRoom::AddText(int32_t sessionIndex, const char16_t* text, int32_t group, bool incoming, bool localOnly) {
    if (sessionIndex < 0 || sessionIndex >= ChatRoom_c_iMaxSessions || text == nullptr) {
        Report("ChatClient", "CChatRoom::AddText session index out of range");
        return;
    }
    if (!incoming && sessionIndex == ChatRoom_c_iIncomingSession) return;
    SChatSession& s = m_Sessions[sessionIndex];
    // Both arrays are created together, so testing pLines covers pPending too. ReleaseAssets frees
    // them, and the next line allocates them again.
    if (!s.pLines) {
        s.pLines = std::make_unique<SChatLine[]>(ChatRoom_c_iMaxLines);
        s.pPending = std::make_unique<SChatLine[]>(ChatRoom_c_iMaxPending);
    }
    if (incoming) {
        // The flag is taken before the line is stored, so it is true for the first line of an
        // empty session.
        ChatRoomNeighbours.BeforeIncomingLine(sessionIndex, s.iNumLines == 0);
    } else {
        ChatRoomNeighbours.BeforeOutgoingLine(sessionIndex);
        if (!localOnly) {
            int32_t buddy = -1, shown = -1, buddyRoom = -1;
            const bool buddyChat = sessionIndex < ChatRoom_c_iBuddySessions;
            const bool found = buddyChat && ChatRoomNeighbours.FindBuddyBySessionIndex(sessionIndex, &buddy);
            const bool hasRoom = found && ChatRoomNeighbours.BuddyChatRoomID(buddy, &buddyRoom) && buddyRoom > 0;
            // A shown buddy with status 0 gets an instant message even when a chat room exists, so
            // this test comes before the one for the room.
            if (buddyChat && ChatRoomNeighbours.BuddyChatWindowBuddy(&shown) &&
                ChatRoomNeighbours.BuddyStatus(shown) == 0) {
                // Sent to the buddy shown in the window, who is looked up apart from the buddy of
                // this session.
                ChatRoomNeighbours.SendInstantMessage(shown, text);
            } else if (buddyChat && !hasRoom) {
                if (found) ChatRoomNeighbours.QueueSendingChatNotification(buddy);
                // Update sends these lines once the room exists and someone else is in it. When
                // the queue is full, the line is stored for display but not queued.
                if (s.iNumPending < ChatRoom_c_iMaxPending) {
                    SChatLine& pending = s.pPending[s.iNumPending++];
                    CopyText(pending.szText, text, 255);
                    pending.iGroup = group;
                }
            } else {
                SendLine(buddyChat ? buddyRoom : s.iRoomID, text, group);
            }
        }
    }
    StoreLine(s, text, group);
    ChatRoomNeighbours.AfterLine(sessionIndex);
}

// Marked as incoming so that the notice is never sent to the server; group -2 sets it apart from
// room text, which uses -1.
void CChatRoom::Notice(int32_t sessionIndex, const std::u16string& text) {
    AddText(sessionIndex, text.c_str(), -2, true, true);
}

// ---- replies and notices

void CChatRoom::HandleCreateRoomResponse(int32_t roomId) {
    if (roomId == -1) Report("BuddyChat", "ChatNot: <CChatRoom::HandleCreateRoomResponse>: roomID = -1");
    if (m_iCurrentSession < 0 || m_iCurrentSession >= ChatRoom_c_iMaxSessions) return;
    // Replaces the -1 that CreateRoom left; RejoinAllRooms skips the session until then.
    m_Sessions[m_iCurrentSession].iRoomID = roomId;
    if (m_iCurrentSession == ChatRoom_c_iLobbySession) {
        ClearSessionLines(ChatRoom_c_iLobbySession);
        ChatRoomNeighbours.OnChatRoomCreated();
    }
}

// Adds a member to the session that the room maps to, for the player as well as for others. With
// own set, the result is the session index; otherwise it is 1 for a new user and 0 for one already
// listed. An unknown room id ends up in the lobby session through MapRoomID.
int32_t CChatRoom::HandleJoinRoomResponse(int32_t roomId, const char16_t* name, int32_t playerId, const char* country,
                                          const char* sponsored, const TeamNameAndID& team, bool own) {
    if (roomId == -1) Report("ChatClient", "iRoomID != -1");
    const int32_t session = MapRoomID(roomId);
    if (IsLocalPlayer(name) && session == ChatRoom_c_iLobbySession) {
        ClearSessionLines(ChatRoom_c_iLobbySession);
        ChatRoomNeighbours.OnChatRoomJoined();
        // The status needs the room's name, so it is left as it is when the room isn't in the
        // list.
        if (const SChatRoomInfo* room = FindRoomByID(roomId)) ChatRoomNeighbours.SetOwnStatus(4, room->szName);
    }
    std::vector<SChatUser>& users = m_Sessions[session].users;
    bool added = false;
    // A repeated join for a listed name changes nothing, not even the player id or the codes.
    if (std::none_of(users.begin(), users.end(), [name](const SChatUser& u) { return SameName(u.szName, name, 15); })) {
        SChatUser user;
        CopyText(user.szName, name, 15);
        user.uKey = ChatNameSortKey(user.szName);
        user.iPlayerID = playerId;
        CopyCode(user.szCountryCode, country);
        CopyCode(user.szSponsoredTeamCode, sponsored);
        user.team = team;
        // The name comes from outside, so its last unit is forced to zero before anyone reads it
        // as a string.
        user.team.szTeamName[23] = 0;
        InsertByKey(users, user);
        added = true;
    }
    return own ? session : int32_t(added);
}

// Finds the session by its stored room id and, unlike a join, has no fallback: an unknown room
// returns -1. With own set the result is the session index, otherwise 0.
int32_t CChatRoom::HandlePartRoomResponse(int32_t roomId, const char16_t* name, bool own) {
    if (roomId == -1) Report("ChatClient", "iRoomID != -1");
    const int32_t session = GetSessionIndexFromRoomID(roomId);
    if (session == -1) return -1;
    std::vector<SChatUser>& users = m_Sessions[session].users;
    // When the player leaves, the whole list goes, as no further changes to that room will be
    // followed; for others only the one name is removed.
    if (IsLocalPlayer(name)) {
        if (session == ChatRoom_c_iLobbySession) ChatRoomNeighbours.SetOwnStatus(2, u"");
        users.clear();
    } else {
        std::erase_if(users, [name](const SChatUser& u) { return SameName(u.szName, name, 15); });
    }
    return own ? session : 0;
}

// Room ids and active marks stay, so RejoinAllRooms can still ask for the same rooms.
void CChatRoom::ClearAllSessionUsers() {
    // Every session: a join answer can list members into one not yet marked
    // active, and a cleared list must not keep them.
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i) m_Sessions[i].users.clear();
}

void CChatRoom::RejoinAllRooms() {
    if (m_pClient == nullptr) return;
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i) {
        const SChatSession& s = m_Sessions[i];
        // An active session with id -1 has no room to rejoin yet, as its create is unanswered.
        if (s.bActive && s.iRoomID != -1) m_pClient->SendJoin(s.iRoomID, s.szPassword);
    }
}

// Drops lines from ignored senders, then stores the rest in the session of the buddy, game or
// lobby. The sender is known only from the text: in "[AB] Bob> hi" the bracket closes at 3, the
// name starts at 5 and '>' is at 8, which gives "Bob".
void CChatRoom::HandleIncomingMessage(int32_t roomId, const char16_t* text, int32_t group) {
    if (roomId == -1) Report("ChatClient", "iRoomID != -1");
    if (text == nullptr) return;
    // The sender as the text's prefix names it: "[team] name> ..." or "name> ...".
    const std::u16string line(text);
    std::u16string sender;
    size_t from = 0;
    bool named = true;
    if (!line.empty() && line[0] == u'[') {
        const size_t close = line.find(u']');
        // Without a closing bracket the start computed below is meaningless, so named keeps it
        // from being used. A line with no sender found skips the ignore check and is shown.
        if (close == std::u16string::npos) named = false;
        from = close + 2;
    }
    const size_t end = line.find(u'>');
    if (named && end != std::u16string::npos && end > from) sender = line.substr(from, end - from);
    if (!sender.empty() && ChatRoomNeighbours.IsIgnored(sender.c_str())) return;
    int32_t buddy = -1, session = -1;
    if (ChatRoomNeighbours.FindBuddyByChatRoomID(roomId, &buddy)) {
        // Done before the session check, so the buddy is marked unread even when no session can
        // take the line.
        ChatRoomNeighbours.SetBuddyUnread(buddy);
        if (!ChatRoomNeighbours.BuddySessionIndex(buddy, &session) || session < 0 ||
            session >= ChatRoom_c_iBuddySessions)
            return;
    } else {
        session = GameOrLobby(roomId);
    }
    AddText(session, text, group, true, false);
}

void CChatRoom::HandleError(int32_t code, int32_t roomId) {
    if (code < 0 || code >= eChatError_NumberOf) {
        Report("ChatClient", "eChatError >= 0 && eChatError < eChatError_NumberOf: CChatRoom::HandleError");
        return;
    }
    // The texts are looked up on first use if Localise hasn't run yet.
    if (m_apszTexts[0] == nullptr) Localise();
    ChatRoomNeighbours.QueueError(m_apszTexts[0], m_apszTexts[1 + code]);
    // A name already taken belongs to a create, whose session holds -1 and no real id to search
    // for, so the lobby is chosen directly.
    const int32_t session =
        code == eChatError_RoomNameExists ? ChatRoom_c_iLobbySession : GetSessionIndexFromRoomID(roomId);
    if (session >= 0) LeaveSession(session);
}

// Removes the user as a normal part does, then adds a notice. Only the lobby and pre-game sessions
// show one, and the same test stops the -1 of an unknown room from reaching AddText.
void CChatRoom::HandleKick(int32_t roomId, const char16_t* name, const char16_t* reason) {
    const int32_t session = GetSessionIndexFromRoomID(roomId);
    HandlePartRoomResponse(roomId, name, false);
    if (session != ChatRoom_c_iLobbySession && session != ChatRoom_c_iPreGameSession) return;
    const std::u16string why = reason != nullptr ? reason : u"";
    Notice(session, IsLocalPlayer(name) ? u"* You were kicked (Reason: " + why + u")"
                                        : u"* " + std::u16string(name) + u" was kicked (Reason: " + why + u")");
}

// Follows the same steps as HandleKick, with the wording of a ban.
void CChatRoom::HandleBan(int32_t roomId, const char16_t* name, const char16_t* reason) {
    const int32_t session = GetSessionIndexFromRoomID(roomId);
    HandlePartRoomResponse(roomId, name, false);
    if (session != ChatRoom_c_iLobbySession && session != ChatRoom_c_iPreGameSession) return;
    const std::u16string why = reason != nullptr ? reason : u"";
    Notice(session, IsLocalPlayer(name) ? u"* You were banned (Reason: " + why + u")"
                                        : u"* " + std::u16string(name) + u" was banned (Reason: " + why + u")");
}

void CChatRoom::HandleNickChange(const char16_t* oldName, const char16_t* newName) {
    if (oldName == nullptr || newName == nullptr) return;
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i) {
        SChatSession& s = m_Sessions[i];
        if (!s.bActive) continue;
        bool renamed = false;
        for (SChatUser& u : s.users) {
            if (!SameName(u.szName, oldName, 15)) continue;
            CopyText(u.szName, newName, 15);
            // The key derives from the name, so it has to change with it.
            u.uKey = ChatNameSortKey(u.szName);
            renamed = true;
        }
        if (renamed) Notice(i, u"* " + std::u16string(oldName) + u" is now known as " + std::u16string(newName));
        // Sorting waits until the loop over the users is done, because it moves the elements being
        // visited. Without it the next InsertByKey would search an unsorted list.
        SortByKey(s.users);
    }
    if (ChatRoomNeighbours.IsGamePeerConnected()) ChatRoomNeighbours.RenamePeer(oldName, newName);
}

void CChatRoom::HandleCountryCodeChange(const char16_t* name, const char* code) {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i)
        if (m_Sessions[i].bActive)
            for (SChatUser& u : m_Sessions[i].users)
                if (SameName(u.szName, name, 15)) CopyCode(u.szCountryCode, code);
}

void CChatRoom::HandleSponsoredTeamCodeChange(const char16_t* name, const char* code) {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i)
        if (m_Sessions[i].bActive)
            for (SChatUser& u : m_Sessions[i].users)
                if (SameName(u.szName, name, 15)) CopyCode(u.szSponsoredTeamCode, code);
}

// Replaces the whole record in each active session that lists the player, and terminates the name
// again as the join does.
void CChatRoom::HandleTeamNameAndIDChange(const char16_t* name, const TeamNameAndID& team) {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i)
        if (m_Sessions[i].bActive)
            for (SChatUser& u : m_Sessions[i].users)
                if (SameName(u.szName, name, 15)) {
                    u.team = team;
                    u.team.szTeamName[23] = 0;
                }
}

// Returns the lowest matching index and doesn't look at the active mark.
int32_t CChatRoom::GetSessionIndexFromRoomID(int32_t roomId) {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i)
        if (m_Sessions[i].iRoomID == roomId) return i;
    return -1;
}

// ---- the room list

bool CChatRoom::ReadRoomEntry(const uint8_t* stream, uint32_t length, uint32_t& at, SChatRoomInfo& out) const {
    // Reads little-endian units up to and including the zero. Text that runs past the stream, or
    // has no zero within the given units, fails. The 64-bit sum keeps the bounds check from
    // wrapping.
    auto text = [&](char16_t* buffer, uint32_t units) {
        for (uint32_t i = 0; i < units; ++i) {
            if (uint64_t(at) + 2 > length) return false;
            buffer[i] = char16_t(stream[at] | stream[at + 1] << 8);
            at += 2;
            if (buffer[i] == 0) return IsValidWideText(buffer, int(units));
        }
        return false;
    };
    // The fixed head is four bytes of id and two of user count. With two empty texts and the
    // private flag, the shortest entry is 6 + 2 + 2 + 1 = 11 bytes.
    if (uint64_t(at) + 6 > length) return false;
    out = SChatRoomInfo();
    out.iRoomID = int32_t(uint32_t(stream[at]) | uint32_t(stream[at + 1]) << 8 | uint32_t(stream[at + 2]) << 16 |
                          uint32_t(stream[at + 3]) << 24);
    out.iNumUsers = stream[at + 4] | stream[at + 5] << 8;
    at += 6;
    if (!text(out.szName, 32) || !text(out.szTopic, 128)) return false;
    // The texts may have used up the stream, so the flag byte needs its own check. On failure the
    // position stays part-way, which is why callers give up the whole list.
    if (at >= length) return false;
    out.bPrivate = stream[at++] != 0;
    out.uKey = ChatNameSortKey(out.szName);
    return true;
}

void CChatRoom::AddRoom(const SChatRoomInfo& room) { InsertByKey(m_Rooms, room); }

// Applies a full list or a run of changes to m_Rooms. The window id is stored only once the final
// count agrees; a damaged stream or a wrong count goes to EmptyRoomList, so a half-applied list is
// never announced.
void CChatRoom::HandleListRoomsResponse(int32_t result, int32_t windowId, int32_t numRooms, const uint8_t* stream,
                                        uint32_t length) {
    if (result < 0 || result >= eRoomListResult_NumberOf || windowId == -1) {
        char text[192];
        std::snprintf(text, sizeof text,
                      "eResult >= 0 && eResult < eRoomListResult_NumberOf && iWindowID != -1: "
                      "CChatRoom::HandleListRoomsResponse eResult=%d, iWindowID=%d, iNumRooms=%d",
                      result, windowId, numRooms);
        Report("ChatClient", text);
        return;
    }
    if (result == eRoomListResult_Unchanged) return;
    // With length 0 each bounds check fails before the null stream is read.
    if (stream == nullptr) length = 0;
    uint32_t at = 0;
    int64_t removals = 0;
    if (result == eRoomListResult_FullList) {
        EmptyRoomList();
        for (int32_t i = 0; i < numRooms; ++i) {
            SChatRoomInfo room;
            if (!ReadRoomEntry(stream, length, at, room)) return EmptyRoomList();
            AddRoom(room);
        }
    } else {
        for (;;) {
            if (at >= length) return EmptyRoomList();
            const uint8_t lead = stream[at++];
            // The low two bits choose the step: 0 adds a room, 1 updates one, 2 removes one and 3
            // ends the run. A stream that stops without a 3 is rejected above.
            const int op = lead & 3;
            if (op == 3) break;
            if (op == 0) {
                SChatRoomInfo room;
                if (!ReadRoomEntry(stream, length, at, room)) return EmptyRoomList();
                AddRoom(room);
                continue;
            }
            if (uint64_t(at) + 4 > length) return EmptyRoomList();
            const int32_t id = int32_t(uint32_t(stream[at]) | uint32_t(stream[at + 1]) << 8 |
                                       uint32_t(stream[at + 2]) << 16 | uint32_t(stream[at + 3]) << 24);
            at += 4;
            if (op == 1) {
                auto room = std::find_if(m_Rooms.begin(), m_Rooms.end(),
                                         [id](const SChatRoomInfo& r) { return r.iRoomID == id; });
                // A change to a room that isn't listed means the local list no longer matches the
                // one the changes were made for.
                if (room == m_Rooms.end()) return EmptyRoomList();
                // Bit 7 says that a user count follows: lead 0x81 is an update with two more bytes
                // after the id, 0x01 one without them.
                if (lead & 0x80) {
                    if (uint64_t(at) + 2 > length) return EmptyRoomList();
                    room->iNumUsers = stream[at] | stream[at + 1] << 8;
                    at += 2;
                }
            } else {
                const size_t before = m_Rooms.size();
                std::erase_if(m_Rooms, [id](const SChatRoomInfo& r) { return r.iRoomID == id; });
                // The room of the current session counts as removed even if it had no row in the
                // list; other unknown ids don't count.
                const bool current = m_iCurrentSession >= 0 && m_iCurrentSession < ChatRoom_c_iMaxSessions &&
                                     m_Sessions[m_iCurrentSession].iRoomID == id;
                if (m_Rooms.size() != before || current) ++removals;
            }
        }
    }
    // numRooms includes the rooms removed in this run: with numRooms 10 and two removals, 8 rows
    // must remain. For a full list removals is 0, so the sizes must be equal, and a negative
    // numRooms fails here.
    if (int64_t(m_Rooms.size()) == int64_t(numRooms) - removals) {
        m_iWindowID = windowId;
        ChatRoomNeighbours.OnRoomListArrived();
    } else {
        EmptyRoomList();
    }
}

// The pointer leads into m_Rooms and is good only until the list next changes.
const SChatRoomInfo* CChatRoom::FindRoomByID(int32_t roomId) const {
    for (const SChatRoomInfo& r : m_Rooms)
        if (r.iRoomID == roomId) return &r;
    return nullptr;
}

// Ignores case, so a typed name finds its user; returns -1 if no active session lists it.
int32_t CChatRoom::FindPlayerIDByName(const char16_t* name) const {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i)
        if (m_Sessions[i].bActive)
            for (const SChatUser& u : m_Sessions[i].users)
                if (SameNameNoCase(u.szName, name, 15)) return u.iPlayerID;
    return -1;
}

int32_t CChatRoom::GetNumMessagesInSession(int32_t s) {
    if (s >= 0 && s < ChatRoom_c_iMaxSessions) return m_Sessions[s].iNumLines;
    // Reported once per object, so repeated calls with a bad index don't flood the log; each of
    // them still returns 0.
    if (!m_bBadIndexReported) {
        m_bBadIndexReported = true;
        const std::string text = "<ChatRoom::GetNumTextLines> : iSessionIndex = " + std::to_string(s) +
                                 ", what = session index out of range";
        Report("Exception", text.c_str());
    }
    return 0;
}

// ---- per frame and lifetime

void CChatRoom::Update() {
    if (m_pClient == nullptr) return;
    for (int32_t i = 0; i < ChatRoom_c_iBuddySessions; ++i) {
        SChatSession& s = m_Sessions[i];
        // The player is one of the users, so two or more mean that the other side has joined.
        // Sending earlier would reach nobody.
        if (s.iNumPending == 0 || s.users.size() <= 1) continue;
        int32_t buddy = -1, room = -1;
        if (!ChatRoomNeighbours.FindBuddyBySessionIndex(i, &buddy) ||
            !ChatRoomNeighbours.BuddyChatRoomID(buddy, &room) || room <= 0)
            continue;
        // The waiting lines go out in the order they were typed, between one BeginBatch and its
        // EndBatch, which must stay paired.
        m_pClient->BeginBatch();
        for (int32_t p = 0; p < s.iNumPending; ++p) m_pClient->SendMessage(room, s.pPending[p].szText);
        m_pClient->EndBatch();
        s.iNumPending = 0;
    }
}

void CChatRoom::ReleaseAssets() {
    for (int32_t i = 0; i < ChatRoom_c_iMaxSessions; ++i) {
        m_Sessions[i].pLines.reset();
        m_Sessions[i].pPending.reset();
        // The counts go to zero with the arrays, otherwise Update and the readers of lines would
        // index freed storage.
        m_Sessions[i].iNumLines = 0;
        m_Sessions[i].iNumPending = 0;
    }
}

// Looks up all four texts anew on each call; HandleError calls it only while slot 0 is null.
void CChatRoom::Localise() {
    for (int i = 0; i < 4; ++i) m_apszTexts[i] = ChatRoomNeighbours.FindString(c_aszTextKeys[i]);
}
