#pragma once
// The heads-up display of a match: a fixed set of overlays, each with the
// same roles, called by the match through its presentation services in fixed
// lists. The order of a list decides what is drawn over what and which
// overlay sees the state of which. An overlay fills its own row; an unfilled
// role is nothing (an unfilled init succeeds).
#include <cstdint>

enum EHudOverlay : int32_t {
    // In the order of the init chain.
    eHud_ConnectionScreen, // the front end's game-connection progress screen
    eHud_Scanner,
    eHud_PowerUps,
    eHud_OffscreenMarker,
    eHud_StatsBar,
    eHud_KickBar,
    eHud_FoulCards,
    eHud_Scoreboard,
    eHud_GameStateBanner,
    eHud_GamePlayStateBanner,
    eHud_Penalties,
    eHud_WinLose,
    eHud_RestartInstructions,
    eHud_StatsBanner,
    eHud_ChatText,
    eHud_BootCampCertificate,
    eHud_BootCampDialog,
    eHud_BootCampTip,
    eHud_HintOverlay,
    eHud_PlayerInfo,
    eHud_GameMenu,
    eHud_CentralMessage,
    eHud_ServerMessage,
    eHud_PlayerVote,
    eHud_NumInitialised,
    // Outside the chain.
    eHud_Earnings = eHud_NumInitialised,
    eHud_NameLabels,
    eHud_BallHogLabels,
    eHud_NetworkGraph,
    eHud_BallInfo, // the ball's debug line, with the ball information display on
    eHud_UIFontText, // the flush of the UI font's queued text
    eHud_InMatchFrontEnd, // the front end's in-match frame and screens
    eHud_NumberOf
};

struct SHudOverlayRow {
    bool (*Init)() = nullptr;
    void (*Release)() = nullptr;
    void (*Reset)() = nullptr;
    void (*Localise)() = nullptr;
    void (*Update)() = nullptr;
    void (*Render)() = nullptr;
};

// When a row of a list is called.
enum EHudCondition : int32_t {
    eHudWhen_Always,
    eHudWhen_NotSpectating, // the local user's player-centred display
    eHudWhen_NotSpectatingPowerUps,
    eHudWhen_PowerUps,
    eHudWhen_BallInfo, // debugging with the ball information display on
};

struct SHudListEntry {
    EHudOverlay eOverlay;
    EHudCondition eWhen;
};

enum EHudList : int32_t {
    eHudList_Init, // also the release order
    eHudList_Reset,
    eHudList_Localise,
    eHudList_Update,
    eHudList_Render,
    eHudList_NumberOf
};

// What the conditions ask; each unfilled answer is false.
struct SHudConditions {
    bool (*IsSpectating)() = nullptr;
    bool (*PowerUpsOn)() = nullptr;
    bool (*BallInfoOn)() = nullptr;
};

SHudOverlayRow& HudOverlayRow(EHudOverlay overlay);
SHudConditions& HudConditions();
// A list in its order, with its length.
const SHudListEntry* HudList(EHudList list, int32_t& count);

bool InitAllOverlays();
void ReleaseAllOverlays();
void ResetAllOverlays();
void LocaliseAllOverlays();
void UpdateAllOverlays();
void RenderAllOverlays();

// Puts the set behind the match's presentation services (the spectating
// answer and the power-up rule included).
void InstallHudOverlays();
