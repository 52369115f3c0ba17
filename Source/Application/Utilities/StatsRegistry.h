#pragma once
// The process-wide registry of named counters (database query counts and the
// like); each entry has its own lock.
#include "Application/Logging/CriticalSection.h"

#include <cstdint>
#include <ctime>
#include <mutex>

class CStatsEntry {
public:
    static constexpr int StatsEntry_c_iNameSize = 32;

    void AddSample(int value);
    void SetValue(int value);
    // sum / count, 0 when nothing was counted.
    int GetAverage();
    int GetCount();
    int GetPeak();
    void Reset();
    const char* GetName() const { return m_szName; }

private:
    friend class CStatsRegistry;

    CCriticalSection m_Lock;
    char m_szName[StatsEntry_c_iNameSize] = {};
    int32_t m_iSum = 0;
    int32_t m_iLastSum = 0;
    int32_t m_iDelta = 0;
    int32_t m_iCount = 0;
    int32_t m_iPeak = 0;
};

class CStatsRegistry {
public:
    static constexpr int StatsRegistry_c_iMaxEntries = 256;

    static CStatsRegistry& GetInstance();

    // The first free entry, named (cut to 31 characters) and reset; nullptr
    // when all are taken or the name is empty. Each call takes a new entry.
    CStatsEntry* Register(const char* name);
    // One process-log line per entry that counted something since start.
    void ReportAll();
    // Frees every entry, for tests: entries handed out before must not be
    // used again. The client never calls it.
    void ResetForTest();

private:
    CStatsRegistry();

    std::mutex m_RegisterMutex;
    CStatsEntry m_aEntries[StatsRegistry_c_iMaxEntries];
    int64_t m_iLastReportTime;
};
