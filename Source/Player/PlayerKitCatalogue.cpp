/*
 * Expands compact name and colour tables into one flat array of kit item records, built on the
 * first call of PlayerKitCatalogue and shared by later calls. The constructor walks categories and
 * positions in order, so a record sits at category * 24 + position. The same pair decides the
 * item's id, while its table row supplies the name and the asset text, a hexadecimal colour or a
 * mask path. Table order is therefore part of the data: moving a row changes its index and its id.
 */
#include "Player/PlayerKitCatalogue.h"

#include <cstdio>

namespace {

struct SColour {
    const char* szName;
    uint32_t uArgb;
};

// The same 24 colours, in this order, are the main and the second colours.
constexpr SColour c_Colours[PlayerKit_c_iItemsPerCategory] = {
    {"White", 0xFFF8F8F8},       {"Black", 0xFF202020},        {"Dark Red", 0xFFB61446},
    {"Light Red", 0xFFF13D49},   {"Dark Blue", 0xFF0924A7},    {"Light Blue", 0xFF2E8AE9},
    {"Dark Cyan", 0xFF4D7EB8},   {"Light Cyan", 0xFF92D1FA},   {"Dark Green", 0xFF1B821C},
    {"Light Green", 0xFF6BB26C}, {"Dark Yellow", 0xFFD49C2F},  {"Light Yellow", 0xFFF2DB19},
    {"Dark Orange", 0xFFF05F02}, {"Light Orange", 0xFFF9A336}, {"Dark Brown", 0xFF725036},
    {"Light Brown", 0xFF91655C}, {"Dark Purple", 0xFF762AA8},  {"Light Purple", 0xFFA660DD},
    {"Dark Pink", 0xFFD45894},   {"Light Pink", 0xFFFF9CF8},   {"Dark Lilac", 0xFF80619A},
    {"Light Lilac", 0xFFB9AED6}, {"Dark Grey", 0xFF817D84},    {"Light Grey", 0xFFB3B7BA},
};

// Each name serves twice, as the item's name and, stripped by TextureName, as its mask path, so a
// new spelling also asks for another texture. A list with fewer than 24 names would still compile,
// but leave null pointers for the constructor to read through.
constexpr const char* c_ShirtPatterns[PlayerKit_c_iItemsPerCategory] = {
    "Plain",
    "Sleeves",
    "Sleeves And Border",
    "Narrow Vert. Stripes",
    "Narrow Horiz. Stripes",
    "Narrow Horiz. Stripes Sleeves",
    "Left Half",
    "Left Quarter",
    "Bottom Half",
    "Chequered",
    "Side Stripes",
    "Wide Vert. Stripes",
    "Wide Horiz. Middle Stripe",
    "Wide Vert. Middle Stripe",
    "Very Wide Vert. Middle Stripe",
    "Thin Vert. Left Stripe",
    "Thin Vert. Right Stripe",
    "Thin Vert. Stripes",
    "Vert. Pin Stripes",
    "Horiz. Pin Stripes",
    "Wide Diag. Left Stripe",
    "Wide Diag. Right Stripe",
    "Wide Diag. Cross",
    "Wide Cross",
};

constexpr const char* c_ShortsPatterns[PlayerKit_c_iItemsPerCategory] = {
    "Plain 1",
    "Plain 2",
    "Narrow Side Stripes 1",
    "Narrow Side Stripes 2",
    "Thin Side Stripes 1",
    "Thin Side Stripes 2",
    "Wide Side Stripes 1",
    "Wide Side Stripes 2",
    "Narrow Vert. Stripes 1",
    "Narrow Vert. Stripes 2",
    "Thin Vert. Stripes 1",
    "Thin Vert. Stripes 2",
    "Thick Vert. Stripes 1",
    "Thick Vert. Stripes 2",
    "Wide Vert. Stripes 1",
    "Wide Vert. Stripes 2",
    "Thin Horiz. Stripes 1",
    "Thin Horiz. Stripes 2",
    "Left Half 1",
    "Right Half 1",
    "Left Half 2",
    "Right Half 2",
    "Left Quarter 1",
    "Right Quarter 1",
};

constexpr const char* c_SocksPatterns[PlayerKit_c_iItemsPerCategory] = {
    "Plain 1",
    "Plain 2",
    "Top Narrow Stripe 1",
    "Top Narrow Stripe 2",
    "Top Narrow Stripes 1",
    "Top Narrow Stripes 2",
    "Top Wide Stripe 1",
    "Top Wide Stripe 2",
    "Very Wide Stripe 1",
    "Very Wide Stripe 2",
    "Double Stripe 1",
    "Double Stripe 2",
    "Double Stripe 3",
    "Double Stripe 4",
    "Wide Double Stripe 1",
    "Wide Double Stripe 2",
    "Triple Stripe 1",
    "Triple Stripe 2",
    "Triple Stripe 3",
    "Triple Stripe 4",
    "Stripe Pattern 1",
    "Stripe Pattern 2",
    "Stripe Pattern 3",
    "Stripe Pattern 4",
};

constexpr const char* c_PatternFolders[3] = {"Shirt/", "Shorts/", "Socks/"};
// Indexed by category - 2, like the folders above, because categories 0 and 1 are colours.
constexpr const char* const* c_Patterns[3] = {c_ShirtPatterns, c_ShortsPatterns, c_SocksPatterns};

// The free items every user has: (category, position) -> id.
struct SFreeItem {
    int32_t iCategory, iPosition;
    uint16_t uId;
};
// These ids replace the computed ones and are tied to table positions: {0, 9, 1900} gives Light
// Green as main colour the id 1900. Reordering a table would pass the id to another item.
constexpr SFreeItem c_FreeItems[] = {{0, 9, 1900}, {0, 14, 1901}, {1, 0, 1902}, {2, 0, 1903}, {3, 1, 1904}, {4, 0, 1905}};

uint16_t ItemId(int32_t category, int32_t position) {
    for (const SFreeItem& f : c_FreeItems)
        if (f.iCategory == category && f.iPosition == position) return f.uId;
    // Steps of 100 keep the categories apart while positions stay below 100: shirt pattern 3 gets
    // 8000 + 200 + 3 = 8203. The highest, 8423, fits 16 bits.
    return (uint16_t)(8000 + 100 * category + position);
}

// The folder and the item name without blanks and full stops.
void TextureName(char (&out)[SPlayerItem::c_iAssetSize], int32_t category, const char* name) {
    // The category must be 2 to 4. snprintf returns the folder's length, so the name continues
    // over its terminator, and an overlong name is cut with one char left for the new one.
    int n = std::snprintf(out, sizeof out, "%s", c_PatternFolders[category - 2]);
    for (const char* c = name; *c && n < (int)sizeof out - 1; ++c)
        if (*c != ' ' && *c != '.') out[n++] = *c;
    out[n] = '\0';
}

struct SCatalogue {
    SPlayerItem Items[PlayerKit_c_iNumCatalogueItems];
    SCatalogue() {
        for (int32_t c = 0; c < PlayerKit_c_iNumCategories; ++c)
            for (int32_t p = 0; p < PlayerKit_c_iItemsPerCategory; ++p) {
                const bool colour = c < 2;
                const char* name = colour ? c_Colours[p].szName : c_Patterns[c - 2][p];
                // Zero-filled, and the copy stops one unit short, so even a cut name stays
                // terminated. Widening char by char works because the table names are plain ASCII.
                char16_t wide[SPlayerItem::c_iNameSize] = {};
                for (int k = 0; k < SPlayerItem::c_iNameSize - 1 && name[k]; ++k) wide[k] = (char16_t)name[k];
                char value[SPlayerItem::c_iAssetSize];
                if (colour)
                    std::snprintf(value, sizeof value, "%08X", (unsigned)c_Colours[p].uArgb);
                else
                    TextureName(value, c, name);
                Items[c * PlayerKit_c_iItemsPerCategory + p] =
                    MakePlayerItem(ItemId(c, p), SPlayerItem::c_uDefaultItemMallPrice, wide, (uint32_t)c,
                                   (uint32_t)(10 * (p + 1)), PlayerKit_c_uItemFlags,
                                   colour ? ePlayerItemAssetKind_KitColour : ePlayerItemAssetKind_KitTexture, value);
            }
    }
};

} // namespace

const SPlayerItem* PlayerKitCatalogue() {
    // Initialised once even if first calls coincide, and kept until the program ends, so callers
    // may hold the pointer.
    static const SCatalogue catalogue;
    return catalogue.Items;
}
