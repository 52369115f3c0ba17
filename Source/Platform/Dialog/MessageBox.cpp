#include "Platform/Dialog/MessageBox.h"
#include "Platform/Text/Utf.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {
const std::thread::id g_MainThread = std::this_thread::get_id();
std::atomic<bool> g_bDisplayAvailable{false};
std::atomic<bool> g_bClosing{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::mutex g_ObserverLock;
std::function<void(const MessageBoxRecord&)> g_Observer;
std::function<MessageBoxAnswer(const MessageBoxRecord&)> g_TestAnswer;
std::mutex g_ProgramLock;
std::string g_strProgram;

constexpr long c_lPollNanoseconds = 10 * 1000 * 1000;
constexpr int c_iCloseWaitPolls = 30;

std::string BoxProgram() {
    std::lock_guard<std::mutex> lock(g_ProgramLock);
    if (!g_strProgram.empty()) return g_strProgram;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, (size_t)n);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + "zentro-box";
}

const char* IconName(MessageBoxIcon icon) {
    return icon == MessageBoxIcon::Error ? "error" : icon == MessageBoxIcon::Warning ? "warning" : "information";
}

constexpr int c_iExitClosed = 0;
constexpr int c_iExitCancel = 3;

// Runs the box program and waits for the user to close its box, or for the
// client's end, which closes it. The program's exit code when the user closed
// it (0, or 3 for Cancel), -1 otherwise.
int ShowInBoxProgram(const std::string& title, const std::string& text, MessageBoxIcon icon, bool retryCancel) {
    const std::string program = BoxProgram();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) return -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return -1;
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    const char* argv[] = {program.c_str(), IconName(icon), title.c_str(), text.c_str(),
                          retryCancel ? "retrycancel" : nullptr, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, &attributes, (char* const*)argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return -1;

    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return -1;
        if (g_bClosing.load()) {
            // The box program's group: the program ends once what draws the
            // box has; whatever does not end in time is killed.
            ::kill(-pid, SIGTERM);
            for (int waited = 0; waited < c_iCloseWaitPolls; ++waited) {
                if (::waitpid(pid, &status, WNOHANG) == pid) return -1;
                const timespec pause{0, c_lPollNanoseconds};
                ::nanosleep(&pause, nullptr);
            }
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        const timespec pause{0, c_lPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    if (!WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == c_iExitClosed || (retryCancel && code == c_iExitCancel) ? code : -1;
}

void Observe(const MessageBoxRecord& record) {
    std::lock_guard<std::mutex> lock(g_ObserverLock);
    if (g_Observer) g_Observer(record);
}

} // namespace

void SetDisplayAvailable(bool available) { g_bDisplayAvailable = available; }
bool IsDisplayAvailable() { return g_bDisplayAvailable; }
bool IsMainThread() { return std::this_thread::get_id() == g_MainThread; }
void CloseMessageBoxes() { g_bClosing.store(true); }
void ReopenMessageBoxesForTest() { g_bClosing.store(false); }

void SetMessageBoxProgram(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_ProgramLock);
    g_strProgram = path;
}

void SetMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer) {
    std::lock_guard<std::mutex> lock(g_ObserverLock);
    g_Observer = std::move(observer);
}

void SetMessageBoxAnswerForTest(std::function<MessageBoxAnswer(const MessageBoxRecord&)> answer) {
    std::lock_guard<std::mutex> lock(g_ObserverLock);
    g_TestAnswer = std::move(answer);
}

void ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon) {
    bool shown = false;
    if (g_bDisplayAvailable && IsMainThread() && !g_bClosing.load())
        shown = ShowInBoxProgram(title, text, icon, false) == c_iExitClosed;
    if (!shown) std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    Observe(MessageBoxRecord{title, text, icon, shown});
}

MessageBoxAnswer AskMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon,
                               MessageBoxButtons buttons) {
    const bool retryCancel = buttons == MessageBoxButtons::RetryCancel;
    MessageBoxRecord record{Utf16ToUtf8(title), Utf16ToUtf8(text), icon, false, retryCancel};
    std::function<MessageBoxAnswer(const MessageBoxRecord&)> testAnswer;
    {
        std::lock_guard<std::mutex> lock(g_ObserverLock);
        testAnswer = g_TestAnswer;
    }
    MessageBoxAnswer answer = retryCancel ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok;
    if (testAnswer) {
        answer = testAnswer(record);
    } else {
        int code = -1;
        if (g_bDisplayAvailable && IsMainThread() && !g_bClosing.load())
            code = ShowInBoxProgram(record.strTitle, record.strText, icon, retryCancel);
        record.bShown = code >= 0;
        if (retryCancel && code == c_iExitClosed) answer = MessageBoxAnswer::Retry;
        if (!record.bShown) std::fprintf(stderr, "[%s] %s\n", record.strTitle.c_str(), record.strText.c_str());
    }
    Observe(record);
    return answer;
}

void ShowMessageBox(const std::u16string& title, const std::u16string& text, MessageBoxIcon icon) {
    ShowMessageBox(Utf16ToUtf8(title), Utf16ToUtf8(text), icon);
}

void DebuggerOutput(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

} // namespace Platform
