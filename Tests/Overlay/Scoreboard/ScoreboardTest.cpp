// The scoreboard's clock text and where its parts go.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameState.h"
#include "Overlay/Scoreboard/Scoreboard.h"

namespace {

// Several inputs sit just under a boundary, so rounding would show: 59.9 must give 00:59 and
// 119.99 must give 01:59, where rounding to the nearest second would give 01:00 and 02:00.
TEST(ScoreboardTest, TheClockFloorsMinutesAndSeconds) {
    struct SCase {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"}, {59.9f, "00:59"}, {60.0f, "01:00"}, {119.99f, "01:59"}, {600.0f, "10:00"}, {3599.5f, "59:59"},
    };
    for (const SCase& c : cases) {
        char out[16];
        CGamePlayOverlay::FormatClock(c.seconds, out);
        EXPECT_EQ(std::string(out), c.text) << c.seconds;
    }
}

// Showing the board and showing the half lines are separate answers. Half time, full time,
// penalties and the first half of extra time keep the board but drop the lines, so one flag can't
// be derived from the other.
TEST(ScoreboardTest, TheHalfLinesOnlyInTheHalvesAndNoBoardBeforeTheKickOff) {
    struct SCase {
        int32_t state;
        bool shown, halfLines;
    } cases[] = {
        {eGameState_BootCamp, false, false},          {eGameState_PreGame, false, false},
        {eGameState_FirstHalf, true, true},           {eGameState_HalfTime, true, false},
        {eGameState_SecondHalf, true, true},          {eGameState_FullTime, true, false},
        {eGameState_ExtraTimeFirstHalf, true, false}, {eGameState_Penalties, true, false},
    };
    for (const SCase& c : cases) {
        const CGamePlayOverlay::SLayout l = CGamePlayOverlay::Layout(c.state, 0.0f);
        EXPECT_EQ(l.bShown, c.shown) << c.state;
        EXPECT_EQ(l.bHalfLines, c.halfLines) << c.state;
    }
}

TEST(ScoreboardTest, AnXOffsetMovesTheWholeBoardLeft) {
    const CGamePlayOverlay::SLayout at0 = CGamePlayOverlay::Layout(eGameState_FirstHalf, 0.0f);
    // These absolute figures pin the layout at offset 0, since the comparison further down only
    // proves that points move together. The advert's right edge and the panel's left edge meet at
    // 144.
    EXPECT_EQ(at0.panel.x0, 144.0f);
    EXPECT_EQ(at0.panel.y0, 16.0f);
    EXPECT_EQ(at0.panel.x1, 464.0f);
    EXPECT_EQ(at0.panel.y1, 80.0f);
    EXPECT_EQ(at0.advert.x0, 16.0f);
    EXPECT_EQ(at0.advert.x1, 144.0f);
    EXPECT_EQ(at0.clock.x, 160.0f);
    EXPECT_EQ(at0.clock.y, 30.0f);
    EXPECT_EQ(at0.goals[1].x, 436.0f);
    EXPECT_EQ(at0.goals[1].y, 50.0f);

    const float offset = 128.0f;
    const CGamePlayOverlay::SLayout moved = CGamePlayOverlay::Layout(eGameState_FirstHalf, offset);
    // Every point of the board, x then y, in both layouts.
    auto points = [](const CGamePlayOverlay::SLayout& l) {
        // The strict x, y order matters because the final loop tells the axes apart by index
        // parity.
        std::vector<float> p = {l.advert.x0,   l.advert.y0,   l.advert.x1, l.advert.y1, l.panel.x0,
                                l.panel.y0,    l.panel.x1,    l.panel.y1,  l.clock.x,   l.clock.y,
                                l.halfLabel.x, l.halfLabel.y, l.halfEnd.x, l.halfEnd.y};
        for (int32_t t = 0; t < 2; ++t)
            for (const CGamePlayOverlay::SPoint& q : {l.emblems[t], l.shirts[t], l.names[t], l.goals[t]}) {
                p.push_back(q.x);
                p.push_back(q.y);
            }
        return p;
    };
    const std::vector<float> a = points(at0), b = points(moved);
    // Fatal on mismatch, as the loop below indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    // Even indices are x and lose the offset, so the clock goes from 160 to 32; odd indices are y
    // and must not change.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], (i % 2 == 0) ? a[i] - offset : a[i]) << "point " << i;
}

} // namespace
