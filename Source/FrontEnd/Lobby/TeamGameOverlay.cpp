/*
 * Sets up a match between the player's team and an opponent picked from a search. The search is
 * queued on ServerOperation, its results are read from FindTeam, and a click on a row stores the
 * row and the team ID in UserInterface, where CreateGame picks them up. Those two values are set
 * and cleared together, because one names the opponent and the other identifies it. The game's
 * name is not typed but composed from the two team names, with m_szGameName as the master copy and
 * the edit box as its display. As in the custom game, the match length passes through GameRules.
 */
#include "FrontEnd/Lobby/TeamGameOverlay.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "Team/Team.h"

CTeamGameOverlay TeamGameOverlay;
CTeamGameOverlay_General TeamGameOverlay_General;
CGameOptionsTab TeamGameOverlay_GameOptions("TeamGameOverlay PowerUp", false);

namespace {

namespace SC = ScreenContract;
namespace GL = GameListLogic;
constexpr int32_t c_iOverlay = CScreenManager::eOverlay_TeamGame;
constexpr int32_t c_iIconLocateBuddy = 25;

void SetBoxLabel(QvEditBoxInst* b, const char16_t* key) {
    if (b && b->m_pLabel) b->m_pLabel->SetText(MainFastFindString(key));
}

bool Over(const QvGUIButtonState* b) { return b && b->IsVisible && b->IsMouseOver; }

// Both team records hold the same valid team: the player looks at his own.
bool IsSameTeamInBothRecords() {
    // The test against 0 keeps two empty records from matching: 7 and 7 is true, but -1 and -1 is
    // false. The result goes along with both the search and the creation.
    const int32_t own = TeamManager.OwnTeam().iTeamID;
    return own >= 0 && own == TeamManager.ViewedTeam().iTeamID;
}

// Fills the caller's buffer and returns it, so the call can stand directly in an argument list.
// The buffer has to outlive the use of the result.
const char16_t* OwnTeamName(char16_t (&out)[CTeam::c_iNameSize + 1]) {
    // The team record is packed: its name is copied by bytes, never read in place.
    char16_t name[sizeof STeamDetails::szTeamName / sizeof(char16_t)];
    std::memcpy(name, reinterpret_cast<const char*>(&TeamManager.OwnTeam()) + offsetof(STeamDetails, szTeamName),
                sizeof name);
    // The loop below reads up to c_iNameSize units, so the record's field must be at least that
    // long.
    static_assert(sizeof name / sizeof name[0] >= CTeam::c_iNameSize);
    int32_t n = 0;
    // The record's name may fill its field without a terminator, so the loop is bounded by length
    // as well. The extra unit in the buffer leaves room for the terminator.
    for (; n < CTeam::c_iNameSize && name[n]; ++n) out[n] = name[n];
    out[n] = 0;
    return out;
}

} // namespace

// ---------------------------------------------------------------- team tab

int32_t CTeamGameOverlay_General::ResultCount() { return std::clamp(FindTeam.GetCount(), 0, CFindTeam::c_iMaxMatches); }

// The result is terminated in all cases: empty for a row outside the results or a null name, and
// cut at c_iOpponentUnits if the name is longer.
void CTeamGameOverlay_General::ResultName(int32_t row, char16_t (&out)[c_iOpponentUnits + 1]) {
    out[0] = 0;
    if (row < 0 || row >= ResultCount()) return;
    const char16_t* name = FindTeam.GetName(row);
    int32_t n = 0;
    for (; name && n < c_iOpponentUnits && name[n]; ++n) out[n] = name[n];
    out[n] = 0;
}

// Composes the name with no opponent yet, which is the state after Show. ChooseRow composes it
// again once a team is picked.
void CTeamGameOverlay_General::ResetGameName() {
    char16_t own[CTeam::c_iNameSize + 1];
    GL::FormatTeamGameName(m_szGameName, OwnTeamName(own), UICommon.m_cVersusLetter, nullptr);
    if (m_pName) m_pName->SetText(m_szGameName);
}

