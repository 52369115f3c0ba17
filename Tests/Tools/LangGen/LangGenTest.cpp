/*
 * Checks the conversion of UTF-8 text sources into the UTF-16 string tables the client loads.
 * Convert works in memory and returns the bytes, the entry count, warnings and, on refusal, an
 * error with its line. The tests compare those results directly, load one table through QvLocal to
 * prove that the client reads it, and run the command-line program on real files.
 */
#include "LangGen.h"

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvLocal/QvLocal.h"

#include <cstdlib>
#include <cstring>

namespace {

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

class LangGenTest : public AssetFixture {
protected:
    // QvLocal outlives a single test, so its loaded tables are released before the base fixture is
    // torn down.
    void TearDown() override {
        QvLocal.ReleaseAllTypes();
        AssetFixture::TearDown();
    }
};

TEST_F(LangGenTest, GeneratedTableLoadsInTheClient) {
    const std::string source =
        "\xEF\xBB\xBF# Start-up texts\n"
        "MATFSAR \"The game is already running.|Close it first.\"\n"
        "\n"
        "  APTEPS   \"Two\n"
        "lines, caf\xC3\xA9 and \xF0\x9F\x98\x80\"\r\n"
        "EMPTY \"\"\n";
    LangGen::Result r = LangGen::Convert(source);
    ASSERT_TRUE(r.bOk) << r.strError;
    EXPECT_EQ(r.iEntries, 3);
    EXPECT_TRUE(r.Warnings.empty());
    // The table opens with the UTF-16LE byte order mark, then the entry count as text and CR LF.
    // The literal is split because \xFE3 would read as one escape, and the length is given because
    // the bytes contain zeros.
    EXPECT_EQ(r.strBytes.substr(0, 8), std::string("\xFF\xFE" "3\0\r\0\n\0", 8));

    PutAsset("Local/English.lng", r.strBytes);
    QvLocalType* t = nullptr;
    ASSERT_TRUE(QvLocal.LoadType(t, "English"));
    EXPECT_EQ(std::u16string(t->FindString(u"MATFSAR")), u"The game is already running.|Close it first.");
    // The LF inside the quotes comes back as CR LF, and the emoji, above U+FFFF, takes two UTF-16
    // units.
    EXPECT_EQ(std::u16string(t->FindString(u"APTEPS")), u"Two\r\nlines, caf\u00e9 and \U0001F600");
    EXPECT_EQ(std::u16string(t->FindString(u"EMPTY")), u"");
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

TEST_F(LangGenTest, EmptySourceGivesAnEmptyTable) {
    LangGen::Result r = LangGen::Convert("# nothing yet\n");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.strBytes, std::string("\xFF\xFE" "0\0\r\0\n\0", 8));
}

TEST_F(LangGenTest, DuplicatesAreKeptAndWarnedAbout) {
    LangGen::Result r = LangGen::Convert("K \"one\"\nK \"two\"\n");
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.iEntries, 2);
    ASSERT_EQ(r.Warnings.size(), 1u);
    EXPECT_EQ(r.Warnings[0], "line 2: reference K also on line 1 (the first one is found)");
}

struct BadSource {
    const char* szName;
    std::string strSource;
    const char* szError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadSource's namespace;
// failures then show the case's name.
void PrintTo(const BadSource& b, std::ostream* os) { *os << b.szName; }

class LangGenBadSourceTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(LangGenBadSourceTest, IsRefusedWithItsLine) {
    LangGen::Result r = LangGen::Convert(GetParam().strSource);
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.strError, GetParam().szError);
}

// The long reference has 16 letters and the long text 2048, each one over its limit. An unclosed
// text is reported at the line where the source ends, 2, not at its opening. C0 AF is an overlong
// encoding of a slash.
INSTANTIATE_TEST_SUITE_P(
    Sources, LangGenBadSourceTest,
    ::testing::Values(
        BadSource{"LongReference", "OK \"a\"\nABCDEFGHIJKLMNOP \"b\"", "line 2: reference longer than 15 characters"},
        BadSource{"Unclosed", "A \"never\nclosed", "line 2: text not closed by '\"'"},
        BadSource{"NoQuote", "A text", "line 1: expected '\"' after the reference"},
        BadSource{"NoReference", "\n\"orphan\"", "line 2: text without a reference"},
        BadSource{"BadUtf8", "A \"\xC3(\"", "line 1: malformed UTF-8"},
        BadSource{"Overlong", "A \"\xC0\xAF\"", "line 1: malformed UTF-8"},
        BadSource{"TooLong", "A \"" + std::string(2048, 'x') + "\"", "line 1: text longer than 2047 characters"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(LangGenTest, ProgramWritesTheTableOrFails) {
    const std::string tool = std::string(ZENTRO_BINARY_DIR) + "/Tools/LangGen/zentro-langgen";
    WriteFileBytes(m_Dir / "English.txt", "HELLO \"Hello\"\n");
    WriteFileBytes(m_Dir / "Bad.txt", "HELLO \"Hello\n");
    // The file names are relative, so this relies on the current folder being m_Dir.
    ASSERT_EQ(std::system((tool + " English.txt English.lng").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(m_Dir / "English.lng"), LangGen::Convert("HELLO \"Hello\"\n").strBytes);
    EXPECT_NE(std::system((tool + " Bad.txt Bad.lng 2>/dev/null").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "Bad.lng"));
}

} // namespace
