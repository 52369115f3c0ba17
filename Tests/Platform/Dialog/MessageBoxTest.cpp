/*
 * Exercises message boxes with and without a display, watching each one through the records handed
 * to a registered observer. Without a display, or off the main thread, a box must return at once
 * and leave a record with bShown false. With an Xvfb display the call blocks the main thread on a
 * separate box program, so a second thread finds that process and closes it. The display flag,
 * observer and test answer are global, so the tests set what they need and put it back.
 */
#include "Platform/Dialog/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TestSupport/XvfbServer.h"

namespace {

// The registered lambda captures this, so the object must stay at its address while it listens;
// the destructor clears the observer before records goes away.
struct Observed {
    std::vector<Platform::MessageBoxRecord> records;
    Observed() {
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { records.push_back(r); });
    }
    ~Observed() { Platform::SetMessageBoxObserver({}); }
};

TEST(MessageBox, WithoutADisplayTheBoxIsOnlyLogged) {
    Observed seen;
    Platform::SetDisplayAvailable(false);
    Platform::ShowMessageBox(std::string("Message"), std::string("hello"), Platform::MessageBoxIcon::Error);
    ASSERT_EQ(seen.records.size(), 1u);
    EXPECT_FALSE(seen.records[0].bShown);
    EXPECT_EQ(seen.records[0].strText, "hello");
}

TEST(MessageBox, AskedBoxesAnswerWhatNobodyCanPressUnlessATestAnswers) {
    using Platform::MessageBoxAnswer;
    using Platform::MessageBoxButtons;
    Observed seen;
    Platform::SetDisplayAvailable(false);
    EXPECT_EQ(Platform::AskMessageBox(u"T", u"retry?", Platform::MessageBoxIcon::Error, MessageBoxButtons::RetryCancel),
              MessageBoxAnswer::Cancel);
    // The default answer depends on the buttons: Cancel for the retry box above, Ok here, where it
    // is the one button offered.
    EXPECT_EQ(Platform::AskMessageBox(u"T", u"note", Platform::MessageBoxIcon::Error, MessageBoxButtons::Ok),
              MessageBoxAnswer::Ok);
    Platform::SetMessageBoxAnswerForTest([](const Platform::MessageBoxRecord& box) {
        return box.bRetryCancel ? MessageBoxAnswer::Retry : MessageBoxAnswer::Cancel;
    });
    EXPECT_EQ(Platform::AskMessageBox(u"T", u"again", Platform::MessageBoxIcon::Error, MessageBoxButtons::RetryCancel),
              MessageBoxAnswer::Retry);
    Platform::SetMessageBoxAnswerForTest({});
    ASSERT_EQ(seen.records.size(), 3u);
    EXPECT_TRUE(seen.records[0].bRetryCancel);
    EXPECT_FALSE(seen.records[1].bRetryCancel);
    EXPECT_EQ(seen.records[2].strText, "again");
    for (const auto& r : seen.records) EXPECT_FALSE(r.bShown);
}

TEST(MessageBox, OffTheMainThreadABoxNeverBlocksEvenWithADisplay) {
    Observed seen;
    Platform::SetDisplayAvailable(true);
    std::thread t([] {
        EXPECT_FALSE(Platform::IsMainThread());
        Platform::ShowMessageBox(std::u16string(u"Message"), std::u16string(u"\u00e9t\u00e9 \U0001F600"),
                                 Platform::MessageBoxIcon::Warning);
    });
    t.join();
    Platform::SetDisplayAvailable(false);
    ASSERT_EQ(seen.records.size(), 1u);
    EXPECT_FALSE(seen.records[0].bShown);
    // The text arrives as UTF-8: U+00E9 becomes two bytes and U+1F600, a surrogate pair in the
    // UTF-16 input, becomes four.
    EXPECT_EQ(seen.records[0].strText, "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
}

TEST(MessageBox, UnderADisplayTheBoxWaitsForTheUserYetClosesWhenTheClientEnds) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    // The end closes boxes for the rest of the process; a run of the case
    // before this one (--gtest_repeat) ended it.
    Platform::ReopenMessageBoxesForTest();
    ::setenv("DISPLAY", display.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    Platform::SetMessageBoxProgram(ZENTRO_BINARY_DIR "/zentro-box");
    Observed seen;
    Platform::SetDisplayAvailable(true);

    pid_t box = -1;
    bool stillUp = false;
    // ShowMessageBox below holds the main thread until the box closes, so this thread has to be
    // running before that call.
    std::thread client([&] {
        // Polls for up to about ten seconds (1000 times 10 ms). If no box appears, box stays -1
        // and the close below is still called.
        for (int i = 0; i < 1000 && box < 0; ++i) {
            const auto found = TestSupport::ChildProcesses(::getpid(), "zentro-box");
            if (!found.empty()) box = found[0];
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Still waiting for the user a while later: a real box is up.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Signal 0 delivers nothing and only tests that the process exists. The check for a
        // positive id comes first because kill with -1 addresses every process it may signal.
        stillUp = box > 0 && ::kill(box, 0) == 0;
        Platform::CloseMessageBoxes(); // what the end signal's handler does
    });
    Platform::ShowMessageBox(std::string("Message"), std::string("Incorrect version"), Platform::MessageBoxIcon::Error);
    client.join();
    EXPECT_TRUE(stillUp);
    ASSERT_GT(box, 0);
    // The box program and what it started for the box are gone, and reaped.
    EXPECT_TRUE(TestSupport::ProcessGroupEnds(box));
    EXPECT_TRUE(TestSupport::ChildProcesses(::getpid(), "zentro-box").empty());

    // Once the client ends, boxes are only logged: nothing may hold it up.
    const auto before = std::chrono::steady_clock::now();
    Platform::ShowMessageBox(std::string("Message"), std::string("later"), Platform::MessageBoxIcon::Error);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    Platform::SetDisplayAvailable(false);
    ASSERT_EQ(seen.records.size(), 2u);
    EXPECT_FALSE(seen.records[0].bShown) << "closed unread, so its text is logged";
    EXPECT_FALSE(seen.records[1].bShown);
}

} // namespace
