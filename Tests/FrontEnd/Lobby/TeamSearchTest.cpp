// The team tab's reading of the search results: a row is chosen only within
// the results and never the own team; the game name follows it, each team
// cut to 14; the results are read within their count and their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/Lobby/TeamGameOverlay.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Teams/TeamManager.h"

namespace {

struct STeamRow {
    std::u16string name;
    int32_t id;
    const char* code;
};

// A search answer as the master server sends it.
std::vector<uint8_t> Answer(const std::vector<STeamRow>& rows) {
    std::vector<uint8_t> out = {189, 0, 1, uint8_t(rows.size()), uint8_t(rows.size() >> 8), 0, 0};
    for (const STeamRow& r : rows) {
        for (char16_t c : r.name) out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8)});
        out.insert(out.end(), {0, 0});
        for (int32_t i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(r.id) >> (8 * i)));
        for (const char* c = r.code; *c; ++c) out.push_back(uint8_t(*c));
        out.push_back(0);
    }
    return out;
}

class TeamSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        STeamDetails own;
        own.iTeamID = 10;
        const std::u16string name = u"Kestrel Rovers Athletic";
        name.copy(own.szTeamName, name.size());
        TeamManager.SetOwnTeam(own);
        UserInterface.m_iSelectedRow = -1;
        UserInterface.m_iOpponentTeam = -1;
    }
    void TearDown() override {
        TeamManager.Reset();
        FindTeam.Clear();
        UserInterface.m_iSelectedRow = -1;
        UserInterface.m_iOpponentTeam = -1;
    }
    void Reply(const std::vector<STeamRow>& rows) {
        const std::vector<uint8_t> bytes = Answer(rows);
        FindTeam.OnReply(bytes.data(), uint32_t(bytes.size()));
    }
    CTeamGameOverlay_General m_Tab;
};

TEST_F(TeamSearchTest, OnlyAnotherTeamWithinTheResultsIsChosen) {
    Reply({{u"Kestrel Rovers Athletic", 10, "AR"}, {u"Harrier United Town FC", 20, "BV"}});
    ASSERT_EQ(CTeamGameOverlay_General::ResultCount(), 2);
    m_Tab.ResetGameName();
    EXPECT_EQ(std::u16string(m_Tab.m_szGameName), u"Kestrel Rovers v ???");
    const struct {
        int32_t row;
        bool chosen;
        int32_t opponent;
    } clicks[] = {{0, false, -1}, {2, false, -1}, {-1, false, -1}, {1, true, 20}, {1, false, 20}, {0, false, 20}};
    for (const auto& c : clicks) {
        EXPECT_EQ(m_Tab.ChooseRow(c.row), c.chosen) << c.row;
        EXPECT_EQ(UserInterface.m_iOpponentTeam, c.opponent) << c.row;
    }
    EXPECT_EQ(UserInterface.m_iSelectedRow, 1);
    EXPECT_EQ(std::u16string(m_Tab.m_szGameName), u"Kestrel Rovers v Harrier United");
    EXPECT_TRUE(m_Tab.IsComplete());
}

TEST_F(TeamSearchTest, ResultsAreReadWithinTheirFields) {
    // The longest name a result may carry: 23 units and its terminator.
    const std::u16string longest(23, u'w');
    Reply({{longest, 30, "CZ"}});
    ASSERT_EQ(CTeamGameOverlay_General::ResultCount(), 1);
    char16_t name[CTeamGameOverlay_General::c_iOpponentUnits + 1];
    CTeamGameOverlay_General::ResultName(0, name);
    EXPECT_EQ(std::u16string(name), longest);
    CTeamGameOverlay_General::ResultName(1, name);
    EXPECT_EQ(name[0], 0);
    // More than twenty in the answer: twenty are kept.
    std::vector<STeamRow> many;
    for (int32_t i = 0; i < 25; ++i) many.push_back({u"Team", 100 + i, "AB"});
    Reply(many);
    EXPECT_EQ(CTeamGameOverlay_General::ResultCount(), CFindTeam::c_iMaxMatches);
    EXPECT_FALSE(m_Tab.ChooseRow(CFindTeam::c_iMaxMatches));
    EXPECT_TRUE(m_Tab.ChooseRow(CFindTeam::c_iMaxMatches - 1));
    EXPECT_EQ(UserInterface.m_iOpponentTeam, 100 + CFindTeam::c_iMaxMatches - 1);
}

} // namespace
