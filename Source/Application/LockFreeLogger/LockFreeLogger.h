#pragma once
// The process's general text logger. A thread that logs never waits for a
// lock or the disk: each writing thread owns a ring of fixed line slots, and
// one writer thread wakes every 10 ms and appends the waiting lines of every
// ring to the day's file "<folder>/<name>_Log_YYMMDD.txt".
//
// A ring's two positions are its only shared words: the owning thread alone
// moves writePos (publishing a complete line with release order), the writer
// thread alone moves readPos (publishing a slot as free). The list of rings
// only grows while the logger lives, so it is walked without a lock; only
// linking a new ring takes listLock.
#include "Application/Logging/CriticalSection.h"
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

class CException;

class ILoggerInterface {
public:
    ILoggerInterface();
    virtual ~ILoggerInterface() = default;
    ILoggerInterface(const ILoggerInterface&) = delete;
    ILoggerInterface& operator=(const ILoggerInterface&) = delete;

    virtual void Write(const char* format, va_list args) = 0;

    // Both keep at most 255 characters.
    void SetName(const char* name);
    void SetChannel(const char* channel);
    std::string GetName() const;
    std::string GetChannel() const;

    void SetEnabled(bool enabled) { m_bEnabled.store(enabled); }
    bool IsEnabled() const { return m_bEnabled.load(); }
    int32_t GetLinesWritten() const { return m_iLinesWritten.load(); }

protected:
    std::atomic<bool> m_bEnabled{true};
    mutable std::mutex m_NameLock; // name and channel are read off the logging path only
    char m_szName[256] = {};
    char m_szChannel[256] = "Log";
    std::atomic<int32_t> m_iLinesWritten{0};
};

void LoggerPrintf(ILoggerInterface* logger, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A logger that accepts every line and writes none.
class CRealTimeLog final : public ILoggerInterface {
public:
    explicit CRealTimeLog(const char* channel);
    void Write(const char*, va_list) override {}

private:
    CCriticalSection m_Lock;
};

// The block-transfer log ("BlockTransfer_"), a CRealTimeLog.
CRealTimeLog& GetBlockTransferLog();

// The local wall-clock time, month 1..12.
struct SLocalDateTime {
    int iYear = 0;
    int iMonth = 0;
    int iDay = 0;
    int iHour = 0;
    int iMinute = 0;
    int iSecond = 0;
};
using LocalTimeSource = SLocalDateTime (*)();
SLocalDateTime SystemLocalTime();

constexpr int32_t LogRing_c_iSlotCount = 128;
constexpr int32_t LogRing_c_iSlotSize = 2046;

struct CLogRing {
    CLogRing();
    char* Slot(int32_t index) { return &m_acText[(size_t)index * LogRing_c_iSlotSize]; }
    // Moves writePos on unless that would meet readPos: a full ring keeps
    // overwriting its last free slot, so those lines are lost.
    void AdvanceWrite();

    std::unique_ptr<char[]> m_acText; // slotCount slots of slotSize bytes, zero-filled
    std::atomic<int32_t> m_iReadPos{0};
    std::atomic<int32_t> m_iWritePos{0};
    const int32_t m_iSlotCount = LogRing_c_iSlotCount;
    const int32_t m_iSlotSize = LogRing_c_iSlotSize;
};

struct CLogThreadNode {
    std::atomic<CLogThreadNode*> m_pNext{nullptr};
    uint32_t m_uiThreadId = 0;
    std::unique_ptr<CLogRing> m_pRing;
};

class CLockFreeLogger final : public ILoggerInterface, private Platform::CMclThreadHandler {
public:
    // The process's logger, made (with its writer thread) on first use.
    static CLockFreeLogger& GetInstance();

    // Starts the writer thread. Files go to the folder (the current folder when
    // empty); the time source gives the date and time of lines and file names.
    explicit CLockFreeLogger(const std::string& folder = "", LocalTimeSource timeSource = &SystemLocalTime);
    ~CLockFreeLogger() override;

    // Queues one line "[MM/DD/YY HH:MM:SS] <text>\n" for the calling thread.
    // A line longer than a slot is cut and keeps its line end.
    void Write(const char* format, va_list args) override;

    // Ends logging: Write does nothing from now on, lines queued so far get
    // 200 ms to reach the file, then the writer thread writes what is left
    // and ends.
    void Stop();

    // Appends a line end and the text to "<folder>/<name>_<channel>_YYMMDD.txt"
    // at once, bypassing the rings.
    void WriteToChannel(const char* text, const char* channel);
    void WriteToExceptionLog(const char* text);

    // True when the text is at most maxLength long and holds no "%n".
    // Otherwise writes it to the channel "DodgyStringLog_<label>" (defused when
    // within maxLength) and answers false.
    bool LogDodgyString(const char* text, size_t maxLength, const char* label);
    static bool IsSafeFormatString(const char* text, size_t maxLength);
    // The '%' of every "%n" pair becomes '@'.
    static std::string DefuseFormatDirectives(const std::string& text);
    // Every '%' becomes '@' when the text is within the limit; else unchanged.
    static std::string DefusePercentSigns(const std::string& text, size_t maxLength);

    void SetFolder(const std::string& folder);
    std::string GetFolder() const;
    // Appended to the headings of crash notifications.
    void SetProcessName(const std::string& name);
    void SetLocalTimeSource(LocalTimeSource source);

    bool IsFailed() const { return m_bFailed.load(); }
    bool IsStopping() const { return m_bStopping.load(); }
    bool IsThreadStarted() const { return m_bThreadStarted; }
    int32_t GetFopenFailures() const { return m_iFopenFailures.load(); }
    // Rings in the list, the unused first one included.
    int GetThreadNodeCount() const;

private:
    uint32_t ThreadHandlerProc() override;
    void EntryPoint();
    void WriterPass();
    CLogRing* GetThisThreadsBuffer();
    CLogThreadNode* FindNode(uint32_t threadId);
    bool AnyLinesPending();
    void OutputBuffers();
    void WriteRings(FILE* file, CLogRing*& current);
    FILE* OpenLogFile(const std::string& path);
    // After a failure while writing: logs the ring's state, closes the file
    // and switches the logger off.
    void AbandonPass(CLogRing* ring, FILE* file);
    void HandleFopenFailure(const CException* exception, bool unknown, const std::string& path, FILE* file);
    void HandleFcloseFailure(const std::string& path, FILE* file);
    void EndWriterThread();

    SLocalDateTime Now() const;
    std::string PathFor(const char* channel) const;
    std::string Heading(const char* prefix) const;
    static std::string CExceptionMessage(const CException& e);

    CLogThreadNode* m_pHead;
    std::atomic<CLogThreadNode*> m_pTail;
    bool m_bThreadStarted = false;
    std::atomic<bool> m_bStopping{false};
    std::atomic<bool> m_bFailed{false};
    std::atomic<int32_t> m_iFopenFailures{0};
    mutable std::mutex m_SettingsLock; // folder and process name
    std::string m_strProcessName = "process name not set";
    std::string m_strFolder;
    std::atomic<LocalTimeSource> m_pTimeSource;
    std::atomic<bool> m_bQuit{false};
    std::unique_ptr<Platform::CMclThread> m_pThread;
    CCriticalSection m_ListLock;
};
