/*
 * Edits the display settings and volume levels held in FsSystem. Show and the two Reload methods
 * copy FsSystem into the widgets, and UpdateWidgets copies the widgets back on each call, so code
 * that changes these settings elsewhere must reload the widgets or its change is overwritten.
 * ApplyChanges brings the display values to the device and compares them with the values Show
 * recorded, to decide whether the resolution test dialog opens. Create and Show therefore come
 * before the first UpdateWidgets.
 */
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"

#include <algorithm>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/ResolutionTestDialog.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMusic/QvMusic.h"
#include "QvSystem/QvWindows/QvWindows.h"

COptionsScreen_SystemOptions OptionsScreen_SystemOptions;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;
constexpr const char* c_szObject = "OptionsScreen_SystemOptions";
constexpr float c_fLeft = OT::c_fLeftColumn + 100.0f, c_fRight = OT::c_fRightColumn + 100.0f;
constexpr float c_fRow = OT::c_fFirstRow, c_fStep = OT::c_fRowStep;

// Returns a reference, so the same lookup serves ReloadSoundWidgets for reading and UpdateWidgets
// for writing. Music is the default case, which also catches an index outside the enum.
int32_t& VolumeOf(int32_t which) {
    switch (which) {
    case COptionsScreen_SystemOptions::eVolume_UI: return FsSystem.UIVolumeType;
    case COptionsScreen_SystemOptions::eVolume_InGame: return FsSystem.InGameVolumeType;
    case COptionsScreen_SystemOptions::eVolume_Crowd: return FsSystem.CrowdVolumeType;
    default: return FsSystem.MusicVolumeType;
    }
}

// Keeps a stored level usable as a slider value and as an index into m_apszVolumeTexts. That array
// has five entries, so a higher level count would need more texts there and in Localise.
int32_t LevelIndex(int32_t level) { return std::clamp(level, 0, FsSystem_c_iNumVolumeLevels - 1); }

// The volume is read from FsSystem, so callers store the new level first. The hook in the
// user-interface settings, when set, takes the place of writing to QvGUI directly.
void SetUISoundVolume() {
    const int32_t volume = FsSystem.GetUIVolume(0);
    if (UserInterfaceSettings.pfnSetWidgetSoundVolume)
        UserInterfaceSettings.pfnSetWidgetSoundVolume(volume);
    else
        QvGUI.SoundVolume = volume;
}

} // namespace

bool COptionsScreen_SystemOptions::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!m_Shell.Create()) return false;
    QvDialogBoxInst* d = m_Shell.m_pDialog;
    bool ok = f.CreateSeparator(d, 486.0f, 70.0f, 2.0f, 300.0f, m_pSeparator) &&
              f.CreateNormalGreenStaticText(d, 40.0f, 64.0f, 300.0f, m_pGraphicsHeading) &&
              f.CreateNormalGreenStaticText(d, 500.0f, 64.0f, 300.0f, m_pSoundHeading) &&
              f.CreateDarkBlueHorizSlider(d, c_fLeft, c_fRow + 20.0f, OT::c_fLabelWidth + 80.0f, m_pResolution) &&
              f.CreateDarkBlueCheckBox(d, c_fLeft, c_fRow + c_fStep * 2, OT::c_fLabelWidth + 80.0f, m_pFullScreen) &&
              f.CreateDarkBlueCheckBox(d, c_fLeft, c_fRow + c_fStep * 3, OT::c_fLabelWidth + 80.0f, m_pAntiAliasing);
    // One and a half row steps, 60 units, separate the sliders and leave room for the level text
    // above each: y is 130, 190, 250 and 310.
    for (int32_t i = 0; ok && i < c_iNumVolumes; ++i)
        ok = f.CreateDarkBlueHorizSlider(d, c_fRight, c_fRow + 20.0f + c_fStep * 1.5f * i, OT::c_fLabelWidth + 80.0f,
                                         m_apVolumes[i]);
    ok = ok && f.CreateLightOrangeRoundedTextButton(d, 40.0f, 360.0f, 200.0f, 0, m_pGraphicsRestore) &&
         f.CreateLightOrangeRoundedTextButton(d, 500.0f, 360.0f, 200.0f, 0, m_pSoundRestore) &&
         f.CreateDarkBlueRoundedTextButton(d, 260.0f, 360.0f, 200.0f, 0, m_pApply) &&
         f.CreateDarkBlueRoundedTextButton(d, 740.0f, 360.0f, 200.0f, 0, m_pAdvanced);
    // The lines below use the widgets without null checks, so a failed creation has to return
    // here.
    if (!ok) return false;
    // Enter presses Apply Changes too.
    m_pApply->m_iHotKey1 = 13;
    // At least one position even with no display modes, so that the highest slider value, count -
    // 1, does not fall below 0.
    m_pResolution->m_iCount = std::max(FsSystem.m_iNumDisplayModes, 1);
    for (QvHorizSliderInst* s : m_apVolumes) s->m_iCount = FsSystem_c_iNumVolumeLevels;
    // Shown, never moved.
    m_apVolumes[eVolume_Music]->IsEnabled = false;
    return true;
}

