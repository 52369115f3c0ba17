// The creators over the built templates: what each clone gets (rectangle,
// label, format and style, mode and group, its place in the parent), the
// creators that need a parent, and typing into the edit clones through the
// window layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

using namespace FactoryTest;
using F = CUIComponentFactory;

namespace {

// The -1 defaults mark a rectangle as unset, and the table test reads only x of the expected label
// to tell. The defaulted == compares the floats exactly, which works here because the expected
// positions and sizes are whole numbers.
struct Rect {
    float x = -1, y = -1, w = -1, h = -1;
    bool operator==(const Rect&) const = default;
};
// Lets gtest print the four numbers when an EXPECT_EQ on two rectangles fails. Without it gtest
// falls back to dumping the raw bytes.
std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
// Takes the widget base state, so one function serves each kind of Inst, and the parts inside
// them, that derive from it.
Rect Of(const QvGUIWidgetState& w) { return {w.m_Position.x, w.m_Position.y, w.m_Size.x, w.m_Size.y}; }

// What a clone got; -1 and an unset rectangle are not looked at.
struct Seen {
    // Compared in each row with no test for unset, so a row has to fill it in. The same holds for
    // kind, while the fields between them are skipped when the expected value is -1.
    Rect rect;
    Rect label;
    int32_t format = -1, style = -1;
    int32_t mode = -1, group = -1;
    int32_t kind = -1; // the code it was added as; -2 not added
};

// The code the dialog lists the Inst under, -2 when it does not.
int32_t KindIn(const QvDialogBoxInst* dialog, const void* inst) {
    // Walks the dialog's linked list and matches on address alone, so the pointer passed in must
    // be the one that was added. A part inside a composite, such as a spinner's value box, is not
    // what the dialog lists; the spinner is.
    for (const QvDialogBoxComponent* c = dialog->m_pComponents; c; c = c->m_pNext)
        if (c->m_pInst == inst) return c->m_iKind;
    return -2;
}

// A button has no separate label rectangle to compare, so label and format stay unset. The style
// comes from the text part inside the button's label, two pointers down.
Seen Button(const QvDialogBoxInst* d, const QvTextButtonInst* b) {
    return {Of(*b), {}, -1, b->m_pLabel->m_pText->m_iStyle, b->m_iMode, b->m_iRadioGroup, KindIn(d, b)};
}
// The label is passed apart from the Inst because its place varies: a check box holds its own, a
// progress bar's is a second component, and a static text is handed in as its own label. Mode and
// group stay at -1, so a caller that has a group must set it afterwards.
template <class TInst>
Seen Labelled(const QvDialogBoxInst* d, const TInst* i, const QvStaticTextInst* label) {
    return {Of(*i), Of(*label), label->m_iFormat, label->m_iStyle, -1, -1, KindIn(d, i)};
}

// Gives each test the real icons and templates and one empty parent dialog. A fatal failure in
// SetUp makes gtest skip the test body but still run TearDown, so TearDown has to cope with a
// setup that stopped half way.
class UIComponentCreatorsTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        ASSERT_TRUE(IconManager.Create()) << AllMessages();
        ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
        // At the origin and covering 1024 x 768, with icon 0 and no heading asked for, so the
        // dialog starts with no components. The test without templates relies on that when it
        // expects a component count of 0.
        ASSERT_TRUE(UIComponentFactory.CreateDarkBlueTransparentDialogBox(m_pDialog, 0, 0, 1024, 768, 0, nullptr));
        m_pDialog->IsSelectable = false;
    }
    void TearDown() override {
        // The caret, cursors and font go before the base fixture's own teardown. Only the typing
        // tests create a font, so that release is conditional, whereas the caret and cursor
        // releases run after each test, whether or not it made any.
        QvEditBox.ReleaseCaret();
        QvCursor.ReleaseAllTypes();
        if (QvGUI.m_pFontType) QvGUI.ReleaseFont();
        FactoryFixture::TearDown();
    }
    // The parent handed to the creators. gtest builds a new fixture object for each test, so no
    // components carry over from one test to the next.
    QvDialogBoxInst* m_pDialog = nullptr;
};

