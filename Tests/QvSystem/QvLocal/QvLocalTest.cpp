/*
 * Checks two ways of looking up phrases in a UTF-16 language table: a Type that loads the whole
 * table into memory, and a search that reads from the open language file. Tests write a small
 * table, load or open it by name, and compare the texts, the cursor and the exact messages. Both
 * ways have FindString, which begins at the first entry, and FastFindString, which goes on from a
 * cursor and wraps round once. The file's FastFindString needs OpenLanguageFile before it and
 * CloseLanguageFile after it, while the file's FindString opens and closes by itself. The open
 * file belongs to the shared asset reader, so tests also check that it is closed again.
 */
#include "QvSystem/QvLocal/QvLocal.h"

#include "QvSystem/QvAssetData/AssetFixture.h"

#include <cstring>
#include <string>

namespace {

// UTF-16LE bytes of text, led by the mark FF FE unless told otherwise.
std::string Utf16File(const std::u16string& text, const char* mark = "\xFF\xFE") {
    // strlen is enough because neither mark holds a zero byte. Only the mark varies; the text
    // after it stays little-endian.
    std::string bytes(mark, std::strlen(mark));
    for (char16_t c : text) {
        // The low byte goes first, so the letter A becomes 41 00.
        bytes.push_back((char)(c & 0xFF));
        bytes.push_back((char)(c >> 8));
    }
    return bytes;
}

// A table is a count followed by that many pairs of a bare reference and a quoted text.
const std::u16string c_Abc = u"3\r\nA \"alpha\"\r\nB \"beta\"\r\nC \"gamma\"\r\n";

class QvLocalTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // OpenLanguageFile takes no name; it opens the table named here, so tests of the open file
        // write English.lng unless they change this.
        std::strcpy(QvConfig.LocalLanguage, "English");
    }
    void TearDown() override {
        // Closing without an open file asserts, so the flag is asked first. A test that stops
        // halfway may leave the file open.
        if (QvLocal.m_bIsLanguageFileOpen) QvLocal.CloseLanguageFile();
        QvLocal.ReleaseAllTypes();
        AssetFixture::TearDown();
    }
    void PutTable(const char* name, const std::u16string& text, const char* mark = "\xFF\xFE") {
        PutAsset(std::string("Local/") + name + ".lng", Utf16File(text, mark));
    }
    QvLocalType* Load(const char* name) {
        QvLocalType* t = nullptr;
        EXPECT_TRUE(QvLocal.LoadType(t, name));
        return t;
    }
    // Turns null into a visible text, so a missed phrase fails the comparison with a readable
    // message; building a string from a null pointer would be undefined.
    static std::u16string Str(const char16_t* s) { return s ? std::u16string(s) : u"<null>"; }
};

// ---------------------------------------------------------------- loaded Type

TEST_F(QvLocalTest, TypeLoadsEveryPhraseAndIsSharedByName) {
    PutTable("English", c_Abc);
    QvLocalType* t = Load("English");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->m_bLoaded);
    EXPECT_EQ(t->m_iPhraseCount, 3);
    EXPECT_EQ(Str(t->FindString(u"B")), u"beta");
    EXPECT_EQ(Str(t->FindString(u"C")), u"gamma");

    // Names match whatever their case, so this gives the same Type with a second reference, and it
    // takes two Releases to free it.
    QvLocalType* again = Load("ENGLISH");
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvLocal.m_iTypeCount, 0);
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(QvLocalTest, TypeCursorFindsInOrderAndWrapsOnce) {
    PutTable("English", c_Abc);
    QvLocalType* t = Load("English");
    // The cursor starts at 0 and reads A, B and C. Going past the last phrase sets it back to 0
    // and counts as a wrap, even though the phrase was found.
    EXPECT_EQ(Str(t->FastFindString(u"C")), u"gamma");
    EXPECT_EQ(t->m_iReadIndex, 0) << "passed the last phrase";
    EXPECT_EQ(t->m_iWrapCount, 1);
    EXPECT_EQ(Str(t->FastFindString(u"A")), u"alpha");
    EXPECT_EQ(t->m_iReadIndex, 1);
    EXPECT_EQ(Str(t->FastFindString(u"B")), u"beta");
    EXPECT_EQ(t->m_iReadIndex, 2);
    // Just behind the cursor: a full pass round.
    EXPECT_EQ(Str(t->FastFindString(u"B")), u"beta");
    // From index 2 the search reads C, wraps, reads A and then finds B, which adds one wrap.
    EXPECT_EQ(t->m_iWrapCount, 2);
    EXPECT_TRUE(m_Messages.empty());

    EXPECT_EQ(t->FastFindString(u"D"), nullptr);
    EXPECT_EQ(t->FindString(u"a"), nullptr) << "references compare exactly";
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_EQ(m_Messages[0], "[QvLocal] (Type FastFindString) Finding string (for reference \"D\") failed (for type \"English\")!");
    EXPECT_EQ(m_Messages[1], "[QvLocal] (Type FindString) Finding string (for reference \"a\") failed (for type \"English\")!");
}

