/*
 * Follows an address from GotoURL to the program that opens it, with a small shell script in the
 * opener's place. The fixture starts the thread pool, writes the script and names it in the
 * opener's environment variable. GotoURL hands the start to a pool thread and returns, so the
 * tests poll for the file the script writes or for a report. The report list is locked because a
 * pool thread may add to it while a test reads.
 */
#include "Application/System/FsSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "Application/System/FsEventReport.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Shell/Shell.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::mutex s_Lock;
std::vector<std::string> s_Reports;

void RecordReport(const char* category, const std::string& text, int32_t, bool) {
    std::lock_guard<std::mutex> lock(s_Lock);
    s_Reports.push_back(std::string(category) + ": " + text);
}

// Waits for a file the opener writes (it runs on a pool thread).
std::string WaitForFile(const fs::path& path) {
    // Up to 500 rounds of 10 ms, about five seconds, before giving up.
    for (int i = 0; i < 500; ++i) {
        std::string bytes = TestSupport::ReadFileBytes(path);
        // The script writes in several steps, so a file that exists may be half written; the
        // closing newline and the ".done" file together mark the end.
        if (!bytes.empty() && bytes.back() == '\n' && fs::exists(path.string() + ".done")) return bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After the time is up, whatever was written is returned, so the failed comparison shows it.
    return TestSupport::ReadFileBytes(path);
}

class GotoURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Reports.clear();
        SetFsEventReporter(&RecordReport);
        CFsThreadPool::Instance().Init();
        // The recording stand-in for xdg-open: argument count, then each
        // argument on its own line, then a mark that it is done.
        m_Record = m_Dir.Path() / "record.txt";
        WriteOpener(0);
        ::setenv(Platform::Shell_c_szOpenerVariable, (m_Dir.Path() / "fake-xdg-open").c_str(), 1);
    }
    void TearDown() override {
        // The pool stops first, while the reporter and the variable its jobs may still use are in
        // place.
        CFsThreadPool::Instance().Shutdown();
        ::unsetenv(Platform::Shell_c_szOpenerVariable);
        SetFsEventReporter(nullptr);
    }
    void WriteOpener(int exitCode) {
        fs::path script = m_Dir.Path() / "fake-xdg-open";
        const std::string r = m_Record.string();
        // The count is written with ">" and starts the record anew; the arguments are appended. An
        // address split in two would show as a count of 2.
        TestSupport::WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + r + "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                                r + "'; done\ntouch '" + r + ".done'\nexit " + std::to_string(exitCode) + "\n");
        ::chmod(script.c_str(), 0755);
    }

    TestSupport::ScratchDir m_Dir;
    fs::path m_Record;
};

TEST_F(GotoURLTest, StartsTheOpenerWithExactlyOneArgument) {
    ASSERT_TRUE(GotoURL(u"https://forums.example.org/index.php?topic=12&page=2#new"));
    EXPECT_EQ(WaitForFile(m_Record), "1\nhttps://forums.example.org/index.php?topic=12&page=2#new\n");
    EXPECT_TRUE(s_Reports.empty());
}

TEST_F(GotoURLTest, AccountPageCarriesTheEncodedAccount) {
    // Returning true says that an account is available; without one GotoAccountURL refuses.
    FsSystem.m_Hooks.pfnGetAccountDetails = [](SFsAccountDetails& out) {
        std::memcpy(out.szUserName, u"Jo Smith;x", sizeof(u"Jo Smith;x"));
        std::memcpy(out.szDigest, "00112233445566778899aabbccddeeff", 33);
        out.iRegion = 2;
        return true;
    };
    ASSERT_TRUE(GotoAccountURL(u"https://shop.example.org/buy"));
    EXPECT_EQ(WaitForFile(m_Record),
              "1\nhttps://shop.example.org/buy?name=Jo%20Smith%3Bx&secret=00112233445566778899aabbccddeeff&Region=2\n");
    // FsSystem is process-wide and this fixture does not reset it, so the hook is taken out by
    // hand.
    FsSystem.m_Hooks.pfnGetAccountDetails = nullptr;
}

TEST_F(GotoURLTest, RefusedAddressesStartNothing) {
    EXPECT_FALSE(GotoURL(u"file:///etc/passwd"));
    EXPECT_FALSE(GotoURL(u"http://example.org/;touch${IFS}pwned"));
    // A good address afterwards is the first thing the opener ever sees.
    ASSERT_TRUE(GotoURL(u"http://example.org/"));
    EXPECT_EQ(WaitForFile(m_Record), "1\nhttp://example.org/\n");
}

TEST_F(GotoURLTest, BrowserThatFailsIsOnlyReported) {
    WriteOpener(3);
    // True means only that the start was handed to the pool. The exit code 3 is known later and
    // arrives as a report.
    ASSERT_TRUE(GotoURL(u"https://example.org/"));
    WaitForFile(m_Record);
    std::vector<std::string> reports;
    // The script leaves its ".done" file before it exits, so the report can come after WaitForFile
    // has returned and needs a wait of its own.
    for (int i = 0; i < 500 && reports.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard<std::mutex> lock(s_Lock);
        reports = s_Reports;
    }
    EXPECT_EQ(reports, std::vector<std::string>{"WebClient: ShellExecute failed to open browser. Error 3"});
}

TEST_F(GotoURLTest, WithoutAPoolNothingIsStarted) {
    CFsThreadPool::Instance().Shutdown();
    EXPECT_FALSE(GotoURL(u"https://example.org/"));
    // Gives an opener started against expectation time to leave its record.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_Record));
}

} // namespace
