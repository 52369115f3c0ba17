#pragma once
// The lobby's two game lists, tabs 1 and 2, built from one layout: the
// master server's game list filtered for joining or for watching, the
// selection kept by game id, the join checks, the columns and the legend.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Lobby/GameListLogic.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvIconTextInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;
struct QvProgressBarType;
struct QvProgressBarInst;

class CLobbyGameList {
public:
    static constexpr float c_fWidth = 1040, c_fHeight = 500;
    static constexpr float c_fRowsX = 22, c_fRowsY = 47, c_fRowsW = 976, c_fRowHeight = 19.7222f;
    static constexpr float c_fLegendX = 40, c_fLegendY = 408, c_fLegendW = 224, c_fLegendH = 32;
    static constexpr int32_t c_iDefaultVisibleRows = 18;
    static constexpr int32_t c_iRefreshFrames = 750;
    static constexpr int32_t c_iRefreshGuardFrames = 650;
    static constexpr uint32_t c_auRankingColours[4] = {0xFFB0B0B0, 0xFF60FF60, 0xFFFFE060, 0xFFFF6060};
    static constexpr uint32_t c_uSelectedColour = 0xFF003090;
    static constexpr int32_t c_iRowUnits = 64;

    explicit CLobbyGameList(bool spectate) : m_bSpectate(spectate) {}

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

    void RebuildList();
    void JoinSelectedGame();
    void ScrollToEnd();
    // The row colour of a connection ranking (-1 to 2; others unknown).
    static uint32_t RankingColour(int32_t ranking);
    // The listed row of the selected game id, -1 when it has gone.
    int32_t SelectedRow() const;

    bool IsSpectate() const { return m_bSpectate; }
    int32_t ListedCount() const { return m_iListed; }
    int32_t ListedGame(int32_t row) const { return row >= 0 && row < m_iListed ? m_aiListed[row] : -1; }
    int32_t FirstVisibleRow() const;
    bool CanAct() const;
    bool IsTabSelected() const;

    const bool m_bSpectate;
    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pPanel = nullptr;
    static constexpr int32_t c_iColumnPanels = 5;
    QvStaticGraphInst* m_apColumnPanels[c_iColumnPanels] = {};
    QvStaticGraphInst* m_apSeparators[2] = {};
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    static constexpr int32_t c_iColumns = 8;
    QvStaticTextInst* m_apHeaders[c_iColumns] = {};
    QvTextButtonInst* m_pRefresh = nullptr;
    QvTextButtonInst* m_pJoin = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvProgressBarType* m_pPlayersType = nullptr;
    QvProgressBarInst* m_pPlayersBar = nullptr;
    QvProgressBarType* m_pTimeLeftType = nullptr;
    QvProgressBarInst* m_pTimeLeftBar = nullptr;

    enum EText {
        eText_Title,
        eText_RefreshTip,
        eText_JoinTip,
        eText_WarningTitle,
        eText_Full,
        eText_Practice,
        eText_NoSelection,
        eText_NoGames,
        eText_Beginners,
        eText_LegendTip,
        eText_QuickGame,
        eText_PracticeGame,
        eText_Challenge,
        eText_TeamGame,
        eText_Private,
        eText_Public,
        eText_Minutes,
        eText_Waiting,
        eText_NoGamesRow,
        eText_Legend,
        eText_Good,
        eText_Average,
        eText_Poor,
        eText_Unknown,
        c_iNumTexts
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};

    int32_t m_aiListed[GameListLogic::c_iMaxListed] = {};
    int32_t m_iListed = 0;
    int32_t m_iSelectedGameId = -1;
    int32_t m_iVisibleRows = c_iDefaultVisibleRows;
    int32_t m_iHoveredRow = -1;

    // Right Control + Backspace: distant games in the join list, for the run.
    static bool s_bShowDistantGames;

private:
    void RenderRow(int32_t row, int32_t k, int32_t alpha);
    void RenderLegend(int32_t alpha);
};

extern CLobbyGameList LobbyScreen_CurrentGameList;
extern CLobbyGameList LobbyScreen_SpectateGameList;

// Queues JoiningGame for the selected game as a watcher, with the kept join
// password (the subscription answer and the general dialog call it).
void JoinSelectedGameAsSpectator();
