// The shoot-out's tally: which sprites each slot state puts in its cell, the
// blink of the kick being taken, and when nothing is drawn at all.
#include "Overlay/MatchNotices/PenaltiesOverlay.h"

#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

using CPO = CPenaltiesOverlay;

// Checks the tally by counting the quads it builds for each sprite and by looking at the quads
// handed to the null graphics backend. Slot states go in through PenaltiesOverlayState; BuildQuads
// turns them into quads without moving the blink, while Render also draws them and advances the
// blink counter. The match state decides whether Render does anything, so the fixture sets it to
// the shoot-out and puts the old value back afterwards.
class PenaltiesOverlayTest : public FactoryTest::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        ASSERT_TRUE(IconManager.Create()) << AllMessages();
        ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
        ASSERT_TRUE(PenaltiesOverlay.Init());
        PenaltiesOverlay.Reset();
        m_iState = GameState.State;
        GameState.State = eGameState_Penalties;
    }
    void TearDown() override {
        GameState.State = m_iState;
        PenaltiesOverlayState.Reset(false);
        PenaltiesOverlay.Release();
        FactoryFixture::TearDown();
    }
    // Packs the three counts into one decimal number: one football with one tick is 110, one
    // football with one cross is 101. The digits stay readable while there are fewer than ten
    // ticks and ten crosses.
    int32_t Counts() const {
        return PenaltiesOverlay.QuadCount(CPO::eSprite_Football) * 100 +
               PenaltiesOverlay.QuadCount(CPO::eSprite_Tick) * 10 + PenaltiesOverlay.QuadCount(CPO::eSprite_Cross);
    }
    int32_t m_iState = 0;
};

TEST_F(PenaltiesOverlayTest, AfterTheResetEverySlotShowsAFootballToBeTaken) {
    // One slot is changed first, so the Reset has something to undo.
    PenaltiesOverlayState.SetSlot(1, 3, ePenaltySlot_Scored);
    PenaltiesOverlay.Reset();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t s = 0; s < 5; ++s) EXPECT_EQ(PenaltiesOverlayState.Slot(t, s), ePenaltySlot_ToTake);
    PenaltiesOverlay.BuildQuads();
    EXPECT_EQ(Counts(), 1000) << "ten footballs";
    EXPECT_EQ(PenaltiesOverlay.BlinkCounter(), 0);
}

TEST_F(PenaltiesOverlayTest, EachSlotStatePutsItsSpritesInItsCell) {
    const struct {
        int32_t state;
        int32_t counts; // footballs, ticks, crosses
    } cases[] = {{ePenaltySlot_None, 0},
                 {ePenaltySlot_ToTake, 100},
                 {ePenaltySlot_Scored, 110},
                 {ePenaltySlot_Missed, 101},
                 {ePenaltySlot_Taking, 0}};
    for (const auto& c : cases) {
        // Reset(true) leaves all the slots empty, so the counts come from the one slot set next.
        // The kick being taken gives 0 because only BuildQuads runs here: the blink counter stays
        // at 0, which lies in the hidden phase.
        PenaltiesOverlayState.Reset(true);
        PenaltiesOverlayState.SetSlot(1, 2, c.state);
        PenaltiesOverlay.BuildQuads();
        EXPECT_EQ(Counts(), c.counts) << c.state;
    }
    // A scored kick: the football and the tick in the same cell.
    PenaltiesOverlayState.Reset(true);
    PenaltiesOverlayState.SetSlot(1, 2, ePenaltySlot_Scored);
    // Drops the draws recorded so far, so that Quads() holds those of this one Render.
    Null()->ClearDraws();
    PenaltiesOverlay.Render();
    const CPO::SCell cell = CPO::Cell(1, 2);
    EXPECT_EQ(cell.fX0, 476.0f + 128.0f);
    EXPECT_EQ(cell.fY0, 684.0f);
    int32_t inCell = 0;
    for (const GuiTest::Quad& q : Quads())
        if (q.left == cell.fX0 && q.top == cell.fY0 && q.right == cell.fX1 && q.bottom == cell.fY1) ++inCell;
    EXPECT_EQ(inCell, 2);
}

TEST_F(PenaltiesOverlayTest, TheKickBeingTakenBlinksTwentyOneFramesInThirtyOne) {
    PenaltiesOverlayState.Reset(true);
    PenaltiesOverlayState.SetSlot(0, 0, ePenaltySlot_Taking);
    int32_t shown = 0;
    // 62 frames are two whole periods of 31, with 21 shown in each: 42 in all, and the counter is
    // back at 0.
    for (int32_t frame = 0; frame < 62; ++frame) {
        PenaltiesOverlay.Render();
        shown += PenaltiesOverlay.QuadCount(CPO::eSprite_Football);
    }
    EXPECT_EQ(shown, 42);
    EXPECT_EQ(PenaltiesOverlay.BlinkCounter(), 0);
}

// All the slots are still to be taken after SetUp, so an empty draw comes from the match state and
// not from an empty tally. Full time draws nothing, while the post-game state still does, and its
// single Render moves the blink to 1.
TEST_F(PenaltiesOverlayTest, OutsideTheShootOutAndItsEndNothingIsDrawnAndTheBlinkWaits) {
    for (int32_t state : {eGameState_FirstHalf, eGameState_FullTime, eGameState_PreGame}) {
        GameState.State = state;
        Null()->ClearDraws();
        PenaltiesOverlay.Render();
        EXPECT_TRUE(Quads().empty()) << state;
        EXPECT_EQ(PenaltiesOverlay.BlinkCounter(), 0);
    }
    GameState.State = eGameState_PostGame;
    Null()->ClearDraws();
    PenaltiesOverlay.Render();
    EXPECT_FALSE(Quads().empty());
    EXPECT_EQ(PenaltiesOverlay.BlinkCounter(), 1);
}

} // namespace
