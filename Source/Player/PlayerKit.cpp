/*
 * Loads the kit catalogue into one list per category and paints kits from it. Records elsewhere
 * hold unique item ids; painting and clash tests first turn these into list positions, which then
 * select a colour, a pattern mask or a colour group. The items must therefore be loaded before
 * anything is painted or compared, since an empty list yields colour 0 and no texture. The same
 * lists serve the user's inventory, purchases, the choice of kits for an online match and the team
 * code, which reaches them through a table of functions.
 */
#include "Player/PlayerKit.h"

#include <algorithm>
#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerItemServices.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "Team/TeamKit.h"
#include "Team/TeamServices.h"

CPlayerKit PlayerKit;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAvatar\\PlayerKit";

// Kit colours that read as one on the pitch share a group. Table B also
// puts the reds with the oranges.
constexpr int32_t c_aiColourGroupA[PlayerKit_c_iItemsPerCategory] = {0, 1, 2, 2, 4, 5, 5, 0, 6, 6, 7, 7,
                                                                      7, 7, 8, 8, 9, 9, 9, 0, 9, 0, 10, 0};
// Positions 2, 3, 12 and 13 share group 3 here, while table A has 2 and 3 in group 2 and 12 and 13
// in group 7. Neither table covers the other: 10 and 12 match only in table A, 2 and 12 only in
// table B.
constexpr int32_t c_aiColourGroupB[PlayerKit_c_iItemsPerCategory] = {0, 1, 3, 3, 4, 5, 5, 0, 6, 6, 7, 7,
                                                                      3, 3, 8, 8, 9, 9, 9, 0, 9, 0, 10, 0};
// How much of each shirt pattern shows the main colour.
constexpr float c_afMainColourShare[PlayerKit_c_iItemsPerCategory] = {
    1.0f,  0.75f, 0.5f,  0.5f,  0.5f, 0.5f,  0.5f, 0.5f,  0.5f,  0.5f,  0.75f, 0.5f,
    0.75f, 0.75f, 0.5f,  0.9f,  0.9f, 0.9f,  0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f};
// At or below this share the second colour shows enough to clash on its own.
constexpr float c_fSecondColourShows = 0.6f;

// Entry 0 is shirt number 1.
constexpr const char* c_szNumbers[CPlayerKit::c_iNumNumbers] = {"Number1", "Number2", "Number3", "Number4",
                                                                 "Number5"};
// Colours come before the patterns and have no texture, so the pattern arrays start at this
// category and are indexed by category minus this.
constexpr int32_t c_iFirstPatternCategory = CTeam::eKitSlot_ShirtPattern;

bool IsCategory(int32_t iCategory) { return iCategory >= 0 && iCategory < PlayerKit_c_iNumCategories; }

// Clears the caller's pointer as well, so releasing twice does nothing the second time.
void ReleaseTexture(QvTextureType*& texture) {
    if (texture) texture->Release();
    texture = nullptr;
}

// A kit id of the server as a team record keeps it: one outside the records'
// 16 bits is no catalogue item and is kept as 0, which paints as position 0.
uint16_t ServerKitId(int32_t id) { return id >= 0 && id <= 0xFFFF ? (uint16_t)id : 0; }

// A list position as the tables index it; one past them reads as the first.
int32_t TablePosition(int32_t position) {
    return position >= 0 && position < PlayerKit_c_iItemsPerCategory ? position : 0;
}

// Takes list positions, already held within the tables. Two second colours are never compared with
// each other.
bool ClashWith(const int32_t (&group)[PlayerKit_c_iItemsPerCategory], int32_t hm, int32_t hs, int32_t hp,
               int32_t am, int32_t as, int32_t ap) {
    if (group[hm] == group[am]) return true;
    // A second colour matters only when both shirts show enough of it. In table A, home main 0
    // with second 4 against away main 4 clashes when both patterns have a share of 0.5; with home
    // pattern 0, whose share is 1, it does not.
    if (c_afMainColourShare[hp] <= c_fSecondColourShows && c_afMainColourShare[ap] <= c_fSecondColourShows)
        return group[hm] == group[as] || group[am] == group[hs];
    return false;
}

