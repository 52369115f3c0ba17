// The two slider kinds on the null backends, in the same tables: the
// control's place by the value, the mouse-over band, the drag and its
// rounding, a groove without travel, the sounds and the files.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvVertSlider.h"

using namespace GuiTest;

namespace {

using L = QvGUISliderLook;

// A groove at (100, 100), 200 long and 20 wide, margins 10 and 10: the
// control's centre travels from 10 to 190 along it. The control is 10 x 10,
// so across it covers [5, 15) of the groove's 20.
struct Slider {
    // Names the kind in failure messages, since one table is run over both.
    const char* kind;
    bool vertical;
    // Base pointers to the Inst and its Type, owned by the slider systems. They are dead after
    // ReleaseAllInsts and ReleaseAllTypes.
    QvGUISliderState* state;
    QvGUISliderLook* look;
    std::function<void()> update, render;

    // The mouse at distances along and across the groove from its corner.
    Input At(float along, int32_t buttons, float across = 10) const {
        // The default across, 10, is the middle of the 20 wide groove. At -100 the client position
        // is 0, which the script still takes as a move because only negative positions mean none.
        return vertical ? Input{.x = 100 + across, .y = 100 + along, .buttons = buttons}
                        : Input{.x = 100 + along, .y = 100 + across, .buttons = buttons};
    }
    // The control's centre along the groove, and its corner across it, from the groove's corner.
    float ControlCentre() const { return vertical ? state->m_ControlPos.y + 5 - 100 : state->m_ControlPos.x + 5 - 100; }
    // With the control 10 wide in a groove of 20 this is (20 - 10) / 2 = 5 when the offset is 0.
    float ControlAcross() const { return (vertical ? state->m_ControlPos.x : state->m_ControlPos.y) - 100; }
};

class GuiSlidersTest : public GuiInputFixture {
protected:
    // The slider systems are globals that outlive a test, so whatever is left in them would show
    // up in the next one, for example as the head of a list. Insts go before their Types, and the
    // base class comes last.
    void TearDown() override {
        QvHorizSlider.ReleaseAllInsts();
        QvHorizSlider.ReleaseAllTypes();
        QvVertSlider.ReleaseAllInsts();
        QvVertSlider.ReleaseAllTypes();
        GuiInputFixture::TearDown();
    }

    template <class TSystem, class TType, class TInst>
    Slider Make(TSystem& system, bool vertical) {
        TType* type = nullptr;
        // The 16 is the longest label the Type allows; the file test expects it back as
        // m_iLabelMaxLength.
        EXPECT_TRUE(system.CreateType(type, "Slider", 16));
        type->SetMargins(10, 10);
        EXPECT_TRUE(
            type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str(), T(4).c_str(), T(5).c_str()));
        EXPECT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str(), S(3).c_str()));
        TInst* inst = nullptr;
        EXPECT_TRUE(type->CreateInst(inst, "Slider"));
        inst->SetRect(100, 100, vertical ? 20 : 200, vertical ? 200 : 20);
        // The first two numbers are an offset from the place the value gives, not a position, and
        // the last two are the control's size.
        inst->SetControlRect(0, 0, 10, 10);
        // Far from the groove, so a label that reports the mouse over it can have that only from
        // the slider.
        inst->m_pLabel->SetRect(600, 600, 50, 20);
        // Update and Render are wrapped around the concrete Inst, so no test here needs a cast to
        // the kind.
        return {TSystem::c_szKind, vertical, inst, type, [inst] { inst->Update(); }, [inst] { inst->Render(); }};
    }
    std::vector<Slider> Sliders() {
        return {Make<QvHorizSliderSystem, QvHorizSliderType, QvHorizSliderInst>(QvHorizSlider, false),
                Make<QvVertSliderSystem, QvVertSliderType, QvVertSliderInst>(QvVertSlider, true)};
    }
    // Pressed on the control, then held at along.
    void Drag(const Slider& s, float along) {
        // The first frame lets go of the button and also places the control for the values just
        // set. ControlCentre in the next line depends on it: read earlier, it would give the place
        // of the previous case.
        Frame(s.At(-100, 0), s.update);
        Frame(s.At(s.ControlCentre(), 1), s.update);
        EXPECT_TRUE(s.state->IsDragging) << s.kind;
        // The press alone does not move the control in these tests, as it is made on the control's
        // centre; this frame is the one that drags.
        Frame(s.At(along, 1), s.update);
    }
};

