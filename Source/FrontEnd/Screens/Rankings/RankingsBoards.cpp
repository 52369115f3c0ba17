// The two boards of the rankings screen: the list, its pages and selection
// (shared), the rows and the details panel (each board's own).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/Session/PlayerRecords.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvInput/QvInput.h"

// The widgets of a board exist between Create and Destroy, while the objects themselves live as
// long as the program. Process, UpdateWidgets and Render therefore return at once while m_pDialog
// is null.
CRankingsScreen_PlayerRanks RankingsScreen_PlayerRanks;
CRankingsScreen_TeamRanks RankingsScreen_TeamRanks;

namespace {
namespace SC = ScreenContract;
namespace RR = RankingRows;
using UIWidgets::Free;

// Windows virtual-key codes of the arrow keys, compared with QvGUI.LastKey.
constexpr uint32_t c_uKeyUp = 38, c_uKeyDown = 40;
constexpr uint32_t c_uSelectedColour = 0xFF008000, c_uNormalColour = 0xFFFFFFFF, c_uNoTeamColour = 0xFFA0A0A0;
constexpr float c_fFontSize = 16;
constexpr int32_t c_iPlayerDetailsIcon = 26, c_iTeamDetailsIcon = 27;
constexpr int32_t c_aiPeriodIcons[4] = {79, 80, 81, 82}; // Week, Month, Year, AllTime
// Left edges of the period buttons, 140 apart, which equals the width Create gives them, so they
// touch without overlapping.
constexpr float c_afPeriodX[4] = {16, 156, 296, 436};
constexpr float c_fPanelY = 95;
// Column edges: rank, name, winnings or manager, team or ELO.
constexpr float c_afPlayerColumns[5] = {21, 91, 341, 511, 671};
// Five edges bound four columns. The last one, 541 to 671, is also the area that UpdateEloToolTip
// tests.
constexpr float c_afTeamColumns[5] = {21, 91, 341, 541, 671};
// Index into the seven statistics that the player board's RenderDetails copies out of a details
// answer, so it must stay below 7.
constexpr int32_t c_iPointsStatistic = 5;
constexpr const char* c_aszPeriodNames[4] = {"This Week", "This Month", "This Year", "All-Time"};

// Headers (4), labels (11), details title, period labels (4), period tips (4).
enum { eKey_Headers = 0, eKey_Labels = 4, eKey_Title = 15, eKey_Periods = 16, eKey_Tips = 20, c_iNumKeys = 24 };
// Entries follow the enum above. The null at index 12 is label 8, the last line of the player
// details, for which Localise takes the shared goals-per-game text.
constexpr const char16_t* c_aszPlayerKeys[c_iNumKeys] = {
    u"RACHRA",    u"RACHUN",    u"RACHWI",    u"RACHTN",    u"RACHUN2",   u"RACHLE2",  u"RACHCO2",  u"RACHPR",
    u"RACHGP",    u"RACHGW",    u"RACHGO",    u"RACHOG",    nullptr,      nullptr,     nullptr,    u"RASTPS",
    u"RATBTWE",   u"RATBTMO",   u"RATBTYE",   u"RATBATI",   u"RATTPRTWE", u"RATTPRTMO", u"RATTPRTYE", u"RATTPRATI"};
// Here the null label sits at index 14, which is label 10, since the team details have two more
// lines. There is one period label and no period tip, so Localise stores a null tip and
// UpdateToolTips shows none.
constexpr const char16_t* c_aszTeamKeys[c_iNumKeys] = {
    u"RATCHRA", u"RATCHTN", u"RATCHMA", u"RATCHELO", u"RATCHTN2", u"RATCHMA2", u"RATCHCO", u"RATCHTR",
    u"RATCHGP", u"RATCHGW", u"RATCHGD", u"RATCHGL",  u"RATCHGF",  u"RATCHGA",  nullptr,    u"RATCHTS",
    u"RATCHAT", nullptr,    nullptr,    nullptr,     nullptr,     nullptr,     nullptr,    nullptr};

// Sets the text style for the drawing that follows and returns the GUI's font, or null if there is
// none. Callers that ignore the result want just the colour to be in effect for the list cell they
// draw next.
QvGlyphFontInst* Font(uint32_t colour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(c_fFontSize, c_fFontSize, colour);
    return font;
}

// Keeps the low 16 bits for the details panel: 300 stays 300, while the reset value -1 comes out
// as 65535. The rank column of the list prints the full number instead.
int32_t ShownRank(int32_t rank) { return int32_t(uint16_t(uint32_t(rank))); }

// std::to_string yields only ASCII digits and a minus sign, so widening character by character
// gives valid UTF-16.
std::u16string Decimal(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The right edge is fixed, so ranks of different lengths line up on their last digit. A selected
// row is drawn without the shadow.
void RankText(float right, float y, int32_t rank, bool selected, int32_t alpha) {
    const std::u16string text = Decimal(rank);
    if (QvGlyphFontInst* font = Font(ColourAtAlpha(selected ? c_uSelectedColour : c_uNormalColour, alpha))) {
        if (selected)
            font->RenderText_RightJustified_Plain(right, y, text.c_str());
        else
            font->RenderText_RightJustified_Shadowed(right, y, text.c_str());
    }
}

} // namespace

// ---------------------------------------------------------------- the shared board

float CRankingsBoard::DetailsLineY(int32_t line) { return 44.0f + 25.0f * float(line) + (line >= 3 ? 10.0f : 0.0f); }

bool CRankingsBoard::IsActive() const { return RankingsScreen.IsDialogActive(); }

// The selection is stored as a board position, not as a row index, and so stays meaningful when
// other rows are loaded. With positions 13 to 24 shown, a selection of 15 is row 2; a selection of
// 30 is on none of them and gives -1.
int32_t CRankingsBoard::SelectedRow() const {
    for (int32_t i = 0; i < m_iFilled; ++i)
        if (Position(i) == m_iSelected) return i;
    return -1;
}

// Builds both dialogs at the hidden X position; Animate later moves them with the screen. The
// first failure returns false and leaves the widgets made so far in their members, where Destroy
// frees them.
bool CRankingsBoard::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, c_fWidth, c_fHeight, 0,
                                          nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    const float rowsBottom = c_fRowsY + c_fRowHeight * c_iRows;
    // The && chain stops at the first failure, and ok then keeps the loops below from creating
    // anything more.
    bool ok = f.CreateGreenPanel(d, 17, c_fPanelY - 4, 658, rowsBottom - c_fPanelY + 40, m_pPanel) &&
              f.CreateScenePictorial(d, 520, 8, 160, 80, m_apPictorials[0]) &&
              f.CreatePlayer01Pictorial(d, 600, 0, 60, 90, m_apPictorials[1]) &&
              f.CreateColumnPanel(d, c_fRowsX, c_fPanelY, c_fRowsTo - c_fRowsX, rowsBottom - c_fPanelY, m_pColumns) &&
              f.CreateSeparator(d, c_fRowsX, c_fRowsY - 2, c_fRowsTo - c_fRowsX, 4, m_apSeparators[0]) &&
              f.CreateSeparator(d, c_fRowsX, rowsBottom, c_fRowsTo - c_fRowsX, 4, m_apSeparators[1]) &&
              f.CreatePageButtons(d, 57, rowsBottom + 40, m_apPages[ePage_First], m_apPages[ePage_Previous],
                                  m_apPages[ePage_Next], m_apPages[ePage_Last]) &&
              f.CreateFaintSelector(d, m_pHover) && f.CreateSelector(d, m_pSelection);
    const float* columns = m_bTeam ? c_afTeamColumns : c_afPlayerColumns;
    // Headers keep a margin of 4 on both sides of their column: the first one, 21 to 91, gets x 25
    // and width 62.
    for (int32_t i = 0; ok && i < 4; ++i)
        ok = f.CreateSmallWhiteStaticText(d, columns[i] + 4, c_fPanelY + 2, columns[i + 1] - columns[i] - 8,
                                          m_apHeaders[i]);
    // The team board has just the all-time period, so its button takes the last icon rather than
    // the one at its own index.
    for (int32_t i = 0; ok && i < NumPeriods(); ++i)
        ok = f.CreateDarkBlueRoundedTextButton(d, c_afPeriodX[i], 54, 140, c_aiPeriodIcons[m_bTeam ? 3 : i],
                                               m_apPeriods[i]);
    ok = ok && f.CreateDarkBlueTransparentDialogBox(m_pDetails, SC::c_fHiddenX + c_fDetailsX,
                                                    SC::c_fScreenY + c_fDetailsY, c_fDetailsW, c_fDetailsH,
                                                    m_bTeam ? c_iTeamDetailsIcon : c_iPlayerDetailsIcon,
                                                    &m_pDetailsTitle);
    for (int32_t i = 0; ok && i < NumLabels(); ++i)
        ok = f.CreateSmallGreenStaticText(m_pDetails, 8, DetailsLineY(i), c_fValueX - 14, m_apLabels[i]);
    if (!ok) return false;
    // Each label starts at 8 and is c_fValueX - 14 wide, so right-justified text ends 6 short of
    // the values. The null check covers entries past NumLabels().
    for (QvStaticTextInst* t : m_apLabels)
        if (t) t->m_iFormat = QvFontFormat_RightJustified;
    // Both highlights stay hidden until UpdateWidgets finds a row for them to stand on.
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    return true;
}

