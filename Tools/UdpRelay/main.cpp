// zentro-udprelay: see UdpRelay.h.
#include "UdpRelay.h"

#include <csignal>

namespace {
// Only sets a flag; the loop does the work, as little else is allowed in a signal handler.
void OnSignal(int) { UdpRelay::RequestStop(); }
void OnDropSignal(int) { UdpRelay::RequestDrop(); }
} // namespace

int main(int argc, char** argv) {
    // Looked for before parsing, since ParseOptions would reject --help as an option without a
    // value.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--help") continue;
        std::fputs(UdpRelay::Usage(), stdout);
        return 0;
    }
    UdpRelay::SOptions options;
    std::string error;
    if (!UdpRelay::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zentro-udprelay: %s\n%s", error.c_str(), UdpRelay::Usage());
        return 2;
    }
    // Zeroed, so no flags are set; a signal interrupts poll and the loop reacts at once.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction drop {};
    drop.sa_handler = OnDropSignal;
    sigaction(SIGUSR1, &drop, nullptr);
    return UdpRelay::Run(options, stdout);
}
