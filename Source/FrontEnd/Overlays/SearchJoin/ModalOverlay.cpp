/*
 * Builds, fades and draws the dialog that the overlays share, from the fixed look each one passes
 * in. The transition holds position and alpha: the fades set its target, Animate moves it on and
 * copies it to the dialog, and Alpha hands the same value to text colours. IsVisible is false
 * without a dialog, so it doubles as the null check for callers. Drawing has to sit between
 * BeginRender and EndRender.
 */
#include "FrontEnd/Overlays/SearchJoin/ModalOverlay.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace SC = ScreenContract;

// False when the factory fails or the look names no listed dialog type. The heading comes back
// from the same factory call.
bool CModalOverlay::CreateDialog() {
    CUIComponentFactory& f = UIComponentFactory;
    const SLook& l = m_Look;
    bool ok = false;
    switch (l.eDialog) {
    case eDialog_DarkGreenOpaque:
        ok = f.CreateDarkGreenOpaqueDialogBox(m_pDialog, l.fX, l.fY, l.fWidth, l.fHeight, l.iHeadingIcon, &m_pHeading);
        break;
    case eDialog_DarkGreenTransparent:
        ok = f.CreateDarkGreenTransparentDialogBox(m_pDialog, l.fX, l.fY, l.fWidth, l.fHeight, l.iHeadingIcon,
                                                   &m_pHeading);
        break;
    case eDialog_DarkBlueTransparent:
        ok = f.CreateDarkBlueTransparentDialogBox(m_pDialog, l.fX, l.fY, l.fWidth, l.fHeight, l.iHeadingIcon,
                                                  &m_pHeading);
        break;
    }
    // Alpha 0 at the look's position keeps a new dialog hidden until FadeShow.
    m_Transition.Set(l.fX, l.fY, 0);
    return ok;
}

void CModalOverlay::DestroyDialog() {
    UIWidgets::Free(m_pHeading);
    UIWidgets::Free(m_pDialog);
}

// Both branches end at alpha 0, so this only readies the overlay; FadeShow is what brings it to
// 255.
void CModalOverlay::FadeIn() {
    if (m_Look.bFadeInSlowly)
        m_Transition.Start(SC::c_iDelay, SC::c_iSteps, m_Look.fX, m_Look.fY, 0);
    else
        m_Transition.Set(m_Look.fX, m_Look.fY, 0);
}

void CModalOverlay::FadeShow() { m_Transition.Start(SC::c_iDelay, SC::c_iSteps, m_Look.fX, m_Look.fY, 255); }
void CModalOverlay::FadeHide() { m_Transition.Start(SC::c_iDelay, SC::c_iSteps, m_Look.fX, m_Look.fY, 0); }

void CModalOverlay::LocaliseHeading() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(m_Look.pszHeading));
}

void CModalOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, m_Look.fWidth, m_Look.fHeight);
    // The alpha fills the top byte over white: 128 gives 0x80FFFFFF.
    m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
}

bool CModalOverlay::IsVisible() const { return m_pDialog && SC::IsOverlayVisible(m_Transition); }
bool CModalOverlay::IsActive() const { return SC::IsOverlayPanelActive(m_Look.iOverlay); }
// Clamped to 0..255 so that the shift in Animate stays within the top byte.
int32_t CModalOverlay::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

void CModalOverlay::UpdateDialog() {
    if (!m_pDialog) return;
    m_pDialog->IsActive = IsActive();
    m_pDialog->Update();
}

// Uses the dialog without a check, so call it only after IsVisible has returned true, and pair it
// with EndRender.
void CModalOverlay::BeginRender() {
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
}

void CModalOverlay::EndRender() {
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

// The style is set on the one shared font, so call this again before drawing in another size or
// colour.
QvGlyphFontInst* CModalOverlay::Font(float size, uint32_t colour) const {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(size, size, ColourAtAlpha(colour, Alpha()));
    return font;
}

namespace ModalOverlayParts {

void ApplyPasswordMask(QvEditBoxInst* box) {
    if (!box) return;
    const bool rightToLeft = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
    box->m_cMask = rightToLeft ? u'\u066D' : u'*';
    box->m_Settings.m_fCharWidth = rightToLeft ? 32.0f : 36.0f;
}

void SetBoxLabel(QvEditBoxInst* box, const char16_t* key) {
    if (box && box->m_pLabel) box->m_pLabel->SetText(MainFastFindString(key));
}

void SetTip(const void* widget, const char16_t* text) { SC::SetToolTip(widget, text); }

bool Pressed(QvTextButtonInst* button, const char* object, const char* name) {
    // Fires is asked last, so a hidden or disabled button is never polled.
    if (!button || !button->IsVisible || !button->IsEnabled || !button->Fires()) return false;
    SC::ReportButtonPress(object, name);
    return true;
}

} // namespace ModalOverlayParts
