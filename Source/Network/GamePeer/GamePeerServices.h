#pragma once
// What frame sync, the remote-peer slots and the receive buffers ask of the
// game peer and of the match driver; the game peer fills these entries when
// it starts. Times are milliseconds of the game peer's clock and wrap at 2^32.
#include <cstdint>

#include "Network/Message/MessageWindowServices.h"
#include "Shared/Seams/Seam.h"

struct SGamePeerServices {
    ZENTRO_SEAM_TABLE(GamePeerServices);

    // The game peer's millisecond clock (injectable so tests step it).
    ZENTRO_SEAM(uint32_t(), Now);
    // CGamePeer::IsHost together with "not on a dedicated server": the peer
    // that is the match clock.
    ZENTRO_SEAM(bool(), IsHostOfPlayerHostedGame);
    // CGamePeer::SendSyncREQ: unreliable, to slot 0.
    ZENTRO_SEAM(void(uint32_t clientTime), SendSyncREQ);
    // CGamePeer::SendSyncACK to the requester.
    ZENTRO_SEAM(void(SGamePeerAddress to, uint32_t hostTime, double timeDifference, uint32_t hostFrame), SendSyncACK);
    // CGamePeer::SendSetSynced.
    ZENTRO_SEAM(void(bool synced), SendSetSynced);

    // CGame::GetAccurateFrameNumber.
    ZENTRO_SEAM(uint32_t(), GetAccurateFrameNumber);
    // The global frame counter.
    ZENTRO_SEAM(int32_t(), GetFrameCounter);
    // The match driver still spreads an earlier frame correction.
    ZENTRO_SEAM(bool(), IsCorrectionRunning);
    // The match driver's TargetFrameNumber.
    ZENTRO_SEAM(void(int32_t frame), SetTargetFrameNumber);
};

extern SGamePeerServices GamePeerServices;