// Each row's lambda makes one clone, checks what is peculiar to it on the spot and returns the
// rest as a Seen for the loop at the end to compare. The rows share one dialog, whose list grows
// as they run; that does no harm because KindIn looks for one address.
TEST_F(UIComponentCreatorsTest, EachCreatorPlacesAndStylesItsClone) {
    F& f = UIComponentFactory;
    QvDialogBoxInst* d = m_pDialog;
    constexpr int32_t L = QvFontFormat_LeftJustified, R = QvFontFormat_RightJustified, C = QvFontFormat_Centred;
    constexpr int32_t Sh = QvFontStyle_Shadowed, Bo = QvFontStyle_Bordered, Pl = QvFontStyle_Plain;
    const struct {
        const char* szCreator;
        // Stored, not run, while the table is built. The loop calls it inside the row's
        // SCOPED_TRACE, so failures inside the lambda also carry the creator's name.
        std::function<Seen()> create;
        Seen expected;
    } rows[] = {
        {"CreateDarkBlueCheckBox",
         [&] {
             QvCheckBoxInst* c = nullptr;
             // The x given is the box's, and the label lies to its left with a gap of 10: 200 - 10
             // - 120 = 70. Its 20 height is centred on the 32 of the box, (32 - 20) / 2 = 6,
             // giving y 106.
             EXPECT_TRUE(f.CreateDarkBlueCheckBox(d, 200, 100, 120, c));
             return Labelled(d, c, c->m_pLabel);
         },
         {{200, 100, 32, 32}, {70, 106, 120, 20}, R, Sh, -1, -1, QvComponentKind_CheckBox}},
        {"CreateRightLabelledCheckBox",
         [&] {
             QvCheckBoxInst* c = nullptr;
             // Here the label follows the box with a gap of 8, 200 + 32 + 8 = 240, and is
             // left-justified so that the text starts next to the box.
             EXPECT_TRUE(f.CreateRightLabelledCheckBox(d, 200, 100, 120, c));
             return Labelled(d, c, c->m_pLabel);
         },
         {{200, 100, 32, 32}, {240, 106, 120, 20}, L, Sh, -1, -1, QvComponentKind_CheckBox}},
        {"CreateSmallDarkBlueCheckBox",
         [&] {
             QvCheckBoxInst* c = nullptr;
             // The same rule as the full-size box with smaller parts: x is still 200 - 10 - 120 =
             // 70, and a 16 high label on a 20 high box sits (20 - 16) / 2 = 2 lower, at 102.
             EXPECT_TRUE(f.CreateSmallDarkBlueCheckBox(d, 200, 100, 120, c));
             return Labelled(d, c, c->m_pLabel);
         },
         {{200, 100, 20, 20}, {70, 102, 120, 16}, R, Sh, -1, -1, QvComponentKind_CheckBox}},
        {"CreateDarkBlueRadioButton",
         [&] {
             QvRadioButtonInst* r = nullptr;
             EXPECT_TRUE(f.CreateDarkBlueRadioButton(d, 200, 100, 120, r, 7));
             Seen s = Labelled(d, r, r->m_pLabel);
             // Labelled leaves the group at -1, which the loop would compare with the expected 7,
             // so it is read from the clone here.
             s.group = r->m_iRadioGroup;
             return s;
         },
         {{200, 100, 32, 32}, {70, 106, 120, 20}, R, Sh, -1, 7, QvComponentKind_RadioButton}},
        {"CreateDarkBlueHorizSlider",
         [&] {
             QvHorizSliderInst* s = nullptr;
             // Width and height are not arguments; the creator sets 160 x 12. The label is taller
             // than the bar, so centring moves it up: 100 + (12 - 20) / 2 = 96 would be exact, and
             // the creator places it at 94. Across, 300 - 10 - 90 = 200.
             EXPECT_TRUE(f.CreateDarkBlueHorizSlider(d, 300, 100, 90, s));
             return Labelled(d, s, s->m_pLabel);
         },
         {{300, 100, 160, 12}, {200, 94, 90, 20}, R, Sh, -1, -1, QvComponentKind_HorizSlider}},
        {"CreateGreenHorizSpinner (its value box)",
         [&] {
             QvHorizSpinnerInst* s = nullptr;
             // The x given is the left edge of the first arrow. The value box starts after that
             // arrow, 200 + 22 = 222, and the second arrow after the box, 222 + 80 = 302. The
             // label is measured from the first arrow too: 200 - 10 - 120 = 70.
             EXPECT_TRUE(f.CreateGreenHorizSpinner(d, 200, 100, 80, 120, s));
             const QvStaticTextInst* label = s->m_pEditBox->m_pLabel;
             // Mixes two objects: rectangle and label come from the value box, but the kind is
             // looked up for the spinner, since that is what the dialog lists.
             const Seen seen{Of(*s->m_pEditBox), Of(*label), label->m_iFormat, label->m_iStyle, -1, -1, KindIn(d, s)};
             // The value box is left inactive, which goes with the later test that a click and
             // typed digits do not reach it.
             EXPECT_FALSE(s->m_pEditBox->IsActive);
             EXPECT_EQ(Of(*s->m_pFirstArrow), (Rect{200, 100, 22, 30}));
             EXPECT_EQ(Of(*s->m_pSecondArrow), (Rect{302, 100, 22, 30}));
             return seen;
         },
         {{222, 100, 80, 30}, {70, 104, 120, 20}, R, Sh, -1, -1, QvComponentKind_HorizSpinner}},
        {"CreateDarkBlueTabMenuButton",
         [&] {
             QvTextButtonInst* b = nullptr;
             // The radio group is not an argument but fixed by the creator. The dark blue and dark
             // green tabs get different ones, 0xCD01 and 0xCD02, so tabs of the two colours in one
             // dialog do not share a group.
             EXPECT_TRUE(f.CreateDarkBlueTabMenuButton(d, 10, 20, 150, b));
             return Button(d, b);
         },
         {{10, 20, 150, 56}, {}, -1, Bo, QvButtonMode_Radio, 0xCD01, QvComponentKind_TextButton}},
        {"CreateDarkGreenTabMenuButton",
         [&] {
             QvTextButtonInst* b = nullptr;
             EXPECT_TRUE(f.CreateDarkGreenTabMenuButton(d, 10, 20, 150, b));
             return Button(d, b);
         },
         {{10, 20, 150, 56}, {}, -1, Bo, QvButtonMode_Radio, 0xCD02, QvComponentKind_TextButton}},
        {"CreateYellowRoundedButton",
         [&] {
             QvTextButtonInst* b = nullptr;
             // Unlike the other text buttons in the table, this one is in Fixed mode and its text
             // is Plain.
             EXPECT_TRUE(f.CreateYellowRoundedButton(d, 10, 20, 150, b));
             return Button(d, b);
         },
         {{10, 20, 150, 34}, {}, -1, Pl, QvButtonMode_Fixed, 0, QvComponentKind_TextButton}},
        {"CreateLargeGreenTextButton",
         [&] {
             QvTextButtonInst* b = nullptr;
             // Takes a position but no size, so the 320 x 192 comes from the creator.
             EXPECT_TRUE(f.CreateLargeGreenTextButton(d, 5, 6, b));
             return Button(d, b);
         },
         {{5, 6, 320, 192}, {}, -1, Bo, QvButtonMode_Transient, 0, QvComponentKind_TextButton}},
        {"CreateGreenRoundedTextButton",
         [&] {
             QvTextButtonInst* b = nullptr;
             EXPECT_TRUE(f.CreateGreenRoundedTextButton(d, 1, 2, 100, 58, b));
             // The icon number passed in, 58, has to end up in both the active and the inactive
             // slot, so the button shows the same icon in either state.
             EXPECT_EQ(b->m_pLabel->m_pIconType->m_ActiveTexture.m_pType, IconManager.Icon(58));
             EXPECT_EQ(b->m_pLabel->m_pIconType->m_InactiveTexture.m_pType, IconManager.Icon(58));
             EXPECT_EQ(b->m_pLabel->m_pIcon->m_Size.x, 20.0f);
             return Button(d, b);
         },
         {{1, 2, 100, 34}, {}, -1, Bo, QvButtonMode_Transient, 0, QvComponentKind_TextButton}},
        {"CreateMenuBarPointedLeftTextButton (no dialog)",
         [&] {
             QvTextButtonInst* b = nullptr;
             // This creator has no dialog parameter, so the button is in no list and the expected
             // kind is -2. Adding it to a parent is left to the caller.
             EXPECT_TRUE(f.CreateMenuBarPointedLeftTextButton(10, 20, 100, 1, b));
             EXPECT_EQ(b->m_pLabel->m_pIconType->m_ActiveTexture.m_pType, IconManager.Icon(1));
             EXPECT_EQ(b->m_pLabel->m_pIcon->m_Size.y, 24.0f);
             return Button(d, b);
         },
         {{10, 20, 100, 40}, {}, -1, Bo, QvButtonMode_Transient, 0, -2}},
        {"CreateCommentsRichEditBox",
         [&] {
             QvRichEditBoxInst* r = nullptr;
             EXPECT_TRUE(f.CreateCommentsRichEditBox(d, 100, 200, r));
             const QvVertScrollBarInst* bar = r->m_pScrollBar;
             // The scroll bar stands against the right edge of the text area, 100 + 448 = 548, and
             // is 112 high beside a box of 114.
             EXPECT_EQ(Of(*bar), (Rect{548, 200, 32, 112}));
             // The arrows are disabled here, whereas the plain dark blue scroll bar further down
             // has them hidden.
             EXPECT_FALSE(bar->m_pFirstArrow->IsEnabled);
             EXPECT_FALSE(bar->m_pSecondArrow->IsEnabled);
             EXPECT_EQ(bar->m_uGrooveColour, 0x10000000u);
             // The capacity is the creator's own, as there is no argument for it. The label is
             // likewise fixed, 200 wide and 24 above the box, 200 - 24 = 176.
             EXPECT_EQ(r->m_iCapacity, 256);
             EXPECT_EQ(r->m_iStyle, Sh);
             return Labelled(d, r, r->m_pLabel);
         },
         {{100, 200, 448, 114}, {100, 176, 200, 20}, -1, Sh, -1, -1, QvComponentKind_RichEditBox}},
        {"CreateLabelledEditBox",
         [&] {
             QvEditBoxInst* e = nullptr;
             // The last argument is the capacity, checked below as 32. The label ends 10 before
             // the box, 300 - 10 - 90 = 200, and lies 4 below its top.
             EXPECT_TRUE(f.CreateLabelledEditBox(d, 300, 100, 200, 90, e, 32));
             EXPECT_EQ(e->m_iCapacity, 32);
             EXPECT_EQ(e->m_iStyle, Sh);
             return Labelled(d, e, e->m_pLabel);
         },
         {{300, 100, 200, 30}, {200, 104, 90, 20}, R, Sh, -1, -1, QvComponentKind_EditBox}},
        {"CreateTopLabelledEditBox",
         [&] {
             QvEditBoxInst* e = nullptr;
             // There is no label width to pass: the label takes the width of the box, 200, and
             // sits 22 above it, 100 - 22 = 78.
             EXPECT_TRUE(f.CreateTopLabelledEditBox(d, 300, 100, 200, e, 16));
             return Labelled(d, e, e->m_pLabel);
         },
         {{300, 100, 200, 30}, {300, 78, 200, 20}, -1, Sh, -1, -1, QvComponentKind_EditBox}},
        {"CreateGreenProgressBar (the bar; its label before it)",
         [&] {
             QvProgressBarInst* b = nullptr;
             QvStaticTextInst* label = nullptr;
             // The bar has no label of its own, so the creator adds a static text as a second
             // component and returns it through the last argument. It is placed by the usual rule,
             // 300 - 10 - 80 = 210.
             EXPECT_TRUE(f.CreateGreenProgressBar(d, 300, 50, 200, 80, b, &label));
             EXPECT_EQ(b->m_uBarColour, 0xFF00C000u);
             EXPECT_EQ(KindIn(d, label), QvComponentKind_StaticText);
             const QvDialogBoxComponent* c = d->m_pComponents;
             while (c && c->m_pInst != label) c = c->m_pNext;
             // The null tests keep the walk from reading past the end when the label is not in the
             // list or is its last entry. Requiring the bar as the direct successor fixes both the
             // order and that nothing comes between.
             EXPECT_TRUE(c && c->m_pNext && c->m_pNext->m_pInst == b) << "the label added first";
             return Labelled(d, b, label);
         },
         {{300, 50, 200, 30}, {210, 54, 80, 20}, R, Sh, -1, -1, QvComponentKind_ProgressBar}},
        {"CreateSmallGreenStaticText",
         [&] {
             QvStaticTextInst* t = nullptr;
             EXPECT_TRUE(f.CreateSmallGreenStaticText(d, 1, 2, 50, t));
             // A static text is passed as its own label, which is why the row expects the same
             // rectangle twice.
             return Labelled(d, t, t);
         },
         {{1, 2, 50, 16}, {1, 2, 50, 16}, -1, Sh, -1, -1, QvComponentKind_StaticText}},
        {"CreateNormalWhiteIconText",
         [&] {
             QvIconTextInst* t = nullptr;
             EXPECT_TRUE(f.CreateNormalWhiteIconText(d, 4, 5, 60, 62, t));
             EXPECT_EQ(t->m_pIconType->m_ActiveTexture.m_pType, IconManager.Icon(62));
             EXPECT_EQ(t->m_pIcon->m_Size.x, 20.0f);
             // An icon text is made of an icon and a text, so rectangle and style are read from
             // the text part, but the dialog lists the whole, hence KindIn on t.
             return Seen{Of(*t->m_pText), {}, -1, t->m_pText->m_iStyle, -1, -1, KindIn(d, t)};
         },
         {{4, 5, 60, 20}, {}, -1, Sh, -1, -1, QvComponentKind_IconText}},
        {"CreateGreyTranslucentPanel",
         [&] {
             QvStaticGraphInst* p = nullptr;
             EXPECT_TRUE(f.CreateGreyTranslucentPanel(d, 1, 2, 3, 4, p));
             EXPECT_EQ(p->m_uColour, 0x80404040u);
             // A panel has no text, so label, format and style stay unset and the loop passes over
             // them.
             return Seen{Of(*p), {}, -1, -1, -1, -1, KindIn(d, p)};
         },
         {{1, 2, 3, 4}, {}, -1, -1, -1, -1, QvComponentKind_StaticGraph}},
        {"CreateDarkBlueVertScrollBar",
         [&] {
             QvVertScrollBarInst* s = nullptr;
             EXPECT_TRUE(f.CreateDarkBlueVertScrollBar(d, 1, 2, 32, 200, s));
             EXPECT_FALSE(s->m_pFirstArrow->IsVisible);
             EXPECT_FALSE(s->m_pSecondArrow->IsVisible);
             EXPECT_EQ(s->m_uGrooveColour, 0x10000000u);
             return Seen{Of(*s), {}, -1, -1, -1, -1, KindIn(d, s)};
         },
         {{1, 2, 32, 200}, {}, -1, -1, -1, -1, QvComponentKind_VertScrollBar}},
        {"CreateVertDivider",
         [&] {
             QvVertDividerInst* v = nullptr;
             EXPECT_TRUE(f.CreateVertDivider(d, 10, 300, v, 4));
             EXPECT_EQ(v->m_iControlCount, 4);
             EXPECT_FALSE(v->IsActive);
             // A divider has a top and a bottom, not a rectangle. They are put in y and h, so the
             // expected 300 is the bottom edge and not a height, and the zeros in x and w are only
             // fillers.
             return Seen{{0, v->m_fTop, 0, v->m_fBottom}, {}, -1, -1, -1, -1, KindIn(d, v)};
         },
         {{0, 10, 0, 300}, {}, -1, -1, -1, -1, QvComponentKind_VertDivider}},
        {"CreateMediumBlueOpaqueDialogBox (its heading)",
         [&] {
             QvDialogBoxInst* dialog = nullptr;
             QvIconTextInst* heading = nullptr;
             EXPECT_TRUE(f.CreateMediumBlueOpaqueDialogBox(dialog, 100, 50, 300, 200, 62, &heading));
             EXPECT_EQ(dialog->m_Position.x, 100.0f);
             EXPECT_EQ(dialog->m_Size.y, 200.0f);
             // The new dialog is not added to the fixture's dialog. Its heading is looked up in
             // the new dialog's own list instead.
             EXPECT_EQ(KindIn(d, dialog), -2);
             EXPECT_EQ(heading->m_pIcon->m_Size.x, 24.0f);
             // The heading's position is relative to its dialog: x is 16 although the dialog
             // stands at 100. Its width leaves 16 on either side, 300 - 2 * 16 = 268.
             return Seen{Of(*heading->m_pText),  {}, heading->m_pText->m_iFormat, heading->m_pText->m_iStyle, -1, -1,
                         KindIn(dialog, heading)};
         },
         {{16, 15, 268, 24}, {}, C, Bo, -1, -1, QvComponentKind_IconText}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.szCreator);
        // The clone is made here, under the trace set just above. The fields are then compared one
        // at a time, so a failure names the field that is off.
        const Seen s = r.create();
        const Seen& e = r.expected;
        EXPECT_EQ(s.rect, e.rect);
        if (e.label.x != -1) {
            EXPECT_EQ(s.label, e.label);
        }
        if (e.format != -1) {
            EXPECT_EQ(s.format, e.format);
        }
        if (e.style != -1) {
            EXPECT_EQ(s.style, e.style);
        }
        if (e.mode != -1) {
            EXPECT_EQ(s.mode, e.mode);
        }
        // Unset is -1 and not 0, so the buttons that expect group 0 do have it checked.
        if (e.group != -1) {
            EXPECT_EQ(s.group, e.group);
        }
        // No test for unset: -2, not added, is a result that a row can expect.
        EXPECT_EQ(s.kind, e.kind);
    }
}

