/*
 * Runs a keep-or-revert question with a countdown, one step per Process call. Open starts the
 * count; Process then ends it by remembering the current display settings as the new fallback, or
 * by calling Revert, which puts the remembered ones back. The remembered settings live in
 * GeneralDialogNeighbours, so they must still be the old ones while the question is open. Create
 * and Localise come before Open, which hands the cached texts to the alert box.
 */
#include "FrontEnd/Dialogs/ResolutionTestDialog.h"

#include <string>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "Game/Game/FrameTimer.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvWindows/QvWindows.h"

CResolutionTestDialog ResolutionTestDialog;

namespace {
constexpr int32_t c_iSystemIcon = 14, c_iAcceptIcon = 58, c_iCancelIcon = 59, c_iQuestionSign = 1;
constexpr int32_t c_iSeconds = 15;
} // namespace

// Each step needs the one before it: type, instance, then the text inside the instance's dialog. A
// false return leaves what was already built for Destroy.
bool CResolutionTestDialog::Create() {
    if (!QvAlertBox.CreateType(m_pAlertType, "ResolutionTestDialog", 128, 12, 128, 4, 64)) return false;
    if (!ApplyDialogSkin(m_pAlertType, 0xFF000000)) return false;
    if (!m_pAlertType->CreateInst(m_pAlertInst, "ResolutionTestDialog")) return false;
    QvAlertBoxInst* a = m_pAlertInst;
    ApplyDialogInstLook(a);
    GeneralDialogNeighbours.SetStaticGraphIcon(a->m_pHeading->m_pIcon, c_iSystemIcon);
    // Buttons 0 and 1 are used by index below, so fewer than two is a failure.
    if (a->m_iButtonInsts < 2) return false;
    GeneralDialogNeighbours.SetButtonIcon(a->m_ppButtons[0], c_iAcceptIcon);
    a->m_ppButtons[0]->m_iHotKey1 = 13;
    GeneralDialogNeighbours.SetButtonIcon(a->m_ppButtons[1], c_iCancelIcon);
    a->m_ppButtons[1]->m_iHotKey1 = 27;
    return GeneralDialogNeighbours.CreateNormalWhiteStaticText(a->m_pDialog, 144, 116, 208, m_pCountDown) &&
           m_pCountDown;
}

// Releases in the reverse order of Create. Clearing m_bActive also stops Process and Render.
void CResolutionTestDialog::Destroy() {
    if (m_pCountDown) m_pCountDown->Release();
    m_pCountDown = nullptr;
    if (m_pAlertInst) m_pAlertInst->Release();
    m_pAlertInst = nullptr;
    if (m_pAlertType) m_pAlertType->Release();
    m_pAlertType = nullptr;
    m_bActive = false;
}

// Title, message and buttons reach the alert only through Open, whereas the countdown format is
// read again on each Process call.
void CResolutionTestDialog::Localise() {
    m_pTitle = MainFastFindString(u"SRABSRH");
    m_pMessage = MainFastFindString(u"SRABDCM");
    m_pButtons = MainFastFindString(u"UIABYNB");
    m_pCountDownFormat = MainFastFindString(u"SRABRM");
}

void CResolutionTestDialog::Relayout() { RelayoutDialogLines(m_pAlertInst); }

void CResolutionTestDialog::Open() {
    if (m_pAlertInst)
        m_pAlertInst->Open(m_pTitle ? m_pTitle : u"", c_iQuestionSign, m_pMessage ? m_pMessage : u"",
                           m_pButtons ? m_pButtons : u"");
    m_bActive = true;
    // The time limit is counted in frames: at 50 frames per second it is 15 * 50 = 750.
    m_iFramesLeft = c_iSeconds * CFrameTimer::FramesPerSecond();
    GeneralDialogNeighbours.PlayGeneralMessageSound();
}

void CResolutionTestDialog::Process() {
    if (!m_bActive || !m_pAlertInst) return;
    m_pAlertInst->Update();
    const int32_t result = m_pAlertInst->m_iResult;
    // Keeping the mode changes nothing on screen; it only makes the current settings the ones a
    // later Revert returns to. A result of -1 counts as keeping, like 0.
    if (result == -1 || result == 0) {
        m_bActive = false;
        GeneralDialogNeighbours.RememberDisplaySettings(FsSystem.m_bFullScreen, FsSystem.m_bAntiAliasing,
                                                        FsSystem.m_iDisplayModeIndex);
        return;
    }
    if (result == 1) {
        Revert();
        return;
    }
    const int32_t fps = CFrameTimer::FramesPerSecond();
    if (m_pCountDown) {
        // Whole seconds rounded down plus one, so the last second reads 1 and not 0: at 50 frames
        // per second, 749 left gives 14 + 1 = 15 and 49 gives 0 + 1 = 1. The fallback of 50 avoids
        // dividing by zero.
        const std::u16string text =
            FormatLocalisedText(u"SRABRM", m_pCountDownFormat, "d", {m_iFramesLeft / (fps > 0 ? fps : 50) + 1});
        m_pCountDown->SetText(text.c_str());
    }
    // The count waits while the window is in the background.
    const Platform::WindowHandle focus = Platform::GetFocus();
    // The decrement comes last in the condition, so it only happens when the main window has the
    // focus. The buttons are handled above, whatever the focus.
    if (focus && focus == QvWindows.m_hMainWindow && --m_iFramesLeft < 1) Revert();
}

void CResolutionTestDialog::Render() {
    // The countdown text was created inside the alert's dialog and gets no render call of its own
    // here.
    if (m_bActive && m_pAlertInst) m_pAlertInst->Render();
}

void CResolutionTestDialog::Revert() {
    m_bActive = false;
    // Start from the current settings, so a value the next call does not write stays as it is.
    bool fullScreen = FsSystem.m_bFullScreen, antiAliasing = FsSystem.m_bAntiAliasing;
    int32_t mode = FsSystem.m_iDisplayModeIndex;
    GeneralDialogNeighbours.RememberedDisplaySettings(fullScreen, antiAliasing, mode);
    FsSystem.m_bFullScreen = fullScreen;
    FsSystem.m_bAntiAliasing = antiAliasing;
    FsSystem.m_iDisplayModeIndex = mode;
    // Takes no arguments, so the three fields above must be written first. The graphics reset and
    // the window rectangle follow the applied mode.
    FsSystem.ApplyDisplaySettings();
    FsSystem.ResetGraphicsForScreenResolution();
    QvWindows.ApplyWindowRect();
    GeneralDialogNeighbours.ShowDisplaySettings(fullScreen, antiAliasing, mode);
}
