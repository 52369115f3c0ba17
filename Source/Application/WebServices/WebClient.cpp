/*
 * Fills a Platform::WebForm with host, script and variables, sends it, and reads the reply where
 * the answer matters: in the version check and the status message. Feedback and the two statistics
 * posts send without looking at a reply. The Queue functions test the reporting switches on the
 * caller's thread, then give the worker pool a job with its own copy of the numbers. Exceptions
 * from a form are caught in the function that sent it and become reports, except that a form
 * failure in the version check ends the process.
 */
#include "Application/WebServices/WebClient.h"

#include "Application/Crash/Exception.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Application/Utilities/StringFormat.h"
#include "Application/Utilities/Utf8.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/WebForm/WebForm.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>

CWebClient WebClient;

namespace {

// WStringToUTF8 gives back an owned string, so the results do not depend on the thread's ring of
// eight scratch buffers. Text that is not valid UTF-16 or needs more than 2047 bytes arrives as an
// empty field.
std::string Utf8(const std::u16string& text) { return WStringToUTF8(text.c_str()); }

// The version check cannot go on without an answer: the user is told and the
// client ends. The report goes out at once and the workers are stopped first,
// so no job is still running while the process tears down its globals.
[[noreturn]] void EndAfterFailedPatchCheck(const char* category, const std::string& text) {
    Platform::ShowMessageBox(Reporting::WindowName(), Reporting::FindString("APTECU"), Platform::MessageBoxIcon::Warning);
    ErrorReporter.ReportEventNow(category, text, 0);
    CFsThreadPool::Instance().Shutdown();
    std::exit(0);
}

// Taking the array by reference keeps its size in the type, so sizeof gives 64 and not the size of
// a pointer. At most 63 characters and the terminator fit; a longer tail is cut without notice.
// The "%s" keeps percent signs in the reply from being read as formats.
void CopyReplyTail(char (&host)[WebClient_c_uiHostBufferSize], const char* tail) {
    std::snprintf(host, sizeof host, "%s", tail);
}

} // namespace

std::string VersionCheckNumber(float version) {
    std::ostringstream out;
    // The classic locale fixes the decimal point: 1.25 goes out as "1.25" even where the global
    // locale would write "1,25". The default precision turns 1234567 into "1.23457e+06".
    out.imbue(std::locale::classic());
    out << version;
    return out.str();
}

// The host buffer is both input and output: it names the server to ask, and on true it holds the
// rest of the reply. On false neither it nor automatic has been written, so the caller must not
// read a verdict from automatic then.
bool CWebClient::DoesClientNeedPatching(char (&host)[WebClient_c_uiHostBufferSize], bool& automatic,
                                        float currentVersion) {
    try {
        Platform::WebForm form;
        form.SetHost("http://" + std::string(host, strnlen(host, sizeof host)));
        form.SetScriptFile("/patch/versionchecker.php");
        form.PutVariable("currentVersion", VersionCheckNumber(currentVersion));
        form.SendRequest();
        char reply[ErrorReporter_c_uiReplyBufferSize];
        if (!form.GetResponse(reply, sizeof reply)) EndAfterFailedPatchCheck("WebClient", "wf.getResponse failed");
        // The first character is the verdict and the rest an address: "1abc" puts "abc" in host
        // and sets automatic, "3abc" puts the same text there and clears it. An empty reply has 0
        // here and takes the default branch.
        switch (reply[0]) {
        case '1':
            CopyReplyTail(host, reply + 1);
            automatic = true;
            return true;
        case '3':
            CopyReplyTail(host, reply + 1);
            automatic = false;
            return true;
        case '2':
            EndAfterFailedPatchCheck("AutoPatcher", "versionchecker.php returns 2");
        default:
            return false;
        }
    } catch (const Platform::WebFormException& e) {
        EndAfterFailedPatchCheck("WebClient", std::string("DoesClientNeedPatching: ") + e.what());
    } catch (...) {
        // An exception that is not a form failure does not end the process: it is reported and the
        // client goes on as if no patch were needed.
        ErrorReporter.ReportEventNow("Exception", "CWebClient::DoesClientNeedPatching: unknown exception", 0);
        return false;
    }
}

