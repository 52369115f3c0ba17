/*
 * Runs the lobby: three tab buttons, the panel with four ways to start a game, and the calls
 * passed on to the two game lists. Showing, hiding, animating and widget updates reach all three
 * tabs whichever is selected, while input, tooltips and drawing go to the selected one. The tab
 * buttons have no parent panel and take their position and alpha from the current game list's
 * transition, which also gates the timed list refresh. Process relies on the transitions moved by
 * Animate and on the button states set by UpdateWidgets.
 */
#include "FrontEnd/Lobby/LobbyScreen.h"

#include <algorithm>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Lobby/GameListLogic.h"
#include "FrontEnd/Lobby/LobbyGameList.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "Team/DefaultTeamNames.h"
#include "Team/Team.h"

CLobbyScreen LobbyScreen;
CLobbyScreen_Play LobbyScreen_Play;

namespace {

namespace SC = ScreenContract;

// White with the given alpha. The clamp must come before the cast and shift: a negative float has
// no defined conversion to uint32_t, and 256 shifted by 24 bits would wrap to fully transparent.
// Fractions are dropped, so 127.5 gives 0x7FFFFFFF.
uint32_t AlphaColour(float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; }

void SetLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text);
}

bool HasSession() {
    // An unfilled hook counts as having a session, so the play tab still works when nothing
    // supplies an id. Once the hook is filled, -1 means no session.
    return UserInterfaceNeighbours.SessionId.IsFilled() ? UserInterfaceNeighbours.SessionId() != -1 : true;
}

// Fires is asked last, so a missing, hidden or disabled button is never polled for a press.
bool Pressed(const QvTextButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }

// Null stands for the play tab, or for any index that is not a list tab. Callers use it to choose
// between a list and LobbyScreen_Play.
CLobbyGameList* ListOfTab(int32_t tab) {
    if (tab == CLobbyScreen::eTab_CurrentGames) return &LobbyScreen_CurrentGameList;
    if (tab == CLobbyScreen::eTab_SpectateGames) return &LobbyScreen_SpectateGameList;
    return nullptr;
}

// Every role of the three tabs, in tab order.
template <class F>
void EachTab(F f) {
    // The calls are resolved by name for each object's own type, so a method used through here
    // must exist in both CLobbyScreen_Play and CLobbyGameList.
    f(LobbyScreen_Play);
    f(LobbyScreen_CurrentGameList);
    f(LobbyScreen_SpectateGameList);
}

} // namespace

// ---------------------------------------------------------------- parent

bool CLobbyScreen::Create() {
    // Only the tab buttons are made here. Create and Destroy are not passed on to the three
    // panels, which have their own.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!UIComponentFactory.CreateDarkBlueTabMenuButton(nullptr, c_fHiddenX + c_afTabOffsets[i], c_fTabY, c_fTabW,
                                                            m_apTabs[i]))
            return false;
    // Replaces the default of 18 rows that both lists start with.
    LobbyScreen_CurrentGameList.m_iVisibleRows = c_iVisibleRows;
    LobbyScreen_SpectateGameList.m_iVisibleRows = c_iVisibleRows;
    return true;
}

void CLobbyScreen::Destroy() {
    // The loop variable is a reference to the array slot, so the null is stored in m_apTabs itself
    // and a second Destroy finds nothing to release.
    for (QvTextButtonInst*& b : m_apTabs) {
        if (b) b->Release();
        b = nullptr;
    }
}

void CLobbyScreen::FadeIn() {
    EachTab([](auto& t) { t.FadeIn(); });
}

void CLobbyScreen::Show() {
    EachTab([](auto& t) { t.Show(); });
    // Zero makes the first acting frame in Process refresh the list at once instead of after a
    // full interval.
    m_iRefreshCountdown = 0;
}

void CLobbyScreen::Hide() {
    EachTab([](auto& t) { t.Hide(); });
}
void CLobbyScreen::Deactivate() {
    EachTab([](auto& t) { t.Deactivate(); });
}
void CLobbyScreen::Reactivate() {
    EachTab([](auto& t) { t.Reactivate(); });
}

