/*
 * Turns events into web form requests, either through a worker pool job or directly on the calling
 * thread. Initialize loads the category switches first; until that succeeds, reporting counts as
 * off and events reach at most the observer. ReportEvent then checks the switches, numbers the
 * report and passes it to QueueReport, whose job ends in the same request builder that
 * SendErrorReport uses. The enabled flag, the report counter and the dispatch allowance are
 * atomics, and the host settings have their own mutex, since several threads may report at once.
 */
#include "Application/Reporting/ErrorReporter.h"

#include "Application/Crash/Exception.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Application/Utilities/Utf8.h"
#include "Platform/Clock/Clock.h"
#include "Platform/WebForm/WebForm.h"

#include <memory>
#include <mutex>

CErrorReporter ErrorReporter;

const char* const ErrorReporter_c_aszCategories[ErrorReporter_c_iNumCategories] = {
    "Success",     "AutoPatcher",
    "Startup",     "Exception",
    "FirewallTest", "AdSystem",
    "WebClient",   "Login",
    "BootCamp",    "Play",
    "GameOp",      "ItemMall",
    "MasterClient", "Peer",
    "BeginOp",     "BuddyChat",
    "Timers",      "ChatClient",
    "GamePeer",    "CountryCode",
    "ConnectionQuality", "BytesSent",
    "UI",          "OnlyLogStartupAndShutdown",
    "TurnAdSystemOff", "NetworkGame",
    "Local",       "EnableDedicatedServer",
    "DedicatedServer", "Settings",
    "Earnings",    "Handshake",
    "Hardware",    "Assert",
    "Publisher",
};

namespace {

constexpr const char* ErrorReporter_c_szBasePath = "/vardo5/playdat/";

// Shared by all reporters and lowered by one for each job that cannot be created or dispatched.
// Starting at 2, the second failure brings it to 0 and QueueReport drops everything after that. A
// successful dispatch does not raise it again.
std::atomic<int32_t> g_iDispatchAllowance{ErrorReporter_c_iInitialDispatchAllowance};

std::mutex g_HostsLock;
SWebServiceHosts g_Hosts;

// The values a report carries that a queued one takes when it is made.
struct SReportMoment {
    uint32_t uiGameId;
    int32_t iMatchId;
    int32_t iSessionId;
    int32_t iFrameNumber;
    int32_t iSystemFrameNumber;

    // Reads the live values, so it has to run on the reporting side when the report is made. The
    // user, language and client time are not part of it; SendReportRequest reads those when it
    // sends.
    static SReportMoment Now() {
        return {Reporting::ReportedGameId(), Reporting::ReportedMatchId(), Reporting::SessionId(),
                Reporting::FrameNumber(), Reporting::SystemFrameNumber()};
    }
};

// Builds and sends the "reportError.php" request; WebFormException on a kit
// failure.
// False when nobody answered.
bool SendReportRequest(const std::string& category, const std::string& text, int32_t reportNumber, int32_t value,
                       const SReportMoment& moment) {
    Platform::WebForm form;
    form.SetHost(GetReportingBaseURL());
    form.SetScriptFile("reportError.php");
    const std::u16string user = Reporting::UserName();
    form.PutVariable("username", WStringToUTF8(user.c_str()));
    form.PutVariable("countryCode", Reporting::CountryCode());
    form.PutVariable("userID", std::to_string(Reporting::UserId()));
    form.PutVariable("errorModule", category);
    form.PutVariable("errorText", text);
    form.PutVariable("updateVersion", Reporting::UpdateVersion());
    form.PutVariable("reportID", std::to_string(reportNumber));
    form.PutVariable("systemFrameNumber", std::to_string(moment.iSystemFrameNumber));
    form.PutVariable("frameNumber", std::to_string(moment.iFrameNumber));
    form.PutVariable("clientTime", std::to_string(Platform::TimeMilliseconds()));
    form.PutVariable("sessionID", std::to_string(moment.iSessionId));
    form.PutVariable("language", Reporting::LanguageCode());
    form.PutVariable("value", std::to_string(value));
    form.PutVariable("gameID", std::to_string(moment.uiGameId));
    form.PutVariable("matchID", std::to_string(moment.iMatchId));
    form.PutVariable("region", std::to_string(Reporting::Region()));
    form.PutVariable("numTimesLoggedIn", std::to_string(Reporting::TimesLoggedIn()));
    return form.SendRequest(true);
}

// Sends directly because a pool event, such as a refused job, should not need another pool job to
// get out. A null category becomes an empty name, which no switch matches, so that event is
// dropped.
void ForwardPoolEvent(const char* category, const std::string& text, int32_t value) {
    ErrorReporter.ReportEventNow(category ? category : "", text, value);
}

// Text that cannot be converted reads as empty, so the getters built on this do not pass a
// conversion exception to their callers.
std::u16string WidenUtf8(const std::string& text) {
    try {
        return StringFromUTF8(text.c_str());
    } catch (...) {
        return {};
    }
}

} // namespace