std::string CWebClient::GetMasterServerStatusMessage() {
    try {
        std::string host = ErrorReporter.GetServerStatusMessageHostText();
        if (host.find("://") == std::string::npos) host = "http://" + host;
        Platform::WebForm form;
        form.SetHost(host);
        form.SetScriptFile(ErrorReporter.GetServerStatusMessagePathText());
        form.SendRequest();
        char reply[ErrorReporter_c_uiReplyBufferSize];
        if (!form.GetResponse(reply, sizeof reply)) {
            ErrorReporter.ReportEvent("WebClient", "wf.getResponse failed in GetMasterServerStatusMessage", 0);
            return {};
        }
        return reply;
    } catch (const Platform::WebFormException& e) {
        // Falls out of the handler to the last return, so the caller sees the same empty text for
        // a failed request and an unreadable reply.
        ErrorReporter.ReportEvent("WebClient", std::string("GetMasterServerStatusMessage -- ") + e.what(), 0);
    } catch (...) {
        ErrorReporter.ReportEventNow("Exception", "CWebClient::GetMasterServerStatusMessage: unknown exception", 0);
    }
    return {};
}

// Runs on whichever thread calls it, a pool worker when it comes through SendFeedbackHandler.
// Nothing is returned, so a failure shows up in the reports and not at the caller.
void CWebClient::SendFeedback(const std::u16string& userName, int32_t userId, const std::string& countryCode,
                              const std::u16string& heading, const std::u16string& body) {
    try {
        Platform::WebForm form;
        form.SetHost(GetReportingBaseURL());
        form.SetScriptFile("feedback.php");
        form.PutVariable("username", Utf8(userName));
        form.PutVariable("userID", std::to_string(userId));
        form.PutVariable("countryCode", countryCode);
        form.PutVariable("emailHeading", Utf8(heading));
        form.PutVariable("emailBody", Utf8(body));
        form.PutVariable("version", Reporting::UpdateVersion());
        form.PutVariable("isFirstTimeInClient", Reporting::TimesLoggedIn() == 1 ? "1" : "0");
        form.SendRequest();
    } catch (const Platform::WebFormException& e) {
        ErrorReporter.ReportEvent("WebClient", std::string("SendFeedback: ") + e.what(), 0);
    } catch (...) {
        ErrorReporter.ReportEventNow("Exception", "CWebClient::SendFeedback: unknown exception", 0);
    }
}

uint32_t SendFeedbackHandler::ThreadHandlerProc() {
    InstallExceptionTranslator();
    try {
        RunTranslated(
            [&] { WebClient.SendFeedback(m_strUserName, m_iUserId, m_strCountryCode, m_strHeading, m_strBody); });
    } catch (...) {
        ErrorReporter.ReportEventNow("Exception", "SendFeedbackHandler: unknown exception", 0);
    }
    return 0;
}

uint32_t RecordConnectionQualityHandler::ThreadHandlerProc() {
    InstallExceptionTranslator();
    try {
        RunTranslated([&] {
            // m_Details is the copy made when the job was queued, so the caller may reuse its
            // struct at once. Version and country code are looked up now, when the job runs.
            const SConnectionQualityDetails& d = m_Details;
            Platform::WebForm form;
            form.SetHost(GetReportingBaseURL());
            form.SetScriptFile("ConnectionQualityLogger.php");
            form.PutVariable("VersionNumber", Reporting::UpdateVersion());
            form.PutVariable("gameID", std::to_string(d.m_uiGameId));
            form.PutVariable("clientID", std::to_string(d.m_uiClientId));
            form.PutVariable("hostID", std::to_string(d.m_uiHostId));
            form.PutVariable("pingFreq", std::to_string(d.m_uiPingFrequency));
            form.PutVariable("minPing", std::to_string(d.m_uiMinPing));
            form.PutVariable("maxPing", std::to_string(d.m_uiMaxPing));
            form.PutVariable("avPing", std::to_string(d.m_uiAveragePing));
            form.PutVariable("standardDev", FloatToString(d.m_fPingStandardDeviation, 3));
            form.PutVariable("numRewinds", std::to_string(d.m_uiNumRewinds));
            form.PutVariable("maxRewind", std::to_string(d.m_uiMaxRewind));
            form.PutVariable("avRewind", std::to_string(d.m_uiAverageRewind));
            form.PutVariable("timeSpentPlaying", std::to_string(d.m_uiTimeSpentPlaying));
            form.PutVariable("timeSpentRewinding", FloatToString(d.m_fTimeSpentRewinding, 3));
            form.PutVariable("minCoreUpdateTime", FloatToString(d.m_fMinCoreUpdateTime, 3));
            form.PutVariable("maxCoreUpdateTime", FloatToString(d.m_fMaxCoreUpdateTime, 3));
            form.PutVariable("avCoreUpdateTime", FloatToString(d.m_fAverageCoreUpdateTime, 3));
            form.PutVariable("isDedicatedServer", d.m_bIsDedicatedServer ? "1" : "0");
            form.PutVariable("countryCode", Reporting::CountryCode());
            form.PutVariable("numLateJoins", std::to_string(d.m_uiNumLateJoins));
            form.SendRequest();
        });
    } catch (const Platform::WebFormException& e) {
        ErrorReporter.ReportEventNow("WebClient", std::string("RecordConnectionQualityHandler: ") + e.what(), 0);
    } catch (const CException& e) {
        // A longer text is cut to 255 characters. The address is padded to at least eight digits:
        // 0x1234 prints as 0x00001234, while a longer one keeps all its digits.
        char text[256];
        std::snprintf(text, sizeof text, "[Build: %s] Exception in RecordConnectionQualityHandler %X at address 0x%08" PRIX64,
                      Reporting::BuildText().c_str(), e.GetCode(), e.GetAddress());
        ErrorReporter.ReportEventNow("Exception", text, 0);
    } catch (...) {
        ErrorReporter.ReportEventNow("Exception", "RecordConnectionQualityHandler: unknown exception", 0);
    }
    return 0;
}

