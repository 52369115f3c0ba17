// The chat server: registrations of live master sessions, rooms and groups,
// the room list's windows, moderators' kicks and bans, and batches.
#include <algorithm>

#include "Core.h"

namespace TestServices {

namespace {

constexpr size_t c_uKeptWindows = 64;

// Only shortens; a text already within the limit is returned unchanged. Callers pass one less than
// a field's width to leave room for the terminator.
std::u16string Cut(std::u16string text, size_t units) {
    text.resize(std::min(text.size(), units));
    return text;
}

bool IsMember(const SChatRoom& room, int32_t session) {
    return std::find(room.members.begin(), room.members.end(), session) != room.members.end();
}

// A member as the room's user list carries it: name and terminator, then
// from 2 bytes past the terminator id, codes, team id and team name, so each
// entry takes 2 × the name's length + 66 bytes.
void UserEntry(CWriter& out, const SChatUser& u) {
    out.WideText(u.name).Zero(2).I32(u.iPlayerID).NarrowField(u.country, 3).NarrowField(u.sponsored, 3);
    out.I32(u.iTeamID).WideField(u.teamName, 24);
}

} // namespace

// Returns an empty string for a well-formed request and otherwise the reason for dropping it.
// OnChat calls this before anything else reads the request, so the handlers can rely on the
// lengths and terminators tested here.
std::string CServicesCore::ChatLengthError(const CReader& r) const {
    const size_t n = r.Length();
    if (n < 1) return "empty";
    auto exactly = [n](size_t want) { return n == want ? std::string() : "not " + std::to_string(want) + " bytes"; };
    // A text ending the request at `at`, of at most maxUnits units.
    auto text = [&r, n](size_t at, size_t maxUnits) {
        std::u16string t;
        if (n < at + 2 || (n - at) % 2 != 0) return std::string("length does not end a text");
        // Units before the terminator: an 18-byte request 237 has its text at 12, so (18 - 12) / 2
        // - 1 = 2. The terminator must be found at exactly that place, which also rules out an
        // earlier one.
        const size_t k = (n - at) / 2 - 1;
        if (k > maxUnits || r.WideTerminated(at, k + 1, t) != static_cast<int>(k))
            return std::string("text not ended where the length says");
        return std::string();
    };
    // A record with a 32-unit reason at `at`, sent 2 × (the reason + 1) longer.
    auto reasoned = [&r, n](size_t at, size_t record) {
        std::u16string t;
        const int k = r.WideTerminated(at, 32, t);
        if (k < 0) return std::string("reason not ended in its field");
        // The request is longer than its fixed record by the reason once more with its terminator:
        // for 244 with a 5-unit reason that is 80 + 2 × 6 = 92 bytes.
        const size_t want = record + 2 * (size_t(k) + 1);
        return n == want ? std::string() : "not " + std::to_string(want) + " bytes";
    };
    switch (r.U8(0)) {
    case 230: return exactly(76);
    case 231: return exactly(8);
    case 233: return exactly(360);
    case 234: return exactly(44);
    case 235: case 238: case 240: case 242: case 243: case 251: return exactly(12);
    case 237: return text(12, 255);
    case 241: return text(16, 255);
    case 244: return reasoned(16, 80);
    case 245: return reasoned(18, 84);
    case 246: return exactly(16);
    case 249: return n >= 2 ? std::string() : "shorter than its end";
    case 252: return exactly(60);
    default: return "no such request";
    }
}

void CServicesCore::OnChat(const SystemAddress& from, const uint8_t* data, uint32_t length, bool inBatch) {
    SServer& server = Server(EServer::Chat);
    const CReader r(data, length);
    // Recorded before any check, so malformed requests are kept as well. Entries of a batch are
    // not recorded again, because the whole packet already was.
    if (!inBatch) server.requests.push_back({Who(from, EServer::Chat), std::vector<uint8_t>(data, data + length)});
    std::string error = ChatLengthError(r);
    // Refusing nested batches keeps the recursion below one level deep.
    if (error.empty() && inBatch && data[0] == 249) error = "a batch inside a batch";
    if (!error.empty()) return Dropped(EServer::Chat, from, data, length, error);
    const uint8_t id = data[0];
    // An id listed as unanswered is ignored without a reply or a drop. For 249 that covers the
    // whole batch.
    if (server.unanswered.contains(id)) return;
    auto queued = server.queued.find(id);
    // A queued reply takes the place of the normal handling, so the request changes no state. Each
    // is used once, and when none is left the id is handled normally again.
    if (queued != server.queued.end() && !queued->second.empty()) {
        Send(EServer::Chat, from, queued->second.front());
        queued->second.pop_front();
        return;
    }
    if (id != 249) return ChatRequest(from, r);
    // Each entry is a length byte and then a complete request; a zero length or the end of the
    // packet stops the loop. With a 12-byte entry at 1, the next length byte is at 14. One length
    // byte allows at most 255, so request 233 with its 360 bytes cannot travel in a batch.
    for (size_t at = 1; at < length && data[at] != 0;) {
        const size_t entry = data[at];
        // Entries before the faulty one have already been carried out and stay in effect.
        if (at + 1 + entry > length) {
            Dropped(EServer::Chat, from, data, length, "batch entry at " + std::to_string(at) + " runs past the packet");
            return;
        }
        OnChat(from, data + at + 1, static_cast<uint32_t>(entry), true);
        at += 1 + entry;
    }
}

// Null when no user is registered on the link. The pointer leads into m_ChatUsers and must not be
// used after RemoveChatUser has erased that user.
SChatUser* CServicesCore::ChatUserOnLink(const SystemAddress& link) {
    for (auto& [session, user] : m_ChatUsers)
        if (user.link == link) return &user;
    return nullptr;
}

void CServicesCore::ToRoom(const SChatRoom& room, const std::vector<uint8_t>& bytes, int32_t exceptSession) {
    for (int32_t session : room.members)
        if (session != exceptSession)
            if (auto u = m_ChatUsers.find(session); u != m_ChatUsers.end()) Send(EServer::Chat, u->second.link, bytes);
}

void CServicesCore::ToRoomsOf(const SChatUser& user, const std::vector<uint8_t>& bytes) {
    // A set, so somebody who shares several rooms with the user gets the message once. The user is
    // included even when in no room.
    std::set<int32_t> sessions = {user.iSession};
    for (const auto& [id, room] : m_Rooms)
        if (IsMember(room, user.iSession)) sessions.insert(room.members.begin(), room.members.end());
    for (int32_t session : sessions)
        if (auto u = m_ChatUsers.find(session); u != m_ChatUsers.end()) Send(EServer::Chat, u->second.link, bytes);
}

void CServicesCore::ChatError(const SystemAddress& to, uint8_t code, int32_t roomId) {
    Send(EServer::Chat, to, CWriter(232).U8(code).Zero(2).I32(roomId).Take());
}

// Rooms without a name are left out of the list but can still be joined by id. The user count is
// capped to fit its 16-bit field.
RoomWindow CServicesCore::ListedRooms() const {
    RoomWindow out;
    for (const auto& [id, room] : m_Rooms)
        if (!room.name.empty())
            out[id] = {static_cast<uint16_t>(std::min<size_t>(room.members.size(), 65535)), room.name, room.topic,
                       !room.password.empty()};
    return out;
}

// Call after any change to rooms or members. A new window is numbered only when the visible list
// really differs, so clients that hold the current one can be told that nothing changed.
void CServicesCore::RoomsChanged() {
    RoomWindow now = ListedRooms();
    if (now == m_Windows[m_iWindow]) return;
    m_Windows[++m_iWindow] = std::move(now);
    while (m_Windows.size() > c_uKeptWindows) m_Windows.erase(m_Windows.begin());
}

// Answers in one of three forms: 2 when the client's window is current, 0 with the full list when
// its window is -1 or no longer kept, and 1 with only the differences from the window it holds.
std::vector<uint8_t> CServicesCore::RoomList(int32_t windowId) const {
    const RoomWindow& now = m_Windows.at(m_iWindow);
    auto entry = [](CWriter& out, int32_t id, const SListedRoom& room) {
        out.I32(id).U16(room.uUsers).WideText(room.name).WideText(room.topic).U8(room.bPrivate ? 1 : 0);
    };
    CWriter out(238);
    auto then = windowId == -1 ? m_Windows.end() : m_Windows.find(windowId);
    if (windowId == m_iWindow) {
        out.U8(2).Zero(2).I32(m_iWindow).U32(static_cast<uint32_t>(now.size()));
    } else if (then == m_Windows.end()) {
        out.U8(0).Zero(2).I32(m_iWindow).U32(static_cast<uint32_t>(now.size()));
        for (const auto& [id, room] : now) entry(out, id, room);
    } else {
        // Differences are tagged: 0 a new room in full, 0x81 a changed user count, 2 a removed
        // room, and 3 the end. Unchanged rooms write nothing.
        CWriter run;
        size_t removals = 0;
        for (const auto& [id, room] : now) {
            auto old = then->second.find(id);
            if (old == then->second.end()) {
                entry(run.U8(0), id, room);
            } else if (old->second.uUsers != room.uUsers) {
                run.U8(0x81).I32(id).U16(room.uUsers);
            }
        }
        for (const auto& [id, room] : then->second)
            if (!now.contains(id)) {
                run.U8(2).I32(id);
                ++removals;
            }
        run.U8(3);
        // The total covers rooms of both windows: with 4 shared, 1 new and 1 removed it is 5 + 1 =
        // 6, more than the tagged differences that follow.
        out.U8(1).Zero(2).I32(m_iWindow).U32(static_cast<uint32_t>(now.size() + removals)).Bytes(run.Data());
    }
    return out.Take();
}

void CServicesCore::LeaveRoom(SChatRoom& room, int32_t session, const std::vector<uint8_t>& notice) {
    // Sent before the member is removed, so the one who leaves receives it too. An empty notice
    // means the caller has already told the room.
    if (!notice.empty()) ToRoom(room, notice);
    std::erase(room.members, session);
    // The last member leaving deletes the room unless it came from a fixture, so callers must not
    // touch their reference to it afterwards.
    if (room.members.empty() && !room.bFromFixture) m_Rooms.erase(room.iID);
    RoomsChanged();
}

void CServicesCore::RemoveChatUser(int32_t session, bool tell) {
    auto it = m_ChatUsers.find(session);
    if (it == m_ChatUsers.end()) return;
    const SChatUser user = it->second;
    // The ids are collected first because LeaveRoom may erase a room, which would break a loop
    // running over m_Rooms.
    std::vector<int32_t> rooms;
    for (const auto& [id, room] : m_Rooms)
        if (IsMember(room, session)) rooms.push_back(id);
    for (int32_t id : rooms) {
        SChatRoom& room = m_Rooms[id];
        ToRoom(room, CWriter(235).Zero(3).I32(id).WideText(user.name).Take(), session);
        LeaveRoom(room, session, {});
    }
    if (tell) Send(EServer::Chat, user.link, {231});
    m_ChatUsers.erase(session);
}

// Expects the layout of request 234: room id at 8 and a 16-unit password at 12. ChatRequest also
// calls this for the creator of a new room.
void CServicesCore::JoinRoom(SChatUser& user, const CReader& r) {
    const int32_t roomId = r.I32(8);
    auto it = m_Rooms.find(roomId);
    // Code 0 stands for both an unknown room and a wrong password; code 2 is a ban that has not
    // yet run out. An expired ban stays in the map but no longer blocks.
    if (it == m_Rooms.end()) return ChatError(user.link, 0, roomId);
    SChatRoom& room = it->second;
    auto ban = room.bans.find(user.iPlayerID);
    if (ban != room.bans.end() && ban->second > Clock::now()) return ChatError(user.link, 2, roomId);
    if (!room.password.empty() && r.WideField(12, 16) != room.password) return ChatError(user.link, 0, roomId);
    const bool already = IsMember(room, user.iSession);
    // Must come before the user list is built, whose count of others is the member total less one.
    if (!already) room.members.push_back(user.iSession);
    CWriter own(234);
    own.Zero(3).I32(roomId).I32(user.iPlayerID).NarrowField(user.country, 3).NarrowField(user.sponsored, 3).Zero(2);
    own.I32(user.iTeamID).WideField(user.teamName, 24).WideField(user.name, 16);
    Send(EServer::Chat, user.link, own.Take());
    CWriter others(236);
    others.Zero(3).I32(roomId).U32(static_cast<uint32_t>(room.members.size() - 1));
    for (int32_t session : room.members)
        if (session != user.iSession) UserEntry(others, m_ChatUsers[session]);
    Send(EServer::Chat, user.link, others.Take());
    // A repeated join gets both answers again, but the others are not told of a second arrival.
    if (already) return;
    CWriter arrival(236);
    arrival.Zero(3).I32(roomId).U32(1);
    UserEntry(arrival, user);
    ToRoom(room, arrival.Take(), user.iSession);
    RoomsChanged();
}

void CServicesCore::ChatRequest(const SystemAddress& from, const CReader& r) {
    const uint8_t id = r.U8(0);
    auto drop = [&](const std::string& reason) { Dropped(EServer::Chat, from, r.Data(), uint32_t(r.Length()), reason); };
    if (id == 230) {
        const int32_t session = r.I32(8);
        auto live = m_Sessions.find(session);
        const SAccount* account = live != m_Sessions.end() ? AccountByID(live->second.iPlayerID) : nullptr;
        if (!account || r.I32(4) != 11) {
            Send(EServer::Chat, from, {230, 0});
            return;
        }
        // A link carries one user at a time: a different session registered on it is removed from
        // its rooms before the new one takes over.
        if (SChatUser* other = ChatUserOnLink(from); other && other->iSession != session)
            RemoveChatUser(other->iSession, false);
        // Has to be read before the next line, which creates the entry if it is absent. A known
        // session keeps its rooms and groups and only moves to the new link.
        const bool known = m_ChatUsers.contains(session);
        SChatUser& user = m_ChatUsers[session];
        const std::u16string oldName = user.name;
        user.iSession = session;
        user.link = from;
        user.name = account->VisibleName();
        user.iPlayerID = account->iPlayerID;
        user.country = r.NarrowField(18, 2);
        user.sponsored = r.NarrowField(21, 2);
        user.iTeamID = r.I32(24);
        user.teamName = Cut(r.WideField(28, 24), 23);
        Send(EServer::Chat, from, {230, 1});
        // Only a session that registers again under another name is announced, with the old name
        // so that clients can find the entry to change.
        if (known && oldName != user.name)
            ToRoomsOf(user, CWriter(239).U8(0).WideField(oldName, 16).WideField(user.name, 16).Take());
        return;
    }
    SChatUser* user = ChatUserOnLink(from);
    if (!user) return drop("the link is not registered");
    if (r.I32(4) != user->iSession) return drop("the session is not the link's");
    const int32_t roomId = r.I32(8);
    auto room = m_Rooms.find(roomId);
    // room may be the end iterator. The cases that use it test member or the iterator first, and
    // the others ignore this lookup.
    const bool member = room != m_Rooms.end() && IsMember(room->second, user->iSession);
    const SAccount* account = AccountByID(user->iPlayerID);
    switch (id) {
    // This erases the entry that user points to, so nothing may follow it.
    case 231: RemoveChatUser(user->iSession, false); return;
    case 233: {
        // Name, topic and password lie at 8, 72 and 328: 8 + 2 × 32 = 72, 72 + 2 × 128 = 328, and
        // 16 more units end the request at 360.
        const std::u16string name = Cut(r.WideField(8, 32), 31), topic = Cut(r.WideField(72, 128), 127);
        if (!IsRoomListText(name) || !IsRoomListText(topic)) {
            Send(EServer::Chat, from, CWriter(233).Zero(3).I32(-1).Take());
            return;
        }
        // Names are compared in lower case, so two rooms cannot differ by case alone. Rooms
        // without a name never clash.
        for (const auto& [other, existing] : m_Rooms)
            if (!name.empty() && Lower(existing.name) == Lower(name)) return ChatError(from, 1, -1);
        SChatRoom created;
        created.iID = m_iNextRoomID++;
        created.name = name;
        created.topic = topic;
        created.password = Cut(r.WideField(328, 16), 15);
        const int32_t newId = created.iID;
        m_Rooms[newId] = std::move(created);
        Send(EServer::Chat, from, CWriter(233).Zero(3).I32(newId).Take());
        // The creator is its room's first member.
        CWriter join(234);
        // Builds the 44 bytes of a join request. The password has to be in it because JoinRoom
        // checks the creator like anybody else.
        join.Zero(3).I32(user->iSession).I32(newId).WideField(m_Rooms[newId].password, 16);
        JoinRoom(*user, CReader(join.Data().data(), join.Size()));
        return;
    }
    case 234: return JoinRoom(*user, r);
    case 235:
        if (!member) return drop("not in that room");
        // The leaver gets this notice as well, which serves as the answer to the request.
        return LeaveRoom(room->second, user->iSession, CWriter(235).Zero(3).I32(roomId).WideText(user->name).Take());
    case 237: case 241: {
        if (!member) return drop("not in that room");
        std::u16string text;
        r.WideTerminated(id == 237 ? 12 : 16, 256, text);
        CWriter out(id);
        out.Zero(3).I32(user->iSession).I32(roomId);
        if (id == 241) out.I32(r.I32(12));
        out.WideText(text);
        if (id == 237) return ToRoom(room->second, out.Data(), user->iSession);
        // Groups belong to the user and not to a room, so a message reaches only those members of
        // this room who have added that group id.
        for (int32_t session : room->second.members)
            if (session != user->iSession && m_ChatUsers[session].groups.contains(r.I32(12)))
                Send(EServer::Chat, m_ChatUsers[session].link, out.Data());
        return;
    }
    case 238: Send(EServer::Chat, from, RoomList(r.I32(8))); return;
    case 240: case 251: {
        (id == 240 ? user->country : user->sponsored) = r.NarrowField(8, 2);
        return ToRoomsOf(*user, CWriter(id).U8(0).WideField(user->name, 16).NarrowField(r.NarrowField(8, 2), 3).Take());
    }
    case 252:
        user->iTeamID = r.I32(8);
        user->teamName = Cut(r.WideField(12, 24), 23);
        return ToRoomsOf(*user,
                         CWriter(252).U8(0).WideField(user->name, 16).Zero(2).I32(user->iTeamID)
                             .WideField(user->teamName, 24)
                             .Take());
    case 242: user->groups.insert(r.I32(8)); return;
    case 243: user->groups.erase(r.I32(8)); return;
    case 244: case 245: case 246: {
        // Moderator rights are read from the account on every request and not remembered from
        // registration.
        if (!account || !account->IsModerator()) return drop("not from a moderator");
        if (room == m_Rooms.end()) return drop("no such room");
        const int32_t target = r.I32(12);
        if (id == 246) {
            room->second.bans.erase(target);
            return;
        }
        const SAccount* victim = AccountByID(target);
        if (!victim) return drop("no such player");
        std::u16string reason;
        r.WideTerminated(id == 244 ? 16 : 18, 32, reason);
        // The ban is stored before the search for the player, so it also holds for somebody who is
        // not in the room. A value of 30 at offset 16 bans for 30 minutes from now.
        if (id == 245)
            room->second.bans[target] = Clock::now() + std::chrono::minutes(r.U16(16));
        int32_t victimSession = -1;
        for (int32_t session : room->second.members)
            if (m_ChatUsers[session].iPlayerID == target) victimSession = session;
        // For a kick an absent player is an error; a ban has already done its work.
        if (victimSession == -1) {
            if (id == 244) drop("the player is not in that room");
            return;
        }
        // LeaveRoom sends the notice before removing the player, so the victim also learns the
        // reason. It may delete the room, hence the return right after it.
        const std::u16string name = m_ChatUsers[victimSession].name;
        LeaveRoom(room->second, victimSession, CWriter(id).Zero(3).I32(roomId).WideField(name, 16).WideText(reason).Take());
        return;
    }
    default: return;
    }
}

} // namespace TestServices
