/*
 * Keeps the ignored players in a fixed array and brings it in line with the master server.
 * VerifyIgnoreList sends the ids and a CRC of the names, and the reply may replace the whole
 * array. Adding and removing touch the array only after a reply reports success; m_szAdding and
 * m_iRemoving, set when the request goes out, tell the reply handlers which entry is meant.
 */
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "Network/Buddies/BuddyList.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/Session.h"

CIgnoreList IgnoreList;

CIgnoreList::CIgnoreList() = default;

CIgnoreList::~CIgnoreList() {
    // Printed before the assert, so the two guard values are still reported where the assert stops
    // the program or is compiled out.
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard)
        std::fprintf(stderr, "CIgnoreList m_uiGuard1=%x m_uiGuard2=%x\n", m_uiGuard1, m_uiGuard2);
    assert(m_uiGuard1 == c_uGuard && m_uiGuard2 == c_uGuard);
}

int32_t CIgnoreList::Find(const char16_t* name) const {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < m_iCount; ++i)
        if (BuddyWire::CompareNoCase(m_aPlayers[i].szName, name) == 0) return i;
    return -1;
}

int32_t CIgnoreList::FindID(int32_t playerId) const {
    for (int32_t i = 0; i < m_iCount; ++i)
        if (m_aPlayers[i].iPlayerID == playerId) return i;
    return -1;
}

bool CIgnoreList::IsIgnoredPlayerID(int32_t playerId) const { return FindID(playerId) >= 0; }

int32_t CIgnoreList::BuildIdList(int32_t (&ids)[BuddyList_c_iMaxIdsSent], uint32_t& crc) {
    // Sorted by id for good: the list is otherwise kept in arrival order.
    for (int32_t i = 1; i < m_iCount; ++i) {
        SIgnoredPlayer moving = m_aPlayers[i];
        // Insertion sort; the strict comparison keeps entries with equal ids in their order. Ids
        // 30, 10, 20 become 10, 30, 20 and then 10, 20, 30.
        int32_t j = i;
        for (; j > 0 && m_aPlayers[j - 1].iPlayerID > moving.iPlayerID; --j) m_aPlayers[j] = m_aPlayers[j - 1];
        m_aPlayers[j] = moving;
    }
    const char16_t* names[BuddyList_c_iMaxBuddies];
    for (int32_t i = 0; i < m_iCount; ++i) names[i] = m_aPlayers[i].szName;
    // The CRC depends on the order, so the names are gathered after the sort. It covers the whole
    // list even when the ids are cut: with 300 entries it spans 300 names while 256 ids are
    // returned.
    crc = BuddyWire::NamesCrc(names, m_iCount);
    const int32_t n = std::min(m_iCount, BuddyList_c_iMaxIdsSent);
    for (int32_t i = 0; i < n; ++i) ids[i] = m_aPlayers[i].iPlayerID;
    return n;
}

bool CIgnoreList::VerifyIgnoreList() {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    int32_t ids[BuddyList_c_iMaxIdsSent] = {};
    uint32_t crc = 0;
    const int32_t n = BuildIdList(ids, crc);
    // Started before the send, so that a completion running inside the send call would not have
    // its result overwritten.
    m_Verify.Start(5);
    m_pMaster->SendIgnoreList(
        ids, uint32_t(n), int32_t(crc),
        [](const uint8_t* a, uint32_t l, void* c) { static_cast<CIgnoreList*>(c)->OnVerifyReply(a, l); }, this);
    return true;
}

void CIgnoreList::OnVerifyReply(const uint8_t* data, uint32_t length) {
    m_Verify.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Verify.iResult = data[2];
    // Only result 2 carries a new list; with another result the present entries stay.
    if (m_Verify.iResult != 2 || length < 4) return;
    const uint32_t count = data[3];
    uint32_t at = 4;
    m_iCount = 0;
    for (uint32_t i = 0; i < count && m_iCount < BuddyList_c_iMaxBuddies; ++i) {
        SIgnoredPlayer r;
        // A record that cannot be read ends the walk, and the entries read before it stay as the
        // new list.
        if (!BuddyWire::Record(data, length, at, r)) break;
        m_aPlayers[m_iCount++] = r;
    }
}

bool CIgnoreList::AddIgnore(const char16_t* name) {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    BuddyWire::Copy(m_szAdding, name, 16);
    m_Add.Start(6);
    m_pMaster->SendAddIgnore(
        m_szAdding, [](const uint8_t* a, uint32_t l, void* c) { static_cast<CIgnoreList*>(c)->OnAddReply(a, l); },
        this);
    return true;
}

void CIgnoreList::OnAddReply(const uint8_t* data, uint32_t length) {
    m_Add.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Add.iResult = data[2];
    // The id fills bytes 3 to 6, hence the 7 bytes needed.
    if (m_Add.iResult != 1 || length < 7) return;
    uint32_t at = 3;
    BuddyWire::I32(data, length, at, m_iAddedPlayerID);
    if (IsIgnored(m_szAdding) || m_iCount >= BuddyList_c_iMaxBuddies) return;
    SIgnoredPlayer& p = m_aPlayers[m_iCount++];
    // The slot may still hold a removed entry, so it is reset before the name and id go in.
    p = SIgnoredPlayer();
    std::memcpy(p.szName, m_szAdding, sizeof p.szName);
    p.iPlayerID = m_iAddedPlayerID;
}

bool CIgnoreList::RemoveIgnore(const char16_t* name) {
    if (m_pMaster == nullptr || Session.SessionID() == -1) return false;
    const int32_t i = Find(name);
    // A name that is not on the list sends nothing and leaves the previous result readable.
    if (i < 0) return false;
    m_iRemoving = m_aPlayers[i].iPlayerID;
    m_Remove.Start(4);
    m_pMaster->SendRemoveIgnore(
        m_iRemoving, [](const uint8_t* a, uint32_t l, void* c) { static_cast<CIgnoreList*>(c)->OnRemoveReply(a, l); },
        this);
    return true;
}

void CIgnoreList::OnRemoveReply(const uint8_t* data, uint32_t length) {
    m_Remove.bFinished = 1;
    if (data == nullptr || length < 3) return;
    m_Remove.iResult = data[2];
    if (m_Remove.iResult != 1) return;
    // By id: an entry may have arrived or gone since the request.
    const int32_t i = FindID(m_iRemoving);
    if (i >= 0) {
        // Closes the gap and keeps the order: removing index 1 of 5 moves entries 2 to 4 down to 1
        // to 3.
        std::copy(m_aPlayers + i + 1, m_aPlayers + m_iCount, m_aPlayers + i);
        --m_iCount;
    }
    m_iRemoving = -1;
}

void CIgnoreList::RenameIgnored(int32_t playerId, const char16_t* name) {
    const int32_t i = FindID(playerId);
    if (i >= 0) BuddyWire::Copy(m_aPlayers[i].szName, name, 16);
}

void CIgnoreList::UpdateIgnoredDetails(const SPlayerDetails& details) {
    const int32_t i = FindID(details.iPlayerID);
    if (i < 0) return;
    std::memcpy(m_aPlayers[i].szCountryCode, details.szCountryCode, 3);
    std::memcpy(m_aPlayers[i].szSponsoredTeamCode, details.szSponsoredTeamCode, 3);
    m_aPlayers[i].team = details.team;
}
