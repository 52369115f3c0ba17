#pragma once
// What the match asks of its overlays (the layer above it): their set-up,
// release, reset, texts, per-frame update and drawing. Unfilled (a headless
// match, a tool), the match has no overlays.
#include "Shared/Seams/Seam.h"

struct SMatchPresentationServices {
    ZENTRO_SEAM_TABLE(MatchPresentationServices);
    // The camera view selector of a spectator or a replay viewer.
    ZENTRO_SEAM(bool(), InitViewSelector);
    ZENTRO_SEAM(void(), ReleaseViewSelector);
    ZENTRO_SEAM(void(), ResetViewSelector);
    ZENTRO_SEAM(void(), LookUpViewSelectorTexts);
    ZENTRO_SEAM(void(), UpdateViewSelector);
    ZENTRO_SEAM(void(), RenderViewSelector);
    // The heads-up display's lists: init (false stops the match's init),
    // release, reset (every match reset and replay start), localise (start-up
    // and language change), update (every frame of a drawn match, drawing
    // dropped or not) and render (after the 3D scene).
    ZENTRO_SEAM(bool(), InitAllOverlays);
    ZENTRO_SEAM(void(), ReleaseAllOverlays);
    ZENTRO_SEAM(void(), ResetAllOverlays);
    ZENTRO_SEAM(void(), LocaliseAllOverlays);
    ZENTRO_SEAM(void(), UpdateAllOverlays);
    ZENTRO_SEAM(void(), RenderAllOverlays);
    // Every frame of the match's frame update, drawn or not: the win/lose
    // overlay's step (the earnings rows' counter) and the kick vote's.
    ZENTRO_SEAM(void(), TickWinLose);
    ZENTRO_SEAM(void(), UpdatePlayerVote);
    // Every frame before the simulation: the player info table follows Tab.
    ZENTRO_SEAM(void(), PollPlayerInfoKey);
    // At the end of every match: the hints go until the next localising.
    ZENTRO_SEAM(void(), ClearHints);
    // The debug lines of the frame: the world's with the bodies, the
    // screen's over the scene.
    ZENTRO_SEAM(void(), RenderDebugLines3D);
    ZENTRO_SEAM(void(), RenderDebugLines2D);
    // The engine's and the front end's pointer, where the frame shows one;
    // it follows the mouse only while the user points rather than steers.
    ZENTRO_SEAM(void(), RenderMousePointer);
    ZENTRO_SEAM(void(), UpdateMousePointer);
    // The football beside the pointer: rolled every drawn match frame by the
    // pointer's movement, drawn after the pointer.
    ZENTRO_SEAM(void(), SpinMouseFootball);
    ZENTRO_SEAM(void(), RenderMouseFootball);
    // The game menu's frame step (drawn matches) and its shown flag
    // (unfilled: no menu).
    ZENTRO_SEAM(void(), ProcessGameMenu);
    ZENTRO_SEAM(bool(), IsGameMenuOpen);
    // The replay panel's widgets (a drawn match; false stops the match's
    // init), their release and the panel's texts.
    ZENTRO_SEAM(bool(), InitReplayPanel);
    ZENTRO_SEAM(void(), ReleaseReplayPanel);
    ZENTRO_SEAM(void(), LookUpReplayPanelTexts);
    // The replay panel's step at the start of each playback frame, and its
    // drawing after the view selector's.
    ZENTRO_SEAM(void(), UpdateReplayPanel);
    ZENTRO_SEAM(void(), RenderReplayPanel);
    // The chat overlay online and in playback: its frame step (input, quick
    // chat, lines) and the drawing of the input box that has focus.
    ZENTRO_SEAM(void(), UpdateChatText);
    ZENTRO_SEAM(void(), RenderChatInput);
    // The replay panel's shown flag (unfilled: shown).
    ZENTRO_SEAM(bool(), AreReplayControlsHidden);
    // After every match: the online notifications held while it was played.
    ZENTRO_SEAM(void(), ShowHeldNotifications);
};
extern SMatchPresentationServices MatchPresentationServices;
