#pragma once
// The built-in kit items: 24 per kit category (main colour, second colour,
// shirt, shorts and socks pattern), in category order and within a category
// in list order. Colours carry their ARGB value in hexadecimal; patterns the
// name of their mask texture below "PlayerKit/".
#include <cstdint>

#include "Player/PlayerAvatarItem.h"

constexpr int32_t PlayerKit_c_iNumCategories = 5;
constexpr int32_t PlayerKit_c_iItemsPerCategory = 24;
constexpr int32_t PlayerKit_c_iNumCatalogueItems = PlayerKit_c_iNumCategories * PlayerKit_c_iItemsPerCategory;

// Every kit record's flags.
constexpr uint32_t PlayerKit_c_uItemFlags = 3;

// All 120, built once. The slot field holds the category, the asset field
// the value: "FFF8F8F8" or "Shirt/NarrowVertStripes". Every price is the
// item mall's until the server's replaces it.
const SPlayerItem* PlayerKitCatalogue();
