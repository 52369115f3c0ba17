/*
 * Carries log lines from many threads to a dated text file through one ring per thread, drained by
 * a single writer thread. Write formats a line directly into the calling thread's next slot and
 * publishes it by moving the write position; the writer's pass appends the waiting lines and then
 * moves the read position. Failures go to a crash notification and to the exception channel, which
 * opens its own file and needs no ring. Once m_bFailed is set nothing resets it, so Write returns
 * early and passes output nothing. The writer thread must end before the rings are deleted.
 */
#include "Application/LockFreeLogger/LockFreeLogger.h"

#include "Application/Crash/CrashNotification.h"
#include "Application/Crash/Exception.h"
#include "Platform/Clock/Clock.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <ctime>

namespace {

constexpr uint32_t LockFreeLogger_c_uiWriterPeriodMs = 10;
constexpr uint32_t LockFreeLogger_c_uiStopGraceMs = 200;
constexpr uint32_t LockFreeLogger_c_uiFailurePauseMs = 200;
// Failures are added up over the logger's whole life. A successful open in between does not reset
// the count.
constexpr int32_t LockFreeLogger_c_iFopenFailuresToGiveUp = 3;

void CopyAtMost255(char (&target)[256], const char* text) {
    // A null text becomes an empty string. A text of 300 characters is cut to 255 plus the
    // terminator.
    std::snprintf(target, sizeof target, "%s", text ? text : "");
}

} // namespace

// Base

ILoggerInterface::ILoggerInterface() = default;

void ILoggerInterface::SetName(const char* name) {
    std::lock_guard<std::mutex> lock(m_NameLock);
    CopyAtMost255(m_szName, name);
}

void ILoggerInterface::SetChannel(const char* channel) {
    std::lock_guard<std::mutex> lock(m_NameLock);
    CopyAtMost255(m_szChannel, channel);
}

std::string ILoggerInterface::GetName() const {
    std::lock_guard<std::mutex> lock(m_NameLock);
    return m_szName;
}

std::string ILoggerInterface::GetChannel() const {
    std::lock_guard<std::mutex> lock(m_NameLock);
    return m_szChannel;
}

void LoggerPrintf(ILoggerInterface* logger, const char* format, ...) {
    if (!logger) return;
    va_list args;
    va_start(args, format);
    logger->Write(format, args);
    va_end(args);
}

CRealTimeLog::CRealTimeLog(const char* channel) { SetChannel(channel); }

CRealTimeLog& GetBlockTransferLog() {
    static CRealTimeLog s_Log("BlockTransfer_");
    return s_Log;
}

SLocalDateTime SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads logging at the same moment share no
    // result buffer.
    localtime_r(&now, &local);
    SLocalDateTime t;
    // The tm struct counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    t.iYear = local.tm_year + 1900;
    t.iMonth = local.tm_mon + 1;
    t.iDay = local.tm_mday;
    t.iHour = local.tm_hour;
    t.iMinute = local.tm_min;
    t.iSecond = local.tm_sec;
    return t;
}

// Rings

CLogRing::CLogRing() : m_acText(new char[(size_t)LogRing_c_iSlotCount * LogRing_c_iSlotSize]()) {}

void CLogRing::AdvanceWrite() {
    const int32_t write = m_iWritePos.load(std::memory_order_relaxed);
    // Slot 127 is followed by slot 0. Equal positions mean an empty ring, so one slot must stay
    // unused and at most 127 lines can wait: with readPos at 0, writePos stops at 127.
    const int32_t next = write + 1 == m_iSlotCount ? 0 : write + 1;
    // The acquire load pairs with the release store in WriteRings, so a slot is reused only after
    // its line was handed to the file. The release store here makes the finished text visible
    // before the new position.
    if (next != m_iReadPos.load(std::memory_order_acquire)) m_iWritePos.store(next, std::memory_order_release);
}

// Logger

CLockFreeLogger& CLockFreeLogger::GetInstance() {
    static CLockFreeLogger s_Logger;
    return s_Logger;
}

CLockFreeLogger::CLockFreeLogger(const std::string& folder, LocalTimeSource timeSource)
    : m_pHead(new CLogThreadNode), m_pTail(m_pHead), m_strFolder(folder),
      m_pTimeSource(timeSource ? timeSource : &SystemLocalTime) {
    // The first node is a ring nobody writes.
    m_pHead->m_pRing = std::make_unique<CLogRing>();
    // Started last, because the new thread may walk the list at once and needs the first node and
    // its ring in place.
    m_pThread = std::make_unique<Platform::CMclThread>(static_cast<Platform::CMclThreadHandler*>(this));
    m_bThreadStarted = true;
}

