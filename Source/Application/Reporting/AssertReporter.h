#pragma once
// Soft assertions of the game code: a failed condition becomes one "Assert"
// event ("File: <file> Line: <line> DebugInfo: <message>") and the asserting
// code carries on with its own fallback. Nothing is shown, stopped or thrown.
//
//     if (!(iTeam >= 0 && iTeam < 2)) {
//         AssertReporter.SetLocation("Source\\Team\\Team", __LINE__, "iTeam >= 0 && iTeam < 2");
//         CAssertReporter::Report(AssertReporter.location, "[CTeam::Get] iTeam = %d out of range!", iTeam);
//     }
//
// The record is not locked: assertion sites run on the main thread.
#include <cstdint>

constexpr int AssertReporter_c_iLocationSize = 256;
constexpr int AssertReporter_c_iTextSize = 512;

struct CAssertReporter {
    char location[AssertReporter_c_iLocationSize];
    // Kept for the debugger; not terminated when the condition is longer.
    char condition[AssertReporter_c_iLocationSize];

    void SetLocation(const char* file, int32_t line, const char* conditionText);
    // Texts longer than their buffers are cut.
    static void Report(const char* location, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A report the match's assertions composed themselves (same form).
    static void ReportText(const char* text);
};

extern CAssertReporter AssertReporter;