// Main colour, second colour and shirt pattern of a five-id kit.
bool KitsClash(const uint16_t* first, const uint16_t* second) {
    return PlayerKit.DoKitColoursClash(first[0], first[1], first[2], second[0], second[1], second[2]);
}

} // namespace

// ---------------------------------------------------------------- loading

bool CPlayerKit::LoadAllItems() {
    // An item's position in its list is its order in the catalogue. The colour groups and shares
    // above are indexed by that position, so reordering the catalogue means reordering those
    // tables too. The counts go on from their present values: ReleaseAll must come before a second
    // load, or the items are appended again.
    const SPlayerItem* catalogue = PlayerKitCatalogue();
    for (int32_t i = 0; i < PlayerKit_c_iNumCatalogueItems; ++i) {
        const SPlayerItem& record = catalogue[i];
        const int32_t c = (int32_t)record.m_uSlot;
        int32_t& count = m_aiNumItems[c];
        // Further records of a full category are left out without failing the load.
        if (count >= c_iMaxItemsPerCategory) continue;
        if (c == CTeam::eKitSlot_MainColour || c == CTeam::eKitSlot_PatternColour) {
            unsigned colour = 0;
            // A colour item's asset is its value as hexadecimal text: "FF102030" reads as
            // 0xFF102030. Text that does not parse ends the whole load.
            if (std::sscanf(record.m_szAsset, "%X", &colour) != 1) return false;
            (c == CTeam::eKitSlot_MainColour ? m_auMainColours : m_auSecondColours)[count] = colour;
        } else {
            char name[96];
            std::snprintf(name, sizeof name, "PlayerKit/%s", record.m_szAsset);
            QvTextureType*& slot = m_pPatterns[c - c_iFirstPatternCategory][count];
            ReleaseTexture(slot);
            if (!QvTexture.LoadType(slot, name, false)) return false;
        }
        // The record and the count come last, so an item whose colour or texture failed is never
        // reachable through the look-ups.
        m_Items[c][count] = record;
        ++count;
    }
    return true;
}

// On a failure the numbers loaded before it stay until ReleaseAll.
bool CPlayerKit::LoadTextures() {
    for (int32_t n = 0; n < c_iNumNumbers; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "PlayerKit/Number/%s", c_szNumbers[n]);
        ReleaseTexture(m_pNumbers[n]);
        if (!QvTexture.LoadType(m_pNumbers[n], name, false)) return false;
    }
    return true;
}

// The path depends on the current language, so the emblem has to be loaded again after that
// changes; the old one is released first.
bool CPlayerKit::LoadEmblem() {
    ReleaseTexture(m_pEmblem);
    char name[c_iQvNameSize + 32];
    std::snprintf(name, sizeof name, "Localised/%s/MainGameEmblem", QvConfig.LocalLanguage);
    return QvTexture.LoadType(m_pEmblem, name, false);
}

void CPlayerKit::ReleaseAll() {
    for (auto& category : m_pPatterns)
        for (QvTextureType*& texture : category) ReleaseTexture(texture);
    for (QvTextureType*& texture : m_pNumbers) ReleaseTexture(texture);
    ReleaseTexture(m_pEmblem);
    // With counts of 0 the look-ups refuse every position, so the records and colours still in the
    // arrays are no longer reached.
    for (int32_t& count : m_aiNumItems) count = 0;
}

