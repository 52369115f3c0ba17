/*
 * Lists the team's members in a scrolling table, with a second dialog beside it for the selected
 * one. Process turns clicks into a selection, a right click into the member menu and the sack
 * button into a question; UpdateWidgets then fits scroll bar, bars and button to the current list,
 * and Render draws the cells as text over the widgets. The selection is a plain index into
 * TeamManager's members and may outlive a change of that list, so code that reads a member through
 * it goes by SelectedMember or CanSackSelected first. The details dialog is separate from the
 * tab's, so it is placed, updated and drawn here as well.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Players.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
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
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CMyTeamScreen_Players MyTeamScreen_Players;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;
using P = CMyTeamScreen_Players;

// Column edges: name, level, country, online.
constexpr float c_afEdges[5] = {24, 230, 420, 580, 646};
constexpr float c_fHeadingY = 57;
constexpr uint32_t c_uHeadingColour = 0xFF40FF40, c_uLabelColour = 0xFF40FFFF, c_uSelectedColour = 0xFF008000,
                   c_uNormalColour = 0xFFFFFFFF;
constexpr int32_t c_iDetailsIcon = 26, c_iSackIcon = 71;
constexpr int32_t c_iNameUnits = 16;
// The details' labels: x of their right edge, the values' x and width.
constexpr float c_fLabelsRight = 130, c_fValuesX = 140, c_fValuesW = 140;
// Indices into a member's aiValues, so the order must stay that of the record.
enum EFigure { eFigure_Played, eFigure_Won, eFigure_Goals, eFigure_OwnGoals, eFigure_Rank, eFigure_Points };

std::u16string NameOf(const STeamMember& m) {
    char16_t name[c_iNameUnits];
    CopyCut(name, c_iNameUnits, m.szName);
    return name;
}
// The two characters carry no terminator when both are used, so the length is worked out first: 2
// when both are set, 1 when only the first is, 0 when the first is null.
std::string Code(const char (&code)[3]) { return std::string(code, code[0] && code[1] ? 2 : code[0] ? 1 : 0); }
bool IsManager(const STeamMember& m) { return m.iPlayerID == TeamManager.OwnTeam().iOwnerID; }
// Only the low byte counts: 0x0101 is online, 0x0100 is not.
bool IsOnline(const STeamMember& m) { return (m.uValue & 0xFF) > 0; }
// Negative figures become 0 before the cast; -1 would otherwise turn into 4294967295.
uint32_t Figure(const STeamMember& m, EFigure f) { return uint32_t(std::max(m.aiValues[f], 0)); }

// Sets size and colour on the shared font and returns it, or null when there is none. Callers that
// draw through the list cells ignore the result and want only the style.
QvGlyphFontInst* Font(uint32_t colour, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(20, 20, ColourAtAlpha(colour, alpha));
    return font;
}
} // namespace

// Guards against an index left over from a longer list: with 5 members a selection of 7 gives -1,
// and so does a selection of 0 in an empty team.
int32_t CMyTeamScreen_Players::SelectedMember() const {
    return m_iSelected >= 0 && m_iSelected < int32_t(TeamManager.Members().size()) ? m_iSelected : -1;
}

bool CMyTeamScreen_Players::CanSackSelected() const {
    const int32_t row = SelectedMember();
    if (row < 0) return false;
    const STeamMember& m = TeamManager.Members()[size_t(row)];
    return !IsManager(m) && m.iPlayerID != LogIn.GetPlayerID() && !MyScreensNeighbours.IsInGameSession();
}

bool CMyTeamScreen_Players::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 52, 632, 371, m_pPanel) || !f.CreateColumnPanel(d, 20, 55, 626, 24, m_pColumns) ||
        !f.CreateVertDivider(d, 55, 420, m_pDivider, 3) || !f.CreateSeparator(d, 20, 80, 627, 1, m_pSeparator) ||
        !f.CreateDarkBlueVertScrollBar(d, 648, 81, 32, c_fRowHeight * c_iRows, m_pScrollBar) ||
        !f.CreateFaintSelector(d, m_pHover) || !f.CreateSelector(d, m_pSelection))
        return false;
    // Bounded by the divider's own count as well as by 3, since its controls are indexed directly.
    // Control i gets edge i + 1, because edge 0 is the left side of the table.
    for (int32_t i = 0; i < 3 && i < m_pDivider->m_iControlCount; ++i)
        m_pDivider->m_pControls[i].m_fX = c_afEdges[i + 1];
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDetails, SC::c_fHiddenX + c_fDetailsX, SC::c_fScreenY + c_fDetailsY,
                                              c_fDetailsW, c_fDetailsH, c_iDetailsIcon, &m_pDetailsHeading) ||
        !f.CreateGreenRoundedTextButton(m_pDetails, 72, 313, 160, c_iSackIcon, m_pSack))
        return false;
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    return true;
}

void CMyTeamScreen_Players::Destroy() {
    // Widgets go before the dialog they stand on: button and heading before the details, the rest
    // before the tab's dialog.
    Free(m_pSack);
    Free(m_pDetailsHeading);
    Free(m_pDetails);
    Free(m_pSelection);
    Free(m_pHover);
    Free(m_pScrollBar);
    Free(m_pSeparator);
    Free(m_pDivider);
    Free(m_pColumns);
    Free(m_pPanel);
    Free(m_pDialog);
}

void CMyTeamScreen_Players::Show() {
    if (MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Players && CMyTeamScreen::HasTeam())
        ServerOperation.QueueGettingTeamMemberList(TeamManager.GetTeamID(false));
    // Only the hover is reset. The selection stays, so coming back to the tab shows the same row
    // until SelectLocalMember or a click changes it.
    UserInterface.m_iHoveredRow = -1;
    m_iHovered = -1;
}

void CMyTeamScreen_Players::Localise() {
    SetButtonLabel(m_pSack, u"MTSPTBSP");
    if (m_pDetailsHeading && m_pDetailsHeading->m_pText)
        m_pDetailsHeading->m_pText->SetText(MainFastFindString(u"MTSPSTPS"));
}

void CMyTeamScreen_Players::Animate() {
    MyTeamScreen.PlaceTab(m_pDialog);
    if (!m_pDetails) return;
    const QvGUITransition& t = MyTeamScreen.m_Transition;
    // The details do not hang on the tab's dialog, so PlaceTab does not move them; they follow the
    // screen's transition here by their own offset.
    m_pDetails->SetRect(t.m_fX + c_fDetailsX, t.m_fY + c_fDetailsY, c_fDetailsW, c_fDetailsH);
    // The alpha goes into the top byte over white, so the dialog fades without a tint: 128 gives
    // 0x80FFFFFF.
    m_pDetails->BaseCol = (uint32_t(MyTeamScreen.Alpha()) << 24) | 0xFFFFFFu;
}

void CMyTeamScreen_Players::RefreshIfShown() {
    if (MyTeamScreen.ShouldRefresh(CMyTeamScreen::eTab_Players))
        ServerOperation.QueueGettingTeamMemberList(TeamManager.GetTeamID(false));
}

void CMyTeamScreen_Players::SelectLocalMember() {
    const std::vector<STeamMember>& members = TeamManager.Members();
    const char16_t* user = LogIn.GetUserName();
    char16_t own[c_iNameUnits];
    CopyCut(own, c_iNameUnits, user);
    // Row 0 is the fallback when the user is not found. In an empty list that is no member either,
    // which SelectedMember reports as -1.
    m_iSelected = 0;
    // The login name is cut to the same length as the members' names before the comparison, and an
    // empty one is never matched.
    for (size_t i = 0; i < members.size(); ++i)
        if (own[0] && NameOf(members[i]) == own) m_iSelected = int32_t(i);
}

// Lends the member to the chat room view's first entry, where the quick menu looks for its target.
// The row must be a valid member index; Process checks it before calling.
void CMyTeamScreen_Players::RightClicked(int32_t row, float x, float y) {
    const STeamMember& m = TeamManager.Members()[size_t(row)];
    SChatParticipant& entry = ChatRoomView.m_aViews[0].aEntries[0];
    // Reset first so that nothing of the participant who held this entry stays behind in the
    // fields not set below.
    entry = SChatParticipant{};
    const std::u16string name = NameOf(m);
    // The extra unit copies the terminator along with the name.
    std::copy_n(name.c_str(), name.size() + 1, entry.szName);
    entry.uPlayerID = uint32_t(m.iPlayerID);
    std::memcpy(entry.szCountryCode, m.acCountryCode, 2);
    std::memcpy(entry.szSponsoredTeamCode, m.acSponsoredCode, 2);
    entry.iTeamID = TeamManager.GetTeamID(false);
    // Selected, and counted, so that the quick menu's items find the member
    // there; the chat room's next refresh of the view writes its own again.
    SChatParticipantView& view = ChatRoomView.m_aViews[0];
    view.iSelected = 0;
    view.iCount = std::max(view.iCount, 1);
    std::copy_n(entry.szName, c_iNameUnits, view.szSelectedName);
    MyScreensNeighbours.OpenTeamMemberMenu(x, y);
}

void CMyTeamScreen_Players::Process() {
    if (!m_pDialog) return;
    // Runs before the click handling, so the question is about the member selected when the call
    // began. The right to sack is asked again here because the button's enabled state dates from
    // the last UpdateWidgets and may be out of date. The press only queues a question; nobody is
    // removed at this point.
    if (IsTabButtonPressed(m_pSack) && CanSackSelected()) {
        SC::ReportButtonPress("MyTeamScreen_Players", "Sack Player");
        const STeamMember& m = TeamManager.Members()[size_t(m_iSelected)];
        GeneralDialog.QueueEvictPlayerQuestion(uint32_t(m.iPlayerID), NameOf(m).c_str());
    }
    const int32_t count = int32_t(TeamManager.Members().size());
    const bool active = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    m_iHovered = active && UserInterface.UpdateListHover(m_pDialog, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY,
                                                         c_fRowHeight, m_pScrollBar, c_iRows, count)
                     ? UserInterface.m_iHoveredRow
                     : -1;
    int32_t row = -1;
    // Held state of mouse button 1, read beside the row click: a click selects the row in either
    // case, and the menu opens only with this button down.
    const bool right = QvGUI.m_pMouse && QvGUI.m_pMouse->m_abHeld[1];
    if (!active ||
        !UserInterface.GetClickedListRow(row, m_pDialog, c_fRowsX, c_fRowsX + c_fRowsW, c_fRowsY, c_fRowHeight,
                                         m_pScrollBar, c_iRows, count) ||
        row < 0 || row >= count)
        return;
    // The sound marks a change of selection, so clicking the selected row again is silent.
    if (row != m_iSelected) {
        m_iSelected = row;
        UICommon.PlayPressButtonSound();
    }
    // The menu opens at the mouse's x but at a height taken from the row: row 5 with the list
    // scrolled to 3 gives 81 + 39.3 + 20 = 140.3 below the dialog's top.
    if (right && QvGUI.m_pMouse)
        RightClicked(row, QvGUI.m_pMouse->m_Position.x,
                     m_pDialog->m_Position.y + c_fRowsY + c_fRowHeight * float(row - m_pScrollBar->m_iFirst) + 20);
}

void CMyTeamScreen_Players::UpdateToolTips() {
    if (IsTabButtonHovered(m_pSack)) SC::SetToolTip(m_pSack, MainFastFindString(u"MTSPTTSP"));
}

void CMyTeamScreen_Players::UpdateWidgets() {
    if (!m_pDialog) return;
    const int32_t count = int32_t(TeamManager.Members().size());
    const bool active = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    QvGUI.HandleScrollInput(m_pScrollBar, active, c_iRows, count);
    m_pScrollBar->m_iTotal = count;
    m_pScrollBar->m_iPage = c_iRows;
    // Clamped after the scroll input and on each update, because the list can shrink on its own:
    // 20 members allow a first row up to 3, and 17 or fewer force it to 0. Render relies on this
    // when it starts at the first row.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, std::max(0, count - c_iRows));
    m_pSack->IsVisible = CMyTeamScreen::HasTeam();
    // A list that shrank below the selection leaves the button as it was.
    if (SelectedMember() >= 0) m_pSack->IsEnabled = CanSackSelected();
    const bool free =
        ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && !ScreenManagerNeighbours.IsBuddyListWindowOpen();
    const int32_t first = m_pScrollBar->m_iFirst;
    // Turned from list rows into rows on screen. With the list scrolled to 5, a selection of 3
    // becomes -2 and its bar is hidden, though the member stays selected.
    const int32_t hovered = m_iHovered - first, selected = SelectedMember() - first;
    m_pHover->IsVisible = free && m_iHovered >= 0 && hovered >= 0 && hovered < c_iRows;
    m_pHover->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(hovered, 0)), c_fRowsW, c_fRowHeight);
    m_pSelection->IsVisible = SelectedMember() >= 0 && selected >= 0 && selected < c_iRows;
    m_pSelection->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(selected, 0)), c_fRowsW, c_fRowHeight);
    m_pDialog->IsActive = active;
    m_pDialog->Update();
    // Render has the same condition, so the details are neither updated nor drawn when the tab
    // appears while another main screen is open.
    if (m_pDetails && ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyTeam) {
        m_pDetails->IsActive = active;
        m_pDetails->Update();
    }
}

void CMyTeamScreen_Players::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = MyTeamScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    const char16_t* headings[4] = {MainFastFindString(u"MTSPHTUN1"), MainFastFindString(u"MTSPHTLE1"),
                                   MainFastFindString(u"MTSPHTCO1"), MainFastFindString(u"MTSPHTONL")};
    if (QvGlyphFontInst* font = Font(c_uHeadingColour, alpha))
        for (int32_t i = 0; i < 4; ++i)
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_afEdges[i] + 4, y + c_fHeadingY,
                                                          c_afEdges[i + 1] - c_afEdges[i] - 8, headings[i]);
    const std::vector<STeamMember>& members = TeamManager.Members();
    const int32_t first = m_pScrollBar->m_iFirst;
    // Stops at the page size or the end of the list, whichever comes first; k is the row on screen
    // and first + k the member.
    for (int32_t k = 0; k < c_iRows && first + k < int32_t(members.size()); ++k) {
        const int32_t row = first + k;
        const STeamMember& m = members[size_t(row)];
        const bool selected = row == m_iSelected;
        const uint32_t colour = selected ? c_uSelectedColour : c_uNormalColour;
        const float ry = y + c_fRowsY + 1 + c_fRowHeight * float(k);
        const std::u16string name = NameOf(m);
        const float* e = c_afEdges;
        Font(colour, alpha);
        if (IsManager(m))
            DrawTeamManagerListCell(x + e[0], ry, e[1] - e[0] - 8, alpha, name.c_str(), false, true);
        else
            DrawTeamPlayerListCell(x + e[0], ry, e[1] - e[0] - 8, alpha, name.c_str(), false, true);
        const char16_t* level = PlayerLevel.FormatLevelTextForPoints(Figure(m, eFigure_Points));
        // PlayerLevel is one shared object: the points must be set before RankType and Step are
        // read, and the next row overwrites them. That is why the overlay's level is passed on
        // here, inside the selected row's turn.
        PlayerLevel.SetFromPoints(Figure(m, eFigure_Points));
        // The quick menu's Player levels shows the selected member's level.
        if (selected) MyScreensNeighbours.SetPlayerLevelsOverlayLevel(PlayerLevel.RankType(), PlayerLevel.Step());
        Font(colour, alpha);
        DrawPlayerLevelListCell(x + e[1], ry, e[2] - e[1] - 8, alpha, PlayerLevel.RankType(), level, false);
        const std::string country = Code(m.acCountryCode);
        Font(colour, alpha);
        DrawCountryListCell(x + e[2], ry, e[3] - e[2] - 8, alpha, country.c_str(),
                            CountryTable.GetCountryName(country.c_str()), false);
        // A quarter into the last column: 580 + 66 / 4 = 596.5.
        UICommon.DrawTickOrCross(IsOnline(m), x + e[3] + (e[4] - e[3]) / 4, ry, 20, alpha);
    }
    if (ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyTeam) RenderDetails(alpha);
    RenderUIFontText();
}

void CMyTeamScreen_Players::RenderDetails(int32_t alpha) {
    if (!m_pDetails) return;
    m_pDetails->Render();
    const float x = m_pDetails->m_Position.x, y = m_pDetails->m_Position.y;
    const char16_t* labels[9] = {
        MainFastFindString(u"MTSPHTUN2"), MainFastFindString(u"MTSPHTLE2"), MainFastFindString(u"MTSPHTCO2"),
        MainFastFindString(u"MTSPHTPR"),  MainFastFindString(u"MTSPHTGP"),  MainFastFindString(u"MTSPHTGW"),
        MainFastFindString(u"MTSPHTGO"),  MainFastFindString(u"MTSPHTOG"),  UICommon.GetText(CUICommon::UITGPG)};
    const auto lineY = [&](int32_t i) { return y + 56 + 25.0f * float(i) + (i >= 3 ? 35.0f - 25.0f : 0.0f); };
    for (int32_t i = 0; i < 9; ++i)
        if (QvGlyphFontInst* font = Font(i < 3 ? c_uHeadingColour : c_uLabelColour, alpha))
            font->RenderTextFitted_RightJustified_Shadowed(x + c_fLabelsRight, lineY(i), c_fLabelsRight - 8,
                                                           labels[i] ? labels[i] : u"");
    const int32_t row = SelectedMember();
    // The labels above are drawn even without a selected member; only the values are left out.
    if (row < 0) return;
    const STeamMember& m = TeamManager.Members()[size_t(row)];
    const float vx = x + c_fValuesX, w = c_fValuesW;
    const std::u16string name = NameOf(m);
    const std::string country = Code(m.acCountryCode);
    Font(c_uNormalColour, alpha);
    if (IsManager(m))
        DrawTeamManagerListCell(vx, lineY(0), w, alpha, name.c_str(), false, true);
    else
        DrawTeamPlayerListCell(vx, lineY(0), w, alpha, name.c_str(), false, true);
    const char16_t* level = PlayerLevel.FormatLevelTextForPoints(Figure(m, eFigure_Points));
    PlayerLevel.SetFromPoints(Figure(m, eFigure_Points));
    DrawPlayerLevelListCell(vx, lineY(1), w, alpha, PlayerLevel.RankType(), level, false);
    DrawCountryListCell(vx, lineY(2), w, alpha, country.c_str(), CountryTable.GetCountryName(country.c_str()), false);
    const uint32_t played = Figure(m, eFigure_Played), goals = Figure(m, eFigure_Goals);
    // The rank goes in as stored, sign included, unlike the other figures, which Figure raises to
    // at least 0.
    DrawRankListCell(vx, lineY(3), w, alpha, m.aiValues[eFigure_Rank], false);
    DrawGamesPlayedListCell(vx, lineY(4), w, alpha, played, false);
    DrawGamesWonListCell(vx, lineY(5), w, alpha, Figure(m, eFigure_Won), played, false);
    DrawGoalsScoredListCell(vx, lineY(6), w, alpha, goals, false);
    DrawOwnGoalsListCell(vx, lineY(7), w, alpha, Figure(m, eFigure_OwnGoals), false);
    // Goals per game: 7 goals in 4 games show 1.75. A member without a game gets 0.0 instead of a
    // division by zero.
    DrawStatisticsListCell(vx, lineY(8), w, alpha, played ? double(goals) / double(played) : 0.0, false);
}
