/*
 * Keeps the items, balance and earnings of the player and of the team, and the list of items on
 * sale to each. A request clears its finished flag and result and sends through the master client;
 * the reply handler sets the flag again, so a result means something only once the flag is set. A
 * successful purchase passes from the sale list's reply handler to TakePurchase, which updates the
 * balance and inserts the item in ID order. The cache functions save and restore the same amounts
 * and items on disk.
 */
#include "Network/Inventory/Inventory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/Session.h"
#include "Platform/Paths/Paths.h"
#include "Platform/Text/Utf.h"

CPlayerInventory PlayerInventory(false);
CPlayerInventory TeamInventory(true);
CAvailableItems AvailableItems(false, PlayerInventory);
CAvailableItems AvailableTeamItems(true, TeamInventory);

namespace {

// Byte offsets into the replies, which all carry their result at 2. An inventory reply then has
// the balance at 3, the total at 7, the count at 11 and the ID and type pairs from 15.
constexpr uint32_t c_uResultAt = 2;
constexpr uint32_t c_uPairsAt = 15;
constexpr uint32_t c_uPairBytes = 8;
constexpr uint32_t c_uSaleAt = 5;
constexpr uint32_t c_uSaleBytes = 9;
constexpr uint32_t c_uPurchaseBytes = 12;
// These codes belong to three different replies, so the full inventory and the sale list can share
// the value 2.
constexpr uint8_t c_uFullList = 2, c_uSameList = 1, c_uBought = 3, c_uSaleList = 2;

// Copies the bytes because the fields sit at unaligned offsets, where reading through a cast
// pointer would be undefined. The result is in host byte order, which matches PutI32 on
// little-endian machines.
int32_t I32At(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

} // namespace

// ---------------------------------------------------------------- inventory

CPlayerInventory::CPlayerInventory(bool team) : m_bTeam(team), m_pItems(new SItem[c_iMaxItems]) { Clear(); }

void CPlayerInventory::Clear() {
    for (int32_t i = 0; i < c_iMaxItems; ++i) m_pItems[i] = {-1, m_bTeam ? 0 : eItemType_Empty};
    m_Count.Set(0);
    m_Balance.Set(0);
    m_Total.Set(0);
    m_uFinished = 1;
    m_iResult = c_iNoReply;
}

int32_t CPlayerInventory::GetItemID(int32_t i) const { return i >= 0 && i < GetItemCount() ? m_pItems[i].iID : -1; }

// An index outside the list gives the same filler type that Clear writes into unused slots, and
// that differs between player and team.
int32_t CPlayerInventory::GetItemType(int32_t i) const {
    return i >= 0 && i < GetItemCount() ? m_pItems[i].iType : (m_bTeam ? 0 : eItemType_Empty);
}

bool CPlayerInventory::HasItemID(int32_t itemId) const {
    const int32_t n = GetItemCount();
    for (int32_t i = 0; i < n; ++i)
        if (m_pItems[i].iID == itemId) return true;
    return false;
}

bool CPlayerInventory::HasItem(int32_t itemType) const {
    const int32_t n = GetItemCount();
    for (int32_t i = 0; i < n; ++i)
        if (m_pItems[i].iType == itemType) return true;
    return false;
}

bool CPlayerInventory::AddItem(int32_t itemId, int32_t itemType) {
    const int32_t n = GetItemCount();
    if (n >= c_iMaxItems) return false;
    m_pItems[n] = {itemId, itemType};
    m_Count.Set(n + 1);
    Sort();
    return true;
}

// Insertion sort by ID: after AddItem appends to a sorted list, only the new item has to move.
// Equal IDs keep their order, since only greater ones are shifted.
void CPlayerInventory::Sort() {
    const int32_t n = GetItemCount();
    for (int32_t i = 1; i < n; ++i) {
        const SItem item = m_pItems[i];
        int32_t j = i - 1;
        for (; j >= 0 && m_pItems[j].iID > item.iID; --j) m_pItems[j + 1] = m_pItems[j];
        m_pItems[j + 1] = item;
    }
}

bool CPlayerInventory::GetInventory() {
    if (Session.SessionID() == -1 || m_pMaster == nullptr) return false;
    auto handler = [](const uint8_t* answer, uint32_t length, void* self) {
        static_cast<CPlayerInventory*>(self)->OnInventoryReply(answer, length);
    };
    // Reset before sending, so a reply handled during the send call would not have its result
    // overwritten.
    m_uFinished = 0;
    m_iResult = c_iNoReply;
    if (m_bTeam) {
        m_pMaster->SendGetTeamInventory(handler, this);
        return true;
    }
    // Only the player's request lists the IDs held, ascending and cut at c_uMaxRequestIds.
    // OnInventoryReply stores a full list in the order received, so it is sorted here.
    Sort();
    int32_t ids[c_uMaxRequestIds];
    const uint32_t count = std::min(uint32_t(GetItemCount()), c_uMaxRequestIds);
    for (uint32_t i = 0; i < count; ++i) ids[i] = m_pItems[i].iID;
    m_pMaster->SendGetInventory(ids, count, handler, this);
    return true;
}

void CPlayerInventory::OnInventoryReply(const uint8_t* data, uint32_t length) {
    // Even a missing or short answer ends the request; the result then stays at the c_iNoReply set
    // by GetInventory.
    m_uFinished = 1;
    if (data == nullptr || length <= c_uResultAt) return;
    m_iResult = data[c_uResultAt];
    if ((m_iResult != c_uFullList && m_iResult != c_uSameList) || length < c_uPairsAt) return;
    m_Balance.Set(I32At(data + 3));
    m_Total.Set(I32At(data + 7));
    const uint32_t count = uint32_t(I32At(data + 11));
    if (m_iResult == c_uSameList) {
        // The list held is current; a count beyond what can be held would read slots never filled.
        m_Count.Set(int32_t(std::min(count, uint32_t(c_iMaxItems))));
        return;
    }
    // The count is capped by the bytes received: a 31-byte reply holds (31 - 15) / 8 = 2 pairs,
    // whatever the count says. A negative count becomes a huge unsigned one and is cut the same
    // way.
    const uint32_t n = std::min({count, (length - c_uPairsAt) / c_uPairBytes, uint32_t(c_iMaxItems)});
    for (int32_t i = 0; i < c_iMaxItems; ++i) m_pItems[i] = {-1, m_bTeam ? 0 : eItemType_Empty};
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p = data + c_uPairsAt + i * c_uPairBytes;
        m_pItems[i] = {I32At(p), I32At(p + 4)};
    }
    m_Count.Set(int32_t(n));
}

