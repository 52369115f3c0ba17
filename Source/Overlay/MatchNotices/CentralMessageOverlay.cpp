/*
 * Chooses and draws the large centred messages of an online match. Localise keeps the texts and
 * fits the panel to the widest need, the ending-game line; each Render then takes a snapshot with
 * Gather, lets Compose turn it into lines, and draws the panel and the lines. Compose reads only
 * its inputs and the kept texts, so its choice can be followed without a live match. Localise has
 * to follow Init, because it can size only a panel that exists.
 */
#include "Overlay/MatchNotices/CentralMessageOverlay.h"

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Teams/TeamManager.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/Player.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "Team/Team.h"

CCentralMessageOverlay CentralMessageOverlay;

namespace {

// Indexed by the disconnect reason, so the order must match those values. Entries 11 and 12 share
// one text on purpose of the table: both reasons read the same on screen.
constexpr const char16_t* c_apszReasonKeys[CCentralMessageOverlay::c_iNumReasons] = {
    u"CMODNON", u"CMODDIS", u"CMODBD", u"CMODTB", u"CMODTL",  u"CMODSF",  u"CMODWO",
    u"CMODSD",  u"CMODPO",  u"CMODLC", u"CMODTO", u"CMODOOS", u"CMODOOS", u"CMODKIC"};

// Before the game, in penalties and after it, a team never counts as empty. Otherwise the test
// depends on GameRules.IB: when it is off, a team without human-controlled players is empty even
// if others are active; when it is on, one active player of the five is enough.
bool IsTeamEmpty(int32_t team) {
    const int32_t s = GameState.State;
    if (s == eGameState_PreGame || s == eGameState_Penalties || s == eGameState_PostGame) return false;
    if (!GameRules.IB) return CountHumanControlledPlayers(team) == 0;
    for (int32_t p = 0; p < 5; ++p)
        if (IsPlayerActive(team, p)) return false;
    return true;
}

// Gives every message the same centre and size; only text, height and colour differ.
SOverlayLine Line(const char16_t* text, float y, uint32_t colour) {
    SOverlayLine l;
    l.sText = OverlayText(text);
    l.fX = CCentralMessageOverlay::c_fCentreX;
    l.fY = y;
    l.fSize = CCentralMessageOverlay::c_fTextSize;
    l.uColour = colour;
    return l;
}

} // namespace

// The width of 64 is a placeholder until Localise has measured the text. Releasing first keeps a
// repeated Init from losing the old panel.
bool CCentralMessageOverlay::Init() {
    Release();
    if (!UIComponentFactory.CreateGreyTranslucentPanel(nullptr, 0.0f, 336.0f, 64.0f, 96.0f, m_pPanel)) return false;
    m_pPanel->m_uColour = c_uPanelColour;
    return true;
}

void CCentralMessageOverlay::Release() {
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

// Keeps the pointers that the string table returns, so it must run again when the texts change.
void CCentralMessageOverlay::Localise() {
    for (int32_t i = 0; i < c_iNumReasons; ++i) m_apszReasons[i] = MainFastFindString(c_apszReasonKeys[i]);
    m_pszReason = MainFastFindString(u"CMODDR");
    m_pszEndingGame = MainFastFindString(u"CMOTEG");
    m_apszTechnical[0] = MainFastFindString(u"CMODTD1");
    m_apszTechnical[1] = MainFastFindString(u"CMODTD2");
    m_apszEmptyTeam[0] = MainFastFindString(u"CMODTP1");
    m_apszEmptyTeam[1] = MainFastFindString(u"CMODTP2");
    m_pszReturn = MainFastFindString(u"CMODRBP");
    float w = 0.0f;
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        // The style is set before measuring, at the size that Line gives the drawn text.
        SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, c_uWhite);
        w = font->GetTextWidth(OverlayText(m_pszEndingGame));
    }
    if (!m_pPanel) return;
    // Leaves 32 on each side of the text. A width of 300 puts the left edge at 512 - 150 - 32 =
    // 330 and makes the panel 364 wide, so its centre stays at 512. Without a font the width is 0
    // and only the margins remain.
    m_pPanel->m_Position = {c_fCentreX - w / 2.0f - 32.0f, 336.0f};
    m_pPanel->m_Size = {w + 64.0f, 96.0f};
    m_pPanel->Update();
}

