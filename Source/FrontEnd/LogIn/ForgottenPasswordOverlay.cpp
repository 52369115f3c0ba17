/*
 * Asks two security questions and queues a password recovery with the typed answers. SetQuestions
 * only stores the texts; Show puts them on the labels, measures them and lays the dialog out to
 * fit, so the questions must be set before Show. The resulting m_fWidth is shared with Animate,
 * which centres the dialog on each update. Process either closes the overlay through ScreenManager
 * or queues the answers, and a queued request leaves the overlay open.
 */
#include "FrontEnd/LogIn/ForgottenPasswordOverlay.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CForgottenPasswordOverlay ForgottenPasswordOverlay;

namespace {
namespace SC = ScreenContract;
constexpr float c_fY = 272;

using UIWidgets::SetButtonLabel;

// Copies at most units - 1 units and always terminates, so 64 units hold up to 63 of text. A null
// source gives an empty string.
void CopyUnits(char16_t* to, int32_t units, const char16_t* from) {
    int32_t i = 0;
    for (; from && i < units - 1 && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
}

bool IsEmpty(const QvEditBoxInst* box) { return !box || !box->m_pText || !box->m_pText[0]; }
} // namespace

// A widest question of 300 gives 534, one of 900 is held at 1000, and none at all gives 234.
float CForgottenPasswordOverlay::DialogWidth(float widestQuestion) {
    return std::min(std::max(widestQuestion, 0.0f) + 234.0f, c_fMaxWidth);
}

bool CForgottenPasswordOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, 0, c_fY, m_fWidth, c_fHeight, 61, &m_pHeading)) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The zero x positions are placeholders: Show sets the real ones once the width is known.
    const bool ok = f.CreatePlayer04Pictorial(d, m_fWidth - 130, 40, 120, 160, m_pPicture) &&
                    f.CreateGreenRoundedTextButton(d, 0, 172, 104, 59, m_pCancel) &&
                    f.CreateGreenPointedRightTextButton(d, 0, 172, 118, 7, m_pLogIn) &&
                    f.CreateLabelledEditBox(d, 0, 73, 164, 100, m_apAnswers[0], c_iAnswerUnits) &&
                    f.CreateLabelledEditBox(d, 0, 111, 164, 100, m_apAnswers[1], c_iAnswerUnits);
    if (!ok) return false;
    m_pCancel->m_iHotKey1 = 27;
    m_pLogIn->m_iHotKey1 = 13;
    m_Transition.Set(0, c_fY, 0);
    return true;
}

void CForgottenPasswordOverlay::Destroy() {
    for (QvTextButtonInst** b : {&m_pCancel, &m_pLogIn}) {
        if (*b) (*b)->Release();
        *b = nullptr;
    }
    for (QvEditBoxInst*& e : m_apAnswers) {
        if (e) e->Release();
        e = nullptr;
    }
    if (m_pPicture) m_pPicture->Release();
    m_pPicture = nullptr;
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

void CForgottenPasswordOverlay::SetQuestions(const char16_t* first, const char16_t* second) {
    // Server text: cut and terminated within the 64 units.
    CopyUnits(m_aszQuestions[0], c_iQuestionUnits, first);
    CopyUnits(m_aszQuestions[1], c_iQuestionUnits, second);
}

void CForgottenPasswordOverlay::FadeIn() { m_Transition.Set(0, c_fY, 0); }

void CForgottenPasswordOverlay::Show() {
    m_Transition.Start(0, SC::c_iSteps, 0, c_fY, 255);
    for (int32_t i = 0; i < 2; ++i) {
        // Without the answer boxes there is nothing to lay out. The buttons are not tested further
        // down, but Create makes them before the boxes.
        if (!m_apAnswers[i]) return;
        if (m_apAnswers[i]->m_pLabel) m_apAnswers[i]->m_pLabel->SetText(m_aszQuestions[i]);
        m_apAnswers[i]->HasFocus = i == 0;
    }
    float widest = 0;
    // With no font the widest stays 0 and the dialog gets its least width, 234.
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        // The style is set before measuring so that the widths do not depend on whatever was drawn
        // last.
        SetUIGlyphFontStyle(20, 20, 0xFFFFFFFFu);
        widest = std::max(font->GetTextWidth(m_aszQuestions[0]), font->GetTextWidth(m_aszQuestions[1]));
    }
    const float w = m_fWidth = DialogWidth(widest);
    for (int32_t i = 0; i < 2; ++i) {
        const float y = i == 0 ? 73.0f : 111.0f;
        // The box keeps its right edge 30 from the dialog's and the label gets the rest. At width
        // 534 the label runs from 16 to 328 and the box from 340 to 504.
        m_apAnswers[i]->SetRect(w - 194, y, 164, 28);
        if (m_apAnswers[i]->m_pLabel) m_apAnswers[i]->m_pLabel->SetRect(16, y + 4, w - 222, 20);
    }
    // The buttons sit either side of the middle: at width 534 Cancel spans 162 to 266 and Log In
    // 269 to 387.
    m_pCancel->SetRect(w / 2 - 105, 172, 104, 34);
    m_pLogIn->SetRect(w / 2 + 2, 172, 118, 34);
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetRect(16, 17, w - 32, 24);
}

