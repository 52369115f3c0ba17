// The templates: one row each in build order, built by the recipe the row
// names; what a row leaves unset keeps the engine Type's default.
#include <array>
#include <optional>

#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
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

// Static storage with null slots: no engine call is made at start-up, so the engine needs to be
// ready only when Create is called.
CUIComponentFactory UIComponentFactory;

namespace {

using F = CUIComponentFactory;

// Shared by all recipes, so a change here recolours every template that names the colour. The dark
// grey is used solely for the fourth, inactive colour of the static text shadow.
constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uGreen = 0xFF40FF40, c_uBlue = 0xFF40FFFF, c_uGrey = 0xFFC0C0C0,
                   c_uBlack = 0xFF000000, c_uDarkGrey = 0xFF404040;

// The sound names are shared by the button, edit, check, slider and scroll recipes, so changing
// one changes the sound of all those widgets together.
constexpr const char* c_szHover = "UI/HoverOverButton";
constexpr const char* c_szPress = "UI/PressButton";
constexpr const char* c_szUnpress = "UI/UnpressButton";
constexpr const char* c_szMoveSlider = "UI/MoveSlider";
// The edit box skin is also used by the spinner's inner box, the text boxes, the rich edit box
// and, for normal and disabled, the progress bar.
constexpr const char* c_szEditNormal = "UI/Component/EditBox_Normal";
constexpr const char* c_szEditHovered = "UI/Component/EditBox_Hovered";
constexpr const char* c_szEditSelected = "UI/Component/EditBox_Selected";
constexpr const char* c_szEditDisabled = "UI/Component/EditBox_Disabled";
// One inactive control for every scroll bar colour, including the bar inside the rich edit box.
constexpr const char* c_szScrollDisabled = "UI/Component/GreyRoundedVertScrollBarControl_Disabled";

// A recipe picks both the builder in Build and the Type that Release casts to. A new one needs a
// case in each: without the first Create fails at its row, and without the second its Type is
// never released.
enum class ERecipe {
    DialogBox,
    Panel,
    StaticGraph,
    VertDivider,
    StaticText,
    IconText,
    TextButton,
    // Makes the same kind as TextButton; it differs in the fallback for font size and icon gap.
    MenuBarTextButton,
    ProgressBar,
    Spinner,
    EditBox,
    RichEditBox,
    TextBox,
    ScrollBar,
    CheckBox,
    RadioButton,
    HorizSlider,
};

// Passed in this order to the frame setters: a and d are the insets at the two edges, b and c the
// border sizes. So 0, 16, 28, 0 means no insets, a first border of 16 and a second one of 28, as
// the buttons pointing right need.
struct SFrame {
    int32_t a, b, c, d;
};
// One colour stands for all the active states; only the inactive state has its own.
struct SFont {
    float fWidth, fHeight;
    uint32_t uColour;
    // The rows in the table leave this unset, so their text turns grey when inactive.
    uint32_t uInactive = c_uGrey;
};
// The meaning depends on the field that holds it: x and y for a label offset, gap and y offset for
// an icon.
struct SPair {
    float a, b;
};
struct SMargins {
    float left, right, top, bottom;
};

// A recipe reads only some of these fields, and setting one it does not read has no effect. Some
// it needs: static text, icon text, text box and slider rows must have a font, and icon text rows
// an icon as well, because their builders use the optional without testing it.
struct STemplateRow {
    F::ETemplate eTemplate;
    // Used by TemplateName alone; the name handed to the engine is szType or the recipe's own.
    const char* szName;
    ERecipe eRecipe;
    // Required for the static graph, divider, static text, icon text, progress bar, rich edit box,
    // radio button and slider recipes, which pass it straight on. The others use a fixed name and
    // ignore it.
    const char* szType = nullptr; // the recipe's when null
    // Per state in the kind's order; a spinner's left arrow, a rich edit
    // box's scroll-bar control (normal, mouse-over, pressed, inactive).
    std::array<const char*, 6> aszTextures = {};
    // Read by the spinner recipe only, as the second arrow's five states.
    std::array<const char*, 5> aszRightArrow = {};
    // Read by the static graph and text button recipes. The other builders set fixed frames, so a
    // frame on, say, a check box row would change nothing.
    std::optional<SFrame> horiz = {}, vert = {};
    // Read by the text button recipes; when unset the margins are 8, 8, 0, 0.
    std::optional<SMargins> margins = {};
    std::optional<SPair> labelOffset = {}; // the same unpressed and pressed
    std::optional<SFont> font = {};
    std::optional<SPair> icon = {}; // gap, y offset
};

// Five button textures from three and the inactive one.
constexpr std::array<const char*, 6> Button(const char* n, const char* h, const char* p, const char* inactive) {
    // The inactive texture fills both the fourth and the fifth state, since the button kind takes
    // five. The sixth place is null because the array is sized for check boxes and sliders, and
    // button builders stop at the fifth.
    return {n, h, p, inactive, inactive, nullptr};
}
constexpr std::array<const char*, 6> Check(const char* a, const char* b, const char* c, const char* d) {
    // Order: normal, checked, hovered, checked and hovered, then the two disabled ones, which are
    // grey for every colour of check box.
    return {a, b, c, d, "UI/Component/GreyCheckBox_Disabled", "UI/Component/GreyCheckBox_CheckedDisabled"};
}
constexpr std::array<const char*, 6> Scroll(const char* n, const char* h, const char* p) {
    // Four states are enough for a scroll bar control; the last two places are not read.
    return {n, h, p, c_szScrollDisabled, nullptr, nullptr};
}
constexpr std::array<const char*, 5> Arrow(const char* n, const char* h, const char* p, const char* inactive) {
    // Same filling as Button, but in an array of five to fit aszRightArrow.
    return {n, h, p, inactive, inactive};
}

// Name and enumerator come from the same token, so they cannot drift apart. Both tokens are
// qualified, so Panel or EditBox can be template and recipe in one row. Designated initialisers
// must follow the order of declaration, so ROW has to come first and the fields after it in the
// order of STemplateRow.
#define ROW(t, recipe) .eTemplate = F::t, .szName = #t, .eRecipe = ERecipe::recipe

// Shared by three check box templates, which differ in their label fonts only.
constexpr auto c_aDarkBlueCheck =
    Check("UI/Component/DarkBlueCheckBox_Normal", "UI/Component/DarkBlueCheckBox_Checked",
          "UI/Component/DarkBlueCheckBox_Hovered", "UI/Component/DarkBlueCheckBox_CheckedHovered");
// Order: groove normal and disabled, then the control's normal, hovered, pressed and disabled.
// Both slider templates use it.
constexpr std::array<const char*, 6> c_aSlider = {"UI/Component/DarkBlueHorizSliderGroove_Normal",
                                                  "UI/Component/GreyHorizSliderGroove_Disabled",
                                                  "UI/Component/DarkBluePointedDownHorizSliderControl_Normal",
                                                  "UI/Component/DarkBluePointedDownHorizSliderControl_Hovered",
                                                  "UI/Component/DarkBluePointedDownHorizSliderControl_Pressed",
                                                  "UI/Component/GreyPointedDownHorizSliderControl_Disabled"};

// The array has exactly one place per enumerator, so a surplus row does not compile. A forgotten
// one leaves an empty row at the end whose template is 0, which the check below the table catches.
constexpr STemplateRow c_aRows[F::c_iNumTemplates] = {
    {ROW(DarkBlueTransparentDialogBox, DialogBox),
     .aszTextures = {"UI/Component/DarkBlueRoundedDialogBox_Transparent"}},
    {ROW(DarkGreenTransparentDialogBox, DialogBox),
     .aszTextures = {"UI/Component/DarkGreenRoundedDialogBox_Transparent"}},
    {ROW(ChatRoomTransparentDialogBox, DialogBox),
     .aszTextures = {"UI/Component/ChatRoomRoundedDialogBox_Transparent"}},
    {ROW(MediumBlueOpaqueDialogBox, DialogBox), .aszTextures = {"UI/Component/MediumBlueRoundedDialogBox_Opaque"}},
    {ROW(DarkGreenOpaqueDialogBox, DialogBox), .aszTextures = {"UI/Component/DarkGreenRoundedDialogBox_Opaque"}},
    {ROW(Panel, Panel)},
    // The edge insets equal to the borders: those border rows are not drawn.
    {ROW(FlatBottomPanel, Panel), .vert = SFrame{0, 16, 16, 16}},
    {ROW(FlatPanel, Panel), .vert = SFrame{16, 16, 16, 16}},
    {ROW(Player01Pictorial, StaticGraph), .szType = "Player01StaticGraph", .aszTextures = {"UI/Pictorial/Player01"}},
    {ROW(Player02Pictorial, StaticGraph), .szType = "Player02StaticGraph", .aszTextures = {"UI/Pictorial/Player02"}},
    {ROW(Player03Pictorial, StaticGraph), .szType = "Player03StaticGraph", .aszTextures = {"UI/Pictorial/Player03"}},
    {ROW(Player04Pictorial, StaticGraph), .szType = "Player04StaticGraph", .aszTextures = {"UI/Pictorial/Player04"}},
    {ROW(PlayerControlsPictorial, StaticGraph), .szType = "PlayerControlsStaticGraph",
     .aszTextures = {"UI/Pictorial/PlayerControls"}},
    {ROW(ScenePictorial, StaticGraph), .szType = "SceneStaticGraph", .aszTextures = {"UI/Pictorial/Scene01"}},
    {ROW(Separator, StaticGraph), .szType = "SeparatorStaticGraph"},
    {ROW(Selector, StaticGraph), .szType = "SelectorStaticGraph", .aszTextures = {"UI/Component/Selector"},
     .horiz = SFrame{0, 8, 8, 0}},
    {ROW(ColumnPanel, StaticGraph), .szType = "ColumnPanel"},
    {ROW(VertDivider, VertDivider), .szType = "VertDivider"},
    {ROW(NormalWhiteStaticText, StaticText), .szType = "NormalWhiteStaticText", .font = SFont{20, 20, c_uWhite}},
    {ROW(NormalGreenStaticText, StaticText), .szType = "NormalGreenStaticText", .font = SFont{20, 20, c_uGreen}},
    {ROW(NormalBlueStaticText, StaticText), .szType = "NormalBlueStaticText", .font = SFont{20, 20, c_uBlue}},
    {ROW(SmallWhiteStaticText, StaticText), .szType = "SmallWhiteStaticText", .font = SFont{16, 16, c_uWhite}},
    {ROW(SmallGreenStaticText, StaticText), .szType = "SmallGreenStaticText", .font = SFont{16, 16, c_uGreen}},
    {ROW(SmallBlueStaticText, StaticText), .szType = "SmallBlueStaticText", .font = SFont{16, 16, c_uBlue}},
    {ROW(HeadingIconText, IconText), .szType = "HeadingIconText", .font = SFont{24, 24, c_uWhite}, .icon = SPair{4, 0}},
    {ROW(NormalWhiteIconText, IconText), .szType = "NormalWhiteIconText", .font = SFont{20, 20, c_uWhite},
     .icon = SPair{2, 1}},
    {ROW(MenuBarDarkBlueRoundedTextButton, MenuBarTextButton),
     .aszTextures =
         Button("UI/Component/MenuBarDarkBlueRoundedButton_Normal", "UI/Component/MenuBarDarkBlueRoundedButton_Hovered",
                "UI/Component/MenuBarDarkBlueRoundedButton_Pressed", "UI/Component/MenuBarGreyRoundedButton_Disabled"),
     .margins = SMargins{10, 10, 0, 0}},
    {ROW(MenuBarDarkBluePointedLeftTextButton, MenuBarTextButton),
     .aszTextures = Button("UI/Component/MenuBarDarkBluePointedLeftButton_Normal",
                           "UI/Component/MenuBarDarkBluePointedLeftButton_Hovered",
                           "UI/Component/MenuBarDarkBluePointedLeftButton_Pressed",
                           "UI/Component/MenuBarGreyPointedLeftButton_Disabled"),
     .horiz = SFrame{0, 28, 16, 0}, .margins = SMargins{12, 10, 0, 0}},
    {ROW(MenuBarDarkBluePointedRightTextButton, MenuBarTextButton),
     .aszTextures = Button("UI/Component/MenuBarDarkBluePointedRightButton_Normal",
                           "UI/Component/MenuBarDarkBluePointedRightButton_Hovered",
                           "UI/Component/MenuBarDarkBluePointedRightButton_Pressed",
                           "UI/Component/MenuBarGreyPointedRightButton_Disabled"),
     .horiz = SFrame{0, 16, 28, 0}, .margins = SMargins{10, 12, 0, 0}},
    // A tab looks like its normal state when inactive.
    {ROW(DarkBlueTabMenuButton, TextButton),
     .aszTextures = Button("UI/Component/DarkBlueTabMenuButton_Normal", "UI/Component/DarkBlueTabMenuButton_Hovered",
                           "UI/Component/OrangeTabMenuButton_Pressed", "UI/Component/DarkBlueTabMenuButton_Normal"),
     .horiz = SFrame{0, 32, 32, 0}, .margins = SMargins{28, 28, 0, 0}, .labelOffset = SPair{0, 1},
     .font = SFont{24, 24, c_uWhite}},
    {ROW(DarkGreenTabMenuButton, TextButton),
     .aszTextures = Button("UI/Component/DarkGreenTabMenuButton_Normal", "UI/Component/DarkGreenTabMenuButton_Hovered",
                           "UI/Component/OrangeTabMenuButton_Pressed", "UI/Component/DarkGreenTabMenuButton_Normal"),
     .horiz = SFrame{0, 32, 32, 0}, .margins = SMargins{28, 28, 0, 0}, .labelOffset = SPair{0, 1},
     .font = SFont{24, 24, c_uWhite}},
    {ROW(DarkBlueRoundedTextButton, TextButton),
     .aszTextures = Button("UI/Component/DarkBlueRoundedButton_Normal", "UI/Component/DarkBlueRoundedButton_Hovered",
                           "UI/Component/DarkBlueRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled")},
    {ROW(DarkBluePointedRightTextButton, TextButton),
     .aszTextures =
         Button("UI/Component/DarkBluePointedRightButton_Normal", "UI/Component/DarkBluePointedRightButton_Hovered",
                "UI/Component/DarkBluePointedRightButton_Pressed", "UI/Component/GreyPointedRightButton_Disabled"),
     .horiz = SFrame{0, 16, 28, 0}, .margins = SMargins{8, 16, 0, 0}},
    {ROW(GreenRoundedTextButton, TextButton),
     .aszTextures = Button("UI/Component/GreenRoundedButton_Normal", "UI/Component/GreenRoundedButton_Hovered",
                           "UI/Component/GreenRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled")},
    {ROW(GreenPointedRightTextButton, TextButton),
     .aszTextures =
         Button("UI/Component/GreenPointedRightButton_Normal", "UI/Component/GreenPointedRightButton_Hovered",
                "UI/Component/GreenPointedRightButton_Pressed", "UI/Component/GreyPointedRightButton_Disabled"),
     .horiz = SFrame{0, 16, 28, 0}, .margins = SMargins{8, 16, 0, 0}},
    {ROW(LightOrangeRoundedTextButton, TextButton),
     .aszTextures =
         Button("UI/Component/LightOrangeRoundedButton_Normal", "UI/Component/LightOrangeRoundedButton_Hovered",
                "UI/Component/LightOrangeRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled"),
     .margins = SMargins{8, 8, 0, 0}},
    {ROW(YellowRoundedTextButton, TextButton),
     .aszTextures = Button("UI/Component/YellowRoundedButton_Normal", "UI/Component/YellowRoundedButton_Hovered",
                           "UI/Component/LightGreenRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled"),
     .font = SFont{16, 16, c_uBlack}},
    // The rotation of the three green textures is part of the skin.
    {ROW(LargeGreenTextButton, TextButton),
     .aszTextures = Button("UI/Component/GreenRoundedButton_Pressed", "UI/Component/GreenRoundedButton_Normal",
                           "UI/Component/GreenRoundedButton_Hovered", "UI/Component/GreyRoundedButton_Disabled"),
     .vert = SFrame{0, 16, 16, 0}, .labelOffset = SPair{0, 67}},
    {ROW(DarkBluePointedLeftPageButton, TextButton),
     .aszTextures =
         Button("UI/Component/DarkBluePointedLeftButton_Normal", "UI/Component/DarkBluePointedLeftButton_Hovered",
                "UI/Component/DarkBluePointedLeftButton_Pressed", "UI/Component/GreyPointedLeftButton_Disabled"),
     .horiz = SFrame{0, 28, 16, 0}, .margins = SMargins{0, 8, 0, 0}, .font = SFont{16, 16, c_uWhite},
     .icon = SPair{2, -2}},
    {ROW(DarkBluePointedRightPageButton, TextButton),
     .aszTextures =
         Button("UI/Component/DarkBluePointedRightButton_Normal", "UI/Component/DarkBluePointedRightButton_Hovered",
                "UI/Component/DarkBluePointedRightButton_Pressed", "UI/Component/GreyPointedRightButton_Disabled"),
     .horiz = SFrame{0, 16, 28, 0}, .margins = SMargins{-4, 12, 0, 0}, .font = SFont{16, 16, c_uWhite},
     .icon = SPair{2, -2}},
    {ROW(ProgressBar, ProgressBar), .szType = "ProgressBar", .aszTextures = {c_szEditNormal, c_szEditDisabled}},
    {ROW(DarkBlueHorizSpinner, Spinner),
     .aszTextures = Button(
         "UI/Component/DarkBlueHorizSpinnerLeftButton_Normal", "UI/Component/DarkBlueHorizSpinnerLeftButton_Hovered",
         "UI/Component/DarkBlueHorizSpinnerLeftButton_Pressed", "UI/Component/GreyHorizSpinnerLeftButton_Disabled"),
     .aszRightArrow = Arrow(
         "UI/Component/DarkBlueHorizSpinnerRightButton_Normal", "UI/Component/DarkBlueHorizSpinnerRightButton_Hovered",
         "UI/Component/DarkBlueHorizSpinnerRightButton_Pressed", "UI/Component/GreyHorizSpinnerRightButton_Disabled")},
    {ROW(GreenHorizSpinner, Spinner),
     .aszTextures =
         Button("UI/Component/GreenHorizSpinnerLeftButton_Normal", "UI/Component/GreenHorizSpinnerLeftButton_Hovered",
                "UI/Component/GreenHorizSpinnerLeftButton_Pressed", "UI/Component/GreyHorizSpinnerLeftButton_Disabled"),
     .aszRightArrow = Arrow(
         "UI/Component/GreenHorizSpinnerRightButton_Normal", "UI/Component/GreenHorizSpinnerRightButton_Hovered",
         "UI/Component/GreenHorizSpinnerRightButton_Pressed", "UI/Component/GreyHorizSpinnerRightButton_Disabled")},
    {ROW(EditBox, EditBox)},
    // Built as the edit box: its clones are the masked ones.
    {ROW(PasswordEditBox, EditBox)},
    {ROW(CommentsRichEditBox, RichEditBox), .szType = "NormalCommentsRichEditBox",
     .aszTextures = Scroll("UI/Component/GreenRoundedVertScrollBarControl_Normal",
                           "UI/Component/GreenRoundedVertScrollBarControl_Hovered",
                           "UI/Component/GreenRoundedVertScrollBarControl_Pressed")},
    {ROW(WhiteTextBox, TextBox), .font = SFont{16, 16, c_uWhite}},
    {ROW(GreenTextBox, TextBox), .font = SFont{16, 16, c_uGreen}},
    {ROW(DarkBlueVertScrollBar, ScrollBar),
     .aszTextures = Scroll("UI/Component/DarkBlueRoundedVertScrollBarControl_Normal",
                           "UI/Component/DarkBlueRoundedVertScrollBarControl_Hovered",
                           "UI/Component/DarkBlueRoundedVertScrollBarControl_Pressed")},
    {ROW(GreenVertScrollBar, ScrollBar),
     .aszTextures = Scroll("UI/Component/GreenRoundedVertScrollBarControl_Normal",
                           "UI/Component/GreenRoundedVertScrollBarControl_Hovered",
                           "UI/Component/GreenRoundedVertScrollBarControl_Pressed")},
    {ROW(LightOrangeVertScrollBar, ScrollBar),
     .aszTextures = Scroll("UI/Component/LightOrangeRoundedVertScrollBarControl_Normal",
                           "UI/Component/LightOrangeRoundedVertScrollBarControl_Hovered",
                           "UI/Component/LightOrangeRoundedVertScrollBarControl_Pressed")},
    {ROW(DarkBlueCheckBox, CheckBox), .aszTextures = c_aDarkBlueCheck, .font = SFont{20, 20, c_uBlue}},
    {ROW(WhiteLabelDarkBlueCheckBox, CheckBox), .aszTextures = c_aDarkBlueCheck, .font = SFont{20, 20, c_uWhite}},
    {ROW(SmallDarkBlueCheckBox, CheckBox), .aszTextures = c_aDarkBlueCheck, .font = SFont{16, 16, c_uGreen}},
    {ROW(GreenCheckBox, CheckBox),
     .aszTextures = Check("UI/Component/GreenCheckBox_Normal", "UI/Component/GreenCheckBox_Checked",
                          "UI/Component/GreenCheckBox_Hovered", "UI/Component/GreenCheckBox_CheckedHovered"),
     .font = SFont{20, 20, c_uBlue}},
    {ROW(DarkBlueRadioButton, RadioButton), .szType = "RadioButton",
     .aszTextures = {"UI/Component/DarkBlueRadioButton_Normal", "UI/Component/DarkBlueRadioButton_Checked",
                     "UI/Component/DarkBlueRadioButton_Hovered", "UI/Component/DarkBlueRadioButton_CheckedHovered",
                     "UI/Component/GreyRadioButton_Disabled", "UI/Component/GreyRadioButton_CheckedDisabled"}},
    {ROW(DarkBlueHorizSlider, HorizSlider), .szType = "HorizSlider", .aszTextures = c_aSlider,
     .font = SFont{20, 20, c_uBlue}},
    {ROW(SmallDarkBlueHorizSlider, HorizSlider), .szType = "HorizSlider", .aszTextures = c_aSlider,
     .font = SFont{16, 16, c_uBlue}},
};

#undef ROW

// Each row in its template's place, so that the build order is the table's.
static_assert([] {
    // Swapping Panel, which is 5, with FlatBottomPanel, which is 6, would put 6 in row 5 and stop
    // the build here. TemplateName depends on this as well, since it uses the enumerator as row
    // index.
    for (int32_t i = 0; i < F::c_iNumTemplates; ++i)
        if (c_aRows[i].eTemplate != i) return false;
    return true;
}());

// ------------------------------------------------------------------ shared settings

template <class TType>
void SetTextFont(TType* t, const SFont& f) {
    // The setter takes the line spacing along with the font, so the current value is handed back
    // to leave the engine's default in place.
    t->SetFont(f.fWidth, f.fHeight, t->m_Settings.m_fLineSpacing, f.uColour, f.uColour, f.uColour, f.uInactive);
}
// The static text recipe's shadow, and the labels' black one.
void SetStaticShadow(QvStaticTextType* t) { t->SetShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uDarkGrey); }
// For the caption beside a widget. It differs from plain static text in the shadow when inactive,
// which stays black instead of turning dark grey.
void SetLabel(QvStaticTextType* t, const SFont& f) {
    SetTextFont(t, f);
    t->SetShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
}

