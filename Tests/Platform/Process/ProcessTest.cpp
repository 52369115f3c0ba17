/*
 * Starts real programs through StartProgramFromFile, which takes an open descriptor and an
 * argument list, and judges the start by what the child leaves behind. A test opens the program,
 * starts it, closes its own descriptor and then polls an output file in the scratch folder, which
 * the child shares as its current one. Refused starts are judged by the returned error number
 * instead.
 */
#include "Platform/Process/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "TestSupport/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The program writes its file itself, a moment later: wait for it.
std::string WaitForFile(const fs::path& path, const std::string& expectedEnd = "") {
    // At most 500 rounds of 10 ms, about five seconds. After that the file is returned as it
    // stands, so the caller's comparison reports what was missing.
    for (int i = 0; i < 500; ++i) {
        std::string bytes = TestSupport::ReadFileBytes(path);
        // A file can be seen half written; expectedEnd holds the return back until the last piece
        // has arrived.
        if (!bytes.empty() && (expectedEnd.empty() || bytes.ends_with(expectedEnd))) return bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return TestSupport::ReadFileBytes(path);
}

TEST(ProcessTest, ArgumentsReachTheProgramVerbatim) {
    TestSupport::ScratchDir dir;
    const int fd = ::open("/bin/sh", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Nothing of the arguments is interpreted on the way: blanks, quotes and
    // shell syntax arrive as they were given.
    const std::string tricky = "two words; $(touch pwned) 'q' \"d\" `x`";
    // With -c the shell takes the argument after the script as $0 and the next as $1, so the
    // output starts with "zeroth" and not with "shell-name", the argv[0] of the shell itself.
    const auto result = Platform::StartProgramFromFile(
        fd, {"shell-name", "-c", "printf '%s|%s|' \"$0\" \"$1\" > out.txt; pwd >> out.txt", "zeroth", tricky});
    ::close(fd);
    ASSERT_TRUE(result.bStarted) << result.iError;
    // Only pwd writes a newline, so waiting for one means both commands have written.
    const std::string out = WaitForFile(dir / "out.txt", "\n");
    EXPECT_EQ(out, "zeroth|" + tricky + "|" + fs::current_path().string() + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(ProcessTest, TheProgramRunsInASessionOfItsOwn) {
    TestSupport::ScratchDir dir;
    const int fd = ::open("/bin/sh", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto result = Platform::StartProgramFromFile(fd, {"sh", "-c", "ps -o sid= -p $$ > sid.txt"});
    ::close(fd);
    ASSERT_TRUE(result.bStarted);
    const std::string sid = WaitForFile(dir / "sid.txt", "\n");
    // std::stol throws on text without digits, so an empty result has to stop the test here.
    ASSERT_FALSE(sid.empty());
    EXPECT_NE(std::stol(sid), (long)::getsid(0));
}

// A program may be a script: its interpreter reads it through the
// descriptor the caller opened close-on-exec.
TEST(ProcessTest, AScriptStartsFromItsDescriptor) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "launch", "#!/bin/sh\nprintf '%s' \"$1\" > ran.txt\n");
    const int fd = ::open((dir / "launch").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, 0700);
    // The interpreter opens the script after the exec, when a close-on-exec descriptor would
    // already be gone.
    const auto result = Platform::StartProgramFromFile(fd, {"launch", "first"});
    EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "the caller's descriptor keeps its flag";
    ::close(fd);
    ASSERT_TRUE(result.bStarted) << result.iError;
    EXPECT_EQ(WaitForFile(dir / "ran.txt"), "first");
}

TEST(ProcessTest, AFileThatIsNoProgramIsNotStarted) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "data.bin", "not a program at all");
    const int fd = ::open((dir / "data.bin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, 0700);
    // The file was made executable above, so the refusal comes from its contents and not from its
    // permissions.
    const auto result = Platform::StartProgramFromFile(fd, {"data.bin"});
    ::close(fd);
    EXPECT_FALSE(result.bStarted);
    EXPECT_NE(result.iError, 0);

    const auto closed = Platform::StartProgramFromFile(-1, {"x"});
    EXPECT_FALSE(closed.bStarted);
    EXPECT_EQ(closed.iError, EBADF);
}

} // namespace
