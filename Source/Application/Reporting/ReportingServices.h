#pragma once
// What event reporting and the web-script clients read of the rest of the
// client (the log-in record, the session, the online game, the match driver,
// the front end, start-up), as one table of entry points that those
// subsystems fill in when they come up. An entry left null answers as before
// anybody logged in or any match ran: empty texts, zero counters, no user
// (-1), no session (-1), no game id (0xFFFFFFFF), language "en".
#include "Shared/Seams/Seam.h"
#include <cstdint>
#include <string>

class CException;

struct SReportingServices {
    ZENTRO_SEAM_TABLE(ReportingServices);
    // Start-up: the global game mode (1: user interface off, nothing posted).
    ZENTRO_SEAM(int32_t(), GameMode);
    // Start-up: the update version from "Version.txt" and the build text.
    ZENTRO_SEAM(std::string(), UpdateVersion);
    ZENTRO_SEAM(std::string(), BuildText);
    // Log-in record.
    ZENTRO_SEAM(std::u16string(), UserName);
    ZENTRO_SEAM(std::string(), CountryCode);
    ZENTRO_SEAM(int32_t(), UserId);
    ZENTRO_SEAM(int32_t(), Region);
    ZENTRO_SEAM(int32_t(), TimesLoggedIn);
    // Session: the current session id, -1 when there is none, and the id of
    // the last session started.
    ZENTRO_SEAM(int32_t(), CurrentSessionId);
    ZENTRO_SEAM(int32_t(), LastSessionId);
    // Front end: the current language's two-letter code; the in-match flag.
    ZENTRO_SEAM(std::string(), LanguageCode);
    ZENTRO_SEAM(bool(), IsFrontEndInMatch);
    // Online game id, 0xFFFFFFFF while not set.
    ZENTRO_SEAM(uint32_t(), GameId);
    // Match driver: match id, the game-entered flag, the simulation frame.
    ZENTRO_SEAM(int32_t(), MatchId);
    ZENTRO_SEAM(bool(), IsGameEntered);
    ZENTRO_SEAM(int32_t(), FrameNumber);
    // System object: the system frame counter.
    ZENTRO_SEAM(int32_t(), SystemFrameNumber);
    // Strings and the main window's name (message boxes).
    ZENTRO_SEAM(const char16_t*(const char* key), FindString);
    ZENTRO_SEAM(std::u16string(), WindowName);
    // Start-up's exception logger; null writes the call stack to
    // "ExceptionLog.txt".
    ZENTRO_SEAM(void(const CException& exception, const char* site), LogException);
};

// The table in use; starts empty.
extern SReportingServices ReportingServices;

// The entries with their fallbacks applied.
namespace Reporting {
int32_t GameMode();
std::string UpdateVersion();
std::string BuildText();
std::u16string UserName();
std::string CountryCode();
int32_t UserId();
int32_t Region();
int32_t TimesLoggedIn();
// The current session id, or the last one started when there is none.
int32_t SessionId();
std::string LanguageCode();
// The online game id when a match is on (entered, or the front end closed
// for one) and the id is set; else 0.
uint32_t ReportedGameId();
// The match id under the same condition; else 0.
int32_t ReportedMatchId();
int32_t FrameNumber();
int32_t SystemFrameNumber();
std::u16string FindString(const char* key);
std::u16string WindowName();
void LogException(const CException& exception, const char* site);
} // namespace Reporting
