/*
 * Runs the tournaments screen: a parent dialog with two list tabs and a trophy room. All three
 * tabs read the one list in TournamentClient, so changing tab queues a request for the list that
 * tab needs, and a countdown repeats the request. UpdateWidgets latches button presses and Process
 * later consumes them, the parent first choosing the tab and then passing control to it.
 * Selections are kept as tournament IDs and turned back into row numbers whenever the list may
 * have changed. The trophy room has no selection of its own and works through the Completed
 * list's.
 */
#include "FrontEnd/Screens/Tournaments/TournamentsScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Overlays/TournamentParticipants/TournamentParticipantsOverlay.h"
#include "FrontEnd/Overlays/TournamentPayouts/TournamentPayoutsOverlay.h"
#include "FrontEnd/PlayerAvatar/UITrophy.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/TournamentTexts.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CTournamentsScreen TournamentsScreen;
// The flag picks the tab this object serves: true for Current, false for Completed. Both instances
// run the same code and branch on m_bCurrent.
CTournamentList TournamentsScreen_CurrentTournaments(true);
CTournamentList TournamentsScreen_CompletedTournaments(false);
CTournamentsScreen_TrophyRoom TournamentsScreen_TrophyRoom;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;

constexpr int32_t c_iTrophyIcon = 11;
constexpr float c_afTabX[CTournamentsScreen::c_iNumTabs] = {44, 236, 428};
constexpr float c_fTabY = 54, c_fTabW = 192, c_fButtonsY = 443;
constexpr float c_afButtonX[CTournamentsScreen::c_iNumButtons] = {660, 830};
// Indexed by tab, as are c_aszTabNames and c_afTabX, so the three must keep the order of the eTab_
// values.
constexpr const char16_t* c_aszTabKeys[CTournamentsScreen::c_iNumTabs] = {u"TSTBCUT", u"TSTBCOT", u"TSTBTR"};
constexpr const char* c_aszTabNames[CTournamentsScreen::c_iNumTabs] = {"CurrentTournaments", "CompletedTournaments",
                                                                        "TrophyRoom"};
// Indexed by iStatus. Entry 0 also serves any status outside 0 to 6, as RenderRow falls back to
// it.
constexpr const char16_t* c_aszStatusKeys[7] = {u"TSTUNKN", u"TSTPEND", u"TSTSCHE", u"TSTINPL",
                                                u"TSTNTPL", u"TSTCOM",  u"TSTNCOM"};
// Entries 0 to 7 head the Current tab's eight columns. The Completed tab uses 0 to 5 and then
// entry 8 in place of 6 and 7.
constexpr const char16_t* c_aszHeadingKeys[9] = {u"TSCTTNH",  u"TSCTPERH", u"TSCHSTH",  u"TSCHTEH", u"TSCHROUH",
                                                 u"TSCHTDH",  u"TSCTTSTH", u"TSCTTEFH", u"TSCTTWTH"};
// Column edges across the rows (the Completed tab's winner takes the last two).
constexpr float c_afColumnX[9] = {20, 90, 180, 360, 450, 530, 640, 790, 929};
// These are positions in c_aszStatusKeys as well as values compared with iStatus, so a change to
// one needs the other changed too.
constexpr int32_t c_iStatusPending = 1, c_iStatusScheduling = 2, c_iStatusComplete = 5;

const char* const c_szCurrent = "TournamentsScreen_CurrentTournaments";
const char* const c_szCompleted = "TournamentsScreen_CompletedTournaments";
const char* const c_szTrophyRoom = "TournamentsScreen_TrophyRoom";

// Counts whatever list the client holds at present, current or completed, since both kinds are
// read from the same place.
int32_t NumTournaments() { return TournamentClient.NumTournaments(); }
// Reads record i anew on each call. The index is just a place in the present list and may mean
// another tournament after a refresh; uID is what names one lastingly.
STournamentFields Fields(int32_t i) { return STournamentFields::Read(TournamentClient.Tournament(i)); }

// Widening char by char is enough because std::to_string yields plain ASCII digits and perhaps a
// minus sign.
std::u16string Number(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Turns a missing text into an empty one, so that string building and the font calls are handed a
// valid pointer.
const char16_t* Text(const char16_t* s) { return s ? s : u""; }

// The buddy list hook is tested with IsFilled before it is called, as it may not have been
// installed.
bool OverlayOrBuddyList() {
    const bool buddies =
        ScreenManagerNeighbours.IsBuddyListWindowOpen.IsFilled() && ScreenManagerNeighbours.IsBuddyListWindowOpen();
    return ScreenManager.m_iOverlay != CScreenManager::eOverlay_None || buddies;
}

// Shared by the Completed tab, the trophy room and the check box, so all of them ask with the same
// filter and team.
void QueueCompleted() {
    ServerOperation.QueueGettingCompletedTournaments(TournamentsScreen.IsMyTournamentsOnly(),
                                                     CTournamentsScreen::LocalTeamID());
}

void QueueDetails(const STournamentFields& t) { ServerOperation.QueueGettingTournamentDetails(int32_t(t.uID)); }

} // namespace

// ---------------------------------------------------------------- rules

namespace TournamentRules {

// The order of the tests matters. Status 3 with 2 teams opens the participants, while status 3
// with 8 teams opens the details. Status 0 with 8 teams passes neither test and opens nothing. A
// negative team count doesn't count as a small one.
EOpen OpenOnCurrent(const STournamentFields& t) {
    if (t.iStatus == c_iStatusPending || (t.iTeams >= 0 && t.iTeams <= 3)) return EOpen::Participants;
    if (t.iStatus >= c_iStatusScheduling) return EOpen::Details;
    return EOpen::Nothing;
}

// A team ID of -1 means there is no team to enter. CanJoin and CanLeave differ just in bEntered,
// so they are never both true, and once the status is no longer pending both are false.
bool CanJoin(const STournamentFields& t, int32_t teamId) {
    return teamId != -1 && t.iStatus == c_iStatusPending && !t.bEntered;
}

bool CanLeave(const STournamentFields& t, int32_t teamId) {
    return teamId != -1 && t.iStatus == c_iStatusPending && t.bEntered;
}

// Four teams is the same border as in OpenOnCurrent, where 0 to 3 teams lead to the participants
// instead.
bool CompletedDetailsEnabled(const STournamentFields& t) { return t.iTeams >= 4; }

} // namespace TournamentRules

// ---------------------------------------------------------------- the parent

