/*
 * Runs the start of an online match's handshake and draws the panel shown meanwhile.
 * RenderConnectionPanelInMatch is the entry: Process steps the handshake and reads Escape, Render
 * draws the panel if IsShown agrees, and the host-wait lines come last. The handshake is held in
 * four flags, which Process and NoteGameRulesArrived raise and ResetHandshake clears together. The
 * bar's fill is shared too: SetProgress writes it, and Render replaces it while the frame sync is
 * incomplete. InstallConnectionProgressPanel ties all this to the overlay row and the message
 * services.
 */
#include "FrontEnd/Screens/ConnectionProgress/ConnectionProgressPanel.h"

#include <algorithm>
#include <cstdio>

#include "Application/Startup/Application.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/TeamDetailsMessage/TeamDetailsMessage.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Platform/Text/Utf.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "Team/Team.h"

SConnectionPanelNeighbours ConnectionPanelNeighbours;
CConnectionProgressPanel ConnectionProgressPanel;

namespace {

constexpr uint32_t c_uEscapeKey = 27;
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr int32_t c_iChallengeIcon = 11, c_iTeamGameIcon = 69, c_iGameIcon = 85;

using UIWidgets::Free;

} // namespace

// The +1 shows a little progress before any sample has come: 0 samples give 1/25 = 0.04 and 24
// give 1.0. The clamp holds the bar at full if more samples arrive, as 25 would give 1.04.
float CConnectionProgressPanel::SyncFill(int32_t samples) {
    return std::clamp(float(samples + 1) / float(c_iSamples), 0.0f, 1.0f);
}

std::u16string CConnectionProgressPanel::PercentText(float fill) {
    char text[16];
    // Precision zero rounds to a whole number, so 12/25 = 0.48 becomes "48%". For fills from 0 to
    // 1 the longest text is "100%", well within the buffer.
    std::snprintf(text, sizeof text, "%.f%%", double(fill) * 100.0);
    return Platform::Utf8ToUtf16(text);
}

bool CConnectionProgressPanel::IsShown() { return !g_FrameSync.IsSynced() || Game.IsWaitingOnHost(); }

bool CConnectionProgressPanel::Create() {
    // The array order is also the drawing order in Render, so the grey backing must stay first and
    // the pictorial last. A failure returns at once and leaves what was already made in the
    // members, where Destroy finds it.
    QvStaticGraphInst** p = m_apPanels;
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateGreyTranslucentPanel(nullptr, 100.0f, 190.0f, 824.0f, 388.0f, p[0]) ||
        !f.CreateGreenPanel(nullptr, 128.0f, 218.0f, 768.0f, 72.0f, p[1]) ||
        !f.CreateGreenPanel(nullptr, 128.0f, 294.0f, 768.0f, 136.0f, p[2]) ||
        !f.CreateBluePanel(nullptr, 128.0f, 434.0f, 768.0f, 116.0f, p[3]) ||
        !f.CreateScenePictorial(nullptr, 102.0f, 192.0f, 820.0f, 384.0f, p[4]))
        return false;
    p[0]->m_uColour = 0xFF000000u;
    p[1]->m_uColour = 0xFF803030u;
    p[2]->m_uColour = 0xFF308030u;
    p[3]->m_uColour = 0xFF3040A0u;
    if (!QvProgressBar.CreateType(m_pBarType, "UserInterface") ||
        !m_pBarType->LoadTextureTypes("UI/ProgressGroove_Normal", "UI/ProgressGroove_Normal", nullptr, nullptr))
        return false;
    m_pBarType->SetGrooveHorizFrame(0, 12, 12, 0);
    m_pBarType->SetGrooveVertFrame(0, 12, 12, 0);
    m_pBarType->SetBarMargins(3, 3, 3, 3);
    // The bar is made from its type, so the type's textures, frames and margins are set up first.
    if (!m_pBarType->CreateInst(m_pBar, "UI")) return false;
    m_pBar->SetRect(384.0f, 490.0f, 256.0f, 32.0f);
    m_pBar->m_uBarColour = c_uBarColour;
    return true;
}

void CConnectionProgressPanel::Destroy() {
    // The instance goes before the type it was made from.
    Free(m_pBar);
    Free(m_pBarType);
    for (QvStaticGraphInst*& panel : m_apPanels) Free(panel);
}

void CConnectionProgressPanel::Localise() {
    m_pszSyncing = MainFastFindString(u"SOTSYNC");
    m_pszWaiting = MainFastFindString(u"SOTJGAM");
}

void CConnectionProgressPanel::ResetHandshake() {
    m_bTeamDetailsRequested = false;
    m_bRulesRequested = false;
    // Cleared along with the requests; left set, it would let Process fill the slots from the last
    // match's rules before the new ones arrive.
    m_bRulesReceived = false;
    m_bSlotsSet = false;
}

void CConnectionProgressPanel::SetProgress(float fraction) { m_fFill = std::clamp(fraction, 0.0f, 1.0f); }