void CLobbyScreen::Localise() {
    SetLabel(m_apTabs[eTab_Play], MainFastFindString(u"LSTBPL"));
    const char16_t* tips[c_iNumTabs] = {u"LSTTCJNG", u"LSTTSCGL", u"LSTTSSGL"};
    for (int32_t i = 0; i < c_iNumTabs; ++i) m_apszTabTips[i] = MainFastFindString(tips[i]);
    // The counts are part of the labels, so a language change has to rebuild them from the rows
    // listed now.
    SetTabCount(eTab_CurrentGames, MainFastFindString(u"LSSTCG"), LobbyScreen_CurrentGameList.ListedCount());
    SetTabCount(eTab_SpectateGames, MainFastFindString(u"LSSTSG"), LobbyScreen_SpectateGameList.ListedCount());
}

void CLobbyScreen::SetTabCount(int32_t tab, const char16_t* title, int32_t count) {
    if (tab < 0 || tab >= c_iNumTabs || !m_apTabs[tab]) return;
    const std::string n = std::to_string(count);
    // The digits are plain ASCII, so widening them one char at a time is enough. A null title
    // leaves just the spaces and the number; a title "Games" with 12 rows gives "Games   12".
    const std::u16string label = std::u16string(title ? title : u"") + u"   " + std::u16string(n.begin(), n.end());
    SetLabel(m_apTabs[tab], label.c_str());
}

void CLobbyScreen::Animate() {
    EachTab([](auto& t) { t.Animate(); });
}

void CLobbyScreen::Process() {
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Play) return;
    // The selection changes before the dispatch below, so a newly picked tab is processed in the
    // same frame. If several buttons fire together, the highest index wins.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (Pressed(m_apTabs[i])) m_iSelectedTab = i;
    if (CLobbyGameList* list = ListOfTab(m_iSelectedTab))
        list->Process();
    else
        LobbyScreen_Play.Process();
    const QvGUITransition& panel = LobbyScreen_CurrentGameList.m_Transition;
    // The countdown stands still before a game, while the panel is too faint to act and while the
    // general dialog is up. It does not depend on the selected tab, so the tab counts can stay
    // current from the play tab too.
    if (!ScreenManager.m_bPreGame && panel.m_fAlpha >= SC::c_fActingAlpha &&
        !UserInterfaceNeighbours.IsGeneralDialogShown()) {
        // After Show the counter goes from 0 to -1 and a refresh is queued immediately. It then
        // restarts at 750 and reaches 0 on the 750th acting frame, which queues the next one.
        if (--m_iRefreshCountdown < 1) {
            ServerOperation.QueueRefreshingCurrentGameList();
            m_iRefreshCountdown = CLobbyGameList::c_iRefreshFrames;
        }
    }
}

void CLobbyScreen::UpdateToolTips() {
    if (CLobbyGameList* list = ListOfTab(m_iSelectedTab))
        list->UpdateToolTips();
    else
        LobbyScreen_Play.UpdateToolTips();
    if (!LobbyScreen_CurrentGameList.CanAct()) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iSelectedTab && m_apTabs[i] && m_apTabs[i]->IsMouseOver)
            SC::SetToolTip(m_apTabs[i], m_apszTabTips[i]);
}

void CLobbyScreen::UpdateWidgets() {
    EachTab([](auto& t) { t.UpdateWidgets(); });
    const QvGUITransition& panel = LobbyScreen_CurrentGameList.m_Transition;
    const bool active = ScreenManager.m_bNoModalDialog && ScreenManager.m_iOverlay == CScreenManager::eOverlay_None &&
                        panel.m_fAlpha >= SC::c_fActingAlpha;
    // Hidden is the left end of the slide. The one unit of slack keeps a panel that is resting
    // there, or nearly so, from counting as shown.
    const bool shown = panel.m_fX > c_fHiddenX + 1.0f;
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        QvTextButtonInst* b = m_apTabs[i];
        if (!b) continue;
        b->m_Position = {panel.m_fX + c_afTabOffsets[i], c_fTabY};
        b->m_uColour = AlphaColour(panel.m_fAlpha);
        b->IsVisible = shown;
        b->IsActive = active;
        // A button loses its selected state while the lobby cannot act, for instance under a modal
        // dialog or an overlay.
        b->IsSelected = b->IsSelected && active;
        // Runs last so that the button updates with this frame's position, colour and flags.
        b->Update();
    }
}

void CLobbyScreen::Render() {
    if (CLobbyGameList* list = ListOfTab(m_iSelectedTab))
        list->Render();
    else
        LobbyScreen_Play.Render();
    if (LobbyScreen_CurrentGameList.m_Transition.m_fX <= c_fHiddenX + 1.0f) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iSelectedTab && m_apTabs[i]) m_apTabs[i]->Render();
    // The selected tab is drawn after the others and after its panel, so it lies on top where they
    // overlap.
    if (m_apTabs[m_iSelectedTab]) m_apTabs[m_iSelectedTab]->Render();
}

