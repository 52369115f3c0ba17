// The creators: each one straight sequence of clone, rectangle, the row's
// settings (after the rectangle, so a fixed height wins) and the add.
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"

#include <cstdio>

#include "FrontEnd/IconManager/IconManager.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvSprite/QvSprite.h"

namespace {

using F = CUIComponentFactory;
using Range = std::pair<char16_t, char16_t>;

// The add of a clone: none without a parent.
bool Add(QvDialogBoxInst* parent, int32_t kind, void* inst) { return !parent || parent->AddComponentInst(kind, inst); }

// A Type's Inst, or false and a null out when there is no Type to clone.
template <class TType, class TInst>
bool Clone(TType* type, TInst*& out, const char* name) {
    // Cleared before the test, so a missing Type leaves the caller a null pointer and not what it
    // held before. The Type is tested first because CreateInst is called through it.
    out = nullptr;
    return type && type->CreateInst(out, name);
}

// Sets the place, justification and shadow of a label. Most labels here are parts of the cloned
// widget and need no add of their own; the progress bar's is a separate static text, which
// CloneProgressBar adds itself. The label must not be null.
void PlaceLabel(QvStaticTextInst* label, float x, float y, float w, float h, int32_t format) {
    label->SetRect(x, y, w, h);
    label->m_iFormat = format;
    label->m_iStyle = QvFontStyle_Shadowed;
}

// Drawn with the plain vertex-colour effect: its colour alone.
void Untextured(QvSpriteType* sprite) {
    // A missing sprite is passed over. The effect is the GUI system's shared one, so fills such as
    // the scroll bar's groove and the separator show a flat colour with its alpha.
    if (sprite) sprite->SetEffectType(QvGUI.m_pColourEffect);
}

// The ranges replace the first of the box's twelve; the rest accept nothing.
void SetAccepted(QvEditBoxInst* box, std::initializer_list<Range> ranges) {
    // The list may hold no more pairs than the box has ranges. Each pair is a first and a last
    // character, and a single character is written twice, as 0x5F is for the underscore.
    int32_t i = 0;
    for (const Range& r : ranges) {
        box->m_aRanges[i][0] = r.first, box->m_aRanges[i][1] = r.second;
        ++i;
    }
    // Overwrites whatever the clone came with: given the digits alone, i is 1 here and ranges 1 to
    // 11 are shut.
    for (; i < QvGUIEditState::c_iRanges; ++i) box->m_aRanges[i][0] = box->m_aRanges[i][1] = 0xFFFF;
}

// Hyphen and full stop, underscore, digits, Latin letters of both cases, accented Latin, Arabic
// letters and Arabic-Indic digits, then 0x3000 to 0x9FFF with the CJK punctuation, the kana and
// the common ideographs. The space is left out, so such a name is one word.
const std::initializer_list<Range> c_NameRanges = {{0x2D, 0x2E},   {0x5F, 0x5F},   {0x30, 0x39},
                                                   {0x41, 0x5A},   {0x61, 0x7A},   {0xC0, 0x1FF},
                                                   {0x621, 0x64A}, {0x660, 0x669}, {0x3000, 0x9FFF}};
// The same as c_NameRanges without its last pair, so a box labelled above takes neither kana nor
// ideographs.
const std::initializer_list<Range> c_TopNameRanges = {{0x2D, 0x2E}, {0x5F, 0x5F},  {0x30, 0x39},   {0x41, 0x5A},
                                                      {0x61, 0x7A}, {0xC0, 0x1FF}, {0x621, 0x64A}, {0x660, 0x669}};
// Allows the space but not the hyphen, full stop or underscore; the letters and digits are those
// of c_NameRanges.
const std::initializer_list<Range> c_SpacedNameRanges = {{0x20, 0x20},   {0x30, 0x39},    {0x41, 0x5A},
                                                         {0x61, 0x7A},   {0xC0, 0x1FF},   {0x621, 0x64A},
                                                         {0x660, 0x669}, {0x3000, 0x9FFF}};

} // namespace

// ------------------------------------------------------------------ building blocks

bool CUIComponentFactory::CloneDialogBox(QvDialogBoxType* type, QvDialogBoxInst*& out, float x, float y, float w,
                                         float h, int32_t headingIcon, QvIconTextInst** outHeading) {
    // A dialog takes no parent and is not added to anything: it is what the other creators add
    // their components to, and the caller keeps it.
    if (!Clone(type, out, "DialogBox")) return false;
    out->SetRect(x, y, w, h);
    // The heading is optional, and without outHeading the icon number is not used. Its place
    // counts from the dialog's own corner, 16 units in on both sides: a dialog 400 wide gets a
    // heading 368 wide, wherever the dialog stands.
    return !outHeading || CreateHeadingIconText(out, 16, 15, w - 32, headingIcon, *outHeading);
}

bool CUIComponentFactory::ClonePanel(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                     QvStaticGraphType* type, QvStaticGraphInst*& out) {
    // Leaves the colour as the clone has it; ClonePictorial is the same with a colour given.
    if (!Clone(type, out, "Panel")) return false;
    out->SetRect(x, y, w, h);
    return Add(parent, QvComponentKind_StaticGraph, out);
}

