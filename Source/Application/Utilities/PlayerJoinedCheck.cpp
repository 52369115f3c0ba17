/*
 * Holds one pending wait, marked by a sent frame of zero or more; Start arms it, and a matching
 * Confirm, Reset or an expired Check clears it.
 */
#include "Application/Utilities/PlayerJoinedCheck.h"

void CPlayerJoinedCheck::Start(uint32_t peer, uint32_t slot, int32_t currentFrame) {
    // A negative frame would read as not pending, so it becomes 0.
    m_iSentFrame = currentFrame < 0 ? 0 : currentFrame;
    m_uiPeer = peer;
    m_uiSlot = slot;
}

void CPlayerJoinedCheck::Confirm(uint32_t peer, uint32_t slot) {
    if (IsPending() && peer == m_uiPeer && slot == m_uiSlot) Reset();
}

void CPlayerJoinedCheck::Reset() {
    m_iSentFrame = -1;
    m_uiPeer = 0xFFFFFFFF;
    m_uiSlot = 0xFFFFFFFF;
}

bool CPlayerJoinedCheck::Check(int32_t currentFrame) {
    if (!IsPending()) return false;
    // Widened so the difference cannot overflow. Sent at frame 100, the check first fires at 301.
    if ((int64_t)currentFrame - (int64_t)m_iSentFrame <= PlayerJoinedCheck_c_iMaxWaitFrames) return false;
    Reset();
    return true;
}
