/*
 * Formats a failed assertion into one line and passes it to a replaceable sink. The last location
 * and condition stay in static buffers, so the condition can be read after the report.
 */
#include "MatchCore/MatchState/GameAssert.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int c_iLocationSize = 256;
constexpr int c_iTextSize = 512;

char s_szLocation[c_iLocationSize];
char s_szCondition[c_iLocationSize + 1];

void DefaultSink(const char* text, void*) { std::fprintf(stderr, "Assert: %s\n", text); }

GameAssertSink s_pfnSink = DefaultSink;
void* s_pSinkContext = nullptr;

} // namespace

void SetGameAssertSink(GameAssertSink sink, void* context) {
    s_pfnSink = sink ? sink : DefaultSink;
    // Restoring the default sink also drops the context, so no stale pointer is kept.
    s_pSinkContext = sink ? context : nullptr;
}

void GameAssertFailed(const char* file, int line, const char* condition, const char* fmt, ...) {
    std::snprintf(s_szLocation, sizeof(s_szLocation), "File: %s Line: %d", file ? file : "", line);
    std::strncpy(s_szCondition, condition ? condition : "", c_iLocationSize);
    // strncpy writes no terminator when the text fills all 256 characters; the extra byte holds
    // it.
    s_szCondition[c_iLocationSize] = '\0';

    // Over-long texts are cut at the buffer size.
    char message[c_iTextSize];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);

    char report[c_iTextSize];
    int used = std::snprintf(report, sizeof(report), "%s DebugInfo: ", s_szLocation);
    if (used < 0) used = 0;
    // snprintf returns the length it wanted, not what it wrote, so the offset is capped before
    // use. A location of 20 characters gives 32 here and leaves 479 for the message.
    if (used > c_iTextSize - 1) used = c_iTextSize - 1;
    const size_t length = strnlen(message, size_t(c_iTextSize - 1 - used));
    std::memcpy(report + used, message, length);
    report[size_t(used) + length] = '\0';
    s_pfnSink(report, s_pSinkContext);
}

const char* GameAssertLastCondition() { return s_szCondition; }