void CPlayerInventory::TakePurchase(int32_t balance, int32_t itemId, int32_t itemType) {
    m_Balance.Set(balance);
    AddItem(itemId, itemType);
}

std::string CPlayerInventory::CacheFileName(const char16_t* folder, const char16_t* playerName) const {
    const std::u16string name = Platform::MakeSafeFileName(playerName ? playerName : u"");
    return Platform::Utf16ToUtf8(folder ? folder : u"") + "/" + Platform::Utf16ToUtf8(name) +
           (m_bTeam ? "_TeamInventory.dat" : "_Inventory.dat");
}

bool CPlayerInventory::WriteCacheFile(const char16_t* folder, const char16_t* playerName) const {
    std::vector<uint8_t> bytes;
    const int32_t n = GetItemCount();
    PutI32(bytes, GetBalance());
    PutI32(bytes, GetLifetimeEarnings());
    PutI32(bytes, n);
    for (int32_t i = 0; i < n; ++i) {
        PutI32(bytes, m_pItems[i].iID);
        // The type takes one byte, so only 0 to 255 read back unchanged. An item is 5 bytes after
        // the 12-byte head, which makes a file with two items 22 bytes long.
        bytes.push_back(uint8_t(m_pItems[i].iType));
    }
    return Platform::WriteFileAtomically(CacheFileName(folder, playerName), bytes.data(), bytes.size(), 0600);
}