int32_t CTournamentsScreen::LocalTeamID() { return TeamManager.GetTeamID(false); }
bool CTournamentsScreen::IsOnScreen() const { return SC::IsOnScreen(m_Transition, SC::c_fHiddenX); }
bool CTournamentsScreen::CanAct() const { return SC::CanAct(m_Transition, SC::c_fHiddenX); }
// The clamp matters because callers shift the result into the top byte of a colour, where a value
// above 255 would lose its high bits.
int32_t CTournamentsScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }
// Counts as unticked while the check box doesn't exist, so requests made then ask for the
// unfiltered list.
bool CTournamentsScreen::IsMyTournamentsOnly() const { return m_pMyOnly && m_pMyOnly->IsChecked; }

// Decides both whether the dialogs are active and whether the tabs take mouse input. An open buddy
// list window blocks them even when this screen's panel is otherwise active.
bool CTournamentsScreen::IsDialogActive() const {
    const bool buddies =
        ScreenManagerNeighbours.IsBuddyListWindowOpen.IsFilled() && ScreenManagerNeighbours.IsBuddyListWindowOpen();
    return SC::IsScreenPanelActive(CScreenManager::eScreen_Tournaments) && !buddies;
}

// Returns false at the first widget that can't be made; those made earlier stay in their members.
// The screen objects are globals, so state left by a previous front end must be cleared by hand.
// The chosen tab is not touched here: ResetTabs sets it.
bool CTournamentsScreen::Create() {
    // A new front end starts with nothing lit, pressed or selected.
    m_Presses = {};
    TournamentsScreen_TrophyRoom.m_Presses = {};
    for (bool& b : m_abButtonPressed) b = false;
    m_bLastChecked = false;
    m_iCountdown = c_iRefreshFrames;
    for (CTournamentList* l : {&TournamentsScreen_CurrentTournaments, &TournamentsScreen_CompletedTournaments}) {
        l->m_bHasSelection = false;
        l->m_iSelectedRow = l->m_iHoveredRow = -1;
    }
    CUIComponentFactory& f = UIComponentFactory;
    // Placed at the hidden position, so the dialog stays out of view until Show starts the
    // transition.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iTrophyIcon, &m_pTitle))
        return false;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!f.CreateDarkBlueRoundedTextButton(m_pDialog, c_afTabX[i], c_fTabY, c_fTabW, c_iTrophyIcon, m_apTabs[i]))
            return false;
    for (int32_t i = 0; i < c_iNumButtons; ++i)
        if (!f.CreateGreenRoundedTextButton(m_pDialog, c_afButtonX[i], c_fButtonsY, 160, -1, m_apButtons[i]))
            return false;
    if (!f.CreateGreenCheckBox(m_pDialog, 420, c_fButtonsY + 6, 200, m_pMyOnly)) return false;
    // Nothing is selected before the first list.
    for (QvTextButtonInst* b : m_apButtons) b->IsEnabled = false;
    // The chain stops at the first tab that fails, so later tabs are then not created at all.
    return TournamentsScreen_CurrentTournaments.Create() && TournamentsScreen_CompletedTournaments.Create() &&
           TournamentsScreen_TrophyRoom.Create();
}

// Releases in the reverse order of Create: tabs first, then the widgets made on the dialog, and
// the dialog itself last.
void CTournamentsScreen::Destroy() {
    TournamentsScreen_TrophyRoom.Destroy();
    TournamentsScreen_CompletedTournaments.Destroy();
    TournamentsScreen_CurrentTournaments.Destroy();
    Free(m_pMyOnly);
    for (QvTextButtonInst*& b : m_apButtons) Free(b);
    for (QvTextButtonInst*& b : m_apTabs) Free(b);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CTournamentsScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }

void CTournamentsScreen::Show() {
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    // All three are told, but each checks m_iTab and just the chosen one queues a request.
    TournamentsScreen_CurrentTournaments.Show();
    TournamentsScreen_CompletedTournaments.Show();
    TournamentsScreen_TrophyRoom.Show();
    // Show has just asked for a list, so the timed refresh starts again from a full period.
    m_iCountdown = c_iRefreshFrames;
    // Matches the remembered state to the check box, so that UpdateWidgets doesn't take an old
    // difference for a fresh toggle and ask a second time.
    m_bLastChecked = IsMyTournamentsOnly();
}

void CTournamentsScreen::Hide() { SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }
void CTournamentsScreen::Deactivate() { SC::DeactivateScreen(m_Transition); }
void CTournamentsScreen::Reactivate() { SC::ReactivateScreen(m_Transition); }

// Stores the looked-up texts in members that Render and the tool tips read later, so new strings
// show up there after this has run again.
void CTournamentsScreen::Localise() {
    if (m_pTitle && m_pTitle->m_pText) m_pTitle->m_pText->SetText(MainFastFindString(u"TSSTTH"));
    for (int32_t i = 0; i < c_iNumTabs; ++i) SetButtonLabel(m_apTabs[i], c_aszTabKeys[i]);
    SetButtonLabel(m_apButtons[eButton_Payouts], u"TSTBTP");
    SetButtonLabel(m_apButtons[eButton_Details], u"TSTBTD");
    if (m_pMyOnly && m_pMyOnly->m_pLabel) m_pMyOnly->m_pLabel->SetText(MainFastFindString(u"TSCBSMTO"));
    // Must follow the order of the eText_ values. Entries 0 to 2 are also read directly by tab
    // number, and the button tips by eText_PayoutsTip plus the button number.
    const char16_t* keys[c_iNumTexts] = {u"TSTTCUT", u"TSTTCOT", u"TSTTTR", u"TSTTTP", u"TSTTTD",
                                         u"TSTTSMTO", u"TSTMINS", u"TSTUNKW", u"UITNON"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
    for (int32_t i = 0; i < 9; ++i) m_apszHeadings[i] = MainFastFindString(c_aszHeadingKeys[i]);
    for (int32_t i = 0; i < 7; ++i) m_apszStatus[i] = MainFastFindString(c_aszStatusKeys[i]);
    // TournamentPeriodKey supplies the key for each period, and RenderRow indexes the result by
    // uPeriod.
    for (uint32_t i = 0; i < 3; ++i) m_apszPeriods[i] = MainFastFindString(TournamentPeriodKey(i));
    TournamentsScreen_CurrentTournaments.Localise();
    TournamentsScreen_CompletedTournaments.Localise();
    TournamentsScreen_TrophyRoom.Localise();
}

void CTournamentsScreen::Animate() {
    // Has to come first: the tabs place and fade themselves from this same transition and would
    // otherwise lag a frame behind the parent.
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
        // Alpha goes in the top byte over white, so an alpha of 128 gives 0x80FFFFFF.
        m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    }
    TournamentsScreen_CurrentTournaments.Animate();
    TournamentsScreen_CompletedTournaments.Animate();
    TournamentsScreen_TrophyRoom.Animate();
}

