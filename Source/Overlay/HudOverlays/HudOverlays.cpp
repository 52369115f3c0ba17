/*
 * Holds the table of overlay rows and the fixed lists that say which overlay is called for a role,
 * in what order and on what condition. InstallHudOverlays fills many of the rows and hooks the
 * walkers into MatchPresentationServices, while other installers reach their rows through
 * HudOverlayRow. The match then calls one walker per role, and Walk looks up the row of each
 * entry, checks its condition and calls the role if it is filled. Initialisation has its own loop
 * because it can fail. Rows must be installed before InitAllOverlays runs, since an empty row
 * counts as success and nothing would be made for it.
 */
#include "Overlay/HudOverlays/HudOverlays.h"

#include <iterator>

#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/BootCampOverlays/BootCampOverlays.h"
#include "Overlay/HintSystem/HintSystem.h"
#include "Overlay/KickBarGauge/KickBarGauge.h"
#include "Overlay/NameLabels/NameLabels.h"
#include "Overlay/NetworkGraph/NetworkGraph.h"
#include "Overlay/OffscreenMarker/OffscreenPlayerMarker.h"
#include "Overlay/PowerUpOverlay/PowerUpOverlay.h"
#include "Overlay/Scanner/Scanner.h"
#include "Overlay/StatsBar/StatsBar.h"
#include "Overlay/PlayerInfo/PlayerInfo.h"