// All builders share one contract: slot stays null if the Type cannot be created, and holds the
// Type as soon as it exists. On a later failure the builder just returns false and leaves the
// release to Create.
bool BuildDialogBox(const STemplateRow& r, void*& slot) {
    QvDialogBoxType* t = nullptr;
    if (!QvDialogBox.CreateType(t, "DialogBox")) return false;
    // Stored before the first step that can fail, because the caller finds a half-built Type only
    // through slot. Moving this to the end would leak the Type on a failed load.
    slot = t;
    t->SetHorizFrame(0, 32, 32, 0);
    // The first border is 64 and the second 32, so the dialog textures are cut unevenly from top
    // to bottom; a new dialog texture has to be drawn to match.
    t->SetVertFrame(0, 64, 32, 0);
    return t->LoadTextureTypes(r.aszTextures[0], nullptr, nullptr, nullptr);
}

// With panel set, the type name and the texture are fixed and the row's own szType and textures
// are ignored; only its frames still count.
bool BuildStaticGraph(const STemplateRow& r, void*& slot, bool panel) {
    QvStaticGraphType* t = nullptr;
    if (!QvStaticGraph.CreateType(t, panel ? "PanelStaticGraph" : r.szType)) return false;
    slot = t;
    const char* texture = panel ? "UI/Component/WhitePanel" : r.aszTextures[0];
    // A row without a texture is legal: Separator and ColumnPanel skip the load and keep the
    // Type's default. A panel passes its texture for the second argument too, other graphs pass
    // null.
    if (texture && !t->LoadTextureTypes(texture, panel ? texture : nullptr)) return false;
    // The panel defaults come first so that the row can override them. FlatBottomPanel gives only
    // a vertical frame: it ends with 0, 16, 16, 0 across and 0, 16, 16, 16 down.
    if (panel) t->SetHorizFrame(0, 16, 16, 0), t->SetVertFrame(0, 16, 16, 0);
    if (r.horiz) t->SetHorizFrame(r.horiz->a, r.horiz->b, r.horiz->c, r.horiz->d);
    if (r.vert) t->SetVertFrame(r.vert->a, r.vert->b, r.vert->c, r.vert->d);
    return true;
}

