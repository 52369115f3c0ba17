// The dialog box on the null backends, frame by frame: the component list
// and its dispatch, the state texture and the context its components see,
// the selection and its sounds, the drag, the edit focus, the files; and the
// transition's steps and alpha bits.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"

using namespace GuiTest;

namespace {

using D = QvDialogBoxType;

// Builds dialogs with known textures, sounds and rectangles, runs them through frames with a
// chosen input, and checks what they drew, played, logged and left in the global QvGUI. A test
// makes a type, then an instance, then lists widgets in it; Frame takes the input, an update step
// and, where drawing matters, a render step. Widgets read their dialog's place, colour and
// activity from the context in QvGUI, so a probe button serves as witness of what the dialog put
// there. The managers are global, and TearDown empties them for the next test. The transition is
// checked mostly without a GUI, as plain arithmetic.
class GuiDialogBoxTest : public GuiInputFixture {
protected:
    // Many tests leave their dialogs and widgets to this method. Dialogs go before the widget
    // kinds because their nodes hold plain pointers to widgets, and the base fixture comes last
    // because the releases above still use what it set up.
    void TearDown() override {
        QvDialogBox.ReleaseAllInsts();
        QvDialogBox.ReleaseAllTypes();
        ReleaseCompoundKinds();
        GuiInputFixture::TearDown();
    }
    QvDialogBoxType* MakeType(const char* name = "Dialog") {
        QvDialogBoxType* type = nullptr;
        // The helpers that return a value use EXPECT, since gtest's ASSERT macros return without a
        // value and compile only in functions returning void.
        EXPECT_TRUE(QvDialogBox.CreateType(type, name));
        // The arguments run start inset, start border, end border, end inset, as the file test
        // reads them back. Here the insets are 0 and the borders 4, so a frame's first quad starts
        // exactly at the widget's left edge, which FrameLefts relies on.
        type->SetHorizFrame(0, 4, 4, 0);
        type->SetVertFrame(0, 4, 4, 0);
        EXPECT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str()));
        EXPECT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str()));
        return type;
    }
    // The default rectangle spans 100 to 400 across and 100 to 300 down. The mouse positions and
    // expected edges in the tests below are worked out from it, so changing a default means
    // recalculating them.
    QvDialogBoxInst* MakeDialog(QvDialogBoxType* type, float x = 100, float y = 100, float width = 300,
                                float height = 200) {
        QvDialogBoxInst* dialog = nullptr;
        EXPECT_TRUE(type->CreateInst(dialog, "DialogBox"));
        dialog->SetRect(x, y, width, height);
        return dialog;
    }
    // A button that acts on nothing, reading what the context tells it.
    QvGraphButtonInst* MakeProbe(float x, float y) {
        // The type is made at the first call and shared by later probes of the same test. It is
        // given no textures, as probes are read through their fields and not through their quads.
        if (!m_pProbeType) {
            EXPECT_TRUE(QvGraphButton.CreateType(m_pProbeType, "Probe"));
        }
        QvGraphButtonInst* probe = nullptr;
        EXPECT_TRUE(m_pProbeType->CreateInst(probe, "Probe"));
        probe->SetRect(x, y, 50, 20);
        return probe;
    }
    // Unlike the probe, a graph has a texture and so leaves nine quads when drawn, which makes it
    // the widget for checking draw order and position. Its x and y are relative to the dialog that
    // lists it.
    QvStaticGraphInst* MakeGraph(float x, float y) {
        if (!m_pGraphType) {
            EXPECT_TRUE(QvStaticGraph.CreateType(m_pGraphType, "Graph"));
            EXPECT_TRUE(m_pGraphType->LoadTextureTypes(T(4).c_str(), nullptr));
        }
        QvStaticGraphInst* graph = nullptr;
        EXPECT_TRUE(m_pGraphType->CreateInst(graph, "Graph"));
        graph->SetRect(x, y, 20, 20);
        return graph;
    }
    // The state texture the dialog's sprite shows, -1 for none.
    static int Shown(const QvDialogBoxType* type, const QvDialogBoxInst* dialog) {
        // Compares texture type pointers and returns the first match, so the slots of the type
        // must hold different textures for the index to mean anything. MakeType loads a separate
        // one into each.
        for (int k = 0; k < D::c_iTextures; ++k)
            if (dialog->m_pSprite->m_pTexture == type->m_aTextures[k].m_pType) return k;
        return -1;
    }
    // The left edge of the first quad of each 9-quad frame drawn.
    std::vector<float> FrameLefts() const {
        std::vector<float> lefts;
        const std::vector<Quad> q = Quads();
        // Quads 0, 9, 18 and so on start a new frame, so a dialog with two graphs gives 27 quads
        // and three lefts. This holds as long as everything drawn is a 9-quad frame; a lone sprite
        // among them would shift all later readings.
        for (size_t i = 0; i < q.size(); i += 9) lefts.push_back(q[i].left);
        return lefts;
    }
    // These are the neutral values: visible, active, origin at 0, 0 and opaque white. A dialog
    // must put them back at the end of its update, or a widget updated next outside it would be
    // shifted, tinted or disabled by a dialog it isn't in.
    static void ExpectContextReset(const std::string& where) {
        EXPECT_TRUE(QvGUI.DialogIsVisible) << where;
        EXPECT_TRUE(QvGUI.DialogIsActive) << where;
        EXPECT_EQ(QvGUI.DialogPos.x, 0.0f) << where;
        EXPECT_EQ(QvGUI.DialogPos.y, 0.0f) << where;
        EXPECT_EQ(QvGUI.DialogBaseCol, 0xFFFFFFFFu) << where;
    }
    // Leaves the other Input members, the window focus among them, at their own defaults. Bit 0 of
    // buttons is the button that IsClicked(0) reports.
    static constexpr Input At(float x, float y, int32_t buttons) { return {.x = x, .y = y, .buttons = buttons}; }

    // gtest constructs a new fixture object for each test, so both pointers start as null again
    // and never refer to a type released by an earlier test's TearDown.
    QvGraphButtonType* m_pProbeType = nullptr;
    QvStaticGraphType* m_pGraphType = nullptr;
};

