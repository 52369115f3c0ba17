// The GUI kinds' Type and Inst files (the input's first byte picks the form
// and the file: pointer and caret Types, static graph, progress bar, static
// text and icon text Types and Insts, and with its top bit set those of the
// input widgets and the containers), then what a widget's owner does with
// what loaded: an update inside a dialog and a draw, texts through the GUI's
// glyph font.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvDropDownMenu.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvFileSelect.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvGroupBox.h"
#include "QvSystem/QvGUI/QvHorizScrollBar.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvInfoBox.h"
#include "QvSystem/QvGUI/QvListMenu.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTabMenu.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvToolTip.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvGUI/QvVertSlider.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

void Input(char (QvConfigSystem::*dir)[128], const char (&ext)[16], const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", ext), data, size);
}

template <class TInst>
void Use(TInst* inst) {
    if (!inst) return;
    QvGUI.DialogPos = {3.5f, -2.0f};
    QvGUI.DialogBaseCol = 0x80FFFFFF;
    inst->Update();
    QvGUI.ResetDialogState();
    inst->Render();
}

// A Type from the input, or a plain one for the Inst files; then an Inst of
// it, from the input when asked.
template <class TSystem, class TType, class TInst, class... TArgs>
void Widget(TSystem& system, bool typeFromInput, bool instFromInput, TArgs... createArgs) {
    TType* type = nullptr;
    const bool haveType =
        typeFromInput ? system.LoadType(type, "Fuzz") : system.CreateType(type, "Fuzz", createArgs...);
    if (haveType && type) {
        TInst* inst = nullptr;
        if (instFromInput ? type->LoadInst(inst, "Fuzz") : type->CreateInst(inst, "Fuzz")) Use(inst);
    }
    system.ReleaseAllInsts();
    system.ReleaseAllTypes();
}

// The input widgets' Type or Inst file, by the kind's own directories.
template <class TSystem, class TType, class TInst, class... TArgs>
void InputWidget(TSystem& system, bool inst, const uint8_t* data, size_t size, TArgs... createArgs) {
    if (inst)
        Input(TSystem::c_pInstDir, QvConfig.*TSystem::c_pInstExt, data, size);
    else
        Input(TSystem::c_pTypeDir, QvConfig.*TSystem::c_pTypeExt, data, size);
    Widget<TSystem, TType, TInst>(system, !inst, inst, createArgs...);
}

// The top-bit kinds in the order of their picks; a new kind goes at the end,
// so that the seeds keep theirs.
using InputKindFn = void (*)(bool inst, const uint8_t* data, size_t size);
#define ZENTRO_GUI_KIND(Kind, ...)                                                                                     \
    [](bool inst, const uint8_t* data, size_t size) {                                                                  \
        InputWidget<Kind##System, Kind##Type, Kind##Inst>(Kind, inst, data, size __VA_OPT__(, ) __VA_ARGS__);          \
    }
