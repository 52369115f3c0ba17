#pragma once
// The options screen's game tab: the match's display aids, the radar's mode
// and how replay files are saved, live in the user-interface settings.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Options/OptionsTab.h"

class COptionsScreen_GameOptions {
public:
    static constexpr int32_t c_iNumChecks = 4, c_iNumSaveModes = 3;
    static constexpr int32_t c_iRadioGroup = 0x0596;

    bool Create();
    void Destroy();
    void Localise();
    void Show(); // the loader
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RestoreGameDefaults();
    void RestoreReplayDefaults();

    OptionsTab::SShell m_Shell;
    QvStaticTextInst* m_pAidsHeading = nullptr;
    QvStaticTextInst* m_pReplayHeading = nullptr;
    QvTextButtonInst* m_pGameRestore = nullptr;
    QvTextButtonInst* m_pReplayRestore = nullptr;
    QvHorizSpinnerInst* m_pScanner = nullptr;
    QvCheckBoxInst* m_apChecks[c_iNumChecks] = {};
    QvRadioButtonInst* m_apSaveModes[c_iNumSaveModes] = {};
    QvCheckBoxInst* m_pCompleteGames = nullptr;
    const char16_t* m_apszScannerTexts[3] = {};
    const char16_t* m_apszCheckTips[c_iNumChecks] = {};
    const char16_t* m_apszSaveModeTips[c_iNumSaveModes] = {};
    const char16_t* m_pszScannerTip = nullptr;
    const char16_t* m_pszCompleteTip = nullptr;
    const char16_t* m_pszGameRestoreTip = nullptr;
    const char16_t* m_pszReplayRestoreTip = nullptr;
};

extern COptionsScreen_GameOptions OptionsScreen_GameOptions;
