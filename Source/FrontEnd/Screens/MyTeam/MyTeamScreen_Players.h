#pragma once
// The my team screen's Players tab: the team's members with level, country
// and online state, the selected member's figures beside them, the request
// to sack a member and the way to the buddy menu on one. Main thread only.
#include <cstdint>

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertDividerInst;
struct QvVertScrollBarInst;

class CMyTeamScreen_Players {
public:
    static constexpr int32_t c_iRows = 17;
    static constexpr float c_fRowsX = 20, c_fRowsW = 646, c_fRowsY = 81, c_fRowHeight = 19.65f;
    // The details beside the tab, where the preview stands on the other tabs.
    static constexpr float c_fDetailsX = 744, c_fDetailsY = 42, c_fDetailsW = 290, c_fDetailsH = 438;

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RefreshIfShown();
    void SelectLocalMember();
    // The selected row when it is one of the members, else -1.
    int32_t SelectedMember() const;
    // Neither the manager, nor the user, nor anyone during a game session.
    bool CanSackSelected() const;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvDialogBoxInst* m_pDetails = nullptr;
    QvIconTextInst* m_pDetailsHeading = nullptr;
    QvTextButtonInst* m_pSack = nullptr;
    int32_t m_iSelected = -1;
    int32_t m_iHovered = -1;

private:
    void RightClicked(int32_t row, float x, float y);
    void RenderDetails(int32_t alpha);
};

extern CMyTeamScreen_Players MyTeamScreen_Players;
