/*
 * Runs the replay integrity screen: a dialog with a heading and one tab button, around the local
 * files tab that does the listing. Each frame step handles the screen's own widgets and then
 * passes on to the tab. A single transition holds position and opacity; Show and Hide steer it,
 * Animate advances it, and the other steps read it to decide whether to act or draw. With replay
 * integrity disabled, Create builds nothing and the guarded methods return early.
 */
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"

#include <algorithm>

#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CReplayIntegrityScreen ReplayIntegrityScreen;

namespace {
namespace SC = ScreenContract;
constexpr int32_t c_iReplayIcon = 12;
} // namespace

bool CReplayIntegrityScreen::CanAct() const { return IsBuilt() && SC::CanAct(m_Transition, SC::c_fHiddenX); }

bool CReplayIntegrityScreen::IsCurrent() const {
    return ScreenManager.m_iMainScreen == CScreenManager::eScreen_ReplayIntegrity;
}

// An open buddy list window makes the panel inactive even while this screen has it.
bool CReplayIntegrityScreen::IsPanelActive() const {
    return SC::IsScreenPanelActive(CScreenManager::eScreen_ReplayIntegrity) &&
           !ScreenManagerNeighbours.IsBuddyListWindowOpen();
}

// The clamp keeps the value within one byte, since Animate shifts it into the top byte of the
// colour.
int32_t CReplayIntegrityScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

bool CReplayIntegrityScreen::Create() {
    // A disabled feature counts as success, so start-up does not fail over it.
    if (!ReplayIntegrity.IsEnabled()) return true;
    CUIComponentFactory& f = UIComponentFactory;
    // The button is created on the dialog, so the dialog must come first; the first failure ends
    // the chain.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iReplayIcon, &m_pHeading) ||
        !f.CreateDarkBlueTabMenuButton(m_pDialog, 44, 54, 168, m_pLocalFiles))
        return false;
    SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
    return ReplayIntegrityScreen_LocalFiles.Create();
}

void CReplayIntegrityScreen::Destroy() {
    if (!IsBuilt()) return;
    // Teardown runs backwards: the tab, then the button and heading, and the dialog they belong to
    // last. The button and heading are tested singly because Create can fail before both exist.
    ReplayIntegrityScreen_LocalFiles.Destroy();
    if (m_pLocalFiles) m_pLocalFiles->Release();
    m_pLocalFiles = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    m_pDialog->Release();
    m_pDialog = nullptr;
}

void CReplayIntegrityScreen::FadeIn() {
    // Only puts the screen at its hidden place; Show is what brings it in.
    if (IsBuilt()) SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
}

void CReplayIntegrityScreen::Show() {
    if (!IsBuilt()) return;
    m_iTab = 0;
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    ReplayIntegrityScreen_LocalFiles.Show();
}

void CReplayIntegrityScreen::Hide() {
    if (IsBuilt()) SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
}
void CReplayIntegrityScreen::Deactivate() {
    if (IsBuilt()) SC::DeactivateScreen(m_Transition);
}
void CReplayIntegrityScreen::Reactivate() {
    if (IsBuilt()) SC::ReactivateScreen(m_Transition);
}

void CReplayIntegrityScreen::Localise() {
    if (!IsBuilt()) return;
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(u"REPLAY INTEGRITY");
    if (m_pLocalFiles && m_pLocalFiles->m_pLabel && m_pLocalFiles->m_pLabel->m_pText)
        m_pLocalFiles->m_pLabel->m_pText->SetText(u"Local Files");
    ReplayIntegrityScreen_LocalFiles.Localise();
}

void CReplayIntegrityScreen::Animate() {
    if (!IsBuilt()) return;
    // The transition advances first, so the dialog and the tab both take the same frame's
    // position.
    m_Transition.Update();
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    // White with the opacity on top: an alpha of 128 gives 0x80FFFFFF.
    m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    ReplayIntegrityScreen_LocalFiles.Animate(m_Transition);
}

void CReplayIntegrityScreen::Process() {
    if (!CanAct()) return;
    // With one tab the click can only choose index 0, which Show has already set.
    if (m_pLocalFiles->Fires()) m_iTab = 0;
    ReplayIntegrityScreen_LocalFiles.Process();
}

void CReplayIntegrityScreen::UpdateToolTips() {
    if (!CanAct()) return;
    if (m_pLocalFiles->IsMouseOver)
        SC::SetToolTip(m_pLocalFiles, u"Lists replay integrity files|stored on your computer");
    ReplayIntegrityScreen_LocalFiles.UpdateToolTips();
}

void CReplayIntegrityScreen::UpdateWidgets() {
    if (!IsBuilt() || !SC::IsOnScreen(m_Transition, SC::c_fHiddenX)) return;
    // The active and selected states are set before the dialog's Update, so it runs with this
    // frame's values.
    m_pDialog->IsActive = IsPanelActive();
    m_pLocalFiles->IsSelected = m_iTab == 0;
    m_pDialog->Update();
    ReplayIntegrityScreen_LocalFiles.UpdateWidgets();
}

void CReplayIntegrityScreen::Render() {
    if (!IsBuilt() || !SC::IsOnScreen(m_Transition, SC::c_fHiddenX)) return;
    // The dialog is drawn first and the tab's content over it, with the same opacity.
    m_pDialog->Render();
    ReplayIntegrityScreen_LocalFiles.Render(Alpha());
}