CLockFreeLogger::~CLockFreeLogger() {
    // The writer thread walks the nodes and reads their rings, so it has to be gone before they
    // are deleted.
    EndWriterThread();
    CLogThreadNode* node = m_pHead;
    while (node) {
        CLogThreadNode* next = node->m_pNext.load(std::memory_order_acquire);
        delete node;
        node = next;
    }
}

void CLockFreeLogger::SetFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    m_strFolder = folder;
}

std::string CLockFreeLogger::GetFolder() const {
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    return m_strFolder;
}

void CLockFreeLogger::SetProcessName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    m_strProcessName = name;
}

void CLockFreeLogger::SetLocalTimeSource(LocalTimeSource source) {
    // Null falls back to the system clock, so Now can call the pointer unchecked. Being atomic, it
    // is read by logging threads without the settings lock.
    m_pTimeSource.store(source ? source : &SystemLocalTime);
}

SLocalDateTime CLockFreeLogger::Now() const { return m_pTimeSource.load()(); }

std::string CLockFreeLogger::PathFor(const char* channel) const {
    // The date is that of the moment the path is built, not of the queued line: a line stamped
    // 23:59:59 but drained after midnight goes to the next day's file. For 5 March 2024 the
    // channel "Log" gives a name ending in "_Log_240305.txt".
    const SLocalDateTime t = Now();
    char file[600];
    std::snprintf(file, sizeof file, "%s_%s_%02d%02d%02d.txt", GetName().c_str(), channel, t.iYear % 100, t.iMonth,
                  t.iDay);
    const std::string folder = GetFolder();
    return folder.empty() ? std::string(file) : folder + "/" + file;
}

std::string CLockFreeLogger::Heading(const char* prefix) const {
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    return prefix + m_strProcessName;
}

std::string CLockFreeLogger::CExceptionMessage(const CException& e) {
    // The address is printed in decimal here, while the lines for the exception channel show it in
    // hexadecimal.
    return "A CException " + std::to_string((int32_t)e.GetCode()) + " occurred at address: " +
           std::to_string(e.GetAddress());
}

int CLockFreeLogger::GetThreadNodeCount() const {
    int count = 0;
    for (CLogThreadNode* node = m_pHead; node; node = node->m_pNext.load(std::memory_order_acquire)) ++count;
    return count;
}

// Logging threads

void CLockFreeLogger::Write(const char* format, va_list args) {
    if (m_bStopping.load() || m_bFailed.load() || !m_bEnabled.load() || !format) return;
    try {
        RunTranslated([&] {
            CLogRing* ring = GetThisThreadsBuffer();
            if (!ring) return;
            const SLocalDateTime t = Now();
            // Only the owning thread moves writePos, so a relaxed load is enough to find its slot.
            // The writer does not read this slot until AdvanceWrite publishes it.
            char* slot = ring->Slot(ring->m_iWritePos.load(std::memory_order_relaxed));
            int used = std::snprintf(slot, (size_t)LogRing_c_iSlotSize, "[%02d/%02d/%02d %02d:%02d:%02d] ", t.iMonth,
                                     t.iDay, t.iYear % 100, t.iHour, t.iMinute, t.iSecond);
            // If the time stamp failed or left no room for the line end, the text starts at the
            // beginning of the slot instead.
            if (used < 0 || used > LogRing_c_iSlotSize - 2) used = 0;
            // One byte stays free for the line end.
            const int room = LogRing_c_iSlotSize - used - 1;
            const int text = std::vsnprintf(slot + used, (size_t)room, format, args);
            // vsnprintf returns the length it wanted, not what it stored. After a 20-character
            // stamp room is 2025, so a text of 3000 characters adds 2024: the line end lands at
            // 2044 and the terminator at 2045, the slot's last byte.
            if (text > 0) used += text < room ? text : room - 1;
            slot[used] = '\n';
            slot[used + 1] = '\0';
            ring->AdvanceWrite();
            // Counts formatted lines, including one that AdvanceWrite left unpublished because the
            // ring was full.
            m_iLinesWritten.fetch_add(1);
        });
    } catch (const CException& e) {
        char line[96];
        std::snprintf(line, sizeof line, "<CLockFreeLogger::Write> CException at address %" PRIx64, e.GetAddress());
        CCrashNotification(Heading("CLockFreeLogger::Write Exception - ").c_str(), CExceptionMessage(e).c_str());
        WriteToExceptionLog(line);
        // The format goes out as plain text through the "%s" in WriteToChannel, so its directives
        // are not carried out a second time.
        WriteToExceptionLog(format);
        m_bFailed.store(true);
    } catch (...) {
        CCrashNotification(Heading("CLockFreeLogger::Write Exception - ").c_str(), "An unknown exception occurred");
        WriteToExceptionLog("<CLockFreeLogger::Write> unknown exception occurred");
        WriteToExceptionLog(format);
        m_bFailed.store(true);
    }
}

