// The master server's numbered requests: each one's length checked against
// its layout before a field is read, then answered at the length the client
// accepts, from the world state.
#include <algorithm>
#include <ctime>

#include "Core.h"
#include "Messages.h"
#include "Shared/Utilities/Crc32.h"

namespace TestServices {

namespace {

// A log-in with another value at bytes 77-78 gets result 1, before its name or password is looked
// at.
constexpr uint16_t c_uProtocolVersion = 360;
constexpr size_t c_uMaxListed = 1024; // buddies or ignored players an account keeps
// The entries a search answer carries at most; further matches only change its result to 3.
constexpr size_t c_uMaxMatches = 20;
constexpr size_t c_uMaxItems = 2024;
constexpr size_t c_uMaxOffline = 255;

// Requests that carry the session at bytes 2-5 and need it to be the link's.
bool NeedsSession(uint8_t id) {
    return id == 136 || (id >= 141 && id <= 146) || (id >= 148 && id <= 157) || (id >= 160 && id <= 162) || id == 166 ||
           id == 167 || id == 170 || (id >= 172 && id <= 174) || (id >= 189 && id <= 191) || id == 225 ||
           (id >= 245 && id <= 247);
}

// The length of each fixed-length answer.
size_t AnswerLength(uint8_t id) {
    // The lengths hold for failures too: a refused request gets the full length with zeros behind
    // the result. Kinds whose length varies build their own answer on success and come here only
    // to refuse, mostly at the default of 3.
    switch (id) {
    case 138: return 4;
    case 142:
    case 156:
    case 161: return 7;
    case 144: return 11;
    case 153: return 98;
    case 167: return 10;
    case 170:
    case 189: return 7; // without entries
    case 174:
    case 247: return 12;
    case 190: return 51;
    case 191: return 126;
    case 225: return 181;
    default: return 3;
    }
}

// Byte 1 stays 0 here; OnMaster puts the request's sequence number there before sending.
std::vector<uint8_t> Answer(uint8_t id, uint8_t result) {
    std::vector<uint8_t> out(AnswerLength(id), 0);
    out[0] = id;
    out[2] = result;
    return out;
}

// Equal texts, compared in a time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b) {
    const size_t n = std::max(a.size(), b.size());
    // Starting from the size difference keeps a text apart from the same text with zero characters
    // appended, which the zero padding in the loop would make equal.
    unsigned diff = a.size() != b.size();
    for (size_t i = 0; i < n; ++i)
        diff |= unsigned(uint8_t(i < a.size() ? a[i] : 0) ^ uint8_t(i < b.size() ? b[i] : 0));
    return diff == 0;
}

// Lower case only, the form PasswordDigest produces, since log-in compares the digests character
// by character.
bool IsDigest(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A player name the server gives out: 1 to 15 letters, digits, '_', '-' or '.'.
bool IsValidName(const std::u16string& name) {
    return !name.empty() && name.size() <= 15 && std::all_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'-' || c == u'.';
    });
}

// Upper case only, unlike the country codes below; used for the sponsored-team code.
bool IsCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The client's country table writes its codes in lower case, the accounts'
// too.
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(),
                                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// An empty part is found in every text, so a search has to refuse an empty string before it comes
// here.
bool Contains(const std::u16string& text, const std::u16string& part) {
    return Lower(text).find(Lower(part)) != std::u16string::npos;
}

// A name from outside as a log line may show it.
std::string Printable(const std::u16string& name) {
    // Control characters become '?', so a name cannot break a log line in two.
    std::u16string safe = name;
    for (char16_t& c : safe)
        if (c < 32 || c == 127) c = u'?';
    return WideToUtf8(safe);
}

// The date in UTC as YYYY-MM-DD, ten characters and a terminator in a buffer of 16.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// Player ids in ascending order, of the accounts that exist.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    // Works on a copy, so the account's own list keeps its order. Ids without an account are left
    // out later, by `listed` in AccountRequest.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<SItem> SortedItems(std::vector<SItem> items) {
    // Stable, so items of equal id keep the order they were added in and repeated requests see the
    // same sequence.
    std::stable_sort(items.begin(), items.end(), [](const SItem& a, const SItem& b) { return a.iID < b.iID; });
    return items;
}

void AddItem(std::vector<SItem>& items, const SItem& item) {
    // At the limit the item is left out without a sign to the caller.
    if (items.size() < c_uMaxItems) items.push_back(item);
}

// True when the client's id list (count at `countAt`, ids from `idsAt`) is
// the first ids of ours, as many as its block carries.
bool SameIds(const CReader& r, size_t count, size_t idsAt, const std::vector<int32_t>& ours) {
    // A block carries 256 ids at most: for 300 of ours the client must send exactly 256, equal to
    // our first 256 in the same order. Both sides therefore need the same sorting. Reading the ids
    // relies on MasterLengthError having matched the request's length to its count.
    const size_t carried = std::min<size_t>(ours.size(), 256);
    if (count != carried) return false;
    for (size_t i = 0; i < count; ++i)
        if (r.I32(idsAt + 4 * i) != ours[i]) return false;
    return true;
}

} // namespace

