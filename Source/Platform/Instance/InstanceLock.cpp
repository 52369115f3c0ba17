#include "Platform/Instance/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// A folder we may keep a lock in: ours, a real folder (not a link to one), and
// closed to everybody else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || (unsigned char)c < 0x20) return false;
    return true;
}

} // namespace

bool GetUserRuntimeDirectory(std::string& out) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/') {
        std::string dir = xdg;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (IsPrivateFolder(dir)) {
            out = dir;
            return true;
        }
    }
    std::string dir = "/tmp/zentro-" + std::to_string((unsigned long)::geteuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (!IsPrivateFolder(dir)) return false;
    out = dir;
    return true;
}

CInstanceLock::EResult CInstanceLock::Acquire(const std::string& name) {
    if (m_iFd >= 0) return EResult::Acquired;
    std::string dir;
    if (!IsPlainName(name) || !GetUserRuntimeDirectory(dir)) {
        m_iLastError = IsPlainName(name) ? EACCES : EINVAL;
        return EResult::Failed;
    }
    m_strPath = dir + "/" + name + ".lock";
    int fd = ::open(m_strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_iLastError = errno;
        return EResult::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        m_iLastError = EACCES;
        ::close(fd);
        return EResult::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return EResult::Taken;
        m_iLastError = error;
        return EResult::Failed;
    }
    m_iFd = fd;
    return EResult::Acquired;
}

void CInstanceLock::Release() {
    if (m_iFd < 0) return;
    // The file stays: removing it would let a third process lock a new file
    // while a second one still waits on the old one.
    ::flock(m_iFd, LOCK_UN);
    ::close(m_iFd);
    m_iFd = -1;
}

} // namespace Platform
