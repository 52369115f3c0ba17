#pragma once
// The process log: time-stamped lines kept in a 16 MiB memory buffer for the
// life of the process. Lines from all threads are whole; once the buffer is
// nearly full further lines are dropped silently.
#include <cstdint>
#include <string>

constexpr uint32_t ProcessLog_c_uiBufferSize = 16777216;
// Lines start only below this mark, which keeps 256 bytes for the last one.
constexpr uint32_t ProcessLog_c_uiAppendLimit = 0xFFFF00;

// Appends "[MM/DD/YY HH:MM:SS] text\n". Never pass outside text as the format.
// A line longer than the space left is cut, keeping its line end.
void ProcessLogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the whole buffer to "<folder>/logYYMMDD.txt" (the current folder when
// none is set), replacing that day's earlier file. The client never calls it.
bool ProcessLogWrite();
void ProcessLogSetEnabled(bool enabled);
// Keeps at most 255 characters.
void ProcessLogSetFolder(const char* folder);
std::string ProcessLogGetFolder();

// A copy of everything logged so far (diagnostics and tests).
std::string ProcessLogGetText();
// Empties the buffer and restores the start state (enabled, no folder), for
// tests that need the whole buffer: the client never calls it.
void ProcessLogResetForTest();
