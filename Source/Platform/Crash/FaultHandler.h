#pragma once
// Hardware faults (bad memory access, integer division by zero, illegal
// instructions, stack overflow) turned into an ordinary return path.
//
// How it works. A C++ exception cannot be thrown from a signal handler, so a
// thread that wants faults translated runs the code in question through
// RunFaultGuarded. The guard sets a jump point (sigsetjmp) and links itself
// into the thread's chain of guards. The process-wide handlers for SIGSEGV,
// SIGBUS, SIGFPE and SIGILL run on the thread's alternate stack (so a stack
// overflow can be handled too). On a fault raised by the kernel on a thread
// that armed translation and is inside a guard, the handler records the code,
// the faulting instruction's address and the call stack (libunwind, walking
// from the fault's own register context) into the thread's preallocated
// record, and jumps back to the innermost guard, which answers false with a
// copy of the record. The caller then throws from ordinary code. Nothing in
// the handler allocates, locks or touches files.
//
// What is lost: the frames between the guard and the fault are abandoned,
// their destructors do not run. Code under a guard that faults is treated as
// broken; the catching code reports and carries on or ends in order.
//
// Faults elsewhere (a thread that did not arm, code outside any guard, a
// signal sent by another process) keep the operating system's behaviour: the
// handler that was installed before ours is called, or the default action
// (core dump) is taken. SIGABRT is never translated: abort() is the program
// ending itself on purpose.
//
// Codes, as the reports have always carried them:
//   SIGSEGV                       0xC0000005 access violation
//   SIGSEGV on the stack guard    0xC00000FD stack overflow
//   SIGBUS  misaligned (ADRALN)   0x80000002 datatype misalignment
//   SIGBUS  other                 0xC0000006 in-page error
//   SIGFPE  FPE_INTDIV            0xC0000094 integer divide by zero
//   SIGFPE  FPE_INTOVF            0xC0000095 integer overflow
//   SIGFPE  FPE_FLTDIV            0xC000008E float divide by zero
//   SIGFPE  FPE_FLTOVF            0xC0000091 float overflow
//   SIGFPE  FPE_FLTUND            0xC0000093 float underflow
//   SIGFPE  FPE_FLTRES            0xC000008F float inexact result
//   SIGFPE  FPE_FLTSUB            0xC000008C array bounds exceeded
//   SIGFPE  FPE_FLTINV and other  0xC0000090 float invalid operation
//   SIGILL  ILL_PRVOPC/ILL_PRVREG 0xC0000096 privileged instruction
//   SIGILL  other                 0xC000001D illegal instruction
// (x86 raises the same trap for INT_MIN / -1 as for a division by zero, so
// that case also arrives as 0xC0000094.)
#include <cstdint>

namespace Platform {

constexpr uint32_t Fault_c_uiAccessViolation = 0xC0000005u;
constexpr uint32_t Fault_c_uiStackOverflow = 0xC00000FDu;
constexpr uint32_t Fault_c_uiDatatypeMisalignment = 0x80000002u;
constexpr uint32_t Fault_c_uiInPageError = 0xC0000006u;
constexpr uint32_t Fault_c_uiIntDivideByZero = 0xC0000094u;
constexpr uint32_t Fault_c_uiIntOverflow = 0xC0000095u;
constexpr uint32_t Fault_c_uiFltDivideByZero = 0xC000008Eu;
constexpr uint32_t Fault_c_uiFltOverflow = 0xC0000091u;
constexpr uint32_t Fault_c_uiFltUnderflow = 0xC0000093u;
constexpr uint32_t Fault_c_uiFltInexactResult = 0xC000008Fu;
constexpr uint32_t Fault_c_uiArrayBoundsExceeded = 0xC000008Cu;
constexpr uint32_t Fault_c_uiFltInvalidOperation = 0xC0000090u;
constexpr uint32_t Fault_c_uiPrivInstruction = 0xC0000096u;
constexpr uint32_t Fault_c_uiIllegalInstruction = 0xC000001Du;

constexpr int Fault_c_iMaxFrames = 64;

// One fault as the handler saw it.
struct SFaultInfo {
    uint32_t uiCode = 0;           // from the table above
    int32_t iSignal = 0;           // the signal and its si_code
    int32_t iSignalCode = 0;
    uint64_t uiAddress = 0;        // the faulting instruction
    uint64_t uiDataAddress = 0;    // the address the instruction touched (si_addr)
    int32_t iFrameCount = 0;       // call stack, innermost first; frame 0 is the
    uint64_t auiFrames[Fault_c_iMaxFrames] = {}; // faulting instruction, the rest return addresses
};

// The code a signal maps to (see the table); 0 for signals never translated.
uint32_t FaultCodeForSignal(int signal, int signalCode, bool onStackGuard);

// Installs the process handlers (once) and the calling thread's alternate
// stack, and arms translation for this thread. False when the handlers could
// not be installed; the thread then keeps the default behaviour.
bool ArmFaultTranslation();
bool IsFaultTranslationArmed();

// Runs body(context). Answers true when it returned normally (or left by a C++
// exception, which passes through). Answers false, with info filled, when a
// translated fault ended it. Guards nest; the innermost gets the fault.
bool RunFaultGuarded(void (*body)(void*), void* context, SFaultInfo& info);

// True when a tracer (debugger) is attached to this process.
bool IsDebuggerPresent();

} // namespace Platform
