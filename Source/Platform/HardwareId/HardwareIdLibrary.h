#pragma once
// Loading the hardware-identification library. It is only ever taken from
// an absolute path, by default the program's own folder, never searched for
// along the library path, so nobody can slip another one in.
#include "Platform/HardwareId/NetConnect.h"

#include <string>

namespace Platform {

constexpr const char* HardwareId_c_szLibraryFile = "NetConnect.so";

// The folder of the running program (from /proc/self/exe); empty when the
// system cannot tell.
std::string ProgramDirectory();
// ProgramDirectory() + "/NetConnect.so".
std::string HardwareIdLibraryPath();

class CHardwareIdLibrary {
public:
    CHardwareIdLibrary() = default;
    ~CHardwareIdLibrary() { Release(); }
    CHardwareIdLibrary(const CHardwareIdLibrary&) = delete;
    CHardwareIdLibrary& operator=(const CHardwareIdLibrary&) = delete;

    // False for a relative path or when the library cannot be loaded;
    // GetLastError and GetErrorText then say why.
    bool Load(const std::string& absolutePath);
    // Null when the library lacks the entry.
    void* FindEntry(const char* name) const;
    void Release();
    bool IsLoaded() const { return m_pHandle != nullptr; }

    // The errno value of the failure (ENOENT for a missing file), 0 if none.
    int GetLastError() const { return m_iLastError; }
    const std::string& GetErrorText() const { return m_strErrorText; }

private:
    void* m_pHandle = nullptr;
    int m_iLastError = 0;
    std::string m_strErrorText;
};

} // namespace Platform
