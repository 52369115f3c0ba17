#pragma once
// The options screen's quick-chat tab: the twelve phrases of F1 to F12 and
// their team-only flags. Edits stay in the boxes until the screen is left,
// when StoreQuickChatTexts puts them into the phrase table.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Options/OptionsTab.h"

class COptionsScreen_QuickChatSetup {
public:
    static constexpr int32_t c_iNumPhrases = 12;
    static constexpr int32_t c_iPhraseUnits = 32; // terminator included

    bool Create();
    void Destroy();
    void Localise();
    void Show(); // the loader
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void StoreQuickChatTexts();
    // The general dialog's Yes of the restore question.
    void RestoreDefaultPhrases();
    // The focused phrase box (-1 none).
    int32_t FocusedBox() const;

    OptionsTab::SShell m_Shell;
    QvStaticTextInst* m_pKeysHeading = nullptr;
    QvStaticTextInst* m_apTeamHeadings[2] = {};
    QvEditBoxInst* m_apPhrases[c_iNumPhrases] = {};
    QvCheckBoxInst* m_apTeamOnly[c_iNumPhrases] = {};
    QvTextButtonInst* m_pRestore = nullptr;
    const char16_t* m_pszPhraseTip = nullptr;
    const char16_t* m_pszTeamOnlyTip = nullptr;
    const char16_t* m_pszRestoreTip = nullptr;
};

extern COptionsScreen_QuickChatSetup OptionsScreen_QuickChatSetup;