// Returns true only if the selection really changed, which is what decides whether Process plays
// the sound. A row outside the list, the row already selected and the player's own team are all
// turned down without touching anything.
bool CTeamGameOverlay_General::ChooseRow(int32_t row) {
    if (row < 0 || row >= ResultCount() || row == UserInterface.m_iSelectedRow) return false;
    const int32_t id = FindTeam.GetTeamID(row);
    // A search may list the player's own team. Its row is drawn in a colour of its own but cannot
    // be chosen as opponent.
    if (id == TeamManager.OwnTeam().iTeamID) return false;
    UserInterface.m_iSelectedRow = row;
    UserInterface.m_iOpponentTeam = id;
    char16_t name[c_iOpponentUnits + 1];
    ResultName(row, name);
    if (m_pOpponent) {
        m_pOpponent->SetText(name);
        // The text has just been replaced, so a cursor position left over from typing no longer
        // fits it.
        m_pOpponent->m_iCursor = 0;
    }
    char16_t own[CTeam::c_iNameSize + 1];
    // The name is rebuilt from both teams rather than extended, so changing from one opponent to
    // another leaves no trace of the first.
    GL::FormatTeamGameName(m_szGameName, OwnTeamName(own), UICommon.m_cVersusLetter, name);
    if (m_pName) m_pName->SetText(m_szGameName);
    return true;
}

bool CTeamGameOverlay_General::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, 0, 0, CGameOverlayFrame::c_fTabW, CGameOverlayFrame::c_fTabH,
                                              -1, nullptr))
        return false;
    // All widgets are children of this dialog and take their positions relative to it. If one
    // fails, the earlier ones stay in their members for Destroy to release.
    QvDialogBoxInst* d = m_pDialog;
    const bool ok =
        f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection) &&
        f.CreateGreenHorizSpinner(d, 178, 122, 140, 160, m_pDuration) &&
        f.CreateGreenRoundedTextButton(d, 360, 80, 100, c_iIconLocateBuddy, m_pSearch) &&
        f.CreateGreenVertScrollBar(d, 430, c_fListTop, 24, c_fRowHeight * c_iVisibleRows + 4, m_pScrollBar) &&
        f.CreateLabelledEditBox(d, 160, 8, 280, 140, m_pName, GL::c_iGameNameUnits) &&
        f.CreateLabelledSpacedNameEditBox(d, 160, 40, 280, 140, m_pOpponent, c_iOpponentUnits + 1) &&
        f.CreateGreenCheckBox(d, 420, 160, 380, m_pDedicated);
    if (!ok) return false;
    // Key 13 is Enter, so the player can type a team's name and search without reaching for the
    // mouse.
    m_pSearch->m_iHotKey1 = 13;
    m_pDedicated->IsChecked = true;
    return true;
}

