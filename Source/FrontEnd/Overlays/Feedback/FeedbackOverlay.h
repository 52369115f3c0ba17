#pragma once
// Overlays 12 (bug report) and 11 (suggestions): one kind, two objects that
// differ only by their texts, picture and the heading they send. Send hands
// the log-in screen's reporter record and the comment to a worker job and
// closes at once; the answer is never waited for. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvEditBoxInst;
struct QvRichEditBoxType;
struct QvRichEditBoxInst;
struct QvTextBoxInst;
struct QvTextButtonInst;

// What tells the two overlays apart.
struct SFeedbackOverlayLook {
    int32_t iOverlay; // the screen manager's overlay id
    const char* szObject; // in the button reports
    int32_t iHeadingIcon;
    int32_t iPicture; // 2 or 3: the player pictorial
    float fPictureW;
    const char16_t* pszHeading;
    const char16_t* pszCancel;
    const char16_t* pszSend;
    const char16_t* pszExplanation;
    const char16_t* pszUserName;
    const char16_t* pszComments;
    const char16_t* pszDoneTitle;
    const char16_t* pszDoneText;
    const char16_t* pszCancelTip;
    const char16_t* pszSendTip;
    const char16_t* pszCommentsTip;
    const char16_t* pszEmailHeading; // sent as it stands
};

class CFeedbackOverlay {
public:
    static constexpr float c_fX = 256.0f, c_fY = 144.0f, c_fWidth = 512.0f, c_fHeight = 480.0f;
    static constexpr int32_t c_iMaxComment = 1000;
    static constexpr float c_fCounterX = 66.0f, c_fCounterY = 148.0f, c_fCounterW = 400.0f, c_fCounterSize = 16.0f;
    static constexpr uint32_t c_uCounterColour = 0xFF40FF40u;

    explicit CFeedbackOverlay(const SFeedbackOverlayLook& look) : m_Look(look) {}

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

    // The comment's length, 0 without a box.
    int32_t CommentLength() const;
    // "UITCR" with the characters left.
    const char16_t* CounterText() const { return m_szCounter; }

    const SFeedbackOverlayLook& m_Look;
    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPicture = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pSend = nullptr;
    QvTextBoxInst* m_pExplanation = nullptr;
    QvEditBoxInst* m_pUserName = nullptr;
    QvRichEditBoxType* m_pCommentsType = nullptr; // this overlay's own
    QvRichEditBoxInst* m_pComments = nullptr;
    const char16_t* m_pszCancelTip = nullptr;
    const char16_t* m_pszSendTip = nullptr;
    const char16_t* m_pszCommentsTip = nullptr;
    char16_t m_szCounter[64] = {};

private:
    bool CreateCommentsType();
    // Formatted only while shown: at creation the shared texts are not
    // loaded yet, and a text that is no format is reported once.
    void UpdateCounter();
};

extern CFeedbackOverlay ReportBugOverlay;
extern CFeedbackOverlay UserFeedbackOverlay;

// Fills both overlays' records in the screen manager's lists.
void InstallFeedbackOverlays();
