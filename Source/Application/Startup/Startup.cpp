/*
 * Runs the client from process entry to exit. WinMain guards FsMain against exceptions; FsMain
 * connects the services, reads the settings files, takes the one-instance lock and makes the
 * checks that decide whether a normal run follows. RunGame then opens the window and devices, runs
 * the front end and shuts down services before the engine. Subsystems outside this layer are
 * reached through StartupSeams, whose function entries may be empty and are tested before use. The
 * order matters throughout: services must be connected before they report, and settings must be
 * read before the steps that apply them.
 */
#include "Application/Startup/Startup.h"

#include <FreeImage.h>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "Application/Crash/CrashNotification.h"
#include "Application/Crash/Exception.h"
#include "Application/LockFreeLogger/LockFreeLogger.h"
#include "Application/Logging/DebugLog.h"
#include "Application/Logging/ProcessLog.h"
#include "Application/MachineId/MachineId.h"
#include "Application/PatcherDialog/AutoPatcherDialog.h"
#include "Application/Reporting/AssertReporter.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Debug/ProfileSections.h"
#include "Application/Startup/Application.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/Strings/MatchTexts.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Shared/Utilities/Timers.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Application/Utilities/Utf8.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Network/AutoPatcher/AutoPatcher.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Crash/FaultHandler.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvTimerBar.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvMusic/QvMusic.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvWindows/QvWindows.h"

SStartupSeams StartupSeams;