namespace {

// Indexed by EHudOverlay. The default initialisers are constants, so the rows are null before any
// installer runs, and installers may fill them in any order.
SHudOverlayRow s_aRows[eHud_NumberOf];
// The answers that the list conditions ask for. InstallHudOverlays leaves BallInfoOn alone, so the
// ball line stays undrawn until it is set through HudConditions.
SHudConditions s_Conditions;

// Follows the enum up to eHud_NumInitialised and serves ReleaseAllOverlays as well. An overlay
// that is not named here gets neither call from the walkers, even with both roles filled;
// eHud_NameLabels, for one, is outside it.
constexpr SHudListEntry c_aInit[] = {
    {eHud_ConnectionScreen, eHudWhen_Always},
    {eHud_Scanner, eHudWhen_Always},
    {eHud_PowerUps, eHudWhen_Always},
    {eHud_OffscreenMarker, eHudWhen_Always},
    {eHud_StatsBar, eHudWhen_Always},
    {eHud_KickBar, eHudWhen_Always},
    {eHud_FoulCards, eHudWhen_Always},
    {eHud_Scoreboard, eHudWhen_Always},
    {eHud_GameStateBanner, eHudWhen_Always},
    {eHud_GamePlayStateBanner, eHudWhen_Always},
    {eHud_Penalties, eHudWhen_Always},
    {eHud_WinLose, eHudWhen_Always},
    {eHud_RestartInstructions, eHudWhen_Always},
    {eHud_StatsBanner, eHudWhen_Always},
    {eHud_ChatText, eHudWhen_Always},
    {eHud_BootCampCertificate, eHudWhen_Always},
    {eHud_BootCampDialog, eHudWhen_Always},
    {eHud_BootCampTip, eHudWhen_Always},
    {eHud_HintOverlay, eHudWhen_Always},
    {eHud_PlayerInfo, eHudWhen_Always},
    {eHud_GameMenu, eHudWhen_Always},
    {eHud_CentralMessage, eHudWhen_Always},
    {eHud_ServerMessage, eHudWhen_Always},
    {eHud_PlayerVote, eHudWhen_Always},
};

// The win/lose and earnings rows clear their visible flags in their resets.
constexpr SHudListEntry c_aReset[] = {
    {eHud_BootCampDialog, eHudWhen_Always},
    {eHud_BootCampTip, eHudWhen_Always},
    {eHud_BootCampCertificate, eHudWhen_Always},
    {eHud_ConnectionScreen, eHudWhen_Always},
    {eHud_Scanner, eHudWhen_Always},
    {eHud_Scoreboard, eHudWhen_Always},
    {eHud_WinLose, eHudWhen_Always},
    {eHud_NameLabels, eHudWhen_Always},
    {eHud_FoulCards, eHudWhen_Always},
    {eHud_GameStateBanner, eHudWhen_Always},
    {eHud_GamePlayStateBanner, eHudWhen_Always},
    {eHud_StatsBanner, eHudWhen_Always},
    {eHud_Penalties, eHudWhen_Always},
    {eHud_HintOverlay, eHudWhen_Always},
    {eHud_GameMenu, eHudWhen_Always},
    {eHud_Earnings, eHudWhen_Always},
    {eHud_PlayerVote, eHudWhen_Always},
    {eHud_NetworkGraph, eHudWhen_Always},
};

// A Localise in a row that this list omits is not called by LocaliseAllOverlays. eHud_Earnings and
// eHud_BallHogLabels are named although they lie outside the init chain, so their Localise cannot
// count on an Init from InitAllOverlays.
constexpr SHudListEntry c_aLocalise[] = {
    {eHud_ConnectionScreen, eHudWhen_Always},
    {eHud_WinLose, eHudWhen_Always},
    {eHud_Earnings, eHudWhen_Always},
    {eHud_Scoreboard, eHudWhen_Always},
    {eHud_ChatText, eHudWhen_Always},
    {eHud_StatsBanner, eHudWhen_Always},
    {eHud_RestartInstructions, eHudWhen_Always},
    {eHud_PlayerInfo, eHudWhen_Always},
    {eHud_GameMenu, eHudWhen_Always},
    {eHud_CentralMessage, eHudWhen_Always},
    {eHud_ServerMessage, eHudWhen_Always},
    {eHud_PlayerVote, eHudWhen_Always},
    {eHud_HintOverlay, eHudWhen_Always},
    {eHud_BallHogLabels, eHudWhen_Always},
};

// Drops the spectating condition that c_aRender puts on several of the same overlays: the scanner,
// marker and stats bar go on updating while the local user spectates and are current when they are
// drawn again. Power-ups still depend on their rule.
constexpr SHudListEntry c_aUpdate[] = {
    {eHud_OffscreenMarker, eHudWhen_Always}, {eHud_Scanner, eHudWhen_Always},
    {eHud_PowerUps, eHudWhen_PowerUps},      {eHud_StatsBar, eHudWhen_Always},
    {eHud_KickBar, eHudWhen_Always},         {eHud_BootCampDialog, eHudWhen_Always},
    {eHud_BootCampTip, eHudWhen_Always},     {eHud_HintOverlay, eHudWhen_Always},
    {eHud_CentralMessage, eHudWhen_Always},  {eHud_NetworkGraph, eHudWhen_Always},
};

// The steps of the frame's overlays, back to front: the game menu topmost.
constexpr SHudListEntry c_aRender[] = {
    {eHud_BallInfo, eHudWhen_BallInfo},
    {eHud_Scanner, eHudWhen_NotSpectating},
    {eHud_PowerUps, eHudWhen_NotSpectatingPowerUps},
    {eHud_OffscreenMarker, eHudWhen_NotSpectating},
    {eHud_StatsBar, eHudWhen_NotSpectating},
    {eHud_KickBar, eHudWhen_NotSpectating},
    {eHud_UIFontText, eHudWhen_Always},
    {eHud_NameLabels, eHudWhen_Always},
    {eHud_BallHogLabels, eHudWhen_Always},
    {eHud_RestartInstructions, eHudWhen_NotSpectating},
    {eHud_WinLose, eHudWhen_NotSpectating},
    {eHud_Earnings, eHudWhen_NotSpectating},
    {eHud_FoulCards, eHudWhen_NotSpectating},
    {eHud_HintOverlay, eHudWhen_NotSpectating},
    {eHud_StatsBanner, eHudWhen_NotSpectating},
    {eHud_Penalties, eHudWhen_NotSpectating},
    {eHud_ServerMessage, eHudWhen_NotSpectating},
    {eHud_PlayerVote, eHudWhen_NotSpectating},
    {eHud_GameStateBanner, eHudWhen_Always},
    {eHud_GamePlayStateBanner, eHudWhen_Always},
    {eHud_BootCampDialog, eHudWhen_Always},
    {eHud_BootCampTip, eHudWhen_Always},
    {eHud_BootCampCertificate, eHudWhen_Always},
    {eHud_InMatchFrontEnd, eHudWhen_Always},
    {eHud_Scoreboard, eHudWhen_Always},
    {eHud_PlayerInfo, eHudWhen_Always},
    {eHud_CentralMessage, eHudWhen_Always},
    {eHud_GameMenu, eHudWhen_Always},
};

// A view of one of the constant arrays above. They have static lifetime, so the pointer stays
// valid for the whole run.
struct SList {
    const SHudListEntry* p;
    int32_t n;
};
// Indexed by EHudList, so the entries must stand in that enum's order: with the second and third
// swapped, ResetAllOverlays would walk the localise list. An enum value added without an entry
// here gives a list of length 0, which walks nothing.
constexpr SList c_aLists[eHudList_NumberOf] = {
    {c_aInit, (int32_t)std::size(c_aInit)},         {c_aReset, (int32_t)std::size(c_aReset)},
    {c_aLocalise, (int32_t)std::size(c_aLocalise)}, {c_aUpdate, (int32_t)std::size(c_aUpdate)},
    {c_aRender, (int32_t)std::size(c_aRender)},
};

// An unfilled question reads as false. For IsSpectating that means the local user counts as
// playing, and the eHudWhen_NotSpectating rows are drawn.
bool Ask(bool (*answer)()) { return answer && answer(); }

// The spectating answer is taken once per list walk.
bool Holds(EHudCondition when, bool spectating) {
    switch (when) {
    case eHudWhen_Always: return true;
    case eHudWhen_NotSpectating: return !spectating;
    // The rule is asked only when the user is not spectating, and it is asked afresh for each row
    // that needs it.
    case eHudWhen_NotSpectatingPowerUps: return !spectating && Ask(s_Conditions.PowerUpsOn);
    case eHudWhen_PowerUps: return Ask(s_Conditions.PowerUpsOn);
    case eHudWhen_BallInfo: return Ask(s_Conditions.BallInfoOn);
    }
    // A value outside the enum calls nothing.
    return false;
}

// Role is a pointer to a member of SHudOverlayRow, such as &SHudOverlayRow::Render. It must name a
// void function without arguments: Init returns bool, does not convert to f below and so cannot go
// through here.
template <class Role>
void Walk(EHudList list, Role role) {
    // Taken before the loop so that an overlay which changes the answer while it runs cannot split
    // the walk, with some player-centred rows called and others left out.
    const bool spectating = Ask(s_Conditions.IsSpectating);
    const SList& l = c_aLists[list];
    for (int32_t i = 0; i < l.n; ++i) {
        if (!Holds(l.p[i].eWhen, spectating)) continue;
        // The entry picks the row and the member pointer picks the role: for eHud_Scanner in the
        // render walk this yields the lambda that calls Scanner.Render().
        void (*f)() = s_aRows[l.p[i].eOverlay].*role;
        if (f) f();
    }
}

} // namespace

