// The two scroll bar kinds on the null backends, in the same tables: the
// control's place and length, the jump and drag, the arrows, the range of
// first and the sounds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GuiInputFixture.h"

using namespace GuiTest;

namespace {

using L = QvGUIScrollLook;

// A bar at (100, 100), 200 long and 20 wide, its travel 180 from 10 to 190
// along it; its arrows well outside it.
struct Bar {
    // Taken from the system's c_szKind and used to name the failing kind in messages, as every
    // table below runs over both kinds.
    const char* kind;
    bool vertical;
    // The Inst and its Type seen through the bases both kinds share. The bar does not own them:
    // the scroll bar systems do, so these pointers must not be used once ReleaseAllInsts and
    // ReleaseAllTypes have run.
    QvGUIScrollState* state;
    QvGUIScrollLook* look;
    std::function<void()> update;

    // The mouse at a distance along the bar from its start, in its middle across.
    Input At(float along, int32_t buttons) const {
        // A negative distance still gives a positive client position (-50 becomes 50), so the
        // script sends it as a real move rather than taking it for "no move". Across, 110 is the
        // middle of 100 to 120.
        return vertical ? Input{.x = 110, .y = 100 + along, .buttons = buttons}
                        : Input{.x = 100 + along, .y = 110, .buttons = buttons};
    }
    // Measured from the bar's start, so one table serves both directions. ControlAcross below is
    // not shifted and stays a client position.
    float ControlStart() const { return (vertical ? state->m_ControlPos.y : state->m_ControlPos.x) - 100; }
    float ControlLength() const { return vertical ? state->m_ControlSize.y : state->m_ControlSize.x; }
    float ControlAcross() const { return vertical ? state->m_ControlPos.x : state->m_ControlPos.y; }
    float ControlWidth() const { return vertical ? state->m_ControlSize.x : state->m_ControlSize.y; }
};

// Builds the same bar for either kind, turned by 90 degrees, so a test can state its numbers once,
// along the bar and across it.
class GuiScrollBarsTest : public GuiInputFixture {
protected:
    // Returns a value, which rules out the ASSERT macros of gtest in here: they return without
    // one. The checks are therefore EXPECT.
    template <class TSystem, class TType, class TInst>
    Bar Make(TSystem& system, bool vertical) {
        TType* type = nullptr;
        EXPECT_TRUE(system.CreateType(type, "Bar"));
        // The order is left, right, top, bottom. The 10s have to lie along the bar and the 2s
        // across it, which gives the travel 200 - 10 - 10 = 180 and the control's width 20 - 2 - 2
        // = 16 for both kinds.
        if (vertical) type->SetInsets(2, 2, 10, 10);
        else type->SetInsets(10, 10, 2, 2);
        // Both kinds load the same six files, so a texture stays in QvTexture until both have let
        // go of it. The first one is the groove's.
        EXPECT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str(), T(4).c_str(),
                                           T(5).c_str()));
        EXPECT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str(), S(3).c_str()));
        TInst* inst = nullptr;
        EXPECT_TRUE(type->CreateInst(inst, "Bar"));
        inst->SetRect(100, 100, vertical ? 20 : 200, vertical ? 200 : 20);
        // The first arrow is at 400 and the second at 500 for both kinds, so no mouse position
        // used on the bar can touch an arrow and the arrow test needs no case for the direction.
        inst->m_pFirstArrow->SetRect(400, 400, 10, 10);
        inst->m_pSecondArrow->SetRect(500, 500, 10, 10);
        // The lambda keeps the concrete Inst pointer, so tests can update a bar without knowing
        // its kind.
        return {TSystem::c_szKind, vertical, inst, type, [inst] { inst->Update(); }};
    }
    // Each call makes a new Type and Inst per kind in the global systems, so a test calls it once
    // and loops over the result unless it wants more of them.
    std::vector<Bar> Bars() {
        return {Make<QvVertScrollBarSystem, QvVertScrollBarType, QvVertScrollBarInst>(QvVertScrollBar, true),
                Make<QvHorizScrollBarSystem, QvHorizScrollBarType, QvHorizScrollBarInst>(QvHorizScrollBar, false)};
    }
    // Writes the fields directly. The control's place and size are worked out by the bar's update,
    // so a frame has to run before they are read.
    static void Set(const Bar& bar, int32_t total, int32_t page, int32_t first) {
        bar.state->m_iTotal = total, bar.state->m_iPage = page, bar.state->m_iFirst = first;
    }
};

