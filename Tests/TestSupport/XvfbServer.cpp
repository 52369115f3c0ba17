/*
 * Runs a private X server for tests and offers helpers that watch processes. The constructor forks
 * Xvfb, lets it choose a free display and reads the number back through a pipe; the destructor
 * ends and reaps it. UseDisplayForSdl hands that display to SDL through the environment, so it
 * belongs before SDL's video start.
 */
#include "TestSupport/XvfbServer.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

XvfbServer::XvfbServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // pipe sets no close-on-exec flag, so the descriptor is still open under this number in
        // Xvfb.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                 (char*)nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return;
    }
    m_Pid = pid;
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The parent has closed its write end, so if Xvfb exits early the read meets end of file and
    // the loop ends. The 10 s limit applies to each byte; "7" and a newline give ":7".
    while (::poll(&p, 1, 10000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) m_strDisplay = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    // Waits again if a signal interrupts, so that no zombie is left.
    while (::waitpid(m_Pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool ProcessGroupEnds(pid_t group, int timeoutMs) {
    // An orphan of the group may stay a zombie a moment until it is reaped.
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        // Signal 0 delivers nothing and only tests that the group exists. With a timeout of 20 it
        // is tested four times, at 5 ms steps.
        if (::kill(-group, 0) != 0) return true;
        ::usleep(5000);
    }
    return false;
}

// The kernel cuts names to 15 characters, so a longer name finds nothing.
std::vector<pid_t> ChildProcesses(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = (pid_t)std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        // The process may have ended since its entry was read.
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ..."; the name may hold blanks.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        // Taking the last ')' keeps a name that itself holds one whole.
        const std::string comm = line.substr(open + 1, close - open - 1);
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (ppid == parent && comm == name && state != 'Z') found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

void UseDisplayForSdl(const XvfbServer& server) {
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace TestSupport
