#pragma once
// Overlay 1: a new player's display name. It cannot be cancelled; only the
// name change's success closes it. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvEditBoxInst;
struct QvTextButtonInst;

class CChooseUserNameOverlay {
public:
    static constexpr int32_t c_iNameUnits = 16; // terminator included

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

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_pSubmit = nullptr;
    QvEditBoxInst* m_pName = nullptr;
    const char16_t* m_pszTitle = nullptr;
    const char16_t* m_pszEmptyName = nullptr;
    const char16_t* m_pszNameTip = nullptr;
    const char16_t* m_pszSubmitTip = nullptr;
};

extern CChooseUserNameOverlay ChooseUserNameOverlay;
