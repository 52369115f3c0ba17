/*
 * Checks how a failed GAME_ASSERT becomes report text. The fixture installs a sink that appends
 * each report to a vector, the tests raise passing and failing conditions, and then compare the
 * collected strings. The sink is shared state outside the fixture, so it is set before each test
 * and cleared after it.
 */
#include "MatchCore/MatchState/GameAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameAssertTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameAssertSink([](const char* text, void* self) { static_cast<GameAssertTest*>(self)->reports.push_back(text); },
                          this);
    }
    // The sink holds a raw pointer to this fixture, which would dangle once the test object is
    // destroyed.
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }
    std::vector<std::string> reports;
};

TEST_F(GameAssertTest, OneReportPerFailedConditionWithLocationAndMessageButNotTheCondition) {
    const int iTeam = 7, iPlayer = 9;
    GAME_ASSERT(iTeam >= 0 && iTeam < 2, "Source\\Game\\Test", "[CTest::Op] iTeam = %d out of range!", iTeam);
    // Must stay directly below the first GAME_ASSERT, since the expected line numbers are counted
    // from here.
    const int firstLine = __LINE__ - 1;
    GAME_ASSERT(iPlayer >= 0 && iPlayer < 5, "Source\\Game\\Test", "[CTest::Op] iPlayer = %d out of range!", iPlayer);
    GAME_ASSERT(iTeam == 7, "Source\\Game\\Test", "never reported");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "File: Source\\Game\\Test Line: " + std::to_string(firstLine) +
                              " DebugInfo: [CTest::Op] iTeam = 7 out of range!");
    EXPECT_EQ(reports[1], "File: Source\\Game\\Test Line: " + std::to_string(firstLine + 2) +
                              " DebugInfo: [CTest::Op] iPlayer = 9 out of range!");
    // The later passing assert leaves the last failed condition in place.
    EXPECT_STREQ(GameAssertLastCondition(), "iPlayer >= 0 && iPlayer < 5");
}

TEST_F(GameAssertTest, PlainTextIsReportedUnchangedAndLongTextsAreCut) {
    GameAssertFailed("F", 1, "c", "100%% plain");
    const std::string longText(2000, 'x');
    GameAssertFailed(std::string(400, 'f').c_str(), 2, "c", "%s", longText.c_str());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "File: F Line: 1 DebugInfo: 100% plain");
    // The 400-character name and 2000-character message are cut to 511 in total, from the end, so
    // the prefix survives.
    EXPECT_EQ(reports[1].size(), 511u);
    EXPECT_EQ(reports[1].compare(0, 6, "File: "), 0);
}

} // namespace
