/*
 * Shows the listed games as a table and turns clicks into joining or spectating; one class serves
 * both lists, told apart by m_bSpectate. RebuildList filters the network's games into m_aiListed,
 * an array of indexes that the other methods reach by row. The selection is kept as a game id,
 * because rows and indexes change with every refresh, and the selected tab's list publishes it as
 * an index in UserInterface for the join code. Process handles input and must rebuild before rows
 * are used; UpdateWidgets then places the scroll bar and highlights, and Render draws the rows by
 * hand.
 */
#include "FrontEnd/Lobby/LobbyGameList.h"

#include <algorithm>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/CountryFlag.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Lobby/LobbyScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/Inventory/Inventory.h"
#include "Network/LogIn/LogIn.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvInput/QvInput.h"

CLobbyGameList LobbyScreen_CurrentGameList(false);
CLobbyGameList LobbyScreen_SpectateGameList(true);
// One switch for both objects, though only the join list's filter reads it.
bool CLobbyGameList::s_bShowDistantGames = false;

namespace {

namespace SC = ScreenContract;
namespace GL = GameListLogic;

constexpr uint32_t c_uKeyBackspace = 8;
constexpr uint32_t c_uKeyRightControl = 157;
// The top byte is the colour's own alpha; RenderRow scales it by the panel's alpha.
constexpr uint32_t c_uTimeBarColour = 0xA0006000, c_uWaitingBarColour = 0xA0600060;
// A time left of this value or more is shown as a game still waiting to start.
constexpr int32_t c_iNotStartedTimeLeft = 90;
constexpr int32_t c_iMaxPlayersShown = 8;

// Column edges across the rows: type, bots, power-ups, beginners, host,
// game name, players, time left.
constexpr float c_afColumnX[CLobbyGameList::c_iColumns + 1] = {22, 142, 192, 242, 292, 472, 752, 872, 998};
// In the order of the column edges above. There is one edge more than there are columns, so column
// i runs from edge i to edge i + 1; the first is 142 - 22 = 120 wide.
constexpr const char16_t* c_aszHeaderKeys[CLobbyGameList::c_iColumns] = {u"LSSTGT", u"LSSBOTS", u"LSSPU",  u"LSSNEW",
                                                                         u"LSSTHN", u"LSSTGN",  u"LSSTPL", u"LSSTTL"};

// Clamped before the cast, since an out-of-range float has no defined integer value; 300 gives a
// top byte of 255.
uint32_t AlphaColour(float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; }

void SetLabel(QvTextButtonInst* b, const char16_t* key) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(MainFastFindString(key));
}

// While no session entry is filled, a session is assumed, so the lists still work; once it is
// filled, -1 means there is none.
bool HasSession() {
    return UserInterfaceNeighbours.SessionId.IsFilled() ? UserInterfaceNeighbours.SessionId() != -1 : true;
}

void Warn(const char16_t* title, const char16_t* text) { GeneralDialog.QueueWarning(title, text); }

// Copying char by char is enough, as to_string gives only ASCII digits and a minus sign here.
std::u16string Number(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

} // namespace

// The table is shifted by one so that unknown comes first: -1 gives entry 0, 0 gives 1 and 2 gives
// 3. A value outside 0 to 2 is drawn as unknown instead of reading past the table.
uint32_t CLobbyGameList::RankingColour(int32_t ranking) {
    return ranking >= 0 && ranking <= 2 ? c_auRankingColours[ranking + 1] : c_auRankingColours[0];
}

bool CLobbyGameList::IsTabSelected() const {
    return LobbyScreen.m_iSelectedTab ==
           (m_bSpectate ? CLobbyScreen::eTab_SpectateGames : CLobbyScreen::eTab_CurrentGames);
}

// The 1 added to the hidden position is a tolerance, so a panel at or next to that position counts
// as hidden.
bool CLobbyGameList::CanAct() const { return SC::CanAct(m_Transition, CLobbyScreen::c_fHiddenX + 1.0f); }

// Before Create and after Destroy there is no scroll bar, and the list counts as unscrolled.
int32_t CLobbyGameList::FirstVisibleRow() const { return m_pScrollBar ? m_pScrollBar->m_iFirst : 0; }

