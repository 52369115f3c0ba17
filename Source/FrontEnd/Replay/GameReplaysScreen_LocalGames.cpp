/*
 * Lists the local replay files, reads the selected one and starts its playback. A click sets
 * m_iSelected; LoadSelectedReplay then reads that file into the global Replay and notes in
 * m_iLoaded and m_bLoadedWhole what it holds. The details panel, the buttons and the version check
 * all depend on those two members agreeing with the selection. A replay request goes through the
 * server operation, while the integrity button calls StartReplay directly.
 */
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Replay/GameReplaysScreen.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"
#include "FrontEnd/Replay/ReplayList.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/Weather/Weather.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Message/MessageWindow.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

CGameReplaysScreen_LocalGames GameReplaysScreen_LocalGames;

namespace {

namespace SC = ScreenContract;
using CLG = CGameReplaysScreen_LocalGames;
constexpr int32_t c_iReplayFeature = 2;
constexpr int32_t c_iDeleteIcon = 60, c_iReplayIcon = 12, c_iGamesPlayedIcon = 85;
constexpr float c_afColumns[3] = {20, 70, 646};

void SetLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text);
}

// Clears the pointer as well, so Destroy may run after a partial Create or twice.
template <class T>
void ReleaseInst(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Turns each char into one UTF-16 unit, which is right for ASCII only; here it gets digits, a sign
// and a colon.
std::u16string Widen(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

std::u16string Number(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return Widen(text);
}

// Minutes and seconds of a frame count at the match's rate.
std::u16string FormatFramesAsMinutesSeconds(int32_t frames) {
    // Falls back to 50 so that a rate of 0 never divides.
    const int32_t rate = CGame::FramesPerSecond() > 0 ? CGame::FramesPerSecond() : 50;
    // At 50 frames a second, 7525 frames are 7525 / 3000 = 2 minutes, and the 1525 left are 30
    // whole seconds: "2:30". Part seconds are dropped.
    const int32_t minutes = frames / (rate * 60);
    const int32_t seconds = (frames - minutes * rate * 60) / rate;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return Widen(text);
}

// A stored name is somebody else's text: at most 15 units, drawn as text.
std::u16string StoredName(const char16_t* name) {
    std::u16string s;
    // The bound is tested before the character, so a name without a terminator is not read beyond
    // the shown units.
    for (int32_t i = 0; i < CLG::c_iShownNameUnits - 1 && name[i]; ++i) s += name[i];
    return s;
}

} // namespace

// A function set in s_pfnEnterGame takes the place of the user interface's own entry into the
// game.
void CGameReplaysScreen_LocalGames::EnterGame() {
    if (s_pfnEnterGame)
        s_pfnEnterGame();
    else
        UserInterface.EnterGame();
}

bool CGameReplaysScreen_LocalGames::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + c_fOffsetX, SC::c_fScreenY + c_fOffsetY, c_fWidth,
                                          c_fHeight, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    // The chain stops at the first control that fails, leaving the later pointers as they were;
    // Destroy accepts null ones.
    bool ok = f.CreateScenePictorial(d, 17, 52, 632, 333, m_pScene) &&
              f.CreateGreenPanel(d, 17, 52, 632, 333, m_pPanel) &&
              f.CreateColumnPanel(d, 20, 55, 627, 24, m_pColumns) && f.CreateVertDivider(d, 55, 385, m_pDivider, 3) &&
              f.CreateSeparator(d, 20, 80, 627, 1, m_pSeparator) && f.CreateFaintSelector(d, m_pHover) &&
              f.CreateSelector(d, m_pSelection) && f.CreateGreenRoundedTextButton(d, 90, 390, 168, 0, m_pUpload) &&
              f.CreateGreenRoundedTextButton(d, 262, 390, 168, c_iDeleteIcon, m_pDelete) &&
              f.CreateGreenPointedRightTextButton(d, 434, 390, 168, c_iReplayIcon, m_pReplay) &&
              f.CreateGreenVertScrollBar(d, 648, 81, 32, 306, m_pScrollBar);
    if (!ok) return false;
    // This button exists only with replay integrity enabled, so every use of m_pCreateIntegrity
    // has to allow for null.
    if (ReplayIntegrity.IsEnabled() && !f.CreateGreenRoundedTextButton(d, 230, 424, 236, 0, m_pCreateIntegrity))
        return false;
    // Bounded by the divider's own control count as well, in case it has fewer than three.
    for (int32_t i = 0; i < 3 && i < m_pDivider->m_iControlCount; ++i) m_pDivider->m_pControls[i].m_fX = c_afColumns[i];
    m_pReplay->m_iHotKey1 = 13;
    // The details are a second dialog beside the list, not a child of it, so they are moved,
    // updated and drawn separately.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDetails, SC::c_fHiddenX + c_fDetailsX, SC::c_fScreenY + c_fDetailsY,
                                              c_fDetailsW, c_fDetailsH, c_iGamesPlayedIcon, &m_pDetailsHeading))
        return false;
    return true;
}

