/*
 * Provokes real faults and checks that they arrive as CException with a code, an address and a
 * call stack. A thread first calls InstallExceptionTranslator and then runs its code inside
 * RunTranslated, which acts as a guard; guards nest, and a fault goes to the innermost one.
 * Ordinary C++ exceptions must pass through the guard untouched. The last case writes a caught
 * call stack to a file twice and reads it back.
 */
#include "Application/Crash/Exception.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/wait.h>
#include <thread>

// Without inlining each function keeps its own address and stack frame, which the address check
// and the name search in the log rely on. The second attribute keeps the undefined behaviour
// sanitizer from stepping in before the real fault.
#define FAULTING __attribute__((noinline, no_sanitize("undefined")))

namespace {

// Volatile forces a read at run time. Otherwise the compiler could see the null or the zero and
// remove the faulting instruction.
int* volatile g_pNull = nullptr;
volatile int g_iZero = 0;
volatile int g_iSink = 0;

FAULTING void Crash_ReadNull() { g_iSink = *g_pNull; }
FAULTING void Crash_WriteNull() { *g_pNull = 1; }
FAULTING void Crash_DivideByZero() { g_iSink = 7 / g_iZero; }

struct SFaultCase {
    const char* szName;
    void (*pFunction)();
    uint32_t uiCode;
};

class TranslatedFault : public ::testing::TestWithParam<SFaultCase> {};

// A fault lies somewhere after the function's entry, so a window of 64 bytes is accepted: for a
// function at 0x1000 that is 0x1000 to 0x103F. A longer test function could fault beyond it.
bool StartsInside(uint64_t address, void (*function)()) {
    const auto start = (uint64_t)(uintptr_t)function;
    return address >= start && address < start + 64;
}

} // namespace

TEST_P(TranslatedFault, ArrivesAsCExceptionWithItsCodeAndTheFaultingInstruction) {
    InstallExceptionTranslator();
    ASSERT_TRUE(IsExceptionTranslatorInstalled());
    // The checks sit in the handler, so without this flag a run with no fault at all would pass.
    bool caught = false;
    try {
        void (*function)() = GetParam().pFunction;
        RunTranslated([function] { function(); });
    } catch (const CException& e) {
        caught = true;
        EXPECT_EQ(e.GetCode(), GetParam().uiCode);
        EXPECT_TRUE(StartsInside(e.GetAddress(), GetParam().pFunction)) << std::hex << e.GetAddress();
        ASSERT_NE(e.GetPointers(), nullptr);
        EXPECT_EQ(e.GetPointers()->uiAddress, e.GetAddress());
        ASSERT_GE(e.GetFrameCount(), 2) << "the stack goes on past the faulting function";
        // Frame 0 is the faulting instruction itself; its callers start at frame 1.
        EXPECT_EQ(e.GetFrame(0), e.GetAddress());
    }
    EXPECT_TRUE(caught);
}

INSTANTIATE_TEST_SUITE_P(Faults, TranslatedFault,
                         ::testing::Values(SFaultCase{"ReadNull", &Crash_ReadNull, 0xC0000005u},
                                           SFaultCase{"WriteNull", &Crash_WriteNull, 0xC0000005u},
                                           SFaultCase{"DivideByZero", &Crash_DivideByZero, 0xC0000094u}),
                         [](const ::testing::TestParamInfo<SFaultCase>& info) { return info.param.szName; });

TEST(ExceptionTranslator, FaultsAfterAFaultAreTranslatedAgainAndGuardsNest) {
    InstallExceptionTranslator();
    int inner = 0, outer = 0;
    try {
        RunTranslated([&] {
            // Three rounds show that handling one fault leaves the translator ready for the next.
            for (int i = 0; i < 3; ++i) {
                try {
                    RunTranslated([] { Crash_ReadNull(); });
                } catch (const CException&) {
                    ++inner;
                }
            }
            // The inner guards have all been left by now, and leaving them must not disarm the
            // outer one.
            Crash_DivideByZero(); // caught by the outer guard
        });
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), 0xC0000094u);
        ++outer;
    }
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(outer, 1);
}

TEST(ExceptionTranslator, OrdinaryExceptionsPassThroughUnchanged) {
    InstallExceptionTranslator();
    EXPECT_THROW(RunTranslated([] { throw std::runtime_error("plain"); }), std::runtime_error);
    // The guard was left on the way out: a fault now reaches the new guard.
    EXPECT_THROW(RunTranslated([] { Crash_ReadNull(); }), CException);
}

TEST(ExceptionTranslator, EveryThreadInstallsItsOwn) {
    InstallExceptionTranslator();
    // Stays 0 if nothing is caught. The thread writes it and this thread reads it only after join,
    // so no lock is needed.
    uint32_t code = 0;
    std::thread([&] {
        InstallExceptionTranslator();
        try {
            RunTranslated([] { Crash_WriteNull(); });
        } catch (const CException& e) {
            code = e.GetCode();
        }
    }).join();
    EXPECT_EQ(code, 0xC0000005u);
}

TEST(ExceptionTranslatorDeathTest, AThreadThatNeverInstalledItKeepsTheDefaultBehaviour) {
    // In this style GoogleTest starts the test program afresh for the child instead of only
    // forking, which suits a test that uses threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    InstallExceptionTranslator(); // on this thread only
    EXPECT_EXIT(
        {
            std::thread([] {
                // If the fault were translated after all, this handler would swallow it and the
                // child would reach exit(0), the one ending that the predicate below rejects.
                try {
                    RunTranslated([] { Crash_ReadNull(); });
                } catch (...) {
                }
            }).join();
            std::exit(0);
        },
        [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "");
}

TEST(ExceptionCallStack, IsAppendedAfterWhatTheFileHeldAndNamesTheFaultingFunction) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "ExceptionLog.txt", "header line\n");
    InstallExceptionTranslator();
    try {
        RunTranslated([] { Crash_ReadNull(); });
        FAIL() << "no fault";
    } catch (const CException& e) {
        e.LogCallStack("ExceptionLog.txt");
        e.LogCallStack("ExceptionLog.txt");
    }
    const std::string log = TestSupport::ReadFileBytes(dir / "ExceptionLog.txt");
    ASSERT_EQ(log.rfind("header line\n", 0), 0u);
    // "header line" and its newline take 12 bytes, so the call stack starts at offset 12 and its
    // first line is the faulting frame.
    const size_t firstLineEnd = log.find('\n', 12);
    const std::string first = log.substr(12, firstLineEnd - 12);
    EXPECT_NE(first.find("Crash_ReadNull()"), std::string::npos) << first;
    EXPECT_NE(first.find("(ApplicationCrashTest)"), std::string::npos) << "module of the frame: " << first;
    EXPECT_NE(log.find("ExceptionCallStack_IsAppendedAfterWhatTheFileHeldAndNamesTheFaultingFunction"),
              std::string::npos)
        << "the caller's frames follow";
    // The forward search from the end of the first line and the backward search must meet at one
    // place, so the name cannot occur more than once after that line.
    EXPECT_EQ(log.find("Crash_ReadNull()", firstLineEnd), log.rfind("Crash_ReadNull()")) << "written twice, appended";
    EXPECT_EQ(log.find("Module"), std::string::npos) << "no module list";
}
