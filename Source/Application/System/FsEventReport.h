#pragma once
// The door through which the settings, system-object and string-table code
// hand events to the event reporter. The reporter installs itself at start-up;
// until then events are dropped. Safe from any thread.
#include <cstdint>
#include <string>

// bNow: send on the calling thread at once; otherwise queue it.
using FsEventReporterFn = void (*)(const char* category, const std::string& text, int32_t value, bool bNow);

void SetFsEventReporter(FsEventReporterFn reporter);

// Queued: never blocks the caller.
void FsReportEvent(const char* category, const std::string& text, int32_t value);
// At once, on the calling thread.
void FsReportEventNow(const char* category, const std::string& text, int32_t value);
