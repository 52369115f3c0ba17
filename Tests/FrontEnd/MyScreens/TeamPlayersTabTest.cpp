// The my team screen's Players tab in the whole front end against the test
// services: the selection an answer makes, who can be sacked, the right
// click's chat-room entry and a sacking sent.
#include "TeamTabsRun.h"

#include <map>

#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Players.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace TeamTabsRun;
using Pl = CMyTeamScreen_Players;

std::string Row(int32_t row, const std::string& button = "left", int32_t after = 20) {
    return "+" + std::to_string(after) + " mouse 300 " + std::to_string(c_iTabY + 81 + int32_t(19.65 * row) + 10) +
           "\n+2 click " + button + "\n";
}
// The details dialog's Sack Player at the screen's place + (744, 42) + (72, 313).
const std::string c_szSack = Click(-20 + 744 + 72 + 80, 135 + 42 + 313 + 17, 20);

inline bool g_bInSession = false;

struct SSack {
    int32_t iSelected;
    bool bVisible, bEnabled;
    bool operator==(const SSack&) const = default;
};

class TeamPlayersTabTest : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        AddMembers(f, 1); // m01 after Ben and Cal
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.starts_with("WithoutTheUser")) std::erase(TeamOf(f).members, int32_t(eCal));
    }
    void Watch(bool forcePlayersTab = false) {
        g_bInSession = false;
        // No real game session here: the test's own.
        m_Seen.afterInstall = [] { MyScreensNeighbours.IsInGameSession = [] { return g_bInSession; }; };
        m_Seen.eachFrame = [this, forcePlayersTab](int32_t frame) {
            if (frame < c_iAfterLogIn || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam) return;
            if (forcePlayersTab) MyTeamScreen.m_iTab = CMyTeamScreen::eTab_Players;
            if (MyTeamScreen.m_iTab != CMyTeamScreen::eTab_Players) return;
            const Pl& p = MyTeamScreen_Players;
            const SSack s = {p.m_iSelected, p.m_pSack->IsVisible, p.m_pSack->IsEnabled};
            if (m_Sacks.empty() || !(m_Sacks.back() == s)) m_Sacks.push_back(s);
            m_iMembers = int32_t(TeamManager.Members().size());
            m_Entry = ChatRoomView.m_aViews[0].aEntries[0];
            m_iEntrySelected = ChatRoomView.m_aViews[0].iSelected;
            // The quick menu open on the member the entry holds.
            const SChatParticipant* chosen = ChatRoomView.GetSelectedParticipant(0);
            if (QvQuickMenu.IsAnyInstOpen() && chosen) m_MenuSubject = chosen->szName;
        };
    }
    std::vector<SSack> m_Sacks;
    int32_t m_iMembers = 0;
    SChatParticipant m_Entry;
    std::u16string m_MenuSubject;
    int32_t m_iEntrySelected = -2;
};

TEST_F(TeamPlayersTabTest, TheManagerSelectsHimselfAndCanSackOnlyOthersOutsideAGameSession) {
    Watch();
    // Ben's own row, Cal's, Cal's during a session, a right click on m01
    // (its menu closed by the next click), then Cal sacked.
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(2) + "+60 probe\n" + Row(1) +
                               Row(2, "right") + "+20 probe\n" + Row(1) + Row(1) + c_szSack +
                               "+40 key Return\n+60 probe\n";
    Watch();
    auto watch = m_Seen.eachFrame;
    int32_t sessionFrames = 0;
    m_Seen.eachFrame = [&, watch](int32_t frame) {
        // A game session for 20 frames once Cal is selected the first time.
        const bool cal = MyTeamScreen_Players.m_iSelected == 1;
        g_bInSession = cal && sessionFrames < 20 && ++sessionFrames > 0;
        watch(frame);
    };
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_Sacks.size(), 3u) << out;
    // The answer selected Ben (row 0): the manager and the user, not sackable.
    const auto ben = std::find_if(m_Sacks.begin(), m_Sacks.end(), [](const SSack& s) { return s.iSelected == 0; });
    ASSERT_NE(ben, m_Sacks.end()) << out;
    EXPECT_TRUE(ben->bVisible);
    EXPECT_FALSE(ben->bEnabled);
    // Cal: first during the session, then sackable.
    const auto cal =
        std::find_if(m_Sacks.begin(), m_Sacks.end(), [](const SSack& s) { return s.iSelected == 1 && !s.bEnabled; });
    ASSERT_NE(cal, m_Sacks.end()) << out;
    EXPECT_TRUE(std::any_of(cal, m_Sacks.end(), [](const SSack& s) { return s.iSelected == 1 && s.bEnabled; }));
    // The right click wrote m01 into the chat room's first entry and selected it.
    EXPECT_EQ(std::u16string(m_Entry.szName), u"m01");
    EXPECT_EQ(m_Entry.uPlayerID, 1301u);
    EXPECT_EQ(m_Entry.iTeamID, eTeam);
    EXPECT_EQ(m_iEntrySelected, 0);
    EXPECT_EQ(m_MenuSubject, u"m01") << "the \"My Team Players\" menu opened on him";
    // Yes sent the sacking of Cal; the list came again without him.
    const std::vector<SStart> evictions = Starts(CSO::eType_EvictingPlayerFromTeam);
    ASSERT_EQ(evictions.size(), 1u) << out;
    EXPECT_EQ(evictions[0].params.Player.aiValues[0], eCal);
    EXPECT_EQ(std::u16string(evictions[0].params.Player.szName), u"Cal");
    EXPECT_EQ(m_iMembers, 2) << out;
}

TEST_F(TeamPlayersTabTest, AMemberCannotSackHimselfNorTheManagerButAnother) {
    Watch();
    const std::string script =
        LogInAndGo("cal", c_iMyTeamX, "6 MyTeam") + TabButton(2) + "+60 probe\n" + Row(0) + Row(2) + "+20 probe\n";
    ASSERT_EQ(Run(script, 800), FrontEndRun::eExit_Done) << m_Out.str();
    // The state each row ended with: Cal's own (the answer's), Ben's, m01's.
    std::map<int32_t, bool> enabled;
    for (const SSack& s : m_Sacks) enabled[s.iSelected] = s.bEnabled;
    ASSERT_EQ(enabled.count(1), 1u) << m_Out.str();
    EXPECT_FALSE(enabled[1]);
    EXPECT_FALSE(enabled[0]);
    EXPECT_TRUE(enabled[2]);
}

TEST_F(TeamPlayersTabTest, WithoutTheUserInTheListTheFirstRowIsSelected) {
    Watch();
    const std::string script = LogInAndGo("cal", c_iMyTeamX, "6 MyTeam") + TabButton(2) + "+60 probe\n";
    ASSERT_EQ(Run(script, 700), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(m_Sacks.empty()) << m_Out.str();
    EXPECT_EQ(m_iMembers, 2);
    EXPECT_EQ(m_Sacks.back().iSelected, 0);
}

TEST_F(TeamPlayersTabTest, WithoutATeamSackIsHidden) {
    Watch(true);
    const std::string script = LogInAndGo("amy", c_iMyTeamX, "6 MyTeam") + "+60 probe\n";
    ASSERT_EQ(Run(script, 600), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(m_Sacks.empty()) << m_Out.str();
    // From the tab's first update on.
    for (size_t i = 1; i < m_Sacks.size(); ++i) EXPECT_FALSE(m_Sacks[i].bVisible) << i;
    EXPECT_FALSE(m_Sacks.back().bVisible);
}

} // namespace
