#pragma once
// The full-width panel an online match shows while this client joins a game
// and until its frame clock is in step with the host's (or while it waits
// for the host to leave a break): both teams, the kind of game, a status
// line and a progress bar. Its Process also drives the handshake's first
// steps: the team details and the rules asked for once each per match, the
// empty slots set by the rules once they came.
// Main thread only.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvProgressBarInst;
struct QvProgressBarType;
struct QvStaticGraphInst;

// What the panel asks of modules built beside it.
struct SConnectionPanelNeighbours {
    ZENTRO_SEAM_TABLE(ConnectionPanelNeighbours);
    // The game peer's in-session flag: its host assigned or the peer list came.
    ZENTRO_SEAM(bool(), IsInSession);
    // PreGameScreen::ExitPreGame.
    ZENTRO_SEAM(void(), ExitPreGame);
    // A team was chosen as the opponent in the team-game overlay.
    ZENTRO_SEAM(bool(), IsOpponentTeamSelected);
};
extern SConnectionPanelNeighbours ConnectionPanelNeighbours;

class CConnectionProgressPanel {
public:
    static constexpr int32_t c_iSamples = 25;
    static constexpr uint32_t c_uBarColour = 0xFF3B7FD7u;

    bool Create();
    void Destroy();
    void Localise();
    void Process();
    void Render();
    // Before the first match of a session.
    void ResetHandshake();
    // The host's whole rules record was taken.
    void NoteGameRulesArrived() { m_bRulesReceived = true; }
    // A snapshot's transfer sets the bar directly (0 to 1).
    void SetProgress(float fraction);

    // The bar's fill while the frame sync is not complete: (samples + 1) / 25.
    static float SyncFill(int32_t samples);
    // The fill as its percentage line ("%.f%%").
    static std::u16string PercentText(float fill);
    // Drawn while the clock is not in step or this client waits on the host.
    static bool IsShown();

    bool m_bTeamDetailsRequested = false;
    bool m_bRulesRequested = false;
    bool m_bRulesReceived = false;
    bool m_bSlotsSet = false;
    float m_fFill = 0.0f;
    const char16_t* m_pszSyncing = nullptr;
    const char16_t* m_pszWaiting = nullptr;
    QvStaticGraphInst* m_apPanels[5] = {};
    QvProgressBarType* m_pBarType = nullptr;
    QvProgressBarInst* m_pBar = nullptr;
};

extern CConnectionProgressPanel ConnectionProgressPanel;

// Fills the in-match overlays' rows of the panel and the match's entries.
void InstallConnectionProgressPanel();
// Online, in the overlays' front-end step: the panel while connecting and the
// lines of a wait on the host.
void RenderConnectionPanelInMatch();