// Widgets are freed before the dialog they were created on: labels and title before the details
// panel, everything else before m_pDialog. Keep that order when adding one.
void CRankingsBoard::Destroy() {
    for (QvStaticTextInst*& t : m_apLabels) Free(t);
    Free(m_pDetailsTitle);
    Free(m_pDetails);
    for (QvTextButtonInst*& b : m_apPeriods) Free(b);
    for (QvStaticTextInst*& t : m_apHeaders) Free(t);
    Free(m_pSelection);
    Free(m_pHover);
    for (QvTextButtonInst*& b : m_apPages) Free(b);
    for (QvStaticGraphInst*& g : m_apSeparators) Free(g);
    Free(m_pColumns);
    for (QvStaticGraphInst*& g : m_apPictorials) Free(g);
    Free(m_pPanel);
    Free(m_pDialog);
}

// Resets paging and hover only. The selection, the total and the loaded rows are kept, and Process
// works out the last page again from the total.
void CRankingsBoard::Show() {
    m_iFirstRequested = 0;
    m_iPage = 0;
    m_iLastPage = 0;
    m_iHovered = -1;
}

// Looks up the texts again in the current language. Widgets are checked for null, so a board that
// has not been created just refreshes its stored strings.
void CRankingsBoard::Localise() {
    const char16_t* const* keys = Keys();
    for (int32_t i = 0; i < 4; ++i)
        if (m_apHeaders[i]) m_apHeaders[i]->SetText(MainFastFindString(keys[eKey_Headers + i]));
    for (int32_t i = 0; i < NumLabels(); ++i) {
        // The last label is the shared goals-per-game one.
        const char16_t* key = keys[eKey_Labels + i];
        if (m_apLabels[i]) m_apLabels[i]->SetText(key ? MainFastFindString(key) : UICommon.GetText(CUICommon::UITGPG));
    }
    if (m_pDetailsTitle && m_pDetailsTitle->m_pText) m_pDetailsTitle->m_pText->SetText(MainFastFindString(keys[eKey_Title]));
    for (int32_t i = 0; i < NumPeriods(); ++i) {
        UIWidgets::SetButtonLabel(m_apPeriods[i], keys[eKey_Periods + i]);
        // The pointer is kept for UpdateToolTips, which reads null as "no tip for this button".
        m_apszPeriodTips[i] = keys[eKey_Tips + i] ? MainFastFindString(keys[eKey_Tips + i]) : nullptr;
    }
    // The order must match the ePage_ indices, because the same index selects the button below.
    const CUICommon::ETextId pages[c_iNumPages] = {CUICommon::UITBFP, CUICommon::UITBPP, CUICommon::UITBNP,
                                                   CUICommon::UITBLP};
    for (int32_t i = 0; i < c_iNumPages; ++i)
        if (m_apPages[i] && m_apPages[i]->m_pLabel && m_apPages[i]->m_pLabel->m_pText)
            m_apPages[i]->m_pLabel->m_pText->SetText(UICommon.GetText(pages[i]));
    m_pszNone = MainFastFindString(u"RATNON");
}

