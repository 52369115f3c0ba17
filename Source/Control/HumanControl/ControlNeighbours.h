#pragma once
// What human control asks of modules above it or not built yet: the match's
// message queue, the online game and its peer, the match overlays, the
// reversed-controls effect, the player records, the event reporter and the
// general dialog. The match (CGame::FillSeams) fills what it owns; the rest
// are filled by their modules as they come.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SControlNeighbours {
    ZENTRO_SEAM_TABLE(ControlNeighbours);

    // CMessage::Send: a timed in-match message from this machine.
    ZENTRO_SEAM(void(int32_t objectId, int32_t type, int32_t size, const void* data), SendMessage);
    // CPlayerMessage::PlayerParted and AdjustGameTracking.
    ZENTRO_SEAM(void(int32_t team, int32_t player), PlayerParted);
    ZENTRO_SEAM(void(int32_t team, int32_t player, int32_t playerId), AdjustGameTracking);
    // CPlayerAttribs: the slot's player id.
    ZENTRO_SEAM(int32_t(int32_t team, int32_t player), PlayerId);
    // CReverseControls: the team's controls are reversed now.
    ZENTRO_SEAM(bool(int32_t team), IsReversedTeam);

    // CNetworkGame::IsSpectating.
    ZENTRO_SEAM(bool(), IsSpectating);
    // CGamePeer::Disconnect (reason 13: kicked).
    ZENTRO_SEAM(void(int32_t reason), Disconnect);

    // The match overlays: player information (held Tab), the in-match game
    // menu, the chat overlay's input box.
    ZENTRO_SEAM(bool(), IsPlayerInfoOverlayOpen);
    ZENTRO_SEAM(bool(), IsGameMenuOpen);
    ZENTRO_SEAM(bool(), IsChatInputOpen);

    // CErrorReporter::ReportEvent (category, text).
    ZENTRO_SEAM(bool(const char* category, const char* text), ReportEvent);
    // GeneralDialog::QueueWarning (title and text are text keys).
    ZENTRO_SEAM(void(const char* title, const char* text), QueueWarning);
};

extern SControlNeighbours ControlNeighbours;
