/*
 * Swaps the upload's reporter for one that keeps each report in a list, so a test can compare what
 * was reported. The list is static because the reporter's two functions take no context pointer,
 * and a mutex covers it because reports can come from a pool thread.
 */
#pragma once
// Collects the replay upload's reports in place of the event reporter.
#include "Application/ReplayUpload/StoreReplayOnServer.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ReplayUploadTest {

struct SReport {
    std::string strCategory;
    std::string strText;
    bool bNow;
};

class CReportRecorder {
public:
    // The list outlives the recorder, so each new one starts by emptying it.
    CReportRecorder() {
        Reports().clear();
        SetReplayUploadReporter(&c_Reporter);
    }
    ~CReportRecorder() { SetReplayUploadReporter(nullptr); }

    // Moves the reports out and leaves the list empty: a second call returns only what came in
    // between.
    std::vector<SReport> Take() {
        std::lock_guard<std::mutex> guard(Mutex());
        return std::exchange(Reports(), {});
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<SReport>& Reports() {
        static std::vector<SReport> r;
        return r;
    }
    static void Add(const std::string& c, const std::string& t, bool now) {
        std::lock_guard<std::mutex> guard(Mutex());
        Reports().push_back({c, t, now});
    }
    static void Queue(const std::string& c, const std::string& t, int32_t) { Add(c, t, false); }
    static void Now(const std::string& c, const std::string& t, int32_t) { Add(c, t, true); }
    static constexpr SReplayUploadReporter c_Reporter = {Queue, Now};
};

inline std::vector<std::string> Texts(const std::vector<SReport>& reports) {
    std::vector<std::string> out;
    for (const SReport& r : reports) out.push_back(r.strCategory + ": " + r.strText);
    return out;
}

} // namespace ReplayUploadTest