// Keeps both dialogs in step with the screen's transition. The offsets 28 and 43 repeat those in
// Create and must change together with them. The alpha goes into the top byte over white: 128
// gives 0x80FFFFFF.
void CRankingsBoard::Animate() {
    const QvGUITransition& t = RankingsScreen.m_Transition;
    const uint32_t base = (uint32_t(RankingsScreen.Alpha()) << 24) | 0xFFFFFFu;
    if (m_pDialog) {
        m_pDialog->SetRect(t.m_fX + 28, t.m_fY + 43, c_fWidth, c_fHeight);
        m_pDialog->BaseCol = base;
    }
    if (m_pDetails) {
        m_pDetails->SetRect(t.m_fX + c_fDetailsX, t.m_fY + c_fDetailsY, c_fDetailsW, c_fDetailsH);
        m_pDetails->BaseCol = base;
    }
}

// Asks for the rows of m_iPage: page 1 of 20 rows queues positions 13 to 20. With a total of 0
// PageRange returns false and nothing is queued.
void CRankingsBoard::RequestPage() {
    int32_t first = 0, last = 0;
    if (RR::PageRange(m_iPage, m_iTotal, first, last)) QueuePage(first, last);
}

// Consumes the presses that UpdateWidgets collected, then handles hover, clicks, keys and wheel on
// the list, and finally gives the board its own Step. Page changes come first, so the list input
// below already sees the new page number, though the rows change only when SetRows runs.
void CRankingsBoard::Process() {
    if (!m_pDialog) return;
    // The total can change between passes through the queue's callbacks, so the last page is
    // derived afresh here before the page buttons use it.
    m_iLastPage = RR::LastPage(m_iTotal);
    // If the total drops to 20 while page 3 is open, the page becomes 1.
    if (!m_bTeam) m_iPage = std::clamp(m_iPage, 0, m_iLastPage);
    // std::exchange reads and clears the flag in one step, so a press acts once however many
    // passes follow.
    for (int32_t i = 0; i < NumPeriods(); ++i)
        if (std::exchange(m_abPeriodPressed[i], false)) PeriodPressed(i);
    for (int32_t i = 0; i < c_iNumPages; ++i) {
        if (!std::exchange(m_abPagePressed[i], false)) continue;
        switch (i) {
        // The request below goes out even if the page was 0 already. That is what brings back
        // positions 1 to 12 after an answer that began further down.
        case ePage_First: m_iPage = 0; break;
        case ePage_Previous: m_iPage = std::max(0, m_iPage - 1); break;
        case ePage_Next: m_iPage = std::min(m_iLastPage, m_iPage + 1); break;
        default: m_iPage = m_iLastPage; break;
        }
        RequestPage();
        SelectionMoved();
    }
    if (m_iTotal > 0) {
        const bool active = IsActive();
        if (active && UserInterface.UpdateListHover(m_pDialog, c_fRowsX, c_fRowsTo, c_fRowsY, c_fRowHeight, nullptr,
                                                    c_iRows, m_iFilled))
            m_iHovered = UserInterface.m_iHoveredRow;
        else
            m_iHovered = -1;
        // The explicit range test matters because the row indexes m_aRows in RightClicked, and
        // rows past m_iFilled hold only reset values.
        int32_t row = -1;
        const bool right = QvGUI.m_pMouse && QvGUI.m_pMouse->m_abHeld[1];
        if (active && UserInterface.GetClickedListRow(row, m_pDialog, c_fRowsX, c_fRowsTo, c_fRowsY, c_fRowHeight,
                                                      nullptr, c_iRows, m_iFilled) &&
            row >= 0 && row < m_iFilled) {
            // A click on the row already selected makes no sound. Clicks set the selection
            // directly; SelectionMoved is called for page buttons, keys and the wheel.
            if (Position(row) != m_iSelected) {
                m_iSelected = Position(row);
                UICommon.PlayPressButtonSound();
            }
            // The selection has moved by now, so the menu and the highlight refer to the same row.
            // The menu opens at the mouse's x and at the row's lower edge.
            if (right && QvGUI.m_pMouse)
                RightClicked(row, QvGUI.m_pMouse->m_Position.x,
                             m_pDialog->m_Position.y + c_fRowsY + c_fRowHeight * float(row) + c_fRowHeight);
        }
        const int32_t wheel = QvInput.m_MouseState.lZ;
        // Up is tested first, so if the Down key and an upward wheel turn meet in one pass, the
        // result is -1. The wheel moves one row per pass, whatever its distance.
        const int32_t step = QvGUI.LastKey == c_uKeyUp || wheel > 0 ? -1 : QvGUI.LastKey == c_uKeyDown || wheel < 0 ? 1 : 0;
        if (active && step != 0 && m_iFilled > 0) {
            // The limits are the positions of the first and last loaded rows, so the arrows do not
            // turn the page: with 13 to 24 shown, Down on 24 stays at 24.
            m_iSelected = RR::MoveSelection(m_iSelected, step, Position(0), Position(m_iFilled - 1));
            // The arrow key is used up here, otherwise the next pass would move the selection
            // again. A wheel move leaves any other key in LastKey for its own reader.
            if (QvGUI.LastKey == c_uKeyUp || QvGUI.LastKey == c_uKeyDown) QvGUI.LastKey = 0;
            SelectionMoved();
        }
    }
    // Runs even on an empty board, as the player board counts down its details delay there.
    Step();
}