// The component list allows duplicates: a widget listed twice is updated and drawn twice, and its
// nodes are counted and removed one at a time. With the dialog at x 100, the list a, b, a draws at
// 100 + 10, 100 + 50 and 100 + 10 after the dialog's own frame.
TEST_F(GuiDialogBoxTest, ComponentsUpdateAndDrawInListOrderAsOftenAsListed) {
    QvDialogBoxType* type = MakeType();
    QvDialogBoxInst* dialog = MakeDialog(type);
    EXPECT_STREQ(dialog->m_pSprite->m_szName, "QvSprite Type (for QvDialogBox Inst \"DialogBox\")");
    QvStaticGraphInst* a = MakeGraph(10, 10);
    QvStaticGraphInst* b = MakeGraph(50, 10);
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, a));
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, b));
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, a));
    EXPECT_EQ(dialog->m_iComponentCount, 3);
    Null()->ClearDraws();
    Frame(
        At(10, 10, 0), [&] { dialog->Update(); }, [&] { dialog->Render(); });
    // The frame first, then each node at the dialog's place.
    EXPECT_EQ(FrameLefts(), (std::vector<float>{100, 110, 150, 110}));
    EXPECT_EQ(Quads()[0].texture, type->m_aTextures[D::Normal].m_pType->m_pTex);

    // One call takes out one node, so a, b, a becomes b, a and HasComponentInst(a) stays true. The
    // second call empties the list of a, and the third finds nothing, returns false, logs a
    // message and leaves the count at 1.
    EXPECT_TRUE(dialog->RemoveComponentInst(a));
    EXPECT_EQ(dialog->m_iComponentCount, 2);
    EXPECT_TRUE(dialog->HasComponentInst(a));
    Null()->ClearDraws();
    Frame(
        At(10, 10, 0), [&] { dialog->Update(); }, [&] { dialog->Render(); });
    EXPECT_EQ(FrameLefts(), (std::vector<float>{100, 150, 110})) << "the first node of a went, not the last";
    EXPECT_TRUE(dialog->RemoveComponentInst(a));
    EXPECT_FALSE(dialog->HasComponentInst(a));
    EXPECT_FALSE(dialog->RemoveComponentInst(a));
    EXPECT_TRUE(HasMessage("[QvDialogBox] (Inst RemoveComponentInst) failed!")) << AllMessages();
    EXPECT_EQ(dialog->m_iComponentCount, 1);

    // Listed twice, an AutoRepeat button held down takes two updates a frame:
    // the press (countdown 0), then the first delay (12).
    QvGraphButtonInst* button = MakeProbe(10, 100);
    button->m_iMode = QvButtonMode_AutoRepeat;
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_GraphButton, button));
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_GraphButton, button));
    // The button sits at 10, 100 in a dialog at 100, 100, so it covers 110 to 160 by 200 to 220 on
    // screen and the mouse at 120, 210 is inside it.
    Frame(At(120, 210, 1), [&] { dialog->Update(); });
    EXPECT_TRUE(button->IsSelected);
    EXPECT_EQ(button->m_iRepeatCountdown, 12);
    Frame(At(120, 210, 1), [&] { dialog->Update(); });
    // Two more updates in this frame take one count each: 12 to 11 to 10. A dispatch that skipped
    // duplicates would leave 11.
    EXPECT_EQ(button->m_iRepeatCountdown, 10);

    // The nodes go with the dialog; the widgets stay.
    const int32_t graphs = QvStaticGraph.m_iInstCount, buttons = QvGraphButton.m_iInstCount;
    EXPECT_TRUE(dialog->Release());
    EXPECT_EQ(QvStaticGraph.m_iInstCount, graphs);
    EXPECT_EQ(QvGraphButton.m_iInstCount, buttons);
}