void CTeamGameOverlay_General::Destroy() {
    // Each pointer is cleared once released, so Destroy can also follow a Create that stopped
    // half-way. The dialog goes last, after its children.
    for (QvEditBoxInst** e : {&m_pName, &m_pOpponent}) {
        if (*e) (*e)->Release();
        *e = nullptr;
    }
    for (QvStaticGraphInst** g : {&m_pHover, &m_pSelection}) {
        if (*g) (*g)->Release();
        *g = nullptr;
    }
    if (m_pDuration) m_pDuration->Release();
    m_pDuration = nullptr;
    if (m_pSearch) m_pSearch->Release();
    m_pSearch = nullptr;
    if (m_pScrollBar) m_pScrollBar->Release();
    m_pScrollBar = nullptr;
    if (m_pDedicated) m_pDedicated->Release();
    m_pDedicated = nullptr;
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

void CTeamGameOverlay_General::Localise() {
    SetBoxLabel(m_pName, u"NGOSTGN");
    SetBoxLabel(m_pOpponent, u"TGOSTOT");
    if (m_pDuration && m_pDuration->m_pEditBox) SetBoxLabel(m_pDuration->m_pEditBox, u"NGOSTGD");
    if (m_pSearch && m_pSearch->m_pLabel && m_pSearch->m_pLabel->m_pText)
        m_pSearch->m_pLabel->m_pText->SetText(MainFastFindString(u"TGOTBSE"));
    if (m_pDedicated && m_pDedicated->m_pLabel) m_pDedicated->m_pLabel->SetText(MainFastFindString(u"NGOSTUDS"));
    m_pszNoResults = MainFastFindString(u"TGOTNON");
    // The order is the index UpdateToolTips uses: 0 game name, 1 and 2 the length arrows, 3
    // opponent, 4 search, 5 dedicated server.
    const char16_t* keys[6] = {u"NGOTTGN", u"NGOTTDD", u"NGOTTID", u"TGOTTOT", u"TGOTTSE", u"NGOTTUDS"};
    for (int32_t i = 0; i < 6; ++i) m_apszTips[i] = MainFastFindString(keys[i]);
}

void CTeamGameOverlay_General::Show() {
    // A team game is set to eight players; this tab has no spinner for the number.
    GameRules.MP = 8;
    QvEditBox.ClearFocus();
    if (m_pName) {
        m_pName->HasFocus = false;
        // The game's name is composed, never typed, so its box is switched off and the opponent's
        // box takes the focus instead.
        m_pName->IsActive = false;
    }
    if (m_pOpponent) {
        m_pOpponent->HasFocus = true;
        m_pOpponent->SetText(u"");
    }
    ServerOperation.QueueGettingTeamInfo(TeamManager.OwnTeam().iTeamID);
    ResetGameName();
    // The results, the hovered and selected rows, the opponent and the scroll position are reset
    // together. A row number kept from the last visit would point into a list that is gone.
    FindTeam.Clear();
    UserInterface.m_iHoveredRow = -1;
    UserInterface.m_iSelectedRow = -1;
    UserInterface.m_iOpponentTeam = -1;
    if (m_pScrollBar) m_pScrollBar->m_iFirst = 0;
    // The length is not reset: the spinner starts from whatever the shared rules hold.
    SyncSpinner(m_pDuration, GameRules.GDT, 0, 9, 1, 7);
}

void CTeamGameOverlay_General::Hide() {
    // Only the focus is given up. The results and the selection stay as they are until the next
    // Show clears them.
    if (m_pName) m_pName->HasFocus = false;
    if (m_pOpponent) m_pOpponent->HasFocus = false;
}

// No opponent is -1, so team ID 0 counts as chosen. A new search sets it back to -1, and the game
// is incomplete until a row is picked again.
bool CTeamGameOverlay_General::IsComplete() const { return m_szGameName[0] != 0 && UserInterface.m_iOpponentTeam >= 0; }

void CTeamGameOverlay_General::Process() {
    if (!m_pDialog) return;
    if (m_pSearch->IsVisible && m_pSearch->Fires()) {
        SC::ReportButtonPress("TeamGameOverlay", "Search");
        // The search takes the text of the opponent's box, the same box in which ChooseRow later
        // shows the chosen name.
        ServerOperation.QueueFindingTeam(m_pOpponent->m_pText, IsSameTeamInBothRecords());
        // The selected row belongs to the old results and would mean another team in the new ones,
        // so row and opponent are dropped as soon as the search is queued.
        UserInterface.m_iSelectedRow = -1;
        UserInterface.m_iOpponentTeam = -1;
        m_pScrollBar->m_iFirst = 0;
    }
    const int32_t count = ResultCount();
    // The list reacts to the mouse only while this overlay is the active panel; otherwise a click
    // meant for something above it could change the opponent.
    if (!SC::IsOverlayPanelActive(c_iOverlay)) return;
    UserInterface.UpdateListHover(m_pDialog, c_fListX, c_fListX + c_fListW, c_fListTop, c_fRowHeight, m_pScrollBar,
                                  c_iVisibleRows, count);
    int32_t row = -1;
    // The conditions run in order: ChooseRow is reached only after a click on a row, and the sound
    // only after a changed selection. Clicking the selected row again is silent.
    if (UserInterface.GetClickedListRow(row, m_pDialog, c_fListX, c_fListX + c_fListW, c_fListTop, c_fRowHeight,
                                        m_pScrollBar, c_iVisibleRows, count) &&
        ChooseRow(row))
        UICommon.PlayPressButtonSound();
}

void CTeamGameOverlay_General::UpdateToolTips() const {
    const auto boxOver = [](const QvEditBoxInst* b) { return b && b->IsVisible && b->IsMouseOver; };
    if (boxOver(m_pName)) SC::SetToolTip(m_pName, m_apszTips[0]);
    if (m_pDuration && Over(m_pDuration->m_pFirstArrow)) SC::SetToolTip(m_pDuration->m_pFirstArrow, m_apszTips[1]);
    if (m_pDuration && Over(m_pDuration->m_pSecondArrow)) SC::SetToolTip(m_pDuration->m_pSecondArrow, m_apszTips[2]);
    if (boxOver(m_pOpponent)) SC::SetToolTip(m_pOpponent, m_apszTips[3]);
    if (Over(m_pSearch)) SC::SetToolTip(m_pSearch, m_apszTips[4]);
    if (m_pDedicated && m_pDedicated->IsVisible && m_pDedicated->IsMouseOver)
        SC::SetToolTip(m_pDedicated, m_apszTips[5]);
}

void CTeamGameOverlay_General::UpdateWidgets(const CGameOverlayFrame& frame) {
    if (!m_pDialog) return;
    frame.PlaceTab(m_pDialog);
    const bool active = frame.IsActive(c_iOverlay);
    m_pDialog->IsActive = active;
    // The box is kept inactive and its text rewritten from m_szGameName on each call, so what is
    // shown agrees with what CreateGame sends.
    m_pName->IsActive = false;
    m_pName->HasFocus = false;
    m_pName->SetText(m_szGameName);
    SyncSpinner(m_pDuration, GameRules.GDT, 0, 9, 1, 7);
    const int32_t count = ResultCount();
    QvGUI.HandleScrollInput(m_pScrollBar, active, c_iVisibleRows, count);
    // The total never falls below one page, so a short list gives the bar a full page and nothing
    // to scroll.
    m_pScrollBar->m_iTotal = std::max(count, c_iVisibleRows);
    m_pScrollBar->m_iPage = c_iVisibleRows;
    // Clamped after the scroll input and before the markers are placed, since both the input and a
    // shorter result list can leave the position out of range. With a page of 5, 12 results allow
    // a first row up to 7, and 3 results only 0.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, std::max(0, count - c_iVisibleRows));
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        const int32_t k = row - m_pScrollBar->m_iFirst;
        g->IsVisible = row >= 0 && row < count && k >= 0 && k < c_iVisibleRows;
        g->SetRect(c_fListX, c_fListTop + c_fRowHeight * float(k) - 2, 407, 23);
    };
    place(m_pHover, UserInterface.m_iHoveredRow);
    place(m_pSelection, UserInterface.m_iSelectedRow);
    m_pDialog->Update();
    // Read back after the dialog's update, which is where a press on an arrow takes effect.
    GameRules.GDT = std::clamp(m_pDuration->m_iValue, 0, 9);
    // Render draws the length as words over the spinner, so the spinner's own text has to give
    // way.
    if (m_pDuration->m_pEditBox) m_pDuration->m_pEditBox->SetText(u"");
}

