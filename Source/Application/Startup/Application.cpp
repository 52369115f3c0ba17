/*
 * Keeps the process-wide values of the client and the small services its frame loops call. Most
 * getters hand out the text of ApplicationSettings directly, so a later settings read shows
 * through them. The update version is the exception to main-thread use: it is written and copied
 * under a lock because report jobs ask for it too. The quit countdown and the screenshot latch
 * carry their state from frame to frame.
 */
#include "Application/Startup/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"

CApplication Application;

namespace {
bool s_bScreenshotArmed = true;
std::mutex s_UpdateVersionLock;
} // namespace

void CApplication::SetCommandLine(const char* commandLine) {
    SafeStringCopy(m_szCommandLine, commandLine, sizeof m_szCommandLine);
}

bool CApplication::ReadUpdateVersion() {
    FILE* file = Platform::OpenFileNoCase("Version.txt", "rb");
    if (!file) {
        ErrorReporter.ReportEvent("Startup", std::string("cannot read update ver file. Err: ") + std::strerror(errno), 0);
        return false;
    }
    // The width comes from the buffer size: 16 gives "%15s", which leaves one byte for the
    // terminator.
    char format[16];
    std::snprintf(format, sizeof format, "%%%ds", c_iUpdateVersionSize - 1);
    // Read into a local first, so a failed read leaves the stored version alone and the lock
    // covers just the copy.
    char version[c_iUpdateVersionSize] = {};
    const bool read = std::fscanf(file, format, version) == 1;
    std::fclose(file);
    if (!read) {
        ErrorReporter.ReportEvent("Startup", "cannot read update ver file", 0);
        QvDebug.Message("Cannot read update version file!\n");
        return false;
    }
    std::lock_guard<std::mutex> lock(s_UpdateVersionLock);
    std::memcpy(m_szUpdateVersion, version, sizeof m_szUpdateVersion);
    return true;
}

std::string CApplication::GetUpdateVersionText() const {
    std::lock_guard<std::mutex> lock(s_UpdateVersionLock);
    return m_szUpdateVersion;
}

const char* CApplication::GetBuildDate() const { return ApplicationSettings.m_szBuildDate; }
const char* CApplication::GetIconFile() const { return ApplicationSettings.m_szIconFile; }
const char16_t* CApplication::GetWindowName() const { return ApplicationSettings.m_szWindowName; }

const char16_t* CApplication::GetWebAddress(int32_t index) const {
    if (index < 0 || index >= SApplicationSettings::eWebAddress_Count) return u"";
    return ApplicationSettings.m_aszWebAddresses[index];
}

// With the countdown at 50, the first 50 calls bring it to 0 and answer false; the 51st takes it
// to -1 and answers true. Later calls answer false again until a new countdown starts.
bool TickQuitCountdown() {
    if (Application.m_iQuitCountdown < 0) return false;
    --Application.m_iQuitCountdown;
    return Application.m_iQuitCountdown < 0;
}

bool CheckScreenshotKey() {
    const bool down = QvInput.IsKeyDown(Application_c_uiPrintScreenKey);
    // Releasing the key arms the latch again, so holding it down for many frames takes one
    // picture.
    if (!down) {
        s_bScreenshotArmed = true;
    } else if (s_bScreenshotArmed) {
        QvGraph9.TakeScreenShot();
        s_bScreenshotArmed = false;
    }
    return down;
}

void SetScreenShotFolder() {
    std::u16string shots;
    if (const char16_t* appData = GetAppDataPath()) shots = std::u16string(appData) + u"/ScreenShots/";
    std::memset(QvConfig.ScreenShotDir, 0, sizeof QvConfig.ScreenShotDir);
    // The bound leaves the last element zero from the memset, which terminates a path that had to
    // be cut.
    for (size_t i = 0; i < shots.size() && i < std::size(QvConfig.ScreenShotDir) - 1; ++i)
        QvConfig.ScreenShotDir[i] = shots[i];
}

size_t SafeStringCopy(char* destination, const char* source, size_t size) {
    if (!destination || size == 0) return 0;
    if (!source) {
        destination[0] = 0;
        return 0;
    }
    size_t n = 0;
    // With size 4, "abcdef" is copied as "abc" and the answer is 3.
    while (n + 1 < size && source[n]) {
        destination[n] = source[n];
        ++n;
    }
    destination[n] = 0;
    return n;
}

bool CSingleInstance::Acquire() {
    switch (m_Lock.Acquire(c_szName)) {
    case Platform::CInstanceLock::EResult::Acquired: m_iInstanceCount = 1; return true;
    case Platform::CInstanceLock::EResult::Taken: m_iInstanceCount = 2; return false;
    // A failed lock answers false as a taken one does, but leaves the count unchanged.
    case Platform::CInstanceLock::EResult::Failed: break;
    }
    return false;
}

void CSingleInstance::Release() {
    m_Lock.Release();
    m_iInstanceCount = 0;
}