// AddComponentInst stores a code without checking it, so update, render and ClearEditFocus must
// each pass over codes they don't know. The code is signed: a check against the upper end alone
// would let -1 and INT32_MIN through.
TEST_F(GuiDialogBoxTest, NodesOfUnknownCodesStayListedAndAreSkipped) {
    QvDialogBoxType* type = MakeType();
    QvDialogBoxInst* dialog = MakeDialog(type);
    // Not a widget: any dispatch of it would read or write past it.
    int32_t sentinel[2] = {0x5A5A5A5A, 0x5A5A5A5A};
    const int32_t codes[] = {21, -1, 1000000, INT32_MIN};
    // The same pointer goes in four times under four codes, which with the graph below makes five
    // nodes.
    for (int32_t code : codes) ASSERT_TRUE(dialog->AddComponentInst(code, sentinel)) << code;
    QvStaticGraphInst* graph = MakeGraph(10, 10);
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, graph));
    Null()->ClearDraws();
    Frame(
        At(10, 10, 0), [&] { dialog->Update(); }, [&] { dialog->Render(); });
    // Clearing the focus walks the same list as update and render, so it has to skip the unknown
    // nodes as well.
    dialog->ClearEditFocus();
    EXPECT_EQ(sentinel[0], 0x5A5A5A5A);
    EXPECT_EQ(sentinel[1], 0x5A5A5A5A);
    EXPECT_EQ(FrameLefts(), (std::vector<float>{100, 110})) << "the node after them still runs";
    EXPECT_EQ(dialog->m_iComponentCount, 5);
    EXPECT_TRUE(dialog->HasComponentInst(sentinel));
    // Nodes are found by pointer and not by code, so one with an unknown code can still be
    // removed. Three of the four sentinel nodes remain, plus the graph.
    EXPECT_TRUE(dialog->RemoveComponentInst(sentinel));
    EXPECT_EQ(dialog->m_iComponentCount, 4);

    // A node without an Inst is refused.
    EXPECT_FALSE(dialog->AddComponentInst(QvComponentKind_StaticGraph, nullptr));
    EXPECT_TRUE(HasMessage(
        "[QvDialogBox] (Inst AddComponentInst) Adding ComponentInst to QvDialogBox Inst \"DialogBox\" failed!"))
        << AllMessages();
    EXPECT_EQ(dialog->m_iComponentCount, 4);
}

// Each row runs two frames: one to let the button go, one with the row's flags and input. One
// dialog and one probe serve all rows, so every flag a row depends on is set anew, and the values
// a row expects must have been written in its own frame where they differ from the row before.
TEST_F(GuiDialogBoxTest, TheStateTextureAndTheContextTheComponentsSee) {
    struct Case {
        const char* name;
        bool visible, active, enabled, selectable, selected;
        bool captured; // by a dialog updated before it this frame
        bool click;
        bool focus;
        // then
        bool over;
        int texture;
        bool selectedAfter;
        // The probe turns the context into something readable: m_bShown follows DialogIsVisible,
        // and IsMouseOver under a mouse that is inside it follows DialogIsActive.
        bool probeShown, probeOver; // the probe reads DialogIsVisible and DialogIsActive
        bool clickLeft;
    };
    // A plain dialog keeps the Normal texture under the mouse; MouseOver and Selected are for
    // selectable ones. A selectable dialog hides the mouse from its components until it is
    // selected, and the selecting click already counts: in "selectable clicked" the probe sees the
    // mouse in that same update. That click is used up, while a plain dialog leaves it for its
    // components. Under a captured mouse a selectable dialog still reports the mouse over it, but
    // neither lights up nor takes the click.
    const Case cases[] = {
        {"plain", true, true, true, false, false, false, false, true, true, D::Normal, false, true, true, false},
        {"plain, a click it leaves", true, true, true, false, false, false, true, true, true, D::Normal, false, true,
         true, true},
        {"inactive", true, false, true, false, false, false, false, true, false, D::Normal, false, true, false, false},
        {"hidden", false, true, true, false, false, false, false, true, false, D::Normal, false, false, false, false},
        {"window without focus", true, true, true, false, false, false, false, false, false, D::Normal, false, true,
         false, false},
        {"disabled: active for its components", true, true, false, false, false, false, true, true, false, D::Inactive,
         false, true, true, true},
        {"disabled selectable loses its selection", true, true, false, true, true, false, false, true, false,
         D::Inactive, false, true, false, false},
        {"selectable", true, true, true, true, false, false, false, true, true, D::MouseOver, false, true, false,
         false},
        {"selectable and selected", true, true, true, true, true, false, false, true, true, D::Selected, true, true,
         true, false},
        {"selectable clicked", true, true, true, true, false, false, true, true, true, D::Selected, true, true, true,
         false},
        {"selectable under a captured mouse", true, true, true, true, false, true, true, true, true, D::Normal, false,
         true, false, true},
    };
    QvDialogBoxType* type = MakeType();
    QvDialogBoxInst* dialog = MakeDialog(type);
    // A colour other than the default white, so that the probe's screen colour can only have come
    // from this dialog.
    dialog->BaseCol = 0x80FF00FF;
    QvGraphButtonInst* probe = MakeProbe(10, 10);
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_GraphButton, probe));
    for (const Case& c : cases) {
        Frame({.x = 10, .y = 10, .buttons = 0, .focus = 1}); // the button re-armed
        dialog->IsVisible = c.visible, dialog->IsActive = c.active, dialog->IsEnabled = c.enabled;
        dialog->IsSelectable = c.selectable, dialog->IsSelected = c.selected;
        // The point 120, 115 lies in the dialog and in the probe, which covers 110 to 160 by 110
        // to 130. Whether each reports the mouse therefore depends on the flags and not on the
        // geometry.
        Frame({.x = 120, .y = 115, .buttons = c.click ? 1 : 0, .focus = c.focus ? 1 : 0}, [&] {
            // Set within the update step, just before the dialog runs, so it stands as it would if
            // another dialog had captured the mouse earlier in this frame.
            QvGUI.MouseCaptured = c.captured;
            dialog->Update();
        });
        EXPECT_EQ(dialog->IsMouseOver, c.over) << c.name;
        EXPECT_EQ(Shown(type, dialog), c.texture) << c.name;
        EXPECT_EQ(dialog->IsSelected, c.selectedAfter) << c.name;
        EXPECT_EQ(probe->m_bShown, c.probeShown) << c.name;
        EXPECT_EQ(probe->IsMouseOver, c.probeOver) << c.name;
        EXPECT_EQ(QvGUI.m_pMouse->IsClicked(0), c.clickLeft) << c.name;
        // A dialog captures the mouse when it is over it and never gives back a capture made
        // before it. The disabled, hidden and inactive rows must leave the mouse free for dialogs
        // behind them.
        EXPECT_EQ(QvGUI.MouseCaptured, c.captured || c.over) << c.name;
        EXPECT_FLOAT_EQ(probe->m_ScreenPos.x, 110) << c.name;
        EXPECT_FLOAT_EQ(probe->m_ScreenPos.y, 110) << c.name;
        EXPECT_EQ(probe->m_uScreenColour, 0x80FF00FFu) << c.name;
        ExpectContextReset(c.name);
    }
}