bool BuildVertDivider(const STemplateRow& r, void*& slot) {
    QvVertDividerType* t = nullptr;
    if (!QvVertDivider.CreateType(t, r.szType)) return false;
    slot = t;
    // The only step after creation that can fail; the divider loads no texture and is drawn with
    // the colours below.
    if (!t->LoadSoundTypes(c_szHover, c_szPress, c_szUnpress, c_szMoveSlider)) return false;
    t->SetColours(0x30000000, 0x30FFFFFF, 0x80FFFFFF, 0x30808080);
    // This is half the width: 4 to each side gives a grab area 8 wide.
    t->m_fGrabHalfWidth = 4.0f;
    return true;
}

// Nothing can fail once the Type exists, as static text loads neither texture nor sound here.
bool BuildStaticText(const STemplateRow& r, void*& slot) {
    QvStaticTextType* t = nullptr;
    // The maximum text length is fixed at creation with 64, so it holds for every clone of the
    // template.
    if (!QvStaticText.CreateType(t, r.szType, F::c_iMaxText)) return false;
    slot = t;
    // Needs a font in the row; every StaticText row has one.
    SetTextFont(t, *r.font);
    SetStaticShadow(t);
    return true;
}

bool BuildIconText(const STemplateRow& r, void*& slot) {
    QvIconTextType* t = nullptr;
    if (!QvIconText.CreateType(t, r.szType, F::c_iMaxText)) return false;
    slot = t;
    // Needs the icon pair in the row, as there is no fallback here, unlike in the button recipe.
    t->m_fIconGap = r.icon->a, t->m_fIconYOffset = r.icon->b;
    // The text's look lives in a Type nested in the icon text Type. It is reached through the
    // outer one, and this code releases only the outer one.
    SetTextFont(t->m_pTextType, *r.font);
    SetStaticShadow(t->m_pTextType);
    return true;
}

