#pragma once
// Main screen 3: the way into an online match. The parent owns the three tab
// buttons, the selected tab and the game list's refresh countdown, and
// forwards every role to its tabs: the play tab (random match, practice
// game, custom game, team game) and the two game lists. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvTextButtonInst;

class CLobbyScreen {
public:
    enum ETab { eTab_Play = 0, eTab_CurrentGames = 1, eTab_SpectateGames = 2, c_iNumTabs = 3 };
    static constexpr float c_fHiddenX = -1020.0f;
    static constexpr float c_fTabY = 87.0f, c_fTabW = 240.0f;
    static constexpr float c_afTabOffsets[c_iNumTabs] = {20.0f, 270.0f, 520.0f};
    static constexpr int32_t c_iVisibleRows = 18;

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

    // The tab's label: its title, three blanks and the number listed.
    void SetTabCount(int32_t tab, const char16_t* title, int32_t count);

    QvTextButtonInst* m_apTabs[c_iNumTabs] = {};
    const char16_t* m_apszTabTips[c_iNumTabs] = {};
    int32_t m_iSelectedTab = eTab_Play;
    int32_t m_iRefreshCountdown = 0;
};

class CLobbyScreen_Play {
public:
    enum EGame { eGame_Random, eGame_Practice, eGame_Custom, eGame_Team, c_iNumGames };
    static constexpr float c_fWidth = 1040, c_fHeight = 300;
    static constexpr float c_afColumnX[c_iNumGames] = {40, 280, 520, 760};
    static constexpr float c_fPictureY = 70, c_fPictureW = 200, c_fPictureH = 150, c_fButtonY = 236;
    static constexpr int32_t c_iRoomPasswordUnits = 16;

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
    static bool UserHasTeam();
    // The private practice room, in the order the rules and kits need.
    void CreatePracticeGame();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvStaticGraphType* m_apPictureTypes[c_iNumGames] = {};
    QvStaticGraphInst* m_apPictures[c_iNumGames] = {};
    QvTextButtonInst* m_apButtons[c_iNumGames] = {};

    enum EText {
        eText_RandomTip,
        eText_PracticeTip,
        eText_CustomTip,
        eText_TeamTip,
        eText_TeamDisabledTip,
        eText_NoTeamTitle,
        eText_NoTeamText,
        c_iNumTexts
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

extern CLobbyScreen LobbyScreen;
extern CLobbyScreen_Play LobbyScreen_Play;
