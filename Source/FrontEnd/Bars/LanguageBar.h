#pragma once
// The row of flag buttons on the log-in screen that switches the whole
// program's language at run time, and the current language's code that
// every request and report carries. The languages offered are the ones
// "Local.set" lists (LanguageBarSettings). Main thread only.
#include <atomic>
#include <cstdint>

struct QvTextButtonType;
struct QvTextButtonInst;
struct QvSpriteType;
#include "QvSystem/QvGUI/QvGUITransition.h"

struct SLanguageRecord {
    const char* m_szName; // the engine's language name
    const char16_t* m_szDisplayName;
    const char* m_szFlag; // the button's flag textures
    const char* m_szCode;
};

class CLanguageBar {
public:
    static constexpr int32_t c_iNumLanguages = 16;
    static constexpr int32_t c_iRightToLeft = 13;
    static const SLanguageRecord c_aRecords[c_iNumLanguages];
    static const char16_t* const c_aszTipKeys[c_iNumLanguages];

    // The places of the available records' buttons: one or two centred
    // rows; the others are invisible and take no place.
    struct SLayout {
        int32_t m_iRows = 1;
        bool m_abVisible[c_iNumLanguages] = {};
        float m_afX[c_iNumLanguages] = {};
        float m_afY[c_iNumLanguages] = {};
    };
    static SLayout Layout(const bool available[c_iNumLanguages]);
    // The record of that engine language name, or -1.
    static int32_t FindRecord(const char* name);

    void AddAvailableLanguage(const char* name);
    bool IsLanguageAvailable(const char* name) const;
    // The index-th available name; outside the range a reported caller
    // error answered with "".
    const char* GetAvailableLanguage(int32_t index) const;
    const char* CurrentLanguageCode() const;
    int32_t CurrentLanguageIndex() const { return m_iCurrent; }
    bool IsTwoRows() const { return m_iRows == 2; }

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The language change to record i: the new table is loaded before the
    // old goes, and when it cannot be, nothing changes (one "Local"
    // report). False then.
    bool ChangeLanguage(int32_t index);
    // The current index from the engine's configured language (0 when none matches).
    void SyncCurrentFromConfig();

    QvGUITransition m_Transition;
    QvTextButtonType* m_apTypes[c_iNumLanguages] = {};
    QvTextButtonInst* m_apButtons[c_iNumLanguages] = {};
    QvSpriteType* m_pSelector = nullptr;
    const char16_t* m_apszTips[c_iNumLanguages] = {};
    int32_t m_iRows = 1;
    // The error reporter's thread reads the code with every report.
    std::atomic<int32_t> m_iCurrent = 0;
};

extern CLanguageBar LanguageBar;
