/*
 * Runs the in-match menu as a small state machine over a dialog with three buttons. Process reads
 * the last key and the button under the mouse, moves the selection and passes a choice to Act,
 * which resumes, opens the options or leaves through Exit. Render lays out the buttons from
 * ButtonRect, updates and draws the dialog, then lets the front end draw over it. The widgets'
 * hover and click state is refreshed in Render and read by the next Process, so the two depend on
 * each other from frame to frame. Questions to the rest of the game go through GameMenuNeighbours,
 * which InstallGameMenuOverlay fills.
 */
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"

#include <cmath>
#include <sstream>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/GamePeer/GamePeer.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

SGameMenuNeighbours GameMenuNeighbours;
CGameMenuOverlay GameMenuOverlay;

namespace {

constexpr const char* c_szCategory = "Play";

void Report(const char* text) { GameMenuNeighbours.ReportEvent(c_szCategory, text, 0); }

// Breaks and the stages before and after the match do not count as play; Exit uses this to decide
// whether leaving is recorded as leaving during play.
bool InPlay(int32_t state) {
    return state == eGameState_FirstHalf || state == eGameState_SecondHalf || state == eGameState_Penalties;
}

} // namespace

// The value is an integer, so the fixed flag and the precision do not change its digits: 3 with
// precision 0 gives "3".
std::string UShortToString(uint16_t value, int32_t precision) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(precision);
    out << value;
    return out.str();
}

void CGameMenuOverlay::Reset() {
    // A reset inside the first half (a late joiner's catch-up) keeps the menu.
    if (GameState.State == eGameState_FirstHalf) return;
    m_iSelected = 0;
    m_fPulseAngle = 0.0f;
    m_bShown = false;
    // The options screen may have been opened from this menu, so it is closed along with it
    // instead of staying up over the match.
    if (GameMenuNeighbours.IsOptionsScreenCurrent()) GameMenuNeighbours.CloseOptionsScreen();
}

void CGameMenuOverlay::Open() {
    m_iSelected = eButton_Resume;
    m_bShown = true;
    // The point is the dialog's centre: 320 + 384 / 2 = 512 and 256 + 256 / 2 = 384. Inside the
    // dialog that is y 128, in the gap between Resume (80 to 114) and Options (130 to 164), so the
    // mouse does not take the selection away from Resume.
    GameMenuNeighbours.SetMousePosition(512.0f, 384.0f);
}

// While the menu is hidden only Escape matters, and the call that opens it returns at once, so the
// same key press cannot also close it. While it is shown the order is key, click, hover, pulse.
void CGameMenuOverlay::Process() {
    const uint32_t key = GameMenuNeighbours.LastKey();
    if (!m_bShown) {
        if (key != c_uKeyEscape) return;
        // With the connection gone there is no match to return to, so Escape leaves directly
        // instead of opening the menu.
        if (GameMode == eGameMode_OnlineMatch && !GameMenuNeighbours.IsGamePeerConnected()) {
            GameMenuNeighbours.ExitPreGame();
            return;
        }
        const int32_t screen = GameMenuNeighbours.MainScreen();
        // On other main screens Escape is left alone.
        if (screen == c_iScreenLobby || screen == c_iScreenPlayerTraining) Open();
        return;
    }
    // The general dialog over the menu answers to Enter and Escape itself.
    if (GameMenuNeighbours.IsGeneralDialogWaiting()) return;
    switch (key) {
    // Escape peels off one layer at a time: the options screen first, and the menu itself on the
    // next press.
    case c_uKeyEscape:
        if (GameMenuNeighbours.IsOptionsScreenCurrent())
            GameMenuNeighbours.CloseOptionsScreen();
        else
            m_bShown = false;
        break;
    case c_uKeyUp:
        // The selection stops at Resume and Exit instead of wrapping round, and the sound plays
        // only when it moved.
        if (m_iSelected > eButton_Resume) {
            --m_iSelected;
            GameMenuNeighbours.PlaySelectSound();
        }
        break;
    case c_uKeyDown:
        if (m_iSelected < eButton_Exit) {
            ++m_iSelected;
            GameMenuNeighbours.PlaySelectSound();
        }
        break;
    case c_uKeyEnter: Act(m_iSelected, true); break;
    default: break;
    }
    // The key handled above may have hidden the menu through Act, so a click in the same frame
    // counts only if it is still shown.
    if (m_bShown) {
        const int32_t clicked = GameMenuNeighbours.ClickedButton();
        if (clicked >= 0 && clicked < eButton_NumberOf) Act(clicked, false);
    }
    const int32_t hovered = GameMenuNeighbours.HoveredButton();
    // The mouse has the last word: while it rests on a button, that button is selected again after
    // any arrow key.
    if (m_bShown && hovered >= 0 && hovered < eButton_NumberOf) m_iSelected = hovered;
    // One step is about ten degrees, so a full pulse takes about 36 calls. Subtracting the full
    // turn rather than setting zero keeps the remainder and the motion even. The angle stands
    // still while the general dialog is waiting, because Process has returned by then.
    m_fPulseAngle += c_fPulseStep;
    if (m_fPulseAngle >= c_fTwoPi) m_fPulseAngle -= c_fTwoPi;
}

