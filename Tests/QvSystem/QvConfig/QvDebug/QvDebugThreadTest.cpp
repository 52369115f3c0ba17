/*
 * Lets four threads write 200 lines each through Output and Message at the same time, then reads
 * DebugOutput.txt back and checks every line. Each thread fills its lines with its own letter, so
 * text mixed in from another thread shows up. The threads are joined before the file is read.
 */
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include "Platform/Dialog/MessageBox.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Message and Output are also called from the music thread without a lock:
// every line must arrive whole.
TEST(QvDebugThreadTest, ConcurrentLinesArriveWhole) {
    TestSupport::ScratchDir dir;
    QvConfig.SetDefaults();
    Platform::SetDisplayAvailable(true); // off the main thread boxes must still not wait
    constexpr int c_iThreads = 4;
    constexpr int c_iLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < c_iThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < c_iLines; ++i) {
                if (i % 2)
                    QvDebug.Output("thread %d line %03d %s", t, i, std::string(300, 'a' + t).c_str());
                else
                    QvDebug.Message("thread %d line %03d %s", t, i, std::string(300, 'a' + t).c_str());
            }
        });
    for (std::thread& t : threads) t.join();
    Platform::SetDisplayAvailable(false);

    std::istringstream in(TestSupport::ReadFileBytes(dir / "DebugOutput.txt"));
    std::set<std::string> seen;
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        if (line.rfind("Message: ", 0) == 0) line = line.substr(9);
        ASSERT_EQ(line.size(), 18u + 300u) << line;
        int t = line[7] - '0';
        EXPECT_EQ(line.substr(18), std::string(300, 'a' + t));
        // The first 17 characters name thread and line, so 800 different entries mean that none
        // was lost or doubled.
        seen.insert(line.substr(0, 17));
    }
    EXPECT_EQ(count, c_iThreads * c_iLines);
    EXPECT_EQ(seen.size(), (size_t)(c_iThreads * c_iLines));
}

} // namespace