// Returns an empty string for an accepted request, else the reason it is dropped. The handlers
// read at fixed offsets and count on this check, so a change to a request's layout has to be made
// here as well as in its handler.
std::string CServicesCore::MasterLengthError(const CReader& r) const {
    const size_t n = r.Length();
    if (n < 2) return "shorter than its id and sequence";
    const uint8_t id = r.U8(0);
    auto exactly = [n](size_t want) { return n == want ? std::string() : "not " + std::to_string(want) + " bytes"; };
    // A text of k units and its terminator at `at`, k at most maxUnits, and
    // `after` bytes behind it.
    auto text = [&r, n](size_t at, size_t after, size_t maxUnits) {
        std::u16string t;
        // The first test also keeps the subtractions below from wrapping around. For a name at
        // byte 6 with nothing behind it, 14 bytes give (14 - 6) / 2 - 1 = 3 units, and the
        // terminator must then be the fourth. 8 bytes are an empty text, which passes.
        if (n < at + 2 + after || (n - at - after) % 2 != 0) return std::string("length does not end a text");
        const size_t k = (n - at - after) / 2 - 1;
        if (k > maxUnits || r.WideTerminated(at, k + 1, t) != static_cast<int>(k))
            return std::string("text not ended where the length says");
        return std::string();
    };
    // Operations are told apart by the id and byte 2 together, and 0 means the pair is none. Byte
    // 2 is read only when the request has one.
    if (const size_t operation = OperationLength(id, n >= 3 ? r.U8(2) : 0); operation != 0) return exactly(operation);
    if (id == 249) return "no such operation";
    switch (id) {
    case 134: return exactly(792);
    case 136:
    case 143: return exactly(7);
    case 137: return exactly(228);
    case 138:
    case 141:
    case 170: return exactly(38);
    case 142:
    case 191: return exactly(9);
    case 144:
    case 162:
    case 166: return exactly(6);
    // The count is read only once the request is known to reach it; the whole length then follows
    // from it. A count of 4 needs 11 bytes.
    case 145: return n >= 7 ? exactly(7 + size_t(r.U8(6))) : "shorter than its count";
    case 146: return exactly(108);
    // The text runs from byte 10 and 32 more bytes follow it; AccountRequest works out the text's
    // size from the same numbers.
    case 148: return text(10, 32, 255);
    case 149: return n >= 12 ? exactly(12 + 4 * size_t(r.U16(6))) : "shorter than its count";
    case 150:
    case 156: return text(6, 0, 15);
    case 151: return exactly(11);
    case 152:
    case 153:
    case 154:
    case 157:
    case 161:
    case 174:
    case 176:
    case 177:
    case 181:
    case 185:
    case 190:
    case 225:
    case 245:
    case 247: return exactly(10);
    case 155: return n >= 11 ? exactly(11 + 4 * size_t(r.U8(6))) : "shorter than its count";
    case 160: return text(10, 0, 255);
    case 167: return exactly(20);
    case 172: return n >= 8 ? exactly(8 + 4 * size_t(r.U16(6))) : "shorter than its count";
    case 173:
    case 246: return exactly(8);
    case 175: return exactly(155);
    case 178: return exactly(56);
    case 179: return exactly(42);
    case 180: return exactly(15);
    case 182: return exactly(14);
    case 183: return exactly(36);
    case 184: return exactly(12);
    case 186: return n >= 12 ? exactly(12 + size_t(r.U16(10))) : "shorter than its count";
    case 189: return exactly(59);
    case 207: {
        if (n < 10) return "shorter than its count";
        // The text's length in bytes, its terminator included. For 6 the request must have 16
        // bytes, and the text check then expects two units and a terminator.
        const size_t b = r.U16(8);
        if (b < 2 || b % 2 != 0 || b > 512) return "text length not 1 to 256 units";
        std::string e = exactly(10 + b);
        return e.empty() ? text(10, 0, 255) : e;
    }
    case 222: return exactly(16);
    default: return "no such request";
    }
}

// Takes one request through recording, length check, answer and sending. The record is made first,
// so a request that is dropped or left unanswered is kept too.
void CServicesCore::OnMaster(const SystemAddress& from, const uint8_t* data, uint32_t length) {
    SServer& server = Server(EServer::Master);
    const CReader r(data, length);
    server.requests.push_back({Who(from, EServer::Master), std::vector<uint8_t>(data, data + length)});
    // An index into the records, used again after the handler has run.
    const size_t recorded = server.requests.size() - 1;
    const std::string error = MasterLengthError(r);
    if (!error.empty()) return Dropped(EServer::Master, from, data, length, error);
    const uint8_t id = data[0];
    // Stops before the handler, so an id set to stay unanswered changes nothing in the world
    // either.
    if (server.unanswered.contains(id)) return;
    std::vector<uint8_t> answer;
    auto queued = server.queued.find(id);
    if (queued != server.queued.end() && !queued->second.empty()) {
        // A queued answer takes the handler's place for one request: it is sent in the handler's
        // stead and the world stays as it was. Queued answers are used up in order, then the
        // handler takes over again.
        answer = std::move(queued->second.front());
        queued->second.pop_front();
        if (answer.size() >= 2) answer[0] = id;
    } else {
        answer = MasterAnswer(from, r);
        // When the request was recorded the link had not yet logged in, so the account is looked
        // up again now.
        if (id == 134) server.requests[recorded].account = Who(from, EServer::Master);
    }
    // An empty answer means that nothing is to be sent here, because the handler has already sent
    // its own or the request has none.
    if (answer.size() < 2) return;
    // The client's sequence number goes back in every answer, queued ones included.
    answer[1] = data[1];
    Send(EServer::Master, from, answer);
}