// The mouse-over sound marks the moment of entering, not the time spent inside, and the select
// sound the moment of selection. When both fall in one frame only the select sound plays, and a
// dialog that is already selected can be left and entered again in silence. A plain dialog sounds
// again at each new entry.
TEST_F(GuiDialogBoxTest, SoundsOfMouseOverAndSelection) {
    struct Step {
        Input in;
        // The sounds of this one frame; an empty list means that silence is required.
        std::vector<int> heard;
        bool selected;
    };
    struct Case {
        const char* name;
        bool selectable, enabled;
        std::vector<Step> steps;
    };
    const Input away = At(10, 10, 0), over = At(150, 150, 0), press = At(150, 150, 1);
    const Case cases[] = {
        {"selectable",
         true,
         true,
         {{away, {}, false},
          {over, {D::MouseOverSound}, false},
          {over, {}, false},
          {press, {D::SelectSound}, true},
          {press, {}, true},
          {away, {}, true},
          {over, {}, true}}},
        {"selectable, entered with a click", true, true, {{away, {}, false}, {press, {D::SelectSound}, true}}},
        {"plain",
         false,
         true,
         {{away, {}, false},
          {over, {D::MouseOverSound}, false},
          {press, {}, false},
          {away, {}, false},
          {over, {D::MouseOverSound}, false}}},
        {"disabled", true, false, {{away, {}, false}, {over, {}, false}, {press, {}, false}}},
    };
    QvDialogBoxType* type = MakeType();
    for (const Case& c : cases) {
        QvDialogBoxInst* dialog = MakeDialog(type);
        dialog->IsSelectable = c.selectable;
        dialog->IsEnabled = c.enabled;
        // Runs a frame with the button up and the mouse elsewhere, so a press in the steps counts
        // as new. The call to Heard after it drops whatever was recorded so far.
        Frame(away);
        Heard();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Frame(c.steps[i].in, [&] { dialog->Update(); });
            EXPECT_EQ(Heard(), c.steps[i].heard) << c.name << " frame " << i;
            EXPECT_EQ(dialog->IsSelected, c.steps[i].selected) << c.name << " frame " << i;
        }
        dialog->Release();
    }

    // Under a mouse an earlier dialog captured, it stays silent.
    QvDialogBoxInst* front = MakeDialog(type);
    QvDialogBoxInst* back = MakeDialog(type);
    // The order of the Update calls decides who is in front: the first dialog under the mouse
    // captures it. Both are updated once with the mouse away, so that the next frame is an entry
    // for both.
    Frame(away, [&] {
        front->Update();
        back->Update();
    });
    Heard();
    Frame(over, [&] {
        front->Update();
        back->Update();
    });
    // One sound and not two, although both dialogs cover the same rectangle. IsMouseOver is true
    // for the one behind as well, so the capture is what silences it.
    EXPECT_EQ(Heard(), std::vector<int>{D::MouseOverSound});
    EXPECT_TRUE(back->IsMouseOver);
}

