#include "Platform/Files/DirectoryList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "Platform/Text/Utf.h"

namespace Platform {

namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? (char16_t)(c - u'A' + u'a') : c; }

bool EndsWithNoCase(const std::u16string& name, const std::u16string& tail) {
    if (tail.size() > name.size()) return false;
    const size_t from = name.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        if (FoldAscii(name[from + i]) != FoldAscii(tail[i])) return false;
    return true;
}

bool BeforeByName(const DirectoryEntry& a, const DirectoryEntry& b) {
    const size_t n = std::min(a.strName.size(), b.strName.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAscii(a.strName[i]), y = FoldAscii(b.strName[i]);
        if (x != y) return x < y;
    }
    if (a.strName.size() != b.strName.size()) return a.strName.size() < b.strName.size();
    return a.strName < b.strName;
}

} // namespace

bool IsListablePath(const std::u16string& root, const std::u16string& path, const std::u16string& pattern) {
    if (root.size() + path.size() + pattern.size() + 1 > c_uDirectoryPathUnits) return false;
    if (!path.empty() && path[0] == u'/') return false;
    if (path.find(u'\\') != std::u16string::npos) return false;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(u'/', start);
        if (end == std::u16string::npos) end = path.size();
        if (path.compare(start, end - start, u"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

size_t FindDirectoryEntries(const std::u16string& root, const std::u16string& path, const std::u16string& pattern,
                            size_t limit, std::vector<DirectoryEntry>& out) {
    const bool folders = pattern == u"*";
    if (!folders && (pattern.size() < 3 || pattern.compare(0, 2, u"*.") != 0)) return 0;
    if (limit == 0 || !IsListablePath(root, path, pattern)) return 0;
    const std::u16string tail = pattern.substr(1); // ".EXT"

    const std::string folder = Utf16ToUtf8(root + path);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    std::vector<DirectoryEntry> found;
    while (const dirent* d = readdir(dir)) {
        const std::u16string name = Utf8ToUtf16(d->d_name);
        if (folders && name[0] == u'.') continue;
        if (!folders && (name.size() <= tail.size() || !EndsWithNoCase(name, tail))) continue;
        struct stat st {};
        const std::string full = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + d->d_name;
        if (stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode) != folders) continue;
        DirectoryEntry e;
        e.strName = name;
        e.bDirectory = folders;
        e.iSize = (int64_t)st.st_size;
        std::tm local{};
        const time_t written = st.st_mtime;
        if (localtime_r(&written, &local)) {
            e.iYear = local.tm_year + 1900;
            e.uMonth = (uint8_t)(local.tm_mon + 1), e.uDay = (uint8_t)local.tm_mday;
            e.uHour = (uint8_t)local.tm_hour, e.uMinute = (uint8_t)local.tm_min, e.uSecond = (uint8_t)local.tm_sec;
        }
        found.push_back(std::move(e));
    }
    closedir(dir);
    std::sort(found.begin(), found.end(), BeforeByName);
    const size_t n = std::min(limit, found.size());
    out.insert(out.end(), std::make_move_iterator(found.begin()),
               std::make_move_iterator(found.begin() + (ptrdiff_t)n));
    return n;
}

void ListDirectory(const std::u16string& root, const std::u16string& path, const std::u16string& extension,
                   std::vector<DirectoryEntry>& out) {
    out.clear();
    FindDirectoryEntries(root, path, u"*", c_uDirectoryListMax, out);
    FindDirectoryEntries(root, path, u"*." + extension, c_uDirectoryListMax - out.size(), out);
}

} // namespace Platform
