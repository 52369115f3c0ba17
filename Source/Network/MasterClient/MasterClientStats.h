#pragma once
// Round trips of the master client's requests, one entry per sequence
// number, kept only while the "MasterClient" event category is on. A send
// with sequence 255 ends the recording: the entries would be reused.
#include <cstdint>

struct SMasterClientPerformanceData;

class CMasterClientStats {
public:
    // Recording starts when the category is on.
    void Init(uint32_t timeOutMs, bool categoryOn);
    void RecordSend(uint8_t id, uint8_t sequence, uint32_t time);
    // Replies of ids below 134 are not requests' replies.
    void RecordReply(uint8_t id, uint8_t sequence, uint32_t time);
    void RecordTimeout(uint8_t id, uint8_t sequence, uint32_t time);
    // The figures in the report's order; the record starts again empty.
    SMasterClientPerformanceData Take();
    // Take, handed to the statistics report job.
    void Summarise();
    bool IsRecording() const { return m_bRecording; }

private:
    struct SEntry {
        uint8_t uId = 0;
        uint32_t uSendTime = 0;
        uint32_t uReplyTime = 0;
        bool bTimedOut = false;
        bool bReplied = false;
        bool bUsed = false;
    };
    SEntry m_aEntries[256];
    uint32_t m_uSent = 0;
    uint32_t m_uDuplicates = 0;
    uint32_t m_uLate = 0;
    uint32_t m_uTimeOutMs = 0;
    bool m_bRecording = false;
};
extern CMasterClientStats MasterClientStats;
