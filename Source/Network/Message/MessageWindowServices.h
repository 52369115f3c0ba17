#pragma once
// What the message window asks of the game peer, which fills these entries
// when it starts; until then the window sends nothing (the game peer does
// not accept messages).
#include <cstdint>

#include "Shared/Seams/Seam.h"

// A receiver as the game peer addresses it; the unassigned address means
// every connected peer.
struct SGamePeerAddress {
    uint32_t m_uiBinaryAddress;
    uint16_t m_usPort;

    bool operator==(const SGamePeerAddress&) const = default;
};

constexpr SGamePeerAddress GamePeer_c_UnassignedAddress{0xFFFFFFFFu, 0xFFFF};

// The reason the game peer leaves a game when a batch is too big.
constexpr int32_t GamePeer_c_iDisconnectPacketOverflow = 8;

struct SMessageWindowServices {
    ZENTRO_SEAM_TABLE(MessageWindowServices);

    // CGamePeer: the peer list has arrived, so batches may leave.
    ZENTRO_SEAM(bool(), AcceptsMessages);
    // CNetworkGame::IsCurrentGameOnDedicatedServer, CGamePeer::IsHost and
    // CGamePeer::IsConnected: a dedicated-server game's host keeps its
    // entries until it is connected.
    ZENTRO_SEAM(bool(), IsCurrentGameOnDedicatedServer);
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(bool(), IsConnected);
    // CGamePeer::SendReliable: high priority, reliable ordered; true when the
    // transport took the packet.
    ZENTRO_SEAM(bool(const uint8_t* data, int32_t length, SGamePeerAddress to), SendReliable);
    // CGamePeer::Disconnect (eDisconnectReason).
    ZENTRO_SEAM(void(int32_t reason), Disconnect);
    // CGamePeer::GetPlayerIDForObjectID: the local user's player id for the
    // local slot, else that of the remote peer holding the slot, -1 when none.
    ZENTRO_SEAM(int32_t(int32_t objectId), GetPlayerIDForObjectID);
};

extern SMessageWindowServices MessageWindowServices;
