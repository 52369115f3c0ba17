/*
 * Turns printf-style calls into message boxes, lines in an output file or debugger text, and runs
 * the leak reports. The variadic methods only wrap their va_list twins, which first test their own
 * QvConfig switch and return before any formatting when it is off. Assert text needs
 * SetAssertLocation to run first, because AssertV reads the location and condition stored there.
 * Boxes with narrow text are also logged through Output, so those lines appear only if DebugOutput
 * is on too.
 */
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include "Platform/Dialog/MessageBox.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvCLocale.h"

#include <cerrno>
#include <cstring>
#include <string>

// Constant-initialized, so it is ready before the constructors of other globals run and they can
// already register a leak dump.
constinit QvDebugSystem QvDebug;

namespace {

// Taking the array by reference keeps sizeof(out) the full buffer size. A null fmt gives an empty
// string. The call uses up args, so a caller cannot format from the same va_list again.
void FormatText(char (&out)[QvDebugSystem::c_iTextSize], const char* fmt, va_list args) {
    out[0] = 0;
    if (!fmt) return;
    QvScopedCLocale cLocale;
    // vsnprintf cuts to 511 characters and terminates.
    std::vsnprintf(out, sizeof(out), fmt, args);
}

// Null becomes an empty string, and text passes through "%s" so percent signs in it are copied
// literally.
void CopyCut(char* out, int size, const char* text) {
    if (!text) text = "";
    std::snprintf(out, (size_t)size, "%s", text);
}

// Opened, appended to and closed within one call (the music thread writes too);
// the line goes out in a single write so concurrent lines do not interleave.
void AppendOutputLine(const char* text) {
    FILE* file = std::fopen(QvDebugSystem::c_szOutputFileName, "a+");
    if (!file) return;
    char line[QvDebugSystem::c_iTextSize + 1];
    size_t length = std::strlen(text);
    // Keeps one byte for the newline, which takes the place of the terminator; fwrite gets an
    // explicit length.
    if (length > sizeof(line) - 1) length = sizeof(line) - 1;
    std::memcpy(line, text, length);
    line[length] = '\n';
    std::fwrite(line, 1, length + 1, file);
    std::fclose(file);
}

} // namespace

// Before a box: only on the main thread, where a real box can appear.
static void PresentBeforeBox(const QvDebugSystem& debug) {
    if (debug.m_pfnPresentBeforeBox && QvConfig.FullScreen && Platform::IsMainThread()) debug.m_pfnPresentBeforeBox();
}

void QvDebugSystem::SetAssertLocation(const char* sourcePath, int line, const char* condition) {
    std::snprintf(m_szLocation, sizeof(m_szLocation), "File: %s\nLine: %d", sourcePath ? sourcePath : "", line);
    CopyCut(m_szCondition, sizeof(m_szCondition), condition);
}

void QvDebugSystem::Assert(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    AssertV(fmt, args);
    va_end(args);
}

// The box comes first, then the log lines, and m_bAsserted is set last; with DebugAssert off the
// flag stays untouched.
void QvDebugSystem::AssertV(const char* fmt, va_list args) {
    if (!QvConfig.DebugAssert) return;
    char text[c_iTextSize];
    FormatText(text, fmt, args);
    PresentBeforeBox(*this);
    char box[c_iBoxTextSize];
    // Cut to the box buffer like every other text here.
    if (std::snprintf(box, sizeof(box), "%s\n\nCondition Failed:\n%s\n\nMessage:\n%s", m_szLocation, m_szCondition,
                      text) < 0)
        box[0] = 0;
    Platform::ShowMessageBox(std::string("Assertion"), std::string(box), Platform::MessageBoxIcon::Error);
    Output("Assertion:");
    Output("%s", m_szLocation);
    Output("Condition Failed: %s", m_szCondition);
    // The result is cut again with its prefix: "Message: " takes 9 of the 511 characters, leaving
    // 502 for the text.
    Output("Message: %s", text);
    m_bAsserted = true;
}

