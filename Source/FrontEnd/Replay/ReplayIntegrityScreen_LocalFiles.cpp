/*
 * Runs a tab that lists integrity files, plays a replay against one of them, compares two and
 * deletes them. Process turns clicks into the primary and secondary rows and acts on the buttons,
 * using the enabled flags that UpdateWidgets set in an earlier call. The replay that belongs to
 * the primary lives in the shared GameReplaysScreen_LocalGames: when the primary changes, Process
 * selects the replay of the same name there and loads it. Playback and the details panel therefore
 * depend on the two selections agreeing, which HasMatchingReplay tests. Selections are row numbers
 * into m_aEntries, so a new listing makes the old ones meaningless.
 */
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"
#include "FrontEnd/Replay/ReplayList.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/Message/MessageWindow.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CReplayIntegrityScreen_LocalFiles ReplayIntegrityScreen_LocalFiles;

namespace {

using CLF = CReplayIntegrityScreen_LocalFiles;
// Offsets and sizes come from the local games tab, so this tab and its details panel sit and
// measure as they do there; a change made there moves this tab too.
constexpr float c_fOffsetX = CGameReplaysScreen_LocalGames::c_fOffsetX;
constexpr float c_fOffsetY = CGameReplaysScreen_LocalGames::c_fOffsetY;
constexpr float c_fDetailsX = CGameReplaysScreen_LocalGames::c_fDetailsX;
constexpr float c_fDetailsY = CGameReplaysScreen_LocalGames::c_fDetailsY;
// Where Create puts the three parts of the list's divider; the first and last agree with the
// list's left and right edges, 20 and 646.
constexpr float c_afColumns[3] = {20, 70, 646};
constexpr int32_t c_iGamesPlayedIcon = 85;
const char16_t* const c_aszDetailLabels[] = {u"File Version:", u"Start Time:", u"End Time:", u"Duration:",
                                             u"Home 2:",       u"Home 3:",     u"Home 4:",   u"Home 5:",
                                             u"Away 2:",       u"Away 3:",     u"Away 4:",   u"Away 5:"};

// Takes the pointer by reference so that it ends up null. Destroy can then run after a
// half-finished Create or twice, and the m_pDialog tests in Process, UpdateWidgets and Render see
// that nothing is built.
template <class T>
void ReleaseInst(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Tests each level down to the text, so Localise does nothing for a button that was not created.
void SetLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text);
}

// The one test for a usable row: -1, the value for no selection, is out, and so is every row of an
// empty list, as no index is below a count of 0.
bool IsIn(int32_t index, int32_t count) { return index >= 0 && index < count; }

} // namespace

