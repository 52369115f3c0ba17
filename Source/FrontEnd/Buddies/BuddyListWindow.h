#pragma once
// The window that slides down over the right of any main screen and lists
// the buddies in three groups (unread messages, online, offline) and the
// ignored players; a click on a buddy opens his chat, a right click the
// buddy quick menu. Independent of the screen and overlay ids: the screen
// manager calls its roles every frame. Main thread only.
#include <cstdint>

#include "Network/Buddies/BuddyList.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvIconTextInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;
struct QvSoundType;

class CBuddyListWindow {
public:
    static constexpr float c_fX = 744, c_fOpenY = 125, c_fClosedY = -297, c_fHiddenY = -375;
    static constexpr float c_fWidth = 258, c_fHeight = 491;
    static constexpr float c_fRowHeight = 19, c_fRowX = 28, c_fRowWidth = 170;
    static constexpr float c_fBandTop = 52, c_fBandBottom = 400;
    static constexpr int32_t c_iVisibleLines = 19;
    static constexpr int32_t c_iBlinkFrames = 30, c_iBlinkHalf = 15;
    // A row outside the band: no hit.
    static constexpr float c_fNoRow = -20;

    enum EGroup : int32_t { eGroup_Messages, eGroup_Online, eGroup_Offline, eGroup_Ignored, eGroup_Count };
    static constexpr uint32_t c_auHeadingCountColours[eGroup_Count] = {0xFF10FFFF, 0xFF10FF10, 0xFFFF3030,
                                                                       0xFFFFFF10};
    static constexpr uint32_t c_auSelectorColours[eGroup_Count] = {0xC010FFFF, 0xC010FF10, 0xC0FF3030, 0xC0FFFF10};

    bool Create();
    void Destroy();
    void FadeIn();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void Open();
    void Close();
    void Hide();
    bool IsOpen() const { return m_bOpen; }

    // The group a buddy row is listed under.
    static EGroup GroupOf(const SBuddy& buddy);
    // A messages row's colour by the blink counter.
    static uint32_t MessageRowColour(bool online, int32_t blink);
    // The rows' place in the band from the window's y and the scroll, stored
    // per row (c_fNoRow outside the band).
    void LayoutRows();
    // The rows recomputed from the kept ids.
    static void ReselectFromIds();

    float Y() const { return m_Transition.m_fY; }
    float RowY(int32_t buddyRow) const { return buddyRow >= 0 && buddyRow < BuddyList_c_iMaxBuddies ? m_afBuddyY[buddyRow] : c_fNoRow; }
    float IgnoreRowY(int32_t row) const { return row >= 0 && row < BuddyList_c_iMaxBuddies ? m_afIgnoreY[row] : c_fNoRow; }
    float HeadingY(int32_t group) const { return m_afHeadingY[group]; }
    int32_t Blink() const { return m_iBlink; }
    bool IsFlashed() const { return m_bFlashed; }
    int32_t GroupCount(int32_t group) const { return m_aiCounts[group]; }
    // Played by the chat view: a buddy's message, the first of a chat.
    QvSoundType* MessageSound() const { return m_pMessageSound; }
    QvSoundType* FirstMessageSound() const { return m_pStartChatSound; }

    QvGUITransition m_Transition;

private:
    bool IsAnyOverlayOpen() const;
    bool IsOtherOverlayOpen() const;
    int32_t SelectedGroup() const;

    QvDialogBoxType* m_pDialogType = nullptr;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphType* m_apWindowTypes[2] = {};
    QvStaticGraphInst* m_pWindowNormal = nullptr;
    QvStaticGraphInst* m_pWindowFlashed = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_apSeparators[3] = {};
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelector = nullptr;
    QvGraphButtonType* m_apArrowTypes[2] = {};
    QvGraphButtonInst* m_pDock = nullptr;
    QvGraphButtonInst* m_pActivate = nullptr;
    QvTextButtonInst* m_pFindBuddy = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvSoundType* m_pStartChatSound = nullptr;
    QvSoundType* m_pMessageSound = nullptr;

    float m_afBuddyY[BuddyList_c_iMaxBuddies] = {};
    float m_afIgnoreY[BuddyList_c_iMaxBuddies] = {};
    float m_afHeadingY[eGroup_Count] = {};
    float m_afEmptyY[eGroup_Count] = {};
    float m_afSeparatorY[3] = {};
    int32_t m_aiCounts[eGroup_Count] = {};
    bool m_bOpen = false;
    bool m_bFlashed = false;
    int32_t m_iBlink = 0;
    int32_t m_iLastHover = -1;

    const char16_t* m_apszHeadings[eGroup_Count] = {};
    const char16_t* m_pszNone = u"";
    const char16_t* m_pszFindTip = nullptr;
    const char16_t* m_pszOpenTip = nullptr;
    const char16_t* m_pszCloseTip = nullptr;
};

extern CBuddyListWindow BuddyListWindow;