bool CUIComponentFactory::ClonePictorial(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                         QvStaticGraphType* type, uint32_t colour, QvStaticGraphInst*& out) {
    if (!Clone(type, out, "Pictorial")) return false;
    out->SetRect(x, y, w, h);
    // The top byte is the alpha, as in ColourAtAlpha: 0x20FFFFFF is white at 32 of 255.
    out->m_uColour = colour;
    return Add(parent, QvComponentKind_StaticGraph, out);
}

bool CUIComponentFactory::CloneSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out) {
    // Cleared here as well as in Clone, because a missing parent ends the test below before Clone
    // is reached.
    out = nullptr;
    // A selector must have a parent, unlike a panel. It gets no rectangle here, so placing it over
    // a row is left to the caller.
    if (!parent || !Clone(Template<QvStaticGraphType>(Selector), out, "SelectorStaticGraph")) return false;
    return parent->AddComponentInst(QvComponentKind_StaticGraph, out);
}

bool CUIComponentFactory::CloneStaticText(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                          QvStaticTextType* type, QvStaticTextInst*& out) {
    if (!Clone(type, out, "StaticText")) return false;
    // Sets no style, which the named text creators do themselves with a fixed height.
    out->SetRect(x, y, w, h);
    return Add(parent, QvComponentKind_StaticText, out);
}

bool CUIComponentFactory::CloneIconText(QvDialogBoxInst* parent, float x, float y, float w, float h, int32_t icon,
                                        float iconSize, QvIconTextType* type, QvIconTextInst*& out) {
    if (!Clone(type, out, "IconText")) return false;
    IconManager.SetIconTextIcon(out, icon);
    // After the icon is chosen, so that the size asked for is the one that remains.
    out->m_pIcon->m_Size = {iconSize, iconSize};
    // The rectangle goes to the text part; the icon part is given a size but no place.
    out->m_pText->SetRect(x, y, w, h);
    return Add(parent, QvComponentKind_IconText, out);
}

bool CUIComponentFactory::CloneTextButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonType* type,
                                          QvTextButtonInst*& out) {
    if (!Clone(type, out, "TextButton")) return false;
    // The height is 34 for all buttons made here; a creator that wants another changes it after
    // this call, as the menu bar's do.
    out->SetRect(x, y, w, 34);
    out->m_pLabel->m_pText->m_iStyle = QvFontStyle_Bordered;
    // Transient is the mode of the ordinary buttons; the tabs use Radio with a group, and the
    // yellow button uses Fixed.
    out->m_iMode = QvButtonMode_Transient;
    return Add(parent, QvComponentKind_TextButton, out);
}

bool CUIComponentFactory::CloneIconTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                              float iconSize, QvTextButtonType* type, QvTextButtonInst*& out) {
    if (!Clone(type, out, "TextButton")) return false;
    out->SetRect(x, y, w, 34);
    out->m_pLabel->m_pText->m_iStyle = QvFontStyle_Bordered;
    out->m_iMode = QvButtonMode_Transient;
    // The icon and its size go in before the add, so the parent receives a finished button;
    // otherwise the steps are those of CloneTextButton.
    IconManager.SetButtonIcon(out, icon);
    out->m_pLabel->m_pIcon->m_Size = {iconSize, iconSize};
    return Add(parent, QvComponentKind_TextButton, out);
}

bool CUIComponentFactory::CloneCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxType* type,
                                        QvCheckBoxInst*& out) {
    if (!Clone(type, out, "CheckBox")) return false;
    out->SetRect(x, y, 32, 32);
    // The label ends 10 units left of the box. With x = 200 and labelW = 100 it runs from 90 to
    // 190, and y + 6 centres its 20 units on the box's 32.
    PlaceLabel(out->m_pLabel, x - labelW - 10, y + 6, labelW, 20, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_CheckBox, out);
}

bool CUIComponentFactory::CloneRadioButton(QvDialogBoxInst* parent, float x, float y, float labelW,
                                           QvRadioButtonType* type, QvRadioButtonInst*& out, int32_t group) {
    if (!Clone(type, out, "RadioButton")) return false;
    out->SetRect(x, y, 32, 32);
    // Buttons that make up one choice must be given the same group number.
    out->m_iRadioGroup = group;
    PlaceLabel(out->m_pLabel, x - labelW - 10, y + 6, labelW, 20, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_RadioButton, out);
}

bool CUIComponentFactory::CloneHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW,
                                           QvHorizSliderType* type, QvHorizSliderInst*& out) {
    if (!Clone(type, out, "HorizSlider")) return false;
    out->SetRect(x, y, 160, 12);
    // The control gets a rectangle of its own, 36 high against the 12 of the slider, so a slider
    // takes more height in a layout than its own rectangle shows.
    out->SetControlRect(0, 2, 18, 36);
    PlaceLabel(out->m_pLabel, x - labelW - 10, y - 6, labelW, 20, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_HorizSlider, out);
}

bool CUIComponentFactory::CloneHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                            QvHorizSpinnerType* type, QvHorizSpinnerInst*& out) {
    // Clone cannot pass the text size that a spinner's CreateInst takes, so its clearing and its
    // test for a Type are repeated here.
    out = nullptr;
    // Room for the value it shows; typing is shut off by the box's activity.
    if (!type || !type->CreateInst(out, "HorizSpinner", QvGUISpinnerState::c_iTextSize)) return false;
    // w is the width of the box alone; the two arrows add 22 units each. With x = 100 and w = 80,
    // the first arrow runs from 100 to 122, the box to 202 and the second arrow to 224.
    out->m_pEditBox->SetRect(x + 22, y, w, 30);
    out->m_pEditBox->IsActive = false;
    out->m_pFirstArrow->SetRect(x, y, 22, 30);
    out->m_pSecondArrow->SetRect(x + w + 22, y, 22, 30);
    // The label belongs to the edit box but is measured from x, the outer edge of the first arrow,
    // so that it does not lie under the arrow.
    PlaceLabel(out->m_pEditBox->m_pLabel, x - labelW - 10, y + 4, labelW, 20, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_HorizSpinner, out);
}

