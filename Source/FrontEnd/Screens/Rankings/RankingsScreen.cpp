/*
 * Runs a two-tab leaderboard screen: it builds the dialog, moves and fades it with one transition,
 * and passes the list work to a player board and a team board. Both boards are created, localised,
 * animated and destroyed together, while m_iTab picks the one that is processed, updated and
 * drawn. Tab presses gathered in UpdateWidgets are consumed by a later Process, which switches tab
 * and queues a request for that board.
 */
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CRankingsScreen RankingsScreen;
SRankingsScreenNeighbours RankingsScreenNeighbours;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;

constexpr int32_t c_iRankIcon = 83, c_iTeamPlayerIcon = 76, c_iTeamIcon = 69;
// Indexed by ETab like the tables below, so their order must match the enum. The buttons are 192
// wide, so the first ends at 44 + 192 = 236, exactly where the second starts.
constexpr float c_afTabX[CRankingsScreen::c_iNumTabs] = {44, 236};
constexpr int32_t c_aiTabIcons[CRankingsScreen::c_iNumTabs] = {c_iTeamPlayerIcon, c_iTeamIcon};
constexpr const char16_t* c_aszTabKeys[CRankingsScreen::c_iNumTabs] = {u"RSSTPRA", u"RSSTTRA"};
constexpr const char16_t* c_aszTabTipKeys[CRankingsScreen::c_iNumTabs] = {u"RSTTSPR", u"RSTTSTR"};
constexpr const char* c_aszTabNames[CRankingsScreen::c_iNumTabs] = {"Player Ranks", "Team Ranks"};

template <class F>
void ForEachBoard(F&& f) {
    f(RankingsScreen_PlayerRanks);
    f(RankingsScreen_TeamRanks);
}

// Only the player request carries a period. Any tab value other than eTab_Players takes the team
// branch.
void QueueBoardSize(int32_t tab) {
    if (tab == CRankingsScreen::eTab_Players)
        ServerOperation.QueueGettingPlayerLeaderboardElements(0, RankingsScreen_PlayerRanks.SelectedPeriod());
    else
        ServerOperation.QueueGettingTeamLeaderboardElements(0, 0);
}
} // namespace

bool CRankingsScreen::IsOnScreen() const { return SC::IsOnScreen(m_Transition, SC::c_fHiddenX); }
bool CRankingsScreen::CanAct() const { return SC::CanAct(m_Transition, SC::c_fHiddenX); }
// Clamping before the cast keeps the result within 0 to 255, so the shift in Animate cannot lose
// high bits.
int32_t CRankingsScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }
bool CRankingsScreen::IsDialogActive() const { return SC::IsScreenPanelActive(CScreenManager::eScreen_Rankings); }

CRankingsBoard& CRankingsScreen::CurrentBoard() {
    if (m_iTab == eTab_Teams) return RankingsScreen_TeamRanks;
    return RankingsScreen_PlayerRanks;
}

bool CRankingsScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iRankIcon, &m_pTitle))
        return false;
    // The dialog must exist by now because each button is created on it. A failure returns at once
    // and leaves the earlier widgets for Destroy to free.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!f.CreateDarkBlueRoundedTextButton(m_pDialog, c_afTabX[i], 54, 192, c_aiTabIcons[i], m_apTabButtons[i]))
            return false;
    for (RankingRows::SPlayerRankRow& r : RankingsScreen_PlayerRanks.m_aRows) RankingRows::ResetRow(r);
    for (RankingRows::STeamRankRow& r : RankingsScreen_TeamRanks.m_aRows) RankingRows::ResetRow(r);
    bool ok = true;
    // The short circuit skips the team board's Create once the player board's has failed.
    ForEachBoard([&](CRankingsBoard& b) { ok = ok && b.Create(); });
    return ok;
}

void CRankingsScreen::Destroy() {
    // Teardown runs opposite to Create: boards first, the dialog that carries the buttons last.
    ForEachBoard([](CRankingsBoard& b) { b.Destroy(); });
    for (QvTextButtonInst*& b : m_apTabButtons) Free(b);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CRankingsScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }

void CRankingsScreen::Show() {
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    RankingsScreen_PlayerRanks.ResetForShow();
    RankingsScreen_TeamRanks.ResetForShow();
    // Queued after the resets, so the player request uses the period they leave selected. The
    // other tab's request waits until its button is pressed.
    QueueBoardSize(m_iTab);
}

void CRankingsScreen::Hide() { SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }
void CRankingsScreen::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CRankingsScreen::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CRankingsScreen::Localise() {
    if (m_pTitle && m_pTitle->m_pText) m_pTitle->m_pText->SetText(MainFastFindString(u"RSSTRA"));
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        UIWidgets::SetButtonLabel(m_apTabButtons[i], c_aszTabKeys[i]);
        m_apszTabTips[i] = MainFastFindString(c_aszTabTipKeys[i]);
    }
    // Set here because this field belongs to the team board alone, and the loop below sees only
    // the shared base class.
    RankingsScreen_TeamRanks.m_pszEloTip = MainFastFindString(u"RATTELO");
    ForEachBoard([](CRankingsBoard& b) { b.Localise(); });
}

void CRankingsScreen::Relayout() {
    ForEachBoard([](CRankingsBoard& b) { b.Relayout(); });
}

void CRankingsScreen::Animate() {
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
        // Alpha fills the top byte over white: 128 gives 0x80FFFFFF.
        m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    }
    ForEachBoard([](CRankingsBoard& b) { b.Animate(); });
}

void CRankingsScreen::Process() {
    if (!m_pDialog || !CanAct()) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        if (!m_Presses.m_abTabs[i]) continue;
        // Cleared so that one press acts once. Pressing the current tab again still queues a new
        // request, and if both flags are set the higher index ends up selected.
        m_Presses.m_abTabs[i] = false;
        SC::ReportButtonPress("RankingsScreen", c_aszTabNames[i]);
        m_iTab = i;
        QueueBoardSize(i);
    }
    // Looked up after the loop, so a newly chosen tab's board is processed in the same call.
    CurrentBoard().Process();
}

void CRankingsScreen::UpdateToolTips() {
    if (!CanAct()) return;
    // The tab already selected shows no tip.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iTab && m_apTabButtons[i] && m_apTabButtons[i]->IsMouseOver)
            SC::SetToolTip(m_apTabButtons[i], m_apszTabTips[i]);
    CurrentBoard().UpdateToolTips();
}

void CRankingsScreen::UpdateWidgets() {
    if (m_pDialog && IsOnScreen()) {
        m_pDialog->IsActive = IsDialogActive();
        CurrentBoard().UpdateWidgets();
        m_Presses.Update(m_pDialog, m_apTabButtons, c_iNumTabs, nullptr);
        QvGUI.ResetDialogState();
    }
    // Outside the condition, so the highlight follows m_iTab even while the screen is hidden.
    m_Presses.ShowSelection(m_apTabButtons, c_iNumTabs, m_iTab, -1, nullptr);
}

void CRankingsScreen::Render() {
    // Tests IsOnScreen where Process tests CanAct, so drawing does not depend on the screen
    // accepting input.
    if (!m_pDialog || !IsOnScreen()) return;
    m_pDialog->Render();
    CurrentBoard().Render();
}
