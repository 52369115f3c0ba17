/*
 * Lets the player rebind the twelve controls and set the mouse sensitivities and wheel zoom,
 * working straight on the shared KeyBindings object. A press on a binding button clears that
 * control and starts a frame countdown in Process; StepCapture then listens until a key or mouse
 * button arrives, and BindingLabel turns the same countdown into the button's text. The sliders
 * and the check box flow the other way: Show loads them and UpdateWidgets writes them back
 * whenever it runs, so code that changes those settings elsewhere must change the widgets too.
 */
#include "FrontEnd/Options/OptionsScreen_ControlsSetup.h"

#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvInput/QvInput.h"

COptionsScreen_ControlsSetup OptionsScreen_ControlsSetup;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;
constexpr const char* c_szObject = "OptionsScreen_ControlsSetup";
constexpr float c_fButtonWidth = 180.0f, c_fButtonOffset = 90.0f;
constexpr float c_fSlidersY = 372.0f, c_fRestoreY = 316.0f;

// Indexed by control number, as are the tips below, so the order has to follow the control
// numbering in CKeyBindings. Were c_iNumControls to grow without new entries here, the extra slots
// would be null pointers and still compile.
constexpr const char16_t* c_aszLabelKeys[COptionsScreen_ControlsSetup::c_iNumControls] = {
    u"OSSTMF", u"OSSTMB", u"OSSTSL", u"OSSTSR", u"OSSTA1", u"OSSTA2",
    u"OSSTA3", u"OSSTMT", u"OSSTSP", u"OSSTRP", u"OSSTCT", u"OSSTTCT"};
constexpr const char16_t* c_aszTipKeys[COptionsScreen_ControlsSetup::c_iNumControls] = {
    u"OSTTMF", u"OSTTMB", u"OSTTSL", u"OSTTSR", u"OSTTA1", u"OSTTA2",
    u"OSTTA3", u"OSTTMT", u"OSTTSP", u"OSTTRP", u"OSTTCT", u"OSTTTCT"};

// Controls 0 to 5 fill the left column and the rest the right one. Control 8, for example, lands
// in the right column at row 8 % 6 = 2, so RowY gives the first row plus two steps, less 40.
float ColumnX(int32_t control) { return control < 6 ? OT::c_fLeftColumn : OT::c_fRightColumn; }
float RowY(int32_t control) { return OT::c_fFirstRow + OT::c_fRowStep * (float)(control % 6) - 40.0f; }

// A name table entry only for a code inside it; anything else reads as unbound.
const char16_t* KeyName(uint8_t key) {
    if (key == CKeyBindings::c_ucNone || !QvInput.m_pKeyNames) return nullptr;
    // An empty name counts as no name, so BindingLabel falls through to its next choice instead of
    // showing a blank button.
    return QvInput.m_pKeyNames[key][0] ? QvInput.m_pKeyNames[key] : nullptr;
}
const char16_t* MouseButtonName(uint8_t button) {
    if (button >= QvInputSystem::c_iMouseButtonNames || !QvInput.m_pMouseButtonNames) return nullptr;
    return QvInput.m_pMouseButtonNames[button][0] ? QvInput.m_pMouseButtonNames[button] : nullptr;
}

} // namespace

// Tests keyboard scan codes, not characters. F1 to F10 are the contiguous run 59 to 68 in the
// default branch, while F11 and F12 sit apart at 87 and 88 and need cases of their own.
bool COptionsScreen_ControlsSetup::IsReservedKey(uint32_t scanCode) {
    switch (scanCode) {
    case 1:
    case 15:
    case 28:
    case 156:
    case 56:
    case 184:
    case 219:
    case 220:
    case 221:
    case 183:
    case 87:
    case 88: return true;
    default: return scanCode >= 59 && scanCode <= 68;
    }
}