bool CUIComponentFactory::CloneEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                       QvEditBoxType* type, QvEditBoxInst*& out, int32_t capacity) {
    (void)labelW;
    out = nullptr;
    // An edit box must have a parent: without one the result is false and a null out, while
    // buttons and plain texts can be made loose. The capacity goes to CreateInst, so Clone is not
    // used.
    if (!parent || !type || !type->CreateInst(out, "EditBox", capacity)) return false;
    out->m_iStyle = QvFontStyle_Shadowed;
    out->SetRect(x, y, w, 30);
    // The label gets its style but no place. The creators put it beside the box or above it after
    // this call, so one that uses this step must place the label too.
    out->m_pLabel->m_iStyle = QvFontStyle_Shadowed;
    return parent->AddComponentInst(QvComponentKind_EditBox, out);
}

bool CUIComponentFactory::CloneTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h, QvTextBoxType* type,
                                       QvTextBoxInst*& out, int32_t capacity) {
    out = nullptr;
    // As for the edit box, the parent is required and the capacity is fixed when the box is made.
    if (!parent || !type || !type->CreateInst(out, "TextBox", capacity)) return false;
    out->SetRect(x, y, w, h);
    // Set on this clone, so the Type and its other boxes keep their frames.
    out->HasFrame = false;
    out->m_iStyle = QvFontStyle_Shadowed;
    return parent->AddComponentInst(QvComponentKind_TextBox, out);
}

bool CUIComponentFactory::CloneProgressBar(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                           QvProgressBarInst*& outBar, QvStaticTextInst** outLabel) {
    outBar = nullptr;
    // The label is optional. It is made before the bar, so when the bar's clone fails, *outLabel
    // already points at a label that was not added to the parent.
    if (outLabel) {
        if (!Clone(Template<QvStaticTextType>(NormalBlueStaticText), *outLabel, "ProgressBarStaticText")) return false;
        PlaceLabel(*outLabel, x - labelW - 10, y + 4, labelW, 20, QvFontFormat_RightJustified);
    }
    if (!Clone(Template<QvProgressBarType>(ProgressBar), outBar, "ProgressBar")) return false;
    outBar->SetRect(x, y, w, 30);
    // The fill is drawn as a flat colour, which the calling creator sets in m_uBarColour.
    Untextured(outBar->m_pBarSprite);
    // Both parts exist before either is added. Without a parent they stay loose and the caller
    // keeps both pointers.
    if (!parent) return true;
    if (outLabel && !parent->AddComponentInst(QvComponentKind_StaticText, *outLabel)) return false;
    return parent->AddComponentInst(QvComponentKind_ProgressBar, outBar);
}

bool CUIComponentFactory::CloneVertScrollBar(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                             QvVertScrollBarType* type, QvVertScrollBarInst*& out) {
    out = nullptr;
    // A scroll bar has no loose form: a missing parent fails before anything is cloned, with out
    // already null.
    if (!parent || !Clone(type, out, "VertScrollBar")) return false;
    out->SetRect(x, y, w, h);
    // Black at an alpha of 16 out of 255, a faint track; the plain colour effect below makes it
    // show without a texture.
    out->m_uGrooveColour = 0x10000000;
    Untextured(out->m_pGrooveSprite);
    // The arrows stay part of the bar but are not shown. They are reached without a test, so the
    // Type's clones must have both.
    out->m_pFirstArrow->IsVisible = false;
    out->m_pSecondArrow->IsVisible = false;
    return parent->AddComponentInst(QvComponentKind_VertScrollBar, out);
}

// ------------------------------------------------------------------ dialogs and panels

#define DIALOG_CREATOR(t)                                                                                              \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst*& out, float x, float y, float w, float h, int32_t icon,       \
                                        QvIconTextInst** outHeading) {                                                 \
        return CloneDialogBox(Template<QvDialogBoxType>(t), out, x, y, w, h, icon, outHeading);                        \
    }
// The one name makes both the method's name and the template it looks up, so a new dialog needs an
// enumerator and a declared method that match.
DIALOG_CREATOR(DarkBlueTransparentDialogBox)
DIALOG_CREATOR(DarkGreenTransparentDialogBox)
DIALOG_CREATOR(ChatRoomTransparentDialogBox)
DIALOG_CREATOR(MediumBlueOpaqueDialogBox)
DIALOG_CREATOR(DarkGreenOpaqueDialogBox)
#undef DIALOG_CREATOR

#define PANEL_CREATOR(fn, t, colour)                                                                                   \
    bool CUIComponentFactory::fn(QvDialogBoxInst* parent, float x, float y, float w, float h,                          \
                                 QvStaticGraphInst*& out) {                                                            \
        if (!Clone(Template<QvStaticGraphType>(t), out, "Panel")) return false;                                        \
        out->SetRect(x, y, w, h);                                                                                      \
        out->m_uColour = colour;                                                                                       \
        return Add(parent, QvComponentKind_StaticGraph, out);                                                          \
    }