// Serves both button recipes. The flag changes just the fallbacks for icon and font, so a row that
// sets both comes out the same under either recipe.
bool BuildTextButton(const STemplateRow& r, void*& slot, bool menuBar) {
    QvTextButtonType* t = nullptr;
    if (!QvTextButton.CreateType(t, "TextButton", F::c_iMaxText)) return false;
    slot = t;
    const auto& x = r.aszTextures;
    // Five states; the sixth entry of the row is not used by buttons.
    if (!t->LoadTextureTypes(x[0], x[1], x[2], x[3], x[4])) return false;
    // No sound is given for the third slot, so unlike check boxes these buttons get no release
    // sound.
    if (!t->LoadSoundTypes(c_szHover, c_szPress, nullptr)) return false;
    // Rows for rounded buttons leave the frame out and get borders of 16. The pointed ones and the
    // tabs bring their own, because their ends are wider.
    const SFrame h = r.horiz.value_or(SFrame{0, 16, 16, 0});
    t->SetHorizFrame(h.a, h.b, h.c, h.d);
    // There is no fallback: without a row value the Type's own vertical frame stays. Among the
    // buttons only LargeGreenTextButton sets one.
    if (r.vert) t->SetVertFrame(r.vert->a, r.vert->b, r.vert->c, r.vert->d);
    // A margin may be negative: the page button pointing right uses -4 and 12, which shifts its
    // text area towards the flat side.
    const SMargins m = r.margins.value_or(SMargins{8, 8, 0, 0});
    t->SetTextMargins(m.left, m.right, m.top, m.bottom);
    const SPair o = r.labelOffset.value_or(SPair{0, -1});
    // The pair is passed twice, for unpressed and pressed, so the label does not move when the
    // button is pressed. By default it sits at -1 in y, on tabs at 1.
    t->SetTextOffsets(o.a, o.b, o.a, o.b);
    // Without an icon pair a menu bar button gets a gap of 4 and a normal one 2, both with a y
    // offset of 1. The page buttons override this with 2 and -2.
    const SPair icon = r.icon.value_or(menuBar ? SPair{4, 1} : SPair{2, 1});
    t->m_pLabelType->m_fIconGap = icon.a, t->m_pLabelType->m_fIconYOffset = icon.b;
    // Two levels down: the button's label is an icon text, and that holds the text Type with the
    // font. The fallback size is 24 in the menu bar and 20 elsewhere; YellowRoundedTextButton sets
    // its own 16 in black.
    SetTextFont(t->m_pLabelType->m_pTextType,
                r.font.value_or(menuBar ? SFont{24, 24, c_uWhite} : SFont{20, 20, c_uWhite}));
    SetStaticShadow(t->m_pLabelType->m_pTextType);
    return true;
}

