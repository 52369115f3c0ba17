#pragma once
// What frame sync, the remote-peer slots and the receive buffers ask of the
// game peer and of the match driver; the game peer fills these entries when
// it starts. Times are milliseconds of the game peer's clock and wrap at 2^32.
#include <cstdint>

#include "Game/Game/Message/Message.h"
#include "Network/Message/MessageWindowServices.h"
#include "Shared/Seams/Seam.h"

class CRemotePeer;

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

    // CGamePeer::IsHost and CNetworkGame::IsCurrentGameOnDedicatedServer.
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(bool(), IsCurrentGameOnDedicatedServer);
    // The transport's last measured ping to a participant, in ms.
    ZENTRO_SEAM(int32_t(SGamePeerAddress address), GetLastPing);
    // CGamePeer::KickPeer: the participant sent bad data; the game peer
    // decides whether it is kicked or this peer leaves.
    ZENTRO_SEAM(void(CRemotePeer& peer, int32_t reason), KickPeer);
    // CGamePeer::Disconnect (eDisconnectReason).
    ZENTRO_SEAM(void(int32_t reason), Disconnect);
    // The participant's connection is the one the host's session commands
    // come by: slot 0 (the host, or the dedicated server relaying it), and
    // never for the host of a player-hosted game.
    ZENTRO_SEAM(bool(const CRemotePeer& peer), IsHostConnection);
    // CGamePeer::OnPeerMessage: slot-table upkeep for a delivered message.
    ZENTRO_SEAM(void(CRemotePeer& peer, int32_t controller, const CMessage::SInst& inst), OnPeerMessage);
    // The slot's snapshot block receiver (type 61).
    ZENTRO_SEAM(void(CRemotePeer& peer, const uint8_t* block, int32_t size), ReceiveBlock);

    // The current simulation frame and the match driver's entered flag.
    ZENTRO_SEAM(int32_t(), GetCurrentFrame);
    ZENTRO_SEAM(bool(), IsGameEntered);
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
