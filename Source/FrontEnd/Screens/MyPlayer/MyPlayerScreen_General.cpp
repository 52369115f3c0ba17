/*
 * Shows the player's own record in two columns of labels and values, with a premium badge, a
 * level-up bar and a button for donating to the team. The labels are dialog widgets, while the
 * values are drawn by hand in Render at matching heights, read fresh from the log-in record and
 * the inventory. The badge and the level bar are kept outside the dialog, so this code places,
 * updates and renders them itself. Relayout and Render both depend on the language direction, so
 * Relayout has to run again when the language changes or labels and values would overlap.
 */
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Inventory/Inventory.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CMyPlayerScreen_General MyPlayerScreen_General;

namespace {
namespace SC = ScreenContract;

// The heights of the labels, in the order of the key tables below. Render repeats the same numbers
// for the values, so a row moves only if both are changed.
constexpr float c_afLeftY[CMyPlayerScreen_General::c_iNumLeft] = {100, 140, 200, 240, 340};
constexpr float c_afRightY[CMyPlayerScreen_General::c_iNumRight] = {100, 135, 200, 235, 270, 305, 340};
constexpr const char16_t* c_aszLeftKeys[CMyPlayerScreen_General::c_iNumLeft] = {u"PSSTUN", u"PSSTCO", u"PSSTLE",
                                                                                u"PSSTBA", u"PSSTSUB"};
// The last key just fills its place in the table: Localise takes that label from UICommon.
constexpr const char16_t* c_aszRightKeys[CMyPlayerScreen_General::c_iNumRight] = {
    u"PSSTPR", u"PSSTPL", u"PSSTGP", u"PSSTGW", u"PSSTGO", u"PSSTOG", u"UITGPG"};
constexpr float c_fLabelWidth = 132.0f, c_fCellWidth = 160.0f;
constexpr int32_t c_iTournamentPayoutsIcon = 28;
// The level row's list area.
constexpr float c_fLevelRowFrom = 350, c_fLevelRowTo = 667, c_fLevelRowTop = 135, c_fLevelRowHeight = 20;
constexpr const char16_t* c_szDonateTip = u"Lets you donate some of|your K$ to your team";

// The statistics record's words as the log-in gives them.
enum EStatistic { eStat_Rank = 0, eStat_Goals = 1, eStat_OwnGoals = 2, eStat_Played = 3, eStat_Won = 4 };

using UIWidgets::Free;

// Copied by bytes: the packed record's words are misaligned in place.
uint32_t Stat(EStatistic s) {
    int32_t value = 0;
    // The offset is counted in bytes from the start of the record. For eStat_Played, word 3, it is
    // 3 * 4 = 12 bytes past the start of aiStatistics.
    std::memcpy(&value,
                reinterpret_cast<const uint8_t*>(&LogIn.GetPlayerRecord()) + offsetof(SPlayerInfo, aiStatistics) +
                    sizeof(int32_t) * size_t(s),
                sizeof value);
    // Negative counts become 0. Converted directly, -1 would show as 4,294,967,295.
    return uint32_t(std::max(value, 0));
}
} // namespace

bool CMyPlayerScreen_General::IsRightToLeft() const {
    return LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
}

bool CMyPlayerScreen_General::LoadPremiumBadgeTexture() {
    if (!m_pBadgeType) return false;
    // The old textures are released first, so this can be called again after a language change to
    // swap in that language's badge. It needs the badge type to exist and returns false otherwise.
    m_pBadgeType->ReleaseActiveTextureType();
    m_pBadgeType->ReleaseInactiveTextureType();
    char name[128];
    std::snprintf(name, sizeof name, "Localised/%s/Premium", QvConfig.LocalLanguage);
    // The same picture serves the active and inactive states, so the badge looks alike in both.
    return m_pBadgeType->LoadTextureTypes(name, name);
}