// Builds the widgets in one short-circuiting chain, so the first failure stops the rest. Nothing
// is released on failure: what was already made stays in the members until Destroy.
bool COptionsScreen_ControlsSetup::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!m_Shell.Create()) return false;
    QvDialogBoxInst* d = m_Shell.m_pDialog;
    bool ok = f.CreateSeparator(d, 30.0f, 300.0f, 913.0f, 2.0f, m_pSeparator) &&
              f.CreateNormalGreenStaticText(d, 40.0f, 30.0f, 400.0f, m_pBindingsHeading) &&
              f.CreateNormalGreenStaticText(d, 40.0f, 330.0f, 300.0f, m_pSensitivityHeading);
    for (int32_t i = 0; ok && i < c_iNumControls; ++i)
        ok = f.CreateNormalWhiteStaticText(d, ColumnX(i) - 100.0f, RowY(i) + 6.0f, 180.0f, m_apControlLabels[i]) &&
             f.CreateDarkBlueRoundedTextButton(d, ColumnX(i) + c_fButtonOffset, RowY(i), c_fButtonWidth, 0,
                                               m_apBindings[i]);
    ok = ok && f.CreateNormalWhiteStaticText(d, 760.0f, c_fSlidersY - 20.0f, 160.0f, m_pWheelText) &&
         f.CreateNormalWhiteStaticText(d, 760.0f, c_fSlidersY, 160.0f, m_pZoomText) &&
         f.CreateDarkBlueCheckBox(d, 900.0f, c_fSlidersY - 10.0f, 0.0f, m_pWheelZoom) &&
         f.CreateDarkBlueHorizSlider(d, 200.0f, c_fSlidersY, OT::c_fLabelWidth, m_pHorizSensitivity) &&
         f.CreateDarkBlueHorizSlider(d, 520.0f, c_fSlidersY, OT::c_fLabelWidth, m_pVertSensitivity) &&
         f.CreateLightOrangeRoundedTextButton(d, 560.0f, c_fRestoreY, 180.0f, 0, m_pBindingsRestore) &&
         f.CreateLightOrangeRoundedTextButton(d, 760.0f, c_fRestoreY, 180.0f, 0, m_pSensitivityRestore);
    if (!ok) return false;
    // 101 positions give the values 0 to 100, the same range Show clamps to.
    m_pHorizSensitivity->m_iCount = m_pVertSensitivity->m_iCount = 101;
    return true;
}

// Frees the widgets before the shell whose dialog they were created in.
void COptionsScreen_ControlsSetup::Destroy() {
    for (QvTextButtonInst*& b : m_apBindings) Free(b);
    for (QvStaticTextInst*& t : m_apControlLabels) Free(t);
    // The list holds addresses of the members, so Free works on the member itself and not on a
    // loop copy.
    for (QvStaticTextInst** t : {&m_pBindingsHeading, &m_pSensitivityHeading, &m_pWheelText, &m_pZoomText}) Free(*t);
    Free(m_pBindingsRestore);
    Free(m_pSensitivityRestore);
    Free(m_pWheelZoom);
    Free(m_pHorizSensitivity);
    Free(m_pVertSensitivity);
    Free(m_pSeparator);
    m_Shell.Destroy();
}

void COptionsScreen_ControlsSetup::Localise() {
    OT::SetStaticText(m_pBindingsHeading, u"OSSTMKB");
    OT::SetStaticText(m_pSensitivityHeading, u"OSSTMS");
    OT::SetStaticText(m_pWheelText, u"OSSTMW");
    OT::SetStaticText(m_pZoomText, u"OSSTCZ");
    OT::SetSliderLabel(m_pHorizSensitivity, u"OSSTPT");
    OT::SetSliderLabel(m_pVertSensitivity, u"OSSTPB");
    OT::SetButtonLabel(m_pBindingsRestore, UICommon.GetText(CUICommon::UITBRD));
    OT::SetButtonLabel(m_pSensitivityRestore, UICommon.GetText(CUICommon::UITBRD));
    for (int32_t i = 0; i < c_iNumControls; ++i) {
        OT::SetStaticText(m_apControlLabels[i], c_aszLabelKeys[i]);
        m_apszControlTips[i] = MainFastFindString(c_aszTipKeys[i]);
    }
    // Listed in ETip order. UpdateToolTips pairs its owners and hover flags with these texts by
    // the same index, so a new tip has to go into all of them at the same place.
    static constexpr const char16_t* c_aszOtherTips[c_iNumTips] = {u"OSTTHMS", u"OSTTVMS", u"OSTTMCZ", u"OSTTRMK",
                                                                   u"OSTTRMS"};
    for (int32_t i = 0; i < c_iNumTips; ++i) m_apszTips[i] = MainFastFindString(c_aszOtherTips[i]);
    m_pszWaiting = MainFastFindString(u"OSTBWFK");
    m_pszUnassigned = MainFastFindString(u"OSTBUNA");
    m_pszReservedTitle = MainFastFindString(u"OSABHKS");
    m_pszReservedText = MainFastFindString(u"OSABMKR");
}