// The order of the tests matters: requests that work without a session come first, and what is
// left goes through the session check to AccountRequest.
std::vector<uint8_t> CServicesCore::MasterAnswer(const SystemAddress& from, const CReader& r) {
    const uint8_t id = r.U8(0);
    if (id == 134) return LogIn(from, r);
    if (OperationLength(id, r.Length() >= 3 ? r.U8(2) : 0) != 0) return OperationAnswer(from, r);
    if (id >= 175 && id <= 186) return GameAreaRequest(from, r);
    if (id == 207 || id == 222) return GameAreaRequest(from, r);
    if (id == 137) {
        const std::u16string name = r.WideField(2, 16);
        const std::string digest = r.NarrowField(34, 33);
        // The checks run from the name's form over bad words and names in use to the digest, and
        // the first that fails decides the result. Nothing is stored until all have passed.
        if (!IsValidName(name)) return Answer(id, 5);
        for (const std::u16string& bad : m_Fixture.badWords)
            if (Contains(name, bad)) return Answer(id, 3);
        if (AccountByName(name)) return Answer(id, 2);
        if (!IsDigest(digest)) return Answer(id, 6);
        SAccount a;
        a.name = name;
        a.passwordDigest = digest;
        // The new id is one above the highest in use, or 1 when there are no accounts.
        for (const SAccount& other : m_Fixture.accounts) a.iPlayerID = std::max(a.iPlayerID, other.iPlayerID);
        ++a.iPlayerID;
        m_AccountStates[a.iPlayerID];
        // Appending can move the accounts in memory, so a pointer or reference to one taken
        // earlier must not be used after this.
        m_Fixture.accounts.push_back(std::move(a));
        return Answer(id, 0);
    }
    if (id == 138) {
        const std::string user = r.NarrowField(2, 12), key = r.NarrowField(14, 24);
        for (const SAccount& a : m_Fixture.accounts)
            if (!user.empty() && a.platformUser == user && SameSecret(a.platformKey, key)) {
                std::vector<uint8_t> out = Answer(id, 0);
                // Tells the client whether the account has a name to show.
                out[3] = a.VisibleName().empty() ? 0 : 1;
                return out;
            }
        return Answer(id, 1);
    }
    SSession* session = SessionOnLink(from);
    SAccount* me = session ? AccountByID(session->iPlayerID) : nullptr;
    // The link must have a session, its account must exist and the id in the request must be that
    // session's. An id taken from another link's session is refused.
    if (NeedsSession(id) && (!me || r.I32(2) != session->iID)) {
        // Not logged in on this link.
        return Answer(id, id == 225 ? 27 : 0);
    }
    // Both pointers are set here only because each id that passes the length check is either
    // handled above or listed in NeedsSession. A new request kind has to go into one of the two,
    // or this dereferences null for a link that is not logged in.
    return AccountRequest(*me, *session, r);
}

// Finds the account by name and digest or, when the name is empty, by platform user and key. It
// then settles which session the link gets and writes the long reply. Refusals get the short
// answer, but they are logged as events too.
std::vector<uint8_t> CServicesCore::LogIn(const SystemAddress& from, const CReader& r) {
    const std::u16string name = r.WideField(2, 16);
    const std::string digest = r.NarrowField(34, 33);
    // The session the client had before, or -1; naming it lets the client resume it instead of
    // being refused as logged in elsewhere.
    const int32_t previous = r.I32(73);
    const std::string user = r.NarrowField(79, 12), key = r.NarrowField(91, 24);
    SAccount* a = nullptr;
    if (!name.empty()) {
        a = AccountByName(name);
    } else if (!user.empty()) {
        for (SAccount& candidate : m_Fixture.accounts)
            if (candidate.platformUser == user && SameSecret(candidate.platformKey, key)) a = &candidate;
    }
    uint8_t result = 0;
    int32_t sessionId = -1;
    // The first test that applies decides: version, unknown account, password, ban, then the
    // result a test forces. The password is compared only for a log-in by name, since the platform
    // search above has already compared the key.
    if (r.U16(77) != c_uProtocolVersion)
        result = 1;
    else if (!a)
        result = 3;
    else if (!name.empty() && !SameSecret(a->passwordDigest, digest))
        result = 17;
    else if (a->bBanned)
        result = 5;
    else if (a->uForcedResult != 0)
        result = a->uForcedResult;
    else {
        // Three cases for an account that still has a session. If the client names it, it is
        // resumed with its id and the result is 18. If it lives on another link, the log-in is
        // refused with 2. Otherwise it is ended and a new one made.
        SSession* held = LiveSessionOf(a->iPlayerID);
        if (held && previous != -1 && held->iID == previous) {
            result = 18;
        } else if (held && held->bLinkLive && held->link != from) {
            result = 2;
        } else {
            if (held) EndSession(held->iID, "replaced");
            // The ended session must not be touched again; null also makes the code below create a
            // new one.
            held = nullptr;
        }
        if (result != 2) {
            // A link carries one session, so one that another account left on it ends here. The
            // resumed session itself is spared.
            if (SSession* other = SessionOnLink(from); other && other != held) EndSession(other->iID, "replaced");
            if (!held) {
                SSession s;
                s.iID = NewSessionID();
                s.iPlayerID = a->iPlayerID;
                // Points at the stored session, not at the local, so the link set below reaches
                // the table.
                held = &(m_Sessions[s.iID] = s);
            }
            // Needed for a resumed session too, which may return from a different address.
            held->link = from;
            held->bLinkLive = true;
            sessionId = held->iID;
            SAccountState& state = State(*a);
            state.iStatus = 2;
            state.location.clear();
            // Comes after the link and the state are set, because the message is built from them.
            StatusToBuddies(*a);
        }
    }
    // The account's own name if one was found, else what the client sent, with control characters
    // replaced.
    const std::string shown = a              ? WideToUtf8(a->name)
                              : name.empty() ? "platform user " + Printable(std::u16string(user.begin(), user.end()))
                                             : Printable(name);
    Event(EEvent::LogIn, shown, result, "login " + shown + " result " + std::to_string(result));
    // Only these results get the long reply, and with each of them the account is known. 8 can
    // come only from a forced result; the session id then stays -1, as no session was made.
    if (result != 0 && result != 18 && result != 8) return Answer(134, result);

    const SAccountState& state = State(*a);
    const STeam* team = TeamByID(a->iTeamID);
    const SAccount* owner = team ? AccountByID(team->iOwnerID) : nullptr;
    const STeam* sponsored = nullptr;
    // The first team with the account's code counts. The test for an empty code keeps an account
    // without one from matching teams without one.
    for (const STeam& t : m_Fixture.teams)
        if (!a->sponsored.empty() && t.sponsored == a->sponsored && !sponsored) sponsored = &t;
    const SAccount* sponsoredOwner = sponsored ? AccountByID(sponsored->iOwnerID) : nullptr;
    CWriter w(134);
    // The fields follow each other without tags, so their order and widths are the layout: one
    // added or resized shifts everything behind it. The 0 is the sequence byte, set by OnMaster.
    w.U8(0).U8(result).I32(sessionId).I32(a->iPlayerID).U8(0);
    // Training in the low seven bits and the certificate on top: 100 with a certificate goes out
    // as 0xE4. Request 143 unpacks the same byte.
    w.U8((a->uTraining & 0x7F) | (a->bCertificate ? 0x80 : 0)).Zero(6);
    // Choosing a display name ends this by itself; the flag need not be cleared.
    const bool unnamed = a->bUnnamed && a->displayName.empty();
    w.WideField(unnamed ? u"" : a->VisibleName(), 16).NarrowField("", 256).U8(a->uModerator).U32(from.uAddress);
    w.Zero(52 + 28).NarrowField("", 32); // server block, address list, distributor
    // Port 0 means there is no such server, and its host then goes out empty.
    w.NarrowField(m_uGameServerPort ? m_GameServerHost : "", 64).U16(m_uGameServerPort);
    w.NarrowField(m_uAdDatabasePort ? m_AdDatabaseHost : "", 64).U16(m_uAdDatabasePort);
    w.U8(m_uAdDatabasePort ? 1 : 0);
    w.I32(a->iPremiumDays).U8(a->bPermanent ? 1 : 0);
    // A copy, so that clearing the name leaves the account as it is. With the display name already
    // empty, the copy's VisibleName is empty as well.
    SAccount record = *a;
    if (unnamed) record.name.clear();
    Messages::PlayerInfo(w, record);
    Messages::TeamInfo(w, team, owner ? owner->VisibleName() : u"");
    Messages::TeamExtras(w, team);
    Messages::Kit(w, team);
    Messages::TeamInfo(w, sponsored, sponsoredOwner ? sponsoredOwner->VisibleName() : u"", a->sponsored);
    Messages::TeamExtras(w, sponsored);
    w.Zero(4).U8(0).NarrowField("", 256).NarrowField("", 256);
    w.I32(a->iRegion).I32(a->iLogIns).U8(a->uUpload).Zero(4);
    // The 16 bytes the player last stored with request 145.
    w.Bytes(state.playerData.data(), 16);
    return w.Take();
}

