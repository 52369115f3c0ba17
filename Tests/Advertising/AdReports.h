/*
 * Collects the advertising reports in one list shared by the whole test program. Creating a
 * CAdReports empties the list and installs Keep as the sink, and destroying it removes the sink. A
 * mutex guards the list, so reports may come from other threads.
 */
#pragma once
// The advertising subsystem's "AdSystem" reports, kept for the tests.
#include "Advertising/AdvertisingNeighbours.h"

#include <mutex>
#include <string>
#include <vector>

namespace AdvertisingTest {

class CAdReports {
public:
    CAdReports() {
        Clear();
        SetAdSystemReportSink(&Keep);
    }
    ~CAdReports() { SetAdSystemReportSink(nullptr); }

    // The list outlives each object, so the constructor clears it before it installs the sink.
    static void Clear() {
        std::lock_guard<std::mutex> hold(Lock());
        Texts().clear();
    }
    static std::vector<std::string> All() {
        std::lock_guard<std::mutex> hold(Lock());
        return Texts();
    }
    // How many reports hold the piece of text.
    static int Count(const std::string& piece) {
        int n = 0;
        // Works on the copy from All, which takes the lock itself. Holding the lock here as well
        // would deadlock, as std::mutex is not recursive.
        for (const std::string& t : All()) n += t.find(piece) != std::string::npos;
        return n;
    }

private:
    static void Keep(const std::string& text) {
        std::lock_guard<std::mutex> hold(Lock());
        Texts().push_back(text);
    }
    static std::mutex& Lock() {
        static std::mutex s_Lock;
        return s_Lock;
    }
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> s_Texts;
        return s_Texts;
    }
};

} // namespace AdvertisingTest