void COptionsScreen_SystemOptions::Destroy() {
    // The list holds the addresses of the members, so Free works on the members themselves and not
    // on copies of the pointers.
    for (QvTextButtonInst** b : {&m_pGraphicsRestore, &m_pSoundRestore, &m_pApply, &m_pAdvanced}) Free(*b);
    Free(m_pFullScreen);
    Free(m_pAntiAliasing);
    Free(m_pResolution);
    for (QvHorizSliderInst*& s : m_apVolumes) Free(s);
    Free(m_pGraphicsHeading);
    Free(m_pSoundHeading);
    Free(m_pSeparator);
    m_Shell.Destroy();
}

void COptionsScreen_SystemOptions::Localise() {
    OT::SetStaticText(m_pGraphicsHeading, u"OSSTGS");
    OT::SetStaticText(m_pSoundHeading, u"OSSTSS");
    OT::SetButtonLabel(m_pGraphicsRestore, UICommon.GetText(CUICommon::UITBRD));
    OT::SetButtonLabel(m_pSoundRestore, UICommon.GetText(CUICommon::UITBRD));
    OT::SetButtonLabel(m_pApply, MainFastFindString(u"OSTBAC"));
    OT::SetButtonLabel(m_pAdvanced, MainFastFindString(u"OSTBAS"));
    OT::SetSliderLabel(m_pResolution, u"OSSTSRE");
    OT::SetCheckLabel(m_pFullScreen, u"OSSTFS");
    OT::SetCheckLabel(m_pAntiAliasing, u"OSSTAA");
    // In the order of EVolume, since the loop pairs label i with slider i.
    static constexpr const char16_t* c_aszVolumeLabels[c_iNumVolumes] = {u"OSSTUIV", u"OSSTIGV", u"OSSTCV", u"OSSTMV"};
    for (int32_t i = 0; i < c_iNumVolumes; ++i) OT::SetSliderLabel(m_apVolumes[i], c_aszVolumeLabels[i]);
    // In the order of ETip. UpdateToolTips lists its widgets in the same order, so a new tip needs
    // its place in the enum, here and in both arrays there.
    static constexpr const char16_t* c_aszTipKeys[c_iNumTips] = {u"OSTTCSR", u"OSTTFS", u"OSTTAA", u"OSTTUIV",
                                                                 u"OSTTIGV", u"OSTTCV", u"OSTTMV", u"OSTTGSR",
                                                                 u"OSTTSSR", u"OSTTAC", u"OSTTAS"};
    for (int32_t i = 0; i < c_iNumTips; ++i) m_apszTips[i] = MainFastFindString(c_aszTipKeys[i]);
    // Indexed by volume level, starting at level 0; Render picks from these texts through
    // LevelIndex.
    static constexpr const char16_t* c_aszLevelKeys[5] = {u"OSSOVOF", u"~OSSOV25", u"~OSSOV50", u"~OSSOV75",
                                                          u"OSSOVFU"};
    for (int32_t i = 0; i < 5; ++i) m_apszVolumeTexts[i] = MainFastFindString(c_aszLevelKeys[i]);
    m_pszWideScreen = MainFastFindString(u"OSSTWS");
}

void COptionsScreen_SystemOptions::ReloadDisplayWidgets() {
    if (m_pResolution) {
        // The count is set before the value is clamped against it. With 10 modes a stored index of
        // 12 becomes 9; with none the count is 1 and the value 0, which keeps std::clamp's upper
        // bound from dropping below its lower one.
        m_pResolution->m_iCount = std::max(FsSystem.m_iNumDisplayModes, 1);
        m_pResolution->m_iValue = std::clamp(FsSystem.m_iDisplayModeIndex, 0, m_pResolution->m_iCount - 1);
    }
    if (m_pFullScreen) m_pFullScreen->IsChecked = FsSystem.m_bFullScreen;
    if (m_pAntiAliasing) m_pAntiAliasing->IsChecked = FsSystem.m_bAntiAliasing;
}