// ---------------------------------------------------------------- play tab

bool CLobbyScreen_Play::CanAct() const {
    // Process, UpdateToolTips and UpdateWidgets all depend on this. The selected tab is part of
    // the test because the three panels slide in together, so being on screen does not mean being
    // the tab in front.
    return HasSession() && SC::CanAct(m_Transition, CLobbyScreen::c_fHiddenX + 1.0f) &&
           LobbyScreen.m_iSelectedTab == CLobbyScreen::eTab_Play;
}

// A negative id means that the user has no team.
bool CLobbyScreen_Play::UserHasTeam() { return TeamManager.GetTeamID(false) >= 0; }

bool CLobbyScreen_Play::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The panel comes first because the pictures and buttons below are attached to it.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pPanel, CLobbyScreen::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              -1, nullptr))
        return false;
    static const char* const c_aszNames[c_iNumGames] = {"RandomMatch", "PracticeGame", "CustomGame", "TeamGame"};
    static const int32_t c_aiIcons[c_iNumGames] = {62, 10, 85, 69};
    for (int32_t i = 0; i < c_iNumGames; ++i) {
        // One name serves as type name, instance name and file name, so the first picture loads
        // "UI/Pictorial/RandomMatch". The names, icons and columns share the button index and must
        // keep the same order.
        const std::string texture = std::string("UI/Pictorial/") + c_aszNames[i];
        if (!QvStaticGraph.CreateType(m_apPictureTypes[i], c_aszNames[i]) ||
            !m_apPictureTypes[i]->LoadTextureTypes(texture.c_str(), texture.c_str()) ||
            !m_apPictureTypes[i]->CreateInst(m_apPictures[i], c_aszNames[i]))
            return false;
        m_apPictures[i]->SetRect(c_afColumnX[i], c_fPictureY, c_fPictureW, c_fPictureH);
        if (!m_pPanel->AddComponentInst(QvComponentKind_StaticGraph, m_apPictures[i])) return false;
        if (!f.CreateGreenRoundedTextButton(m_pPanel, c_afColumnX[i], c_fButtonY, c_fPictureW, c_aiIcons[i],
                                            m_apButtons[i]))
            return false;
    }
    m_Transition.Set(CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255);
    return true;
}

