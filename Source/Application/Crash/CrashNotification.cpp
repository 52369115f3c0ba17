/*
 * Sends a notification from within the constructor, which hands both texts to Send and swallows
 * whatever it throws. Send copies the host names out of a mutex-guarded record, posts to the
 * publisher, and turns to the reporting host only when an answer arrives that does not start with
 * '1'. The enabled flag and the hosts are process-wide, so SetHosts has to run before the first
 * notification that should leave for another host than the default.
 */
#include "Application/Crash/CrashNotification.h"

#include "Application/Logging/ProcessLog.h"
#include "Application/Utilities/StringFormat.h"
#include "Platform/WebForm/WebForm.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

constexpr const char* CrashNotification_c_szPath = "/vardo5/playdat/";
constexpr const char* CrashNotification_c_szFallbackPath = "/fsadmin/";
constexpr const char* CrashNotification_c_szScript = "Notify.php";
constexpr const char* CrashNotification_c_szFallbackSuffix = " ----- [sent after notify via Pemra failed]";
constexpr size_t CrashNotification_c_uiAnswerBytes = 2047;

std::atomic<bool> g_bEnabled{true};

struct SHosts {
    std::mutex lock;
    std::string publisher = "localhost";
    std::string reporting = "localhost";
};

// Built on first use, so a notification raised while other static objects are still being
// constructed finds a valid mutex and the default names.
SHosts& Hosts() {
    static SHosts s_Hosts;
    return s_Hosts;
}

} // namespace

CCrashNotification::CCrashNotification(const char* heading, const char* message) {
    try {
        // Null turns into an empty string here, because Send prints the message with %s and builds
        // a std::string from it.
        Send(heading ? heading : "", message ? message : "");
    } catch (...) {
    }
}

void CCrashNotification::SetHosts(const std::string& publisherHost, const std::string& reportingHost) {
    SHosts& hosts = Hosts();
    std::lock_guard<std::mutex> lock(hosts.lock);
    hosts.publisher = publisherHost;
    hosts.reporting = reportingHost;
}

void CCrashNotification::SetEnabled(bool enabled) { g_bEnabled.store(enabled); }

bool CCrashNotification::IsEnabled() { return g_bEnabled.load(); }

void CCrashNotification::Send(const char* heading, const char* message) {
    if (!g_bEnabled.load()) return;
    const std::string quoted = QuoteAsEscapedLiteral(message);
    std::string publisher, reporting;
    {
        SHosts& hosts = Hosts();
        // Held for the two copies only; the web requests below can block for long and must not
        // hold up SetHosts.
        std::lock_guard<std::mutex> lock(hosts.lock);
        publisher = hosts.publisher;
        reporting = hosts.reporting;
    }

    Platform::WebForm form;
    form.SetHost("http://" + publisher + CrashNotification_c_szPath);
    form.SetScriptFile(CrashNotification_c_szScript);
    form.PutVariable("notificationHeading", heading);
    form.PutVariable("notificationMsg", message);
    if (!form.SendRequest()) return;
    char answer[CrashNotification_c_uiAnswerBytes];
    // A failed request or an unreadable answer ends the notification here, without url.txt and
    // without the second request.
    if (!form.GetResponse(answer, sizeof answer)) return;
    // Only the first character counts: "1" and "1 ok" both end here, "0" goes on.
    if (answer[0] == '1') return;

    // Mode "w" replaces the previous content, so the file describes the latest refused
    // notification only. If it can't be opened, the second request is still made.
    if (FILE* file = std::fopen("url.txt", "w")) {
        std::fprintf(file, "\nURL = %s", form.GetUrl().c_str());
        std::fprintf(file, "\ns = %s", quoted.c_str());
        std::fprintf(file, "\nm = %s", message);
        std::fclose(file);
    }
    ProcessLogPrintf("Notify.php FAILED to respond 1");

    try {
        Platform::WebForm fallback;
        fallback.SetHost("http://" + reporting + CrashNotification_c_szFallbackPath);
        fallback.SetScriptFile(CrashNotification_c_szScript);
        fallback.PutVariable("notificationHeading", heading);
        fallback.PutVariable("notificationMsg", std::string(message) + CrashNotification_c_szFallbackSuffix);
        fallback.SendRequest();
    } catch (...) {
    }
}