// Any failure returns at once and leaves the widgets made so far in their members, where Destroy
// finds them.
bool CMyPlayerScreen_General::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The dialog starts at the hidden position. Animate uses the same offsets of 28 and 43 and the
    // same size, so these numbers have to agree.
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 52, 640, 371, m_pPanel) || !f.CreateColumnPanel(d, 8, 8, 674, 422, m_pColumns))
        return false;
    // The order matters: the type comes first, then its textures, then the instance made from it.
    if (!QvStaticGraph.CreateType(m_pBadgeType, "MyPlayerScreen Premium") || !LoadPremiumBadgeTexture() ||
        !m_pBadgeType->CreateInst(m_pBadge, "MyPlayerScreen Premium"))
        return false;
    m_pBadge->SetRect(27, 96, 640, 320);
    // A first colour only. UpdateWidgets replaces it with the badge step's colour whenever the
    // badge is visible.
    m_pBadge->m_uColour = 0x30C00000u;
    m_pBadge->IsVisible = false;
    if (!f.CreateSeparator(d, 336, 100, 4, 270, m_pSeparator)) return false;
    for (int32_t i = 0; i < c_iNumLeft; ++i)
        if (!f.CreateNormalGreenStaticText(d, 27, c_afLeftY[i], c_fLabelWidth, m_apLeftLabels[i])) return false;
    for (int32_t i = 0; i < c_iNumRight; ++i)
        if (!f.CreateNormalGreenStaticText(d, 355, c_afRightY[i], c_fLabelWidth, m_apRightLabels[i])) return false;
    if (!f.CreateFaintSelector(d, m_pLevelRow)) return false;
    // The highlight is slightly larger than the clickable area: it spans 134 to 157 in height,
    // around the area's 135 to 155.
    m_pLevelRow->SetRect(350, 134, 318, 23);
    m_pLevelRow->IsVisible = false;
    if (!QvProgressBar.CreateType(m_pLevelBarType, "MyPlayerScreen LevelUp") ||
        !m_pLevelBarType->LoadTextureTypes("UI/Component/LevelUpGroove_Normal", "UI/Component/LevelUpGroove_Normal",
                                           "UI/Component/LevelUpBar_Normal", "UI/Component/LevelUpBar_Normal"))
        return false;
    m_pLevelBarType->SetBarMargins(0.5f, 0.5f, 0.5f, 0.5f);
    if (!m_pLevelBarType->CreateInst(m_pLevelBar, "MyPlayerScreen LevelUp")) return false;
    if (!f.CreateDarkBlueRoundedTextButton(d, 167, 275, 164, c_iTournamentPayoutsIcon, m_pDonate)) return false;
    // The labels were created at their left-to-right places, so this moves them at once if the
    // language reads the other way.
    Relayout();
    return true;
}

void CMyPlayerScreen_General::Destroy() {
    // Widgets go in the reverse order of their creation: instances before the types they came
    // from, and the dialog last.
    Free(m_pDonate);
    Free(m_pLevelBar);
    Free(m_pLevelBarType);
    Free(m_pLevelRow);
    for (QvStaticTextInst*& t : m_apRightLabels) Free(t);
    for (QvStaticTextInst*& t : m_apLeftLabels) Free(t);
    Free(m_pSeparator);
    Free(m_pBadge);
    Free(m_pBadgeType);
    Free(m_pColumns);
    Free(m_pPanel);
    Free(m_pDialog);
}

// The hovered row is shared through UserInterface, so a row left over from another list is cleared
// before this tab uses it.
void CMyPlayerScreen_General::Show() { UserInterface.m_iHoveredRow = -1; }

void CMyPlayerScreen_General::Localise() {
    for (int32_t i = 0; i < c_iNumLeft; ++i)
        if (m_apLeftLabels[i]) m_apLeftLabels[i]->SetText(MainFastFindString(c_aszLeftKeys[i]));
    for (int32_t i = 0; i < c_iNumRight; ++i) {
        // The goals-per-game label is the shared one.
        const char16_t* text =
            i == c_iNumRight - 1 ? UICommon.GetText(CUICommon::UITGPG) : MainFastFindString(c_aszRightKeys[i]);
        if (m_apRightLabels[i]) m_apRightLabels[i]->SetText(text);
    }
    if (m_pDonate && m_pDonate->m_pLabel && m_pDonate->m_pLabel->m_pText)
        m_pDonate->m_pLabel->m_pText->SetText(MainFastFindString(u"PSTBDTT"));
    m_pszDaysFormat = MainFastFindString(u"PSGTDR");
    m_pszNotPremium = MainFastFindString(u"PSGTNPP");
}

// Mirrors both columns by swapping each label with its value. Left to right, the left label covers
// 27 to 159 and its value 169 to 329. Right to left, the value covers 27 to 187 and the label 197
// to 329. The outer edges and the gap of 10 stay the same, and the justification turns the label
// text towards its value.
void CMyPlayerScreen_General::Relayout() {
    const bool rtl = IsRightToLeft();
    const int32_t format = rtl ? QvFontFormat_LeftJustified : QvFontFormat_RightJustified;
    for (int32_t i = 0; i < c_iNumLeft; ++i)
        if (QvStaticTextInst* t = m_apLeftLabels[i]) {
            t->m_Position.x = rtl ? 197.0f : 27.0f;
            t->m_iFormat = format;
        }
    for (int32_t i = 0; i < c_iNumRight; ++i)
        if (QvStaticTextInst* t = m_apRightLabels[i]) {
            t->m_Position.x = rtl ? 525.0f : 355.0f;
            t->m_iFormat = format;
        }
}

