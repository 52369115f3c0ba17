#pragma once
// The bar of buttons at the bottom of every screen after log-in: switches
// the main screens, logs out, opens the forums page, draws the status line
// and answers Escape. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvTextButtonInst;
struct QvTextureType;

class CMenuBar {
public:
    enum EButton {
        eLogout,
        eTraining,
        ePlay,
        eChat,
        eMyPlayer,
        eMyTeam,
        eTournament,
        eNews,
        eReplay,
        eRankings,
        eOptions,
        eForums,
        eReplayIntegrity,
        c_iNumButtons
    };
    static constexpr float c_fX = 22.0f, c_fShownY = 656.0f, c_fHiddenY = 756.0f;
    static constexpr int32_t c_iForumsFrames = 201;
    static constexpr int32_t c_iBlinkFrames = 30;

    struct SPlace {
        bool m_bVisible = false;
        float m_fX = 0, m_fY = 0;
    };
    // Where each button stands with the bar at y.
    static void Place(bool certificate, bool integrity, float y, SPlace out[c_iNumButtons]);
    // The button of a main screen id, or -1.
    static int32_t ButtonOfScreen(int32_t screen, bool integrity);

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
    void RenderStatusLine();
    void PerformLogOutProcess();

    bool IsShownPlace() const { return m_Transition.m_fY < 755.0f; }

    QvGUITransition m_Transition;
    QvTextButtonInst* m_apButtons[c_iNumButtons] = {};
    const char16_t* m_apszTips[c_iNumButtons] = {};
    QvTextureType* m_pSelectedTexture = nullptr;
    bool m_abSelected[c_iNumButtons] = {}; // the selected-button texture this frame
    bool m_bIntegrity = false; // the Replay Integrity button was made
    int32_t m_iBlink = 0;
    int32_t m_iForumsCounter = c_iForumsFrames;
    bool m_bForumsReported = false;
};

extern CMenuBar MenuBar;

// The answers the menu bar needs of the screens above it; filled where they
// meet. Unfilled ones do nothing and answer false.
struct SMenuBarNeighbours {
    bool (*HasCertificate)() = nullptr;
    bool (*IsQuickMenuOpen)() = nullptr;
    bool (*IsSameTeamInBothRecords)() = nullptr;
    void (*ExitPreGame)() = nullptr;
    void (*GoToReplayIntegrityScreen)() = nullptr;
};
extern SMenuBarNeighbours MenuBarNeighbours;
