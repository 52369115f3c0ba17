// The network debug log: its line form, the 16 MB mark, the file at the end
// and the safe file name made from a player's name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "MatchCore/MatchState/GameMode.h"
#include "Network/DebugLog/DebugLog.h"

namespace {

// The log is written when it is destroyed, so the inner block ends its life before the file is
// read back. The pattern has to match the whole text: date and time with two digits a part,
// milliseconds padded to four digits, the frame number, then CR LF.
TEST(NetworkDebugLog, LinesCarryDateTimeMillisecondsAndFrameAndAreWrittenAtTheEnd) {
    const std::string path = "debuglog_lines.txt";
    // Clears what an earlier run left, so the text found below comes from this log.
    std::remove(path.c_str());
    // The prefix takes its frame from this global; it goes back to 0 below, so 321 does not reach
    // later tests.
    FrameNumber = 321;
    {
        CDebugLog log(path.c_str());
        log.Print("game %d joined", 5);
        const std::string text(log.Text(), log.Length());
        EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d \d{4} 321\] game 5 joined\r\n)")))
            << text;
    }
    FrameNumber = 0;
    // Binary mode keeps the CR LF pair as it was written.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("game 5 joined\r\n"), std::string::npos);
}

TEST(NetworkDebugLog, TheMarkStopsNewLinesAndTheLastOneIsCutAtTheEnd) {
    CDebugLog log("");
    log.SetLengthForTest(CDebugLog::c_uMark);
    log.Print("dropped");
    EXPECT_EQ(log.Length(), CDebugLog::c_uMark);

    // One byte below the mark a line is still taken: the mark is compared with the length before
    // the line, not after it.
    log.SetLengthForTest(CDebugLog::c_uMark - 1);
    log.Print("%0300d", 1); // longer than the 257 bytes left
    EXPECT_EQ(log.Length(), CDebugLog::c_uTextBytes);
    // The cut line begins exactly where the text ended, at offset c_uMark - 1.
    EXPECT_EQ(log.Text()[CDebugLog::c_uMark - 1], '[');
    log.Print("dropped too");
    EXPECT_EQ(log.Length(), CDebugLog::c_uTextBytes);
}

TEST(NetworkDebugLog, AFileThatCannotBeOpenedIsSkipped) {
    CDebugLog log("no_such_folder/x/log.txt");
    log.Print("line");
    log.Write(); // and again on destruction; neither may fail
    EXPECT_FALSE(std::ifstream("no_such_folder/x/log.txt").good());
}

TEST(NetworkDebugLog, TheFileNameFromAPlayersNameIsSafe) {
    struct SCase {
        std::u16string name;
        std::string expected; // empty: check only the rules
    };
    // The 16 units of 0x4E2D test the length rule with a name outside ASCII.
    const std::vector<SCase> cases = {
        {u"Striker_9", "Striker_9_NetworkGame.txt"},
        {u"../../etc/x", ""},
        {u"a/b\\c", "a_b_c_NetworkGame.txt"},
        {u"", "__NetworkGame.txt"},
        {std::u16string(16, char16_t(0x4E2D)), ""},
    };
    for (const SCase& c : cases) {
        const std::string name = NetworkGameLogFileName(c.name.c_str());
        SCOPED_TRACE(name);
        if (!c.expected.empty()) {
            EXPECT_EQ(name, c.expected);
        }
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find('\\'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        // Strictly less, which leaves room for the terminator.
        EXPECT_LT(name.size(), CDebugLog::c_uFileNameSize);
        EXPECT_TRUE(name.ends_with("_NetworkGame.txt"));
    }
    EXPECT_EQ(NetworkGameLogFileName(nullptr), "__NetworkGame.txt");
}

} // namespace
