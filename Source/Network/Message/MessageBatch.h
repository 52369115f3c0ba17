#pragma once
// The wire form of in-match messages: a batch packet is the packet id (200
// to every peer, 201 to one peer followed by the u32 player id of the
// receiver), the entry count N (1 to 250) and the bit stream of the N
// entries as the message compressor writes them.
#include <cstddef>
#include <cstdint>

#include "Game/Game/Message/Message.h"
#include "Network/Message/MessageCompressor.h"

constexpr int32_t ciGamePeerMaxIncomingMessageSize = 5020;
constexpr uint8_t MessageBatch_c_uiToAll = 200;
constexpr uint8_t MessageBatch_c_uiToOne = 201;
constexpr int32_t MessageBatch_c_iMaxEntries = 250;
// Room the stream is packed into, whatever the header.
constexpr int32_t MessageBatch_c_iStreamRoom = 5016;

// Reads one received batch. It decodes from its own zero-padded, word-aligned
// copy of the packet's stream and never reads past the packet's last byte; a
// stream that ends before its N entries is bad data like a rejected entry.
class CMessageBatchReader {
public:
    CMessageBatchReader() = default;
    CMessageBatchReader(const CMessageBatchReader&) = delete;
    CMessageBatchReader& operator=(const CMessageBatchReader&) = delete;
    ~CMessageBatchReader();

    // packet: the whole packet, id first. False (nothing opened) for another
    // id, a packet over 5020 bytes or without its header, and N of 0 or
    // above 250.
    bool Open(const uint8_t* packet, size_t length, CMessageDecompressor& decompressor);
    int32_t Count() const { return m_iCount; }
    int32_t Remaining() const { return m_iCount - m_iRead; }
    // The next entry into entry; false when it is bad data or none is left.
    bool Next(SMessageWindowEntry& entry);
    // The controller id that follows a SetAsHumanControlled entry.
    bool ReadControllerID(int32_t& playerId);
    // Closes the stream; answers the bytes of the packet it used (header and
    // N included), 0 when it was not open.
    size_t Close();

private:
    static constexpr int32_t c_iMaxWords = (ciGamePeerMaxIncomingMessageSize + 3) / 4;

    CMessageDecompressor* m_pDecompressor = nullptr;
    int32_t m_iHeaderBytes = 0;
    int32_t m_iCount = 0;
    int32_t m_iRead = 0;
    uint32_t m_aWords[c_iMaxWords];
};
