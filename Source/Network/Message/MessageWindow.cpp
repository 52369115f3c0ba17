/*
 * Collects one frame's outgoing messages and sends them as a single batch packet. Open starts an
 * empty collection unless the last Close held entries back, Insert validates and appends, and
 * Close codes everything through a compressor and hands the packet to the game peer. Close leaves
 * the entries in the array; the next Open discards them by resetting the count. Because the
 * compressor's previous values must match those of the receivers, Close settles every reason not
 * to send before it codes the first entry.
 */
#include "Network/Message/MessageWindow.h"

#include <cstring>

#include "Application/Logging/ProcessLog.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Message/MessageTypes.h"
#include "Network/Message/MessageBatch.h"

SMessageWindowServices MessageWindowServices;
CMessageWindow MessageWindow;
CMessageCompressor MessageCompressor;

bool CMessageWindow::s_bDebug = false;

namespace {

constexpr const char* c_szFile = "Source\\Network\\Message\\MessageWindow";
constexpr uint32_t c_uiGuard = 0xFDFDFDFDu;
// The size check's allowance: more than any entry's coded header takes.
constexpr int32_t c_iEntryAllowance = 20;
constexpr int32_t c_iControllerAllowance = 6;

} // namespace

CMessageWindow::CMessageWindow()
    : m_uiGuard1(c_uiGuard), m_bIsOpen(false), m_bHeld(false), m_iCount(0), m_uiGuard2(c_uiGuard) {
    for (SMessageWindowEntry& e : m_aEntries) {
        std::memset(&e, 0, sizeof(e));
        // Insert accepts no negative due frame, so -1 marks an entry that was never filled.
        e.m_Inst.m_iDueFrameNumber = -1;
        e.m_uiSequence = 0xFFFFFFFFu;
    }
}

bool CMessageWindow::IsWaitingForDedicatedServer() const {
    return MessageWindowServices.IsCurrentGameOnDedicatedServer() && MessageWindowServices.IsHost() &&
           !MessageWindowServices.IsConnected();
}

void CMessageWindow::Open() {
    if (m_bIsOpen) return;
    m_bIsOpen = true;
    // Kept only when the last close held them back, whatever the connection
    // is now: a connection made between two frames must not lose them, and a
    // batch that has gone must not go again.
    if (m_bHeld) return;
    m_iCount = 0;
}

bool CMessageWindow::Insert(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data,
                            uint32_t sequence) {
    // A message inserted between frames opens the window itself; the Open that follows then
    // returns early and keeps it.
    if (!m_bIsOpen) Open();
    if (m_iCount >= c_iMaxEntries) {
        if (s_bDebug) ProcessLogPrintf("\n\n---------------------------- ** <CMessageWindow::Insert> FULL! ** \n\n");
        return false;
    }
    // Has to precede the table lookup below, which uses the type as its index.
    if (!(type > CMessage::eType_Null && type < CMessage::eType_NumberOf)) {
        GameAssertFailed(c_szFile, __LINE__, "eType > Message.eType_Null && eType < Message.eType_NumberOf",
                         "[CMessageWindow::Insert] eType = %d out of range!", type);
        return false;
    }
    // Only what the wire carries as given is taken: anything else would reach
    // the peers as another message, or as bad data that gets this peer kicked.
    const SMessageTypeInfo& info = c_aMessageTypeInfo[type];
    if (info.m_iObject && !IsSlotObjectID(objectId)) {
        GameAssertFailed(c_szFile, __LINE__, "iObjectID names a slot", "[CMessageWindow::Insert] iObjectID = %d out of range!",
                         objectId);
        return false;
    }
    if (!(dueFrame >= 0 && dueFrame < Message_c_iMaxDueFrame)) {
        GameAssertFailed(c_szFile, __LINE__, "iDueFrameNumber >= 0 && iDueFrameNumber < 262144",
                         "[CMessageWindow::Insert] iDueFrameNumber = %d out of range!", dueFrame);
        return false;
    }
    // A fixed-size type must come with exactly its table size, since the wire does not carry that
    // size and the receiver takes it from its own table.
    const bool sizeOk = info.m_iSize == MessageType_c_iVariableSize
                            ? dataSize >= 1 && dataSize <= Message_c_iMaxDataBufferSize
                            : dataSize == info.m_iSize;
    if (!sizeOk || (dataSize > 0 && !data)) {
        GameAssertFailed(c_szFile, __LINE__, "iDataSize is the type's size",
                         "[CMessageWindow::Insert] iDataSize = %d out of range!", dataSize);
        return false;
    }
    SMessageWindowEntry& e = m_aEntries[m_iCount++];
    e.m_Inst.m_iObjectID = objectId;
    e.m_Inst.m_iDueFrameNumber = dueFrame;
    e.m_Inst.m_eType = type;
    e.m_Inst.m_iDataSize = dataSize;
    if (dataSize > 0) std::memcpy(e.m_Inst.m_aData, data, size_t(dataSize));
    e.m_uiSequence = sequence;
    return true;
}

