// The map's table of the state record (ARCHITECTURE.md, "The state record")
// against the record's own layout: each module's offset and size, the rows
// covering the record end to end, and the store's modules in store order.
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Game/StateRecord/StateRecord.h"

namespace {

// Parses the Markdown table in ARCHITECTURE.md into rows and compares them with offsets the
// compiler works out from SSnapShot. Both tests read the file afresh through ReadMapTable and
// share only constant data. The first pairs table rows with c_aModuleStarts by index, so document,
// array and struct must keep one order. The second builds the last row's text from the store
// labels and expects an exact match.
struct SMapRow {
    std::string module;
    long offset;
    long size;
    std::string holds;
};

// Strips spaces only, not tabs or carriage returns; a blank cell gives an empty string.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The rows of the table under the section's heading, header and rule left out.
std::vector<SMapRow> ReadMapTable() {
    // If the file can't be opened the loop never runs and the result is empty, which both tests
    // reject with an ASSERT.
    std::ifstream file(ZENTRO_SOURCE_DIR "/ARCHITECTURE.md");
    std::string line;
    bool inSection = false;
    std::vector<SMapRow> rows;
    while (std::getline(file, line)) {
        // Any other "## " heading ends the section, while a "### " heading doesn't match and
        // leaves it open.
        if (line.rfind("## ", 0) == 0) inSection = line == "## The state record";
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| ---", 0) == 0 || line.rfind("| module ", 0) == 0)
            continue;
        std::vector<std::string> cells;
        // Dropping the leading bar keeps an empty first cell out: "| A | 0 | 8 | x |" splits into
        // A, 0, 8 and x. A bar inside a cell would split it too.
        std::stringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
        if (cells.size() < 4) continue;
        // std::stol throws on a cell that doesn't start with a number and stops at the first
        // non-digit, so "1,024" would read as 1.
        rows.push_back({cells[0], std::stol(cells[1]), std::stol(cells[2]), cells[3]});
    }
    return rows;
}

// Where each module's part of the record begins, in record order.
struct SModuleStart {
    const char* module;
    size_t offset;
};

// Sizes are derived from the following entry's offset, so entries must stay in ascending order.
const SModuleStart c_aModuleStarts[] = {
    {"Game", offsetof(SSnapShot, m_iFrameNumber)},
    {"GameState", offsetof(SSnapShot, m_fGameStateSeconds)},
    {"GamePlay", offsetof(SSnapShot, m_iGamePlayState)},
    {"(reserved)", offsetof(SSnapShot, m_aReserved)},
    {"GameState (game event)", offsetof(SSnapShot, m_vGameEventPos)},
    {"Participants", offsetof(SSnapShot, m_aTeamStats)},
    {"BannerStates", StateRecord_c_iOverlaysBegin},
    {"RecordHolders (shoot-out overlay)", offsetof(SSnapShot, m_aiPenaltiesOverlayState)},
    {"Ball (animation)", offsetof(SSnapShot, m_iBallAnimType)},
    {"Ball", offsetof(SSnapShot, m_vBallPrevPos)},
    {"Ball possession", offsetof(SSnapShot, m_iTeamBeforeTouchingKeeper)},
    {"Player (kicks)", offsetof(SSnapShot, m_aKicks)},
    {"Player (animation)", offsetof(SSnapShot, m_aPlayerAnims)},
    {"PlayerAttribs", offsetof(SSnapShot, m_aiIncarnation)},
    {"PlayerRecords (abilities)", offsetof(SSnapShot, m_aAbilities)},
    {"PlayerRecords (statistics)", offsetof(SSnapShot, m_aStats)},
    {"Control", offsetof(SSnapShot, m_aInputs)},
    {"FsCamera (cameras)", StateRecord_c_iCamerasBegin},
    {"PowerUps", StateRecord_c_iPowerUpsBegin},
    {"Ball (landing)", offsetof(SSnapShot, m_iNumFramesLeftTilAnimHitsTheGround)},
    {"SnapShot store", offsetof(SSnapShot, m_Store)},
};

TEST(StateRecordMapTest, EachRowIsAModulesPartOfTheRecordAndTheRowsCoverItWhole) {
    const std::vector<SMapRow> rows = ReadMapTable();
    constexpr size_t count = sizeof c_aModuleStarts / sizeof c_aModuleStarts[0];
    // Must be an ASSERT, as the loop below indexes rows up to count.
    ASSERT_EQ(rows.size(), count) << "the map's table and the record's parts differ in number";
    long end = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last part runs to sizeof(SSnapShot); padding after a part counts towards its size.
        const size_t next = i + 1 < count ? c_aModuleStarts[i + 1].offset : sizeof(SSnapShot);
        SCOPED_TRACE(rows[i].module);
        EXPECT_EQ(rows[i].module, c_aModuleStarts[i].module);
        EXPECT_EQ(rows[i].offset, (long)c_aModuleStarts[i].offset);
        EXPECT_EQ(rows[i].size, (long)(next - c_aModuleStarts[i].offset));
        EXPECT_EQ(rows[i].offset, end) << "a gap or an overlap before this row";
        end = rows[i].offset + rows[i].size;
    }
    EXPECT_EQ(end, (long)sizeof(SSnapShot));
}

TEST(StateRecordMapTest, TheStoreRowNamesTheStoreModulesInStoreOrder) {
    const std::vector<SMapRow> rows = ReadMapTable();
    // Calling back() on an empty vector is undefined, so the test stops here first.
    ASSERT_FALSE(rows.empty());
    std::string expected = std::to_string(SSnapShot::c_iNumStoreModules) + " module blocks in this order: ";
    for (int32_t i = 0; i < SSnapShot::c_iNumStoreModules; ++i) {
        const std::string label = c_aszStoreLabels[i];
        // Keeps the label up to its first space; without one, find gives npos and substr keeps it
        // whole.
        expected += (i ? ", " : "") + label.substr(0, label.find(' '));
    }
    EXPECT_EQ(rows.back().holds, expected);
}

} // namespace