PANEL_CREATOR(CreateGreyTranslucentPanel, Panel, 0x80404040)
PANEL_CREATOR(CreateGreenPanel, Panel, 0xFF008000)
PANEL_CREATOR(CreateBluePanel, Panel, 0xFF0040A0)
PANEL_CREATOR(CreateGreenFlatBottomPanel, FlatBottomPanel, 0xFF008000)
PANEL_CREATOR(CreateGreenFlatPanel, FlatPanel, 0xFF008000)
#undef PANEL_CREATOR

bool CUIComponentFactory::CreateColumnPanel(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                            QvStaticGraphInst*& out) {
    // The parent is tested before Clone runs, so out has to be cleared here.
    out = nullptr;
    if (!parent || !Clone(Template<QvStaticGraphType>(ColumnPanel), out, "ColumnPanelStaticGraph")) return false;
    out->SetRect(x, y, w, h);
    // White at an alpha of 16, so the column is a slight lightening of what lies beneath. The
    // panel's sprite is switched to the plain colour effect, or the template's texture would be
    // drawn with it.
    out->m_uColour = 0x10FFFFFF;
    Untextured(out->m_pSprite);
    return parent->AddComponentInst(QvComponentKind_StaticGraph, out);
}

bool CUIComponentFactory::CreateSeparator(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                          QvStaticGraphInst*& out) {
    out = nullptr;
    if (!parent || !Clone(Template<QvStaticGraphType>(Separator), out, "SeparatorStaticGraph")) return false;
    out->SetRect(x, y, w, h);
    // White at 192 of 255, about three quarters, so the line stands out much more than a column
    // panel made in the same way.
    out->m_uColour = 0xC0FFFFFF;
    Untextured(out->m_pSprite);
    return parent->AddComponentInst(QvComponentKind_StaticGraph, out);
}

bool CUIComponentFactory::CreateSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out) {
    return CloneSelector(parent, out);
}

bool CUIComponentFactory::CreateFaintSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out) {
    if (!CloneSelector(parent, out)) return false;
    // The selector is already in the parent at this point, and the colour is changed through the
    // same pointer. Its alpha is 48 of 255.
    out->m_uColour = 0x30FFFFFF;
    return true;
}

bool CUIComponentFactory::CreateVertDivider(QvDialogBoxInst* parent, float topY, float bottomY, QvVertDividerInst*& out,
                                            int32_t lines) {
    out = nullptr;
    QvVertDividerType* type = Template<QvVertDividerType>(VertDivider);
    // The number of lines goes to CreateInst, which Clone has no room for, so the Type and the
    // parent are tested here.
    if (!parent || !type || !type->CreateInst(out, "VertDivider", lines)) return false;
    // Gives the lines their vertical span; where each stands across the dialog is not set here.
    out->m_fTop = topY, out->m_fBottom = bottomY;
    out->IsActive = false;
    return parent->AddComponentInst(QvComponentKind_VertDivider, out);
}

#define PICTORIAL_CREATOR(t, colour)                                                                                   \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst* parent, float x, float y, float w, float h,                   \
                                        QvStaticGraphInst*& out) {                                                     \
        return ClonePictorial(parent, x, y, w, h, Template<QvStaticGraphType>(t), colour, out);                        \
    }
// The colour is fixed for each picture, and the caller gives the place alone. The player pictures
// are opaque, while the scene has an alpha of 32 out of 255 and stays a faint background.
PICTORIAL_CREATOR(Player01Pictorial, 0xFFFFFFFF)
PICTORIAL_CREATOR(Player02Pictorial, 0xFFFFFFFF)
PICTORIAL_CREATOR(Player03Pictorial, 0xFFFFFFFF)
PICTORIAL_CREATOR(Player04Pictorial, 0xFFFFFFFF)
PICTORIAL_CREATOR(PlayerControlsPictorial, 0xFFFFFFFF)
PICTORIAL_CREATOR(ScenePictorial, 0x20FFFFFF)
#undef PICTORIAL_CREATOR

// ------------------------------------------------------------------ texts

#define TEXT_CREATOR(t, height)                                                                                        \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out) {  \
        if (!Clone(Template<QvStaticTextType>(t), out, "StaticText")) return false;                                    \
        out->SetRect(x, y, w, height);                                                                                 \
        out->m_iStyle = QvFontStyle_Shadowed;                                                                          \
        return Add(parent, QvComponentKind_StaticText, out);                                                           \
    }
TEXT_CREATOR(NormalWhiteStaticText, 20)
TEXT_CREATOR(NormalGreenStaticText, 20)
TEXT_CREATOR(NormalBlueStaticText, 20)
TEXT_CREATOR(SmallWhiteStaticText, 16)
TEXT_CREATOR(SmallGreenStaticText, 16)
TEXT_CREATOR(SmallBlueStaticText, 16)
#undef TEXT_CREATOR

bool CUIComponentFactory::CreateHeadingIconText(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                                QvIconTextInst*& out) {
    // Also called by CloneDialogBox, with the new dialog as the parent, so a failure here makes
    // the whole dialog creator return false.
    if (!Clone(Template<QvIconTextType>(HeadingIconText), out, "IconText")) return false;
    IconManager.SetIconTextIcon(out, icon);
    out->m_pIcon->m_Size = {24, 24};
    // The text is as high as the icon, 24 units. Since it is centred in w, a heading as wide as
    // its dialog less equal margins stands in the dialog's middle.
    out->m_pText->SetRect(x, y, w, 24);
    out->m_pText->m_iFormat = QvFontFormat_Centred;
    out->m_pText->m_iStyle = QvFontStyle_Bordered;
    return Add(parent, QvComponentKind_IconText, out);
}