// An item's text is looked up under its unique id written in decimal. Only loaded items can be
// renamed, so this has to follow LoadAllItems.
bool CPlayerKit::LocaliseItemNames() {
    const SPlayerItem* catalogue = PlayerKitCatalogue();
    for (int32_t i = 0; i < PlayerKit_c_iNumCatalogueItems; ++i) {
        int32_t c = 0, p = 0;
        if (!FindItem(catalogue[i].m_uUniqueItemID, c, p)) continue;
        char16_t reference[16];
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%u", (unsigned)catalogue[i].m_uUniqueItemID);
        // Runs up to and including n to copy the closing zero as well: id 305 gives n = 3 and four
        // characters.
        for (int k = 0; k <= n; ++k) reference[k] = (char16_t)digits[k];
        const char16_t* text = QvLocal.FastFindString(reference);
        // Without a text the item keeps the name from the catalogue.
        if (!text) continue;
        char16_t* name = m_Items[c][p].m_szName;
        int k = 0;
        // At most 63 characters are taken, which leaves room for the closing zero in a name of 64.
        for (; k < 63 && text[k]; ++k) name[k] = text[k];
        name[k] = u'\0';
    }
    return true;
}

bool CPlayerKit::ApplyTeamItemMallPrices() {
    const int32_t count = PlayerItemServices.GetNumAvailableTeamItems();
    for (int32_t i = 0; i < count; ++i) {
        int32_t itemId = 0, itemType = 0, price = 0;
        if (!PlayerItemServices.GetAvailableTeamItem(i, itemId, itemType, price)) continue;
        // Item types count from 1 and categories from 0; types beyond the kit categories belong to
        // other items and are passed over.
        if (itemType < 1 || itemType > PlayerKit_c_iNumCategories) continue;
        // Only the low 16 bits are the unique id: 0x10005 looks up item 5.
        const uint32_t uniqueId = (uint32_t)itemId & 0xFFFF;
        int32_t c = 0, p = 0;
        if (FindItem((int32_t)uniqueId, c, p)) {
            m_Items[c][p].m_uPrice = (uint32_t)price;
            continue;
        }
        // An unknown item is reported and the loop goes on, so the other prices are still applied.
        char text[256];
        std::snprintf(text, sizeof text,
                      "TeamItemMall item (of type eItemType_KitMainColor to eTeamItemType_KitSocksPattern) with "
                      "UniqueItemID %u|is not known by player kit system!",
                      (unsigned)uniqueId);
        PlayerItemServices.QueueError("Player Kit Manager", text);
    }
    return true;
}

// ---------------------------------------------------------------- look-ups

int32_t CPlayerKit::ItemListIndex(int32_t iCategory, int32_t id) const {
    // An unknown id reads as position 0, so a kit can still be painted. Use FindItemInCategory
    // where a missing item must be told apart.
    const int32_t p = FindItemInCategory(iCategory, id);
    return p < 0 ? 0 : p;
}

int32_t CPlayerKit::FindItemInCategory(int32_t iCategory, int32_t id) const {
    if (!IsCategory(iCategory)) return -1;
    for (int32_t p = 0; p < m_aiNumItems[iCategory]; ++p)
        if (m_Items[iCategory][p].m_uUniqueItemID == id) return p;
    return -1;
}

// Searches the categories in order and answers the first match. The two outputs are left untouched
// when nothing is found.
bool CPlayerKit::FindItem(int32_t id, int32_t& iCategory, int32_t& iPosition) const {
    for (int32_t c = 0; c < PlayerKit_c_iNumCategories; ++c) {
        const int32_t p = FindItemInCategory(c, id);
        if (p >= 0) {
            iCategory = c;
            iPosition = p;
            return true;
        }
    }
    return false;
}

int32_t CPlayerKit::NumItems(int32_t iCategory) const { return IsCategory(iCategory) ? m_aiNumItems[iCategory] : 0; }

// The pointer leads into the manager's own list; the caller does not own it.
const SPlayerItem* CPlayerKit::Item(int32_t iCategory, int32_t iPosition) const {
    if (!IsCategory(iCategory) || iPosition < 0 || iPosition >= m_aiNumItems[iCategory]) return nullptr;
    return &m_Items[iCategory][iPosition];
}