TEST_F(QvLocalTest, DuplicatesFindTheFirstOrTheNext) {
    // The whole table stands on one line: a space separates the entries as well as a line end
    // does.
    PutTable("Dup", u"3 K \"first\" K \"second\" X \"x\"");
    QvLocalType* t = Load("Dup");
    EXPECT_EQ(Str(t->FindString(u"K")), u"first");
    EXPECT_EQ(Str(t->FindString(u"K")), u"first");
    // The two FindString calls before did not move the cursor, so this still finds the first K. It
    // then steps past it, and the next call finds the second.
    EXPECT_EQ(Str(t->FastFindString(u"K")), u"first");
    EXPECT_EQ(Str(t->FastFindString(u"K")), u"second");
}

TEST_F(QvLocalTest, TextsKeepSpacesAndLineEnds) {
    PutTable("Lines", u"2\r\nTWO \"line one\r\n  line two\"\r\nBAR \"a|b|c\"");
    QvLocalType* t = Load("Lines");
    EXPECT_EQ(Str(t->FindString(u"TWO")), u"line one\r\n  line two");
    // ConvertLineBreaks gets a writable copy, so the text held by the Type stays as loaded. Each |
    // becomes a line feed.
    std::u16string bar = Str(t->FindString(u"BAR"));
    EXPECT_EQ(std::u16string(QvLocal.ConvertLineBreaks(bar.data())), u"a\nb\nc");
}

TEST_F(QvLocalTest, LongReferenceIsCutToFifteenCharacters) {
    PutTable("Long", u"1 ABCDEFGHIJKLMNOP \"sixteen\"");
    QvLocalType* t = Load("Long");
    // The file's reference has 16 characters and loses its last, P. The reference searched for is
    // not cut, so the full 16 characters match nothing.
    EXPECT_EQ(std::u16string(t->m_pPhrases[0].m_szReference), u"ABCDEFGHIJKLMNO");
    EXPECT_EQ(Str(t->FindString(u"ABCDEFGHIJKLMNO")), u"sixteen");
    EXPECT_EQ(t->FindString(u"ABCDEFGHIJKLMNOP"), nullptr);
}

TEST_F(QvLocalTest, EmptyTableMissesAtOnce) {
    PutTable("Empty", u"0\r\n");
    QvLocalType* t = Load("Empty");
    EXPECT_TRUE(t->m_bLoaded);
    // With no entries there is nothing to step through or wrap round, so the search has to stop
    // before its first step.
    EXPECT_EQ(t->FastFindString(u"A"), nullptr);
    EXPECT_EQ(t->FindString(u"A"), nullptr);
    EXPECT_EQ(m_Messages.size(), 2u);
}

// One table that must be refused, with the end of the message it must cause; the test puts the
// common beginning in front.
struct BadFile {
    const char* szName;
    std::string strBytes;
    const char* szMessage;
};

// The parameter is only an index into Cases(), which keeps the rows and the names of the tests in
// one place.
class QvLocalBadFileTest : public QvLocalTest, public ::testing::WithParamInterface<int> {
public:
    // The rows fail at successive steps of reading: a file of one byte is too short for the
    // two-byte mark, a mark in the wrong byte order is refused, and a negative count comes after a
    // good mark.
    static std::vector<BadFile> Cases() {
        return {
            {"BigEndianMark", Utf16File(u"1 A \"a\"", "\xFE\xFF"), "Unicode ID for language file (type \"English\") is invalid!"},
            {"NoMark", std::string("1"), "Reading unicode ID from language file (type \"English\") failed!"},
            {"NegativeCount", Utf16File(u"-5 A \"a\""), "Entry count -5 in language file (type \"English\") is invalid!"},
        };
    }
};

