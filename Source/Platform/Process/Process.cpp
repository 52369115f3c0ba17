#include "Platform/Process/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

void WriteError(int fd, int error) {
    while (::write(fd, &error, sizeof error) < 0 && errno == EINTR) {}
}

} // namespace

SStartProgramResult StartProgramFromFile(int fd, const std::vector<std::string>& argv) {
    SStartProgramResult result;
    if (fd < 0) {
        result.iError = EBADF;
        return result;
    }
    // Everything the children need is made before fork: after it only
    // async-signal-safe calls are allowed (other threads may hold locks).
    std::vector<char*> args;
    static char s_szEmpty[] = "";
    if (argv.empty()) args.push_back(s_szEmpty);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The exec's outcome comes back over a close-on-exec pipe: end of file
    // means the program runs, an int is the errno of the failure.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        result.iError = errno;
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        result.iError = errno;
        ::close(report[0]);
        ::close(report[1]);
        return result;
    }
    if (child == 0) {
        // A middle process that ends at once, so the program is adopted by
        // init and nobody has to wait for it.
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            WriteError(report[1], errno);
            ::_exit(1);
        }
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // A script's interpreter opens the file again through its
        // descriptor, which must outlive the exec (here only, in the child).
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
        ::fexecve(fd, args.data(), environ);
        WriteError(report[1], errno);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == (ssize_t)sizeof error) {
        result.iError = error;
        return result;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.iError = ECHILD;
        return result;
    }
    result.bStarted = true;
    return result;
}

} // namespace Platform
