#pragma once
// The listing a file-open window shows: the sub-folders and the files of one
// extension in a folder below a root, with their sizes and last-write times.
// Names come from readdir as bytes and are decoded from UTF-8 (an invalid
// byte reads as U+FFFD), so that whatever is on disk can be shown; they are
// texts to show, never formats, and reach a path only as the user's choice.
//
// Only a relative path below the root is listed: a path with a ".."
// component, a leading '/' or any '\' lists nothing, and so does a root +
// path + pattern longer than a listing path holds (a cut path would list
// some other folder).
//
// Entries are in name order (ASCII letters without case, then bytes), so a
// listing cut at its limit is the same on every run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct DirectoryEntry {
    std::u16string strName; // as on disk
    bool bDirectory = false;
    int64_t iSize = 0; // bytes
    // Last write, local time.
    int32_t iYear = 0;
    uint8_t uMonth = 0, uDay = 0, uHour = 0, uMinute = 0, uSecond = 0;
};

// Units a listing path holds, terminator included.
inline constexpr size_t c_uDirectoryPathUnits = 512;
// Entries a listing holds.
inline constexpr size_t c_uDirectoryListMax = 512;

// Whether root + path + pattern may be listed: path relative and below the
// root, and the whole within c_uDirectoryPathUnits.
bool IsListablePath(const std::u16string& root, const std::u16string& path, const std::u16string& pattern);

// Up to `limit` entries of the folder root + path appended to out. Pattern
// "*" picks the sub-folders whose names do not begin with '.'; "*.EXT" the
// files (not folders) whose names end in ".EXT", case ignored, with at least
// one character before it. Any other pattern, an unlistable path or a
// missing folder picks nothing. The answer is the count appended.
size_t FindDirectoryEntries(const std::u16string& root, const std::u16string& path, const std::u16string& pattern,
                            size_t limit, std::vector<DirectoryEntry>& out);

// The sub-folders, then the files of that extension (without its '.'), at
// most c_uDirectoryListMax in all; out is replaced.
void ListDirectory(const std::u16string& root, const std::u16string& path, const std::u16string& extension,
                   std::vector<DirectoryEntry>& out);

} // namespace Platform