void CMyPlayerScreen_General::Animate() {
    if (!m_pDialog) return;
    const QvGUITransition& t = MyPlayerScreen.m_Transition;
    m_pDialog->SetRect(t.m_fX + 28, t.m_fY + 43, 690, 438);
    // The transition's alpha goes into the top byte over white: alpha 128 gives 0x80FFFFFF. It has
    // to lie within 0 to 255.
    m_pDialog->BaseCol = (uint32_t(MyPlayerScreen.Alpha()) << 24) | 0xFFFFFFu;
}

const char16_t* CMyPlayerScreen_General::SubscriptionText() {
    const int32_t days = LogIn.GetPremiumDays();
    // Only a negative count means no premium; 0 days left is still written through the days
    // format.
    if (days < 0) return m_pszNotPremium;
    const std::u16string text = FormatLocalisedText(u"PSGTDR", m_pszDaysFormat, "d", {SLocalisedArg(days)});
    // The formatted string is local, so it is copied into a member that outlives the call, cut to
    // fit. The next call overwrites that text.
    CopyCut(m_szSubscription, int32_t(std::size(m_szSubscription)), text.c_str());
    return m_szSubscription;
}

void CMyPlayerScreen_General::Process() {
    if (!m_pDialog) return;
    if (m_pDonate && m_pDonate->IsVisible && m_pDonate->IsEnabled && m_pDonate->Fires())
        ScreenManager.ShowDonateToTeamOverlay();
    // The level line is treated as a list with a single row, so a click on it reports row 0.
    int32_t row = -1;
    if (UserInterface.GetClickedListRow(row, m_pDialog, c_fLevelRowFrom, c_fLevelRowTo, c_fLevelRowTop,
                                        c_fLevelRowHeight, nullptr, 1, 1) &&
        row == 0) {
        // The level is worked out again from the lifetime earnings just before its rank and step
        // are handed over, so the overlay opens on the current level.
        PlayerLevel.SetFromPoints(PlayerInventory.GetLifetimeEarnings());
        MyScreensNeighbours.SetPlayerLevelsOverlayLevel(PlayerLevel.RankType(), PlayerLevel.Step());
        ScreenManager.ShowPlayerLevelsOverlay();
        FsReportEvent("UI",
                      "Player has clicked subtle PlayerLevel on MyPlayerScreen_General to show PlayerLevelsOverlay", 0);
    }
}

void CMyPlayerScreen_General::UpdateToolTips() {
    if (m_pDonate && m_pDonate->IsMouseOver) SC::SetToolTip(m_pDonate, c_szDonateTip);
}

void CMyPlayerScreen_General::UpdateWidgets() {
    if (!m_pDialog) return;
    // One step result drives the sound, the visibility and the colour, so the three agree within a
    // pass.
    const SPremiumBadge::SStep badge = m_Badge.Step(LogIn.IsPremiumPlayer());
    if (badge.bStamp) UICommon.PlayUISound(CUICommon::eSound_Stamp);
    m_pBadge->IsVisible = badge.bVisible;
    if (badge.bVisible) m_pBadge->m_uColour = badge.uColour;
    UserInterface.UpdateListHover(m_pDialog, c_fLevelRowFrom, c_fLevelRowTo, c_fLevelRowTop, c_fLevelRowHeight, nullptr,
                                  1, 1);
    // The hover was brought up to date just above. The highlight is withheld while an overlay or a
    // modal dialog is open, even if the mouse rests on the row.
    m_pLevelRow->IsVisible = UserInterface.m_iHoveredRow == 0 &&
                             ScreenManager.m_iOverlay == CScreenManager::eOverlay_None &&
                             ScreenManager.m_bNoModalDialog;
    // Donating needs a team, and a negative id means there is none.
    m_pDonate->IsEnabled = TeamManager.GetTeamID(false) >= 0;
    m_pDialog->IsActive = MyPlayerScreen.m_pDialog && MyPlayerScreen.m_pDialog->IsActive;
    m_pDialog->Update();
    const QvGUIDialogPlace* place = m_pDialog;
    if (m_pBadge) {
        // The badge isn't one of the dialog's widgets, so the dialog's position and colour are put
        // into QvGUI for it by hand. The reset afterwards keeps them from applying to whatever is
        // updated next. Render does the same with the position.
        QvGUI.DialogPos = place->m_Position;
        QvGUI.DialogBaseCol = m_pDialog->BaseCol;
        m_pBadge->Update();
        QvGUI.ResetDialogState();
    }
}

