#pragma once
// Event reporting to the reporting web service. A report is a category, a
// text and a value; the client adds who and where it is and sends it as one
// request to "reportError.php". Which categories go out is decided by the
// service through "reportingSettings.php", a string of '0' and '1', one per
// category in the order of ErrorReporter_c_aszCategories; the same table is a
// set of remote switches (IsCategoryEnabled).
//
// ReportEvent never blocks: it cuts the text and hands the request to a job
// on the worker pool. ReportEventNow sends on the calling thread at once,
// bounded by the report time-outs. Neither ever raises or shows anything.
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

constexpr int32_t ErrorReporter_c_iNumCategories = 35;
// The reply sets the first 34; the last one ("Publisher") is always on.
constexpr int32_t ErrorReporter_c_iNumReplyCategories = 34;
constexpr size_t ErrorReporter_c_uiMaxQueuedText = 244;
constexpr int32_t ErrorReporter_c_iInitialDispatchAllowance = 2;
// Replies of the web scripts are read into buffers of this size.
constexpr size_t ErrorReporter_c_uiReplyBufferSize = 63;

extern const char* const ErrorReporter_c_aszCategories[ErrorReporter_c_iNumCategories];

// Where the reporting web server is; the settings fill it at start-up. Port
// 0 means the scheme's own.
struct SWebServiceHosts {
    std::string strReportingHost = "localhost";
    uint16_t uiReportingPort = 0;
};
void SetWebServiceHosts(const SWebServiceHosts& hosts);
SWebServiceHosts GetWebServiceHosts();

// "http://<reporting server>/vardo5/playdat/"; every reporting script name
// is appended to it.
std::string GetReportingBaseURL();

// Fetches the settings reply (at most 62 characters). True with an empty
// reply in game mode 1, where nothing is sent.
bool GetErrorReportingSettingsString(std::string& reply);

// Sends one report on the calling thread; false when the request could not
// be made. Does nothing (true) in game mode 1.
bool SendErrorReport(const std::string& category, const std::string& text, int32_t reportNumber, int32_t value);

// The job of a queued report. The session, game, match and frame numbers are
// those at the moment the report was made, not when it is sent.
class ReportErrorHandler : public Platform::CMclThreadHandler {
public:
    ReportErrorHandler(const std::string& category, const std::string& text, int32_t reportNumber, int32_t value);
    uint32_t ThreadHandlerProc() override;

private:
    std::string m_strCategory;
    std::string m_strText;
    int32_t m_iReportNumber;
    int32_t m_iValue;
    uint32_t m_uiGameId;
    int32_t m_iMatchId;
    int32_t m_iSessionId;
    int32_t m_iFrameNumber;
    int32_t m_iSystemFrameNumber;
};

class CErrorReporter {
public:
    // Start-up calls it first, on the main thread, before the worker pool
    // exists. It also makes the pool's own events go through ReportEventNow.
    void Initialize();
    void LoadSettings();
    void ParseSettings(const std::string& reply);

    // The everyday entry: true when nothing is to be sent (reporting off) or
    // the report went to the pool; false when it was dropped.
    bool ReportEvent(const std::string& category, const std::string& text, int32_t value);
    // Sees every ReportEvent before the switches are asked (null: none); a
    // tool's, set before the worker pool runs. Called on the reporting thread.
    using ReportObserver = void (*)(const std::string& category, const std::string& text, int32_t value);
    void SetReportObserver(ReportObserver observer) { m_pfnObserver.store(observer); }
    bool QueueReport(const std::string& category, const std::string& text, int32_t reportNumber, int32_t value);
    // Sends at once on this thread, whole text, even while only start-up and
    // shut-down are reported.
    bool ReportEventNow(const std::string& category, const std::string& text, int32_t value);

    // Unknown categories are off. Never adds entries.
    bool IsCategoryEnabled(const std::string& category) const;
    bool IsEnabled() const { return m_bEnabled.load(std::memory_order_acquire); }
    int32_t GetReportCounter() const { return m_iReportCounter.load(); }

    // Narrow copies of the "Local.set" values; read by the status-message
    // request.
    void SetServerStatusMessageHost(const char16_t* host);
    void SetServerStatusMessagePath(const char16_t* path);
    std::u16string GetServerStatusMessageHost() const;
    std::u16string GetServerStatusMessagePath() const;
    const std::string& GetServerStatusMessageHostText() const { return m_strServerStatusHost; }
    const std::string& GetServerStatusMessagePathText() const { return m_strServerStatusPath; }

    // Refused report jobs still tolerated (process-wide).
    static int32_t GetDispatchAllowance();
    // Gives the allowance back, for tests: the client never calls it.
    static void ResetDispatchAllowanceForTest();

private:
    // Written only by LoadSettings on the main thread before the pool runs.
    std::map<std::string, bool> m_Categories;
    std::atomic<int32_t> m_iReportCounter{0};
    std::string m_strServerStatusHost;
    std::string m_strServerStatusPath;
    std::atomic<bool> m_bEnabled{false};
    std::atomic<ReportObserver> m_pfnObserver{nullptr};
};

extern CErrorReporter ErrorReporter;