bool CUIComponentFactory::CreateNormalWhiteIconText(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                                    QvIconTextInst*& out) {
    // The null parent holds the add back until the style below is set. Passing the real parent
    // here would add the same component twice, once in CloneIconText and once at the end.
    if (!CloneIconText(nullptr, x, y, w, 20, icon, 20, Template<QvIconTextType>(NormalWhiteIconText), out))
        return false;
    out->m_pText->m_iStyle = QvFontStyle_Shadowed;
    return Add(parent, QvComponentKind_IconText, out);
}

// ------------------------------------------------------------------ buttons

#define MENU_BAR_CREATOR(fn, t)                                                                                        \
    bool CUIComponentFactory::fn(float x, float y, float w, int32_t icon, QvTextButtonInst*& out) {                    \
        if (!CloneIconTextButton(nullptr, x, y, w, icon, 24, Template<QvTextButtonType>(t), out)) return false;        \
        out->m_Size.y = 40;                                                                                            \
        return true;                                                                                                   \
    }
// Menu bar buttons belong to no dialog: they are cloned with a null parent and the caller keeps
// them. The macro changes the height from 34 to 40 after the clone step, which would otherwise
// overwrite it.
MENU_BAR_CREATOR(CreateMenuBarRoundedTextButton, MenuBarDarkBlueRoundedTextButton)
MENU_BAR_CREATOR(CreateMenuBarPointedLeftTextButton, MenuBarDarkBluePointedLeftTextButton)
MENU_BAR_CREATOR(CreateMenuBarPointedRightTextButton, MenuBarDarkBluePointedRightTextButton)
#undef MENU_BAR_CREATOR

#define TAB_CREATOR(t, group)                                                                                          \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out) {  \
        if (!Clone(Template<QvTextButtonType>(t), out, "TextButton")) return false;                                    \
        out->SetRect(x, y, w, 56);                                                                                     \
        out->m_pLabel->m_pText->m_iStyle = QvFontStyle_Bordered;                                                       \
        out->m_iMode = QvButtonMode_Radio;                                                                             \
        out->m_iRadioGroup = group;                                                                                    \
        return Add(parent, QvComponentKind_TextButton, out);                                                           \
    }
TAB_CREATOR(DarkBlueTabMenuButton, c_iTabGroupDarkBlue)
TAB_CREATOR(DarkGreenTabMenuButton, c_iTabGroupDarkGreen)
#undef TAB_CREATOR

#define BUTTON_CREATOR(fn, t)                                                                                          \
    bool CUIComponentFactory::fn(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out) {         \
        return CloneTextButton(parent, x, y, w, Template<QvTextButtonType>(t), out);                                   \
    }
#define ICON_BUTTON_CREATOR(fn, t)                                                                                     \
    bool CUIComponentFactory::fn(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,                     \
                                 QvTextButtonInst*& out) {                                                             \
        return CloneIconTextButton(parent, x, y, w, icon, 20, Template<QvTextButtonType>(t), out);                     \
    }
BUTTON_CREATOR(CreateDarkBlueRoundedButton, DarkBlueRoundedTextButton)
ICON_BUTTON_CREATOR(CreateDarkBlueRoundedTextButton, DarkBlueRoundedTextButton)
BUTTON_CREATOR(CreateDarkBluePointedRightButton, DarkBluePointedRightTextButton)
ICON_BUTTON_CREATOR(CreateDarkBluePointedRightTextButton, DarkBluePointedRightTextButton)
BUTTON_CREATOR(CreateGreenRoundedButton, GreenRoundedTextButton)
ICON_BUTTON_CREATOR(CreateGreenRoundedTextButton, GreenRoundedTextButton)
BUTTON_CREATOR(CreateGreenPointedRightButton, GreenPointedRightTextButton)
ICON_BUTTON_CREATOR(CreateGreenPointedRightTextButton, GreenPointedRightTextButton)
ICON_BUTTON_CREATOR(CreateLightOrangeRoundedTextButton, LightOrangeRoundedTextButton)
#undef BUTTON_CREATOR
#undef ICON_BUTTON_CREATOR

bool CUIComponentFactory::CreateYellowRoundedButton(QvDialogBoxInst* parent, float x, float y, float w,
                                                    QvTextButtonInst*& out) {
    // Does not use CloneTextButton, because that gives the label a border and the button the
    // transient mode; this one has plain text and the fixed mode at the same height of 34.
    if (!Clone(Template<QvTextButtonType>(YellowRoundedTextButton), out, "TextButton")) return false;
    out->SetRect(x, y, w, 34);
    out->m_pLabel->m_pText->m_iStyle = QvFontStyle_Plain;
    out->m_iMode = QvButtonMode_Fixed;
    return Add(parent, QvComponentKind_TextButton, out);
}