// Only the two colour categories have colours; anything else, or a position past the list, answers
// 0.
uint32_t CPlayerKit::Colour(int32_t iCategory, int32_t iPosition) const {
    if (iCategory != CTeam::eKitSlot_MainColour && iCategory != CTeam::eKitSlot_PatternColour) return 0;
    if (iPosition < 0 || iPosition >= m_aiNumItems[iCategory]) return 0;
    return (iCategory == CTeam::eKitSlot_MainColour ? m_auMainColours : m_auSecondColours)[iPosition];
}

QvTextureType* CPlayerKit::PatternTexture(int32_t iCategory, int32_t iPosition) const {
    if (iCategory < c_iFirstPatternCategory || iCategory >= PlayerKit_c_iNumCategories) return nullptr;
    if (iPosition < 0 || iPosition >= m_aiNumItems[iCategory]) return nullptr;
    return m_pPatterns[iCategory - c_iFirstPatternCategory][iPosition];
}

// Takes the number as worn, from 1, and answers null for others.
QvTextureType* CPlayerKit::NumberTexture(int32_t iNumber) const {
    return iNumber >= 1 && iNumber <= c_iNumNumbers ? m_pNumbers[iNumber - 1] : nullptr;
}

// ---------------------------------------------------------------- clashes

bool CPlayerKit::DoKitColoursClash(int32_t homeMain, int32_t homeSecond, int32_t homePattern, int32_t awayMain,
                                   int32_t awaySecond, int32_t awayPattern) const {
    // The arguments are item ids, not positions. An id missing from its list is compared as the
    // first item there.
    const int32_t hm = TablePosition(ItemListIndex(CTeam::eKitSlot_MainColour, homeMain));
    const int32_t hs = TablePosition(ItemListIndex(CTeam::eKitSlot_PatternColour, homeSecond));
    const int32_t hp = TablePosition(ItemListIndex(CTeam::eKitSlot_ShirtPattern, homePattern));
    const int32_t am = TablePosition(ItemListIndex(CTeam::eKitSlot_MainColour, awayMain));
    const int32_t as = TablePosition(ItemListIndex(CTeam::eKitSlot_PatternColour, awaySecond));
    const int32_t ap = TablePosition(ItemListIndex(CTeam::eKitSlot_ShirtPattern, awayPattern));
    // A match in either table is enough.
    return ClashWith(c_aiColourGroupA, hm, hs, hp, am, as, ap) || ClashWith(c_aiColourGroupB, hm, hs, hp, am, as, ap);
}

// ---------------------------------------------------------------- the user's team kits

void CPlayerKit::ApplyTeamKitItemsFromInventory() {
    // Without a team or its record the kits stay as they are.
    if (PlayerItemServices.GetTeamID(false) < 0) return;
    int32_t ids[10] = {};
    if (!PlayerItemServices.GetTeamKitItemIds(false, ids)) return;
    for (int32_t i = 0; i < 10; ++i) {
        int32_t c = 0, p = 0;
        // The first five ids go to kit 0 and the rest to kit 1: i = 7 gives 7 / 5 = 1. The slot
        // comes from the catalogue, not from the place in the record, and an unknown id leaves its
        // slot alone.
        if (FindItem(ids[i], c, p)) TeamKit.SetItem(i / CTeam::eKitSlot_NumberOf, c, (uint16_t)ids[i]);
    }
}

namespace {

// The user's team record's ten kit ids with the item in its category of the
// kit being edited; false when the catalogue lacks the item.
bool TeamKitsWithItem(int32_t itemId, int32_t (&ids)[10]) {
    int32_t c = 0, p = 0;
    if (!PlayerKit.FindItem(itemId, c, p)) return false;
    // Without a record the array keeps what the caller put there, which is why both callers start
    // it at 0.
    PlayerItemServices.GetTeamKitItemIds(false, ids);
    const int32_t edited = PlayerItemServices.KitBeingEdited() == 1 ? 1 : 0;
    // The away kit follows the home kit's five ids, so an item of category 2 for the away kit
    // lands at 1 * 5 + 2 = 7.
    ids[edited * CTeam::eKitSlot_NumberOf + c] = itemId;
    return true;
}

} // namespace