// Buttons are 96 wide and each gap is one button wide: the first at 100, the previous at 100 + 2 *
// 96 = 292, the next at 292 + 96 = 388 and the last at 388 + 2 * 96 = 580.
TEST_F(UIComponentCreatorsTest, PageButtonsLeaveAGapAfterTheFirstAndBeforeTheLast) {
    QvTextButtonInst *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;
    ASSERT_TRUE(UIComponentFactory.CreatePageButtons(m_pDialog, 100, 600, first, previous, next, last));
    const struct {
        QvTextButtonInst* button;
        float x;
        int32_t icon;
        F::ETemplate eTemplate;
    } pages[] = {{first, 100, 64, F::DarkBluePointedLeftPageButton},
                 {previous, 292, 65, F::DarkBluePointedLeftPageButton},
                 {next, 388, 66, F::DarkBluePointedRightPageButton},
                 {last, 580, 67, F::DarkBluePointedRightPageButton}};
    for (const auto& p : pages) {
        EXPECT_EQ(Of(*p.button), (Rect{p.x, 600, 96, 34})) << p.icon;
        // Compares pointers, so the clone has to refer to the template itself and not to an equal
        // Type. The first two buttons use the left-pointed template and the last two the
        // right-pointed one.
        EXPECT_EQ(p.button->m_pType, UIComponentFactory.m_apTemplates[p.eTemplate]) << p.icon;
        EXPECT_EQ(p.button->m_pLabel->m_pIconType->m_ActiveTexture.m_pType, IconManager.Icon(p.icon));
        EXPECT_EQ(KindIn(m_pDialog, p.button), QvComponentKind_TextButton);
    }
}

