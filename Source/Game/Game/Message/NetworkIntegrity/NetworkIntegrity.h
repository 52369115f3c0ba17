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
    static constexpr int32_t c_iDefaultMismatchFrameLimit = 1800;
    // The game peer's reasons OutOfSyncBots and OutOfSyncNoBots.
    static constexpr int32_t c_iDisconnectOutOfSyncBots = 11;
    static constexpr int32_t c_iDisconnectOutOfSyncNoBots = 12;

    // Timed; sent by the host only.
    static void SendNetworkIntegrityData(uint32_t checksum);

    // Every checksum and the mismatch count 0 (each reset of the game).
    void Reset();
    // Once per frame after the simulation step.
    void Update();
    // The handler of NetworkIntegrityData; false for another type.
    bool Process(const CMessage::SInst& inst);

    // STAND-IN: the least of the central message overlay's check, run once
    // per drawn frame until the overlay exists. In play it counts the
    // consecutive frames whose own checksum differs from the host's kept
    // one, and on the first frame past the limit disconnects the game.
    void UpdateMismatchWatch();
    int32_t MismatchFrames() const { return m_iMismatchFrames; }
    // This peer's state is known to differ from the host's: it leaves the
    // game with the out-of-sync reason of the rules (bots allowed or not).
    static void LeaveOutOfSync();
    // Tests lower the limit so that a divergence is caught in a short run.
    void SetMismatchFrameLimit(int32_t frames) { m_iMismatchFrameLimit = frames; }

    uint32_t KeptHostCheckSum() const { return m_uiKeptHostCheckSum; }
    uint32_t ReceivedHostCheckSum() const { return m_uiReceivedHostCheckSum; }
    uint32_t OwnCheckSum() const { return m_uiOwnCheckSum; }

private:
    uint32_t m_uiKeptHostCheckSum = 0;
    uint32_t m_uiReceivedHostCheckSum = 0;
    uint32_t m_uiOwnCheckSum = 0;
    int32_t m_iMismatchFrames = 0;
    int32_t m_iMismatchFrameLimit = c_iDefaultMismatchFrameLimit;
};

extern CNetworkIntegrity NetworkIntegrity;
