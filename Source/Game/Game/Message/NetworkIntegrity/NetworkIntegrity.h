#pragma once
// The integrity exchange of an online match. Every 200 frames of play the
// host sends the checksum of its state record of that frame; 200 frames
// later every peer holds the host's checksum beside its own of the same
// frame. A peer that keeps differing leaves the match.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CNetworkIntegrity {
public:
    static constexpr int32_t c_iPeriodFrames = 200;
    // The game peer's reasons OutOfSyncBots and OutOfSyncNoBots.
    static constexpr int32_t c_iDisconnectOutOfSyncBots = 11;
    static constexpr int32_t c_iDisconnectOutOfSyncNoBots = 12;

    // Timed; sent by the host only.
    static void SendNetworkIntegrityData(uint32_t checksum);

    // Every checksum 0 (each reset of the game).
    void Reset();
    // Once per frame after the simulation step.
    void Update();
    // The handler of NetworkIntegrityData; false for another type.
    bool Process(const CMessage::SInst& inst);

    // This peer's state is known to differ from the host's: it leaves the
    // game with the out-of-sync reason of the rules (bots allowed or not).
    static void LeaveOutOfSync();

    uint32_t KeptHostCheckSum() const { return m_uiKeptHostCheckSum; }
    uint32_t ReceivedHostCheckSum() const { return m_uiReceivedHostCheckSum; }
    uint32_t OwnCheckSum() const { return m_uiOwnCheckSum; }

private:
    uint32_t m_uiKeptHostCheckSum = 0;
    uint32_t m_uiReceivedHostCheckSum = 0;
    uint32_t m_uiOwnCheckSum = 0;
};

extern CNetworkIntegrity NetworkIntegrity;