void CTeamGameOverlay_General::Render(int32_t alpha) {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) {
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderText_PointCentred_Shadowed(x + 270, y + 127, DurationText(GameRules.GDT));
    }
    const int32_t count = ResultCount();
    // This covers both the time before the first search and a search that found nothing, since
    // Show clears the results.
    if (count == 0) {
        if (font && m_pszNoResults) font->RenderText_LeftJustified_Shadowed(x + 32, y + c_fListTop, m_pszNoResults);
        RenderUIFontText();
        return;
    }
    RenderUIFontText();
    const int32_t own = TeamManager.OwnTeam().iTeamID;
    for (int32_t k = 0; k < c_iVisibleRows; ++k) {
        const int32_t row = m_pScrollBar->m_iFirst + k;
        // The last page can be short, so drawing stops at the end of the results and not at the
        // last visible line.
        if (row >= count) break;
        char16_t name[c_iOpponentUnits + 1];
        ResultName(row, name);
        const bool selected = row == UserInterface.m_iSelectedRow;
        // The colour of the player's own team takes precedence over that of the selection; all
        // other rows are white.
        const uint32_t colour = FindTeam.GetTeamID(row) == own ? c_uOwnTeamColour
                                : selected                     ? c_uSelectedColour
                                                               : 0xFFFFFFFFu;
        if (!font) continue;
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(colour, alpha));
        // The selected name is drawn without a shadow, because it stands on the selection marker.
        // Both forms are fitted to a width of 380.
        if (selected)
            font->RenderTextFitted_LeftJustified_Plain(x + 32, y + c_fListTop + c_fRowHeight * float(k), 380, name);
        else
            font->RenderTextFitted_LeftJustified_Shadowed(x + 32, y + c_fListTop + c_fRowHeight * float(k), 380, name);
    }
    RenderUIFontText();
}