// The button of the current period gets no tip, nor does one whose stored tip is null.
void CRankingsBoard::UpdateToolTips() {
    for (int32_t i = 0; i < NumPeriods(); ++i)
        if (i != CurrentPeriodButton() && m_apPeriods[i] && m_apPeriods[i]->IsMouseOver && m_apszPeriodTips[i])
            SC::SetToolTip(m_apPeriods[i], m_apszPeriodTips[i]);
    const CUICommon::ETextId tips[c_iNumPages] = {CUICommon::UITTSFP, CUICommon::UITTSPP, CUICommon::UITTSNP,
                                                  CUICommon::UITTSLP};
    for (int32_t i = 0; i < c_iNumPages; ++i)
        if (m_apPages[i] && m_apPages[i]->IsVisible && m_apPages[i]->IsMouseOver)
            SC::SetToolTip(m_apPages[i], UICommon.GetText(tips[i]));
}

// Brings the widgets in line with the state left by Process and collects new presses for its next
// run. It sets which page buttons are enabled before asking whether they fired, so a button that
// has just been disabled cannot register a press.
void CRankingsBoard::UpdateWidgets() {
    if (!m_pDialog) return;
    // The board's dialog takes input only while the screen's own dialog does.
    m_pDialog->IsActive = RankingsScreen.m_pDialog && RankingsScreen.m_pDialog->IsActive;
    const RR::SPageButtons pages = RR::PageButtons(m_iPage, m_iLastPage, m_iFirstRequested);
    const bool enabled[c_iNumPages] = {pages.bFirst, pages.bPrevious, pages.bNext, pages.bLast};
    for (int32_t i = 0; i < c_iNumPages; ++i)
        if (m_apPages[i]) m_apPages[i]->IsEnabled = enabled[i];
    // The highlights stand on the rows; the hover one only without an overlay or message.
    const bool free = ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && ScreenManager.m_bNoModalDialog;
    m_pHover->IsVisible = free && m_iHovered >= 0 && m_iHovered < m_iFilled;
    // std::max keeps the rectangle on row 0 while nothing is hovered; the highlight is hidden
    // then, so the place does not show.
    m_pHover->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(m_iHovered, 0)) - 1, 651, 23);
    const int32_t selected = SelectedRow();
    // Unlike the hover highlight, this one stays under an overlay or message, and disappears when
    // the selected position is not among the loaded rows.
    m_pSelection->IsVisible = selected >= 0;
    m_pSelection->SetRect(c_fRowsX, c_fRowsY + c_fRowHeight * float(std::max(selected, 0)) - 1, 651, 23);
    m_PeriodPresses.Update(m_pDialog, m_apPeriods, NumPeriods(), nullptr);
    // New presses are added to the flags rather than replacing them, so one that Process has not
    // yet consumed is not lost if this runs again first.
    for (int32_t i = 0; i < NumPeriods(); ++i) m_abPeriodPressed[i] = m_abPeriodPressed[i] || m_PeriodPresses.m_abTabs[i];
    for (int32_t i = 0; i < c_iNumPages; ++i)
        m_abPagePressed[i] = m_abPagePressed[i] || (m_apPages[i] && m_apPages[i]->IsVisible && m_apPages[i]->IsEnabled &&
                                                    m_apPages[i]->Fires());
    m_PeriodPresses.ShowSelection(m_apPeriods, NumPeriods(), CurrentPeriodButton(), -1, nullptr);
    if (m_pDetails) {
        m_pDetails->IsActive = false;
        m_pDetails->Update();
    }
    QvGUI.ResetDialogState();
}

