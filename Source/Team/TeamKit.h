#pragma once
// The built-in kits: the user's two own kits, the keeper kit pairs and the
// default match kits, each five item ids (one per kit slot). Ids below 2000
// are built in and always available; higher ids are bought items.
#include <cstdint>

#include "Team/Team.h"

class CTeamKit {
public:
    static constexpr int32_t c_iNumOwnKits = 2;
    static constexpr int32_t c_iNumKeeperPairs = 3;
    static constexpr uint16_t c_uFirstBoughtItemId = 2000;

    using Kit = uint16_t[CTeam::eKitSlot_NumberOf];

    void SetDefaultOwnKits();
    void SetDefaultKeeperKits();
    void SetDefaultMatchKits();

    // Own-kit editing (kit 0 or 1, slot 0 to 4); out-of-range arguments are
    // reported and change nothing.
    uint16_t GetItem(int32_t iKit, int32_t iSlot) const;
    void SetItem(int32_t iKit, int32_t iSlot, uint16_t id);
    int32_t GetItemListIndex(int32_t iKit, int32_t iSlot) const;
    // Step to the neighbouring catalogue item; nothing at the list's ends.
    void NextItem(int32_t iKit, int32_t iSlot);
    void PrevItem(int32_t iKit, int32_t iSlot);
    bool IsKitItemAvailable(int32_t iKit, int32_t iSlot) const;
    static bool IsItemAvailable(uint16_t id);

    // Pair 0 is the normal pair; 1 and 2 are the alternatives.
    const Kit& KeeperKit(int32_t iPair, int32_t iTeam) const;
    const Kit& MatchKit(int32_t iTeam) const;
    const Kit& OwnKit(int32_t iKit) const;

private:
    static bool CheckKitAndSlot(int32_t iKit, int32_t iSlot, const char* szOperation);

    Kit m_OwnKits[c_iNumOwnKits];
    Kit m_KeeperKits[c_iNumKeeperPairs][CTeam::eNumberOf];
    Kit m_MatchKits[CTeam::eNumberOf];
};

extern CTeamKit TeamKit;
