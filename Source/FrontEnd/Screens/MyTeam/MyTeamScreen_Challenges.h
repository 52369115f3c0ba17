#pragma once
// The my team screen's Challenges tab: the team's challenges, pending and
// completed, refreshed every 15 seconds while shown, and the way into a
// challenge's match: created when it is due, found in the game list and
// joined when it exists. Main thread only.
#include <cstdint>

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertDividerInst;
struct QvVertScrollBarInst;
struct SChallengeRecord;

class CMyTeamScreen_Challenges {
public:
    enum EView : int32_t { eView_Pending, eView_Completed, c_iViews };
    static constexpr int32_t c_iMaxListed = 1024, c_iRows = 13;
    static constexpr int32_t c_iRefreshFrames = 750, c_iPressRefreshBelow = 650;
    static constexpr int32_t c_iBlinkPeriod = 51, c_iBlinkShown = 25;
    static constexpr int32_t c_iJoinLookUps = 10, c_iRetryFrames = 50;
    // Joinable from this long before the kick-off to this long after it.
    static constexpr int64_t c_iJoinBefore = 299, c_iJoinAfter = 60;

    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RefreshIfShown();
    bool IsChallengeJoinable(int32_t index) const;
    void JoinChallengeGame();
    void JoinCreatedChallengeGame();
    // The challenge-ready question's Yes: this tab's pending view.
    void ShowPending();
    bool IsShowingPending() const;
    // Leaving the tab: a late game list joins nothing.
    void StopRetries() { m_iRetryCountdown = 0; }

    // The two index lists from the team's challenges, in list order.
    void RebuildLists();
    int32_t Count(int32_t view) const { return view == eView_Pending ? m_iNumPending : m_iNumCompleted; }

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_apColumns[c_iViews] = {};
    QvVertDividerInst* m_apDividers[c_iViews] = {};
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvTextButtonInst* m_apViewButtons[c_iViews] = {};
    QvVertScrollBarInst* m_apScrollBars[c_iViews] = {};
    QvTextButtonInst* m_pJoin = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    int32_t m_iView = eView_Pending;
    int32_t m_aiPending[c_iMaxListed] = {};
    int32_t m_iNumPending = 0;
    int32_t m_aiCompleted[c_iMaxListed] = {};
    int32_t m_iNumCompleted = 0;
    int32_t m_iSelected = -1;
    uint32_t m_uSelectedID = 0;
    int32_t m_iRefreshCountdown = 0;
    int32_t m_iBlink = 0;
    int32_t m_iJoinRetries = 0;
    // Frames until the next look-up of the challenge game (0: none waiting).
    int32_t m_iRetryCountdown = 0;
    int32_t m_iHovered = -1;
    bool m_abViewPressed[c_iViews] = {};
    bool m_bJoinPressed = false;

private:
    void RenderPendingRow(const SChallengeRecord& c, int32_t index, float x, float y, uint32_t colour, int32_t alpha);
    void RenderCompletedRow(const SChallengeRecord& c, float x, float y, uint32_t colour, int32_t alpha);
    void SelectRowsChallenge(int32_t row);
};

extern CMyTeamScreen_Challenges MyTeamScreen_Challenges;
