/*
 * Holds the parts of the transport that need no socket: text forms of addresses and GUIDs, the
 * test for notification ids, and a process-wide log sink that TransportLog formats lines for.
 */
#include "Platform/Transport/Transport.h"

#include "Platform/Transport/TransportLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace Platform {

namespace {

void LogToStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

// Atomic because the sink can be replaced while other threads are logging.
std::atomic<TransportLogFn> g_Log{LogToStandardError};

} // namespace

std::string SystemAddress::ToString(bool withPort) const {
    char text[32];
    if (withPort)
        std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", uAddress >> 24, (uAddress >> 16) & 255u,
                      (uAddress >> 8) & 255u, uAddress & 255u, (unsigned)uPort);
    else
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", uAddress >> 24, (uAddress >> 16) & 255u,
                      (uAddress >> 8) & 255u, uAddress & 255u);
    return text;
}

std::string TransportGuid::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : aBytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

bool IsTransportNotificationId(uint8_t id) {
    return id == ID_CONNECTION_REQUEST_ACCEPTED || id == ID_CONNECTION_ATTEMPT_FAILED ||
           id == ID_NEW_INCOMING_CONNECTION || id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST;
}

// Null restores standard error, so the stored pointer can be called without a check.
void SetTransportLog(TransportLogFn log) { g_Log.store(log ? log : LogToStandardError); }

void TransportLog(const char* fmt, ...) {
    // Longer lines are cut to 255 characters.
    char line[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    g_Log.load()(line);
}

} // namespace Platform
