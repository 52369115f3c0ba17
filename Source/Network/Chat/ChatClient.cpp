/*
 * Speaks the chat server's packet protocol over one CServerConnection. Outgoing, the Send methods
 * build a CRecord and hand it to Submit, which sends it at once or adds it to an open batch;
 * incoming, HandlePacket checks the fields and passes them to the room interface. Initialize must
 * come first, as Submit sends nothing without a connection. Registration precedes the rooms: a
 * started session or an accepted connection leads to SendConnect, and the server's positive answer
 * makes the room interface rejoin its rooms within a batch.
 */
#include "Network/Chat/ChatClient.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "Application/Utilities/TextChecks.h"
#include "Network/Chat/ChatWire.h"

SChatClientNeighbours ChatClientNeighbours;

namespace {

constexpr const char* c_szCategory = "ChatClient";

// Requests and replies share these numbers, so JOIN_ROOM is both what SendJoin sends and what
// HandlePacket receives. JOIN_GROUP, PART_GROUP, UNBAN and BATCH have no case in HandlePacket and
// are ignored if they arrive.
enum : uint8_t {
    CHATSERVER_PACKETID_REGISTER_SESSION_ID = 230,
    CHATSERVER_PACKETID_REMOVE_PLAYER = 231,
    CHATSERVER_PACKETID_ERROR = 232,
    CHATSERVER_PACKETID_CREATE_ROOM = 233,
    CHATSERVER_PACKETID_JOIN_ROOM = 234,
    CHATSERVER_PACKETID_PART_ROOM = 235,
    CHATSERVER_PACKETID_ROOM_USERS = 236,
    CHATSERVER_PACKETID_MESSAGE = 237,
    CHATSERVER_PACKETID_LIST_ROOMS = 238,
    CHATSERVER_PACKETID_NICK_CHANGE = 239,
    CHATSERVER_PACKETID_COUNTRY_CODE_CHANGE = 240,
    CHATSERVER_PACKETID_MESSAGE_GROUP = 241,
    CHATSERVER_PACKETID_JOIN_GROUP = 242,
    CHATSERVER_PACKETID_PART_GROUP = 243,
    CHATSERVER_PACKETID_KICK = 244,
    CHATSERVER_PACKETID_BAN = 245,
    CHATSERVER_PACKETID_UNBAN = 246,
    CHATSERVER_PACKETID_BATCH = 249,
    CHATSERVER_PACKETID_SPONSORED_TEAM_CODE_CHANGE = 251,
    CHATSERVER_PACKETID_TEAM_NAME_AND_ID_CHANGE = 252,
};

// A record under construction: the id, padding to 4, then the fields.
class CRecord {
public:
    // The three zero bytes after the id put the first field at offset 4.
    explicit CRecord(uint8_t id) : m_Bytes{id, 0, 0, 0} {}
    CRecord& I32(int32_t v) {
        // Lowest byte first whatever the machine's own order: 258 goes out as 2, 1, 0, 0. The cast
        // to unsigned makes -1 four bytes of 255.
        for (int i = 0; i < 4; ++i) m_Bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    CRecord& U16(uint16_t v) {
        m_Bytes.push_back(uint8_t(v));
        m_Bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    CRecord& Zero(size_t n) {
        m_Bytes.insert(m_Bytes.end(), n, 0);
        return *this;
    }
    CRecord& Bytes(const uint8_t* data, size_t n) {
        m_Bytes.insert(m_Bytes.end(), data, data + n);
        return *this;
    }
    // At most units - 1 units and a terminator, the rest of the field zero.
    CRecord& WideField(const char16_t* text, size_t units) {
        // The field takes 2 * units bytes whatever the text, so later offsets stay fixed. With 16
        // units, a 3-unit text writes 6 bytes and 26 zeros; a 20-unit text is cut to 15 units and
        // one zero unit. Null gives an all-zero field.
        size_t i = 0;
        for (; text != nullptr && i + 1 < units && text[i] != 0; ++i) Unit(text[i]);
        return Zero(2 * (units - i));
    }
    // The text (at most maxUnits units) and its terminator, nothing after.
    CRecord& WideText(const char16_t* text, size_t maxUnits) {
        // Variable in size, so it has to be the last field of a record. Null writes just the
        // terminator.
        for (size_t i = 0; text != nullptr && i < maxUnits && text[i] != 0; ++i) Unit(text[i]);
        return Zero(2);
    }
    // A 3-byte code: at most 2 characters and a terminator.
    CRecord& Code(const char* code) {
        // The third byte is never written by the loop and stays the terminator. A null code
        // becomes three zeros.
        uint8_t field[3] = {};
        for (size_t i = 0; code != nullptr && i < 2 && code[i] != 0; ++i) field[i] = uint8_t(code[i]);
        return Bytes(field, 3);
    }
    // 52 bytes in all: 4 for the id and 48 for the 24-unit name.
    CRecord& Team(const TeamNameAndID& team) { return I32(team.iTeamID).WideField(team.szTeamName, 24); }
    // The pointer holds only until the next append, which may move the vector's storage.
    const uint8_t* Data() const { return m_Bytes.data(); }
    uint32_t Size() const { return uint32_t(m_Bytes.size()); }

private:
    void Unit(char16_t c) {
        m_Bytes.push_back(uint8_t(c));
        m_Bytes.push_back(uint8_t(c >> 8));
    }
    std::vector<uint8_t> m_Bytes;
};

// Counts the units before the terminator, stopping at maxUnits; null counts as 0.
size_t WideLength(const char16_t* text, size_t maxUnits) {
    size_t n = 0;
    while (text != nullptr && n < maxUnits && text[n] != 0) ++n;
    return n;
}

} // namespace

CChatClient::~CChatClient() = default;

bool CChatClient::Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoomInterface* room,
                             ISessionInterface* session) {
    return Initialize(std::move(peer), room, session, FsSystem.GetChatServerHostName(), FsSystem.GetChatServerPort());
}

bool CChatClient::Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoomInterface* room,
                             ISessionInterface* session, const char* host, uint16_t port) {
    // The connection is made once. A later Initialize gives it a new peer but keeps the host and
    // port of the first call. The packet handler captures this, so the client must stay at its
    // address while the connection lives.
    if (!m_pConnection) {
        m_pConnection = std::make_unique<CServerConnection>(
            ChatClient_c_uRedirectId, host != nullptr ? host : "", port,
            [this](Platform::Packet* packet) { HandlePacket(packet); }, "ChatClient");
    }
    m_pConnection->Init(std::move(peer));
    m_pChatRoomInterface = room;
    m_pSession = session;
    // When this fails, the connection and both interface pointers are already set; false only says
    // that no session events will come from this call.
    if (m_pSession == nullptr || !m_pSession->AddObserver(this)) {
        Report("add observer (in init) failed");
        return false;
    }
    return true;
}