// ---------------------------------------------------------------- overlay

bool CTeamGameOverlay::Create() {
    if (!m_Frame.Create(c_fX, c_fWidth, u"TGOSTTG") || !TeamGameOverlay_General.Create() ||
        !TeamGameOverlay_GameOptions.Create())
        return false;
    // The panel is built on the general tab's dialog, so that tab has to exist first. It starts 6
    // above the list and is five rows plus 12 high, which leaves a margin of 6 below as well.
    if (!UIComponentFactory.CreateBluePanel(TeamGameOverlay_General.m_pDialog, 20,
                                            CTeamGameOverlay_General::c_fListTop - 6, 436,
                                            CTeamGameOverlay_General::c_fRowHeight * 5 + 12, m_pListPanel))
        return false;
    m_pListPanel->m_uColour = c_uListPanelColour;
    return true;
}

void CTeamGameOverlay::Destroy() {
    // The panel sits on the general tab's dialog and is released before it.
    if (m_pListPanel) m_pListPanel->Release();
    m_pListPanel = nullptr;
    TeamGameOverlay_GameOptions.Destroy();
    TeamGameOverlay_General.Destroy();
    m_Frame.Destroy();
}

void CTeamGameOverlay::FadeIn() { m_Frame.FadeIn(); }

void CTeamGameOverlay::Show() {
    m_Frame.Show();
    TeamGameOverlay_General.Show();
    TeamGameOverlay_GameOptions.Show();
}

void CTeamGameOverlay::Hide() {
    m_Frame.Hide();
    TeamGameOverlay_General.Hide();
}

void CTeamGameOverlay::Localise() {
    m_Frame.Localise();
    TeamGameOverlay_General.Localise();
    TeamGameOverlay_GameOptions.Localise();
}

void CTeamGameOverlay::Animate() {
    m_Frame.Animate();
    // Both tabs are moved along with the frame, so the hidden one is in the right place when it is
    // selected.
    m_Frame.PlaceTab(TeamGameOverlay_General.m_pDialog);
    m_Frame.PlaceTab(TeamGameOverlay_GameOptions.m_pDialog);
}