// A creator in these rows must refuse a null parent before or without leaving anything behind: it
// returns false, keeps the out pointer null and leaves the Inst counts as they were.
TEST_F(UIComponentCreatorsTest, ACreatorThatAlwaysAddsMakesNothingWithoutAParent) {
    F& f = UIComponentFactory;
    const struct {
        const char* szCreator;
        std::function<bool()> create;
    } rows[] = {
        {"CreateSelector",
         [&] {
             QvStaticGraphInst* o = nullptr;
             // True when the creator reports success or when it sets the pointer, so the single
             // EXPECT_FALSE in the loop covers both. The || also guarantees that the pointer is
             // read after the call.
             return f.CreateSelector(nullptr, o) || o;
         }},
        {"CreateColumnPanel",
         [&] {
             QvStaticGraphInst* o = nullptr;
             return f.CreateColumnPanel(nullptr, 0, 0, 9, 9, o) || o;
         }},
        {"CreateSeparator",
         [&] {
             QvStaticGraphInst* o = nullptr;
             return f.CreateSeparator(nullptr, 0, 0, 9, 9, o) || o;
         }},
        {"CreateVertDivider",
         [&] {
             QvVertDividerInst* o = nullptr;
             return f.CreateVertDivider(nullptr, 0, 9, o, 3) || o;
         }},
        {"CreateLabelledEditBox",
         [&] {
             QvEditBoxInst* o = nullptr;
             return f.CreateLabelledEditBox(nullptr, 0, 0, 9, 9, o, 8) || o;
         }},
        {"CreateLabelledPasswordEditBox",
         [&] {
             QvEditBoxInst* o = nullptr;
             return f.CreateLabelledPasswordEditBox(nullptr, 0, 0, 9, 9, o, 8) || o;
         }},
        {"CreateTopLabelledNameEditBox",
         [&] {
             QvEditBoxInst* o = nullptr;
             return f.CreateTopLabelledNameEditBox(nullptr, 0, 0, 9, o, 8) || o;
         }},
        {"CreateCommentsRichEditBox",
         [&] {
             QvRichEditBoxInst* o = nullptr;
             return f.CreateCommentsRichEditBox(nullptr, 0, 0, o) || o;
         }},
        {"CreateWhiteTextBox",
         [&] {
             QvTextBoxInst* o = nullptr;
             return f.CreateWhiteTextBox(nullptr, 0, 0, 9, 9, o, 8) || o;
         }},
        {"CreateGreenVertScrollBar",
         [&] {
             QvVertScrollBarInst* o = nullptr;
             return f.CreateGreenVertScrollBar(nullptr, 0, 0, 9, 9, o) || o;
         }},
    };
    for (const auto& r : rows) {
        // Sums the Inst counts of the six widget classes the rows use. A clone that was made and
        // then dropped without a release would show as a higher sum even though its pointer came
        // back null. A row for another class needs its count added in both places.
        const int32_t before = QvStaticGraph.m_iInstCount + QvVertDivider.m_iInstCount + QvEditBox.m_iInstCount +
                               QvRichEditBox.m_iInstCount + QvTextBox.m_iInstCount + QvVertScrollBar.m_iInstCount;
        EXPECT_FALSE(r.create()) << r.szCreator;
        EXPECT_EQ(QvStaticGraph.m_iInstCount + QvVertDivider.m_iInstCount + QvEditBox.m_iInstCount +
                      QvRichEditBox.m_iInstCount + QvTextBox.m_iInstCount + QvVertScrollBar.m_iInstCount,
                  before)
            << r.szCreator << " left a clone";
    }
    // One that adds only with a parent makes its clone all the same.
    QvCheckBoxInst* box = nullptr;
    EXPECT_TRUE(f.CreateGreenCheckBox(nullptr, 1, 2, 30, box));
    EXPECT_NE(box, nullptr);
}