TEST_F(GuiScrollBarsTest, TheControlFollowsTotalPageAndFirst) {
    struct Case {
        int32_t total, page, first;
        float start, length;
    };
    // The length is travel x (page - 1) / (total - 1), here 180 x 3 / 9 = 60, and each value of
    // first moves the control 180 / 9 = 20. First 6 thus starts at 10 + 120 = 130 and ends at 190.
    // A total of 1 or 0 would make the divisor zero or negative, and there the control has to fill
    // the travel.
    const Case cases[] = {
        {1, 1, 0, 10, 180},  // fills the travel
        {10, 4, 0, 10, 60},  // T x 3 / 9
        {10, 4, 6, 130, 60}, // the last place ends at the travel's end
        {0, 0, 0, 10, 180},
    };
    for (const Bar& bar : Bars()) {
        // A part's name is built from its role, its own kind and the name of its owner, so the
        // vertical bar has Up and Down where the horizontal one has Left and Right.
        EXPECT_STREQ(bar.look->m_pFirstArrowType->m_szName,
                     bar.vertical ? "UpArrow QvGraphButton Type (for QvVertScrollBar Type \"Bar\")"
                                  : "LeftArrow QvGraphButton Type (for QvHorizScrollBar Type \"Bar\")");
        EXPECT_STREQ(bar.state->m_pSecondArrow->m_szName,
                     bar.vertical ? "DownArrow QvGraphButton Inst (for QvVertScrollBar Inst \"Bar\")"
                                  : "RightArrow QvGraphButton Inst (for QvHorizScrollBar Inst \"Bar\")");
        // Make never sets the mode, so the bar itself must have made its arrows repeat.
        EXPECT_EQ(bar.state->m_pFirstArrow->m_iMode, QvButtonMode_AutoRepeat);
        for (const Case& c : cases) {
            Set(bar, c.total, c.page, c.first);
            // The mouse is kept off the bar with no button held, so only the three values decide
            // where the control goes.
            Frame(bar.At(-50, 0), bar.update);
            EXPECT_FLOAT_EQ(bar.ControlStart(), c.start) << bar.kind << " " << c.total << "/" << c.page;
            EXPECT_FLOAT_EQ(bar.ControlLength(), c.length) << bar.kind << " " << c.total << "/" << c.page;
            EXPECT_FLOAT_EQ(bar.ControlAcross(), 102) << bar.kind;
            EXPECT_FLOAT_EQ(bar.ControlWidth(), 16) << bar.kind;
        }
        // Drawn: the groove over the bar, the control over its place, then both arrows.
        Null()->ClearDraws();
        // The cast is right only because Make pairs the vertical flag with the matching Inst
        // class; Render is called on the concrete class.
        Frame(bar.At(-50, 0), bar.update, [&] {
            if (bar.vertical) static_cast<QvVertScrollBarInst*>(bar.state)->Render();
            else static_cast<QvHorizScrollBarInst*>(bar.state)->Render();
        });
        const std::vector<Quad> q = Quads();
        // Four framed parts of 9 quads each: 0 to 8 the groove, 9 to 17 the control, 18 to 35 the
        // two arrows. The control's first quad starts at 100 + 10 = 110, as the last case left it
        // at the start of the travel.
        ASSERT_EQ(q.size(), 36u) << bar.kind;
        EXPECT_EQ(q[0].texture, bar.look->m_aTextures[L::Groove].m_pType->m_pTex);
        EXPECT_EQ(q[9].texture, bar.look->m_aTextures[L::ControlNormal].m_pType->m_pTex);
        EXPECT_FLOAT_EQ(bar.vertical ? q[9].top : q[9].left, 110);

        // A released texture leaves the sprites that show it first.
        QvTextureType* groove = bar.look->m_aTextures[L::Groove].m_pType;
        // The pointer is kept from before the release and must not be followed after it, since the
        // release may destroy the texture Type.
        EXPECT_EQ(bar.state->m_pGrooveSprite->m_pTexture, groove);
        if (bar.vertical) static_cast<QvVertScrollBarType*>(bar.look)->ReleaseTextureType(L::Groove);
        else static_cast<QvHorizScrollBarType*>(bar.look)->ReleaseTextureType(L::Groove);
        EXPECT_EQ(bar.state->m_pGrooveSprite->m_pTexture, nullptr);
        EXPECT_EQ(bar.look->m_aTextures[L::Groove].m_pType, nullptr);
        // Only the sprite that showed the released texture is cleared; the control keeps its own.
        EXPECT_NE(bar.state->m_pControlSprite->m_pTexture, nullptr);
    }
    // Checked after the loop because the horizontal bar still holds the shared groove texture
    // while the vertical one is being tested.
    EXPECT_EQ(QvTexture.FindType(T(0).c_str()), nullptr);
}