// Draws the dialog first and the rows over it, then the page line and, where there is something to
// show, the details. The selected row is found once, before the loop, because SelectedRow searches
// the loaded rows on each call.
void CRankingsBoard::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = RankingsScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    const int32_t selected = SelectedRow();
    for (int32_t i = 0; i < m_iFilled; ++i)
        RenderRow(i, x, y + c_fRowsY + c_fRowHeight * float(i) + 2, i == selected, alpha);
    // Tests the total, not the loaded rows, so a board still waiting for its rows does not claim
    // to be empty. The x of 95 is the name column's edge, 91, plus the headers' margin of 4.
    if (m_iTotal == 0)
        if (QvGlyphFontInst* font = Font(ColourAtAlpha(c_uNormalColour, alpha)))
            font->RenderTextFitted_LeftJustified_Shadowed(x + 95, y + c_fRowsY + 2, 230, m_pszNone);
    // Pages are counted from 0 inside and from 1 on screen: page 0 with last page 2 is shown with
    // the numbers 1 and 3.
    const std::u16string page = FormatLocalisedText(u"UITPAG", UICommon.GetText(CUICommon::UITPAG), "dd",
                                                    {SLocalisedArg(m_iPage + 1), SLocalisedArg(m_iLastPage + 1)});
    if (QvGlyphFontInst* font = Font(ColourAtAlpha(c_uNormalColour, alpha)))
        font->RenderText_PointCentred_Shadowed(x + 345, y + c_fPanelY + 275, page.c_str());
    if (m_pDetails && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Rankings && HasDetails()) {
        m_pDetails->Render();
        RenderDetails(m_pDetails->m_Position.x, m_pDetails->m_Position.y, alpha);
    }
    RenderUIFontText();
}

// ---------------------------------------------------------------- players

const char16_t* const* CRankingsScreen_PlayerRanks::Keys() const { return c_aszPlayerKeys; }

// Returns -1 outside the loaded rows, so callers need not check the index first.
int32_t CRankingsScreen_PlayerRanks::Position(int32_t row) const {
    return row >= 0 && row < m_iFilled ? m_aRows[row].iPosition : -1;
}

// Copies the client's entries into records of its own. The count is clamped to c_iRows so that
// m_aRows cannot overrun, and the remaining rows are reset so that none keeps a player from an
// earlier, longer answer.
void CRankingsScreen_PlayerRanks::SetRows() {
    const CLeaderboardClient& client = LeaderboardClient;
    m_iFilled = std::clamp(client.NumEntries(), 0, c_iRows);
    for (int32_t i = 0; i < m_iFilled; ++i) m_aRows[i] = RR::ReadPlayerRow(client.GetEntry(i).ab);
    for (int32_t i = m_iFilled; i < c_iRows; ++i) ResetRow(m_aRows[i]);
}

// Restarting the countdown makes the first details query wait after the screen opens.
void CRankingsScreen_PlayerRanks::ResetForShow() {
    CRankingsBoard::Show();
    m_iDetailsCountdown = c_iDetailsCountdown;
}

// The new period is stored before the next Step or page request reads it. The countdown restarts
// except for all-time, where Step queries nothing and the details come from the list row.
void CRankingsScreen_PlayerRanks::PeriodPressed(int32_t period) {
    SC::ReportButtonPress("RankingsScreen_PlayerRanks", c_aszPeriodNames[period]);
    m_iPeriod = period;
    ServerOperation.QueueGettingPlayerLeaderboardElements(0, period);
    if (period != ePeriod_AllTime) m_iDetailsCountdown = c_iDetailsCountdown;
}

void CRankingsScreen_PlayerRanks::QueuePage(int32_t first, int32_t last) {
    ServerOperation.QueueGettingPlayerRanks(0, first, last, m_iPeriod);
}

