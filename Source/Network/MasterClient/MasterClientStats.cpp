#include "Network/MasterClient/MasterClientStats.h"

#include <algorithm>

#include "Application/WebServices/WebClient.h"

CMasterClientStats MasterClientStats;

void CMasterClientStats::Init(uint32_t timeOutMs, bool categoryOn) {
    *this = CMasterClientStats();
    m_uTimeOutMs = timeOutMs;
    m_bRecording = categoryOn;
}

void CMasterClientStats::RecordSend(uint8_t id, uint8_t sequence, uint32_t time) {
    if (!m_bRecording) return;
    if (sequence == 255) {
        m_bRecording = false;
        return;
    }
    m_aEntries[sequence] = SEntry{id, time, 0, false, false, true};
    ++m_uSent;
}

void CMasterClientStats::RecordReply(uint8_t id, uint8_t sequence, uint32_t time) {
    if (!m_bRecording || id < 134) return;
    SEntry& entry = m_aEntries[sequence];
    if (!entry.bUsed || entry.uId != id) return;
    if (entry.bReplied) {
        ++m_uDuplicates;
    } else if (entry.bTimedOut) {
        ++m_uLate;
    } else {
        entry.bReplied = true;
        entry.uReplyTime = time;
    }
}

void CMasterClientStats::RecordTimeout(uint8_t id, uint8_t sequence, uint32_t time) {
    if (!m_bRecording) return;
    SEntry& entry = m_aEntries[sequence];
    if (!entry.bUsed || entry.uId != id) return;
    entry.bTimedOut = true;
    entry.uReplyTime = time;
}

SMasterClientPerformanceData CMasterClientStats::Take() {
    SMasterClientPerformanceData data;
    data.m_uiCommandsRequested = m_uSent;
    data.m_uiReceivedButNotSent = 0;
    data.m_uiCommandsNotHandled = m_uLate;
    data.m_uiDuplicates = m_uDuplicates;
    uint32_t largest = 0, smallest = 999999, counted = 0;
    uint64_t total = 0;
    for (const SEntry& e : m_aEntries) {
        if (!e.bUsed) continue;
        if (e.bTimedOut && e.uId >= 134) ++data.m_uiCommandsTimedOut;
        if (!e.bReplied) continue;
        const uint32_t trip = e.uReplyTime - e.uSendTime;
        largest = std::max(largest, trip);
        smallest = std::min(smallest, trip);
        if (trip > 1) {
            total += trip;
            ++counted;
        }
    }
    data.m_uiLargestRoundTrip = largest;
    data.m_uiAverageRoundTrip = counted != 0 ? uint32_t(total / counted) : 0;
    data.m_uiShortestRoundTrip = smallest;
    const bool recording = m_bRecording;
    const uint32_t timeOut = m_uTimeOutMs;
    Init(timeOut, recording);
    return data;
}

void CMasterClientStats::Summarise() { QueueRecordMasterClientPerformanceData(Take()); }
