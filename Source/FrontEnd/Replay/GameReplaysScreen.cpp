/*
 * Holds the frame of the replays screen: the dialog, its heading, the tab button and the
 * transition that moves and fades them. The work of the tab is in GameReplaysScreen_LocalGames, to
 * which nearly every call is passed on, after this screen has checked that it may act or is
 * visible. The tab has no transition of its own and follows this one through Animate.
 */
#include "FrontEnd/Replay/GameReplaysScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CGameReplaysScreen GameReplaysScreen;

namespace {
namespace SC = ScreenContract;
constexpr int32_t c_iReplayIcon = 12;
} // namespace

// Gates input and tool tips; drawing and widget updates use the wider IsOnScreen test instead.
bool CGameReplaysScreen::CanAct() const { return SC::CanAct(m_Transition, SC::c_fHiddenX); }

bool CGameReplaysScreen::IsCurrent() const {
    return ScreenManager.m_iMainScreen == CScreenManager::eScreen_GameReplays;
}

int32_t CGameReplaysScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

// The screen's own dialog comes first and the tab's widgets last. On false, what was made stays in
// the members for Destroy.
bool CGameReplaysScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iReplayIcon, &m_pHeading) ||
        !f.CreateDarkBlueTabMenuButton(m_pDialog, 44, 54, 168, m_pLocalGames))
        return false;
    SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
    return GameReplaysScreen_LocalGames.Create();
}

void CGameReplaysScreen::Destroy() {
    // Released in reverse order of creation, each pointer cleared so that a second call does
    // nothing.
    GameReplaysScreen_LocalGames.Destroy();
    if (m_pLocalGames) m_pLocalGames->Release();
    m_pLocalGames = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

void CGameReplaysScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }

// The tab reads the replay folder anew each time, so files added since the last visit appear.
void CGameReplaysScreen::Show() {
    m_iTab = 0;
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    GameReplaysScreen_LocalGames.Show();
}

void CGameReplaysScreen::Hide() { SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }
void CGameReplaysScreen::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CGameReplaysScreen::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CGameReplaysScreen::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"GRSSTGR"));
    if (m_pLocalGames && m_pLocalGames->m_pLabel && m_pLocalGames->m_pLabel->m_pText)
        m_pLocalGames->m_pLabel->m_pText->SetText(MainFastFindString(u"GRSTBLG"));
    // The column titles and the text for an empty list are kept here but drawn by the tab's
    // Render, which reads them from this object.
    m_pszColumnNumber = MainFastFindString(u"GRSCHFI");
    m_pszColumnName = MainFastFindString(u"GRSCHFN");
    m_pszEmpty = MainFastFindString(u"GRSTNFA");
    m_pszLocalGamesTip = MainFastFindString(u"GRSTTLG");
    m_pszUnusedTip = MainFastFindString(u"GRSTTSG");
    GameReplaysScreen_LocalGames.Localise();
}

void CGameReplaysScreen::Animate() {
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
        // The alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
        m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    }
    // Passed after Update, so that the tab's dialogs take this frame's position and do not trail
    // behind the screen.
    GameReplaysScreen_LocalGames.Animate(m_Transition);
}

void CGameReplaysScreen::Process() {
    if (!m_pDialog || !CanAct()) return;
    if (m_pLocalGames->Fires()) m_iTab = 0;
    GameReplaysScreen_LocalGames.Process();
}

void CGameReplaysScreen::UpdateToolTips() {
    if (!CanAct()) return;
    // The current tab's own button shows no tip.
    if (m_pLocalGames && m_pLocalGames->IsMouseOver && m_iTab != 0) SC::SetToolTip(m_pLocalGames, m_pszLocalGamesTip);
    GameReplaysScreen_LocalGames.UpdateToolTips();
}

void CGameReplaysScreen::UpdateWidgets() {
    // Off the screen the tab's widgets are not updated either, so their state is then that of the
    // last visible frame.
    if (!m_pDialog || !SC::IsOnScreen(m_Transition, SC::c_fHiddenX)) return;
    m_pDialog->IsActive = SC::IsScreenPanelActive(CScreenManager::eScreen_GameReplays);
    // Set before the dialog's Update, so that the button updates with the current selection.
    m_pLocalGames->IsSelected = m_iTab == 0;
    m_pDialog->Update();
    GameReplaysScreen_LocalGames.UpdateWidgets();
}

void CGameReplaysScreen::Render() {
    if (!m_pDialog || !SC::IsOnScreen(m_Transition, SC::c_fHiddenX)) return;
    m_pDialog->Render();
    GameReplaysScreen_LocalGames.Render(Alpha());
}