bool CUIComponentFactory::CreateLargeGreenTextButton(QvDialogBoxInst* parent, float x, float y,
                                                     QvTextButtonInst*& out) {
    if (!Clone(Template<QvTextButtonType>(LargeGreenTextButton), out, "TextButton")) return false;
    // The size is fixed at 320 by 192, so the caller gives just the corner and must leave that
    // much room.
    out->SetRect(x, y, 320, 192);
    out->m_pLabel->m_pText->m_iStyle = QvFontStyle_Bordered;
    out->m_iMode = QvButtonMode_Transient;
    return Add(parent, QvComponentKind_TextButton, out);
}

bool CUIComponentFactory::CreatePageButtons(QvDialogBoxInst* parent, float x, float y, QvTextButtonInst*& outFirst,
                                            QvTextButtonInst*& outPrevious, QvTextButtonInst*& outNext,
                                            QvTextButtonInst*& outLast) {
    // All four are cleared first. When one clone fails, the buttons before it are set and may
    // already be in the parent, and those after it are null.
    outFirst = outPrevious = outNext = outLast = nullptr;
    QvTextButtonType* left = Template<QvTextButtonType>(DarkBluePointedLeftPageButton);
    QvTextButtonType* right = Template<QvTextButtonType>(DarkBluePointedRightPageButton);
    // Each row holds a reference to one of the out parameters, so writing p.out below fills the
    // caller's pointer. The const of the row does not prevent that, since it does not reach
    // through a reference.
    const struct {
        QvTextButtonInst*& out;
        QvTextButtonType* type;
        float x;
        int32_t icon;
    } pages[] = {{outFirst, left, x, 64},
                 {outPrevious, left, x + 192, 65},
                 {outNext, right, x + 288, 66},
                 {outLast, right, x + 480, 67}};
    // The buttons are 96 wide. From x = 0 they cover 0 to 96, 192 to 288, 288 to 384 and 480 to
    // 576, so the middle two touch, a gap of 96 lies on either side of them, and the row takes 576
    // units.
    for (const auto& p : pages)
        if (!CloneIconTextButton(parent, p.x, y, 96, p.icon, 20, p.type, p.out)) return false;
    return true;
}

// ------------------------------------------------------------------ check boxes, sliders, spinners

#define CHECK_CREATOR(t)                                                                                               \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst* parent, float x, float y, float labelW,                       \
                                        QvCheckBoxInst*& out) {                                                        \
        return CloneCheckBox(parent, x, y, labelW, Template<QvCheckBoxType>(t), out);                                  \
    }
// The two differ in their template alone; the box, label and add come from CloneCheckBox, so a
// change of layout there moves both.
CHECK_CREATOR(DarkBlueCheckBox)
CHECK_CREATOR(GreenCheckBox)
#undef CHECK_CREATOR

bool CUIComponentFactory::CreateSmallDarkBlueCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW,
                                                      QvCheckBoxInst*& out) {
    // Has its own steps, because CloneCheckBox fixes the box at 32 units and the label at 20.
    if (!Clone(Template<QvCheckBoxType>(SmallDarkBlueCheckBox), out, "CheckBox")) return false;
    out->SetRect(x, y, 20, 20);
    // The label keeps the gap of 10 units, and y + 2 centres its 16 units on the box's 20.
    PlaceLabel(out->m_pLabel, x - labelW - 10, y + 2, labelW, 16, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_CheckBox, out);
}

bool CUIComponentFactory::CreateRightLabelledCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW,
                                                      QvCheckBoxInst*& out) {
    if (!Clone(Template<QvCheckBoxType>(WhiteLabelDarkBlueCheckBox), out, "CheckBox")) return false;
    out->SetRect(x, y, 32, 32);
    // The label starts 8 units after the box, which ends at x + 32, and is left-justified so that
    // the text begins there whatever its length. Here labelW extends to the right, so it takes no
    // room before x.
    PlaceLabel(out->m_pLabel, x + 40, y + 6, labelW, 20, QvFontFormat_LeftJustified);
    return Add(parent, QvComponentKind_CheckBox, out);
}

bool CUIComponentFactory::CreateDarkBlueRadioButton(QvDialogBoxInst* parent, float x, float y, float labelW,
                                                    QvRadioButtonInst*& out, int32_t group) {
    return CloneRadioButton(parent, x, y, labelW, Template<QvRadioButtonType>(DarkBlueRadioButton), out, group);
}

bool CUIComponentFactory::CreateDarkBlueHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW,
                                                    QvHorizSliderInst*& out) {
    return CloneHorizSlider(parent, x, y, labelW, Template<QvHorizSliderType>(DarkBlueHorizSlider), out);
}

bool CUIComponentFactory::CreateSmallDarkBlueHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW,
                                                         QvHorizSliderInst*& out) {
    if (!Clone(Template<QvHorizSliderType>(SmallDarkBlueHorizSlider), out, "HorizSlider")) return false;
    out->SetRect(x, y, 160, 12);
    // The slider and its control measure the same as in CloneHorizSlider; the smaller form differs
    // in its template and label.
    out->SetControlRect(0, 2, 18, 36);
    // A label 16 high instead of 20 starts 1 unit above the slider and not 6.
    PlaceLabel(out->m_pLabel, x - labelW - 10, y - 1, labelW, 16, QvFontFormat_RightJustified);
    return Add(parent, QvComponentKind_HorizSlider, out);
}

bool CUIComponentFactory::CreateDarkBlueHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                     QvHorizSpinnerInst*& out) {
    // The caller's w is the width of the value box; the whole spinner is 44 units wider.
    return CloneHorizSpinner(parent, x, y, w, labelW, Template<QvHorizSpinnerType>(DarkBlueHorizSpinner), out);
}

