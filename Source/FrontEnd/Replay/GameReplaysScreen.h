#pragma once
// Main screen 13: the game replays, reached from the menu bar; its one tab
// lists the local replay files and plays them. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;

class CGameReplaysScreen {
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
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    bool CanAct() const;
    bool IsCurrent() const;
    int32_t Alpha() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_pLocalGames = nullptr;
    int32_t m_iTab = 0;
    const char16_t* m_pszColumnNumber = nullptr;
    const char16_t* m_pszColumnName = nullptr;
    const char16_t* m_pszEmpty = nullptr;
    const char16_t* m_pszLocalGamesTip = nullptr;
    const char16_t* m_pszUnusedTip = nullptr;
};

extern CGameReplaysScreen GameReplaysScreen;
