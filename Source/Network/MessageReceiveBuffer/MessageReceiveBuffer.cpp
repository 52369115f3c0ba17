/*
 * Keeps one due frame per player object and sequence number, so a repeated control message is
 * found by a single array lookup. Insert answers true for a repeat and leaves the first due frame
 * in place; SetEntry can overwrite it and GetEntry reads it back. The holder forwards to a buffer
 * it owns, and its Insert first checks the global switch. Empty slots hold -1, which cannot clash
 * with a recorded frame because zero and negative due frames are refused.
 */
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"

#include <algorithm>


bool g_bMessageReceiveBufferEnabled = true;
CMessageReceiveBufferHolder g_MessageReceiveFilter;
CMessageReceiveBufferHolder g_HostDueFrameBuffer;

namespace {
// The low four bits are the player, 0 to 4, and bit 4 the team, so 20 is player 4 of the second
// team.
bool IsPlayerObject(int32_t objectId) {
    return (objectId >= 0 && objectId <= 4) || (objectId >= 16 && objectId <= 20);
}
} // namespace

// Ten ids get a table of 120000 four-byte frames, about 4.8 MB per buffer; the other entries stay
// null and Slot passes that on.
CMessageReceiveBufferFastButMemoryHog::CMessageReceiveBufferFastButMemoryHog() {
    for (int32_t id = 0; id < c_iNumObjects; ++id)
        if (IsPlayerObject(id)) {
            m_apDueFrames[id] = std::make_unique<int32_t[]>(c_iMaxSequence);
            std::fill_n(m_apDueFrames[id].get(), c_iMaxSequence, -1);
        }
}

int32_t* CMessageReceiveBufferFastButMemoryHog::Slot(int32_t objectId) const {
    return objectId >= 0 && objectId < c_iNumObjects ? m_apDueFrames[objectId].get() : nullptr;
}

bool CMessageReceiveBufferFastButMemoryHog::Insert(int32_t objectId, const int32_t* dueFrame, int32_t type, int32_t,
                                                   int32_t sequence, int32_t) {
    if (sequence < 0 || sequence >= c_iMaxSequence || *dueFrame <= 0 || objectId == 0 ||
        !IsControlMessageType(type))
        return false;
    int32_t* slot = Slot(objectId);
    // An id that names no player is not ours to track (the stream rejects
    // it as invalid just after).
    if (!slot)
        return false;
    // A repeat or a late, lower number also lands here, so this is the latest sequence seen, not
    // the highest.
    m_aiLastSequence[objectId] = sequence;
    if (slot[sequence] != -1) {
        ++m_iDuplicates;
        return true;
    }
    ++m_iInserted;
    slot[sequence] = *dueFrame;
    return false;
}

void CMessageReceiveBufferFastButMemoryHog::ResetAll() {
    for (int32_t id = 0; id < c_iNumObjects; ++id) {
        if (int32_t* slot = Slot(id))
            std::fill_n(slot, c_iMaxSequence, -1);
        m_aiLastSequence[id] = 0;
    }
    m_iDuplicates = 0;
    m_iInserted = 0;
}

void CMessageReceiveBufferFastButMemoryHog::ClearPlayer(int32_t objectId) {
    // Once this test passes Slot cannot be null, so the fill needs no check of its own.
    if (objectId < 1 || !IsPlayerObject(objectId))
        return;
    std::fill_n(Slot(objectId), c_iMaxSequence, -1);
    m_aiLastSequence[objectId] = 0;
}

void CMessageReceiveBufferFastButMemoryHog::SetEntry(int32_t objectId, int32_t sequence, int32_t dueFrame) {
    int32_t* slot = Slot(objectId);
    if (slot && objectId != 0 && sequence >= 0 && sequence < c_iMaxSequence && dueFrame > 0)
        slot[sequence] = dueFrame;
}

int32_t CMessageReceiveBufferFastButMemoryHog::GetEntry(int32_t objectId, int32_t sequence) const {
    const int32_t* slot = Slot(objectId);
    if (!slot || sequence < 0 || sequence >= c_iMaxSequence)
        return -1;
    return slot[sequence];
}

int32_t CMessageReceiveBufferFastButMemoryHog::GetLastSequenceNumber() const {
    return *std::max_element(std::begin(m_aiLastSequence), std::end(m_aiLastSequence));
}

CMessageReceiveBufferHolder::CMessageReceiveBufferHolder()
    : m_pBuffer(std::make_unique<CMessageReceiveBufferFastButMemoryHog>()) {}

bool CMessageReceiveBufferHolder::Insert(int32_t objectId, const int32_t* dueFrame, int32_t type, int32_t dataSize,
                                         int32_t sequence, int32_t frame) {
    if (!g_bMessageReceiveBufferEnabled)
        return false;
    return m_pBuffer->Insert(objectId, dueFrame, type, dataSize, sequence, frame);
}
