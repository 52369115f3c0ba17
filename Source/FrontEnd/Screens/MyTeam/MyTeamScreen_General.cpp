/*
 * Draws one of two faces of the same dialog: the record and figures of the player's team, or the
 * form that creates one. UpdateWidgets picks the face anew on each call from HasTeam and IsOwner,
 * and Process and the tool tips rely on the visibility it sets, since widgets of both faces lie in
 * the same area. Labels are widgets, but the values beside them are drawn by hand in Render, so
 * label and value positions must be changed together. Create has to succeed before the other
 * widget code is of use, and Localise supplies the texts and the price format. Creating a team
 * goes to ServerOperation as a queued request, while leaving and closing go to GeneralDialog as
 * questions.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_General.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Inventory/Inventory.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CMyTeamScreen_General MyTeamScreen_General;

namespace {
namespace SC = ScreenContract;

constexpr const char16_t* c_aszLeftKeys[CMyTeamScreen_General::c_iNumLeft] = {u"MTSGSTTN2", u"MTSGSTMA", u"MTSGSTCO",
                                                                              u"MTSGSTDC",  u"MTSGSTWI", u"MTSGSTBA"};
// Render draws the values of these rows at the same offsets, written there as literals, so moving
// a row means changing both places. The wider gap between 220 and 280 sets the two money rows
// apart.
constexpr float c_afLeftY[CMyTeamScreen_General::c_iNumLeft] = {100, 140, 180, 220, 280, 320};
// One key fewer than there are labels: the last right label takes its text from UICommon in
// Localise.
constexpr const char16_t* c_aszRightKeys[CMyTeamScreen_General::c_iNumRight - 1] = {
    u"MTSGSTTR", u"MTSGSTGP", u"MTSGSTGW", u"MTSGSTGD", u"MTSGSTGL", u"MTSGSTGF", u"MTSGSTGA"};
// Row i sits at 85 + 35 * i, so the eighth label is at 330. Render starts from the same two
// constants and steps once per value, which keeps each figure level with its label.
constexpr float c_fRightTop = 85, c_fRightStep = 35;
constexpr int32_t c_iCreateTextUnits = 512;
// Indexes m_apszTips, which has four entries; a new tip needs the array in the header enlarged
// too.
enum ETip { eTip_Name, eTip_Create, eTip_Leave, eTip_Close };

using UIWidgets::Free;

using UIWidgets::SetButtonLabel;

bool RightToLeft() { return LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft; }

// The team's figures after its record: goals for, goals against, won, lost,
// played and rank, 16 bits each.
struct STeamFigures {
    // Wider than the 16 bits they are read from, so that sums cannot wrap: 65535 won plus 65535
    // lost is 131070, which still fits.
    uint32_t uFor, uAgainst, uWon, uLost, uPlayed;
    int32_t iRank;
};
// Copies 12 bytes out of the block, which avoids reading it through a pointer of another type. The
// values are then assigned by position, so the order of the fields in STeamFigures must stay that
// of the block.
STeamFigures ReadFigures() {
    uint16_t v[6] = {};
    std::memcpy(v, TeamManager.OwnTeamBlock(), sizeof v);
    return {v[0], v[1], v[2], v[3], v[4], int32_t(v[5])};
}
} // namespace

bool CMyTeamScreen_General::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The dialog starts at the hidden x; Animate hands it to MyTeamScreen.PlaceTab, which the tabs
    // share. A failure anywhere in Create returns at once and frees nothing, leaving the widgets
    // made so far in their members for Destroy.
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 52, 656, 371, m_pPanel) || !f.CreateScenePictorial(d, 17, 52, 656, 371, m_pScene) ||
        !f.CreateSeparator(d, 350, 80, 4, 320, m_apSeparators[0]) ||
        !f.CreateSeparator(d, 380, 260, 260, 4, m_apSeparators[1]) ||
        !f.CreateSeparator(d, 390, 80, 4, 300, m_apSeparators[2]))
        return false;
    // The name box holds 24 units and the terminator, the same size as the buffer Process copies
    // it into. Leave and Close lie almost on top of each other, which works because UpdateWidgets
    // shows at most one of them.
    if (!f.CreateWhiteTextBox(d, 40, 80, 280, 320, m_pText, c_iCreateTextUnits) ||
        !f.CreateTopLabelledSpacedNameEditBox(d, 380, 100, 260, m_pName, c_iTeamNameUnits + 1) ||
        !f.CreateDarkBlueRoundedTextButton(d, 426, 300, 160, 69, m_pCreate) ||
        !f.CreateDarkBlueRoundedTextButton(d, 276, 390, 160, 71, m_pLeave) ||
        !f.CreateDarkBlueRoundedTextButton(d, 278, 390, 160, 60, m_pClose))
        return false;
    for (int32_t i = 0; i < c_iNumLeft; ++i)
        if (!f.CreateNormalGreenStaticText(d, 27, c_afLeftY[i], 140, m_apLeftLabels[i])) return false;
    for (int32_t i = 0; i < c_iNumRight; ++i)
        if (!f.CreateNormalBlueStaticText(d, 405, c_fRightTop + c_fRightStep * float(i), 140, m_apRightLabels[i]))
            return false;
    // The labels were made at their left-to-right places, so the layout for the current language
    // is applied before the tab is first seen.
    Relayout();
    return true;
}

// Frees in the reverse order of Create, so the dialog goes after every widget that was made on it.
void CMyTeamScreen_General::Destroy() {
    for (QvStaticTextInst*& t : m_apRightLabels) Free(t);
    for (QvStaticTextInst*& t : m_apLeftLabels) Free(t);
    Free(m_pClose);
    Free(m_pLeave);
    Free(m_pCreate);
    Free(m_pName);
    Free(m_pText);
    for (QvStaticGraphInst*& s : m_apSeparators) Free(s);
    Free(m_pScene);
    Free(m_pPanel);
    Free(m_pDialog);
}

void CMyTeamScreen_General::Show() {
    if (m_pName) m_pName->HasFocus = true;
    // This only queues the request. The price shown stays the old one until UpdateCreateTeamPrice
    // runs again with the new items.
    ServerOperation.QueueGettingAvailableItems(c_iTeamItemType, 0);
}

void CMyTeamScreen_General::Hide() {
    if (m_pName) m_pName->HasFocus = false;
}

void CMyTeamScreen_General::Localise() {
    if (m_pText) m_pText->SetText(u"");
    // Must be fetched before UpdateCreateTeamPrice at the end, which builds the offer text from
    // it. The text box is blank only in between.
    m_pszCreateFormat = MainFastFindString(u"MTSTBCNT");
    if (m_pName && m_pName->m_pLabel) m_pName->m_pLabel->SetText(MainFastFindString(u"MTSGSTTN"));
    SetButtonLabel(m_pCreate, u"MTSTBCRT");
    SetButtonLabel(m_pLeave, u"MTSTBLET");
    SetButtonLabel(m_pClose, u"MTSTBCLT");
    for (int32_t i = 0; i < c_iNumLeft; ++i)
        if (m_apLeftLabels[i]) m_apLeftLabels[i]->SetText(MainFastFindString(c_aszLeftKeys[i]));
    for (int32_t i = 0; i < c_iNumRight; ++i) {
        const char16_t* text =
            i < c_iNumRight - 1 ? MainFastFindString(c_aszRightKeys[i]) : UICommon.GetText(CUICommon::UITGPG);
        if (m_apRightLabels[i]) m_apRightLabels[i]->SetText(text);
    }
    m_apszTips[eTip_Name] = MainFastFindString(u"MTSGTTTN");
    m_apszTips[eTip_Create] = MainFastFindString(u"MTSTTCRT");
    m_apszTips[eTip_Leave] = MainFastFindString(u"MTSGTTLET");
    m_apszTips[eTip_Close] = MainFastFindString(u"MTSGTTCLT");
    m_pszEmptyNameTitle = MainFastFindString(u"MTSGABCTH");
    m_pszEmptyNameText = MainFastFindString(u"MTSGABCTM");
    m_pszPriceHeading = MainFastFindString(u"MTSGHTC");
    UpdateCreateTeamPrice();
}

// Mirrors the label columns for a right-to-left language. The labels are justified towards their
// values: left to right, a left label starts at 27, is right-justified and has its value at 179;
// right to left, the value moves to 27 and the label to 227, left-justified. Render picks its
// value columns by the same test, so both must change together.
void CMyTeamScreen_General::Relayout() {
    const bool rtl = RightToLeft();
    if (m_pText) m_pText->m_iFormat = rtl ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
    const int32_t format = rtl ? QvFontFormat_LeftJustified : QvFontFormat_RightJustified;
    for (QvStaticTextInst* t : m_apLeftLabels)
        if (t) {
            t->m_Position.x = rtl ? 227.0f : 27.0f;
            t->m_iFormat = format;
        }
    for (QvStaticTextInst* t : m_apRightLabels)
        if (t) {
            t->m_Position.x = rtl ? 525.0f : 405.0f;
            t->m_iFormat = format;
        }
}

void CMyTeamScreen_General::Animate() { MyTeamScreen.PlaceTab(m_pDialog); }

void CMyTeamScreen_General::UpdateCreateTeamPrice() {
    // There is no break, so the last matching item wins: with team items at 500 and then 800 the
    // price becomes 800. With no match the earlier price is kept, which is 0 before the first one
    // is found.
    for (int32_t i = 0; i < AvailableItems.GetNumItems(); ++i)
        if (AvailableItems.GetItemType(i) == c_iTeamItemType) m_iCreatePrice = AvailableItems.GetItemPrice(i);
    // The price is stored even without a text box, as Process and Render use it as well.
    if (!m_pText) return;
    const std::u16string text = FormatLocalisedText(u"MTSTBCNT", m_pszCreateFormat, "s",
                                                    {SLocalisedArg(UICommon.FormatGroupedNumber(m_iCreatePrice))});
    m_pText->SetText(text.c_str());
}

void CMyTeamScreen_General::Process() {
    if (!m_pDialog) return;
    const auto pressed = IsTabButtonPressed;
    if (pressed(m_pCreate)) {
        SC::ReportButtonPress("MyTeamScreen_General", "Create Team");
        char16_t name[c_iTeamNameUnits + 1];
        CopyCut(name, c_iTeamNameUnits + 1, m_pName ? m_pName->m_pText : nullptr);
        // The name is tested before the money, so a player lacking both sees only the name
        // warning. The player's own balance pays, not a team's, and a balance equal to the price
        // is enough.
        if (!name[0])
            GeneralDialog.QueueWarning(m_pszEmptyNameTitle, m_pszEmptyNameText);
        else if (PlayerInventory.GetBalance() >= m_iCreatePrice)
            ServerOperation.QueueCreatingTeam(name);
        else
            GeneralDialog.QueueWarning(MyTeamScreen.m_pszNoMoneyTitle, MyTeamScreen.m_pszNoMoneyText);
    }
    // Copied on each call because both questions below name the team. Neither button acts on the
    // team here: the press only queues the question.
    char16_t team[c_iTeamNameUnits + 1];
    CopyCut(team, c_iTeamNameUnits + 1, TeamManager.OwnTeam().szTeamName);
    if (pressed(m_pLeave)) {
        SC::ReportButtonPress("MyTeamScreen_General", "Leave Team");
        GeneralDialog.QueueLeaveTeamQuestion(team);
    }
    if (pressed(m_pClose)) {
        SC::ReportButtonPress("MyTeamScreen_General", "Close Team");
        GeneralDialog.QueueCloseTeamQuestion(team);
    }
}

// Visibility is tested as well as the mouse, since Leave and Close share a place and a hidden one
// must not supply the tip.
void CMyTeamScreen_General::UpdateToolTips() {
    if (m_pName && m_pName->IsVisible && m_pName->IsMouseOver) SC::SetToolTip(m_pName, m_apszTips[eTip_Name]);
    if (m_pCreate && m_pCreate->IsVisible && m_pCreate->IsMouseOver) SC::SetToolTip(m_pCreate, m_apszTips[eTip_Create]);
    if (m_pLeave && m_pLeave->IsVisible && m_pLeave->IsMouseOver) SC::SetToolTip(m_pLeave, m_apszTips[eTip_Leave]);
    if (m_pClose && m_pClose->IsVisible && m_pClose->IsMouseOver) SC::SetToolTip(m_pClose, m_apszTips[eTip_Close]);
}

void CMyTeamScreen_General::UpdateWidgets() {
    if (!m_pDialog) return;
    const bool team = CMyTeamScreen::HasTeam();
    const bool inSession = MyScreensNeighbours.IsInGameSession();
    // With a team the panel ends at 52 + 333 = 385, just above the Leave or Close button at 390.
    // Without one it runs on to 52 + 371 = 423.
    if (m_pPanel) m_pPanel->m_Size.y = team ? 333.0f : 371.0f;
    m_pText->IsVisible = !team;
    m_pName->IsVisible = !team;
    m_pCreate->IsVisible = !team;
    m_pCreate->IsEnabled = !inSession;
    m_apSeparators[0]->IsVisible = !team;
    m_apSeparators[1]->IsVisible = !team;
    m_apSeparators[2]->IsVisible = team;
    for (QvStaticTextInst* t : m_apLeftLabels) t->IsVisible = team;
    for (QvStaticTextInst* t : m_apRightLabels) t->IsVisible = team;
    // Ownership counts only together with a team, so without one both Leave and Close are hidden.
    const bool manager = team && TeamManager.IsOwner();
    m_pLeave->IsVisible = team && !manager;
    m_pClose->IsVisible = manager;
    m_pClose->IsEnabled = !inSession;
    // The tab takes input only while the screen's own dialog is active. Update comes last so that
    // it works with the flags set above.
    m_pDialog->IsActive = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    m_pDialog->Update();
}

void CMyTeamScreen_General::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const bool rtl = RightToLeft();
    const int32_t alpha = MyTeamScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    if (!CMyTeamScreen::HasTeam()) {
        // The heading ends at x + 500 and the amount starts at x + 510, so they read as one line
        // whatever the length of the heading. Only the heading needs the font here; the amount is
        // drawn without it too.
        if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
            SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFF40FF40u, alpha));
            font->RenderTextFitted_RightJustified_Shadowed(x + 500, y + 205, 144, m_pszPriceHeading);
        }
        DrawDollarsListCell(x + 510, y + 205, 200, alpha, m_iCreatePrice, eDollarsPlacement_Left,
                            c_iDollarsStyleShadowed);
        return;
    }
    const STeamDetails& t = TeamManager.OwnTeam();
    // Server names and codes: copied within their fields, drawn as text.
    char16_t team[c_iTeamNameUnits + 1], manager[16];
    CopyCut(team, c_iTeamNameUnits + 1, t.szTeamName);
    CopyCut(manager, 16, t.szOwnerName);
    // The code is two characters with no terminator of its own, so one is added before it is used
    // as a string.
    char country[3] = {t.acCountryCode[0], t.acCountryCode[1], 0};
    const float left = x + (rtl ? 27.0f : 179.0f), right = x + (rtl ? 435.0f : 557.0f);
    constexpr float c_fLeftW = 190, c_fRightW = 110;
    DrawTeamListCell(left, y + 100, c_fLeftW, alpha, team, rtl, true);
    DrawTeamManagerListCell(left, y + 140, c_fLeftW, alpha, manager, rtl, true);
    DrawCountryListCell(left, y + 180, c_fLeftW, alpha, country, CountryTable.GetCountryName(country), rtl);
    DrawDateListCell(left, y + 220, c_fLeftW, alpha, t.uByte94, t.uByte95, t.uValue96, rtl);
    const int32_t placement = rtl ? eDollarsPlacement_Right : eDollarsPlacement_Left;
    DrawDollarsListCell(left, y + 280, c_fLeftW, alpha, TeamInventory.GetLifetimeEarnings(), placement,
                        c_iDollarsStyleShadowed);
    DrawDollarsListCell(left, y + 320, c_fLeftW, alpha, TeamInventory.GetBalance(), placement, c_iDollarsStyleShadowed);
    const STeamFigures f = ReadFigures();
    // Draws are not stored but derived. 10 played, 4 won and 3 lost give 3; figures that do not
    // add up, such as 5 played, 4 won and 3 lost, give 0 instead of wrapping to a huge unsigned
    // number.
    const uint32_t drawn = f.uPlayed >= f.uWon + f.uLost ? f.uPlayed - f.uWon - f.uLost : 0;
    // Each later call advances ry by one step inside its arguments, so the calls must stay in the
    // order of the right labels. Removing one shifts all the values below it.
    float ry = y + c_fRightTop;
    DrawRankListCell(right, ry, c_fRightW, alpha, f.iRank, rtl);
    DrawGamesPlayedListCell(right, ry += c_fRightStep, c_fRightW, alpha, f.uPlayed, rtl);
    DrawGamesWonListCell(right, ry += c_fRightStep, c_fRightW, alpha, f.uWon, f.uPlayed, rtl);
    DrawGamesDrawnListCell(right, ry += c_fRightStep, c_fRightW, alpha, drawn, f.uPlayed, rtl);
    DrawGamesLostListCell(right, ry += c_fRightStep, c_fRightW, alpha, f.uLost, f.uPlayed, rtl);
    DrawGoalsForListCell(right, ry += c_fRightStep, c_fRightW, alpha, f.uFor, rtl);
    DrawGoalsAgainstListCell(right, ry += c_fRightStep, c_fRightW, alpha, f.uAgainst, rtl);
    // Goals for per game played: 12 goals in 8 games give 1.5. A team that has not played shows 0,
    // which avoids dividing by zero.
    DrawStatisticsListCell(right, ry += c_fRightStep, c_fRightW, alpha,
                           f.uPlayed ? double(f.uFor) / double(f.uPlayed) : 0.0, rtl);
}
