/*
 * Tests a logger whose callers put formatted lines into per-thread rings while a writer thread
 * carries them to a file named after the day. The fixture replaces what the logger depends on: the
 * date comes from a function the tests switch, the writer's sleeps wait at a gate, and failure
 * reports go to a local HTTP server. Because writing happens on another thread, tests poll for the
 * expected file content or call Stop before reading. Closing the gate before the logger is made
 * lets lines pile up, which makes queue limits and ordering repeatable.
 */
#include "Application/LockFreeLogger/LockFreeLogger.h"

#include "Application/Crash/CrashNotification.h"
#include "Application/Crash/Exception.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/HttpServer.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

// The wall-clock time the logger sees: a day's last second, then the next day.
const SLocalDateTime c_aTimes[] = {{2015, 12, 31, 23, 59, 59}, {2016, 1, 1, 0, 0, 1}};
// Atomic because the test thread changes it while the writer thread may be asking for the time.
std::atomic<int> g_iTime{0};
SLocalDateTime TestTime() { return c_aTimes[g_iTime.load()]; }

// The name ends in year, month and day. The part before the first underscore is the logger's name,
// which is empty unless SetName is called.
const char* const c_szDay1 = "_Log_151231.txt";
const char* const c_szDay2 = "_Log_160101.txt";

// A clock whose sleeps wait at a gate: holds the writer thread off at will.
class CGateClock : public Platform::IClock {
public:
    uint64_t NowMicroseconds() override { return m_Real.NowMicroseconds(); }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        {
            // The lock covers only the wait at the gate. Holding it through the real sleep would
            // block Set for that long.
            std::unique_lock<std::mutex> hold(m_Lock);
            m_Changed.wait(hold, [&] { return m_bOpen; });
        }
        m_Real.SleepUntilMicroseconds(deadline);
    }
    void Set(bool open) {
        {
            // Changing the flag under the lock keeps a sleeper from missing the wake-up between
            // testing the flag and starting to wait.
            std::lock_guard<std::mutex> hold(m_Lock);
            m_bOpen = open;
        }
        m_Changed.notify_all();
    }

private:
    Platform::MonotonicClock m_Real;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_bOpen = true;
};

template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000) {
    // Uses the standard steady clock and not the platform clock, whose sleeps may be held at the
    // gate. The condition is tested before the deadline, so one that already holds succeeds at
    // once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Builds the expected file text, each line with the stamp in front and a line end behind; the
// default stamp is the first of the two test times.
std::string Lines(std::initializer_list<const char*> texts, const char* stamp = "[12/31/15 23:59:59] ") {
    std::string out;
    for (const char* t : texts) out += std::string(stamp) + t + "\n";
    return out;
}

class LockFreeLoggerTest : public ::testing::Test {
protected:
    LockFreeLoggerTest() {
        g_iTime = 0;
        // The clock has to be in place before a test makes a logger, since the writer thread
        // sleeps on it.
        Platform::SetClock(&m_Clock);
        m_Server.SetDefaultReply({200, "1"});
        // Both report hosts lead to the local server, so the reports can be counted and read here.
        CCrashNotification::SetHosts(m_Server.HostPort(), m_Server.HostPort());
    }
    ~LockFreeLoggerTest() override {
        // The order matters: a writer held at the gate could keep the logger from shutting down,
        // so the gate opens first. The logger then goes while the clock is still installed, and
        // the global clock pointer is cleared before the clock member is destroyed.
        m_Clock.Set(true);
        m_pLogger.reset();
        Platform::SetClock(nullptr);
    }

    CLockFreeLogger& Make(const std::string& folder) {
        m_pLogger = std::make_unique<CLockFreeLogger>(folder, &TestTime);
        return *m_pLogger;
    }
    std::string Read(const char* file) { return TestSupport::ReadFileBytes(m_Dir / file); }
    bool WaitForFile(const char* file, const std::string& content) {
        return WaitUntil([&] { return Read(file) == content; });
    }

    TestSupport::ScratchDir m_Dir;
    CGateClock m_Clock;
    TestSupport::CHttpServer m_Server;
    std::unique_ptr<CLockFreeLogger> m_pLogger;
};

} // namespace

