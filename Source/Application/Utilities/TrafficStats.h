#pragma once
// Traffic counters of one connection: records, bytes, extremes and a
// bytes-per-second sample each second.
#include "Shared/Utilities/SampleStats.h"

#include <cstdint>

class CTrafficStats {
public:
    static constexpr uint32_t TrafficStats_c_uiSecondMilliseconds = 1000;
    static constexpr uint32_t TrafficStats_c_uiOversizedBytes = 1000;

    // Zeroes the counters, starts a new second and switches recording on.
    void Reset();
    // `perItem`: `bytes` is the size of each of `count` items.
    void Record(uint32_t bytes, uint16_t count, bool perItem);

    bool IsActive() const { return m_bActive; }
    uint32_t GetRecords() const { return m_uiRecords; }
    uint32_t GetWeightedBytes() const { return m_uiWeightedBytes; }
    uint32_t GetBytes() const { return m_uiBytes; }
    uint32_t GetLargest() const { return m_uiLargest; }
    uint16_t GetSmallest() const { return m_usSmallest; }
    uint8_t GetLargestCount() const { return m_ucLargestCount; }
    uint32_t GetLastSize() const { return m_uiLastSize; }
    uint16_t GetOversized() const { return m_usOversized; }
    uint32_t GetThisSecond() const { return m_uiThisSecond; }
    const CSampleStats& GetPerSecond() const { return m_PerSecond; }

private:
    void StartSecond();
    bool SecondHasPassed() const;

    bool m_bActive = false;
    uint32_t m_uiRecords = 0;
    uint32_t m_uiWeightedBytes = 0;
    uint32_t m_uiBytes = 0;
    uint32_t m_uiLargest = 0;
    uint16_t m_usSmallest = 0xFFFF;
    uint8_t m_ucLargestCount = 0;
    uint32_t m_uiLastSize = 0;
    uint16_t m_usOversized = 0;
    uint32_t m_uiSecondDeadline = 0; // milliseconds of the system timer
    CSampleStats m_PerSecond;
    uint32_t m_uiThisSecond = 0;
};