// Null means either that the thread has no ring yet or that the search failed. The caller tells
// the two apart by m_bFailed.
CLogThreadNode* CLockFreeLogger::FindNode(uint32_t threadId) {
    CLogThreadNode* found = nullptr;
    try {
        RunTranslated([&] {
            for (CLogThreadNode* node = m_pHead; node; node = node->m_pNext.load(std::memory_order_acquire))
                if (node->m_uiThreadId == threadId) {
                    found = node;
                    return;
                }
        });
    } catch (const CException& e) {
        char text[96];
        std::snprintf(text, sizeof text, "<CLockFreeLogger::FindNode> CException at address %" PRIx64, e.GetAddress());
        CCrashNotification(Heading("CLockFreeLogger::FindNode Exception - ").c_str(), text);
        WriteToExceptionLog(text);
        m_bFailed.store(true);
        return nullptr;
    }
    return found;
}

// A thread's first line allocates its ring and takes the list lock; later lines only walk the
// list. The ring stays listed after its thread ends, so lines still waiting in it can be written.
CLogRing* CLockFreeLogger::GetThisThreadsBuffer() {
    const uint32_t self = Platform::CurrentThreadId();
    if (CLogThreadNode* node = FindNode(self)) return node->m_pRing.get();
    if (m_bFailed.load()) return nullptr;
    CLogRing* ring = nullptr;
    const char* failure = nullptr;
    // Declared outside the handlers because failure may point into it until the report below has
    // been made.
    char text[112];
    try {
        RunTranslated([&] {
            auto node = std::make_unique<CLogThreadNode>();
            node->m_uiThreadId = self;
            node->m_pRing = std::make_unique<CLogRing>();
            ring = node->m_pRing.get();
            // Two threads logging for the first time together would otherwise both link behind the
            // same tail, and one ring would drop out of the list.
            CScopedLock lock(m_ListLock);
            CLogThreadNode* tail = m_pTail.load(std::memory_order_relaxed);
            // Fully built before it is linked: readers never lock.
            tail->m_pNext.store(node.release(), std::memory_order_release);
            m_pTail.store(tail->m_pNext.load(std::memory_order_relaxed), std::memory_order_relaxed);
        });
    } catch (const CException& e) {
        std::snprintf(text, sizeof text, "<CLockFreeLogger::GetThisThreadsBuffer> CException at address %" PRIx64,
                      e.GetAddress());
        failure = text;
    } catch (...) {
        failure = "<CLockFreeLogger::GetThisThreadsBuffer> unknown exception";
    }
    if (!failure) return ring;
    CCrashNotification(Heading("CLockFreeLogger::GetThisThreadsBuffer Exception - ").c_str(), failure);
    WriteToExceptionLog(failure);
    m_bFailed.store(true);
    return nullptr;
}

// Direct channel files

void CLockFreeLogger::WriteToChannel(const char* text, const char* channel) {
    const std::string path = PathFor(channel ? channel : "");
    FILE* file = std::fopen(path.c_str(), "a");
    // A refused open is ignored rather than reported. The failure handlers write through here
    // themselves, so reporting it could start another failure report.
    if (!file) return;
    // The line end comes first, so each entry starts on a fresh line even if the file's last one
    // was left open.
    std::fprintf(file, "%s%s", "\n", text ? text : "");
    std::fclose(file);
}

void CLockFreeLogger::WriteToExceptionLog(const char* text) { WriteToChannel(text, "ExceptionLog"); }

bool CLockFreeLogger::IsSafeFormatString(const char* text, size_t maxLength) {
    if (!text) return true;
    const size_t length = std::strlen(text);
    if (length > maxLength) return false;
    return std::strstr(text, "%n") == nullptr;
}

std::string CLockFreeLogger::DefuseFormatDirectives(const std::string& text) {
    std::string out = text;
    // Comparing i + 1 with the size keeps an empty text from wrapping around, as size() - 1 would.
    // "a%nb" becomes "a@nb".
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '%' && out[i + 1] == 'n') out[i] = '@';
    return out;
}

std::string CLockFreeLogger::DefusePercentSigns(const std::string& text, size_t maxLength) {
    if (text.size() > maxLength) return text;
    std::string out = text;
    for (char& c : out)
        if (c == '%') c = '@';
    return out;
}