TEST_F(LockFreeLoggerTest, EachWritingThreadGetsOneRingAndLinesReachTheDaysFile) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    // The list holds one node before anyone has written; each new writing thread adds another.
    EXPECT_EQ(logger.GetThreadNodeCount(), 1);
    LoggerPrintf(&logger, "hello %d", 1);
    EXPECT_EQ(logger.GetThreadNodeCount(), 2);
    LoggerPrintf(&logger, "hello %s", "again");
    EXPECT_EQ(logger.GetThreadNodeCount(), 2) << "the same thread reuses its ring";
    std::thread([&] { LoggerPrintf(&logger, "from %s", "elsewhere"); }).join();
    // The thread has already ended, yet its node stays, and its line still reaches the file.
    EXPECT_EQ(logger.GetThreadNodeCount(), 3);
    EXPECT_EQ(logger.GetLinesWritten(), 3);
    EXPECT_TRUE(WaitForFile(c_szDay1, Lines({"hello 1", "hello again", "from elsewhere"}))) << Read(c_szDay1);
}

TEST_F(LockFreeLoggerTest, AHeldOffWriterLeaves127LinesQueuedAndLosesTheRest) {
    // Shut before the logger exists, so the writer can't empty the ring while the loop fills it.
    m_Clock.Set(false);
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    for (int i = 0; i < 130; ++i) LoggerPrintf(&logger, "line %d", i);
    std::string expected;
    for (int i = 0; i < 127; ++i) expected += "[12/31/15 23:59:59] line " + std::to_string(i) + "\n";
    m_Clock.Set(true);
    EXPECT_TRUE(WaitForFile(c_szDay1, expected)) << Read(c_szDay1).size();
    // Shows that the ring takes lines again once it has been emptied.
    LoggerPrintf(&logger, "after");
    EXPECT_TRUE(WaitForFile(c_szDay1, expected + Lines({"after"})));
}

TEST_F(LockFreeLoggerTest, OnePassWritesEachThreadsLinesTogetherInListOrder) {
    m_Clock.Set(false);
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    LoggerPrintf(&logger, "main 1");
    std::thread([&] {
        LoggerPrintf(&logger, "first 1");
        // Joining each thread before the next write fixes the order in which the rings are
        // created. "main 2" is written after both "first" lines but comes out before them, because
        // a pass empties one ring before it goes on to the next.
        LoggerPrintf(&logger, "first 2");
    }).join();
    LoggerPrintf(&logger, "main 2");
    std::thread([&] { LoggerPrintf(&logger, "second 1"); }).join();
    m_Clock.Set(true);
    EXPECT_TRUE(WaitForFile(c_szDay1, Lines({"main 1", "main 2", "first 1", "first 2", "second 1"}))) << Read(c_szDay1);
}

TEST_F(LockFreeLoggerTest, APassAfterMidnightOpensTheNextDaysFile) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    LoggerPrintf(&logger, "before");
    // The first line must be on disk before the date changes; otherwise a later pass could put it
    // in the next day's file.
    ASSERT_TRUE(WaitForFile(c_szDay1, Lines({"before"})));
    g_iTime = 1;
    LoggerPrintf(&logger, "after");
    EXPECT_TRUE(WaitForFile(c_szDay2, Lines({"after"}, "[01/01/16 00:00:01] ")));
    EXPECT_EQ(Read(c_szDay1), Lines({"before"}));
}