TEST_F(GuiDialogBoxTest, SelectingADialogDeselectsTheOthersAndTakesTheirEditFocus) {
    QvEditBoxType* editType = nullptr;
    ASSERT_TRUE(QvEditBox.CreateType(editType, "Edit", 16));
    QvEditBoxInst* inA = nullptr;
    QvEditBoxInst* inB = nullptr;
    QvEditBoxInst* alone = nullptr;
    ASSERT_TRUE(editType->CreateInst(inA, "InA", 8));
    ASSERT_TRUE(editType->CreateInst(inB, "InB", 8));
    ASSERT_TRUE(editType->CreateInst(alone, "Alone", 8));
    QvTextBoxType* textType = nullptr;
    ASSERT_TRUE(QvTextBox.CreateType(textType, "Text"));
    QvTextBoxInst* text = nullptr;
    ASSERT_TRUE(textType->CreateInst(text, "Text", 8));

    QvDialogBoxType* type = MakeType();
    QvDialogBoxInst* a = MakeDialog(type, 0, 0, 100, 100);
    QvDialogBoxInst* b = MakeDialog(type, 200, 0, 100, 100);
    a->IsSelectable = b->IsSelectable = true;
    // A text box stands ahead of the edit box in the list, so the walk that clears the focus has
    // to pass a kind without one and carry on.
    ASSERT_TRUE(a->AddComponentInst(QvComponentKind_TextBox, text));
    ASSERT_TRUE(a->AddComponentInst(QvComponentKind_EditBox, inA));
    ASSERT_TRUE(b->AddComponentInst(QvComponentKind_EditBox, inB));
    // Written straight to the field, which leaves the other dialogs alone. Deselecting them is
    // part of the update that handles the click.
    a->IsSelected = true;
    inA->HasFocus = inB->HasFocus = alone->HasFocus = true;

    // The owner updates only the dialog clicked: the others change through it.
    Frame(At(250, 50, 1), [&] { b->Update(); });
    EXPECT_TRUE(b->IsSelected);
    EXPECT_FALSE(a->IsSelected);
    EXPECT_FALSE(inA->HasFocus);
    EXPECT_FALSE(inB->HasFocus);
    EXPECT_TRUE(alone->HasFocus) << "in no dialog";

    // Called directly, ClearEditFocus stays within its own dialog's components: inB, listed in b,
    // keeps its focus.
    inA->HasFocus = inB->HasFocus = true;
    a->ClearEditFocus();
    EXPECT_FALSE(inA->HasFocus);
    EXPECT_TRUE(inB->HasFocus);
}

// Every kind that takes keys gives its focus up: the rich edit box its own,
// a spinner that of the edit box inside it.
TEST_F(GuiDialogBoxTest, ClearingTheEditFocusReachesEveryKindThatTakesKeys) {
    QvRichEditBoxType* richType = nullptr;
    ASSERT_TRUE(QvRichEditBox.CreateType(richType, "Rich", 16));
    QvRichEditBoxInst* rich = nullptr;
    ASSERT_TRUE(richType->CreateInst(rich, "Rich", 32));
    QvHorizSpinnerType* horizType = nullptr;
    ASSERT_TRUE(QvHorizSpinner.CreateType(horizType, "Horiz", 8));
    QvHorizSpinnerInst* horiz = nullptr;
    ASSERT_TRUE(horizType->CreateInst(horiz, "Horiz", 8));
    QvVertSpinnerType* vertType = nullptr;
    ASSERT_TRUE(QvVertSpinner.CreateType(vertType, "Vert", 8));
    QvVertSpinnerInst* vert = nullptr;
    ASSERT_TRUE(vertType->CreateInst(vert, "Vert", 8));
    // Fatal checks, because the lines below write through these pointers.
    ASSERT_NE(horiz->m_pEditBox, nullptr);
    ASSERT_NE(vert->m_pEditBox, nullptr);

    QvDialogBoxInst* dialog = MakeDialog(MakeType());
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_RichEditBox, rich));
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_HorizSpinner, horiz));
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_VertSpinner, vert));
    // For the spinners the focus is set on the inner edit box, as that is the object holding it;
    // the dialog lists the spinner and has to reach through it.
    rich->HasFocus = horiz->m_pEditBox->HasFocus = vert->m_pEditBox->HasFocus = true;
    dialog->ClearEditFocus();
    EXPECT_FALSE(rich->HasFocus);
    EXPECT_FALSE(horiz->m_pEditBox->HasFocus);
    EXPECT_FALSE(vert->m_pEditBox->HasFocus);
}

