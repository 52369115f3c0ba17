#pragma once
// The options screen's display and sound tab: the resolution, full screen
// and anti-aliasing, which reach the device only through Apply Changes (a
// changed one then asks the resolution test dialog whether to keep it), and
// the four volume levels, live at once.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "FrontEnd/Options/OptionsTab.h"

class COptionsScreen_SystemOptions {
public:
    bool Create();
    void Destroy();
    void Localise();
    void Show(); // the loader
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // Apply Changes' work (the button and Enter).
    void ApplyChanges();
    void RestoreGraphicsDefaults();
    void RestoreSoundDefaults();
    // The widgets from the system options again.
    void ReloadDisplayWidgets();
    void ReloadSoundWidgets();
    // The texts drawn above the resolution slider: "%d x %d", then the
    // wide-screen text for a mode wider than 1.5.
    std::vector<std::u16string> ModeTexts() const;
    // The anti-aliasing box may be ticked: full screen and the device's
    // multisampling.
    bool CanUseAntiAliasing() const;

    OptionsTab::SShell m_Shell;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticTextInst* m_pGraphicsHeading = nullptr;
    QvStaticTextInst* m_pSoundHeading = nullptr;
    QvTextButtonInst* m_pGraphicsRestore = nullptr;
    QvTextButtonInst* m_pSoundRestore = nullptr;
    QvTextButtonInst* m_pApply = nullptr;
    QvTextButtonInst* m_pAdvanced = nullptr;
    QvCheckBoxInst* m_pFullScreen = nullptr;
    QvCheckBoxInst* m_pAntiAliasing = nullptr;
    QvHorizSliderInst* m_pResolution = nullptr;
    enum EVolume : int32_t { eVolume_UI, eVolume_InGame, eVolume_Crowd, eVolume_Music, c_iNumVolumes };
    QvHorizSliderInst* m_apVolumes[c_iNumVolumes] = {};

    enum ETip : int32_t {
        eTip_Resolution,
        eTip_FullScreen,
        eTip_AntiAliasing,
        eTip_UIVolume,
        eTip_InGameVolume,
        eTip_CrowdVolume,
        eTip_MusicVolume,
        eTip_GraphicsRestore,
        eTip_SoundRestore,
        eTip_Apply,
        eTip_Advanced,
        c_iNumTips
    };
    const char16_t* m_apszTips[c_iNumTips] = {};
    const char16_t* m_apszVolumeTexts[5] = {};
    const char16_t* m_pszWideScreen = nullptr;

    // As they were at Show; the resolution test dialog reads and updates them.
    bool m_bShownFullScreen = false;
    bool m_bShownAntiAliasing = false;
    int32_t m_iShownModeIndex = 0;
};

extern COptionsScreen_SystemOptions OptionsScreen_SystemOptions;
