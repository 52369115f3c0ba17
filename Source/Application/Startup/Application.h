#pragma once
// The application object and the small per-frame services of the process:
// the quit countdown, the screenshot key, and the one-instance lock.
//
// The window icon, the window name, the build date and the web addresses of
// the language settings file are kept in the settings record the settings
// files fill (ApplicationSettings); the object reads them from there.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Instance/InstanceLock.h"

class CApplication {
public:
    static constexpr int32_t c_iCommandLineSize = 128;
    static constexpr int32_t c_iUpdateVersionSize = 16;
    static constexpr int32_t c_iQuitFrames = 50;

    // At most 127 characters kept.
    void SetCommandLine(const char* commandLine);
    const char* GetCommandLine() const { return m_szCommandLine; }

    // The first token of "Version.txt" (at most 15 characters); on failure
    // the version stays as it was ("-1" until one was read).
    bool ReadUpdateVersion();
    // Main thread.
    const char* GetUpdateVersion() const { return m_szUpdateVersion; }
    // Any thread (the report jobs read it while the start-up sets it).
    std::string GetUpdateVersionText() const;

    const char* GetBuildDate() const;
    const char* GetIconFile() const;
    const char16_t* GetWindowName() const;
    const char16_t* GetWebAddress(int32_t index) const;

    // Engine and devices, the front end, and their shut-down.
    int32_t RunGame();

    // The client quits 50 frames after this.
    void StartQuitCountdown() { m_iQuitCountdown = c_iQuitFrames; }

    char m_szCommandLine[c_iCommandLineSize] = {};
    char m_szUpdateVersion[c_iUpdateVersionSize] = "-1";
    int32_t m_iQuitCountdown = -1; // negative: no quit pending
    int32_t m_iFrontEndFlag = 0;
};

extern CApplication Application;

// Once per frame of the front end and the match: true on the call that takes
// the countdown below zero (the caller then ends its loop).
bool TickQuitCountdown();
// Once per frame: whether Print Screen is down; one screenshot per press.
bool CheckScreenshotKey();
// Screenshots go to "ScreenShots/" in the application-data folder.
void SetScreenShotFolder();
constexpr uint32_t Application_c_uiPrintScreenKey = 183;

// Copies at most size - 1 characters and always terminates; a null source
// gives an empty text, a null destination copies nothing. Answers the number
// of characters copied.
size_t SafeStringCopy(char* destination, const char* source, size_t size);

// One running client per user (see Platform/Instance/InstanceLock.h). The
// count is 1 for the instance that holds the lock, 2 for one that found it
// held.
class CSingleInstance {
public:
    static constexpr const char* c_szName = "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
    static constexpr int32_t c_iMaxCount = 0x0FFFFFFF;

    // True when this is the only running instance.
    bool Acquire();
    void Release();
    int32_t GetInstanceCount() const { return m_iInstanceCount; }

private:
    int32_t m_iInstanceCount = 0;
    Platform::CInstanceLock m_Lock;
    int32_t m_iMaxCount = c_iMaxCount;
};
