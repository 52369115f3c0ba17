/*
 * Edits three graphics options held in FsSystem through a dialog that fades in place. Show loads
 * the widgets from FsSystem, and while the overlay is visible each UpdateWidgets copies them back.
 * FsSystem's options therefore follow the widgets at once, while OK in Process applies them and
 * closes the overlay. Code that changes these options in FsSystem while the overlay is up must
 * call LoadWidgets, or the next UpdateWidgets overwrites the change with the old widget values.
 */
#include "FrontEnd/Options/AdvancedGraphicsSettingsOverlay.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Options/OptionsTab.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

CAdvancedGraphicsSettingsOverlay AdvancedGraphicsSettingsOverlay;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;
constexpr const char* c_szObject = "AdvancedGraphicsSettingsOverlay";
constexpr int32_t c_iHeadingIcon = 18, c_iRestoreIcon = 24, c_iAcceptIcon = 58;

} // namespace

bool CAdvancedGraphicsSettingsOverlay::SupportsShaderModel2() {
    using namespace Platform::Graphics;
    // Both versions must reach 2.0: vertex 2.0 with pixel 1.4 is refused, while 3.0 for both
    // passes.
    return QvGraph9.m_D3DCaps.VertexShaderVersion >= VertexShaderVersion(2, 0) &&
           QvGraph9.m_D3DCaps.PixelShaderVersion >= PixelShaderVersion(2, 0);
}

const char16_t* CAdvancedGraphicsSettingsOverlay::AnisotropyText(int32_t index) {
    static constexpr const char16_t* c_aszTexts[FsSystem_c_iNumAnisotropyLevels] = {u"1x", u"2x", u"4x", u"8x", u"16x"};
    // An index outside the table is clamped to its ends, so -3 reads "1x". Inside it the text is
    // two to the power of the index: 3 gives "8x".
    return c_aszTexts[std::clamp(index, 0, FsSystem_c_iNumAnisotropyLevels - 1)];
}

bool CAdvancedGraphicsSettingsOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, c_iHeadingIcon, &m_pHeading))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    // Everything here is created on the dialog, so the dialog has to exist first. A failure stops
    // the chain and leaves the remaining pointers null.
    const bool ok = f.CreateGreenPanel(d, 18.0f, 54.0f, c_fWidth - 36.0f, 250.0f, m_pPanel) &&
                    f.CreateScenePictorial(d, 30.0f, 70.0f, 120.0f, 90.0f, m_pScene) &&
                    f.CreateDarkBlueCheckBox(d, 240.0f, 80.0f, 200.0f, m_pPipeline) &&
                    f.CreateDarkBlueCheckBox(d, 240.0f, 130.0f, 200.0f, m_pDeclarations) &&
                    f.CreateDarkBlueHorizSlider(d, 240.0f, 193.0f, 200.0f, m_pAnisotropy) &&
                    f.CreateLightOrangeRoundedTextButton(d, 30.0f, 310.0f, 200.0f, c_iRestoreIcon, m_pRestore) &&
                    f.CreateDarkBlueRoundedTextButton(d, 282.0f, 310.0f, 200.0f, c_iAcceptIcon, m_pOK);
    if (!ok) return false;
    m_pAnisotropy->m_Size.x = 200.0f;
    // One slider position for each anisotropy level, so the slider's value can serve directly as
    // the index stored in FsSystem.
    m_pAnisotropy->m_iCount = FsSystem_c_iNumAnisotropyLevels;
    m_pOK->m_iHotKey1 = 13;
    m_pOK->m_iHotKey2 = 27;
    return true;
}

void CAdvancedGraphicsSettingsOverlay::Destroy() {
    // Released in roughly the reverse order of creation, with the dialog last because the other
    // widgets were created on it.
    Free(m_pOK);
    Free(m_pRestore);
    Free(m_pAnisotropy);
    Free(m_pDeclarations);
    Free(m_pPipeline);
    Free(m_pScene);
    Free(m_pPanel);
    Free(m_pHeading);
    Free(m_pDialog);
}

// Only the alpha changes between hidden and shown; the position is the same in FadeIn, Show and
// Hide.
void CAdvancedGraphicsSettingsOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0.0f); }

void CAdvancedGraphicsSettingsOverlay::LoadWidgets() {
    if (m_pPipeline) m_pPipeline->IsChecked = FsSystem.m_bProgrammablePipeline;
    if (m_pDeclarations) m_pDeclarations->IsChecked = FsSystem.m_bVertexDeclaration;
    // A stored index beyond the last level is shown as the last level, and the next visible
    // UpdateWidgets then writes that clamped value back to FsSystem.
    if (m_pAnisotropy)
        m_pAnisotropy->m_iValue = std::clamp(FsSystem.m_iAnisotropyIndex, 0, FsSystem_c_iNumAnisotropyLevels - 1);
}