bool BuildProgressBar(const STemplateRow& r, void*& slot) {
    QvProgressBarType* t = nullptr;
    if (!QvProgressBar.CreateType(t, r.szType)) return false;
    slot = t;
    // Only the first two textures are given, normal and disabled from the edit box skin; the other
    // two stay null.
    if (!t->LoadTextureTypes(r.aszTextures[0], r.aszTextures[1], nullptr, nullptr)) return false;
    t->SetGrooveHorizFrame(0, 12, 12, 0);
    t->SetGrooveVertFrame(0, 12, 12, 0);
    // Keeps the bar 4 away from each side of the groove, inside the groove's 12 wide border.
    t->SetBarMargins(4, 4, 4, 4);
    return true;
}

// Reads five entries, so the pointer must lead to at least that many. Both the six-place and the
// five-place array of a row qualify.
bool SetArrow(QvGraphButtonType* arrow, const char* const* textures) {
    if (!arrow->LoadTextureTypes(textures[0], textures[1], textures[2], textures[3], textures[4])) return false;
    if (!arrow->LoadSoundTypes(c_szHover, c_szPress, nullptr)) return false;
    // The first repeat of a held arrow waits three times as long as the following ones: counted
    // from the press, repeats fall at 24, 32, 40 and so on. This keeps a short click to a single
    // step.
    arrow->m_iFirstRepeatDelay = 24;
    arrow->m_iRepeatInterval = 8;
    return true;
}

