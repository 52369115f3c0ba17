/*
 * Turns server packets into notices, buddy-list changes and chat sessions, and sends the requests
 * that go the other way. ProcessIncomingPacket dispatches on the first byte; message packets pass
 * through ProcessMessage and, with flag 16, ProcessSystemNotification, and mostly end in Show,
 * which queues the text. The unread table holds message ids against repeats, with the flags that
 * decide what happens once a message is marked as read. Requests preset a result that the reply
 * callback may replace. Offline messages are stored by one call and processed by another.
 */
#include "Network/InstantMessages/InstantMessages.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Application/Utilities/TextChecks.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Tournaments/Tournaments.h"
#include "Platform/Clock/Clock.h"

SIMNeighbours IMNeighbours;
CIM IM;

const char* const IM_c_apszTextKeys[IM_c_iNumTexts] = {
    "IMABPN",  "IMABYHB",   "IMABPAF",  "IMABPHF",  "IMABPCM",  "IMABSCM",   "IMABADF",  "IMABTNF",  "IMABCTN",
    "IMABJTN", "IMABLTN",   "IMABPEN",  "IMABPENO", "IMABPETN", "IMABPETNO", "IMABPSSN", "SSMSOOM",  "IMACWJN",
    "IMACRJA", "IMACMFN",   "IMACNPN",  "IMACTED",  "IMATNH",   "IMATJTM",   "IMATLTM",  "IMATCOMM", "IMATNCOMM",
    "IMATRBM", "IMATPIRBM", "IMATPIRM", "IMATNGIT", "IMATKOTM", "IMATWTM"};