bool CLockFreeLogger::LogDodgyString(const char* text, size_t maxLength, const char* label) {
    if (IsSafeFormatString(text, maxLength)) return true;
    // A null text already counted as acceptable above, so the string is never built from null.
    // With a limit of 5, "ab%n" is logged as "ab@n" and the answer is false.
    std::string line = text;
    if (line.size() <= maxLength) line = DefuseFormatDirectives(line);
    char channel[300];
    std::snprintf(channel, sizeof channel, "DodgyStringLog_%s", label ? label : "");
    WriteToChannel(line.c_str(), channel);
    return false;
}

// Writer thread

uint32_t CLockFreeLogger::ThreadHandlerProc() {
    EntryPoint();
    return 0;
}

void CLockFreeLogger::EntryPoint() {
    InstallExceptionTranslator();
    while (!m_bQuit.load()) {
        Platform::SleepMilliseconds(LockFreeLogger_c_uiWriterPeriodMs);
        // A stop noticed after the sleep goes straight to the last pass below instead of making
        // two in a row.
        if (m_bQuit.load()) break;
        WriterPass();
    }
    // Whatever was queued before the stop still reaches the file.
    WriterPass();
}

void CLockFreeLogger::WriterPass() {
    try {
        RunTranslated([&] {
            // Checking for lines first means an idle logger does not open the file every 10 ms.
            if (!m_bFailed.load() && AnyLinesPending()) OutputBuffers();
        });
    } catch (const CException& e) {
        CCrashNotification(Heading("LockFreeLogger::EntryPoint Exception - ").c_str(), CExceptionMessage(e).c_str());
        m_bFailed.store(true);
    } catch (...) {
        CCrashNotification(Heading("LockFreeLogger::EntryPoint Exception - ").c_str(), "An unknown exception occurred");
        m_bFailed.store(true);
    }
}