void CConnectionProgressPanel::Process() {
    if (ConnectionPanelNeighbours.IsInSession()) {
        if (!m_bTeamDetailsRequested) {
            // The flag goes up before the request is sent, so later frames do not ask again until
            // ResetHandshake.
            m_bTeamDetailsRequested = true;
            CTeamDetailsMessage::RequestTeamDetails();
            FsReportEvent("Handshake", "Team Details Requested", 0);
        }
        if (!m_bRulesRequested) {
            m_bRulesRequested = true;
            CGameRulesMessage::RequestGameRules();
            FsReportEvent("Handshake", "Game Rules Requested", 0);
        }
        if (m_bRulesReceived && !m_bSlotsSet) {
            // Raised even when the clock is already in step and the defaults are skipped, so the
            // step is settled once per handshake and cannot run late.
            m_bSlotsSet = true;
            // Once the clock is in step the slots are the messages' (and a
            // joined state record's): a set outside the message passes would
            // undo them on this peer alone.
            if (!Game.IsClockSynced()) GamePlayer.SetDefaultSlotsByRules();
        }
    }
    // The handshake above has to advance whether or not the panel is drawn; only the Escape
    // handling depends on it being shown.
    if (!IsShown()) return;
    if (Game.LastKey() != c_uEscapeKey) return;
    // Escape leaves only while there is no connection. With one, the key is still cleared below,
    // so the press is used up without effect.
    if (!GamePeer.IsConnected()) ConnectionPanelNeighbours.ExitPreGame();
    Game.ClearLastKey();
}

void CConnectionProgressPanel::Render() {
    if (!GamePeer.IsConnected()) return;
    for (QvStaticGraphInst* panel : m_apPanels) {
        if (!panel) continue;
        panel->Update();
        panel->Render();
    }
    // During the sync the sample count overrides any SetProgress value. Once synced, the last fill
    // stays until SetProgress changes it, for instance during a wait on the host.
    if (!g_FrameSync.IsSynced()) m_fFill = SyncFill(g_FrameSync.SamplesTaken());
    if (m_pBar) {
        m_pBar->m_fProgress = m_fFill;
        m_pBar->Update();
        m_pBar->Render();
    }
    // The shirts are centred on the team columns at 300 and 724, where the names are drawn below:
    // half of the 58 width is taken off, giving left edges of 271 and 695.
    PlayerShirtIcon.RenderShirtIcon(300.0f - 29.0f, 318.0f, 58.0f, 48.0f, c_uWhite, 0);
    PlayerShirtIcon.RenderShirtIcon(724.0f - 29.0f, 318.0f, 58.0f, 48.0f, c_uWhite, 1);
    int32_t icon = c_iGameIcon;
    // A challenge takes precedence over a chosen opponent team, and the plain game icon is what
    // remains. At 464 with a width of 96, the icon is centred on 512 like the title.
    if (NetworkGame.GetCurrentGame().iChallengeID != 0)
        icon = c_iChallengeIcon;
    else if (ConnectionPanelNeighbours.IsOpponentTeamSelected())
        icon = c_iTeamGameIcon;
    IconManager.DrawIcon(icon, 464.0f, 314.0f, 96.0f, 96.0f, 255);
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    SetUIGlyphFontStyle(40.0f, 40.0f, c_uWhite);
    const char16_t* title = Application.GetWindowName();
    font->RenderText_PointCentred_Bordered(512.0f, 232.0f, title ? title : u"");
    SetUIGlyphFontStyle(32.0f, 32.0f, c_uWhite);
    for (int32_t team = 0; team < 2; ++team) {
        // A team name from the servers: drawn as text, never as a format.
        const char16_t* name = Team.Name(team);
        font->RenderTextFitted_PointCentred_Bordered(team ? 724.0f : 300.0f, 368.0f, 256.0f, name ? name : u"");
    }
    // The sync comes first: a client that is both out of step and waiting on the host reads the
    // syncing text. With neither true, the pointer is null and no line is drawn.
    const char16_t* status = !g_FrameSync.IsSynced() ? m_pszSyncing : Game.IsWaitingOnHost() ? m_pszWaiting : nullptr;
    if (status) font->RenderText_PointCentred_Bordered(512.0f, 452.0f, status);
    SetUIGlyphFontStyle(22.0f, 22.0f, c_uWhite);
    const std::u16string percent = PercentText(m_fFill);
    font->RenderText_PointCentred_Bordered(512.0f, 495.0f, percent.c_str());
    RenderUIFontText();
}

namespace {

// A peer back from a break the host is still in says so above the panel.
void RenderHostWaitLines() {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !Game.IsWaitingOnHost()) return;
    SetUIGlyphFontStyle(32.0f, 32.0f, c_uWhite);
    // A null key skips its line. Each line has a fixed height, so the second stays at 210 even
    // when the first is absent.
    for (int32_t line = 0; line < 2; ++line)
        if (const char16_t* key = Game.HostWaitLine(line))
            font->RenderText_PointCentred_Bordered(512.0f, line ? 210.0f : 180.0f, MainFastFindString(key));
    RenderUIFontText();
}

} // namespace

void RenderConnectionPanelInMatch() {
    if (GameMode != eGameMode_OnlineMatch) return;
    ConnectionProgressPanel.Process();
    if (CConnectionProgressPanel::IsShown()) ConnectionProgressPanel.Render();
    // Outside the IsShown test because it makes its own check, and it still draws when Render has
    // returned early for lack of a connection.
    RenderHostWaitLines();
}

void InstallConnectionProgressPanel() {
    SHudOverlayRow& row = HudOverlayRow(eHud_ConnectionScreen);
    row.Init = [] { return ConnectionProgressPanel.Create(); };
    row.Release = [] { ConnectionProgressPanel.Destroy(); };
    // The overlays' reset leaves the handshake: only a new session clears it.
    row.Reset = [] {};
    row.Localise = [] { ConnectionProgressPanel.Localise(); };
    // This raises the flag that Process waits for before it sets the default slots.
    MessageServices.NoteGameRulesArrived = [] { ConnectionProgressPanel.NoteGameRulesArrived(); };
    MessageServices.ResetConnectionHandshake = [] { ConnectionProgressPanel.ResetHandshake(); };
}
