/*
 * Hosts five option tabs in one dialog. Creation, showing, localising and animating go to all the
 * tabs, while processing, tool tips, widget updates and drawing go to the current one alone.
 * m_iTab is the tab wanted and m_iShownTab the one whose button was last marked: Process changes
 * the first, and UpdateWidgets brings the second into line. Leaving the screen through Hide also
 * saves the settings.
 */
#include "FrontEnd/Options/OptionsScreen.h"

#include <algorithm>

#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Options/OptionsScreen_ControlsSetup.h"
#include "FrontEnd/Options/OptionsScreen_GameOptions.h"
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "FrontEnd/Options/OptionsScreen_UIOptions.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

COptionsScreen OptionsScreen;

namespace {

namespace SC = ScreenContract;
using OptionsTab::Free;

// The buttons stand 176 apart: tab 3 is at 44 + 3 * 176 = 572. This array and the three below are
// indexed by tab, so their order has to match the values that WithCurrentTab switches on.
constexpr float c_afTabX[COptionsScreen::c_iNumTabs] = {44.0f, 220.0f, 396.0f, 572.0f, 748.0f};
constexpr const char16_t* c_aszTabKeys[COptionsScreen::c_iNumTabs] = {u"OSTBSO", u"OSTBCS", u"OSTBQCS", u"OSTBGO",
                                                                      u"OSTBUIO"};
constexpr const char16_t* c_aszTabTipKeys[COptionsScreen::c_iNumTabs] = {u"OSTTSO", u"OSTTCS", u"OSTTQCS", u"OSTTGO",
                                                                         u"OSTTUIO"};
constexpr const char* c_aszTabButtons[COptionsScreen::c_iNumTabs] = {"System Options", "Controls Setup",
                                                                     "QuickChat Setup", "Game Options", "UI Options"};

// The parent's roles reach every tab through these.
template <class F>
void ForEachTab(F&& f) {
    // The callers pass generic lambdas, so the tabs only need methods of the same names. A new tab
    // has to be added here and in WithCurrentTab.
    f(OptionsScreen_SystemOptions);
    f(OptionsScreen_ControlsSetup);
    f(OptionsScreen_QuickChatSetup);
    f(OptionsScreen_GameOptions);
    f(OptionsScreen_UIOptions);
}

template <class F>
void WithCurrentTab(int32_t tab, F&& f) {
    switch (tab) {
    case COptionsScreen::eTab_System: f(OptionsScreen_SystemOptions); break;
    case COptionsScreen::eTab_Controls: f(OptionsScreen_ControlsSetup); break;
    case COptionsScreen::eTab_QuickChat: f(OptionsScreen_QuickChatSetup); break;
    case COptionsScreen::eTab_Game: f(OptionsScreen_GameOptions); break;
    case COptionsScreen::eTab_UI: f(OptionsScreen_UIOptions); break;
    // A value that names no tab calls nothing.
    default: break;
    }
}

} // namespace

bool COptionsScreen::CanAct() const { return OptionsTab::CanAct(m_Transition); }

bool COptionsScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fOptionsHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight, 13,
                                              &m_pTitle))
        return false;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!f.CreateDarkBlueTabMenuButton(m_pDialog, c_afTabX[i], c_fTabY, c_fTabWidth, m_apTabButtons[i]))
            return false;
    bool ok = true;
    // The short circuit means that once one tab fails, the following ones are visited but not
    // created, and the failure is kept in ok.
    ForEachTab([&](auto& tab) { ok = ok && tab.Create(); });
    return ok;
}

void COptionsScreen::Destroy() {
    // Takes things down in the opposite direction to Create: the tabs first, the dialog last.
    ForEachTab([](auto& tab) { tab.Destroy(); });
    for (QvTextButtonInst*& b : m_apTabButtons) Free(b);
    Free(m_pTitle);
    Free(m_pDialog);
}

void COptionsScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fOptionsHiddenX, SC::c_fScreenY); }

