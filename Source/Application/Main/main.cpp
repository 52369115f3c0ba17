// zentro: the client.
//
//   zentro [--headless] [arguments...]
//
// --headless runs without a display: no window, input, graphics or sound
// device reaches the system (null backends), for tests and unattended runs.
// The other arguments are the command line the client keeps. SIGTERM, SIGINT
// and SIGHUP end the client in order, as closing its window does (a message
// box being shown closes first).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Advertising/AdvertisingInstall.h"
#include "Application/Debug/DebugDrawBackend.h"
#include "Application/Startup/Application.h"
#include "Application/Startup/Startup.h"
#include "FrontEnd/Install/InstallFrontEnd.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Network/Network.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"

namespace {

constexpr const char* c_szHeadless = "--headless";

void OnEndSignal(int) {
    Platform::CloseMessageBoxes();
    RequestClientClose();
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], c_szHeadless) == 0) {
            headless = true;
            continue;
        }
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }

    static Platform::NullWindowBackend s_NullWindow;
    static Platform::NullInputBackend s_NullInput;
    if (headless) {
        Platform::SetWindowBackend(&s_NullWindow);
        Platform::SetInputBackend(&s_NullInput);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        // Nothing reads the draws of a headless client, which may run for hours.
        Platform::Graphics::NullSettings().bKeepRecords = false;
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
    }

    // The end signals are ours: SDL would turn them into a quit event, which
    // the client's window (whose close box is off) does not act on.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);

    StartupSeams.pfnNetworkInitialize = [] {
        InstallNetwork();
        LogIn.ReadCommandLine(Application.GetCommandLine());
        return Network::Initialize();
    };
    StartupSeams.pfnNetworkUpdate = &Network::Update;
    StartupSeams.pfnNetworkShutdown = &Network::Shutdown;
    InstallDebugTextSeams();
    InstallAdvertising();
    InstallFrontEnd();

    return WinMain(nullptr, nullptr, commandLine.c_str(), 1);
}
