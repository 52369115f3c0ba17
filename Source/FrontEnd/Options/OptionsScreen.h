#pragma once
// Main screen 9: five tabs over the other subsystems' settings, each edited
// in place (a tab's loader copies the settings into its widgets at Show, its
// UpdateWidgets copies them back every frame); leaving the screen writes the
// engine configuration "System" and "Player.set". Also driven by the in-match
// game menu, without the front-end loop.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;

class COptionsScreen {
public:
    enum ETab : int32_t { eTab_System, eTab_Controls, eTab_QuickChat, eTab_Game, eTab_UI, c_iNumTabs };
    static constexpr float c_fWidth = 1020.0f, c_fHeight = 498.0f, c_fTabWidth = 176.0f, c_fTabY = 67.0f;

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

    bool CanAct() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_apTabButtons[c_iNumTabs] = {};
    const char16_t* m_apszTabTips[c_iNumTabs] = {};
    int32_t m_iTab = eTab_System;
    // The tab whose button the last UpdateWidgets showed selected: the tab
    // buttons are a radio group, so only another one's press counts.
    int32_t m_iShownTab = eTab_System;
};

extern COptionsScreen OptionsScreen;
