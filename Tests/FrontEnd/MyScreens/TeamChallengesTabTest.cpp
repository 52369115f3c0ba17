// The my team screen's Challenges tab in the whole front end against the
// test services, on a calendar the test sets: the join window and blink,
// the refresh rule, the lists' cap, the results, creating a due challenge's
// game and looking up one that exists, which leaving the tab stops.
#include "TeamTabsRun.h"

#include <sstream>

#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Challenges.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace TeamTabsRun;
using Ch = CMyTeamScreen_Challenges;

constexpr int64_t c_iKickOff = 1800000000;
constexpr int32_t c_iOwls = 77;
// The time the front end reads through Now(). The starting value, 100 before kick-off, lies inside
// the join window, so a challenge in state 1 is joinable unless its own kick-off is moved.
inline int64_t g_iNow = c_iKickOff - 100;
int64_t Now() { return g_iNow; }

// Rows are 20 high and the click lands in the middle of one: row 2 is clicked at 119 + 40 + 10 =
// 169 below the tab's top.
std::string Row(int32_t row, int32_t after = 20) { return Click(c_iTabX + 320, c_iTabY + 119 + 20 * row + 10, after); }
const std::string c_szJoin = Click(c_iTabX + 226 + 120, c_iTabY + 390 + 17, 20);
// The view buttons are 216 apart and clicked at their centre, so view 1 is pressed at x = 16 + 216
// + 108 = 340 from the tab's left edge.
std::string ViewButton(int32_t view, int32_t after) {
    return Click(c_iTabX + 16 + 216 * view + 108, c_iTabY + 54 + 17, after);
}

TestServices::SChallenge Challenge(int32_t id, int32_t state) {
    TestServices::SChallenge c;
    c.iID = id;
    c.iTeam = eTeam;
    c.iOpponent = c_iOwls;
    c.iStatus = state;
    c.opponentName = u"Owls";
    c.opponentCode = "ow";
    c.fMinutes = 12.0f;
    c.uKickOff = uint32_t(c_iKickOff);
    return c;
}

class TeamChallengesTabTest : public MyScreensRunFixture {
protected:
    // The calendar is replaced before the base fixture starts, so that nothing in its set-up sees
    // the real date. The time is set again here because a test may have moved it.
    void SetUp() override {
        g_iNow = c_iKickOff - 100;
        Platform::SetCalendarSource(&Now);
        MyScreensRunFixture::SetUp();
    }
    // The reverse of SetUp: the base fixture comes down while the test's calendar is still in
    // place, and only then is the source taken away.
    void TearDown() override {
        MyScreensRunFixture::TearDown();
        Platform::SetCalendarSource(nullptr);
    }
    // The data is chosen by the start of the running test's name, so renaming a test can silently
    // move it to the last branch, which gives one challenge, 501.
    void AddToFixture(TestServices::SFixture& f) override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.starts_with("ThePendingCap")) {
            for (int32_t i = 0; i < Ch::c_iMaxListed + 1; ++i) f.challenges.push_back(Challenge(1000 + i, 0));
            TestServices::SChallenge forfeit = Challenge(900, 6);
            forfeit.iWinner = 5; // neither team
            f.challenges.push_back(forfeit);
        } else if (test.starts_with("ASecondClick")) {
            // Pending: not due, due later, due now; then a completed one.
            TestServices::SChallenge later = Challenge(603, 1);
            // With the clock 100 before c_iKickOff this one is still 1100 away, well before its
            // window opens, although its state is the same as that of the joinable 601.
            later.uKickOff = uint32_t(c_iKickOff + 1000);
            for (const TestServices::SChallenge& c : {Challenge(602, 0), later, Challenge(601, 1), Challenge(604, 7)})
                f.challenges.push_back(c);
        } else {
            // State 2 leads the join button to look up a game that exists; state 1 leads it to
            // create one.
            f.challenges.push_back(Challenge(501, test.starts_with("AnExisting") ? 2 : 1));
        }
    }
    bool OnTab(int32_t frame) const {
        return frame >= c_iAfterLogIn && ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyTeam &&
               MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Challenges;
    }
    // The comparison is strict, so callers pass the frame of a press less one to include an
    // operation that starts in that very frame.
    std::vector<SStart> StartsAfter(int32_t type, int32_t frame) const {
        std::vector<SStart> out;
        for (const SStart& s : Starts(type))
            if (s.iFrame > frame) out.push_back(s);
        return out;
    }
    int32_t FrameOfReport(const std::string& text) const {
        return TestSupport::FrameOfLine(m_Out.str(), "event UI 0 " + text);
    }
    // A log line begins with its frame number, and std::stoi stops at the first character after
    // the digits. Matching the end of the line keeps out reports that merely contain the text.
    std::vector<int32_t> FramesOfReport(const std::string& text) const {
        std::vector<int32_t> frames;
        std::istringstream lines(m_Out.str());
        for (std::string l; std::getline(lines, l);)
            if (l.ends_with(" event UI 0 " + text)) frames.push_back(std::stoi(l));
        return frames;
    }
};

