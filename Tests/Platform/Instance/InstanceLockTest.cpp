/*
 * Checks a named lock that one process at a time can hold, backed by a file in the user's runtime
 * folder. Each fixture test points XDG_RUNTIME_DIR at a scratch folder, so the locks of programs
 * really running are not touched. The tests cover handing the lock over, the death of its holder,
 * descriptor inheritance, and the folders, names and links that must be refused.
 */
#include "Platform/Instance/InstanceLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport/ScratchDir.h"

namespace {

using Platform::CInstanceLock;

// Every case works in a runtime folder of its own.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Runtime = m_Dir / "run";
        ::mkdir(m_Runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", m_Runtime.c_str(), 1);
    }
    // The variable belongs to the whole process, so it must not outlive the scratch folder it
    // names.
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    TestSupport::ScratchDir m_Dir;
    std::filesystem::path m_Runtime;
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    CInstanceLock first, second;
    ASSERT_EQ(first.Acquire("Client"), CInstanceLock::EResult::Acquired);
    EXPECT_EQ(first.GetPath(), (m_Runtime / "Client.lock").string());
    EXPECT_EQ(second.Acquire("Client"), CInstanceLock::EResult::Taken);
    EXPECT_FALSE(second.IsHeld());
    // A second Acquire by the holder changes nothing.
    EXPECT_EQ(first.Acquire("Client"), CInstanceLock::EResult::Acquired);
    first.Release();
    EXPECT_EQ(second.Acquire("Client"), CInstanceLock::EResult::Acquired);
    // Other names are other locks.
    CInstanceLock other;
    EXPECT_EQ(other.Acquire("Other"), CInstanceLock::EResult::Acquired);
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNoStaleLock) {
    // The child reports through this pipe once it has tried the lock, so the parent cannot test
    // too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CInstanceLock lock;
        const char ok = lock.Acquire("Client") == CInstanceLock::EResult::Acquired ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // Keeps the child, and with it the lock, alive until the parent kills it. SIGKILL runs no
        // destructor, so nothing in the child releases the lock explicitly.
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    CInstanceLock lock;
    EXPECT_EQ(lock.Acquire("Client"), CInstanceLock::EResult::Taken);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Works only because waitpid has returned: by then the child is gone and its descriptors are
    // closed.
    EXPECT_EQ(lock.Acquire("Client"), CInstanceLock::EResult::Acquired);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(InstanceLockTest, ProgramsStartedLaterDoNotInheritTheLock) {
    CInstanceLock lock;
    ASSERT_EQ(lock.Acquire("Client"), CInstanceLock::EResult::Acquired);
    // Every descriptor on the lock file is close-on-exec.
    bool checked = false;
    // Starts after the three standard streams and finds the lock's descriptor by where its /proc
    // link points, since the test has no other access to it.
    for (int fd = 3; fd < 256; ++fd) {
        char link[64], target[512];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n <= 0) continue;
        // readlink does not terminate its result, which is why one byte was kept back above.
        target[n] = 0;
        if (lock.GetPath() != target) continue;
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        checked = true;
    }
    // Without this the test would pass when no descriptor matched the path at all.
    EXPECT_TRUE(checked);
    struct stat st;
    ASSERT_EQ(::stat(lock.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(InstanceLockTest, AnOpenRuntimeFolderIsNotTrusted) {
    // Others may enter it: the private fallback under /tmp is used instead.
    ::chmod(m_Runtime.c_str(), 0755);
    std::string dir;
    ASSERT_TRUE(Platform::GetUserRuntimeDirectory(dir));
    EXPECT_EQ(dir, "/tmp/zentro-" + std::to_string((unsigned long)::geteuid()));
    struct stat st;
    // lstat looks at the entry itself, so a symbolic link in the folder's place would not show the
    // mode 0700.
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::setenv("XDG_RUNTIME_DIR", "relative/path", 1);
    ASSERT_TRUE(Platform::GetUserRuntimeDirectory(dir));
    // Finding the prefix at position 0 means the relative path was refused and the fallback used.
    EXPECT_EQ(dir.rfind("/tmp/zentro-", 0), 0u);
}

TEST_F(InstanceLockTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // Each of these would name no file, a folder, or something outside the runtime folder once
    // joined to it.
    for (const char* name : {"", ".", "..", "a/b", "../up"}) {
        CInstanceLock lock;
        EXPECT_EQ(lock.Acquire(name), CInstanceLock::EResult::Failed) << name;
        EXPECT_EQ(lock.GetLastError(), EINVAL) << name;
    }
}

TEST_F(InstanceLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    const std::string target = (m_Dir / "elsewhere").string();
    // The link's target does not exist, so an open that followed the link and created the file
    // would leave it behind. The last check looks for exactly that.
    ASSERT_EQ(::symlink(target.c_str(), (m_Runtime / "Client.lock").c_str()), 0);
    CInstanceLock lock;
    EXPECT_EQ(lock.Acquire("Client"), CInstanceLock::EResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
