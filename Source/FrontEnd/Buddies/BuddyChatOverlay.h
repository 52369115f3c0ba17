#pragma once
// Overlay 13: the private chat with one buddy, on the chat-room view; its
// lines are the buddy's chat session's. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvEditBoxInst;
struct QvVertScrollBarInst;
struct QvSoundType;

class CBuddyChatOverlay {
public:
    static constexpr float c_fX = 115, c_fY = 195, c_fWidth = 601, c_fHeight = 378;
    static constexpr int32_t c_iVisibleLines = 9, c_iWrapWidth = 520, c_iInputUnits = 256;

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

    void ScrollToNewestLines();
    // The chat buddy's session while the overlay is up, -1 none.
    int32_t ShownSession() const;
    // The chat buddy's session, -1 without a valid chat buddy row.
    static int32_t ChatBuddySession();

    int32_t FirstLine() const;
    QvSoundType* Sound() const { return m_pSound; }
    QvEditBoxInst* Input() const { return m_pInput; }

    QvGUITransition m_Transition;

private:
    bool IsShown() const;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_apPanels[3] = {};
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvTextButtonInst* m_pSend = nullptr;
    QvTextButtonInst* m_pClose = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvEditBoxInst* m_pInput = nullptr;
    QvSoundType* m_pSound = nullptr;
    const char16_t* m_pszOffline = u"";
    const char16_t* m_pszNotSeen = u"";
    const char16_t* m_apszTips[3] = {};
};

extern CBuddyChatOverlay BuddyChatOverlay;
