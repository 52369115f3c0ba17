#pragma once
// The sponsored teams: a constant table of 13 rows (row 0 is "None"), each
// with its code, names, colours, colour group and emblem.
#include <cstddef>
#include <cstdint>

constexpr int32_t SponsoredTeam_c_iMaxTeams = 13;

// One row of the table, 168 bytes.
struct SSponsoredTeamRow {
    char szCode[4];               // two letters, terminator, padding byte
    char16_t szDisplayName[40];   // first display name
    char16_t szDisplayName2[20];  // second display name
    uint32_t uHomeMainColour;
    uint32_t uHomePatternColour;
    uint32_t uAltMainColour;
    uint32_t uAltPatternColour;
    int32_t iColourGroup;         // rows of one group clash
    int32_t iUnused;              // 0 to 6; nothing in the match reads it
    char szName[20];              // also the emblem's folder name
};
static_assert(sizeof(SSponsoredTeamRow) == 168);
static_assert(offsetof(SSponsoredTeamRow, szDisplayName) == 4);
static_assert(offsetof(SSponsoredTeamRow, szDisplayName2) == 84);
static_assert(offsetof(SSponsoredTeamRow, uHomeMainColour) == 124);
static_assert(offsetof(SSponsoredTeamRow, uHomePatternColour) == 128);
static_assert(offsetof(SSponsoredTeamRow, uAltMainColour) == 132);
static_assert(offsetof(SSponsoredTeamRow, uAltPatternColour) == 136);
static_assert(offsetof(SSponsoredTeamRow, iColourGroup) == 140);
static_assert(offsetof(SSponsoredTeamRow, iUnused) == 144);
static_assert(offsetof(SSponsoredTeamRow, szName) == 148);

class CSponsoredTeam {
public:
    // The first row whose two code letters equal the code's first two
    // characters; 0 when none does (or for a null code).
    static int32_t GetTeamIndexFromCode(const char* code);
    static bool DoKitsClash(const char* codeA, const char* codeB);

    // A row outside the table is reported and reads as row 0.
    static uint32_t GetHomeMainColour(int32_t iRow);
    static uint32_t GetHomePatternColour(int32_t iRow);
    static uint32_t GetAltMainColour(int32_t iRow);
    static uint32_t GetAltPatternColour(int32_t iRow);
    static const char* GetTeamName(int32_t iRow);
    static const char16_t* GetDisplayName(int32_t iRow);
    static const SSponsoredTeamRow& GetRow(int32_t iRow);

    void SetCurrentTeamFromCode(const char* code);
    void ClearCurrentTeam();
    int32_t CurrentTeamIndex() const { return m_iCurrentTeamIndex; }

    // The switch is set outside the match; the match only reads it.
    void SetInUse(bool inUse) { m_bInUse = inUse; }
    bool IsInUse() const { return m_bInUse; }

    // Only while in use; otherwise loading succeeds at once.
    bool LoadEmblems();
    void ReleaseEmblems();
    void RenderEmblem(float x, float y, float width, float height, uint32_t colour, int32_t iTeamIndex);

private:
    void* m_pEmblemTextures[SponsoredTeam_c_iMaxTeams];
    void* m_pEmblemSprite;
    int32_t m_iCurrentTeamIndex;
    bool m_bInUse;
};

extern CSponsoredTeam SponsoredTeam;
