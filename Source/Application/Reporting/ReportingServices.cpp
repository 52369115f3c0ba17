/*
 * Wraps the ReportingServices table so that callers get a usable answer whether or not an entry
 * has been filled in. Each wrapper tests its entry on every call, so a subsystem that comes up
 * later is picked up without further steps. The reported game and match ids additionally depend on
 * IsMatchOn, and LogException writes its own file when no logger is installed.
 */
#include "Application/Reporting/ReportingServices.h"

#include "Application/Crash/Exception.h"
#include "Application/Logging/ProcessLog.h"

#include <cinttypes>
#include <cstdio>

SReportingServices ReportingServices;

namespace Reporting {

namespace {

constexpr uint32_t Reporting_c_uiNoGameId = 0xFFFFFFFFu;

// Needs a set game id plus at least one of the two match flags. With both flags true but the id
// still 0xFFFFFFFF, no match is on and both reported ids are 0.
bool IsMatchOn() {
    const bool entered = ReportingServices.IsGameEntered && ReportingServices.IsGameEntered();
    const bool inMatch = ReportingServices.IsFrontEndInMatch && ReportingServices.IsFrontEndInMatch();
    const uint32_t game = ReportingServices.GameId ? ReportingServices.GameId() : Reporting_c_uiNoGameId;
    return game != Reporting_c_uiNoGameId && (entered || inMatch);
}

std::u16string Widen(const char* text) {
    std::u16string wide;
    // The unsigned char cast stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (; text && *text; ++text) wide += (char16_t)(unsigned char)*text;
    return wide;
}

} // namespace

int32_t GameMode() { return ReportingServices.GameMode ? ReportingServices.GameMode() : 0; }
std::string UpdateVersion() { return ReportingServices.UpdateVersion ? ReportingServices.UpdateVersion() : ""; }
std::string BuildText() { return ReportingServices.BuildText ? ReportingServices.BuildText() : ""; }
std::u16string UserName() { return ReportingServices.UserName ? ReportingServices.UserName() : u""; }
std::string CountryCode() { return ReportingServices.CountryCode ? ReportingServices.CountryCode() : ""; }
int32_t UserId() { return ReportingServices.UserId ? ReportingServices.UserId() : -1; }
int32_t Region() { return ReportingServices.Region ? ReportingServices.Region() : 0; }
int32_t TimesLoggedIn() { return ReportingServices.TimesLoggedIn ? ReportingServices.TimesLoggedIn() : 0; }

int32_t SessionId() {
    // -1 is the "no session" mark, so any other value, 0 included, is taken as the current
    // session.
    const int32_t current = ReportingServices.CurrentSessionId ? ReportingServices.CurrentSessionId() : -1;
    if (current != -1) return current;
    return ReportingServices.LastSessionId ? ReportingServices.LastSessionId() : -1;
}

std::string LanguageCode() { return ReportingServices.LanguageCode ? ReportingServices.LanguageCode() : "en"; }

// GameId is called without a test because IsMatchOn is false when that entry is null. MatchId has
// no such guarantee and is tested below.
uint32_t ReportedGameId() { return IsMatchOn() ? ReportingServices.GameId() : 0; }

int32_t ReportedMatchId() { return IsMatchOn() && ReportingServices.MatchId ? ReportingServices.MatchId() : 0; }

int32_t FrameNumber() { return ReportingServices.FrameNumber ? ReportingServices.FrameNumber() : 0; }

int32_t SystemFrameNumber() {
    return ReportingServices.SystemFrameNumber ? ReportingServices.SystemFrameNumber() : 0;
}

std::u16string FindString(const char* key) {
    const char16_t* text = ReportingServices.FindString ? ReportingServices.FindString(key) : nullptr;
    // A missing text shows its key instead; a null key gives an empty string.
    return text ? std::u16string(text) : Widen(key);
}

std::u16string WindowName() { return ReportingServices.WindowName ? ReportingServices.WindowName() : u""; }

void LogException(const CException& exception, const char* site) {
    if (ReportingServices.LogException) {
        ReportingServices.LogException(exception, site);
        return;
    }
    if (FILE* file = std::fopen("ExceptionLog.txt", "a")) {
        std::fprintf(file, "Exception in %s %X at address 0x%08" PRIX64 "\n", site ? site : "", exception.GetCode(),
                     exception.GetAddress());
        // Closed before LogCallStack is given the same file name, so the heading is already
        // written out by then.
        std::fclose(file);
    }
    exception.LogCallStack("ExceptionLog.txt");
    ProcessLogPrintf("Exception in %s %X", site ? site : "", exception.GetCode());
}

} // namespace Reporting