void SetWebServiceHosts(const SWebServiceHosts& hosts) {
    std::lock_guard<std::mutex> lock(g_HostsLock);
    g_Hosts = hosts;
}

SWebServiceHosts GetWebServiceHosts() {
    // Hands out a copy, so the lock is not held while a caller builds its URL or waits for the
    // network.
    std::lock_guard<std::mutex> lock(g_HostsLock);
    return g_Hosts;
}

std::string GetReportingBaseURL() {
    const SWebServiceHosts hosts = GetWebServiceHosts();
    std::string url = "http://" + hosts.strReportingHost;
    if (hosts.uiReportingPort != 0) url += ":" + std::to_string(hosts.uiReportingPort);
    return url + ErrorReporter_c_szBasePath;
}

bool GetErrorReportingSettingsString(std::string& reply) {
    reply.clear();
    // The empty reply still counts as success: LoadSettings then enables reporting with every
    // switch off except "Publisher", and the senders stop at their own game mode test.
    if (Reporting::GameMode() == 1) return true;
    try {
        Platform::WebForm form;
        form.SetHost(GetReportingBaseURL());
        form.SetScriptFile("reportingSettings.php");
        form.SendRequest(true);
        char buffer[ErrorReporter_c_uiReplyBufferSize];
        if (!form.GetResponse(buffer, sizeof buffer)) {
            // During the first load the enabled flag is still false, so this and the other failure
            // events below reach only the observer, if one is set.
            ErrorReporter.ReportEvent("WebClient", "GetErrorReportingSettingsString: wf.getResponse failed", 0);
            return false;
        }
        reply = buffer;
        if (reply.empty()) return false;
        // Only the first character tells a settings string from an error text. Later characters
        // are not checked here; ParseSettings reads anything but '1' as off.
        if (reply[0] == '1' || reply[0] == '0') return true;
        ErrorReporter.ReportEvent("WebClient", "GetErrorReportingSettingsString: failed: " + reply, 0);
        reply.clear();
        return false;
    } catch (const Platform::WebFormException& e) {
        ErrorReporter.ReportEvent("WebClient", std::string("GetErrorReportingSettingsString: ") + e.what(), 0);
        return false;
    }
}

bool SendErrorReport(const std::string& category, const std::string& text, int32_t reportNumber, int32_t value) {
    if (Reporting::GameMode() == 1) return true;
    try {
        return SendReportRequest(category, text, reportNumber, value, SReportMoment::Now());
    } catch (...) {
        // Any exception, not just a web form failure, becomes false, so a failed report does not
        // disturb the code that made it.
        return false;
    }
}

ReportErrorHandler::ReportErrorHandler(const std::string& category, const std::string& text, int32_t reportNumber,
                                       int32_t value)
    : m_strCategory(category), m_strText(text), m_iReportNumber(reportNumber), m_iValue(value) {
    // The constructor runs on the reporting thread, and the job may wait in the pool while the
    // match or session changes, so the moment is stored now.
    const SReportMoment moment = SReportMoment::Now();
    m_uiGameId = moment.uiGameId;
    m_iMatchId = moment.iMatchId;
    m_iSessionId = moment.iSessionId;
    m_iFrameNumber = moment.iFrameNumber;
    m_iSystemFrameNumber = moment.iSystemFrameNumber;
}

uint32_t ReportErrorHandler::ThreadHandlerProc() {
    InstallExceptionTranslator();
    try {
        RunTranslated([&] {
            SendReportRequest(m_strCategory, m_strText, m_iReportNumber, m_iValue,
                              {m_uiGameId, m_iMatchId, m_iSessionId, m_iFrameNumber, m_iSystemFrameNumber});
        });
    } catch (const Platform::WebFormException&) {
        // A lost report is not worth another one.
    } catch (const CException& e) {
        Reporting::LogException(e, "ReportErrorHandler");
    } catch (...) {
        // Sent from this worker directly; going through ReportEvent would queue another
        // ReportErrorHandler, which could fail the same way.
        ErrorReporter.ReportEventNow("Exception", "ReportErrorHandler: unknown exception", 0);
    }
    return 0;
}