TEST_F(GuiSlidersTest, TheControlSitsAtItsValueAndIsDrawnOverTheGroove) {
    struct Case {
        int32_t count, value;
        float centre; // along the groove
    };
    // The centre is 10 + value x 180 / (count - 1): for 2 of 5 that is 10 + 2 x 45 = 100, for 1 of
    // 2 it is 190. A count of 1 would divide by zero and one of 0 is no range at all, so both sit
    // at the start.
    const Case cases[] = {
        {1, 0, 10}, // one position: at the start
        {0, 0, 10}, {5, 0, 10}, {5, 2, 100}, {5, 4, 190}, {2, 1, 190},
    };
    for (const Slider& s : Sliders()) {
        EXPECT_STREQ(s.state->m_pControlSprite->m_szName,
                     s.vertical ? "Control QvSprite Type (for QvVertSlider Inst \"Slider\")"
                                : "Control QvSprite Type (for QvHorizSlider Inst \"Slider\")");
        EXPECT_STREQ(s.look->m_pLabelType->m_szName,
                     s.vertical ? "Label QvStaticText Type (for QvVertSlider Type \"Slider\")"
                                : "Label QvStaticText Type (for QvHorizSlider Type \"Slider\")");
        // A new slider has one position until its count is set.
        EXPECT_EQ(s.state->m_iCount, 1);
        for (const Case& c : cases) {
            s.state->m_iCount = c.count, s.state->m_iValue = c.value;
            Frame(s.At(-100, 0), s.update);
            EXPECT_FLOAT_EQ(s.ControlCentre(), c.centre) << s.kind << " " << c.value << "/" << c.count;
            EXPECT_FLOAT_EQ(s.ControlAcross(), 5) << s.kind;
        }
        // The offset moves the control both ways; the dialog moves everything.
        s.state->m_iCount = 5, s.state->m_iValue = 2;
        // Four sources add up in the control's corner: the groove at 100, the place by the value
        // (100 - 5 = 95 along, 5 across), the offset 3, 4 and the dialog 7, 9. A horizontal slider
        // gives x = 205 and y = 118.
        s.state->SetControlRect(3, 4, 10, 10);
        QvGUI.DialogPos = {7, 9};
        QvGUI.DialogBaseCol = 0x80FFFFFF;
        Null()->ClearDraws();
        Frame(s.At(-100, 0), s.update, s.render);
        // The dialog's position and colour are global and would shift the next slider, so they are
        // put back once the frame has been drawn.
        QvGUI.ResetDialogState();
        EXPECT_FLOAT_EQ(s.state->m_ControlPos.x, s.vertical ? 100 + 5 + 3 + 7 : 100 + 95 + 3 + 7) << s.kind;
        EXPECT_FLOAT_EQ(s.state->m_ControlPos.y, s.vertical ? 100 + 95 + 4 + 9 : 100 + 5 + 4 + 9) << s.kind;
        const std::vector<Quad> q = Quads();
        // Unlike the scroll bar's, this control is a single sprite and not a frame of 9, so it is
        // the one quad at index 9, showing its whole texture.
        ASSERT_EQ(q.size(), 10u) << s.kind; // the groove's 9, the control (the label is empty)
        EXPECT_EQ(q[0].texture, s.look->m_aTextures[L::Groove].m_pType->m_pTex);
        // The groove's left edge, 100, moved by the dialog's 7. Its colour is the dialog's
        // half-transparent white, which shows that the dialog tints it.
        EXPECT_FLOAT_EQ(q[0].left, 107);
        EXPECT_EQ(q[0].colour, 0x80FFFFFFu);
        EXPECT_EQ(q[9].texture, s.look->m_aTextures[L::ControlNormal].m_pType->m_pTex);
        EXPECT_FLOAT_EQ(q[9].left, s.state->m_ControlPos.x);
        EXPECT_FLOAT_EQ(q[9].bottom, s.state->m_ControlPos.y + 10);
        EXPECT_FLOAT_EQ(q[9].u0, 0);
        EXPECT_FLOAT_EQ(q[9].v1, 1);

        // Hidden, nothing is drawn.
        s.state->IsVisible = false;
        Null()->ClearDraws();
        Frame(s.At(-100, 0), s.update, s.render);
        EXPECT_TRUE(Quads().empty()) << s.kind;
    }
}

