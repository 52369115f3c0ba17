/*
 * Checks path lookup that ignores case on a file system that tells cases apart. Each test starts
 * from one known file, Assets/Sound/Kick.WAV, and asks for it under other spellings; the answer is
 * the path with the names as they are on disk. Directory listings are cached for the whole
 * process, so the tests also count reads and change the folder behind the cache. Opening and
 * writing files are checked on top of the same lookup.
 */
#include "Platform/Files/FileLookup.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

class FileLookupTest : public ::testing::Test {
protected:
    // Cached listings are dropped first, since an earlier test may have left one under the same
    // relative name. The tests ask for relative paths, so they need the scratch folder to be the
    // current directory.
    void SetUp() override {
        Platform::ForgetDirectoryListings();
        fs::create_directories(m_Dir / "Assets/Sound");
        WriteFileBytes(m_Dir / "Assets/Sound/Kick.WAV", "kick");
    }
    TestSupport::ScratchDir m_Dir;
};

struct Lookup {
    const char* szAsked;
    const char* szFound; // null: not found
};

// Found by GoogleTest through the argument's namespace; failures then show the path asked for
// instead of the raw bytes of the struct.
void PrintTo(const Lookup& l, std::ostream* os) { *os << '"' << l.szAsked << '"'; }

class FileLookupResolveTest : public FileLookupTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(FileLookupResolveTest, ResolvesComponentByComponent) {
    std::string found;
    bool ok = Platform::ResolvePathNoCase(GetParam().szAsked, found);
    if (!GetParam().szFound) {
        // The value printed on failure is what was wrongly found.
        EXPECT_FALSE(ok) << found;
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(found, GetParam().szFound);
}

// Besides case, the rows fix the treatment of separators: a backslash counts as a slash, a doubled
// slash collapses into one, and a leading "./" is kept. A mere prefix such as kick.wa does not
// match.
INSTANTIATE_TEST_SUITE_P(Paths, FileLookupResolveTest,
                         ::testing::Values(Lookup{"Assets/Sound/Kick.WAV", "Assets/Sound/Kick.WAV"},
                                           Lookup{"assets/sound/kick.wav", "Assets/Sound/Kick.WAV"},
                                           Lookup{"ASSETS/Sound/KICK.wav", "Assets/Sound/Kick.WAV"},
                                           Lookup{"Assets\\Sound\\kick.wav", "Assets/Sound/Kick.WAV"},
                                           Lookup{"./assets//sound/kick.wav", "./Assets/Sound/Kick.WAV"},
                                           Lookup{"assets/sound", "Assets/Sound"},
                                           Lookup{"assets/sound/kick.wa", nullptr},
                                           Lookup{"assets/music/kick.wav", nullptr},
                                           Lookup{"", nullptr}));

TEST_F(FileLookupTest, AbsolutePathsResolveToo) {
    std::string found;
    ASSERT_TRUE(Platform::ResolvePathNoCase((m_Dir.Path() / "ASSETS/sound/kick.wav").string(), found));
    EXPECT_EQ(found, (m_Dir.Path() / "Assets/Sound/Kick.WAV").string());
}

TEST_F(FileLookupTest, ExactNameWinsThenByteOrder) {
    WriteFileBytes(m_Dir / "Assets/Sound/kick.wav", "lower");
    WriteFileBytes(m_Dir / "Assets/Sound/KICK.WAV", "upper");
    std::string found;
    ASSERT_TRUE(Platform::ResolvePathNoCase("Assets/Sound/kick.wav", found));
    EXPECT_EQ(found, "Assets/Sound/kick.wav");
    // No file has exactly this spelling while three match it without case, so byte order decides
    // between them.
    ASSERT_TRUE(Platform::ResolvePathNoCase("Assets/Sound/Kick.wav", found));
    EXPECT_EQ(found, "Assets/Sound/KICK.WAV") << "'K','I' sort before 'K','i' and 'k'";
}

TEST_F(FileLookupTest, ListingsAreCachedAndReadAgainOnAMiss) {
    std::string found;
    ASSERT_TRUE(Platform::ResolvePathNoCase("assets/sound/kick.wav", found));
    // Taken after the first lookup has filled the cache, so the five repeats must add nothing to
    // the count.
    const unsigned long reads = Platform::DirectoryListingReads();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Platform::ResolvePathNoCase("assets/sound/kick.wav", found));
    EXPECT_EQ(Platform::DirectoryListingReads(), reads) << "cached";

    // Created after the listing was cached: still found.
    WriteFileBytes(m_Dir / "Assets/Sound/Goal.wav", "goal");
    ASSERT_TRUE(Platform::ResolvePathNoCase("assets/sound/GOAL.WAV", found));
    EXPECT_EQ(found, "Assets/Sound/Goal.wav");

    // Renamed after the listing was cached: the new name is found, the old is not.
    fs::rename(m_Dir / "Assets/Sound/Kick.WAV", m_Dir / "Assets/Sound/Shot.wav");
    // The listing cached before the rename still holds Kick.WAV, so a hit in the cache alone must
    // not be enough to report the file as found.
    EXPECT_FALSE(Platform::ResolvePathNoCase("assets/sound/kick.wav", found));
    ASSERT_TRUE(Platform::ResolvePathNoCase("assets/sound/shot.WAV", found));
    EXPECT_EQ(found, "Assets/Sound/Shot.wav");
}

TEST_F(FileLookupTest, OpenReadsAndWritesThroughTheResolvers) {
    FILE* f = Platform::OpenFileNoCase("assets/sound/KICK.wav", "rb");
    ASSERT_NE(f, nullptr);
    // Eight zeroed bytes for a four-byte file: the rest stays zero and ends the string for the
    // comparison below.
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(buf, "kick");

    // Writing an existing name in another case rewrites that file.
    f = Platform::OpenFileNoCase("ASSETS/SOUND/kick.wav", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(ReadFileBytes(m_Dir / "Assets/Sound/Kick.WAV"), "new");
    // Had the given spelling been used for writing, a second file would now stand beside Kick.WAV.
    EXPECT_FALSE(fs::exists(m_Dir / "Assets/Sound/kick.wav"));

    // A new file keeps its given name inside the resolved folder.
    std::string target;
    // For writing, the file itself may be missing but its folder must exist, as the NoFolder case
    // below shows.
    ASSERT_TRUE(Platform::ResolveWritePathNoCase("assets/SOUND/Whistle.wav", target));
    EXPECT_EQ(target, "Assets/Sound/Whistle.wav");
    EXPECT_FALSE(Platform::ResolveWritePathNoCase("assets/NoFolder/Whistle.wav", target));
    EXPECT_EQ(Platform::OpenFileNoCase("assets/sound/none.wav", "rb"), nullptr);
    // Folders count as existing too, not just files.
    EXPECT_TRUE(Platform::FileExistsNoCase("ASSETS"));
}

} // namespace