void CErrorReporter::Initialize() {
    CFsThreadPool::SetEventReporter(&ForwardPoolEvent);
    LoadSettings();
}

void CErrorReporter::LoadSettings() {
    std::string reply;
    if (GetErrorReportingSettingsString(reply)) {
        ParseSettings(reply);
        // Stored after the map is filled. The release store pairs with the acquire load in
        // IsEnabled, so a thread that sees true also sees the finished switches.
        m_bEnabled.store(true, std::memory_order_release);
    } else {
        // Off: every switch reads off, as before any settings were loaded.
        m_Categories.clear();
        m_bEnabled.store(false, std::memory_order_release);
    }
}

void CErrorReporter::ParseSettings(const std::string& reply) {
    m_Categories.clear();
    // A short reply leaves the rest off: "101" turns on "Success" and "Startup", turns off
    // "AutoPatcher", and the 31 categories after them read off. Characters beyond the 34th are
    // ignored.
    for (int32_t i = 0; i < ErrorReporter_c_iNumReplyCategories; ++i)
        m_Categories[ErrorReporter_c_aszCategories[i]] = (size_t)i < reply.size() && reply[(size_t)i] == '1';
    m_Categories["Publisher"] = true;
}

bool CErrorReporter::ReportEvent(const std::string& category, const std::string& text, int32_t value) {
    // The pointer is loaded once, so the one tested is the one called even if another thread
    // replaces the observer meanwhile.
    if (ReportObserver observer = m_pfnObserver.load()) observer(category, text, value);
    if (!IsEnabled()) return true;
    // With this switch on, every event arriving here is dropped, whatever its category;
    // ReportEventNow does not ask it.
    if (IsCategoryEnabled("OnlyLogStartupAndShutdown")) return false;
    if (!IsCategoryEnabled(category)) return false;
    // The number is taken before queueing, so a report that QueueReport drops still uses one up
    // and the numbers sent can have gaps. fetch_add returns the old value, hence the first report
    // is 1.
    const int32_t number = m_iReportCounter.fetch_add(1) + 1;
    return QueueReport(category, text.substr(0, ErrorReporter_c_uiMaxQueuedText), number, value);
}

bool CErrorReporter::QueueReport(const std::string& category, const std::string& text, int32_t reportNumber,
                                 int32_t value) {
    if (Reporting::GameMode() == 1 || !IsEnabled()) return true;
    // Tested with <= because several threads can pass this line together and each subtract one,
    // taking the allowance below zero.
    if (g_iDispatchAllowance.load() <= 0) return false;
    try {
        auto job = std::make_shared<ReportErrorHandler>(category, text, reportNumber, value);
        if (!CFsThreadPool::Instance().DispatchThread(std::move(job))) g_iDispatchAllowance.fetch_sub(1);
    } catch (...) {
        g_iDispatchAllowance.fetch_sub(1);
    }
    return true;
}

bool CErrorReporter::ReportEventNow(const std::string& category, const std::string& text, int32_t value) {
    if (!IsEnabled()) return true;
    if (!IsCategoryEnabled(category)) return false;
    const int32_t number = m_iReportCounter.fetch_add(1) + 1;
    return SendErrorReport(category, text, number, value);
}

bool CErrorReporter::IsCategoryEnabled(const std::string& category) const {
    // find instead of operator[], which would insert missing names and change the map while other
    // threads read it.
    const auto found = m_Categories.find(category);
    return found != m_Categories.end() && found->second;
}

void CErrorReporter::SetServerStatusMessageHost(const char16_t* host) {
    m_strServerStatusHost = host ? WStringToUTF8(host) : "";
}

void CErrorReporter::SetServerStatusMessagePath(const char16_t* path) {
    m_strServerStatusPath = path ? WStringToUTF8(path) : "";
}

std::u16string CErrorReporter::GetServerStatusMessageHost() const { return WidenUtf8(m_strServerStatusHost); }

std::u16string CErrorReporter::GetServerStatusMessagePath() const { return WidenUtf8(m_strServerStatusPath); }

int32_t CErrorReporter::GetDispatchAllowance() { return g_iDispatchAllowance.load(); }

void CErrorReporter::ResetDispatchAllowanceForTest() {
    g_iDispatchAllowance.store(ErrorReporter_c_iInitialDispatchAllowance);
}