bool CUIComponentFactory::CreateGreenHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                  QvHorizSpinnerInst*& out) {
    return CloneHorizSpinner(parent, x, y, w, labelW, Template<QvHorizSpinnerType>(GreenHorizSpinner), out);
}

bool CUIComponentFactory::CreateGreenProgressBar(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                 QvProgressBarInst*& outBar, QvStaticTextInst** outLabel) {
    if (!CloneProgressBar(parent, x, y, w, labelW, outBar, outLabel)) return false;
    // CloneProgressBar leaves the fill's colour open, so it is set here, opaque green, after the
    // bar has been made and added.
    outBar->m_uBarColour = 0xFF00C000;
    return true;
}

// ------------------------------------------------------------------ edit, text and scroll boxes

bool CUIComponentFactory::CreateLabelledEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                QvEditBoxInst*& out, int32_t capacity) {
    if (!CloneEditBox(parent, x, y, w, labelW, Template<QvEditBoxType>(EditBox), out, capacity)) return false;
    // Puts the label to the left: with x = 300 and labelW = 120 it runs from 170 to 290, leaving
    // 10 units before the box. The name and number boxes are built on this creator and share the
    // place.
    PlaceLabel(out->m_pLabel, x - labelW - 10, y + 4, labelW, 20, QvFontFormat_RightJustified);
    return true;
}

bool CUIComponentFactory::CreateLabelledNameEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                    QvEditBoxInst*& out, int32_t capacity) {
    if (!CreateLabelledEditBox(parent, x, y, w, labelW, out, capacity)) return false;
    // The ranges are written once the box exists, replacing those it was made with. A name here
    // may hold '-', '.' and '_' but no space.
    SetAccepted(out, c_NameRanges);
    return true;
}

bool CUIComponentFactory::CreateLabelledSpacedNameEditBox(QvDialogBoxInst* parent, float x, float y, float w,
                                                          float labelW, QvEditBoxInst*& out, int32_t capacity) {
    if (!CreateLabelledEditBox(parent, x, y, w, labelW, out, capacity)) return false;
    // The opposite choice to the plain name box: spaces are taken, and '-', '.' and '_' are not.
    SetAccepted(out, c_SpacedNameRanges);
    return true;
}

bool CUIComponentFactory::CreateLabelledNumberEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                                      QvEditBoxInst*& out, int32_t capacity) {
    if (!CreateLabelledEditBox(parent, x, y, w, labelW, out, capacity)) return false;
    // Digits alone, with no sign, point or separator, so what is typed is a whole number from 0
    // up. The box can still be empty, which the reader of the value has to handle.
    SetAccepted(out, {{0x30, 0x39}});
    return true;
}

bool CUIComponentFactory::CreateLabelledPasswordEditBox(QvDialogBoxInst* parent, float x, float y, float w,
                                                        float labelW, QvEditBoxInst*& out, int32_t capacity) {
    // Calls CloneEditBox directly, as the password box has its own template and
    // CreateLabelledEditBox is tied to the ordinary one. The label therefore has to be placed here
    // again.
    if (!CloneEditBox(parent, x, y, w, labelW, Template<QvEditBoxType>(PasswordEditBox), out, capacity)) return false;
    PlaceLabel(out->m_pLabel, x - labelW - 10, y + 4, labelW, 20, QvFontFormat_RightJustified);
    // From the space upwards, so that control characters stay out while a password may use any
    // script.
    SetAccepted(out, {{0x20, 0xFFFF}});
    out->IsPassword = true;
    return true;
}

bool CUIComponentFactory::CreateTopLabelledEditBox(QvDialogBoxInst* parent, float x, float y, float w,
                                                   QvEditBoxInst*& out, int32_t capacity) {
    if (!CloneEditBox(parent, x, y, w, w, Template<QvEditBoxType>(EditBox), out, capacity)) return false;
    // The label is as wide as the box and ends 2 units above it: for y = 100 it covers 78 to 98. A
    // layout must leave these 22 units free over the box.
    out->m_pLabel->SetRect(x, y - 22, w, 20);
    return true;
}

bool CUIComponentFactory::CreateTopLabelledNameEditBox(QvDialogBoxInst* parent, float x, float y, float w,
                                                       QvEditBoxInst*& out, int32_t capacity) {
    if (!CreateTopLabelledEditBox(parent, x, y, w, out, capacity)) return false;
    // The narrower name set, without kana and ideographs, unlike the box with its label at the
    // side.
    SetAccepted(out, c_TopNameRanges);
    return true;
}

bool CUIComponentFactory::CreateTopLabelledSpacedNameEditBox(QvDialogBoxInst* parent, float x, float y, float w,
                                                             QvEditBoxInst*& out, int32_t capacity) {
    if (!CreateTopLabelledEditBox(parent, x, y, w, out, capacity)) return false;
    // This is the same set as for the side-labelled box, so the kana and ideographs are accepted
    // here although the plain name box with its label above refuses them.
    SetAccepted(out, c_SpacedNameRanges);
    return true;
}

