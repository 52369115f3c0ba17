// The payouts' figures, the percentage table with the amounts of the team
// count's tier, and its column's blink.
#include <gtest/gtest.h>

#include "FrontEnd/Overlays/TournamentPayouts/TournamentPayoutsOverlay.h"

namespace {

namespace TP = TournamentPayouts;

// Checks the payout arithmetic with plain numbers: a team count and an entry fee give the pot and
// its split, and the team count picks the tier whose percentages turn the prize fund into amounts.
// The functions are called directly, with no overlay built or drawn. A tier other than the team
// count's own gives -1 for an amount and keeps the plain column alpha.
TEST(TournamentPayouts, TenTeamsAtAHundred) {
    const TP::SFigures f = TP::Figures(10, 100);
    EXPECT_EQ(f.uPot, 1000u);
    EXPECT_EQ(f.uAdministration, 200u);
    EXPECT_EQ(f.uPrizeFund, 800u);
    const int32_t tier = TP::TierOfTeams(10);
    ASSERT_EQ(tier, 1);
    // 60, 25 and 7.5 percent of the prize fund of 800, not of the pot of 1000.
    EXPECT_EQ(TP::Amount(0, tier, 10, 100), 480);
    EXPECT_EQ(TP::Amount(1, tier, 10, 100), 200);
    EXPECT_EQ(TP::Amount(2, tier, 10, 100), 60);
    // The other columns show percentages only.
    EXPECT_EQ(TP::Amount(0, 0, 10, 100), -1);
    EXPECT_EQ(TP::Amount(0, 2, 10, 100), -1);
}

TEST(TournamentPayouts, FiguresInIntegersWithoutOverflow) {
    const TP::SFigures odd = TP::Figures(7, 33); // 231: 46.2 and 184.8 truncated
    EXPECT_EQ(odd.uAdministration, 46u);
    EXPECT_EQ(odd.uPrizeFund, 184u);
    // The pot of 3840000000 still fits in 32 unsigned bits, but 80 times it does not, so the
    // product needs 64 bits before the division by 100.
    const TP::SFigures big = TP::Figures(64, 60000000); // a pot past 32 bits times 80
    EXPECT_EQ(big.uPrizeFund, uint32_t(uint64_t(64) * 60000000 * 80 / 100));
}

TEST(TournamentPayouts, PercentageTableByTier) {
    const float table[TP::c_iTiers][TP::c_iPositions] = {{70, 30, 0, 0}, {60, 25, 7.5f, 0}, {50, 20, 10, 2.5f}};
    for (int32_t t = 0; t < TP::c_iTiers; ++t)
        for (int32_t p = 0; p < TP::c_iPositions; ++p) EXPECT_FLOAT_EQ(TP::Percent(p, t), table[t][p]) << t << " " << p;
    EXPECT_EQ(TP::Percent(0, -1), 0.0f);
    EXPECT_EQ(TP::Percent(0, 3), 0.0f);
}

TEST(TournamentPayouts, TeamCountsOutsideTheTiersHighlightNothing) {
    for (int32_t teams : {-1, 0, 3, 65, 1000}) {
        EXPECT_EQ(TP::TierOfTeams(teams), -1) << teams;
        for (int32_t t = 0; t < TP::c_iTiers; ++t) {
            // One blink value from each half of the cycle, so a highlight in either would show.
            for (int32_t blink : {0, 20}) EXPECT_EQ(TP::ColumnAlpha(t, teams, blink), TP::c_uColumnAlpha) << teams;
            for (int32_t p = 0; p < TP::c_iPositions; ++p) EXPECT_EQ(TP::Amount(p, t, teams, 100), -1) << teams;
        }
    }
    // Both ends of each tier: 4 to 8, 9 to 32 and 33 to 64 teams.
    const int32_t edges[][2] = {{4, 0}, {8, 0}, {9, 1}, {32, 1}, {33, 2}, {64, 2}};
    for (const auto& e : edges) EXPECT_EQ(TP::TierOfTeams(e[0]), e[1]) << e[0];
}

TEST(TournamentPayouts, TheTeamCountsColumnAlternatesWithTheBlink) {
    for (int32_t blink = 0; blink < 30; ++blink) {
        // 20 teams belong to tier 1, so only column 1 changes, from blink 15 on.
        const uint32_t expected = blink < 15 ? TP::c_uColumnAlpha : TP::c_uBlinkAlpha;
        EXPECT_EQ(TP::ColumnAlpha(1, 20, blink), expected) << blink;
        EXPECT_EQ(TP::ColumnAlpha(0, 20, blink), TP::c_uColumnAlpha) << blink;
        EXPECT_EQ(TP::ColumnAlpha(2, 20, blink), TP::c_uColumnAlpha) << blink;
    }
}

} // namespace