TEST_F(TeamChallengesTabTest, ADueChallengeIsJoinableInItsWindowBlinksAndViewPressesRefreshOnce) {
    struct SWindow {
        int64_t iOffset;
        bool bJoinable;
    };
    // Both edges are tested from each side: joinable from 299 before kick-off up to and including
    // 60 after it.
    const std::vector<SWindow> windows = {{-300, false}, {-299, true}, {0, true}, {60, true}, {61, false}};
    std::vector<bool> seen;
    std::vector<int32_t> blinks;
    // The window is probed once, on the first frame the tab has a challenge, by moving the clock
    // through all offsets within that frame. The clock is then put back to 100 before kick-off, so
    // the row stays joinable and goes on blinking for the probes.
    m_Seen.eachFrame = [&](int32_t frame) {
        if (!OnTab(frame) || Challenges.Count() == 0) return;
        if (seen.empty())
            for (const SWindow& w : windows) {
                g_iNow = c_iKickOff + w.iOffset;
                seen.push_back(MyTeamScreen_Challenges.IsChallengeJoinable(0));
            }
        g_iNow = c_iKickOff - 100;
        blinks.push_back(MyTeamScreen_Challenges.m_iBlink);
    };
    std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 mouse 500 100\n";
    // 102 probes, one frame apart, cover two whole blink periods of 51 frames.
    for (int i = 0; i < 102; ++i) script += "+1 probe texts\n";
    // Two presses 30 frames apart, then one 200 later.
    script += ViewButton(0, 2) + ViewButton(0, 30) + "+200 mouse 500 100\n" + ViewButton(0, 2) + "+20 probe\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_EQ(seen.size(), windows.size()) << out;
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(seen[i], windows[i].bJoinable) << windows[i].iOffset;
    // The row shows "JOIN" alone in 25 of each 51 frames, in one run.
    std::vector<bool> join;
    // Frames without a texts probe come back empty and are skipped, so join holds only the probed
    // frames, in order.
    for (int32_t f = 0; f < 1200; ++f) {
        const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out, f);
        if (texts.empty()) continue;
        join.push_back(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.strText == "JOIN"; }));
        if (join.back()) {
            // "JOIN" takes the place of the opponent's name, so the two must never be drawn in the
            // same frame.
            EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.strText == "Owls"; }));
        }
    }
    ASSERT_GE(join.size(), 102u) << out;
    for (size_t start = 0; start + 51 <= join.size(); start += 51) {
        EXPECT_EQ(std::count(join.begin() + start, join.begin() + start + 51, true), 25) << start;
        // Counts the changes from off to on. A period may start in the middle of a run: 10 frames
        // on, 26 off and 15 on still make 25 in all, with one change counted, because the frames
        // on at the start have no change before them.
        int32_t runs = 0;
        for (size_t i = start + 1; i < start + 51; ++i) runs += join[i] && !join[i - 1];
        EXPECT_LE(runs, 1);
    }
    // The counter moves by one in each frame on the tab and wraps from 50 to 0.
    for (size_t i = 1; i < blinks.size(); ++i) EXPECT_EQ(blinks[i], (blinks[i - 1] + 1) % 51) << i;
    // The tab's press asks; a view press asks only past 100 frames since the last asking.
    const int32_t tab = FrameOfReport("MyTeamScreen: Challenges button pressed!");
    ASSERT_GE(tab, 0) << out;
    std::vector<int32_t> presses;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        if (l.ends_with(" event UI 0 MyTeamScreen_Challenges: Pending Challenges button pressed!"))
            presses.push_back(std::stoi(l));
    ASSERT_EQ(presses.size(), 3u) << out;
    // Starts at the frame of the tab's own press, so that the refresh it asks for is the first in
    // the list.
    const std::vector<SStart> refreshes = StartsAfter(CSO::eType_GettingTeamChallenges, tab - 1);
    ASSERT_FALSE(refreshes.empty()) << out;
    EXPECT_EQ(refreshes[0].params.Integers.aiValues[0], eTeam);
    std::vector<bool> asked;
    // A press is credited with a refresh that starts in its own frame or the two after it, since
    // the operation need not start at once.
    for (int32_t p : presses)
        asked.push_back(std::any_of(refreshes.begin(), refreshes.end(),
                                    [&](const SStart& r) { return r.iFrame >= p && r.iFrame <= p + 2; }));
    // The first press comes at least 60 + 102 = 162 frames after the tab's, so it asks. The second
    // follows about 30 frames later and does not; the third, some 200 further on, does. With the
    // tab's own asking that makes the three refreshes expected below.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(refreshes.size(), 3u);
}

