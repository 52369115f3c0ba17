#include "Application/System/FsSystem.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Application/Crash/Exception.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsEventReport.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Application/Utilities/Utf8.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Paths/Paths.h"
#include "Platform/Shell/Shell.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CFsSystem FsSystem;

const int32_t CFsSystem::c_aiVolumeTable[FsSystem_c_iNumVolumeLevels] = {-10000, -1500, -1000, -500, 0};
const int32_t CFsSystem::c_aiAnisotropyTable[FsSystem_c_iNumAnisotropyLevels] = {1, 2, 4, 8, 16};
const int32_t CFsSystem::c_aiSampleRateTable[FsSystem_c_iNumSampleRates] = {22050, 44100};

namespace {

void CopyHost(char (&out)[FsSystem_c_iHostNameSize], const char* host) {
    std::strncpy(out, host ? host : "", FsSystem_c_iHostNameSize - 1);
    out[FsSystem_c_iHostNameSize - 1] = 0;
}

int32_t ClampIndex(int32_t index, int32_t count) {
    if (index < 0) return 0;
    if (index >= count) return count - 1;
    return index;
}

// Unreserved characters (RFC 3986) stay; every other UTF-8 byte is %XX.
std::u16string PercentEncode(const char16_t* text) {
    std::string utf8 = WStringToUTF8(text ? text : u"");
    std::u16string out;
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += (char16_t)c;
        } else {
            out += u'%';
            out += (char16_t)digits[c >> 4];
            out += (char16_t)digits[c & 15];
        }
    }
    return out;
}