void QvDebugSystem::Message(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    MessageV(fmt, args);
    va_end(args);
}

void QvDebugSystem::MessageV(const char* fmt, va_list args) {
    if (!QvConfig.DebugMessage) return;
    char text[c_iTextSize];
    FormatText(text, fmt, args);
    PresentBeforeBox(*this);
    Platform::ShowMessageBox(std::string("Message"), std::string(text), Platform::MessageBoxIcon::Error);
    Output("Message: %s", text);
}

void QvDebugSystem::MessageW(const char16_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    MessageWV(fmt, args);
    va_end(args);
}

// Unlike MessageV, this shows the box only and writes nothing to the output file.
void QvDebugSystem::MessageWV(const char16_t* fmt, va_list args) {
    if (!QvConfig.DebugMessage) return;
    char16_t text[c_iTextSize];
    text[0] = 0;
    if (fmt) QvFormatWide(text, c_iTextSize, fmt, args);
    PresentBeforeBox(*this);
    Platform::ShowMessageBox(std::u16string(u"Message"), std::u16string(text), Platform::MessageBoxIcon::Error);
}

void QvDebugSystem::Output(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    OutputV(fmt, args);
    va_end(args);
}

void QvDebugSystem::OutputV(const char* fmt, va_list args) {
    if (!QvConfig.DebugOutput) return;
    char text[c_iTextSize];
    FormatText(text, fmt, args);
    AppendOutputLine(text);
}

void QvDebugSystem::String(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    StringV(fmt, args);
    va_end(args);
}

void QvDebugSystem::StringV(const char* fmt, va_list args) {
    if (!QvConfig.DebugString) return;
    char text[c_iTextSize];
    FormatText(text, fmt, args);
    Platform::DebuggerOutput(std::string(text)); // appends the line end
}

// A file that does not exist counts as deleted.
bool QvDebugSystem::DeleteOutputFile() { return std::remove(c_szOutputFileName) == 0 || errno == ENOENT; }

// Registering the same function again succeeds, even when the table is full, but keeps its first
// order value.
bool QvDebugSystem::RegisterLeakDump(int order, QvLeakDumpFn dump) {
    if (!dump) return false;
    for (int i = 0; i < m_iLeakDumpCount; ++i)
        if (m_LeakDumps[i].pfnDump == dump) return true;
    if (m_iLeakDumpCount >= c_iMaxLeakDumps) return false;
    m_LeakDumps[m_iLeakDumpCount++] = LeakDump{order, dump};
    return true;
}

static void ReportFileLeaks() { QvFile.ReportLeaks(); }
static void ReportMemoryLeaks() { QvMemory.ReportLeaks(); }

void QvDebugSystem::ReportLeaks() {
    if (!QvConfig.DebugAssert) return;
    // Two extra slots hold the built-in file and memory reports, so a full table still fits.
    LeakDump dumps[c_iMaxLeakDumps + 2];
    int count = 0;
    dumps[count++] = LeakDump{QvLeakOrder_File, ReportFileLeaks};
    dumps[count++] = LeakDump{QvLeakOrder_Memory, ReportMemoryLeaks};
    for (int i = 0; i < m_iLeakDumpCount; ++i) dumps[count++] = m_LeakDumps[i];
    // Stable insertion sort: equal orders keep their registration order.
    for (int i = 1; i < count; ++i) {
        LeakDump d = dumps[i];
        int j = i;
        // The strict comparison stops at equal orders: with 10, 20, 10 the last entry moves past
        // 20 and lands behind the first 10. Built-in reports were added first, so they precede
        // registered dumps of the same order.
        for (; j > 0 && dumps[j - 1].iOrder > d.iOrder; --j) dumps[j] = dumps[j - 1];
        dumps[j] = d;
    }
    for (int i = 0; i < count; ++i) dumps[i].pfnDump();
}