const char16_t* CCentralMessageOverlay::ReasonText(int32_t reason) const {
    // A reason from a newer peer or a damaged state names no text of ours.
    if (reason < 0 || reason >= c_iNumReasons) reason = eDisconnectReason_None;
    return OverlayText(m_apszReasons[reason]);
}

// Collects everything that Compose decides on in one place, so a frame's messages rest on one set
// of values.
CCentralMessageOverlay::SInputs CCentralMessageOverlay::Gather() {
    SInputs in;
    in.bHost = ParticipantServices.IsHost();
    in.bEndGameRequested = Game.IsExitRequested();
    in.bConnected = MessageServices.IsGamePeerConnected();
    in.iDisconnectReason = GamePeer.DisconnectReason();
    in.iGameState = GameState.State;
    in.bTeamMatch = CCentralMessageWatch::IsTeamMatch();
    in.bLocalUserInShirt = MessageServices.IsLocalUserInSelectedShirt();
    for (int32_t t = 0; t < 2; ++t) in.abTeamEmpty[t] = IsTeamEmpty(t);
    return in;
}

CCentralMessageOverlay::SFrame CCentralMessageOverlay::Compose(const SInputs& in) const {
    SFrame f;
    // A host ending the game sees only this line from the chain, even if the link is already down.
    if (in.bHost && in.bEndGameRequested) {
        f.bPanel = true;
        f.lines.push_back(Line(m_pszEndingGame, 368.0f, c_uWhite));
    } else if (!in.bConnected) {
        const int32_t r = in.iDisconnectReason;
        // These three reasons skip the two technical lines and show just the reason and the return
        // line.
        if (r != eDisconnectReason_Disconnected && r != eDisconnectReason_HostDisconnected &&
            r != eDisconnectReason_Kicked) {
            f.lines.push_back(Line(m_apszTechnical[0], 240.0f, c_uRed));
            f.lines.push_back(Line(m_apszTechnical[1], 272.0f, c_uRed));
        }
        SOverlayLine reason = Line(nullptr, 320.0f, c_uRed);
        // The reason's text is put into the localised sentence first and the result is then cut,
        // so the limit of 127 covers the whole line. Line gets no text above because it is
        // replaced here.
        reason.sText = FormatLocalisedText(u"CMODDR", m_pszReason, "s", {ReasonText(r)}).substr(0, c_iMaxReasonChars);
        f.lines.push_back(reason);
        f.lines.push_back(Line(m_pszReturn, 368.0f, c_uRed));
    }
    const int32_t s = in.iGameState;
    // Decided apart from the chain above, so a host who is ending the game can get this notice as
    // well; its lines at 240, 272 and 320 leave the ending line at 368 free. One empty team is
    // enough.
    if ((in.bHost || in.bConnected) && s != eGameState_HalfTime && s != eGameState_FullTime &&
        s != eGameState_PostGame && !in.bTeamMatch && in.bLocalUserInShirt &&
        (in.abTeamEmpty[0] || in.abTeamEmpty[1])) {
        f.lines.push_back(Line(m_apszEmptyTeam[0], 240.0f, c_uRed));
        f.lines.push_back(Line(m_apszEmptyTeam[1], 272.0f, c_uRed));
        f.lines.push_back(Line(m_pszReturn, 320.0f, c_uRed));
    }
    return f;
}

void CCentralMessageOverlay::Render() {
    if (GameMode != eGameMode_OnlineMatch || GameMenuOverlay.IsShown()) return;
    const SFrame f = Compose(Gather());
    // The panel goes first so that the text lies on it. Without a panel the lines are still drawn.
    if (f.bPanel && m_pPanel) m_pPanel->Render();
    DrawOverlayLines(f.lines);
}

// Sets neither Reset nor Update. The update list names this overlay, but the walk passes over an
// empty role.
void InstallCentralMessageOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_CentralMessage);
    row.Init = [] { return CentralMessageOverlay.Init(); };
    row.Release = [] { CentralMessageOverlay.Release(); };
    row.Localise = [] { CentralMessageOverlay.Localise(); };
    row.Render = [] { CentralMessageOverlay.Render(); };
    // The watch gets its team ids through these hooks, read from the network game and the team
    // manager at each call.
    CentralMessageNeighbours.HomeTeamID = [] { return NetworkGame.GetCurrentGame().iOwnTeamID; };
    CentralMessageNeighbours.AwayTeamID = [] { return NetworkGame.GetCurrentGame().iOpponentTeamID; };
    CentralMessageNeighbours.LocalTeamID = [] { return TeamManager.GetTeamID(false); };
}