void CChatClient::Report(const char* text) const { ChatClientNeighbours.ReportEvent(c_szCategory, text, 0); }

// Reports a failed condition and returns, so the caller carries on with its send.
void CChatClient::Assert(bool condition, const char* message) const {
    if (!condition) Report(message);
}

// Like Assert, this only reports. A request made without a session still goes to Submit, with the
// session id -1 that SessionOf gives.
void CChatClient::AssertSession(const char* name) const {
    if (m_pSession == nullptr || m_pSession->SessionID() == -1) {
        std::string text = std::string("m_pSession->SessionID() != -1: ") + name;
        Report(text.c_str());
    }
}

// Checks one bit of the level, not its size: 0x80 and 0x81 pass, 0x7F does not.
bool CChatClient::HasModeratorRight() const { return (ChatClientNeighbours.ModeratorLevel() & 0x80) != 0; }

void CChatClient::OnSessionEvent(int32_t event) {
    if (!m_pConnection) return;
    if (event == Session_c_iStarted) {
        // Resumed before registering. If the connection is not up yet, RegisterIfConnected does
        // nothing and HandlePacket registers when the server accepts the connection.
        m_pConnection->Resume();
        RegisterIfConnected();
    } else if (event == Session_c_iEnded) {
        // The transport delivers what was sent before a close with notice,
        // so the removal needs no wait on the main thread.
        SendRemovePlayer(m_pSession != nullptr ? m_pSession->GetLastSessionID() : -1);
        m_pConnection->Suspend();
    }
}