bool CUIComponentFactory::CreateCommentsRichEditBox(QvDialogBoxInst* parent, float x, float y,
                                                    QvRichEditBoxInst*& out) {
    out = nullptr;
    QvRichEditBoxType* type = Template<QvRichEditBoxType>(CommentsRichEditBox);
    // The text's capacity is fixed at 256, not chosen by the caller as for the other boxes.
    if (!parent || !type || !type->CreateInst(out, "NormalCommentsRichEditBox", 256)) return false;
    // The box and its scroll bar together take 480 units: 448 of text, then the bar's 32 directly
    // at its right edge.
    out->SetRect(x, y, 448, 114);
    out->m_iStyle = QvFontStyle_Shadowed;
    // The label stands above the box and ends 4 units over it.
    out->m_pLabel->SetRect(x, y - 24, 200, 20);
    out->m_pLabel->m_iStyle = QvFontStyle_Shadowed;
    // The bar is a part of the box, so it is set up here but not added to the parent on its own.
    QvVertScrollBarInst* bar = out->m_pScrollBar;
    bar->SetRect(x + 448, y, 32, 112);
    // The arrows are disabled but not hidden, unlike those of the separate scroll bars.
    bar->m_pFirstArrow->IsEnabled = false;
    bar->m_pSecondArrow->IsEnabled = false;
    bar->m_uGrooveColour = 0x10000000;
    Untextured(bar->m_pGrooveSprite);
    // Starts with the text at its beginning.
    bar->m_iFirst = 0;
    return parent->AddComponentInst(QvComponentKind_RichEditBox, out);
}

bool CUIComponentFactory::CreateWhiteTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                             QvTextBoxInst*& out, int32_t capacity) {
    // The capacity comes from the caller and cannot be changed through this creator afterwards, so
    // it has to cover the longest text the box will show.
    return CloneTextBox(parent, x, y, w, h, Template<QvTextBoxType>(WhiteTextBox), out, capacity);
}

bool CUIComponentFactory::CreateGreenTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                             QvTextBoxInst*& out, int32_t capacity) {
    return CloneTextBox(parent, x, y, w, h, Template<QvTextBoxType>(GreenTextBox), out, capacity);
}

#define SCROLL_CREATOR(t)                                                                                              \
    bool CUIComponentFactory::Create##t(QvDialogBoxInst* parent, float x, float y, float w, float h,                   \
                                        QvVertScrollBarInst*& out) {                                                   \
        return CloneVertScrollBar(parent, x, y, w, h, Template<QvVertScrollBarType>(t), out);                          \
    }
// As with the dialogs, the name gives both the method and the template; the three bars share the
// layout and hidden arrows of CloneVertScrollBar.
SCROLL_CREATOR(DarkBlueVertScrollBar)
SCROLL_CREATOR(GreenVertScrollBar)
SCROLL_CREATOR(LightOrangeVertScrollBar)
#undef SCROLL_CREATOR

// ------------------------------------------------------------------ language bar

bool CUIComponentFactory::CreateLanguageBarTextButton(QvTextButtonType*& outType, const char* code,
                                                      QvTextButtonInst*& outInst, float x, float y,
                                                      const char16_t* text) {
    // Both results are cleared first and filled at the very end, so after any failure the caller
    // holds neither a Type nor an Inst.
    outType = nullptr;
    outInst = nullptr;
    if (!code) return false;
    // The code "en" gives "UI/Flag/en_Normal" and "UI/Flag/en_Hovered". With 16 fixed characters
    // in the longer name, 96 bytes leave room for a code of 79, and snprintf cuts anything longer.
    char normal[96], hovered[96];
    std::snprintf(normal, sizeof normal, "UI/Flag/%s_Normal", code);
    std::snprintf(hovered, sizeof hovered, "UI/Flag/%s_Hovered", code);
    // Each language has its own Type because the flag is its texture, so these buttons cannot be
    // cloned from a template. The caller receives the Type with the Inst and has both to release.
    QvTextButtonType* t = nullptr;
    if (!QvTextButton.CreateType(t, "LanguageBarTextButton", c_iMaxText)) return false;
    // The normal flag fills four of the five textures and the hovered one the second. The sounds
    // are not tried when a texture fails.
    const bool built = t->LoadTextureTypes(normal, hovered, normal, normal, normal) &&
                       t->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", nullptr);
    if (!built) {
        // The Type is still held by the local pointer alone, so it must be released here or it
        // would be lost.
        t->Release();
        return false;
    }
    // The offsets, font and shadow are settings of the Type, so they are made before the Inst is
    // created from it.
    t->SetTextMargins(0, 0, 0, 0);
    t->SetTextOffsets(0, 32, 0, 32);
    QvStaticTextType* label = t->m_pLabelType->m_pTextType;
    // The line spacing already set is passed back unchanged, since SetFont takes it together with
    // the sizes and colours. The first three colours are opaque white and the fourth is light
    // grey.
    label->SetFont(14, 14, label->m_Settings.m_fLineSpacing, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFC0C0C0);
    label->SetShadow(1, 1, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000);
    QvTextButtonInst* inst = nullptr;
    if (!t->CreateInst(inst, "LanguageBarTextButton")) {
        t->Release();
        return false;
    }
    inst->m_iMode = QvButtonMode_Transient;
    inst->SetRect(x, y, 64, 43);
    // Takes the text as given and not a language key, so the label does not depend on the language
    // now loaded.
    inst->m_pLabel->m_pText->SetText(text);
    inst->m_pLabel->m_pText->m_iStyle = QvFontStyle_Shadowed;
    // Handed over once nothing more can fail. The button is added to no dialog, so placing it
    // among others and drawing it are up to the caller.
    outType = t;
    outInst = inst;
    return true;
}