// Builds both dialogs at the hidden place, from which Animate later moves them with the parent.
// The chain stops at the first widget that fails; those already made stay in their members until
// Destroy releases them.
bool CReplayIntegrityScreen_LocalFiles::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(
            m_pDialog, ScreenContract::c_fHiddenX + c_fOffsetX, ScreenContract::c_fScreenY + c_fOffsetY,
            CGameReplaysScreen_LocalGames::c_fWidth, CGameReplaysScreen_LocalGames::c_fHeight, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    const bool ok =
        f.CreateScenePictorial(d, 17, 52, 632, 333, m_pScene) && f.CreateGreenPanel(d, 17, 52, 632, 333, m_pPanel) &&
        f.CreateColumnPanel(d, 20, 55, 627, 24, m_pColumns) && f.CreateVertDivider(d, 55, 385, m_pDivider, 3) &&
        f.CreateSeparator(d, 20, 80, 627, 1, m_pSeparator) && f.CreateFaintSelector(d, m_pHover) &&
        f.CreateSelector(d, m_pPrimary) && f.CreateSelector(d, m_pSecondary) &&
        f.CreateGreenRoundedTextButton(d, 24, 390, 156, 0, m_pUpload) &&
        f.CreateGreenRoundedTextButton(d, 184, 390, 156, 0, m_pDelete) &&
        f.CreateGreenRoundedTextButton(d, 344, 390, 156, 0, m_pReplayFile) &&
        f.CreateGreenRoundedTextButton(d, 504, 390, 156, 0, m_pCompare) &&
        f.CreateGreenVertScrollBar(d, 648, 81, 32, 306, m_pScrollBar) &&
        f.CreateDarkBlueTransparentDialogBox(
            m_pDetails, ScreenContract::c_fHiddenX + c_fDetailsX, ScreenContract::c_fScreenY + c_fDetailsY,
            CGameReplaysScreen_LocalGames::c_fDetailsW, CGameReplaysScreen_LocalGames::c_fDetailsH, c_iGamesPlayedIcon,
            &m_pDetailsHeading) &&
        f.CreateVertDivider(m_pDetails, 45, 320, m_pDetailsDivider, 3);
    if (!ok) return false;
    // Bounded by the control count as well as by the three positions, so a divider with fewer
    // parts is not written past its end.
    for (int32_t i = 0; i < 3 && i < m_pDivider->m_iControlCount; ++i) m_pDivider->m_pControls[i].m_fX = c_afColumns[i];
    const float detailColumns[3] = {10, 145, 280};
    for (int32_t i = 0; i < 3 && i < m_pDetailsDivider->m_iControlCount; ++i)
        m_pDetailsDivider->m_pControls[i].m_fX = detailColumns[i];
    // Both selection bars come from the same factory call, so the secondary gets its own colour
    // here to be told apart from the primary.
    m_pSecondary->m_uColour = c_uSecondaryColour;
    m_pReplayFile->m_iHotKey1 = 13;
    return true;
}

// Releases the widgets first and the two dialogs that carry them last.
void CReplayIntegrityScreen_LocalFiles::Destroy() {
    for (QvTextButtonInst** b : {&m_pUpload, &m_pDelete, &m_pReplayFile, &m_pCompare}) ReleaseInst(*b);
    for (QvStaticGraphInst** g :
         {&m_pScene, &m_pPanel, &m_pColumns, &m_pSeparator, &m_pHover, &m_pPrimary, &m_pSecondary})
        ReleaseInst(*g);
    ReleaseInst(m_pDivider);
    ReleaseInst(m_pDetailsDivider);
    ReleaseInst(m_pScrollBar);
    ReleaseInst(m_pDetailsHeading);
    ReleaseInst(m_pDetails);
    ReleaseInst(m_pDialog);
}

// Starts the tab with nothing selected. The replays' list is refreshed as well, because a file
// finds its replay in it by name. Its m_iSelected is cleared by hand: with m_iPrimary and
// m_iLastPrimary both -1, Process sees no change and would leave an old selection standing.
void CReplayIntegrityScreen_LocalFiles::Show() {
    UserInterface.m_iHoveredRow = -1;
    m_iHovered = -1;
    m_iPrimary = m_iSecondary = m_iLastPrimary = -1;
    GameReplaysScreen_LocalGames.RefreshList();
    GameReplaysScreen_LocalGames.m_iSelected = -1;
    ListFiles();
}

// Reads the folder again and scrolls to the top. Rows may then hold other files, so a caller has
// to drop m_iPrimary and m_iSecondary, as Show and DeleteSelectedFile both do.
void CReplayIntegrityScreen_LocalFiles::ListFiles() {
    m_iCount = ReplayFolder::List(ReplayFolder::ClientFolder(), ReplayFolder::c_szIntegrityExtension, m_aEntries,
                                  c_iMaxEntries);
    ReplayList::ResetScroll(m_pScrollBar, m_iCount);
}

void CReplayIntegrityScreen_LocalFiles::Localise() {
    if (m_pDetailsHeading && m_pDetailsHeading->m_pText) m_pDetailsHeading->m_pText->SetText(u"FILE DETAILS");
    SetLabel(m_pUpload, u"Upload File");
    SetLabel(m_pDelete, u"Delete File");
    SetLabel(m_pReplayFile, u"Replay File");
    SetLabel(m_pCompare, u"Compare Files");
}

