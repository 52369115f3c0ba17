/*
 * Edits the display aids, the scanner mode and the replay saving rules held in
 * UserInterfaceSettings. Show copies the settings into the widgets and UpdateWidgets copies the
 * widgets back whenever it runs, so between the two the widgets are what counts. For that reason
 * the restore methods write the defaults to the settings and then call Show; without it the next
 * UpdateWidgets would undo them. Process handles just the two restore buttons, as the other
 * widgets need no press handling.
 */
#include "FrontEnd/Options/OptionsScreen_GameOptions.h"

#include <algorithm>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

COptionsScreen_GameOptions OptionsScreen_GameOptions;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;
constexpr const char* c_szObject = "OptionsScreen_GameOptions";
// Centre of the scanner mode's name, relative to the dialog. Create places the spinner from the
// same point, at 364 - 80 = 284 and 307 - 15 = 292, so changing these moves the spinner and its
// text together.
constexpr float c_fScannerTextX = 364.0f, c_fScannerTextY = 307.0f;

// Maps a check box index to the setting it edits, for loading, storing and restoring alike. The
// order must match the label and tip keys in Localise, or a box would change a setting other than
// the one it names. The index is not checked and has to be 0 to 3. The pointer refers to the
// global settings, not to the local table, so it stays valid after the return.
bool* CheckSetting(int32_t i) {
    SUserInterfaceSettings& u = UserInterfaceSettings;
    bool* const settings[COptionsScreen_GameOptions::c_iNumChecks] = {
        &u.m_bCanShowSpectatorChat, &u.m_bHintSystemIsActive, &u.m_bBallTrailIsEnabled, &u.m_bGameAreShadowsEnabled};
    return settings[i];
}

} // namespace

// Stops at the first widget that fails and returns false, leaving those already made in the
// members for Destroy to free.
bool COptionsScreen_GameOptions::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!m_Shell.Create()) return false;
    QvDialogBoxInst* d = m_Shell.m_pDialog;
    const float left = OT::c_fLeftColumn + 200.0f, right = OT::c_fRightColumn + 300.0f;
    bool ok = f.CreateNormalGreenStaticText(d, 40.0f, 64.0f, 300.0f, m_pAidsHeading) &&
              f.CreateNormalGreenStaticText(d, 500.0f, 64.0f, 300.0f, m_pReplayHeading);
    for (int32_t i = 0; ok && i < c_iNumChecks; ++i)
        ok = f.CreateDarkBlueCheckBox(d, left, OT::c_fFirstRow + OT::c_fRowStep * (float)i, 260.0f, m_apChecks[i]);
    ok = ok &&
         f.CreateDarkBlueHorizSpinner(d, c_fScannerTextX - 80.0f, c_fScannerTextY - 15.0f, 160.0f, 200.0f, m_pScanner);
    // The save modes share one group number, which ties them together as alternatives; the loop
    // index is the mode value stored in the settings.
    for (int32_t i = 0; ok && i < c_iNumSaveModes; ++i)
        ok = f.CreateDarkBlueRadioButton(d, right, OT::c_fFirstRow + OT::c_fRowStep * (float)i, 320.0f,
                                         m_apSaveModes[i], c_iRadioGroup);
    // Row 3 is the first one below the three save modes in rows 0 to 2, so a further mode would
    // land on top of this check box.
    ok = ok && f.CreateDarkBlueCheckBox(d, right, OT::c_fFirstRow + OT::c_fRowStep * 3.0f, 320.0f, m_pCompleteGames) &&
         f.CreateLightOrangeRoundedTextButton(d, 40.0f, 370.0f, 200.0f, 0, m_pGameRestore) &&
         f.CreateLightOrangeRoundedTextButton(d, 500.0f, 370.0f, 200.0f, 0, m_pReplayRestore);
    if (!ok) return false;
    // The range 0 to 2 matches the three entries of m_apszScannerTexts, which Render indexes with
    // the spinner's value.
    m_pScanner->m_iMinimum = 0;
    m_pScanner->m_iMaximum = 2;
    m_pScanner->m_iStep = 1;
    // Clamping makes the spinner stop at either end instead of running on from 2 to 0, in keeping
    // with the arrows that UpdateWidgets disables there.
    m_pScanner->m_iLimitMode = QvSpinnerLimitMode_Clamp;
    // The mode's name is drawn in place of the number.
    m_pScanner->m_pEditBox->IsVisible = false;
    return true;
}

// The shell goes last, after the widgets that were created in its dialog.
void COptionsScreen_GameOptions::Destroy() {
    for (QvCheckBoxInst*& c : m_apChecks) Free(c);
    for (QvRadioButtonInst*& r : m_apSaveModes) Free(r);
    Free(m_pCompleteGames);
    Free(m_pScanner);
    Free(m_pGameRestore);
    Free(m_pReplayRestore);
    Free(m_pAidsHeading);
    Free(m_pReplayHeading);
    m_Shell.Destroy();
}

