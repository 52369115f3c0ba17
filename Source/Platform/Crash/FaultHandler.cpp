/*
 * Arming a thread installs the process-wide handlers on first use, then gives that thread its own
 * alternate stack and marks it ready. RunFaultGuarded pushes a guard onto the thread's list, and
 * OnFault either fills the thread's record and jumps to the top guard or hands the signal to
 * PassOn. The guard list, flags and record are per thread, so the handler and the code it
 * interrupts share them without a lock. The unwinder table and the previous handlers are
 * process-wide and filled during the one-time installation. A guard on a thread that has not armed
 * translates nothing.
 */
#include "Platform/Crash/FaultHandler.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace Platform {

namespace {

// libunwind is opened privately: linked normally, its own _Unwind_* entries
// would take over C++ exception unwinding from the compiler's runtime.
using InitLocal2Fn = int (*)(unw_cursor_t*, unw_context_t*, int);
using InitLocalFn = int (*)(unw_cursor_t*, unw_context_t*);
using StepFn = int (*)(unw_cursor_t*);
using GetRegFn = int (*)(unw_cursor_t*, unw_regnum_t, unw_word_t*);
using GetContextFn = int (*)(unw_context_t*);
using SetCachingFn = int (*)(unw_addr_space_t, unw_caching_policy_t);

// Two steps, so the argument is macro-expanded before it is quoted: libunwind's header maps
// unw_step to a prefixed symbol such as _ULx86_64_step, and dlsym needs that name.
#define ZENTRO_STR2(x) #x
#define ZENTRO_STR(x) ZENTRO_STR2(x)

// Either fully filled or all null, so callers test a single pointer before using the rest.
struct SUnwinder {
    InitLocal2Fn initLocal2 = nullptr;
    InitLocalFn initLocal = nullptr;
    StepFn step = nullptr;
    GetRegFn getReg = nullptr;
    GetContextFn getContext = nullptr;
};

SUnwinder g_Unwinder;
struct sigaction g_aPrevious[NSIG];
bool g_bHandlersInstalled = false;
std::once_flag g_InstallOnce;

constexpr int Fault_c_aiSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Large enough for libunwind's walk, also in sanitizer builds.
constexpr size_t Fault_c_uiAltStackSize = 256 * 1024;
// A fault this close below a thread's stack is taken for a stack overflow.
constexpr uintptr_t Fault_c_uiStackGuardReach = 64 * 1024;

// Every failure leaves g_Unwinder empty; faults are still translated then, with the faulting
// instruction as the only frame. On success the library stays open, because the stored pointers
// lead into it.
void LoadUnwinder() {
    void* lib = dlopen("libunwind.so.8", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    SUnwinder u;
    u.initLocal2 = (InitLocal2Fn)dlsym(lib, ZENTRO_STR(unw_init_local2));
    u.initLocal = (InitLocalFn)dlsym(lib, ZENTRO_STR(unw_init_local));
    u.step = (StepFn)dlsym(lib, ZENTRO_STR(unw_step));
    u.getReg = (GetRegFn)dlsym(lib, ZENTRO_STR(unw_get_reg));
    u.getContext = (GetContextFn)dlsym(lib, ZENTRO_STR(unw_tdep_getcontext));
    auto setCaching = (SetCachingFn)dlsym(lib, ZENTRO_STR(unw_set_caching_policy));
    auto* space = (unw_addr_space_t*)dlsym(lib, ZENTRO_STR(unw_local_addr_space));
    if (!u.initLocal2 || !u.initLocal || !u.step || !u.getReg || !u.getContext) return;
    // No cache: the cached modes take a lock or allocate thread data, neither
    // of which may happen inside the handler.
    if (setCaching && space) setCaching(*space, UNW_CACHE_NONE);
    g_Unwinder = u;
}

// Lives in the stack frame of its RunFaultGuarded call, so it must be unlinked before that frame
// goes away.
struct SGuard {
    sigjmp_buf jump;
    SGuard* pOuter;
};

// Everything the handler touches lives here: constant-initialised, in the
// thread's static TLS block, so reaching it never allocates.
struct SThreadFaultState {
    bool bArmed = false;
    bool bCapturing = false;
    SGuard* pGuard = nullptr;
    uintptr_t uiStackLow = 0;
    SFaultInfo record;
};

constinit thread_local SThreadFaultState t_State __attribute__((tls_model("initial-exec")));

// The thread's alternate stack, put back as it was when the thread ends.
struct SAltStack {
    void* pMemory = nullptr;
    stack_t previous{};
    ~SAltStack() {
        if (!pMemory) return;
        // Disarm first and unmap last: the kernel must stop using this memory as the signal stack
        // before it disappears.
        t_State.bArmed = false;
        sigaltstack(&previous, nullptr);
        munmap(pMemory, Fault_c_uiAltStackSize);
    }
};

thread_local SAltStack t_AltStack;

void CaptureStack(ucontext_t* context, SFaultInfo& record) {
    if (!g_Unwinder.initLocal2) return;
    unw_cursor_t cursor;
    // The signal-frame flag tells libunwind that the first address is the faulting instruction
    // itself, not a return address. The cast relies on libunwind's context being the system's
    // ucontext_t on this platform.
    if (g_Unwinder.initLocal2(&cursor, reinterpret_cast<unw_context_t*>(context), UNW_INIT_SIGNAL_FRAME) < 0) return;
    int count = 0;
    do {
        unw_word_t ip = 0;
        if (g_Unwinder.getReg(&cursor, UNW_REG_IP, &ip) < 0 || ip == 0) break;
        record.auiFrames[count] = ip;
        // The count rises only after its frame is stored, so if the next step faults, the record
        // holds just complete entries. The first pass rewrites frame 0, which OnFault had already
        // set.
        record.iFrameCount = ++count;
    } while (count < Fault_c_iMaxFrames && g_Unwinder.step(&cursor) > 0);
}

[[noreturn]] void JumpToGuard(SThreadFaultState& state) {
    SGuard* guard = state.pGuard;
    // Unlinked before the jump, so a later fault goes to the next guard outward and not to one
    // already used.
    state.pGuard = guard->pOuter;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    siglongjmp(guard->jump, 1);
}

// Runs in the handler for signals that are not translated. An earlier handler set to ignore gets
// the default action as well.
void PassOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = g_aPrevious[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) {
            previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // The default action: a fault re-runs the instruction on return and dies
    // of it; a signal that was sent is sent again.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    // A sent signal has no instruction to re-run, so returning alone would lose it.
    if (info->si_code <= 0) raise(signal);
}

void OnFault(int signal, siginfo_t* info, void* context) {
    SThreadFaultState& state = t_State;
    // si_code > 0: raised by the kernel for this thread's own instruction.
    if (info->si_code <= 0 || !state.bArmed || !state.pGuard) {
        PassOn(signal, info, context);
        return;
    }
    // A fault while walking a broken stack: keep the frames found so far.
    if (state.bCapturing) {
        // Cleared here because the jump skips the line after CaptureStack that would do it; left
        // set, the next fault would return this old record.
        state.bCapturing = false;
        JumpToGuard(state);
    }
    auto* uc = static_cast<ucontext_t*>(context);
    SFaultInfo& record = state.record;
    const auto dataAddress = (uintptr_t)info->si_addr;
    // The window runs from 64 KiB below the stack's lowest address to the end of its first page.
    // With a low end of 0x100000 and 4 KiB pages, 0xF0000 through 0x100FFF count as overflow. An
    // unknown stack low, 0, turns the test off.
    const bool onStackGuard = signal == SIGSEGV && state.uiStackLow != 0 &&
                              dataAddress + Fault_c_uiStackGuardReach >= state.uiStackLow &&
                              dataAddress < state.uiStackLow + (uintptr_t)getpagesize();
    record.uiCode = FaultCodeForSignal(signal, info->si_code, onStackGuard);
    record.iSignal = signal;
    record.iSignalCode = info->si_code;
    record.uiAddress = (uint64_t)uc->uc_mcontext.gregs[REG_RIP];
    record.uiDataAddress = dataAddress;
    // A valid one-frame stack is in place before the walk, in case the walk fails or faults at
    // once.
    record.auiFrames[0] = record.uiAddress;
    record.iFrameCount = 1;
    state.bCapturing = true;
    CaptureStack(uc, record);
    state.bCapturing = false;
    JumpToGuard(state);
}

void InstallHandlers() {
    // Loaded before any handler is in place, so a translated fault never sees a half-filled table.
    LoadUnwinder();
    for (int signal : Fault_c_aiSignals) {
        struct sigaction action {};
        action.sa_sigaction = &OnFault;
        // Not deferred: a fault inside the stack walk must reach us again.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        // Saves the handler PassOn will call. Installing twice would store OnFault as its own
        // predecessor, hence the call_once in ArmFaultTranslation.
        if (sigaction(signal, &action, &g_aPrevious[signal]) != 0) return;
    }
    g_bHandlersInstalled = true;
}

// Answers 0 when the bounds cannot be read.
uintptr_t ThisThreadsStackLow() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* base = nullptr;
    size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    return rc == 0 ? (uintptr_t)base : 0;
}

// A first walk in ordinary context, so libunwind sets itself up outside the handler.
void PrimeUnwinder() {
    if (!g_Unwinder.initLocal) return;
    unw_context_t context;
    unw_cursor_t cursor;
    if (g_Unwinder.getContext(&context) < 0 || g_Unwinder.initLocal(&cursor, &context) < 0) return;
    for (int i = 0; i < 4 && g_Unwinder.step(&cursor) > 0; ++i) {
    }
}

} // namespace