// Installed as the instant messages' RefreshTournamentList hook. It can do nothing on another
// screen or tab because Show and a press on the tab queue their own request.
void CTournamentsScreen::RefreshCurrentTournamentsIfShown() {
    if (ScreenManager.m_iMainScreen == CScreenManager::eScreen_Tournaments && m_iTab == eTab_Current)
        ServerOperation.QueueGettingCurrentTournaments(LocalTeamID());
}

// Nothing runs while the screen can't act, the countdown included, so the refresh period counts
// just the frames in which it can.
void CTournamentsScreen::Process() {
    if (!m_pDialog || !CanAct()) return;
    bool pressed[c_iNumTabs] = {};
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        // Reads and clears the latch in one step, so one press is handled once.
        if (!std::exchange(m_Presses.m_abTabs[i], false)) continue;
        pressed[i] = true;
        SC::ReportButtonPress("TournamentsScreen", c_aszTabNames[i]);
        // If several tabs were latched, the highest number wins. The flags in pressed stay set for
        // the others, which is why the requests below also test m_iTab.
        m_iTab = i;
    }
    // Only the chosen tab is processed, so it alone takes the Payouts and Details presses that the
    // parent latched.
    switch (m_iTab) {
    case eTab_Current: TournamentsScreen_CurrentTournaments.Process(); break;
    case eTab_Completed: TournamentsScreen_CompletedTournaments.Process(); break;
    default: TournamentsScreen_TrophyRoom.Process(); break;
    }
    // Due once the count drops below zero, not at zero. A countdown of 2 would go 1, 0, -1 and
    // fall due on the third call.
    --m_iCountdown;
    const bool due = m_iCountdown < 0;
    // A press on the tab already shown refreshes it too. The opposite tests on m_iTab here and
    // below mean that at most one of the two requests is queued in a frame.
    if ((pressed[eTab_Current] || due) && m_iTab == eTab_Current) {
        ServerOperation.QueueGettingCurrentTournaments(LocalTeamID());
        m_iCountdown = c_iRefreshFrames;
    }
    // The trophy room is built from the completed list, so both of these tabs ask for the same
    // data.
    if ((pressed[eTab_Completed] || pressed[eTab_TrophyRoom] || due) && m_iTab != eTab_Current) {
        QueueCompleted();
        m_iCountdown = c_iRefreshFrames;
    }
}

void CTournamentsScreen::UpdateToolTips() {
    if (!CanAct()) return;
    // The chosen tab gets no tip, since pressing it leads nowhere new. The tips for tabs are
    // entries 0 to 2 of m_apszTexts.
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iTab && m_apTabs[i] && m_apTabs[i]->IsMouseOver) SC::SetToolTip(m_apTabs[i], m_apszTexts[i]);
    for (int32_t i = 0; i < c_iNumButtons; ++i)
        if (m_apButtons[i] && m_apButtons[i]->IsVisible && m_apButtons[i]->IsMouseOver)
            SC::SetToolTip(m_apButtons[i], m_apszTexts[eText_PayoutsTip + i]);
    if (m_pMyOnly && m_pMyOnly->IsVisible && m_pMyOnly->IsMouseOver)
        SC::SetToolTip(m_pMyOnly, m_apszTexts[eText_MyOnlyTip]);
    switch (m_iTab) {
    case eTab_Current: TournamentsScreen_CurrentTournaments.UpdateToolTips(); break;
    case eTab_Completed: TournamentsScreen_CompletedTournaments.UpdateToolTips(); break;
    default: TournamentsScreen_TrophyRoom.UpdateToolTips(); break;
    }
}

void CTournamentsScreen::UpdateWidgets() {
    if (m_pDialog && IsOnScreen()) {
        m_pDialog->IsActive = IsDialogActive();
        // The tab goes first because a list's UpdateWidgets looks up its selected row again, and
        // the buttons below depend on that row.
        switch (m_iTab) {
        case eTab_Current: TournamentsScreen_CurrentTournaments.UpdateWidgets(); break;
        case eTab_Completed: TournamentsScreen_CompletedTournaments.UpdateWidgets(); break;
        default: TournamentsScreen_TrophyRoom.UpdateWidgets(); break;
        }
        // The selection-dependent buttons follow the current tab's selection.
        const CTournamentList& list =
            m_iTab == eTab_Current ? TournamentsScreen_CurrentTournaments : TournamentsScreen_CompletedTournaments;
        // The trophy room selects through the Completed list, so it falls under the second case
        // here. A row of -1 means no selection, or one that is not in the present list.
        const int32_t row = list.SelectedRow();
        m_apButtons[eButton_Payouts]->IsEnabled = row >= 0;
        // On the completed tabs a tournament with 3 teams still offers its payouts but not its
        // details; with 4 it offers both. The row test comes first so that Fields is never asked
        // for -1.
        m_apButtons[eButton_Details]->IsEnabled =
            row >= 0 && (m_iTab == eTab_Current || TournamentRules::CompletedDetailsEnabled(Fields(row)));
        m_pMyOnly->IsVisible = m_iTab != eTab_Current;
        m_Presses.Update(m_pDialog, m_apTabs, c_iNumTabs, nullptr);
        // The press is held by OR until a tab's Process clears it, so it isn't lost if this runs
        // more than once in between. A hidden or disabled button can't start a press.
        for (int32_t i = 0; i < c_iNumButtons; ++i)
            m_abButtonPressed[i] = m_abButtonPressed[i] ||
                                   (m_apButtons[i]->IsVisible && m_apButtons[i]->IsEnabled && m_apButtons[i]->Fires());
        QvGUI.ResetDialogState();
        // A toggle asks for the completed list at once.
        if (m_pMyOnly->IsChecked != m_bLastChecked) {
            // Updated even while the box is hidden, so a change that was not acted on then isn't
            // mistaken for a toggle when the box comes back.
            m_bLastChecked = m_pMyOnly->IsChecked;
            if (m_pMyOnly->IsVisible) QueueCompleted();
        }
    }
    // Outside the on-screen test, so the lit tab matches m_iTab even before the screen slides in.
    m_Presses.ShowSelection(m_apTabs, c_iNumTabs, m_iTab, -1, nullptr);
}

