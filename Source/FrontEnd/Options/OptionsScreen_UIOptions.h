#pragma once
// The options screen's interface tab: seven front-end flags, live in the
// user-interface settings.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Options/OptionsTab.h"

class COptionsScreen_UIOptions {
public:
    static constexpr int32_t c_iNumChecks = 7;

    bool Create();
    void Destroy();
    void Localise();
    void Show(); // the loader
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RestoreDefaults();

    OptionsTab::SShell m_Shell;
    QvStaticTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_pRestore = nullptr;
    QvCheckBoxInst* m_apChecks[c_iNumChecks] = {};
    const char16_t* m_apszTips[c_iNumChecks] = {};
    const char16_t* m_pszRestoreTip = nullptr;
};

extern COptionsScreen_UIOptions OptionsScreen_UIOptions;