void COptionsScreen_GameOptions::Localise() {
    OT::SetStaticText(m_pAidsHeading, u"OSSTGA");
    OT::SetStaticText(m_pReplayHeading, u"OSSTGRF");
    static constexpr const char16_t* c_aszChecks[c_iNumChecks] = {u"OSSTSSC", u"OSSTSGH", u"OSSTFBP", u"OSSTSSH"};
    static constexpr const char16_t* c_aszCheckTips[c_iNumChecks] = {u"OSTTSSC", u"OSTTSGH", u"OSTTFBP", u"OSTTSSH"};
    for (int32_t i = 0; i < c_iNumChecks; ++i) {
        OT::SetCheckLabel(m_apChecks[i], c_aszChecks[i]);
        m_apszCheckTips[i] = MainFastFindString(c_aszCheckTips[i]);
    }
    static constexpr const char16_t* c_aszModes[c_iNumSaveModes] = {u"OSGSTAS", u"OSGSTAMTS", u"OSGSTNS"};
    static constexpr const char16_t* c_aszModeTips[c_iNumSaveModes] = {u"OSGTTAS", u"OSGTTAMTS", u"OSGTTNS"};
    for (int32_t i = 0; i < c_iNumSaveModes; ++i) {
        OT::SetRadioLabel(m_apSaveModes[i], c_aszModes[i]);
        m_apszSaveModeTips[i] = MainFastFindString(c_aszModeTips[i]);
    }
    OT::SetCheckLabel(m_pCompleteGames, u"OSGSTOSCG");
    // The label belongs to the spinner's edit box, so the chain of pointers is tested link by link
    // before the text is set.
    if (m_pScanner && m_pScanner->m_pEditBox && m_pScanner->m_pEditBox->m_pLabel)
        m_pScanner->m_pEditBox->m_pLabel->SetText(MainFastFindString(u"OSSTSO"));
    // Indexed by scanner mode, so the order here decides which name Render draws for 0, 1 and 2.
    static constexpr const char16_t* c_aszScanner[3] = {u"SCNTNON", u"SCNT2D", u"SCNT3D"};
    for (int32_t i = 0; i < 3; ++i) m_apszScannerTexts[i] = MainFastFindString(c_aszScanner[i]);
    OT::SetButtonLabel(m_pGameRestore, UICommon.GetText(CUICommon::UITBRD));
    OT::SetButtonLabel(m_pReplayRestore, UICommon.GetText(CUICommon::UITBRD));
    m_pszScannerTip = MainFastFindString(u"OSTTCSO");
    m_pszCompleteTip = MainFastFindString(u"OSGTTOSCG");
    m_pszGameRestoreTip = MainFastFindString(u"OSTTRGD");
    m_pszReplayRestoreTip = MainFastFindString(u"OSGTTRDGR");
}

// Fills the widgets from the settings; the restore methods also use it to refresh the tab.
void COptionsScreen_GameOptions::Show() {
    for (int32_t i = 0; i < c_iNumChecks; ++i)
        if (m_apChecks[i]) m_apChecks[i]->IsChecked = *CheckSetting(i);
    // A stored mode outside the range is shown as the nearest valid one, and UpdateWidgets then
    // stores that: 5 becomes 2.
    if (m_pScanner) m_pScanner->m_iValue = std::clamp(UserInterfaceSettings.m_iScannerOverlayMode, 0, 2);
    // Ticks the one button whose index equals the stored mode and unticks the others. A stored
    // value outside 0 to 2 leaves none ticked, and UpdateWidgets then keeps that value until the
    // player picks a mode.
    for (int32_t i = 0; i < c_iNumSaveModes; ++i)
        if (m_apSaveModes[i]) m_apSaveModes[i]->IsChecked = UserInterfaceSettings.m_iGameReplayFileSaveMode == i;
    if (m_pCompleteGames) m_pCompleteGames->IsChecked = UserInterfaceSettings.m_bGameReplayOnlySaveCompleteGames;
}

void COptionsScreen_GameOptions::Animate() { m_Shell.Animate(OptionsScreen.m_Transition); }

// Turns on all four check box settings and the highest scanner mode. The replay settings are not
// touched, so the reload through Show brings their widgets back as they were.
void COptionsScreen_GameOptions::RestoreGameDefaults() {
    for (int32_t i = 0; i < c_iNumChecks; ++i) *CheckSetting(i) = true;
    // The shoulder camera has no widget on this tab, yet its settings are reset here too, to the
    // initial values of their struct.
    ShoulderCameraSettings = SShoulderCameraSettings{};
    UserInterfaceSettings.m_iScannerOverlayMode = 2;
    Show();
}