namespace {

constexpr const char* c_szExceptionLogFile = "ExceptionLog.txt";
constexpr int c_iMachineIdPolls = 20;
constexpr uint32_t c_uiMachineIdPollMs = 100;
constexpr int c_iIconSize = 16;

// The store takes no lock, which the assertion below guarantees at compile time, so the flag may
// also be set from a signal handler.
std::atomic<bool> g_bCloseRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Makes one character of each byte. The unsigned step matters above 0x7F: byte 0xE9 becomes
// 0x00E9, where a signed char would be extended to 0xFFE9. A null text gives an empty one.
std::u16string Widen(const char* text) {
    std::u16string wide;
    for (; text && *text; ++text) wide += (char16_t)(unsigned char)*text;
    return wide;
}


// ---------------------------------------------------------------------------
// What the services read of the start-up and of one another.

void ForwardFsEvent(const char* category, const std::string& text, int32_t value, bool now) {
    // Chooses between the immediate and the ordinary report; a null category is passed on as an
    // empty text.
    if (now)
        ErrorReporter.ReportEventNow(category ? category : "", text, value);
    else
        ErrorReporter.ReportEvent(category ? category : "", text, value);
}

void ForwardGameAssert(const char* text, void*) { CAssertReporter::ReportText(text); }

const char16_t* FindStringOfKey(const char* key) {
    const std::u16string wide = Widen(key);
    return FindString(wide.c_str());
}

// Static storage, because AdapterDisplayModes hands out a pointer into it that must outlive the
// call. The next call overwrites the list, and modes beyond the 256th are left out.
SFsDisplayMode g_aDisplayModes[256];

int32_t AdapterDisplayModes(const SFsDisplayMode** modes) {
    int32_t count = 0;
    for (int32_t i = 0; i < QvGraph9.GetDisplayModeCount() && count < (int32_t)std::size(g_aDisplayModes); ++i)
        g_aDisplayModes[count++] = {(int32_t)QvGraph9.GetDisplayModeWidth(i), (int32_t)QvGraph9.GetDisplayModeHeight(i)};
    *modes = g_aDisplayModes;
    return count;
}

bool ResetGraphicsDevice() { return QvGraph9.ResetSystem(); }
void SetMouseExclusive(bool exclusive) { QvInput.SetIsMouseExclusive(exclusive); }

// "Services.set": where the reporting and notification services are.
void ApplyServiceSettings() {
    // The file has to be read first, since the two calls below pass on the host names it fills in.
    // The reporting host goes to both of them.
    Settings::ReadServicesFile();
    SetWebServiceHosts({ServiceSettings.m_szReportingServerHostName, 0});
    CCrashNotification::SetHosts(ServiceSettings.m_szNotifyServerHostName, ServiceSettings.m_szReportingServerHostName);
}

// ---------------------------------------------------------------------------

// A fault inside the graphics driver: the programmable pipeline is the usual
// suspect, so the next start goes without it.
bool IsGraphicsDriverAddress(uint64_t address) {
    // dladdr names the loaded module that contains the address. An address outside every module,
    // or a module without a name, counts as not being the driver's.
    Dl_info info{};
    if (!dladdr((const void*)(uintptr_t)address, &info) || !info.dli_fname) return false;
    // Compares the file name alone, so a folder that happens to be called "libGL" does not make
    // its contents look like a driver.
    const char* name = std::strrchr(info.dli_fname, '/');
    name = name ? name + 1 : info.dli_fname;
    // A substring is enough, which covers version suffixes and vendor variants: "libGLX_mesa.so.0"
    // is found through "libGL".
    for (const char* driver : {"libGL", "libEGL", "libGLX", "libgallium", "_dri.so", "libepoxy", "libvulkan"})
        if (std::strstr(name, driver)) return true;
    return false;
}

// Restores the owner's write permission before opening, so a log file marked read-only can still
// be extended. Each call opens and closes the file, which puts the line out before the next step
// of the exception handling. If the file can't be opened the line is dropped silently.
void AppendExceptionLog(const std::string& line) {
    ::chmod(c_szExceptionLogFile, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (FILE* file = std::fopen(c_szExceptionLogFile, "a+")) {
        std::fputs(line.c_str(), file);
        std::fclose(file);
    }
}

// The attribute makes the compiler check the arguments against the format text, as it does for
// printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // Longer results are cut at 1023 characters; vsnprintf still terminates them.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The engine shutdown's counterpart of LogException, with its own wording and no offset from
// WinMain. The file entry, the event and the call stack are put out before the message box is
// shown.
void LogShutdownQvException(const CException& e) {
    const char* build = Application.GetBuildDate();
    AppendExceptionLog(Format("\n\n[Version: %s] [Build: %s] ShutdownQv Exception %X occurred at address 0x%08" PRIX64
                              "\n",
                              Application.GetUpdateVersion(), build, e.GetCode(), e.GetAddress()));
    const std::string text =
        Format("ShutdownQv [Build: %s] [Exception %X at address 0x%08" PRIX64, build, e.GetCode(), e.GetAddress());
    ErrorReporter.ReportEventNow("Exception", text, 0);
    e.LogCallStack(c_szExceptionLogFile);
    Platform::ShowMessageBox("Exception!", text, Platform::MessageBoxIcon::Error);
}

// Runs one stage of the shutdown and ends its exceptions here, after logging them under the
// stage's name. The caller therefore goes on to the next stage even when this one threw.
template <class Body>
void GuardedBlock(const char* name, Body&& body) {
    LogStartupStep("Shutdown", name);
    try {
        RunTranslated(body);
    } catch (const CException& e) {
        LogException(e, name);
    } catch (...) {
        LogUnknownException(name);
    }
}

// The window icon: the file's image at 16 x 16; none when there is no such
// file or it is no image.
const Platform::WindowIcon* LoadWindowIcon(const char* file) {
    // The returned icon points at these pixels, so both are static and stay valid after the
    // return. A second call would overwrite the icon handed out by the first.
    static uint32_t s_aPixels[c_iIconSize * c_iIconSize];
    static Platform::WindowIcon s_Icon;
    std::string path;
    if (!file || !Platform::ResolvePathNoCase(file, path)) return nullptr;
    // The file's content decides its format; the extension is consulted just when the content
    // isn't recognised.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
    if (!loaded) return nullptr;
    FIBITMAP* sized = FreeImage_Rescale(loaded, c_iIconSize, c_iIconSize, FILTER_BILINEAR);
    // Each bitmap is released as soon as the next has been made from it, so the early return below
    // leaves none behind, whether the scaling or the conversion failed.
    FreeImage_Unload(loaded);
    FIBITMAP* image = sized ? FreeImage_ConvertTo32Bits(sized) : nullptr;
    if (sized) FreeImage_Unload(sized);
    if (!image) return nullptr;
    for (int y = 0; y < c_iIconSize; ++y) {
        const uint8_t* row = FreeImage_GetScanLine(image, c_iIconSize - 1 - y);
        for (int x = 0; x < c_iIconSize; ++x) {
            const uint8_t* p = row + x * 4; // B, G, R, A
            // Packs alpha into the top byte and blue into the lowest: the bytes 10 20 30 FF (hex)
            // become 0xFF302010.
            s_aPixels[y * c_iIconSize + x] = (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
        }
    }
    FreeImage_Unload(image);
    s_Icon = {c_iIconSize, c_iIconSize, s_aPixels};
    return &s_Icon;
}

// What the avatar and kit catalogues ask of the application: the avatar
// file's folder, the team records' kit and sprite entries. The items
// themselves are the avatar preview's to load.
void InstallPlayerLooks() {
    PlayerAvatarNeighbours.AppDataPath = [] { return GetAppDataPath(); };
    InstallPlayerKitTeamServices();
    InstallSpriteTeamServices();
}

} // namespace

// ---------------------------------------------------------------------------

void RequestClientClose() { g_bCloseRequested.store(true, std::memory_order_relaxed); }
bool IsClientCloseRequested() { return g_bCloseRequested.load(std::memory_order_relaxed); }

// Passes the current debug flag on, so it must be called again after each change of the flag. The
// start-up does this more than once, hence the static that keeps the note about an empty entry to
// a single line.
void ApplyDebugDrawSwitch() {
    if (StartupSeams.pfnSetDebugDrawEnabled) {
        StartupSeams.pfnSetDebugDrawEnabled(MatchDebugSettings.m_bDebugIsEnabled);
        return;
    }
    static bool s_bLogged = false;
    if (!s_bLogged) ProcessLogPrintf("[Startup] StartupSeams.pfnSetDebugDrawEnabled is empty: no debug drawing to switch");
    s_bLogged = true;
}

// Overrides what the settings files may have switched on, so it has to run after they are read.
// The separate display flags of MatchDebugSettings keep their values.
void SwitchOffDebugSettings() {
    MatchSettings.m_bReplayIntegrityIsEnabled = false;
    MatchDebugSettings.m_bTestPitchIsEnabled = false;
    MatchDebugSettings.m_bDebugIsEnabled = false;
    ApplyDebugDrawSwitch();
}

// Writes the step to the process log and to the debugger output. Both texts must be non-null, as
// they are joined into a std::string.
void LogStartupStep(const char* phase, const char* step) {
    ProcessLogPrintf("[%s] %s", phase, step);
    Platform::DebuggerOutput(std::string("[") + phase + "] " + step);
}

// The profiler's bars are the engine's timer bars.
const SProfileBarFactory c_TimerBarFactory = {
    [](const char* name, uint32_t colour) -> void* {
        // A bar that could not be created is given back as null.
        QvTimerBarInst* bar = nullptr;
        return QvTimerBar.CreateInst(bar, name, colour) ? bar : nullptr;
    },
    [](void* bar) { static_cast<QvTimerBarInst*>(bar)->Release(); },
};

// Fills the function entries through which lower layers reach the application. FsMain calls it
// before anything else, because the steps after it already report events and look up texts through
// these entries. The lambdas read their values when called, so a setting changed later is seen
// without connecting again.
void WireStartupServices() {
    ReportingServices.GameMode = [] { return GameMode; };
    // Takes the locked copy rather than the plain pointer, since report jobs may ask while the
    // start-up is still reading the version.
    ReportingServices.UpdateVersion = [] { return Application.GetUpdateVersionText(); };
    ReportingServices.BuildText = [] { return std::string(Application.GetBuildDate()); };
    ReportingServices.FrameNumber = [] { return PublishedFrameNumber(); };
    ReportingServices.SystemFrameNumber = [] { return FsSystem.FrameCounterFromAnyThread(); };
    ReportingServices.FindString = &FindStringOfKey;
    ControlNeighbours.ReportEvent = [](const char* category, const char* text) {
        FsReportEvent(category, text, 0);
        return true;
    };
    // The AI's offline set-up turns the crowd down in the user's own setting.
    ZentroAINeighbours.SetCrowdVolumeType = [](int32_t type) { FsSystem.CrowdVolumeType = type; };
    CrowdServices.CrowdVolumeType = [] { return FsSystem.CrowdVolumeType; };
    CrowdServices.CrowdVolume = [] { return FsSystem.GetCrowdVolume(0); };
    CrowdServices.InGameVolume = [](int32_t offset) { return FsSystem.GetInGameVolume(offset); };
    ReportingServices.WindowName = [] { return std::u16string(Application.GetWindowName()); };
    ReportingServices.LogException = &LogException;
    SetFsEventReporter(&ForwardFsEvent);
    SetGameAssertSink(&ForwardGameAssert, nullptr);
    AutoPatcher.SetDialogRunner(&AutoPatcherDialog::Run);
    // A device reset waiting for the window's focus also gives up when the
    // client was asked to end.
    QvGraph9.SetWindowLink({&QvGraph9_MainWindow, &QvGraph9_HasFocus, &QvGraph9_ProcessMessage,
                            &QvGraph9_ProcessMessages,
                            [] { return QvGraph9_QuitRequested() || IsClientCloseRequested(); }});
    FsSystem.m_Hooks.pfnGetAdapterDisplayModes = &AdapterDisplayModes;
    FsSystem.m_Hooks.pfnResetGraphicsDevice = &ResetGraphicsDevice;
    FsSystem.m_Hooks.pfnSetIsMouseExclusive = &SetMouseExclusive;
    FillMatchTextSeams();
    SetProfileBarFactory(&c_TimerBarFactory);
    UserInterfaceSettings.pfnSetWidgetSoundVolume = [](int32_t volume) { QvGUI.SoundVolume = volume; };
}

// Records an exception in four places: a header line in the log file, an immediate event, the call
// stack appended to the same file, and a message box. The header goes first so that the stack
// follows the entry it belongs to, and the box comes last so that the records don't wait for the
// user.
void LogException(const CException& e, const char* where) {
    // Background jobs log theirs here too.
    const char* build = Application.GetBuildDate();
    AppendExceptionLog(Format("\n\n[Version: %s] [Build: %s] %s Exception %X occurred at address 0x%08" PRIX64 "\n",
                              Application.GetUpdateVersionText().c_str(), build, where, e.GetCode(), e.GetAddress()));
    const std::string text = Format("%s [Build: %s][Exception %X at address 0x%08" PRIX64 " [WinMain@%p]", where,
                                    build, e.GetCode(), e.GetAddress(), (void*)&WinMain);
    // The distance from WinMain stays the same for one build wherever the program is loaded. With
    // WinMain at 0x401000, an address of 0x401500 gives 1280. The value is narrowed to 32 bits, so
    // it is meaningful for addresses near the program's own code.
    const int32_t offset = (int32_t)(e.GetAddress() - (uint64_t)(uintptr_t)&WinMain);
    ErrorReporter.ReportEventNow("Exception", text, offset);
    e.LogCallStack(c_szExceptionLogFile);
    Platform::ShowMessageBox("Exception!", text, Platform::MessageBoxIcon::Error);
}

// Nothing is known of such an exception beyond the place that caught it, so there is no code,
// address or call stack to log.
void LogUnknownException(const char* where) {
    ErrorReporter.ReportEventNow("Exception", std::string(where) + " [Build: " + Application.GetBuildDate() +
                                                  "] unknown exception",
                                 0);
}

// Compares the number in the asset folder's version file with the one this build expects. A
// missing file, unreadable text and a different number each report their own event and answer
// false, which makes RunGame give up the start.
bool CheckAssetDataVersion() {
    char path[160];
    std::snprintf(path, sizeof path, "%s/Version.txt", QvConfig.AssetDir);
    // Cleared so that an error left by an earlier call isn't reported here. If the lookup fails
    // without setting errno, the message falls back to "no such file".
    errno = 0;
    FILE* file = Platform::OpenFileNoCase(path, "r");
    if (!file) {
        ErrorReporter.ReportEvent("Startup", std::string("cannot open asset data version file. Err: ") +
                                                 std::strerror(errno ? errno : ENOENT),
                                  0);
        return false;
    }
    unsigned int version = 0;
    // The text is hexadecimal: "1F" is read as 31.
    const bool read = std::fscanf(file, "%x", &version) == 1;
    std::fclose(file);
    if (!read) {
        ErrorReporter.ReportEvent("Startup", "cannot read asset data version file.", 0);
        QvDebug.Message("Cannot read asset data version file!\n");
        return false;
    }
    // The match must be exact, so newer data is refused as well as older.
    if (version != Startup_c_uiAssetDataVersion) {
        ErrorReporter.ReportEvent("Startup", "incorrect version of asset data.", 0);
        QvDebug.Message("Incorrect version of asset data for this build!\n\nMake sure your asset folder is completely "
                        "up to date.\nIf you have then make sure you have the latest build.");
        return false;
    }
    return true;
}

// Stops the network, then the ads, then the thread pool, each in a guarded block of its own so
// that an exception in one doesn't keep the others running. The timer is shared and restarted per
// block. It also runs after a failed start.
void ShutdownServices() {
    CMsTimer timer;
    GuardedBlock("NetworkShutdown", [&] {
        timer.Start();
        if (StartupSeams.pfnNetworkShutdown) StartupSeams.pfnNetworkShutdown();
        GetDebugLog() << "end - Network.Shutdown: " << timer.GetElapsed();
    });
    GuardedBlock("AdShutdown", [&] {
        timer.Start();
        if (UserInterfaceSettings.m_bUserInterfaceIsEnabled && StartupSeams.pfnAdManagerShutdown)
            StartupSeams.pfnAdManagerShutdown();
        GetDebugLog() << "end - AdManager.Shutdown: " << timer.GetElapsed();
    });
    GuardedBlock("ThreadPoolShutdown", [] { CFsThreadPool::Instance().Shutdown(); });
}

// Releases the engine's devices, after ShutdownServices has stopped the jobs. Unlike the services,
// the releases share one guarded block: an exception in one skips those after it and the leak
// report, and is logged for the shutdown as a whole.
void ShutdownEngine() {
    LogStartupStep("Shutdown", "ShutdownQv");
    try {
        RunTranslated([] {
            if (StartupSeams.pfnReleaseWidgetEffects) StartupSeams.pfnReleaseWidgetEffects();
            CMsTimer timer;
            timer.Start();
            QvGraph9.ReleaseSystem();
            QvMusic.ReleaseSystem();
            QvSound.ReleaseSystem();
            QvInput.ReleaseMouseDevice();
            QvInput.ReleaseKeyboardDevice();
            QvInput.ReleaseSystem();
            GetDebugLog() << "end - Qv.ExitSystem: " << timer.GetElapsed();
            // Placed after the releases, so that what they give back is no longer held when leaks
            // are counted.
            QvDebug.ReportLeaks();
        });
    } catch (const CException& e) {
        LogShutdownQvException(e);
    } catch (...) {
        ErrorReporter.ReportEventNow(
            "Exception", std::string("ShutdownQv  [Build: ") + Application.GetBuildDate() + "] unknown exception", 0);
    }
}

// ---------------------------------------------------------------------------

int32_t CApplication::RunGame() {
    // A failure doesn't return early: it is kept as a text, the front end is skipped, and control
    // still reaches the shutdown at the end. The answer is therefore 0 in both cases, and the log
    // and events tell them apart.
    LogStartupStep("Startup", "RunGame");
    // LoadWindowIcon may give null, in which case the class is registered without an icon of its
    // own.
    QvWindows.RegisterWindowClass(LoadWindowIcon(GetIconFile()));

    // Overrides whatever the configuration file gave for these values, and does so before the
    // window is opened.
    QvConfig.HighPriority = false;
    QvConfig.IsChildWindow = false;
    QvConfig.WindowClose = false;
    QvConfig.WindowMaximize = false;
    QvConfig.WindowMinimize = false;
    QvConfig.WindowRestore = false;
    QvConfig.WindowSize = false;
    QvConfig.WindowMove = true;
    QvConfig.DebugOutput = false;
    QvConfig.DebugAssert = false;
    QvConfig.DesiredFPS = 50;

    QvWindows.OpenWindow(GetWindowName());
    // The 1 ms timer period and the component model have no counterpart here:
    // the clock is always that fine and nothing needs an apartment.

    const char* failure = nullptr;
    LogStartupStep("Startup", "engine and devices");
    // The chain stops at the first step that fails and keeps its name for the log and the event.
    // For example, if the sound system fails, neither music nor graphics is started. The asset
    // check stands last, so it runs just when the devices are up.
    if (!QvInput.InitSystem())
        failure = "QvInput.InitSystemFailed";
    else if (!QvInput.CreateKeyboardDevice())
        failure = "QvInput.CreateKeyboardDeviceFailed";
    else if (!QvInput.CreateMouseDevice())
        failure = "QvInput.CreateMouseDeviceFailed";
    else if (!QvSound.InitSystem())
        failure = "QvSound.InitSystemFailed";
    else if (!QvMusic.InitSystem())
        failure = "QvMusic.InitSystemFailed";
    else if (!QvGraph9.InitSystem())
        failure = "QvGraph9.InitSystemFailed";
    else if (!CheckAssetDataVersion())
        failure = "CheckAssetDataVersionFailed";

    if (!failure) {
        // The engine's start-up default checks: each logs what is away from its default.
        QvPhysics.CheckDefaults("Startup");
        LogStartupStep("Startup", "AdManager.Initialize");
        // An empty entry counts as success, so a build without an ad manager starts normally.
        auto adManager = [] { return !StartupSeams.pfnAdManagerInitialize || StartupSeams.pfnAdManagerInitialize(); };
        // The ad manager gets two attempts, and a second failure is reported without ending the
        // start. The network below gets one, and its failure is fatal.
        if (!adManager()) {
            ErrorReporter.ReportEvent("Startup", "AdManager.InitializeFailed on 1st attempt", 0);
            if (!adManager()) ErrorReporter.ReportEvent("Startup", "AdManager.InitializeFailed on 2nd attempt", 0);
        }
        LogStartupStep("Startup", "Network.Initialize");
        if (StartupSeams.pfnNetworkInitialize && !StartupSeams.pfnNetworkInitialize())
            failure = "Network.InitializeFailed";
    }

    if (failure) {
        LogStartupStep("Startup", failure);
        ErrorReporter.ReportEvent("Startup", failure, 0);
    } else {
        QvWindows.GetOSVersion();
        QvGraph9.GetAdapterIdentifier();
        ErrorReporter.ReportEvent("Startup", Format("[OS: %s %s] [Graphics: %s] [Browser: %s]", QvWindows.GetOSName(),
                                                    QvWindows.m_OSVersion.szCSDVersion,
                                                    QvGraph9.m_AdapterIdentifier.Description, "No"),
                                  0);
        ErrorReporter.ReportEvent("Startup", Format("[ProgrammablePipeline: %d] [VertexDeclaration: %d]",
                                                    QvConfig.ProgrammablePipeline ? 1 : 0,
                                                    QvConfig.VertexDeclaration ? 1 : 0),
                                  0);
        // Both shader versions must reach 2.0; vertex 2.0 with pixel 1.1 still switches the two
        // flags off. This comes after the event above, which thus reports the flags as configured
        // rather than as reduced here.
        if (QvGraph9.m_D3DCaps.VertexShaderVersion < Platform::Graphics::VertexShaderVersion(2, 0) ||
            QvGraph9.m_D3DCaps.PixelShaderVersion < Platform::Graphics::PixelShaderVersion(2, 0)) {
            QvConfig.VertexDeclaration = false;
            QvConfig.ProgrammablePipeline = false;
        }
        // The order matters: the defaults go in before the stored display settings are read over
        // them, and applying follows both. The window rectangle is set after the resolution has
        // been settled.
        FsSystem.BuildDisplayModeList();
        FsSystem.ResetDisplayDefaults();
        FsSystem.ReadDisplaySettings();
        FsSystem.ApplyDisplaySettings();
        FsSystem.ResetGraphicsForScreenResolution();
        QvWindows.ApplyWindowRect();
        QvWindows.SetCursorVisible(false);

        const std::string success = std::string("StartupSuccessful, build date: ") + GetBuildDate();
        // With this category enabled the success event is reported immediately instead of by the
        // ordinary route.
        if (ErrorReporter.IsCategoryEnabled("OnlyLogStartupAndShutdown"))
            ErrorReporter.ReportEventNow("Success", success, 0);
        else
            ErrorReporter.ReportEvent("Success", success, 0);
        LogStartupStep("Startup", "StartupSuccessful");

        InstallPlayerLooks();

        LogStartupStep("Startup", "UserInterface.Run");
        // Holds the whole session: the shutdown below begins when this entry returns.
        if (StartupSeams.pfnRunFrontEnd)
            StartupSeams.pfnRunFrontEnd();
        else
            QvDebug.Message("[Startup] There is no front end to run!");
    }

    ShutdownServices();
    ShutdownEngine();
    // The thread pool has been stopped by now, so the event is reported immediately.
    ErrorReporter.ReportEventNow("Success", "ShutdownSuccessful", 0);
    LogStartupStep("Shutdown", "ShutdownSuccessful");
    QvWindows.DestroyWindow();
    // Written at the end so that flags changed during the run, such as a pipeline switched off for
    // an old shader version, are there at the next start.
    QvConfig.WriteConfigFile("System");
    QvWindows.UnregisterWindowClass();
    return 0;
}

// ---------------------------------------------------------------------------

int32_t FsMain(const char* commandLine, void* /*instance*/, int /*showCommand*/) {
    WireStartupServices();
    // Must come before the reporter is initialised and the first jobs start, so that they find the
    // service hosts already set.
    ApplyServiceSettings();
    LogStartupStep("Startup", "ErrorReporter.LoadSettings");
    ErrorReporter.Initialize();

    LogStartupStep("Startup", "CFsThreadPool.Init");
    CFsThreadPool::Instance();
    CFsThreadPool::Instance().Init();

    LogStartupStep("Startup", "CMachineIDHandler");
    std::shared_ptr<CMachineIDHandler> machineId = std::make_shared<CMachineIDHandler>();
    // The job works in the background while the start-up goes on; its result is waited for near
    // the end of the preparation.
    CFsThreadPool::Instance().DispatchThread(machineId);

    LogStartupStep("Startup", "Settings.ReadGameFile");
    Settings::ReadGameFile();
    // Passes on the debug flag as the game file left it. SwitchOffDebugSettings turns it off again
    // later in a start that gets that far.
    ApplyDebugDrawSwitch();
    Application.SetCommandLine(commandLine);
    LogStartupStep("Startup", "Settings.ReadLocalFile");
    Settings::ReadLocalFile();
    // These copy the record's texts into the reporter, so they have to follow the reading of the
    // settings files.
    ErrorReporter.SetServerStatusMessageHost(Widen(ErrorReporterSettings.m_strServerStatusMessageHost.c_str()).c_str());
    ErrorReporter.SetServerStatusMessagePath(Widen(ErrorReporterSettings.m_strServerStatusMessagePath.c_str()).c_str());
    QvDebug.DeleteOutputFile();
    QvConfig.EnableErrorMessages = false;
    LogStartupStep("Startup", "QvConfig.ReadConfigFile");
    QvConfig.ReadConfigFile("System");
    LogStartupStep("Startup", "Settings.ReadLanguageFile");
    Settings::ReadLanguageFile();
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled) GameMode = Startup_c_iGameModeUserInterfaceOff;

    LogStartupStep("Startup", "ReadUpdateVersion");
    Application.ReadUpdateVersion();
    ErrorReporter.ReportEventNow("Startup", "exe has started", 0);

    // Declared out here so that the lock outlives the preparation and is held through the game and
    // the writing of the settings, until the explicit release at the end.
    CSingleInstance instance;
    LogStartupStep("Startup", "CSingleInstance.Acquire");
    bool normalRun = false;
    if (!instance.Acquire()) {
        ErrorReporter.ReportEventNow("Startup", "More than one inst running, exiting", 0);
        char16_t text[QvLocalSystem::c_iTextSize] = {};
        const char16_t* found = FindString(u"MATFSAR");
        // Copies the text because the line breaks are converted in place. The bound keeps the
        // final zero, and a string that isn't found leaves the message empty.
        for (int i = 0; found && found[i] && i < QvLocalSystem::c_iTextSize - 1; ++i) text[i] = found[i];
        QvLocal.ConvertLineBreaks(text);
        Platform::ShowMessageBox(std::u16string(Application.GetWindowName()), std::u16string(text),
                                 Platform::MessageBoxIcon::Information);
        LogStartupStep("Startup", "More than one instance running");
    } else {
        // A lambda, so that a failed check can simply return: normalRun then stays false, and
        // control still reaches the pool shutdown and the lock's release below.
        [&] {
            LogStartupStep("Startup", "CAutoPatcher.DeletePatchFile");
            AutoPatcher.DeletePatchFile();

            LogStartupStep("Startup", "CreateAppDataFolder");
            // The parent folder is created before its subfolders, whose paths are built on it.
            const std::u16string name = AppDataFolderName();
            FsSystem.CreateAppDataFolder(name.c_str());
            for (const char16_t* sub : {u"/GameReplays", u"/ScreenShots", u"/Advertising"})
                FsSystem.CreateAppDataFolder((name + sub).c_str());
            SetScreenShotFolder();
            // Set after the configuration file was read, so these values win over the stored ones.
            QvConfig.IsChildWindow = false;
            QvConfig.WindowBorder = true;
            std::snprintf(QvConfig.AssetDir, sizeof QvConfig.AssetDir, "%s", "Assets/");
            std::snprintf(QvConfig.EffectTypeExt, sizeof QvConfig.EffectTypeExt, "%s", ".fxo");
            // The database accounts live beside the log-in file.
            Settings::ReadCredentialsFile();

            LogStartupStep("Startup", "Settings.ReadLoginFile");
            // Debug messages are off while the log-in file is read and are switched on again
            // straight after.
            QvConfig.DebugMessage = false;
            Settings::ReadLoginFile();
            QvConfig.DebugMessage = true;

            SwitchOffDebugSettings();

            if (UserInterfaceSettings.m_bUserInterfaceIsEnabled) {
                LogStartupStep("Startup", "CAutoPatcher.CheckForUpdate");
                // A false answer ends the run before the game starts. With bRunStartupChecks off,
                // this check and the firewall test are skipped, but the online services are still
                // connected between them.
                if (StartupSeams.bRunStartupChecks && !AutoPatcher.CheckForUpdate()) return;
                LogStartupStep("Startup", "online services");
                if (StartupSeams.pfnWireOnlineServices) StartupSeams.pfnWireOnlineServices();
                LogStartupStep("Startup", "CFirewallTest.Run");
                if (StartupSeams.bRunStartupChecks && StartupSeams.pfnRunFirewallTest &&
                    !StartupSeams.pfnRunFirewallTest())
                    return;
            }

            LogStartupStep("Startup", "CMachineID");
            // Waits for the background job at most 20 times 100 ms, about two seconds, and leaves
            // early once it is done. The validity test then decides, so a job that is too slow can
            // end the start just like one that failed.
            for (int i = 0; i < c_iMachineIdPolls && !MachineID.IsDone(); ++i)
                Platform::SleepMilliseconds(c_uiMachineIdPollMs);
            if (!MachineID.IsValid()) {
                ErrorReporter.ReportEventNow("Startup", "FAILED to load NetConnect.dll", 0);
                Platform::ShowMessageBox("Warning!", "          Missing DLL          ",
                                         Platform::MessageBoxIcon::Warning);
                LogStartupStep("Startup", "Missing DLL");
                return;
            }
            // Reached when no check returned early; this alone lets the game run and the settings
            // be written.
            normalRun = true;
        }();
    }

    if (normalRun) {
        Application.RunGame();
        // RunGame has already shut the engine down here, so the files receive the values as the
        // session left them.
        LogStartupStep("Shutdown", "Settings.WriteGameFile");
        Settings::WriteGameFile();
        LogStartupStep("Shutdown", "Settings.WriteLoginFile");
        Settings::WriteLoginFile();
        LogStartupStep("Shutdown", "CLockFreeLogger.Stop");
        CLockFreeLogger::GetInstance().Stop();
    }
    // A normal run has stopped the pool in ShutdownServices, so this is needed for the other
    // endings alone.
    if (!normalRun) {
        // An early end leaves the settings and the logger as they are, but no
        // job may still run while the process takes its globals down.
        LogStartupStep("Shutdown", "ThreadPoolShutdown");
        CFsThreadPool::Instance().Shutdown();
    }
    LogStartupStep("Shutdown", "CSingleInstance.Release");
    instance.Release();
    return 0;
}

int WinMain(void* instance, void* /*previousInstance*/, const char* commandLine, int showCommand) {
    CLockFreeLogger::GetInstance();
    // Under a debugger the translator stays out, which leaves faults for the debugger to stop at.
    if (!Platform::IsDebuggerPresent()) InstallExceptionTranslator();
    // Stays -1 unless FsMain returns, so an exception is visible in the exit code.
    int32_t result = -1;
    try {
        RunTranslated([&] { result = FsMain(commandLine, instance, showCommand); });
    } catch (const CException& e) {
        // Saves the reduced pipeline under the same "System" name that FsMain reads, so the next
        // start takes it up. An exception elsewhere leaves the configuration file alone.
        if (IsGraphicsDriverAddress(e.GetAddress())) {
            QvConfig.VertexDeclaration = false;
            QvConfig.ProgrammablePipeline = false;
            QvConfig.WriteConfigFile("System");
            ErrorReporter.ReportEventNow("Exception", "Possible exception in D3D9.DLL - disabling programmable pipeline",
                                         0);
        }
        // Done before LogException, whose message box would otherwise hold up the writing.
        if (StartupSeams.pfnWriteSessionCache) StartupSeams.pfnWriteSessionCache();
        LogException(e, "FsMain");
        return -1;
    } catch (...) {
        LogUnknownException("FsMain");
        return -1;
    }
    return result;
}
