#pragma once
// Overlay 14: a custom game hosted by the player. General (name, password,
// length, players, private, dedicated server) and Game Options (bots and
// their level, power-ups); Create Game fills the rules, names and kits the
// two sides and queues the creation. Main thread only.
#include <cstdint>

#include "FrontEnd/Lobby/GameOverlayParts.h"

struct QvEditBoxInst;

class CNewGameOverlay_General {
public:
    static constexpr int32_t c_iNameUnits = 32, c_iPasswordUnits = 16;

    bool Create();
    void Destroy();
    void Localise();
    void Relayout();
    void Show();
    void Hide(bool wasOpen);
    void UpdateToolTips() const;
    void UpdateWidgets(const CGameOverlayFrame& frame);
    void Render(int32_t alpha);
    // The name is given and, for a private game, the password.
    bool IsComplete() const;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvHorizSpinnerInst* m_pDuration = nullptr;
    QvHorizSpinnerInst* m_pPlayers = nullptr;
    QvCheckBoxInst* m_pPrivate = nullptr;
    QvCheckBoxInst* m_pDedicated = nullptr;
    QvEditBoxInst* m_pName = nullptr;
    QvEditBoxInst* m_pPassword = nullptr;
    int32_t m_iMaxPlayers = 8;
    int32_t m_iDurationType = 1;
    bool m_bPasswordWasEnabled = false;
    const char16_t* m_apszTips[8] = {};
};

class CNewGameOverlay {
public:
    static constexpr float c_fX = 256, c_fWidth = 500;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void CreateGame();

    CGameOverlayFrame m_Frame;
    bool m_bOpen = false;
};

extern CNewGameOverlay NewGameOverlay;
extern CNewGameOverlay_General NewGameOverlay_General;
extern CGameOptionsTab NewGameOverlay_GameOptions;