TEST_F(UIComponentCreatorsTest, WithoutTheTemplatesTheCreatorsMakeNothing) {
    UIComponentFactory.Destroy();
    // Taken after Destroy, so that whatever Destroy itself releases is not mixed up with what the
    // creators do.
    const int32_t buttons = QvTextButton.m_iInstCount, boxes = QvEditBox.m_iInstCount;
    QvTextButtonInst *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;
    EXPECT_FALSE(UIComponentFactory.CreatePageButtons(m_pDialog, 0, 0, first, previous, next, last));
    // The four buttons are made by one call, so a failure must not leave some of them set.
    EXPECT_TRUE(!first && !previous && !next && !last);
    QvTextButtonInst* button = nullptr;
    EXPECT_FALSE(UIComponentFactory.CreateGreenRoundedButton(m_pDialog, 0, 0, 10, button));
    EXPECT_EQ(button, nullptr);
    QvEditBoxInst* box = nullptr;
    EXPECT_FALSE(UIComponentFactory.CreateLabelledPasswordEditBox(m_pDialog, 0, 0, 10, 10, box, 8));
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(QvTextButton.m_iInstCount, buttons);
    EXPECT_EQ(QvEditBox.m_iInstCount, boxes);
    // The dialog was a valid parent throughout, so the refusals come from the missing templates,
    // and none of the failed calls added to it.
    EXPECT_EQ(m_pDialog->m_iComponentCount, 0);
}