// At the press the dialog remembers where inside itself it was grabbed, and while the button is
// held it places itself at the mouse minus that offset. Neither the dialog's rectangle nor the
// drag area is consulted again until release, so a fast mouse can't lose it.
TEST_F(GuiDialogBoxTest, ADragKeepsTheGrabPointUntilTheButtonIsUp) {
    struct Step {
        Input in;
        bool visible;
        bool dragging;
        // The dialog's position after the frame, followed by whether the click is still there for
        // others once the dialog has updated.
        float x, y;
        bool clickLeft;
    };
    struct Case {
        const char* name;
        bool draggable, active;
        std::vector<Step> steps;
    };
    // The grab offset is 150 - 100, 110 - 100, or 50, 10. With the mouse at 700, 600 the dialog
    // goes to 650, 590. Releasing at 5, 5 leaves it there and doesn't pull it to -45, -5. A press
    // at 700, 700 is then 110 below its top, past the 24 of the drag area, so no drag starts and
    // the click stays available, also in the next frame with the button still held.
    const Case cases[] = {
        {"draggable",
         true,
         true,
         {{At(150, 110, 1), true, true, 100, 100, false}, // grabbed 50, 10 from the corner
          {At(160, 130, 1), true, true, 110, 120, false},
          {At(700, 600, 1), true, true, 650, 590, false}, // far outside where it was
          {At(5, 5, 0), true, false, 650, 590, false}, // released outside
          {At(700, 700, 1), true, false, 650, 590, true}, // in the dialog, below the drag area
          {At(800, 750, 1), true, false, 650, 590, true}}},
        {"not draggable", false, true, {{At(150, 110, 1), true, false, 100, 100, true}}},
        {"inactive", true, false, {{At(150, 110, 1), true, false, 100, 100, true}}},
        {"hidden after the mouse was over its drag area",
         true,
         true,
         {{At(150, 110, 0), true, false, 100, 100, false}, {At(150, 110, 1), false, false, 100, 100, true}}},
    };
    QvDialogBoxType* type = MakeType();
    for (const Case& c : cases) {
        QvDialogBoxInst* dialog = MakeDialog(type);
        // The area is relative to the dialog's corner and moves with it: at the start it covers
        // 100 to 400 by 100 to 124 on screen, with 150, 110 inside.
        dialog->SetDragArea(0, 0, 300, 24);
        dialog->IsDraggable = c.draggable;
        dialog->IsActive = c.active;
        QvStaticGraphInst* graph = MakeGraph(10, 30);
        ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, graph));
        Frame(At(5, 5, 0));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Set before the frame runs, so a dialog can be hidden between two updates. The press
            // that follows must not start a drag on the strength of the mouse having been over the
            // area a frame earlier.
            dialog->IsVisible = s.visible;
            Frame(s.in, [&] { dialog->Update(); });
            EXPECT_EQ(dialog->IsDragging, s.dragging) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(dialog->m_Position.x, s.x) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(dialog->m_Position.y, s.y) << c.name << " frame " << i;
            EXPECT_EQ(QvGUI.m_pMouse->IsClicked(0), s.clickLeft) << c.name << " frame " << i;
            if (s.visible) {
                // Its components follow in the same frame.
                EXPECT_FLOAT_EQ(graph->m_ScreenPos.x, s.x + 10) << c.name << " frame " << i;
                EXPECT_FLOAT_EQ(graph->m_ScreenPos.y, s.y + 30) << c.name << " frame " << i;
            }
            if (s.dragging) {
                EXPECT_FLOAT_EQ(QvGUI.m_pMouse->m_Position.x - dialog->m_Position.x, 50) << c.name << " frame " << i;
                EXPECT_FLOAT_EQ(QvGUI.m_pMouse->m_Position.y - dialog->m_Position.y, 10) << c.name << " frame " << i;
            }
        }
        // The dialog goes first because its node still points at the graph.
        dialog->Release();
        graph->Release();
    }
}

TEST_F(GuiDialogBoxTest, ADisabledOrHiddenDialogDrawsAccordingly) {
    QvDialogBoxType* type = MakeType();
    QvDialogBoxInst* dialog = MakeDialog(type);
    QvStaticGraphInst* graph = MakeGraph(10, 10);
    ASSERT_TRUE(dialog->AddComponentInst(QvComponentKind_StaticGraph, graph));
    struct Case {
        bool visible, enabled;
        size_t quads;
        int texture;
    };
    // A disabled dialog draws its own nine quads with the Inactive texture plus nine for the
    // graph, 18 in total. A hidden one draws nothing, its components included, and -1 skips the
    // checks that would index an empty list.
    const Case cases[] = {{true, false, 18, D::Inactive}, {false, true, 0, -1}};
    for (const Case& c : cases) {
        dialog->IsVisible = c.visible;
        dialog->IsEnabled = c.enabled;
        Null()->ClearDraws();
        Frame(
            At(150, 150, 0), [&] { dialog->Update(); }, [&] { dialog->Render(); });
        const std::vector<Quad> q = Quads();
        // Fatal, since the checks below read quads 0 and 8. Quad 8 is the last of the dialog's
        // frame, so its far corner is 100 + 300, 100 + 200.
        ASSERT_EQ(q.size(), c.quads) << c.visible;
        if (c.texture >= 0) {
            EXPECT_EQ(q[0].texture, type->m_aTextures[c.texture].m_pType->m_pTex);
            EXPECT_FLOAT_EQ(q[8].right, 400);
            EXPECT_FLOAT_EQ(q[8].bottom, 300);
        }
    }
}