uint32_t RecordMasterClientPerformanceDataHandler::ThreadHandlerProc() {
    try {
        const SMasterClientPerformanceData& d = m_Data;
        Platform::WebForm form;
        form.SetHost(GetReportingBaseURL());
        form.SetScriptFile("MasterClientPerformance.php");
        // Read when the job runs, whereas the counters in m_Data were copied when it was queued.
        form.PutVariable("playerID", std::to_string(Reporting::UserId()));
        form.PutVariable("countryCode", Reporting::CountryCode());
        form.PutVariable("numCommandsRequested", std::to_string(d.m_uiCommandsRequested));
        form.PutVariable("numTimedOut", std::to_string(d.m_uiCommandsTimedOut));
        form.PutVariable("numNotHandled", std::to_string(d.m_uiCommandsNotHandled));
        form.PutVariable("numDuplicates", std::to_string(d.m_uiDuplicates));
        form.PutVariable("numReceivedButNotSent", std::to_string(d.m_uiReceivedButNotSent));
        form.PutVariable("largestRoundTrip", std::to_string(d.m_uiLargestRoundTrip));
        form.PutVariable("averageRoundTrip", std::to_string(d.m_uiAverageRoundTrip));
        form.PutVariable("shortestRoundTrip", std::to_string(d.m_uiShortestRoundTrip));
        form.SendRequest();
    } catch (const Platform::WebFormException& e) {
        ErrorReporter.ReportEventNow("WebClient", std::string("RecordMasterClientPerformanceDataHandler: ") + e.what(),
                                     0);
    } catch (...) {
        ErrorReporter.ReportEventNow("Exception", "RecordMasterClientPerformanceDataHandler: unknown exception", 0);
    }
    return 0;
}

// The first switch works in reverse: when it is on, nothing is posted. The second must be on, and
// the user id must not be negative; id 0 passes. The job is built from a copy, so it does not
// depend on the caller's struct.
void QueueRecordConnectionQuality(const SConnectionQualityDetails& details) {
    if (ErrorReporter.IsCategoryEnabled("OnlyLogStartupAndShutdown")) return;
    if (!ErrorReporter.IsCategoryEnabled("ConnectionQuality") || Reporting::UserId() < 0) return;
    CFsThreadPool::Instance().DispatchThread(std::make_shared<RecordConnectionQualityHandler>(details));
}

// Applies the same gate with its own switch; a change to the rule in one Queue function has to be
// made in both.
void QueueRecordMasterClientPerformanceData(const SMasterClientPerformanceData& data) {
    if (ErrorReporter.IsCategoryEnabled("OnlyLogStartupAndShutdown")) return;
    if (!ErrorReporter.IsCategoryEnabled("MasterClient") || Reporting::UserId() < 0) return;
    CFsThreadPool::Instance().DispatchThread(std::make_shared<RecordMasterClientPerformanceDataHandler>(data));
}
