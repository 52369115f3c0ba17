#pragma once
// The replay integrity screen's one tab: the integrity files of the replay
// folder, a primary selection (the file to play its replay against, the
// first of a comparison) and a secondary one (the second of a comparison),
// the details of the primary's replay, the integrity playback, the
// comparison of two files and their deletion. Exists only while replay
// integrity is on. Main thread only.
#include <cstdint>
#include <string>

#include "FrontEnd/Replay/ReplayFolder.h"
#include "FrontEnd/Replay/ReplayList.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;
struct QvVertDividerInst;
struct QvGUITransition;

class CReplayIntegrityScreen_LocalFiles {
public:
    static constexpr int32_t c_iMaxEntries = ReplayFolder::c_iMaxEntries;
    static constexpr int32_t c_iVisibleRows = ReplayList::c_iVisibleRows;
    static constexpr float c_fListLeft = ReplayList::c_fLeft, c_fListRight = ReplayList::c_fRight;
    static constexpr float c_fListTop = ReplayList::c_fTop, c_fRowHeight = ReplayList::c_fRowHeight;
    static constexpr uint32_t c_uSecondaryColour = 0xFF00FFFF;

    bool Create();
    void Destroy();
    void Show();
    void Localise();
    void Animate(const QvGUITransition& parent);
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render(int32_t alpha);

    void ListFiles();
    void DeleteSelectedFile();
    // The name at the primary selection; null when none.
    const char16_t* PrimaryName() const;
    // The primary's replay is listed (and selected in the replays' list).
    bool HasMatchingReplay() const;
    // The two files' paths, primary first; empty when a selection is missing.
    bool ComparePaths(std::string& first, std::string& second) const;
    void StartIntegrityPlayback();
    void CompareFiles();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
    QvTextButtonInst* m_pUpload = nullptr;
    QvTextButtonInst* m_pDelete = nullptr;
    QvTextButtonInst* m_pReplayFile = nullptr;
    QvTextButtonInst* m_pCompare = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pPrimary = nullptr;
    QvStaticGraphInst* m_pSecondary = nullptr;
    QvDialogBoxInst* m_pDetails = nullptr;
    QvIconTextInst* m_pDetailsHeading = nullptr;
    QvVertDividerInst* m_pDetailsDivider = nullptr;

    SReplayListEntry m_aEntries[c_iMaxEntries];
    int32_t m_iCount = 0;
    int32_t m_iPrimary = -1;
    int32_t m_iSecondary = -1;
    int32_t m_iLastPrimary = -1;
    int32_t m_iHovered = -1;
};

extern CReplayIntegrityScreen_LocalFiles ReplayIntegrityScreen_LocalFiles;
