// The rankings screen in the whole front end against the test services: a
// week board of 13 players with the user at 13, a team board of 5.
#include <algorithm>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;

// The spot LogInAndGo gets together with the screen line "8 Rankings" in both tests.
constexpr int32_t c_iRankingsX = 570, c_iRankingsY = 712;
// The board's dialog at the shown screen's (-20, 135) + (28, 43).
constexpr int32_t c_iTabX = 8, c_iTabY = 178;
// Window positions of the page buttons, worked out from the dialog's corner: Last at x 8 + 57 +
// 480 + 48 = 593, First at x 113, both at y 178 + 399 + 16 = 593.
constexpr int32_t c_iLastX = c_iTabX + 57 + 480 + 48, c_iFirstX = c_iTabX + 57 + 48, c_iPagesY = c_iTabY + 399 + 16;
constexpr int32_t c_iTeamTabX = -20 + 236 + 96, c_iTabsY = 135 + 54 + 16;
// IDs count up from these in board order, so a row's ID tells its place: players 2001 to 2012,
// teams 40 to 44.
constexpr int32_t c_iFirstPlayer = 2001, c_iFirstTeam = 40;

// The middle of a row counted from 0, rows being 20 high: row 2 gives 178 + 119 + 40 + 10 = 347.
int32_t RowY(int32_t row) { return c_iTabY + 119 + 20 * row + 10; }

class RankingsRun : public MyScreensRunFixture {
protected:
    // Players and teams go into the one board list, told apart by bTeam. Twelve players with
    // falling values (20000 down to 9000) fill a page exactly, so that amy at rank 13 stands alone
    // on the second one.
    void AddToFixture(TestServices::SFixture& f) override {
        for (int32_t i = 0; i < 12; ++i) {
            TestServices::SBoardEntry e;
            e.iID = c_iFirstPlayer + i;
            e.iRank = i + 1;
            e.name = u"Player " + std::u16string(1, char16_t(u'A' + i));
            e.country = "de";
            e.iValue = 1000 * (20 - i);
            f.board.push_back(e);
            // Each an account, so that the details answer finds them.
            TestServices::SAccount a = f.accounts.front();
            // The account is a copy of the fixture's first one, which must therefore exist; what
            // is not overwritten here stays as in that account. The log-in name ("pa") differs
            // from the name shown ("Player A").
            a.name = u"p" + std::u16string(1, char16_t(u'a' + i));
            a.iPlayerID = e.iID;
            a.displayName = e.name;
            f.accounts.push_back(a);
        }
        TestServices::SBoardEntry amy;
        amy.iID = eAmy;
        amy.iRank = 13;
        amy.name = u"Amy";
        amy.country = "fr";
        f.board.push_back(amy);
        for (int32_t i = 0; i < 5; ++i) {
            TestServices::SBoardEntry t;
            t.bTeam = true;
            t.iID = c_iFirstTeam + i;
            t.iRank = i + 1;
            t.name = u"Team " + std::u16string(1, char16_t(u'A' + i));
            t.other = u"Boss " + std::u16string(1, char16_t(u'A' + i));
            t.country = "it";
            t.iValue = 1500 - i;
            f.board.push_back(t);
        }
    }
    static std::string Key(const char* name, int32_t after = 2) {
        return "+" + std::to_string(after) + " key " + name + "\n";
    }
};