TEST_F(GuiScrollBarsTest, AClickOnTheBarJumpsToTheNearestValueAndDrags) {
    struct Case {
        int32_t total, page;
        float along; // of the click
        int32_t first;
    };
    // The control is centred on the mouse: first is (along - 10 - 60 / 2) / 20, rounded and then
    // limited to 0 and total - page. At 132 that is 92 / 20 = 4.6, so 5; at 124 it is 84 / 20 =
    // 4.2, so 4; at 195 it is 7.75, limited to 6.
    const Case cases[] = {
        {10, 4, 132, 5}, // 4.6 up
        {10, 4, 124, 4}, // 4.2 down
        {10, 4, 195, 6}, // past the end: total - page
        {10, 4, 10, 0},  // before the start: 0
        {5, 10, 195, 0}, // a page larger than the list keeps first at 0
        {1, 1, 150, 0},
    };
    for (const Bar& bar : Bars()) {
        for (const Case& c : cases) {
            Set(bar, c.total, c.page, 0);
            // Button up and mouse away, so the next frame holds a fresh press. The sounds made so
            // far are then discarded, leaving only those of the press to compare.
            Frame(bar.At(-50, 0), bar.update);
            Heard();
            // The press takes the control; from the next frame it follows the mouse.
            Frame(bar.At(c.along, 1), bar.update);
            EXPECT_TRUE(bar.state->IsDragging);
            EXPECT_EQ(bar.state->m_iFirst, 0);
            // The bar uses up the click, so a control updated after it does not react to the same
            // press.
            EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
            EXPECT_EQ(Heard(), std::vector<int>{L::DragStartSound}) << bar.kind;
            Frame(bar.At(c.along, 1), bar.update);
            EXPECT_EQ(bar.state->m_iFirst, c.first) << bar.kind << " at " << c.along;
            // Held beyond the bar, the drag goes on.
            Frame(bar.At(-40, 1), bar.update);
            EXPECT_TRUE(bar.state->IsDragging);
            // At -40 the centred control would lie before the travel, so first is limited to 0.
            EXPECT_EQ(bar.state->m_iFirst, 0) << bar.kind;
            Frame(bar.At(-40, 0), bar.update);
            EXPECT_FALSE(bar.state->IsDragging);
        }
    }
}

