// zentro-box: draws one modal message box for the client.
//
//   zentro-box error|warning|information <title> <text>
//
// Exits 0 once the user has closed the box, 1 when no box could be shown or
// it was closed by SIGTERM to the program's process group.
#include <SDL.h>

#include <csignal>
#include <cstring>
#include <pthread.h>

namespace {

// SDL draws the box in a process it forks: that one ends on the client's
// SIGTERM, while this one stays to reap it and then ends, so nothing is
// left behind for others to reap.
void DefaultEndSignal() { std::signal(SIGTERM, SIG_DFL); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    pthread_atfork(nullptr, nullptr, &DefaultEndSignal);
    std::signal(SIGTERM, SIG_IGN);
    const Uint32 flags = std::strcmp(argv[1], "error") == 0     ? SDL_MESSAGEBOX_ERROR
                         : std::strcmp(argv[1], "warning") == 0 ? SDL_MESSAGEBOX_WARNING
                                                                : SDL_MESSAGEBOX_INFORMATION;
    return SDL_ShowSimpleMessageBox(flags, argv[2], argv[3], nullptr) == 0 ? 0 : 1;
}