void CMyPlayerScreen_General::Render() {
    if (!m_pDialog) return;
    // The drawing order is the layering: panels and labels first, the badge over them, and the
    // values last so that they stay readable on top.
    m_pDialog->Render();
    if (m_pBadge && m_pBadge->IsVisible) {
        QvGUI.DialogPos = m_pDialog->m_Position;
        m_pBadge->Render();
        QvGUI.ResetDialogState();
    }
    const bool rtl = IsRightToLeft();
    const int32_t alpha = MyPlayerScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    // The value cells start where Relayout leaves room for them: after the labels, or at the
    // column's outer edge when reading right to left.
    const float left = x + (rtl ? 27.0f : 169.0f), right = x + (rtl ? 355.0f : 497.0f);
    const SPlayerInfo& p = LogIn.GetPlayerRecord();
    // Server names and codes are drawn as text within their cells, never as formats.
    char16_t name[16];
    CopyCut(name, 16, p.szName);
    // The record gives two characters for the country, so a terminator is added to make a string
    // of them.
    char country[3] = {p.acCountryCode[0], p.acCountryCode[1], 0};
    DrawTeamPlayerListCell(left, y + 100, c_fCellWidth, alpha, name, rtl, true);
    DrawCountryListCell(left, y + 140, c_fCellWidth, alpha, country, CountryTable.GetCountryName(country), rtl);
    const int32_t placement = rtl ? eDollarsPlacement_Right : eDollarsPlacement_Left;
    // Read once and used for the dollars, the level and the bar, so the three can't disagree
    // within a frame.
    const int32_t earnings = PlayerInventory.GetLifetimeEarnings();
    DrawDollarsListCell(left, y + 200, c_fCellWidth, alpha, earnings, placement, c_iDollarsStyleShadowed);
    DrawDollarsListCell(left, y + 240, c_fCellWidth, alpha, PlayerInventory.GetBalance(), placement,
                        c_iDollarsStyleShadowed);
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFFFFFFFFu, alpha));
        const char16_t* sub = SubscriptionText();
        // The right-justified call is given the cell's right edge, hence the added width; the
        // other takes the left edge.
        if (rtl)
            font->RenderTextFitted_RightJustified_Shadowed(left + c_fCellWidth, y + 340, c_fCellWidth, sub);
        else
            font->RenderTextFitted_LeftJustified_Shadowed(left, y + 340, c_fCellWidth, sub);
    }
    DrawRankListCell(right, y + 100, c_fCellWidth, alpha, int32_t(Stat(eStat_Rank)), rtl);
    const int32_t level = CPlayerLevel::LevelFromPoints(earnings);
    DrawPlayerLevelListCell(right, y + 135, c_fCellWidth, alpha, level, PlayerLevel.FormatLocalPlayerLevelText(), rtl);
    const float fill = LevelUpFill(earnings);
    // A negative fill means no bar is drawn for these earnings. An empty bar, with a fill of 0,
    // still is.
    if (fill >= 0 && m_pLevelBar) {
        // The bar lies just under the level text, in screen coordinates, so it is placed again on
        // each frame to follow the moving dialog. Update comes before Render to take in the new
        // place and fill.
        m_pLevelBar->SetRect(right, y + 160, c_fBarWidth, c_fBarHeight);
        m_pLevelBar->m_fProgress = fill;
        m_pLevelBar->m_uBarColour = ColourAtAlpha(0x00FF00u, alpha);
        m_pLevelBar->m_uGrooveColour = ColourAtAlpha(0xFFFFFFu, alpha);
        m_pLevelBar->Update();
        m_pLevelBar->Render();
    }
    const uint32_t played = Stat(eStat_Played), goals = Stat(eStat_Goals);
    DrawGamesPlayedListCell(right, y + 200, c_fCellWidth, alpha, played, rtl);
    DrawGamesWonListCell(right, y + 235, c_fCellWidth, alpha, Stat(eStat_Won), played, rtl);
    DrawGoalsScoredListCell(right, y + 270, c_fCellWidth, alpha, goals, rtl);
    DrawOwnGoalsListCell(right, y + 305, c_fCellWidth, alpha, Stat(eStat_OwnGoals), rtl);
    // Goals for each game played: 7 goals in 4 games give 1.75, where integer division would give
    // 1. A player with no games gets 0.0 and the division is skipped.
    DrawStatisticsListCell(right, y + 340, c_fCellWidth, alpha, played ? double(goals) / double(played) : 0.0, rtl);
}