// The value is used as an index unchecked, so it must lie below eHud_NumberOf. The reference is to
// the live table: a role written through it counts from the next time a walk reads that row.
SHudOverlayRow& HudOverlayRow(EHudOverlay overlay) { return s_aRows[overlay]; }

SHudConditions& HudConditions() { return s_Conditions; }

// Hands out the stored array itself, not a copy. The list value must lie below eHudList_NumberOf.
const SHudListEntry* HudList(EHudList list, int32_t& count) {
    count = c_aLists[list].n;
    return c_aLists[list].p;
}

// Goes through c_aInit directly and does not look at eWhen, which is eHudWhen_Always throughout
// that list. It stops at the first Init that fails: the overlays before it stay initialised, the
// later ones are not started, and undoing this is left to ReleaseAllOverlays.
bool InitAllOverlays() {
    for (const SHudListEntry& e : c_aInit) {
        bool (*init)() = s_aRows[e.eOverlay].Init;
        if (init && !init()) return false;
    }
    return true;
}

// Runs front to back, not in reverse, so an overlay's Release must not rely on an earlier one
// still being there. After a failed InitAllOverlays it also reaches rows whose Init never ran, so
// a Release must cope with nothing having been made, as CKickBarGauge::Release does with its null
// checks.
void ReleaseAllOverlays() { Walk(eHudList_Init, &SHudOverlayRow::Release); }
void ResetAllOverlays() { Walk(eHudList_Reset, &SHudOverlayRow::Reset); }
void LocaliseAllOverlays() { Walk(eHudList_Localise, &SHudOverlayRow::Localise); }
void UpdateAllOverlays() { Walk(eHudList_Update, &SHudOverlayRow::Update); }
void RenderAllOverlays() { Walk(eHudList_Render, &SHudOverlayRow::Render); }

