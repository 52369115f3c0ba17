#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"

#include <cmath>
#include <sstream>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/GamePeer/GamePeer.h"
#include "Overlay/HudOverlays/HudOverlays.h"

SGameMenuNeighbours GameMenuNeighbours;
CGameMenuOverlay GameMenuOverlay;

namespace {

constexpr const char* c_szCategory = "Play";

void Report(const char* text) { GameMenuNeighbours.ReportEvent(c_szCategory, text, 0); }

bool InPlay(int32_t state) {
    return state == eGameState_FirstHalf || state == eGameState_SecondHalf || state == eGameState_Penalties;
}

} // namespace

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
    if (GameMenuNeighbours.IsOptionsScreenCurrent()) GameMenuNeighbours.CloseOptionsScreen();
}

void CGameMenuOverlay::Open() {
    m_iSelected = eButton_Resume;
    m_bShown = true;
    GameMenuNeighbours.SetMousePosition(512.0f, 384.0f);
}

void CGameMenuOverlay::Process() {
    const uint32_t key = GameMenuNeighbours.LastKey();
    if (!m_bShown) {
        if (key != c_uKeyEscape) return;
        if (GameMode == eGameMode_OnlineMatch && !GameMenuNeighbours.IsGamePeerConnected()) {
            GameMenuNeighbours.ExitPreGame();
            return;
        }
        const int32_t screen = GameMenuNeighbours.MainScreen();
        if (screen == c_iScreenLobby || screen == c_iScreenPlayerTraining) Open();
        return;
    }
    switch (key) {
    case c_uKeyEscape:
        if (GameMenuNeighbours.IsOptionsScreenCurrent())
            GameMenuNeighbours.CloseOptionsScreen();
        else
            m_bShown = false;
        break;
    case c_uKeyUp:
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
    if (m_bShown) {
        const int32_t clicked = GameMenuNeighbours.ClickedButton();
        if (clicked >= 0 && clicked < eButton_NumberOf) Act(clicked, false);
    }
    const int32_t hovered = GameMenuNeighbours.HoveredButton();
    if (m_bShown && hovered >= 0 && hovered < eButton_NumberOf) m_iSelected = hovered;
    m_fPulseAngle += c_fPulseStep;
    if (m_fPulseAngle >= c_fTwoPi) m_fPulseAngle -= c_fTwoPi;
}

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
        if (GameMode != eGameMode_BootCamp && GameMenuNeighbours.IsGamePeerConnected() &&
            !GameMenuNeighbours.IsLocalUserSpectating())
            GameMenuNeighbours.QueueExitQuestion();
        else
            Exit();
        break;
    default: break;
    }
}

void CGameMenuOverlay::Exit() {
    m_bShown = false;
    if (GameMode == eGameMode_OnlineMatch) {
        const int32_t connections = GameMenuNeighbours.NumOpenConnections();
        if (GameMenuNeighbours.IsHost() && connections > 1) {
            const std::string text =
                "Host exiting game with " + UShortToString(uint16_t(connections), 0) + " players still connected";
            Report(text.c_str());
        }
        if (GameMenuNeighbours.IsLocalUserSpectating()) {
            GameMenuNeighbours.SwitchSpectatorViewOff();
            return;
        }
        if (GameMenuNeighbours.IsPlayerControlled() && !GameMenuNeighbours.JoinedAsSpectator())
            GameMenuNeighbours.SendPlayerParted(GameMenuNeighbours.LocalTeam(), GameMenuNeighbours.LocalPlayer());
        if (InPlay(GameState.State)) GameMenuNeighbours.SetLeftDuringPlay();
        return;
    }
    if (GameMode == eGameMode_BootCamp) GameMenuNeighbours.RequestEndGame();
}

const char* CGameMenuOverlay::HeadingKey() const { return GameMode == eGameMode_BootCamp ? "GMOSTTM" : "GMOSTGM"; }

SMenuButtonRect CGameMenuOverlay::ButtonRect(int32_t index) const {
    SMenuButtonRect r{c_fButtonX, c_fButtonY + c_fButtonStep * float(index), c_fButtonWidth, c_fButtonHeight,
                      c_fButtonText};
    if (index != m_iSelected) return r;
    const float p = 2.0f * std::sin(m_fPulseAngle);
    const float grow = (c_fButtonWidth / c_fButtonHeight) * p;
    r.fWidth += grow;
    r.fHeight += p;
    r.fTextSize = p * c_fButtonText / (c_fButtonHeight + p) + c_fButtonText;
    r.fX -= grow / 2.0f;
    r.fY -= p / 2.0f;
    return r;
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
    MatchPresentationServices.IsGameMenuOpen = [] { return GameMenuOverlay.IsShown(); };
    MatchPresentationServices.ProcessGameMenu = [] { GameMenuOverlay.Process(); };
    SHudOverlayRow& row = HudOverlayRow(eHud_GameMenu);
    row.Reset = [] { GameMenuOverlay.Reset(); };
}
