/*
 * Keeps a fixed table of counters in which an empty name marks a free entry. Register claims an
 * entry and hands out a pointer into the table; its holder feeds it through AddSample or SetValue,
 * and ReportAll logs the totals and the change since the previous report. Each entry's lock guards
 * its numbers, while the registry mutex serialises claiming and freeing and is taken before an
 * entry lock.
 */
#include "Application/Utilities/StatsRegistry.h"

#include "Application/Logging/ProcessLog.h"

#include <cstdio>

namespace {

// Adds as unsigned because signed overflow is undefined; the sum wraps instead.
int32_t WrappingAdd(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
int32_t WrappingSub(int32_t a, int32_t b) { return (int32_t)((uint32_t)a - (uint32_t)b); }

} // namespace

void CStatsEntry::AddSample(int value) {
    CScopedLock guard(m_Lock);
    m_iSum = WrappingAdd(m_iSum, value);
    ++m_iCount;
    // The peak starts at 0, so negative samples never show in it.
    if (value > m_iPeak) m_iPeak = value;
}

// A count of 1 makes GetAverage return the value itself; the peak stays as it was.
void CStatsEntry::SetValue(int value) {
    CScopedLock guard(m_Lock);
    m_iSum = value;
    m_iCount = 1;
}

int CStatsEntry::GetAverage() {
    CScopedLock guard(m_Lock);
    return m_iCount ? m_iSum / m_iCount : 0;
}

int CStatsEntry::GetCount() {
    CScopedLock guard(m_Lock);
    return m_iCount;
}

int CStatsEntry::GetPeak() {
    CScopedLock guard(m_Lock);
    return m_iPeak;
}

void CStatsEntry::Reset() {
    CScopedLock guard(m_Lock);
    m_iSum = m_iLastSum = m_iDelta = m_iCount = m_iPeak = 0;
}

CStatsRegistry::CStatsRegistry() : m_iLastReportTime((int64_t)time(nullptr)) {}

CStatsRegistry& CStatsRegistry::GetInstance() {
    static CStatsRegistry s_Registry;
    return s_Registry;
}

CStatsEntry* CStatsRegistry::Register(const char* name) {
    if (!name || !name[0]) return nullptr;
    std::lock_guard<std::mutex> registering(m_RegisterMutex);
    for (CStatsEntry& entry : m_aEntries) {
        CScopedLock guard(entry.m_Lock);
        if (entry.m_szName[0]) continue;
        snprintf(entry.m_szName, sizeof entry.m_szName, "%s", name);
        entry.m_iSum = entry.m_iLastSum = entry.m_iDelta = entry.m_iCount = entry.m_iPeak = 0;
        return &entry;
    }
    return nullptr;
}

void CStatsRegistry::ResetForTest() {
    std::lock_guard<std::mutex> registering(m_RegisterMutex);
    for (CStatsEntry& entry : m_aEntries) {
        CScopedLock guard(entry.m_Lock);
        entry.m_szName[0] = 0;
        entry.m_iSum = entry.m_iLastSum = entry.m_iDelta = entry.m_iCount = entry.m_iPeak = 0;
    }
}

void CStatsRegistry::ReportAll() {
    const int64_t now = (int64_t)time(nullptr);
    const int64_t seconds = now - m_iLastReportTime;
    for (CStatsEntry& entry : m_aEntries) {
        CScopedLock guard(entry.m_Lock);
        // Skipping entries without samples also keeps the average below from dividing by zero.
        if (!entry.m_szName[0] || entry.m_iCount <= 0) continue;
        // With sums of 500 at the last report and 800 now, 10 seconds apart, the delta is 300 and
        // the rate 30.000 per second.
        entry.m_iDelta = WrappingSub(entry.m_iSum, entry.m_iLastSum);
        entry.m_iLastSum = entry.m_iSum;
        // Within the same second the rate is taken over one second.
        const double rate = entry.m_iDelta == 0 ? 0.0 : (double)entry.m_iDelta / (double)(seconds > 0 ? seconds : 1);
        ProcessLogPrintf("%s: num_samples: %d, peak: %d, avg: %d (delta: %d, rate: %0.03f/sec)", entry.m_szName,
                         entry.m_iCount, entry.m_iPeak, entry.m_iSum / entry.m_iCount, entry.m_iDelta, rate);
    }
    m_iLastReportTime = now;
}