bool CChatClient::RegisterIfConnected() {
    if (!IsConnected()) return false;
    SendConnect();
    return true;
}

// Asks whether the connection has a local address, which says nothing about the server;
// IsConnected answers that.
bool CChatClient::HasPeer() const {
    return m_pConnection && m_pConnection->GetLocalAddress() != Platform::UNASSIGNED_SYSTEM_ADDRESS;
}

bool CChatClient::IsConnected() const { return m_pConnection && m_pConnection->IsConnected(); }

void CChatClient::Update() {
    if (m_pConnection) m_pConnection->Update();
}

void CChatClient::Shutdown() {
    if (m_pConnection) m_pConnection->Shutdown();
}

// Layout of a batch: the packet id, then for each record a length byte and its bytes, then a
// closing 0. Calling this while a batch is open discards what it had gathered.
void CChatClient::BeginBatch() {
    m_bBatching = 1;
    m_aBatchBuffer[0] = CHATSERVER_PACKETID_BATCH;
    m_iBatchLength = 1;
}

void CChatClient::EndBatch() {
    // Without an open batch this does nothing, so a stray call sends no packet.
    if (!m_bBatching) return;
    m_bBatching = 0;
    // The 0 stands where the next record's length would. Two 44-byte join records give 1 + 45 + 45
    // + 1 = 92 bytes.
    m_aBatchBuffer[m_iBatchLength++] = 0;
    if (m_pConnection) m_pConnection->Send(m_aBatchBuffer, uint32_t(m_iBatchLength));
}

// A record joins the batch only if its sender allows it and a batch is open; otherwise it is sent
// directly and may overtake records still waiting in the batch. For a batched record true means
// stored, since it leaves with EndBatch.
bool CChatClient::Submit(const uint8_t* data, uint32_t length, bool batched) {
    if (!m_pConnection) return false;
    if (!batched || !m_bBatching) return m_pConnection->Send(data, length);
    if (length > 255) {
        // Its length would not fit its byte: it goes alone between two batches.
        EndBatch();
        const bool sent = m_pConnection->Send(data, length);
        BeginBatch();
        return sent;
    }
    // A record refused here is not stored; the batch stays open with what it already holds.
    if (m_iBatchLength + int32_t(length) > ChatClient_c_iBatchLimit) return false;
    m_aBatchBuffer[m_iBatchLength] = uint8_t(length);
    std::memcpy(m_aBatchBuffer + m_iBatchLength + 1, data, length);
    m_iBatchLength += int32_t(length) + 1;
    return true;
}

namespace {
// Without a session interface the id is -1, the same value that stands for no session.
int32_t SessionOf(const ISessionInterface* session) { return session != nullptr ? session->SessionID() : -1; }
} // namespace

bool CChatClient::SendConnect() {
    AssertSession("CChatClient::SendConnect");
    uint8_t mac[6] = {};
    // Cleared again on failure, so that nothing the callback may have partly written is sent. The
    // team below is reset for the same reason.
    if (!ChatClientNeighbours.GetMac(mac)) std::memset(mac, 0, sizeof mac);
    TeamNameAndID team;
    if (!ChatClientNeighbours.PlayerTeam(&team)) team = TeamNameAndID();
    CRecord r(CHATSERVER_PACKETID_REGISTER_SESSION_ID);
    // The 6 address bytes start at 12 and the two 3-byte codes at 18 and 21, which puts the team
    // at 24 and makes the record 76 bytes.
    r.I32(ChatClient_c_iProtocolVersion).I32(SessionOf(m_pSession)).Bytes(mac, 6);
    r.Code(ChatClientNeighbours.CountryCode()).Code(ChatClientNeighbours.SponsoredTeamCode()).Team(team);
    return Submit(r.Data(), r.Size(), true);
}

