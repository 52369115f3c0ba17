#pragma once
// The late joiner's state packet (211) does not travel whole: it is cut into
// at most 256 blocks that go out one per frame as BlockTransfer (type 61)
// messages in a remote peer's own window, and are put together again on the
// other side. One transfer per remote-peer slot serves both directions: the
// host sends to that peer, a client receives from it.
//
// Block layout (the 80 data bytes of one type-61 message, little-endian):
//   block 0:      u16 0x8000 | block count, u16 0, data bytes 0..59
//   block k >= 1: u16 k, 62 data bytes from offset 60 + 62 (k - 1)
// Bytes 64..79, and the last block's bytes past the data, mean nothing.
// Main thread only.
#include <bitset>
#include <cstdint>

#include "Shared/Seams/Seam.h"

class CRemotePeer;
class ILoggerInterface;

// What a transfer asks of the game peer and of the modules above it.
struct SBlockTransferServices {
    ZENTRO_SEAM_TABLE(BlockTransferServices);

    // CGamePeer::SendMessage: stamps the next sequence number and puts the
    // instance into the peer's own window; false when the window refused it.
    ZENTRO_SEAM(bool(int32_t objectId, int32_t dueFrame, int32_t type, int32_t size, const void* data,
                     CRemotePeer* peer),
                SendMessage);
    // CGamePeer::ReceiveSnapShot: a reassembled 211 packet. size is the whole
    // reassembled length (60 + 62 (n - 1)), so it can run past the packet's
    // own end; the compressed length at offset 1 must be checked against it.
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t size), ReceiveSnapShot);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The match's snapshot-progress value that the loading display shows.
    ZENTRO_SEAM(void(float progress), SetSnapshotProgress);
};

extern SBlockTransferServices BlockTransferServices;

class CBlockTransfer {
public:
    static constexpr int32_t c_iMaxBlocks = 256;
    static constexpr int32_t c_iBlockSize = 80;
    static constexpr int32_t c_iFirstPayload = 60;
    static constexpr int32_t c_iPayload = 62;
    static constexpr int32_t c_iCapacity = c_iFirstPayload + c_iPayload * (c_iMaxBlocks - 1); // 15870
    static constexpr uint16_t c_uiFirstBlockFlag = 0x8000;
    static constexpr uint8_t c_uiSnapshotPacketId = 211;

    // Blocks needed for size bytes (0 to c_iCapacity).
    static constexpr int32_t BlockCount(int32_t size) { return (size + 1) / c_iPayload + 1; }

    CBlockTransfer();
    CBlockTransfer(const CBlockTransfer&) = delete;
    CBlockTransfer& operator=(const CBlockTransfer&) = delete;

    // Idle and not receiving; the last block time is now, the progress 0.
    void Reset();
    // Cuts the data into blocks for the recipient (a player id); a busy
    // transfer starts over. False, and nothing changed, for more than
    // c_iCapacity bytes.
    bool Schedule(const uint8_t* data, int32_t size, uint32_t recipient);
    // Once per frame with the peer this transfer belongs to (the dedicated
    // server's slot for the scheduler): sends the next block, or hands a
    // completely received packet on.
    void Process(CRemotePeer& peer);
    // The data bytes of one received type-61 message. Taken only while a
    // packet is expected from this peer; a block before block 0, a block
    // already received, an index past block 0's count and a count outside
    // 1..256 are ignored.
    void Receive(const uint8_t* block, int32_t size);

    // The snapshot request expects a packet from this peer; a failed CRC
    // expects it again.
    void SetReceiving(bool receiving) { m_bReceiving = receiving; }
    bool IsReceiving() const { return m_bReceiving; }
    // Since the last block arrived or the last Reset, by the game peer's clock.
    float GetSecondsSinceLastBlock() const;

    uint32_t Id() const { return m_uiId; }
    uint32_t Recipient() const { return m_uiRecipient; }
    void SetRecipient(uint32_t recipient) { m_uiRecipient = recipient; }
    uint32_t BlocksToSend() const { return m_uiBlocksToSend; }
    uint32_t NextBlock() const { return m_uiNextBlock; }
    uint32_t ExpectedBlocks() const { return m_uiExpectedBlocks; }
    uint32_t ReceivedBlocks() const { return m_uiReceivedBlocks; }
    // The prepared block (sender side).
    const uint8_t* Block(int32_t index) const { return m_aBlocks[index]; }

    // Where every transfer logs (null: the "BlockTransfer_" channel).
    static void SetLog(ILoggerInterface* log);
    static ILoggerInterface* Log();

private:
    void Reassemble();

    uint8_t m_aBlocks[c_iMaxBlocks][c_iBlockSize];
    uint32_t m_uiExpectedBlocks = 0;
    uint32_t m_uiReceivedBlocks = 0;
    uint32_t m_uiLastBlockTime = 0;
    uint32_t m_uiRecipient = 0;
    uint32_t m_uiNextBlock = 0;
    uint32_t m_uiBlocksToSend = 0;
    uint8_t m_aReassembled[c_iCapacity];
    bool m_bReceiving = false;
    // Indices taken since block 0, so a repeat is neither stored nor counted.
    std::bitset<c_iMaxBlocks> m_Received;
    uint32_t m_uiId;
};
