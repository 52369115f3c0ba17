// zentro-box: draws one modal message box for the client.
//
//   zentro-box error|warning|information <title> <text> [retrycancel]
//
// Exits 0 once the user has closed the box (with Retry when it offers Retry
// and Cancel), 3 when he chose Cancel, 1 when no box could be shown or it was
// closed by SIGTERM to the program's process group.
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
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "retrycancel") == 0)) return 2;
    pthread_atfork(nullptr, nullptr, &DefaultEndSignal);
    std::signal(SIGTERM, SIG_IGN);
    const Uint32 flags = std::strcmp(argv[1], "error") == 0     ? SDL_MESSAGEBOX_ERROR
                         : std::strcmp(argv[1], "warning") == 0 ? SDL_MESSAGEBOX_WARNING
                                                                : SDL_MESSAGEBOX_INFORMATION;
    if (argc == 4) return SDL_ShowSimpleMessageBox(flags, argv[2], argv[3], nullptr) == 0 ? 0 : 1;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Retry"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "Cancel"},
    };
    const SDL_MessageBoxData box{flags, nullptr, argv[2], argv[3], 2, buttons, nullptr};
    int pressed = 3;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return 1;
    return pressed == 0 ? 0 : 3; // a box closed without a button is a Cancel
}
