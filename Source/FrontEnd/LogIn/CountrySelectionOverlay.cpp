/*
 * Shows a scrolling list of countries with flags and sends the chosen row's code to
 * ServerOperation. Show takes the starting row from the player's record, UpdateWidgets settles
 * scrolling, hover and button states, Process turns clicks into a selection or a request, and
 * Render draws the rows over the dialog. They share the scroll bar's first row, m_iHovered and
 * m_iSelected, all counted in rows of the country table. Choosing a row changes only this overlay;
 * nothing is sent until Select fires.
 */
#include "FrontEnd/LogIn/CountrySelectionOverlay.h"

#include <algorithm>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/CountryFlag.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CCountrySelectionOverlay CountrySelectionOverlay;

namespace {
namespace SC = ScreenContract;
constexpr float c_fX = 341, c_fY = 199, c_fW = 342, c_fH = 370;
// The highest row that may stand at the top of the list: 220 - 10 = 210, which leaves rows 210 to
// 219 in view.
constexpr int32_t c_iLastFirstRow = CCountrySelectionOverlay::c_iRows - CCountrySelectionOverlay::c_iVisibleRows;

using UIWidgets::SetButtonLabel;

// Looks at the first two characters only. The tests run left to right, so a null code is never
// read and an empty one is not read past its terminator.
bool IsAsciiLetterPair(const char* code) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return code && letter(code[0]) && letter(code[1]);
}
} // namespace

bool CCountrySelectionOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fW, c_fH, 36, &m_pHeading)) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The chain stops at the first widget that fails and leaves the earlier ones in place; Destroy
    // copes with such a partial set.
    const bool ok = f.CreateGreenPanel(d, 32, 112, 248, 198, m_pPanel) && f.CreateFaintSelector(d, m_pHover) &&
                    f.CreateSelector(d, m_pSelection) &&
                    f.CreateDarkBlueRoundedTextButton(d, 32, 322, 130, 59, m_pCancel) &&
                    f.CreateDarkBluePointedRightTextButton(d, 180, 322, 130, 58, m_pSelect) &&
                    f.CreateDarkBlueVertScrollBar(d, 280, 112, 32, 198, m_pScrollBar) &&
                    f.CreateWhiteTextBox(d, 20, 48, c_fW - 40, 80, m_pInfo, 192);
    if (!ok) return false;
    m_pCancel->m_iHotKey1 = 27;
    m_pSelect->m_iHotKey1 = 13;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

void CCountrySelectionOverlay::Destroy() {
    // The loops go over the addresses of the members, so that the members themselves are nulled
    // and not copies of them.
    for (QvTextButtonInst** b : {&m_pCancel, &m_pSelect}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
    for (QvStaticGraphInst** g : {&m_pPanel, &m_pHover, &m_pSelection}) {
        if (*g) (*g)->Release();
        *g = nullptr;
    }
    if (m_pScrollBar) m_pScrollBar->Release();
    m_pScrollBar = nullptr;
    if (m_pInfo) m_pInfo->Release();
    m_pInfo = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

void CCountrySelectionOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0); }

void CCountrySelectionOverlay::Show() {
    m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 255);
    // The selection is taken afresh from the player record at each Show, so a row clicked earlier
    // but never submitted is forgotten.
    const char* code = LogIn.GetPlayerRecord().acCountryCode;
    // Anything but two ASCII letters is an unknown country.
    m_iSelected = IsAsciiLetterPair(code) ? CountryTable.GetCountryIndex(code) : -1;
    m_iHovered = -1;
    if (m_pScrollBar) {
        m_pScrollBar->m_iTotal = c_iRows;
        m_pScrollBar->m_iPage = c_iVisibleRows;
        // Puts the selected row at the top where it can. Row 57 gives 57; row 215 gives 210 and so
        // appears as the sixth line; no selection, -1, gives 0.
        m_pScrollBar->m_iFirst = std::clamp(m_iSelected, 0, c_iLastFirstRow);
    }
}

void CCountrySelectionOverlay::Hide() { // Fades where it was shown, whatever place the last one was set to.
    m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 0);
}

void CCountrySelectionOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"CSOSTCS"));
    SetButtonLabel(m_pCancel, u"CSOTBCA");
    SetButtonLabel(m_pSelect, u"CSOTBSC");
    if (m_pInfo) m_pInfo->SetText(MainFastFindString(u"CSOINFO"));
    m_pszCancelTip = MainFastFindString(u"CSOTTCA");
    m_pszSelectTip = MainFastFindString(u"CSOTTSL");
}

// The info text's format depends on the current language, so this has to run again after the
// language changes; Localise does not do it.
void CCountrySelectionOverlay::Relayout() {
    if (m_pInfo) m_pInfo->m_iFormat = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft ? 2 : 1;
}

void CCountrySelectionOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CCountrySelectionOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    const bool active = SC::IsOverlayPanelActive(CScreenManager::eOverlay_CountrySelection);
    m_pDialog->IsActive = active;
    m_pCancel->IsEnabled = false;
    // Set again on each visible frame, so Select becomes usable on the first update after a row is
    // chosen.
    m_pSelect->IsEnabled = m_iSelected >= 0;
    QvGUI.HandleScrollInput(m_pScrollBar, active, c_iVisibleRows, c_iRows);
    // Clamped after the scroll input and before the first row is used, since the hover test, the
    // two selectors and Render all count from it.
    m_pScrollBar->m_iFirst = std::clamp(m_pScrollBar->m_iFirst, 0, c_iLastFirstRow);
    // While the panel is active the second hover test is tried only if the first one fails, and if
    // it succeeds the previous hovered row is kept. An inactive panel, or a failure of both,
    // leaves no row hovered.
    if (active && UserInterface.UpdateListHover(m_pDialog, c_fListX, c_fListX + c_fListWidth, c_fListTop, c_fRowHeight,
                                                m_pScrollBar, c_iVisibleRows, c_iRows))
        m_iHovered = UserInterface.m_iHoveredRow;
    else if (!active || !UserInterface.UpdateListHoverSilent(m_pDialog, c_fListX, c_fListX + c_fListWidth, c_fListTop,
                                                             c_fRowHeight, m_pScrollBar, c_iVisibleRows, c_iRows))
        m_iHovered = -1;
    // Moves a selector onto a table row, or hides it when that row is scrolled out or is -1. With
    // first row 50, row 53 gives k = 3 and a top of 115 + 57 - 2 = 170; row 49 gives k = -1 and is
    // hidden. The height of 23 is the 19 of a row with 2 to spare above and below.
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        const int32_t k = row - m_pScrollBar->m_iFirst;
        g->IsVisible = row >= 0 && k >= 0 && k < c_iVisibleRows;
        g->SetRect(c_fListX, c_fListTop + c_fRowHeight * k - 2, 242, 23);
    };
    place(m_pHover, m_iHovered);
    place(m_pSelection, m_iSelected);
    m_pDialog->Update();
}

void CCountrySelectionOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    if (SC::IsOverlayPanelActive(CScreenManager::eOverlay_CountrySelection)) {
        int32_t row = -1;
        // A click on the row already selected is ignored, so it makes no sound.
        if (UserInterface.GetClickedListRow(row, m_pDialog, c_fListX, c_fListX + c_fListWidth, c_fListTop, c_fRowHeight,
                                            m_pScrollBar, c_iVisibleRows, c_iRows) &&
            row >= 0 && row < c_iRows && row != m_iSelected) {
            m_iSelected = row;
            UICommon.PlayPressButtonSound();
        }
    }
    // Cancel is never enabled, so Escape does nothing either.
    if (m_pCancel->IsEnabled && m_pCancel->Fires()) ScreenManager.CloseCountrySelectionOverlay();
    // IsEnabled is tested before Fires, so the Enter key does nothing while no country is
    // selected. The flag dates from the last UpdateWidgets, hence the separate test of
    // m_iSelected.
    if (m_pSelect->IsEnabled && m_pSelect->Fires() && m_iSelected >= 0) {
        SC::ReportButtonPress("CountrySelectionOverlay", "Select");
        // A row the table does not have gives null, and then no request is queued.
        if (const SCountryRow* r = CountryTable.GetRow(m_iSelected))
            ServerOperation.QueueSettingCountryCode(r->m_szCode);
    }
}

void CCountrySelectionOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    if (m_pCancel && m_pCancel->IsMouseOver) SC::SetToolTip(m_pCancel, m_pszCancelTip);
    if (m_pSelect && m_pSelect->IsMouseOver) SC::SetToolTip(m_pSelect, m_pszSelectTip);
}

void CCountrySelectionOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // The dialog is drawn first so that flags and names land on top of it and its selectors.
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Flags and names are drawn outside the dialog's widgets, so they need the fade's alpha handed
    // to them to fade along with it.
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    for (int32_t k = 0; k < c_iVisibleRows; ++k) {
        const int32_t row = m_pScrollBar->m_iFirst + k;
        const SCountryRow* r = CountryTable.GetRow(row);
        // The first row the table lacks ends the list early.
        if (!r) break;
        // List positions are relative to the dialog. With the dialog at y 199, the fourth line (k
        // = 3) is drawn at 199 + 115 + 57 = 371.
        const float rowY = y + c_fListTop + c_fRowHeight * k;
        CountryFlag.DrawCountryFlagIcon(x + 43, rowY, alpha, r->m_szCode);
        // Without a font the flags are still drawn and only the names are left out.
        if (!font) continue;
        const bool selected = row == m_iSelected;
        // The style is set for each row because the colour depends on whether that row is
        // selected.
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(selected ? 0x008000u : 0x40FF40u, alpha));
        if (selected)
            font->RenderTextFitted_LeftJustified_Plain(x + 75, rowY, 196, r->m_szName);
        else
            font->RenderTextFitted_LeftJustified_Shadowed(x + 75, rowY, 196, r->m_szName);
    }
    RenderUIFontText();
}