void CTournamentsScreen::Render() {
    if (!m_pDialog || !IsOnScreen()) return;
    // Drawn from back to front: the parent's dialog, the tab's own dialog and content, then the
    // buttons and check box.
    m_pDialog->Render();
    switch (m_iTab) {
    case eTab_Current: TournamentsScreen_CurrentTournaments.Render(); break;
    case eTab_Completed: TournamentsScreen_CompletedTournaments.Render(); break;
    default: TournamentsScreen_TrophyRoom.Render(); break;
    }
    for (QvTextButtonInst* b : m_apTabs) b->Render();
    for (QvTextButtonInst* b : m_apButtons) b->Render();
    if (m_pMyOnly->IsVisible) m_pMyOnly->Render();
}

// ---------------------------------------------------------------- the list tabs

const char* CTournamentList::Name() const { return m_bCurrent ? c_szCurrent : c_szCompleted; }

// Selection decides first, yet a selected row still shows whether the team has entered, which
// gives four colours in all.
uint32_t CTournamentList::RowColour(bool entered, bool selected) {
    if (selected) return entered ? c_uSelectedEntered : c_uSelected;
    return entered ? c_uEntered : c_uNormal;
}

bool CTournamentList::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + c_fX, SC::c_fScreenY + c_fY, c_fWidth, c_fHeight,
                                          0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    const float rowsBottom = c_fRowsY + c_fRowHeight * c_iRows;
    bool ok = f.CreateGreenPanel(d, 12, 52, 952, rowsBottom - 40, m_pPanel);
    // Backs every second column. For i = 0 the panel runs from 20 to 90, for i = 3 from 640 to
    // 790, so columns 0, 2, 4 and 6 are shaded.
    for (int32_t i = 0; ok && i < 4; ++i)
        ok = f.CreateColumnPanel(d, c_afColumnX[2 * i], 56, c_afColumnX[2 * i + 1] - c_afColumnX[2 * i],
                                 rowsBottom - 56, m_apColumns[i]);
    ok = ok && f.CreateVertDivider(d, 56, rowsBottom, m_pDivider, 8) &&
         f.CreateSeparator(d, c_fRowsX, c_fRowsY - 2, c_fRowsTo - c_fRowsX, 4, m_pSeparator) &&
         f.CreateGreenVertScrollBar(d, 935, c_fRowsY, 24, rowsBottom - c_fRowsY, m_pScrollBar) &&
         f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection);
    // Leave and Join exist on the Current tab alone and stay unmade on the other. Code that uses
    // them must test m_bCurrent first.
    if (ok && m_bCurrent)
        ok = f.CreateGreenRoundedTextButton(d, 40, 400, 160, -1, m_pLeave) &&
             f.CreateGreenPointedRightTextButton(d, 210, 400, 160, -1, m_pJoin);
    if (!ok) return false;
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    if (m_bCurrent) m_pLeave->IsEnabled = m_pJoin->IsEnabled = false;
    return true;
}

void CTournamentList::Destroy() {
    Free(m_pJoin);
    Free(m_pLeave);
    Free(m_pSelection);
    Free(m_pHover);
    Free(m_pScrollBar);
    Free(m_pSeparator);
    Free(m_pDivider);
    for (QvStaticGraphInst*& g : m_apColumns) Free(g);
    Free(m_pPanel);
    Free(m_pDialog);
}

// Clears the hover both here and in the shared UserInterface, which other lists use too. The
// selection is kept, so a tournament chosen earlier is still chosen when the screen returns.
void CTournamentList::Show() {
    m_iHoveredRow = -1;
    UserInterface.m_iHoveredRow = -1;
    const int32_t tab = TournamentsScreen.m_iTab;
    if (m_bCurrent && tab == CTournamentsScreen::eTab_Current)
        ServerOperation.QueueGettingCurrentTournaments(CTournamentsScreen::LocalTeamID());
    if (!m_bCurrent && tab == CTournamentsScreen::eTab_Completed) QueueCompleted();
}

void CTournamentList::Localise() {
    m_pszEmpty = MainFastFindString(m_bCurrent ? u"TSCTTNCT" : u"TSCTTNTC");
    if (!m_bCurrent) return;
    SetButtonLabel(m_pLeave, u"TSCTTBLT");
    SetButtonLabel(m_pJoin, u"TSCTTBJT");
    m_pszLeaveTip = MainFastFindString(u"TSCTTTLT");
    m_pszJoinTip = MainFastFindString(u"TSCTTTJT");
}

// The tab's dialog is placed on its own rather than moved with the parent's, so it adds its offset
// to the parent's transition here on each call.
void CTournamentList::Animate() {
    if (!m_pDialog) return;
    const QvGUITransition& t = TournamentsScreen.m_Transition;
    m_pDialog->SetRect(t.m_fX + c_fX, t.m_fY + c_fY, c_fWidth, c_fHeight);
    m_pDialog->BaseCol = (uint32_t(TournamentsScreen.Alpha()) << 24) | 0xFFFFFFu;
}

// Keeps the ID and not the row, since a refreshed list may put the same tournament elsewhere.
void CTournamentList::Select(uint32_t id) {
    m_bHasSelection = true;
    m_uSelectedID = id;
    FindSelection();
}

// Turns the kept ID back into a row: if ID 70 moves from row 2 to row 5, the selection follows it
// to 5. When the ID is missing the row becomes -1 but the ID is kept, so the selection comes back
// if the tournament does, as after a visit to another tab.
void CTournamentList::FindSelection() {
    m_iSelectedRow = -1;
    if (!m_bHasSelection) return;
    for (int32_t i = 0; i < NumTournaments(); ++i)
        if (Fields(i).uID == m_uSelectedID) {
            m_iSelectedRow = i;
            return;
        }
}