// The lambdas capture nothing, so they convert to plain function pointers, and each reaches its
// global object only when called. A second call just writes the same entries again.
void InstallHudOverlays() {
    s_Conditions.IsSpectating = [] { return IsLocalUserSpectating(); };
    // Reads the rule each time it is asked, so a changed rule takes effect without installing
    // again.
    s_Conditions.PowerUpsOn = [] { return GameRules.IPU != 0; };
    SHudOverlayRow& kickBar = s_aRows[eHud_KickBar];
    kickBar.Init = [] { return KickBarGauge.Init(); };
    kickBar.Release = [] { KickBarGauge.Release(); };
    kickBar.Render = [] { KickBarGauge.Render(); };
    SHudOverlayRow& scanner = s_aRows[eHud_Scanner];
    scanner.Init = [] { return Scanner.Init(); };
    scanner.Release = [] { Scanner.Release(); };
    scanner.Reset = [] { Scanner.Reset(); };
    scanner.Update = [] { Scanner.Update(); };
    scanner.Render = [] { Scanner.Render(); };
    // The banner counts as showing while it has frames left: 1 is showing, 0 is not.
    Scanner.IsStatsBannerShowing = [] { return BannerStates.m_iStatsFramesLeft > 0; };
    SHudOverlayRow& nameLabels = s_aRows[eHud_NameLabels];
    nameLabels.Reset = [] { PlayerNameLabels.Reset(); };
    nameLabels.Render = [] { PlayerNameLabels.Render(); };
    SHudOverlayRow& ballHog = s_aRows[eHud_BallHogLabels];
    ballHog.Localise = [] { BallHogOverlay.Localise(); };
    ballHog.Render = [] { BallHogOverlay.Render(); };
    // The name labels are also steered from outside the lists: messages switch them on, and the
    // game control picks the highlighted player.
    MessageServices.EnablePlayerNames = [] { PlayerNameLabels.Enable(); };
    GameControlNeighbours.SetNameOverlaySelection = [](int32_t team, int32_t player) {
        PlayerNameLabels.SetHighlight(team, player);
    };
    SHudOverlayRow& powerUps = s_aRows[eHud_PowerUps];
    powerUps.Init = [] { return PowerUpOverlay.Init(); };
    powerUps.Release = [] { PowerUpOverlay.Release(); };
    powerUps.Update = [] { PowerUpOverlay.Update(); };
    powerUps.Render = [] { PowerUpOverlay.Render(); };
    SHudOverlayRow& marker = s_aRows[eHud_OffscreenMarker];
    marker.Init = [] { return OffscreenPlayerMarker.Init(); };
    marker.Release = [] { OffscreenPlayerMarker.Release(); };
    marker.Update = [] { OffscreenPlayerMarker.Update(); };
    marker.Render = [] { OffscreenPlayerMarker.Render(); };
    SHudOverlayRow& statsBar = s_aRows[eHud_StatsBar];
    statsBar.Init = [] { return StatsBar.Init(); };
    statsBar.Release = [] { StatsBar.Release(); };
    statsBar.Update = [] { StatsBar.Update(); };
    statsBar.Render = [] { StatsBar.Render(); };
    SHudOverlayRow& dialog = s_aRows[eHud_BootCampDialog];
    dialog.Init = [] { return BootCampOverlay.Init(); };
    dialog.Release = [] { BootCampOverlay.Release(); };
    dialog.Reset = [] { BootCampOverlay.Reset(); };
    dialog.Update = [] { BootCampOverlay.Update(); };
    dialog.Render = [] { BootCampOverlay.Render(); };
    SHudOverlayRow& tip = s_aRows[eHud_BootCampTip];
    tip.Init = [] { return BootCampTipOverlay.Init(); };
    tip.Release = [] { BootCampTipOverlay.Release(); };
    tip.Reset = [] { BootCampTipOverlay.Reset(); };
    tip.Update = [] { BootCampTipOverlay.Update(); };
    tip.Render = [] { BootCampTipOverlay.Render(); };
    SHudOverlayRow& certificate = s_aRows[eHud_BootCampCertificate];
    certificate.Init = [] { return BootCampCertificate.Init(); };
    certificate.Release = [] { BootCampCertificate.Release(); };
    certificate.Reset = [] { BootCampCertificate.Reset(); };
    certificate.Render = [] { BootCampCertificate.Render(); };
    UserInterfaceNeighbours.SetBootCampOverlayJustification = &SetBootCampOverlayJustification;
    SHudOverlayRow& hints = s_aRows[eHud_HintOverlay];
    hints.Init = [] { return HintSystemOverlay.Init(); };
    hints.Release = [] { HintSystemOverlay.Release(); };
    hints.Reset = [] { HintSystemOverlay.Reset(); };
    // Localising goes to the hint system rather than to its overlay. The two hooks after this row
    // act on the system too: one deactivates it, the other clears it.
    hints.Localise = [] { CHintSystem::Instance().Localise(); };
    hints.Update = [] { HintSystemOverlay.Update(); };
    hints.Render = [] { HintSystemOverlay.Render(); };
    GameControlNeighbours.ClearHintFlag = [] { CHintSystem::Instance().SetActive(false); };
    MatchPresentationServices.ClearHints = [] { CHintSystem::Instance().Clear(); };
    SHudOverlayRow& playerInfo = s_aRows[eHud_PlayerInfo];
    playerInfo.Init = [] { return PlayerInfoOverlay.Init(); };
    playerInfo.Release = [] { PlayerInfoOverlay.Release(); };
    playerInfo.Localise = [] { PlayerInfoOverlay.Localise(); };
    playerInfo.Render = [] { PlayerInfoOverlay.Render(); };
    // The controls ask here whether the overlay is open. Its key is polled through the service
    // below, not through an Update role.
    ControlNeighbours.IsPlayerInfoOverlayOpen = [] { return PlayerInfoOverlay.IsShown(); };
    MatchPresentationServices.PollPlayerInfoKey = [] { PlayerInfoOverlay.PollKey(); };
    // The graph has no entry in c_aRender, so a Render set in this row would not be called by
    // RenderAllOverlays.
    SHudOverlayRow& networkGraph = s_aRows[eHud_NetworkGraph];
    networkGraph.Reset = [] { NetworkGraph.Reset(); };
    networkGraph.Update = [] { NetworkGraph.Update(); };
    // These six services are the match's way to the walkers. The table is read only when a walker
    // runs, so rows filled later by other installers are still picked up.
    MatchPresentationServices.InitAllOverlays = [] { return InitAllOverlays(); };
    MatchPresentationServices.ReleaseAllOverlays = [] { ReleaseAllOverlays(); };
    MatchPresentationServices.ResetAllOverlays = [] { ResetAllOverlays(); };
    MatchPresentationServices.LocaliseAllOverlays = [] { LocaliseAllOverlays(); };
    MatchPresentationServices.UpdateAllOverlays = [] { UpdateAllOverlays(); };
    MatchPresentationServices.RenderAllOverlays = [] { RenderAllOverlays(); };
}
