/*
 * Holds the frame and helpers shared by the options tabs. SShell creates the dialog, with its
 * panel and picture, at the options screen's hidden position; Animate then makes it follow the
 * parent's transition, and UpdateActivity decides whether it takes input. The free functions set
 * labels, test hovering and presses, and draw text, with null checks on the widgets they are
 * given.
 */
#include "FrontEnd/Options/OptionsTab.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace OptionsTab {

namespace SC = ScreenContract;

bool SShell::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // The dialog comes first because the panel and the picture are created on it. The panel keeps
    // a margin of 18 on both sides: 973 - 36 = 937 wide.
    return f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fOptionsHiddenX + c_fOffsetX, SC::c_fScreenY + c_fOffsetY,
                                            c_fWidth, c_fHeight, 0, nullptr) &&
           f.CreateGreenPanel(m_pDialog, 18.0f, 54.0f, c_fWidth - 36.0f, c_fHeight - 72.0f, m_pPanel) &&
           f.CreateScenePictorial(m_pDialog, c_fWidth - 230.0f, 60.0f, 200.0f, 150.0f, m_pScene);
}

void SShell::Destroy() {
    // Reverse order of creation, so the dialog outlives what stands on it.
    Free(m_pScene);
    Free(m_pPanel);
    Free(m_pDialog);
}

void SShell::Animate(const QvGUITransition& parent) {
    if (!m_pDialog) return;
    m_pDialog->m_Position = {parent.m_fX + c_fOffsetX, parent.m_fY + c_fOffsetY};
    // Alpha goes into the top byte over white: 255 gives 0xFFFFFFFF and 0 gives 0x00FFFFFF. The
    // clamp comes before the conversion because a negative float has no defined uint32_t value and
    // one above 255 would not fit the byte.
    m_pDialog->BaseCol = (uint32_t(std::clamp(parent.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

bool SShell::UpdateActivity(const QvGUITransition& parent) {
    const bool active =
        SC::IsScreenPanelActive(CScreenManager::eScreen_Options) && SC::CanAct(parent, SC::c_fOptionsHiddenX);
    // Set before the tab calls the dialog's Update, so that update already sees the new state.
    if (m_pDialog) m_pDialog->IsActive = active;
    return active;
}

bool CanAct(const QvGUITransition& parent) {
    // Tests the main screen directly, where UpdateActivity asks IsScreenPanelActive; Process and
    // UpdateToolTips are gated by this one.
    return ScreenManager.m_iMainScreen == CScreenManager::eScreen_Options && SC::CanAct(parent, SC::c_fOptionsHiddenX);
}

// Takes finished text, unlike the setters below, which take a string table key. Null clears the
// label.
void SetButtonLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text ? text : u"");
}
void SetCheckLabel(QvCheckBoxInst* c, const char16_t* key) {
    if (c && c->m_pLabel) c->m_pLabel->SetText(MainFastFindString(key));
}
void SetRadioLabel(QvRadioButtonInst* r, const char16_t* key) {
    if (r && r->m_pLabel) r->m_pLabel->SetText(MainFastFindString(key));
}
void SetSliderLabel(QvHorizSliderInst* s, const char16_t* key) {
    if (s && s->m_pLabel) s->m_pLabel->SetText(MainFastFindString(key));
}
void SetStaticText(QvStaticTextInst* t, const char16_t* key) {
    if (t) t->SetText(MainFastFindString(key));
}
void SetHeading(QvIconTextInst* t, const char16_t* key) {
    if (t && t->m_pText) t->m_pText->SetText(MainFastFindString(key));
}

// The visibility test keeps a hidden widget from showing a tip, whatever its hover flag says.
bool IsOver(const QvCheckBoxInst* w) { return w && w->IsVisible && w->IsMouseOver; }
bool IsOver(const QvRadioButtonInst* w) { return w && w->IsVisible && w->IsMouseOver; }
bool IsOver(const QvHorizSliderInst* w) { return w && w->IsVisible && w->IsMouseOver; }
bool IsOver(const QvTextButtonInst* w) { return w && w->IsVisible && w->IsMouseOver; }
bool IsOver(const QvEditBoxInst* w) { return w && w->IsVisible && w->IsMouseOver; }
bool Fired(const QvTextButtonInst* b) { return b && b->IsVisible && b->Fires(); }

void DrawCentredText(const char16_t* text, float x, float y, float size) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return;
    // Size and colour are set on the font instance shared through QvGUI and are not put back, so
    // other code drawing with it has to set its own.
    font->m_fCharacterWidth = size;
    font->m_fCharacterHeight = size;
    font->m_uColour = 0xFFFFFFFFu;
    font->RenderText_PointCentred_Shadowed(x, y, text);
}

} // namespace OptionsTab