// Loads the widgets from KeyBindings. A stored sensitivity outside the range is corrected by the
// round trip: 130 shows as 100, and the next UpdateWidgets stores 100. The capture state is left
// alone, so a capture under way when the tab was left carries on.
void COptionsScreen_ControlsSetup::Show() {
    if (m_pHorizSensitivity) m_pHorizSensitivity->m_iValue = std::clamp(KeyBindings.m_iHorizMouseSensitivity, 0, 100);
    if (m_pVertSensitivity) m_pVertSensitivity->m_iValue = std::clamp(KeyBindings.m_iVertMouseSensitivity, 0, 100);
    if (m_pWheelZoom) m_pWheelZoom->IsChecked = KeyBindings.m_bIsMouseWheelCameraZoomEnabled;
}

void COptionsScreen_ControlsSetup::Animate() { m_Shell.Animate(OptionsScreen.m_Transition); }

// Ends any capture first; otherwise a control whose default leaves it unbound would still be
// listened for. No widget needs resetting, because UpdateWidgets rebuilds the button texts from
// KeyBindings.
void COptionsScreen_ControlsSetup::RestoreDefaultBindings() {
    m_iCountdown = 0;
    m_iControl = -1;
    KeyBindings.SetDefaultKeys();
    KeyBindings.SetDefaultMouseButtons();
}

// Sets the sliders along with the settings, since UpdateWidgets would otherwise copy the old
// slider values back over the 50s.
void COptionsScreen_ControlsSetup::RestoreDefaultSensitivity() {
    KeyBindings.m_iHorizMouseSensitivity = KeyBindings.m_iVertMouseSensitivity = 50;
    if (m_pHorizSensitivity) m_pHorizSensitivity->m_iValue = 50;
    if (m_pVertSensitivity) m_pVertSensitivity->m_iValue = 50;
}

// Advances the capture by one frame. The countdown is lowered before it is tested, so from 40 the
// tenth call reaches 30 and is the first to listen.
void COptionsScreen_ControlsSetup::StepCapture() {
    if (m_iCountdown <= 0) return;
    const bool valid = m_iControl >= 0 && m_iControl < c_iNumControls;
    // Waiting means the control is still unbound. Once something is bound this turns false, the
    // wrap below no longer applies and the countdown can run to zero. An invalid control number is
    // never looked up and also just runs out.
    const bool waiting = valid && KeyBindings.Key(m_iControl) == CKeyBindings::c_ucNone &&
                         KeyBindings.MouseButton(m_iControl) == CKeyBindings::c_ucNone;
    --m_iCountdown;
    // Wraps 10 to 30 within the same frame, so a waiting capture has no timeout and ends only by a
    // binding or by RestoreDefaultBindings.
    if (waiting && m_iCountdown == c_iWaitLow) m_iCountdown = c_iFirstListened;
    if (waiting && m_iCountdown <= c_iFirstListened) {
        bool bound = false;
        const uint32_t key = QvInput.GetFirstKeyDown();
        // Zero means no key is down, and the upper limit keeps the cast to uint8_t from turning a
        // larger code into a different key.
        if (key != 0 && key < 256) {
            // A refused key starts the countdown over at 40, so nine more frames are ignored
            // before listening resumes. The early return also skips the mouse test for this frame.
            if (IsReservedKey(key)) {
                GeneralDialog.QueueWarning(m_pszReservedTitle, m_pszReservedText);
                QvGUI.LastKey = 0;
                m_iCountdown = c_iCaptureStart;
                return;
            }
            KeyBindings.BindKey(m_iControl, (uint8_t)key);
            bound = true;
        }
        const int32_t button = QvInput.GetFirstMouseButtonDown();
        if (button >= 0 && button < CKeyBindings::c_iNumMouseButtons) {
            KeyBindings.BindMouseButton(m_iControl, (uint8_t)button);
            bound = true;
        }
        if (bound) {
            // The ten frames left to run keep Process from taking a new binding press, as it
            // accepts one only at zero.
            m_iCountdown = c_iWaitLow;
            for (QvTextButtonInst* b : m_apBindings)
                if (b) b->IsSelected = false;
            // Takes the click from the GUI mouse, so that a mouse button just bound does not also
            // act as a press on the tab.
            if (QvGUI.m_pMouse) QvGUI.m_pMouse->ConsumeClick(0);
        }
    }
    if (m_iCountdown <= 0) m_iControl = -1;
}

