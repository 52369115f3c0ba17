/*
 * Builds, runs and tears down one dialog that shows the GUI's widgets together. Build goes kind by
 * kind: it has the kind's system create a Type, styles that Type, creates one Inst from it into
 * the Gallery struct and sets the Inst's place and starting state. Only then does it hand the
 * widgets to the dialog, so Update and Render reach them through the dialog alone, with the tool
 * tip driven next to it. Small helpers give the looks that several kinds share. Release works on
 * the kinds' systems and not on the Gallery's pointers, so it also clears up after a Build that
 * stopped halfway.
 */
#include "GuiGallery.h"
#include "GuiRelease.h"

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizScrollBar.h"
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
#include "QvSystem/QvGUI/QvToolTip.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvGUI/QvVertSlider.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"

namespace GuiGallery {

namespace {

// Colours are ARGB with alpha in the top byte, so these three are opaque. Grey is what the fonts
// below take as their last colour.
constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uBlack = 0xFF000000, c_uGrey = 0xFF808080;

constexpr const char* c_szDialog = "UI/Component/DarkBlueRoundedDialogBox_Transparent";
// The order is normal, hovered, pressed, disabled, and the helpers pick by index, so entries can't
// be reordered without changing them.
constexpr const char* c_aszButton[4] = {
    "UI/Component/GreenRoundedButton_Normal", "UI/Component/GreenRoundedButton_Hovered",
    "UI/Component/GreenRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled"};
constexpr const char* c_aszEdit[4] = {"UI/Component/EditBox_Normal", "UI/Component/EditBox_Hovered",
                                      "UI/Component/EditBox_Selected", "UI/Component/EditBox_Disabled"};
constexpr const char* c_szSliderGroove = "UI/Component/DarkBlueHorizSliderGroove_Normal";
constexpr const char* c_aszSliderControl[3] = {"UI/Component/DarkBluePointedDownHorizSliderControl_Normal",
                                               "UI/Component/DarkBluePointedDownHorizSliderControl_Hovered",
                                               "UI/Component/DarkBluePointedDownHorizSliderControl_Pressed"};
constexpr const char* c_szScrollControl = "UI/Component/GreenRoundedVertScrollBarControl_Normal";
constexpr const char* c_szScrollDragged = "UI/Component/GreenRoundedVertScrollBarControl_Pressed";

// The frame of 16 repeats c_fButtonFrame, which the GL test compares with the band width of the
// pressed texture; change them together. The grey texture fills both of the last two slots. Also
// used for the arrows of scroll bars and spinners, which are buttons too.
bool Buttons(QvGUIButtonLook& look) {
    look.SetHorizFrame(0, 16, 16, 0);
    look.SetVertFrame(0, 16, 16, 0);
    return look.LoadTextureTypes(c_aszButton[0], c_aszButton[1], c_aszButton[2], c_aszButton[3], c_aszButton[3]);
}

// A template so that the edit box, text box and rich edit box Types can share one look. The 12 and
// the first 6 repeat c_fEditFrame and c_fEditMarginLeft from the header; the GL test searches for
// typed text from that margin, so the numbers must stay equal.
template <class TLook>
bool EditFrame(TLook& look) {
    look.SetHorizFrameValues(0, 12, 12, 0);
    look.SetVertFrameValues(0, 12, 12, 0);
    look.SetTextMargins(6, 6, 10, 10);
    return look.LoadTextureTypes(c_aszEdit[0], c_aszEdit[1], c_aszEdit[2], c_aszEdit[3]);
}

// Borrows the edit box textures for the groove, and only one of the four control slots gets a
// different picture, the dragged one. The arrow Types are parts of the scroll bar's Type and are
// dereferenced here, so call this only after its CreateType has succeeded.
bool Scroll(QvGUIScrollLook& look) {
    look.SetGrooveHorizFrameValues(0, 4, 4, 0);
    look.SetGrooveVertFrameValues(0, 4, 4, 0);
    return look.LoadTextureTypes(c_aszEdit[0], c_aszEdit[3], c_szScrollControl, c_szScrollControl, c_szScrollDragged,
                                 c_szScrollControl) &&
           Buttons(*look.m_pFirstArrowType) && Buttons(*look.m_pSecondArrowType);
}

// Styles the three parts that a spinner's Type holds: its edit box and two arrow buttons. Callers
// chain it after CreateType with ||, so that the part pointers are read only when creation
// succeeded.
template <class TLook>
bool Spinner(TLook& look) {
    QvEditBoxType& edit = *look.m_pEditBoxType;
    edit.SetFont(20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    return EditFrame(edit) && Buttons(*look.m_pFirstArrowType) && Buttons(*look.m_pSecondArrowType);
}

// The spinner's parts are placed one by one, in the dialog's coordinates. Across, the first arrow
// spans x 40 to 60, the edit box 64 to 144 and the second arrow 148 to 168, leaving gaps of 4; in
// the vertical spinner two arrows of height 20 stack up to the edit box's 40. Two digits are
// enough for the maximum of 99.
template <class TInst>
void PlaceSpinner(TInst& spinner, Rect edit, Rect first, Rect second) {
    spinner.m_pEditBox->SetRect(edit.x, edit.y, edit.width, edit.height);
    spinner.m_pFirstArrow->SetRect(first.x, first.y, first.width, first.height);
    spinner.m_pSecondArrow->SetRect(second.x, second.y, second.width, second.height);
    spinner.m_iMinimum = 0, spinner.m_iMaximum = 99, spinner.m_iValue = 7, spinner.m_iDigits = 2;
}

// Serves both directions with the same horizontal textures. The margin of 8 is half the control's
// length of 16 along its groove, so at either end the control's edge meets the groove's edge
// instead of passing it.
template <class TLook>
bool Slider(TLook& look) {
    look.SetMargins(c_fSliderMargin, c_fSliderMargin);
    look.SetHorizFrame(0, 8, 8, 0);
    look.SetVertFrame(0, 4, 4, 0);
    return look.LoadTextureTypes(c_szSliderGroove, nullptr, c_aszSliderControl[0], c_aszSliderControl[1],
                                 c_aszSliderControl[2], nullptr);
}

} // namespace

// Insts land in g as they are made, so after a failure the later members are still null. Update
// and Render dereference dialog and tip without a check, and so need a Build that returned true.
bool Build(Gallery& g, float x, float y) {
    if (!QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) return false;
    // The caret is made apart from any edit box Type or Inst, which is why Release gives it back
    // with a call of its own.
    if (!QvEditBox.CreateCaret()) return false;

    QvDialogBoxType* dialogType = nullptr;
    if (!QvDialogBox.CreateType(dialogType, "Gallery")) return false;
    // These repeat the header's c_fBand values, which the GL test checks against the texture's own
    // bands: 32 left and right, 64 on top, 32 below. At 720 by 520 that leaves a centre of 656 by
    // 424.
    dialogType->SetHorizFrame(0, 32, 32, 0);
    dialogType->SetVertFrame(0, 64, 32, 0);
    if (!dialogType->LoadTextureTypes(c_szDialog, c_szDialog, c_szDialog, c_szDialog)) return false;
    if (!dialogType->CreateInst(g.dialog, "Gallery")) return false;
    g.dialog->SetRect(x, y, c_fWidth, c_fHeight);
    g.dialog->IsDraggable = true;
    // The drag area is in the dialog's own coordinates and covers just the top band. With the
    // dialog at (24, 24), a press at (300, 40) on the screen is (276, 16) inside it and starts a
    // drag.
    g.dialog->SetDragArea(0, 0, c_fWidth, c_fBandTop);

    QvStaticTextType* textType = nullptr;
    if (!QvStaticText.CreateType(textType, "Gallery", 32)) return false;
    textType->SetFont(20, 20, 0, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!textType->CreateInst(g.text, "Gallery")) return false;
    g.text->SetRect(48, 76, 200, 24);
    g.text->SetText(u"Every widget");

    QvStaticGraphType* graphType = nullptr;
    if (!QvStaticGraph.CreateType(graphType, "Gallery") ||
        !graphType->LoadTextureTypes("UI/Component/DialogSign_InformationMark", nullptr) ||
        !graphType->CreateInst(g.graph, "Gallery"))
        return false;
    g.graph->SetRect(256, 72, 32, 32);

    QvIconTextType* iconTextType = nullptr;
    if (!QvIconText.CreateType(iconTextType, "Gallery", 32)) return false;
    iconTextType->m_pTextType->SetFont(20, 20, 0, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    iconTextType->m_fIconGap = 4;
    // The icon's Type is reached through the Inst, so its texture can be loaded only after
    // CreateInst; the order within this condition matters.
    if (!iconTextType->CreateInst(g.iconText, "Gallery") ||
        !g.iconText->m_pIconType->LoadTextureTypes("UI/Component/DialogSign_QuestionMark", nullptr))
        return false;
    g.iconText->m_pIcon->SetRect(0, 0, 24, 24);
    g.iconText->m_pText->SetRect(304, 76, 200, 24);
    g.iconText->m_pText->SetText(u"Icon text");

    QvProgressBarType* progressType = nullptr;
    if (!QvProgressBar.CreateType(progressType, "Gallery")) return false;
    progressType->SetBarMargins(2, 2, 2, 2);
    if (!progressType->LoadTextureTypes("AutoPatcher/ProgressBar_Groove", nullptr, "AutoPatcher/ProgressBar_Bar",
                                        nullptr) ||
        !progressType->CreateInst(g.progress, "Gallery"))
        return false;
    g.progress->SetRect(48, 124, 200, 20);
    g.progress->m_fProgress = 0.5f;

    QvTextButtonType* textButtonType = nullptr;
    if (!QvTextButton.CreateType(textButtonType, "Gallery", 16) || !Buttons(*textButtonType)) return false;
    textButtonType->SetTextMargins(16, 16, 12, 12);
    textButtonType->m_pLabelType->m_pTextType->SetFont(20, 20, 0, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!textButtonType->CreateInst(g.textButton, "Gallery")) return false;
    g.textButton->SetRect(c_TextButton.x, c_TextButton.y, c_TextButton.width, c_TextButton.height);
    // Toggled keeps the button selected after a click is released; the GL test clicks once and
    // then expects the pressed texture.
    g.textButton->m_iMode = QvButtonMode_Toggled;
    g.textButton->m_pLabel->m_pText->SetText(u"Press");

    QvGraphButtonType* graphButtonType = nullptr;
    if (!QvGraphButton.CreateType(graphButtonType, "Gallery") || !Buttons(*graphButtonType) ||
        !graphButtonType->CreateInst(g.graphButton, "Gallery"))
        return false;
    // The GL test repeats this place as plain numbers, reading the normal texture at the centre
    // (460 + 32, 112 + 22). Move both together.
    g.graphButton->SetRect(460, 112, 64, 44);
    g.graphButton->m_iMode = QvButtonMode_Transient;

    QvCheckBoxType* checkType = nullptr;
    // The six slots are pairs of unchecked and checked. The same pair is given three times, so the
    // box's picture tells only whether it is checked.
    if (!QvCheckBox.CreateType(checkType, "Gallery", 16) ||
        !checkType->LoadTextureTypes("UI/Component/DarkBlueCheckBox_Normal", "UI/Component/DarkBlueCheckBox_Checked",
                                     "UI/Component/DarkBlueCheckBox_Normal", "UI/Component/DarkBlueCheckBox_Checked",
                                     "UI/Component/DarkBlueCheckBox_Normal", "UI/Component/DarkBlueCheckBox_Checked"))
        return false;
    checkType->SetFont(20, 20, 0, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!checkType->CreateInst(g.checkBox, "Gallery")) return false;
    g.checkBox->SetRect(48, 172, 24, 24);
    g.checkBox->IsChecked = true;
    // The label has a place of its own and doesn't follow the box: the box ends at x 72 and the
    // label starts at 80. The radio button below keeps the same gap of 8.
    g.checkBox->m_pLabel->SetRect(80, 174, 100, 24);
    g.checkBox->m_pLabel->SetText(u"Check");

    QvRadioButtonType* radioType = nullptr;
    if (!QvRadioButton.CreateType(radioType, "Gallery", 16) ||
        !radioType->LoadTextureTypes(
            "UI/Component/DarkBlueRadioButton_Normal", "UI/Component/DarkBlueRadioButton_Checked",
            "UI/Component/DarkBlueRadioButton_Normal", "UI/Component/DarkBlueRadioButton_Checked",
            "UI/Component/DarkBlueRadioButton_Normal", "UI/Component/DarkBlueRadioButton_Checked"))
        return false;
    radioType->SetFont(20, 20, 0, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!radioType->CreateInst(g.radioButton, "Gallery")) return false;
    g.radioButton->SetRect(200, 172, 24, 24);
    g.radioButton->m_iRadioGroup = 1;
    g.radioButton->m_pLabel->SetRect(232, 174, 100, 24);
    g.radioButton->m_pLabel->SetText(u"Radio");

    QvEditBoxType* editType = nullptr;
    if (!QvEditBox.CreateType(editType, "Gallery", 16) || !EditFrame(*editType)) return false;
    // The text colour differs from the white of the other widgets' text because the GL test finds
    // typed letters by this exact colour. The box is left empty, so that what is typed starts at
    // its first character.
    editType->SetFont(c_fEditFont, c_fEditFont, c_uEditText, c_uEditText, c_uEditText, c_uGrey);
    if (!editType->CreateInst(g.editBox, "Gallery", 64)) return false;
    g.editBox->SetRect(c_EditBox.x, c_EditBox.y, c_EditBox.width, c_EditBox.height);

    QvTextBoxType* textBoxType = nullptr;
    if (!QvTextBox.CreateType(textBoxType, "Gallery") || !EditFrame(*textBoxType)) return false;
    textBoxType->SetFont(16, 16, 16, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!textBoxType->CreateInst(g.textBox, "Gallery", 128)) return false;
    g.textBox->SetRect(372, 212, 300, 64);
    g.textBox->SetText(u"A text box wraps its words over the lines it has.");

    QvRichEditBoxType* richType = nullptr;
    if (!QvRichEditBox.CreateType(richType, "Gallery", 16) || !EditFrame(*richType) ||
        !Scroll(*richType->m_pScrollBarType))
        return false;
    richType->SetFont(20, 20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    if (!richType->CreateInst(g.richEdit, "Gallery", 256)) return false;
    g.richEdit->SetRect(48, 284, 280, 88);
    // The bar and its arrows are placed separately from the text area and must be moved with it.
    // The text ends at x 328 and the bar starts at 332; the arrows end 4 above the bar and start 4
    // below it.
    g.richEdit->m_pScrollBar->SetRect(332, 284, 16, 88);
    g.richEdit->m_pScrollBar->m_pFirstArrow->SetRect(332, 264, 16, 16);
    g.richEdit->m_pScrollBar->m_pSecondArrow->SetRect(332, 376, 16, 16);
    // Carriage returns, not line feeds, part the four lines.
    g.richEdit->SetText(u"A rich edit box\rkeeps its lines\rand scrolls them\rto the caret.");

    QvVertScrollBarType* vertScrollType = nullptr;
    if (!QvVertScrollBar.CreateType(vertScrollType, "Gallery") || !Scroll(*vertScrollType) ||
        !vertScrollType->CreateInst(g.vertScrollBar, "Gallery"))
        return false;
    g.vertScrollBar->SetRect(372, 304, 16, 96);
    g.vertScrollBar->m_pFirstArrow->SetRect(372, 286, 16, 16);
    g.vertScrollBar->m_pSecondArrow->SetRect(372, 402, 16, 16);
    // A page of 3 out of 10 can start anywhere from 0 to 7, so starting at 2 stands the control
    // away from both ends. The horizontal bar below starts at 0, at its very beginning.
    g.vertScrollBar->m_iTotal = 10, g.vertScrollBar->m_iPage = 3, g.vertScrollBar->m_iFirst = 2;

    QvHorizScrollBarType* horizScrollType = nullptr;
    if (!QvHorizScrollBar.CreateType(horizScrollType, "Gallery") || !Scroll(*horizScrollType) ||
        !horizScrollType->CreateInst(g.horizScrollBar, "Gallery"))
        return false;
    g.horizScrollBar->SetRect(420, 292, 200, 16);
    g.horizScrollBar->m_pFirstArrow->SetRect(402, 292, 16, 16);
    g.horizScrollBar->m_pSecondArrow->SetRect(622, 292, 16, 16);
    g.horizScrollBar->m_iTotal = 10, g.horizScrollBar->m_iPage = 4, g.horizScrollBar->m_iFirst = 0;

    QvHorizSpinnerType* horizSpinType = nullptr;
    if (!QvHorizSpinner.CreateType(horizSpinType, "Gallery", 16) || !Spinner(*horizSpinType) ||
        !horizSpinType->CreateInst(g.horizSpinner, "Gallery", 16))
        return false;
    PlaceSpinner(*g.horizSpinner, {64, 392, 80, 40}, {40, 392, 20, 40}, {148, 392, 20, 40});

    QvVertSpinnerType* vertSpinType = nullptr;
    if (!QvVertSpinner.CreateType(vertSpinType, "Gallery", 16) || !Spinner(*vertSpinType) ||
        !vertSpinType->CreateInst(g.vertSpinner, "Gallery", 16))
        return false;
    PlaceSpinner(*g.vertSpinner, {192, 392, 80, 40}, {276, 392, 20, 20}, {276, 412, 20, 20});

    QvHorizSliderType* horizSliderType = nullptr;
    if (!QvHorizSlider.CreateType(horizSliderType, "Gallery", 16) || !Slider(*horizSliderType) ||
        !horizSliderType->CreateInst(g.horizSlider, "Gallery"))
        return false;
    g.horizSlider->SetRect(c_HorizSlider.x, c_HorizSlider.y, c_HorizSlider.width, c_HorizSlider.height);
    g.horizSlider->SetControlRect(0, 0, c_fSliderControlWidth, c_HorizSlider.height);
    // Eleven positions are values 0 to 10, hence 10 steps over a travel of 300 - 2 * 8 = 284, or
    // 28.4 each. At value 1 the control's centre is 48 + 8 + 28.4 = 84.4 from the dialog's left;
    // the GL test drags it from there to value 8, at 283.2.
    g.horizSlider->m_iCount = c_iSliderPositions;
    g.horizSlider->m_iValue = 1;

    QvVertSliderType* vertSliderType = nullptr;
    if (!QvVertSlider.CreateType(vertSliderType, "Gallery", 16) || !Slider(*vertSliderType) ||
        !vertSliderType->CreateInst(g.vertSlider, "Gallery"))
        return false;
    g.vertSlider->SetRect(652, 80, 24, 180);
    g.vertSlider->SetControlRect(0, 0, 24, 16);
    g.vertSlider->m_iCount = 5;
    g.vertSlider->m_iValue = 3;

    QvVertDividerType* dividerType = nullptr;
    if (!QvVertDivider.CreateType(dividerType, "Gallery")) return false;
    dividerType->SetColours(c_uWhite, 0xFFFFE040, 0xFFFF40C0, c_uGrey);
    dividerType->m_fGrabHalfWidth = 4;
    // The 3 is the number of controls, and must match both the dividerX array and the loop that
    // fills m_pControls. The starting gaps of 100 and 120 are well above the minimum of 40.
    if (!dividerType->CreateInst(g.divider, "Gallery", 3)) return false;
    g.divider->m_fTop = 330, g.divider->m_fBottom = 420;
    const float dividerX[3] = {420, 520, 640};
    for (int i = 0; i < 3; ++i) g.divider->m_pControls[i].m_fX = dividerX[i], g.divider->m_pControls[i].m_fMinGap = 40;

    // The pointers go in as void*, so the compiler can't catch a kind paired with the wrong Inst;
    // check each pair by eye. A new widget needs a row here, since Update and Render call only the
    // dialog and the tip. Labels, arrows and other parts are not listed, only the widgets that own
    // them.
    const struct {
        int32_t kind;
        void* inst;
    } components[] = {
        {QvComponentKind_StaticText, g.text},
        {QvComponentKind_StaticGraph, g.graph},
        {QvComponentKind_IconText, g.iconText},
        {QvComponentKind_ProgressBar, g.progress},
        {QvComponentKind_TextButton, g.textButton},
        {QvComponentKind_GraphButton, g.graphButton},
        {QvComponentKind_CheckBox, g.checkBox},
        {QvComponentKind_RadioButton, g.radioButton},
        {QvComponentKind_EditBox, g.editBox},
        {QvComponentKind_TextBox, g.textBox},
        {QvComponentKind_RichEditBox, g.richEdit},
        {QvComponentKind_VertScrollBar, g.vertScrollBar},
        {QvComponentKind_HorizScrollBar, g.horizScrollBar},
        {QvComponentKind_HorizSpinner, g.horizSpinner},
        {QvComponentKind_VertSpinner, g.vertSpinner},
        {QvComponentKind_HorizSlider, g.horizSlider},
        {QvComponentKind_VertSlider, g.vertSlider},
        {QvComponentKind_VertDivider, g.divider},
    };
    for (const auto& c : components)
        if (!g.dialog->AddComponentInst(c.kind, c.inst)) return false;

    // The tip stays out of the dialog's components, so Update and Render have to call it
    // themselves.
    QvToolTipType* tipType = nullptr;
    if (!QvToolTip.CreateType(tipType, "Gallery", 2, 64)) return false;
    tipType->SetHorizFrame(0, 16, 20, 0);
    tipType->SetVertFrame(0, 16, 20, 0);
    tipType->SetTextMargins(16, 20, 16, 20);
    tipType->SetMouseOffset(16, 16, -16);
    tipType->m_fLineSpacing = 16;
    tipType->m_pMessageType->SetFont(14, 14, 0, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
    return tipType->LoadTextureType("UI/Component/ToolTip") && tipType->CreateInst(g.tip, "Gallery");
}

void Update(Gallery& g) {
    g.dialog->Update();
    // The tip gets its text here and not in Build, so an Update must come before the first Render
    // for the text to be there.
    g.tip->SetText(1, u"Every widget kind|in one dialog");
    g.tip->Update();
}

// The tip is drawn last so that it lies over the dialog where they overlap; the GL test turns the
// depth test off, which leaves the drawing order to decide. Beginning and ending the scene is up
// to the caller.
void Render(const Gallery& g) {
    g.dialog->Render();
    g.tip->Render();
}

// Empties whole kinds, so any other Inst or Type of these kinds in the process goes too, not just
// the gallery's. The dialog goes first because it was handed pointers to the widgets released
// after it, and within each kind the Insts go before the Types they were made from.
void Release(Gallery& g) {
    QvDialogBox.ReleaseAllInsts();
    QvDialogBox.ReleaseAllTypes();
    QvToolTip.ReleaseAllInsts();
    QvToolTip.ReleaseAllTypes();
    QvVertDivider.ReleaseAllInsts();
    QvVertDivider.ReleaseAllTypes();
    GuiTest::ReleaseCompoundKinds();
    QvHorizSlider.ReleaseAllInsts();
    QvHorizSlider.ReleaseAllTypes();
    QvVertSlider.ReleaseAllInsts();
    QvVertSlider.ReleaseAllTypes();
    QvProgressBar.ReleaseAllInsts();
    QvProgressBar.ReleaseAllTypes();
    GuiTest::ReleaseInputKinds();
    QvEditBox.ReleaseCaret();
    QvGUI.ReleaseFont();
    // Everything the members pointed to is gone by now, so they are set back to null and the same
    // struct can be given to Build again.
    g = Gallery{};
}

} // namespace GuiGallery