// Tests the kits as they would be after the purchase, home ids 0 to 2 against away ids 5 to 7.
// Shorts and socks take no part. On a clash only the warning is queued and the purchase is not
// begun; an item unknown to the catalogue does nothing at all.
void CPlayerKit::CheckKitItemPurchase(int32_t itemId, int32_t price) {
    int32_t ids[10] = {};
    if (!TeamKitsWithItem(itemId, ids)) return;
    if (DoKitColoursClash(ids[0], ids[1], ids[2], ids[5], ids[6], ids[7])) {
        PlayerItemServices.QueueWarning(PlayerItemServices.KitClashWarningTitle(),
                                        PlayerItemServices.KitClashWarningText());
        return;
    }
    PlayerItemServices.PurchaseKitItem(itemId, price);
}

// Sends all ten ids, the new item among them, because the operation takes the whole record.
void CPlayerKit::QueueSetTeamKitWithItem(int32_t itemId) {
    int32_t ids[10] = {};
    if (TeamKitsWithItem(itemId, ids)) PlayerItemServices.QueueSettingTeamKit(PlayerItemServices.GetTeamID(false), ids);
}

// Order matters here: the opponent's outfield kit is settled first, since the keepers are then
// tested against both outfield kits.
void CPlayerKit::ResolveOnlineMatchKits() {
    int32_t opponent[10] = {};
    if (PlayerItemServices.GetTeamKitItemIds(true, opponent)) {
        const uint16_t* own = Team.PlayerKitItemUniqueItemIDData(0, CTeam::eKitType_Outfield);
        const bool clash = DoKitColoursClash(own[0], own[1], own[2], opponent[0], opponent[1], opponent[2]);
        // On a clash with the user's outfield kit the opponent wears the second half of the
        // record, the away kit. That one is taken without a further test.
        const int32_t* kit = opponent + (clash ? CTeam::eKitSlot_NumberOf : 0);
        for (int32_t s = 0; s < CTeam::eKitSlot_NumberOf; ++s)
            Team.SetPlayerKitUniqueItemID(1, CTeam::eKitType_Outfield, s, ServerKitId(kit[s]));
    }
    // Reads the records afresh at each call, so the loop below sees the keeper kit it has just
    // set. Only team 0's keeper is tested, but both keepers change together. The loop stops at the
    // first pair that fits and otherwise stays with pair 2.
    auto keeperClashes = [] {
        const uint16_t* keeper = Team.PlayerKitItemUniqueItemIDData(0, CTeam::eKitType_Keeper);
        return KitsClash(Team.PlayerKitItemUniqueItemIDData(0, CTeam::eKitType_Outfield), keeper) ||
               KitsClash(Team.PlayerKitItemUniqueItemIDData(1, CTeam::eKitType_Outfield), keeper);
    };
    // Pairs 1 and 2 are the alternatives to the normal keeper kits.
    for (int32_t pair = 1; pair <= 2 && keeperClashes(); ++pair)
        for (int32_t t = 0; t < CTeam::eNumberOf; ++t)
            Team.SetPlayerKitUniqueItemIDData(t, CTeam::eKitType_Keeper, TeamKit.KeeperKit(pair, t));
    // Comes last, so the shirt buttons show the kits chosen above.
    PlayerShirtIcon.GenerateAllShirtButtonTextures();
}

// ---------------------------------------------------------------- the team records' table