// Mode 1 is the second save button. Show has to untick the old one: with mode 2 still ticked,
// UpdateWidgets would store 2 again.
void COptionsScreen_GameOptions::RestoreReplayDefaults() {
    UserInterfaceSettings.m_iGameReplayFileSaveMode = 1;
    UserInterfaceSettings.m_bGameReplayOnlySaveCompleteGames = true;
    Show();
}

void COptionsScreen_GameOptions::Process() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    if (OT::Fired(m_pGameRestore)) {
        SC::ReportButtonPress(c_szObject, "Game Settings Restore Defaults");
        RestoreGameDefaults();
    }
    if (OT::Fired(m_pReplayRestore)) {
        SC::ReportButtonPress(c_szObject, "Game Replay Files Restore Defaults");
        RestoreReplayDefaults();
    }
}

// Runs the dialog and then stores what the widgets hold. Only the dialog is tested; the widgets
// are used unchecked and need a Create that returned true.
void COptionsScreen_GameOptions::UpdateWidgets() {
    if (!m_Shell.m_pDialog) return;
    // The arrows are set before Update so that it already sees a dead end as disabled: at 0 the
    // first arrow is off, at 2 the second. A step from 1 to 2 made inside Update shows on the
    // second arrow at the next call.
    const int32_t mode = std::clamp(m_pScanner->m_iValue, 0, 2);
    m_pScanner->m_pFirstArrow->IsEnabled = mode > 0;
    m_pScanner->m_pSecondArrow->IsEnabled = mode < 2;
    m_Shell.UpdateActivity(OptionsScreen.m_Transition);
    m_Shell.m_pDialog->Update();
    // Clamped again because Update may have changed the value, and the result goes straight into
    // the settings.
    m_pScanner->m_iValue = std::clamp(m_pScanner->m_iValue, 0, 2);
    for (int32_t i = 0; i < c_iNumChecks; ++i) *CheckSetting(i) = m_apChecks[i]->IsChecked;
    UserInterfaceSettings.m_iScannerOverlayMode = m_pScanner->m_iValue;
    // The last ticked one wins; none ticked leaves the mode as it was.
    for (int32_t i = 0; i < c_iNumSaveModes; ++i)
        if (m_apSaveModes[i]->IsChecked) UserInterfaceSettings.m_iGameReplayFileSaveMode = i;
    UserInterfaceSettings.m_bGameReplayOnlySaveCompleteGames = m_pCompleteGames->IsChecked;
}

void COptionsScreen_GameOptions::UpdateToolTips() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    for (int32_t i = 0; i < c_iNumChecks; ++i)
        if (OT::IsOver(m_apChecks[i])) SC::SetToolTip(m_apChecks[i], m_apszCheckTips[i]);
    for (int32_t i = 0; i < c_iNumSaveModes; ++i)
        if (OT::IsOver(m_apSaveModes[i])) SC::SetToolTip(m_apSaveModes[i], m_apszSaveModeTips[i]);
    if (OT::IsOver(m_pCompleteGames)) SC::SetToolTip(m_pCompleteGames, m_pszCompleteTip);
    // The spinner is hovered through its arrows, and both name the spinner as the tip's owner, so
    // moving from one to the other keeps the same tip. Whether an arrow is enabled does not
    // matter, so the tip also appears at the end of the range.
    for (const QvGraphButtonInst* arrow : {m_pScanner->m_pFirstArrow, m_pScanner->m_pSecondArrow})
        if (arrow && arrow->IsVisible && arrow->IsMouseOver) SC::SetToolTip(m_pScanner, m_pszScannerTip);
    if (OT::IsOver(m_pGameRestore)) SC::SetToolTip(m_pGameRestore, m_pszGameRestoreTip);
    if (OT::IsOver(m_pReplayRestore)) SC::SetToolTip(m_pReplayRestore, m_pszReplayRestoreTip);
}

void COptionsScreen_GameOptions::Render() {
    if (!m_Shell.m_pDialog) return;
    m_Shell.m_pDialog->Render();
    const QvVec2 base = m_Shell.m_pDialog->m_Position;
    // Adding the dialog's position makes the name follow the dialog when it moves. It is drawn
    // after the dialog, where the hidden edit box would show the number, and the clamp keeps the
    // index inside the three names.
    OT::DrawCentredText(m_apszScannerTexts[std::clamp(m_pScanner->m_iValue, 0, 2)], base.x + c_fScannerTextX,
                        base.y + c_fScannerTextY, 16.0f);
}
