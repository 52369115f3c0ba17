/*
 * Checks the path helpers against a real file system: how a name from outside becomes a file name,
 * how a file is replaced in one step, and how folders, the user's data folder among them, are
 * found and created. The tests that touch the disk first make a ScratchDir and then use relative
 * names freely, so they rely on it having made its own folder the current one.
 */
#include "Platform/Paths/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

TEST(PathsTest, NamesFromOutsideBecomeSafeFileNames) {
    struct Case {
        std::u16string strName;
        std::u16string strSafe;
    };
    // Forbidden characters become '_' one for one. A dot becomes '_' when it leads the name or
    // follows a dot that was kept: in "../secret" the first dot leads, the second follows a '_'
    // and stays, and the slash is replaced, giving "_._secret".
    const Case cases[] = {
        {u"alice", u"alice"},
        {u"Mr.Smith-2_x", u"Mr.Smith-2_x"},
        {u"../secret", u"_._secret"},
        {u"..", u"_."},
        {u".", u"_"},
        {u"a..b", u"a._b"},
        {u"/etc/passwd", u"_etc_passwd"},
        {u"C:\\Windows", u"C__Windows"},
        {u"tab\tnew\nline\x7f", u"tab_new_line_"},
        {u"a b;c|d$e`f", u"a_b_c_d_e_f"},
        {u"", u"_"},
        {u"Jos\u00e9 \u738b", u"Jos\u00e9_\u738b"},
        {u"\u0085next", u"_next"},                       // a C1 control character
        {u"lone\xD800 pair\xD83D\xDE00", u"lone__pair\xD83D\xDE00"}, // unpaired high surrogate dropped
        {std::u16string(100, u'n'), std::u16string(64, u'n')},
    };
    for (const Case& c : cases) {
        std::u16string safe = Platform::MakeSafeFileName(c.strName);
        // The message narrows each UTF-16 unit to one char, so it is exact for ASCII names only;
        // the comparison uses the full units.
        EXPECT_EQ(safe, c.strSafe) << std::string(c.strName.begin(), c.strName.end());
        EXPECT_EQ(safe.find(u'/'), std::u16string::npos);
        EXPECT_EQ(safe.find(u".."), std::u16string::npos);
    }
    // The length cap can be passed in; without it the 100-letter case above is cut at 64.
    EXPECT_EQ(Platform::MakeSafeFileName(u"abcdef", 3), u"abc");
}

mode_t ModeOf(const fs::path& p) {
    struct stat st;
    // The mask drops the file type and keeps the permission bits. A failed stat gives (mode_t)-1,
    // which no masked mode can equal, so a missing file fails the comparison.
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : (mode_t)-1;
}

TEST(PathsTest, AtomicWriteReplacesTheWholeFileWithItsMode) {
    TestSupport::ScratchDir dir;
    // Longer than the new contents and with another mode, so a leftover tail or a kept 0644 would
    // show.
    TestSupport::WriteFileBytes("secret.set", "old contents that are longer");
    ::chmod("secret.set", 0644);
    ASSERT_TRUE(Platform::WriteFileAtomically("secret.set", "new", 3, 0600));
    EXPECT_EQ(TestSupport::ReadFileBytes("secret.set"), "new");
    EXPECT_EQ(ModeOf("secret.set"), 0600u);
    int entries = 0;
    // The expected name adds 1 and any other entry 100: a leftover temporary would make the sum
    // 101.
    for (const auto& e : fs::directory_iterator(dir.Path())) entries += e.path().filename() == "secret.set" ? 1 : 100;
    EXPECT_EQ(entries, 1); // no temporary left behind

    // A missing folder: nothing is written and nothing is left.
    EXPECT_FALSE(Platform::WriteFileAtomically("nowhere/x.set", "x", 1, 0600));
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST(PathsTest, DataDirectoryFollowsXdgAndIsCreated) {
    TestSupport::ScratchDir dir;
    std::string out;
    ::setenv("XDG_DATA_HOME", (dir.Path() / "xdg/data").c_str(), 1);
    // Neither xdg nor data exists yet, so the parent has to be created too.
    ASSERT_TRUE(Platform::GetUserDataDirectory(out));
    EXPECT_EQ(out, (dir.Path() / "xdg/data").string());
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_EQ(ModeOf(out), 0700u);

    // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    ::setenv("HOME", (dir.Path() / "home").c_str(), 1);
    ASSERT_TRUE(Platform::GetUserDataDirectory(out));
    EXPECT_EQ(out, (dir.Path() / "home/.local/share").string());
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(PathsTest, MakeDirectoryOnlyMakesTheLastElement) {
    TestSupport::ScratchDir dir;
    EXPECT_TRUE(Platform::MakeDirectory("one", 0700));
    EXPECT_TRUE(Platform::MakeDirectory("one", 0700)); // already there
    // "two" is missing, and a missing parent is an error here.
    EXPECT_FALSE(Platform::MakeDirectory("two/three", 0700));
    TestSupport::WriteFileBytes("file", "x");
    // An existing name counts as success only when it is a directory.
    EXPECT_FALSE(Platform::MakeDirectory("file", 0700));
}

} // namespace
