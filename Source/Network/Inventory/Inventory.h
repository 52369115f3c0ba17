#pragma once
// What the local player and the player's team own (items, balance, the
// lifetime earnings or the team's further total) and what is for sale to
// each, as the master server answers; the inventory cache files. Counts and
// money are kept masked in memory. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

class CMasterClient;

enum : int32_t {
    eItemType_Ability1 = 1,
    eItemType_Ability12 = 12,
    eItemType_Team = 30,
    eItemType_ItemMall = 31,
    eItemType_Empty = 32,
    eItemType_KitMainColor = 1,
    eTeamItemType_KitSocksPattern = 5,
};

// A value kept combined with the mask in a heap cell of its own.
class CMaskedInt {
public:
    CMaskedInt() : m_pCell(std::make_unique<uint32_t>(c_uMask)) {}
    int32_t Get() const { return int32_t(*m_pCell ^ c_uMask); }
    void Set(int32_t v) { *m_pCell = uint32_t(v) ^ c_uMask; }

private:
    static constexpr uint32_t c_uMask = 0x5A3C96E1;
    std::unique_ptr<uint32_t> m_pCell;
};

class CPlayerInventory {
public:
    static constexpr int32_t c_iMaxItems = 2024;
    static constexpr uint32_t c_uMaxRequestIds = 256;
    enum : int32_t { c_iWaiting = 6, c_iNoReply = 5 };

    explicit CPlayerInventory(bool team);
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    // Empty, balance and total 0 (start-up and tests).
    void Clear();

    // 172 with the held ids (the player's) or 245 (the team's); false without a session.
    bool GetInventory();
    void OnInventoryReply(const uint8_t* data, uint32_t length);
    // A purchase (result 3) or the 248 push: the balance, then the item.
    void TakePurchase(int32_t balance, int32_t itemId, int32_t itemType);

    int32_t GetBalance() const { return m_Balance.Get(); }
    int32_t GetLifetimeEarnings() const { return m_Total.Get(); }
    int32_t GetItemCount() const { return m_Count.Get(); }
    int32_t GetItemID(int32_t i) const;
    int32_t GetItemType(int32_t i) const;
    bool HasItemID(int32_t itemId) const;
    bool HasItem(int32_t itemType) const;
    void SetBalance(int32_t v) { m_Balance.Set(v); }
    void SetLifetimeEarnings(int32_t v) { m_Total.Set(v); }
    // Appended and sorted while fewer than 2024 are held.
    bool AddItem(int32_t itemId, int32_t itemType);
    void Sort();
    bool IsFinished() const { return m_uFinished != 0; }
    int32_t GetResult() const { return m_uFinished ? m_iResult : int32_t(c_iWaiting); }

    // "<folder>/<name>_Inventory.dat" or "_TeamInventory.dat", the name made safe.
    std::string CacheFileName(const char16_t* folder, const char16_t* playerName) const;
    // Writes the plain values; false when the file could not be written.
    bool WriteCacheFile(const char16_t* folder, const char16_t* playerName) const;
    // A missing or short file gives an empty or partial inventory.
    void ReadCacheFile(const char16_t* folder, const char16_t* playerName);

private:
    struct SItem {
        int32_t iID;
        int32_t iType;
    };

    bool m_bTeam;
    std::unique_ptr<SItem[]> m_pItems;
    CMaskedInt m_Count, m_Balance, m_Total;
    uint8_t m_uFinished = 1;
    int32_t m_iResult = c_iNoReply;
    CMasterClient* m_pMaster = nullptr;
};
extern CPlayerInventory PlayerInventory;
extern CPlayerInventory TeamInventory;

class CAvailableItems {
public:
    static constexpr int32_t c_iMaxItems = 128;
    enum : int32_t { c_iListWaiting = 5, c_iListNoReply = 4, c_iBuyWaiting = 8, c_iBuyNoReply = 7 };

    CAvailableItems(bool team, CPlayerInventory& inventory) : m_bTeam(team), m_Inventory(inventory) {}
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    void Clear() { m_iCount = 0; }

    // 173 or 246 with the caller's two values; 174 or 247 with the item.
    bool GetAvailableItems(uint8_t first, uint8_t second);
    bool PurchaseItem(int32_t itemId);
    void OnListReply(const uint8_t* data, uint32_t length);
    void OnPurchaseReply(const uint8_t* data, uint32_t length);

    int32_t GetNumItems() const { return m_iCount; }
    int32_t GetItemID(int32_t i) const { return InRange(i) ? m_aItems[i].iID : -1; }
    int32_t GetItemType(int32_t i) const { return InRange(i) ? m_aItems[i].iType : 0; }
    int32_t GetItemPrice(int32_t i) const { return InRange(i) ? m_aItems[i].iPrice : 0; }
    bool IsListFinished() const { return m_uListFinished != 0; }
    int32_t GetListResult() const { return m_uListFinished ? m_iListResult : int32_t(c_iListWaiting); }
    bool IsPurchaseFinished() const { return m_uBuyFinished != 0; }
    int32_t GetPurchaseResult() const { return m_uBuyFinished ? m_iBuyResult : int32_t(c_iBuyWaiting); }

private:
    bool InRange(int32_t i) const { return i >= 0 && i < m_iCount; }
    struct SItem {
        int32_t iID = -1;
        int32_t iType = 0;
        int32_t iPrice = 0;
    };

    bool m_bTeam;
    CPlayerInventory& m_Inventory;
    SItem m_aItems[c_iMaxItems];
    int32_t m_iCount = 0;
    uint8_t m_uListFinished = 1;
    int32_t m_iListResult = c_iListNoReply;
    uint8_t m_uBuyFinished = 1;
    int32_t m_iBuyResult = c_iBuyNoReply;
    CMasterClient* m_pMaster = nullptr;
};
extern CAvailableItems AvailableItems;
extern CAvailableItems AvailableTeamItems;
