#pragma once
// The client's process from its entry point to its exit: services, settings,
// the one-instance lock, the patch check, the application-data folders, the
// online objects, the engine and devices, the front end, and the shut-down in
// reverse. Everything here runs on the main thread.
//
// Subsystems that come later are reached through StartupSeams; an empty entry
// does what the client needs until they exist (the firewall test and the
// network and ad start-ups succeed; without a front end the client goes
// straight to its shut-down).
#include <cstdint>

class CException;

struct SStartupSeams {
    // Online services: the master-server client handed to the online-service
    // objects and the persistent master-server listeners registered.
    void (*pfnWireOnlineServices)() = nullptr;
    // Match networking: the firewall test against the master and chat
    // servers, and the network side's start and end.
    bool (*pfnRunFirewallTest)() = nullptr;
    bool (*pfnNetworkInitialize)() = nullptr;
    void (*pfnNetworkShutdown)() = nullptr;
    // Once per front-end frame.
    void (*pfnNetworkUpdate)() = nullptr;
    // Advertising.
    bool (*pfnAdManagerInitialize)() = nullptr;
    void (*pfnAdManagerShutdown)() = nullptr;
    // GUI: the widgets' two shared effect Types, released first in the
    // engine's shut-down.
    void (*pfnReleaseWidgetEffects)() = nullptr;
    // Front end: UserInterface::Run, returning when the front end quits.
    void (*pfnRunFrontEnd)() = nullptr;
    // Online services: the cached session record, written when an exception
    // reaches the entry point.
    void (*pfnWriteSessionCache)() = nullptr;
    // Off: the update check and the firewall test are left out (the
    // front-end harness, which runs without the servers).
    bool bRunStartupChecks = true;
    // Debug drawing (CDebugDraw::SetEnabled): its one switch.
    void (*pfnSetDebugDrawEnabled)(bool enabled) = nullptr;
};

extern SStartupSeams StartupSeams;

// The entry point: logger, fault translation, then FsMain. The result of
// FsMain, or -1 after an exception.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);
int32_t FsMain(const char* commandLine, void* instance, int showCommand);

// True when the asset tree ("%s/Version.txt" of AssetDir) is this build's.
constexpr uint32_t Startup_c_uiAssetDataVersion = 0x151211;
bool CheckAssetDataVersion();

void ShutdownServices();
void ShutdownEngine();

// The main thread's exception log: "ExceptionLog.txt", an "Exception" report
// and a box.
void LogException(const CException& exception, const char* where);
void LogUnknownException(const char* where);

// Asks the client to end in order, as closing its window would (the front end
// ends, the shut-down runs, the settings are written). Safe from a signal
// handler.
void RequestClientClose();
bool IsClientCloseRequested();

// Every step of the start-up and shut-down is one line on the process log
// and the debugger output: "[Startup] <step>", "[Shutdown] <step>".
void LogStartupStep(const char* phase, const char* step);

// The hooks of the services that start-up connects (reporting services,
// event reporter, game assertions, the patcher's dialog, the system object's
// device hooks). FsMain does it first; tests may call it themselves.
void WireStartupServices();

// The debug drawing takes its switch from "Game.set" as read; then the
// start-up switches replay integrity, the test pitch and the debug drawing
// off, whatever the file said (the next write of "Game.set" keeps that).
void ApplyDebugDrawSwitch();
void SwitchOffDebugSettings();

// The game mode the start-up sets when the user interface is off.
constexpr int32_t Startup_c_iGameModeUserInterfaceOff = 1;
