/*
 * Cuts one packet into fixed 80-byte blocks, sends one per Process call through a peer's window,
 * and rebuilds such a packet from received blocks. When sending, Schedule fills m_aBlocks and
 * Process works through it until m_uiBlocksToSend is back at 0. When receiving, SetReceiving opens
 * the gate, Receive stores payloads and calls Reassemble on the last one, and the next Process
 * hands the packet on. Both directions use the same m_aBlocks, with headers when sending and bare
 * payloads when receiving.
 */
#include "Network/BlockTransfer/BlockTransfer.h"

#include <atomic>
#include <cstring>

#include "Application/LockFreeLogger/LockFreeLogger.h"
#include "Game/Game/Message/Message.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/RemotePeer/RemotePeer.h"

SBlockTransferServices BlockTransferServices;

namespace {

ILoggerInterface* s_pLog = nullptr;

uint32_t NextTransferId() {
    static std::atomic<uint32_t> s_uiNext{0};
    return s_uiNext.fetch_add(1) + 1;
}

uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Low byte first whatever the host's byte order: 0x8003, the head of a three-block packet, goes
// out as 03 80.
void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

void CBlockTransfer::SetLog(ILoggerInterface* log) { s_pLog = log; }

ILoggerInterface* CBlockTransfer::Log() { return s_pLog ? s_pLog : &GetBlockTransferLog(); }

CBlockTransfer::CBlockTransfer() : m_uiId(NextTransferId()) {
    std::memset(m_aBlocks, 0, sizeof(m_aBlocks));
    std::memset(m_aReassembled, 0, sizeof(m_aReassembled));
}

// Leaves the recipient, the id and the stored block bytes as they are; CBlockTransferScheduler
// finds its transfers by that recipient.
void CBlockTransfer::Reset() {
    LoggerPrintf(Log(), "<CBlockTransfer[%u]::Reset>", m_uiId);
    m_uiExpectedBlocks = 0;
    m_uiReceivedBlocks = 0;
    m_uiNextBlock = 0;
    m_uiBlocksToSend = 0;
    m_Received.reset();
    m_bReceiving = false;
    m_uiLastBlockTime = GamePeerServices.Now();
    BlockTransferServices.SetSnapshotProgress(0.0f);
}

float CBlockTransfer::GetSecondsSinceLastBlock() const {
    // Unsigned difference: the millisecond clock wraps at 2^32.
    return float(GamePeerServices.Now() - m_uiLastBlockTime) / 1000.0f;
}

bool CBlockTransfer::Schedule(const uint8_t* data, int32_t size, uint32_t recipient) {
    LoggerPrintf(Log(), "<CBlockTransfer[%u]::Schedule> size = %d, recipientID = %d", m_uiId, size, int32_t(recipient));
    // The capacity check bounds count to 256, so the writes below stay inside m_aBlocks. Size 0 is
    // accepted, even with null data, and yields one block with an all-zero payload.
    if (size < 0 || size > c_iCapacity || (size > 0 && !data)) {
        LoggerPrintf(Log(), "<CBlockTransfer[%u]::Schedule> FAILED", m_uiId);
        return false;
    }
    const int32_t count = BlockCount(size);
    m_uiNextBlock = 0;
    m_uiRecipient = recipient;
    m_uiBlocksToSend = uint32_t(count);

    // Unused bytes are zero, so what goes on the wire never depends on what a
    // slot held before.
    std::memset(m_aBlocks, 0, sizeof(uint8_t) * c_iBlockSize * size_t(count));
    WriteU16(m_aBlocks[0], uint16_t(c_uiFirstBlockFlag | count));
    WriteU16(m_aBlocks[0] + 2, 0);
    int32_t offset = 0;
    int32_t take = size < c_iFirstPayload ? size : c_iFirstPayload;
    if (take > 0) std::memcpy(m_aBlocks[0] + 4, data, size_t(take));
    offset += take;
    for (int32_t k = 1; k < count; ++k) {
        WriteU16(m_aBlocks[k], uint16_t(k));
        // With size 130, BlockCount gives 131 / 62 + 1 = 3 blocks, which take 60, 62 and 8 bytes.
        // A size of 122 fills two blocks exactly and adds no empty third.
        take = size - offset < c_iPayload ? size - offset : c_iPayload;
        if (take > 0) std::memcpy(m_aBlocks[k] + 2, data + offset, size_t(take));
        offset += take;
    }
    LoggerPrintf(Log(), "<CBlockTransfer[%u]::Schedule> Scheduling %d blocks", m_uiId, count);
    return true;
}

void CBlockTransfer::Process(CRemotePeer& peer) {
    if (m_uiBlocksToSend != 0) {
        LoggerPrintf(Log(), "<CBlockTransfer[%u]::Process> Sending block %d of %d to %d", m_uiId, int32_t(m_uiNextBlock),
                     int32_t(m_uiBlocksToSend), int32_t(m_uiRecipient));
        // The receiver decodes the blocks from a fresh stream state.
        if (m_uiNextBlock == 0) peer.ResetCompressor();
        CMessageWindow& window = peer.Window();
        window.Open();
        if (!BlockTransferServices.SendMessage(0, 0, CMessage::eType_BlockTransfer, c_iBlockSize,
                                               m_aBlocks[m_uiNextBlock], &peer))
            LoggerPrintf(Log(), "<CBlockTransfer[%u]::Process> block %d not sent", m_uiId, int32_t(m_uiNextBlock));
        window.Close(peer.Address(), &peer.Compressor(), m_uiRecipient);
        if (++m_uiNextBlock == m_uiBlocksToSend) {
            m_uiBlocksToSend = 0;
            m_uiNextBlock = 0;
            LoggerPrintf(Log(), "<CBlockTransfer[%u]::Process> Finished sending to %d", m_uiId, int32_t(m_uiRecipient));
            BlockTransferServices.ReportEvent("GamePeer", "Finished sending snapshot", 0);
        }
    }

    if (m_uiExpectedBlocks != 0 && m_uiReceivedBlocks == m_uiExpectedBlocks) {
        // Three blocks give 60 + 62 * 2 = 184 bytes, the last block's padding included, because
        // the block headers carry a count and not the packet's length.
        const uint32_t size = uint32_t(c_iFirstPayload + c_iPayload * (int32_t(m_uiExpectedBlocks) - 1));
        // The receive state is cleared before ReceiveSnapShot runs, so a callback that calls
        // SetReceiving(true) again keeps its setting.
        m_uiExpectedBlocks = 0;
        m_uiReceivedBlocks = 0;
        m_bReceiving = false;
        peer.ResetTargetedDecompressor();
        if (m_aReassembled[0] == c_uiSnapshotPacketId) {
            BlockTransferServices.ReceiveSnapShot(m_aReassembled, size);
        } else {
            LoggerPrintf(Log(), "<CBlockTransfer[%u]::Process> discarded: packet id %d", m_uiId, m_aReassembled[0]);
        }
    }
}

void CBlockTransfer::Receive(const uint8_t* block, int32_t size) {
    // Requiring exactly 80 bytes lets the reads below, which go up to byte 63, do without further
    // length checks.
    if (!m_bReceiving || !block || size != c_iBlockSize) {
        LoggerPrintf(Log(), "<CBlockTransfer[%u]::Receive> ignored: %s", m_uiId,
                     m_bReceiving ? "not a whole block" : "nothing expected from this peer");
        return;
    }
    const uint16_t head = ReadU16(block);
    int32_t index;
    const uint8_t* payload;
    int32_t payloadSize;
    if (head & c_uiFirstBlockFlag) {
        const int32_t count = head & 0x7FFF;
        index = ReadU16(block + 2);
        if (count < 1 || count > c_iMaxBlocks || index != 0) {
            LoggerPrintf(Log(), "<CBlockTransfer[%u]::Receive> ignored: block 0 of %d blocks at index %d", m_uiId, count,
                         index);
            return;
        }
        // Block 0 opens the packet, so it has to arrive first; the others may then come in any
        // order. A second block 0 cannot change the count of a packet in progress, and the bit
        // test below drops it.
        if (m_uiExpectedBlocks == 0) {
            m_Received.reset();
            m_uiReceivedBlocks = 0;
            m_uiExpectedBlocks = uint32_t(count);
        }
        payload = block + 4;
        payloadSize = c_iFirstPayload;
    } else {
        // The flag bit is clear here, so index can be as high as 32767 until it is checked against
        // the expected count. A plain head of 0 is never stored, since bit 0 is already set
        // whenever a count is expected.
        index = head;
        payload = block + 2;
        payloadSize = c_iPayload;
    }
    // Only what block 0 announced, once each: a repeat or a forged index
    // must not complete the packet with slots it never received.
    if (m_uiExpectedBlocks == 0 || index >= int32_t(m_uiExpectedBlocks) || m_Received.test(size_t(index))) {
        LoggerPrintf(Log(), "<CBlockTransfer[%u]::Receive> ignored block %d (%d of %d)", m_uiId, index,
                     int32_t(m_uiReceivedBlocks), int32_t(m_uiExpectedBlocks));
        return;
    }
    std::memcpy(m_aBlocks[index], payload, size_t(payloadSize));
    m_Received.set(size_t(index));
    ++m_uiReceivedBlocks;
    LoggerPrintf(Log(), "<CBlockTransfer[%u]::Receive> Received block %d (%d of %d)", m_uiId, index,
                 int32_t(m_uiReceivedBlocks), int32_t(m_uiExpectedBlocks));
    m_uiLastBlockTime = GamePeerServices.Now();
    BlockTransferServices.SetSnapshotProgress(float(m_uiReceivedBlocks + 1) / float(m_uiExpectedBlocks));
    if (m_uiReceivedBlocks == m_uiExpectedBlocks) Reassemble();
}

// Needs m_uiExpectedBlocks, so it runs from Receive, before Process clears the count. For 256
// blocks it writes 60 + 62 * 255 = 15870 bytes, exactly the buffer's size.
void CBlockTransfer::Reassemble() {
    std::memcpy(m_aReassembled, m_aBlocks[0], c_iFirstPayload);
    uint8_t* out = m_aReassembled + c_iFirstPayload;
    for (uint32_t k = 1; k < m_uiExpectedBlocks; ++k, out += c_iPayload) std::memcpy(out, m_aBlocks[k], c_iPayload);
    LoggerPrintf(Log(), "<CBlockTransfer[%u]::Receive> received all blocks", m_uiId);
}
