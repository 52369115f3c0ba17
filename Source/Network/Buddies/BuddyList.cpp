/*
 * Holds the buddy list and keeps it in step with the master server's replies. Calls that need the
 * server start an operation state, send through m_pMaster and get the reply in a callback that
 * receives this list as its context; the BuddyWire readers decode the larger replies with bounds
 * checks. Entries fill the front of m_aBuddies up to m_iCount and normally stand in name-key
 * order; ordering by player id is a temporary step for exchanging data with the server. An index
 * is only a position that a sort, an add or a removal may change, so lasting references go by
 * player id.
 */
#include "Network/Buddies/BuddyList.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include "Application/Utilities/TextChecks.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/Session.h"
#include "Shared/Utilities/Crc32.h"

SBuddyListNeighbours BuddyListNeighbours;
CBuddyList BuddyList;

namespace BuddyWire {

// Reads zero-terminated little-endian UTF-16 text; maxUnits counts the terminator. Text longer
// than the field is consumed whole but stored cut: with a field of 32 units, 40 characters move at
// by 82 bytes and leave 31 characters plus the zero. On failure neither at nor out changes.
bool Wide(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t maxUnits, char16_t* out, uint32_t fieldUnits) {
    std::u16string text;
    for (uint32_t i = 0;; ++i) {
        // The sum is made in 64 bits so that a large at cannot wrap around and pass the length
        // test.
        if (i >= maxUnits || uint64_t(at) + 2 * i + 2 > length) return false;
        const char16_t c = char16_t(data[at + 2 * i] | data[at + 2 * i + 1] << 8);
        text.push_back(c);
        if (c == 0) break;
    }
    if (!IsValidWideText(text.c_str(), int(text.size()))) return false;
    at += uint32_t(2 * text.size());
    Copy(out, text.c_str(), fieldUnits);
    return true;
}

// The single-byte counterpart of Wide, with the same rule for at and out. Three letters read into
// a 3-byte field consume 4 bytes and store the first two letters.
bool Narrow(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t maxBytes, char* out, uint32_t fieldBytes) {
    std::string text;
    for (uint32_t i = 0;; ++i) {
        if (i >= maxBytes || uint64_t(at) + i + 1 > length) return false;
        const char c = char(data[at + i]);
        text.push_back(c);
        if (c == 0) break;
    }
    if (!IsValidNarrowText(text.c_str(), int(text.size()))) return false;
    at += uint32_t(text.size());
    const size_t n = std::min<size_t>(text.size() - 1, fieldBytes - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return true;
}

// Little-endian and signed: four FF bytes give -1. A short buffer leaves at and out untouched.
bool I32(const uint8_t* data, uint32_t length, uint32_t& at, int32_t& out) {
    if (uint64_t(at) + 4 > length) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(data[at + i]) << (8 * i);
    out = int32_t(v);
    at += 4;
    return true;
}

// The fields have no tags or offsets, so the order of these reads is the wire format. A failure
// midway leaves out partly filled and at somewhere inside the record; the caller has to drop the
// record and stop reading.
bool Record(const uint8_t* data, uint32_t length, uint32_t& at, SIgnoredPlayer& out) {
    out = SIgnoredPlayer();
    if (!Wide(data, length, at, 16, out.szName, 16) || !I32(data, length, at, out.iPlayerID)) return false;
    if (at >= length) return false;
    out.iStatus = int8_t(data[at++]);
    return Wide(data, length, at, 256, out.szLocation, 32) && Narrow(data, length, at, 16, out.szCountryCode, 3) &&
           I32(data, length, at, out.team.iTeamID) && Wide(data, length, at, 256, out.team.szTeamName, 24) &&
           Narrow(data, length, at, 16, out.szSponsoredTeamCode, 3);
}

// Folds only A to Z; other characters compare by their unit value, so accented capitals differ
// from their small letters. Neither pointer may be null.
int32_t CompareNoCase(const char16_t* a, const char16_t* b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (;; ++a, ++b) {
        const char16_t x = lower(*a), y = lower(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

// A null source gives an empty string. fieldUnits must be at least 1, because the terminator is
// written in every case; units after it keep their old content.
void Copy(char16_t* out, const char16_t* in, uint32_t fieldUnits) {
    uint32_t n = 0;
    if (in != nullptr)
        for (; n + 1 < fieldUnits && in[n] != 0; ++n) out[n] = in[n];
    out[n] = 0;
}

} // namespace BuddyWire

namespace {

constexpr const char* c_pszCategory = "BuddyChat";
constexpr char16_t c_szEmpty[1] = {};

void Report(const std::string& text, int32_t value = 0) {
    BuddyListNeighbours.ReportEvent(c_pszCategory, text.c_str(), value);
}

} // namespace

uint32_t BuddyWire::NamesCrc(const char16_t* const* names, int32_t count) {
    std::u16string packed;
    for (int32_t i = 0; i < count; ++i) {
        packed += names[i];
        // The terminator goes into the checksum too, so the names "AB", "C" and "A", "BC" do not
        // pack to the same bytes.
        packed.push_back(0);
    }
    return CCrc32::Calculate(packed.data(), int32_t(packed.size() * sizeof(char16_t)));
}

CBuddyList::CBuddyList() = default;

CBuddyList::~CBuddyList() {
    // Printed before the assert, which would stop the program or, with NDEBUG, do nothing.
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard)
        std::fprintf(stderr, "CBuddyList m_uiGuard1=%x m_uiGuard2=%x\n", m_uiGuard1, m_uiGuard2);
    assert(m_uiGuard1 == c_uGuard && m_uiGuard2 == c_uGuard);
}

void CBuddyList::Clear() {
    m_iCount = 0;
    m_iMatchCount = 0;
    // With no id remembered, a removal result polled after Clear deletes nothing.
    m_iRemoving = -1;
}

bool CBuddyList::CanSend() const { return m_pMaster != nullptr && Session.SessionID() != -1; }

void CBuddyList::GenerateSortKey(int32_t i) {
    // The limit is the array size and not m_iCount, because the reply handlers build the key of a
    // new entry before they count it.
    if (i < 0 || i >= BuddyList_c_iMaxBuddies) {
        if (!m_bKeyReported) Report("GenerateSortKey invalid index " + std::to_string(i), i);
        m_bKeyReported = true;
        return;
    }
    m_aBuddies[i].uKey = ChatNameSortKey(m_aBuddies[i].szName);
}

// Direction 0 sorts ascending, any other value descending. Entries are moved within the array, so
// indices and name pointers taken earlier may refer to another buddy afterwards.
void CBuddyList::Sort(ESort field) {
    m_eSortField = field;
    auto value = [field](const SBuddy& b) -> int64_t {
        return field == eSort_Key ? int64_t(b.uKey) : int64_t(b.iPlayerID);
    };
    // Insertion sort: an entry moves only past strictly greater ones, so
    // equal keys keep their order.
    for (int32_t i = 1; i < m_iCount; ++i) {
        SBuddy moving = m_aBuddies[i];
        int32_t j = i;
        for (; j > 0; --j) {
            const int64_t before = value(m_aBuddies[j - 1]), mine = value(moving);
            if (m_iSortDirection == 0 ? before <= mine : before >= mine) break;
            m_aBuddies[j] = m_aBuddies[j - 1];
        }
        m_aBuddies[j] = moving;
    }
}

// The checksum covers the names of all buddies in player id order, while the ids stop at
// BuddyList_c_iMaxIdsSent. The names array points into m_aBuddies, so the checksum has to be
// finished before the second Sort moves the entries.
int32_t CBuddyList::BuildIdList(int32_t (&ids)[BuddyList_c_iMaxIdsSent], uint32_t& crc) {
    Sort(eSort_PlayerID);
    const char16_t* names[BuddyList_c_iMaxBuddies];
    for (int32_t i = 0; i < m_iCount; ++i) names[i] = m_aBuddies[i].szName;
    crc = BuddyWire::NamesCrc(names, m_iCount);
    const int32_t n = std::min(m_iCount, BuddyList_c_iMaxIdsSent);
    for (int32_t i = 0; i < n; ++i) ids[i] = m_aBuddies[i].iPlayerID;
    Sort(eSort_Key);
    return n;
}

bool CBuddyList::RefreshBuddyList() {
    if (!CanSend()) return false;
    int32_t ids[BuddyList_c_iMaxIdsSent] = {};
    uint32_t crc = 0;
    const int32_t n = BuildIdList(ids, crc);
    // Started before the send, so whatever the reply sets comes later, even if the callback were
    // to run during the call. The callback gets a raw this pointer, so the list must outlive the
    // request.
    m_Refresh.Start(5);
    m_pMaster->SendBuddyList(
        ids, uint32_t(n), int32_t(crc),
        [](const uint8_t* a, uint32_t l, void* c) { static_cast<CBuddyList*>(c)->OnRefreshReply(a, l); }, this);
    return true;
}

// Byte 2 is the result, bytes 3 and 4 the count, and entries start at byte 5. Result 1 updates
// status and location of the buddies held, matched by position in player id order; result 2
// replaces the list with full records. Other results leave the buddies alone.
void CBuddyList::OnRefreshReply(const uint8_t* data, uint32_t length) {
    m_Refresh.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Refresh.iResult = data[2];
    if (length < 5 || (m_Refresh.iResult != 1 && m_Refresh.iResult != 2)) return;
    const uint32_t count = uint32_t(data[3] | data[4] << 8);
    uint32_t at = 5;
    if (m_Refresh.iResult == 1) {
        // The server's count is its own; only the buddies held take entries.
        Sort(eSort_PlayerID);
        const uint32_t n = std::min(count, uint32_t(m_iCount));
        for (uint32_t i = 0; i < n && at < length; ++i) {
            const int8_t status = int8_t(data[at++]);
            char16_t location[32];
            // Decoded into a local first, so a cut-off entry leaves its buddy unchanged; buddies
            // already updated keep their new values.
            if (!BuddyWire::Wide(data, length, at, 256, location, 32)) break;
            SBuddy& b = m_aBuddies[i];
            b.iStatus = status;
            BuddyWire::Copy(b.szLocation, location, 32);
            b.iSessionIndex = -1;
            b.iChatRoomID = -1;
            b.bUnread = 0;
        }
        Sort(eSort_Key);
        return;
    }
    // The old list is given up before the first record is read. A bad record ends the loop, and
    // the list then holds just the records before it.
    m_iCount = 0;
    for (uint32_t i = 0; i < count && m_iCount < BuddyList_c_iMaxBuddies; ++i) {
        SIgnoredPlayer r;
        if (!BuddyWire::Record(data, length, at, r)) break;
        SBuddy& b = m_aBuddies[m_iCount];
        b = SBuddy();
        std::memcpy(b.szName, r.szName, sizeof b.szName);
        b.iPlayerID = r.iPlayerID;
        b.iStatus = r.iStatus;
        std::memcpy(b.szLocation, r.szLocation, sizeof b.szLocation);
        std::memcpy(b.szCountryCode, r.szCountryCode, 3);
        std::memcpy(b.szSponsoredTeamCode, r.szSponsoredTeamCode, 3);
        b.team = r.team;
        GenerateSortKey(m_iCount);
        ++m_iCount;
    }
    Sort(eSort_Key);
}

bool CBuddyList::RequestAddBuddy(const char16_t* name) {
    if (!CanSend()) return false;
    m_RequestAdd.Start(7);
    m_pMaster->SendAddBuddyRequest(
        name,
        [](const uint8_t* a, uint32_t l, void* c) {
            auto* self = static_cast<CBuddyList*>(c);
            self->m_RequestAdd.bFinished = 1;
            // A reply too short for a result byte still finishes the operation, and iResult keeps
            // the value it had.
            if (a != nullptr && l >= 3) self->m_RequestAdd.iResult = a[2];
        },
        this);
    return true;
}

namespace {
// The replies that carry only their result byte.
struct SResultOnly {
    static void Take(SOperationState& op, const uint8_t* a, uint32_t l) {
        op.bFinished = 1;
        if (a != nullptr && l >= 3) op.iResult = a[2];
    }
};
} // namespace

bool CBuddyList::AnswerBuddyRequest(int32_t playerId, bool accept) {
    if (!CanSend()) return false;
    m_Answer.Start(5);
    m_pMaster->SendAnswerBuddyRequest(
        playerId, accept,
        [](const uint8_t* a, uint32_t l, void* c) { SResultOnly::Take(static_cast<CBuddyList*>(c)->m_Answer, a, l); },
        this);
    return true;
}

bool CBuddyList::AcknowledgeRejection(int32_t playerId) {
    if (!CanSend()) return false;
    m_Acknowledge.Start(4);
    m_pMaster->SendAcknowledgeRejection(
        playerId,
        [](const uint8_t* a, uint32_t l, void* c) {
            SResultOnly::Take(static_cast<CBuddyList*>(c)->m_Acknowledge, a, l);
        },
        this);
    return true;
}

bool CBuddyList::AddBuddy(int32_t playerId) {
    if (!CanSend()) return false;
    m_Add.Start(7);
    m_pMaster->SendAddBuddy(
        playerId, [](const uint8_t* a, uint32_t l, void* c) { static_cast<CBuddyList*>(c)->OnAddReply(a, l); }, this);
    return true;
}

// Unlike the refresh records, this reply has fixed offsets: id at 3, status at 7, name at 8, codes
// at 40 and 43, team id at 46, and a team name of 24 units at 50, which ends at byte 98. That
// minimum length is why the I32 results need no check.
void CBuddyList::OnAddReply(const uint8_t* data, uint32_t length) {
    m_Add.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Add.iResult = data[2];
    if (m_Add.iResult != 1 || length < 98) return;
    SBuddy b;
    uint32_t at = 3;
    BuddyWire::I32(data, length, at, b.iPlayerID);
    b.iStatus = data[7];
    at = 8;
    if (!BuddyWire::Wide(data, length, at, 16, b.szName, 16)) return;
    // Set again for each field, because the readers stop after the terminator: a two-letter name
    // leaves at on 14, not 40.
    at = 40;
    if (!BuddyWire::Narrow(data, length, at, 3, b.szCountryCode, 3)) b.szCountryCode[0] = 0;
    at = 43;
    if (!BuddyWire::Narrow(data, length, at, 3, b.szSponsoredTeamCode, 3)) b.szSponsoredTeamCode[0] = 0;
    at = 46;
    BuddyWire::I32(data, length, at, b.team.iTeamID);
    at = 50;
    if (!BuddyWire::Wide(data, length, at, 24, b.team.szTeamName, 24)) b.team.szTeamName[0] = 0;
    // A buddy already held, or a full list, changes nothing here, though the operation still shows
    // result 1.
    if (IsBuddy(b.iPlayerID) || m_iCount >= BuddyList_c_iMaxBuddies) return;
    m_aBuddies[m_iCount] = b;
    GenerateSortKey(m_iCount);
    ++m_iCount;
    Sort(eSort_Key);
}

// Only sends the request and remembers the id; the entry stays in the list until GetRemoveResult
// sees success. An unknown name returns false without starting an operation.
bool CBuddyList::RemoveBuddy(const char16_t* name) {
    if (!CanSend()) return false;
    const int32_t i = FindBuddyByName(name);
    if (i < 0) return false;
    m_iRemoving = m_aBuddies[i].iPlayerID;
    m_Remove.Start(4);
    m_pMaster->SendRemoveBuddy(
        m_iRemoving,
        [](const uint8_t* a, uint32_t l, void* c) { SResultOnly::Take(static_cast<CBuddyList*>(c)->m_Remove, a, l); },
        this);
    return true;
}

// Polling this is what deletes the buddy. Clearing m_iRemoving afterwards makes the deletion
// happen once, however often the result is read.
int32_t CBuddyList::GetRemoveResult() {
    const int32_t result = m_Remove.Read(5);
    if (m_Remove.bFinished && result == 1 && m_iRemoving != -1) {
        // Found again by id: the list may have been re-sorted meanwhile.
        const int32_t i = FindBuddyByPlayerID(m_iRemoving);
        if (i >= 0) {
            // Closing the gap keeps the order, so no new sort is needed: removing index 1 of 4
            // moves entries 2 and 3 down by one.
            std::copy(m_aBuddies + i + 1, m_aBuddies + m_iCount, m_aBuddies + i);
            --m_iCount;
        }
        m_iRemoving = -1;
    }
    return result;
}

bool CBuddyList::FindBuddy(const char16_t* text) {
    if (!CanSend()) return false;
    m_Find.Start(6);
    m_pMaster->SendFindBuddy(
        text, [](const uint8_t* a, uint32_t l, void* c) { static_cast<CBuddyList*>(c)->OnFindReply(a, l); }, this);
    return true;
}

// Results 1 to 3 carry matches, starting at byte 7. A reply that is cut off or has bad text turns
// into result 7, and the matches read before the bad one stay available.
void CBuddyList::OnFindReply(const uint8_t* data, uint32_t length) {
    m_Find.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Find.iResult = data[2];
    if (m_Find.iResult < 1 || m_Find.iResult > 3) return;
    if (length < 7) {
        m_Find.iResult = 7;
        return;
    }
    m_iMatchCount = int32_t(data[3] | data[4] << 8);
    uint32_t at = 7;
    // The count comes from the server and may exceed the array, so the loop has both limits;
    // matches past BuddyList_c_iMaxMatches are not stored.
    for (int32_t i = 0; i < m_iMatchCount && i < BuddyList_c_iMaxMatches; ++i) {
        SBuddyMatch& m = m_aMatches[i];
        if (!BuddyWire::Wide(data, length, at, 16, m.szName, 16) ||
            !BuddyWire::Narrow(data, length, at, 3, m.szCountryCode, 3)) {
            m_iMatchCount = i;
            m_Find.iResult = 7;
            return;
        }
    }
}

// The check is against the array size, not m_iMatchCount, so the caller has to stay below the
// match count. A bad index is reported only the first time.
const char16_t* CBuddyList::GetMatchName(int32_t i) {
    if (i < 0 || i >= BuddyList_c_iMaxMatches) {
        if (!m_bMatchNameReported) Report("GetMatchName invalid index " + std::to_string(i), i);
        m_bMatchNameReported = true;
        return u"InvalidMatchIndex";
    }
    return m_aMatches[i].szName;
}

const SBuddyMatch& CBuddyList::GetMatchDetail(int32_t i) {
    // Static, so the returned reference stays valid after the call.
    static const SBuddyMatch s_Empty;
    if (i < 0 || i >= BuddyList_c_iMaxMatches) {
        if (!m_bMatchDetailReported) Report("GetMatchDetail invalid index " + std::to_string(i), i);
        m_bMatchDetailReported = true;
        return s_Empty;
    }
    return m_aMatches[i];
}

// This getter and those below answer an invalid index with a neutral value instead of failing:
// empty text, -1, 0 or false. Text pointers lead into m_aBuddies and should not be kept across a
// sort.
const char16_t* CBuddyList::GetBuddy(int32_t i) const { return Valid(i) ? m_aBuddies[i].szName : c_szEmpty; }
int32_t CBuddyList::GetBuddyPlayerID(int32_t i) const { return Valid(i) ? m_aBuddies[i].iPlayerID : -1; }
int32_t CBuddyList::GetBuddyStatus(int32_t i) const { return Valid(i) ? m_aBuddies[i].iStatus : 0; }
const char16_t* CBuddyList::GetBuddyLocation(int32_t i) const {
    return Valid(i) ? m_aBuddies[i].szLocation : c_szEmpty;
}
int32_t CBuddyList::GetBuddyTeamID(int32_t i) const { return Valid(i) ? m_aBuddies[i].team.iTeamID : -1; }
int32_t CBuddyList::GetBuddyChatRoomID(int32_t i) const { return Valid(i) ? m_aBuddies[i].iChatRoomID : -1; }
int32_t CBuddyList::GetBuddySessionIndex(int32_t i) const { return Valid(i) ? m_aBuddies[i].iSessionIndex : -1; }
bool CBuddyList::GetBuddyUnread(int32_t i) const { return Valid(i) && m_aBuddies[i].bUnread != 0; }
int32_t CBuddyList::GetBuddyUnreadMessageCount(int32_t i) const { return Valid(i) ? m_aBuddies[i].iNumUnread : 0; }
int32_t CBuddyList::GetBuddyUnreadMessage(int32_t i, int32_t j) const {
    if (!Valid(i) || j < 0 || j >= m_aBuddies[i].iNumUnread) return -1;
    return m_aBuddies[i].aiUnreadMessages[j];
}

int32_t CBuddyList::FindBuddyByPlayerID(int32_t playerId) const {
    for (int32_t i = 0; i < m_iCount; ++i)
        if (m_aBuddies[i].iPlayerID == playerId) return i;
    return -1;
}

int32_t CBuddyList::FindBuddyByChatRoomID(int32_t roomId) const {
    // -1 marks a buddy without a room; searching for it would match the first such buddy.
    if (roomId == -1) return -1;
    for (int32_t i = 0; i < m_iCount; ++i)
        if (m_aBuddies[i].iChatRoomID == roomId) return i;
    return -1;
}

int32_t CBuddyList::FindBuddyBySessionIndex(int32_t sessionIndex) const {
    // As with rooms, -1 stands for no session and must not match.
    if (sessionIndex == -1) return -1;
    for (int32_t i = 0; i < m_iCount; ++i)
        if (m_aBuddies[i].iSessionIndex == sessionIndex) return i;
    return -1;
}

int32_t CBuddyList::FindBuddyByName(const char16_t* name) const {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < m_iCount; ++i)
        if (BuddyWire::CompareNoCase(m_aBuddies[i].szName, name) == 0) return i;
    return -1;
}

void CBuddyList::SetBuddyUnread(int32_t i, bool unread) {
    if (Valid(i)) m_aBuddies[i].bUnread = unread ? 1 : 0;
}
void CBuddyList::SetBuddyChatRoomID(int32_t i, int32_t roomId) {
    if (Valid(i)) m_aBuddies[i].iChatRoomID = roomId;
}
void CBuddyList::SetBuddySessionIndex(int32_t i, int32_t index) {
    if (Valid(i)) m_aBuddies[i].iSessionIndex = index;
}

// Player id 0 sends the given status to the server and changes no entry; any other id updates that
// buddy locally, if held. A null location counts as empty text in both cases.
void CBuddyList::SetStatus(int32_t status, const char16_t* location, int32_t playerId) {
    if (playerId == 0) {
        if (CanSend()) m_pMaster->SendBuddyStatus(status, location != nullptr ? location : c_szEmpty, nullptr, nullptr);
        return;
    }
    const int32_t i = FindBuddyByPlayerID(playerId);
    if (i < 0) return;
    m_aBuddies[i].iStatus = status;
    BuddyWire::Copy(m_aBuddies[i].szLocation, location, 32);
}

void CBuddyList::RenameBuddy(int32_t playerId, const char16_t* name) {
    const int32_t i = FindBuddyByPlayerID(playerId);
    if (i < 0) return;
    BuddyWire::Copy(m_aBuddies[i].szName, name, 16);
    // The key comes from the name, so it has to be rebuilt before the sort; after the sort, i may
    // point at another buddy.
    GenerateSortKey(i);
    Sort(eSort_Key);
}

void CBuddyList::UpdateBuddyDetails(const SPlayerDetails& details) {
    const int32_t i = FindBuddyByPlayerID(details.iPlayerID);
    if (i < 0) return;
    std::memcpy(m_aBuddies[i].szCountryCode, details.szCountryCode, 3);
    std::memcpy(m_aBuddies[i].szSponsoredTeamCode, details.szSponsoredTeamCode, 3);
    // Neither codes nor team enter the sort key, so the order stays valid without sorting.
    m_aBuddies[i].team = details.team;
}

void CBuddyList::AddUnreadMessage(int32_t i, int32_t messageId) {
    // When the buddy's unread array is full, the new id is dropped and the older ones stay.
    if (!Valid(i) || m_aBuddies[i].iNumUnread >= BuddyList_c_iMaxUnread) return;
    m_aBuddies[i].aiUnreadMessages[m_aBuddies[i].iNumUnread++] = messageId;
}

void CBuddyList::RemoveUnreadMessage(int32_t messageId) {
    for (int32_t i = 0; i < m_iCount; ++i) {
        SBuddy& b = m_aBuddies[i];
        for (int32_t j = 0; j < b.iNumUnread; ++j)
            if (b.aiUnreadMessages[j] == messageId) {
                // Keeps the remaining ids in arrival order: 7, 8, 9 without 8 becomes 7, 9. Only
                // the first match among all buddies is removed.
                std::copy(b.aiUnreadMessages + j + 1, b.aiUnreadMessages + b.iNumUnread, b.aiUnreadMessages + j);
                --b.iNumUnread;
                return;
            }
    }
}

void CBuddyList::ClearUnreadMessages() {
    for (int32_t i = 0; i < m_iCount; ++i) m_aBuddies[i].iNumUnread = 0;
}

// Types 0, 1 and 2 queue alert kinds 5, 6 and 7; type 3 is accepted without an alert. False for
// any other type makes ProcessBuddyEvents stop reading.
bool CBuddyList::HandleBuddyEvent(int32_t type, int32_t playerId, const char16_t* name) {
    static constexpr int32_t c_aiKinds[3] = {5, 6, 7};
    if (type == 3) return true;
    if (type < 0 || type > 2) return false;
    BuddyListNeighbours.QueueBuddyAlert(c_aiKinds[type], name, playerId);
    return true;
}

// Byte 1 is the event count; each event is a type byte, a 4-byte player id and a name. A
// two-letter name makes an event of 1 + 4 + 6 = 11 bytes, so the next starts at 13. Alerts queued
// before a bad event remain queued.
void CBuddyList::ProcessBuddyEvents(const uint8_t* data, uint32_t length) {
    if (data == nullptr || length < 2) return;
    const uint32_t count = data[1];
    uint32_t at = 2;
    for (uint32_t i = 0; i < count && at < length; ++i) {
        const int32_t type = data[at++];
        int32_t playerId = 0;
        char16_t name[16];
        if (!BuddyWire::I32(data, length, at, playerId) || !BuddyWire::Wide(data, length, at, 16, name, 16)) return;
        if (!HandleBuddyEvent(type, playerId, name)) return;
    }
}

void CBuddyList::LeaveAllBuddyChats() {
    for (int32_t i = 0; i < m_iCount; ++i) {
        SBuddy& b = m_aBuddies[i];
        if (b.iChatRoomID != -1) ChatRoom.PartRoomUsingID(b.iChatRoomID);
        if (b.iSessionIndex != -1) ChatRoom.DeactivateSession(b.iSessionIndex);
        // Forgotten here so that FindBuddyBySessionIndex no longer matches a session that was just
        // deactivated.
        b.iSessionIndex = -1;
    }
}