namespace {

int32_t KitItemListCount(int32_t slot) { return PlayerKit.NumItems(slot); }
uint16_t KitItemIdAt(int32_t slot, int32_t index) {
    const SPlayerItem* item = PlayerKit.Item(slot, index);
    // An empty position answers id 0.
    return item ? item->m_uUniqueItemID : 0;
}
int32_t KitItemListIndex(int32_t slot, uint16_t id) { return PlayerKit.ItemListIndex(slot, id); }
uint32_t KitItemColour(int32_t slot, int32_t index) { return PlayerKit.Colour(slot, index); }
void GenerateShirtButtonTextures(int32_t team, int32_t kitType) {
    PlayerShirtIcon.GenerateShirtButtonTextures(team, kitType);
}

} // namespace

// The entries read PlayerKit when they are called, so they can be installed before the items are
// loaded; the lists then count as empty.
void InstallPlayerKitTeamServices() {
    TeamServices.KitItemListCount = KitItemListCount;
    TeamServices.KitItemIdAt = KitItemIdAt;
    TeamServices.KitItemListIndex = KitItemListIndex;
    TeamServices.KitItemColour = KitItemColour;
    TeamServices.GenerateShirtButtonTextures = GenerateShirtButtonTextures;
}

// ---------------------------------------------------------------- painting

namespace {

// The list positions of a kit's five items.
struct SKitPositions {
    // One per kit slot, in the order of the slots, which is also the order of the categories.
    int32_t aiPosition[CTeam::eKitSlot_NumberOf];
};

// Unknown ids become position 0, so the result can be used without a further test.
SKitPositions PositionsOf(const uint16_t* ids) {
    SKitPositions kit;
    for (int32_t s = 0; s < CTeam::eKitSlot_NumberOf; ++s) kit.aiPosition[s] = PlayerKit.ItemListIndex(s, ids[s]);
    return kit;
}

uint32_t MainColourOf(const SKitPositions& kit) {
    return PlayerKit.Colour(CTeam::eKitSlot_MainColour, kit.aiPosition[CTeam::eKitSlot_MainColour]);
}

// Each of red, green and blue moved by delta and held to 0 .. 255; alpha kept.
uint32_t Brightened(uint32_t argb, int32_t delta) {
    // For example 0xFF20E0F0 moved by 0x40 gives 0xFF60FFFF: green and blue stop at 255. Moved by
    // -0x40 it gives 0xFF00A0B0, where red stops at 0.
    uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t c = std::clamp((int32_t)((argb >> shift) & 0xFF) + delta, 0, 255);
        out |= (uint32_t)c << shift;
    }
    return out;
}

// A part of the kit: filled with the main colour, then the second colour
// where the part's mask is red.
void PaintPart(const SKitPositions& kit, uint32_t mainColour, int32_t iCategory, QvTextureType* target, int32_t x,
               int32_t y, int32_t width, int32_t height) {
    const uint32_t second =
        PlayerKit.Colour(CTeam::eKitSlot_PatternColour, kit.aiPosition[CTeam::eKitSlot_PatternColour]);
    // The fill covers the whole rectangle and has to come first, or it would wipe out the second
    // colour.
    CPlayerAvatar::FillRect(target, mainColour, x, y, width, height);
    CPlayerAvatar::BlendTintedByRed(target, PlayerKit.PatternTexture(iCategory, kit.aiPosition[iCategory]), second, x,
                                    y, width, height);
}

void PaintKit(const SKitPositions& kit, QvTextureType* number, QvTextureType* target) {
    using K = CPlayerKit;
    // The three parts go to their own places on the kit texture. Emblem and number are blended
    // after them, because the fill of a part would cover a badge lying on it.
    const uint32_t main = MainColourOf(kit);
    PaintPart(kit, main, CTeam::eKitSlot_ShirtPattern, target, K::c_iShirtX, K::c_iShirtY, K::c_iShirtSize,
              K::c_iShirtSize);
    PaintPart(kit, main, CTeam::eKitSlot_ShortsPattern, target, K::c_iShortsX, K::c_iShortsY, K::c_iShortsWidth,
              K::c_iShortsHeight);
    PaintPart(kit, main, CTeam::eKitSlot_SocksPattern, target, K::c_iSocksX, K::c_iSocksY, K::c_iSocksSize,
              K::c_iSocksSize);
    CPlayerAvatar::BlendTinted(target, PlayerKit.EmblemTexture(), 0xFFFFFFFF, K::c_iEmblemX, K::c_iEmblemY,
                               K::c_iBadgeSize, K::c_iBadgeSize);
    CPlayerAvatar::BlendTinted(target, number, 0xFFFFFFFF, K::c_iNumberX, K::c_iNumberY, K::c_iBadgeSize,
                               K::c_iBadgeSize);
}