TEST_F(GuiSlidersTest, TheMouseIsOverTheGrooveAlongAndTheControlsBandAcross) {
    struct Case {
        float along, across;
        bool over;
    };
    // Both ranges include their start and exclude their end: [0, 200) along and [5, 15) across.
    // The last two cases lie on the groove, yet outside the band that the control covers.
    const Case cases[] = {
        {0, 10, true},  {199.5f, 10, true}, {200, 10, false}, {-0.5f, 10, false},
        {100, 5, true}, {100, 14.5f, true}, {100, 15, false}, {100, 4.5f, false}, // inside the groove
    };
    for (const Slider& s : Sliders()) {
        s.state->m_iCount = 5;
        for (const Case& c : cases) {
            Frame(s.At(c.along, 0, c.across), s.update);
            EXPECT_EQ(s.state->IsMouseOver, c.over) << s.kind << " at " << c.along << ", " << c.across;
            // The mouse is nowhere near the label at 600, 600; it takes the state from the slider.
            EXPECT_EQ(s.state->m_pLabel->IsMouseOver, c.over) << s.kind;
        }
        // Without the window's focus the mouse is over nothing.
        Frame({.focus = 0});
        // The middle of the band, where the mouse would count as over the slider if the window had
        // the focus.
        Frame(s.At(100, 0), s.update);
        EXPECT_FALSE(s.state->IsMouseOver) << s.kind;
        // The focus stays as it was last set, so it must be given back before the next slider is
        // tried.
        Frame({.focus = 1});
    }
}

TEST_F(GuiSlidersTest, ADragTakesTheNearestPositionWhereverTheMouseGoes) {
    struct Case {
        int32_t count;
        float along;
        int32_t value;
    };
    // Five positions 45 apart from 10: 10, 55, 100, 145, 190.
    const Case cases[] = {
        {5, 190, 4}, {5, 195, 4}, {5, 600, 4}, // the far end and beyond it
        {5, -50, 0}, {5, 10, 0}, // before the groove
        {5, 77, 1},  {5, 78, 2}, // either side of half-way between 1 and 2
        {5, 145, 3}, {2, 99, 0},  {2, 101, 1}, {1, 190, 0}, // one position stays at 0
    };
    // The value is (along - 10) / spacing, rounded and limited to 0 and count - 1. With five
    // positions 77 gives 67 / 45 = 1.49, so 1, and 78 gives 1.51, so 2. With two positions the
    // spacing is 180, and half-way is at 100.
    for (const Slider& s : Sliders()) {
        for (const Case& c : cases) {
            // Starting from 0 each time keeps the result of one case from passing for that of the
            // next.
            s.state->m_iCount = c.count, s.state->m_iValue = 0;
            Drag(s, c.along);
            EXPECT_EQ(s.state->m_iValue, c.value) << s.kind << " " << c.count << " at " << c.along;
            EXPECT_TRUE(s.state->IsDragging);
            EXPECT_TRUE(s.state->m_pLabel->IsSelected);
            // The control shows the dragged texture for as long as the button is held, even with
            // the mouse far past the groove.
            EXPECT_EQ(s.state->m_pControlSprite->m_pTexture, s.look->m_aTextures[L::ControlDragged].m_pType);
            // Released off the slider, the drag ends where it is.
            Frame(s.At(c.along, 0, 300), s.update);
            EXPECT_FALSE(s.state->IsDragging);
            // The release moved the mouse only across the groove, which has no part in the value.
            EXPECT_EQ(s.state->m_iValue, c.value) << s.kind;
            EXPECT_EQ(s.state->m_pControlSprite->m_pTexture, s.look->m_aTextures[L::ControlNormal].m_pType);
        }
    }
}

