#pragma once
// Main screen 4, the chat server's public rooms. The parent owns the tab
// button and forwards every role to its two views, which slide in and out
// in turn: the room list (Refresh, Find Room, New Room, Join Room, the join
// of the first default room once per log-in) and the joined room (session
// 1024 and view 0 of the chat view, its input box and Close). The screen
// manager switches between them on the chat rooms' answers. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"
#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;
struct QvEditBoxInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;

// What the chat screen asks of the buddy windows above it.
struct SChatScreenNeighbours {
    ZENTRO_SEAM_TABLE(ChatScreenNeighbours);
    // The buddy quick menu: open; opened beside the list for view 0's
    // selected participant.
    ZENTRO_SEAM(bool(), IsQuickMenuOpen);
    ZENTRO_SEAM(void(float x, float y), OpenBuddyQuickMenu);
};
extern SChatScreenNeighbours ChatScreenNeighbours;

class CChatScreen {
public:
    static constexpr float c_fHiddenX = -1020.0f;
    static constexpr float c_fTabX = 20.0f, c_fTabY = 87.0f, c_fTabW = 240.0f;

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

    void SetTabLabel(const char16_t* text);

    QvTextButtonInst* m_pTab = nullptr;
    const char16_t* m_apszTips[2] = {}; // in no room, in a room
};

class CChatScreen_ChatRoomList {
public:
    static constexpr int32_t c_iRefreshFrames = 750;
    static constexpr int32_t c_iAutoJoinFrames = 250;
    static constexpr int32_t c_iDefaultVisibleRows = 18;
    static constexpr int32_t c_iButtons = 4;
    static constexpr float c_fWidth = 760.0f, c_fHeight = 520.0f;
    static constexpr float c_fHeaderY = 52.0f, c_fRowsY = 80.0f, c_fRowHeight = 20.0f;
    static constexpr float c_fRowsX = 16.0f, c_fRowsW = 700.0f;
    static constexpr float c_fKindX = 20.0f, c_fNameX = 120.0f, c_fTopicX = 340.0f, c_fUsersX = 680.0f;
    static constexpr float c_fButtonX = 20.0f, c_fButtonStep = 176.0f, c_fButtonY = 450.0f, c_fButtonW = 160.0f;
    static constexpr uint32_t c_uSelectedColour = 0xFF008000u;
    enum EButton { eButton_Refresh, eButton_FindRoom, eButton_NewRoom, eButton_JoinRoom };
    // What JoinSelectedRoom decided.
    enum EJoin { eJoin_NoRooms, eJoin_NoSelection, eJoin_Full, eJoin_Private, eJoin_Join, eJoin_SessionInUse };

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
    EJoin JoinSelectedRoom();
    // The join once per log-in: cleared and counting down again.
    void RearmAutoJoin();
    void ScrollToLastRoom();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pPanel = nullptr;
    QvStaticTextInst* m_apHeaders[4] = {};
    QvTextButtonInst* m_apButtons[c_iButtons] = {};
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    int32_t m_iVisibleRows = c_iDefaultVisibleRows;
    int32_t m_iHoveredRow = -1;
    int32_t m_iRefreshCountdown = 0;
    bool m_bAutoJoinDone = false;
    int32_t m_iAutoJoinCountdown = c_iAutoJoinFrames;

    enum EText {
        eText_Title,
        eText_Private,
        eText_Public,
        eText_NoRooms,
        eText_WarningTitle,
        eText_WarnNoRooms,
        eText_WarnNoSelection,
        eText_WarnFull,
        eText_TipRefresh,
        eText_TipFind,
        eText_TipNew,
        eText_TipJoin,
        c_iNumTexts
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

class CChatScreen_ChatRoom {
public:
    static constexpr int32_t c_iDefaultVisibleRows = 18;
    static constexpr int32_t c_iInputUnits = 256;
    static constexpr int32_t c_iCooldownFrames = 50;
    static constexpr int32_t c_iWrapWidth = 700;
    static constexpr float c_fWidth = 1000.0f, c_fHeight = 520.0f;
    static constexpr float c_fLinesX = 28.0f, c_fLinesY = 47.0f, c_fLineHeight = 19.7222f;
    static constexpr float c_fParticipantsX = 780.0f, c_fParticipantsW = 180.0f, c_fParticipantRowHeight = 19.7222f;
    static constexpr float c_fScrollSplitX = 752.0f;
    static constexpr uint32_t c_uParticipantColour = 0xFF00FFC0u;
    static constexpr uint32_t c_uSelectedColour = 0xFFFFFFFFu;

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
    // Session 1024's newest lines in view.
    void ScrollLinesToEnd(int32_t lines);

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_apPanels[2] = {};
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvStaticTextInst* m_pMembersLabel = nullptr;
    QvTextButtonInst* m_pClose = nullptr;
    QvVertScrollBarInst* m_pLinesBar = nullptr;
    QvVertScrollBarInst* m_pParticipantsBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvEditBoxInst* m_pInput = nullptr;
    int32_t m_iVisibleRows = c_iDefaultVisibleRows;
    int32_t m_iHoveredRow = -1;
    int32_t m_iCooldown = 0;

    enum EText { eText_Title, eText_RoomName, eText_Topic, eText_TipInput, eText_TipClose, c_iNumTexts };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

extern CChatScreen ChatScreen;
extern CChatScreen_ChatRoomList ChatScreen_ChatRoomList;
extern CChatScreen_ChatRoom ChatScreen_ChatRoom;

// Fills the three records and the chat screen's entries of the others' tables.
void InstallChatScreens();
