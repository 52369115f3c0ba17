// The patch-signing tool as whoever publishes a patch uses it, and its
// signatures checked the way the client checks them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "PatchSign.h"
#include "TestSupport/ScratchDir.h"

namespace {

// An iExit of -1 stands for a tool that could not be started or did not exit by itself; an exit
// status lies in 0 to 255, so the two can't be confused.
struct SRun {
    int iExit = -1;
    std::string strOut;
};

SRun RunTool(const std::string& arguments) {
    SRun run;
    // The command runs through the shell, and the tool's error text is thrown away so that strOut
    // holds nothing but its standard output.
    FILE* pipe = ::popen((std::string(PATCHSIGN_PATH) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.strOut.append(buffer, n);
    // The output is read to its end first, then pclose waits for the child and gives its status.
    const int status = ::pclose(pipe);
    run.iExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(PatchSignTest, AKeyPairSignsPatchesTheClientAccepts) {
    TestSupport::ScratchDir dir;
    const SRun keygen = RunTool("keygen secret.key");
    ASSERT_EQ(keygen.iExit, 0);
    ASSERT_EQ(keygen.strOut.size(), 65u); // 64 digits and a line end
    const std::string publicHex = keygen.strOut.substr(0, 64);
    struct stat st;
    ASSERT_EQ(::stat("secret.key", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An existing key is never replaced.
    const std::string key = TestSupport::ReadFileBytes("secret.key");
    EXPECT_NE(RunTool("keygen secret.key").iExit, 0);
    EXPECT_EQ(TestSupport::ReadFileBytes("secret.key"), key);

    // The literal is split after \x7f because a hexadecimal escape takes every hex digit that
    // follows, and the E of ELF is one.
    TestSupport::WriteFileBytes("ZentroPatch", "\x7f" "ELF the new client");
    ASSERT_EQ(RunTool("sign secret.key ZentroPatch").iExit, 0);
    const std::string signature = TestSupport::ReadFileBytes("ZentroPatch.sig");
    ASSERT_EQ(signature.size(), 64u);
    std::vector<uint8_t> publicKey;
    ASSERT_TRUE(PatchSign::FromHex(publicHex, 32, publicKey));
    EXPECT_TRUE(PatchSign::Verify(publicKey, "\x7f" "ELF the new client",
                                  std::vector<uint8_t>(signature.begin(), signature.end())));
    EXPECT_EQ(RunTool("verify " + publicHex + " ZentroPatch").iExit, 0);

    // One letter changes and the length stays the same, while ZentroPatch.sig is still the
    // signature of the earlier bytes.
    TestSupport::WriteFileBytes("ZentroPatch", "\x7f" "ELF the new clienT");
    EXPECT_NE(RunTool("verify " + publicHex + " ZentroPatch").iExit, 0);
    EXPECT_NE(RunTool("verify 1234 ZentroPatch").iExit, 0);
    TestSupport::WriteFileBytes("bad.key", "not a key\n");
    EXPECT_NE(RunTool("sign bad.key ZentroPatch").iExit, 0);
    EXPECT_EQ(RunTool("").iExit, 2);
}

TEST(PatchSignTest, HexadecimalKeysMustBeWhole) {
    // A key of 32 bytes wants exactly 64 digits: 63 leaves half a byte, 66 makes 33 bytes, and the
    // last case has the right length but two characters that are no digits.
    std::vector<uint8_t> out;
    EXPECT_TRUE(PatchSign::FromHex(std::string(64, 'a'), 32, out));
    EXPECT_EQ(out, std::vector<uint8_t>(32, 0xAA));
    EXPECT_FALSE(PatchSign::FromHex(std::string(63, 'a'), 32, out));
    EXPECT_FALSE(PatchSign::FromHex(std::string(66, 'a'), 32, out));
    EXPECT_FALSE(PatchSign::FromHex(std::string(62, 'a') + "zz", 32, out));
    // Digits come out in lower case, two for each byte, so 0x00 keeps both its zeros.
    EXPECT_EQ(PatchSign::ToHex({0x00, 0x7F, 0xFF}), "007fff");
}

} // namespace