// Saves a type and an instance, releases both, loads them under the same names and compares. It
// runs once for the text form and once for the binary form, with the read and write switches
// always set together so that a file is read in the form it was written.
TEST_F(GuiDialogBoxTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.DialogBoxTypeDir);
    for (bool binary : {false, true}) {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvDialogBoxType* type = nullptr;
        ASSERT_TRUE(QvDialogBox.CreateType(type, "Saved"));
        type->SetHorizFrame(0, 32, 32, 0);
        type->SetVertFrame(1, 64, 32, 2);
        // The slots given null must come back empty, and the filled ones must come back in their
        // own places.
        ASSERT_TRUE(type->LoadTextureTypes(T(0).c_str(), nullptr, T(2).c_str(), nullptr));
        ASSERT_TRUE(type->LoadSoundTypes(nullptr, S(1).c_str()));
        ASSERT_TRUE(type->Save());
        QvDialogBoxInst* dialog = nullptr;
        ASSERT_TRUE(type->CreateInst(dialog, "Saved"));
        dialog->IsActive = false;
        dialog->IsDraggable = true;
        dialog->SetRect(1.5f, 2, 300, 200);
        dialog->SetDragArea(0, 0.5f, 300, 24);
        dialog->BaseCol = 0x1122AABB;
        ASSERT_TRUE(dialog->Save());
        dialog->Release();
        type->Release();
        // With no texture or sound type left, the load below has to bring them back from the files
        // and can't find them still in memory.
        ASSERT_EQ(QvTexture.m_iTypeCount, 0);
        ASSERT_EQ(QvSound.m_iTypeCount, 0);
        if (!binary) {
            const std::string dir =
                std::string(QvConfig.ApplicationWritePath) + QvConfig.AssetDir + QvConfig.DialogBoxInstDir;
            // Pins the text layout byte by byte: four flags, the second being IsActive, then
            // position and size, drag area offset and size, and the colour as eight hex digits.
            // Lines end in CR LF and whole numbers keep one decimal. The binary form is checked by
            // reading it back.
            EXPECT_EQ(TestSupport::ReadFileBytes(dir + "Saved.dbxi"),
                      "True\r\nFalse\r\nTrue\r\nTrue\r\n1.5 2.0 300.0 200.0\r\n0.0 0.5 300.0 24.0\r\n0x1122AABB\r\n");
        }

        ASSERT_TRUE(QvDialogBox.LoadType(type, "Saved")) << binary << AllMessages();
        EXPECT_EQ(type->m_HorizFrame.m_iStartBorder, 32);
        EXPECT_EQ(type->m_VertFrame.m_iStartInset, 1);
        EXPECT_EQ(type->m_VertFrame.m_iStartBorder, 64);
        EXPECT_EQ(type->m_VertFrame.m_iEndInset, 2);
        EXPECT_NE(type->m_aTextures[D::Normal].m_pType, nullptr);
        EXPECT_EQ(type->m_aTextures[D::MouseOver].m_pType, nullptr);
        EXPECT_NE(type->m_aTextures[D::Selected].m_pType, nullptr);
        EXPECT_EQ(type->m_aSounds[D::MouseOverSound].m_pType, nullptr);
        EXPECT_NE(type->m_aSounds[D::SelectSound].m_pType, nullptr);
        ASSERT_TRUE(type->LoadInst(dialog, "Saved")) << binary << AllMessages();
        EXPECT_TRUE(dialog->IsVisible);
        EXPECT_FALSE(dialog->IsActive);
        EXPECT_TRUE(dialog->IsEnabled);
        EXPECT_TRUE(dialog->IsDraggable);
        EXPECT_FLOAT_EQ(dialog->m_Position.x, 1.5f);
        EXPECT_FLOAT_EQ(dialog->m_Size.y, 200);
        EXPECT_FLOAT_EQ(dialog->m_DragAreaOffset.y, 0.5f);
        EXPECT_FLOAT_EQ(dialog->m_DragAreaSize.x, 300);
        EXPECT_EQ(dialog->BaseCol, 0x1122AABBu);
        dialog->Release();
        type->Release();
    }
    // The switches are global, so they are put back for the tests that follow.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