void COptionsScreen_SystemOptions::ReloadSoundWidgets() {
    for (int32_t i = 0; i < c_iNumVolumes; ++i)
        if (m_apVolumes[i]) m_apVolumes[i]->m_iValue = LevelIndex(VolumeOf(i));
}

void COptionsScreen_SystemOptions::Show() {
    ReloadDisplayWidgets();
    ReloadSoundWidgets();
    // The reference values for ApplyChanges. They are taken here and not in ReloadDisplayWidgets,
    // because that also runs after a restore or an apply and would hide the difference from what
    // was in use.
    m_bShownFullScreen = FsSystem.m_bFullScreen;
    m_bShownAntiAliasing = FsSystem.m_bAntiAliasing;
    m_iShownModeIndex = FsSystem.m_iDisplayModeIndex;
}

void COptionsScreen_SystemOptions::Animate() { m_Shell.Animate(OptionsScreen.m_Transition); }

// Looks at the box and not at FsSystem, so the answer follows a tick without waiting for Apply
// Changes.
bool COptionsScreen_SystemOptions::CanUseAntiAliasing() const {
    return m_pFullScreen && m_pFullScreen->IsChecked && QvGraph9.SupportsMultiSampling();
}

void COptionsScreen_SystemOptions::UpdateWidgets() {
    if (!m_Shell.m_pDialog) return;
    // Unticking full screen disables the box at once but keeps its value.
    m_pAntiAliasing->IsEnabled = CanUseAntiAliasing();
    m_Shell.UpdateActivity(OptionsScreen.m_Transition);
    m_Shell.m_pDialog->Update();
    // Copied after the dialog's update, so input handled there reaches FsSystem in the same call.
    // For the display values this only changes the stored settings; the device waits for
    // ApplyChanges.
    FsSystem.m_iDisplayModeIndex = m_pResolution->m_iValue;
    FsSystem.m_bFullScreen = m_pFullScreen->IsChecked;
    FsSystem.m_bAntiAliasing = m_pAntiAliasing->IsChecked;
    // The level before the copy, kept to notice a change; the widget sound volume is then set only
    // when the UI slider has moved.
    const int32_t ui = FsSystem.UIVolumeType;
    for (int32_t i = 0; i < c_iNumVolumes; ++i) VolumeOf(i) = m_apVolumes[i]->m_iValue;
    if (FsSystem.UIVolumeType != ui) SetUISoundVolume();
}

void COptionsScreen_SystemOptions::RestoreGraphicsDefaults() {
    FsSystem.ResetDisplayDefaults();
    // Without the reload the next UpdateWidgets would write the old widget values over the
    // defaults. The device still waits for Apply Changes.
    ReloadDisplayWidgets();
}

void COptionsScreen_SystemOptions::RestoreSoundDefaults() {
    FsSystem.ResetAudioDefaults();
    ReloadSoundWidgets();
    // Needed here because slider and setting already agree after the reload, so UpdateWidgets
    // would see no change and leave the old sound volume in force.
    SetUISoundVolume();
}

void COptionsScreen_SystemOptions::ApplyChanges() {
    // The settings are applied first; the graphics reset and the window rectangle follow from
    // them.
    FsSystem.ApplyDisplaySettings();
    FsSystem.ResetGraphicsForScreenResolution();
    QvWindows.ApplyWindowRect();
    // The mode index may have stepped down below the desktop.
    ReloadDisplayWidgets();
    if (QvMusic.IsPlaying()) QvMusic.SetVolume(FsSystem.GetMusicVolume(0));
    // Compared after the apply, with the mode index as it finally stands. If the tab was shown at
    // index 5, an apply at 7 opens the dialog, but choosing 7 and going back to 5 before applying
    // does not.
    if (FsSystem.m_bFullScreen != m_bShownFullScreen || FsSystem.m_bAntiAliasing != m_bShownAntiAliasing ||
        FsSystem.m_iDisplayModeIndex != m_iShownModeIndex)
        ResolutionTestDialog.Open();
}

