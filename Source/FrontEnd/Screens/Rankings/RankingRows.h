#pragma once
// The leaderboards' row records as the rankings screen keeps them, read
// field by field from the servers' raw blocks, and the board's page
// arithmetic. Nothing here draws. Main thread only.
#include <cstddef>
#include <cstdint>

namespace RankingRows {

constexpr int32_t c_iPageRows = 12;
constexpr int32_t c_iNameUnits = 16;
constexpr int32_t c_iCodeBytes = 3;

// One player's row: a 124-byte block of the player leaderboard.
struct SPlayerRankRow {
    static constexpr uint32_t c_uBytes = 124;
    int32_t iPosition;
    int32_t iRank;
    int32_t iPlayerID;
    char16_t szName[c_iNameUnits];
    int32_t iTeamID;
    char16_t szTeamName[c_iNameUnits];
    uint8_t abUnread80[16];
    char acCountry[c_iCodeBytes];
    char acTeamCode[c_iCodeBytes];
    uint8_t abUnread102[2];
    int32_t iWinnings;
    int32_t iPlayed;
    int32_t iWon;
    int32_t iGoals;
    int32_t iOwnGoals;
};
static_assert(sizeof(SPlayerRankRow) == SPlayerRankRow::c_uBytes);
static_assert(offsetof(SPlayerRankRow, szName) == 12 && offsetof(SPlayerRankRow, iTeamID) == 44);
static_assert(offsetof(SPlayerRankRow, szTeamName) == 48 && offsetof(SPlayerRankRow, acCountry) == 96);
static_assert(offsetof(SPlayerRankRow, acTeamCode) == 99 && offsetof(SPlayerRankRow, iWinnings) == 104);
static_assert(offsetof(SPlayerRankRow, iOwnGoals) == 120);

// One team's row: a 128-byte block of the team leaderboard.
struct STeamRankRow {
    static constexpr uint32_t c_uBytes = 128;
    int32_t iPosition;
    int32_t iRank;
    int32_t iTeamID;
    int32_t iUnread12;
    char16_t szManager[c_iNameUnits];
    char16_t szTeamName[c_iNameUnits];
    uint8_t abUnread80[16];
    char acCountry[c_iCodeBytes];
    char acTeamCode[c_iCodeBytes];
    uint8_t abUnread102[2];
    int32_t iElo;
    int32_t iPlayed;
    int32_t iWon;
    int32_t iLost;
    int32_t iGoalsFor;
    int32_t iGoalsAgainst;
};
static_assert(sizeof(STeamRankRow) == STeamRankRow::c_uBytes);
static_assert(offsetof(STeamRankRow, szManager) == 16 && offsetof(STeamRankRow, szTeamName) == 48);
static_assert(offsetof(STeamRankRow, acCountry) == 96 && offsetof(STeamRankRow, acTeamCode) == 99);
static_assert(offsetof(STeamRankRow, iElo) == 104 && offsetof(STeamRankRow, iGoalsAgainst) == 124);

// The initial values of a new row.
void ResetRow(SPlayerRankRow& row);
void ResetRow(STeamRankRow& row);

// A block as the servers sent it: integers little-endian; every name read
// within its field with its last unit forced to 0, every code within its 3
// bytes with the last forced to 0, so no text runs past its field.
SPlayerRankRow ReadPlayerRow(const uint8_t* block);
STeamRankRow ReadTeamRow(const uint8_t* block);

// The last page's index of a board of `total` rows (0 for an empty board).
int32_t LastPage(int32_t total);
// The page a "near" answer starting at that position shows.
inline int32_t PageOfFirstPosition(int32_t position) { return position / c_iPageRows; }
// The positions a page request asks for, each cut to the total; false when
// there is nothing to ask for.
bool PageRange(int32_t page, int32_t total, int32_t& first, int32_t& last);

// The page buttons' enabling.
struct SPageButtons {
    bool bFirst, bPrevious, bNext, bLast;
};
SPageButtons PageButtons(int32_t page, int32_t lastPage, int32_t firstRequested);

// The selected position moved by one (Up: -1, Down: +1) among the filled
// rows' positions; unchanged with no rows.
int32_t MoveSelection(int32_t selected, int32_t step, int32_t firstFilled, int32_t lastFilled);

// The goals-per-game share over at least one game.
double PerGame(int32_t goals, int32_t played);

} // namespace RankingRows