TEST_F(LockFreeLoggerTest, LongLinesAreCutAndKeepTheirLineEnd) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    const std::string longText(5000, 'x');
    LoggerPrintf(&logger, "%s", longText.c_str());
    LoggerPrintf(&logger, "next");
    const std::string prefix = "[12/31/15 23:59:59] ";
    // The stamp counts towards the limit: stamp and text together take the slot size less 2, and
    // the line end is added after that.
    const std::string cut = prefix + std::string((size_t)LogRing_c_iSlotSize - 2 - prefix.size(), 'x') + "\n";
    EXPECT_TRUE(WaitForFile(c_szDay1, cut + Lines({"next"})));
}

TEST_F(LockFreeLoggerTest, StopLetsQueuedLinesThroughAndSilencesWrite) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    LoggerPrintf(&logger, "last words");
    // Stop returns after the queued lines are written, which is why the file can be read at once
    // without polling.
    logger.Stop();
    EXPECT_EQ(Read(c_szDay1), Lines({"last words"}));
    LoggerPrintf(&logger, "ignored");
    EXPECT_EQ(logger.GetLinesWritten(), 1);
    // A second Stop is allowed and leaves the file as it was.
    logger.Stop();
    EXPECT_EQ(Read(c_szDay1), Lines({"last words"}));
}

TEST_F(LockFreeLoggerTest, AnUnwritableFolderSwitchesTheLoggerOffAtTheThirdFailedOpen) {
    // Root ignores permissions; a folder below a plain file can never be made.
    TestSupport::WriteFileBytes(m_Dir / "plain", "not a folder");
    CLockFreeLogger& logger = Make((m_Dir / "plain" / "logs").string());
    logger.SetProcessName("zentro-test");
    LoggerPrintf(&logger, "lost");
    ASSERT_TRUE(WaitUntil([&] { return logger.IsFailed(); }, 5000));
    EXPECT_EQ(logger.GetFopenFailures(), 3);
    ASSERT_TRUE(m_Server.WaitForRequests(3, 2000));
    // Gives an unwanted fourth report time to arrive; without the pause the exact count below
    // could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 3u) << "the first two only report; the third switches off";
    for (const auto& request : requests) {
        EXPECT_EQ(request.strPath, "/vardo5/playdat/Notify.php");
        const auto fields = request.Fields();
        EXPECT_EQ(fields.at("notificationHeading"), "CLockFreeLogger fopen failed - zentro-test");
        EXPECT_EQ(fields.at("notificationMsg"), "fopen failed");
    }
    LoggerPrintf(&logger, "ignored");
    // The count is 1 although "lost" never reached a file: lines are counted when they are queued,
    // and those after the switch-off aren't counted at all.
    EXPECT_EQ(logger.GetLinesWritten(), 1);
}

TEST_F(LockFreeLoggerTest, AFaultWhileFormattingBecomesAReportAndSwitchesTheLoggerOff) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    // Turns the hardware fault raised below into a C++ exception that the logger can catch.
    InstallExceptionTranslator();
    LoggerPrintf(&logger, "fine");
    ASSERT_TRUE(WaitForFile(c_szDay1, Lines({"fine"})));
    // Address 16 isn't readable, so formatting the %s faults inside the write call, on this
    // thread. That is why the failed state can be checked directly, without waiting.
    LoggerPrintf(&logger, "broken %s", reinterpret_cast<const char*>(16));
    EXPECT_TRUE(logger.IsFailed());
    ASSERT_TRUE(m_Server.WaitForRequests(1, 2000));
    const auto fields = m_Server.Requests()[0].Fields();
    EXPECT_EQ(fields.at("notificationHeading"), "CLockFreeLogger::Write Exception - process name not set");
    // -1073741819 is 0xC0000005, the Windows access violation code, read as a signed number. The
    // address after it varies, so rfind at position 0 compares just the beginning.
    EXPECT_EQ(fields.at("notificationMsg").rfind("A CException -1073741819 occurred at address: ", 0), 0u)
        << fields.at("notificationMsg");
    const std::string log = Read("_ExceptionLog_151231.txt");
    EXPECT_EQ(log.rfind("\n<CLockFreeLogger::Write> CException at address ", 0), 0u) << log;
    // The exception log keeps the raw format string, which shows which call failed even though its
    // text couldn't be built.
    EXPECT_NE(log.find("\nbroken %s"), std::string::npos) << log;
    LoggerPrintf(&logger, "ignored");
    EXPECT_EQ(logger.GetLinesWritten(), 1);
}