// Copies the row into the first entry of chat view 0, overwriting what was there, and then opens
// the player menu. The copies use the destination's sizes, so the participant's fields must not be
// larger than the row's 16 name units and 3 code bytes.
void CRankingsScreen_PlayerRanks::RightClicked(int32_t row, float x, float y) {
    const RR::SPlayerRankRow& r = m_aRows[row];
    SChatParticipant& user = ChatRoomView.m_aViews[0].aEntries[0];
    std::memcpy(user.szName, r.szName, sizeof user.szName);
    user.uPlayerID = uint32_t(r.iPlayerID);
    std::memcpy(user.szCountryCode, r.acCountry, sizeof user.szCountryCode);
    std::memcpy(user.szSponsoredTeamCode, r.acTeamCode, sizeof user.szSponsoredTeamCode);
    user.iTeamID = r.iTeamID;
    RankingsScreenNeighbours.OpenRankingsPlayerMenu(x, y, m_iPeriod == ePeriod_AllTime);
}

// Queries the selected player's details for the periods other than all-time, at a limited rate.
// While the countdown runs nothing is asked, so scrolling across five rows in that time leads to
// one query, for the row selected at the end. A player who was the last one asked for is not asked
// for again.
void CRankingsScreen_PlayerRanks::Step() {
    if (m_iPeriod == ePeriod_AllTime) return;
    if (m_iDetailsCountdown > 0) {
        --m_iDetailsCountdown;
        return;
    }
    const int32_t row = SelectedRow();
    if (row < 0 || m_aRows[row].iPlayerID == m_iLastDetailsPlayer) return;
    m_iLastDetailsPlayer = m_aRows[row].iPlayerID;
    m_iDetailsCountdown = c_iDetailsCountdown;
    // The pending mark is set before the query is queued. RenderDetails draws nothing while it
    // stands, so the previous player's figures do not appear under the new selection.
    ServerOperationScreens.SetPendingAction(CUserInterface::c_iPendingPlayerDetails);
    ServerOperation.QueueGettingPlayerDetails(m_iLastDetailsPlayer);
}

void CRankingsScreen_PlayerRanks::RenderRow(int32_t row, float x, float y, bool selected, int32_t alpha) {
    const RR::SPlayerRankRow& r = m_aRows[row];
    const float* c = c_afPlayerColumns;
    RankText(x + c[1] - 10, y, r.iRank, selected, alpha);
    // RankText has left its own colour in the shared style, so it is set back before the name is
    // drawn; the selected colour goes in as an argument instead.
    Font(ColourAtAlpha(c_uNormalColour, alpha));
    DrawParticipantListRow(x + c[1], y, c[2] - c[1] - 10, alpha, r.szName, r.acCountry, r.acTeamCode, false, selected,
                           c_uSelectedColour, c_uNormalColour);
    Font(ColourAtAlpha(selected ? c_uSelectedColour : c_uNormalColour, alpha));
    DrawDollarsListCell(x + c[2], y, c[3] - c[2] - 10, alpha, r.iWinnings, eDollarsPlacement_Right,
                        c_iDollarsStyleShadowed, 16, 16);
    // A team counts only with both a valid ID and a name. Without one the cell shows the "none"
    // text in grey, unless the row is selected, when the selection colour wins.
    const bool team = r.iTeamID >= 0 && r.szTeamName[0];
    Font(ColourAtAlpha(selected ? c_uSelectedColour : team ? c_uNormalColour : c_uNoTeamColour, alpha));
    DrawTeamListCell(x + c[3], y, c[4] - c[3], alpha, team ? r.szTeamName : m_pszNone, false, team);
}

