#pragma once
// The game replays screen's one tab: the replay files of the user's replay
// folder, newest first, the header of the selected one, its deletion, and
// the playback of the loaded replay as a match nested in the front end. Only
// the selected file is ever read, through the replay's checked reader; the
// replay integrity screen shares the list and the start. Main thread only.
#include <cstdint>

#include "FrontEnd/Replay/ReplayFolder.h"
#include "FrontEnd/Replay/ReplayList.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;
struct QvVertDividerInst;
struct QvGUITransition;

class CGameReplaysScreen_LocalGames {
public:
    static constexpr int32_t c_iMaxEntries = ReplayFolder::c_iMaxEntries;
    static constexpr int32_t c_iVisibleRows = ReplayList::c_iVisibleRows;
    static constexpr float c_fListLeft = ReplayList::c_fLeft, c_fListRight = ReplayList::c_fRight;
    static constexpr float c_fListTop = ReplayList::c_fTop, c_fRowHeight = ReplayList::c_fRowHeight;
    static constexpr float c_fOffsetX = 28, c_fOffsetY = 43; // from the parent's place
    static constexpr float c_fWidth = 690, c_fHeight = 438;
    static constexpr float c_fDetailsX = 744, c_fDetailsY = 144; // from the parent's place
    static constexpr float c_fDetailsW = 290, c_fDetailsH = 336;
    static constexpr int32_t c_iShownNameUnits = 16; // a stored player name, terminator included
    static constexpr uint32_t c_uSelectedColour = 0xFF008000;

    bool Create();
    void Destroy();
    void Show();
    void Localise();
    void Animate(const QvGUITransition& parent);
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render(int32_t alpha);

    void RefreshList();
    bool CheckReplayVersion();
    void StartReplay(bool skipAllowance, bool createIntegrityFile);
    void DeleteSelectedReplay();
    void SelectReplayByName(const char16_t* name);
    // The first entry of that name, -1 when none.
    int32_t FindReplay(const char16_t* name) const;
    // The selected entry read whole (not only its version word).
    bool IsLoadedReplayPlayable() const { return m_bLoadedWhole; }
    // The selected entry was read and refused for another reason than its
    // version: Replay and the integrity starts stay disabled.
    bool IsSelectedUnplayable() const;
    // Reads the selected entry now when it is not the one loaded.
    void LoadSelectedReplay();
    // The Replay button's action: the version, the pending code, the check.
    void RequestReplay();
    bool IsIntegrityButtonShown() const { return m_pCreateIntegrity != nullptr; }

    // Runs the match nested in the front end (UserInterface::EnterGame);
    // tests put a recorder in.
    static inline void (*s_pfnEnterGame)() = nullptr;
    static void EnterGame();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
    QvTextButtonInst* m_pUpload = nullptr;
    QvTextButtonInst* m_pDelete = nullptr;
    QvTextButtonInst* m_pReplay = nullptr;
    QvTextButtonInst* m_pCreateIntegrity = nullptr; // only with replay integrity
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvDialogBoxInst* m_pDetails = nullptr;
    QvIconTextInst* m_pDetailsHeading = nullptr;

    SReplayListEntry m_aEntries[c_iMaxEntries];
    int32_t m_iCount = 0;
    int32_t m_iSelected = -1;
    int32_t m_iLoaded = -1;
    int32_t m_iHovered = -1;
    bool m_bLoadedWhole = false;

    enum EText {
        eTextDetailsTitle,
        eTextUploadTip,
        eTextDeleteTip,
        eTextReplayTip,
        eTextVersion,
        eTextStart,
        eTextEnd,
        eTextDuration,
        eTextHome2,
        eTextAway2 = eTextHome2 + 4,
        c_iNumTexts = eTextAway2 + 4
    };
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

extern CGameReplaysScreen_LocalGames GameReplaysScreen_LocalGames;

// The loaded replay's header at x, y: the version always, the rest only when
// it was read whole at the current version. Labels in the order version,
// start, end, duration, home 2 to 5, away 2 to 5, right-justified before
// their values.
void RenderLoadedReplayDetails(float x, float y, const char16_t* const* labels, int32_t alpha);
