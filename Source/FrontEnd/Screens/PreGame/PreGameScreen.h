#pragma once
// The panel on which the players of an online match gather before kick-off:
// shirts, the game's chat, the line-up, the rules, the connection state, and
// the host's start. It comes up inside the match loop once the game peer's
// frames are synchronised (Enter, from the match driver) and lives until the
// host's EnterFirstHalf starts the match or ExitPreGame leaves the game.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/PreGame/PreGameRules.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvEditBoxInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;

class CPreGameScreen {
public:
    static constexpr float c_fX = 74.0f, c_fY = 137.0f, c_fWidth = 876.0f, c_fHeight = 493.0f;
    static constexpr int32_t c_iSteps = 15;
    static constexpr int32_t c_iSession = 1025;
    static constexpr int32_t c_iChatView = 1;
    static constexpr int32_t c_iVisibleLines = 4;
    static constexpr int32_t c_iInputCapacity = 256; // terminator included
    static constexpr float c_fChatWrapWidth = 556.0f;
    static constexpr int32_t c_iChatCooldownFrames = 25;
    static constexpr int32_t c_iHandshakeFrames = 250;
    static constexpr float c_fPreGameClock = -5400.0f;
    static constexpr float c_fShirtW = 65.0f, c_fShirtH = 54.0f;
    static constexpr float c_afShirtX[2] = {222.0f, 576.0f};
    static constexpr float c_fShirtY = 250.0f, c_fFormationScale = 0.06f;
    static constexpr float c_fPulseStep = 0.13962634f;
    // The participants list, inside the panel, right of the chat.
    static constexpr float c_fParticipantsX = 730.0f, c_fParticipantsY = 346.0f, c_fParticipantsW = 120.0f;
    static constexpr float c_fParticipantRowHeight = 20.0f;
    static constexpr int32_t c_iVisibleRows = 4;
    static constexpr uint8_t c_uHostStatusPreGame = 2;
    static constexpr int32_t c_iChallengeStatusStarted = 3;
    static constexpr int32_t c_iKickedReason = 13;
    static constexpr int32_t c_iMyTeamScreen = 6;

    enum EButton { eButton_Start, eButton_Waiting, eButton_Spectate, eButton_Close, c_iNumButtons };

    bool Create();
    void Destroy();
    void FadeIn();
    void Show() {}
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void Enter();
    void ProcessAutoStart();
    void StartChallengeGame();
    void ResetForNewGame();
    void RenderForReplay();
    bool IsLocalUserInSelectedShirt() const;
    void ExitPreGame();

    // The shirt button of (team, slot) pressed: a request to the host.
    void PressShirt(int32_t team, int32_t slot);
    // The start test (Start pressed, or the host's pending start).
    void RunStartTest();
    // The Close button.
    void PressClose();
    // Enter in the chat input with its text.
    void SubmitChat(const char16_t* text);
    // Hover, selection and the right click's quick menu on the participants.
    void ProcessParticipants();
    // The list and its count are drawn, and take the mouse, only on the host
    // or while connected.
    bool ShowsParticipants() const;
    // Enter pressed this frame in the focused chat input holding text (the
    // breaks' screens share the input).
    bool IsChatLineEntered() const;
    // The host gives every connected user without an outfield slot one:
    // byTeam, the team game's sides, else the side with fewer.
    void AssignShirts(bool byTeam);

    // What the pre-game reads of the match and the game, gathered each pass.
    PreGameRules::SSlots ReadSlots() const;
    PreGameRules::SShirtContext ShirtContext() const;
    bool IsTeamGame() const;
    bool IsChallenge() const;
    bool IsQuickMatch() const;
    // Team names, rules, line-up; with the live parts (status, countdown,
    // warnings) unless drawn for a replay.
    void RenderTexts(bool live);
    // The shirt Types take the kits' current button textures.
    void ApplyShirtTextures();
    bool CanAct() const { return m_Transition.m_fAlpha > 4.0f; }
    bool IsDimmed() const { return m_Transition.m_fAlpha < 129.0f; }

    QvGUITransition m_Transition;
    QvDialogBoxType* m_pPanelType = nullptr;
    QvDialogBoxInst* m_pPanel = nullptr;
    QvTextButtonInst* m_apButtons[c_iNumButtons] = {};
    QvGraphButtonType* m_apShirtTypes[2][2] = {}; // [team][keeper, outfield]
    QvGraphButtonInst* m_apShirts[2][5] = {};
    QvEditBoxInst* m_pChatInput = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvVertScrollBarInst* m_pParticipantsBar = nullptr;
    int32_t m_iHoveredRow = -1;
    QvStaticGraphType* m_pNoticeType = nullptr;
    QvStaticGraphInst* m_pNotice = nullptr;
    QvGUISound m_TickSound;

    // Counters and flags of the match being prepared.
    int32_t m_iStartFrame = 0;
    bool m_bStartNow = false;
    bool m_bDetailsRequested = false;
    bool m_bAllDetailsAcknowledged = false;
    bool m_bMatchEntered = false;
    bool m_bBuildMatches = true;
    int32_t m_iHandshakeCountdown = c_iHandshakeFrames;
    PreGameRules::SPingWatch m_Ping;
    int32_t m_iChatCooldown = 0;
    PreGameRules::SLeavingCountdown m_Leaving;
    float m_fPulsePhase = 0.0f, m_fPulse = 0.0f;
    int32_t m_iBlink = 0;
    int32_t m_iLastCountdownSecond = -1;
    bool m_bButtonsBlocked = false; // a blocking server message is pending

    enum EText {
        eText_Start,
        eText_StartTip,
        eText_Waiting,
        eText_Spectate,
        eText_SpectateTip,
        eText_Close,
        eText_HostCloseTip,
        eText_ClientCloseTip,
        eText_ShirtTip,
        eText_InputTip,
        eText_LeavingNotice,
        eText_StartTitle,
        eText_NoPlayers,
        eText_TooFewHumans,
        eText_ConnectTitle,
        eText_Unconnected,
        eText_PingTitle,
        eText_PingHigh,
        c_iNumTexts
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

extern CPreGameScreen PreGameScreen;
