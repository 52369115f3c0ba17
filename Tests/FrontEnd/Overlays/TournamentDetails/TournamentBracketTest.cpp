// The details' bracket: round counts and the rounds the list lacks, titles,
// the geometry for 1 to 6 rounds, and the view's zoom and pan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrontEnd/Overlays/TournamentDetails/TournamentBracket.h"

namespace {

namespace TB = TournamentBracket;

// Makes a game of a round counted from 1. The copy takes at most 23 units of each name and writes
// no terminator, so the end of the text rests on what STournamentGame holds when it is created.
STournamentGame Game(uint32_t round, uint32_t state, const char16_t* home = u"Home", const char16_t* away = u"Away") {
    STournamentGame g;
    g.uRound = round;
    g.uState = state;
    std::u16string(home).copy(g.szHome, 23);
    std::u16string(away).copy(g.szAway, 23);
    return g;
}

// Joins each round's key and its number into one text that can be compared, as in "TDOTRNH#1"; a
// number of 0 adds nothing. The number becomes a single digit, so this works for 1 to 9.
std::vector<std::u16string> Titles(const TB::SBracket& b) {
    std::vector<std::u16string> out;
    for (int32_t r = 0; r < b.iRounds; ++r)
        out.push_back(std::u16string(b.aTitles[r].pszKey) +
                      (b.aTitles[r].iNumber ? u"#" + std::u16string(1, char16_t(u'0' + b.aTitles[r].iNumber)) : u""));
    return out;
}

// The sole round is also the last, so it has no neighbour to be spaced from and no line leading on
// from its box.
TEST(TournamentBracket, OneRoundIsAFinalWithoutSpacingAtZoomThree) {
    const TB::SBracket b = TB::Build(1, {Game(1, 7)});
    ASSERT_EQ(b.iRounds, 1);
    EXPECT_EQ(b.iSlots, 1);
    EXPECT_EQ(b.afSpacing[0], 0.0f);
    EXPECT_EQ(b.afOffset[0], 0.0f);
    EXPECT_EQ(Titles(b), (std::vector<std::u16string>{u"TDOTFINH"}));
    EXPECT_FALSE(b.IsConnected(0));
    TB::SView v;
    v.Reset(1, 0, 0);
    EXPECT_EQ(v.iLevel, 3);
}

// The last three titles are fixed from the end backwards, and earlier rounds are numbered from 1.
// A pre-round takes the first place whatever would stand there: with three rounds it replaces
// TDOTQFIH, and with five the numbering starts at the second round.
TEST(TournamentBracket, TitlesByRoundsAndPreRound) {
    struct {
        const char* name;
        uint32_t rounds;
        uint32_t firstState;
        std::vector<std::u16string> titles;
    } cases[] = {
        {"three with a pre-round", 3, 9, {u"TDOTPIRH", u"TDOTSFIH", u"TDOTFINH"}},
        {"three without", 3, 1, {u"TDOTQFIH", u"TDOTSFIH", u"TDOTFINH"}},
        {"two", 2, 1, {u"TDOTSFIH", u"TDOTFINH"}},
        {"five with a pre-round", 5, 9, {u"TDOTPIRH", u"TDOTRNH#1", u"TDOTQFIH", u"TDOTSFIH", u"TDOTFINH"}},
        {"six", 6, 1, {u"TDOTRNH#1", u"TDOTRNH#2", u"TDOTRNH#3", u"TDOTQFIH", u"TDOTSFIH", u"TDOTFINH"}},
    };
    for (const auto& c : cases) {
        // State 9 on the first game is enough to make the round a pre-round, though the game
        // beside it is in state 1.
        const TB::SBracket b = TB::Build(c.rounds, {Game(1, c.firstState), Game(1, 1)});
        EXPECT_EQ(Titles(b), c.titles) << c.name;
        EXPECT_EQ(b.bPreRound, c.firstState == 9) << c.name;
    }
}

TEST(TournamentBracket, MissingLaterRoundsAreEmptyStateZeroBoxes) {
    // Four semi-final games of a three-round bracket, none of the later rounds.
    const TB::SBracket b = TB::Build(3, {Game(1, 7), Game(1, 7), Game(1, 5), Game(1, 1)});
    // The counts include the boxes added for absent games, each round having half of the one
    // before. Slots run round by round: 0 to 3, then 4 and 5, then 6.
    EXPECT_EQ(b.aiCounts[0], 4);
    EXPECT_EQ(b.aiCounts[1], 2);
    EXPECT_EQ(b.aiCounts[2], 1);
    ASSERT_EQ(b.iSlots, 7);
    // These boxes are drawn although no game uses them, so IsDrawn and bUsed answer different
    // questions.
    for (int32_t i = 4; i < 7; ++i) {
        EXPECT_TRUE(b.IsDrawn(i)) << i;
        EXPECT_FALSE(b.aSlots[i].bUsed) << i;
        EXPECT_EQ(b.aSlots[i].uState, 0u) << i;
        EXPECT_EQ(b.aSlots[i].szHome[0], 0) << i;
        EXPECT_EQ(TB::StateColour(b.aSlots[i].uState), 0x808080u);
    }
    // Slots count their rounds from 0, while the games given to Build count from 1, so the third
    // round is 2 here.
    EXPECT_EQ(b.aSlots[6].iRound, 2);
    EXPECT_FALSE(b.IsConnected(6)); // the final
    EXPECT_TRUE(b.IsConnected(0));
}

// For three rounds the base spacing is 116: the rounds are spaced 116, 232 and 0, with offsets
// -174, -116 and 0. The width is 960 + 128 + 300 = 1388.
TEST(TournamentBracket, GeometryForOneToSixRounds) {
    const float spacing[6] = {152, 132, 116, 104, 96, 92};
    for (int32_t R = 1; R <= 6; ++R) {
        // A full first round; the later rounds come from the back-fill.
        const TB::SBracket b = TB::Build(uint32_t(R), std::vector<STournamentGame>(size_t(1) << (R - 1), Game(1, 1)));
        ASSERT_EQ(b.iRounds, R);
        const float s = spacing[R - 1];
        EXPECT_FLOAT_EQ(b.fWidth, float(R) * 320 + float(R - 1) * 64 + 300) << R;
        for (int32_t r = 0; r < R; ++r) {
            const bool final = r == R - 1;
            EXPECT_FLOAT_EQ(b.afSpacing[r], final ? 0.0f : s * float(1 << r)) << R << " " << r;
            EXPECT_FLOAT_EQ(b.afOffset[r], final ? 0.0f : -(s / 2) * float((1 << (R - 1)) - (1 << r))) << R << " " << r;
        }
        // The first round is the tallest, so its offset sets the height, and fewer than four
        // rounds get 160 more. Three rounds give 65 + 348 + 160 = 573.
        EXPECT_FLOAT_EQ(b.fHeight, 65 - 2 * b.afOffset[0] + (R < 4 ? 160.0f : 0.0f)) << R;
        // The full bracket of R rounds, clipped at 63 slots.
        EXPECT_EQ(b.iSlots, std::min((1 << R) - 1, 63)) << R;
        // The second slot of the first round: its box and its connection going up.
        if (R >= 2) {
            // The first two boxes' lines must meet halfway. With three rounds the boxes start at
            // -206.5 and -90.5; one line goes down by 58 and the other up by 58, and both end
            // level with the next round's first box.
            const TB::SSlot& sl = b.aSlots[1];
            EXPECT_FLOAT_EQ(sl.fX, -b.fWidth / 2) << R;
            EXPECT_FLOAT_EQ(sl.fY, b.afOffset[0] - 32.5f + b.afSpacing[0]) << R;
            EXPECT_FLOAT_EQ(sl.afLineX[0], -b.fWidth / 2 + 320) << R;
            EXPECT_FLOAT_EQ(sl.afLineX[3], -b.fWidth / 2 + 384) << R;
            EXPECT_FLOAT_EQ(sl.afLineY[3], sl.afLineY[0] - b.afSpacing[0] / 2) << R;
            EXPECT_FLOAT_EQ(b.aSlots[0].afLineY[3], b.aSlots[0].afLineY[0] + b.afSpacing[0] / 2) << R;
        }
    }
}

TEST(TournamentBracket, NoBracketOutsideOneToSixRounds) {
    // 4000000000 does not fit a signed 32-bit integer and would typically turn negative there, so
    // it tests the upper bound on large unsigned input as well.
    for (uint32_t rounds : {0u, 7u, 4000000000u}) {
        const TB::SBracket b = TB::Build(rounds, {Game(1, 1), Game(2, 1)});
        EXPECT_FALSE(b.HasBracket()) << rounds;
        EXPECT_EQ(b.iSlots, 0) << rounds;
        EXPECT_FALSE(b.IsDrawn(0)) << rounds;
    }
}

TEST(TournamentBracket, GamesBeyondSixtyThreeSlotsAndRoundsOutsideAreDropped) {
    std::vector<STournamentGame> games(70, Game(1, 1));
    games.push_back(Game(9, 1));
    const TB::SBracket b = TB::Build(6, games);
    // The count is not cut to the slots: it says 70 while 63 exist. Code that walks the slots has
    // to stop at iSlots. The game of round 9 is in neither number.
    EXPECT_EQ(b.aiCounts[0], 70);
    EXPECT_EQ(b.iSlots, 63);
    // The first round uses up every slot, so the later rounds get none, not even empty boxes.
    for (int32_t i = 0; i < b.iSlots; ++i) EXPECT_EQ(b.aSlots[i].iRound, 0);
}

// Level 0 is the closest view and 24 the farthest. A positive step zooms out, and a step past
// either end returns false and leaves the level as it was.
TEST(TournamentBracketView, ZoomEndsStepsAboutAPointAndReset) {
    TB::SView v;
    v.Reset(6, 100, 200);
    EXPECT_EQ(v.iLevel, 24);
    EXPECT_FALSE(v.CanZoomOut());
    EXPECT_FALSE(v.Step(1, 500, 400));
    EXPECT_EQ(v.iLevel, 24);
    // The scale is a field of its own, so setting the level by hand means setting the scale with
    // it.
    v.iLevel = 0;
    v.fScale = TB::SView::ScaleOf(0);
    EXPECT_FALSE(v.CanZoomIn());
    EXPECT_FALSE(v.Step(-1, 500, 400));
    EXPECT_EQ(v.iLevel, 0);
    // A step keeps the bracket point under the mouse.
    v.Reset(3, 0, 0);
    v.fPanX = 37, v.fPanY = -12;
    // From level 7 the steps go through 6, 5, 6, 7 and 8, away from both ends, so each must
    // succeed.
    for (int32_t step : {-1, -1, 1, 1, 1}) {
        const float px = 300, py = 250;
        // Read before the step, as Step changes both scale and pan and the old bracket point could
        // not be worked out afterwards.
        const float bx = v.BracketX(px), by = v.BracketY(py);
        ASSERT_TRUE(v.Step(step, px, py));
        EXPECT_NEAR(v.BracketX(px), bx, 0.01f);
        EXPECT_NEAR(v.BracketY(py), by, 0.01f);
        EXPECT_NEAR(v.fScale, std::pow(0.92f, float(v.iLevel)), 1e-6f);
    }
    // Reset: the initial level, no pan, the anchor at the mouse.
    v.Reset(3, 10, 20);
    // The loop left the view at level 8 with a pan, so 7 and zeros show that Reset restores them.
    EXPECT_EQ(v.iLevel, 7);
    EXPECT_EQ(v.fPanX, 0.0f);
    EXPECT_EQ(v.fPanY, 0.0f);
    EXPECT_EQ(v.fAnchorX, 10.0f);
}

// A call with false just moves the anchor, and one with true pans by the distance from it: 430 -
// 400 = 30 and 290 - 300 = -10. The second pair re-anchors at 500 first; without that the pan
// would jump by another 70.
TEST(TournamentBracketView, DragMovesThePanByTheMouse) {
    TB::SView v;
    v.Reset(2, 0, 0);
    v.Drag(400, 300, false);
    v.Drag(430, 290, true);
    EXPECT_FLOAT_EQ(v.fPanX, 30);
    EXPECT_FLOAT_EQ(v.fPanY, -10);
    v.Drag(500, 500, false);
    v.Drag(500, 500, true);
    EXPECT_FLOAT_EQ(v.fPanX, 30);
}

} // namespace
