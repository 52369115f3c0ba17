#pragma once
// One running client per user. The lock is an exclusive flock on a file in the
// user's runtime directory: the kernel drops it with the last descriptor, so a
// client that dies (even by SIGKILL) never leaves a stale lock behind, and
// nothing has to be cleaned up. The descriptor is close-on-exec, so programs
// the client starts never hold it.
#include <string>

namespace Platform {

// The user's runtime directory: $XDG_RUNTIME_DIR when it is an absolute path
// to a folder of this user that nobody else may enter; else
// "/tmp/zentro-<uid>", made 0700 and checked the same way. False when neither
// is usable.
bool GetUserRuntimeDirectory(std::string& out);

class CInstanceLock {
public:
    enum class EResult {
        Acquired, // this process holds the lock
        Taken,    // another process holds it
        Failed,   // the lock file could not be opened or locked
    };

    CInstanceLock() = default;
    ~CInstanceLock() { Release(); }
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // "<runtime directory>/<name>.lock", opened (created 0600) and locked
    // without waiting. The name must be a plain file name. Acquiring while held
    // answers Acquired and changes nothing.
    EResult Acquire(const std::string& name);
    void Release();

    bool IsHeld() const { return m_iFd >= 0; }
    // errno of the last Failed answer.
    int GetLastError() const { return m_iLastError; }
    const std::string& GetPath() const { return m_strPath; }

private:
    int m_iFd = -1;
    int m_iLastError = 0;
    std::string m_strPath;
};

} // namespace Platform
