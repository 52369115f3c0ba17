#include "Application/Logging/ProcessLog.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// True when the line starts "[MM/DD/YY HH:MM:SS] " with a month of 1 to 12.
bool HasStamp(const std::string& line) {
    static const char c_szPattern[] = "[dd/dd/dd dd:dd:dd] ";
    if (line.size() < sizeof c_szPattern - 1) return false;
    for (size_t i = 0; i + 1 < sizeof c_szPattern; ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (c_szPattern[i] == 'd' ? !digit : line[i] != c_szPattern[i]) return false;
    }
    const int month = (line[1] - '0') * 10 + (line[2] - '0');
    return month >= 1 && month <= 12;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log is one buffer for the whole process; every case starts it empty.
class ProcessLog : public ::testing::Test {
protected:
    void SetUp() override { ProcessLogResetForTest(); }
    void TearDown() override { ProcessLogResetForTest(); }
};

TEST_F(ProcessLog, LinesFromEightThreadsAreWholeStampedAndInEachThreadsOrder) {
    constexpr int c_iThreads = 8;
    constexpr int c_iLinesEach = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < c_iThreads; ++t) {
        threads.emplace_back([t] {
            // Long enough that an unguarded writer would be caught midway.
            const std::string payload(120, (char)('a' + t));
            for (int i = 0; i < c_iLinesEach; ++i) ProcessLogPrintf("thread %d line %d %s", t, i, payload.c_str());
        });
    }
    for (std::thread& t : threads) t.join();

    const std::string text = ProcessLogGetText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    int next[c_iThreads] = {};
    int total = 0;
    for (const std::string& line : Lines(text)) {
        ASSERT_TRUE(HasStamp(line)) << line;
        int t = -1, n = -1, end = 0;
        ASSERT_EQ(sscanf(line.c_str() + 20, "thread %d line %d %n", &t, &n, &end), 2) << line;
        ASSERT_TRUE(t >= 0 && t < c_iThreads) << line;
        EXPECT_EQ(n, next[t]++) << line;
        EXPECT_EQ(line.substr(20 + (size_t)end), std::string(120, (char)('a' + t))) << line;
        ++total;
    }
    EXPECT_EQ(total, c_iThreads * c_iLinesEach);
}

TEST_F(ProcessLog, TheStampIsTheLocalDateAndTime) {
    const size_t start = ProcessLogGetText().size();
    const time_t before = time(nullptr);
    ProcessLogPrintf("%s", "now");
    const std::string text = ProcessLogGetText().substr(start);
    tm local{};
    localtime_r(&before, &local);
    char date[16];
    strftime(date, sizeof date, "[%m/%d/%y ", &local);
    EXPECT_EQ(text.substr(0, 10), date);
    EXPECT_EQ(text.substr(18), "] now\n");
}

TEST_F(ProcessLog, ADisabledLogTakesNothing) {
    const size_t start = ProcessLogGetText().size();
    ProcessLogSetEnabled(false);
    ProcessLogPrintf("dropped %d", 1);
    ProcessLogSetEnabled(true);
    ProcessLogPrintf("kept %d", 2);
    const std::vector<std::string> lines = Lines(ProcessLogGetText().substr(start));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] kept 2"), std::string::npos);
}

// Appends lines until exactly `target` bytes are used (or up to 20 past it).
size_t FillUntil(size_t target) {
    static const std::string chunk(1000, 'x');
    if (ProcessLogGetText().size() >= target) ADD_FAILURE() << "the process log is already past the mark";
    constexpr size_t c_uiFrame = 21; // "[MM/DD/YY HH:MM:SS] " and the line end
    size_t used = ProcessLogGetText().size();
    while (used < target) {
        const size_t room = target - used;
        const size_t text = room >= chunk.size() + c_uiFrame ? chunk.size() : (room > c_uiFrame ? room - c_uiFrame : 0);
        ProcessLogPrintf("%.*s", (int)text, chunk.c_str());
        used += c_uiFrame + text;
    }
    return used;
}

TEST_F(ProcessLog, LinesStartOnlyBelowTheMarkAndAreDroppedSilentlyAfterIt) {
    ASSERT_EQ(FillUntil(ProcessLog_c_uiAppendLimit - 1), ProcessLog_c_uiAppendLimit - 1);
    ASSERT_EQ(ProcessLogGetText().size(), ProcessLog_c_uiAppendLimit - 1);
    ProcessLogPrintf("%s", "last"); // starts one byte below the mark
    const size_t used = ProcessLogGetText().size();
    EXPECT_EQ(used, ProcessLog_c_uiAppendLimit - 1 + 25);

    ProcessLogPrintf("%s", "late");
    ProcessLogPrintf("%s", "");
    const std::string text = ProcessLogGetText();
    EXPECT_EQ(text.size(), used);
    EXPECT_EQ(text.substr(text.size() - 7), "] last\n");
}

TEST_F(ProcessLog, ALineLongerThanTheReserveIsCutAtTheEndOfTheBufferWithItsLineEnd) {
    const size_t used = FillUntil(ProcessLog_c_uiAppendLimit - 3);
    ASSERT_LT(used, ProcessLog_c_uiAppendLimit);
    const std::string huge(100000, 'z');
    ProcessLogPrintf("%s", huge.c_str());
    const std::string text = ProcessLogGetText();
    EXPECT_EQ(text.size(), ProcessLog_c_uiBufferSize);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text[text.size() - 2], 'z');
    EXPECT_EQ(text.compare(used, 1, "["), 0);
}

TEST_F(ProcessLog, WriteStoresEverythingInTheDaysFileOfTheFolder) {
    TestSupport::ScratchDir scratch;
    ProcessLogPrintf("first %d", 1);
    ProcessLogPrintf("second %s", "%d literal");
    ProcessLogSetFolder(scratch.Path().c_str());
    EXPECT_EQ(ProcessLogGetFolder(), scratch.Path().string());
    ASSERT_TRUE(ProcessLogWrite());

    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char name[32];
    strftime(name, sizeof name, "log%y%m%d.txt", &local);
    const std::string written = TestSupport::ReadFileBytes(scratch / name);
    EXPECT_EQ(written, ProcessLogGetText());
    EXPECT_NE(written.find("] second %d literal\n"), std::string::npos);

    // The buffer is kept: a second write repeats everything and adds the new line.
    ProcessLogPrintf("third");
    ASSERT_TRUE(ProcessLogWrite());
    const std::string again = TestSupport::ReadFileBytes(scratch / name);
    EXPECT_EQ(again, ProcessLogGetText());
    EXPECT_EQ(again.compare(0, written.size(), written), 0);
    EXPECT_EQ(again.substr(again.size() - 8), "] third\n");
}

TEST_F(ProcessLog, TheFolderKeepsAtMost255Characters) {
    ProcessLogSetFolder(std::string(400, 'f').c_str());
    EXPECT_EQ(ProcessLogGetFolder(), std::string(255, 'f'));
    ProcessLogSetFolder(nullptr);
    EXPECT_EQ(ProcessLogGetFolder(), "");
}

} // namespace
