/*
 * Shows the team's challenges as a pending and a completed list, and creates or joins a
 * challenge's game. The records stay in the shared Challenges store; Process splits their indices
 * into two lists, which UpdateWidgets and Render then read together with the current view's scroll
 * position. Button presses go the other way: UpdateWidgets notes them and the next Process acts on
 * them. A join runs in stages, because JoinChallengeGame only queues server work, while
 * JoinCreatedChallengeGame looks for the game and, on a miss, has Process start another try some
 * frames later.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Challenges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Lobby/GameListLogic.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Teams/TeamManager.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "Team/Team.h"

CMyTeamScreen_Challenges MyTeamScreen_Challenges;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;
using C = CMyTeamScreen_Challenges;

// Relative to the dialog. Hit test, hover bar, selection bar and text all use the same row origin
// and height, so a change here moves them together. Row 3 starts at 119 + 3 * 20.1 = 179.3; its
// text is drawn 2 lower.
constexpr float c_fRowsX = 20, c_fRowsW = 646, c_fRowsY = 119, c_fRowHeight = 20.1f, c_fHeadingY = 97;
// Column i runs from edge i to edge i + 1, and its text is inset by 4 on both sides: the first
// column, 24 to 264, gives text at 28 with width 232. The last edge only places a divider. Edge 0
// has no divider, so Create starts from edge 1.
constexpr float c_afPendingEdges[6] = {24, 264, 420, 540, 642, 646};
constexpr float c_afCompletedEdges[4] = {24, 180, 642, 646};
constexpr uint32_t c_uHeadingColour = 0xFF40FF40, c_uSelectedColour = 0xFF008000, c_uNormalColour = 0xFFFFFFFF;
constexpr int32_t c_aiViewIcons[C::c_iViews] = {56, 57};
constexpr int32_t c_iJoinIcon = 7, c_iEnterKey = 13;
constexpr int32_t c_iNameUnits = 24;
constexpr int32_t c_iNumStates = 10;
// Indexed directly by a record's state, so the order must match the server's numbering: state 2
// reads the third key. Check the state's range before indexing.
constexpr const char16_t* c_aszStateKeys[c_iNumStates] = {u"MTSCTUNK",  u"MTSCTPEN", u"MTSCTWAI", u"MTSCTIPL",
                                                          u"MTSCTVAL",  u"MTSCTNPL", u"MTSCTFOR", u"MTSCTCOM",
                                                          u"MTSCTNCOM", u"MTSCTBYE"};
// The game's rules for a challenge: eight players, the hardest keepers.
constexpr int32_t c_iChallengePlayers = 8, c_iChallengeKeepers = 2;

// The record's fields after its id: state and opponent, then after the
// opponent's name and code minutes (float bits), kick-off, winner, scores.
uint32_t Id(const SChallengeRecord& c) { return uint32_t(c.aiValues[0]); }
// Unsigned, so a negative raw value becomes a huge state: it then fails the "pending" test of
// RebuildLists and falls to the default of the switches instead of indexing below a table.
uint32_t State(const SChallengeRecord& c) { return uint32_t(c.aiValues[1]); }
int32_t Opponent(const SChallengeRecord& c) { return c.aiValues[2]; }
// The integer holds the bits of a float, so they are copied, not converted. 0x41200000 comes out
// as 10.0, where a cast would give 1092616192.
float Minutes(const SChallengeRecord& c) {
    float minutes = 0;
    std::memcpy(&minutes, &c.aiMore[0], sizeof minutes);
    return minutes;
}
uint32_t KickOff(const SChallengeRecord& c) { return uint32_t(c.aiMore[1]); }
int32_t Winner(const SChallengeRecord& c) { return c.aiMore[2]; }

// The name goes through a buffer of 24 units, as does the own name, so the list rows and the
// created game use the same shortened form of both.
std::u16string OpponentName(const SChallengeRecord& c) {
    char16_t name[c_iNameUnits];
    CopyCut(name, c_iNameUnits, c.szTeamName);
    return name;
}
std::u16string OwnName() {
    char16_t name[c_iNameUnits];
    CopyCut(name, c_iNameUnits, TeamManager.OwnTeam().szTeamName);
    return name;
}
// Widening char by char is enough because to_string yields only ASCII digits here.
std::u16string Decimal(uint32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}
// A missing string becomes an empty one, never null. The row code builds std::u16string objects
// from the result, which must not be given a null pointer.
const char16_t* Text(const char16_t* key) {
    const char16_t* t = MainFastFindString(key);
    return t ? t : u"";
}

// The style is set on the GUI's shared font, so it holds until the next call changes it. Call this
// again before text in another colour, or after code that may have set its own style. Returns null
// when there is no font, and callers then draw no text.
QvGlyphFontInst* Font(uint32_t colour, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(20, 20, ColourAtAlpha(colour, alpha));
    return font;
}
} // namespace

// Builds the dialog at the hidden place, then everything else on it; Animate later moves the
// dialog through PlaceTab. Both views get their own columns, dividers and scroll bar at the same
// spot, and UpdateWidgets shows one set at a time. The first failure returns false and leaves what
// was made so far in the members.
bool CMyTeamScreen_Challenges::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 90, 632, 295, m_pPanel) ||
        !f.CreateColumnPanel(d, 20, 92, 626, 24, m_apColumns[eView_Pending]) ||
        !f.CreateColumnPanel(d, 20, 92, 626, 24, m_apColumns[eView_Completed]) ||
        !f.CreateVertDivider(d, 92, 385, m_apDividers[eView_Pending], 5) ||
        !f.CreateVertDivider(d, 92, 385, m_apDividers[eView_Completed], 3) ||
        !f.CreateScenePictorial(d, 17, 90, 632, 295, m_pScene) || !f.CreateSeparator(d, 20, 118, 627, 1, m_pSeparator))
        return false;
    // The factory is only told how many dividers to make; their places come from the column edges,
    // so lines and text stay aligned. The count check keeps the loop inside the controls that
    // really exist.
    for (int32_t i = 0; i < 5 && i < m_apDividers[eView_Pending]->m_iControlCount; ++i)
        m_apDividers[eView_Pending]->m_pControls[i].m_fX = c_afPendingEdges[i + 1];
    for (int32_t i = 0; i < 3 && i < m_apDividers[eView_Completed]->m_iControlCount; ++i)
        m_apDividers[eView_Completed]->m_pControls[i].m_fX = c_afCompletedEdges[i + 1];
    for (int32_t v = 0; v < c_iViews; ++v)
        if (!f.CreateDarkBlueRoundedTextButton(d, 16 + 216.0f * float(v), 54, 216, c_aiViewIcons[v],
                                               m_apViewButtons[v]) ||
            !f.CreateDarkBlueVertScrollBar(d, 648, 119, 32, 267.3f, m_apScrollBars[v]))
            return false;
    if (!f.CreateDarkBluePointedRightTextButton(d, 226, 390, 240, c_iJoinIcon, m_pJoin) ||
        !f.CreateFaintSelector(d, m_pHover) || !f.CreateSelector(d, m_pSelection))
        return false;
    m_pJoin->m_iHotKey1 = c_iEnterKey;
    // Both bars stay hidden until UpdateWidgets finds a row for them.
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    return true;
}

// The dialog goes last, since all the other widgets were created on it.
void CMyTeamScreen_Challenges::Destroy() {
    Free(m_pSelection);
    Free(m_pHover);
    Free(m_pJoin);
    for (int32_t v = 0; v < c_iViews; ++v) {
        Free(m_apScrollBars[v]);
        Free(m_apViewButtons[v]);
        Free(m_apDividers[v]);
        Free(m_apColumns[v]);
    }
    Free(m_pSeparator);
    Free(m_pScene);
    Free(m_pPanel);
    Free(m_pDialog);
}

// A countdown of 0 makes the first Process ask for the challenges at once. The view is
// deliberately left out of the reset, so a view chosen by ShowPending, or the one last used, is
// still current afterwards.
void CMyTeamScreen_Challenges::Show() {
    UserInterface.m_iHoveredRow = -1;
    m_uSelectedID = 0;
    m_iSelected = -1;
    m_iRefreshCountdown = 0;
    m_iBlink = 0;
}

void CMyTeamScreen_Challenges::Hide() { StopRetries(); }

void CMyTeamScreen_Challenges::Localise() {
    SetButtonLabel(m_apViewButtons[eView_Pending], u"MTSCTBPC");
    SetButtonLabel(m_apViewButtons[eView_Completed], u"MTSCTBCC");
    SetButtonLabel(m_pJoin, u"MTSCTBJCG");
}

void CMyTeamScreen_Challenges::Animate() { MyTeamScreen.PlaceTab(m_pDialog); }

// Restarting the countdown keeps the timed refresh in Process from asking again shortly after this
// one. The team id needs no check because ShouldRefresh is true only with a team.
void CMyTeamScreen_Challenges::RefreshIfShown() {
    if (!MyTeamScreen.ShouldRefresh(CMyTeamScreen::eTab_Challenges)) return;
    ServerOperation.QueueGettingTeamChallenges(TeamManager.GetTeamID(false));
    m_iRefreshCountdown = c_iRefreshFrames;
}

// Changes only the tab and the view; it asks the server for nothing and leaves the selection as it
// is.
void CMyTeamScreen_Challenges::ShowPending() {
    MyTeamScreen.m_iTab = CMyTeamScreen::eTab_Challenges;
    m_iView = eView_Pending;
}

// The tab must be tested too, as m_iView keeps its value while another tab is open.
bool CMyTeamScreen_Challenges::IsShowingPending() const {
    return MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Challenges && m_iView == eView_Pending;
}

// Takes an index into Challenges, not a row. Any index is accepted, including the -1 of an empty
// selection, which gives false.
bool CMyTeamScreen_Challenges::IsChallengeJoinable(int32_t index) const {
    if (index < 0 || index >= Challenges.Count()) return false;
    const SChallengeRecord& c = Challenges.Record(index);
    switch (State(c)) {
    case 1: {
        // Negative before the kick-off, so the sum is done in signed 64 bits; unsigned arithmetic
        // would wrap. With the clock at 1000 and a kick-off at 1300 the result is -300, which is
        // joinable if c_iJoinBefore is at least 300. Both ends of the window count as inside.
        const int64_t since = Platform::CalendarSeconds() - int64_t(KickOff(c));
        return since >= -c_iJoinBefore && since <= c_iJoinAfter;
    }
    case 2:
    case 3: return true;
    default: return false;
    }
}

// Acts on the selected challenge by its state. In state 1 it creates the game; in states 2 and 3
// it only has the game list refreshed, so that JoinCreatedChallengeGame can find the game there.
// It leaves the retry count alone, because Process calls it again for each retry; the callers that
// start a new join set the count to 0 first.
void CMyTeamScreen_Challenges::JoinChallengeGame() {
    if (ScreenManager.m_bPreGame) {
        FsReportEvent("UI", "MyTeamScreen_Challenges: Already in game session!", 0);
        GeneralDialog.QueueAlreadyInGameSessionNotice();
        return;
    }
    if (m_iSelected < 0 || m_iSelected >= Challenges.Count()) return;
    const SChallengeRecord& c = Challenges.Record(m_iSelected);
    const uint32_t state = State(c);
    if (state == 2 || state == 3) {
        ServerOperation.QueueRefreshingCurrentGameList();
        return;
    }
    if (state != 1) return;
    const std::u16string own = OwnName(), opponent = OpponentName(c);
    // "%s %c %s" of both names cut as TruncateTeamName cuts them.
    char16_t name[GameListLogic::c_iGameNameUnits];
    GameListLogic::FormatTeamGameName(name, own.c_str(), UICommon.m_cVersusLetter, opponent.c_str());
    const STeamDetails& team = TeamManager.OwnTeam();
    // The second letter is taken only when the first is set, so a team without a code gives an
    // empty string whatever the second byte holds. The third element ends the string.
    const char ownCode[3] = {team.acSponsoredCode[0], team.acSponsoredCode[0] ? team.acSponsoredCode[1] : char(0), 0};
    const char opponentCode[3] = {c.acTeamCode[0], c.acTeamCode[0] ? c.acTeamCode[1] : char(0), 0};
    // Side 0 is the own team and side 1 the opponent, for names and codes alike.
    Team.SetName(0, own.c_str());
    Team.SetName(1, opponent.c_str());
    Team.SetSponsoredTeamCode(0, ownCode);
    Team.SetSponsoredTeamCode(1, opponentCode);
    Team.ApplyOwnTeamKits();
    // The rules must be written before QueueCreating below, whose option flags are computed from
    // GameRules; set later, the flags would describe the previous rules.
    GameRules.MP = c_iChallengePlayers;
    GameRules.KDT = c_iChallengeKeepers;
    GameRules.GDM = Minutes(c);
    GameRules.IB = GameRules.AKS = GameRules.APS = GameRules.IPU = 0;
    // The challenge's id travels with the game, and that id is what JoinCreatedChallengeGame
    // searches the game list for.
    ServerOperation.QueueCreating(name, u"", Opponent(c), c_iChallengePlayers, Minutes(c),
                                  GameListLogic::MakeGameOptionFlags(GameRules, true, false, false), int32_t(Id(c)), 0);
    ServerOperation.QueueGettingTeamKit(Opponent(c));
}

// Meant to run once the game list is up to date. It searches by the selected id, so clearing the
// selection ends the attempt quietly.
void CMyTeamScreen_Challenges::JoinCreatedChallengeGame() {
    if (m_uSelectedID == 0) return;
    const int32_t game = NetworkGame.FindGameByChallengeID(int32_t(m_uSelectedID));
    if (game >= 0) {
        ServerOperation.QueueJoiningGame(game, u"", false);
        // With the selection cleared, a late call returns at the top instead of joining a second
        // time.
        m_iSelected = -1;
        m_uSelectedID = 0;
        return;
    }
    // Looked up again from Process, so the frames and the network go on.
    if (++m_iJoinRetries < c_iJoinLookUps) {
        m_iRetryCountdown = c_iRetryFrames;
        return;
    }
    GeneralDialog.QueueWarning(Text(u"MTSCAJCGH"), Text(u"MTSCAJCGM"));
}

// States 0 to 3 are pending and everything above is completed. Both lists keep the order of
// Challenges and hold indices into it, so they go stale when the records change and are rebuilt on
// each Process. Once a list is full, further challenges are left out of it.
void CMyTeamScreen_Challenges::RebuildLists() {
    m_iNumPending = m_iNumCompleted = 0;
    for (int32_t i = 0; i < Challenges.Count(); ++i) {
        if (State(Challenges.Record(i)) <= 3) {
            if (m_iNumPending < c_iMaxListed) m_aiPending[m_iNumPending++] = i;
        } else if (m_iNumCompleted < c_iMaxListed) {
            m_aiCompleted[m_iNumCompleted++] = i;
        }
    }
}

// The row counts from the top of the whole list, not of the visible part. A first click stores
// only the id; the end of Process turns it into m_iSelected, which the next click is compared
// with.
void CMyTeamScreen_Challenges::SelectRowsChallenge(int32_t row) {
    const int32_t* list = m_iView == eView_Pending ? m_aiPending : m_aiCompleted;
    if (row < 0 || row >= Count(m_iView)) return;
    const int32_t index = list[row];
    const uint32_t id = Id(Challenges.Record(index));
    if (index != m_iSelected) {
        m_uSelectedID = id;
        UICommon.PlayPressButtonSound();
        return;
    }
    // A second click on the selected pending challenge joins it.
    if (m_iView == eView_Pending && IsChallengeJoinable(index)) {
        m_iJoinRetries = 0;
        JoinChallengeGame();
    }
}

void CMyTeamScreen_Challenges::Process() {
    if (!m_pDialog) return;
    bool viewPressed = false;
    constexpr const char* c_aszViewNames[c_iViews] = {"Pending Challenges", "Completed Challenges"};
    for (int32_t v = 0; v < c_iViews; ++v)
        if (std::exchange(m_abViewPressed[v], false)) {
            SC::ReportButtonPress("MyTeamScreen_Challenges", c_aszViewNames[v]);
            m_iView = v;
            viewPressed = true;
        }
    if (std::exchange(m_bJoinPressed, false)) {
        SC::ReportButtonPress("MyTeamScreen_Challenges", "Join Challenge Game");
        m_iJoinRetries = 0;
        m_iRetryCountdown = 0;
        JoinChallengeGame();
    }
    // The test for above 0 keeps an idle countdown at 0, so the retry fires once, on the step from
    // 1 to 0.
    if (m_iRetryCountdown > 0 && --m_iRetryCountdown == 0) JoinChallengeGame();
    --m_iRefreshCountdown;
    // Asks on a timer, and early when a view button is pressed, but only if the countdown has
    // already dropped below c_iPressRefreshBelow. Quick switching between the views therefore
    // doesn't send a request per press.
    if (m_iRefreshCountdown < 1 || (viewPressed && m_iRefreshCountdown < c_iPressRefreshBelow)) {
        const int32_t team = TeamManager.GetTeamID(false);
        // Without a team nothing is asked, yet the countdown restarts, so the next try comes a
        // full period later.
        if (team >= 0) ServerOperation.QueueGettingTeamChallenges(team);
        m_iRefreshCountdown = c_iRefreshFrames;
    }
    // Comes after the joins and before hover and clicks, which need the current lists and counts.
    // A view press above has already changed m_iView, so the new view is used from here on.
    RebuildLists();
    const int32_t count = Count(m_iView);
    // Each view has its own bar, so its scroll position survives a switch to the other view.
    QvVertScrollBarInst* bar = m_apScrollBars[m_iView];
    const bool active = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    m_iHovered = active && UserInterface.UpdateListHover(m_pDialog, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY,
                                                         c_fRowHeight, bar, c_iRows, count)
                     ? UserInterface.m_iHoveredRow
                     : -1;
    int32_t row = -1;
    if (active && UserInterface.GetClickedListRow(row, m_pDialog, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                                  bar, c_iRows, count))
        SelectRowsChallenge(row);
    // The selection follows its id through the list's answers.
    m_iSelected = -1;
    for (const auto& [list, n] : {std::pair{m_aiPending, m_iNumPending}, std::pair{m_aiCompleted, m_iNumCompleted}})
        for (int32_t i = 0; i < n && m_iSelected < 0 && m_uSelectedID != 0; ++i)
            if (Id(Challenges.Record(list[i])) == m_uSelectedID) m_iSelected = list[i];
}

// The current view's button gives no tip, since pressing it would change nothing on show.
void CMyTeamScreen_Challenges::UpdateToolTips() {
    if (m_iView != eView_Pending && IsTabButtonHovered(m_apViewButtons[eView_Pending]))
        SC::SetToolTip(m_apViewButtons[eView_Pending], Text(u"MTSCTTPC"));
    if (m_iView != eView_Completed && IsTabButtonHovered(m_apViewButtons[eView_Completed]))
        SC::SetToolTip(m_apViewButtons[eView_Completed], Text(u"MTSCTTCC"));
    if (IsTabButtonHovered(m_pJoin)) SC::SetToolTip(m_pJoin, Text(u"MTSCTTJCG"));
}

void CMyTeamScreen_Challenges::UpdateWidgets() {
    if (!m_pDialog) return;
    for (int32_t v = 0; v < c_iViews; ++v) {
        const bool current = v == m_iView;
        m_apColumns[v]->IsVisible = current;
        m_apDividers[v]->IsVisible = current;
        m_apScrollBars[v]->IsVisible = current;
    }
    const bool pending = m_iView == eView_Pending;
    m_pJoin->IsVisible = pending;
    // Checked each time, so the button turns on and off by itself as the kick-off window opens and
    // closes.
    m_pJoin->IsEnabled = IsChallengeJoinable(m_iSelected);
    const int32_t count = Count(m_iView);
    QvVertScrollBarInst* bar = m_apScrollBars[m_iView];
    const bool active = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    QvGUI.HandleScrollInput(bar, active, c_iRows, count);
    bar->m_iTotal = count;
    bar->m_iPage = c_iRows;
    // Pulls the position back when the list has become shorter. If 10 rows fit, 25 entries allow a
    // first row of 0 to 15, and 6 entries allow only 0. Render relies on this value.
    bar->m_iFirst = std::clamp(bar->m_iFirst, 0, std::max(0, count - c_iRows));
    const bool free =
        ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && !ScreenManagerNeighbours.IsBuddyListWindowOpen();
    // m_iHovered counts from the start of the list, so the scroll position is taken off to get the
    // row on screen.
    const int32_t hovered = m_iHovered - bar->m_iFirst;
    m_pHover->IsVisible = free && m_iHovered >= 0 && hovered < c_iRows;
    m_pHover->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(hovered, 0)), c_fRowsW, c_fRowHeight);
    const int32_t* list = pending ? m_aiPending : m_aiCompleted;
    int32_t selectedRow = -1;
    for (int32_t i = 0; i < count && selectedRow < 0; ++i)
        if (list[i] == m_iSelected && m_iSelected >= 0) selectedRow = i;
    // Same step for the selection: list row 20 with the list scrolled to 15 is screen row 5, at
    // 119 + 5 * 20.1 = 219.5. A selected row that is scrolled out of view, or belongs to the other
    // view, gets no bar.
    const int32_t shown = selectedRow - bar->m_iFirst;
    m_pSelection->IsVisible = selectedRow >= 0 && shown >= 0 && shown < c_iRows;
    m_pSelection->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(shown, 0)), c_fRowsW, c_fRowHeight);
    if (pending) {
        // Counts only while Pending is shown, from 0 to c_iBlinkPeriod - 1. RenderPendingRow uses
        // it to alternate between a joinable row's details and its join text.
        if (++m_iBlink >= c_iBlinkPeriod) m_iBlink = 0;
        // Having the pending list open counts as having seen the new challenge, which ends the
        // blinking.
        UserInterface.m_bTeamChallengePending = false;
    }
    m_pDialog->IsActive = active;
    for (QvTextButtonInst* b : m_apViewButtons) b->IsSelected = false;
    m_pDialog->Update();
    for (int32_t v = 0; v < c_iViews; ++v)
        m_abViewPressed[v] = m_abViewPressed[v] || IsTabButtonPressed(m_apViewButtons[v]);
    m_bJoinPressed = m_bJoinPressed || IsTabButtonPressed(m_pJoin);
    // The current view's button lit, and Pending with the menu bar's blink.
    const bool lit = UserInterface.m_bTeamChallengePending && MenuBar.m_iBlink >= CMenuBar::c_iBlinkFrames / 2;
    m_apViewButtons[m_iView]->IsSelected = true;
    if (lit) m_apViewButtons[eView_Pending]->IsSelected = true;
}

void CMyTeamScreen_Challenges::RenderPendingRow(const SChallengeRecord& c, int32_t index, float x, float y,
                                                uint32_t colour, int32_t alpha) {
    const float* e = c_afPendingEdges;
    // For part of the blink the join text replaces the whole row, opponent included; for the rest
    // the normal cells are drawn.
    if (IsChallengeJoinable(index) && m_iBlink < c_iBlinkShown) {
        if (QvGlyphFontInst* font = Font(colour, alpha))
            font->RenderTextFitted_LeftJustified_Shadowed(x + e[1] + 4, y, e[2] - e[1] - 8, Text(u"MTSCTJN"));
        return;
    }
    // Called for its style alone: DrawTeamListCell is given an alpha but no colour.
    Font(colour, alpha);
    const std::u16string opponent = OpponentName(c);
    DrawTeamListCell(x + e[0], y, e[1] - e[0] - 8, alpha, opponent.c_str(), false, false);
    // Rounded to whole minutes, halves away from zero: 7.5 is shown as 8.
    const std::u16string minutes =
        FormatLocalisedText(u"MTSCTMIN", Text(u"MTSCTMIN"), "d", {SLocalisedArg(int32_t(std::lround(Minutes(c))))});
    const uint32_t state = State(c);
    if (QvGlyphFontInst* font = Font(colour, alpha)) {
        font->RenderTextFitted_LeftJustified_Shadowed(x + e[1] + 4, y, e[2] - e[1] - 8, FormatDateTime(KickOff(c)));
        font->RenderTextFitted_LeftJustified_Shadowed(x + e[2] + 4, y, e[3] - e[2] - 8, minutes.c_str());
        font->RenderTextFitted_LeftJustified_Shadowed(x + e[3] + 4, y, e[4] - e[3] - 8,
                                                      state < 4 ? Text(c_aszStateKeys[state]) : u"");
    }
}

// Builds one result text from the state, with the own team always on the left. A state without a
// case leaves it empty, so the row shows just its kick-off time.
void CMyTeamScreen_Challenges::RenderCompletedRow(const SChallengeRecord& c, float x, float y, uint32_t colour,
                                                  int32_t alpha) {
    const float* e = c_afCompletedEdges;
    const std::u16string own = OwnName(), opponent = OpponentName(c);
    const int32_t ownId = TeamManager.GetTeamID(false), winner = Winner(c);
    std::u16string result;
    switch (State(c)) {
    case 4: result = std::u16string(Text(u"MTSCTVAL")) + u"..."; break;
    case 5: result = own + u" - " + opponent + u" (" + Text(u"MTSCTGNPL") + u")"; break;
    case 6: {
        // Neither side the winner: both forfeited.
        const char16_t* ownMark = Text(winner == ownId ? u"MTSCTWIN" : u"MTSCTFORD");
        const char16_t* opponentMark = Text(winner == Opponent(c) && winner != ownId ? u"MTSCTWIN" : u"MTSCTFORD");
        result = own + u" (" + ownMark + u") - " + opponent + u" (" + opponentMark + u")";
        break;
    }
    case 7:
        // Scores of 2 and 1 give the own name, "2 - 1", then the opponent's name.
        result =
            own + u" " + Decimal(uint32_t(c.aiMore[3])) + u" - " + Decimal(uint32_t(c.aiMore[4])) + u" " + opponent;
        break;
    case 8: result = own + u" - " + opponent + u" (" + Text(u"MTSCTGNCO") + u")"; break;
    case 9:
        // The winner's name stays on its own side and MTSCTNOOP stands in for the other team; with
        // no matching winner it stands on both sides.
        if (winner == ownId)
            result = own + u" - " + Text(u"MTSCTNOOP");
        else if (winner == Opponent(c))
            result = std::u16string(Text(u"MTSCTNOOP")) + u" - " + opponent;
        else
            result = std::u16string(Text(u"MTSCTNOOP")) + u" - " + Text(u"MTSCTNOOP");
        break;
    default: break;
    }
    if (QvGlyphFontInst* font = Font(colour, alpha)) {
        font->RenderTextFitted_LeftJustified_Shadowed(x + e[0] + 4, y, e[1] - e[0] - 8, FormatDateTime(KickOff(c)));
        font->RenderTextFitted_LeftJustified_Shadowed(x + e[1] + 4, y, e[2] - e[1] - 8, result.c_str());
    }
}

// Draws from what Process and UpdateWidgets left behind and changes none of it. The dialog is
// drawn first so that the text lies over its panels and bars.
void CMyTeamScreen_Challenges::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = MyTeamScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    const bool pending = m_iView == eView_Pending;
    if (QvGlyphFontInst* font = Font(c_uHeadingColour, alpha)) {
        if (pending) {
            const char16_t* headings[4] = {Text(u"MTSCHTOTN"), Text(u"MTSCHTKOT"), Text(u"MTSCHTGDU"),
                                           Text(u"MTSCHTSTA")};
            for (int32_t i = 0; i < 4; ++i)
                font->RenderTextFitted_LeftJustified_Shadowed(x + c_afPendingEdges[i] + 4, y + c_fHeadingY,
                                                              c_afPendingEdges[i + 1] - c_afPendingEdges[i] - 8,
                                                              headings[i]);
        } else {
            // These numbers repeat c_afCompletedEdges with the inset of 4: 24 + 4 = 28 and 180 -
            // 24 - 8 = 148, then 184 and 454. Change them together with the edges, or headings and
            // rows no longer line up.
            font->RenderTextFitted_LeftJustified_Shadowed(x + 28, y + c_fHeadingY, 148, Text(u"MTSCHTKOT"));
            font->RenderTextFitted_LeftJustified_Shadowed(x + 184, y + c_fHeadingY, 454, Text(u"MTSCHTRES"));
        }
    }
    const int32_t count = Count(m_iView);
    const int32_t* list = pending ? m_aiPending : m_aiCompleted;
    const int32_t first = m_apScrollBars[m_iView]->m_iFirst;
    if (count == 0)
        if (QvGlyphFontInst* font = Font(c_uNormalColour, alpha))
            font->RenderTextFitted_LeftJustified_Shadowed(x + 28, y + c_fRowsY + 2, 230,
                                                          Text(pending ? u"MTSCTNCP" : u"MTSCTNCC"));
    for (int32_t k = 0; k < c_iRows && first + k < count; ++k) {
        const int32_t index = list[first + k];
        // The lists date from the last Process, so an index may lie past the end if the records
        // have shrunk since. Such a row is left blank.
        if (index < 0 || index >= Challenges.Count()) continue;
        const SChallengeRecord& c = Challenges.Record(index);
        const float ry = y + c_fRowsY + 2 + c_fRowHeight * float(k);
        const uint32_t colour = index == m_iSelected ? c_uSelectedColour : c_uNormalColour;
        if (pending)
            RenderPendingRow(c, index, x, ry, colour, alpha);
        else
            RenderCompletedRow(c, x, ry, colour, alpha);
    }
    RenderUIFontText();
}
