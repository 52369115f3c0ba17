// The crash-test program: faults on purpose in the way it is told and handles
// the fault as the client's top-level handlers do. Run as a child process by
// the crash tests.
//
//   zentro-crashtest main-null | main-divide | worker-null | stack-overflow | unguarded | debugger-check
//
// For each caught fault it appends the header line and the call stack to
// "ExceptionLog.txt" in the current folder and prints one line to stdout:
//   caught code=<hex> address=0x<hex> function=0x<hex> where=<name>
// where function is the start of the function meant to fault. It exits 0 after
// a caught fault and 3 when the fault did not happen or was not translated.
#include "Application/Crash/Exception.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Crash/FaultHandler.h"
#include "Platform/Threads/Mcl.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#define CRASHTEST_FAULTING __attribute__((noinline, no_sanitize("undefined")))

int* volatile g_pNowhere = nullptr;
volatile int g_iZero = 0;
volatile int g_iSink = 0;

CRASHTEST_FAULTING void CrashTest_NullDereference() { g_iSink = *g_pNowhere; }

CRASHTEST_FAULTING void CrashTest_DivideByZero() { g_iSink = 1000 / g_iZero; }

CRASHTEST_FAULTING int CrashTest_Recurse(int depth) {
    volatile char pad[1024];
    pad[0] = (char)depth;
    if (g_iZero < 0) return 0; // never: keeps the compiler from calling it endless
    return CrashTest_Recurse(depth + 1) + pad[0];
}

CRASHTEST_FAULTING void CrashTest_StackOverflow() { g_iSink = CrashTest_Recurse(0); }

namespace {

// What the client's top-level handler writes: the header, then the stack.
void LogException(const CException& e, const char* where) {
    if (FILE* file = std::fopen("ExceptionLog.txt", "a+")) {
        std::fprintf(file, "\n\n[Version: %s] [Build: %s] %s Exception %X occurred at address 0x%08" PRIX64 "\n", "-1",
                     __DATE__, where, e.GetCode(), e.GetAddress());
        std::fclose(file);
    }
    e.LogCallStack("ExceptionLog.txt");
}

void PrintCaught(const CException& e, void (*function)(), const char* where) {
    std::printf("caught code=%X address=0x%" PRIx64 " function=0x%" PRIx64 " where=%s\n", e.GetCode(), e.GetAddress(),
                (uint64_t)(uintptr_t)function, where);
    std::fflush(stdout);
}

// Runs one faulting function on this thread the way the main entry does.
int FaultHere(void (*function)(), const char* where) {
    try {
        RunTranslated([&] { function(); });
    } catch (const CException& e) {
        LogException(e, where);
        PrintCaught(e, function, where);
        return 0;
    }
    std::printf("no fault\n");
    return 3;
}

class CFaultingJob : public CMclThreadHandler {
public:
    uint32_t ThreadHandlerProc() override {
        InstallExceptionTranslator();
        m_iResult = FaultHere(&CrashTest_NullDereference, "CFaultingJob");
        m_Done.Set();
        return 0;
    }
    Platform::CMclEvent m_Done{true, false};
    int m_iResult = 3;
};

int RunOnWorker() {
    CFsThreadPool& pool = CFsThreadPool::Instance();
    pool.Init();
    auto job = std::make_shared<CFaultingJob>();
    if (!pool.DispatchThread(job)) {
        std::printf("refused\n");
        return 3;
    }
    job->m_Done.Wait(Platform::Mcl_c_uiInfinite);
    pool.Shutdown();
    return job->m_iResult;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "worker-null") == 0) return RunOnWorker();

    // The main entry installs no translator under a debugger, so that the
    // debugger sees the raw fault.
    const bool debugger = Platform::IsDebuggerPresent();
    if (!debugger) InstallExceptionTranslator();

    if (std::strcmp(mode, "main-null") == 0) return FaultHere(&CrashTest_NullDereference, "FsMain");
    if (std::strcmp(mode, "main-divide") == 0) return FaultHere(&CrashTest_DivideByZero, "FsMain");
    if (std::strcmp(mode, "stack-overflow") == 0) return FaultHere(&CrashTest_StackOverflow, "FsMain");
    if (std::strcmp(mode, "unguarded") == 0) {
        // Translator installed but no guard: the operating system's behaviour.
        CrashTest_NullDereference();
        return 3;
    }
    if (std::strcmp(mode, "debugger-check") == 0) {
        std::printf("debugger=%d translator=%d\n", debugger ? 1 : 0, IsExceptionTranslatorInstalled() ? 1 : 0);
        std::fflush(stdout);
        return FaultHere(&CrashTest_NullDereference, "FsMain");
    }
    std::fprintf(stderr, "unknown mode '%s'\n", mode);
    return 2;
}