// The controls are released before the dialogs they were created on.
void CGameReplaysScreen_LocalGames::Destroy() {
    for (QvTextButtonInst** b : {&m_pUpload, &m_pDelete, &m_pReplay, &m_pCreateIntegrity}) ReleaseInst(*b);
    for (QvStaticGraphInst** g : {&m_pScene, &m_pPanel, &m_pColumns, &m_pSeparator, &m_pHover, &m_pSelection})
        ReleaseInst(*g);
    ReleaseInst(m_pDivider);
    ReleaseInst(m_pScrollBar);
    ReleaseInst(m_pDetailsHeading);
    ReleaseInst(m_pDetails);
    ReleaseInst(m_pHeading);
    ReleaseInst(m_pDialog);
}

void CGameReplaysScreen_LocalGames::Show() {
    UserInterface.m_iHoveredRow = -1;
    m_iHovered = -1;
    // With selected and loaded both at -1, LoadSelectedReplay sees no difference and reads nothing
    // until a row is chosen.
    m_iSelected = -1;
    m_iLoaded = -1;
    m_bLoadedWhole = false;
    RefreshList();
    if (m_iCount > 0 && UserInterfaceSettings.m_bCanShowGameReplayVersionDialog)
        GeneralDialog.QueueReplayVersionNotice();
    // The list takes no more than c_iMaxEntries, so a count that reaches it means the folder is at
    // the limit and the user is told.
    if (m_iCount >= c_iMaxEntries)
        GeneralDialog.QueueInformation(MainFastFindString(u"GRSABGRFH"), MainFastFindString(u"GRSABGRFM"));
}

// Leaves m_iSelected alone. Show and DeleteSelectedReplay clear it themselves, and a new caller
// must do so too or choose again by name, since an old index may name another file.
void CGameReplaysScreen_LocalGames::RefreshList() {
    // The old indexes name other files now: the selection is read again.
    m_iLoaded = -1;
    m_bLoadedWhole = false;
    m_iCount =
        ReplayFolder::List(ReplayFolder::ClientFolder(), ReplayFolder::c_szReplayExtension, m_aEntries, c_iMaxEntries);
    ReplayList::ResetScroll(m_pScrollBar, m_iCount);
}

void CGameReplaysScreen_LocalGames::Localise() {
    if (m_pDetailsHeading && m_pDetailsHeading->m_pText)
        m_pDetailsHeading->m_pText->SetText(MainFastFindString(u"GRSSTGD"));
    SetLabel(m_pUpload, MainFastFindString(u"GRSTBULG"));
    SetLabel(m_pDelete, MainFastFindString(u"GRSTBDEG"));
    SetLabel(m_pReplay, MainFastFindString(u"GRSTBRG"));
    SetLabel(m_pCreateIntegrity, u"Create Replay Integrity");
    // The order has to match the text indexes of the class: the tool tips are picked by index, and
    // the entries from eTextVersion on are the labels of the details panel, in the order they are
    // drawn.
    static const char16_t* const c_aszKeys[c_iNumTexts] = {
        u"GRSSTGD", u"GRSTTULG", u"GRSTTDEG", u"GRSTTRG", u"GRSCHFV", u"GRSCHST", u"GRSCHET", u"GRSCHDUR",
        u"GRSCHH2", u"GRSCHH3",  u"GRSCHH4",  u"GRSCHH5", u"GRSCHA2", u"GRSCHA3", u"GRSCHA4", u"GRSCHA5"};
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(c_aszKeys[i]);
}