// Both ways of choosing a button end here; byKey changes only the reported text, not what is done.
void CGameMenuOverlay::Act(int32_t button, bool byKey) {
    switch (button) {
    case eButton_Resume:
        Report(byKey ? "GameMenuOverlay: Resume using keyboard!" : "GameMenuOverlay: Resume button pressed!");
        m_bShown = false;
        break;
    case eButton_Options:
        Report(byKey ? "GameMenuOverlay: Options using keyboard!" : "GameMenuOverlay: Options button pressed!");
        if (!GameMenuNeighbours.IsOptionsScreenCurrent()) GameMenuNeighbours.ShowOptionsScreen();
        break;
    case eButton_Exit:
        Report(byKey ? "GameMenuOverlay: Exit using keyboard!" : "GameMenuOverlay: Exit button pressed!");
        // Only a connected participant of an online game or another non-lesson mode is asked
        // first. The menu then stays shown and Exit is not run here. In a lesson, without a
        // connection or as a spectator, Exit runs at once.
        if (GameMode != eGameMode_BootCamp && GameMenuNeighbours.IsGamePeerConnected() &&
            !GameMenuNeighbours.IsLocalUserSpectating())
            GameMenuNeighbours.QueueExitQuestion();
        else
            Exit();
        break;
    default: break;
    }
}

// Hides the menu in every mode, then branches. An online match tells the others, a lesson asks the
// game to end, and in any other mode hiding the menu is all that happens.
void CGameMenuOverlay::Exit() {
    m_bShown = false;
    if (GameMode == eGameMode_OnlineMatch) {
        const int32_t connections = GameMenuNeighbours.NumOpenConnections();
        // Reported only for more than one open connection: with three, the text reads "Host
        // exiting game with 3 players still connected".
        if (GameMenuNeighbours.IsHost() && connections > 1) {
            const std::string text =
                "Host exiting game with " + UShortToString(uint16_t(connections), 0) + " players still connected";
            Report(text.c_str());
        }
        // A spectator holds no slot, so he only leaves the spectator view. Returning here keeps
        // the parted message and the left-during-play mark for players.
        if (GameMenuNeighbours.IsLocalUserSpectating()) {
            GameMenuNeighbours.SwitchSpectatorViewOff();
            return;
        }
        // The parted message names a team and a player, so it is sent only when both local indices
        // are valid and the user did not join as a spectator.
        if (GameMenuNeighbours.IsPlayerControlled() && !GameMenuNeighbours.JoinedAsSpectator())
            GameMenuNeighbours.SendPlayerParted(GameMenuNeighbours.LocalTeam(), GameMenuNeighbours.LocalPlayer());
        if (InPlay(GameState.State)) GameMenuNeighbours.SetLeftDuringPlay();
        return;
    }
    if (GameMode == eGameMode_BootCamp) GameMenuNeighbours.RequestEndGame();
}

// Must agree with Render, which picks between the same two texts from m_aszHeadings: index 0 for
// the match, 1 for the lesson.
const char* CGameMenuOverlay::HeadingKey() const { return GameMode == eGameMode_BootCamp ? "GMOSTTM" : "GMOSTGM"; }