namespace {

// The values index IM_c_apszTextKeys and the localised texts, so both lists must keep the same
// order: IMABCTN is 8 and its key is the ninth entry.
enum ETextKey : int32_t {
    IMABPN,
    IMABYHB,
    IMABPAF,
    IMABPHF,
    IMABPCM,
    IMABSCM,
    IMABADF,
    IMABTNF,
    IMABCTN,
    IMABJTN,
    IMABLTN,
    IMABPEN,
    IMABPENO,
    IMABPETN,
    IMABPETNO,
    IMABPSSN,
    SSMSOOM,
    IMACWJN,
    IMACRJA,
    IMACMFN,
    IMACNPN,
    IMACTED,
    IMATNH,
    IMATJTM,
    IMATLTM,
    IMATCOMM,
    IMATNCOMM,
    IMATRBM,
    IMATPIRBM,
    IMATPIRM,
    IMATNGIT,
    IMATKOTM,
    IMATWTM,
};

// Id of the combined in-game notice, which stands for several messages and so has no id of its own
// from a packet.
constexpr uint32_t c_uInGameID = 0xFFFFFFFFu;

// One argument of a language format: a text for %s, a number for %d.
struct SArg {
    // Null becomes an empty text, since std::u16string must not be built from a null pointer.
    SArg(const char16_t* s) : text(s != nullptr ? s : u""), isNumber(false) {}
    SArg(const std::u16string& s) : text(s), isNumber(false) {}
    SArg(int32_t v) : number(v), isNumber(true) {}
    std::u16string text;
    int32_t number = 0;
    bool isNumber;
};

std::u16string Number(int64_t v) {
    std::u16string out;
    for (char c : std::to_string(v)) out.push_back(char16_t(c));
    return out;
}

// The format's %s and %d take the arguments in turn, each only of its own
// kind; any other conversion, or one without its argument, stays as it
// stands. Server texts are never formats.
std::u16string Format(const char16_t* format, std::initializer_list<SArg> args) {
    // With the arguments "A" and 5, "%s: %d%%" becomes "A: 5%". A conversion of the wrong kind is
    // copied and leaves its argument for the next match. Inserted text is not scanned again, so a
    // percent sign inside a name has no effect. A null format gives an empty string.
    std::u16string out;
    if (format == nullptr) return out;
    auto next = args.begin();
    for (const char16_t* p = format; *p != 0; ++p) {
        if (*p == u'%' && p[1] == u'%') {
            out.push_back(u'%');
            ++p;
        } else if (*p == u'%' && (p[1] == u's' || p[1] == u'd') && next != args.end() &&
                   next->isNumber == (p[1] == u'd')) {
            out += next->isNumber ? Number(next->number) : next->text;
            ++next;
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

std::u16string Widen(const char* s) {
    std::u16string out;
    // The step through uint8_t prevents sign extension: byte 0xE9 becomes 0x00E9 and not 0xFFE9
    // where char is signed.
    for (; *s != 0; ++s) out.push_back(char16_t(uint8_t(*s)));
    return out;
}

const char16_t* LocalName() { return Session.GetPlayerName() != nullptr ? Session.GetPlayerName() : u""; }

// Little-endian whatever the platform; four 0xFF bytes give -1, the value used for no room.
int32_t ReadI32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

} // namespace

CIM::CIM() = default;

// Prints the guard values before the assert, so a build with NDEBUG still reports an overwrite.
CIM::~CIM() {
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard)
        std::fprintf(stderr, "CIM m_uiGuard1=%x m_uiGuard2=%x\n", m_uiGuard1, m_uiGuard2);
    assert(m_uiGuard1 == c_uGuard && m_uiGuard2 == c_uGuard);
}

void CIM::Reset() {
    // Zeroing the count empties the unread table. The master client, the texts, the stored offline
    // bytes and the state of open requests are left alone.
    m_iUnread = 0;
    m_bLogOut = 0;
    m_iInGameCount = 0;
}

void CIM::Localise() {
    for (int32_t i = 0; i < IM_c_iNumTexts; ++i) m_apszTexts[i] = IMNeighbours.FindString(IM_c_apszTextKeys[i]);
}

void CIM::Report(const char* text) const { IMNeighbours.ReportEvent("BuddyChat", text, 0); }

void CIM::Show(const std::u16string& text, const char16_t* title, uint32_t messageId, const char16_t* sender) {
    IMNeighbours.QueueIncomingMessage(sender, title != nullptr ? title : u"", text.c_str(), messageId);
}

// True means the caller should show the message; false means its id is already listed. Once the
// table is full, a repeat of an unlisted id is shown again, because it could not be stored.
bool CIM::AddUnreadNotification(uint32_t messageId, uint8_t flags) {
    for (int32_t i = 0; i < m_iUnread; ++i)
        if (m_aUnread[i].uMessageID == messageId) return false;
    // A full table remembers nothing more; the message is still shown.
    if (m_iUnread < IM_c_iMaxUnread) m_aUnread[m_iUnread++] = {messageId, flags};
    return true;
}

// False tells OnMarkReply that the id is not in this table, and it then tries the buddies' unread
// messages.
bool CIM::RemoveUnreadSystemNotification(uint32_t messageId) {
    int32_t i = 0;
    while (i < m_iUnread && m_aUnread[i].uMessageID != messageId) ++i;
    if (i == m_iUnread) return false;
    // Copied out first, because the shift below overwrites the entry.
    const uint8_t flags = m_aUnread[i].uFlags;
    // Flag 1 takes precedence: an entry with flags 3 logs out and leaves the in-game count as it
    // is.
    if (flags & 1) {
        IMNeighbours.PerformLogOutProcess();
        IMNeighbours.ReportEvent("Login", "queue log out from <CIM::RemoveUnreadSystemNotification>", 0);
        m_bLogOut = 1;
    } else if (flags & 2) {
        m_iInGameCount = 0;
    }
    // Closes the gap by shifting, which keeps the remaining entries in order of arrival.
    for (; i + 1 < m_iUnread; ++i) m_aUnread[i] = m_aUnread[i + 1];
    --m_iUnread;
    return true;
}

// Byte 0 is the packet type and the fields follow from byte 1. Each handled type checks its length
// before reading; a short or unknown packet is dropped without a report.
void CIM::ProcessIncomingPacket(const uint8_t* data, uint32_t length) {
    if (data == nullptr || length < 1) return;
    switch (data[0]) {
    case 147: {
        // One type byte and two 32-bit values make 9; the second value, at offset 5, fills the
        // notice.
        if (length < 9) return;
        IMNeighbours.QueueWarning(Text(IMABPN), Format(Text(IMABYHB), {ReadI32(data + 5)}).c_str());
        Report("IM ProcessIncomingPacket: BAN NOTIFICATION");
        IMNeighbours.ResetServerOperations();
        Session.End();
        IMNeighbours.GoToLogInScreen();
        return;
    }
    case 163: {
        if (length < 11) return;
        uint32_t at = 9;
        char16_t location[32];
        if (!BuddyWire::Wide(data, length, at, 256, location, 32)) return;
        const int32_t playerId = ReadI32(data + 1), status = ReadI32(data + 5);
        BuddyList.SetStatus(status, location, playerId);
        const int32_t buddy = BuddyList.FindBuddyByPlayerID(playerId);
        // The status is stored first; status 0 then also leaves a chat room still held with this
        // buddy.
        if (status == 0 && BuddyList.GetBuddyChatRoomID(buddy) != -1)
            ChatRoom.PartRoomUsingID(BuddyList.GetBuddyChatRoomID(buddy));
        return;
    }
    case 164: {
        // The upper limit is the 9 fixed bytes plus 16 two-byte units: 9 + 32 = 41.
        if (length < 10 || length > 41) return;
        uint32_t at = 9;
        char16_t name[16];
        if (!BuddyWire::Wide(data, length, at, 16, name, 16)) return;
        BuddyList.HandleBuddyEvent(ReadI32(data + 1), ReadI32(data + 5), name);
        return;
    }
    case 165: {
        if (length != 15) return;
        const int32_t buddy = BuddyList.FindBuddyByPlayerID(ReadI32(data + 1));
        if (buddy < 0) return;
        const int32_t roomId = ReadI32(data + 5);
        // Room id -1 means the room is gone. The room is left before the stored id is cleared,
        // since that id is what names the room to leave.
        if (roomId == -1) {
            if (BuddyList.GetBuddyChatRoomID(buddy) != -1)
                ChatRoom.PartRoomUsingID(BuddyList.GetBuddyChatRoomID(buddy));
            BuddyList.SetBuddyChatRoomID(buddy, -1);
            return;
        }
        int32_t session = BuddyList.GetBuddySessionIndex(buddy);
        if (session == -1) {
            session = ChatRoom.OpenBuddySession();
            // Stored at once, so later packets and offline messages for this buddy reuse the
            // session instead of opening another.
            BuddyList.SetBuddySessionIndex(buddy, session);
        }
        // With no session to be had, the buddy is recorded without a room, so no id is kept for a
        // room that was not joined.
        if (session == -1) {
            BuddyList.SetBuddyChatRoomID(buddy, -1);
            return;
        }
        ChatRoom.JoinRoomUsingID(session, roomId, u"");
        BuddyList.SetBuddyChatRoomID(buddy, roomId);
        return;
    }
    case 168: ProcessMessage(data, length); return;
    case 169: {
        if (length < 7) return;
        uint32_t at = 5;
        char16_t name[16];
        if (!BuddyWire::Wide(data, length, at, 16, name, 16)) return;
        // The player may stand in the buddy list or the ignore list, so the new name is offered to
        // both.
        BuddyList.RenameBuddy(ReadI32(data + 1), name);
        IgnoreList.RenameIgnored(ReadI32(data + 1), name);
        return;
    }
    case 171: {
        if (length < 15 + 48) return;
        SPlayerDetails details;
        details.iPlayerID = ReadI32(data + 1);
        uint32_t at = 5;
        if (!BuddyWire::Narrow(data, length, at, 3, details.szCountryCode, 3)) return;
        // The second code has a fixed offset, so the position is set again and does not depend on
        // where the first read ended.
        at = 8;
        if (!BuddyWire::Narrow(data, length, at, 3, details.szSponsoredTeamCode, 3)) return;
        details.team.iTeamID = ReadI32(data + 11);
        // The name field has 24 two-byte units from offset 15, low byte first; i = 1 reads bytes
        // 17 and 18. The last unit is not read but set to zero, which ends the name whatever was
        // sent.
        for (int i = 0; i < 23; ++i) details.team.szTeamName[i] = char16_t(data[15 + 2 * i] | data[16 + 2 * i] << 8);
        details.team.szTeamName[23] = 0;
        BuddyList.UpdateBuddyDetails(details);
        IgnoreList.UpdateIgnoredDetails(details);
        return;
    }
    default: return;
    }
}

void CIM::ProcessMessage(const uint8_t* data, uint32_t length) {
    // Id at 1, flags at 5, type at 6, value at 7 and text from 11; the minimum of 13 leaves room
    // for one two-byte unit.
    if (length < 13) return;
    uint32_t at = 11;
    char16_t text[256];
    if (!BuddyWire::Wide(data, length, at, 256, text, 256)) return;
    const uint32_t id = uint32_t(ReadI32(data + 1));
    const uint8_t flags = data[5], type = data[6];
    const int32_t value = ReadI32(data + 7);
    const std::u16string name = LocalName();

    // The flags are bits tested in turn, and the first branch that stores the id claims the
    // message. Flags 5 with type 1 show this text; the flag 4 branch then finds the id listed and
    // stays silent, as long as the table had room for it.
    if ((flags & 1) && type == 1 && AddUnreadNotification(id, flags)) {
        Show(Format(Text(SSMSOOM), {text}), u"", id);
    }
    if ((flags & 2) && (IMNeighbours.IsInGame() || IMNeighbours.IsGamePeerConnected()) &&
        AddUnreadNotification(id, flags)) {
        // During a game the message is just counted; ShowInGameNotifications later shows the total
        // in one notice.
        if (IMNeighbours.IsInGame())
            ++m_iInGameCount;
        else
            Show(Text(IMABPAF) != nullptr ? Text(IMABPAF) : u"", u"", id);
    }
    if ((flags & 4) && AddUnreadNotification(id, flags)) {
        // The inventory is fetched only with a live connection and session, but the notice is
        // shown either way.
        if (m_pMaster != nullptr && m_pMaster->IsConnected() && Session.SessionID() != -1)
            IMNeighbours.QueueGettingInventory();
        Show(Format(Text(IMABPCM), {name, text}), u"", id);
    }
    if ((flags & 32) && AddUnreadNotification(id, flags)) {
        // Inside the repeat test, so a listed message sent again does not apply its value a second
        // time.
        LogIn.TakePremiumNotice(value);
        Show(Format(Text(IMABSCM), {text}), u"", id);
    }
    if ((flags & 8) && AddUnreadNotification(id, flags)) Show(Format(Text(IMABADF), {name, text}), u"", id);
    if ((flags & 64) && AddUnreadNotification(id, flags)) {
        Show(Format(Text(IMABPSSN), {name, text}), u"", id);
        LogIn.SetPreGameNotice(true);
    }
    // System notices go on without being entered in the unread table here. The last branch takes
    // plain messages and those whose flag condition failed above, such as flag 2 outside a game,
    // and shows the text unformatted.
    if (flags & 16)
        ProcessSystemNotification(type, value, text, id);
    else if (AddUnreadNotification(id, flags))
        Show(text, u"", id);
}

// Each type picks a text and the screens to refresh. A type that leaves the text empty, such as 10
// to 14 and 20, acts through its own call and queues nothing through Show.
void CIM::ProcessSystemNotification(uint8_t type, int32_t value, const char16_t* text, uint32_t messageId) {
    const std::u16string name = LocalName();
    std::u16string shown;
    const char16_t* title = u"";
    const char16_t* money = IMNeighbours.MoneyUnitText() != nullptr ? IMNeighbours.MoneyUnitText() : u"";
    auto tournament = [&] { return FormatTournamentText(text); };
    auto challenge = [] {
        IMNeighbours.RefreshChallengePage();
        IMNeighbours.SetChallengeChanged();
    };
    // Tournament money moves the team's balance too.
    auto tournaments = [] {
        IMNeighbours.RefreshTournamentScreen();
        IMNeighbours.RefreshTournamentList();
        IMNeighbours.RefreshTeamInventory();
    };
    auto noTeam = [] {
        IMNeighbours.ClearTeam();
        ChatClient.SendTeamNameAndIDChange(TeamNameAndID());
        IMNeighbours.RefreshTeamScreen();
    };
    // Indexed by type, and reached with 0 and 3 alone; the -1 entries fill the gap and are not
    // used as text keys.
    const int32_t nameOnly[] = {IMABCTN, -1, -1, IMABPEN};
    switch (type) {
    case 0:
    case 3:
        shown = Format(Text(nameOnly[type]), {name});
        noTeam();
        break;
    case 1: shown = Format(Text(IMABLTN), {name, text}), IMNeighbours.RefreshTeamScreen(); break;
    case 2: shown = Format(Text(IMABJTN), {name, text}), IMNeighbours.RefreshTeamScreen(); break;
    case 4: shown = Format(Text(IMABPETN), {name, text}), IMNeighbours.RefreshTeamScreen(); break;
    case 5:
    case 6: {
        // The message text is a JSON record. The two formats get tournament, money unit and
        // amount, so their conversions must come in the order %s, %s, %d to be filled.
        const CEarningsRecord record = CEarningsRecord::FromJson(text);
        title = Text(IMATNH);
        shown = Format(Text(type == 5 ? IMATKOTM : IMATWTM), {tournament(), money, record.iEarnings});
        IMNeighbours.RefreshTournamentScreen();
        IMNeighbours.RefreshTeamInventory();
        break;
    }
    case 8:
        shown = Format(Text(IMABPENO), {name});
        IMNeighbours.SetTeamBusy(false);
        break;
    case 9: shown = Format(Text(IMABPETNO), {name, text}), IMNeighbours.RefreshTeamScreen(); break;
    case 10:
        // The value names the challenge; a notice about another one starts nothing.
        if (IMNeighbours.IsCurrentChallengeGame(value)) IMNeighbours.StartChallengeGame(value);
        break;
    case 11: IMNeighbours.QueueChallengeStartingNotice(uint32_t(value)); break;
    case 12: IMNeighbours.QueueChallengeReadyNotice(text, uint32_t(value)), challenge(); break;
    case 13: IMNeighbours.QueueChallengeWaitingQuestion(text), challenge(); break;
    case 14: IMNeighbours.QueueChallengeSoonNotice(text), challenge(); break;
    case 15:
        // Leaving and the notice depend on being in that very challenge, while the page is
        // refreshed in either case.
        if (IMNeighbours.IsInGame() && IMNeighbours.IsCurrentChallengeGame(value)) {
            IMNeighbours.ExitPreGame();
            shown = Text(IMACRJA) != nullptr ? Text(IMACRJA) : u"";
        }
        IMNeighbours.RefreshChallengePage();
        break;
    case 16:
    case 17:
    case 18:
    case 19: {
        const char16_t* team = IMNeighbours.LocalTeamName() != nullptr ? IMNeighbours.LocalTeamName() : u"";
        if (type == 16)
            shown = Format(Text(IMACMFN), {text, team});
        else if (type == 17)
            shown = Format(Text(IMACMFN), {text, text});
        else
            shown = Format(Text(IMACNPN), {text});
        IMNeighbours.RefreshChallengePage();
        IMNeighbours.ExitPreGameIfChallengeGame(value);
        break;
    }
    case 20:
        // This type shows no text the player could open, so the message is queued to be marked as
        // read here.
        IMNeighbours.QueueMarkingMessageAsRead(messageId);
        IMNeighbours.RefreshTeamPermissions();
        break;
    case 21: shown = Format(Text(IMACTED), {money, text}); break;
    case 22: title = Text(IMATNH), shown = Format(Text(IMATJTM), {tournament()}), tournaments(); break;
    case 23: title = Text(IMATNH), shown = Format(Text(IMATLTM), {tournament()}), tournaments(); break;
    case 24: title = Text(IMATNH), shown = Format(Text(IMATCOMM), {tournament()}), tournaments(); break;
    case 25: title = Text(IMATNH), shown = Format(Text(IMATRBM), {tournament()}); break;
    case 26: title = Text(IMATNH), shown = Format(Text(IMATPIRBM), {tournament()}); break;
    case 27: title = Text(IMATNH), shown = Format(Text(IMATPIRM), {tournament()}); break;
    case 28: title = Text(IMATNH), shown = Format(Text(IMATNCOMM), {tournament()}), tournaments(); break;
    case 29: {
        const CEarningsRecord record = CEarningsRecord::FromJson(text);
        title = Text(IMATNH);
        shown = Format(Text(IMATNGIT), {tournament(), IMNeighbours.FormatDateTime(record.uTime)});
        break;
    }
    default: shown = Format(Text(IMABTNF), {name}); break; // 7 and 30 to 255
    }
    // Also empty when a language text is missing, because Format returns an empty string for a
    // null format.
    if (!shown.empty()) Show(shown, title, messageId);
}

std::u16string CIM::FormatTournamentText(const char16_t* recordText) {
    const CEarningsRecord record = CEarningsRecord::FromJson(recordText);
    // Text that is not a valid record is returned as it came, so the notice still says something.
    if (!record.bValid) return recordText != nullptr ? recordText : u"";
    const char16_t* kind = IMNeighbours.TournamentKindName(record.iPeriod);
    // A period without a name is shown by its number: id 12, period 3 and date D give "12 (3 D)".
    const std::u16string kindText = kind != nullptr ? std::u16string(kind) : Number(record.iPeriod);
    return Format(u"%d (%s %s)", {int32_t(record.uID), kindText, IMNeighbours.FormatDateTime(record.uTime)});
}

void CIM::StoreOfflineMessages(const uint8_t* data, uint32_t length) {
    if (data == nullptr) return;
    // Bytes beyond the buffer are cut off; ProcessOfflineMessages then stops at the first entry
    // that no longer fits.
    const uint32_t n = length < IM_c_uOfflineBytes ? length : IM_c_uOfflineBytes;
    std::memcpy(m_abOffline, data, n);
    // The entries are read within the message's own bytes.
    m_uOfflineLength = n;
}

// Byte 1 holds the entry count. An entry is id, sender and flags in 9 bytes, then a date and a
// text of varying length. Sender 0 is a system message and goes to Show; other senders' texts go
// to their buddy chat sessions.
void CIM::ProcessOfflineMessages() {
    // The unread list is rebuilt from the entries below, so what it held before has to go first.
    BuddyList.ClearUnreadMessages();
    const uint8_t* data = m_abOffline;
    const uint32_t length = m_uOfflineLength;
    if (length < 2) return;
    const uint32_t count = data[1];
    uint32_t at = 2;
    std::string lastDate;
    bool anyDate = false;
    for (uint32_t i = 0; i < count; ++i) {
        // A broken entry ends the loop rather than being skipped, because the next one starts
        // where this one ends.
        if (at + 9 > length) break;
        const uint32_t id = uint32_t(ReadI32(data + at));
        const int32_t sender = ReadI32(data + at + 4);
        const uint8_t flags = data[at + 8];
        at += 9;
        char date[20];
        char16_t text[256];
        if (!BuddyWire::Narrow(data, length, at, 20, date, 20) || !BuddyWire::Wide(data, length, at, 256, text, 256))
            break;
        // The position already stands past this entry, so it can be skipped; the same holds for
        // the other continues below.
        if (sender != 0 && IgnoreList.IsIgnoredPlayerID(sender)) continue;
        if (sender == 0) {
            if (AddUnreadNotification(id, flags)) Show(text, u"", id, Widen(date).c_str());
            continue;
        }
        const int32_t buddy = BuddyList.FindBuddyByPlayerID(sender);
        // Messages from players who are not in the buddy list have no session to go to and are
        // dropped.
        if (buddy < 0) continue;
        int32_t session = BuddyList.GetBuddySessionIndex(buddy);
        if (session == -1) {
            session = ChatRoom.OpenBuddySession();
            BuddyList.SetBuddySessionIndex(buddy, session);
        }
        if (session == -1) continue;
        BuddyList.SetBuddyUnread(buddy, true);
        // A date line is written when the date changes: dates A, A, B give two. anyDate covers a
        // first message with an empty date, which would equal the initial lastDate.
        if (!anyDate || lastDate != date) ChatRoom.AddText(session, Widen(date).c_str(), -1, true, false);
        lastDate = date;
        anyDate = true;
        ChatRoom.AddText(session, text, -1, true, false);
        BuddyList.AddUnreadMessage(buddy, int32_t(id));
    }
    // Zeroes the entry count, so a second call does not show the same messages again.
    m_abOffline[1] = 0;
}

// The fixed id keeps the total from being queued again while its entry stands. Flag 2 makes
// RemoveUnreadSystemNotification zero the count when that entry is removed.
void CIM::ShowInGameNotifications() {
    if (m_iInGameCount > 0 && AddUnreadNotification(c_uInGameID, 2))
        Show(Format(Text(IMABPHF), {m_iInGameCount}), u"", c_uInGameID);
}

// True means the request was handed to the master client, not that the message arrived; the
// outcome comes through the callback.
bool CIM::SendInstantMessage(int32_t playerId, const char16_t* text) {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    // Both fields are set before the call, so a reply delivered during it is not overwritten. The
    // preset result stays if the reply is null or shorter than 3 bytes.
    m_bSendFinished = 0;
    m_iSendResult = 6;
    m_pMaster->SendInstantMessage(
        playerId, text,
        [](const uint8_t* a, uint32_t l, void* c) {
            // The request carries a plain pointer to this object, which must therefore outlive the
            // reply.
            auto* self = static_cast<CIM*>(c);
            self->m_bSendFinished = 1;
            if (a != nullptr && l >= 3) self->m_iSendResult = a[2];
        },
        this);
    return true;
}

bool CIM::MarkMessageAsRead(uint32_t messageId) {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    m_bMarkFinished = 0;
    m_iMarkResult = 3;
    // The reply handler takes the id from this one field, so a further request should wait until
    // the open one has finished.
    m_uMarking = messageId;
    m_pMaster->SendInstantMessageRequest161(
        int32_t(messageId), [](const uint8_t* a, uint32_t l, void* c) { static_cast<CIM*>(c)->OnMarkReply(a, l); },
        this);
    return true;
}

void CIM::OnMarkReply(const uint8_t* data, uint32_t length) {
    // Set before the length test, so a failed reply also ends the wait and leaves the preset
    // result of 3.
    m_bMarkFinished = 1;
    if (data == nullptr || length < 3) return;
    m_iMarkResult = data[2];
    // On result 1 the id is looked for among the system notices first; if it is not there it
    // belongs to a buddy's message.
    if (m_iMarkResult == 1 && !RemoveUnreadSystemNotification(m_uMarking))
        BuddyList.RemoveUnreadMessage(int32_t(m_uMarking));
}

bool CIM::RegisterNotifyPeer() {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    // Preset as in SendInstantMessage: a null or short reply finishes the request and leaves
    // result 2.
    m_bRegisterFinished = 0;
    m_iRegisterResult = 2;
    m_pMaster->SendInstantMessageRequest162(
        [](const uint8_t* a, uint32_t l, void* c) {
            auto* self = static_cast<CIM*>(c);
            self->m_bRegisterFinished = 1;
            if (a != nullptr && l >= 3) self->m_iRegisterResult = a[2];
        },
        this);
    return true;
}

// First of two steps: it asks for a room and records whom to notify. The room id is not known yet,
// so GetChatNotificationResult must be polled to send the notification once it is.
bool CIM::BeginSendIMChatNotification(int32_t buddy) {
    if (Session.SessionID() == -1) {
        Report("ChatNot: <CIM::BeginSendIMChatNotification>: sessionID = -1");
        return false;
    }
    if (buddy < 0 || buddy >= BuddyList.GetBuddyCount()) return false;
    // A buddy who already has a room needs no new one, and creating it would replace the id on
    // record.
    if (BuddyList.GetBuddyChatRoomID(buddy) != -1) {
        Report("ChatNot: <CIM::BeginSendIMChatNotification>: room already exists");
        return false;
    }
    int32_t session = BuddyList.GetBuddySessionIndex(buddy);
    if (session == -1) {
        session = ChatRoom.OpenBuddySession();
        BuddyList.SetBuddySessionIndex(buddy, session);
    }
    if (session == -1 || !ChatRoom.CreateRoom(session, u"", u"", u"")) {
        Report("ChatNot: <CIM::BeginSendIMChatNotification>: unable to create room");
        return false;
    }
    const uint32_t timeout = m_pMaster != nullptr ? m_pMaster->GetRequestTimeout() : CMasterClient::c_uRequestTimeoutMs;
    // May wrap past 2^32; the signed comparison in GetChatNotificationResult allows for that.
    m_uDeadline = Platform::TimeMilliseconds() + timeout;
    m_iChatSession = session;
    m_iChatPlayerID = BuddyList.GetBuddyPlayerID(buddy);
    m_bRoomKnown = 0;
    m_bChatFinished = 0;
    // The same 8 that polling returns while the request is still running.
    m_iChatResult = 8;
    return true;
}

// Not a plain getter: polling is what notices the timeout and sends the request. Once finished, it
// returns the stored result and does nothing more.
int32_t CIM::GetChatNotificationResult() {
    if (m_bChatFinished) return m_iChatResult;
    // The signed difference survives a clock wrap: now 0xFFFFFFF0 against deadline 0x00000010
    // gives -32, so the time is not yet up.
    if (int32_t(Platform::TimeMilliseconds() - m_uDeadline) > 0) {
        m_bChatFinished = 1;
        m_iChatResult = 7;
        return m_iChatResult;
    }
    if (!m_bRoomKnown && m_iChatSession >= 0 && ChatRoom.GetSessionRoomID(m_iChatSession) != -1) {
        // Set before sending, so later polls do not send the request again.
        m_bRoomKnown = 1;
        const int32_t roomId = ChatRoom.GetSessionRoomID(m_iChatSession);
        // The buddy is looked up again by player id, since its index may have changed since the
        // request began.
        BuddyList.SetBuddyChatRoomID(BuddyList.FindBuddyByPlayerID(m_iChatPlayerID), roomId);
        // Without a client nothing is sent, and polling ends with result 7 at the deadline.
        if (m_pMaster != nullptr)
            m_pMaster->SendInstantMessageRequest167(
                m_iChatPlayerID, roomId,
                [](const uint8_t* a, uint32_t l, void* c) { static_cast<CIM*>(c)->OnChatNotificationReply(a, l); },
                this);
    }
    return 8;
}

void CIM::OnChatNotificationReply(const uint8_t* data, uint32_t length) {
    m_bChatFinished = 1;
    // The result is 4 bytes at 2 and the player id 4 more: shorter is no reply.
    m_iChatResult = data != nullptr && length >= 10 ? ReadI32(data + 2) : 6;
    // Result 1 keeps the room. Other results, including the 6 of a missing or short reply, leave
    // it and clear the buddy's room id, so a new attempt is not refused for an existing room.
    if (m_iChatResult == 1) return;
    const int32_t buddy = BuddyList.FindBuddyByPlayerID(m_iChatPlayerID);
    if (BuddyList.GetBuddyChatRoomID(buddy) != -1) {
        ChatRoom.PartRoomUsingID(BuddyList.GetBuddyChatRoomID(buddy));
        BuddyList.SetBuddyChatRoomID(buddy, -1);
    }
    // Result 2 can only come from a reply of at least 10 bytes, so the player id in bytes 6 to 9
    // is there to read.
    if (m_iChatResult == 2) {
        const int32_t playerId = ReadI32(data + 6);
        const int32_t asked = BuddyList.FindBuddyByPlayerID(playerId);
        BuddyListNeighbours.QueueBuddyAlert(2, BuddyList.GetBuddy(asked), playerId);
    }
}
