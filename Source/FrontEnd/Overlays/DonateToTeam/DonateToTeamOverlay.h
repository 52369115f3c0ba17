#pragma once
// Overlay 2: moves an amount of the user's own money to the team. Stays open
// after Donate until the server's answer closes it, so a second press before
// that answer sends a second donation. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticTextInst;
struct QvEditBoxInst;
struct QvTextButtonInst;

class CDonateToTeamOverlay {
public:
    static constexpr float c_fX = 302.0f, c_fY = 302.0f, c_fWidth = 420.0f, c_fHeight = 214.0f;
    static constexpr int32_t c_iAmountDigits = 10;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The box's text as a decimal of at most ten digits that fits 32 bits;
    // anything else (empty, signs, letters, an overflow) reads as 0.
    static uint32_t ReadAmount(const char16_t* text);

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticTextInst* m_pBalanceLabel = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pDonate = nullptr;
    QvEditBoxInst* m_pAmount = nullptr;
    uint32_t m_uAmount = 0;
    const char16_t* m_pszAmountTip = nullptr;
    const char16_t* m_pszCancelTip = nullptr;
    const char16_t* m_pszDonateTip = nullptr;
};

extern CDonateToTeamOverlay DonateToTeamOverlay;