TEST_F(TeamChallengesTabTest, ThePendingCapIs1024AndAForfeitWonByNeitherTeamShowsBothForfeited) {
    int32_t pending = -1, completed = -1;
    // The values are overwritten in each frame on the tab, so those of the last such frame are
    // checked. They stay at -1 if the tab was never reached.
    m_Seen.eachFrame = [&](int32_t frame) {
        if (!OnTab(frame)) return;
        pending = MyTeamScreen_Challenges.m_iNumPending;
        completed = MyTeamScreen_Challenges.m_iNumCompleted;
    };
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+80 probe\n" +
                               ViewButton(1, 2) + "+20 probe texts\n";
    ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // The fixture holds one pending challenge more than the cap, so the last must be dropped. The
    // forfeit, added after them all, still has to be counted among the completed.
    EXPECT_EQ(pending, Ch::c_iMaxListed) << out;
    EXPECT_EQ(completed, 1) << out;
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
        return t.strText == "Plover Rovers (forfeited) - Owls (forfeited)";
    })) << out;
}

TEST_F(TeamChallengesTabTest, ADueChallengeCreatesItsGameWithTheChallengesRules) {
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 probe\n" + Row(0) +
                               c_szJoin + "+40 probe\n";
    ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // The rules are traced from the fixture's challenge: its 12 minutes become the length, its ID
    // 501 goes into iExtra and its opponent into iOpponent. Exactly one creation means that the
    // single press was not acted on twice.
    const std::vector<SStart> creations = Starts(CSO::eType_Creating);
    ASSERT_EQ(creations.size(), 1u) << out;
    const auto& g = creations[0].params.Game;
    EXPECT_EQ(std::u16string(g.szName), u"Plover Rovers v Owls");
    EXPECT_EQ(std::u16string(g.szPassword), u"");
    EXPECT_EQ(g.iOpponent, c_iOwls);
    EXPECT_EQ(g.iPlayers, 8);
    EXPECT_EQ(g.fLength, 12.0f);
    EXPECT_EQ(g.uFlags, 16u); // dedicated; no bots, power-ups or the two options
    EXPECT_EQ(g.iExtra, 501);
    EXPECT_EQ(g.uSelector, 0);
    const std::vector<SStart> kits = Starts(CSO::eType_GettingTeamKit);
    ASSERT_EQ(kits.size(), 1u) << out;
    EXPECT_EQ(kits[0].params.Integers.aiValues[0], c_iOwls);
    // The opponent's kit may be asked for in the same frame as the creation but not before it.
    EXPECT_GE(kits[0].iFrame, creations[0].iFrame);
}

