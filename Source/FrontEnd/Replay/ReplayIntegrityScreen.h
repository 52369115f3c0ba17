#pragma once
// Main screen 14: verifies that replays re-simulate exactly, with fixed
// English texts. Built only while replay integrity is on; otherwise every
// role does nothing and Create answers true. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;

class CReplayIntegrityScreen {
public:
    static constexpr float c_fWidth = 736, c_fHeight = 498;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    bool IsBuilt() const { return m_pDialog != nullptr; }
    bool CanAct() const;
    bool IsCurrent() const;
    // Its panels take the mouse: no modal message, screen 14, no overlay,
    // no buddy list.
    bool IsPanelActive() const;
    int32_t Alpha() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_pLocalFiles = nullptr;
    int32_t m_iTab = 0;
};

extern CReplayIntegrityScreen ReplayIntegrityScreen;