bool CLobbyGameList::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pPanel, CLobbyScreen::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              -1, nullptr))
        return false;
    QvDialogBoxInst* d = m_pPanel;
    const float rowsBottom = c_fRowsY + c_fRowHeight * c_iDefaultVisibleRows;
    // Behind the type, power-ups, host and players columns, and the header row.
    const struct {
        float x, y, w, h;
    } panels[c_iColumnPanels] = {{c_afColumnX[0], c_fRowsY, c_afColumnX[1] - c_afColumnX[0], rowsBottom - c_fRowsY},
                                 {c_afColumnX[2], c_fRowsY, c_afColumnX[3] - c_afColumnX[2], rowsBottom - c_fRowsY},
                                 {c_afColumnX[4], c_fRowsY, c_afColumnX[5] - c_afColumnX[4], rowsBottom - c_fRowsY},
                                 {c_afColumnX[6], c_fRowsY, c_afColumnX[7] - c_afColumnX[6], rowsBottom - c_fRowsY},
                                 {c_fRowsX, 22, c_fRowsW, c_fRowsY - 22}};
    // On failure, here and below, the parts already made stay in the members, and Destroy releases
    // them.
    for (int32_t i = 0; i < c_iColumnPanels; ++i)
        if (!f.CreateColumnPanel(d, panels[i].x, panels[i].y, panels[i].w, panels[i].h, m_apColumnPanels[i]))
            return false;
    // ok carries the first failure through the steps that follow: the header loop stops and the
    // later && chain creates nothing more.
    bool ok = f.CreateSeparator(d, c_fRowsX, c_fRowsY - 2, c_fRowsW, 4, m_apSeparators[0]) &&
              f.CreateSeparator(d, c_fRowsX, rowsBottom, c_fRowsW, 4, m_apSeparators[1]) &&
              f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection);
    // Headers keep a margin of 4 on both sides of their column: the first starts at 26 and is 112
    // wide.
    for (int32_t i = 0; ok && i < c_iColumns; ++i)
        ok = f.CreateSmallWhiteStaticText(d, c_afColumnX[i] + 4, 26, c_afColumnX[i + 1] - c_afColumnX[i] - 8,
                                          m_apHeaders[i]);
    ok = ok && f.CreateGreenRoundedTextButton(d, 22, 452, 160, 61, m_pRefresh) &&
         f.CreateGreenRoundedTextButton(d, 840, 452, 160, 58, m_pJoin) &&
         f.CreateGreenVertScrollBar(d, 1000, c_fRowsY, 24, rowsBottom - c_fRowsY, m_pScrollBar);
    if (!ok) return false;
    // Makes one progress bar and its type. The bars are not added to the panel: RenderRow moves,
    // fills and draws the same two for row after row, so the table needs no widgets per row.
    const auto bar = [](QvProgressBarType*& type, QvProgressBarInst*& inst, const char* name, const char* groove,
                        const char* filled) {
        if (!QvProgressBar.CreateType(type, name) || !type->LoadTextureTypes(groove, groove, filled, filled))
            return false;
        type->SetGrooveHorizFrame(0, 4, 4, 0);
        type->SetGrooveVertFrame(0, 4, 4, 0);
        type->SetBarMargins(2.0f, 2.0f, 2.0f, 2.0f);
        return type->CreateInst(inst, name);
    };
    if (!bar(m_pPlayersType, m_pPlayersBar, "LobbyScreen Players", "UI/Component/PlayersGroove_Normal",
             "UI/Component/PlayersBar_Normal") ||
        !bar(m_pTimeLeftType, m_pTimeLeftBar, "LobbyScreen TimeLeft", "UI/Component/TimeLeftGroove_Normal",
             "UI/Component/TimeLeftBar_Normal"))
        return false;
    m_Transition.Set(CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255);
    return true;
}

