/*
 * Holds the editable own kits, the keeper pairs and the match kits, each filled from a constant
 * table by its SetDefault function. Until those run, the global object holds zeros, and CTeam's
 * Apply functions would copy just that. Own kits are edited slot by slot, with the catalogue in
 * TeamServices supplying the neighbouring items. The three kit getters return references into this
 * object, or to a shared zero kit when an index is out of range.
 */
#include "Team/TeamKit.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "Team/TeamServices.h"

CTeamKit TeamKit;

namespace {

constexpr const char* c_szFile = "Source\\Team\\TeamKit";

using Kit = CTeamKit::Kit;

// The two own kits differ in the main colour slot alone, and all their ids lie below
// c_uFirstBoughtItemId, so they need no inventory.
constexpr Kit c_OwnKits[CTeamKit::c_iNumOwnKits] = {
    {1900, 1902, 1903, 1904, 1905},
    {1901, 1902, 1903, 1904, 1905},
};

// Indexed by pair, then team. From pair to pair a team's kit changes only in its main colour slot.
// Most of these ids are above the built-in range, yet the defaults are copied without asking the
// inventory.
constexpr Kit c_KeeperKits[CTeamKit::c_iNumKeeperPairs][CTeam::eNumberOf] = {
    {{8008, 1902, 1903, 8300, 1905}, {1900, 8101, 8218, 1904, 8402}},
    {{8010, 1902, 1903, 8300, 1905}, {8011, 8101, 8218, 1904, 8402}},
    {{8016, 1902, 1903, 8300, 1905}, {8017, 8101, 8218, 1904, 8402}},
};

constexpr Kit c_MatchKits[CTeam::eNumberOf] = {
    {8002, 1902, 8202, 8303, 8402},
    {8004, 1902, 8202, 8303, 8402},
};

constexpr Kit c_ZeroKit = {};

// Kit is a plain array type and cannot be assigned, hence the copy by element.
void CopyKit(Kit& to, const Kit& from) {
    for (int s = 0; s < CTeam::eKitSlot_NumberOf; ++s) to[s] = from[s];
}

} // namespace

// Kit and slot are asserted separately, so two bad arguments give two reports. The kit range is
// that of the own kits, not of the keeper pairs.
bool CTeamKit::CheckKitAndSlot(int32_t iKit, int32_t iSlot, const char* szOperation) {
    GAME_ASSERT(iKit >= 0 && iKit < c_iNumOwnKits, c_szFile, "[CTeamKit::%s] iKit = %d out of range!", szOperation,
                iKit);
    GAME_ASSERT(iSlot >= 0 && iSlot < CTeam::eKitSlot_NumberOf, c_szFile, "[CTeamKit::%s] iSlot = %d out of range!",
                szOperation, iSlot);
    return iKit >= 0 && iKit < c_iNumOwnKits && iSlot >= 0 && iSlot < CTeam::eKitSlot_NumberOf;
}

void CTeamKit::SetDefaultOwnKits() {
    for (int k = 0; k < c_iNumOwnKits; ++k) CopyKit(m_OwnKits[k], c_OwnKits[k]);
}

void CTeamKit::SetDefaultKeeperKits() {
    for (int p = 0; p < c_iNumKeeperPairs; ++p)
        for (int t = 0; t < CTeam::eNumberOf; ++t) CopyKit(m_KeeperKits[p][t], c_KeeperKits[p][t]);
}

void CTeamKit::SetDefaultMatchKits() {
    for (int t = 0; t < CTeam::eNumberOf; ++t) CopyKit(m_MatchKits[t], c_MatchKits[t]);
}

uint16_t CTeamKit::GetItem(int32_t iKit, int32_t iSlot) const {
    if (!CheckKitAndSlot(iKit, iSlot, "GetItem")) return 0;
    return m_OwnKits[iKit][iSlot];
}

void CTeamKit::SetItem(int32_t iKit, int32_t iSlot, uint16_t id) {
    if (!CheckKitAndSlot(iKit, iSlot, "SetItem")) return;
    m_OwnKits[iKit][iSlot] = id;
}

