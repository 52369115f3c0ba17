/*
 * Finds the user's data folder, makes names fit for files and writes files so that a reader sees
 * either the old content or the new. GetUserDataDirectory settles on a path and then creates its
 * missing levels through MakeDirectory. The only state kept between calls is the counter behind
 * the temporary file names.
 */
#include "Platform/Paths/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// HOME counts only when absolute; otherwise the password entry of the effective user decides,
// under the same condition.
bool HomeDirectory(std::string& out) {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        out = home;
        return true;
    }
    struct passwd entry;
    struct passwd* result = nullptr;
    char buffer[4096];
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &result) != 0 || !result || !result->pw_dir ||
        result->pw_dir[0] != '/')
        return false;
    out = result->pw_dir;
    return true;
}

// mkdir -p, each new level private to the user.
bool MakeDirectories(const std::string& path) {
    if (IsDirectory(path)) return true;
    // Creates each prefix in turn: "/a/b" makes "/a" and then "/a/b". Starting at 1 skips the
    // root, and prefixes that end in a slash come from doubled slashes and are passed over.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        std::string prefix = path.substr(0, i);
        if (prefix.empty() || prefix.back() == '/') continue;
        if (!MakeDirectory(prefix, 0700)) return false;
    }
    return IsDirectory(path);
}

} // namespace

bool GetUserDataDirectory(std::string& out) {
    std::string dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        if (!HomeDirectory(dir)) return false;
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        dir += "/.local/share";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!MakeDirectories(dir)) return false;
    out = dir;
    return true;
}

// Lengths count UTF-16 units. Each refused character becomes an underscore, and so does a dot at
// the start or after another dot: "../x" gives "_._x", so the result is never "." or "..".
std::u16string MakeSafeFileName(std::u16string_view name, size_t maxLength) {
    std::u16string out;
    if (maxLength == 0) maxLength = 1;
    for (size_t i = 0; i < name.size() && out.size() < maxLength; ++i) {
        char16_t c = name[i];
        bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
                    c == u'_' || c == u'.';
        // Non-ASCII letters stay (names are often not English); surrogates
        // only as a complete pair, so the path converts to UTF-8.
        if (c >= 0x00A0 && (c < 0xD800 || c > 0xDFFF) && c != 0xFEFF && c != 0xFFFE && c != 0xFFFF) keep = true;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            // A pair that no longer fits ends the name, rather than leaving half of it behind.
            if (out.size() + 2 > maxLength) break;
            out += c;
            out += name[++i];
            continue;
        }
        if (c == u'.' && (out.empty() || out.back() == u'.')) keep = false;
        out += keep ? c : u'_';
    }
    if (out.empty()) out.assign(1, u'_');
    return out;
}

// Writes a temporary file next to the target, since rename replaces a file in one step only within
// one file system. On failure the target keeps its old content and errno tells the reason.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp%ld.%u", (long)getpid(), counter.fetch_add(1));
        temporary = path + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name already in use is worth another try with the next counter value, up to 16 in
        // all.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    int error = 0;
    while (!error && done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else if (n == 0) error = EIO;
        else done += (size_t)n;
    }
    // The data has to reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        // Set again because unlink may have overwritten it.
        errno = error;
        return false;
    }
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0) return true;
    // EEXIST is also the answer when a plain file has that name, hence the second check.
    return errno == EEXIST && IsDirectory(path);
}

} // namespace Platform
