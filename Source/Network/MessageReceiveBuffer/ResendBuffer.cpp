/*
 * Holds up to five control messages per frame and puts them through the message window again,
 * under their first sequence numbers, when Resend runs. Add copies the payload, so the caller's
 * data need not outlive the call; a message that does not qualify is dropped without notice.
 */
#include "Network/MessageReceiveBuffer/ResendBuffer.h"

#include <cstring>

#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"

CMessageResendBuffer g_MessageResendBuffer;

void CMessageResendBuffer::Add(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data,
                               uint32_t sequence) {
    if (!m_bEnabled || objectId <= 0 || dueFrame <= 0 || m_iCount >= c_iMaxPerFrame ||
        !IsControlMessageType(type) || dataSize < 0 ||
        dataSize > c_iMaxDataSize)
        return;
    // The limit test above keeps this index at 0 to 4.
    SEntry& e = m_aEntries[m_iCount++];
    e.m_iObjectID = objectId;
    e.m_iDueFrame = dueFrame;
    e.m_iType = type;
    e.m_iDataSize = dataSize;
    e.m_uiSequence = sequence;
    if (dataSize > 0)
        std::memcpy(e.m_aData, data, size_t(dataSize));
}

void CMessageResendBuffer::Resend(IMessageWindow& window) {
    for (int32_t i = 0; i < m_iCount; ++i) {
        const SEntry& e = m_aEntries[i];
        window.Insert(e.m_iObjectID, e.m_iDueFrame, e.m_iType, e.m_iDataSize, e.m_aData, e.m_uiSequence);
    }
    m_iCount = 0;
}
