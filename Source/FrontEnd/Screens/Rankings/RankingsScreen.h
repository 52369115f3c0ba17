#pragma once
// Main screen 8: the master server's player and team leaderboards twelve
// rows at a time on two tabs, with a details panel for the selected row.
// The screen ranks nothing itself: it queues the leaderboard operations and
// their results write the totals, the rows, the selection and the page into
// the tabs. The current tab survives leaving the screen. Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/Rankings/RankingRows.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextButtonInst;

// What the screen asks of the windows above it.
struct SRankingsScreenNeighbours {
    ZENTRO_SEAM_TABLE(RankingsScreenNeighbours);
    // The buddy quick menu for the chat-room view's selected user (view 0's
    // entry 0), at the place: the rankings player menu (its level entry only
    // for the all-time board) or the rankings team menu.
    ZENTRO_SEAM(void(float x, float y, bool allTime), OpenRankingsPlayerMenu);
    ZENTRO_SEAM(void(float x, float y), OpenRankingsTeamMenu);
    // The player levels overlay shows this level.
    ZENTRO_SEAM(void(int32_t rankType, int32_t step), SetPlayerLevelsOverlayLevel);
};
extern SRankingsScreenNeighbours RankingsScreenNeighbours;

// What both boards share: the list, its pages and selection, the details
// panel's dialog. The rows are the board's own.
class CRankingsBoard {
public:
    static constexpr int32_t c_iRows = RankingRows::c_iPageRows;
    static constexpr float c_fWidth = 690, c_fHeight = 438;
    static constexpr float c_fRowsX = 21, c_fRowsTo = 671, c_fRowsY = 119, c_fRowHeight = 20;
    static constexpr float c_fDetailsX = 744, c_fDetailsY = 119, c_fDetailsW = 290, c_fDetailsH = 340;
    static constexpr int32_t c_iDetailsCountdown = 30;
    static constexpr int32_t c_iMaxLabels = 11;
    enum EPage { ePage_First, ePage_Previous, ePage_Next, ePage_Last, c_iNumPages };

    explicit CRankingsBoard(bool team) : m_bTeam(team) {}
    virtual ~CRankingsBoard() = default;

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Relayout() {}
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The row's leaderboard position, -1 outside the filled rows.
    virtual int32_t Position(int32_t row) const = 0;
    // The filled row at the selected position, -1 none.
    int32_t SelectedRow() const;
    bool IsActive() const;

    const bool m_bTeam;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_apPictorials[2] = {};
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_apSeparators[2] = {};
    QvTextButtonInst* m_apPeriods[4] = {};
    QvTextButtonInst* m_apPages[c_iNumPages] = {};
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvDialogBoxInst* m_pDetails = nullptr;
    QvIconTextInst* m_pDetailsTitle = nullptr;
    QvStaticTextInst* m_apHeaders[4] = {};
    QvStaticTextInst* m_apLabels[c_iMaxLabels] = {};

    int32_t m_iTotal = 0;
    int32_t m_iFilled = 0;
    int32_t m_iSelected = -1;
    int32_t m_iFirstRequested = 0;
    int32_t m_iLastRequested = 0;
    int32_t m_iPage = 0;
    int32_t m_iLastPage = 0;
    int32_t m_iHovered = -1;
    const char16_t* m_pszNone = u"";
    const char16_t* m_apszPeriodTips[4] = {};

protected:
    virtual int32_t NumPeriods() const = 0;
    virtual int32_t NumLabels() const = 0;
    virtual const char16_t* const* Keys() const = 0; // headers, labels, details title, button labels
    virtual void PeriodPressed(int32_t period) = 0;
    virtual int32_t CurrentPeriodButton() const = 0;
    virtual void QueuePage(int32_t first, int32_t last) = 0;
    virtual void SelectionMoved() {}
    virtual void RightClicked(int32_t row, float x, float y) = 0;
    virtual void RenderRow(int32_t row, float x, float y, bool selected, int32_t alpha) = 0;
    virtual bool HasDetails() const = 0;
    virtual void RenderDetails(float x, float y, int32_t alpha) = 0;
    virtual void Step() {}