TEST_P(QvLocalBadFileTest, TypeLoadRefusesTheFile) {
    const BadFile c = Cases()[(size_t)GetParam()];
    PutAsset("Local/English.lng", c.strBytes);
    QvLocalType* t = nullptr;
    EXPECT_FALSE(QvLocal.LoadType(t, "English"));
    // A refused load still hands back a Type, with m_bLoaded false and no phrases. Callers must go
    // by the result or that flag, not by the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->m_bLoaded);
    EXPECT_EQ(t->m_pPhrases, nullptr);
    EXPECT_EQ(CountMessagesWith(std::string("[QvLocal] (Type Load) ") + c.szMessage), 1);
    // These refusals come after the file was opened, so each has to close it on its way out.
    EXPECT_EQ(QvAssetData.ReadFileDepth(), 0) << "file closed";
}

// The range follows the size of Cases(), so a new row runs without a change here. Its szName
// becomes part of the test's name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, QvLocalBadFileTest, ::testing::Range(0, (int)QvLocalBadFileTest::Cases().size()),
                         [](const auto& info) { return std::string(QvLocalBadFileTest::Cases()[(size_t)info.param].szName); });

TEST_F(QvLocalTest, MissingTypeFileReportsAndStaysUnloaded) {
    QvLocalType* t = nullptr;
    EXPECT_FALSE(QvLocal.LoadType(t, "Klingon"));
    EXPECT_EQ(m_Messages, std::vector<std::string>{"[QvLocal] (Type Load) Type \"Klingon\" load failed!"});
    EXPECT_FALSE(QvLocal.LoadType(t, "Klingon"));
    // The second try finds the unloaded Type by its name, fails again and still adds a reference.
    EXPECT_EQ(t->m_iRefs, 2);
}

TEST_F(QvLocalTest, ACountAboveTheEntriesLoadsThosePresentAndReportsEachMissingOne) {
    // The blanks in the first row make the file long enough for three entries, so the count stands
    // and both missing ones are reported. In the other rows the count is more than the file could
    // hold; it is reported and cut down, which leaves one missing entry to report.
    const struct {
        const char* szName;
        std::u16string strText;
        int iMissingReported; // read failures, one per missing entry
        int iBeyondTheFile;   // the count is more than the file could hold
    } cases[] = {
        {"RoomForTheMissing", u"3 A \"alpha\"                                       ", 2, 0},
        {"NoRoom", u"3 A \"alpha\"", 1, 1},
        {"Huge", u"2000000000 A \"alpha\"", 1, 1}, // room for two entries
    };
    for (const auto& c : cases) {
        m_Messages.clear();
        PutTable(c.szName, c.strText);
        QvLocalType* t = Load(c.szName);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->m_bLoaded) << c.szName;
        // The phrase count ends as the number of entries really read, not the number the file
        // claims.
        EXPECT_EQ(t->m_iPhraseCount, 1) << c.szName;
        EXPECT_EQ(Str(t->FindString(u"A")), u"alpha") << c.szName;
        EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadStringX) Text read failed"), c.iMissingReported) << c.szName;
        EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadQuotedStringX) Text read failed"), 0) << c.szName;
        EXPECT_EQ(CountMessagesWith("[QvLocal] (Type Load) Entry count "), c.iBeyondTheFile) << c.szName;

        // The open file reads the same entries.
        std::strcpy(QvConfig.LocalLanguage, c.szName);
        // Cleared so that the load's messages are not counted with those of the open file.
        m_Messages.clear();
        EXPECT_EQ(Str(QvLocal.FindString(u"A")), u"alpha") << c.szName;
        EXPECT_EQ(QvLocal.FindString(u"B"), nullptr) << c.szName;
        // A is the first entry, so finding it reads no further. Only the search for B gets as far
        // as the missing entries, hence the same number as for one load.
        EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadStringX) Text read failed"), c.iMissingReported) << c.szName;
        EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadQuotedStringX) Text read failed"), 0) << c.szName;
        // Each FindString opens the file anew, so the message about the count comes once for each
        // of the two calls.
        EXPECT_EQ(CountMessagesWith("[QvLocal] (OpenLanguageFile) Entry count "), 2 * c.iBeyondTheFile) << c.szName;
    }
}

// The table is text, so it has to be readable with the binary flag on too, and the flag must come
// out of each call as it went in.
TEST_F(QvLocalTest, ReadingLeavesTheAssetModeAsItWas) {
    PutTable("English", c_Abc);
    for (bool binary : {true, false}) {
        QvConfig.ReadBinaryAssetData = binary;
        QvLocalType* t = Load("English");
        EXPECT_EQ(Str(t->FindString(u"A")), u"alpha");
        EXPECT_EQ(QvConfig.ReadBinaryAssetData, binary);
        EXPECT_NE(QvLocal.FindString(u"B"), nullptr);
        EXPECT_EQ(QvConfig.ReadBinaryAssetData, binary);
        ASSERT_TRUE(QvLocal.OpenLanguageFile());
        EXPECT_EQ(QvConfig.ReadBinaryAssetData, binary);
        QvLocal.FastFindString(u"C");
        EXPECT_EQ(QvConfig.ReadBinaryAssetData, binary);
        QvLocal.CloseLanguageFile();
        // Gives up the only reference, so the next round reads the file again in the other mode
        // and does not share this Type.
        t->Release();
    }
}

