/*
 * Checks two helpers for reporting crashes: the mapping from a signal and its detail code to a
 * 32-bit fault code, and the lookup that turns a code address into function, offset and module.
 * The mapping runs one parameterised test over a table of rows; the lookup is tried on a local
 * function, a libc function and an address without code.
 */
#include "Platform/Crash/FaultHandler.h"
#include "Platform/Crash/Symbols.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Platform;

namespace {

struct SCodeCase {
    int iSignal;
    int iSignalCode;
    // Changes the result for an otherwise equal fault: SIGSEGV with SEGV_MAPERR gives 0xC0000005
    // without it and 0xC00000FD with it.
    bool bOnStackGuard;
    uint32_t uiCode;
};

class FaultCode : public ::testing::TestWithParam<SCodeCase> {};

// Only found through the executable's full symbol table: it is not exported.
__attribute__((noinline)) int LocalOnlyFunction(int x) {
    // Together with noinline this keeps a real function body whose address the symbol test can
    // take.
    asm volatile("" ::: "memory");
    return x * 3 + 1;
}

} // namespace

TEST_P(FaultCode, SignalsMapToTheStructuredExceptionCodes) {
    const SCodeCase& c = GetParam();
    EXPECT_EQ(FaultCodeForSignal(c.iSignal, c.iSignalCode, c.bOnStackGuard), c.uiCode);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaultCode,
    ::testing::Values(SCodeCase{SIGSEGV, SEGV_MAPERR, false, 0xC0000005u}, SCodeCase{SIGSEGV, SEGV_ACCERR, false, 0xC0000005u},
                      SCodeCase{SIGSEGV, SEGV_MAPERR, true, 0xC00000FDu}, SCodeCase{SIGBUS, BUS_ADRALN, false, 0x80000002u},
                      SCodeCase{SIGBUS, BUS_ADRERR, false, 0xC0000006u}, SCodeCase{SIGFPE, FPE_INTDIV, false, 0xC0000094u},
                      SCodeCase{SIGFPE, FPE_INTOVF, false, 0xC0000095u}, SCodeCase{SIGFPE, FPE_FLTDIV, false, 0xC000008Eu},
                      SCodeCase{SIGFPE, FPE_FLTINV, false, 0xC0000090u}, SCodeCase{SIGILL, ILL_ILLOPC, false, 0xC000001Du},
                      SCodeCase{SIGILL, ILL_PRVOPC, false, 0xC0000096u}, SCodeCase{SIGABRT, 0, false, 0u}),
    [](const ::testing::TestParamInfo<SCodeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CodeSymbols, NameFunctionsOfTheExecutableAndOfLibraries) {
    const auto start = (uint64_t)(uintptr_t)&LocalOnlyFunction;
    // Two bytes past the entry, so the lookup has to find the enclosing function instead of
    // matching a start address exactly.
    const SCodeSymbol local = ResolveCodeAddress(start + 2);
    EXPECT_EQ(local.strFunction, "(anonymous namespace)::LocalOnlyFunction(int)");
    EXPECT_EQ(local.uiOffset, 2u);
    EXPECT_EQ(local.strModule, "PlatformCrashTest");

    const SCodeSymbol library = ResolveCodeAddress((uint64_t)(uintptr_t)&::getpid);
    EXPECT_NE(library.strModule.find("libc.so"), std::string::npos) << library.strModule;
    EXPECT_NE(library.strFunction.find("getpid"), std::string::npos) << library.strFunction;

    const SCodeSymbol nowhere = ResolveCodeAddress(16);
    EXPECT_EQ(nowhere.strModule, "?");
    EXPECT_TRUE(nowhere.strFunction.empty());
    EXPECT_EQ(LocalOnlyFunction(1), 4);
}

TEST(DebuggerPresence, NoneIsAttachedToTheTests) { EXPECT_FALSE(IsDebuggerPresent()); }
