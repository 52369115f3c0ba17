/*
 * Lists real folders in a scratch directory and checks order, filtering, limits, times, name
 * decoding and which paths are refused. The fixture supplies the root, and its List helper passes
 * a relative path and an extension to ListDirectory, which fills a vector with folders first and
 * files after them. Refused, missing or overlong paths show up as an empty list, so the path rules
 * are also checked directly through IsListablePath.
 */
#include "Platform/Files/DirectoryList.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Text/Utf.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::WriteFileBytes;

class DirectoryListTest : public ::testing::Test {
protected:
    // Ends in a slash because the relative path is appended straight to the root.
    std::u16string Root() const { return Platform::Utf8ToUtf16((m_Dir.Path().string() + "/").c_str()); }
    std::vector<Platform::DirectoryEntry> List(const std::u16string& path, const std::u16string& extension) const {
        std::vector<Platform::DirectoryEntry> out;
        Platform::ListDirectory(Root(), path, extension, out);
        return out;
    }
    // Marks folders with a trailing slash, so one comparison of strings checks name, kind and
    // order together.
    static std::vector<std::string> Names(const std::vector<Platform::DirectoryEntry>& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(Platform::Utf16ToUtf8(e.strName) + (e.bDirectory ? "/" : ""));
        return names;
    }
    TestSupport::ScratchDir m_Dir;
};

TEST_F(DirectoryListTest, FoldersNotBeginningWithADotThenFilesOfTheExtensionWithoutCase) {
    for (const char* d : {"b", "A", ".hidden", "dir.txt", "c"}) fs::create_directories(m_Dir / d);
    // Three of these must stay out for different reasons: z.dat has another extension, notxt has
    // no dot before it, and w.txt.bak merely contains it.
    for (const char* f : {"y.txt", "x.TXT", "z.dat", ".txt", "notxt", "w.txt.bak", ".profile.txt"})
        WriteFileBytes(m_Dir / f, "1");
    // A folder named like a listed file is listed once, as a folder; a file
    // of only the extension has no name to show.
    EXPECT_EQ(Names(List(u"", u"txt")),
              (std::vector<std::string>{"A/", "b/", "c/", "dir.txt/", ".profile.txt", "x.TXT", "y.txt"}));
    EXPECT_EQ(Names(List(u"", u"TxT")), Names(List(u"", u"txt")));
    // An empty extension matches no file at all, not even those without an extension such as
    // notxt, and leaves the folders.
    EXPECT_EQ(Names(List(u"", u"")), (std::vector<std::string>{"A/", "b/", "c/", "dir.txt/"}));
    // Below the root, and a folder that is not there.
    WriteFileBytes(m_Dir / "c/inner.txt", "1");
    EXPECT_EQ(Names(List(u"c/", u"txt")), (std::vector<std::string>{"inner.txt"}));
    EXPECT_TRUE(List(u"missing/", u"txt").empty());
}

TEST_F(DirectoryListTest, AtMost512EntriesFoldersFirst) {
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", i);
        fs::create_directory(m_Dir / name);
        WriteFileBytes(m_Dir / (std::string(name) + ".txt"), "");
    }
    const auto entries = List(u"", u"txt");
    ASSERT_EQ(entries.size(), 512u);
    // The 300 folders take indexes 0 to 299 and leave 512 - 300 = 212 places for files, so the
    // last file listed is f211.txt.
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].bDirectory, i < 300) << i;
    EXPECT_EQ(Platform::Utf16ToUtf8(entries[299].strName), "f299");
    EXPECT_EQ(Platform::Utf16ToUtf8(entries[511].strName), "f211.txt");

    // More folders than the listing holds leave no room for files.
    for (int i = 300; i < 600; ++i) fs::create_directory(m_Dir / ("f" + std::to_string(i)));
    const auto folders = List(u"", u"txt");
    ASSERT_EQ(folders.size(), 512u);
    EXPECT_TRUE(folders.back().bDirectory);
}