void CTournamentList::OpenSelected() {
    if (m_iSelectedRow < 0) return;
    const STournamentFields t = Fields(m_iSelectedRow);
    // A completed tournament goes straight to its details; the participants' view is for the
    // Current tab.
    if (!m_bCurrent) return QueueDetails(t);
    switch (TournamentRules::OpenOnCurrent(t)) {
    case TournamentRules::EOpen::Participants:
        // The overlay is told which tournament it is about before the request for that
        // tournament's participants is queued.
        TournamentParticipantsOverlay.SetTournament(t.uID, t.uPeriod, t.uStartTime);
        ServerOperation.QueueGettingTournamentParticipants(int32_t(t.uID));
        break;
    case TournamentRules::EOpen::Details: QueueDetails(t); break;
    case TournamentRules::EOpen::Nothing: break;
    }
}

// Also called by the trophy room through the Completed list, whose m_bCurrent is false.
void CTournamentList::ShowPayouts() {
    if (m_iSelectedRow < 0) return;
    const STournamentFields t = Fields(m_iSelectedRow);
    TournamentPayoutsOverlay.SetTournament(t.uID, t.uPeriod, t.uStartTime);
    // The first argument is true just for a Current row whose status is still below Scheduling, so
    // status 1 passes true and status 2 false.
    TournamentPayoutsOverlay.SetFigures(m_bCurrent && t.iStatus < c_iStatusScheduling, t.iTeams, t.uEntryFee);
    ScreenManager.ShowTournamentPayoutsOverlay();
}

// Called back through the general dialog's JoinSelectedTournament hook. The list may have been
// refreshed while the question was open, so the row is looked up again from the ID, and nothing is
// queued if the tournament has gone.
void CTournamentList::JoinSelectedTournament() {
    FindSelection();
    if (m_iSelectedRow >= 0) ServerOperation.QueueJoiningTournament(int32_t(Fields(m_iSelectedRow).uID));
}

void CTournamentList::Process() {
    FindSelection();
    if (!m_pDialog) return;
    CTournamentsScreen& s = TournamentsScreen;
    const int32_t count = NumTournaments();
    const bool free = s.IsDialogActive();
    // A row reported by the first call is taken over. If it reports none, the old row stays as
    // long as the silent variant still reports one. Blocked input, or no report from either,
    // clears it to -1.
    if (free && UserInterface.UpdateListHover(m_pDialog, c_fRowsX, c_fRowsTo, c_fRowsY, c_fRowHeight, m_pScrollBar,
                                              c_iRows, count))
        m_iHoveredRow = UserInterface.m_iHoveredRow;
    else if (!free || !UserInterface.UpdateListHoverSilent(m_pDialog, c_fRowsX, c_fRowsTo, c_fRowsY, c_fRowHeight,
                                                           m_pScrollBar, c_iRows, count))
        m_iHoveredRow = -1;
    int32_t row = -1;
    if (free &&
        UserInterface.GetClickedListRow(row, m_pDialog, c_fRowsX, c_fRowsTo, c_fRowsY, c_fRowHeight, m_pScrollBar,
                                        c_iRows, count) &&
        row >= 0 && row < count) {
        // The first click on a row selects it and a click on the selected row opens it. Opening
        // waits until no overlay is up; selecting has no such test of its own.
        if (row != m_iSelectedRow) {
            Select(Fields(row).uID);
            UICommon.PlayPressButtonSound();
        } else if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_None) {
            OpenSelected();
        }
    }
    if (std::exchange(s.m_abButtonPressed[CTournamentsScreen::eButton_Payouts], false)) {
        SC::ReportButtonPress(Name(), "TournamentPayouts");
        ShowPayouts();
    }
    if (std::exchange(s.m_abButtonPressed[CTournamentsScreen::eButton_Details], false)) {
        SC::ReportButtonPress(Name(), "TournamentDetails");
        // Tested again because the press was latched earlier and the click handled above may have
        // moved the selection, say from a tournament with 8 teams to one with 3. The Current tab
        // needs no test here, as OpenSelected sorts out its cases and ignores a row of -1.
        if (m_bCurrent || (m_iSelectedRow >= 0 && TournamentRules::CompletedDetailsEnabled(Fields(m_iSelectedRow))))
            OpenSelected();
    }
    if (!m_bCurrent) return;
    if (m_pLeave->IsEnabled && m_pLeave->Fires()) {
        SC::ReportButtonPress(Name(), "LeaveTournament");
        // The button was enabled for an earlier state of the list, so the row is checked again
        // before it is read.
        if (m_iSelectedRow >= 0) ServerOperation.QueueLeavingTournament(int32_t(Fields(m_iSelectedRow).uID));
    }
    // Joining takes two steps. This just asks the rules question, with the entry fee; the request
    // itself is queued by JoinSelectedTournament. Leaving, above, has no question.
    if (m_pJoin->IsEnabled && m_pJoin->Fires()) {
        SC::ReportButtonPress(Name(), "JoinTournament");
        if (m_iSelectedRow >= 0) GeneralDialog.QueueTournamentRulesQuestion(int32_t(Fields(m_iSelectedRow).uEntryFee));
    }
}

void CTournamentList::UpdateToolTips() {
    if (!m_pDialog || OverlayOrBuddyList()) return;
    if (m_bCurrent) {
        if (m_pLeave->IsMouseOver) SC::SetToolTip(m_pLeave, m_pszLeaveTip);
        if (m_pJoin->IsMouseOver) SC::SetToolTip(m_pJoin, m_pszJoinTip);
    }
    // The hovered row dates from the last Process and the list may have become shorter since, so
    // it is checked against the present count.
    if (m_iHoveredRow < 0 || m_iHoveredRow >= NumTournaments()) return;
    // Each text formatted with its own value, then joined: no format is made of texts.
    const STournamentFields t = Fields(m_iHoveredRow);
    const struct {
        const char16_t* pszKey;
        uint32_t uValue;
    } parts[4] = {{u"TSTTMTR", t.uRequirement1},
                  {u"TSTTMTA", t.uRequirement2},
                  {u"TSTTTBR", t.uRoundInterval},
                  {u"TSTTGD", t.uGameDuration}};
    // Built in a member because the tool tip is handed a bare pointer to it, which must outlive
    // this call.
    m_strRowTip.clear();
    for (int32_t i = 0; i < 4; ++i) {
        // The bar goes between parts, so four parts get three bars and none leads or trails.
        if (i > 0) m_strRowTip += u"|";
        m_strRowTip += FormatLocalisedText(parts[i].pszKey, MainFastFindString(parts[i].pszKey), "u",
                                           {SLocalisedArg(parts[i].uValue)});
    }
    SC::SetToolTip(this, m_strRowTip.c_str());
}