SMenuButtonRect CGameMenuOverlay::ButtonRect(int32_t index) const {
    SMenuButtonRect r{c_fButtonX, c_fButtonY + c_fButtonStep * float(index), c_fButtonWidth, c_fButtonHeight,
                      c_fButtonText};
    if (index != m_iSelected) return r;
    // p swings between -2 and 2 and is the change in height. The width changes by 160 / 34 times
    // as much, which keeps the button's proportions, and half of each change is taken off the
    // position to hold the centre still. For Resume at p = 2 the size is about 169.4 by 36 and the
    // corner moves from (112, 80) to about (107.3, 79).
    const float p = 2.0f * std::sin(m_fPulseAngle);
    const float grow = (c_fButtonWidth / c_fButtonHeight) * p;
    r.fWidth += grow;
    r.fHeight += p;
    // The text follows the pulse more gently than the button: p = 2 gives 2 * 20 / 36 + 20, about
    // 21.1, and p = -2 gives 18.75.
    r.fTextSize = p * c_fButtonText / (c_fButtonHeight + p) + c_fButtonText;
    r.fX -= grow / 2.0f;
    r.fY -= p / 2.0f;
    return r;
}

bool CGameMenuOverlay::Init() {
    // Returning true with the user interface off lets start-up carry on without a menu; Render and
    // Localise then stop at the null dialog. An existing dialog is kept and not built twice.
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled || m_pDialog) return true;
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, c_fDialogX, c_fDialogY, c_fDialogW, c_fDialogH, 0, nullptr))
        return false;
    if (!f.CreatePlayer01Pictorial(m_pDialog, 20, 10, 157, 236, m_apPictures[0])) return false;
    if (!f.CreatePlayer04Pictorial(m_pDialog, 237, 10, 131, 230, m_apPictures[1])) return false;
    if (!f.CreateHeadingIconText(m_pDialog, 16, 16, c_fDialogW - 32, c_iHeadingIcon, m_pHeading)) return false;
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (!f.CreateGreenRoundedTextButton(m_pDialog, c_fButtonX, c_fButtonY + c_fButtonStep * float(b),
                                            c_fButtonWidth, c_aiButtonIcons[b], m_apButtons[b]))
            return false;
        m_apButtons[b]->m_iMode = QvButtonMode_Transient;
    }
    return true;
}

// Each pointer is checked and then cleared, so this also works after an Init that stopped
// half-way, and a second call does nothing.
void CGameMenuOverlay::Release() {
    // The dialog's list names the widgets; each goes on its own.
    for (QvTextButtonInst*& b : m_apButtons) {
        if (b) b->Release();
        b = nullptr;
    }
    if (m_pHeading) m_pHeading->Release();
    m_pHeading = nullptr;
    for (QvStaticGraphInst*& p : m_apPictures) {
        if (p) p->Release();
        p = nullptr;
    }
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

// Belongs after a successful Init: once there is a dialog, the three buttons are taken as present.
// Headings and tool tips are kept as pointers into the found text, so this has to run again
// whenever those strings are replaced. A key without a text gives an empty string, never null.
void CGameMenuOverlay::Localise() {
    if (!m_pDialog) return;
    const auto text = [](const char16_t* key) {
        const char16_t* t = GameMenuNeighbours.FindText(key);
        return t ? t : u"";
    };
    static const char16_t* const c_aszButtonKeys[eButton_NumberOf] = {u"GMOTBRE", u"GMOTBOP", u"GMOTBEX"};
    for (int32_t b = 0; b < eButton_NumberOf; ++b)
        if (m_apButtons[b]->m_pLabel && m_apButtons[b]->m_pLabel->m_pText)
            m_apButtons[b]->m_pLabel->m_pText->SetText(text(c_aszButtonKeys[b]));
    m_aszHeadings[0] = text(u"GMOSTGM");
    m_aszHeadings[1] = text(u"GMOSTTM");
    static const char16_t* const c_aszTipKeys[5] = {u"GMOTTRG", u"GMOTTRT", u"GMOTTOP", u"GMOTTEG", u"GMOTTET"};
    for (int32_t i = 0; i < 5; ++i) m_aszToolTips[i] = text(c_aszTipKeys[i]);
}

// With several buttons flagged, the lowest index wins. WidgetClicked searches the same way.
int32_t CGameMenuOverlay::WidgetHovered() const {
    for (int32_t b = 0; b < eButton_NumberOf; ++b)
        if (m_apButtons[b] && m_apButtons[b]->IsMouseOver) return b;
    return -1;
}

int32_t CGameMenuOverlay::WidgetClicked() const {
    for (int32_t b = 0; b < eButton_NumberOf; ++b)
        if (m_apButtons[b] && m_apButtons[b]->IsSelected) return b;
    return -1;
}

void CGameMenuOverlay::Render() {
    if (!m_bShown || !m_pDialog) return;
    if (m_pHeading && m_pHeading->m_pText)
        m_pHeading->m_pText->SetText(m_aszHeadings[GameMode == eGameMode_BootCamp ? 1 : 0]);
    // All three rectangles are set each frame, not just the selected one, so a button that loses
    // the selection goes back to its plain size.
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        const SMenuButtonRect r = ButtonRect(b);
        QvTextButtonInst* w = m_apButtons[b];
        w->SetRect(r.fX, r.fY, r.fWidth, r.fHeight);
        if (w->m_pLabel && w->m_pLabel->m_pText) {
            QvStaticTextInst* label = w->m_pLabel->m_pText;
            label->m_Settings.m_fCharWidth = label->m_Settings.m_fCharHeight = r.fTextSize;
        }
    }
    // Set before the update, so that the dialog does not take input while the options screen or
    // the general dialog lies over it.
    m_pDialog->IsActive = !GameMenuNeighbours.IsOptionsScreenCurrent() && !GameMenuNeighbours.IsGeneralDialogWaiting();
    m_pDialog->Update();
    m_pDialog->Render();
    // The menu's text goes out before the front end runs, so that the options screen and dialogs
    // are drawn on top of it.
    RenderUIFontText();
    GameMenuNeighbours.RunFrontEndOverMatch();
    const int32_t hovered = WidgetHovered();
    if (hovered < 0) return;
    const bool lesson = GameMode == eGameMode_BootCamp;
    // Rows are buttons, columns are match and lesson. Exit in a lesson picks c_aTip[2][1] = 4, the
    // fifth tool tip; Options has one text for both.
    static constexpr int32_t c_aTip[eButton_NumberOf][2] = {{0, 1}, {2, 2}, {3, 4}};
    GameMenuNeighbours.ShowToolTip(m_apButtons[hovered], m_aszToolTips[c_aTip[hovered][lesson ? 1 : 0]]);
}