constexpr InputKindFn c_InputKinds[] = {
    ZENTRO_GUI_KIND(QvGraphButton),      ZENTRO_GUI_KIND(QvTextButton, 64),  ZENTRO_GUI_KIND(QvCheckBox, 64),
    ZENTRO_GUI_KIND(QvRadioButton, 64),  ZENTRO_GUI_KIND(QvVertScrollBar),   ZENTRO_GUI_KIND(QvHorizScrollBar),
    ZENTRO_GUI_KIND(QvEditBox, 64),      ZENTRO_GUI_KIND(QvTextBox),         ZENTRO_GUI_KIND(QvDialogBox),
    ZENTRO_GUI_KIND(QvDialogSign),       ZENTRO_GUI_KIND(QvTabMenu, 32),     ZENTRO_GUI_KIND(QvGroupBox, 32),
    ZENTRO_GUI_KIND(QvHorizSpinner, 32), ZENTRO_GUI_KIND(QvVertSpinner, 32), ZENTRO_GUI_KIND(QvHorizSlider, 64),
    ZENTRO_GUI_KIND(QvVertSlider, 64),   ZENTRO_GUI_KIND(QvToolTip, 3, 64),  ZENTRO_GUI_KIND(QvVertDivider),
    ZENTRO_GUI_KIND(QvQuickMenu),        ZENTRO_GUI_KIND(QvDropDownMenu),    ZENTRO_GUI_KIND(QvListMenu),
    ZENTRO_GUI_KIND(QvRichEditBox, 64),
    ZENTRO_GUI_KIND(QvAlertBox, 32, 4, 32, 2, 16),
    ZENTRO_GUI_KIND(QvInfoBox, 32, 4, 32),
    ZENTRO_GUI_KIND(QvFileSelect, 64, 32, 32, 16, 16),
};
#undef ZENTRO_GUI_KIND
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    // The widget font once: its glyphs are made as the texts need them.
    static const bool s_bFont = QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144);
    (void)s_bFont;
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    const uint8_t* file = data + 1;
    const size_t bytes = size - 1;
    // The input widgets' and containers' files behind the top bit, two by
    // two (Type, Inst); the other kinds below.
    if (data[0] & 0x80) {
        const int pick = ((data[0] & 0x7F) >> 1) % (2 * (int)std::size(c_InputKinds));
        c_InputKinds[pick >> 1](pick & 1, file, bytes);
    } else {
        switch ((data[0] >> 1) % 10) {
        case 0: {
            Input(&QvConfigSystem::MouseTypeDir, QvConfig.MouseTypeExt, file, bytes);
            QvMouseType* mouse = nullptr;
            if (QvMouse.LoadType(mouse, "Fuzz")) {
                mouse->Update();
                mouse->Render();
            }
            QvMouse.ReleaseAllTypes();
            break;
        }
        case 1: {
            Input(&QvConfigSystem::CursorTypeDir, QvConfig.CursorTypeExt, file, bytes);
            QvCursorType* caret = nullptr;
            if (QvCursor.LoadType(caret, "Fuzz"))
                for (int i = 0; i < 3; ++i) {
                    caret->Update();
                    caret->Render();
                }
            QvCursor.ReleaseAllTypes();
            break;
        }
        case 2:
            Input(&QvConfigSystem::StaticGraphTypeDir, QvConfig.StaticGraphTypeExt, file, bytes);
            Widget<QvStaticGraphSystem, QvStaticGraphType, QvStaticGraphInst>(QvStaticGraph, true, false);
            break;
        case 3:
            Input(&QvConfigSystem::StaticGraphInstDir, QvConfig.StaticGraphInstExt, file, bytes);
            Widget<QvStaticGraphSystem, QvStaticGraphType, QvStaticGraphInst>(QvStaticGraph, false, true);
            break;
        case 4:
            Input(&QvConfigSystem::ProgressBarTypeDir, QvConfig.ProgressBarTypeExt, file, bytes);
            Widget<QvProgressBarSystem, QvProgressBarType, QvProgressBarInst>(QvProgressBar, true, false);
            break;
        case 5:
            Input(&QvConfigSystem::ProgressBarInstDir, QvConfig.ProgressBarInstExt, file, bytes);
            Widget<QvProgressBarSystem, QvProgressBarType, QvProgressBarInst>(QvProgressBar, false, true);
            break;
        case 6:
            Input(&QvConfigSystem::StaticTextTypeDir, QvConfig.StaticTextTypeExt, file, bytes);
            Widget<QvStaticTextSystem, QvStaticTextType, QvStaticTextInst>(QvStaticText, true, false, 64);
            break;
        case 7:
            Input(&QvConfigSystem::StaticTextInstDir, QvConfig.StaticTextInstExt, file, bytes);
            Widget<QvStaticTextSystem, QvStaticTextType, QvStaticTextInst>(QvStaticText, false, true, 64);
            break;
        case 8:
            Input(&QvConfigSystem::IconTextTypeDir, QvConfig.IconTextTypeExt, file, bytes);
            Widget<QvIconTextSystem, QvIconTextType, QvIconTextInst>(QvIconText, true, false, 64);
            break;
        case 9:
            Input(&QvConfigSystem::IconTextInstDir, QvConfig.IconTextInstExt, file, bytes);
            Widget<QvIconTextSystem, QvIconTextType, QvIconTextInst>(QvIconText, false, true, 64);
            break;
        }
    }
    // The windows own dialog boxes, dialog signs and widgets of the kinds below.
    QvAlertBox.ReleaseAllInsts();
    QvAlertBox.ReleaseAllTypes();
    QvInfoBox.ReleaseAllInsts();
    QvInfoBox.ReleaseAllTypes();
    QvFileSelect.ReleaseAllInsts();
    QvFileSelect.ReleaseAllTypes();
    QvDialogBox.ReleaseAllInsts();
    QvDialogBox.ReleaseAllTypes();
    QvDialogSign.ReleaseAllInsts();
    QvDialogSign.ReleaseAllTypes();
    // The spinners own edit boxes and graph buttons, the sliders static texts.
    QvHorizSpinner.ReleaseAllInsts();
    QvHorizSpinner.ReleaseAllTypes();
    QvVertSpinner.ReleaseAllInsts();
    QvVertSpinner.ReleaseAllTypes();
    QvHorizSlider.ReleaseAllInsts();
    QvHorizSlider.ReleaseAllTypes();
    QvVertSlider.ReleaseAllInsts();
    QvVertSlider.ReleaseAllTypes();
    // The scroll bars own graph buttons.
    QvVertScrollBar.ReleaseAllInsts();
    QvVertScrollBar.ReleaseAllTypes();
    QvHorizScrollBar.ReleaseAllInsts();
    QvHorizScrollBar.ReleaseAllTypes();
    QvGraphButton.ReleaseAllInsts();
    QvGraphButton.ReleaseAllTypes();
    QvTextButton.ReleaseAllInsts();
    QvTextButton.ReleaseAllTypes();
    QvCheckBox.ReleaseAllInsts();
    QvCheckBox.ReleaseAllTypes();
    QvRadioButton.ReleaseAllInsts();
    QvRadioButton.ReleaseAllTypes();
    QvEditBox.ReleaseAllInsts();
    QvEditBox.ReleaseAllTypes();
    QvTextBox.ReleaseAllInsts();
    QvTextBox.ReleaseAllTypes();
    // The tool tips own static text Types.
    QvToolTip.ReleaseAllInsts();
    QvToolTip.ReleaseAllTypes();
    QvVertDivider.ReleaseAllInsts();
    QvVertDivider.ReleaseAllTypes();
    // The icon texts own static text Types and static graph Types.
    QvIconText.ReleaseAllInsts();
    QvIconText.ReleaseAllTypes();
    QvStaticText.ReleaseAllInsts();
    QvStaticText.ReleaseAllTypes();
    QvStaticGraph.ReleaseAllInsts();
    QvStaticGraph.ReleaseAllTypes();
    return 0;
}