void CLobbyScreen_Play::Destroy() {
    for (QvTextButtonInst*& b : m_apButtons) {
        if (b) b->Release();
        b = nullptr;
    }
    // Picture instances are released before the types they were made from, and the panel that held
    // them goes last.
    for (QvStaticGraphInst*& g : m_apPictures) {
        if (g) g->Release();
        g = nullptr;
    }
    for (QvStaticGraphType*& t : m_apPictureTypes) {
        if (t) t->Release();
        t = nullptr;
    }
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CLobbyScreen_Play::FadeIn() { m_Transition.Set(CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255); }

void CLobbyScreen_Play::Show() {
    // The parent's Show reaches this tab whichever one is selected, so opening the lobby at all
    // clears the new player flag.
    UserInterfaceSettings.m_bIsNewPlayer = false;
    m_Transition.Start(0, SC::c_iSteps, SC::c_fShownX, SC::c_fScreenY, 255);
}

void CLobbyScreen_Play::Hide() { m_Transition.Start(0, SC::c_iSteps, CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255); }
void CLobbyScreen_Play::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CLobbyScreen_Play::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CLobbyScreen_Play::Localise() {
    const char16_t* labels[c_iNumGames] = {u"LSTBRM", u"LSTBPG", u"LSTBCG", u"LSTBTG"};
    for (int32_t i = 0; i < c_iNumGames; ++i) SetLabel(m_apButtons[i], MainFastFindString(labels[i]));
    // Stored by index, so the keys must follow the order of EText.
    const char16_t* keys[c_iNumTexts] = {u"LSTTCRM", u"LSTTCPG", u"LSTTCCG", u"LSTTCTG",
                                         u"LSTTDTG", u"TGABTGA", u"TGABCCT"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

void CLobbyScreen_Play::Animate() {
    m_Transition.Update();
    if (!m_pPanel) return;
    m_pPanel->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pPanel->BaseCol = AlphaColour(m_Transition.m_fAlpha);
}

void CLobbyScreen_Play::CreatePracticeGame() {
    // Names, kits and rules are set locally before the game is queued, and the option flags are
    // built from GameRules as changed here. The 8 and 5.0f in the queued call repeat the values
    // just stored, so change both places together.
    Team.SetName(CTeam::eHome, DefaultTeamNames.Name(DefaultTeamNames.HomeNameIndex()));
    Team.SetName(CTeam::eAway, DefaultTeamNames.Name(DefaultTeamNames.AwayNameIndex()));
    Team.ApplyMatchKits();
    GameRules.MP = 8;
    GameRules.GDM = 5.0f;
    GameRules.IB = 1;
    ServerOperation.QueueCreating(LogIn.GetUserName(), ApplicationSettings.m_szPracticeGamePassword, -1, 8, 5.0f,
                                  GameListLogic::MakeGameOptionFlags(GameRules, true, false, true), 0, 0);
    // Optional hook, called once the names and kits above are in place.
    if (UserInterfaceNeighbours.GenerateShirtButtonTextures.IsFilled())
        UserInterfaceNeighbours.GenerateShirtButtonTextures();
}

void CLobbyScreen_Play::Process() {
    if (!m_pPanel || !CanAct()) return;
    constexpr const char* c_szObject = "LobbyScreen_Play";
    if (Pressed(m_apButtons[eGame_Random])) {
        SC::ReportButtonPress(c_szObject, "Random Match");
        ServerOperation.QueueAddingPlayerToRandomMatch(0);
    }
    if (Pressed(m_apButtons[eGame_Practice])) {
        SC::ReportButtonPress(c_szObject, "Practice Game");
        CreatePracticeGame();
    }
    if (Pressed(m_apButtons[eGame_Custom])) {
        SC::ReportButtonPress(c_szObject, "Custom Game");
        ScreenManager.ShowNewGameOverlay();
    }
    if (Pressed(m_apButtons[eGame_Team])) {
        SC::ReportButtonPress(c_szObject, "Team Game");
        // UpdateWidgets disables this button for a user without a team, and Pressed ignores a
        // disabled button. The warning therefore covers a team that went away after the button
        // state was last set.
        if (!UserHasTeam())
            GeneralDialog.QueueWarning(m_apszTexts[eText_NoTeamTitle], m_apszTexts[eText_NoTeamText]);
        else
            ScreenManager.ShowTeamGameOverlay();
    }
}

void CLobbyScreen_Play::UpdateToolTips() {
    if (!m_pPanel || !CanAct()) return;
    const EText tips[c_iNumGames] = {eText_RandomTip, eText_PracticeTip, eText_CustomTip, eText_TeamTip};
    for (int32_t i = 0; i < c_iNumGames; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (!b || !b->IsVisible) continue;
        if (b->IsMouseOver) SC::SetToolTip(b, m_apszTexts[tips[i]]);
    }
    // A disabled button keeps no mouse-over of its own: its place is tested.
    QvTextButtonInst* team = m_apButtons[eGame_Team];
    const QvMouseType* mouse = QvGUI.m_pMouse;
    // The right and bottom edges are excluded: a button at x 100 with width 50 matches 100 up to,
    // but not including, 150.
    if (team && team->IsVisible && !team->IsEnabled && mouse && mouse->m_Position.x >= team->m_ScreenPos.x &&
        mouse->m_Position.x < team->m_ScreenPos.x + team->m_Size.x && mouse->m_Position.y >= team->m_ScreenPos.y &&
        mouse->m_Position.y < team->m_ScreenPos.y + team->m_Size.y)
        SC::SetToolTip(team, m_apszTexts[eText_TeamDisabledTip]);
}

void CLobbyScreen_Play::UpdateWidgets() {
    // Off screen, the widgets keep their last state, including whether the team button is enabled.
    if (!m_pPanel || !SC::IsOnScreen(m_Transition, CLobbyScreen::c_fHiddenX)) return;
    m_pPanel->IsActive = CanAct() && SC::IsScreenPanelActive(CScreenManager::eScreen_Play);
    // Checked again on each update while on screen, so joining or leaving a team shows without
    // reopening the lobby. It is set before the panel updates.
    m_apButtons[eGame_Team]->IsEnabled = UserHasTeam();
    m_pPanel->Update();
}

void CLobbyScreen_Play::Render() {
    if (!m_pPanel || m_Transition.m_fX <= CLobbyScreen::c_fHiddenX + 1.0f) return;
    m_pPanel->Render();
}