// Tells those who list this account as a buddy, not those it lists itself; the two can differ. An
// account that is offline goes out with status 0 and no location, whatever its state still holds.
void CServicesCore::StatusToBuddies(const SAccount& a) {
    const bool online = IsOnline(a.iPlayerID);
    const SAccountState& state = State(a);
    const std::vector<uint8_t> push =
        Messages::BuddyStatus(a.iPlayerID, online ? state.iStatus : 0, online ? state.location : u"");
    for (const SAccount& other : m_Fixture.accounts)
        if (std::find(other.buddies.begin(), other.buddies.end(), a.iPlayerID) != other.buddies.end())
            PushTo(other.iPlayerID, push);
}

void CServicesCore::BuddyEventTo(SAccount& to, const SBuddyEvent& event) {
    // An event that cannot be pushed now waits in the account's state until request 162 fetches
    // it.
    if (!PushTo(to.iPlayerID, Messages::BuddyEvent(event))) State(to).pendingEvents.push_back(event);
}

void CServicesCore::DeliverInstantMessage(const SAccount& from, SAccount& to, const std::u16string& text) {
    std::u16string line = from.VisibleName() + u"> " + text;
    // The limit of 255 units includes the sender's name and the "> ": a sender named Ann leaves
    // 250 for the text, and the rest is cut.
    line.resize(std::min<size_t>(line.size(), 255));
    SNotification n;
    // The number is used up whether the message is pushed or stored. For a stored one it is the id
    // by which request 161 deletes it.
    n.iMessageID = m_iNextMessageID++;
    n.text = line;
    if (PushTo(to.iPlayerID, Messages::Notification(n))) return;
    // Kept only when the push failed, with the line as already cut. Beyond 255 waiting messages a
    // new one is not kept.
    if (to.offline.size() < c_uMaxOffline) to.offline.push_back({n.iMessageID, from.iPlayerID, 0, Today(), line});
}

namespace {

// The buddy-list record of an account: name, id, status, location, country,
// team id and name, sponsored-team code, each text up to its terminator.
void ListRecord(CWriter& out, const SAccount& a, int8_t status, const std::u16string& location, const STeam* team) {
    // Variable in length, so the client has to read the records in sequence. Without a team the id
    // is -1 and the name empty.
    out.WideText(a.VisibleName()).I32(a.iPlayerID).U8(static_cast<uint8_t>(status)).WideText(location);
    out.NarrowText(a.country).I32(team ? team->iID : -1).WideText(team ? team->name : u"").NarrowText(a.sponsored);
}

} // namespace

