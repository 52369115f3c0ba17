#pragma once
// Soft assertions of the match code: a failed condition is described in one
// line and handed on; the caller then carries on with its own fallback.
//
// The text is the assertion reporter's ("File: %s Line: %d DebugInfo: %s").
// The match sits below the application, so the client's start-up hands it the
// reporter as the sink; tools and tests keep standard error or their own.
#include <cstdarg>

#define GAME_ASSERT_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

// Receives each composed report text.
using GameAssertSink = void (*)(const char* text, void* context);

// Null restores the default sink (standard error).
void SetGameAssertSink(GameAssertSink sink, void* context);

// Records the location and the failed condition, formats the message and
// reports "File: <file> Line: <line> DebugInfo: <message>". The condition is
// kept but is not part of the report. Never throws.
void GameAssertFailed(const char* file, int line, const char* condition, const char* fmt, ...)
    GAME_ASSERT_PRINTF(4, 5);

// The condition text of the last failed assertion (for the debug display).
const char* GameAssertLastCondition();

// file is the build path text of the asserting source ("Source\\Team\\Team").
#define GAME_ASSERT(condition, file, fmt, ...)                                             \
    do {                                                                                   \
        if (!(condition)) GameAssertFailed(file, __LINE__, #condition, fmt __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)
