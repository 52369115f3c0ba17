#pragma once
// Large centred messages over an online match: the host ending the game, why
// the link to the game was lost, a team left without players. The watchdogs
// whose outcome it shows run in the match (CCentralMessageWatch); this is
// their drawing, hidden while the game menu is open.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"

struct QvStaticGraphInst;

class CCentralMessageOverlay {
public:
    static constexpr int32_t c_iNumReasons = 14;
    static constexpr uint32_t c_uPanelColour = 0xA0000000, c_uWhite = 0xFFFFFFFF, c_uRed = 0xFFFF0000;
    static constexpr float c_fCentreX = 512.0f, c_fTextSize = 32.0f;
    static constexpr int32_t c_iMaxReasonChars = 127;

    // What a frame's messages depend on.
    struct SInputs {
        bool bHost = false;
        bool bEndGameRequested = false;
        bool bConnected = false;
        int32_t iDisconnectReason = 0;
        int32_t iGameState = 0;
        bool bTeamMatch = false;
        bool bLocalUserInShirt = false;
        bool abTeamEmpty[2] = {};
    };
    struct SFrame {
        bool bPanel = false;
        COverlayLines lines;
    };

    bool Init();
    void Release();
    void Localise();
    // Online mode only, and nothing while the game menu is open.
    void Render();

    // The live match's inputs (the rules' team emptiness included).
    static SInputs Gather();
    SFrame Compose(const SInputs& in) const;
    // The reason's text; a reason outside the table is "none".
    const char16_t* ReasonText(int32_t reason) const;
    const QvStaticGraphInst* Panel() const { return m_pPanel; }

private:
    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_apszReasons[c_iNumReasons] = {};
    const char16_t* m_pszReason = nullptr; // "CMODDR"
    const char16_t* m_pszEndingGame = nullptr; // "CMOTEG"
    const char16_t* m_apszTechnical[2] = {}; // "CMODTD1", "CMODTD2"
    const char16_t* m_apszEmptyTeam[2] = {}; // "CMODTP1", "CMODTP2"
    const char16_t* m_pszReturn = nullptr; // "CMODRBP"
};

extern CCentralMessageOverlay CentralMessageOverlay;

// Fills the overlay's HUD row and the watch's team and pre-game entries.
void InstallCentralMessageOverlay();
