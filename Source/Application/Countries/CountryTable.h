#pragma once
// The countries and regions a player can be from: a built-in table of 220
// rows (two-letter code, region, English name, default language, position on
// the world map picture) and the process-wide copy the front end uses, with
// localised names and sorted by them. Look-ups by code compare the code's
// first two characters only. Main thread only.
#include <cstdint>

struct SCountryRow {
    static constexpr int c_iNameSize = 48;

    char m_szCode[4];
    int32_t m_iRegion; // 0 to 15; how far apart two countries are
    char16_t m_szName[c_iNameSize];
    char m_szLanguage[4];
    float m_fMapX; // pixels on the map picture; 0, 0 without a position
    float m_fMapY;
};

struct SCountryMapPosition {
    float x, y;
};

class CCountryTable {
public:
    static constexpr int CountryTable_c_iNumCountries = 220;
    static constexpr int CountryTable_c_iNumRegions = 16;
    static constexpr const char16_t* CountryTable_c_szUnknownCountry = u"Unknown Country";

    // The built-in row (nullptr outside 0 to 219).
    static const SCountryRow* GetBuiltInRow(int index);
    // The built-in index of the code, or -1.
    static int GetBuiltInIndex(const char* code);
    // 0 for equal or neighbouring regions on the ring of 16, 1 two apart,
    // 2 farther; -1 for a region outside 0 to 15.
    static int32_t GetRegionProximity(int32_t regionA, int32_t regionB);

    // Every row from the built-in one with its name from the language table
    // (key "CN%03d" of the built-in index), then sorted by name.
    void LoadLocalisedNames();

    const char16_t* GetCountryName(const char* code) const;
    // The row's index in the sorted table, or -1.
    int GetCountryIndex(const char* code) const;
    SCountryMapPosition GetMapPosition(const char* code) const;
    int32_t GetRegion(const char* code) const;
    int32_t GetProximity(const char* codeA, const char* codeB) const;
    const char* GetLanguage(const char* code) const;
    // The row at a sorted index (nullptr outside the table).
    const SCountryRow* GetRow(int index) const;

private:
    const SCountryRow* Find(const char* code) const;

    SCountryRow m_aRows[CountryTable_c_iNumCountries] = {};
};

extern CCountryTable CountryTable;