// Both dialogs sit at fixed offsets from the parent screen and take its alpha, so they slide and
// fade with it as one.
void CGameReplaysScreen_LocalGames::Animate(const QvGUITransition& parent) {
    const uint32_t colour = (uint32_t(std::clamp(parent.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
    if (m_pDialog) {
        m_pDialog->m_Position = {parent.m_fX + c_fOffsetX, parent.m_fY + c_fOffsetY};
        m_pDialog->BaseCol = colour;
    }
    if (m_pDetails) {
        m_pDetails->m_Position = {parent.m_fX + c_fDetailsX, parent.m_fY + c_fDetailsY};
        m_pDetails->BaseCol = colour;
    }
}

int32_t CGameReplaysScreen_LocalGames::FindReplay(const char16_t* name) const {
    if (!name) return -1;
    const std::u16string wanted = name;
    // Compares whole names unit by unit, so upper and lower case differ.
    for (int32_t i = 0; i < m_iCount; ++i)
        if (wanted == m_aEntries[i].szName) return i;
    return -1;
}

// A name not in the list, or null, clears the selection. The file itself is read by the next
// LoadSelectedReplay.
void CGameReplaysScreen_LocalGames::SelectReplayByName(const char16_t* name) { m_iSelected = FindReplay(name); }

// Called every frame, but reads only when the selection has changed.
void CGameReplaysScreen_LocalGames::LoadSelectedReplay() {
    if (m_iSelected == m_iLoaded) return;
    // Noted before the read and kept when it fails, so that a damaged file is tried once and not
    // again in each frame.
    m_iLoaded = m_iSelected;
    m_bLoadedWhole = false;
    // With the selection cleared there is nothing to read, and Replay keeps its former contents;
    // m_bLoadedWhole, now false, is what stops them from being played.
    if (m_iLoaded < 0 || m_iLoaded >= m_iCount) return;
    const std::string path = ReplayFolder::PathOf(ReplayFolder::ClientFolder(), m_aEntries[m_iLoaded].szName,
                                                  ReplayFolder::c_szReplayExtension);
    // A refused file keeps the replay read before: only a version word other
    // than the current one is the file's, so nothing else of the loaded
    // replay may stand for it.
    Replay.m_uVersion = CReplay::GetFileVersion();
    m_bLoadedWhole = !path.empty() && Replay.ReadReplayFileAt(path);
}

// Also false while the selection is still unread. With nothing selected the answer means nothing,
// so UpdateWidgets tests the selection first.
bool CGameReplaysScreen_LocalGames::IsSelectedUnplayable() const {
    // Of the current version yet not read whole: cut or damaged. Another
    // version stays pressable, so that the press names both versions.
    return m_iLoaded == m_iSelected && !m_bLoadedWhole && Replay.m_uVersion == CReplay::GetFileVersion();
}

// Judges the global Replay, so the selected file has to be loaded before. A mismatch also queues
// the warning, so call it only on a user's action and not each frame.
bool CGameReplaysScreen_LocalGames::CheckReplayVersion() {
    if (Replay.m_uVersion == CReplay::GetFileVersion()) return true;
    const std::u16string text = FormatLocalisedText(u"GRSABGRIM", MainFastFindString(u"GRSABGRIM"), "dd",
                                                    {(int32_t)Replay.m_uVersion, (int32_t)CReplay::GetFileVersion()});
    GeneralDialog.QueueWarning(MainFastFindString(u"GRSABGRIH"), text.c_str());
    return false;
}

void CGameReplaysScreen_LocalGames::RequestReplay() {
    // A version mismatch has its own warning; a damaged file of the current version is refused
    // silently. This test matters for clicks on a row, which do not look at whether the replay
    // button is enabled.
    if (!CheckReplayVersion() || !m_bLoadedWhole) return;
    // Marks a replay as pending and asks the server about the player's subscription; playback does
    // not start here.
    UserInterface.m_iSelectedRow = CUserInterface::c_iPendingPlayReplay;
    ServerOperation.QueueValidatingIsSubscribingPlayer(c_iReplayFeature);
}

void CGameReplaysScreen_LocalGames::StartReplay(bool skipAllowance, bool createIntegrityFile) {
    // Only a whole replay plays: a refused file leaves the one read before.
    LoadSelectedReplay();
    if (!m_bLoadedWhole) return;
    // Players without premium use up one of their allowance, but only after the file has proved
    // whole, so a damaged one costs nothing.
    if (!skipAllowance && !LogIn.IsPremiumPlayer())
        ServerOperation.QueueDecrementingPremiumPlayerConstraint(c_iReplayFeature);
    const std::string folder = ReplayFolder::ClientFolder();
    // The path has no extension and serves as the base for the integrity file. Without a loaded
    // row it is empty, and then no such file is created.
    const std::string base =
        m_iLoaded >= 0 ? ReplayFolder::PathOf(folder, m_aEntries[m_iLoaded].szName, "") : std::string();
    Game.SetCreateIntegrityFile(createIntegrityFile && !base.empty(), base);
    FsReportEvent("Play", "Started game replay", 0);
    // A recorded integrity file is used only when playback starts from the replay integrity
    // screen; from any other screen the name stays null.
    const char16_t* integrityName = ScreenManager.m_iMainScreen == CScreenManager::eScreen_ReplayIntegrity
                                        ? ReplayIntegrityScreen_LocalFiles.PrimaryName()
                                        : nullptr;
    const std::string integrityPath =
        integrityName ? ReplayFolder::PathOf(folder, integrityName, ReplayFolder::c_szIntegrityExtension) : "";
    // Records of an earlier playback must not remain, so they are either replaced by the file's or
    // cleared.
    if (!integrityPath.empty())
        ReplayIntegrity.LoadFileAt(integrityPath);
    else
        ReplayIntegrity.ClearRecords();
    ReplayIntegrity.SetCompareFilesMode(false);
    // The mode, rules, stadium, weather and time of day are global state, and all are set before
    // EnterGame so that the game starts with them.
    GameMode = eGameMode_ReplayPlayback;
    GameRules.IPU = 0;
    LocalHumanControl.SetLocalPlayer(-1, -1);
    Environment.m_iStadiumIndex = 0;
    Weather.m_iWeather = 0;
    TimeOfDay.m_iTimeOfDay = 1;
    // The message window is closed before the game is entered and opened again after EnterGame
    // returns.
    MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
    AcquireMouseExclusively();
    EnterGame();
    FsSystem.ApplyMouseExclusivity();
    // Makes the next LoadSelectedReplay read the file again if a row is still selected, instead of
    // relying on what Replay holds after the game.
    m_iLoaded = -1;
    MessageWindow.Open();
}

void CGameReplaysScreen_LocalGames::DeleteSelectedReplay() {
    if (m_iSelected >= 0 && m_iSelected < m_iCount) {
        const std::string path = ReplayFolder::PathOf(ReplayFolder::ClientFolder(), m_aEntries[m_iSelected].szName,
                                                      ReplayFolder::c_szReplayExtension);
        // The result is not looked at: the list is read again from the folder below, so a file
        // that could not be removed simply shows up again.
        if (!path.empty()) std::remove(path.c_str());
    }
    m_iSelected = -1;
    RefreshList();
}

// Input counts only while this screen is current and its panel active, but the selected file is
// loaded in either case.
void CGameReplaysScreen_LocalGames::Process() {
    if (!m_pDialog) return;
    const bool active = GameReplaysScreen.IsCurrent() && SC::IsScreenPanelActive(CScreenManager::eScreen_GameReplays);
    if (active) {
        UserInterface.UpdateListHover(m_pDialog, c_fListLeft, c_fListRight, c_fListTop, c_fRowHeight, m_pScrollBar,
                                      c_iVisibleRows, m_iCount);
        int32_t row = -1;
        if (UserInterface.GetClickedListRow(row, m_pDialog, c_fListLeft, c_fListRight, c_fListTop, c_fRowHeight,
                                            m_pScrollBar, c_iVisibleRows, m_iCount) &&
            row >= 0 && row < m_iCount) {
            // The first click on a row selects it, and another click on the same row asks to play
            // it.
            if (row == m_iSelected) {
                // RequestReplay judges what is loaded, and the selection may have been set by name
                // since the last load, so the load comes first.
                LoadSelectedReplay();
                RequestReplay();
            } else {
                m_iSelected = row;
                UICommon.PlayPressButtonSound();
            }
        }
        // Worked out after the click, so a row chosen in this frame already counts. The enabled
        // states are those from the last UpdateWidgets.
        const bool selected = m_iSelected >= 0 && m_iSelected < m_iCount;
        if (selected && m_pDelete->IsEnabled && m_pDelete->Fires()) GeneralDialog.QueueDeleteReplayQuestion();
        if (selected && m_pReplay->IsEnabled && m_pReplay->Fires()) {
            SC::ReportButtonPress("GameReplaysScreen_LocalGames", "Replay Game");
            RequestReplay();
        }
        if (selected && m_pCreateIntegrity && m_pCreateIntegrity->IsEnabled && m_pCreateIntegrity->Fires()) {
            // Making an integrity file skips the allowance and the server request; the version is
            // checked here because StartReplay only tests that the file is whole.
            if (CheckReplayVersion()) StartReplay(true, true);
        }
    }
    // Comes after the input, so a newly clicked file is read in the same frame.
    LoadSelectedReplay();
}

void CGameReplaysScreen_LocalGames::UpdateToolTips() {
    // Accepts null for the optional integrity button and passes over hidden ones.
    const auto over = [](const QvTextButtonInst* b) { return b && b->IsVisible && b->IsMouseOver; };
    if (over(m_pUpload)) SC::SetToolTip(m_pUpload, m_apszTexts[eTextUploadTip]);
    if (over(m_pDelete)) SC::SetToolTip(m_pDelete, m_apszTexts[eTextDeleteTip]);
    if (over(m_pReplay)) SC::SetToolTip(m_pReplay, m_apszTexts[eTextReplayTip]);
    if (over(m_pCreateIntegrity))
        SC::SetToolTip(m_pCreateIntegrity, u"Creates a replay integrity file|from the selected replay file");
}

void CGameReplaysScreen_LocalGames::UpdateWidgets() {
    if (!m_pDialog) return;
    const bool active = GameReplaysScreen.IsCurrent() && SC::IsScreenPanelActive(CScreenManager::eScreen_GameReplays);
    m_pDialog->IsActive = active;
    m_pDetails->IsActive = active;
    // The hovered row is found first, since the hover bar is placed from it; both bars also depend
    // on the scroll position.
    m_iHovered = ReplayList::Update(m_pDialog, m_pScrollBar, active, m_iCount);
    ReplayList::PlaceBar(m_pHover, m_pScrollBar, m_iHovered, m_iCount);
    ReplayList::PlaceBar(m_pSelection, m_pScrollBar, m_iSelected, m_iCount);
    const bool selected = m_iSelected >= 0 && m_iSelected < m_iCount;
    m_pUpload->IsEnabled = false;
    m_pDelete->IsEnabled = selected;
    // A file of another version keeps the button enabled, so that pressing it brings up the
    // version warning.
    m_pReplay->IsEnabled = selected && !IsSelectedUnplayable();
    if (m_pCreateIntegrity) m_pCreateIntegrity->IsEnabled = m_pReplay->IsEnabled;
    // Updated last, so that the controls see this frame's enabled states and bar positions.
    m_pDialog->Update();
    m_pDetails->Update();
}

void CGameReplaysScreen_LocalGames::Render(int32_t alpha) {
    if (!m_pDialog) return;
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    if (font) {
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderTextFitted_LeftJustified_Shadowed(x + 26, y + 58, 44, GameReplaysScreen.m_pszColumnNumber);
        font->RenderTextFitted_LeftJustified_Shadowed(x + 76, y + 58, 560, GameReplaysScreen.m_pszColumnName);
        if (m_iCount == 0)
            font->RenderTextFitted_LeftJustified_Shadowed(x + 76, y + c_fListTop, 560, GameReplaysScreen.m_pszEmpty);
        for (int32_t k = 0; k < c_iVisibleRows; ++k) {
            // With the list scrolled to first row 5, k = 2 shows entry 7, numbered 8, in the third
            // line. Rows only rise, so the first one past the end stops the loop.
            const int32_t row = m_pScrollBar->m_iFirst + k;
            if (row < 0 || row >= m_iCount) break;
            const float rowY = y + c_fListTop + c_fRowHeight * (float)k;
            const bool selected = row == m_iSelected;
            SetUIGlyphFontStyle(16, 16, ColourAtAlpha(selected ? c_uSelectedColour : 0xFFFFFF, alpha));
            const std::u16string number = Number(row + 1);
            // The selected row lies on the selection bar and is drawn in its own colour without a
            // shadow; the columns are the same in both cases.
            if (selected) {
                font->RenderTextFitted_RightJustified_Plain(x + 24, rowY, 40, number.c_str());
                font->RenderTextFitted_LeftJustified_Plain(x + 76, rowY, 560, m_aEntries[row].szName);
            } else {
                font->RenderTextFitted_RightJustified_Shadowed(x + 24, rowY, 40, number.c_str());
                font->RenderTextFitted_LeftJustified_Shadowed(x + 76, rowY, 560, m_aEntries[row].szName);
            }
        }
        RenderUIFontText();
    }
    // The details describe the global Replay, so they are drawn only when it was read for the
    // selected row; otherwise they would show another file's data under this selection.
    if (!GameReplaysScreen.IsCurrent() || m_iSelected < 0 || m_iSelected >= m_iCount || m_iLoaded != m_iSelected)
        return;
    m_pDetails->Render();
    if (!font) return;
    RenderLoadedReplayDetails(m_pDetails->m_Position.x, m_pDetails->m_Position.y, m_apszTexts + eTextVersion, alpha);
}

// Draws from the global Replay at a given corner with the caller's labels, which must hold one
// entry for each line, null ones allowed. The lines are the version, start, end, duration, then
// four names of each side.
void RenderLoadedReplayDetails(float x, float y, const char16_t* const* labels, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    constexpr int32_t c_iLines = CLG::c_iNumTexts - CLG::eTextVersion;
    std::u16string values[c_iLines];
    // Only the version is shown unless the file was read whole and is of the current version,
    // because the other fields may still belong to the replay read before.
    int32_t shown = 1;
    values[0] = Number((int32_t)Replay.m_uVersion);
    if (GameReplaysScreen_LocalGames.IsLoadedReplayPlayable() && Replay.m_uVersion == CReplay::GetFileVersion()) {
        values[1] = FormatFramesAsMinutesSeconds(Replay.StartFrameNumber);
        values[2] = FormatFramesAsMinutesSeconds(Replay.EndFrameNumber);
        values[3] = FormatFramesAsMinutesSeconds(Replay.EndFrameNumber - Replay.StartFrameNumber);
        // Player 1 of each side is the keeper's slot and is not shown.
        for (int32_t i = 0; i < 4; ++i) {
            values[4 + i] = StoredName(Replay.m_aszPlayerNames[1 + i]);
            values[8 + i] = StoredName(Replay.m_aszPlayerNames[6 + i]);
        }
        shown = c_iLines;
    }
    float lineY = y + 50;
    SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
    for (int32_t i = 0; i < shown; ++i) {
        font->RenderTextFitted_RightJustified_Shadowed(x + 20, lineY, 120, labels[i] ? labels[i] : u"");
        font->RenderTextFitted_LeftJustified_Plain(x + 150, lineY, 130, values[i].c_str());
        // The wider steps after the version and the duration set the groups apart: the lines start
        // at 50, 75, 95, 115 and 140, and the last of the twelve at 280.
        lineY += (i == 0 || i == 3) ? 25.0f : 20.0f;
    }
    RenderUIFontText();
}
