#pragma once
// Main screen 7: the master server's tournaments on three tabs, the open and
// running ones (joined and left here), the completed ones and a trophy room
// of winners by size. All three show the one list the online services hold,
// so each tab switch and every 750 frames asks for the list its tab needs.
// Selections are kept by tournament id and survive refreshes. Main thread
// only.
#include <cstdint>
#include <string>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "Network/Tournaments/TournamentFields.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvCheckBoxInst;
struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertDividerInst;
struct QvVertScrollBarInst;

// What the tabs' rules read of the list and the player.
namespace TournamentRules {
enum class EOpen { Participants, Details, Nothing };
// Current tab: the participants of a pending or small one, the details of a
// started one; an unknown state with four or more teams opens nothing.
EOpen OpenOnCurrent(const STournamentFields& t);
bool CanJoin(const STournamentFields& t, int32_t teamId);
bool CanLeave(const STournamentFields& t, int32_t teamId);
// Completed and trophy room: the Details button needs four teams.
bool CompletedDetailsEnabled(const STournamentFields& t);
} // namespace TournamentRules

// The Current and Completed tabs: fifteen rows of the list, the selection
// by id.
class CTournamentList {
public:
    static constexpr int32_t c_iRows = 15;
    static constexpr float c_fX = 28, c_fY = 43, c_fWidth = 973, c_fHeight = 438;
    static constexpr float c_fRowsX = 20, c_fRowsTo = 929, c_fRowsY = 81, c_fRowHeight = 20.2f;
    static constexpr uint32_t c_uEntered = 0xFF40FFFF, c_uNormal = 0xFFFFFFFF, c_uSelected = 0xFF008000,
                              c_uSelectedEntered = 0xFF008080, c_uGrey = 0xFFA0A0A0;

    explicit CTournamentList(bool current) : m_bCurrent(current) {}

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

    // The row of the kept id in the list, -1 when it is not there.
    int32_t SelectedRow() const { return m_iSelectedRow; }
    void Select(uint32_t id);
    void FindSelection();
    // The colour of a row's texts.
    static uint32_t RowColour(bool entered, bool selected);
    // Payouts, Details and (Current) Leave and Join, by their rules.
    void OpenSelected();
    void ShowPayouts();
    void JoinSelectedTournament();

    const bool m_bCurrent;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_apColumns[4] = {};
    QvVertDividerInst* m_pDivider = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvTextButtonInst* m_pLeave = nullptr;
    QvTextButtonInst* m_pJoin = nullptr;
    const char16_t* m_pszEmpty = u"";
    const char16_t* m_pszLeaveTip = u"";
    const char16_t* m_pszJoinTip = u"";
    std::u16string m_strRowTip;

    bool m_bHasSelection = false;
    uint32_t m_uSelectedID = 0;
    int32_t m_iSelectedRow = -1;
    int32_t m_iHoveredRow = -1;

private:
    const char* Name() const;
    void RenderRow(int32_t row, int32_t k, int32_t alpha);
};

// Winners by tier, thirteen at most each, three tiers a page.
class CTournamentsScreen_TrophyRoom {
public:
    static constexpr int32_t c_iTiers = 3, c_iMaxWinners = 13;
    static constexpr float c_afPanelX[c_iTiers] = {17, 332, 647};
    static constexpr float c_fPanelY = 90, c_fPanelW = 310, c_fPanelH = 300;
    static constexpr float c_fRowsFrom = 103, c_fRowsTo = 306, c_fRowsY = 119, c_fRowHeight = 20, c_fCellW = 178;
    static constexpr float c_fTrophyW = 135, c_fTrophyH = 180;
    static constexpr float c_afTrophyY[c_iTiers] = {8, 16, 23};
    enum EPage { ePage_Daily, ePage_Weekly };

    bool Create();
    void Destroy();
    void Show();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The page's three lists from the tournament list.
    void RebuildTiers();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_apPanels[c_iTiers] = {};
    QvStaticGraphInst* m_apSeparators[c_iTiers] = {};
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvTextButtonInst* m_apPages[2] = {};
    const char16_t* m_apszPageTips[2] = {};
    std::u16string m_astrTierTitles[c_iTiers];
    int32_t m_iPage = ePage_Daily;
    int32_t m_aaiWinners[c_iTiers][c_iMaxWinners] = {};
    int32_t m_aiCounts[c_iTiers] = {};
    int32_t m_iHoveredTier = -1, m_iHoveredRow = -1;
    STabButtonPresses m_Presses;
};

class CTournamentsScreen {
public:
    enum ETab : int32_t { eTab_Current, eTab_Completed, eTab_TrophyRoom, c_iNumTabs };
    enum EButton : int32_t { eButton_Payouts, eButton_Details, c_iNumButtons };
    static constexpr float c_fWidth = 1030, c_fHeight = 498;
    static constexpr int32_t c_iRefreshFrames = 750;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // Queues the current list when the screen is up on its Current tab.
    void RefreshCurrentTournamentsIfShown();
    // The team of the player's own team record, -1 without one.
    static int32_t LocalTeamID();
    bool IsOnScreen() const;
    bool CanAct() const;
    int32_t Alpha() const;
    // Input reaches the dialogs: the screen current, no overlay, no modal
    // message, the buddy list closed.
    bool IsDialogActive() const;
    bool IsMyTournamentsOnly() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_apTabs[c_iNumTabs] = {};
    QvTextButtonInst* m_apButtons[c_iNumButtons] = {};
    QvCheckBoxInst* m_pMyOnly = nullptr;
    int32_t m_iTab = eTab_Current;
    int32_t m_iCountdown = c_iRefreshFrames;
    bool m_bLastChecked = false;
    bool m_abButtonPressed[c_iNumButtons] = {};
    STabButtonPresses m_Presses;

    enum EText : int32_t {
        eText_TabTip0,
        eText_TabTip1,
        eText_TabTip2,
        eText_PayoutsTip,
        eText_DetailsTip,
        eText_MyOnlyTip,
        eText_Minutes,
        eText_Unknown,
        eText_None,
        c_iNumTexts
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
    const char16_t* m_apszHeadings[9] = {};
    const char16_t* m_apszStatus[7] = {};
    const char16_t* m_apszPeriods[3] = {};
};

extern CTournamentsScreen TournamentsScreen;
extern CTournamentList TournamentsScreen_CurrentTournaments;
extern CTournamentList TournamentsScreen_CompletedTournaments;
extern CTournamentsScreen_TrophyRoom TournamentsScreen_TrophyRoom;

// Fills the screen's record and the entries the online services call.
void InstallTournamentsScreens();
