/*
 * Tests the opening of web addresses in two stages: the filter that decides which strings may be
 * handed on, and the start of an external opener with the address as its argument. A shell script
 * written into the scratch folder plays the opener, so no browser is needed. The choice of opener
 * is state shared by the whole process, held in a setting and an environment variable, so the
 * tests that change the setting put it back at their end.
 */
#include "Platform/Shell/Shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// A stand-in opener that records how it was started: the argument count,
// then each argument on a line of its own.
fs::path WriteRecordingOpener(const fs::path& dir, int exitCode = 0) {
    fs::path script = dir / "fake-xdg-open";
    fs::path record = dir / "record.txt";
    // The first printf truncates the record and writes the argument count, then the loop appends
    // the arguments; one argument "u" gives "1\nu\n". The record path stands in single quotes
    // inside the script, so it must not contain one itself.
    TestSupport::WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + record.string() +
                                            "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.string() +
                                            "'; done\nexit " + std::to_string(exitCode) + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

TEST(ShellTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* szURL;
        bool bOpenable;
    };
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/a/b?x=1&y=2#top", true},
        {"HTTPS://Example.org/%20x", true},
        {"https://shop.example.org/buy?name=a%20b&secret=0123abcd&Region=3", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"http://", false},
        {"http:///path", false},
        {"mailto:x@example.org", false},
        {"-http://example.org", false},
        {"http://example.org/$(touch pwned)", false},
        {"http://example.org/`id`", false},
        {"http://example.org/a;rm", false},
        {"http://example.org/a|b", false},
        {"http://example.org/a b", false},
        {"http://example.org/a\nb", false},
        {"http://example.org/'q'", false},
        {"http://example.org/\"q\"", false},
        {"http://example.org/<x>", false},
        {"http://example.org/a\\b", false},
        {"http://example.org/\xc3\xa9", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::IsOpenableURL(c.szURL), c.bOpenable) << c.szURL;
}

TEST(ShellTest, OpenerGetsTheAddressAsItsOnlyArgument) {
    TestSupport::ScratchDir dir;
    fs::path opener = WriteRecordingOpener(dir.Path());
    Platform::SetURLOpener(opener.string());
    // Passes the filter although a shell would act on its &, * and parentheses, so an unchanged
    // record shows that no shell read it on the way.
    const std::string url = "https://example.org/a?b=1&c=2*(x)";
    Platform::SOpenURLResult result = Platform::OpenURL(url);
    EXPECT_TRUE(result.bStarted);
    EXPECT_TRUE(result.bFinished);
    EXPECT_EQ(result.iExitStatus, 0);
    // No polling is needed: bFinished has shown that the opener ended, so its record is complete.
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "record.txt"), "1\n" + url + "\n");

    // A refused address starts nothing.
    fs::remove(dir / "record.txt");
    result = Platform::OpenURL("file:///etc/shadow");
    EXPECT_FALSE(result.bStarted);
    EXPECT_EQ(result.iError, EINVAL);
    // The earlier record was removed before the call, so a file here could only come from a new
    // start.
    EXPECT_FALSE(fs::exists(dir / "record.txt"));
    Platform::SetURLOpener("");
}

TEST(ShellTest, OpenerComesFromTheSettingThenTheEnvironment) {
    TestSupport::ScratchDir dir;
    ::unsetenv(Platform::Shell_c_szOpenerVariable);
    // Each step adds a source that outranks the one before: the built-in name with nothing set,
    // then the variable, then the explicit setting, which wins while the variable is still there.
    EXPECT_EQ(Platform::GetURLOpener(), "xdg-open");
    ::setenv(Platform::Shell_c_szOpenerVariable, "/opt/opener", 1);
    EXPECT_EQ(Platform::GetURLOpener(), "/opt/opener");
    Platform::SetURLOpener("/usr/local/bin/other");
    EXPECT_EQ(Platform::GetURLOpener(), "/usr/local/bin/other");
    Platform::SetURLOpener("");

    // Failures are told apart: not started, or ended with an error.
    ::setenv(Platform::Shell_c_szOpenerVariable, (dir.Path() / "missing").c_str(), 1);
    Platform::SOpenURLResult result = Platform::OpenURL("http://example.org");
    EXPECT_FALSE(result.bStarted);
    // The error number of the failed start reaches the caller, although the address itself was
    // acceptable.
    EXPECT_EQ(result.iError, ENOENT);
    ::setenv(Platform::Shell_c_szOpenerVariable, WriteRecordingOpener(dir.Path(), 3).c_str(), 1);
    result = Platform::OpenURL("http://example.org");
    EXPECT_TRUE(result.bStarted);
    EXPECT_TRUE(result.bFinished);
    // A started opener that fails shows it in the exit status alone: the script was written to end
    // with 3.
    EXPECT_EQ(result.iExitStatus, 3);
    ::unsetenv(Platform::Shell_c_szOpenerVariable);
}

TEST(ShellTest, SlowOpenerDoesNotHoldTheCaller) {
    TestSupport::ScratchDir dir;
    fs::path script = dir / "slow";
    TestSupport::WriteFileBytes(script, "#!/bin/sh\nsleep 2\n");
    ::chmod(script.c_str(), 0755);
    Platform::SetURLOpener(script.string());
    // The second argument limits the wait to far less than the script's two seconds, so the call
    // returns with the opener started but not yet finished.
    Platform::SOpenURLResult result = Platform::OpenURL("http://example.org", 50);
    EXPECT_TRUE(result.bStarted);
    EXPECT_FALSE(result.bFinished);
    Platform::SetURLOpener("");
}

} // namespace