// Has two sources. For all-time the selected list row already holds the figures; for the other
// periods they come from the last answered details query, so that panel can lag behind the
// selection while Step counts down.
void CRankingsScreen_PlayerRanks::RenderDetails(float x, float y, int32_t alpha) {
    const float vx = x + c_fValueX, w = c_fValueW;
    const auto at = [&](int32_t line) { return y + DetailsLineY(line); };
    const auto colour = [&] { Font(ColourAtAlpha(c_uNormalColour, alpha)); };
    if (m_iPeriod == ePeriod_AllTime) {
        const int32_t row = SelectedRow();
        if (row < 0) return;
        const RR::SPlayerRankRow& r = m_aRows[row];
        colour();
        DrawTeamPlayerListCell(vx, at(0), w, alpha, r.szName, false, true);
        const char16_t* level = PlayerLevel.FormatLevelTextForPoints(r.iWinnings);
        // PlayerLevel is shared state: SetFromPoints must come before RankType() and Step() are
        // read, or they would describe the points set by someone else.
        PlayerLevel.SetFromPoints(r.iWinnings);
        RankingsScreenNeighbours.SetPlayerLevelsOverlayLevel(PlayerLevel.RankType(), PlayerLevel.Step());
        DrawPlayerLevelListCell(vx, at(1), w, alpha, PlayerLevel.RankType(), level, false);
        DrawCountryListCell(vx, at(2), w, alpha, r.acCountry, CountryTable.GetCountryName(r.acCountry), false);
        DrawRankListCell(vx, at(3), w, alpha, ShownRank(r.iRank), false);
        // Negative numbers are raised to 0 before the cast; otherwise the -1 of a bad record would
        // turn into 4294967295 games.
        DrawGamesPlayedListCell(vx, at(4), w, alpha, uint32_t(std::max(r.iPlayed, 0)), false);
        DrawGamesWonListCell(vx, at(5), w, alpha, uint32_t(std::max(r.iWon, 0)), uint32_t(std::max(r.iPlayed, 0)),
                             false);
        DrawGoalsScoredListCell(vx, at(6), w, alpha, uint32_t(std::max(r.iGoals, 0)), false);
        DrawOwnGoalsListCell(vx, at(7), w, alpha, uint32_t(std::max(r.iOwnGoals, 0)), false);
        DrawStatisticsListCell(vx, at(8), w, alpha, RR::PerGame(r.iGoals, r.iPlayed), false);
        return;
    }
    // The last query's player, once asked and no longer pending.
    if (m_iLastDetailsPlayer < 0 || ServerOperationScreens.PendingAction() == CUserInterface::c_iPendingPlayerDetails)
        return;
    const SPlayerInfo info = PlayerDetailsQuery.GetPlayerInfo();
    int32_t s[7];
    // Copied as bytes from the field's offset. As used below, 0 is the rank, 1 goals, 2 own goals,
    // 3 games played, 4 games won and 5 the points.
    std::memcpy(s, reinterpret_cast<const uint8_t*>(&info) + offsetof(SPlayerInfo, aiStatistics), sizeof s);
    char16_t name[RR::c_iNameUnits];
    std::memcpy(name, reinterpret_cast<const uint8_t*>(&info) + offsetof(SPlayerInfo, szName), sizeof name);
    // The name comes from the answer as raw units, so the terminator is forced before it is drawn
    // as text.
    name[RR::c_iNameUnits - 1] = 0;
    // Adds the terminator that the two-letter code lacks. If the first letter is 0 the second is
    // dropped too, which leaves an empty code.
    const char country[3] = {info.acCountryCode[0], info.acCountryCode[0] ? info.acCountryCode[1] : char(0), 0};
    const int32_t points = s[c_iPointsStatistic];
    colour();
    DrawTeamPlayerListCell(vx, at(0), w, alpha, name, false, true);
    const char16_t* level = PlayerLevel.FormatLevelTextForPoints(points);
    PlayerLevel.SetFromPoints(points);
    DrawPlayerLevelListCell(vx, at(1), w, alpha, PlayerLevel.RankType(), level, false);
    DrawCountryListCell(vx, at(2), w, alpha, country, CountryTable.GetCountryName(country), false);
    DrawRankListCell(vx, at(3), w, alpha, ShownRank(s[0]), false);
    const uint32_t played = uint32_t(std::max(s[3], 0));
    DrawGamesPlayedListCell(vx, at(4), w, alpha, played, false);
    DrawGamesWonListCell(vx, at(5), w, alpha, uint32_t(std::max(s[4], 0)), played, false);
    DrawGoalsScoredListCell(vx, at(6), w, alpha, uint32_t(std::max(s[1], 0)), false);
    DrawOwnGoalsListCell(vx, at(7), w, alpha, uint32_t(std::max(s[2], 0)), false);
    DrawStatisticsListCell(vx, at(8), w, alpha, RR::PerGame(s[1], s[3]), false);
}

// ---------------------------------------------------------------- teams

const char16_t* const* CRankingsScreen_TeamRanks::Keys() const { return c_aszTeamKeys; }

int32_t CRankingsScreen_TeamRanks::Position(int32_t row) const {
    return row >= 0 && row < m_iFilled ? m_aRows[row].iPosition : -1;
}

// Works like the player board's SetRows, but reads 128-byte blocks from the team client.
void CRankingsScreen_TeamRanks::SetRows() {
    const CTeamLeaderboardClient& client = TeamLeaderboardClient;
    m_iFilled = std::clamp(client.NumEntries(), 0, c_iRows);
    for (int32_t i = 0; i < m_iFilled; ++i) m_aRows[i] = RR::ReadTeamRow(client.GetEntry(i).ab);
    for (int32_t i = m_iFilled; i < c_iRows; ++i) ResetRow(m_aRows[i]);
}

void CRankingsScreen_TeamRanks::ResetForShow() { CRankingsBoard::Show(); }

// There is a single period here, so a press is reported and changes nothing; no request is queued.
void CRankingsScreen_TeamRanks::PeriodPressed(int32_t) {
    SC::ReportButtonPress("RankingsScreen_TeamRanks", "All-Time");
}

void CRankingsScreen_TeamRanks::QueuePage(int32_t first, int32_t last) {
    ServerOperation.QueueGettingTeamRanks(0, first, last, 0);
}

