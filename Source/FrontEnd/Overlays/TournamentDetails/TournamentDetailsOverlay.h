#pragma once
// Overlay 28: a tournament's knock-out bracket, zoomed and dragged, with the
// trophy of its tier and its winner, asked again every 750 frames while
// shown. A refresh keeps the pan and zoom; Show and Reset set them back.
// Main thread only.
#include <cstdint>
#include <string>

#include "FrontEnd/Overlays/TournamentDetails/TournamentBracket.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvSpriteType;
struct QvLine2DType;

class CTournamentDetailsOverlay {
public:
    static constexpr float c_fX = 37, c_fY = 135, c_fWidth = 950, c_fHeight = 498;
    static constexpr int32_t c_iRefreshFrames = 750;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The bracket and title from the online services' details.
    void Refresh();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_pReset = nullptr;
    QvTextButtonInst* m_pClose = nullptr;
    QvGraphButtonType* m_apZoomTypes[2] = {};
    QvGraphButtonInst* m_apZoom[2] = {}; // in, out
    QvSpriteType* m_pBackground = nullptr;
    QvSpriteType* m_pPanel = nullptr;
    QvLine2DType* m_pBorder = nullptr;
    QvLine2DType* m_pConnections = nullptr;
    int32_t m_iCountdown = c_iRefreshFrames;
    TournamentBracket::SBracket m_Bracket;
    TournamentBracket::SView m_View;
    uint32_t m_uID = 0;
    int32_t m_iTier = 5;
    char16_t m_szWinner[24] = {};
    std::u16string m_astrTitles[TournamentBracket::c_iMaxRounds];
    const char16_t* m_pszResetTip = u"";
    const char16_t* m_pszCloseTip = u"";
};

extern CTournamentDetailsOverlay TournamentDetailsOverlay;

void InstallTournamentDetailsOverlay();
