#pragma once
// The kit manager: the built-in kit items with their colours and pattern
// masks, the painting of kit and shirt textures, the colour-clash test, and
// keeping the user's team kits in step with the server.
//
// A kit is five item ids, one per kit category (CTeam::EKitSlot). An id a
// category's list lacks paints and tests as the list's first item, so ids
// from the server or another peer never index past a list.
//
// Front end and match set-up only; main thread.
#include <cstdint>

#include "Player/PlayerKitCatalogue.h"
#include "Team/Team.h"

struct QvTextureType;

class CPlayerKit {
public:
    static constexpr int32_t c_iMaxItemsPerCategory = 30;
    static constexpr int32_t c_iNumNumbers = 5;

    // Painted layout of the 512 x 256 kit texture.
    static constexpr int32_t c_iShirtX = 0, c_iShirtY = 0, c_iShirtSize = 256;
    static constexpr int32_t c_iShortsX = 256, c_iShortsY = 0, c_iShortsWidth = 256, c_iShortsHeight = 128;
    static constexpr int32_t c_iSocksX = 256, c_iSocksY = 128, c_iSocksSize = 128;
    static constexpr int32_t c_iEmblemX = 96, c_iEmblemY = 156, c_iNumberX = 96, c_iNumberY = 32, c_iBadgeSize = 64;

    // Builds the lists from the catalogue and loads the pattern masks; false
    // at the first colour that does not parse or mask that does not load.
    bool LoadAllItems();
    // The shirt numbers "PlayerKit/Number/Number1" .. "Number5".
    bool LoadTextures();
    // "Localised/<language>/MainGameEmblem"; again whenever the language changes.
    bool LoadEmblem();
    void ReleaseAll();

    // Display names from the open language file (reference: the id in decimal).
    bool LocaliseItemNames();
    // Prices from the server's list of available team items; one error
    // dialog per kit item the catalogue lacks.
    bool ApplyTeamItemMallPrices();

    // Position of the id in the category's list, 0 when absent.
    int32_t ItemListIndex(int32_t iCategory, int32_t id) const;
    // Position or -1.
    int32_t FindItemInCategory(int32_t iCategory, int32_t id) const;
    // The first category 0 .. 4 that lists the id.
    bool FindItem(int32_t id, int32_t& iCategory, int32_t& iPosition) const;

    int32_t NumItems(int32_t iCategory) const;
    // Null outside the list.
    const SPlayerItem* Item(int32_t iCategory, int32_t iPosition) const;
    // ARGB of a colour item of category 0 or 1; 0 outside the list.
    uint32_t Colour(int32_t iCategory, int32_t iPosition) const;

    // Painting: a kit into a 512 x 256 target, a shirt into a 256 x 256 one.
    void ConstructPlayerKitTextureForGame(int32_t iTeam, int32_t iPlayer, QvTextureType* target);
    void ConstructTeamKitPreviewTexture(int32_t iKit, QvTextureType* target);
    void ConstructShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target);
    void ConstructHoveredShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target);
    void ConstructPressedShirtTexture(int32_t iTeam, int32_t eKitType, QvTextureType* target);

    // Main colour, second colour and shirt pattern of each kit.
    bool DoKitColoursClash(int32_t homeMain, int32_t homeSecond, int32_t homePattern, int32_t awayMain,
                           int32_t awaySecond, int32_t awayPattern) const;

    // The user's team record's kits into the own kits (after a log-in and
    // from the team and kit screens).
    void ApplyTeamKitItemsFromInventory();
    // A kit item picked on the kit screen: a clash warning, or the purchase.
    void CheckKitItemPurchase(int32_t itemId, int32_t price);
    // A bought item goes into the kit being edited, and the team's kits to the server.
    void QueueSetTeamKitWithItem(int32_t itemId);
    // An online match: the opponent's home or away kit, keepers that stand
    // apart from both outfield kits, then the shirt icons.
    void ResolveOnlineMatchKits();

    // Loaded textures (tests and the shirt icons).
    QvTextureType* PatternTexture(int32_t iCategory, int32_t iPosition) const;
    QvTextureType* NumberTexture(int32_t iNumber) const;
    QvTextureType* EmblemTexture() const { return m_pEmblem; }

private:
    SPlayerItem m_Items[PlayerKit_c_iNumCategories][c_iMaxItemsPerCategory] = {};
    int32_t m_aiNumItems[PlayerKit_c_iNumCategories] = {};
    uint32_t m_auMainColours[c_iMaxItemsPerCategory] = {};
    uint32_t m_auSecondColours[c_iMaxItemsPerCategory] = {};
    // Shirt, shorts and socks masks, parallel to their lists.
    QvTextureType* m_pPatterns[3][c_iMaxItemsPerCategory] = {};
    QvTextureType* m_pNumbers[c_iNumNumbers] = {};
    QvTextureType* m_pEmblem = nullptr;
};

extern CPlayerKit PlayerKit;

// The kit catalogue and the shirt icons answer the team records' table
// (TeamServices); called once at start-up.
void InstallPlayerKitTeamServices();
// The engine's texture and sprite kinds answer its entries for the emblems
// (LoadTexture to ReleaseSprite); called once at start-up beside it.
void InstallSpriteTeamServices();
