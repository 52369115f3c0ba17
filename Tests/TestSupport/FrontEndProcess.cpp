/*
 * Runs a program as a child process and reads back what it printed. Start spawns it with both
 * output streams going to files in the given folder, Wait polls for its exit, and the destructor
 * kills a run still going. The queries cache nothing: each call reads its file again, so one made
 * during a run sees what has been written so far. A positive m_Pid means a child that has not been
 * reaped.
 */
#include "TestSupport/FrontEndProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace TestSupport {

namespace {
std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
// "F rest": the rest, or nothing when the line is not led by a frame.
bool SplitFrame(const std::string& line, int32_t& frame, std::string& rest) {
    // "12 Goal" gives frame 12 and rest "Goal"; "12" and " 12 Goal" are refused, with both outputs
    // left untouched.
    size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    if (i == 0 || i >= line.size() || line[i] != ' ') return false;
    frame = std::stoi(line.substr(0, i));
    rest = line.substr(i + 1);
    return true;
}
} // namespace

CFrontEndProcess::~CFrontEndProcess() {
    if (m_Pid > 0) {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
}

bool CFrontEndProcess::Start(const fs::path& program, const fs::path& dir, const std::vector<std::string>& arguments,
                             const std::string& script) {
    if (m_Pid > 0) return false;
    m_Dir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (!script.empty()) {
        std::ofstream(dir / "script.txt") << script;
        argv.push_back("--script");
        argv.push_back((dir / "script.txt").string());
    }
    // posix_spawn wants a null-ended array of mutable pointers. They point into argv's strings, so
    // argv must not change from here on.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int failed = ::posix_spawn(&m_Pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The pid is unspecified after a failed spawn, and Wait and the destructor act on any positive
    // value.
    if (failed) m_Pid = -1;
    return !failed;
}

int CFrontEndProcess::Wait(int32_t seconds) {
    if (m_Pid <= 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child runs, which leaves room for the deadline check and a
        // 20 ms sleep between polls.
        const pid_t done = ::waitpid(m_Pid, &status, WNOHANG);
        if (done == m_Pid) break;
        if (done < 0) {
            m_Pid = -1;
            return -1;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
            // Once reaped, the number may be given to another process, so it is dropped to keep
            // the destructor from signalling it.
            m_Pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> CFrontEndProcess::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(m_Dir / "out.txt"));
    int32_t frame = 0;
    std::string rest;
    for (std::string l; std::getline(in, l);)
        if (SplitFrame(l, frame, rest)) lines.push_back(l);
    return lines;
}

std::string CFrontEndProcess::Printed() const {
    std::string out;
    for (const std::string& l : Lines()) out += l + "\n";
    return out;
}

std::string CFrontEndProcess::Errors() const { return ReadText(m_Dir / "err.txt"); }

bool CFrontEndProcess::Has(const std::string& line) const {
    for (const std::string& l : Lines())
        if (l == line) return true;
    return false;
}

int32_t CFrontEndProcess::FrameOf(const std::string& text) const {
    int32_t frame = 0;
    std::string rest;
    for (const std::string& l : Lines())
        if (SplitFrame(l, frame, rest) && rest.rfind(text, 0) == 0) return frame;
    return -1;
}

int32_t CFrontEndProcess::Count(const std::string& text) const {
    int32_t frame = 0, n = 0;
    std::string rest;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // its result adds 0 or 1.
    for (const std::string& l : Lines()) n += SplitFrame(l, frame, rest) && rest.rfind(text, 0) == 0;
    return n;
}

} // namespace TestSupport