void CTeamGameOverlay::CreateGame() {
    const int32_t row = UserInterface.m_iSelectedRow;
    const int32_t opponent = UserInterface.m_iOpponentTeam;
    // The row is tested again because the result list may have changed since it was chosen; its
    // name and code are read from that list below. A search pressed in the same pass has already
    // set both values to -1, so nothing is created then.
    if (row < 0 || row >= CTeamGameOverlay_General::ResultCount() || opponent < 0) return;
    const STeamDetails& own = TeamManager.OwnTeam();
    Team.ApplyOwnTeamKits();
    char16_t ownName[CTeam::c_iNameSize + 1];
    OwnTeamName(ownName);
    Team.SetName(CTeam::eHome, ownName);
    // Has to precede the queueing, where the option flags are built from the rules.
    GameRules.SetDurationFromType(GameRules.GDT);
    char16_t name[CTeamGameOverlay_General::c_iOpponentUnits + 1];
    CTeamGameOverlay_General::ResultName(row, name);
    Team.SetName(CTeam::eAway, name);
    // A code is at most two characters plus the terminator added here. The second is taken only if
    // the first is not zero, so an empty code stays empty whatever follows it in the record.
    const char ownCode[3] = {own.acSponsoredCode[0], own.acSponsoredCode[0] ? own.acSponsoredCode[1] : char(0), 0};
    Team.SetSponsoredTeamCode(CTeam::eHome, ownCode);
    const char* code = FindTeam.GetCode(row);
    // The same rule for the opponent, with a null code treated as an empty one.
    const char otherCode[3] = {code ? code[0] : char(0), code && code[0] ? code[1] : char(0), 0};
    Team.SetSponsoredTeamCode(CTeam::eAway, otherCode);
    const bool dedicated = TeamGameOverlay_General.m_pDedicated && TeamGameOverlay_General.m_pDedicated->IsChecked;
    // The opponent's team ID goes where the custom game passes -1. The last argument is 1 if the
    // player's own team is also the one being viewed.
    ServerOperation.QueueCreating(TeamGameOverlay_General.m_szGameName, u"", opponent, GameRules.MP, GameRules.GDM,
                                  GL::MakeGameOptionFlags(GameRules, dedicated, false, false), 0,
                                  IsSameTeamInBothRecords() ? 1 : 0);
    // The player's own kits were applied above; the opponent's must be fetched from the server by
    // team ID.
    ServerOperation.QueueGettingTeamKit(opponent);
}

void CTeamGameOverlay::Process() {
    if (!m_Frame.ProcessTabs()) return;
    // The search and the list are handled only while their tab is selected, but the option rules
    // are copied on either tab, before the Create test that depends on them.
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General) TeamGameOverlay_General.Process();
    TeamGameOverlay_GameOptions.CopyRules();
    if (m_Frame.CreatePressed()) {
        SC::ReportButtonPress("TeamGameOverlay", "Create Game");
        CreateGame();
    }
    if (m_Frame.CancelPressed()) {
        SC::ReportButtonPress("TeamGameOverlay", "Cancel");
        ScreenManager.CloseTeamGameOverlay();
    }
}

void CTeamGameOverlay::UpdateToolTips() {
    if (!m_Frame.IsVisible()) return;
    m_Frame.UpdateToolTips();
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        TeamGameOverlay_General.UpdateToolTips();
    else
        TeamGameOverlay_GameOptions.UpdateToolTips();
}

void CTeamGameOverlay::UpdateWidgets() {
    if (!m_Frame.IsVisible()) return;
    // The opponent is checked on either tab, so switching to the options does not hide that one is
    // still needed.
    m_Frame.UpdateWidgets(c_iOverlay, TeamGameOverlay_General.IsComplete());
    // The panel is owned by the overlay and not by the tab, so its visibility has to follow the
    // selected tab here.
    if (m_pListPanel) m_pListPanel->IsVisible = m_Frame.m_iTab == CGameOverlayFrame::eTab_General;
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        TeamGameOverlay_General.UpdateWidgets(m_Frame);
    else
        TeamGameOverlay_GameOptions.UpdateWidgets(m_Frame, c_iOverlay);
}

void CTeamGameOverlay::Render() {
    if (!m_Frame.IsVisible()) return;
    // Clamped as a float first, so a fade that overshoots still gives an alpha from 0 to 255.
    const int32_t alpha = int32_t(std::clamp(m_Frame.m_Transition.m_fAlpha, 0.0f, 255.0f));
    m_Frame.RenderDialog();
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        TeamGameOverlay_General.Render(alpha);
    else
        TeamGameOverlay_GameOptions.Render(alpha);
    // The tab buttons come last and so lie over the frame and the tab drawn before them.
    m_Frame.RenderTabButtons();
}
