#include "Platform/HardwareId/HardwareIdLibrary.h"

#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, (size_t)length);
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : program.substr(0, slash);
}

std::string HardwareIdLibraryPath() {
    const std::string folder = ProgramDirectory();
    if (folder.empty()) return {};
    return (folder == "/" ? "" : folder) + "/" + HardwareId_c_szLibraryFile;
}

bool CHardwareIdLibrary::Load(const std::string& absolutePath) {
    Release();
    m_iLastError = 0;
    m_strErrorText.clear();
    if (absolutePath.empty() || absolutePath[0] != '/') {
        m_iLastError = EINVAL;
        m_strErrorText = "not an absolute path";
        return false;
    }
    // dlopen does not say why a file is missing in a number; ask first.
    struct stat info {};
    if (stat(absolutePath.c_str(), &info) != 0) {
        m_iLastError = errno;
        m_strErrorText = "cannot find the library";
        return false;
    }
    m_pHandle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_pHandle) {
        const char* error = dlerror();
        m_iLastError = ENOEXEC;
        m_strErrorText = error ? error : "cannot load the library";
        return false;
    }
    return true;
}

void* CHardwareIdLibrary::FindEntry(const char* name) const {
    if (!m_pHandle || !name) return nullptr;
    return dlsym(m_pHandle, name);
}

void CHardwareIdLibrary::Release() {
    if (m_pHandle) dlclose(m_pHandle);
    m_pHandle = nullptr;
}

} // namespace Platform