void COptionsScreen_SystemOptions::Process() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    if (OT::Fired(m_pGraphicsRestore)) {
        SC::ReportButtonPress(c_szObject, "Graphics Settings Restore Defaults");
        RestoreGraphicsDefaults();
    }
    if (OT::Fired(m_pSoundRestore)) {
        SC::ReportButtonPress(c_szObject, "Sound Settings Restore Defaults");
        RestoreSoundDefaults();
    }
    if (OT::Fired(m_pApply)) {
        SC::ReportButtonPress(c_szObject, "Apply Changes");
        ApplyChanges();
        // The press is used up here, after ApplyChanges may already have opened the resolution
        // test dialog on it.
        m_pApply->IsSelected = false;
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->ConsumeClick(0);
    }
    if (OT::Fired(m_pAdvanced)) {
        SC::ReportButtonPress(c_szObject, "Advanced Settings");
        ScreenManager.ShowAdvancedGraphicsSettingsOverlay();
    }
}

void COptionsScreen_SystemOptions::UpdateToolTips() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    const void* owners[c_iNumTips] = {m_pResolution,   m_pFullScreen,  m_pAntiAliasing, m_apVolumes[0],
                                      m_apVolumes[1],  m_apVolumes[2], m_apVolumes[3],  m_pGraphicsRestore,
                                      m_pSoundRestore, m_pApply,       m_pAdvanced};
    // Hovering is worked out from the typed pointers, because the overloads of IsOver cannot be
    // chosen from the const void* entries of owners. Entry i of both arrays and of m_apszTips must
    // mean the same widget.
    const bool over[c_iNumTips] = {
        OT::IsOver(m_pResolution),  OT::IsOver(m_pFullScreen),      OT::IsOver(m_pAntiAliasing),
        OT::IsOver(m_apVolumes[0]), OT::IsOver(m_apVolumes[1]),     OT::IsOver(m_apVolumes[2]),
        OT::IsOver(m_apVolumes[3]), OT::IsOver(m_pGraphicsRestore), OT::IsOver(m_pSoundRestore),
        OT::IsOver(m_pApply),       OT::IsOver(m_pAdvanced)};
    for (int32_t i = 0; i < c_iNumTips; ++i)
        if (over[i]) SC::SetToolTip(owners[i], m_apszTips[i]);
}

std::vector<std::u16string> COptionsScreen_SystemOptions::ModeTexts() const {
    std::vector<std::u16string> texts;
    // The slider's value is preferred, so the text follows the slider while it is being moved.
    const int32_t index = m_pResolution ? m_pResolution->m_iValue : FsSystem.m_iDisplayModeIndex;
    // With no display modes the slider still stands at 0, and this test returns an empty list
    // instead of reading a mode that is not there.
    if (index < 0 || index >= FsSystem.m_iNumDisplayModes) return texts;
    const SFsDisplayMode& mode = FsSystem.m_aDisplayModes[index];
    texts.push_back(FormatLocalisedText(u"%d x %d", u"%d x %d", "dd", {mode.iWidth, mode.iHeight}));
    // 1920 x 1080 gives about 1.78 and gets the second text; 1280 x 1024 gives 1.25 and does not,
    // nor does exactly 1.5. The height test prevents a division by zero.
    if (mode.iHeight > 0 && (float)mode.iWidth / (float)mode.iHeight > 1.5f)
        texts.push_back(m_pszWideScreen ? m_pszWideScreen : u"");
    return texts;
}

void COptionsScreen_SystemOptions::Render() {
    if (!m_Shell.m_pDialog) return;
    m_Shell.m_pDialog->Render();
    const float alpha = OptionsScreen.m_Transition.m_fAlpha;
    (void)alpha;
    // Widget positions are relative to the dialog, while DrawCentredText takes screen coordinates,
    // so the dialog's position is added.
    const QvVec2 base = m_Shell.m_pDialog->m_Position;
    if (m_pResolution) {
        const std::vector<std::u16string> texts = ModeTexts();
        const float x = base.x + m_pResolution->m_Position.x + 80.0f;
        float y = base.y + m_pResolution->m_Position.y - 28.0f;
        for (const std::u16string& t : texts) {
            OT::DrawCentredText(t.c_str(), x, y, 16.0f);
            // Later texts go upwards: the size is drawn 28 above the slider's position and the
            // wide-screen text 46 above it.
            y -= 18.0f;
        }
    }
    for (QvHorizSliderInst* s : m_apVolumes) {
        if (!s) continue;
        // Before Localise has run the text is null, and DrawCentredText then draws nothing.
        OT::DrawCentredText(m_apszVolumeTexts[LevelIndex(s->m_iValue)], base.x + s->m_Position.x + 80.0f,
                            base.y + s->m_Position.y - 28.0f, 16.0f);
    }
}