void CPlayerInventory::ReadCacheFile(const char16_t* folder, const char16_t* playerName) {
    // Emptied before the file is opened, so a missing file leaves an empty inventory instead of
    // the items held before.
    for (int32_t i = 0; i < c_iMaxItems; ++i) m_pItems[i] = {-1, m_bTeam ? 0 : eItemType_Empty};
    m_Balance.Set(0);
    m_Total.Set(0);
    m_Count.Set(0);
    FILE* file = std::fopen(CacheFileName(folder, playerName).c_str(), "rb");
    if (file == nullptr) return;
    uint8_t head[12];
    const size_t got = std::fread(head, 1, sizeof head, file);
    // A cut-off head still gives its whole fields: 8 bytes restore the balance and the total but
    // no items.
    if (got >= 4) m_Balance.Set(I32At(head));
    if (got >= 8) m_Total.Set(I32At(head + 4));
    if (got == sizeof head) {
        const uint32_t count = uint32_t(I32At(head + 8));
        int32_t read = 0;
        uint8_t item[5];
        // Stops at the count, at the array's size or at the first incomplete record; a count of 10
        // followed by three whole records gives 3 items.
        while (uint32_t(read) < count && read < c_iMaxItems && std::fread(item, 1, sizeof item, file) == sizeof item) {
            m_pItems[read] = {I32At(item), int32_t(item[4])};
            ++read;
        }
        m_Count.Set(read);
    }
    std::fclose(file);
}

// ---------------------------------------------------------------- for sale

bool CAvailableItems::GetAvailableItems(uint8_t first, uint8_t second) {
    if (Session.SessionID() == -1 || m_pMaster == nullptr) return false;
    m_uListFinished = 0;
    m_iListResult = c_iListNoReply;
    // The lambda captures nothing and gets the object back through self, so the object must
    // outlive the request.
    auto handler = [](const uint8_t* answer, uint32_t length, void* self) {
        static_cast<CAvailableItems*>(self)->OnListReply(answer, length);
    };
    if (m_bTeam)
        m_pMaster->SendGetTeamItemsForSale(first, second, handler, this);
    else
        m_pMaster->SendGetItemsForSale(first, second, handler, this);
    return true;
}

bool CAvailableItems::PurchaseItem(int32_t itemId) {
    if (Session.SessionID() == -1 || m_pMaster == nullptr) return false;
    m_uBuyFinished = 0;
    m_iBuyResult = c_iBuyNoReply;
    auto handler = [](const uint8_t* answer, uint32_t length, void* self) {
        static_cast<CAvailableItems*>(self)->OnPurchaseReply(answer, length);
    };
    if (m_bTeam)
        m_pMaster->SendPurchaseTeamItem(itemId, handler, this);
    else
        m_pMaster->SendPurchaseItem(itemId, handler, this);
    return true;
}

void CAvailableItems::OnListReply(const uint8_t* data, uint32_t length) {
    // A failed or short reply ends the request too, but leaves the previous list and its count in
    // place.
    m_uListFinished = 1;
    if (data == nullptr || length <= c_uResultAt) return;
    m_iListResult = data[c_uResultAt];
    if (m_iListResult != c_uSaleList || length < c_uSaleAt) return;
    // The count is 16 bits, low byte first: 0x2C 0x01 makes 300. Each 9-byte entry is a 32-bit
    // value, a single byte and another 32-bit value.
    const uint32_t count = uint32_t(data[3] | data[4] << 8);
    const uint32_t n = std::min({count, (length - c_uSaleAt) / c_uSaleBytes, uint32_t(c_iMaxItems)});
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p = data + c_uSaleAt + i * c_uSaleBytes;
        m_aItems[i] = {I32At(p), int32_t(p[4]), I32At(p + 5)};
    }
    m_iCount = int32_t(n);
}

void CAvailableItems::OnPurchaseReply(const uint8_t* data, uint32_t length) {
    m_uBuyFinished = 1;
    if (data == nullptr || length <= c_uResultAt) return;
    m_iBuyResult = data[c_uResultAt];
    if (m_iBuyResult != c_uBought || length < c_uPurchaseBytes) return;
    // The reply carries the item ID at 3, its type byte at 7 and the balance at 8, hence the
    // 12-byte minimum. That balance replaces the one held; no price is subtracted here.
    m_Inventory.TakePurchase(I32At(data + 8), I32At(data + 3), int32_t(data[7]));
}