TEST_F(GuiSlidersTest, WithoutTravelADragLeavesTheValueAlone) {
    for (const Slider& s : Sliders()) {
        // The length less the two margins of 10: 20 leaves nothing to divide by, and 15 would turn
        // the direction round. In both cases the drag must begin and end as usual without touching
        // the value 2.
        for (float length : {20.0f, 15.0f}) { // travel 0 and -5
            s.state->SetRect(100, 100, s.vertical ? 20 : length, s.vertical ? length : 20);
            s.state->m_iCount = 5, s.state->m_iValue = 2;
            Drag(s, 2);
            // A second position, before the groove this time, so that both sides of the control
            // are tried.
            Frame(s.At(-30, 1), s.update);
            EXPECT_TRUE(s.state->IsDragging) << s.kind;
            EXPECT_EQ(s.state->m_iValue, 2) << s.kind << " " << length;
            Frame(s.At(-30, 0), s.update);
            EXPECT_FALSE(s.state->IsDragging) << s.kind;
        }
    }
}

TEST_F(GuiSlidersTest, OneSoundAFrameAndTheDragEndWinsOverTheChange) {
    struct Step {
        float along;
        int32_t buttons;
        std::vector<int> heard;
    };
    // Each step is one frame and builds on the one before. Going to 10 meets the control at value
    // 0, 100 makes the value 2, staying there is silent, and 190 makes it 4 in the frame of the
    // release, where only the drag's end is heard.
    const Step steps[] = {
        {-100, 0, {}}, {10, 0, {L::MouseOverSound}}, {10, 1, {L::DragStartSound}}, {100, 1, {L::ValueChangedSound}},
        {100, 1, {}},  {190, 0, {L::DragEndSound}}, // moved to 4 and released in one frame
        {190, 0, {}},
    };
    for (const Slider& s : Sliders()) {
        s.state->m_iCount = 5;
        for (const Step& st : steps) {
            Frame(s.At(st.along, st.buttons), s.update);
            EXPECT_EQ(Heard(), st.heard) << s.kind << " at " << st.along;
        }
        EXPECT_EQ(s.state->m_iValue, 4) << s.kind;

        // Disabled: inactive textures, no drag, no sound, the label inactive.
        s.state->IsEnabled = false;
        // Moves away and leaves the button up first, so the frame after it is a real press on the
        // control, which stands at 190 for value 4.
        Frame(s.At(-100, 0), s.update);
        Frame(s.At(190, 1), s.update);
        EXPECT_FALSE(s.state->IsDragging);
        EXPECT_FALSE(s.state->IsMouseOver);
        EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0)); // left to whatever lies below
        EXPECT_EQ(s.state->m_pGrooveSprite->m_pTexture, s.look->m_aTextures[L::GrooveInactive].m_pType);
        EXPECT_EQ(s.state->m_pControlSprite->m_pTexture, s.look->m_aTextures[L::ControlInactive].m_pType);
        EXPECT_FALSE(s.state->m_pLabel->IsActive);
        EXPECT_TRUE(Heard().empty()) << s.kind;
        // Lets go of the button, so that the next slider's first press is again a change the
        // script sends.
        Frame(s.At(190, 0), s.update);
    }
}

