// The rankings boards' row records read from raw server blocks, their
// initial values, and the boards' page arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrontEnd/Screens/Rankings/RankingRows.h"

namespace {

namespace RR = RankingRows;

// Starts every byte at 0xEE, so a field read from a wrong offset gives an odd value and not a
// plausible zero. The writers return the block so that calls chain. They index without a bounds
// check, so offset plus width must stay within the size given.
struct SBlock {
    std::vector<uint8_t> b;
    explicit SBlock(size_t size) : b(size, 0xEE) {}
    // Stores the low byte first. The cast to uint32_t makes a negative value shift as its bit
    // pattern: -3 is stored as FD FF FF FF.
    SBlock& I32(size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
        return *this;
    }
    // Exactly `units` units, no terminator inside the field.
    SBlock& Wide(size_t at, const std::u16string& s, size_t units) {
        for (size_t i = 0; i < units; ++i) {
            const char16_t c = i < s.size() ? s[i] : u'#';
            b[at + 2 * i] = uint8_t(c & 0xFF);
            b[at + 2 * i + 1] = uint8_t(c >> 8);
        }
        return *this;
    }
    // Takes a length, so the bytes may include zeros, as in the "\0zz" below.
    SBlock& Bytes(size_t at, const char* s, size_t n) {
        std::memcpy(b.data() + at, s, n);
        return *this;
    }
};

const std::u16string c_szSixteen = u"ABCDEFGHIJKLMNOP"; // 16 units, no room for a terminator

TEST(RankingsTableTest, PlayerBlockIsReadFieldByFieldWithNamesAndCodesCutToTheirFields) {
    SBlock blk(RR::SPlayerRankRow::c_uBytes);
    // Both halves of the rank are non-zero, so a read of only 16 bits would fail. The name fills
    // bytes 12 to 43 and the next number follows directly at 44, so a wrong field width would show
    // in both.
    blk.I32(0, 13).I32(4, 0x00070009).I32(8, 1200).Wide(12, c_szSixteen, 16).I32(44, 30);
    blk.Wide(48, u"Plover Rovers\u00e9", 16).Bytes(96, "frX", 3).Bytes(99, "ab!", 3);
    blk.I32(104, 64000).I32(108, 10).I32(112, 7).I32(116, -3).I32(120, 2);
    const RR::SPlayerRankRow r = RR::ReadPlayerRow(blk.b.data());
    EXPECT_EQ(r.iPosition, 13);
    EXPECT_EQ(r.iRank, 0x00070009);
    EXPECT_EQ(r.iPlayerID, 1200);
    EXPECT_EQ(std::u16string(r.szName), u"ABCDEFGHIJKLMNO"); // the 16th unit forced to 0
    EXPECT_EQ(r.iTeamID, 30);
    EXPECT_EQ(std::u16string(r.szTeamName), u"Plover Rovers\u00e9#");
    EXPECT_STREQ(r.acCountry, "fr");
    EXPECT_STREQ(r.acTeamCode, "ab");
    EXPECT_EQ(r.iWinnings, 64000);
    EXPECT_EQ(r.iPlayed, 10);
    EXPECT_EQ(r.iWon, 7);
    EXPECT_EQ(r.iGoals, -3);
    EXPECT_EQ(r.iOwnGoals, 2);
}

TEST(RankingsTableTest, TeamBlockIsReadFieldByFieldWithNamesAndCodesCutToTheirFields) {
    SBlock blk(RR::STeamRankRow::c_uBytes);
    // The 99 at offset 12 lies between the team ID and the manager's name, and none of the
    // expectations below looks at it.
    blk.I32(0, 5).I32(4, 3).I32(8, 77).I32(12, 99).Wide(16, c_szSixteen, 16).Wide(48, u"Gannet Town", 16);
    // The second code begins with a zero, so it reads as empty whatever follows. The 0xFF in the
    // first code's last byte has to be replaced by the terminator.
    blk.Bytes(96, "de\xff", 3).Bytes(99, "\0zz", 3);
    blk.I32(104, 1512).I32(108, 20).I32(112, 9).I32(116, 6).I32(120, 41).I32(124, 30);
    const RR::STeamRankRow r = RR::ReadTeamRow(blk.b.data());
    EXPECT_EQ(r.iPosition, 5);
    EXPECT_EQ(r.iRank, 3);
    EXPECT_EQ(r.iTeamID, 77);
    EXPECT_EQ(std::u16string(r.szManager), u"ABCDEFGHIJKLMNO");
    EXPECT_EQ(std::u16string(r.szTeamName), u"Gannet Town####");
    EXPECT_STREQ(r.acCountry, "de");
    EXPECT_STREQ(r.acTeamCode, "");
    EXPECT_EQ(r.iElo, 1512);
    EXPECT_EQ(r.iPlayed, 20);
    EXPECT_EQ(r.iWon, 9);
    EXPECT_EQ(r.iLost, 6);
    EXPECT_EQ(r.iGoalsFor, 41);
    EXPECT_EQ(r.iGoalsAgainst, 30);
}

TEST(RankingsTableTest, ResetRowGivesTheInitialValues) {
    RR::SPlayerRankRow p;
    // A field that ResetRow forgot would keep the 0x5A pattern and fail its check. Filling the row
    // this way requires it to stay a plain, trivially copyable struct.
    std::memset(&p, 0x5A, sizeof p);
    RR::ResetRow(p);
    EXPECT_EQ(p.iPosition, -1);
    EXPECT_EQ(p.iRank, -1);
    EXPECT_EQ(p.iPlayerID, -1);
    EXPECT_EQ(p.iTeamID, -1);
    EXPECT_EQ(p.szName[0], 0);
    EXPECT_EQ(p.szTeamName[0], 0);
    EXPECT_EQ(p.acCountry[0], 0);
    EXPECT_EQ(p.acTeamCode[0], 0);
    for (int32_t v : {p.iWinnings, p.iPlayed, p.iWon, p.iGoals, p.iOwnGoals}) EXPECT_EQ(v, 0);
    RR::STeamRankRow t;
    std::memset(&t, 0x5A, sizeof t);
    RR::ResetRow(t);
    for (int32_t v : {t.iPosition, t.iRank, t.iTeamID, t.iUnread12}) EXPECT_EQ(v, -1);
    EXPECT_EQ(t.szManager[0], 0);
    EXPECT_EQ(t.szTeamName[0], 0);
    EXPECT_EQ(t.acCountry[0], 0);
    EXPECT_EQ(t.acTeamCode[0], 0);
    for (int32_t v : {t.iElo, t.iPlayed, t.iWon, t.iLost, t.iGoalsFor, t.iGoalsAgainst}) EXPECT_EQ(v, 0);
}

TEST(RankingsTableTest, PagesOfABoard) {
    // The totals sit on both sides of the page size of 12: 12 rows still fit page 0, the 13th
    // opens page 1 alone, 24 fill that page and the 25th opens page 2.
    const struct {
        int32_t iTotal, iLastPage;
        int32_t iLastFirst, iLastLast; // the last page's request
    } cases[] = {{0, 0, 0, 0}, {12, 0, 1, 12}, {13, 1, 13, 13}, {24, 1, 13, 24}, {25, 2, 25, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iTotal);
        EXPECT_EQ(RR::LastPage(c.iTotal), c.iLastPage);
        // Starting at -9 shows that PageRange writes both results even when it returns false: for
        // a total of 0 they must become 0.
        int32_t first = -9, last = -9;
        EXPECT_EQ(RR::PageRange(c.iLastPage, c.iTotal, first, last), c.iTotal > 0);
        EXPECT_EQ(first, c.iLastFirst);
        EXPECT_EQ(last, c.iLastLast);
        // One page: Next and Last off; First and Previous only when the page
        // shown does not start at position 1.
        const RR::SPageButtons onFirst = RR::PageButtons(0, c.iLastPage, 1);
        EXPECT_FALSE(onFirst.bFirst || onFirst.bPrevious);
        EXPECT_EQ(onFirst.bNext && onFirst.bLast, c.iLastPage > 0);
        // The third argument is the position of the page's first row: page 2 starts at 2 * 12 + 1
        // = 25.
        const RR::SPageButtons onLast = RR::PageButtons(c.iLastPage, c.iLastPage, c.iLastPage * 12 + 1);
        EXPECT_FALSE(onLast.bNext || onLast.bLast);
        EXPECT_EQ(onLast.bFirst && onLast.bPrevious, c.iLastPage > 0);
    }
    EXPECT_TRUE(RR::PageButtons(0, 0, 5).bFirst); // a near page below the top
    // A near answer whose first row is at 12 or 13 shows page 1.
    EXPECT_EQ(RR::PageOfFirstPosition(12), 1);
    // Whole division of the position by 12 fits all three results: 11 gives 0, while 12 and 13
    // give 1. Counting from zero would put position 12 on page 0 instead.
    EXPECT_EQ(RR::PageOfFirstPosition(13), 1);
    EXPECT_EQ(RR::PageOfFirstPosition(11), 0);
}

TEST(RankingsTableTest, SelectionMovesOnlyAmongTheFilledRows) {
    EXPECT_EQ(RR::MoveSelection(13, 1, 13, 13), 13);  // Down on the last row stays
    EXPECT_EQ(RR::MoveSelection(13, -1, 13, 13), 13); // Up on the first likewise
    EXPECT_EQ(RR::MoveSelection(5, 1, 1, 12), 6);
    // 40 - 1 = 39 is pulled back to the last filled row, 12.
    EXPECT_EQ(RR::MoveSelection(40, -1, 1, 12), 12); // never outside the rows
    // A last row below the first means an empty board, so the selection is returned as it was and
    // not forced into a range.
    EXPECT_EQ(RR::MoveSelection(7, 1, 1, 0), 7);     // no rows, nothing moves
    EXPECT_DOUBLE_EQ(RR::PerGame(5, 0), 5.0);        // no games divides by one
    EXPECT_DOUBLE_EQ(RR::PerGame(6, 4), 1.5);
}

} // namespace
