/*
 * Passes events to a single reporter held in an atomic pointer, or drops them while none is set.
 */
#include "Application/System/FsEventReport.h"

#include <atomic>

namespace {
std::atomic<FsEventReporterFn> s_pfnReporter{nullptr};
}

void SetFsEventReporter(FsEventReporterFn reporter) { s_pfnReporter.store(reporter); }

void FsReportEvent(const char* category, const std::string& text, int32_t value) {
    // One load serves both test and call, so a concurrent change cannot null the pointer in
    // between.
    if (FsEventReporterFn reporter = s_pfnReporter.load()) reporter(category, text, value, false);
}

void FsReportEventNow(const char* category, const std::string& text, int32_t value) {
    if (FsEventReporterFn reporter = s_pfnReporter.load()) reporter(category, text, value, true);
}
