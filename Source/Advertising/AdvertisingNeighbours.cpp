/*
 * Holds the table of calls that advertising makes to its neighbours, and the replaceable function
 * that carries its reports.
 */
#include "Advertising/AdvertisingNeighbours.h"

#include "Application/Reporting/ErrorReporter.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include <atomic>
#include <mutex>
#include <set>

SAdvertisingNeighbours AdvertisingNeighbours;

namespace {

void DefaultReport(const std::string& text) { ErrorReporter.ReportEvent("AdSystem", text, 0); }

// Starts filled and is never set to null, since SetAdSystemReportSink swaps null for the default;
// reports can therefore call it unchecked.
std::atomic<AdSystemReportSink> g_pfnReportSink{&DefaultReport};

} // namespace

bool AdvertisingNeighbourFilled(const CSeamEntry& entry) {
    if (entry.IsFilled()) return true;
    static std::mutex s_Lock;
    static std::set<const CSeamEntry*> s_Named;
    std::lock_guard<std::mutex> hold(s_Lock);
    // The insertion succeeds only the first time an entry is seen, which limits the log to one
    // line each.
    if (s_Named.insert(&entry).second)
        QvDebug.Output("[%s] (%s) not filled: nothing done", entry.TableName(), entry.Name());
    return false;
}

void SetAdSystemReportSink(AdSystemReportSink sink) { g_pfnReportSink.store(sink ? sink : &DefaultReport); }

void ReportAdSystemEvent(const std::string& text) { g_pfnReportSink.load()(text); }
