// Runs the crash-test program as a child process and checks what it made of
// its faults: the code, the address, and "ExceptionLog.txt".
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The path is put together from the build directory, which the build passes in as a string macro.
std::string CrashTestProgram() { return std::string(ZENTRO_BINARY_DIR) + "/Tools/CrashTest/zentro-crashtest"; }

// What a child left behind. The status is the raw value from waitpid and must be read with the W
// macros.
struct SChildResult {
    int iStatus = 0;
    std::string strOut;
    std::vector<int> aiTracedSignals; // signal stops a tracer saw (traced runs)
};

// Sanitizer runtimes catch a fault themselves when nobody else does; the
// cases that expect the operating system's behaviour turn that off.
void PlainFaultsInChild() {
    // The new options go after any that are already set, so that they win when the same option
    // appears twice.
    std::string options = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:detect_leaks=0";
    if (const char* old = std::getenv("ASAN_OPTIONS")) options = std::string(old) + ":" + options;
    // Has to happen before the exec, because the runtime reads its options when the new program
    // starts.
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

// Starts the program in the given mode and collects its standard output and status. With tracing
// on, this process also acts as its debugger. If the pipe cannot be made, the result is empty.
SChildResult RunChild(const std::string& mode, bool traced = false, bool plainFaults = false) {
    SChildResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Standard error is discarded, so the child's messages do not mix with the test output.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        if (plainFaults) PlainFaultsInChild();
        // Makes the parent the tracer. The exec that follows then stops the child with SIGTRAP.
        if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const std::string program = CrashTestProgram();
        execl(program.c_str(), program.c_str(), mode.c_str(), (char*)nullptr);
        // Reached only if the exec failed. Using _exit avoids running the exit handlers and
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the output.
    close(out[1]);
    if (traced) {
        // A minimal debugger: note every signal stop and pass the signal on.
        for (;;) {
            int status = 0;
            if (waitpid(pid, &status, 0) != pid) break;
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                result.iStatus = status;
                break;
            }
            // Zero lets the child continue without a signal.
            int deliver = 0;
            if (WIFSTOPPED(status)) {
                const int signal = WSTOPSIG(status);
                // The SIGTRAP from the exec belongs to tracing and is swallowed, since delivering
                // it would kill the child. Other signals are noted and passed on, so a SIGSEGV
                // still has its normal effect.
                if (signal != SIGTRAP) {
                    result.aiTracedSignals.push_back(signal);
                    deliver = signal;
                }
            }
            ptrace(PTRACE_CONT, pid, nullptr, (void*)(intptr_t)deliver);
        }
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) result.strOut.append(buffer, (size_t)n);
    close(out[0]);
    // A traced child was already reaped in the loop above. Otherwise the wait comes after reading,
    // so a child with much output cannot block on a full pipe.
    if (!traced) waitpid(pid, &result.iStatus, 0);
    return result;
}

struct SCaught {
    bool bFound = false;
    uint32_t uiCode = 0;
    uint64_t uiAddress = 0;
    uint64_t uiFunction = 0;
    std::string strWhere;
};

// Picks the report line out of the output. Unless all four values can be read, the result stays
// marked as not found.
SCaught ParseCaught(const std::string& out) {
    SCaught c;
    const size_t at = out.find("caught code=");
    if (at == std::string::npos) return c;
    unsigned code = 0;
    // Plain types that match the scan formats; uint64_t may be a different type from unsigned long
    // long.
    unsigned long long address = 0, function = 0;
    char where[64] = {};
    if (std::sscanf(out.c_str() + at, "caught code=%X address=0x%llx function=0x%llx where=%63s", &code, &address,
                    &function, where) != 4)
        return c;
    c.bFound = true;
    c.uiCode = code;
    c.uiAddress = address;
    c.uiFunction = function;
    c.strWhere = where;
    return c;
}

struct SCrashCase {
    const char* szMode;
    uint32_t uiCode;
    const char* szWhere;
    const char* szFunction; // the first frame of the logged stack
};

class CrashChild : public ::testing::TestWithParam<SCrashCase> {};

} // namespace