bool CChatClient::SendRemovePlayer(int32_t sessionId) {
    // The id comes as an argument, unlike in the other senders, because this runs when the session
    // has ended. It is never batched, as the connection is suspended right after it.
    Assert(sessionId != -1, "iSessionID != -1");
    CRecord r(CHATSERVER_PACKETID_REMOVE_PLAYER);
    r.I32(sessionId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendCreate(const char16_t* name, const char16_t* topic, const char16_t* password) {
    AssertSession("CChatClient::SendCreate");
    CRecord r(CHATSERVER_PACKETID_CREATE_ROOM);
    r.I32(SessionOf(m_pSession)).WideField(name, 32).WideField(topic, 128).WideField(password, 16);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendJoin(int32_t roomId, const char16_t* password) {
    AssertSession("CChatClient::SendJoin");
    // The report does not stop the request; WideField turns a null password into an empty field.
    if (roomId == -1 || password == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "iRoomID != -1 && psPassword != NULL: CChatClient::SendJoin iRoomID = %d",
                      roomId);
        Report(text);
    }
    CRecord r(CHATSERVER_PACKETID_JOIN_ROOM);
    // A fixed 44 bytes, so a join always fits the length byte of a batch.
    r.I32(SessionOf(m_pSession)).I32(roomId).WideField(password, 16);
    return Submit(r.Data(), r.Size(), true);
}

bool CChatClient::SendPart(int32_t roomId) {
    AssertSession("CChatClient::SendPart");
    if (roomId == -1) Report("iRoomID != -1: CChatClient::SendPart iRoomID = -1");
    CRecord r(CHATSERVER_PACKETID_PART_ROOM);
    r.I32(SessionOf(m_pSession)).I32(roomId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendMessage(int32_t roomId, const char16_t* message) {
    AssertSession("CChatClient::SendMessage");
    if (roomId == -1 || message == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "iRoomID != -1 && psMessage != NULL: CChatClient::SendMessage iRoomID = %d",
                      roomId);
        Report(text);
    }
    CRecord r(CHATSERVER_PACKETID_MESSAGE);
    // The size follows the text: 12 bytes, 2 per unit and 2 for the terminator. Up to 120 units
    // make 254 bytes and can be batched; 121 units make 256, which Submit sends alone. Text after
    // 255 units is cut.
    r.I32(SessionOf(m_pSession)).I32(roomId).WideText(message, 255);
    return Submit(r.Data(), r.Size(), true);
}

bool CChatClient::SendListRooms(int32_t windowId) {
    AssertSession("CChatClient::SendListRooms");
    CRecord r(CHATSERVER_PACKETID_LIST_ROOMS);
    r.I32(SessionOf(m_pSession)).I32(windowId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendCountryCodeChange(const char* code) {
    AssertSession("CChatClient::SendCountryCodeChange");
    CRecord r(CHATSERVER_PACKETID_COUNTRY_CODE_CHANGE);
    // The session id, the 3-byte code and one zero fill the record up to 12 bytes.
    r.I32(SessionOf(m_pSession)).Code(code).Zero(1);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendMessageGroup(int32_t roomId, const char16_t* message, int32_t groupId) {
    AssertSession("CChatClient::SendMessageGroup");
    if (roomId == -1 || message == nullptr) {
        char text[112];
        std::snprintf(text, sizeof text,
                      "iRoomID != -1 && psMessage != NULL: CChatClient::SendMessageGroup iRoomID = %d, iGroupID = %d",
                      roomId, groupId);
        Report(text);
    }
    CRecord r(CHATSERVER_PACKETID_MESSAGE_GROUP);
    // The group id sits between room and text, so the text starts at 16 here and at 12 in a plain
    // message.
    r.I32(SessionOf(m_pSession)).I32(roomId).I32(groupId).WideText(message, 255);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendJoinGroup(int32_t groupId) {
    AssertSession("CChatClient::SendJoinGroup");
    CRecord r(CHATSERVER_PACKETID_JOIN_GROUP);
    r.I32(SessionOf(m_pSession)).I32(groupId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendPartGroup(int32_t groupId) {
    AssertSession("CChatClient::SendPartGroup");
    CRecord r(CHATSERVER_PACKETID_PART_GROUP);
    r.I32(SessionOf(m_pSession)).I32(groupId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendKick(int32_t roomId, int32_t playerId, const char16_t* reason) {
    AssertSession("CChatClient::SendKick");
    // Refused locally without the moderator bit or a positive player id, and nothing is sent.
    // SendBan and SendUnBan apply the same test.
    if (!HasModeratorRight() || playerId <= 0) return false;
    CRecord r(CHATSERVER_PACKETID_KICK);
    r.I32(SessionOf(m_pSession)).I32(roomId).I32(playerId).WideField(reason, 32);
    // After the fixed 64-byte reason comes a run of zeros as long as the reason with its
    // terminator. The limit of 31 matches the cut in WideField: a 5-unit reason adds 12 bytes, a
    // null one adds 2.
    r.Zero(2 * (WideLength(reason, 31) + 1));
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendBan(int32_t roomId, int32_t playerId, uint16_t minutes, const char16_t* reason) {
    AssertSession("CChatClient::SendBan");
    if (!HasModeratorRight() || playerId <= 0) return false;
    CRecord r(CHATSERVER_PACKETID_BAN);
    // The 2 bytes of minutes leave the reason at offset 18; it ends at 82, and the 2 zeros bring
    // the record to 84 before the variable run.
    r.I32(SessionOf(m_pSession)).I32(roomId).I32(playerId).U16(minutes).WideField(reason, 32).Zero(2);
    r.Zero(2 * (WideLength(reason, 31) + 1));
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendUnBan(int32_t roomId, int32_t playerId) {
    AssertSession("CChatClient::SendUnBan");
    if (!HasModeratorRight() || playerId <= 0) return false;
    CRecord r(CHATSERVER_PACKETID_UNBAN);
    r.I32(SessionOf(m_pSession)).I32(roomId).I32(playerId);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendSponsoredTeamCodeChange(const char* code) {
    AssertSession("CChatClient::SendSponsoredTeamCodeChange");
    CRecord r(CHATSERVER_PACKETID_SPONSORED_TEAM_CODE_CHANGE);
    r.I32(SessionOf(m_pSession)).Code(code).Zero(1);
    return Submit(r.Data(), r.Size(), false);
}

bool CChatClient::SendTeamNameAndIDChange(const TeamNameAndID& team) {
    AssertSession("CChatClient::SendTeamNameAndIDChange");
    CRecord r(CHATSERVER_PACKETID_TEAM_NAME_AND_ID_CHANGE);
    r.I32(SessionOf(m_pSession)).Team(team);
    return Submit(r.Data(), r.Size(), false);
}

// Walks entries of varying size: a name up to its terminator, then a fixed tail of 64 bytes. A
// 5-unit name at 12 has its tail at 24, and the next entry starts at 88. Users already handed over
// stay so when a later entry cannot be read, and a zero or negative count hands over none.
void CChatClient::HandleRoomUsers(const uint8_t* data, uint32_t length) {
    ChatWire::CReader r(data, length);
    int32_t roomId = 0, count = 0;
    if (!r.I32(4, roomId) || !r.I32(8, count)) return Report("CHATSERVER_PACKETID_ROOM_USERS too short");
    uint32_t at = 12;
    for (int32_t i = 0; i < count; ++i) {
        // The count comes from the server: the walk ends where the bytes
        // left cannot hold one more entry.
        char16_t name[16];
        int units = 0;
        if (!r.Text(at, 16, name, &units)) return;
        // The tail is counted from just past the name's terminator.
        const uint32_t tail = at + 2 * uint32_t(units + 1);
        ChatWire::SUserTail t;
        if (!r.UserTail(tail, t)) return;
        // The false marks a user from the room's list; the JOIN_ROOM packet passes true for the
        // same argument.
        m_pChatRoomInterface->HandleJoinRoomResponse(roomId, name, t.iPlayerID, t.szCountry, t.szSponsored, t.team,
                                                     false);
        at = tail + 64;
    }
}

void CChatClient::HandlePacket(Platform::Packet* packet) {
    if (!m_pConnection || packet == nullptr || packet->data == nullptr || packet->length == 0) return;
    // Without a room interface no packet is handled, not even the accepted connection, so the
    // cases below use the pointer unchecked.
    if (m_pChatRoomInterface == nullptr) return;
    const uint8_t* data = packet->data;
    const uint32_t length = packet->length;
    const uint8_t id = GetPacketIdentifier(packet);
    ChatWire::CReader r(data, length);
    auto tooShort = [this, id] {
        char text[64];
        std::snprintf(text, sizeof text, "packet %u dropped: too short or bad text", unsigned(id));
        Report(text);
    };
    switch (id) {
    case Platform::ID_CONNECTION_REQUEST_ACCEPTED:
        // Covers the session that started before the connection was up. The opposite order is
        // served by OnSessionEvent.
        if (m_pSession != nullptr && m_pSession->SessionID() != -1 && IsConnected()) SendConnect();
        return;
    case Platform::ID_DISCONNECTION_NOTIFICATION:
    // The users are dropped when the connection goes; the rooms are joined again only after a new
    // registration has been answered.
    case Platform::ID_CONNECTION_LOST: m_pChatRoomInterface->ClearAllSessionUsers(); return;
    case CHATSERVER_PACKETID_REGISTER_SESSION_ID: {
        uint8_t success = 0;
        if (!r.U8(1, success)) return tooShort();
        if (success == 0) {
            Report("CHATSERVER_PACKETID_REGISTER_SESSION_ID FAILED to add user!");
            m_pChatRoomInterface->ClearAllSessionUsers();
        } else if (m_pSession == nullptr || m_pSession->SessionID() == -1) {
            Report("CHATSERVER_PACKETID_REGISTER_SESSION_ID FAILED not logged in!");
        } else {
            // Every SendJoin made inside RejoinAllRooms is gathered and leaves with EndBatch. The
            // batch has to be closed here, or later joins and messages would wait in it unsent.
            BeginBatch();
            m_pChatRoomInterface->RejoinAllRooms();
            EndBatch();
        }
        return;
    }
    case CHATSERVER_PACKETID_REMOVE_PLAYER:
        Report("CHATSERVER_PACKETID_REMOVE_PLAYER");
        m_pChatRoomInterface->ClearAllSessionUsers();
        return;
    case CHATSERVER_PACKETID_ERROR: {
        uint8_t code = 0;
        int32_t roomId = 0;
        if (!r.U8(1, code) || !r.I32(4, roomId)) return tooShort();
        Report("received CHATSERVER_PACKETID_ERROR");
        m_pChatRoomInterface->HandleError(code, roomId);
        return;
    }
    case CHATSERVER_PACKETID_CREATE_ROOM: {
        int32_t roomId = 0;
        if (!r.I32(4, roomId)) return tooShort();
        m_pChatRoomInterface->HandleCreateRoomResponse(roomId);
        return;
    }
    case CHATSERVER_PACKETID_JOIN_ROOM: {
        int32_t roomId = 0, playerId = 0;
        char country[3], sponsored[3];
        TeamNameAndID team;
        char16_t name[16];
        // The team starts at 20 and takes 52 bytes, which puts the name at 72. Nothing reaches the
        // room interface unless every field could be read.
        if (!r.I32(4, roomId) || !r.I32(8, playerId) || !r.Code(12, country) || !r.Code(15, sponsored) ||
            !r.Team(20, team) || !r.Text(72, 16, name))
            return tooShort();
        m_pChatRoomInterface->HandleJoinRoomResponse(roomId, name, playerId, country, sponsored, team, true);
        return;
    }
    case CHATSERVER_PACKETID_PART_ROOM: {
        int32_t roomId = 0;
        char16_t name[16];
        if (!r.I32(4, roomId) || !r.Text(8, 16, name)) return tooShort();
        m_pChatRoomInterface->HandlePartRoomResponse(roomId, name, true);
        return;
    }
    case CHATSERVER_PACKETID_ROOM_USERS: HandleRoomUsers(data, length); return;
    case CHATSERVER_PACKETID_MESSAGE:
    case CHATSERVER_PACKETID_MESSAGE_GROUP: {
        int32_t roomId = 0, group = -1;
        char16_t text[256];
        const uint32_t at = id == CHATSERVER_PACKETID_MESSAGE ? 12 : 16;
        // The group is read only for a group message; a plain one passes on the initial -1.
        if (!r.I32(8, roomId) || (id == CHATSERVER_PACKETID_MESSAGE_GROUP && !r.I32(12, group)) ||
            !r.Text(at, 256, text))
            return tooShort();
        m_pChatRoomInterface->HandleIncomingMessage(roomId, text, group);
        return;
    }
    case CHATSERVER_PACKETID_LIST_ROOMS: {
        uint8_t result = 0;
        int32_t windowId = 0, count = 0;
        if (!r.U8(1, result) || !r.I32(4, windowId) || !r.I32(8, count)) return tooShort();
        // The room entries go on unparsed, with the count as the server stated it, so the receiver
        // must bound its walk by the length. The subtraction relies on the read at offset 8 having
        // succeeded, which needs 12 bytes.
        m_pChatRoomInterface->HandleListRoomsResponse(result, windowId, count, data + 12, length - 12);
        return;
    }
    case CHATSERVER_PACKETID_NICK_CHANGE: {
        char16_t oldName[16], newName[16];
        // These packets have their first name at 2, not 4. The 16 units take 32 bytes, so the
        // second name follows at 34.
        if (!r.Text(2, 16, oldName) || !r.Text(34, 16, newName)) return tooShort();
        m_pChatRoomInterface->HandleNickChange(oldName, newName);
        return;
    }
    case CHATSERVER_PACKETID_COUNTRY_CODE_CHANGE:
    case CHATSERVER_PACKETID_SPONSORED_TEAM_CODE_CHANGE: {
        char16_t name[16];
        char code[3];
        // Both code changes share one layout and differ only in the method that receives them.
        if (!r.Text(2, 16, name) || !r.Code(34, code)) return tooShort();
        if (id == CHATSERVER_PACKETID_COUNTRY_CODE_CHANGE)
            m_pChatRoomInterface->HandleCountryCodeChange(name, code);
        else
            m_pChatRoomInterface->HandleSponsoredTeamCodeChange(name, code);
        return;
    }
    case CHATSERVER_PACKETID_TEAM_NAME_AND_ID_CHANGE: {
        char16_t name[16];
        TeamNameAndID team;
        // The team is read from 36, although the name field ends at 34.
        if (!r.Text(2, 16, name) || !r.Team(36, team)) return tooShort();
        m_pChatRoomInterface->HandleTeamNameAndIDChange(name, team);
        return;
    }
    case CHATSERVER_PACKETID_KICK:
    case CHATSERVER_PACKETID_BAN: {
        int32_t roomId = 0;
        char16_t name[16], reason[256];
        // The name field runs from 8 to 40. The reason may have up to 256 units here, far more
        // than the 32-unit field that SendKick and SendBan write.
        if (!r.I32(4, roomId) || !r.Text(8, 16, name) || !r.Text(40, 256, reason)) return tooShort();
        if (id == CHATSERVER_PACKETID_KICK)
            m_pChatRoomInterface->HandleKick(roomId, name, reason);
        else
            m_pChatRoomInterface->HandleBan(roomId, name, reason);
        return;
    }
    // Unknown ids are dropped without a report, unlike known packets that are too short.
    default: return;
    }
}
