/*
 * Builds the dialog that a tab of the my player screen sits in, with its panels, page buttons and
 * price heading. Place, alpha and activity are copied from MyPlayerScreen, so the frame has no
 * movement of its own. UpdateDialog records the page presses in m_Presses, and ProcessPages turns
 * them into a new m_iPage. The page count set by Create bounds the loops over the pages.
 */
#include "FrontEnd/Screens/MyPlayer/MyPlayerTabFrame.h"

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {
namespace SC = ScreenContract;
constexpr int32_t c_iBuyIcon = 37;
constexpr float c_fPageWidth = 128.0f;
} // namespace

// A null button counts as not pressed, so callers need no check of their own.
bool Pressed(const QvGUIButtonState* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }

void DrawTabText(float x, float y, float width, const char16_t* text, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return;
    SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFFFFFFFFu, alpha));
    font->RenderTextFitted_PointCentred_Shadowed(x, y, width, text);
}

bool SMyPlayerTabFrame::Create(const int32_t* pageIcons, int32_t pages) {
    CUIComponentFactory& f = UIComponentFactory;
    // The offsets 28 and 43 and the size 690 by 438 are the ones Animate applies again, so a
    // change here has to be made there too.
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 90, 656, 333, m_pPanel) || !f.CreateScenePictorial(d, 416, 90, 120, 281, m_pScene) ||
        !f.CreateColumnPanel(d, 8, 8, 674, 422, m_pColumns) ||
        !f.CreateSeparator(d, 20, 118, 651, 1, m_apSeparators[0]) ||
        !f.CreateSeparator(d, 20, 371, 651, 1, m_apSeparators[1]))
        return false;
    // The cut keeps the loops within m_apPages, which has c_iMaxPages entries; icons past that
    // number are ignored.
    m_iNumPages = pages < c_iMaxPages ? pages : c_iMaxPages;
    // The buttons stand edge to edge: page 2 starts at 16 + 128 * 2 = 272.
    for (int32_t i = 0; i < m_iNumPages; ++i)
        if (!f.CreateGreenRoundedTextButton(d, 16 + c_fPageWidth * float(i), 54, c_fPageWidth, pageIcons[i],
                                            m_apPages[i]))
            return false;
    return true;
}

bool SMyPlayerTabFrame::CreateBuyButton(float rowY, QvTextButtonInst*& out) const {
    // The button starts 3 above its row: RowY(1) is 171, which gives a button at y 168.
    return UIComponentFactory.CreateGreenRoundedTextButton(m_pDialog, 559, rowY - 3, 104, c_iBuyIcon, out);
}

void SMyPlayerTabFrame::Destroy() {
    using UIWidgets::Free;
    // The widgets go in the reverse of the order in which Create made them, the dialog they were
    // made on last.
    for (QvTextButtonInst*& b : m_apPages) Free(b);
    for (QvStaticGraphInst*& s : m_apSeparators) Free(s);
    Free(m_pColumns);
    Free(m_pScene);
    Free(m_pPanel);
    Free(m_pDialog);
    m_iNumPages = 0;
}

void SMyPlayerTabFrame::LocalisePages(const char16_t* const* labelKeys, const char16_t* const* tipKeys) {
    // Both key arrays need at least m_iNumPages entries. Before Create the count is 0 and nothing
    // is set.
    for (int32_t i = 0; i < m_iNumPages; ++i) {
        UIWidgets::SetButtonLabel(m_apPages[i], labelKeys[i]);
        m_apszPageTips[i] = MainFastFindString(tipKeys[i]);
    }
}

void SMyPlayerTabFrame::Animate() {
    if (!m_pDialog) return;
    const QvGUITransition& t = MyPlayerScreen.m_Transition;
    m_pDialog->SetRect(t.m_fX + 28, t.m_fY + 43, 690, 438);
    // The alpha goes in the top byte over white: 128 gives 0x80FFFFFF.
    m_pDialog->BaseCol = (uint32_t(MyPlayerScreen.Alpha()) << 24) | 0xFFFFFFu;
}

void SMyPlayerTabFrame::ProcessPages(const char* object, const char* const* words) {
    for (int32_t i = 0; i < m_iNumPages; ++i) {
        // A press on the current page is neither reported nor acted on. If two other pages are
        // pressed in one frame, both are reported and the higher index stays current.
        if (i == m_iPage || !m_Presses.m_abTabs[i]) continue;
        SC::ReportButtonPress(object, words[i]);
        m_iPage = i;
    }
}

void SMyPlayerTabFrame::PageToolTips() const {
    for (int32_t i = 0; i < m_iNumPages; ++i)
        if (i != m_iPage && m_apPages[i] && m_apPages[i]->IsMouseOver) SC::SetToolTip(m_apPages[i], m_apszPageTips[i]);
}

bool SMyPlayerTabFrame::UpdateDialog() {
    if (!m_pDialog) return false;
    const bool active = MyPlayerScreen.m_pDialog && MyPlayerScreen.m_pDialog->IsActive;
    // The activity is set before the update, so the dialog handles this frame's input by the
    // parent's present state.
    m_pDialog->IsActive = active;
    m_Presses.Update(m_pDialog, m_apPages, m_iNumPages, nullptr);
    m_Presses.ShowSelection(m_apPages, m_iNumPages, m_iPage, -1, nullptr);
    return active;
}

float SMyPlayerTabFrame::X() const { return m_pDialog ? m_pDialog->m_Position.x : 0.0f; }
float SMyPlayerTabFrame::Y() const { return m_pDialog ? m_pDialog->m_Position.y : 0.0f; }

void SMyPlayerTabFrame::RenderFrame() const {
    if (!m_pDialog) return;
    m_pDialog->Render();
    // Drawn after the dialog, so the heading lies on top of it.
    DrawTabText(X() + c_fPriceX, Y() + 96, 116, MyPlayerScreen.m_pszPriceHeading, MyPlayerScreen.Alpha());
}