void COptionsScreen_ControlsSetup::Process() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    // The press and the first step are separate branches, so the countdown starts falling on the
    // following call. While it is not zero, presses on the binding buttons are ignored.
    if (m_iCountdown == 0) {
        for (int32_t i = 0; i < c_iNumControls; ++i) {
            if (!OT::Fired(m_apBindings[i])) continue;
            m_iCountdown = c_iCaptureStart;
            m_iControl = i;
            // Both slots must be emptied, because StepCapture listens only while the control has
            // neither a key nor a mouse button. The old binding is not kept, so the control stays
            // unassigned until a new one arrives.
            KeyBindings.m_aucKeys[i] = CKeyBindings::c_ucNone;
            KeyBindings.m_aucMouseButtons[i] = CKeyBindings::c_ucNone;
            break;
        }
    } else if (ScreenManager.m_bNoModalDialog) {
        StepCapture();
    }
    // Restoring the bindings waits for an answer in the general dialog, which calls
    // RestoreDefaultBindings on Yes; the sensitivities below are reset at once.
    if (OT::Fired(m_pBindingsRestore)) {
        SC::ReportButtonPress(c_szObject, "Mouse/Keyboard Restore Defaults");
        GeneralDialog.QueueRestoreDefaultBindingsQuestion();
    }
    if (OT::Fired(m_pSensitivityRestore)) {
        SC::ReportButtonPress(c_szObject, "Mouse Sensitivity Restore Defaults");
        RestoreDefaultSensitivity();
    }
}

// Never returns null. A mouse button's name takes precedence over a key's, and a missing string
// becomes empty text.
const char16_t* COptionsScreen_ControlsSetup::BindingLabel(int32_t control) const {
    if (control < 0 || control >= c_iNumControls) return u"";
    if (const char16_t* name = MouseButtonName(KeyBindings.MouseButton(control))) return name;
    if (const char16_t* name = KeyName(KeyBindings.Key(control))) return name;
    // In the waiting cycle, values 30 to 21 show blank and 20 to 11 show the text, which makes it
    // blink ten frames on and ten off.
    if (control == m_iControl && m_iCountdown > 0)
        return m_iCountdown > c_iBlankAbove ? u"" : (m_pszWaiting ? m_pszWaiting : u"");
    return m_pszUnassigned ? m_pszUnassigned : u"";
}

// The dialog test stands in for all the widgets; the ones below are used unchecked and so need a
// Create that returned true.
void COptionsScreen_ControlsSetup::UpdateWidgets() {
    if (!m_Shell.m_pDialog) return;
    for (int32_t i = 0; i < c_iNumControls; ++i) OT::SetButtonLabel(m_apBindings[i], BindingLabel(i));
    m_Shell.UpdateActivity(OptionsScreen.m_Transition);
    m_Shell.m_pDialog->Update();
    // Read after the dialog's Update, so a slider moved this frame takes effect this frame.
    KeyBindings.m_iHorizMouseSensitivity = m_pHorizSensitivity->m_iValue;
    KeyBindings.m_iVertMouseSensitivity = m_pVertSensitivity->m_iValue;
    KeyBindings.m_bIsMouseWheelCameraZoomEnabled = m_pWheelZoom->IsChecked;
}

void COptionsScreen_ControlsSetup::UpdateToolTips() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    for (int32_t i = 0; i < c_iNumControls; ++i)
        if (OT::IsOver(m_apBindings[i])) SC::SetToolTip(m_apBindings[i], m_apszControlTips[i]);
    const void* owners[c_iNumTips] = {m_pHorizSensitivity, m_pVertSensitivity, m_pWheelZoom, m_pBindingsRestore,
                                      m_pSensitivityRestore};
    const bool over[c_iNumTips] = {OT::IsOver(m_pHorizSensitivity), OT::IsOver(m_pVertSensitivity),
                                   OT::IsOver(m_pWheelZoom), OT::IsOver(m_pBindingsRestore),
                                   OT::IsOver(m_pSensitivityRestore)};
    for (int32_t i = 0; i < c_iNumTips; ++i)
        if (over[i]) SC::SetToolTip(owners[i], m_apszTips[i]);
}

void COptionsScreen_ControlsSetup::Render() {
    if (!m_Shell.m_pDialog) return;
    m_Shell.m_pDialog->Render();
    const QvVec2 base = m_Shell.m_pDialog->m_Position;
    for (QvHorizSliderInst* s : {m_pHorizSensitivity, m_pVertSensitivity}) {
        // The local string keeps the characters alive for the draw call. The number goes on after
        // the dialog, so it is not covered by it, and is placed 18 above the slider's control
        // position.
        const std::u16string value = FormatLocalisedText(u"%d", u"%d", "d", {s->m_iValue});
        OT::DrawCentredText(value.c_str(), s->m_ControlPos.x + 9.0f, s->m_ControlPos.y - 18.0f, 14.0f);
    }
    (void)base;
}