TEST_F(GuiScrollBarsTest, WithoutTravelADragLeavesFirstAlone) {
    for (const Bar& bar : Bars()) {
        Set(bar, 10, 4, 2);
        // The insets take up the whole length and leave no travel to divide by, so the mouse
        // position cannot be turned into a value. The bar can still be taken and released.
        bar.state->SetRect(100, 100, 20, 20); // insets 10 and 10 along it
        // The press, then a move, then a frame with the mouse at rest: none of them may change
        // first.
        for (float along : {5.0f, 15.0f, 15.0f}) {
            Frame(bar.At(along, 1), bar.update);
            EXPECT_TRUE(bar.state->IsDragging);
            EXPECT_EQ(bar.state->m_iFirst, 2) << bar.kind;
        }
        // The script sends a button event only when its state changes, so the button must be let
        // go here for the next bar to see a press.
        Frame(bar.At(15, 0), bar.update);
    }
}

TEST_F(GuiScrollBarsTest, ReleasingInAFrameThatMovedPlaysOnlyTheDragEnd) {
    for (const Bar& bar : Bars()) {
        Set(bar, 10, 4, 0);
        // At 40 the centred control stands exactly at first 0 (40 - 10 - 30 = 0), so neither the
        // press nor the first following frame changes the value.
        Frame(bar.At(40, 1), bar.update);
        Frame(bar.At(40, 1), bar.update);
        EXPECT_EQ(bar.state->m_iFirst, 0);
        Heard();
        // The last move still counts in the frame of the release: first goes from 0 to 5. The
        // change would have a sound of its own, but the end of the drag takes its place.
        Frame(bar.At(132, 0), bar.update);
        EXPECT_EQ(bar.state->m_iFirst, 5) << bar.kind;
        EXPECT_FALSE(bar.state->IsDragging);
        EXPECT_EQ(Heard(), std::vector<int>{L::DragEndSound}) << bar.kind;
        Frame(bar.At(132, 0), bar.update);
        EXPECT_TRUE(Heard().empty()) << bar.kind;
    }
}

TEST_F(GuiScrollBarsTest, AHeldArrowStepsAtItsRepeatRateAndStopsAtTheEnds) {
    struct Case {
        int32_t total, page, start;
        bool second; // the down or right arrow
        std::vector<int32_t> firsts; // after each frame held
    };
    // Steps on the press, 13 frames later, then every 4.
    std::vector<int32_t> down(40), up(40), none(20, 0);
    for (int f = 0; f < 40; ++f) {
        // Frame 0 is the press, so there is one step up to frame 12, a second at 13 and a third at
        // 17. The sixth comes at 29, where first reaches total - page = 6 or, going up, 0; the
        // frames after it show that a held arrow stops there.
        const int steps = f < 13 ? 1 : 2 + (f - 13) / 4;
        down[(size_t)f] = std::min(steps, 6);
        up[(size_t)f] = std::max(6 - steps, 0);
    }
    const Case cases[] = {
        {10, 4, 0, true, down},
        {10, 4, 6, false, up},
        {1, 1, 0, true, none},
        {5, 10, 0, true, none},
        {5, 10, 0, false, none},
    };
    for (const Bar& bar : Bars()) {
        for (const Case& c : cases) {
            Set(bar, c.total, c.page, c.start);
            // The middle of the 10 x 10 arrow, entered with the button up so that frame 0 of the
            // loop is the press.
            const Input at = c.second ? Input{.x = 505, .y = 505, .buttons = 0} : Input{.x = 405, .y = 405, .buttons = 0};
            Frame(at, bar.update);
            Heard();
            for (size_t f = 0; f < c.firsts.size(); ++f) {
                Input held = at;
                held.buttons = 1;
                Frame(held, bar.update);
                // ASSERT stops at the first wrong frame, as every later one would most likely
                // differ too.
                ASSERT_EQ(bar.state->m_iFirst, c.firsts[f]) << bar.kind << " frame " << f << " from " << c.start;
                // A repeat at the end of the range changes nothing and so must stay silent; frame
                // 0 is compared with the starting value.
                const bool moved = bar.state->m_iFirst != (f ? c.firsts[f - 1] : c.start);
                EXPECT_EQ(Heard(), moved ? std::vector<int>{L::ValueChangedSound} : std::vector<int>{})
                    << bar.kind << " frame " << f;
            }
            Frame(at, bar.update);
        }
    }
}