TEST_F(DirectoryListTest, SizeAndLastWriteInLocalTime) {
    WriteFileBytes(m_Dir / "five.txt", "12345");
    fs::create_directory(m_Dir / "sub");
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 6 is July and is expected back as 7.
    // The -1 in tm_isdst lets mktime work out daylight saving for the date.
    when.tm_year = 2019 - 1900, when.tm_mon = 6, when.tm_mday = 14;
    when.tm_hour = 9, when.tm_min = 5, when.tm_sec = 58, when.tm_isdst = -1;
    const time_t t = mktime(&when);
    const utimbuf times{t, t};
    // Set after the contents are written, since writing would move the time again.
    ASSERT_EQ(utime((m_Dir / "five.txt").c_str(), &times), 0);
    ASSERT_EQ(utime((m_Dir / "sub").c_str(), &times), 0);
    const auto entries = List(u"", u"txt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].iSize, 5);
    for (const auto& e : entries) {
        EXPECT_EQ(e.iYear, 2019);
        EXPECT_EQ(e.uMonth, 7);
        EXPECT_EQ(e.uDay, 14);
        EXPECT_EQ(e.uHour, 9);
        EXPECT_EQ(e.uMinute, 5);
        EXPECT_EQ(e.uSecond, 58);
    }
}

TEST_F(DirectoryListTest, NamesDecodedFromUtf8WithAnInvalidByteAsReplacement) {
    WriteFileBytes(m_Dir / "caf\xC3\xA9.txt", "");
    WriteFileBytes(m_Dir / "bad\xFFname.txt", "");
    fs::create_directory(m_Dir / "\xE6\x97\xA5");
    const auto entries = List(u"", u"txt");
    ASSERT_EQ(entries.size(), 3u);
    // The folder comes first although its name sorts after the others; the bytes E6 97 A5 decode
    // to this one character. In the next name the byte FF, which cannot occur in UTF-8, turns into
    // a single U+FFFD.
    EXPECT_EQ(entries[0].strName, u"\u65E5");
    EXPECT_EQ(entries[1].strName, u"bad\uFFFDname.txt");
    EXPECT_EQ(entries[2].strName, u"caf\u00E9.txt");
}

TEST_F(DirectoryListTest, OnlyARelativePathBelowTheRootIsListed) {
    fs::create_directories(m_Dir / "a/b");
    WriteFileBytes(m_Dir / "a/b/file.txt", "");
    WriteFileBytes(m_Dir / "a/top.txt", "");
    ASSERT_EQ(List(u"a/", u"txt").size(), 2u);
    ASSERT_EQ(List(u"a/b/", u"txt").size(), 1u);
    // Covers parent steps at the start, in the middle and without a final slash, an absolute path,
    // and backslashes, which are refused even inside a name.
    const char16_t* refused[] = {u"../", u"/etc/", u"a/../", u"a/b/../../", u"..", u"a\\b/", u"\\a/"};
    for (const char16_t* path : refused) {
        EXPECT_TRUE(List(path, u"txt").empty()) << Platform::Utf16ToUtf8(path);
        EXPECT_FALSE(Platform::IsListablePath(Root(), path, u"*")) << Platform::Utf16ToUtf8(path);
    }
    // Dots that are not a parent step are names like any other.
    EXPECT_TRUE(Platform::IsListablePath(u"r/", u"..a/b../", u"*"));
}

TEST_F(DirectoryListTest, APathThatDoesNotFitListsNothingRatherThanACutOne) {
    // 512 units hold root + path + pattern and the terminator.
    EXPECT_TRUE(Platform::IsListablePath(u"r/", std::u16string(508, u'a'), u"*"));
    // Two units for the root, 509 for the path, one for the pattern and one terminator make 513,
    // one too many; 508 fits exactly. With the five-unit pattern below, 2 + 504 + 5 + 1 is again
    // 512.
    EXPECT_FALSE(Platform::IsListablePath(u"r/", std::u16string(509, u'a'), u"*"));
    EXPECT_TRUE(Platform::IsListablePath(u"r/", std::u16string(504, u'a'), u"*.txt"));
    EXPECT_FALSE(Platform::IsListablePath(u"r/", std::u16string(505, u'a'), u"*.txt"));

    // A real folder whose listing path is too long; its prefix exists too.
    const std::u16string root = Root();
    // Grows by 101 units a step until root and path together reach 520, past the limit. Components
    // of 100 characters stay within the usual file name limit, so the folder can really be
    // created.
    std::u16string path;
    while (root.size() + path.size() < 520) path += std::u16string(100, u'd') + u"/";
    fs::create_directories(m_Dir / Platform::Utf16ToUtf8(path));
    WriteFileBytes(m_Dir / (Platform::Utf16ToUtf8(path) + "deep.txt"), "");
    fs::create_directory(m_Dir / (Platform::Utf16ToUtf8(path) + "sub"));
    EXPECT_TRUE(List(path, u"txt").empty());
}

} // namespace