// An update first uses up the delay, one per call, and moves nothing in those calls. After that
// each step covers an equal share of the way: alpha 0 to 255 in three steps gives 85, 170, 255.
// The bits are the alpha truncated to a byte and shifted to the top of a colour, so 85 becomes
// 0x55000000.
TEST(GuiTransitionTest, StepsAfterItsDelayAndKeepsItsAlphaBits) {
    struct Frame {
        // What the transition holds after one Update, the counters included. Delay 2 therefore
        // reads 1, then 0, and the first movement shows in the third entry.
        int32_t delay, steps;
        float x, y, alpha;
        uint32_t bits;
    };
    struct Case {
        const char* name;
        float x, y, alpha; // Set
        int32_t delay, steps; // Start
        float targetX, targetY, targetAlpha;
        std::vector<Frame> frames;
    };
    // The last rows cover the edges. A step count of zero or below leaves position, alpha and the
    // count itself untouched. An alpha outside 0 to 255 is limited in the bits alone: a target of
    // 300 stays 300 in m_fAlpha and gives 0xFF000000.
    const Case cases[] = {
        {"fade in after a delay",
         0,
         0,
         0,
         2,
         3,
         30,
         -60,
         255,
         {{1, 3, 0, 0, 0, 0},
          {0, 3, 0, 0, 0, 0},
          {0, 2, 10, -20, 85, 0x55000000},
          {0, 1, 20, -40, 170, 0xAA000000},
          {0, 0, 30, -60, 255, 0xFF000000},
          {0, 0, 30, -60, 255, 0xFF000000}}},
        // The bits follow the alpha during the delay too.
        {"opaque, waiting", 0, 0, 255, 1, 1, 0, 0, 0, {{0, 1, 0, 0, 255, 0xFF000000}, {0, 0, 0, 0, 0, 0}}},
        {"fractions truncate", 0, 0, 0, 0, 2, 0, 0, 3, {{0, 1, 0, 0, 1.5f, 0x01000000}, {0, 0, 0, 0, 3, 0x03000000}}},
        {"no steps: nothing moves", 5, 5, 100, 0, 0, 50, 50, 0, {{0, 0, 5, 5, 100, 0x64000000}}},
        {"negative steps: nothing moves", 5, 5, 100, 0, -2, 50, 50, 0, {{0, -2, 5, 5, 100, 0x64000000}}},
        {"beyond opaque is held opaque", 0, 0, 200, 0, 1, 0, 0, 300, {{0, 0, 0, 0, 300, 0xFF000000}}},
        {"below transparent is held transparent", 0, 0, 10, 0, 1, 0, 0, -40, {{0, 0, 0, 0, -40, 0}}},
    };
    for (const Case& c : cases) {
        QvGUITransition t;
        t.Set(c.x, c.y, c.alpha);
        t.Start(c.delay, c.steps, c.targetX, c.targetY, c.targetAlpha);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            t.Update();
            EXPECT_EQ(t.m_iDelayFrames, f.delay) << c.name << " frame " << i;
            EXPECT_EQ(t.m_iStepsLeft, f.steps) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(t.m_fX, f.x) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(t.m_fY, f.y) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(t.m_fAlpha, f.alpha) << c.name << " frame " << i;
            EXPECT_EQ(t.m_uAlphaBits, f.bits) << c.name << " frame " << i;
        }
    }
}

TEST_F(GuiDialogBoxTest, ATransitionPutsItsAlphaIntoTheWidgetsAndTheFont) {
    QvGUITransition t;
    t.Set(0, 0, 0x40);
    // Set stores the alpha and Update turns it into bits, so one Update is needed before applying
    // even when no movement was started.
    t.Update();
    ASSERT_EQ(t.m_uAlphaBits, 0x40000000u);

    QvDialogBoxInst* dialog = MakeDialog(MakeType());
    dialog->BaseCol = 0xFF123456;
    t.ApplyToDialogBoxInst(dialog);
    // The top byte is replaced, not multiplied: 0xFF becomes 0x40 here, and the graph's 0x00 below
    // becomes 0x40 as well. The lower three bytes keep the widget's colour.
    EXPECT_EQ(dialog->BaseCol, 0x40123456u);
    QvStaticGraphInst* graph = MakeGraph(0, 0);
    graph->m_uColour = 0x00ABCDEF;
    t.ApplyToStaticGraphInst(graph);
    EXPECT_EQ(graph->m_uColour, 0x40ABCDEFu);

    QvTextButtonType* buttonType = nullptr;
    ASSERT_TRUE(QvTextButton.CreateType(buttonType, "Text", 16));
    // The font is set on the type before the button is created, so that the button's own text
    // settings start with these colours. The four differ in their last digit, which shows below
    // that each state kept its own colour and changed only its alpha.
    buttonType->m_pLabelType->m_pTextType->SetFont(10, 16, 0, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
    QvTextButtonInst* button = nullptr;
    ASSERT_TRUE(buttonType->CreateInst(button, "Ok"));
    button->m_uColour = 0xFF0000FF;
    button->m_pLabel->m_pIcon->m_uColour = 0x80FFFFFF;
    // A text button has several colours, and a fade must reach them together: its own, its label's
    // icon and the label's text colours.
    t.ApplyToTextButtonInst(button);
    EXPECT_EQ(button->m_uColour, 0x400000FFu);
    EXPECT_EQ(button->m_pLabel->m_pIcon->m_uColour, 0x40FFFFFFu);
    const uint32_t* textCols = button->m_pLabel->m_pText->m_Settings.m_auTextCol;
    EXPECT_EQ(textCols[QvGUIFontSettings::Normal], 0x40000001u);
    EXPECT_EQ(textCols[QvGUIFontSettings::Inactive], 0x40000004u);

    // ApplyToFont and ApplyToFontShadow write to the font instance that QvGUI holds, so the font
    // has to exist first.
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    t.ApplyToFont(12, 14, 0xFFFF0000);
    t.ApplyToFontShadow(2, 3, 0xFF00FF00);
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    EXPECT_FLOAT_EQ(font->m_fCharacterWidth, 12);
    EXPECT_FLOAT_EQ(font->m_fCharacterHeight, 14);
    EXPECT_EQ(font->m_uColour, 0x40FF0000u);
    EXPECT_FLOAT_EQ(font->m_fShadowOffsetX, 2);
    EXPECT_FLOAT_EQ(font->m_fShadowOffsetY, 3);
    EXPECT_EQ(font->m_uShadowColour, 0x4000FF00u);
    // The font belongs to the global QvGUI and not to this test's fixture members, so the test
    // that created it also releases it.
    QvGUI.ReleaseFont();
}

} // namespace