TEST_F(GuiSlidersTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.HorizSliderTypeDir);
    // The same round for the text and the binary form of the files. Both flags are switched
    // together, because a file has to be read in the form it was written.
    for (bool binary : {false, true}) {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        for (const Slider& s : Sliders()) {
            // Start and end margins are given different values, so a mix-up of the two would show
            // after loading.
            s.look->SetMargins(3, 4);
            s.look->SetVertFrame(1, 2, 3, 4);
            s.state->m_iCount = 7, s.state->m_iValue = 5;
            s.state->SetControlRect(1, 2, 11, 12);
            s.state->m_uGrooveColour = 0x80808080;
            s.state->m_pLabel->SetText(u"Volume");
        }
        // Each round begins with empty systems, so the heads are the only slider and Type of their
        // kind. Reading them here gives the concrete classes to save.
        QvHorizSliderType* ht = QvHorizSlider.m_pTypeHead;
        QvHorizSliderInst* hi = QvHorizSlider.m_pInstHead;
        QvVertSliderType* vt = QvVertSlider.m_pTypeHead;
        QvVertSliderInst* vi = QvVertSlider.m_pInstHead;
        ASSERT_TRUE(ht->Save() && hi->Save() && vt->Save() && vi->Save()) << AllMessages();
        QvHorizSlider.ReleaseAllInsts();
        QvHorizSlider.ReleaseAllTypes();
        QvVertSlider.ReleaseAllInsts();
        QvVertSlider.ReleaseAllTypes();
        // The labels' Types belong to the sliders' Types and must have gone with them, so nothing
        // from before the save can be found again.
        ASSERT_EQ(QvStaticText.m_iTypeCount, 0);

        // The Type is loaded first because the Inst is loaded through it. The old pointers are
        // dead by now and only receive the new objects.
        ASSERT_TRUE(QvHorizSlider.LoadType(ht, "Slider")) << AllMessages();
        ASSERT_TRUE(ht->LoadInst(hi, "Slider")) << AllMessages();
        ASSERT_TRUE(QvVertSlider.LoadType(vt, "Slider")) << AllMessages();
        ASSERT_TRUE(vt->LoadInst(vi, "Slider")) << AllMessages();
        for (QvGUISliderLook* look : {(QvGUISliderLook*)ht, (QvGUISliderLook*)vt}) {
            EXPECT_FLOAT_EQ(look->m_fStartMargin, 3);
            EXPECT_FLOAT_EQ(look->m_fEndMargin, 4);
            EXPECT_EQ(look->m_VertFrame.m_iEndInset, 4);
            EXPECT_EQ(look->m_iLabelMaxLength, 16);
            EXPECT_NE(look->m_aTextures[L::ControlInactive].m_pType, nullptr);
            EXPECT_NE(look->m_aSounds[L::ValueChangedSound].m_pType, nullptr);
        }
        for (QvGUISliderState* st : {(QvGUISliderState*)hi, (QvGUISliderState*)vi}) {
            EXPECT_EQ(st->m_iCount, 7);
            EXPECT_EQ(st->m_iValue, 5);
            // The offset and the size come from one SetControlRect(1, 2, 11, 12); one number of
            // each pair is checked.
            EXPECT_FLOAT_EQ(st->m_ControlOffset.y, 2);
            EXPECT_FLOAT_EQ(st->m_ControlSize.x, 11);
            EXPECT_EQ(st->m_uGrooveColour, 0x80808080u);
            EXPECT_EQ(std::u16string(st->m_pLabel->m_pText), u"Volume");
            EXPECT_FLOAT_EQ(st->m_pLabel->m_Position.x, 600);
        }
        EXPECT_FLOAT_EQ(hi->m_Size.x, 200);
        EXPECT_FLOAT_EQ(vi->m_Size.y, 200);
        // Leaves the systems empty for the next round, which creates sliders of the same names.
        QvHorizSlider.ReleaseAllInsts();
        QvHorizSlider.ReleaseAllTypes();
        QvVertSlider.ReleaseAllInsts();
        QvVertSlider.ReleaseAllTypes();
    }
    // The configuration is global, so the text form is restored for the load below and for the
    // tests that follow.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;

    // A missing file is reported with the kind's tag.
    QvHorizSliderType* missing = nullptr;
    EXPECT_FALSE(QvHorizSlider.LoadType(missing, "Missing"));
    EXPECT_TRUE(HasMessage("[QvHorizSlider] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
}

} // namespace