// Uses the same chat entry as the player board, but puts the team's name, not the manager's, into
// the name field. The player ID is not written, as a team row holds none.
void CRankingsScreen_TeamRanks::RightClicked(int32_t row, float x, float y) {
    const RR::STeamRankRow& r = m_aRows[row];
    SChatParticipant& user = ChatRoomView.m_aViews[0].aEntries[0];
    std::memcpy(user.szName, r.szTeamName, sizeof user.szName);
    std::memcpy(user.szCountryCode, r.acCountry, sizeof user.szCountryCode);
    std::memcpy(user.szSponsoredTeamCode, r.acTeamCode, sizeof user.szSponsoredTeamCode);
    user.iTeamID = r.iTeamID;
    RankingsScreenNeighbours.OpenRankingsTeamMenu(x, y);
}

// The column is no widget and has no mouse-over flag, so the mouse is tested against its
// rectangle: 541 to 671 across, from the headers down to the last row's lower edge. The right and
// bottom edges are exclusive. The address of m_pszEloTip stands in for the widget that the other
// tips pass.
void CRankingsScreen_TeamRanks::UpdateEloToolTip() {
    if (!m_pDialog || !RankingsScreen.IsDialogActive() || RankingsScreen.m_iTab != CRankingsScreen::eTab_Teams ||
        !QvGUI.m_pMouse)
        return;
    const QvVec2 at = QvGUI.m_pMouse->m_Position;
    const float left = m_pDialog->m_Position.x + c_afTeamColumns[3], top = m_pDialog->m_Position.y + c_fPanelY;
    const float bottom = m_pDialog->m_Position.y + c_fRowsY + c_fRowHeight * c_iRows;
    if (at.x >= left && at.x < left + (c_afTeamColumns[4] - c_afTeamColumns[3]) && at.y >= top && at.y < bottom)
        SC::SetToolTip(&m_pszEloTip, m_pszEloTip);
}

void CRankingsScreen_TeamRanks::RenderRow(int32_t row, float x, float y, bool selected, int32_t alpha) {
    const RR::STeamRankRow& r = m_aRows[row];
    const float* c = c_afTeamColumns;
    const uint32_t colour = ColourAtAlpha(selected ? c_uSelectedColour : c_uNormalColour, alpha);
    RankText(x + c[1] - 10, y, r.iRank, selected, alpha);
    Font(colour);
    DrawTeamListCell(x + c[1], y, c[2] - c[1] - 10, alpha, r.szTeamName, false, true);
    // Set again after the team cell, because the cells draw with one shared style.
    Font(colour);
    DrawParticipantListRow(x + c[2], y, c[3] - c[2] - 10, alpha, r.szManager, r.acCountry, r.acTeamCode, false,
                           selected, c_uSelectedColour, c_uNormalColour);
    // Right-justified at 667, 4 short of the column's end, so the ratings line up on their last
    // digit.
    if (QvGlyphFontInst* font = Font(colour))
        font->RenderText_RightJustified_Shadowed(x + c[4] - 4, y, UICommon.FormatGroupedNumber(r.iElo));
}

// Everything comes from the selected list row, so no query is needed and nothing is drawn if that
// row is not loaded.
void CRankingsScreen_TeamRanks::RenderDetails(float x, float y, int32_t alpha) {
    const int32_t row = SelectedRow();
    if (row < 0) return;
    const RR::STeamRankRow& r = m_aRows[row];
    const float vx = x + c_fValueX, w = c_fValueW;
    const auto at = [&](int32_t line) { return y + DetailsLineY(line); };
    const uint32_t played = uint32_t(std::max(r.iPlayed, 0)), won = uint32_t(std::max(r.iWon, 0));
    const uint32_t lost = uint32_t(std::max(r.iLost, 0));
    // Draws are not sent but derived: 20 played, 11 won and 6 lost leave 3. If wins and losses
    // exceed the games played, the result is 0, since the unsigned subtraction would wrap to a
    // huge number.
    const uint32_t drawn = played >= won + lost ? played - won - lost : 0;
    Font(ColourAtAlpha(c_uNormalColour, alpha));
    DrawTeamListCell(vx, at(0), w, alpha, r.szTeamName, false, true);
    DrawTeamManagerListCell(vx, at(1), w, alpha, r.szManager, false, true);
    DrawCountryListCell(vx, at(2), w, alpha, r.acCountry, CountryTable.GetCountryName(r.acCountry), false);
    DrawRankListCell(vx, at(3), w, alpha, ShownRank(r.iRank), false);
    DrawGamesPlayedListCell(vx, at(4), w, alpha, played, false);
    DrawGamesWonListCell(vx, at(5), w, alpha, won, played, false);
    DrawGamesDrawnListCell(vx, at(6), w, alpha, drawn, played, false);
    DrawGamesLostListCell(vx, at(7), w, alpha, lost, played, false);
    DrawGoalsForListCell(vx, at(8), w, alpha, uint32_t(std::max(r.iGoalsFor, 0)), false);
    DrawGoalsAgainstListCell(vx, at(9), w, alpha, uint32_t(std::max(r.iGoalsAgainst, 0)), false);
    // The signed values go in unclamped because PerGame limits both itself.
    DrawStatisticsListCell(vx, at(10), w, alpha, RR::PerGame(r.iGoalsFor, r.iPlayed), false);
}