TEST_F(UIComponentCreatorsTest, TheLanguageBarButtonHasAFlagTypeOfItsOwn) {
    QvTextButtonType* type = nullptr;
    QvTextButtonInst* button = nullptr;
    // This creator builds a Type as well as an Inst and hands both to the caller, who has to
    // release both. The flag name picks the textures, as the names below show.
    ASSERT_TRUE(UIComponentFactory.CreateLanguageBarTextButton(type, "Brazil", button, 40, 48, u"PORTUGUÊS"))
        << AllMessages();
    using B = QvGUIButtonLook;
    // Four of the states share the flag's _Normal texture; MouseOver has one of its own.
    for (int s : {B::Normal, B::Pressed, B::Inactive, B::InactivePressed})
        EXPECT_STREQ(type->m_aTextures[s].m_pType->m_szName, "UI/Flag/Brazil_Normal") << s;
    EXPECT_STREQ(type->m_aTextures[B::MouseOver].m_pType->m_szName, "UI/Flag/Brazil_Hovered");
    EXPECT_EQ(type->m_NormalTextOffset.y, 32.0f);
    EXPECT_EQ(type->m_pLabelType->m_pTextType->m_Settings.m_fCharHeight, 14.0f);
    EXPECT_EQ(Of(*button), (Rect{40, 48, 64, 43}));
    EXPECT_EQ(button->m_iMode, QvButtonMode_Transient);
    EXPECT_EQ(std::u16string(button->m_pLabel->m_pText->m_pText), u"PORTUGUÊS");
    EXPECT_EQ(KindIn(m_pDialog, button), -2);
    // The Inst goes before the Type it was made from. Both are released before the counts below
    // are taken, so the failing call is measured against a settled state.
    button->Release();
    type->Release();

    // An unknown flag leaves neither Type nor Inst.
    const int32_t types = QvTextButton.m_iTypeCount, insts = QvTextButton.m_iInstCount;
    EXPECT_FALSE(UIComponentFactory.CreateLanguageBarTextButton(type, "Atlantis", button, 0, 0, u"X"));
    EXPECT_EQ(QvTextButton.m_iTypeCount, types);
    EXPECT_EQ(QvTextButton.m_iInstCount, insts);
}