// Handles the requests of a logged-in account, one case per id or pair of like ids. The caller has
// checked the length and the session. The return value is the whole answer, or empty when OnMaster
// is to send none.
std::vector<uint8_t> CServicesCore::AccountRequest(SAccount& me, SSession& session, const CReader& r) {
    const uint8_t id = r.U8(0);
    SAccountState& myState = State(me);
    // The state keeps its last status after a log-off, so being online is tested first.
    auto status = [this](const SAccount& a) -> int8_t {
        return IsOnline(a.iPlayerID) ? static_cast<int8_t>(State(a).iStatus) : 0;
    };
    auto location = [this](const SAccount& a) { return IsOnline(a.iPlayerID) ? State(a).location : u""; };
    // The accounts behind the ids, by ascending id, with ids that have no account skipped. The
    // order is part of the protocol: SameIds compares position by position.
    auto listed = [this](const std::vector<int32_t>& ids) {
        std::vector<SAccount*> out;
        for (int32_t pid : Sorted(ids))
            if (SAccount* a = AccountByID(pid)) out.push_back(a);
        return out;
    };
    switch (id) {
    // `session` must not be used once it has ended; the answer needs only the id.
    case 136: EndSession(session.iID, "request"); return Answer(id, 1);
    case 141: {
        const std::u16string name = r.WideField(6, 16);
        if (!IsValidName(name)) return Answer(id, 4);
        for (const std::u16string& bad : m_Fixture.badWords)
            if (Contains(name, bad)) return Answer(id, 3);
        const SAccount* holder = AccountByName(name);
        // Finding the account itself is no clash, so a player may choose the name it already goes
        // by.
        if (holder && holder != &me) return Answer(id, 2);
        me.displayName = name;
        return Answer(id, 1);
    }
    case 142: {
        const std::string code = r.NarrowField(6, 3);
        if (!IsCountryCode(code)) return Answer(id, 3);
        me.country = code;
        std::vector<uint8_t> out = Answer(id, 1);
        // The region, low byte first: 258 goes out as 02 01 00 00. A refusal leaves these four
        // bytes 0.
        for (int i = 0; i < 4; ++i) out[3 + i] = static_cast<uint8_t>(uint32_t(me.iRegion) >> (8 * i));
        return out;
    }
    case 143:
        me.uTraining = r.U8(6) & 0x7F;
        me.bCertificate = (r.U8(6) & 0x80) != 0;
        return Answer(id, 1);
    case 144: return Answer(id, 1); // both statistics 0
    case 145: {
        const size_t n = std::min<size_t>(r.U8(6), 16);
        // Cleared first, so a shorter block leaves nothing of the one before it. Bytes past the
        // sixteenth are accepted by the length check but ignored.
        std::fill(myState.playerData.begin(), myState.playerData.end(), 0);
        for (size_t i = 0; i < n; ++i) myState.playerData[i] = r.U8(7 + i);
        return Answer(id, 1);
    }
    case 146: {
        // Besides the moderator right, the request must carry the sender's own player id. The
        // results then tell apart an unknown target, the moderator itself and another moderator.
        if (!me.IsModerator() || r.I32(6) != me.iPlayerID) return Answer(id, 2);
        SAccount* target = AccountByName(r.WideField(10, 16));
        if (!target) return Answer(id, 5);
        if (target == &me) return Answer(id, 3);
        if (target->IsModerator()) return Answer(id, 4);
        target->bBanned = true;
        // The ban is pushed while the target's session still stands; ending it first would leave
        // no link to tell it on.
        PushTo(target->iPlayerID, Messages::Ban(r.U16(42)));
        if (SSession* s = LiveSessionOf(target->iPlayerID)) EndSession(s->iID, "banned");
        return Answer(id, 1);
    }
    case 148: {
        myState.iStatus = r.I32(6);
        // 44 is the 10 bytes before the text, the 32 behind it and the 2 of the terminator. A
        // request of 50 bytes has (50 - 44) / 2 + 1 = 4 units, three and the terminator.
        r.WideTerminated(10, (r.Length() - 44) / 2 + 1, myState.location);
        StatusToBuddies(me);
        return Answer(id, 1);
    }
    case 149:
    case 155: {
        // The buddy and ignore lists share one scheme: the client sends the ids it holds and a
        // checksum of their names, and gets full records only when either differs. The buddy
        // request has a 16-bit count and the ignore request an 8-bit one, which moves the checksum
        // and the ids by one byte.
        const bool buddies = id == 149;
        const std::vector<SAccount*> ours = listed(buddies ? me.buddies : me.ignored);
        std::vector<int32_t> ids;
        std::vector<uint8_t> names;
        for (const SAccount* a : ours) {
            ids.push_back(a->iPlayerID);
            CWriter name;
            name.WideText(a->VisibleName());
            names.insert(names.end(), name.Data().begin(), name.Data().end());
        }
        // Runs over the visible names in id order, so a changed name is noticed even when the ids
        // are the same.
        const uint32_t crc = CCrc32::Calculate(names.data(), static_cast<int32_t>(names.size()));
        const size_t count = buddies ? r.U16(6) : r.U8(6);
        const bool same = SameIds(r, count, buddies ? 12 : 11, ids) && r.U32(buddies ? 8 : 7) == crc;
        // The ignore answer has one byte for its count, so it carries 255 entries at most.
        const size_t entries = buddies ? ours.size() : std::min<size_t>(ours.size(), 255);
        CWriter out(id);
        out.U8(0).U8(same ? 1 : 2);
        if (buddies)
            out.U16(static_cast<uint32_t>(entries));
        else
            out.U8(static_cast<uint32_t>(entries));
        // Status and location change without the list changing, so buddies get them even when the
        // list is the same. An unchanged ignore list needs no entries.
        if (buddies || !same)
            for (size_t i = 0; i < entries; ++i) {
                const SAccount& a = *ours[i];
                if (same)
                    out.U8(static_cast<uint8_t>(status(a))).WideText(location(a));
                else
                    ListRecord(out, a, status(a), location(a), TeamByID(a.iTeamID));
            }
        return out.Take();
    }
    case 150: {
        std::u16string name;
        r.WideTerminated(6, 16, name);
        SAccount* target = AccountByName(name);
        if (!target || target == &me) return Answer(id, 4);
        const bool already = std::find(me.buddies.begin(), me.buddies.end(), target->iPlayerID) != me.buddies.end();
        // A request still waiting for its reply counts like an existing buddy, so the other player
        // is not asked twice.
        if (already || m_BuddyRequests.contains({me.iPlayerID, target->iPlayerID})) return Answer(id, 2);
        if (std::find(target->ignored.begin(), target->ignored.end(), me.iPlayerID) != target->ignored.end())
            return Answer(id, 3);
        if (me.buddies.size() >= c_uMaxListed) return Answer(id, 5);
        // Kept as asker and asked, in that order; requests 151 and 152 rely on it. The entry stays
        // until the asked player replies.
        m_BuddyRequests.insert({me.iPlayerID, target->iPlayerID});
        BuddyEventTo(*target, {0, me.iPlayerID, me.VisibleName()});
        return Answer(id, 1);
    }
    case 151: {
        SAccount* asker = AccountByID(r.I32(7));
        if (!asker) return Answer(id, 3);
        // Only a request that was really made can be answered, and erasing it here means only
        // once.
        if (!m_BuddyRequests.erase({asker->iPlayerID, me.iPlayerID})) return Answer(id, 2);
        if (r.U8(6) != 0) {
            // Runs once for each direction, so both players get the other. A side that has the
            // entry already or whose list is full is passed over.
            for (auto [a, b] : {std::pair{&me, asker}, std::pair{asker, &me}})
                if (std::find(a->buddies.begin(), a->buddies.end(), b->iPlayerID) == a->buddies.end() &&
                    a->buddies.size() < c_uMaxListed)
                    a->buddies.push_back(b->iPlayerID);
            BuddyEventTo(*asker, {1, me.iPlayerID, me.VisibleName()});
        } else {
            // Remembered until the asker confirms with request 152.
            m_Rejections.insert({asker->iPlayerID, me.iPlayerID});
            BuddyEventTo(*asker, {2, me.iPlayerID, me.VisibleName()});
        }
        return Answer(id, 1);
    }
    // Here the sender is the asker, so its id comes first in the pair. 2 means there was no such
    // rejection.
    case 152: return Answer(id, m_Rejections.erase({me.iPlayerID, r.I32(6)}) ? 1 : 2);
    case 153: {
        const SAccount* target = AccountByID(r.I32(6));
        if (!target) return Answer(id, 3);
        // Details are given only about players on the sender's own buddy list.
        if (std::find(me.buddies.begin(), me.buddies.end(), target->iPlayerID) == me.buddies.end())
            return Answer(id, 4);
        const STeam* team = TeamByID(target->iTeamID);
        CWriter out(id);
        out.U8(0).U8(1).I32(target->iPlayerID).U8(static_cast<uint8_t>(status(*target)));
        out.WideField(target->VisibleName(), 16).NarrowField(target->country, 3).NarrowField(target->sponsored, 3);
        out.I32(team ? team->iID : -1).WideField(team ? team->name : u"", 24);
        return out.Take();
    }
    case 154: {
        SAccount* other = AccountByID(r.I32(6));
        // The erase is part of the test: it removes the buddy and shows whether there was one. The
        // other side's entry goes only after that succeeded.
        if (!other || std::erase(me.buddies, other->iPlayerID) == 0) return Answer(id, 2);
        std::erase(other->buddies, me.iPlayerID);
        return Answer(id, 1);
    }
    case 156: {
        std::u16string name;
        r.WideTerminated(6, 16, name);
        const SAccount* target = AccountByName(name);
        if (!target || target == &me) return Answer(id, 3);
        if (std::find(me.ignored.begin(), me.ignored.end(), target->iPlayerID) != me.ignored.end())
            return Answer(id, 2);
        if (me.ignored.size() >= c_uMaxListed) return Answer(id, 4);
        me.ignored.push_back(target->iPlayerID);
        std::vector<uint8_t> out = Answer(id, 1);
        // The ignored player's id, low byte first; in the refusals above it stays 0.
        for (int i = 0; i < 4; ++i) out[3 + i] = static_cast<uint8_t>(uint32_t(target->iPlayerID) >> (8 * i));
        return out;
    }
    case 157: return Answer(id, std::erase(me.ignored, r.I32(6)) ? 1 : 2);
    case 160: {
        SAccount* to = AccountByID(r.I32(6));
        if (!to) return Answer(id, 2);
        // Tested before the text is read, so a message from an ignored player is neither pushed
        // nor stored.
        if (std::find(to->ignored.begin(), to->ignored.end(), me.iPlayerID) != to->ignored.end()) return Answer(id, 3);
        std::u16string text;
        r.WideTerminated(10, 256, text);
        DeliverInstantMessage(me, *to, text);
        return Answer(id, 1);
    }
    case 161: {
        const int32_t message = r.I32(6);
        // Request 162 delivers the waiting messages but keeps them; this is what removes one. The
        // id goes back to the client whether or not it was held.
        const bool held =
            std::erase_if(me.offline, [message](const SOfflineMessage& m) { return m.iMessageID == message; }) != 0;
        std::vector<uint8_t> out = Answer(id, held ? 1 : 2);
        for (int i = 0; i < 4; ++i) out[3 + i] = static_cast<uint8_t>(uint32_t(message) >> (8 * i));
        return out;
    }
    case 162: {
        // The answer first, then what waited for the registration.
        std::vector<uint8_t> answer = Answer(id, 1);
        // This answer does not pass through OnMaster's sending, so the sequence number is set
        // here.
        answer[1] = r.U8(1);
        Send(EServer::Master, session.link, answer);
        // The messages stay stored until request 161 names them, and so come again at the next
        // registration. The events below are sent once and cleared.
        if (!me.offline.empty()) PushTo(me.iPlayerID, Messages::OfflineMessages(me.offline));
        if (!myState.pendingEvents.empty()) {
            PushTo(me.iPlayerID, Messages::BuddyEvents(myState.pendingEvents));
            myState.pendingEvents.clear();
        }
        // Empty, so that OnMaster does not answer a second time.
        return {};
    }
    case 166: return Answer(id, 1);
    case 167: {
        const int32_t buddyId = r.I32(6);
        const SAccount* buddy = AccountByID(buddyId);
        // This answer's result is 32 bits wide, unlike the single byte of the others. Its refusals
        // are written out in full with the buddy's id, so Answer is not used.
        int32_t result = 1;
        if (!buddy || std::find(me.buddies.begin(), me.buddies.end(), buddyId) == me.buddies.end())
            result = 2;
        else if (!IsOnline(buddyId))
            result = 3;
        else if (std::find(buddy->ignored.begin(), buddy->ignored.end(), me.iPlayerID) != buddy->ignored.end())
            result = 4;
        else
            PushTo(buddyId, Messages::ChatInvitation(me.iPlayerID, r.I32(10)));
        return CWriter(id).U8(0).I32(result).I32(buddyId).Take();
    }
    case 170:
    case 189: {
        const bool teams = id == 189;
        const std::u16string search = r.WideField(6, teams ? 24 : 16);
        // An empty search would match every name.
        if (search.empty()) return Answer(id, 4);
        CWriter entries;
        size_t found = 0;
        auto add = [&](auto write) {
            // Counts each match but writes only the first 20. With 25 matches the answer has 20
            // entries and result 3; with exactly 20 the result is 1.
            if (found++ < c_uMaxMatches) write();
        };
        if (teams) {
            for (const STeam& t : m_Fixture.teams)
                if (Contains(t.name, search)) add([&] { entries.WideText(t.name).I32(t.iID).NarrowText(t.country); });
        } else {
            // Passed through `listed` so that players come out by ascending id; teams keep the
            // order they are stored in.
            std::vector<int32_t> all;
            for (const SAccount& x : m_Fixture.accounts) all.push_back(x.iPlayerID);
            for (const SAccount* a : listed(all))
                if (a != &me && Contains(a->VisibleName(), search))
                    add([&] { entries.WideText(a->VisibleName()).NarrowText(a->country); });
        }
        const uint8_t result = found == 0 ? 2 : found > c_uMaxMatches ? 3 : 1;
        CWriter out(id);
        out.U8(0).U8(result).U16(static_cast<uint32_t>(std::min(found, c_uMaxMatches)));
        // The entries' size in bytes goes ahead of them, which is why they are first collected in
        // a writer of their own.
        out.U16(static_cast<uint32_t>(entries.Size())).Bytes(entries.Data());
        return out.Take();
    }
    case 172:
    case 245: {
        const bool team = id == 245;
        STeam* t = TeamByID(me.iTeamID);
        // A player without a team gets an empty team inventory and zero totals, not a refusal.
        const std::vector<SItem> items = SortedItems(team ? (t ? t->items : std::vector<SItem>{}) : me.items);
        std::vector<int32_t> ids;
        for (const SItem& i : items) ids.push_back(i.iID);
        // Only the player's request carries the ids the client holds; the team's has none, so its
        // items are sent in full each time.
        const bool same = !team && SameIds(r, r.U16(6), 8, ids);
        CWriter out(id);
        out.U8(0).U8(same ? 1 : 2);
        if (team)
            out.I32(t ? t->iValue103 : 0).I32(t ? t->iValue99 : 0);
        else
            out.I32(me.iBalance).I32(me.iLifetime);
        // The count is that of the whole inventory even when the items are left out because the
        // client has them.
        out.U32(static_cast<uint32_t>(items.size()));
        if (!same)
            for (const SItem& i : items) out.I32(i.iID).I32(i.iType);
        return out.Take();
    }
    case 173:
    case 246: {
        const std::vector<SForSale>& sale = id == 173 ? m_Fixture.playerForSale : m_Fixture.teamForSale;
        CWriter out(id);
        out.U8(0).U8(2).U16(static_cast<uint32_t>(sale.size()));
        // Nine bytes an entry: id, type and price.
        for (const SForSale& s : sale) out.I32(s.iID).U8(s.uType).I32(s.iPrice);
        return out.Take();
    }
    case 174:
    case 247: {
        const bool team = id == 247;
        STeam* t = TeamByID(me.iTeamID);
        // Only the team's owner may spend its balance. This also makes sure that `t` is set where
        // the team's balance and items are used below.
        if (team && (!t || t->iOwnerID != me.iPlayerID)) return Answer(id, 6);
        const std::vector<SForSale>& sale = team ? m_Fixture.teamForSale : m_Fixture.playerForSale;
        const int32_t itemId = r.I32(6);
        auto item = std::find_if(sale.begin(), sale.end(), [itemId](const SForSale& s) { return s.iID == itemId; });
        if (item == sale.end()) return Answer(id, 1);
        // A reference, so the subtraction changes the world itself. A price equal to the balance
        // is accepted: with 500 and a price of 300, 200 remain and go out in the answer.
        int32_t& balance = team ? t->iValue103 : me.iBalance;
        if (item->iPrice > balance) return Answer(id, 2);
        balance -= item->iPrice;
        AddItem(team ? t->items : me.items, {item->iID, item->uType});
        return CWriter(id).U8(0).U8(3).I32(item->iID).U8(item->uType).I32(balance).Take();
    }
    case 190: {
        const STeam* t = TeamByID(r.I32(6));
        if (!t) return Answer(id, 2);
        return CWriter(id).U8(0).U8(1).WideField(t->name, 24).Take();
    }
    case 191: {
        const std::string code = r.NarrowField(6, 3);
        // Checked before it is stored, so a refused code leaves the old one in place.
        if (!IsCode(code)) return Answer(id, 4);
        me.sponsored = code;
        const STeam* sponsored = nullptr;
        // The first team with this code. There may be none; the code is stored and answered all
        // the same.
        for (const STeam& t : m_Fixture.teams)
            if (t.sponsored == code && !sponsored) sponsored = &t;
        const SAccount* owner = sponsored ? AccountByID(sponsored->iOwnerID) : nullptr;
        CWriter out(id);
        out.U8(0).U8(1);
        Messages::TeamInfo(out, sponsored, owner ? owner->VisibleName() : u"", code);
        Messages::TeamExtras(out, sponsored);
        return out.Take();
    }
    case 225: {
        const SAccount* player = AccountByID(r.I32(6));
        // This request has results of its own: 28 with the data, 31 for an unknown player and 27,
        // from MasterAnswer, without a session.
        if (!player) return Answer(id, 31);
        const STeam* team = TeamByID(player->iTeamID);
        const SAccount* owner = team ? AccountByID(team->iOwnerID) : nullptr;
        CWriter out(id);
        out.U8(0).U8(28);
        Messages::PlayerInfo(out, *player);
        Messages::TeamInfo(out, team, owner ? owner->VisibleName() : u"");
        return out.Take();
    }
    default: return {};
    }
}