TEST_F(LockFreeLoggerTest, ChannelFilesTakeANameAndAppend) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    logger.SetName("Game");
    logger.WriteToChannel("one", "Extra");
    logger.WriteToChannel("two", "Extra");
    logger.WriteToExceptionLog("boom");
    // Channel entries have their line break in front and none at the end. They are written within
    // the call, so no waiting is needed.
    EXPECT_EQ(Read("Game_Extra_151231.txt"), "\none\ntwo");
    EXPECT_EQ(Read("Game_ExceptionLog_151231.txt"), "\nboom");
}

struct SFormatCase {
    const char* szText;
    size_t uiMax;
    bool bSafe;
};

class LockFreeLoggerFormat : public ::testing::TestWithParam<SFormatCase> {};

TEST_P(LockFreeLoggerFormat, SafeFormatStrings) {
    EXPECT_EQ(CLockFreeLogger::IsSafeFormatString(GetParam().szText, GetParam().uiMax), GetParam().bSafe);
}

// The check looks for the plain pair %n and doesn't parse the format: "%%n" is refused although
// printf would print it literally, and "%N" passes. The length may equal the limit, as with "100%"
// and 4, but the eight characters of "too long" exceed 7.
INSTANTIATE_TEST_SUITE_P(Cases, LockFreeLoggerFormat,
                         ::testing::Values(SFormatCase{"plain %d text", 20, true}, SFormatCase{"100%", 4, true},
                                           SFormatCase{"", 0, true}, SFormatCase{"%n", 10, false},
                                           SFormatCase{"a %s then %n", 20, false}, SFormatCase{"%%n", 10, false},
                                           SFormatCase{"%N", 10, true}, SFormatCase{"too long", 7, false}),
                         [](const ::testing::TestParamInfo<SFormatCase>& info) {
                             // Named by index, because the texts contain characters that a test
                             // name can't have.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(LockFreeLoggerTest, DodgyStringsAreDefusedAndLogged) {
    CLockFreeLogger& logger = Make(m_Dir.Path().string());
    EXPECT_TRUE(logger.LogDodgyString("harmless %s", 20, "Chat"));
    EXPECT_FALSE(logger.LogDodgyString("a%nb%n", 20, "Chat"));
    EXPECT_FALSE(logger.LogDodgyString("%n%n%n", 2, "Chat")) << "too long: written as it is";
    // The harmless string leaves no entry. In the second every % becomes @, while the third, six
    // characters against a limit of 2, is refused and logged unchanged.
    EXPECT_EQ(Read("_DodgyStringLog_Chat_151231.txt"), "\na@nb@n\n%n%n%n");
    EXPECT_EQ(CLockFreeLogger::DefusePercentSigns("50% %d", 10), "50@ @d");
    // Six characters against a limit of 5, so the text comes back untouched.
    EXPECT_EQ(CLockFreeLogger::DefusePercentSigns("50% %d", 5), "50% %d");
}

TEST(RealTimeLog, AcceptsAnyLineAndWritesNothing) {
    TestSupport::ScratchDir dir;
    CRealTimeLog& log = GetBlockTransferLog();
    EXPECT_EQ(log.GetChannel(), "BlockTransfer_");
    // The call passes through the same printing path as a real logger, yet it adds nothing to the
    // line count and creates no file.
    LoggerPrintf(&log, "%s %d %p", "x", 1, (void*)&log);
    EXPECT_EQ(log.GetLinesWritten(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