void CTournamentList::UpdateWidgets() {
    if (!m_pDialog) return;
    FindSelection();
    const int32_t count = NumTournaments();
    const bool active = TournamentsScreen.IsDialogActive();
    m_pDialog->IsActive = active;
    QvGUI.HandleScrollInput(m_pScrollBar, active, c_iRows, count);
    // At least one full page, so that a list shorter than the page gives a total equal to the page
    // rather than below it.
    m_pScrollBar->m_iTotal = std::max(count, c_iRows);
    m_pScrollBar->m_iPage = c_iRows;
    // Pulls the view back when the list shrinks. If a page held 10 rows, 25 tournaments would
    // allow a first row of 0 to 15, and 6 would allow just 0.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, std::max(0, count - c_iRows));
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        const int32_t k = row - m_pScrollBar->m_iFirst;
        g->IsVisible = row >= 0 && row < count && k >= 0 && k < c_iRows;
        g->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(k), c_fRowsTo - c_fRowsX, c_fRowHeight);
    };
    place(m_pHover, OverlayOrBuddyList() ? -1 : m_iHoveredRow);
    place(m_pSelection, m_iSelectedRow);
    if (m_bCurrent) {
        const int32_t team = CTournamentsScreen::LocalTeamID();
        const bool selected = m_iSelectedRow >= 0;
        // Testing selected first keeps Fields from being called with -1.
        m_pLeave->IsEnabled = selected && TournamentRules::CanLeave(Fields(m_iSelectedRow), team);
        m_pJoin->IsEnabled = selected && TournamentRules::CanJoin(Fields(m_iSelectedRow), team);
    }
    m_pDialog->Update();
    QvGUI.ResetDialogState();
}

// row is the index in the client's list and k the line on screen; they differ by the scroll
// position.
void CTournamentList::RenderRow(int32_t row, int32_t k, int32_t alpha) {
    const CTournamentsScreen& s = TournamentsScreen;
    const STournamentFields t = Fields(row);
    const bool selected = row == m_iSelectedRow;
    const uint32_t colour = ColourAtAlpha(RowColour(t.bEntered, selected), alpha);
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y + c_fRowsY + c_fRowHeight * float(k) + 2;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Leaves 4 units free on each side: column 1 runs from 90 to 180, so its text starts at 94 and
    // has 82 to fit in. It reads the next edge as well, so the last valid column is 7.
    const auto cell = [&](int32_t column, const char16_t* text, bool centred, uint32_t c) {
        if (!font) return;
        SetUIGlyphFontStyle(14, 14, c);
        const float cx = x + c_afColumnX[column] + 4, w = c_afColumnX[column + 1] - c_afColumnX[column] - 8;
        if (centred)
            font->RenderTextFitted_Centred_Shadowed(cx, y, w, Text(text));
        else
            font->RenderTextFitted_LeftJustified_Shadowed(cx, y, w, Text(text));
    };
    cell(0, Number(t.uID).c_str(), true, colour);
    // A period outside the three known ones is shown with the first one's text instead of reading
    // past the array.
    cell(1, s.m_apszPeriods[t.uPeriod < 3 ? t.uPeriod : 0], true, colour);
    cell(2, FormatDateTime(t.uStartTime), false, colour);
    cell(3, Number(t.iTeams).c_str(), true, colour);
    cell(4, Number(t.uRounds).c_str(), true, colour);
    // Widened before the multiplication, which could overflow in 32 bits. 3 rounds of 20 minutes
    // give 60; no rounds or no interval gives 0, shown as the Unknown text.
    const uint64_t minutes = uint64_t(t.uRounds) * t.uRoundInterval;
    const std::u16string duration =
        minutes == 0 ? Text(s.m_apszTexts[CTournamentsScreen::eText_Unknown])
                     : FormatLocalisedText(u"TSTMINS", s.m_apszTexts[CTournamentsScreen::eText_Minutes], "u",
                                           {SLocalisedArg(uint32_t(minutes))});
    cell(5, duration.c_str(), true, colour);
    const char16_t* status = s.m_apszStatus[t.iStatus >= 0 && t.iStatus < 7 ? t.iStatus : 0];
    if (m_bCurrent) {
        cell(6, status, false, colour);
        // Centred in the last column, midway between the edges 790 and 929, at 859.5 from the
        // dialog's left.
        DrawDollarsListCell(x + (c_afColumnX[7] + c_afColumnX[8]) / 2, y, 0, alpha, t.uEntryFee,
                            eDollarsPlacement_Centred, c_iDollarsStyleShadowed);
        return;
    }
    // From here on the row belongs to the Completed tab, where columns 6 and 7 form one cell from
    // 640 to 929. An unfinished tournament shows its status there, grey unless selected, whether
    // or not the team entered.
    if (t.iStatus != c_iStatusComplete) {
        if (font) {
            SetUIGlyphFontStyle(14, 14, ColourAtAlpha(selected ? c_uSelected : c_uGrey, alpha));
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_afColumnX[6] + 4, y, c_afColumnX[8] - c_afColumnX[6] - 8,
                                                          Text(status));
        }
    } else if (t.szWinner[0]) {
        SetUIGlyphFontStyle(14, 14, colour);
        DrawTeamListCell(x + c_afColumnX[6] + 4, y, c_afColumnX[8] - c_afColumnX[6] - 8, alpha, t.szWinner, false, true);
    } else {
        // A completed tournament with an empty winner name gets the None text.
        cell(6, s.m_apszTexts[CTournamentsScreen::eText_None], false, colour);
    }
}

void CTournamentList::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = TournamentsScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const CTournamentsScreen& s = TournamentsScreen;
    if (font) {
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
        // The Completed tab has seven headings. Its seventh takes text 8 and stretches to the last
        // edge, 929, to span the winner's cell.
        for (int32_t c = 0; c < (m_bCurrent ? 8 : 7); ++c) {
            const int32_t key = !m_bCurrent && c == 6 ? 8 : c;
            const float to = !m_bCurrent && c == 6 ? c_afColumnX[8] : c_afColumnX[c + 1];
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_afColumnX[c] + 4, y + 60, to - c_afColumnX[c] - 8,
                                                          Text(s.m_apszHeadings[key]));
        }
    }
    const int32_t count = NumTournaments();
    if (count == 0 && font) {
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderText_PointCentred_Shadowed(x + (c_fRowsX + c_fRowsTo) / 2,
                                               y + c_fRowsY + c_fRowHeight * c_iRows / 2, Text(m_pszEmpty));
    }
    const int32_t first = m_pScrollBar ? m_pScrollBar->m_iFirst : 0;
    // Stops at a full page or at the end of the list, whichever comes first.
    for (int32_t k = 0; k < c_iRows && first + k < count; ++k) RenderRow(first + k, k, alpha);
    RenderUIFontText();
}

