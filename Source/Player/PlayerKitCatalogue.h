#pragma once
// The built-in kit items: 24 per kit category (main colour, second colour,
// shirt, shorts and socks pattern), in category order and within a category
// in list order. Colours carry their ARGB value in hexadecimal; patterns the
// name of their mask texture below "PlayerKit/".
#include <cstdint>

constexpr int32_t PlayerKit_c_iNumCategories = 5;
constexpr int32_t PlayerKit_c_iItemsPerCategory = 24;
constexpr int32_t PlayerKit_c_iNumCatalogueItems = PlayerKit_c_iNumCategories * PlayerKit_c_iItemsPerCategory;

// What a kit item record's asset-kind field holds.
constexpr uint32_t PlayerKit_c_uAssetKindColour = 1;
constexpr uint32_t PlayerKit_c_uAssetKindTexture = 2;
// Every kit record's flags; the price until the server's replaces it.
constexpr uint32_t PlayerKit_c_uItemFlags = 3;
constexpr uint32_t PlayerKit_c_uDefaultPrice = 1000;

struct SPlayerKitCatalogueItem {
    uint16_t uId;
    uint32_t uCategory;
    uint32_t uSortOrder; // 10, 20, ... within the category
    uint32_t uAssetKind;
    char szName[40];
    char szValue[64]; // "FFF8F8F8" or "Shirt/NarrowVertStripes"
};

// All 120, built once.
const SPlayerKitCatalogueItem* PlayerKitCatalogue();
