/*
 * Keeps one process-wide list of live seam entries, so that unfilled ones can be counted or named
 * in the log. Constructors add the entry's address and the destructor removes it, while whether it
 * is filled is read from the entry itself at each count or report.
 */
#include "Shared/Seams/Seam.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

namespace {

struct SRegistry {
    std::mutex m_Lock;
    std::vector<const CSeamEntry*> m_Entries; // in construction order
    std::set<std::string> m_Reported;
    SeamLogSink m_pfnSink = nullptr;
};

// Built on first use: tables are globals of many files.
SRegistry& Registry() {
    static SRegistry registry;
    return registry;
}

} // namespace

CSeamEntry::CSeamEntry(const char* table, const char* name) : m_szTable(table), m_szName(name) {
    // This call finishes building the registry before the entry's own construction ends, so at
    // exit the registry outlives global entries and their destructors can still use it.
    SRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.m_Lock);
    r.m_Entries.push_back(this);
}

// A copy has its own address, so it registers itself; otherwise it would be missing from counts
// and reports.
CSeamEntry::CSeamEntry(const CSeamEntry& other)
    : m_pfnErased(other.m_pfnErased), m_szTable(other.m_szTable), m_szName(other.m_szName) {
    SRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.m_Lock);
    r.m_Entries.push_back(this);
}

CSeamEntry::~CSeamEntry() {
    SRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.m_Lock);
    auto it = std::find(r.m_Entries.begin(), r.m_Entries.end(), this);
    if (it != r.m_Entries.end()) r.m_Entries.erase(it);
}

int ReportUnfilledSeams() {
    SRegistry& r = Registry();
    std::vector<std::string> lines;
    {
        // Lines are gathered under the lock and written after it is released, because the mutex is
        // not recursive and a sink that calls back into these functions would deadlock.
        std::lock_guard<std::mutex> hold(r.m_Lock);
        for (const CSeamEntry* e : r.m_Entries) {
            if (e->IsFilled()) continue;
            std::string key = std::string(e->TableName()) + "." + e->Name();
            // Entries that share table and name, such as copies, give one key and so one line.
            if (!r.m_Reported.insert(key).second) continue;
            lines.push_back("[Seams] (ReportUnfilledSeams) " + key + " is not filled: it answers as nothing there");
        }
    }
    for (const std::string& line : lines) {
        if (r.m_pfnSink)
            r.m_pfnSink(line.c_str());
        else
            QvDebug.String("%s", line.c_str());
    }
    return (int)lines.size();
}

int CountUnfilledSeams() {
    SRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.m_Lock);
    return (int)std::count_if(r.m_Entries.begin(), r.m_Entries.end(),
                              [](const CSeamEntry* e) { return !e->IsFilled(); });
}

void SetSeamLogSink(SeamLogSink sink) {
    SRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.m_Lock);
    r.m_pfnSink = sink;
}