// A compressor passed in codes the batch against its own previous values, so the global stream
// does not move.
void CMessageWindow::Close(SGamePeerAddress address, CMessageCompressor* compressor, uint32_t target) {
    if (!m_bIsOpen) return;
    m_bIsOpen = false;
    m_bHeld = false;
    // With m_bHeld already cleared, entries closed at this point are dropped by the next Open.
    if (!MessageWindowServices.AcceptsMessages()) return;
    if (IsWaitingForDedicatedServer()) {
        // Held only when there is something to hold; the next Open then keeps the count and new
        // entries are appended after the old.
        m_bHeld = m_iCount > 0;
        return;
    }
    if (m_iCount == 0) return;
    CMessageCompressor& c = compressor ? *compressor : MessageCompressor;

    uint8_t packet[ciGamePeerMaxIncomingMessageSize];
    int32_t header = 0;
    if (address == GamePeer_c_UnassignedAddress) {
        packet[header++] = MessageBatch_c_uiToAll;
    } else {
        packet[header++] = MessageBatch_c_uiToOne;
        // Lowest byte first: target 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) packet[header++] = uint8_t(target >> (8 * i));
    }
    packet[header++] = uint8_t(m_iCount);

    // The whole batch is sized before anything is coded: an abandoned batch
    // must leave the compressor as the receivers' decompressors still are.
    int32_t size = 1;
    for (int32_t i = 0; i < m_iCount; ++i) {
        const CMessage::SInst& inst = m_aEntries[i].m_Inst;
        // A coded header takes at most 20 + 8 + 20 + 6 + 7 = 61 bits, under 8 bytes, so the
        // estimate stays above the real size. Ten entries of 8 data bytes count as 1 + 10 × 28 =
        // 281.
        size += c_iEntryAllowance + inst.m_iDataSize;
        if (inst.m_eType == CMessage::eType_SetAsHumanControlled) size += c_iControllerAllowance;
    }
    // This also limits the count: 251 entries without data already make 1 + 251 × 20 = 5021, so a
    // batch that passes has at most 250, which fits the count byte and is the most the reader
    // accepts.
    if (size > ciGamePeerMaxIncomingMessageSize) {
        MessageWindowServices.Disconnect(GamePeer_c_iDisconnectPacketOverflow);
        ProcessLogPrintf("------------ <CMessageWindow::Close> iSize > ciGamePeerMaxIncomingMessageSize ABORTING!");
        return;
    }

    // Packed apart from the packet because the 2 or 6 header bytes would leave the stream off a
    // word boundary.
    uint32_t stream[MessageBatch_c_iStreamRoom / 4];
    CPackager& p = c.Packager();
    p.OpenForWrite(stream, MessageBatch_c_iStreamRoom);
    for (int32_t i = 0; i < m_iCount; ++i) {
        const SMessageWindowEntry& e = m_aEntries[i];
        c.Compress(e);
        // The id must follow its entry directly, as the entry's type is the receiver's only sign
        // that 32 more bits are there.
        if (e.m_Inst.m_eType == CMessage::eType_SetAsHumanControlled)
            c.WriteControllerID(MessageWindowServices.GetPlayerIDForObjectID(e.m_Inst.m_iObjectID));
    }
    // Closing stores the last, partly filled word, so it has to come before the copy.
    const int32_t streamBytes = p.Close();
    std::memcpy(packet + header, stream, size_t(streamBytes));
    const int32_t length = header + streamBytes;
    if (s_bDebug)
        ProcessLogPrintf("------------ <CMessageWindow::Close> Sending numMsgs = %d, uncompressedSize = %d, packetSize = %d",
                         m_iCount, size, length);
    if (!MessageWindowServices.SendReliable(packet, length, address) && s_bDebug)
        ProcessLogPrintf("------------ <CMessageWindow::Close> SendReliable FAILED!");
}
