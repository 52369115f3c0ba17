/*
 * Asks for a display name in a dialog with one edit box and one button, and passes the text to
 * ServerOperation. Create builds the widgets and Localise fills in their labels and the stored
 * messages, so both must run before Process or UpdateToolTips has anything to work with. Show and
 * Hide only start a fade; Animate carries it onto the dialog, and the visibility of m_Transition
 * gates input, tool tips and drawing. Nothing here closes the overlay after a submit.
 */
#include "FrontEnd/LogIn/ChooseUserNameOverlay.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CChooseUserNameOverlay ChooseUserNameOverlay;

namespace {
namespace SC = ScreenContract;
constexpr float c_fX = 302, c_fY = 302;
} // namespace

bool CChooseUserNameOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The dialog comes first because the button and the edit box are created as its children.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, c_fX, c_fY, 420, 164, 61, &m_pHeading)) return false;
    if (!f.CreateGreenPointedRightTextButton(m_pDialog, 150, 114, 120, 58, m_pSubmit) ||
        !f.CreateLabelledNameEditBox(m_pDialog, 160, 64, 200, 140, m_pName, c_iNameUnits))
        return false;
    m_pSubmit->m_iHotKey1 = 13;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// Each pointer is tested and then nulled, so this also clears up after a Create that failed
// halfway, and a second call does nothing. Children are released before the dialog that holds
// them.
void CChooseUserNameOverlay::Destroy() {
    if (m_pSubmit) m_pSubmit->Release();
    m_pSubmit = nullptr;
    if (m_pName) m_pName->Release();
    m_pName = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

// Jumps straight to alpha 0 at the shown place, whereas Hide gets there through a timed fade.
void CChooseUserNameOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0); }

void CChooseUserNameOverlay::Show() {
    m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 255);
    if (m_pName) {
        m_pName->SetText(u"");
        // Focus is cleared before this box takes it; in the other order the new focus could be
        // wiped again.
        QvEditBox.ClearFocus();
        m_pName->HasFocus = true;
    }
}

void CChooseUserNameOverlay::Hide() {
    if (m_pName) m_pName->HasFocus = false;
    // Fades where it was shown, whatever place the last one was set to.
    m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 0);
}

void CChooseUserNameOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"~CUOSTCU"));
    if (m_pSubmit && m_pSubmit->m_pLabel && m_pSubmit->m_pLabel->m_pText)
        m_pSubmit->m_pLabel->m_pText->SetText(MainFastFindString(u"~CUOTBSU"));
    if (m_pName && m_pName->m_pLabel) m_pName->m_pLabel->SetText(MainFastFindString(u"~CUOSTUN"));
    m_pszTitle = MainFastFindString(u"~CUABCUN");
    m_pszEmptyName = MainFastFindString(u"~CUABEUN");
    m_pszNameTip = MainFastFindString(u"~CUTTUN");
    m_pszSubmitTip = MainFastFindString(u"~CUTTSU");
}

void CChooseUserNameOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    // Alpha goes into the top byte over white, so 128 gives 0x80FFFFFF. The clamp comes before the
    // cast because converting a negative float to an unsigned integer is undefined.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CChooseUserNameOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_ChooseUserName);
    m_pDialog->Update();
}

void CChooseUserNameOverlay::Process() {
    // Fires is asked last, so a hidden overlay never polls its button.
    if (!m_pSubmit || !SC::IsOverlayVisible(m_Transition) || !m_pSubmit->Fires()) return;
    SC::ReportButtonPress("ChooseUserNameOverlay", "Submit");
    if (!m_pName->m_pText || !m_pName->m_pText[0]) {
        GeneralDialog.QueueWarning(m_pszTitle, m_pszEmptyName);
        return;
    }
    char16_t name[c_iNameUnits] = {};
    // A fixed 15 units are copied without stopping at the terminator, so the box's buffer must
    // hold at least that many; the last unit is then set to zero.
    std::copy_n(m_pName->m_pText, c_iNameUnits - 1, name);
    name[c_iNameUnits - 1] = 0;
    ServerOperation.QueueSettingDisplayName(name);
}

void CChooseUserNameOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    if (m_pName && m_pName->IsMouseOver) SC::SetToolTip(m_pName, m_pszNameTip);
    if (m_pSubmit && m_pSubmit->IsMouseOver) SC::SetToolTip(m_pSubmit, m_pszSubmitTip);
}

void CChooseUserNameOverlay::Render() {
    if (m_pDialog && SC::IsOverlayVisible(m_Transition)) m_pDialog->Render();
}