// The game at the host's address and port the creation names, as the others
// in its creator's region see it listed; a game of an id listed already
// stays as it is.
void CServicesCore::ListCreatedGame(uint32_t gameId, const CReader& r) {
    const SSession* session = nullptr;
    // The creation request does not pass the session check, so its creator is found by the session
    // id inside it. Without a known session and account nothing is listed.
    if (auto found = m_Sessions.find(r.I32(142)); found != m_Sessions.end()) session = &found->second;
    const SAccount* owner = session ? AccountByID(session->iPlayerID) : nullptr;
    if (!owner) return;
    for (const STestGame& listed : m_Games.Games())
        if (listed.uGameID == gameId) return;
    STestGame g;
    g.uGameID = gameId;
    g.uRegion = uint32_t(owner->iRegion);
    g.uFlags = r.U8(116);
    g.uTimeLeft = c_uNotStartedTimeLeft;
    g.uOwnerID = uint32_t(owner->iPlayerID);
    g.uOwnerEarnings = r.U32(146);
    g.ownerName = owner->VisibleName();
    g.gameName = r.WideField(2, 32);
    // One address and port of the request serve as both the public and the LAN ones.
    g.uServerIP = g.uLanIP = r.U32(66);
    g.uServerPort = g.uLanPort = r.U16(70);
    g.iOwnTeamID = r.I32(72);
    g.iOpponentTeamID = r.I32(76);
    // Only whether there is a password is listed, not the password.
    g.bPrivate = !r.WideField(80, 16).empty();
    g.uMaxPlayers = r.U8(112);
    g.country = r.NarrowField(113, 2);
    g.sponsoredTeam = owner->sponsored;
    g.uNATType = r.U8(115);
    g.uChallengeID = r.U32(150);
    g.uSelector = r.U8(154);
    // Makes a new list version, so a client that names an earlier one gets this game as a new
    // entry.
    m_Games.Add({g});
}

