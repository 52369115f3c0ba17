/*
 * Declares the overlay's single global object together with the layout numbers that Create and
 * Render share, which keeps the panels and the drawn text aligned.
 */
#pragma once
// Overlay 27: the teams entered in a tournament, up to 64 in four columns of
// 16, asked again every 750 frames while shown. OK only closes. Main thread
// only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;

class CTournamentParticipantsOverlay {
public:
    static constexpr float c_fX = 37, c_fY = 135, c_fWidth = 950, c_fHeight = 498;
    // c_iMaxShown must not exceed columns times rows, or Render would index past c_afColumnX.
    static constexpr int32_t c_iColumns = 4, c_iRows = 16, c_iMaxShown = 64;
    static constexpr float c_afColumnX[c_iColumns] = {25, 250, 475, 700};
    // Sixteen rows end at 81 + 364 = 445, just above the OK button at 448.
    static constexpr float c_fRowsY = 81, c_fRowPitch = 22.75f;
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
    void UpdateToolTips() {}
    void UpdateWidgets();
    void Render();

    void SetTournament(uint32_t id, uint32_t period, uint32_t startTime);

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_apColumns[c_iColumns] = {};
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvTextButtonInst* m_pOK = nullptr;
    // Counted down in Process, restarted by Show and after each request.
    int32_t m_iCountdown = c_iRefreshFrames;
    // Kept so that Localise can rebuild the title; m_uID also names the tournament to ask for.
    uint32_t m_uID = 0, m_uPeriod = 0, m_uStartTime = 0;
    // Not freed by this class; empty until Localise, so Render has a valid string from the start.
    const char16_t* m_pszHeading = u"";
    const char16_t* m_pszEmpty = u"";
};

extern CTournamentParticipantsOverlay TournamentParticipantsOverlay;

void InstallTournamentParticipantsOverlay();
