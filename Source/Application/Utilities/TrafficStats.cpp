/*
 * Adds each record to running totals and to the current second's sum, which becomes a per-second
 * sample once its deadline has passed. Reset has to run first, since recording is off until then.
 */
#include "Application/Utilities/TrafficStats.h"

#include "Platform/Clock/Clock.h"

void CTrafficStats::StartSecond() {
    m_uiSecondDeadline = Platform::TimeMilliseconds() + TrafficStats_c_uiSecondMilliseconds;
}

bool CTrafficStats::SecondHasPassed() const {
    // Signed distance, so the timer's 32-bit wrap is harmless.
    return (int32_t)(Platform::TimeMilliseconds() - m_uiSecondDeadline) >= 0;
}

void CTrafficStats::Reset() {
    m_uiRecords = m_uiWeightedBytes = m_uiBytes = m_uiLargest = m_uiLastSize = m_uiThisSecond = 0;
    m_usSmallest = 0xFFFF;
    m_ucLargestCount = 0;
    m_usOversized = 0;
    m_PerSecond.Reset();
    StartSecond();
    m_bActive = true;
}

void CTrafficStats::Record(uint32_t bytes, uint16_t count, bool perItem) {
    // While recording is off, a call only moves the deadline forward.
    if (!m_bActive) {
        StartSecond();
        return;
    }
    if (count == 0) return;
    ++m_uiRecords;
    // 50 bytes with a count of 4 per item give a last size of 200; m_uiBytes still grows by 50,
    // the weighted total by 200.
    m_uiLastSize = perItem ? bytes * count : bytes;
    m_uiBytes += bytes;
    m_uiWeightedBytes += m_uiLastSize;
    if (m_uiLastSize > m_uiLargest) m_uiLargest = m_uiLastSize;
    // The comparison with a 16-bit value comes first, so the cast cannot cut anything off.
    if (m_uiLastSize != 0 && m_uiLastSize < m_usSmallest) m_usSmallest = (uint16_t)m_uiLastSize;
    const uint8_t countByte = count > 0xFF ? 0xFF : (uint8_t)count;
    if (countByte > m_ucLargestCount) m_ucLargestCount = countByte;
    // Only a record closes a second, so a quiet stretch of five seconds yields one sample, not
    // five.
    if (SecondHasPassed()) {
        // The finished second becomes a sample; this record opens the next one.
        m_PerSecond.AddSample((int)m_uiThisSecond);
        m_uiThisSecond = 0;
        StartSecond();
    }
    m_uiThisSecond += m_uiLastSize;
    if (m_uiLastSize > TrafficStats_c_uiOversizedBytes) ++m_usOversized;
}
