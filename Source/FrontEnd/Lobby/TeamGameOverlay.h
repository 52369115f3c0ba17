#pragma once
// Overlay 15: a game of the player's team against another found by name.
// Built as the new-game overlay with a team tab in place of General: the
// search, the result list, the generated game name and the length; Create
// Game queues the creation with the chosen opponent and asks for its kit.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Lobby/GameListLogic.h"
#include "FrontEnd/Lobby/GameOverlayParts.h"

struct QvEditBoxInst;
struct QvVertScrollBarInst;

class CTeamGameOverlay_General {
public:
    static constexpr int32_t c_iOpponentUnits = 24;
    static constexpr int32_t c_iVisibleRows = 5;
    static constexpr float c_fListX = 24, c_fListW = 422, c_fListTop = 220, c_fRowHeight = 19;
    static constexpr uint32_t c_uOwnTeamColour = 0xFFA0A0A0, c_uSelectedColour = 0xFF0078D8;

    bool Create();
    void Destroy();
    void Localise();
    void Show();
    void Hide();
    void Process();
    void UpdateToolTips() const;
    void UpdateWidgets(const CGameOverlayFrame& frame);
    void Render(int32_t alpha);
    bool IsComplete() const;

    // The search results as the overlay may read them: the count taken as at
    // most 20, a name terminated within 24 units.
    static int32_t ResultCount();
    static void ResultName(int32_t row, char16_t (&out)[c_iOpponentUnits + 1]);
    // A clicked result row: chosen unless it is out of the results, the own
    // team or already chosen; the game name follows.
    bool ChooseRow(int32_t row);
    void ResetGameName();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvHorizSpinnerInst* m_pDuration = nullptr;
    QvTextButtonInst* m_pSearch = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvEditBoxInst* m_pName = nullptr;
    QvEditBoxInst* m_pOpponent = nullptr;
    QvCheckBoxInst* m_pDedicated = nullptr;
    char16_t m_szGameName[GameListLogic::c_iGameNameUnits] = {};
    const char16_t* m_pszNoResults = nullptr;
    const char16_t* m_apszTips[6] = {};
};

class CTeamGameOverlay {
public:
    static constexpr float c_fX = 256, c_fWidth = 512;
    static constexpr uint32_t c_uListPanelColour = 0xFF0078D8;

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

    void CreateGame();

    CGameOverlayFrame m_Frame;
    QvStaticGraphInst* m_pListPanel = nullptr;
};

extern CTeamGameOverlay TeamGameOverlay;
extern CTeamGameOverlay_General TeamGameOverlay_General;
extern CGameOptionsTab TeamGameOverlay_GameOptions;