TEST_F(TeamChallengesTabTest, AnExistingGameNeverListedIsLookedUpTenTimesWhileFramesGoOn) {
    std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 probe\n" + Row(0) +
                         c_szJoin + "+700 probe\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const int32_t join = FrameOfReport("MyTeamScreen_Challenges: Join Challenge Game button pressed!");
    ASSERT_GE(join, 0) << out;
    const std::vector<SStart> lists = StartsAfter(CSO::eType_RefreshingCurrentGameList, join - 1);
    // The fixture adds the challenge but no game for it, so every look-up comes back without a
    // match. At 50 frames apart an eleventh would start about 500 frames after the press, well
    // inside the 700 the script waits, so a count of ten shows that the retries end.
    ASSERT_EQ(lists.size(), 10u) << out;
    for (size_t i = 1; i < lists.size(); ++i) EXPECT_GE(lists[i].iFrame - lists[i - 1].iFrame, 50) << i;
    EXPECT_TRUE(Starts(CSO::eType_JoiningGame).empty());
    ASSERT_FALSE(m_Seen.dialogTitles.empty()) << out;
    EXPECT_EQ(m_Seen.dialogTitles.back(), u"Challenge game");
    EXPECT_EQ(m_Seen.dialogTexts.back(), u"The challenge game could not be found. Try again in a moment.");
}

// Leaving the tab while a look-up waits stops them: none after it, even
// back on the tab with the challenge still selected.
TEST_F(TeamChallengesTabTest, AnExistingGamesLookUpsStopWhenTheTabIsLeft) {
    int32_t lastCountdown = -1, countdownAtLeave = -1, lastOnTab = -1;
    uint32_t selectedBack = 0;
    m_Seen.eachFrame = [&](int32_t frame) {
        // OnTab() is not used here, because the frames on the screen's other tabs are needed to
        // notice the leaving.
        if (frame < c_iAfterLogIn || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam) return;
        if (MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Challenges) {
            lastCountdown = MyTeamScreen_Challenges.m_iRetryCountdown;
            selectedBack = MyTeamScreen_Challenges.m_uSelectedID;
            lastOnTab = frame;
        } else if (countdownAtLeave < 0 && lastCountdown >= 0) {
            // Taken once, in the first frame on another tab, from the last value seen on
            // Challenges. The check on lastCountdown passes over the frames before the tab was
            // first opened, when it is still -1.
            countdownAtLeave = lastCountdown;
        }
    };
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 probe\n" + Row(0) +
                               c_szJoin + "+120 mouse 500 100\n" + TabButton(0, 2) + "+200 mouse 500 100\n" +
                               TabButton(4, 2) + "+300 probe\n";
    ASSERT_EQ(Run(script, 1400), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const int32_t join = FrameOfReport("MyTeamScreen_Challenges: Join Challenge Game button pressed!");
    const int32_t left = FrameOfReport("MyTeamScreen: General button pressed!");
    const std::vector<int32_t> tabs = FramesOfReport("MyTeamScreen: Challenges button pressed!");
    ASSERT_GE(join, 0) << out;
    ASSERT_GT(left, join) << out;
    ASSERT_EQ(tabs.size(), 2u) << out;
    EXPECT_GT(countdownAtLeave, 0) << "a look-up was waiting as the tab was left";
    EXPECT_EQ(selectedBack, 501u) << "back on the tab the challenge is still selected";
    int32_t before = 0, after = 0;
    // A look-up queued just before the press may start a few frames after it.
    for (const SStart& s : StartsAfter(CSO::eType_RefreshingCurrentGameList, join - 1))
        (s.iFrame <= left + 10 ? before : after) += 1;
    // At least the first look-up and one retry must have started before the leaving, or there
    // would be nothing for it to stop.
    EXPECT_GE(before, 2) << out;
    EXPECT_EQ(after, 0) << out;
    // Shows that the wait back on the tab was long enough for look-ups to have started again, so
    // that finding none means something.
    EXPECT_GE(lastOnTab - tabs[1], 6 * Ch::c_iRetryFrames) << "six look-up periods back on the tab";
}

// A second click on the selected row joins a joinable challenge only: not
// one not due, nor one due later, nor a completed one.
TEST_F(TeamChallengesTabTest, ASecondClickOnARowJoinsOnlyAJoinableChallenge) {
    std::vector<uint32_t> selected;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (!OnTab(frame)) return;
        const uint32_t id = MyTeamScreen_Challenges.m_uSelectedID;
        // Only a change of selection is recorded, so the second click on a row adds nothing, and
        // neither does the time with nothing selected.
        if (id != 0 && (selected.empty() || selected.back() != id)) selected.push_back(id);
    };
    // Pending rows: 602, 603, 601; the completed view's row 0: 604.
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 probe\n" + Row(0) +
                               Row(0) + Row(1) + Row(1) + ViewButton(1, 20) + Row(0) + Row(0) + ViewButton(0, 20) +
                               Row(2) + Row(2) + "+40 probe\n";
    ASSERT_EQ(Run(script, 1100), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // The order also shows that every pair of clicks landed on the row meant for it, without which
    // the single creation below would prove little.
    EXPECT_EQ(selected, (std::vector<uint32_t>{602, 603, 604, 601})) << out;
    const std::vector<SStart> creations = Starts(CSO::eType_Creating);
    ASSERT_EQ(creations.size(), 1u) << out;
    EXPECT_EQ(creations[0].params.Game.iExtra, 601);
    EXPECT_TRUE(Starts(CSO::eType_RefreshingCurrentGameList).empty()) << out;
}

TEST_F(TeamChallengesTabTest, InAGameSessionJoiningShowsTheAlreadyInASessionNotice) {
    std::vector<int32_t> types;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (!OnTab(frame)) return;
        // Set again in each frame on the tab, long before the join button is pressed, so that the
        // press finds a session going on.
        ScreenManager.m_bPreGame = true;
        if (types.empty() || types.back() != GeneralDialog.CurrentType()) types.push_back(GeneralDialog.CurrentType());
    };
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(4, 30) + "+60 probe\n" + Row(0) +
                               c_szJoin + "+40 probe\n";
    ASSERT_EQ(Run(script, 800), FrontEndRun::eExit_Done) << m_Out.str();
    // The list holds each change of dialog type, so the notice need only have been up at some
    // time, not at the end.
    EXPECT_NE(std::find(types.begin(), types.end(), 30), types.end()) << m_Out.str();
    EXPECT_TRUE(Starts(CSO::eType_Creating).empty());
    EXPECT_NE(m_Out.str().find("MyTeamScreen_Challenges: Already in game session!"), std::string::npos);
}

} // namespace