// The shirt alone, over the whole of a 256 x 256 target.
void PaintShirt(const SKitPositions& kit, uint32_t mainColour, QvTextureType* target) {
    // The shirt starts at the corner here, not at its place on the full kit texture.
    PaintPart(kit, mainColour, CTeam::eKitSlot_ShirtPattern, target, 0, 0, CPlayerKit::c_iShirtSize,
              CPlayerKit::c_iShirtSize);
}

bool IsTeamAndKitType(int32_t iTeam, int32_t eKitType) {
    return iTeam >= 0 && iTeam < CTeam::eNumberOf && eKitType >= 0 && eKitType < CTeam::eKitType_NumberOf;
}

} // namespace

void CPlayerKit::ConstructPlayerKitTextureForGame(int32_t iTeam, int32_t iPlayer, QvTextureType* target) {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile,
                "[CPlayerKit::ConstructPlayerKitTextureForGame] iTeam = %d out of range!", iTeam);
    GAME_ASSERT(iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers, c_szFile,
                "[CPlayerKit::ConstructPlayerKitTextureForGame] iPlayer = %d out of range!", iPlayer);
    // Tested again apart from the asserts, so that a bad index does not reach the records even if
    // an assert lets the code go on.
    if (iTeam < 0 || iTeam >= CTeam::eNumberOf || iPlayer < 0 || iPlayer >= Team_c_iMaxPlayers) return;
    // Slot 0 is the keeper and wears number 1; slot 4 wears number 5.
    const int32_t kitType = iPlayer == 0 ? CTeam::eKitType_Keeper : CTeam::eKitType_Outfield;
    PaintKit(PositionsOf(Team.PlayerKitItemUniqueItemIDData(iTeam, kitType)), NumberTexture(iPlayer + 1), target);
}

void CPlayerKit::ConstructTeamKitPreviewTexture(int32_t iKit, QvTextureType* target) {
    // The preview has no player slot, so it always shows number 3.
    PaintKit(PositionsOf(TeamKit.OwnKit(iKit)), NumberTexture(3), target);
}

// The plain state of a shirt button; the hovered and pressed ones below differ only in the main
// colour.
void CPlayerKit::ConstructShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target) {
    if (!IsTeamAndKitType(iTeam, eKitType)) return;
    const SKitPositions kit = PositionsOf(Team.PlayerKitItemUniqueItemIDData(iTeam, eKitType));
    PaintShirt(kit, MainColourOf(kit), target);
}

void CPlayerKit::ConstructHoveredShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target) {
    if (!IsTeamAndKitType(iTeam, eKitType)) return;
    const SKitPositions kit = PositionsOf(Team.PlayerKitItemUniqueItemIDData(iTeam, eKitType));
    // Only the main colour is lightened, by 64 per channel; the second colour stays, so on a light
    // shirt the pattern may stand out less or more than before.
    PaintShirt(kit, Brightened(MainColourOf(kit), 0x40), target);
}

void CPlayerKit::ConstructPressedShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target) {
    if (!IsTeamAndKitType(iTeam, eKitType)) return;
    const SKitPositions kit = PositionsOf(Team.PlayerKitItemUniqueItemIDData(iTeam, eKitType));
    // The same step downwards, which leaves a black main colour black.
    PaintShirt(kit, Brightened(MainColourOf(kit), -0x40), target);
}
