/*
 * Ties seven check boxes to seven flags of the user-interface settings. Setting maps a box index
 * to its flag, and the other methods loop over that index. Show loads the boxes from the flags,
 * and UpdateWidgets writes them back on each call, so Show has to run before the first
 * UpdateWidgets, or the boxes' initial states would replace the settings. There is no separate
 * apply step.
 */
#include "FrontEnd/Options/OptionsScreen_UIOptions.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

COptionsScreen_UIOptions OptionsScreen_UIOptions;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;

// The order ties flag i to box i and to the labels and tips in Localise. The index is not checked
// and must lie in 0 to 6. The table is local, but the pointers lead into UserInterfaceSettings and
// stay valid after the return. Raising c_iNumChecks without a new entry would leave a null pointer
// at the end, which Show would dereference.
bool* Setting(int32_t i) {
    SUserInterfaceSettings& u = UserInterfaceSettings;
    bool* const settings[COptionsScreen_UIOptions::c_iNumChecks] = {&u.m_bShowOverlayFadeEffect,
                                                                    &u.m_bShowHoveredSelectors,
                                                                    &u.m_bShowMouseBall,
                                                                    &u.m_bShowToolTips,
                                                                    &u.m_bCanShowGameReplayVersionDialog,
                                                                    &u.m_bCanShowPlayerRankingsDialog,
                                                                    &u.m_bCanShowTeamRankingsDialog};
    return settings[i];
}

} // namespace

bool COptionsScreen_UIOptions::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!m_Shell.Create()) return false;
    QvDialogBoxInst* d = m_Shell.m_pDialog;
    bool ok = f.CreateNormalGreenStaticText(d, 40.0f, 64.0f, 300.0f, m_pHeading);
    for (int32_t i = 0; ok && i < c_iNumChecks; ++i) {
        // The first four boxes stand on the left, the other three on the right. Box 5 gets x = 560
        // + 260 = 820 and, as row 1, y = 110 + 40 = 150.
        const float x = (i < 4 ? OT::c_fLeftColumn : OT::c_fRightColumn) + 260.0f;
        ok = f.CreateDarkBlueCheckBox(d, x, OT::c_fFirstRow + OT::c_fRowStep * (float)(i % 4), 260.0f, m_apChecks[i]);
    }
    // A failure above skips the button and returns false; what was created by then stays in the
    // members.
    return ok && f.CreateLightOrangeRoundedTextButton(d, 40.0f, 370.0f, 200.0f, 0, m_pRestore);
}

void COptionsScreen_UIOptions::Destroy() {
    // The widgets are released ahead of the shell that owns the dialog they were created on.
    for (QvCheckBoxInst*& c : m_apChecks) Free(c);
    Free(m_pRestore);
    Free(m_pHeading);
    m_Shell.Destroy();
}

void COptionsScreen_UIOptions::Localise() {
    OT::SetStaticText(m_pHeading, u"OSSTUIS");
    static constexpr const char16_t* c_aszLabels[c_iNumChecks] = {u"OSSTSOFE",  u"OSSTSHS",   u"OSSTSMB",  u"OSSTSTT",
                                                                  u"OSSTCSRVD", u"OSSTCSPRD", u"OSSTCSTRD"};
    static constexpr const char16_t* c_aszTips[c_iNumChecks] = {u"OSTTSOFE",  u"OSTTSHS",   u"OSTTSMB",  u"OSTTSTT",
                                                                u"OSTTCSRVD", u"OSTTCSPRD", u"OSTTCSTRD"};
    // Labels go straight into the boxes, while the tips are only looked up here and kept for
    // UpdateToolTips.
    for (int32_t i = 0; i < c_iNumChecks; ++i) {
        OT::SetCheckLabel(m_apChecks[i], c_aszLabels[i]);
        m_apszTips[i] = MainFastFindString(c_aszTips[i]);
    }
    OT::SetButtonLabel(m_pRestore, UICommon.GetText(CUICommon::UITBRD));
    m_pszRestoreTip = MainFastFindString(u"OSTTRDU");
}

void COptionsScreen_UIOptions::Show() {
    for (int32_t i = 0; i < c_iNumChecks; ++i)
        if (m_apChecks[i]) m_apChecks[i]->IsChecked = *Setting(i);
}

void COptionsScreen_UIOptions::RestoreDefaults() {
    // The default of each of these flags is on. Show must follow, since UpdateWidgets would
    // otherwise copy the old box states back over them.
    for (int32_t i = 0; i < c_iNumChecks; ++i) *Setting(i) = true;
    Show();
}

void COptionsScreen_UIOptions::Animate() { m_Shell.Animate(OptionsScreen.m_Transition); }

void COptionsScreen_UIOptions::Process() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    if (OT::Fired(m_pRestore)) {
        SC::ReportButtonPress("OptionsScreen_UIOptions", "UI Settings Restore Defaults");
        RestoreDefaults();
    }
}

void COptionsScreen_UIOptions::UpdateWidgets() {
    if (!m_Shell.m_pDialog) return;
    m_Shell.UpdateActivity(OptionsScreen.m_Transition);
    m_Shell.m_pDialog->Update();
    // Runs after the dialog's update, so a click handled there changes its flag in the same call.
    // A flag changed by other code lasts only until this line unless Show is called as well.
    for (int32_t i = 0; i < c_iNumChecks; ++i) *Setting(i) = m_apChecks[i]->IsChecked;
}

void COptionsScreen_UIOptions::UpdateToolTips() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    for (int32_t i = 0; i < c_iNumChecks; ++i)
        if (OT::IsOver(m_apChecks[i])) SC::SetToolTip(m_apChecks[i], m_apszTips[i]);
    if (OT::IsOver(m_pRestore)) SC::SetToolTip(m_pRestore, m_pszRestoreTip);
}

void COptionsScreen_UIOptions::Render() {
    if (m_Shell.m_pDialog) m_Shell.m_pDialog->Render();
}