// The child must survive its fault, report it and exit with 0. The report is then compared with
// the log it wrote.
TEST_P(CrashChild, FaultBecomesCExceptionAndIsLoggedWithItsCallStack) {
    TestSupport::ScratchDir dir;
    // Text already in the log must still be there afterwards, which proves that the entry is
    // appended.
    TestSupport::WriteFileBytes(dir / "ExceptionLog.txt", "earlier run\n");
    const SCrashCase& c = GetParam();
    const SChildResult child = RunChild(c.szMode);
    ASSERT_TRUE(WIFEXITED(child.iStatus)) << "child died of signal " << WTERMSIG(child.iStatus);
    EXPECT_EQ(WEXITSTATUS(child.iStatus), 0) << child.strOut;
    const SCaught caught = ParseCaught(child.strOut);
    ASSERT_TRUE(caught.bFound) << child.strOut;
    EXPECT_EQ(caught.uiCode, c.uiCode);
    EXPECT_EQ(caught.strWhere, c.szWhere);
    EXPECT_GE(caught.uiAddress, caught.uiFunction);
    // Allows for the few instructions before the fault: a function at 0x1000 accepts addresses
    // from 0x1000 to 0x103F.
    EXPECT_LT(caught.uiAddress, caught.uiFunction + 64) << "the address is the faulting instruction";

    const std::string log = TestSupport::ReadFileBytes(dir / "ExceptionLog.txt");
    char header[200];
    // The header pads the address to at least eight capital digits, while stack lines use sixteen
    // small ones: 0x00401136 here is 0x0000000000401136 there.
    std::snprintf(header, sizeof header, "earlier run\n\n\n[Version: -1] [Build: %s] %s Exception %X occurred at address 0x%08llX\n",
                  __DATE__, c.szWhere, c.uiCode, (unsigned long long)caught.uiAddress);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(log.rfind(header, 0), 0u) << log;
    const std::string stack = log.substr(std::strlen(header));
    const std::string firstFrame = stack.substr(0, stack.find('\n'));
    char address[32];
    std::snprintf(address, sizeof address, "0x%016llx ", (unsigned long long)caught.uiAddress);
    EXPECT_EQ(firstFrame.rfind(address, 0), 0u) << firstFrame;
    EXPECT_NE(firstFrame.find(std::string("(zentro-crashtest): ") + c.szFunction + " + 0x"), std::string::npos)
        << firstFrame;
}

// The worker case has the same code and function as the first one but a different place, so it
// shows that the guard around the job caught the fault.
INSTANTIATE_TEST_SUITE_P(
    Modes, CrashChild,
    ::testing::Values(SCrashCase{"main-null", 0xC0000005u, "FsMain", "CrashTest_NullDereference()"},
                      SCrashCase{"worker-null", 0xC0000005u, "CFaultingJob", "CrashTest_NullDereference()"},
                      SCrashCase{"main-divide", 0xC0000094u, "FsMain", "CrashTest_DivideByZero()"}),
    [](const ::testing::TestParamInfo<SCrashCase>& info) {
        // Test names may not contain hyphens, so main-null becomes mainnull.
        std::string name = info.param.szMode;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// A handler could not run on the exhausted stack. The function is looked for anywhere in the log,
// not just in the first frame.
TEST(CrashChildStack, AStackOverflowIsCaughtOnTheAlternateStack) {
    TestSupport::ScratchDir dir;
    const SChildResult child = RunChild("stack-overflow");
    ASSERT_TRUE(WIFEXITED(child.iStatus)) << "child died of signal " << WTERMSIG(child.iStatus);
    const SCaught caught = ParseCaught(child.strOut);
    ASSERT_TRUE(caught.bFound) << child.strOut;
    EXPECT_EQ(caught.uiCode, 0xC00000FDu);
    EXPECT_NE(TestSupport::ReadFileBytes(dir / "ExceptionLog.txt").find("CrashTest_Recurse(int)"), std::string::npos);
}

TEST(CrashChildStack, AFaultOutsideAnyGuardKeepsTheOperatingSystemsBehaviour) {
    TestSupport::ScratchDir dir;
    // Sanitizer handling is turned off here, so that the child really dies of the signal.
    const SChildResult child = RunChild("unguarded", false, true);
    ASSERT_TRUE(WIFSIGNALED(child.iStatus)) << child.strOut;
    EXPECT_EQ(WTERMSIG(child.iStatus), SIGSEGV);
    EXPECT_TRUE(TestSupport::ReadFileBytes(dir / "ExceptionLog.txt").empty());
}

// Runs the same mode twice. Without a tracer the fault is translated and caught; with one, it
// reaches the tracer first and then ends the child.
TEST(CrashChildDebugger, UnderADebuggerNoTranslatorIsInstalledAndTheDebuggerSeesTheFault) {
    TestSupport::ScratchDir dir;
    const SChildResult plain = RunChild("debugger-check");
    EXPECT_NE(plain.strOut.find("debugger=0 translator=1"), std::string::npos) << plain.strOut;
    EXPECT_TRUE(ParseCaught(plain.strOut).bFound);

    const SChildResult traced = RunChild("debugger-check", true, true);
    EXPECT_NE(traced.strOut.find("debugger=1 translator=0"), std::string::npos) << traced.strOut;
    EXPECT_FALSE(ParseCaught(traced.strOut).bFound);
    // Must hold before the first element is read, as that is undefined for an empty list.
    ASSERT_FALSE(traced.aiTracedSignals.empty());
    EXPECT_EQ(traced.aiTracedSignals.front(), SIGSEGV) << "the raw fault stops in the debugger";
    ASSERT_TRUE(WIFSIGNALED(traced.iStatus));
    EXPECT_EQ(WTERMSIG(traced.iStatus), SIGSEGV);
}