// The frame callback records what the board shows while the script runs, since the passing states
// are gone by the end; the requests and the final selection are compared after the run.
TEST_F(RankingsRun, PlayerBoardPagesSelectionAndDetails) {
    const CRankingsScreen_PlayerRanks& b = RankingsScreen_PlayerRanks;
    struct {
        int32_t iFirstPosition = -1, iPage = -1, iSelected = -1, iSelectedID = -1;
    } shown;
    // Frames stay at -1 until their event is seen. Later conditions test for that, which forces
    // the order last page, first page, key presses.
    int32_t maxOverlay = 0, lastPageFrame = -1, firstPageFrame = -1, lastMove = -1, previous = -1;
    bool lastPageChecked = false;
    m_Seen.eachFrame = [&](int32_t frame) {
        maxOverlay = std::max(maxOverlay, ScreenManager.m_iOverlay);
        // The overlay is sampled before this return, so the maximum covers frames on other screens
        // too. Below it the board has at least one row, which Position(0) needs.
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Rankings || b.m_iFilled == 0) return;
        if (shown.iFirstPosition < 0) {
            shown = {b.Position(0), b.m_iPage, b.m_iSelected,
                     b.SelectedRow() >= 0 ? b.m_aRows[b.SelectedRow()].iPlayerID : -1};
        }
        // The first frame with the last page's row in place; the buttons are looked at 20 frames
        // later. As those checks sit in a callback, lastPageChecked proves that they ran at all.
        if (b.m_iPage == 1 && b.Position(0) == 13 && lastPageFrame < 0) lastPageFrame = frame;
        if (lastPageFrame >= 0 && frame == lastPageFrame + 20) {
            lastPageChecked = true;
            EXPECT_EQ(b.m_iFilled, 1);
            EXPECT_TRUE(b.m_apPages[CRankingsBoard::ePage_First]->IsEnabled);
            EXPECT_TRUE(b.m_apPages[CRankingsBoard::ePage_Previous]->IsEnabled);
            EXPECT_FALSE(b.m_apPages[CRankingsBoard::ePage_Next]->IsEnabled);
            EXPECT_FALSE(b.m_apPages[CRankingsBoard::ePage_Last]->IsEnabled);
        }
        if (lastPageFrame >= 0 && b.m_iPage == 0 && b.Position(0) == 1 && firstPageFrame < 0) firstPageFrame = frame;
        // Overwritten at every change of the selection after the return to the first page, so it
        // ends as the frame of the last effective key press.
        if (firstPageFrame >= 0 && b.m_iSelected != previous) lastMove = frame;
        previous = b.m_iSelected;
    };
    std::string script = LogInAndGo("amy", c_iRankingsX, "8 Rankings", c_iRankingsY) + "+80 mouse 500 100\n" +
                         Click(c_iLastX, c_iPagesY, 2) + "+40 mouse 500 100\n+2 probe texts\n" + Key("Down") +
                         "+10 probe\n" + Click(c_iFirstX, c_iPagesY, 2) + "+20 mouse 500 100\n";
    // Six down and four up, two steps net: from position 1 to 3. The presses are 2 frames apart,
    // well below the 30 quiet frames, so the rows passed on the way must not ask for details.
    for (const char* k : {"Down", "Down", "Down", "Down", "Down", "Down", "Up", "Up", "Up", "Up"}) script += Key(k);
    // Keeps the run going long enough for the quiet time to pass and the details answer to arrive.
    script += "+100 mouse 500 101\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // Show: the near page around the user, his row selected.
    EXPECT_EQ(shown.iPage, shown.iFirstPosition / 12) << out;
    EXPECT_EQ(shown.iSelected, 13);
    EXPECT_EQ(shown.iSelectedID, eAmy);
    EXPECT_TRUE(lastPageChecked) << out;
    // The last page's line, and Down on its one row kept the selection there.
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.strText == "Page 2 of 2"; }))
        << out;
    const std::vector<SStart> pages = Starts(CSO::eType_GettingPlayerRanks);
    // Values 1 and 2 are the first and last position asked for. The last page ends with the board,
    // 13 to 13, not at a full twelve rows; the first is 1 to 12.
    ASSERT_EQ(pages.size(), 2u) << out;
    EXPECT_EQ(pages[0].params.Integers.aiValues[1], 13);
    EXPECT_EQ(pages[0].params.Integers.aiValues[2], 13);
    EXPECT_EQ(pages[1].params.Integers.aiValues[1], 1);
    EXPECT_EQ(pages[1].params.Integers.aiValues[2], 12);
    // The details: the user's once at the start, then one request 30 quiet
    // frames after the presses, for the row they ended on.
    const std::vector<SStart> details = Starts(CSO::eType_GettingPlayerDetails);
    ASSERT_EQ(details.size(), 2u) << out;
    EXPECT_EQ(details[0].params.Integers.aiValues[0], eAmy);
    EXPECT_EQ(b.m_iSelected, 3);
    EXPECT_EQ(details[1].params.Integers.aiValues[0], c_iFirstPlayer + 2);
    // Without a move seen after the first page came back, the distances below would be measured
    // from a meaningless frame.
    ASSERT_GT(lastMove, firstPageFrame);
    // The upper bound leaves three frames of slack over the 30.
    EXPECT_GE(details[1].iFrame - lastMove, 30);
    EXPECT_LE(details[1].iFrame - lastMove, 33);
    for (const SStart& d : details) EXPECT_EQ(d.iPending, CUserInterface::c_iPendingPlayerDetails);
    EXPECT_EQ(maxOverlay, 0) << out;
    EXPECT_NE(UserInterface.m_iSelectedRow, CUserInterface::c_iPendingPlayerDetails); // cleared by the answer
}