void COptionsScreen::Show() {
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    // All tabs are shown, not just the current one, because Process switches tabs by changing
    // m_iTab and makes no Show call.
    ForEachTab([](auto& tab) { tab.Show(); });
}

void COptionsScreen::Hide() {
    SC::HideScreen(m_Transition, SC::c_fOptionsHiddenX, SC::c_fScreenY);
    // Only when the options screen itself is left: by the menu bar, the game
    // menu or the start of a match.
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Options) return;
    // The quick chat texts are stored before the two files are written, so that the writes come
    // after the latest edits. A Hide while another main screen is current returns above and writes
    // nothing.
    OptionsScreen_QuickChatSetup.StoreQuickChatTexts();
    QvConfig.WriteConfigFile("System");
    Settings::WritePlayerFile();
}

void COptionsScreen::Deactivate() { SC::DeactivateScreen(m_Transition); }
void COptionsScreen::Reactivate() { SC::ReactivateScreen(m_Transition); }

void COptionsScreen::Localise() {
    OptionsTab::SetHeading(m_pTitle, u"OSSTOS");
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        OptionsTab::SetButtonLabel(m_apTabButtons[i], MainFastFindString(c_aszTabKeys[i]));
        m_apszTabTips[i] = MainFastFindString(c_aszTabTipKeys[i]);
    }
    ForEachTab([](auto& tab) { tab.Localise(); });
}

void COptionsScreen::Animate() {
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
        m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
    }
    ForEachTab([](auto& tab) { tab.Animate(); });
}

void COptionsScreen::Process() {
    if (!CanAct()) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        // The shown tab's button is held selected by UpdateWidgets, so it is skipped and not taken
        // for a press. If two other buttons fired in one call, the one further right would win.
        if (i == m_iShownTab || i == m_iTab || !OptionsTab::Fired(m_apTabButtons[i])) continue;
        SC::ReportButtonPress("OptionsScreen", c_aszTabButtons[i]);
        m_iTab = i;
    }
    // Uses the new value of m_iTab, so a tab just chosen is processed in the same call.
    WithCurrentTab(m_iTab, [](auto& tab) { tab.Process(); });
}

void COptionsScreen::UpdateToolTips() {
    if (!CanAct()) return;
    // The current tab's button gets no tip, as pressing it would change nothing.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iTab && OptionsTab::IsOver(m_apTabButtons[i])) SC::SetToolTip(m_apTabButtons[i], m_apszTabTips[i]);
    WithCurrentTab(m_iTab, [](auto& tab) { tab.UpdateToolTips(); });
}

void COptionsScreen::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOnScreen(m_Transition, SC::c_fOptionsHiddenX)) return;
    // The alpha test keeps the dialog inactive until the fade has come far enough, even if the
    // panel is otherwise the active one.
    m_pDialog->IsActive =
        SC::IsScreenPanelActive(CScreenManager::eScreen_Options) && m_Transition.m_fAlpha >= SC::c_fActingAlpha;
    WithCurrentTab(m_iTab, [](auto& tab) { tab.UpdateWidgets(); });
    m_pDialog->Update();
    // The current tab's button shows the selected texture; a press on
    // another one stays selected until Process takes it.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (m_apTabButtons[i] && i == m_iShownTab && i != m_iTab) m_apTabButtons[i]->IsSelected = false;
    // m_iTab is used as an index here, so whoever sets it must keep it between 0 and c_iNumTabs -
    // 1. Going from tab 0 to tab 2, the loop clears button 0, this line marks button 2, and
    // m_iShownTab then becomes 2.
    if (m_apTabButtons[m_iTab]) m_apTabButtons[m_iTab]->IsSelected = true;
    m_iShownTab = m_iTab;
}

void COptionsScreen::Render() {
    if (!m_pDialog || !SC::IsOnScreen(m_Transition, SC::c_fOptionsHiddenX)) return;
    // The dialog comes first, so that the current tab is drawn on top of it.
    m_pDialog->Render();
    WithCurrentTab(m_iTab, [](auto& tab) { tab.Render(); });
}