bool CLockFreeLogger::AnyLinesPending() {
    for (CLogThreadNode* node = m_pHead; node; node = node->m_pNext.load(std::memory_order_acquire)) {
        CLogRing& ring = *node->m_pRing;
        if (ring.m_iReadPos.load(std::memory_order_relaxed) != ring.m_iWritePos.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

void CLockFreeLogger::WriteRings(FILE* file, CLogRing*& current) {
    for (CLogThreadNode* node = m_pHead; node; node = node->m_pNext.load(std::memory_order_acquire)) {
        CLogRing& ring = *node->m_pRing;
        // Tells OutputBuffers which ring was being read if an exception cuts the walk short. It is
        // set back to null once all rings are done.
        current = &ring;
        int32_t read = ring.m_iReadPos.load(std::memory_order_relaxed);
        // The write position is loaded again for each line, so lines published during the pass are
        // taken too. The acquire load guarantees their text is complete.
        while (read != ring.m_iWritePos.load(std::memory_order_acquire) && ring.Slot(read)[0] != '\0') {
            std::fputs(ring.Slot(read), file);
            read = read + 1 == ring.m_iSlotCount ? 0 : read + 1;
            // Moved on only after fputs, since the owner may overwrite the slot from here on.
            // After an exception readPos therefore still names the line that was being written.
            ring.m_iReadPos.store(read, std::memory_order_release);
        }
    }
    current = nullptr;
}

FILE* CLockFreeLogger::OpenLogFile(const std::string& path) {
    FILE* file = nullptr;
    try {
        RunTranslated([&] { file = std::fopen(path.c_str(), "a"); });
    } catch (const CException& e) {
        HandleFopenFailure(&e, false, path, file);
        return nullptr;
    } catch (...) {
        HandleFopenFailure(nullptr, true, path, file);
        return nullptr;
    }
    // A refused open counts as a failing attempt as well: a folder that
    // cannot be written switches the logger off after a few passes instead of
    // retrying every 10 ms for the rest of the run.
    if (!file) HandleFopenFailure(nullptr, false, path, nullptr);
    return file;
}

void CLockFreeLogger::OutputBuffers() {
    // Cleared so that a failure report does not show an error left over from earlier work.
    errno = 0;
    const std::string path = PathFor("Log");
    FILE* file = OpenLogFile(path);
    // No read position has moved yet, so the waiting lines stay in their rings for the next pass.
    if (!file) return;
    CLogRing* current = nullptr;
    try {
        RunTranslated([&] { WriteRings(file, current); });
    } catch (const CException& e) {
        char line[96];
        std::snprintf(line, sizeof line, "<CLockFreeLogger::OutputBuffers> exception at address %" PRIx64,
                      e.GetAddress());
        CCrashNotification(Heading("CLockFreeLogger::OutputBuffers Exception - ").c_str(), CExceptionMessage(e).c_str());
        WriteToExceptionLog(line);
        AbandonPass(current, file);
        return;
    } catch (...) {
        CCrashNotification(Heading("CLockFreeLogger::OutputBuffers Exception - ").c_str(),
                           "An unknown exception occurred");
        WriteToExceptionLog("<CLockFreeLogger::OutputBuffers> unknown exception");
        AbandonPass(current, file);
        return;
    }
    errno = 0;
    if (std::fclose(file) != 0) HandleFcloseFailure(path, file);
}

void CLockFreeLogger::AbandonPass(CLogRing* ring, FILE* file) {
    if (ring) {
        const int32_t read = ring->m_iReadPos.load();
        const char* slot = ring->Slot(read);
        // The slot is passed on as a string only if a terminator lies within its 2046 bytes.
        // Otherwise reading it would run into the neighbouring slot or past the buffer.
        const bool readBufOk = std::memchr(slot, '\0', (size_t)ring->m_iSlotSize) != nullptr;
        char state[96];
        std::snprintf(state, sizeof state, "readPos = %d, writePos = %d, readBufOK = %d", read,
                      ring->m_iWritePos.load(), readBufOk ? 1 : 0);
        WriteToExceptionLog(state);
        if (readBufOk) WriteToExceptionLog(slot);
    }
    std::fclose(file);
    m_bFailed.store(true);
}

void CLockFreeLogger::HandleFopenFailure(const CException* exception, bool unknown, const std::string& path,
                                         FILE* file) {
    // Read before anything else, because the notification and the file calls below may change
    // errno.
    const unsigned error = (unsigned)errno;
    const int32_t failures = m_iFopenFailures.fetch_add(1) + 1;
    CCrashNotification(Heading("CLockFreeLogger fopen failed - ").c_str(), "fopen failed");
    char line[200];
    if (unknown)
        std::snprintf(line, sizeof line,
                      "<CLockFreeLogger::fopen()> An unknown exception occurred, getLastError = %u, errno = %u, "
                      "numTimesOccurred = %u",
                      error, error, (unsigned)failures);
    else
        std::snprintf(line, sizeof line,
                      "<CLockFreeLogger::fopen()> fopen failed at address %" PRIx64
                      ", getLastError = %u, errno = %u, fp = %p",
                      exception ? exception->GetAddress() : 0, error, error, (void*)file);
    WriteToExceptionLog(line);
    WriteToExceptionLog(path.c_str());
    if (file) std::fclose(file);
    // This holds up the writer thread alone. Logging threads carry on, and a ring that fills
    // during the 200 ms loses further lines.
    Platform::SleepMilliseconds(LockFreeLogger_c_uiFailurePauseMs);
    if (failures >= LockFreeLogger_c_iFopenFailuresToGiveUp) m_bFailed.store(true);
}

void CLockFreeLogger::HandleFcloseFailure(const std::string& path, FILE* file) {
    const unsigned error = (unsigned)errno;
    CCrashNotification(Heading("CLockFreeLogger fclose  failed - ").c_str(), "failed");
    char line[160];
    std::snprintf(line, sizeof line, "fclose() failed. GetLastError = %u, errno = %u, fileHandle = %p", error, error,
                  (void*)file);
    WriteToExceptionLog(line);
    WriteToExceptionLog(path.c_str());
    // Unlike a failed open, this neither counts towards giving up nor switches the logger off. The
    // read positions have already moved, so the lines of this pass are not written again.
    Platform::SleepMilliseconds(LockFreeLogger_c_uiFailurePauseMs);
}

// Stopping

void CLockFreeLogger::Stop() {
    // The exchange lets just one caller do the stopping. A second caller returns at once, possibly
    // before the writer thread has ended.
    if (m_bStopping.exchange(true)) return;
    // Write already refuses new lines, but a call that passed its check earlier can finish and
    // publish its line during this pause.
    Platform::SleepMilliseconds(LockFreeLogger_c_uiStopGraceMs);
    EndWriterThread();
}

void CLockFreeLogger::EndWriterThread() {
    // Makes a second call harmless: the destructor comes here even after Stop has already ended
    // the thread.
    if (!m_pThread) return;
    m_bQuit.store(true);
    // The quit flag is set before the wait, or the writer's loop would never end. The thread
    // finishes its sleep, makes its last pass and returns.
    m_pThread->Wait(Platform::Mcl_c_uiInfinite);
    m_pThread.reset();
}