TEST_F(GuiScrollBarsTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.VertScrollBarTypeDir);
    for (const Bar& bar : Bars()) {
        // One value from the arrow's Type, the look, the state and an arrow's Inst, to show that
        // each level reaches the files and comes back.
        bar.look->m_pSecondArrowType->m_iRepeatInterval = 5;
        bar.look->SetControlVertFrameValues(1, 2, 3, 4);
        Set(bar, 30, 7, 3);
        bar.state->GrooveIsVisible = false;
        bar.state->m_uControlColour = 0x80808080;
        bar.state->m_pSecondArrow->m_iHotKey1 = 40;
    }
    std::vector<Bar> bars = Bars(); // fresh ones, named as the first
    (void)bars;
    // The lists give the concrete classes back. The values expected after loading are those set
    // above, so the heads must be the bars that were changed and not the fresh ones.
    QvVertScrollBarType* vt = QvVertScrollBar.m_pTypeHead;
    QvVertScrollBarInst* vi = QvVertScrollBar.m_pInstHead;
    QvHorizScrollBarType* ht = QvHorizScrollBar.m_pTypeHead;
    QvHorizScrollBarInst* hi = QvHorizScrollBar.m_pInstHead;
    ASSERT_TRUE(vt->Save() && vi->Save() && ht->Save() && hi->Save()) << AllMessages();
    // Insts go before the Types they were made from. Nothing may stay alive, arrow Types included,
    // so that what is loaded below can come only from the files.
    QvVertScrollBar.ReleaseAllInsts();
    QvVertScrollBar.ReleaseAllTypes();
    QvHorizScrollBar.ReleaseAllInsts();
    QvHorizScrollBar.ReleaseAllTypes();
    ASSERT_EQ(QvGraphButton.m_iTypeCount, 0);

    ASSERT_TRUE(QvVertScrollBar.LoadType(vt, "Bar")) << AllMessages();
    ASSERT_TRUE(vt->LoadInst(vi, "Bar")) << AllMessages();
    ASSERT_TRUE(QvHorizScrollBar.LoadType(ht, "Bar")) << AllMessages();
    ASSERT_TRUE(ht->LoadInst(hi, "Bar")) << AllMessages();
    for (QvGUIScrollLook* look : {(QvGUIScrollLook*)vt, (QvGUIScrollLook*)ht}) {
        EXPECT_EQ(look->m_pSecondArrowType->m_iRepeatInterval, 5);
        EXPECT_EQ(look->m_ControlVertFrame.m_iEndInset, 4);
        EXPECT_NE(look->m_aTextures[L::ControlInactive].m_pType, nullptr);
        EXPECT_NE(look->m_aSounds[L::ValueChangedSound].m_pType, nullptr);
    }
    EXPECT_FLOAT_EQ(vt->m_fInsetTop, 10);
    EXPECT_FLOAT_EQ(ht->m_fInsetLeft, 10);
    for (QvGUIScrollState* s : {(QvGUIScrollState*)vi, (QvGUIScrollState*)hi}) {
        EXPECT_EQ(s->m_iTotal, 30);
        EXPECT_EQ(s->m_iPage, 7);
        EXPECT_EQ(s->m_iFirst, 3);
        EXPECT_FALSE(s->GrooveIsVisible);
        EXPECT_EQ(s->m_uControlColour, 0x80808080u);
        EXPECT_EQ(s->m_pSecondArrow->m_iHotKey1, 40);
        EXPECT_EQ(s->m_pSecondArrow->m_iMode, QvButtonMode_AutoRepeat);
        // The arrows' rectangles are part of what an Inst saves; 400 is where Make put the first
        // one.
        EXPECT_FLOAT_EQ(s->m_pFirstArrow->m_Position.x, 400);
    }
    EXPECT_FLOAT_EQ(vi->m_Size.y, 200);
    EXPECT_FLOAT_EQ(hi->m_Size.x, 200);
}

} // namespace