// Bar instances go before their types, and the panel goes last, after the parts it holds. The
// pointers are nulled, so a second call does nothing.
void CLobbyGameList::Destroy() {
    for (QvProgressBarInst** b : {&m_pPlayersBar, &m_pTimeLeftBar}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
    for (QvProgressBarType** t : {&m_pPlayersType, &m_pTimeLeftType}) {
        if (*t) (*t)->Release();
        *t = nullptr;
    }
    for (QvTextButtonInst** b : {&m_pRefresh, &m_pJoin}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
    for (QvStaticTextInst*& t : m_apHeaders) {
        if (t) t->Release();
        t = nullptr;
    }
    for (QvStaticGraphInst*& g : m_apColumnPanels) {
        if (g) g->Release();
        g = nullptr;
    }
    for (QvStaticGraphInst** g : {&m_apSeparators[0], &m_apSeparators[1], &m_pHover, &m_pSelection}) {
        if (*g) (*g)->Release();
        *g = nullptr;
    }
    if (m_pScrollBar) m_pScrollBar->Release();
    m_pScrollBar = nullptr;
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

// Puts the panel at the hidden position with full alpha, since this screen slides in instead of
// fading.
void CLobbyGameList::FadeIn() { m_Transition.Set(CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255); }

// Opening a list clears the hover and the selection, both here and in the shared UserInterface, so
// a choice made in the other list cannot be joined from this one. It also ends the new-player
// state in the settings.
void CLobbyGameList::Show() {
    UserInterfaceSettings.m_bIsNewPlayer = false;
    m_iHoveredRow = -1;
    UserInterface.m_iHoveredRow = -1;
    m_iSelectedGameId = -1;
    UserInterface.m_iSelectedGame = -1;
    m_Transition.Start(0, SC::c_iSteps, SC::c_fShownX, SC::c_fScreenY, 255);
}

void CLobbyGameList::Hide() { m_Transition.Start(0, SC::c_iSteps, CLobbyScreen::c_fHiddenX, SC::c_fScreenY, 255); }
void CLobbyGameList::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CLobbyGameList::Reactivate() { SC::ReactivateScreen(m_Transition); }

void CLobbyGameList::Localise() {
    for (int32_t i = 0; i < c_iColumns; ++i)
        if (m_apHeaders[i]) m_apHeaders[i]->SetText(MainFastFindString(c_aszHeaderKeys[i]));
    SetLabel(m_pRefresh, u"LSTBRE");
    SetLabel(m_pJoin, m_bSpectate ? u"LSTBSG" : u"LSTBJG");
    // The order must match EText, because m_apszTexts is read by those names. An entry added to
    // one and not to the other shifts the texts after it.
    const char16_t* keys[c_iNumTexts] = {m_bSpectate ? u"LSSTSG" : u"LSSTCG",
                                         u"LSTTRCG",
                                         m_bSpectate ? u"LSTTSSG" : u"LSTTJSG",
                                         m_bSpectate ? u"JGABSGA" : u"JGABJGA",
                                         u"JGABGAF",
                                         u"JGABCJPG",
                                         m_bSpectate ? u"JGABSGS" : u"JGABSGJ",
                                         u"JGABNGA",
                                         u"JGABBEG",
                                         u"LSTTGLL",
                                         u"LSTQG",
                                         u"LSTPRAC",
                                         u"LSTCHAL",
                                         u"LSTTEAM",
                                         u"LSTPRV",
                                         u"LSTPUB",
                                         u"LSTMIN",
                                         u"LSTWAI",
                                         u"LSTNGA",
                                         u"LSTICQ",
                                         u"LSTGOOD",
                                         u"LSTAVG",
                                         u"LSTPOOR",
                                         u"LSTUNKN"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

void CLobbyGameList::Animate() {
    m_Transition.Update();
    // The transition moves on even without a panel, so its state stays right for one created
    // later.
    if (!m_pPanel) return;
    m_pPanel->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pPanel->BaseCol = AlphaColour(m_Transition.m_fAlpha);
}

// Keeps the network's order and stores indexes, not copies, so the result holds only until the
// game list next changes. The count is limited to the size of m_aiListed; games past that limit
// are not shown.
void CLobbyGameList::RebuildList() {
    CNetworkGame& games = NetworkGame;
    const int32_t count = std::clamp(games.GetNumGames(), 0, GL::c_iMaxListed);
    const int32_t region = LogIn.GetRegion();
    m_iListed = 0;
    for (int32_t i = 0; i < count && m_iListed < GL::c_iMaxListed; ++i) {
        GL::SListedGame g;
        g.iRegion = games.GetRegion(i);
        g.uFlags = games.GetFlags(i);
        g.bDedicated = games.IsDedicatedServerGame(i);
        // The spectate list skips the lookup and leaves the ranking at its default of -1, unknown.
        if (!m_bSpectate) g.iRanking = games.GetConnectionRanking(i);
        const bool listed = m_bSpectate ? GL::IsSpectateListed(g) : GL::IsJoinListed(g, region, s_bShowDistantGames);
        if (listed) m_aiListed[m_iListed++] = i;
    }
}

// Looks up the selected id on each call, because the game may have moved or been filtered out
// since the last rebuild; both a lost game and no selection give -1.
int32_t CLobbyGameList::SelectedRow() const {
    if (m_iSelectedGameId == -1) return -1;
    for (int32_t row = 0; row < m_iListed; ++row)
        if (NetworkGame.GetGameID(m_aiListed[row]) == m_iSelectedGameId) return row;
    return -1;
}

void CLobbyGameList::ScrollToEnd() {
    // Counts all the games, not just the listed ones, so the result can lie past the end of this
    // list. With 50 games, 40 listed and 20 visible rows it asks for row 30, and UpdateWidgets
    // then lowers that to 20.
    if (m_pScrollBar) m_pScrollBar->m_iFirst = std::max(0, NetworkGame.GetNumGames() - m_iVisibleRows);
}

void CLobbyGameList::Process() {
    if (!HasSession()) return;
    // Runs before the panel and tab tests, so a list that isn't showing still has the right number
    // for its tab.
    RebuildList();
    if (!m_pPanel || !CanAct()) return;
    CLobbyScreen& lobby = LobbyScreen;
    const bool dialog = UserInterfaceNeighbours.IsGeneralDialogShown();
    const bool refreshPressed = m_pRefresh->IsVisible && m_pRefresh->Fires();
    if (refreshPressed)
        SC::ReportButtonPress(m_bSpectate ? "LobbyScreen_SpectateGameList" : "LobbyScreen_CurrentGameList", "Refresh");
    // The countdown belongs to the lobby, so a refresh from either list delays the other's as
    // well. When it runs out a refresh starts by itself; a press is accepted a little earlier,
    // once it is below c_iRefreshGuardFrames, and before that gives the fail sound. An open
    // general dialog holds back both.
    if (!dialog && (refreshPressed || lobby.m_iRefreshCountdown < 1)) {
        if (lobby.m_iRefreshCountdown < c_iRefreshGuardFrames) {
            ServerOperation.QueueRefreshingCurrentGameList();
            lobby.m_iRefreshCountdown = c_iRefreshFrames;
        } else {
            UICommon.PlayFailSound();
        }
    }
    if (!m_bSpectate && QvGUI.LastKey == c_uKeyBackspace && QvInput.IsKeyDown(c_uKeyRightControl)) {
        s_bShowDistantGames = !s_bShowDistantGames;
        // Uses the key up, so that one press doesn't toggle again on the next pass. The rebuild
        // follows at once because the rows handled below must match the new filter.
        QvGUI.LastKey = 0;
        RebuildList();
    }
    if (IsTabSelected()) {
        if (m_pJoin->IsVisible && m_pJoin->Fires()) {
            SC::ReportButtonPress(m_bSpectate ? "LobbyScreen_SpectateGameList" : "LobbyScreen_CurrentGameList",
                                  m_bSpectate ? "Spectate" : "Join Game");
            JoinSelectedGame();
        }
        // Hover and clicks count only while no other panel covers the play screen. If the first
        // hover test fails, the silent one decides: if it succeeds, the old hovered row stays,
        // otherwise it is cleared.
        const bool free = SC::IsScreenPanelActive(CScreenManager::eScreen_Play);
        if (free && UserInterface.UpdateListHover(m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                                  m_pScrollBar, m_iVisibleRows, m_iListed))
            m_iHoveredRow = UserInterface.m_iHoveredRow;
        else if (!free || !UserInterface.UpdateListHoverSilent(m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY,
                                                               c_fRowHeight, m_pScrollBar, m_iVisibleRows, m_iListed))
            m_iHoveredRow = -1;
        int32_t row = -1;
        // The row is checked against m_iListed again before it is used as an index into
        // m_aiListed.
        if (free &&
            UserInterface.GetClickedListRow(row, m_pPanel, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                            m_pScrollBar, m_iVisibleRows, m_iListed) &&
            row >= 0 && row < m_iListed) {
            const int32_t id = NetworkGame.GetGameID(m_aiListed[row]);
            // The first click on a row selects it; a click on the row already selected joins. The
            // comparison goes through the id, so a refresh between the two clicks does no harm as
            // long as the game is still listed.
            if (row != SelectedRow()) {
                m_iSelectedGameId = id;
                UICommon.PlayPressButtonSound();
            } else {
                UserInterface.m_iSelectedGame = m_aiListed[row];
                JoinSelectedGame();
            }
        }
    }
    // The selection follows its game's id across refreshes and is lost with it.
    const int32_t selected = SelectedRow();
    // Only the selected tab's list writes the shared index. Both lists may be processed, and the
    // other would overwrite it with its own, often -1.
    if (IsTabSelected()) UserInterface.m_iSelectedGame = selected >= 0 ? m_aiListed[selected] : -1;
}

// Reached from the join button and from the second click. It gathers the facts, lets GameListLogic
// decide and carries out the answer, so the order of the checks is not repeated here.
void CLobbyGameList::JoinSelectedGame() {
    const int32_t row = SelectedRow();
    const int32_t index = row >= 0 ? m_aiListed[row] : -1;
    UserInterface.m_iSelectedGame = index;
    CNetworkGame& games = NetworkGame;
    GL::SJoinFacts facts;
    facts.iListed = m_iListed;
    facts.iSelected = index;
    // Without a selection the facts keep their defaults, as index -1 must not reach the game
    // list's getters.
    if (index >= 0) {
        facts.iPlayers = games.GetNumPlayers(index);
        facts.iMaxPlayers = games.GetMaxPlayers(index);
        facts.bBeginnerGame = games.IsBeginnerGame(index);
        facts.bUserExperienced = !CPlayerLevel::IsBeginner(PlayerInventory.GetLifetimeEarnings());
        // An opponent team id of 0 or more marks a team game; a negative one means none.
        facts.bTeamGame = games.GetOpponentTeamID(index) >= 0;
        facts.bUserInTeam = TeamManager.IsMember(LogIn.GetPlayerID());
        facts.uFlags = games.GetFlags(index);
        facts.bPrivate = games.GetIsPrivate(index) != 0;
    }
    const char16_t* title = m_apszTexts[eText_WarningTitle];
    // One switch serves both lists; a watcher's decision has no full or beginners' check, so those
    // two cases come from the join list.
    switch (m_bSpectate ? GL::DecideSpectate(facts) : GL::DecideJoin(facts)) {
    case GL::EJoin::NoGames: Warn(title, m_apszTexts[eText_NoGames]); break;
    case GL::EJoin::NoSelection: Warn(title, m_apszTexts[eText_NoSelection]); break;
    case GL::EJoin::Full: Warn(title, m_apszTexts[eText_Full]); break;
    case GL::EJoin::Beginners: Warn(title, m_apszTexts[eText_Beginners]); break;
    case GL::EJoin::Practice: Warn(title, m_apszTexts[eText_Practice]); break;
    case GL::EJoin::Private:
        // The password overlay finishes the join later, so the list's kind is recorded before it
        // opens.
        UserInterface.m_bJoinAsSpectator = m_bSpectate;
        ScreenManager.ShowJoinGamePasswordOverlay();
        break;
    case GL::EJoin::Join: ServerOperation.QueueJoiningGame(index, u"", false); break;
    case GL::EJoin::Subscribe:
        // The action is set before the check is queued, so it is in place when the answer arrives.
        // The password is cleared because JoinSelectedGameAsSpectator passes on whatever is
        // stored, which could be left from another game.
        ServerOperationScreens.SetPendingAction(CUserInterface::c_iPendingJoinGame);
        UserInterface.m_szJoinPassword[0] = 0;
        ServerOperation.QueueValidatingIsSubscribingPlayer(1);
        break;
    }
}

// Works from the shared selection and password, not from a list object, because the callers are
// dialogs and result handlers. UserInterface.m_iSelectedGame must still be the chosen game's index
// when it runs.
void JoinSelectedGameAsSpectator() {
    ServerOperation.QueueJoiningGame(UserInterface.m_iSelectedGame, UserInterface.m_szJoinPassword, true);
}

void CLobbyGameList::UpdateToolTips() {
    if (!m_pPanel || !CanAct() || !IsTabSelected()) return;
    if (m_pRefresh->IsVisible && m_pRefresh->IsMouseOver) SC::SetToolTip(m_pRefresh, m_apszTexts[eText_RefreshTip]);
    if (m_pJoin->IsVisible && m_pJoin->IsMouseOver) SC::SetToolTip(m_pJoin, m_apszTexts[eText_JoinTip]);
    // The legend's tip is for the join list alone, and it needs a mouse position.
    if (m_bSpectate || !QvGUI.m_pMouse) return;
    const QvVec2 at = QvGUI.m_pMouse->m_Position;
    const float x = m_pPanel->m_Position.x + c_fLegendX, y = m_pPanel->m_Position.y + c_fLegendY;
    // The legend is plain drawn text with no widget to ask for hover, so its rectangle is tested
    // here, with the right and bottom edges excluded. The address of the text slot takes the place
    // of a widget's as the tip's owner.
    if (at.x >= x && at.x < x + c_fLegendW && at.y >= y && at.y < y + c_fLegendH)
        SC::SetToolTip(&m_apszTexts[eText_LegendTip], m_apszTexts[eText_LegendTip]);
}

void CLobbyGameList::UpdateWidgets() {
    if (!m_pPanel) return;
    // Done before the on-screen test, so that the tab of a hidden list also shows its current
    // count.
    LobbyScreen.SetTabCount(m_bSpectate ? CLobbyScreen::eTab_SpectateGames : CLobbyScreen::eTab_CurrentGames,
                            m_apszTexts[eText_Title], m_iListed);
    if (!SC::IsOnScreen(m_Transition, CLobbyScreen::c_fHiddenX)) return;
    // Input needs the play screen in front, with this tab selected, no modal dialog, no overlay
    // and a nearly finished fade; otherwise the panel is drawn but does not react.
    const bool active = ScreenManager.m_bNoModalDialog && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Play &&
                        IsTabSelected() && ScreenManager.m_iOverlay == CScreenManager::eOverlay_None &&
                        m_Transition.m_fAlpha >= SC::c_fActingAlpha;
    m_pPanel->IsActive = active;
    QvGUI.HandleScrollInput(m_pScrollBar, active, m_iVisibleRows, m_iListed);
    // A list shorter than the page fills the groove (the bar's thumb is page / total of it).
    m_pScrollBar->m_iTotal = std::max(m_iListed, m_iVisibleRows);
    m_pScrollBar->m_iPage = m_iVisibleRows;
    // A refresh or a changed filter can shorten the list under the scroll position. With 25 games
    // and 20 visible rows the first row is at most 5; a list that fits goes back to 0.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, std::max(0, m_iListed - m_iVisibleRows));
    // Puts a highlight over a row, counted from the first visible one. A row of -1, or one
    // scrolled out of view, hides it. It runs after the clamp above because it uses m_iFirst.
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        const int32_t k = row - m_pScrollBar->m_iFirst;
        g->IsVisible = row >= 0 && k >= 0 && k < m_iVisibleRows;
        g->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(k), c_fRowsW, c_fRowHeight);
    };
    place(m_pHover, m_iHoveredRow);
    place(m_pSelection, SelectedRow());
    m_pPanel->Update();
}

// Draws list row row in the k-th visible line. row must be below m_iListed, and Render sees to
// that.
void CLobbyGameList::RenderRow(int32_t row, int32_t k, int32_t alpha) {
    CNetworkGame& games = NetworkGame;
    const int32_t i = m_aiListed[row];
    const SNetworkGameRecord g = games.GetGame(i);
    const float x = m_pPanel->m_Position.x, y = m_pPanel->m_Position.y + c_fRowsY + c_fRowHeight * float(k);
    // The selected colour replaces the ranking's, so a selected row does not show how well it
    // connects.
    const uint32_t colour =
        ColourAtAlpha(row == SelectedRow() ? c_uSelectedColour : RankingColour(games.GetConnectionRanking(i)), alpha);
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const auto text = [&](float cx, float w, const char16_t* s) {
        if (!font || !s) return;
        SetUIGlyphFontStyle(14, 14, colour);
        font->RenderTextFitted_LeftJustified_Shadowed(x + cx, y + 2, w, s);
    };
    const uint32_t flags = g.uFlags;
    // The first match wins, so a game with several of these properties shows one kind: a private
    // team game appears as a team game. One that matches none is public.
    int32_t icon = 85;
    EText kind = eText_Public;
    if (flags & GL::c_uQuickMatch)
        icon = 61, kind = eText_QuickGame;
    else if (flags & GL::c_uPractice)
        icon = 10, kind = eText_PracticeGame;
    else if (g.iChallengeID != 0)
        icon = 11, kind = eText_Challenge;
    else if (g.iOpponentTeamID >= 0)
        icon = 69, kind = eText_TeamGame;
    else if (g.bIsPrivate)
        icon = 84, kind = eText_Private;
    if (UserInterfaceNeighbours.DrawMenuIcon.IsFilled())
        UserInterfaceNeighbours.DrawMenuIcon(icon, x + c_afColumnX[0] + 2, y + 1, 18, 18, alpha);
    text(c_afColumnX[0] + 24, c_afColumnX[1] - c_afColumnX[0] - 26, m_apszTexts[kind]);
    UICommon.DrawTickOrCross((flags & GL::c_uBots) != 0, x + c_afColumnX[1] + 16, y + 1, 18, alpha);
    UICommon.DrawTickOrCross((flags & GL::c_uPowerUps) != 0, x + c_afColumnX[2] + 16, y + 1, 18, alpha);
    UICommon.DrawTickOrCross(games.IsBeginnerGame(i), x + c_afColumnX[3] + 16, y + 1, 18, alpha);
    // The second letter is read only if the first is there, and the last element is 0, so the code
    // is terminated even when the record's field is not.
    char country[3] = {g.szCountry[0], g.szCountry[0] ? g.szCountry[1] : char(0), 0};
    CountryFlag.DrawCountryFlagIcon(x + c_afColumnX[4] + 4, y + 2, alpha, country);
    // Room for the 16 units of the owner's field and a terminator.
    char16_t owner[17];
    GL::FormatGameName(owner, 17, g.szOwnerName, 16, false);
    text(c_afColumnX[4] + 32, c_afColumnX[5] - c_afColumnX[4] - 34, owner);
    char16_t name[c_iRowUnits];
    GL::FormatGameName(name, c_iRowUnits, g.szGameName, 32, games.IsDedicatedServerGame(i));
    text(c_afColumnX[5] + 4, c_afColumnX[6] - c_afColumnX[5] - 8, name);
    // Players: a bar as wide as the column times max / 8, centred.
    const float colW = c_afColumnX[7] - c_afColumnX[6];
    // A game for 4 gets a bar of 120 * 4 / 8 = 60, starting 30 into the column. A larger maximum
    // than 8 is drawn at the full width, while the text beside it gives the real number.
    const int32_t maxPlayers = std::clamp(g.iMaxPlayers, 0, c_iMaxPlayersShown);
    const float barW = colW * float(maxPlayers) / float(c_iMaxPlayersShown);
    if (m_pPlayersBar) {
        m_pPlayersBar->SetRect(x + c_afColumnX[6] + (colW - barW) * 0.5f, y + 2, barW, c_fRowHeight - 4);
        // Guards against dividing by a maximum of 0. The clamp keeps the bar within its groove if
        // more players are reported than the maximum; 3 of 4 gives 0.75.
        m_pPlayersBar->m_fProgress =
            g.iMaxPlayers > 0 ? std::clamp(float(g.iNumPlayers) / float(g.iMaxPlayers), 0.0f, 1.0f) : 0.0f;
        m_pPlayersBar->m_uGrooveColour = ColourAtAlpha(0xFFFFFF, alpha);
        m_pPlayersBar->m_uBarColour = ColourAtAlpha(0xFFFFFF, alpha);
        // The bar is shared by the rows, so it must be updated and drawn here, before the next row
        // changes it.
        m_pPlayersBar->Update();
        m_pPlayersBar->Render();
    }
    const std::u16string players = Number(g.iNumPlayers) + u"/" + Number(g.iMaxPlayers);
    if (font) {
        SetUIGlyphFontStyle(14, 14, colour);
        font->RenderTextFitted_Centred_Shadowed(x + c_afColumnX[6], y + 2, colW, players.c_str());
    }
    const float timeW = c_afColumnX[8] - c_afColumnX[7];
    const int32_t timeLeft = games.GetTimeLeft(i);
    // The list carries the length in minutes that the host created the game with.
    const uint32_t length = g.uCarried2;
    const auto str = [](const char16_t* s) { return std::u16string(s ? s : u""); };
    std::u16string timeText;
    if (m_pTimeLeftBar) {
        m_pTimeLeftBar->SetRect(x + c_afColumnX[7] + 2, y + 2, timeW - 4, c_fRowHeight - 4);
        m_pTimeLeftBar->m_uGrooveColour = ColourAtAlpha(0xFFFFFF, alpha);
    }
    // Below the limit the game is running: with 4 of 10 minutes left the bar stands at 0.4 and the
    // text begins with 4/10. A length of 0 leaves the bar empty instead of dividing by it.
    if (timeLeft < c_iNotStartedTimeLeft) {
        if (m_pTimeLeftBar) {
            m_pTimeLeftBar->m_fProgress = length > 0 ? std::clamp(float(timeLeft) / float(length), 0.0f, 1.0f) : 0.0f;
            // The colour's own alpha of 160 is scaled by the panel's, so the bar stays translucent
            // and fades along: at 128 it is 160 * 128 / 255 = 80.
            m_pTimeLeftBar->m_uBarColour =
                ColourAtAlpha(c_uTimeBarColour, (int32_t(c_uTimeBarColour >> 24) * alpha) / 255);
        }
        timeText = Number(timeLeft) + u"/" + Number(length) + u" " + str(m_apszTexts[eText_Minutes]);
    } else {
        if (m_pTimeLeftBar) {
            // There is no progress to show before the start, so the groove takes the waiting
            // colour in place of the white set above.
            m_pTimeLeftBar->m_fProgress = 0.0f;
            m_pTimeLeftBar->m_uGrooveColour =
                ColourAtAlpha(c_uWaitingBarColour, (int32_t(c_uWaitingBarColour >> 24) * alpha) / 255);
        }
        timeText =
            Number(length) + u" " + str(m_apszTexts[eText_Minutes]) + u" (" + str(m_apszTexts[eText_Waiting]) + u")";
    }
    if (m_pTimeLeftBar) {
        m_pTimeLeftBar->Update();
        m_pTimeLeftBar->Render();
    }
    if (font) {
        SetUIGlyphFontStyle(14, 14, colour);
        font->RenderTextFitted_Centred_Shadowed(x + c_afColumnX[7], y + 2, timeW, timeText.c_str());
    }
}

// Draws the legend's heading and, 16 below it, the four ranking names in the colours the rows use.
// For the right-to-left language both lines start at the right edge and run left.
void CLobbyGameList::RenderLegend(int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const bool rightToLeft = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
    const float x = m_pPanel->m_Position.x + c_fLegendX, y = m_pPanel->m_Position.y + c_fLegendY;
    SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
    if (m_apszTexts[eText_Legend]) {
        if (rightToLeft)
            font->RenderText_RightJustified_Shadowed(x + c_fLegendW, y, m_apszTexts[eText_Legend]);
        else
            font->RenderText_LeftJustified_Shadowed(x, y, m_apszTexts[eText_Legend]);
    }
    const EText names[4] = {eText_Good, eText_Average, eText_Poor, eText_Unknown};
    // Pairs with names by position; -1 selects the colour for unknown.
    const int32_t rankings[4] = {0, 1, 2, -1};
    float at = rightToLeft ? x + c_fLegendW : x;
    for (int32_t i = 0; i < 4; ++i) {
        const char16_t* s = m_apszTexts[names[i]];
        if (!s) continue;
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(RankingColour(rankings[i]), alpha));
        // The next name starts after this one's measured width and a gap of 12, so translations of
        // different length don't overlap. A missing text is skipped and leaves no gap.
        const float w = font->GetTextWidth(s);
        if (rightToLeft) {
            font->RenderText_RightJustified_Shadowed(at, y + 16, s);
            at -= w + 12;
        } else {
            font->RenderText_LeftJustified_Shadowed(at, y + 16, s);
            at += w + 12;
        }
    }
}

void CLobbyGameList::Render() {
    // Nothing is drawn at the hidden position, with the same tolerance of 1 as in CanAct.
    if (!m_pPanel || m_Transition.m_fX <= CLobbyScreen::c_fHiddenX + 1.0f) return;
    m_pPanel->Render();
    // Without a session the empty panel is still drawn, but no rows, since the list is not rebuilt
    // then and may be out of date.
    if (!HasSession()) return;
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (m_iListed == 0 && font && m_apszTexts[eText_NoGamesRow]) {
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderTextFitted_LeftJustified_Shadowed(m_pPanel->m_Position.x + c_fRowsX + 4,
                                                      m_pPanel->m_Position.y + c_fRowsY + 2, c_fRowsW - 8,
                                                      m_apszTexts[eText_NoGamesRow]);
    }
    const int32_t first = FirstVisibleRow();
    // Stops at the page's end or the list's, whichever comes first. The rows come after the
    // panel's Render, so they lie over its column panels and highlights.
    for (int32_t k = 0; k < m_iVisibleRows && first + k < m_iListed; ++k) RenderRow(first + k, k, alpha);
    RenderLegend(alpha);
    RenderUIFontText();
}
