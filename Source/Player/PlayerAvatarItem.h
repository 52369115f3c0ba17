#pragma once
// The item record the avatar and kit catalogues share: one fixed 216-byte
// image per item, copied whole, so every byte (the padding after the id too)
// is a named field that starts at zero.
#include <cstddef>
#include <cstdint>

enum EPlayerItemAssetKind : uint32_t {
    ePlayerItemAssetKind_KitColour = 1,  // kit items; no code reads it
    ePlayerItemAssetKind_KitTexture = 2, // kit items; no code reads it
    ePlayerItemAssetKind_Value = 2,      // avatar items: a float in the value text
    ePlayerItemAssetKind_Colour = 3,     // ARGB in hexadecimal
    ePlayerItemAssetKind_Texture = 4,
    ePlayerItemAssetKind_Mesh = 6,
    ePlayerItemAssetKind_Model = 7,
    ePlayerItemAssetKind_SkinMesh = 8,
    ePlayerItemAssetKind_Skin = 9,
};

struct SPlayerItem {
    static constexpr int32_t c_iNameSize = 64;
    static constexpr int32_t c_iAssetSize = 64;
    // Items from this id up are sold in the item mall.
    static constexpr uint16_t c_uFirstItemMallId = 2000;
    // The price of an item-mall item until the server's list gives its own.
    static constexpr uint32_t c_uDefaultItemMallPrice = 1000;

    uint16_t m_uUniqueItemID = 0;
    uint16_t m_uPadding = 0;
    uint32_t m_uPrice = 0;
    char16_t m_szName[c_iNameSize] = {};   // the display name, localised in place
    uint32_t m_uSlot = 0;                  // avatar slot, or kit category
    uint32_t m_uSortOrder = 0;             // 10, 20, 30 ... within a slot
    uint32_t m_uFlags = 0;                 // 3 in kit items; no code reads it
    uint32_t m_uAssetKind = 0;             // EPlayerItemAssetKind
    char m_szAsset[c_iAssetSize] = {};     // asset name below "PlayerAvatar/", or the value text
};

static_assert(sizeof(SPlayerItem) == 216);
static_assert(offsetof(SPlayerItem, m_uUniqueItemID) == 0);
static_assert(offsetof(SPlayerItem, m_uPrice) == 4);
static_assert(offsetof(SPlayerItem, m_szName) == 8);
static_assert(offsetof(SPlayerItem, m_uSlot) == 136);
static_assert(offsetof(SPlayerItem, m_uSortOrder) == 140);
static_assert(offsetof(SPlayerItem, m_uFlags) == 144);
static_assert(offsetof(SPlayerItem, m_uAssetKind) == 148);
static_assert(offsetof(SPlayerItem, m_szAsset) == 152);

// A record from its fields, the texts cut to their fields and terminated.
// Usable in constant expressions, so a catalogue can be a constant table.
constexpr SPlayerItem MakePlayerItem(uint16_t id, uint32_t price, const char16_t* name, uint32_t slot,
                                     uint32_t sortOrder, uint32_t flags, uint32_t assetKind, const char* asset) {
    SPlayerItem r;
    r.m_uUniqueItemID = id;
    r.m_uPrice = price;
    for (int32_t i = 0; i < SPlayerItem::c_iNameSize - 1 && name[i]; ++i) r.m_szName[i] = name[i];
    r.m_uSlot = slot;
    r.m_uSortOrder = sortOrder;
    r.m_uFlags = flags;
    r.m_uAssetKind = assetKind;
    for (int32_t i = 0; i < SPlayerItem::c_iAssetSize - 1 && asset[i]; ++i) r.m_szAsset[i] = asset[i];
    return r;
}
