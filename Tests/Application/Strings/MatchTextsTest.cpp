// The match's texts come from the client's own language table once the
// start-up has wired the look-ups: the player list's states and pings, the
// training course's headings and pages.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Application/Startup/Startup.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Control/BootCamp/BootCamp.h"
#include "LangGen.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Filled through the reporter hook and emptied at the end of SetUp, so it holds only what the test
// body itself causes.
std::vector<std::string> s_Reports;

// Joins both strings as "category: text", the form the expectations compare with; the number and
// the flag are dropped.
void RecordReport(const char* category, const std::string& text, int32_t, bool) {
    s_Reports.push_back(std::string(category) + ": " + text);
}

// The shipped English table, made by the project's generator, loaded as the
// front end loads it, with the start-up's wiring done.
class MatchTextsTest : public ::testing::Test {
protected:
    // The order counts: the language is set and the table file written before Load, and the
    // services are wired only after the table has loaded. Reports are cleared after the wiring, so
    // a test can demand an empty list.
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = QvConfig.DebugMessage = false;
        std::strcpy(QvConfig.LocalLanguage, "English");
        Platform::ForgetDirectoryListings();
        const LangGen::Result table = LangGen::Convert(
            TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt"));
        ASSERT_TRUE(table.bOk) << table.strError;
        fs::create_directories("Assets/Local");
        TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
        ASSERT_TRUE(CMainStringTable::Load());
        WireStartupServices();
        s_Reports.clear();
        SetFsEventReporter(&RecordReport);
    }
    // The table, the reporter and the looked-up services are process-wide. Resetting the function
    // pointers keeps a later test from calling into a released table.
    void TearDown() override {
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
        SetFsEventReporter(nullptr);
        MessageServices = SMessageServices();
        BootCampNeighbours.FindString = nullptr;
    }

    TestSupport::ScratchDir m_Dir;
};

TEST_F(MatchTextsTest, ThePlayerListShowsTheTablesStateAndPingTexts) {
    CClientStatus table;
    table.LoadTextIDs();
    const struct {
        int32_t state;
        std::u16string text;
    } states[] = {{0, u"Not here"},          {1, u"Loading"},        {2, u"Synchronising"}, {3, u"Fetching the match"},
                  {4, u"Picking a shirt"}, {5, u"Shirt picked"}, {6, u"Playing"}};
    for (const auto& c : states) {
        // Player 100 is reused for every row, so each call has to replace the state before it.
        table.SetStateByPlayerID(100, c.state);
        std::u16string text;
        uint32_t colour = 0;
        table.GetStateNameAndColForPlayer(text, colour, 100);
        EXPECT_EQ(text, c.text) << c.state;
    }

    CPing ping;
    ping.LoadTextIDs();
    ping.SetPing(0, 1, CPing::c_iHostPing);
    // The pair of numbers given here is used again for reading: 1, 4 with 80 gives "80 ms", while
    // 0, 1 with the host marker gives a word instead of a number.
    ping.SetPing(1, 4, 80);
    std::u16string host, number;
    uint32_t colour = 0;
    ping.GetInfoStringAndColForPlayer(host, colour, 0, 1, true);
    ping.GetInfoStringAndColForPlayer(number, colour, 1, 4, true);
    EXPECT_EQ(host, u"Host");
    EXPECT_EQ(number, u"80 ms");
    // Every key was in the table.
    EXPECT_TRUE(s_Reports.empty()) << s_Reports.front();
}

TEST_F(MatchTextsTest, TheCourseShowsTheTablesTextsAndAMissingKeyVisibly) {
    EXPECT_EQ(CBootCamp::FindText(u"BCTHTAC"), u"Tackling");
    EXPECT_EQ(CBootCamp::FindText(u"BCTTNTS"), u"Press Enter to go on.");
    // Has to come before the missing key, because that look-up adds a report of its own.
    EXPECT_TRUE(s_Reports.empty());
    EXPECT_EQ(CBootCamp::FindText(u"BCTNOSUCH"), u"<FindString failed!>");
    EXPECT_EQ(s_Reports, std::vector<std::string>{"Local: MainFindString can't find BCTNOSUCH"});
}

} // namespace