// Also called inside the handler, so it must stay free of locks and allocation.
uint32_t FaultCodeForSignal(int signal, int signalCode, bool onStackGuard) {
    switch (signal) {
    case SIGSEGV: return onStackGuard ? Fault_c_uiStackOverflow : Fault_c_uiAccessViolation;
    case SIGBUS: return signalCode == BUS_ADRALN ? Fault_c_uiDatatypeMisalignment : Fault_c_uiInPageError;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTDIV: return Fault_c_uiIntDivideByZero;
        case FPE_INTOVF: return Fault_c_uiIntOverflow;
        case FPE_FLTDIV: return Fault_c_uiFltDivideByZero;
        case FPE_FLTOVF: return Fault_c_uiFltOverflow;
        case FPE_FLTUND: return Fault_c_uiFltUnderflow;
        case FPE_FLTRES: return Fault_c_uiFltInexactResult;
        case FPE_FLTSUB: return Fault_c_uiArrayBoundsExceeded;
        default: return Fault_c_uiFltInvalidOperation;
        }
    case SIGILL:
        return (signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG) ? Fault_c_uiPrivInstruction
                                                                      : Fault_c_uiIllegalInstruction;
    default: return 0;
    }
}

bool ArmFaultTranslation() {
    std::call_once(g_InstallOnce, InstallHandlers);
    if (!g_bHandlersInstalled) return false;
    SThreadFaultState& state = t_State;
    // Repeated calls on an armed thread cost nothing and keep its alternate stack.
    if (state.bArmed) return true;
    SAltStack& alt = t_AltStack;
    if (!alt.pMemory) {
        void* memory = mmap(nullptr, Fault_c_uiAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return false;
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = Fault_c_uiAltStackSize;
        if (sigaltstack(&stack, &alt.previous) != 0) {
            munmap(memory, Fault_c_uiAltStackSize);
            return false;
        }
        // Set only once the kernel has accepted the stack, so the destructor undoes nothing that
        // was not done.
        alt.pMemory = memory;
    }
    PrimeUnwinder();
    state.uiStackLow = ThisThreadsStackLow();
    // Armed last: a fault during the steps above is passed on instead of translated with
    // half-prepared state.
    state.bArmed = true;
    return true;
}

bool IsFaultTranslationArmed() { return t_State.bArmed; }

bool RunFaultGuarded(void (*body)(void*), void* context, SFaultInfo& info) {
    SThreadFaultState& state = t_State;
    SGuard guard;
    // Written before sigsetjmp and not changed after it, so the value is still reliable when the
    // jump comes back.
    guard.pOuter = state.pGuard;
    // The signal mask is not saved, and need not be: the handlers run with SA_NODEFER and an empty
    // mask, so they leave it unchanged.
    if (sigsetjmp(guard.jump, 0) != 0) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        state.pGuard = guard.pOuter;
        // Copied out because the thread has one record, which its next translated fault
        // overwrites. On a normal return info is untouched.
        info = state.record;
        return false;
    }
    state.pGuard = &guard;
    try {
        body(context);
    } catch (...) {
        // The exception leaves this frame, so the guard must come off the list before it travels
        // on.
        state.pGuard = guard.pOuter;
        throw;
    }
    state.pGuard = guard.pOuter;
    return true;
}

bool IsDebuggerPresent() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return false;
    char line[256];
    long tracer = 0;
    while (std::fgets(line, sizeof line, status)) {
        // The number after the label is the tracer's process id, 0 when there is none; strtol
        // skips the tab in between. If the file cannot be opened or has no such line, the answer
        // is false.
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            tracer = std::strtol(line + 10, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return tracer != 0;
}

} // namespace Platform
