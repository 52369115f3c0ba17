#pragma once
// One dialog holding a widget of every kind, as the GL test draws it and the
// GUI benchmark times it: a draggable dialog in the front end's dialog frame
// with a static text, a static graph, an icon text, a progress bar, a text
// and a graph button, a check box, a radio button, an edit box, a text box,
// a rich edit box, both scroll bars, both spinners, both sliders and a
// vertical divider, and a tool tip beside it. Every texture is one of the
// game tree's (QvConfig.ApplicationReadPath points at a written tree), so a
// pixel's colour can be named from the generator's inventory.
//
// The places below are the components' own, from the dialog's top left.
#include <cstdint>

struct QvDialogBoxInst;
struct QvStaticTextInst;
struct QvStaticGraphInst;
struct QvIconTextInst;
struct QvProgressBarInst;
struct QvTextButtonInst;
struct QvGraphButtonInst;
struct QvCheckBoxInst;
struct QvRadioButtonInst;
struct QvEditBoxInst;
struct QvTextBoxInst;
struct QvRichEditBoxInst;
struct QvVertScrollBarInst;
struct QvHorizScrollBarInst;
struct QvHorizSpinnerInst;
struct QvVertSpinnerInst;
struct QvHorizSliderInst;
struct QvVertSliderInst;
struct QvVertDividerInst;
struct QvToolTipInst;

namespace GuiGallery {

// The dialog's frame values, (0, 32, 32, 0) across and (0, 64, 32, 0) down.
constexpr float c_fWidth = 720.0f, c_fHeight = 520.0f;
constexpr float c_fBandLeft = 32.0f, c_fBandTop = 64.0f, c_fBandRight = 32.0f, c_fBandBottom = 32.0f;
constexpr float c_fButtonFrame = 16.0f, c_fEditFrame = 12.0f;

// Places of the widgets a script acts on.
struct Rect {
    float x, y, width, height;
};
constexpr Rect c_TextButton = {280, 112, 160, 44};
constexpr Rect c_EditBox = {48, 208, 300, 48};
constexpr float c_fEditFont = 28.0f, c_fEditMarginLeft = 6.0f;
constexpr uint32_t c_uEditText = 0xFFFFE040;
constexpr Rect c_HorizSlider = {48, 444, 300, 24};
constexpr float c_fSliderControlWidth = 16.0f, c_fSliderMargin = 8.0f;
constexpr int32_t c_iSliderPositions = 11;

struct Gallery {
    QvDialogBoxInst* dialog = nullptr;
    QvStaticTextInst* text = nullptr;
    QvStaticGraphInst* graph = nullptr;
    QvIconTextInst* iconText = nullptr;
    QvProgressBarInst* progress = nullptr;
    QvTextButtonInst* textButton = nullptr;
    QvGraphButtonInst* graphButton = nullptr;
    QvCheckBoxInst* checkBox = nullptr;
    QvRadioButtonInst* radioButton = nullptr;
    QvEditBoxInst* editBox = nullptr;
    QvTextBoxInst* textBox = nullptr;
    QvRichEditBoxInst* richEdit = nullptr;
    QvVertScrollBarInst* vertScrollBar = nullptr;
    QvHorizScrollBarInst* horizScrollBar = nullptr;
    QvHorizSpinnerInst* horizSpinner = nullptr;
    QvVertSpinnerInst* vertSpinner = nullptr;
    QvHorizSliderInst* horizSlider = nullptr;
    QvVertSliderInst* vertSlider = nullptr;
    QvVertDividerInst* divider = nullptr;
    QvToolTipInst* tip = nullptr;
};

// The GUI font, the edit boxes' caret and every Type and Inst, the dialog at
// (x, y). False as soon as a part fails (its message posted); Release then
// takes away what was made.
bool Build(Gallery& gallery, float x, float y);
// One frame after QvGUI.BeginFrame and the mouse: the dialog and its
// components, then the tip.
void Update(Gallery& gallery);
void Render(const Gallery& gallery);
// Every kind's Insts and Types, the caret and the GUI font.
void Release(Gallery& gallery);

} // namespace GuiGallery
