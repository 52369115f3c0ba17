#include "Platform/Shell/Shell.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

std::mutex s_OpenerLock;
std::string s_strOpener;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int32_t ExitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

void SetURLOpener(const std::string& program) {
    std::lock_guard<std::mutex> lock(s_OpenerLock);
    s_strOpener = program;
}

std::string GetURLOpener() {
    {
        std::lock_guard<std::mutex> lock(s_OpenerLock);
        if (!s_strOpener.empty()) return s_strOpener;
    }
    const char* env = std::getenv(Shell_c_szOpenerVariable);
    if (env && env[0]) return env;
    return Shell_c_szDefaultOpener;
}

bool IsOpenableURL(std::string_view url) {
    size_t hostStart;
    if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (char c : url) {
        unsigned char u = (unsigned char)c;
        if (u <= 0x20 || u >= 0x7F) return false;
        if (std::strchr("\"'`$;|<>\\{}^", c)) return false;
    }
    return true;
}

SOpenURLResult OpenURL(const std::string& url, uint32_t waitMs) {
    SOpenURLResult result;
    if (!IsOpenableURL(url)) {
        result.iError = EINVAL;
        return result;
    }
    std::string program = GetURLOpener();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The browser must not inherit our blocked signals or ignored SIGPIPE.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        result.iError = error;
        return result;
    }
    result.bStarted = true;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.bFinished = true;
            result.iExitStatus = ExitStatusOf(status);
            return result;
        }
        if (done < 0 && errno != EINTR) return result; // reaped elsewhere
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Some openers stay until the browser closes; leave no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return result;
}

} // namespace Platform