void CAdvancedGraphicsSettingsOverlay::Show() {
    m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 255.0f);
    // These rows are shared through UserInterface, and -1 leaves none selected or hovered when the
    // overlay opens.
    UserInterface.m_iSelectedRow = UserInterface.m_iHoveredRow = -1;
    LoadWidgets();
}

void CAdvancedGraphicsSettingsOverlay::Hide() { m_Transition.Start(0, SC::c_iSteps, c_fX, c_fY, 0.0f); }

void CAdvancedGraphicsSettingsOverlay::Localise() {
    OT::SetHeading(m_pHeading, u"AGSOSTAGS");
    OT::SetButtonLabel(m_pRestore, UICommon.GetText(CUICommon::UITBRD));
    OT::SetButtonLabel(m_pOK, MainFastFindString(u"AGSOTBOK"));
    OT::SetCheckLabel(m_pPipeline, u"AGSOSTUS");
    OT::SetCheckLabel(m_pDeclarations, u"AGSOSTUD");
    OT::SetSliderLabel(m_pAnisotropy, u"AGSOSTMA");
    // In the order of ETip, since the loop index is also the index UpdateToolTips reads with.
    static constexpr const char16_t* c_aszTips[c_iNumTips] = {u"AGSOTTUS", u"AGSOTTUD", u"AGSOTTMA", u"AGSOTTRD",
                                                              u"AGSOTTOK"};
    for (int32_t i = 0; i < c_iNumTips; ++i) m_apszTips[i] = MainFastFindString(c_aszTips[i]);
}

void CAdvancedGraphicsSettingsOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    // Clamped before the cast so that the alpha fits the top byte; the rest stays white.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CAdvancedGraphicsSettingsOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    if (OT::Fired(m_pOK)) {
        SC::ReportButtonPress(c_szObject, "OK");
        // Cleared by hand because the overlay closes right after, and the button should not still
        // be selected when it is shown again.
        m_pOK->IsSelected = false;
        FsSystem.ApplyDisplaySettings();
        ScreenManager.CloseAdvancedGraphicsSettingsOverlay();
    }
    if (OT::Fired(m_pRestore)) {
        SC::ReportButtonPress(c_szObject, "Restore Defaults");
        FsSystem.ResetGraphicsDefaults();
        // The widgets have to be reloaded at once. Otherwise the next UpdateWidgets would copy the
        // old checks and slider value over the defaults just set.
        LoadWidgets();
    }
}

void CAdvancedGraphicsSettingsOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    // Both arrays follow the order of ETip, so one index picks the widget, its hover state and its
    // tip.
    const void* owners[c_iNumTips] = {m_pPipeline, m_pDeclarations, m_pAnisotropy, m_pRestore, m_pOK};
    const bool over[c_iNumTips] = {OT::IsOver(m_pPipeline), OT::IsOver(m_pDeclarations), OT::IsOver(m_pAnisotropy),
                                   OT::IsOver(m_pRestore), OT::IsOver(m_pOK)};
    for (int32_t i = 0; i < c_iNumTips; ++i)
        if (over[i]) SC::SetToolTip(owners[i], m_apszTips[i]);
}

void CAdvancedGraphicsSettingsOverlay::UpdateWidgets() {
    if (!m_pDialog) return;
    // Done before the visibility test, so the boxes already have the right state when the overlay
    // first appears. Disabling a box leaves its check mark as it is, and that mark is still copied
    // to FsSystem below.
    const bool shaders = SupportsShaderModel2();
    m_pPipeline->IsEnabled = shaders;
    m_pDeclarations->IsEnabled = shaders;
    if (!SC::IsOverlayVisible(m_Transition)) return;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_AdvancedGraphicsSettings);
    m_pDialog->Update();
    // Copied after the dialog's update, so a click handled in this call reaches FsSystem in the
    // same call.
    FsSystem.m_bProgrammablePipeline = m_pPipeline->IsChecked;
    FsSystem.m_bVertexDeclaration = m_pDeclarations->IsChecked;
    FsSystem.m_iAnisotropyIndex = m_pAnisotropy->m_iValue;
}

void CAdvancedGraphicsSettingsOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // The dialog is drawn first, as it would otherwise cover the slider's value text.
    m_pDialog->Render();
    // Moves with the slider's control.
    OT::DrawCentredText(AnisotropyText(m_pAnisotropy->m_iValue), m_pAnisotropy->m_ControlPos.x + 8.0f,
                        m_pAnisotropy->m_ControlPos.y - 16.0f, 16.0f);
}