// The user's data directory as UTF-16; false when it cannot be found.
bool UserDataDirectory(std::u16string& out) {
    std::string dir;
    if (!Platform::GetUserDataDirectory(dir)) return false;
    try {
        const char16_t* wide = StringFromUTF8(dir.c_str());
        if (!wide || !wide[0]) return false;
        out = wide;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

CFsSystem::CFsSystem() {
    m_iNumDisplayModes = 0;
    m_iDisplayModeIndex = 0;
    ResetAudioDefaults();
    m_iAnisotropyIndex = 4;
    m_bProgrammablePipeline = false;
    m_bVertexDeclaration = false;
    ResetNetworkDefaults();
}

void CFsSystem::ResetAudioDefaults() {
    UIVolumeType = 4;
    InGameVolumeType = 4;
    CrowdVolumeType = 1;
    MusicVolumeType = 0;
    AudioQuality = 1;
}

void CFsSystem::ResetNetworkDefaults() {
    CopyHost(MasterServerHostName, "localhost");
    CopyHost(ChatServerHostName, "localhost");
    CopyHost(STUNServerHostName, "localhost");
    CopyHost(SessionServerHostName, "localhost");
    CopyHost(GameServerHostName, "localhost");
    MasterServerPort = 0;
    ChatServerPort = 0;
    STUNServerPort = 0;
    NetworkGamePort = 55000;
    SessionServerTCPPort = 0;
    SessionServerUDPPort = 0;
    GameServerPort = 0;
}

void CFsSystem::ResetGraphicsDefaults() {
    m_iAnisotropyIndex = 4;
    m_bProgrammablePipeline = false;
    m_bVertexDeclaration = false;
}

void CFsSystem::ResetDisplayDefaults() {
    m_bFullScreen = false;
    SelectDefaultDisplayMode();
}

void CFsSystem::SelectDefaultDisplayMode() {
    m_iDisplayModeIndex = 0;
    for (int32_t i = 0; i < m_iNumDisplayModes; ++i) {
        if (m_aDisplayModes[i].iWidth == 1024 && m_aDisplayModes[i].iHeight == 768) {
            m_iDisplayModeIndex = i;
            return;
        }
    }
}

void CFsSystem::BuildDisplayModeList() {
    const SFsDisplayMode* modes = nullptr;
    int32_t count = m_Hooks.pfnGetAdapterDisplayModes ? m_Hooks.pfnGetAdapterDisplayModes(&modes) : 0;
    if (modes && count > 0) BuildDisplayModeList(modes, count);
}

void CFsSystem::BuildDisplayModeList(const SFsDisplayMode* modes, int32_t count) {
    if (!modes) return;
    for (int32_t i = 0; i < count; ++i) {
        const SFsDisplayMode& mode = modes[i];
        if (mode.iWidth < 640 || mode.iHeight < 480) continue;
        bool known = false;
        for (int32_t j = 0; j < m_iNumDisplayModes && !known; ++j)
            known = m_aDisplayModes[j].iWidth == mode.iWidth && m_aDisplayModes[j].iHeight == mode.iHeight;
        if (known || m_iNumDisplayModes >= FsSystem_c_iMaxDisplayModes) continue;
        m_aDisplayModes[m_iNumDisplayModes++] = mode;
    }
}

const SFsDisplayMode* CFsSystem::ChosenMode() const {
    if (m_iNumDisplayModes <= 0 || m_iDisplayModeIndex < 0 || m_iDisplayModeIndex >= m_iNumDisplayModes) return nullptr;
    return &m_aDisplayModes[m_iDisplayModeIndex];
}

void CFsSystem::ReadDisplaySettings() {
    m_bFullScreen = QvConfig.FullScreen;
    SelectDefaultDisplayMode();
    for (int32_t i = 0; i < m_iNumDisplayModes; ++i) {
        if (m_aDisplayModes[i].iWidth == QvConfig.ScreenWidth && m_aDisplayModes[i].iHeight == QvConfig.ScreenHeight) {
            m_iDisplayModeIndex = i;
            break;
        }
    }
    m_bAntiAliasing = QvConfig.MultiSampleType == 1 && QvConfig.MultiSampleQuality == 3;
    switch (QvConfig.MaxAnisotropy) {
    case 1: m_iAnisotropyIndex = 0; break;
    case 2: m_iAnisotropyIndex = 1; break;
    case 4: m_iAnisotropyIndex = 2; break;
    case 8: m_iAnisotropyIndex = 3; break;
    default: m_iAnisotropyIndex = 4; break;
    }
    m_bProgrammablePipeline = QvConfig.ProgrammablePipeline;
    m_bVertexDeclaration = QvConfig.VertexDeclaration;
    AudioQuality = QvConfig.PrimaryFrequency == 22050 ? 0 : 1;
}

void CFsSystem::ApplyDisplaySettings() {
    QvConfig.FullScreen = m_bFullScreen;
    if (m_iDisplayModeIndex >= m_iNumDisplayModes) m_iDisplayModeIndex = m_iNumDisplayModes > 0 ? m_iNumDisplayModes - 1 : 0;
    if (m_iDisplayModeIndex < 0) m_iDisplayModeIndex = 0;
    if (!m_bFullScreen) {
        const int64_t desktopWidth = QvConfig.DesktopWidth;
        const int64_t desktopHeight = (int64_t)QvConfig.DesktopHeight - 40;
        while (m_iDisplayModeIndex > 0 && !(m_aDisplayModes[m_iDisplayModeIndex].iWidth < desktopWidth &&
                                            m_aDisplayModes[m_iDisplayModeIndex].iHeight < desktopHeight))
            --m_iDisplayModeIndex;
    }
    // Without any usable mode the configured size stays as it is.
    if (const SFsDisplayMode* mode = ChosenMode()) {
        QvConfig.ScreenWidth = mode->iWidth;
        QvConfig.ScreenHeight = mode->iHeight;
        QvConfig.WideScreen = IsWideScreenMode();
    }
    QvConfig.MultiSampleType = m_bAntiAliasing ? 1 : 0;
    QvConfig.MultiSampleQuality = m_bAntiAliasing ? 3 : 0;
    QvConfig.ProgrammablePipeline = m_bProgrammablePipeline;
    QvConfig.VertexDeclaration = m_bVertexDeclaration;
    QvConfig.MaxAnisotropy = (uint32_t)c_aiAnisotropyTable[ClampIndex(m_iAnisotropyIndex, FsSystem_c_iNumAnisotropyLevels)];
    QvConfig.PrimaryFrequency = c_aiSampleRateTable[ClampIndex(AudioQuality, FsSystem_c_iNumSampleRates)];
}

void CFsSystem::ResetGraphicsForScreenResolution() {
    if (m_Hooks.pfnResetGraphicsDevice) m_Hooks.pfnResetGraphicsDevice();

    QvConfig.VirtualScreenHeight = 768;
    int64_t width = QvConfig.ScreenHeight > 0 ? (int64_t)QvConfig.ScreenWidth * 768 / QvConfig.ScreenHeight : 1024;
    if (width < 1024) width = 1024;
    if (width > 0x7FFFFFFF) width = 0x7FFFFFFF;
    QvConfig.VirtualScreenWidth = (int32_t)width;
    QvConfig.CalcVirtualScreenConstants();
    QvConfig.VirtualScreenOffsetX = (float)(QvConfig.VirtualScreenWidth - 1024) * 0.5f;

    if (m_Hooks.pfnIsMatchRunning && m_Hooks.pfnIsMatchRunning()) {
        if (m_Hooks.pfnRegenerateShirtButtons) m_Hooks.pfnRegenerateShirtButtons();
        bool spectating = m_Hooks.pfnIsLocalUserSpectating && m_Hooks.pfnIsLocalUserSpectating();
        if (GameMode == eGameMode_OnlineMatch && spectating) ApplyMouseExclusivity();
        else AcquireMouseExclusively();
        if (m_Hooks.pfnRefreshMatchGraphics) m_Hooks.pfnRefreshMatchGraphics();
    } else {
        ApplyMouseExclusivity();
    }

    if (m_Hooks.pfnIsFrontEndScreenCurrent && m_Hooks.pfnIsFrontEndScreenCurrent()) {
        if (m_Hooks.pfnRecreateShadowRect && !m_Hooks.pfnRecreateShadowRect())
            QvDebug.Message("[CFsSystem::ResetGraphicsForScreenResolution] 'CreateStencilShadowRect' failed!");
        if (m_Hooks.pfnFrontEndResolutionChanged) m_Hooks.pfnFrontEndResolutionChanged();
    }
}

bool CFsSystem::IsWideScreenMode() const {
    const SFsDisplayMode* mode = ChosenMode();
    if (!mode || mode->iHeight == 0) return false;
    return (float)mode->iWidth / (float)mode->iHeight > 1.5f;
}

int32_t CFsSystem::VolumeOf(int32_t level, int32_t offset) const {
    int64_t volume = (int64_t)c_aiVolumeTable[ClampIndex(level, FsSystem_c_iNumVolumeLevels)] + offset;
    if (volume < -10000) volume = -10000;
    if (volume > 0) volume = 0;
    return (int32_t)volume;
}

int32_t CFsSystem::GetUIVolume(int32_t offset) const { return VolumeOf(UIVolumeType, offset); }
int32_t CFsSystem::GetInGameVolume(int32_t offset) const { return VolumeOf(InGameVolumeType, offset); }
int32_t CFsSystem::GetCrowdVolume(int32_t offset) const { return VolumeOf(CrowdVolumeType, offset); }
int32_t CFsSystem::GetMusicVolume(int32_t offset) const { return VolumeOf(MusicVolumeType, offset); }

void CFsSystem::ApplyMouseExclusivity() {
    if (m_Hooks.pfnSetIsMouseExclusive) m_Hooks.pfnSetIsMouseExclusive(IsWindowsXPOrLater() && m_bFullScreen);
}

bool CFsSystem::CreateAppDataFolder(const char16_t* name) {
    std::u16string root;
    if (!UserDataDirectory(root)) {
        QvDebug.Message("Could not get application data path!");
        return false;
    }
    std::u16string folder = root + u"/" + (name ? name : u"");
    std::string path = WStringToUTF8(folder.c_str());
    // Tested and made by path: the working directory is shared with the pool
    // threads, so it is never changed to find out.
    if (path.empty() || !Platform::MakeDirectory(path, 0700)) {
        QvDebug.MessageW(u"Could not create \"%s\" folder!", name ? name : u"");
        return false;
    }
    return true;
}

void CFsSystem::SetMasterServerHostName(const char* host) { CopyHost(MasterServerHostName, host); }
void CFsSystem::SetChatServerHostName(const char* host) { CopyHost(ChatServerHostName, host); }
void CFsSystem::SetSTUNServerHostName(const char* host) { CopyHost(STUNServerHostName, host); }
void CFsSystem::SetSessionServerHostName(const char* host) { CopyHost(SessionServerHostName, host); }
void CFsSystem::SetGameServerHostName(const char* host) { CopyHost(GameServerHostName, host); }
void CFsSystem::SetAdServerHostName(const char* host) { CopyHost(m_szAdServerHostName, host); }

std::u16string AppDataFolderName() { return Platform::MakeSafeFileName(ApplicationSettings.m_szWindowName); }

const char16_t* GetAppDataPath() {
    std::u16string root;
    if (UserDataDirectory(root)) {
        std::u16string path = root + u"/" + AppDataFolderName();
        if (path.size() < (size_t)FsSystem_c_iAppDataPathSize) {
            std::memcpy(FsSystem.m_szAppDataPath, path.c_str(), (path.size() + 1) * sizeof(char16_t));
            return FsSystem.m_szAppDataPath;
        }
    }
    QvDebug.Message("Could not get application data path!");
    return nullptr;
}

void AcquireMouseExclusively() {
    if (FsSystem.m_Hooks.pfnSetIsMouseExclusive) FsSystem.m_Hooks.pfnSetIsMouseExclusive(true);
}

bool IsWindowsXPOrLater() { return true; }

namespace {
GotoURLObserver g_pfnGotoURLObserver = nullptr;
} // namespace

void SetGotoURLObserver(GotoURLObserver observer) { g_pfnGotoURLObserver = observer; }

bool GotoURL(const char16_t* url) {
    std::string narrow = WStringToUTF8(url ? url : u"");
    if (g_pfnGotoURLObserver) g_pfnGotoURLObserver(narrow);
    if (!Platform::IsOpenableURL(narrow)) {
        FsReportEvent("WebClient", "GotoURL refused an address that is not a plain http or https URL", 0);
        return false;
    }
    return CFsThreadPool::Instance().DispatchThread(std::make_shared<GotoURLHandler>(url));
}

std::u16string BuildAccountURL(const char16_t* baseURL, const SFsAccountDetails& account) {
    char16_t name[16];
    std::memcpy(name, account.szUserName, sizeof name);
    name[15] = 0;
    char digest[33];
    std::memcpy(digest, account.szDigest, sizeof digest);
    digest[32] = 0;
    std::u16string url = baseURL ? baseURL : u"";
    url += u"?name=";
    url += PercentEncode(name);
    url += u"&secret=";
    for (const char* p = digest; *p; ++p) url += (char16_t)(unsigned char)*p;
    url += u"&Region=";
    for (char c : std::to_string(account.iRegion)) url += (char16_t)c;
    return url;
}

bool GotoAccountURL(const char16_t* baseURL) {
    SFsAccountDetails account{};
    if (!FsSystem.m_Hooks.pfnGetAccountDetails || !FsSystem.m_Hooks.pfnGetAccountDetails(account)) return false;
    return GotoURL(BuildAccountURL(baseURL, account).c_str());
}

uint32_t GotoURLHandler::ThreadHandlerProc() {
    InstallExceptionTranslator();
    try {
        RunTranslated([this] {
            Platform::SOpenURLResult result = Platform::OpenURL(WStringToUTF8(m_strURL.c_str()));
            int32_t error = 0;
            if (!result.bStarted) error = result.iError ? result.iError : -1;
            else if (result.bFinished && result.iExitStatus != 0) error = result.iExitStatus;
            if (error != 0)
                FsReportEvent("WebClient", "ShellExecute failed to open browser. Error " + std::to_string(error), 0);
        });
    } catch (const CException& e) {
        char text[256];
        std::snprintf(text, sizeof text, "[Build: %s] Exception in GotoURLHandler %X at address 0x%08llX",
                      ApplicationSettings.m_szBuildDate, e.GetCode(), (unsigned long long)e.GetAddress());
        FsReportEventNow("Exception", text, 0);
    } catch (...) {
        FsReportEventNow("Exception", "GotoURLHandler", 0);
    }
    return 0;
}