void CForgottenPasswordOverlay::Hide() {
    for (QvEditBoxInst* e : m_apAnswers)
        if (e) e->HasFocus = false;
    // Fades where it was shown, whatever place the last one was set to.
    m_Transition.Start(0, SC::c_iSteps, 0, c_fY, 0);
}

// The labels of the answer boxes are left alone here, since their text is the stored questions and
// not from the string table.
void CForgottenPasswordOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"FPOSTFP"));
    SetButtonLabel(m_pCancel, u"FPOTBCA");
    SetButtonLabel(m_pLogIn, u"FPOTBLI");
    m_pszTitle = MainFastFindString(u"FPOABFP");
    m_pszMissingAnswer = MainFastFindString(u"FPOABEQ");
    m_pszQuestionTip = MainFastFindString(u"FPOTTQU");
    m_pszCancelTip = MainFastFindString(u"FPOTTCA");
    m_pszLogInTip = MainFastFindString(u"FPOTTLO");
}

void CForgottenPasswordOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    // Only y and alpha come from the transition; x is worked out from the width on a 1024 wide
    // screen, so 534 gives 245.
    m_pDialog->SetRect((1024.0f - m_fWidth) / 2.0f, m_Transition.m_fY, m_fWidth, c_fHeight);
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
    // Create placed the picture for the width of that time, so it is moved here to stay 130 from
    // the right edge.
    if (m_pPicture) m_pPicture->m_Position.x = m_fWidth - 130;
}

void CForgottenPasswordOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    const bool active = SC::IsOverlayPanelActive(CScreenManager::eOverlay_ForgottenPassword);
    m_pDialog->IsActive = active;
    // Tab swaps the focus between the two boxes, and goes to the first if neither has it. The key
    // is zeroed before the dialog updates, so the widgets do not see it as well.
    if (active && QvGUI.LastKey == 9) {
        const bool toSecond = m_apAnswers[0]->HasFocus;
        m_apAnswers[0]->HasFocus = !toSecond;
        m_apAnswers[1]->HasFocus = toSecond;
        QvGUI.LastKey = 0;
    }
    m_pDialog->Update();
}

void CForgottenPasswordOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // Cancel is handled first and returns, so no recovery is queued if both buttons fire in the
    // same frame.
    if (m_pCancel->Fires()) {
        SC::ReportButtonPress("ForgottenPasswordOverlay", "Cancel");
        ScreenManager.CloseForgottenPasswordOverlay();
        return;
    }
    if (!m_pLogIn->Fires()) return;
    SC::ReportButtonPress("ForgottenPasswordOverlay", "Log In");
    // Both answers are required; a single empty one brings up the warning and sends nothing.
    if (IsEmpty(m_apAnswers[0]) || IsEmpty(m_apAnswers[1])) {
        GeneralDialog.QueueWarning(m_pszTitle, m_pszMissingAnswer);
        return;
    }
    ServerOperation.QueueRecoveringPassword(m_apAnswers[0]->m_pText, m_apAnswers[1]->m_pText);
}

void CForgottenPasswordOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    // Both boxes share one tip.
    for (QvEditBoxInst* e : m_apAnswers)
        if (e && e->IsMouseOver) SC::SetToolTip(e, m_pszQuestionTip);
    if (m_pCancel && m_pCancel->IsMouseOver) SC::SetToolTip(m_pCancel, m_pszCancelTip);
    if (m_pLogIn && m_pLogIn->IsMouseOver) SC::SetToolTip(m_pLogIn, m_pszLogInTip);
}

void CForgottenPasswordOverlay::Render() {
    if (m_pDialog && SC::IsOverlayVisible(m_Transition)) m_pDialog->Render();
}