// A deleted game leaves the list, when its creator's session deletes it.
void CServicesCore::UnlistCreatedGame(uint32_t gameId, int32_t sessionId) {
    auto session = m_Sessions.find(sessionId);
    if (session == m_Sessions.end()) return;
    // The game must belong to the session's player, not only have the right id. Remove moves
    // Games() on to a new version, so the loop is left with it.
    for (const STestGame& listed : m_Games.Games())
        if (listed.uGameID == gameId && listed.uOwnerID == uint32_t(session->second.iPlayerID))
            return m_Games.Remove(gameId);
}

// These requests come without a check of the session against the link. Several results are
// settings of the test server rather than found from the request.
std::vector<uint8_t> CServicesCore::GameAreaRequest(const SystemAddress& from, const CReader& r) {
    const uint8_t id = r.U8(0);
    switch (id) {
    case 175: {
        // The created game's pre-game chat, a room of its id, never listed.
        if (m_uCreateResult == 1 && !m_Rooms.count(int32_t(m_uNewGameID)))
            m_Rooms[int32_t(m_uNewGameID)].iID = int32_t(m_uNewGameID);
        std::vector<uint8_t> out(23, 0);
        out[0] = id;
        out[2] = m_uCreateResult;
        // The new game's id in bytes 3 to 6, low byte first; it is written whatever the result.
        for (int i = 0; i < 4; ++i) out[3 + i] = static_cast<uint8_t>(m_uNewGameID >> (8 * i));
        out[7] = 0x11; // the two carried values
        out[11] = 0x22;
        if (m_uCreateResult == 1 && m_bListCreatedGames) ListCreatedGame(m_uNewGameID, r);
        // Last, because the chat room, the answer and the listing must all use the same id. Only a
        // successful creation uses one up, and only when new ids are turned on; otherwise the next
        // creation gets the same id.
        if (m_uCreateResult == 1 && m_bNewGameIDs) ++m_uNewGameID;
        return out;
    }
    case 176:
        // The game leaves the list only when the deletion is set to succeed.
        if (m_uDeleteResult == 1 && m_bListCreatedGames) UnlistCreatedGame(r.U32(2), r.I32(6));
        return Answer(id, m_uDeleteResult);
    case 178:
    case 179: {
        std::vector<uint8_t> out(36, 0);
        out[0] = id;
        out[2] = m_uCheckResult;
        return out;
    }
    // A negative version asks for the complete list.
    case 181: return m_Games.Answer(r.I32(6));
    case 207: {
        CWriter out(id);
        // The length is in bytes, two a unit, and no terminator is written: a text of 5 units
        // gives 10.
        out.U8(0).U8(m_Fixture.news.uResult).U16(static_cast<uint32_t>(2 * m_Fixture.news.text.size()));
        for (char16_t c : m_Fixture.news.text) out.U16(c);
        return out.Take();
    }
    case 222: {
        // Never answered: handed on to the host named in it, at the address
        // the requester's link comes from and the game port it asks for.
        m_ReverseConnects.emplace_back(std::vector<uint8_t>(r.Data(), r.Data() + r.Length()), from);
        PushTo(r.I32(6), Messages::ReverseConnect(r.U32(2), r.U32(6), from.uAddress, r.U16(14)));
        return {};
    }
    default: return Answer(id, 1); // 177, 180, 182 to 186
    }
}

} // namespace TestServices
