/*
 * Checks the look-up of translated texts by key, both through the table held by CMainStringTable
 * and directly from the language file. For each test, the fixture generates a fresh table from a
 * text source, stores it where the configured language is looked up, and captures event reports
 * and engine messages. A test then decides whether to call Load, since behaviour without a loaded
 * table matters too. The holder, QvLocal and the reporter are global, so TearDown empties them
 * again.
 */
#include "Application/Strings/MainStringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Application/System/FsEventReport.h"
#include "LangGen.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// At namespace scope because RecordReport is a free function and has no fixture to write to.
std::vector<std::string> s_Reports;

// The suffixes appear for a non-zero value or an immediate report. An expected text without them
// therefore also checks that value was 0 and now was false.
void RecordReport(const char* category, const std::string& text, int32_t value, bool now) {
    s_Reports.push_back(std::string(category) + ": " + text + (value ? " (value)" : "") + (now ? " (now)" : ""));
}

// The language table, made from the text fixture by the project's generator.
class MainStringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        std::strcpy(QvConfig.LocalLanguage, "English");
        Platform::ForgetDirectoryListings();
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
        s_Reports.clear();
        // Installed before any look-up, so that misses are recorded from the start; SetUp has just
        // emptied the list.
        SetFsEventReporter(&RecordReport);

        std::string source = TestSupport::ReadFileBytes(TestSupport::SourceRoot() /
                                                        "Tests/Application/Strings/Fixtures/English.txt");
        LangGen::Result table = LangGen::Convert(source);
        // A fatal failure in SetUp keeps the test body from running, so a broken fixture text
        // shows up here and not as a series of failed look-ups.
        ASSERT_TRUE(table.bOk) << table.strError;
        fs::create_directories("Assets/Local");
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
    }
    // The holder gives up its reference first, then QvLocal drops whatever types are left, so the
    // next test starts without a table even if this one stopped early.
    void TearDown() override {
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
        SetFsEventReporter(nullptr);
        Platform::SetMessageBoxObserver({});
    }

    TestSupport::ScratchDir m_Dir;
    std::vector<std::string> m_Messages;
};

TEST_F(MainStringTableTest, FastLookupsInFileOrderTakeOneStepEach) {
    ASSERT_TRUE(CMainStringTable::Load());
    QvLocalType* table = CMainStringTable::GetTable();
    ASSERT_NE(table, nullptr);
    struct Case {
        const char16_t* szKey;
        const char16_t* szText;
    };
    // These are in the order of the table's entries, and the cursor check below depends on that.
    const Case cases[] = {
        {u"APTEPS", u"Cannot connect to the patch server."},
        {u"MATFSAR", u"Zentro is already running.|Close it first."},
        {u"SOABLI", u"Log in"},
        {u"MULTI", u"Two\r\nlines"},
        {u"LAST", u"The last entry"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::u16string(MainFastFindString(cases[i].szKey)), cases[i].szText);
        // After a hit the cursor moves to the following entry, and from the last one back to 0:
        // APTEPS at index 0 leaves 1, LAST at index 4 leaves (4 + 1) % 5 = 0.
        EXPECT_EQ(table->m_iReadIndex, (i + 1) % 5); // found where the cursor stood
    }
    // The key just before the last hit: the search wraps around and finds it.
    EXPECT_EQ(std::u16string(MainFastFindString(u"MULTI")), u"Two\r\nlines");
    // MULTI is entry 3, so the cursor now stands on 4. The search began at 0 and passed three
    // other entries on the way.
    EXPECT_EQ(table->m_iReadIndex, 4);
    EXPECT_EQ(std::u16string(MainFindString(u"SOABLI")), u"Log in");
    EXPECT_TRUE(s_Reports.empty());
}

TEST_F(MainStringTableTest, EveryMissIsReportedAndAnsweredWithTheFallback) {
    ASSERT_TRUE(CMainStringTable::Load());
    const char16_t* first = MainFastFindString(u"NOSUCHKEY");
    const char16_t* second = MainFastFindString(u"NOSUCHKEY");
    EXPECT_EQ(std::u16string(first), u"<FastFindString failed!>");
    // Compares pointers, not text: repeated misses return the same fallback string and not a new
    // copy for each call.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::u16string(MainFindString(u"ALSOMISSING")), u"<FindString failed!>");
    // The same key missed twice is reported twice; repeats are not filtered out.
    EXPECT_EQ(s_Reports, (std::vector<std::string>{"Local: MainFastFindString can't find NOSUCHKEY",
                                                   "Local: MainFastFindString can't find NOSUCHKEY",
                                                   "Local: MainFindString can't find ALSOMISSING"}));
    // The engine has shown its own line for each miss.
    EXPECT_EQ(m_Messages.size(), 3u);
    // Keys compare exactly.
    EXPECT_EQ(std::u16string(MainFastFindString(u"apteps")), u"<FastFindString failed!>");
}

// Load is deliberately not called. The two table look-ups must cope with a null table and answer
// with the same fallbacks and reports as for an unknown key.
TEST_F(MainStringTableTest, WithoutALoadedTableKeysCountAsMissing) {
    EXPECT_EQ(CMainStringTable::GetTable(), nullptr);
    EXPECT_EQ(std::u16string(MainFastFindString(u"APTEPS")), u"<FastFindString failed!>");
    EXPECT_EQ(std::u16string(MainFindString(u"APTEPS")), u"<FindString failed!>");
    EXPECT_EQ(s_Reports, (std::vector<std::string>{"Local: MainFastFindString can't find APTEPS",
                                                   "Local: MainFindString can't find APTEPS"}));

    // The file look-up works while the holder is empty.
    s_Reports.clear();
    EXPECT_EQ(std::u16string(FindString(u"MATFSAR")), u"Zentro is already running.|Close it first.");
    EXPECT_EQ(std::u16string(FindString(u"MISSING")), u"<FindString failed!>");
    EXPECT_EQ(s_Reports, std::vector<std::string>{"Local: FindString can't find MISSING"});
    // FindString opens the language file itself, so it must also close it, here after a hit and a
    // miss.
    EXPECT_FALSE(QvLocal.m_bIsLanguageFileOpen);
}

// The holder owns at most one reference however often Load runs, so one Release is enough to free
// the table. The second Release finds the holder empty and must do nothing.
TEST_F(MainStringTableTest, LoadAndReleaseKeepOneReference) {
    ASSERT_TRUE(CMainStringTable::Load());
    ASSERT_TRUE(CMainStringTable::Load()); // a second load does not pile up references
    EXPECT_EQ(CMainStringTable::GetTable()->m_iRefs, 1);
    CMainStringTable::Release();
    CMainStringTable::Release();
    EXPECT_EQ(CMainStringTable::GetTable(), nullptr);
    // The count of 0 shows that the type itself is gone from QvLocal, not just the holder's
    // pointer to it.
    EXPECT_EQ(QvLocal.m_iTypeCount, 0);

    // A language without a table: the load fails and the holder stays empty.
    std::strcpy(QvConfig.LocalLanguage, "Klingon");
    EXPECT_FALSE(CMainStringTable::Load());
    EXPECT_EQ(CMainStringTable::GetTable(), nullptr);
    // A failed load must not leave a half-registered type behind.
    EXPECT_EQ(QvLocal.m_iTypeCount, 0);
}

} // namespace