// ---------------------------------------------------------------- the trophy room

bool CTournamentsScreen_TrophyRoom::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // Uses the same place and size as the list tabs, so the frame stays put when the tab changes.
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + CTournamentList::c_fX,
                                          SC::c_fScreenY + CTournamentList::c_fY, CTournamentList::c_fWidth,
                                          CTournamentList::c_fHeight, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    bool ok = f.CreateScenePictorial(d, 780, 390, 160, 40, m_pPictorial);
    for (int32_t t = 0; ok && t < c_iTiers; ++t)
        ok = f.CreateColumnPanel(d, c_afPanelX[t], c_fPanelY, c_fPanelW, c_fPanelH, m_apPanels[t]) &&
             f.CreateSeparator(d, c_afPanelX[t], c_fRowsY - 4, c_fPanelW, 4, m_apSeparators[t]);
    ok = ok && f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection) &&
         f.CreateDarkBlueRoundedTextButton(d, 40, 400, 160, c_iTrophyIcon, m_apPages[ePage_Daily]) &&
         f.CreateDarkBlueRoundedTextButton(d, 210, 400, 160, c_iTrophyIcon, m_apPages[ePage_Weekly]);
    if (!ok) return false;
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    return true;
}

void CTournamentsScreen_TrophyRoom::Destroy() {
    for (QvTextButtonInst*& b : m_apPages) Free(b);
    Free(m_pSelection);
    Free(m_pHover);
    for (QvStaticGraphInst*& g : m_apSeparators) Free(g);
    for (QvStaticGraphInst*& g : m_apPanels) Free(g);
    Free(m_pPictorial);
    Free(m_pDialog);
}

void CTournamentsScreen_TrophyRoom::Show() {
    // No tier and no row: both are needed to name a hovered winner, and UpdateWidgets takes a tier
    // of -1 as nothing hovered.
    m_iHoveredTier = m_iHoveredRow = -1;
    UserInterface.m_iHoveredRow = -1;
    if (TournamentsScreen.m_iTab == CTournamentsScreen::eTab_TrophyRoom) QueueCompleted();
}

void CTournamentsScreen_TrophyRoom::Localise() {
    SetButtonLabel(m_apPages[ePage_Daily], u"TSTRTBDT");
    SetButtonLabel(m_apPages[ePage_Weekly], u"TSTRTBWT");
    m_apszPageTips[ePage_Daily] = MainFastFindString(u"TSTRTTDT");
    m_apszPageTips[ePage_Weekly] = MainFastFindString(u"TSTRTTWT");
    const std::u16string teams = Text(MainFastFindString(u"TSTRTTEH")),
                         winners = Text(MainFastFindString(u"TSTRTRWH"));
    // Titles are put together once here instead of on each frame. A tier from 4 to 15 would start
    // with "(4-15", followed by the teams word, a closing bracket and the winners word.
    for (int32_t t = 0; t < c_iTiers; ++t)
        m_astrTierTitles[t] = u"(" + Number(TournamentPayouts::c_aiTierFrom[t]) + u"-" +
                              Number(TournamentPayouts::c_aiTierTo[t]) + u" " + teams + u") " + winners;
}

void CTournamentsScreen_TrophyRoom::Animate() {
    if (!m_pDialog) return;
    const QvGUITransition& t = TournamentsScreen.m_Transition;
    m_pDialog->SetRect(t.m_fX + CTournamentList::c_fX, t.m_fY + CTournamentList::c_fY, CTournamentList::c_fWidth,
                       CTournamentList::c_fHeight);
    m_pDialog->BaseCol = (uint32_t(TournamentsScreen.Alpha()) << 24) | 0xFFFFFFu;
}

// Sorts the client's list into the tiers of the chosen page and keeps list indexes, not copies.
// Those indexes hold just for the list they were made from, so Process rebuilds them on each call.
void CTournamentsScreen_TrophyRoom::RebuildTiers() {
    for (int32_t& c : m_aiCounts) c = 0;
    const int32_t firstTier = m_iPage == ePage_Daily ? 0 : c_iTiers;
    for (int32_t i = 0; i < NumTournaments(); ++i) {
        const STournamentFields t = Fields(i);
        if (!t.szWinner[0]) continue;
        // Trophy indexes run through the daily tiers and then the weekly ones. With 3 tiers, index
        // 4 would be tier 1 on the weekly page and out of range on the daily one. A negative team
        // count is raised to 0 first, since the unsigned cast would make it huge.
        const int32_t tier = CUITrophy::GetTrophyIndex(t.uPeriod, uint32_t(std::max(t.iTeams, 0))) - firstTier;
        // A full tier takes no more, so it shows the first c_iMaxWinners winners in list order.
        if (tier < 0 || tier >= c_iTiers || m_aiCounts[tier] >= c_iMaxWinners) continue;
        m_aaiWinners[tier][m_aiCounts[tier]++] = i;
    }
}