// ------------------------------------------------------------------ typing

TEST_F(UIComponentCreatorsTest, TypedCharactersKeepToEachEditClonesRanges) {
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    ASSERT_TRUE(QvEditBox.CreateCaret()) << AllMessages();
    F& f = UIComponentFactory;
    using Make = std::function<QvEditBoxInst*(QvDialogBoxInst*)>;
    // Wraps a creator so that the cases differ only in the member function. Each box is made at
    // (300, 100), 200 wide with capacity 16, so the same click hits them all.
    auto make = [](bool (F::*creator)(QvDialogBoxInst*, float, float, float, float, QvEditBoxInst*&, int32_t)) {
        return Make([creator](QvDialogBoxInst* d) {
            QvEditBoxInst* e = nullptr;
            EXPECT_TRUE((UIComponentFactory.*creator)(d, 300, 100, 200, 90, e, 16));
            return e;
        });
    };
    // The top-labelled creators take no label width, so their signature differs and they need a
    // wrapper of their own.
    auto makeTop = [](bool (F::*creator)(QvDialogBoxInst*, float, float, float, QvEditBoxInst*&, int32_t)) {
        return Make([creator](QvDialogBoxInst* d) {
            QvEditBoxInst* e = nullptr;
            EXPECT_TRUE((UIComponentFactory.*creator)(d, 300, 100, 200, e, 16));
            return e;
        });
    };
    const struct {
        const char* szBox;
        Make make;
        std::vector<const char*> typed; // a character a frame
        // What is left once the box has refused characters outside its ranges. The name box, for
        // instance, gets seven characters and drops only the space, while the number box keeps
        // just the 1 and the 2 of five.
        std::u16string text;
    } cases[] = {
        {"name", make(&F::CreateLabelledNameEditBox), {"a", " ", "-", ".", "_", "9", "日"}, u"a-._9日"},
        {"spaced name", make(&F::CreateLabelledSpacedNameEditBox), {"a", " ", "-", ".", "_", "é"}, u"a é"},
        {"top-labelled name", makeTop(&F::CreateTopLabelledNameEditBox), {"日", "b", " "}, u"b"},
        {"top-labelled spaced name", makeTop(&F::CreateTopLabelledSpacedNameEditBox), {"日", "-", " "}, u"日 "},
        {"number", make(&F::CreateLabelledNumberEditBox), {"1", "a", "-", "2", " "}, u"12"},
        {"password", make(&F::CreateLabelledPasswordEditBox), {"p", " ", "€"}, u"p €"},
        {"plain", make(&F::CreateLabelledEditBox), {"p", " ", "€", "日"}, u"p €日"},
    };
    for (const auto& c : cases) {
        // Each case has a dialog of its own, so update reaches this one box and not those of
        // earlier cases, which would lie at the same spot.
        QvDialogBoxInst* d = nullptr;
        ASSERT_TRUE(f.CreateDarkBlueTransparentDialogBox(d, 0, 0, 1024, 768, 0, nullptr));
        QvEditBoxInst* box = c.make(d);
        ASSERT_NE(box, nullptr) << c.szBox;
        auto update = [&] { d->Update(); };
        // A press in one frame and a release in the next make the click that gives the box focus.
        // The point (310, 115) lies inside a box spanning 300 to 500 and 100 to 130; without focus
        // the typed characters would go nowhere.
        Frame({.x = 310, .y = 115, .buttons = 1}, update);
        Frame({.buttons = 0}, update);
        ASSERT_TRUE(box->HasFocus) << c.szBox;
        for (const char* ch : c.typed) Frame({.text = ch}, update);
        EXPECT_EQ(std::u16string(box->m_pText), c.text) << c.szBox;
        if (box->IsPassword) {
            // The caret stands after one mask character per character typed.
            Frame({}, update);
            QvGlyphFontInst* font = QvGUI.m_pFontInst;
            const float masked = font->GetCursorPosition(u"***", 3), plain = font->GetCursorPosition(u"p €", 3);
            // If both strings were equally wide, the caret's position could not tell masked text
            // from plain, and the next check would prove nothing.
            ASSERT_NE(masked, plain);
            // Box left edge 300, plus the edit template's left margin of 5, plus the scroll, plus
            // the width of three mask characters. The stored text is still the plain one, as
            // checked above; only the display is masked.
            EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, 300 + 5 + box->m_fScroll + masked);
            EXPECT_EQ(box->m_cMask, u'*');
        }
        box->Release();
        d->Release();
    }
}