// The team tab is visited twice: the first visit is broken off while its size request runs and
// must leave the board empty, the second loads it and gets the right click.
TEST_F(RankingsRun, TeamBoardTakesItsResultOnlyWhileCurrentAndItsRightClickAsksTheTeamMenu) {
    struct SMenu {
        float fX, fY;
        bool bTeam;
    };
    // Static so that the hooks below can reach it without a capture. It outlives the test, hence
    // the clear.
    static std::vector<SMenu> s_menus;
    s_menus.clear();
    // Both menu hooks record, so a call of the player menu by mistake would show up in the count
    // and in bTeam.
    m_Seen.afterInstall = [] {
        RankingsScreenNeighbours.OpenRankingsTeamMenu = [](float x, float y) { s_menus.push_back({x, y, true}); };
        RankingsScreenNeighbours.OpenRankingsPlayerMenu = [](float x, float y, bool) {
            s_menus.push_back({x, y, false});
        };
    };
    bool switchedBack = false;
    int32_t totalAfterSwitch = -1, filledAfterSwitch = -1, switchFrame = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        // The tab left again while the board's size is being asked for.
        if (!switchedBack && !Starts(CSO::eType_GettingTeamLeaderboardElements).empty()) {
            switchedBack = true;
            switchFrame = frame;
            // Set directly and not by a click, so the tab changes in the very frame the request is
            // first seen.
            RankingsScreen.m_iTab = CRankingsScreen::eTab_Players;
        }
        // Sampled before the script's second click on the tab, which comes at least 80 frames
        // after the first.
        if (switchFrame >= 0 && frame == switchFrame + 60) {
            totalAfterSwitch = RankingsScreen_TeamRanks.m_iTotal;
            filledAfterSwitch = RankingsScreen_TeamRanks.m_iFilled;
        }
    };
    const std::string script = LogInAndGo("amy", c_iRankingsX, "8 Rankings", c_iRankingsY) + "+60 mouse 500 100\n" +
                               Click(c_iTeamTabX, c_iTabsY, 2) + "+80 mouse 500 100\n" +
                               Click(c_iTeamTabX, c_iTabsY, 2) + "+60 mouse " + std::to_string(c_iTabX + 200) + " " +
                               std::to_string(RowY(2)) + "\n+4 click right\n+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_TRUE(switchedBack) << out;
    EXPECT_EQ(totalAfterSwitch, 0) << out;
    EXPECT_EQ(filledAfterSwitch, 0);
    // Only the second visit asked for the page (the user has no team: the top).
    const std::vector<SStart> counts = Starts(CSO::eType_GettingTeamLeaderboardElements);
    const std::vector<SStart> ranks = Starts(CSO::eType_GettingTeamRanks);
    ASSERT_EQ(counts.size(), 2u) << out;
    ASSERT_EQ(ranks.size(), 1u) << out;
    EXPECT_GT(ranks[0].iFrame, counts[1].iFrame);
    // The range ends at the board's size, 5, though a page could hold more.
    EXPECT_EQ(ranks[0].params.Integers.aiValues[2], 5);
    EXPECT_EQ(RankingsScreen_TeamRanks.m_iFilled, 5);
    // The right click selected row 2 and wrote it into the view's entry 0.
    EXPECT_EQ(RankingsScreen_TeamRanks.m_iSelected, 3);
    // The menu's subject is passed through this entry: row 2 is the third team, so "Team C" with
    // ID 42.
    const SChatParticipant& user = ChatRoomView.m_aViews[0].aEntries[0];
    EXPECT_EQ(std::u16string(user.szName), u"Team C");
    EXPECT_EQ(user.iTeamID, c_iFirstTeam + 2);
    EXPECT_STREQ(user.szCountryCode, "it");
    ASSERT_EQ(s_menus.size(), 1u) << out;
    EXPECT_TRUE(s_menus[0].bTeam);
    // The menu opens at the row's lower edge, 178 + 119 + 40 + 20 = 357, and not at the mouse,
    // which was at 347.
    EXPECT_FLOAT_EQ(s_menus[0].fY, float(c_iTabY + 119 + 20 * 2 + 20));
}

} // namespace
