#include "Application/Logging/ProcessLog.h"

#include "Application/Logging/CriticalSection.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

struct SProcessLog {
    bool bEnabled = true;
    CCriticalSection Lock;
    char szFolder[256] = {};
    char* pBuffer = new char[ProcessLog_c_uiBufferSize];
    uint32_t uiUsed = 0;
};

// Built on first use and never destroyed, so lines can be logged from static
// constructors and destructors anywhere.
SProcessLog& State() {
    static SProcessLog* const s_pLog = new SProcessLog;
    return *s_pLog;
}

tm LocalNow() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

void ProcessLogPrintf(const char* format, ...) {
    SProcessLog& log = State();
    if (!format) return;
    CScopedLock guard(log.Lock);
    if (!log.bEnabled || log.uiUsed >= ProcessLog_c_uiAppendLimit) return;

    char* const line = log.pBuffer + log.uiUsed;
    // Room for the line including its line end; the formatters also want room
    // for their terminator, which the line end then overwrites.
    const size_t room = ProcessLog_c_uiBufferSize - log.uiUsed;

    const tm local = LocalNow();
    char stamp[32];
    const size_t stampLength = strftime(stamp, sizeof stamp, "[%m/%d/%y %H:%M:%S] ", &local);
    memcpy(line, stamp, stampLength);

    va_list args;
    va_start(args, format);
    const int textLength = vsnprintf(line + stampLength, room - stampLength, format, args);
    va_end(args);
    if (textLength < 0) return;

    size_t length = stampLength + (size_t)textLength;
    if (length > room - 1) length = room - 1; // cut: keep the line end
    line[length] = '\n';
    log.uiUsed += (uint32_t)(length + 1);
}

bool ProcessLogWrite() {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    if (!log.bEnabled) return false;
    const tm local = LocalNow();
    char path[300];
    if (log.szFolder[0])
        snprintf(path, sizeof path, "%s/log%02d%02d%02d.txt", log.szFolder, local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    else
        snprintf(path, sizeof path, "log%02d%02d%02d.txt", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    FILE* file = fopen(path, "w");
    if (!file) return false;
    const bool written = fwrite(log.pBuffer, 1, log.uiUsed, file) == log.uiUsed;
    return (fclose(file) == 0) && written;
}

void ProcessLogSetEnabled(bool enabled) {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    log.bEnabled = enabled;
}

void ProcessLogSetFolder(const char* folder) {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    snprintf(log.szFolder, sizeof log.szFolder, "%s", folder ? folder : "");
}

std::string ProcessLogGetFolder() {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    return log.szFolder;
}

std::string ProcessLogGetText() {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    return std::string(log.pBuffer, log.uiUsed);
}

void ProcessLogResetForTest() {
    SProcessLog& log = State();
    CScopedLock guard(log.Lock);
    log.bEnabled = true;
    log.szFolder[0] = 0;
    log.uiUsed = 0;
}