int32_t CTeamKit::GetItemListIndex(int32_t iKit, int32_t iSlot) const {
    if (!CheckKitAndSlot(iKit, iSlot, "GetItemListIndex") || !TeamServices.KitItemListIndex) return 0;
    return TeamServices.KitItemListIndex(iSlot, m_OwnKits[iKit][iSlot]);
}

void CTeamKit::NextItem(int32_t iKit, int32_t iSlot) {
    if (!CheckKitAndSlot(iKit, iSlot, "NextItem")) return;
    if (!TeamServices.KitItemListIndex || !TeamServices.KitItemListCount || !TeamServices.KitItemIdAt) return;
    const int32_t index = TeamServices.KitItemListIndex(iSlot, m_OwnKits[iKit][iSlot]);
    // In a list of 4, index 2 steps to 3 and index 3 stays. An empty list gives 0 >= -1 and stops
    // here too, before KitItemIdAt is asked for an item that does not exist.
    if (index < 0 || index >= TeamServices.KitItemListCount(iSlot) - 1) return;
    m_OwnKits[iKit][iSlot] = TeamServices.KitItemIdAt(iSlot, index + 1);
}

void CTeamKit::PrevItem(int32_t iKit, int32_t iSlot) {
    if (!CheckKitAndSlot(iKit, iSlot, "PrevItem")) return;
    if (!TeamServices.KitItemListIndex || !TeamServices.KitItemListCount || !TeamServices.KitItemIdAt) return;
    const int32_t index = TeamServices.KitItemListIndex(iSlot, m_OwnKits[iKit][iSlot]);
    // The upper test matters for an empty list or an index beyond it; in a list of 4, index 3
    // steps to 2 and index 0 stays.
    if (index <= 0 || index >= TeamServices.KitItemListCount(iSlot)) return;
    m_OwnKits[iKit][iSlot] = TeamServices.KitItemIdAt(iSlot, index - 1);
}

bool CTeamKit::IsKitItemAvailable(int32_t iKit, int32_t iSlot) const {
    if (!CheckKitAndSlot(iKit, iSlot, "IsKitItemAvailable")) return false;
    return IsItemAvailable(m_OwnKits[iKit][iSlot]);
}

bool CTeamKit::IsItemAvailable(uint16_t id) {
    // Id 1999 is available without a lookup; 2000 and up need the inventory and count as
    // unavailable while that entry is null.
    if (id < c_uFirstBoughtItemId) return true;
    return TeamServices.TeamInventoryHasItem && TeamServices.TeamInventoryHasItem(id);
}

const Kit& CTeamKit::KeeperKit(int32_t iPair, int32_t iTeam) const {
    const bool ok = iPair >= 0 && iPair < c_iNumKeeperPairs && iTeam >= 0 && iTeam < CTeam::eNumberOf;
    GAME_ASSERT(ok, c_szFile, "[CTeamKit::KeeperKit] iPair = %d, iTeam = %d out of range!", iPair, iTeam);
    // Both branches name lasting objects of the same type, so the returned reference does not
    // point at a temporary.
    return ok ? m_KeeperKits[iPair][iTeam] : c_ZeroKit;
}

const Kit& CTeamKit::MatchKit(int32_t iTeam) const {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile, "[CTeamKit::MatchKit] iTeam = %d out of range!",
                iTeam);
    return iTeam >= 0 && iTeam < CTeam::eNumberOf ? m_MatchKits[iTeam] : c_ZeroKit;
}

const Kit& CTeamKit::OwnKit(int32_t iKit) const {
    GAME_ASSERT(iKit >= 0 && iKit < c_iNumOwnKits, c_szFile, "[CTeamKit::OwnKit] iKit = %d out of range!", iKit);
    return iKit >= 0 && iKit < c_iNumOwnKits ? m_OwnKits[iKit] : c_ZeroKit;
}
