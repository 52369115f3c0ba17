#pragma once
// The client's system object: the user's display and audio options between the
// options screens and the engine configuration, the network endpoints of
// "Game.set", the advertising database endpoint, and the services around
// them: usable display modes, the application-data folders, volume levels as
// attenuations, rebuilding size-dependent graphics after a resolution change,
// mouse exclusivity, and opening web pages without blocking the main thread.
// Main thread only, except GotoURLHandler.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Threads/Mcl.h"

constexpr int32_t FsSystem_c_iMaxDisplayModes = 64;
constexpr int32_t FsSystem_c_iHostNameSize = 64; // 63 characters + terminator
constexpr int32_t FsSystem_c_iAppDataPathSize = 260;
constexpr int32_t FsSystem_c_iNumVolumeLevels = 5;
constexpr int32_t FsSystem_c_iNumAnisotropyLevels = 5;
constexpr int32_t FsSystem_c_iNumSampleRates = 2;

struct SFsDisplayMode {
    int32_t iWidth;
    int32_t iHeight;
};

// What the logged-in account gives the account pages.
struct SFsAccountDetails {
    char16_t szUserName[16];
    char szDigest[33]; // 32 hexadecimal digits
    int32_t iRegion;
};

// What the system object needs of modules above or beside it (graphics device,
// input, match, front end, log-in). Each fills its entries when it comes up;
// an empty entry is skipped (answers false).
struct SFsSystemHooks {
    // The graphics system's display-mode list, one entry per mode (sizes may
    // repeat at other refresh rates); answers the count.
    int32_t (*pfnGetAdapterDisplayModes)(const SFsDisplayMode** modes) = nullptr;
    // Resets the device for the new size.
    bool (*pfnResetGraphicsDevice)() = nullptr;
    // The input system's mouse exclusivity.
    void (*pfnSetIsMouseExclusive)(bool exclusive) = nullptr;
    // A match exists; the local user only watches it.
    bool (*pfnIsMatchRunning)() = nullptr;
    bool (*pfnIsLocalUserSpectating)() = nullptr;
    // The shirt button textures, regenerated when the screen manager marks
    // them as in use.
    void (*pfnRegenerateShirtButtons)() = nullptr;
    // The match's graphics resources, then the resolution handlers of the
    // boot-camp certificate, radar, scoreboard and win-or-lose overlays.
    void (*pfnRefreshMatchGraphics)() = nullptr;
    // A front-end screen is current.
    bool (*pfnIsFrontEndScreenCurrent)() = nullptr;
    // Releases and re-creates the scene's stencil-shadow rectangle.
    bool (*pfnRecreateShadowRect)() = nullptr;
    // The user interface's resolution handler, then the match camera's.
    void (*pfnFrontEndResolutionChanged)() = nullptr;
    // The logged-in account (user name, digest, region).
    bool (*pfnGetAccountDetails)(SFsAccountDetails& out) = nullptr;
};

class CFsSystem {
public:
    CFsSystem();

    // Defaults.
    void ResetAudioDefaults();
    void ResetNetworkDefaults();
    void ResetGraphicsDefaults();
    void ResetDisplayDefaults();
    void SelectDefaultDisplayMode();

    // Adds the usable modes of the graphics system's list (through the hook),
    // or of the given list, to the mode list: 640 x 480 and up, each size
    // once, at most 64. The list is never emptied first.
    void BuildDisplayModeList();
    void BuildDisplayModeList(const SFsDisplayMode* modes, int32_t count);
    // Engine configuration to system object and back.
    void ReadDisplaySettings();
    void ApplyDisplaySettings();
    // After the device was given a new size: virtual screen, mouse, and the
    // size-dependent graphics of the match and the front end.
    void ResetGraphicsForScreenResolution();
    bool IsWideScreenMode() const;

    // Attenuation of the level plus the offset, clamped to -10000 .. 0.
    int32_t GetUIVolume(int32_t offset) const;
    int32_t GetInGameVolume(int32_t offset) const;
    int32_t GetCrowdVolume(int32_t offset) const;
    int32_t GetMusicVolume(int32_t offset) const;

    void ApplyMouseExclusivity();

    // Creates the folder "<user data directory>/<name>" (only its last
    // element; the parent must exist). True when it exists afterwards.
    bool CreateAppDataFolder(const char16_t* name);

