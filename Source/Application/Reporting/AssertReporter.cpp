/*
 * Formats a failed condition into the shared AssertReporter record and sends its text on as an
 * "Assert" event. SetLocation comes first, because Report takes the record's location as its
 * argument.
 */
#include "Application/Reporting/AssertReporter.h"

#include "Application/Reporting/ErrorReporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

CAssertReporter AssertReporter;

void CAssertReporter::SetLocation(const char* file, int32_t line, const char* conditionText) {
    std::snprintf(location, sizeof location, "File: %s Line: %d", file ? file : "", (int)line);
    // Up to the full width, like a bounded copy: no terminator when it fills.
    const char* source = conditionText ? conditionText : "";
    // strnlen stops at the field's width: a 300-character condition copies 256 bytes and clears
    // none, a 10-character one leaves 246 zeros over the previous text.
    const size_t length = strnlen(source, sizeof condition);
    std::memcpy(condition, source, length);
    std::memset(condition + length, 0, sizeof condition - length);
}

void CAssertReporter::Report(const char* location, const char* format, ...) {
    char message[AssertReporter_c_iTextSize];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(message, sizeof message, format ? format : "", arguments);
    va_end(arguments);
    // After a formatting error the buffer's contents are not reliable, so the message becomes
    // empty.
    if (written < 0) message[0] = '\0';

    char text[AssertReporter_c_iTextSize];
    std::snprintf(text, sizeof text, "%s DebugInfo: %s", location ? location : "", message);
    ReportText(text);
}

void CAssertReporter::ReportText(const char* text) { ErrorReporter.ReportEvent("Assert", text ? text : "", 0); }