void CTournamentsScreen_TrophyRoom::Process() {
    // The selection lives in the Completed list, so a tournament chosen in either place is chosen
    // in both.
    CTournamentList& shared = TournamentsScreen_CompletedTournaments;
    shared.FindSelection();
    RebuildTiers();
    if (!m_pDialog) return;
    CTournamentsScreen& s = TournamentsScreen;
    for (int32_t p = 0; p < 2; ++p) {
        if (!std::exchange(m_Presses.m_abTabs[p], false)) continue;
        SC::ReportButtonPress(c_szTrophyRoom, p == ePage_Daily ? "Pending Challenges" : "Completed Challenges");
        m_iPage = p;
        // Rebuilt at once so that the hover and clicks handled below refer to the page just
        // chosen.
        RebuildTiers();
    }
    const bool free = s.IsDialogActive();
    // Worked out afresh on each call; if input is blocked the loop is skipped and nothing is
    // hovered.
    m_iHoveredTier = m_iHoveredRow = -1;
    const QvVec2 mouse = QvGUI.m_pMouse ? QvGUI.m_pMouse->m_Position : QvVec2{-1, -1};
    for (int32_t t = 0; free && t < c_iTiers; ++t) {
        const float px = m_pDialog->m_Position.x + c_afPanelX[t], py = m_pDialog->m_Position.y + c_fPanelY;
        // Left and top edges belong to the panel, right and bottom don't, so a point on the line
        // between two touching panels counts for one of them.
        if (mouse.x < px || mouse.x >= px + c_fPanelW || mouse.y < py || mouse.y >= py + c_fPanelH) continue;
        // Relative to the dialog, unlike px and py, which include its position for the comparison
        // with the mouse.
        const float from = c_afPanelX[t] + c_fRowsFrom, to = c_afPanelX[t] + c_fRowsTo;
        if (UserInterface.UpdateListHover(m_pDialog, from, to, c_fRowsY, c_fRowHeight, nullptr, c_iMaxWinners,
                                          m_aiCounts[t])) {
            m_iHoveredTier = t;
            m_iHoveredRow = UserInterface.m_iHoveredRow;
        }
        int32_t row = -1;
        if (UserInterface.GetClickedListRow(row, m_pDialog, from, to, c_fRowsY, c_fRowHeight, nullptr, c_iMaxWinners,
                                            m_aiCounts[t]) &&
            row >= 0 && row < m_aiCounts[t]) {
            // Goes from a line in the panel to the index in the client's list, which is what the
            // shared selection is compared with.
            const int32_t index = m_aaiWinners[t][row];
            if (index != shared.SelectedRow()) {
                shared.Select(Fields(index).uID);
                UICommon.PlayPressButtonSound();
            } else if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_None) {
                QueueDetails(Fields(index));
            }
        }
    }
    if (std::exchange(s.m_abButtonPressed[CTournamentsScreen::eButton_Payouts], false)) {
        SC::ReportButtonPress(c_szTrophyRoom, "TournamentPayouts");
        shared.ShowPayouts();
    }
    if (std::exchange(s.m_abButtonPressed[CTournamentsScreen::eButton_Details], false)) {
        SC::ReportButtonPress(c_szTrophyRoom, "TournamentDetails");
        // Checked again at the time of use, since the click handled above may have changed the
        // selection after the press was latched.
        if (shared.SelectedRow() >= 0 && TournamentRules::CompletedDetailsEnabled(Fields(shared.SelectedRow())))
            QueueDetails(Fields(shared.SelectedRow()));
    }
}

void CTournamentsScreen_TrophyRoom::UpdateToolTips() {
    if (OverlayOrBuddyList()) return;
    for (int32_t p = 0; p < 2; ++p)
        if (p != m_iPage && m_apPages[p]->IsMouseOver) SC::SetToolTip(m_apPages[p], m_apszPageTips[p]);
}

void CTournamentsScreen_TrophyRoom::UpdateWidgets() {
    // One angle is shared by all the trophies drawn, so they turn together. It advances before the
    // dialog test and so doesn't depend on it.
    UserInterface.AdvanceTrophyAngle(UITrophy.m_fAngle);
    if (!m_pDialog) return;
    m_pDialog->IsActive = TournamentsScreen.IsDialogActive();
    const int32_t selected = TournamentsScreen_CompletedTournaments.SelectedRow();
    // Hidden first and shown again just if a winner on this page matches. A selection on the other
    // page, or none at all, leaves it hidden; -1 can't match because the stored indexes start at
    // 0.
    m_pSelection->IsVisible = false;
    for (int32_t t = 0; t < c_iTiers; ++t)
        for (int32_t k = 0; k < m_aiCounts[t]; ++k)
            if (m_aaiWinners[t][k] == selected) {
                m_pSelection->IsVisible = true;
                m_pSelection->SetRect(c_afPanelX[t] + c_fRowsFrom, c_fRowsY + c_fRowHeight * float(k),
                                      c_fRowsTo - c_fRowsFrom, c_fRowHeight);
            }
    // The tier test also guards the c_afPanelX index below, which a tier of -1 would put out of
    // range.
    m_pHover->IsVisible = m_iHoveredTier >= 0 && !OverlayOrBuddyList();
    if (m_pHover->IsVisible)
        m_pHover->SetRect(c_afPanelX[m_iHoveredTier] + c_fRowsFrom, c_fRowsY + c_fRowHeight * float(m_iHoveredRow),
                          c_fRowsTo - c_fRowsFrom, c_fRowHeight);
    m_Presses.Update(m_pDialog, m_apPages, 2, nullptr);
    QvGUI.ResetDialogState();
    m_Presses.ShowSelection(m_apPages, 2, m_iPage, -1, nullptr);
}

void CTournamentsScreen_TrophyRoom::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = TournamentsScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const int32_t selected = TournamentsScreen_CompletedTournaments.SelectedRow();
    for (int32_t t = 0; t < c_iTiers; ++t) {
        const float px = x + c_afPanelX[t], py = y + c_fPanelY;
        // UITrophy is a single shared object, so its index must be set before each Render. Daily
        // tiers start at 0 and weekly ones at c_iTiers, the same split as in RebuildTiers.
        UITrophy.m_iTrophyIndex = (m_iPage == ePage_Daily ? 0 : c_iTiers) + t;
        UITrophy.Render(px + 10, py + c_afTrophyY[t], c_fTrophyW, c_fTrophyH);
        if (font) {
            SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
            font->RenderTextFitted_Centred_Shadowed(px, py + 6, c_fPanelW, m_astrTierTitles[t].c_str());
        }
        if (m_aiCounts[t] == 0 && font) {
            SetUIGlyphFontStyle(14, 14, ColourAtAlpha(CTournamentList::c_uGrey, alpha));
            font->RenderTextFitted_LeftJustified_Shadowed(px + c_fRowsFrom, y + c_fRowsY + 2, c_fCellW,
                                                          Text(TournamentsScreen.m_apszTexts[CTournamentsScreen::eText_None]));
        }
        for (int32_t k = 0; k < m_aiCounts[t]; ++k) {
            const int32_t index = m_aaiWinners[t][k];
            const STournamentFields f = Fields(index);
            // Takes its colours from the list tabs, so entered and selected tournaments look the
            // same in both places.
            SetUIGlyphFontStyle(14, 14, ColourAtAlpha(CTournamentList::RowColour(f.bEntered, index == selected), alpha));
            DrawTeamListCell(px + c_fRowsFrom, y + c_fRowsY + c_fRowHeight * float(k) + 2, c_fCellW, alpha, f.szWinner,
                             false, true);
        }
    }
    RenderUIFontText();
}