void CReplayIntegrityScreen_LocalFiles::Animate(const QvGUITransition& parent) {
    // The clamp comes before the conversion, as a float outside the integer's range has no defined
    // result. The alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
    const uint32_t colour = (uint32_t(std::clamp(parent.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
    if (m_pDialog) {
        // The two dialogs are placed separately, each at its own offset from the parent's sliding
        // position, so they move and fade together.
        m_pDialog->m_Position = {parent.m_fX + c_fOffsetX, parent.m_fY + c_fOffsetY};
        m_pDialog->BaseCol = colour;
    }
    if (m_pDetails) {
        m_pDetails->m_Position = {parent.m_fX + c_fDetailsX, parent.m_fY + c_fDetailsY};
        m_pDetails->BaseCol = colour;
    }
}

// The pointer leads into m_aEntries, so its text lasts only until ListFiles fills the array again.
const char16_t* CReplayIntegrityScreen_LocalFiles::PrimaryName() const {
    return IsIn(m_iPrimary, m_iCount) ? m_aEntries[m_iPrimary].szName : nullptr;
}

// The replay found by the primary's name must also be the one selected in the replays' list. Right
// after a click on another row that list still holds the previous replay, and the answer is
// normally false until the end of Process selects the new one. FindReplay is not reached without a
// name.
bool CReplayIntegrityScreen_LocalFiles::HasMatchingReplay() const {
    const CGameReplaysScreen_LocalGames& g = GameReplaysScreen_LocalGames;
    return PrimaryName() && IsIn(g.m_iSelected, g.m_iCount) && g.FindReplay(PrimaryName()) == g.m_iSelected;
}

// Both strings are overwritten even when the answer is false. Testing the strings rather than the
// rows also catches a path that PathOf left empty.
bool CReplayIntegrityScreen_LocalFiles::ComparePaths(std::string& first, std::string& second) const {
    const std::string folder = ReplayFolder::ClientFolder();
    first = IsIn(m_iPrimary, m_iCount)
                ? ReplayFolder::PathOf(folder, m_aEntries[m_iPrimary].szName, ReplayFolder::c_szIntegrityExtension)
                : std::string();
    second = IsIn(m_iSecondary, m_iCount)
                 ? ReplayFolder::PathOf(folder, m_aEntries[m_iSecondary].szName, ReplayFolder::c_szIntegrityExtension)
                 : std::string();
    return !first.empty() && !second.empty();
}

// Deletes the primary's file and leaves the secondary's alone, but drops both selections because
// the rows shift: with row 2 gone, the old row 5 is row 4. The list is read back from the folder,
// so it shows what is there even if the removal failed. The next Process sees the primary gone and
// clears the replays' selection.
void CReplayIntegrityScreen_LocalFiles::DeleteSelectedFile() {
    if (IsIn(m_iPrimary, m_iCount)) {
        const std::string path = ReplayFolder::PathOf(ReplayFolder::ClientFolder(), m_aEntries[m_iPrimary].szName,
                                                      ReplayFolder::c_szIntegrityExtension);
        if (!path.empty()) std::remove(path.c_str());
    }
    m_iPrimary = m_iSecondary = -1;
    ListFiles();
}

// Tests everything itself, since the Replay File button calls it with nothing more than a primary
// and an enabled flag. Resetting m_iLastPrimary makes the end of the same Process call select and
// load the replay again.
void CReplayIntegrityScreen_LocalFiles::StartIntegrityPlayback() {
    if (!HasMatchingReplay() || GameReplaysScreen_LocalGames.IsSelectedUnplayable()) return;
    if (!GameReplaysScreen_LocalGames.CheckReplayVersion()) return;
    GameReplaysScreen_LocalGames.StartReplay(true, false);
    // The playback left the replays' list unloaded: read the header again.
    m_iLastPrimary = -1;
}

// Enters the game on two integrity files instead of a replay chosen from the list. Compare mode is
// switched on before entering and off afterwards, so an ordinary playback started later does not
// inherit it.
void CReplayIntegrityScreen_LocalFiles::CompareFiles() {
    std::string first, second;
    if (!ComparePaths(first, second)) return;
    Game.SetCreateIntegrityFile(false, std::string());
    ReplayIntegrity.SetCompareFilesMode(true);
    // The paths are set before the alignment, which takes no arguments and works on what has been
    // set.
    ReplayIntegrity.SetCompareFiles(first, second);
    ReplayIntegrity.AlignCompareFiles();
    // The entering-game screen chooses its icons, sides and texts by GameMode, so the mode is set
    // before EnterGame.
    GameMode = eGameMode_ReplayPlayback;
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
    AcquireMouseExclusively();
    CGameReplaysScreen_LocalGames::EnterGame();
    FsSystem.ApplyMouseExclusivity();
    MessageWindow.Open();
    ReplayIntegrity.SetCompareFilesMode(false);
    // Differs from any real row, so Process selects and loads the primary's replay again after the
    // game.
    m_iLastPrimary = -1;
}

void CReplayIntegrityScreen_LocalFiles::Process() {
    if (!m_pDialog) return;
    if (ReplayIntegrityScreen.IsPanelActive()) {
        UserInterface.UpdateListHover(m_pDialog, c_fListLeft, c_fListRight, c_fListTop, c_fRowHeight, m_pScrollBar,
                                      c_iVisibleRows, m_iCount);
        QvMouseType* mouse = QvGUI.m_pMouse;
        // With both buttons held the click counts as a left one.
        const bool right = mouse && mouse->m_abHeld[1] && !mouse->m_abHeld[0];
        int32_t row = -1;
        if (UserInterface.GetClickedListRow(row, m_pDialog, c_fListLeft, c_fListRight, c_fListTop, c_fRowHeight,
                                            m_pScrollBar, c_iVisibleRows, m_iCount) &&
            IsIn(row, m_iCount)) {
            if (right) {
                // A right click toggles: on the secondary row it clears it, on another row it
                // moves it there. With row 3 marked, a click on 3 gives -1 and a click on 5 gives
                // 5.
                m_iSecondary = m_iSecondary == row ? -1 : row;
                UICommon.PlayPressButtonSound();
            } else if (row != m_iPrimary) {
                // The first left click on a row only selects it. Another click on the row that is
                // already primary falls to the next branch and starts the playback, if its replay
                // is listed and playable.
                m_iPrimary = row;
                UICommon.PlayPressButtonSound();
            } else if (HasMatchingReplay() && !GameReplaysScreen_LocalGames.IsSelectedUnplayable() &&
                       GameReplaysScreen_LocalGames.CheckReplayVersion()) {
                StartIntegrityPlayback();
            }
        }
        // Taken after the click was handled, so the buttons act on the new primary. Delete only
        // queues a question here; the file and the selections are untouched at this point.
        const bool primary = IsIn(m_iPrimary, m_iCount);
        if (primary && m_pDelete->IsEnabled && m_pDelete->Fires())
            GeneralDialog.QueueDeleteReplayIntegrityFileQuestion();
        if (primary && m_pReplayFile->IsEnabled && m_pReplayFile->Fires()) StartIntegrityPlayback();
        if (primary && m_pCompare->IsEnabled && m_pCompare->Fires()) CompareFiles();
    }
    // Stands outside the panel test, so a primary changed elsewhere, as by DeleteSelectedFile, is
    // followed even while a message has the mouse. Comparing with m_iLastPrimary keeps the replay
    // from being loaded on every frame.
    if (m_iPrimary != m_iLastPrimary) {
        m_iLastPrimary = m_iPrimary;
        CGameReplaysScreen_LocalGames& g = GameReplaysScreen_LocalGames;
        if (IsIn(m_iPrimary, m_iCount)) {
            g.SelectReplayByName(m_aEntries[m_iPrimary].szName);
            g.LoadSelectedReplay();
        } else {
            g.m_iSelected = -1;
        }
    }
}

void CReplayIntegrityScreen_LocalFiles::UpdateToolTips() {
    // Does not ask for IsEnabled, so a greyed button still explains itself.
    const auto over = [](const QvTextButtonInst* b) { return b && b->IsVisible && b->IsMouseOver; };
    if (over(m_pUpload)) ScreenContract::SetToolTip(m_pUpload, u"Uploads the selected|file to the server");
    if (over(m_pDelete)) ScreenContract::SetToolTip(m_pDelete, u"Deletes the selected file|from your local games list");
    if (over(m_pReplayFile)) ScreenContract::SetToolTip(m_pReplayFile, u"Replays the selected file");
    if (over(m_pCompare)) ScreenContract::SetToolTip(m_pCompare, u"Compares the selected files");
}

void CReplayIntegrityScreen_LocalFiles::UpdateWidgets() {
    if (!m_pDialog) return;
    const bool active = ReplayIntegrityScreen.IsPanelActive();
    m_pDialog->IsActive = active;
    m_pDetails->IsActive = active;
    // Has to come before the bars are placed: it brings the scroll bar's first row into range, and
    // PlaceBar works out their positions from that row.
    m_iHovered = ReplayList::Update(m_pDialog, m_pScrollBar, active, m_iCount);
    ReplayList::PlaceBar(m_pHover, m_pScrollBar, m_iHovered, m_iCount);
    ReplayList::PlaceBar(m_pPrimary, m_pScrollBar, m_iPrimary, m_iCount);
    ReplayList::PlaceBar(m_pSecondary, m_pScrollBar, m_iSecondary, m_iCount);
    const bool primary = IsIn(m_iPrimary, m_iCount);
    m_pUpload->IsEnabled = primary;
    m_pDelete->IsEnabled = primary;
    // The strictest of the four buttons, as it needs a replay to play. Upload and Delete need just
    // the primary, and Compare needs both rows.
    m_pReplayFile->IsEnabled = primary && HasMatchingReplay() && !GameReplaysScreen_LocalGames.IsSelectedUnplayable();
    m_pCompare->IsEnabled = primary && IsIn(m_iSecondary, m_iCount);
    // The dialogs are updated last, once the flags and bars of this frame are set.
    m_pDialog->Update();
    m_pDetails->Update();
}

void CReplayIntegrityScreen_LocalFiles::Render(int32_t alpha) {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderTextFitted_LeftJustified_Shadowed(x + 26, y + 58, 44, u"File");
        font->RenderTextFitted_LeftJustified_Shadowed(x + 76, y + 58, 560, u"Filename");
        for (int32_t k = 0; k < c_iVisibleRows; ++k) {
            const int32_t row = m_pScrollBar->m_iFirst + k;
            if (!IsIn(row, m_iCount)) break;
            const float rowY = y + c_fListTop + c_fRowHeight * (float)k;
            const bool selected = row == m_iPrimary || row == m_iSecondary;
            SetUIGlyphFontStyle(
                16, 16, ColourAtAlpha(selected ? CGameReplaysScreen_LocalGames::c_uSelectedColour : 0xFFFFFF, alpha));
            // Sixteen characters hold any 32-bit number, which takes at most 11 and the
            // terminator. The digits are plain ASCII, so widening them one by one gives valid
            // UTF-16.
            char number[16];
            std::snprintf(number, sizeof number, "%d", row + 1);
            const std::u16string wide(number, number + std::char_traits<char>::length(number));
            font->RenderTextFitted_RightJustified_Shadowed(x + 24, rowY, 40, wide.c_str());
            font->RenderTextFitted_LeftJustified_Shadowed(x + 76, rowY, 560, m_aEntries[row].szName);
        }
        RenderUIFontText();
    }
    // The list is still drawn while the screen slides away, but the details go as soon as the
    // screen is no longer current or has no primary.
    if (!ReplayIntegrityScreen.IsCurrent() || !IsIn(m_iPrimary, m_iCount)) return;
    m_pDetails->Render();
    const CGameReplaysScreen_LocalGames& g = GameReplaysScreen_LocalGames;
    // The header shown must be that of the selected replay. Until m_iLoaded agrees with
    // m_iSelected the panel stays without details rather than showing another replay's.
    if (HasMatchingReplay() && g.m_iLoaded == g.m_iSelected)
        RenderLoadedReplayDetails(m_pDetails->m_Position.x, m_pDetails->m_Position.y, c_aszDetailLabels, alpha);
    RenderUIFontText();
}
