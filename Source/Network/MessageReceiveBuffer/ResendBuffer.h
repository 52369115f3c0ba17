#pragma once
// In a dedicated-server game every control message this peer sends goes out
// a second time with the next frame's batch; the receivers' filter drops
// whichever copy comes second.
#include <cstdint>

#include "Network/Message/MessageWindow.h"

class CMessageResendBuffer {
public:
    static constexpr int32_t c_iMaxPerFrame = 5;
    static constexpr int32_t c_iMaxDataSize = 80;

    // Keeps a sent message when it qualifies (positive object id and due
    // frame, room left this frame, the switch on).
    void Add(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data, uint32_t sequence);
    // Puts the kept messages into the window with their sequence numbers
    // and empties the buffer.
    void Resend(IMessageWindow& window);
    void Reset() { m_iCount = 0; }

    void SetEnabled(bool on) { m_bEnabled = on; }
    int32_t Count() const { return m_iCount; }

private:
    struct SEntry {
        int32_t m_iObjectID;
        int32_t m_iDueFrame;
        int32_t m_iType;
        int32_t m_iDataSize;
        uint32_t m_uiSequence;
        uint8_t m_aData[c_iMaxDataSize];
    };
    bool m_bEnabled = true;
    int32_t m_iCount = 0;
    SEntry m_aEntries[c_iMaxPerFrame];
};

extern CMessageResendBuffer g_MessageResendBuffer;