TEST_F(UIComponentCreatorsTest, TypedTextStaysWithinTheClonesCapacity) {
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    QvEditBoxInst* box = nullptr;
    // The capacity of 4 counts the terminating zero, so three digits fit: 1, 2 and 3 are kept, 4
    // and 5 are dropped.
    ASSERT_TRUE(UIComponentFactory.CreateLabelledNumberEditBox(m_pDialog, 300, 100, 200, 90, box, 4));
    auto update = [&] { m_pDialog->Update(); };
    Frame({.x = 310, .y = 115, .buttons = 1}, update);
    Frame({.buttons = 0}, update);
    for (const char* ch : {"1", "2", "3", "4", "5"}) Frame({.text = ch}, update);
    EXPECT_EQ(std::u16string(box->m_pText), u"123");
    // Index 3 is the last slot of the buffer and has to stay the terminator even after the refused
    // characters.
    EXPECT_EQ(box->m_pText[3], 0);
}

TEST_F(UIComponentCreatorsTest, ASpinnersValueBoxTakesNothingTypedAndShowsTheValue) {
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    QvHorizSpinnerInst* spinner = nullptr;
    ASSERT_TRUE(UIComponentFactory.CreateDarkBlueHorizSpinner(m_pDialog, 300, 100, 80, 120, spinner));
    // The value starts inside the range with room to step up, and both digits typed below would be
    // legal values, so the limits cannot be what keeps them out.
    spinner->m_iMinimum = 0, spinner->m_iMaximum = 9, spinner->m_iValue = 4;
    auto update = [&] { m_pDialog->Update(); };
    // With 22 wide arrows the value box spans 322 to 402, so x 340 clicks the box itself. The
    // second arrow follows from 402 to 424, which is where the later click at 410 lands.
    Frame({.x = 340, .y = 115, .buttons = 1}, update);
    Frame({.buttons = 0}, update);
    for (const char* ch : {"7", "1"}) Frame({.text = ch}, update);
    EXPECT_FALSE(spinner->m_pEditBox->HasFocus);
    EXPECT_EQ(spinner->m_iValue, 4);
    // The value was set directly on the spinner, so the text shows that updating copies the value
    // into the box.
    EXPECT_EQ(std::u16string(spinner->m_pEditBox->m_pText), u"4");
    // Its right arrow steps it.
    Frame({.x = 410, .y = 115, .buttons = 1}, update);
    Frame({.buttons = 0}, update);
    // The arrow is held for a single frame, so one click makes one step, from 4 to 5.
    EXPECT_EQ(spinner->m_iValue, 5);
    EXPECT_EQ(std::u16string(spinner->m_pEditBox->m_pText), u"5");
}

} // namespace