TEST_F(QvLocalTest, TypeCreatedWithACountHasZeroedPhrases) {
    QvLocalType* t = nullptr;
    ASSERT_TRUE(QvLocal.CreateType(t, "Made", 4));
    EXPECT_EQ(t->m_iPhraseCount, 4);
    EXPECT_EQ(t->m_pPhrases[3].m_pText, nullptr);
    EXPECT_EQ(t->m_pPhrases[3].m_szReference[0], 0);
    // The zeroed phrases have an empty reference, equal to the one searched for. Only their
    // missing text keeps them from matching.
    EXPECT_EQ(t->FindString(u""), nullptr) << "a phrase without text matches nothing";
}

TEST_F(QvLocalTest, LeakDumpNamesTheKind) {
    PutTable("English", c_Abc);
    QvLocalType* t = Load("English");
    QvLocal.DumpTypes();
    char expected[128];
    // The address differs from run to run, so the expected line is put together here.
    std::snprintf(expected, sizeof expected, "QvLocal Type = \"English\" Refs = 1 (with address 0x%08llX)",
                  QvAddressOf(t));
    EXPECT_EQ(m_Messages, std::vector<std::string>{expected});
}

// ---------------------------------------------------------- open language file

TEST_F(QvLocalTest, FileSearchGoesOnFromWhereItStopped) {
    PutTable("English", c_Abc);
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(QvLocal.m_iEntryCount, 3);
    // C is the third entry read; the search then stands at the first again.
    EXPECT_EQ(Str(QvLocal.FastFindString(u"C")), u"gamma");
    EXPECT_EQ(QvLocal.m_iReadIndex, 0);
    EXPECT_EQ(QvLocal.m_iWrapCount, 1);
    // A is the first entry read after the wrap.
    EXPECT_EQ(Str(QvLocal.FastFindString(u"A")), u"alpha");
    EXPECT_EQ(QvLocal.m_iReadIndex, 1);
    EXPECT_EQ(QvLocal.m_iWrapCount, 1);
    EXPECT_EQ(Str(QvLocal.FastFindString(u"A")), u"alpha") << "one full pass";
    EXPECT_EQ(QvLocal.m_iWrapCount, 2);
    EXPECT_EQ(QvLocal.FastFindString(u"Z"), nullptr);
    // Starting at index 1, the search reads B, C and A and stands at 1 again.
    EXPECT_EQ(QvLocal.m_iReadIndex, 1) << "a miss reads every entry once";
    QvLocal.CloseLanguageFile();
    EXPECT_FALSE(QvAssetData.IsReadFileOpen());
    EXPECT_EQ(m_Messages, std::vector<std::string>{"[QvLocal] (FastFindString) Finding string (for reference \"Z\") failed!"});
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(QvLocalTest, FileSearchAcrossLinesAndDuplicates) {
    PutTable("English", u"3\r\nK \"one\r\ntwo\"\r\nK \"second\"\r\nLONGREFERENCE_XY \"long\"\r\n");
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(Str(QvLocal.FastFindString(u"K")), u"one\r\ntwo");
    EXPECT_EQ(Str(QvLocal.FastFindString(u"K")), u"second");
    // The table's reference has 16 characters and is cut to 15 when read from the file, just as in
    // a loaded Type.
    EXPECT_EQ(Str(QvLocal.FastFindString(u"LONGREFERENCE_X")), u"long");
    QvLocal.CloseLanguageFile();
    // FindString opens the file itself and begins at the first entry, so it gives the first K
    // although the cursor search had gone past it.
    EXPECT_EQ(Str(QvLocal.FindString(u"K")), u"one\r\ntwo");
    EXPECT_EQ(QvLocal.FindString(u"LONGREFERENCE_XY"), nullptr);
    EXPECT_FALSE(QvLocal.m_bIsLanguageFileOpen);
    EXPECT_EQ(CountMessagesWith("[QvLocal] (FindString) Finding string (for reference \"LONGREFERENCE_XY\") failed!"), 1);
}

TEST_F(QvLocalTest, FileInEmptyTableMissesAtOnce) {
    PutTable("English", u"0");
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(QvLocal.FastFindString(u"A"), nullptr);
    EXPECT_EQ(QvLocal.m_iWrapCount, 0);
    EXPECT_EQ(m_Messages.size(), 1u);
}

TEST_F(QvLocalTest, FileOpenRefusals) {
    // No table has been written yet, so this is the missing file. Each step below then writes over
    // English.lng with another kind of bad table.
    EXPECT_FALSE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(m_Messages.back(), "[QvLocal] (OpenLanguageFile) Opening language file \"English\" failed!");
    EXPECT_EQ(QvLocal.FindString(u"A"), nullptr);

    PutTable("English", c_Abc, "\xFE\xFF");
    EXPECT_FALSE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(m_Messages.back(), "[QvLocal] (OpenLanguageFile) Unicode ID for language file \"English\" is invalid!");

    // An empty file fails while the mark is being read, a different message from a mark that is
    // there but wrong.
    PutAsset("Local/English.lng", "");
    EXPECT_FALSE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(m_Messages.back(), "[QvLocal] (OpenLanguageFile) Reading unicode ID from language file \"English\" failed!");

    PutTable("English", u"-1 A \"a\"");
    EXPECT_FALSE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(m_Messages.back(), "[QvLocal] (OpenLanguageFile) Entry count -1 in language file \"English\" is invalid!");
    // A refused open must leave neither the flag set nor the file open, or the next open would
    // find an earlier one in its way.
    EXPECT_FALSE(QvLocal.m_bIsLanguageFileOpen);
    EXPECT_FALSE(QvAssetData.IsReadFileOpen());
}

TEST_F(QvLocalTest, LanguageFunctionsWithoutAnOpenFileAssertAndTouchNothing) {
    // Another asset's file is open: the language functions must leave it alone.
    PutAsset("Test/Other.dat", "5");
    ASSERT_TRUE(OpenRead("Other", false));
    EXPECT_EQ(QvLocal.FastFindString(u"A"), nullptr);
    QvLocal.CloseLanguageFile();
    ASSERT_EQ(m_Asserts.size(), 2u);
    EXPECT_NE(m_Asserts[0].find("Condition Failed:\nm_bIsLanguageFileOpen"), std::string::npos);
    EXPECT_NE(m_Asserts[0].find("[QvLocal] (FastFindString) Language file \"English\" not open!"), std::string::npos);
    EXPECT_NE(m_Asserts[1].find("[QvLocal] (CloseLanguageFile) Language file \"English\" not open!"), std::string::npos);
    EXPECT_NE(m_Asserts[1].find("File: Source/QvSystem/QvLocal/QvLocal.cpp"), std::string::npos);
    EXPECT_TRUE(m_Messages.empty()) << "no reads were tried";
    int32_t v = 0;
    // The other file still gives its first value, so neither call read from it or closed it.
    EXPECT_TRUE(QvAssetData.ReadInt(v));
    EXPECT_EQ(v, 5);
}

TEST_F(QvLocalTest, OpeningTwiceAssertsAndStartsAfresh) {
    PutTable("English", c_Abc);
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    QvLocal.FastFindString(u"B");
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(m_Asserts.size(), 1u);
    EXPECT_NE(m_Asserts[0].find("[QvLocal] (OpenLanguageFile) Language file \"English\" already open!"), std::string::npos);
    // The search for B had moved the cursor on; the second open puts it back to the first entry.
    EXPECT_EQ(QvLocal.m_iReadIndex, 0);
    EXPECT_EQ(QvAssetData.ReadFileDepth(), 1) << "the first stream is not left behind";
    EXPECT_EQ(Str(QvLocal.FastFindString(u"A")), u"alpha");
}

TEST_F(QvLocalTest, FileFoundUnderTheConfiguredFolderWhateverItsCase) {
    // Folders and file are written in a different case from the names asked for, so on a file
    // system that tells case apart only a lookup that ignores case finds them.
    std::filesystem::create_directories(m_Dir / "assets/local/PlayerItem");
    TestSupport::WriteFileBytes(m_Dir / "assets/local/PlayerItem/english.LNG", Utf16File(c_Abc));
    std::strcpy(QvConfig.LocalTypeDir, "Local/PlayerItem/");
    ASSERT_TRUE(QvLocal.OpenLanguageFile());
    EXPECT_EQ(Str(QvLocal.FastFindString(u"A")), u"alpha");
    QvLocal.CloseLanguageFile();
}

} // namespace