    // The place of the details panel's value line (0 to 10).
    static float DetailsLineY(int32_t line);
    static constexpr float c_fValueX = 132, c_fValueW = 150;

private:
    void RequestPage();
    bool m_abPagePressed[c_iNumPages] = {};
    bool m_abPeriodPressed[4] = {};
    STabButtonPresses m_PeriodPresses;
};

class CRankingsScreen_PlayerRanks : public CRankingsBoard {
public:
    enum EPeriod { ePeriod_Week, ePeriod_Month, ePeriod_Year, ePeriod_AllTime, c_iNumPeriods };
    CRankingsScreen_PlayerRanks() : CRankingsBoard(false) {}

    int32_t Position(int32_t row) const override;
    void SetRows();
    static void ResetRow(RankingRows::SPlayerRankRow& row) { RankingRows::ResetRow(row); }
    int32_t SelectedPeriod() const { return m_iPeriod; }
    void ResetForShow();

    RankingRows::SPlayerRankRow m_aRows[c_iRows] = {};
    int32_t m_iPeriod = ePeriod_Week;
    int32_t m_iLastDetailsPlayer = -1;
    int32_t m_iDetailsCountdown = c_iDetailsCountdown;

protected:
    int32_t NumPeriods() const override { return c_iNumPeriods; }
    int32_t NumLabels() const override { return 9; }
    const char16_t* const* Keys() const override;
    void PeriodPressed(int32_t period) override;
    int32_t CurrentPeriodButton() const override { return m_iPeriod; }
    void QueuePage(int32_t first, int32_t last) override;
    void SelectionMoved() override { m_iDetailsCountdown = c_iDetailsCountdown; }
    void RightClicked(int32_t row, float x, float y) override;
    void RenderRow(int32_t row, float x, float y, bool selected, int32_t alpha) override;
    bool HasDetails() const override { return m_iTotal >= 1; }
    void RenderDetails(float x, float y, int32_t alpha) override;
    void Step() override;
};

class CRankingsScreen_TeamRanks : public CRankingsBoard {
public:
    CRankingsScreen_TeamRanks() : CRankingsBoard(true) {}

    int32_t Position(int32_t row) const override;
    void SetRows();
    static void ResetRow(RankingRows::STeamRankRow& row) { RankingRows::ResetRow(row); }
    void ResetForShow();
    // The shared tip over the ELO column while the team board is current.
    void UpdateEloToolTip();

    RankingRows::STeamRankRow m_aRows[c_iRows] = {};
    const char16_t* m_pszEloTip = u"";

protected:
    int32_t NumPeriods() const override { return 1; }
    int32_t NumLabels() const override { return 11; }
    const char16_t* const* Keys() const override;
    void PeriodPressed(int32_t period) override;
    int32_t CurrentPeriodButton() const override { return 0; }
    void QueuePage(int32_t first, int32_t last) override;
    void RightClicked(int32_t row, float x, float y) override;
    void RenderRow(int32_t row, float x, float y, bool selected, int32_t alpha) override;
    bool HasDetails() const override { return true; }
    void RenderDetails(float x, float y, int32_t alpha) override;
};

class CRankingsScreen {
public:
    enum ETab : int32_t { eTab_Players, eTab_Teams, c_iNumTabs };
    static constexpr float c_fWidth = 736.0f, c_fHeight = 498.0f;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    bool IsOnScreen() const;
    bool CanAct() const;
    int32_t Alpha() const;
    // The screen is current, no overlay open and no modal message up.
    bool IsDialogActive() const;
    CRankingsBoard& CurrentBoard();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_apTabButtons[c_iNumTabs] = {};
    const char16_t* m_apszTabTips[c_iNumTabs] = {};
    int32_t m_iTab = eTab_Players;
    STabButtonPresses m_Presses;
};

extern CRankingsScreen RankingsScreen;
extern CRankingsScreen_PlayerRanks RankingsScreen_PlayerRanks;
extern CRankingsScreen_TeamRanks RankingsScreen_TeamRanks;

// Fills the screen's record and the queue's rankings entries.
void InstallRankingsScreens();