void InstallGameMenuOverlay() {
    SGameMenuNeighbours& n = GameMenuNeighbours;
    n.LastKey = [] { return Game.LastKey(); };
    n.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ParticipantServices.ReportEvent(category, text, value);
    };
    n.IsGamePeerConnected = [] { return GamePeer.IsConnected() != 0; };
    n.IsHost = [] { return GamePeer.IsHost() != 0; };
    n.IsLocalUserSpectating = [] { return IsLocalUserSpectating(); };
    n.IsPlayerControlled = [] { return LocalHumanControl.LocalTeam() >= 0 && LocalHumanControl.LocalPlayer() >= 0; };
    n.JoinedAsSpectator = [] { return GamePeer.m_bSpectating != 0; };
    n.LocalTeam = [] { return LocalHumanControl.LocalTeam(); };
    n.LocalPlayer = [] { return LocalHumanControl.LocalPlayer(); };
    n.SendPlayerParted = [](int32_t team, int32_t player) { CPlayerMessage::PlayerParted(team, player); };
    n.SetLeftDuringPlay = [] { Game.SetLeftDuringPlay(); };
    n.RequestEndGame = [] { Game.SetExitRequested(); };
    // The match, the controls and the camera each get the same answer from IsShown, so they agree
    // on whether the menu is open.
    MatchPresentationServices.IsGameMenuOpen = [] { return GameMenuOverlay.IsShown(); };
    ControlNeighbours.IsGameMenuOpen = [] { return GameMenuOverlay.IsShown(); };
    FsCameraNeighbours.IsGameMenuOpen = [] { return GameMenuOverlay.IsShown(); };
    MatchPresentationServices.ProcessGameMenu = [] { GameMenuOverlay.Process(); };
    SHudOverlayRow& row = HudOverlayRow(eHud_GameMenu);
    row.Reset = [] { GameMenuOverlay.Reset(); };
    row.Init = [] { return GameMenuOverlay.Init(); };
    row.Release = [] { GameMenuOverlay.Release(); };
    row.Localise = [] { GameMenuOverlay.Localise(); };
    row.Render = [] { GameMenuOverlay.Render(); };
    // Process asks for the mouse through the table although the answers come from the overlay's
    // own widgets, which keeps its logic independent of them.
    n.HoveredButton = [] { return GameMenuOverlay.WidgetHovered(); };
    n.ClickedButton = [] { return GameMenuOverlay.WidgetClicked(); };
    n.FindText = [](const char16_t* key) { return MainFastFindString(key); };
}