// Sets up three nested Types besides the spinner itself: the edit box in the middle and the two
// arrows. They are reached through the spinner Type, and only that one goes into slot.
bool BuildSpinner(const STemplateRow& r, void*& slot) {
    QvHorizSpinnerType* t = nullptr;
    if (!QvHorizSpinner.CreateType(t, "HorizSpinner", F::c_iMaxText)) return false;
    slot = t;
    if (!t->LoadSoundType(c_szMoveSlider)) return false;
    QvEditBoxType* box = t->m_pEditBoxType;
    // The fourth texture is the normal one, not the disabled one that other edit boxes use. An
    // inactive spinner therefore shows it in the grey text and the grey arrows, not in the box.
    if (!box->LoadTextureTypes(c_szEditNormal, c_szEditHovered, c_szEditSelected, c_szEditNormal)) return false;
    box->SetHorizFrameValues(0, 12, 12, 0);
    box->SetVertFrameValues(0, 12, 12, 0);
    box->SetFont(20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    box->SetTextMargins(5, 5, 4, 4);
    SetLabel(box->m_pLabelType, SFont{20, 20, c_uBlue});
    // The first arrow takes the row's main textures and the second its right arrow set. If the
    // first fails, the second is not tried and the spinner counts as not built.
    return SetArrow(t->m_pFirstArrowType, r.aszTextures.data()) &&
           SetArrow(t->m_pSecondArrowType, r.aszRightArrow.data());
}

// The edit box recipe's textures, sounds, frames and label on the edit kinds.
template <class TType>
bool SetEditLook(TType* t) {
    // The template parameter lets the edit box and the rich edit box share this, as both Types
    // offer the same setters and a label Type. Font and text margins are left to the callers
    // because they differ.
    if (!t->LoadTextureTypes(c_szEditNormal, c_szEditHovered, c_szEditSelected, c_szEditDisabled)) return false;
    if (!t->LoadSoundTypes(c_szHover, c_szPress, "UI/TypedChar", "UI/MovedCursor", "UI/AtLimit")) return false;
    t->SetHorizFrameValues(0, 12, 12, 0);
    t->SetVertFrameValues(0, 12, 12, 0);
    SetLabel(t->m_pLabelType, SFont{20, 20, c_uBlue});
    return true;
}

// Takes no row because nothing in it varies: every template of this recipe comes out identical,
// whatever its row says.
bool BuildEditBox(void*& slot) {
    QvEditBoxType* t = nullptr;
    if (!QvEditBox.CreateType(t, "EditBox", F::c_iMaxText)) return false;
    slot = t;
    if (!SetEditLook(t)) return false;
    t->SetFont(20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    t->SetFontShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
    // The same margins as the spinner's inner box, so text sits alike in both.
    t->SetTextMargins(5, 5, 4, 4);
    return true;
}

// The scroll bar recipe on a scroll-bar Type: sounds, control frames and
// insets, no groove textures, the control's four.
bool SetScrollLook(QvVertScrollBarType* t, const std::array<const char*, 6>& control) {
    // The two nulls are the groove's places, so only the control is textured. Of the six entries
    // passed in, the first four are read.
    if (!t->LoadTextureTypes(nullptr, nullptr, control[0], control[1], control[2], control[3])) return false;
    if (!t->LoadSoundTypes(c_szHover, c_szPress, c_szUnpress, c_szMoveSlider)) return false;
    t->SetControlHorizFrameValues(0, 10, 10, 0);
    t->SetControlVertFrameValues(0, 10, 10, 0);
    // Insets of 5 on the first two sides and none on the others.
    t->SetInsets(5, 5, 0, 0);
    return true;
}

// The row's textures do not go on the box itself, which has the common edit look, but on the
// scroll bar nested in it.
bool BuildRichEditBox(const STemplateRow& r, void*& slot) {
    QvRichEditBoxType* t = nullptr;
    if (!QvRichEditBox.CreateType(t, r.szType, F::c_iMaxText)) return false;
    slot = t;
    if (!SetEditLook(t)) return false;
    // Larger than the plain edit box's 5, 5, 4, 4; SetEditLook sets no margins, so they have to be
    // set here.
    t->SetTextMargins(7, 7, 6, 6);
    // This kind's SetFont takes three sizes before the colours, where the edit box's takes two;
    // the calls cannot be copied from one to the other.
    t->SetFont(20, 20, 20, c_uWhite, c_uWhite, c_uWhite, c_uGrey);
    // Gives the inner bar the same look as a free-standing scroll bar template with these
    // textures, GreenVertScrollBar in this case.
    return SetScrollLook(t->m_pScrollBarType, r.aszTextures);
}

// Shares the edit box skin and frames, but has neither sounds nor a label to set up.
bool BuildTextBox(const STemplateRow& r, void*& slot) {
    QvTextBoxType* t = nullptr;
    if (!QvTextBox.CreateType(t, "TextBox")) return false;
    slot = t;
    if (!t->LoadTextureTypes(c_szEditNormal, c_szEditHovered, c_szEditSelected, c_szEditDisabled)) return false;
    t->SetHorizFrameValues(0, 12, 12, 0);
    t->SetVertFrameValues(0, 12, 12, 0);
    t->SetFontShadow(1, 1, c_uBlack, c_uBlack, c_uBlack, c_uBlack);
    // Only the colour comes from the row. The size is fixed at 16 and the inactive colour is the
    // grey constant, so changing the numbers in a text box row would not change the text.
    t->SetFont(16, 16, 16, r.font->uColour, r.font->uColour, r.font->uColour, c_uGrey);
    return true;
}

bool BuildScrollBar(const STemplateRow& r, void*& slot) {
    QvVertScrollBarType* t = nullptr;
    if (!QvVertScrollBar.CreateType(t, "VertScrollBar")) return false;
    slot = t;
    // All the work is in the shared helper; its result, false on a failed texture or sound load,
    // is the builder's.
    return SetScrollLook(t, r.aszTextures);
}

template <class TType>
bool SetCheckLook(TType* t, const STemplateRow& r) {
    // Works for check boxes and radio buttons alike, since both take six textures in the same
    // order and have a label Type.
    const auto& x = r.aszTextures;
    if (!t->LoadTextureTypes(x[0], x[1], x[2], x[3], x[4], x[5])) return false;
    // The fallback serves DarkBlueRadioButton, whose row names no font; all the check box rows do.
    SetLabel(t->m_pLabelType, r.font.value_or(SFont{20, 20, c_uBlue}));
    return true;
}

bool BuildCheckBox(const STemplateRow& r, void*& slot) {
    QvCheckBoxType* t = nullptr;
    if (!QvCheckBox.CreateType(t, "CheckBox", F::c_iMaxText)) return false;
    slot = t;
    // Sounds first, then textures: a failed sound load skips the look, and either failure makes
    // Create release the Type.
    return t->LoadSoundTypes(c_szHover, c_szPress, c_szUnpress) && SetCheckLook(t, r);
}

bool BuildRadioButton(const STemplateRow& r, void*& slot) {
    QvRadioButtonType* t = nullptr;
    if (!QvRadioButton.CreateType(t, r.szType, F::c_iMaxText)) return false;
    slot = t;
    // Takes two sounds where the check box takes three: there is none for letting go.
    return t->LoadSoundTypes(c_szHover, c_szPress) && SetCheckLook(t, r);
}

// Both slider rows use the same engine name, textures and margins, so the label font is what tells
// the two templates apart.
bool BuildHorizSlider(const STemplateRow& r, void*& slot) {
    QvHorizSliderType* t = nullptr;
    if (!QvHorizSlider.CreateType(t, r.szType, F::c_iMaxText)) return false;
    slot = t;
    if (!t->LoadSoundTypes(c_szHover, c_szPress, c_szUnpress, c_szMoveSlider)) return false;
    t->SetHorizFrame(0, 10, 10, 0);
    t->SetEndMargins(6, 6);
    // Needs a font in the row, as there is no fallback here.
    SetLabel(t->m_pLabelType, *r.font);
    const auto& x = r.aszTextures;
    // The load comes last and its result is the builder's, so on success everything before it is
    // already in place.
    return t->LoadTextureTypes(x[0], x[1], x[2], x[3], x[4], x[5]);
}

// Returns true only for a Type that is fully set up. On false, slot tells the caller whether there
// is a Type left to release.
bool Build(const STemplateRow& r, void*& slot) {
    switch (r.eRecipe) {
    case ERecipe::DialogBox: return BuildDialogBox(r, slot);
    // Panels and other graphs share a builder; the last argument separates them.
    case ERecipe::Panel: return BuildStaticGraph(r, slot, true);
    case ERecipe::StaticGraph: return BuildStaticGraph(r, slot, false);
    case ERecipe::VertDivider: return BuildVertDivider(r, slot);
    case ERecipe::StaticText: return BuildStaticText(r, slot);
    case ERecipe::IconText: return BuildIconText(r, slot);
    case ERecipe::TextButton: return BuildTextButton(r, slot, false);
    case ERecipe::MenuBarTextButton: return BuildTextButton(r, slot, true);
    case ERecipe::ProgressBar: return BuildProgressBar(r, slot);
    case ERecipe::Spinner: return BuildSpinner(r, slot);
    case ERecipe::EditBox: return BuildEditBox(slot);
    case ERecipe::RichEditBox: return BuildRichEditBox(r, slot);
    case ERecipe::TextBox: return BuildTextBox(r, slot);
    case ERecipe::ScrollBar: return BuildScrollBar(r, slot);
    case ERecipe::CheckBox: return BuildCheckBox(r, slot);
    case ERecipe::RadioButton: return BuildRadioButton(r, slot);
    case ERecipe::HorizSlider: return BuildHorizSlider(r, slot);
    }
    // Reached only for a value without a case above. slot is then untouched, so Create stops
    // without anything to release for this row.
    return false;
}

// Through the kind the recipe makes.
void Release(ERecipe recipe, void* type) {
    // A void* carries no type, so the recipe is what says which Release to call. Each case must
    // name the Type its builder stored; recipes that share a builder share a case.
    switch (recipe) {
    case ERecipe::DialogBox: static_cast<QvDialogBoxType*>(type)->Release(); break;
    case ERecipe::Panel:
    case ERecipe::StaticGraph: static_cast<QvStaticGraphType*>(type)->Release(); break;
    case ERecipe::VertDivider: static_cast<QvVertDividerType*>(type)->Release(); break;
    case ERecipe::StaticText: static_cast<QvStaticTextType*>(type)->Release(); break;
    case ERecipe::IconText: static_cast<QvIconTextType*>(type)->Release(); break;
    case ERecipe::TextButton:
    case ERecipe::MenuBarTextButton: static_cast<QvTextButtonType*>(type)->Release(); break;
    case ERecipe::ProgressBar: static_cast<QvProgressBarType*>(type)->Release(); break;
    case ERecipe::Spinner: static_cast<QvHorizSpinnerType*>(type)->Release(); break;
    case ERecipe::EditBox: static_cast<QvEditBoxType*>(type)->Release(); break;
    case ERecipe::RichEditBox: static_cast<QvRichEditBoxType*>(type)->Release(); break;
    case ERecipe::TextBox: static_cast<QvTextBoxType*>(type)->Release(); break;
    case ERecipe::ScrollBar: static_cast<QvVertScrollBarType*>(type)->Release(); break;
    case ERecipe::CheckBox: static_cast<QvCheckBoxType*>(type)->Release(); break;
    case ERecipe::RadioButton: static_cast<QvRadioButtonType*>(type)->Release(); break;
    case ERecipe::HorizSlider: static_cast<QvHorizSliderType*>(type)->Release(); break;
    }
}

} // namespace

bool CUIComponentFactory::Create() {
    // Empties the slots first. Without this a second call would overwrite the old pointers and
    // nobody could release those Types any more.
    Destroy();
    for (const STemplateRow& r : c_aRows) {
        // Starts at null for each row, so that after a failure a value in it can only be this
        // row's own half-built Type.
        void* built = nullptr;
        if (!Build(r, built)) {
            // A Type made but not set up is no template.
            if (built) Release(r.eRecipe, built);
            // If row 5 fails, templates 0 to 4 are usable and 5 to 57 are null. The caller decides
            // whether to call Destroy.
            return false;
        }
        // Written only after a complete build, so a slot that is not null always holds a finished
        // template.
        m_apTemplates[r.eTemplate] = built;
    }
    return true;
}

// Goes through the table and not just the array, because the row's recipe is needed to release the
// pointer through the right kind.
void CUIComponentFactory::Destroy() {
    for (const STemplateRow& r : c_aRows) {
        // The test covers what a failed Create never reached and what an earlier Destroy already
        // released.
        if (m_apTemplates[r.eTemplate]) Release(r.eRecipe, m_apTemplates[r.eTemplate]);
        m_apTemplates[r.eTemplate] = nullptr;
    }
}

const char* CUIComponentFactory::TemplateName(ETemplate t) {
    // Both ends are tested because an enum with a fixed underlying type can hold any int32_t.
    // c_iNumTemplates itself gives the empty string, so the result is never null.
    return t >= 0 && t < c_iNumTemplates ? c_aRows[t].szName : "";
}