    // Endpoints.
    const char* GetMasterServerHostName() const { return MasterServerHostName; }
    uint16_t GetMasterServerPort() const { return MasterServerPort; }
    void SetMasterServerHostName(const char* host);
    void SetMasterServerPort(uint16_t port) { MasterServerPort = port; }
    const char* GetChatServerHostName() const { return ChatServerHostName; }
    uint16_t GetChatServerPort() const { return ChatServerPort; }
    void SetChatServerHostName(const char* host);
    void SetChatServerPort(uint16_t port) { ChatServerPort = port; }
    const char* GetSTUNServerHostName() const { return STUNServerHostName; }
    uint16_t GetSTUNServerPort() const { return STUNServerPort; }
    void SetSTUNServerHostName(const char* host);
    void SetSTUNServerPort(uint16_t port) { STUNServerPort = port; }
    uint16_t GetNetworkGamePort() const { return NetworkGamePort; }
    void SetNetworkGamePort(uint16_t port) { NetworkGamePort = port; }
    const char* GetSessionServerHostName() const { return SessionServerHostName; }
    uint16_t GetSessionServerTCPPort() const { return SessionServerTCPPort; }
    uint16_t GetSessionServerUDPPort() const { return SessionServerUDPPort; }
    void SetSessionServerHostName(const char* host);
    void SetSessionServerTCPPort(uint16_t port) { SessionServerTCPPort = port; }
    void SetSessionServerUDPPort(uint16_t port) { SessionServerUDPPort = port; }
    const char* GetGameServerHostName() const { return GameServerHostName; }
    uint16_t GetGameServerPort() const { return GameServerPort; }
    void SetGameServerHostName(const char* host);
    void SetGameServerPort(uint16_t port) { GameServerPort = port; }
    const char* GetAdServerHostName() const { return m_szAdServerHostName; }
    uint16_t GetAdServerPort() const { return m_usAdServerPort; }
    bool IsAdServerEnabled() const { return m_bAdServerEnabled; }
    void SetAdServerHostName(const char* host);
    void SetAdServerPort(uint16_t port) { m_usAdServerPort = port; }
    void SetAdServerEnabled(bool enabled) { m_bAdServerEnabled = enabled; }

    // Tables.
    static const int32_t c_aiVolumeTable[FsSystem_c_iNumVolumeLevels];
    static const int32_t c_aiAnisotropyTable[FsSystem_c_iNumAnisotropyLevels];
    static const int32_t c_aiSampleRateTable[FsSystem_c_iNumSampleRates];

    int32_t m_iFrameCounter = 0;
    // The main thread moves the counter; reports from the pool read it.
    void AdvanceFrameCounter() { std::atomic_ref<int32_t>(m_iFrameCounter).fetch_add(1, std::memory_order_relaxed); }
    int32_t FrameCounterFromAnyThread() const {
        return std::atomic_ref<const int32_t>(m_iFrameCounter).load(std::memory_order_relaxed);
    }
    bool m_bFullScreen = false;
    bool m_bAntiAliasing = false;
    bool m_bProgrammablePipeline = false;
    bool m_bVertexDeclaration = false;
    SFsDisplayMode m_aDisplayModes[FsSystem_c_iMaxDisplayModes] = {};
    int32_t m_iNumDisplayModes = 0;
    int32_t m_iDisplayModeIndex = 0;
    int32_t m_iAnisotropyIndex = 4;
    int32_t UIVolumeType = 4;
    int32_t InGameVolumeType = 4;
    int32_t CrowdVolumeType = 1;
    int32_t MusicVolumeType = 0;
    int32_t AudioQuality = 1;
    char MasterServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t MasterServerPort = 0;
    char ChatServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t ChatServerPort = 0;
    char STUNServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t STUNServerPort = 0;
    uint16_t NetworkGamePort = 55000;
    char SessionServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t SessionServerTCPPort = 0;
    uint16_t SessionServerUDPPort = 0;
    char GameServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t GameServerPort = 0;
    char m_szAdServerHostName[FsSystem_c_iHostNameSize] = {};
    uint16_t m_usAdServerPort = 0;
    bool m_bAdServerEnabled = false;
    char16_t m_szAppDataPath[FsSystem_c_iAppDataPathSize] = {};

    SFsSystemHooks m_Hooks;

private:
    int32_t VolumeOf(int32_t level, int32_t offset) const;
    const SFsDisplayMode* ChosenMode() const;
};

extern CFsSystem FsSystem;

// The application-data folder: the user's data directory, "/" and
// AppDataFolderName(), in the system object's buffer. Null (and a message) when it cannot be
// found or does not fit.
const char16_t* GetAppDataPath();
// The application-data folder's own name: the window name reduced to a safe
// file name, so no "/" or ".." in it can move the per-user files elsewhere.
std::u16string AppDataFolderName();

void AcquireMouseExclusively();
// Every system this client runs on is newer than the ones that needed the
// mouse left shared in full screen.
bool IsWindowsXPOrLater();

// Hands the URL to a pool thread that starts the browser; the answer is the
// dispatch result. Only http and https URLs without characters a shell would
// act on are taken (see Platform::IsOpenableURL); others answer false.
bool GotoURL(const char16_t* url);
// Told of every address given to GotoURL, refused or not (UTF-8); a tool's,
// null for none. Main thread only.
using GotoURLObserver = void (*)(const std::string& url);
void SetGotoURLObserver(GotoURLObserver observer);
// "%s?name=%s&secret=%s&Region=%d": the base URL, the logged-in user name
// (percent-encoded UTF-8), the account digest and the region; then GotoURL.
bool GotoAccountURL(const char16_t* baseURL);
std::u16string BuildAccountURL(const char16_t* baseURL, const SFsAccountDetails& account);

// The background job that starts the browser for one URL.
class GotoURLHandler : public Platform::CMclThreadHandler {
public:
    explicit GotoURLHandler(const char16_t* url) : m_strURL(url ? url : u"") {}
    ~GotoURLHandler() override = default;
    uint32_t ThreadHandlerProc() override;

    const std::u16string& GetURL() const { return m_strURL; }

private:
    std::u16string m_strURL;
};
