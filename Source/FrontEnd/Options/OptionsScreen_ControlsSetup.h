#pragma once
// The options screen's controls tab: a key or mouse button captured for each
// of the twelve controls (reserved keys refused), the mouse sensitivities
// and the wheel's camera zoom, all live in the key bindings at once.
//
// A capture counts down from 40: the first nine frames are ignored (the
// click on the binding button is not the binding), then it waits cycling 30
// down to 11, blinking "waiting" below 21; a binding leaves 10 frames to run
// out. It pauses while a modal dialog is up or the tab is not current.
// Main thread only.
#include <cstdint>

#include "Control/HumanControl/KeyBindings.h"
#include "FrontEnd/Options/OptionsTab.h"

class COptionsScreen_ControlsSetup {
public:
    static constexpr int32_t c_iNumControls = CKeyBindings::eControl_Count;
    static constexpr int32_t c_iCaptureStart = 40, c_iFirstListened = 30, c_iWaitLow = 10, c_iBlankAbove = 20;

    bool Create();
    void Destroy();
    void Localise();
    void Show(); // the loader
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The general dialog's Yes of the restore question: the capture ended and
    // the default keys and buttons.
    void RestoreDefaultBindings();
    void RestoreDefaultSensitivity();
    // A capture's frame (Process calls it while the dialogs let input through).
    void StepCapture();
    // The binding button's text: the button's name, the key's, or while
    // capturing blank or "waiting", else "unassigned".
    const char16_t* BindingLabel(int32_t control) const;
    // Escape, Tab, the Enters, the Alts, the Windows and Applications keys,
    // Print Screen and F1 to F12.
    static bool IsReservedKey(uint32_t scanCode);

    OptionsTab::SShell m_Shell;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticTextInst* m_pBindingsHeading = nullptr;
    QvStaticTextInst* m_pSensitivityHeading = nullptr;
    QvStaticTextInst* m_apControlLabels[c_iNumControls] = {};
    QvTextButtonInst* m_apBindings[c_iNumControls] = {};
    QvStaticTextInst* m_pWheelText = nullptr;
    QvStaticTextInst* m_pZoomText = nullptr;
    QvTextButtonInst* m_pBindingsRestore = nullptr;
    QvTextButtonInst* m_pSensitivityRestore = nullptr;
    QvCheckBoxInst* m_pWheelZoom = nullptr;
    QvHorizSliderInst* m_pHorizSensitivity = nullptr;
    QvHorizSliderInst* m_pVertSensitivity = nullptr;

    int32_t m_iCountdown = 0;
    int32_t m_iControl = -1; // the control being bound

    const char16_t* m_pszWaiting = nullptr;
    const char16_t* m_pszUnassigned = nullptr;
    const char16_t* m_pszReservedTitle = nullptr;
    const char16_t* m_pszReservedText = nullptr;
    const char16_t* m_apszControlTips[c_iNumControls] = {};
    enum ETip : int32_t {
        eTip_Horiz,
        eTip_Vert,
        eTip_Wheel,
        eTip_BindingsRestore,
        eTip_SensitivityRestore,
        c_iNumTips
    };
    const char16_t* m_apszTips[c_iNumTips] = {};
};

extern COptionsScreen_ControlsSetup OptionsScreen_ControlsSetup;