namespace {

TEST_F(TeamChallengesTabTest, TheChallengeReadyQuestionsYesLandsOnThePendingView) {
    int32_t type = 0, tab = -1, view = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (frame == c_iAfterLogIn) {
            // The view starts on the completed list, so ending on the pending one can only come
            // from the answer.
            MyTeamScreen_Challenges.m_iView = Ch::eView_Completed;
            GeneralDialog.QueueChallengeReadyNotice(u"Owls", 0);
        }
        // Keeps the last type that was not 0, because the type goes back to 0 once the question is
        // answered.
        if (GeneralDialog.CurrentType() != 0) type = GeneralDialog.CurrentType();
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam) return;
        tab = MyTeamScreen.m_iTab;
        view = MyTeamScreen_Challenges.m_iView;
    };
    // After logging in, the script presses nothing but Return and clicks no tab, so the question's
    // answer alone has to lead to the team screen.
    const std::string script = "40 type \"ben\"\n42 key Tab\n44 type \"ben-pass\"\n54 key Return\n"
                               "55 await screen \"2 News\" within 600\n+60 key Return\n"
                               "+1 await screen \"6 MyTeam\" within 100\n+20 probe\n";
    ASSERT_EQ(Run(script, 600), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(type, 34);
    EXPECT_EQ(tab, CMyTeamScreen::eTab_Challenges);
    EXPECT_EQ(view, Ch::eView_Pending);
}

} // namespace
