/*
 * Unpacks a received batch packet into window entries. Open checks the id, length and entry count
 * and lends the stream to the caller's decompressor; Next then decodes entry by entry, and Close
 * reports how much of the packet was consumed. The decompressor's previous values are left alone
 * when a batch opens, so the delta coding runs on from one packet to the next.
 */
#include "Network/Message/MessageBatch.h"

#include <cstring>

CMessageBatchReader::~CMessageBatchReader() { Close(); }

bool CMessageBatchReader::Open(const uint8_t* packet, size_t length, CMessageDecompressor& decompressor) {
    Close();
    if (!packet || length < 2 || length > size_t(ciGamePeerMaxIncomingMessageSize)) return false;
    int32_t header;
    if (packet[0] == MessageBatch_c_uiToAll)
        header = 1;
    else if (packet[0] == MessageBatch_c_uiToOne)
        header = 5;
    else
        return false;
    if (length < size_t(header) + 1) return false;
    const int32_t count = packet[header];
    if (count < 1 || count > MessageBatch_c_iMaxEntries) return false;

    // The stream is read from a copy that ends on a whole word of zeros, so
    // the packager's word loads stay inside it; its bound is the packet's
    // own length.
    const int32_t streamBytes = int32_t(length) - header - 1;
    // Rounded up to whole words: a 5-byte stream takes 2 words, and clearing the last one first
    // leaves its 3 spare bytes zero.
    const int32_t words = (streamBytes + 3) / 4;
    if (words > 0) {
        m_aWords[words - 1] = 0;
        std::memcpy(m_aWords, packet + header + 1, size_t(streamBytes));
    }
    m_pDecompressor = &decompressor;
    m_iHeaderBytes = header + 1;
    m_iCount = count;
    m_iRead = 0;
    CPackager& p = decompressor.Packager();
    if (p.IsOpen()) p.Close();
    p.OpenForRead(m_aWords, streamBytes);
    return true;
}

bool CMessageBatchReader::Next(SMessageWindowEntry& entry) {
    if (!m_pDecompressor || m_iRead >= m_iCount) return false;
    // Counted before decoding, so a rejected entry is used up too.
    ++m_iRead;
    return m_pDecompressor->Decompress(entry);
}

bool CMessageBatchReader::ReadControllerID(int32_t& playerId) {
    playerId = -1;
    return m_pDecompressor && m_pDecompressor->ReadControllerID(playerId);
}

size_t CMessageBatchReader::Close() {
    if (!m_pDecompressor) return 0;
    // A 201 packet with 10 bits read gives 6 + 2 = 8 bytes.
    const size_t used = size_t(m_iHeaderBytes) + size_t(m_pDecompressor->Packager().Close());
    m_pDecompressor = nullptr;
    m_iCount = 0;
    m_iRead = 0;
    return used;
}
