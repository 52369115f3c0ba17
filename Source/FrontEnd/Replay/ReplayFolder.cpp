/*
 * Turns a directory into the list the replay screens show, and a listed name back into a path.
 * List gathers the regular files with their times and hands them to Select, which filters by
 * extension and name, cuts to the limit and sorts. PathOf applies the same name test again, so a
 * name that a listing would drop gives no path either. Nothing is kept between calls.
 */
#include "FrontEnd/Replay/ReplayFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Game/Game/Message/Replay.h"
#include "Platform/Text/Utf.h"

namespace ReplayFolder {

namespace {

struct SFound {
    std::string bytes; // the name on disk, extension included
    std::u16string name; // without the extension
    int64_t iTime = 0;
};

// The strict size test refuses a file named just ".rpl", which would leave an empty name.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The lenient converter turns a bad sequence into U+FFFD, so a name is valid
// exactly when it survives the round trip.
bool DecodeStrict(const std::string& bytes, std::u16string& out) {
    // The conversion takes a C string and would stop at a zero byte.
    if (bytes.find('\0') != std::string::npos) return false;
    out = Platform::Utf8ToUtf16(bytes.c_str());
    return Platform::Utf16ToUtf8(out) == bytes;
}

// The name is resolved against the open directory. A symbolic link is not followed, so it fails
// the regular file test, as directories do.
bool CreationTime(int dirFd, const char* name, int64_t& time) {
    struct statx st {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MTIME | STATX_BTIME, &st) != 0) return false;
    if (!S_ISREG(st.stx_mode)) return false;
    // The mask tells whether the file system really supplied a birth time.
    time = (st.stx_mask & STATX_BTIME) ? (int64_t)st.stx_btime.tv_sec : (int64_t)st.stx_mtime.tv_sec;
    return true;
}

} // namespace

// A genuine U+FFFD in a file name survives the round trip of DecodeStrict, so it is refused here.
// Two dots are refused anywhere, so "a..b" is not listed.
bool IsListableName(const std::u16string& name) {
    if (name.empty() || name.size() > (size_t)SReplayListEntry::c_iNameUnits - 1) return false;
    if (name[0] == u'.' || name.find(u"..") != std::u16string::npos) return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == 0xFFFD) return false;
    return true;
}

int32_t Select(std::vector<SFolderFile> files, const char* extension, SReplayListEntry* out, int32_t max) {
    if (!extension || !out || max <= 0) return 0;
    const std::string tail = extension;
    std::vector<SFound> found;
    for (SFolderFile& file : files) {
        SFound f;
        f.bytes = std::move(file.strName);
        f.iTime = file.iTime;
        if (!EndsWith(f.bytes, tail)) continue;
        if (!DecodeStrict(f.bytes.substr(0, f.bytes.size() - tail.size()), f.name) || !IsListableName(f.name)) continue;
        found.push_back(std::move(f));
    }
    // The directory's own order differs between file systems: byte order
    // keeps the cut at the limit and the order of equal times the same.
    std::sort(found.begin(), found.end(), [](const SFound& a, const SFound& b) { return a.bytes < b.bytes; });
    // The cut comes before the sort by time: with 300 matching files and a limit of 250, the last
    // 50 in byte order drop out, however new they are.
    if ((int32_t)found.size() > max) found.resize((size_t)max);
    // Stability matters: a, b and c with times 5, 9 and 5 come out as b, a, c.
    std::stable_sort(found.begin(), found.end(), [](const SFound& a, const SFound& b) { return a.iTime > b.iTime; });
    for (size_t i = 0; i < found.size(); ++i) {
        SReplayListEntry& entry = out[i];
        // The reset zeroes the whole name, so the copy of at most 127 units below ends with a
        // terminator.
        entry = SReplayListEntry();
        std::copy(found[i].name.begin(), found[i].name.end(), entry.szName);
        entry.iCreationTime = found[i].iTime;
    }
    return (int32_t)found.size();
}

int32_t List(const std::string& folder, const char* extension, SReplayListEntry* out, int32_t max) {
    if (folder.empty()) return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<SFolderFile> files;
    while (const dirent* e = ::readdir(dir)) {
        SFolderFile f;
        f.strName = e->d_name;
        // A file that cannot be queried, for instance one deleted meanwhile, is skipped and the
        // listing goes on.
        if (CreationTime(::dirfd(dir), e->d_name, f.iTime)) files.push_back(std::move(f));
    }
    ::closedir(dir);
    return Select(std::move(files), extension, out, max);
}

std::string PathOf(const std::string& folder, const char16_t* name, const char* extension) {
    // The null tests stand before IsListableName because the call builds a string from the
    // pointer.
    if (folder.empty() || !name || !extension || !IsListableName(name)) return std::string();
    return folder + "/" + Platform::Utf16ToUtf8(name) + extension;
}

std::string ClientFolder() { return ReplayServices.GameReplaysFolder(); }

} // namespace ReplayFolder
