/*
 * Turns raw leaderboard blocks into fixed row records and does the arithmetic behind paging,
 * selection and averages. Each read resets a record, then fills it by byte offset through the
 * small helpers, with the stretch from offset 80 handled by code common to both row kinds. Nothing
 * is remembered between calls. No length is passed in, so the caller must supply at least 124
 * bytes for a player block and 128 for a team block.
 */
#include "FrontEnd/Screens/Rankings/RankingRows.h"

#include <algorithm>
#include <cstring>

namespace RankingRows {
namespace {

// Joins the bytes by shifts, so neither alignment nor the machine's byte order matters: 2C 01 00
// 00 gives 300, FF FF FF FF gives -1.
int32_t Word(const uint8_t* b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// A name that fills all 16 units loses its last one to the terminator.
void Name(char16_t (&out)[c_iNameUnits], const uint8_t* b, size_t at) {
    for (int32_t i = 0; i < c_iNameUnits; ++i)
        out[i] = char16_t(uint32_t(b[at + 2 * size_t(i)]) | uint32_t(b[at + 2 * size_t(i) + 1]) << 8);
    out[c_iNameUnits - 1] = 0;
}

// The third byte gives way to the terminator, so at most two characters survive.
void Code(char (&out)[c_iCodeBytes], const uint8_t* b, size_t at) {
    std::memcpy(out, b + at, c_iCodeBytes);
    out[c_iCodeBytes - 1] = 0;
}

// What both rows share from offset 80 on.
template <class Row>
void Tail(Row& row, const uint8_t* b) {
    std::memcpy(row.abUnread80, b + 80, sizeof row.abUnread80);
    Code(row.acCountry, b, 96);
    Code(row.acTeamCode, b, 99);
    std::memcpy(row.abUnread102, b + 102, sizeof row.abUnread102);
}

template <class Row>
void ResetTail(Row& row) {
    std::memset(row.abUnread80, 0, sizeof row.abUnread80);
    std::memset(row.acCountry, 0, sizeof row.acCountry);
    std::memset(row.acTeamCode, 0, sizeof row.acTeamCode);
    std::memset(row.abUnread102, 0, sizeof row.abUnread102);
}

} // namespace

void ResetRow(SPlayerRankRow& row) {
    row.iPosition = row.iRank = row.iPlayerID = row.iTeamID = -1;
    std::memset(row.szName, 0, sizeof row.szName);
    std::memset(row.szTeamName, 0, sizeof row.szTeamName);
    ResetTail(row);
    row.iWinnings = row.iPlayed = row.iWon = row.iGoals = row.iOwnGoals = 0;
}

void ResetRow(STeamRankRow& row) {
    row.iPosition = row.iRank = row.iTeamID = row.iUnread12 = -1;
    std::memset(row.szManager, 0, sizeof row.szManager);
    std::memset(row.szTeamName, 0, sizeof row.szTeamName);
    ResetTail(row);
    row.iElo = row.iPlayed = row.iWon = row.iLost = row.iGoalsFor = row.iGoalsAgainst = 0;
}

SPlayerRankRow ReadPlayerRow(const uint8_t* b) {
    SPlayerRankRow row;
    ResetRow(row);
    row.iPosition = Word(b, 0);
    row.iRank = Word(b, 4);
    row.iPlayerID = Word(b, 8);
    Name(row.szName, b, 12);
    row.iTeamID = Word(b, 44);
    Name(row.szTeamName, b, 48);
    Tail(row, b);
    row.iWinnings = Word(b, 104);
    row.iPlayed = Word(b, 108);
    row.iWon = Word(b, 112);
    row.iGoals = Word(b, 116);
    row.iOwnGoals = Word(b, 120);
    return row;
}

STeamRankRow ReadTeamRow(const uint8_t* b) {
    STeamRankRow row;
    ResetRow(row);
    row.iPosition = Word(b, 0);
    row.iRank = Word(b, 4);
    row.iTeamID = Word(b, 8);
    row.iUnread12 = Word(b, 12);
    Name(row.szManager, b, 16);
    Name(row.szTeamName, b, 48);
    Tail(row, b);
    row.iElo = Word(b, 104);
    row.iPlayed = Word(b, 108);
    row.iWon = Word(b, 112);
    row.iLost = Word(b, 116);
    row.iGoalsFor = Word(b, 120);
    row.iGoalsAgainst = Word(b, 124);
    return row;
}

// 12 rows give 11 / 12 = page 0, and 13 rows give page 1.
int32_t LastPage(int32_t total) { return std::max(0, (total - 1) / c_iPageRows); }

// Positions count from 1: page 2 of 30 rows asks for 25 to 30. An empty board gives 0 and 0, hence
// false.
bool PageRange(int32_t page, int32_t total, int32_t& first, int32_t& last) {
    first = std::min(page * c_iPageRows + 1, total);
    last = std::min(page * c_iPageRows + c_iPageRows, total);
    return last > 0;
}

// Page 0 can still show rows from further down, say from position 5, so back also looks at the
// first position requested.
SPageButtons PageButtons(int32_t page, int32_t lastPage, int32_t firstRequested) {
    const bool back = page > 0 || firstRequested > 1, on = page < lastPage;
    return {back, back, on, on};
}

// A selection from another page is pulled in: 40 moved by -1 over rows 13 to 24 becomes 24.
int32_t MoveSelection(int32_t selected, int32_t step, int32_t firstFilled, int32_t lastFilled) {
    if (lastFilled < firstFilled) return selected;
    return std::clamp(selected + step, firstFilled, lastFilled);
}

// No games count as one, which avoids dividing by zero.
double PerGame(int32_t goals, int32_t played) { return double(std::max(goals, 0)) / double(std::max(played, 1)); }

} // namespace RankingRows
