// The tournaments screen in the whole front end against the test services:
// Cal's team (30) has entered one of two pending tournaments; one of unknown
// state has four teams; the completed ones are a three-team one and fourteen
// small daily ones with winners.
#include <algorithm>
#include <map>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Overlays/TournamentDetails/TournamentDetailsOverlay.h"
#include "FrontEnd/Screens/Tournaments/TournamentsScreen.h"
#include "Network/Tournaments/TournamentFields.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;

// Go hands this point to LogInAndGo together with the screen's name.
constexpr int32_t c_iTournamentX = 923, c_iTournamentY = 672;
constexpr const char* c_szScreen = "7 Tournaments";
// The list's dialog at the shown screen's (-20, 135) + (28, 43).
constexpr int32_t c_iListX = 8, c_iListY = 178;
// Click points add the shown screen's origin (-20, 135), a control's offset and a last term that
// moves the point in from the corner. The first tab is thus clicked at (-20 + 44 + 96, 135 + 54 +
// 16) = (120, 205), and the others lie 192 further right each.
constexpr int32_t c_iTabsY = 135 + 54 + 16;
constexpr int32_t c_aiTabX[3] = {-20 + 44 + 96, -20 + 236 + 96, -20 + 428 + 96};
constexpr int32_t c_iButtonsY = 135 + 443 + 16, c_iDetailsX = -20 + 830 + 80;
// Join works out to (298, 594), the same point as the trophy room's Weekly button, so the tab
// shown decides which of the two a click reaches.
constexpr int32_t c_iJoinX = c_iListX + 210 + 80, c_iTabButtonsY = c_iListY + 400 + 16;
constexpr int32_t c_iPayoutsX = -20 + 660 + 80;
// The trophy room's page buttons, in the list's dialog.
constexpr int32_t c_iDailyX = c_iListX + 40 + 80, c_iWeeklyX = c_iListX + 210 + 80;
// The daily ones take 110 to 123. The open one's ID must fit one byte, because the expected join
// request below writes it as a byte followed by three zeros.
enum : int32_t { eOpen = 101, eEntered = 102, eUnknown = 103, eSmall = 104, eFirstDaily = 110 };

// Rows are 20.2 apart and the product is cut to a whole number before the last 10 moves the point
// into the row: rows 0, 1 and 2 are clicked at 269, 289 and 309.
int32_t RowY(int32_t row) { return c_iListY + 81 + int32_t(20.2f * float(row)) + 10; }

// Gives tournaments that differ only in ID, state and teams, so a test changes just the field it
// is about. State 0 is the unknown one, 1 pending and 5 completed; period 1 belongs to the trophy
// room's daily page.
TestServices::STournament Tournament(int32_t id, int32_t state, std::vector<int32_t> teams) {
    TestServices::STournament t;
    t.iID = id;
    t.iState = state;
    t.teams = std::move(teams);
    t.iPeriod = 1;
    t.iStart = 1700000000;
    t.iRounds = 2;
    t.iInterval = 30;
    t.iFee = 100;
    return t;
}

// Each test writes a script of clicks and keys, sets m_Seen.eachFrame to sample the live screen
// objects while the script runs, and checks what was collected after Run returns. Anything that
// exists only for a while, such as a dialog or a lost selection, has to be caught in that hook.
class TournamentsScreenRun : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override { f.tournaments = Tournaments(true); }
    // Called again in the middle of a run to replace the services' list. Without the open one, 102
    // and 103 move up a row. The order here is also the order of the rows, on which the RowY
    // clicks depend.
    static std::vector<TestServices::STournament> Tournaments(bool withOpen) {
        std::vector<TestServices::STournament> all;
        if (withOpen) all.push_back(Tournament(eOpen, 1, {31, 32}));
        all.push_back(Tournament(eEntered, 1, {eTeam, 31}));
        all.push_back(Tournament(eUnknown, 0, {31, 32, 33, 34}));
        // Three teams are too few for the Details button, which the completed tab's test relies
        // on. Being the first completed one, it takes row 0 of that tab.
        TestServices::STournament small = Tournament(eSmall, 5, {31, 32, 33});
        small.winner = u"Small Winners";
        small.iPeriod = 2; // not on the daily page
        all.push_back(small);
        for (int32_t i = 0; i < 14; ++i) {
            TestServices::STournament d = Tournament(eFirstDaily + i, 5, {31, 32, 33, 34, 35});
            d.winner = u"Daily " + std::u16string(1, char16_t(u'A' + i));
            all.push_back(d);
        }
        return all;
    }
    // Ends by parking the mouse at (500, 100), above the shown screen's top at 135, so that it
    // rests on none of the rows and buttons used here.
    static std::string Go(const std::string& account) {
        return LogInAndGo(account, c_iTournamentX, c_szScreen, c_iTournamentY) + "+60 mouse 500 100\n";
    }
    // Starts of the type in frames [from, to).
    int32_t CountStarts(int32_t type, int32_t from, int32_t to) const {
        int32_t n = 0;
        // The whole condition is the value added, 1 or 0, because += binds more loosely than &&.
        for (const SStart& s : Starts(type)) n += s.iFrame >= from && s.iFrame < to;
        return n;
    }
};

// Wants the exact text in the exact colour, but not from a particular probe: a match anywhere in
// the texts passed is enough.
bool Drawn(const std::vector<TestSupport::SDrawnText>& texts, const std::string& text, uint32_t colour) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& t) { return t.strText == text && t.uColour == colour; });
}

TEST_F(TournamentsScreenRun, CurrentTabColoursSelectionJoinRefreshesAndDetailsRules) {
    CTournamentList& list = TournamentsScreen_CurrentTournaments;
    CTournamentsScreen& screen = TournamentsScreen;
    // The sampled values start as the opposite of what is expected (row 0 for the lost selection,
    // true for the two buttons, -1 for the restored row), so a hook that never reached its
    // sampling frame makes the test fail.
    int32_t shownFrame = -1, dropFrame = -1, lostRow = 0, restoredRow = -1, dialogType = 0;
    bool payoutsLost = true, detailsLost = true, boxHiddenOnCurrent = false;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Tournaments) return;
        if (shownFrame < 0 && TournamentClient.NumTournaments() > 0) shownFrame = frame;
        // Remembers that dialog 31 was seen at least once, since it is answered and gone long
        // before the checks. Other dialog types count as 0.
        dialogType = std::max(dialogType, GeneralDialog.CurrentType() == 31 ? 31 : 0);
        if (screen.m_iTab == CTournamentsScreen::eTab_Current && screen.m_pMyOnly && !screen.m_pMyOnly->IsVisible)
            boxHiddenOnCurrent = true;
        // The selected tournament leaves the list, then comes back.
        if (dropFrame < 0 && !Starts(CSO::eType_JoiningTournament).empty()) {
            // The first start of a join is the trigger: 101 is selected at that time, and from
            // here on the services answer without it.
            dropFrame = frame;
            m_pServices->SetTournaments(Tournaments(false));
        }
        // The two sampling frames must fit round the script's tab presses. The first press has to
        // fetch the shorter list before frame 60, where the loss is read and the full list put
        // back; the second has to fetch that one before frame 150. Changing the script's waits
        // means checking these numbers too.
        if (dropFrame >= 0 && frame == dropFrame + 60) {
            lostRow = list.SelectedRow();
            payoutsLost = screen.m_apButtons[CTournamentsScreen::eButton_Payouts]->IsEnabled;
            detailsLost = screen.m_apButtons[CTournamentsScreen::eButton_Details]->IsEnabled;
            m_pServices->SetTournaments(Tournaments(true));
        }
        if (dropFrame >= 0 && frame == dropFrame + 150) restoredRow = list.SelectedRow();
    };
    // Rows in list order: 101 (open), 102 (entered), 103 (unknown, four teams).
    std::string script = Go("cal") + "+2 probe texts\n" + Click(c_iListX + 400, RowY(1)) + "+20 mouse 500 100\n" +
                         "+2 probe texts\n" + Click(c_iListX + 400, RowY(0)) + "+20 mouse 500 100\n" +
                         "+2 probe texts\n" + Click(c_iJoinX, c_iTabButtonsY, 2) + "+20 mouse 500 100\n" +
                         "+5 key Return\n+20 mouse 500 100\n";
    // The list drops the selection: a tab press asks at once; then again with it back.
    script += Click(c_aiTabX[0], c_iTabsY, 20) + "+60 mouse 500 100\n" + Click(c_aiTabX[0], c_iTabsY, 2) +
              "+60 mouse 500 100\n";
    // Unknown state with four teams: Details opens nothing.
    script += Click(c_iListX + 400, RowY(2), 2) + "+10 mouse 500 100\n" + Click(c_iDetailsX, c_iButtonsY, 2) +
              "+20 mouse 500 100\n+820 mouse 500 101\n";
    // The script's last wait of 820 is longer than the 750 frames between two quiet refreshes, so
    // a timed one falls within it. The limit of 2000 has to leave room for that wait.
    ASSERT_EQ(Run(script, 2000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(shownFrame, 0) << out;
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    // The probes were taken before any click, with row 1 selected and with row 0 selected. So 102
    // and 101 can each appear in both their plain and their selected colour.
    EXPECT_TRUE(Drawn(texts, "102", CTournamentList::c_uEntered)) << out;
    EXPECT_TRUE(Drawn(texts, "101", CTournamentList::c_uNormal)) << out;
    EXPECT_TRUE(Drawn(texts, "102", CTournamentList::c_uSelectedEntered)) << out;
    EXPECT_TRUE(Drawn(texts, "101", CTournamentList::c_uSelected)) << out;
    // Join: the rules question, then its Yes sent the join of 101 as it stands.
    EXPECT_EQ(dialogType, 31);
    const std::vector<SStart> joins = Starts(CSO::eType_JoiningTournament);
    ASSERT_EQ(joins.size(), 1u) << out;
    std::vector<std::vector<uint8_t>> sent;
    // Requests beginning with 249 need not all be joins, so the third byte picks them out. The
    // length is tested first because r[2] needs at least three bytes.
    for (const std::vector<uint8_t>& r : m_pServices->Requests(TestServices::EServer::Master, 249))
        if (r.size() > 2 && r[2] == 7) sent.push_back(r);
    ASSERT_EQ(sent.size(), 1u) << out;
    const uint32_t session = uint32_t(m_pServices->SessionOf("cal"));
    // The second byte is copied from the request itself and so is not checked. The session and the
    // tournament ID follow as four bytes each, lowest first: 101 becomes 101, 0, 0, 0.
    const std::vector<uint8_t> expected = {249, sent[0][1], 7, uint8_t(session), uint8_t(session >> 8),
                                           uint8_t(session >> 16), uint8_t(session >> 24), eOpen, 0, 0, 0};
    EXPECT_EQ(sent[0], expected);
    // The refresh without 101 lost the selection and its buttons; the next restored it.
    EXPECT_EQ(lostRow, -1) << out;
    EXPECT_FALSE(payoutsLost);
    EXPECT_FALSE(detailsLost);
    // The open tournament is back in row 0 and selected again without a click on it, so the
    // selection is remembered by ID and not by row.
    EXPECT_EQ(restoredRow, 0);
    EXPECT_TRUE(boxHiddenOnCurrent);
    EXPECT_TRUE(Starts(CSO::eType_GettingTournamentDetails).empty()) << out;
    EXPECT_TRUE(Starts(CSO::eType_GettingTournamentParticipants).empty()) << out;
    // Shows that the click on row 2 did select 103. Otherwise the two checks above would pass
    // merely because nothing was selected.
    EXPECT_EQ(list.m_uSelectedID, uint32_t(eUnknown));
    // Quiet at the end: one current list each 750 frames.
    const std::vector<SStart> lists = Starts(CSO::eType_GettingCurrentTournaments);
    // The two tab presses and the screen's own refreshes must add up to at least four, which also
    // makes the access to the last but one valid.
    ASSERT_GE(lists.size(), 4u) << out;
    const int32_t last = lists.back().iFrame;
    // The queue starts an operation some frames after it was queued.
    const int32_t gap = last - lists[lists.size() - 2].iFrame;
    // The wait is counted up to the queuing, so the distance between two starts may exceed 750 by
    // the queue's delay but never fall short of it. The test allows 50 frames for that delay.
    EXPECT_GE(gap, 750);
    EXPECT_LE(gap, 800);
    EXPECT_EQ(CountStarts(CSO::eType_GettingCurrentTournaments, last - gap + 1, last), 0) << out;
}

// Logs in as amy, who stands for a user without a team, and selects an open and an entered
// tournament in turn. A single frame with Join or Leave enabled is enough to fail.
TEST_F(TournamentsScreenRun, WithoutATeamJoinAndLeaveStayDisabled) {
    bool joinEver = false, leaveEver = false;
    int32_t selected = -1;
    m_Seen.eachFrame = [&](int32_t) {
        const CTournamentList& list = TournamentsScreen_CurrentTournaments;
        // The buttons are null until the list has built its widgets, so such frames are skipped.
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Tournaments || !list.m_pJoin) return;
        joinEver = joinEver || list.m_pJoin->IsEnabled;
        leaveEver = leaveEver || list.m_pLeave->IsEnabled;
        selected = std::max(selected, list.SelectedRow());
    };
    const std::string script = Go("amy") + Click(c_iListX + 400, RowY(0)) + "+20 mouse 500 100\n" +
                               Click(c_iListX + 400, RowY(1)) + "+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    // A row must really have been selected, or the disabled buttons would prove nothing.
    EXPECT_GE(selected, 0) << m_Out.str();
    EXPECT_FALSE(joinEver);
    EXPECT_FALSE(leaveEver);
}

TEST_F(TournamentsScreenRun, CompletedTabBoxDetailsRuleAndTrophyRoom) {
    CTournamentsScreen& screen = TournamentsScreen;
    int32_t completedFrame = -1, toggledFrame = -1, detailsEnabledOnSmall = -1, trophyCount = -1;
    bool boxShownOnCompleted = false, boxShownOnTrophy = false;
    std::vector<uint32_t> trophyIDs;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Tournaments || !screen.m_pMyOnly) return;
        const CTournamentList& done = TournamentsScreen_CompletedTournaments;
        if (screen.m_iTab == CTournamentsScreen::eTab_Completed) {
            boxShownOnCompleted = boxShownOnCompleted || screen.m_pMyOnly->IsVisible;
            // The client's list serves every tab, so just after the switch it may still hold the
            // pending tournaments. The status of the first entry tells when the completed list has
            // arrived.
            if (completedFrame < 0 && TournamentClient.NumTournaments() > 0 &&
                STournamentFields::Read(TournamentClient.Tournament(0)).iStatus == 5)
                completedFrame = frame;
            // The box toggled by hand once the list is there.
            if (completedFrame >= 0 && frame == completedFrame + 40) {
                // Set directly and not by a click, so the screen itself has to notice the change.
                // The 40 frames keep this request apart from the one that the tab switch made.
                screen.m_pMyOnly->IsChecked = true;
                toggledFrame = frame;
            }
            // Stays at -1 if row 0 is never selected, which keeps that case apart from a disabled
            // button, 0.
            if (done.SelectedRow() == 0)
                detailsEnabledOnSmall = screen.m_apButtons[CTournamentsScreen::eButton_Details]->IsEnabled;
        }
        if (screen.m_iTab == CTournamentsScreen::eTab_TrophyRoom) {
            boxShownOnTrophy = boxShownOnTrophy || screen.m_pMyOnly->IsVisible;
            const CTournamentsScreen_TrophyRoom& room = TournamentsScreen_TrophyRoom;
            trophyCount = room.m_aiCounts[0];
            // Rebuilt in each frame, so the last frame in the trophy room is what remains. The
            // winners are indices into the client's list, not IDs, and must be looked up in the
            // same frame, before a refresh can change what they refer to.
            trophyIDs.clear();
            for (int32_t k = 0; k < room.m_aiCounts[0]; ++k)
                trophyIDs.push_back(STournamentFields::Read(TournamentClient.Tournament(room.m_aaiWinners[0][k])).uID);
        }
    };
    // Completed: the small one (row 0) selected, then clicked again.
    const std::string script = Go("cal") + Click(c_aiTabX[1], c_iTabsY, 2) + "+80 mouse 500 100\n" +
                               Click(c_iListX + 400, RowY(0), 2) + "+20 mouse 500 100\n" + Click(c_iDetailsX, c_iButtonsY, 2) +
                               "+20 mouse 500 100\n" + Click(c_iListX + 400, RowY(0), 2) + "+40 mouse 500 100\n+20 key Escape\n" +
                               Click(c_aiTabX[2], c_iTabsY, 40) + "+80 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_TRUE(boxShownOnCompleted) << out;
    EXPECT_TRUE(boxShownOnTrophy);
    // The tab switch and the toggle each asked for the completed list at once.
    ASSERT_GE(toggledFrame, 0) << out;
    const std::vector<SStart> completed = Starts(CSO::eType_GettingCompletedTournaments);
    ASSERT_GE(completed.size(), 3u) << out;
    EXPECT_FALSE(completed[0].params.Integers.bFlag);
    // Takes the first request at or after the toggle. At most 2 frames may pass, so a later timed
    // refresh cannot be mistaken for it.
    const auto toggled = std::find_if(completed.begin(), completed.end(),
                                      [&](const SStart& s) { return s.iFrame >= toggledFrame; });
    ASSERT_NE(toggled, completed.end());
    EXPECT_LE(toggled->iFrame - toggledFrame, 2);
    EXPECT_TRUE(toggled->params.Integers.bFlag);
    // Three teams: Details disabled, the second click asked for the details.
    EXPECT_EQ(detailsEnabledOnSmall, 0) << out;
    const std::vector<SStart> details = Starts(CSO::eType_GettingTournamentDetails);
    // The script clicks the disabled Details button between the two row clicks. Exactly one
    // request therefore means that the button did nothing and the second click on the row asked.
    ASSERT_EQ(details.size(), 1u) << out;
    EXPECT_EQ(details[0].params.Integers.aiValues[0], eSmall);
    // Fourteen small daily winners: the first thirteen in list order.
    EXPECT_EQ(trophyCount, 13) << out;
    ASSERT_EQ(trophyIDs.size(), 13u);
    // The page holds thirteen, so IDs 110 to 122 are shown and 123 is left out.
    for (int32_t k = 0; k < 13; ++k) EXPECT_EQ(trophyIDs[size_t(k)], uint32_t(eFirstDaily + k));
}

// The display options the options screen edits, changed and not applied,
// stay out of the engine configuration and its file when either overlay's
// OK closes it.
TEST_F(TournamentsScreenRun, TheOverlaysOKClosesWithoutApplyingTheDisplayOptions) {
    // The defaulted comparison covers all four settings, so one check is enough for any of them
    // having changed.
    struct SDisplay {
        bool bFullScreen;
        int32_t iWidth, iHeight, iMultiSample;
        bool operator==(const SDisplay&) const = default;
    };
    const auto display = [] {
        return SDisplay{QvConfig.FullScreen, QvConfig.ScreenWidth, QvConfig.ScreenHeight, QvConfig.MultiSampleType};
    };
    const fs::path file = m_Tree / "System.cfg";
    SDisplay before{}, after{};
    std::string fileBefore, fileAfter;
    bool editKept = false;
    int32_t changedFrame = -1, closedFrame = -1;
    const int32_t overlays[2] = {CScreenManager::eOverlay_TournamentPayouts,
                                 CScreenManager::eOverlay_TournamentParticipants};
    bool opened[2] = {}, closed[2] = {};
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_Tournaments) return;
        // Runs once, when the list is there. The configuration and the file must be read before
        // the edits below, or there would be no untouched state to compare with.
        if (changedFrame < 0 && TournamentClient.NumTournaments() > 0) {
            changedFrame = frame;
            before = display();
            fileBefore = LogInRun::ReadAll(file);
            // Each edit is chosen to differ from the configuration in force, so applying it could
            // not go unnoticed. The display mode can only change if there are at least two, and
            // the check also keeps the remainder from dividing by zero.
            FsSystem.m_bFullScreen = !QvConfig.FullScreen;
            FsSystem.m_bAntiAliasing = QvConfig.MultiSampleType == 0;
            if (FsSystem.m_iNumDisplayModes > 1)
                FsSystem.m_iDisplayModeIndex = (FsSystem.m_iDisplayModeIndex + 1) % FsSystem.m_iNumDisplayModes;
        }
        for (int32_t i = 0; i < 2; ++i) {
            if (ScreenManager.m_iOverlay == overlays[i]) opened[i] = true;
            // No overlay is also the state before the first one opens, so a close counts only
            // after the same overlay was seen open.
            if (opened[i] && !closed[i] && ScreenManager.m_iOverlay == CScreenManager::eOverlay_None) {
                closed[i] = true;
                closedFrame = frame;
            }
        }
        // By now closedFrame belongs to the second overlay. The 10 frames give an applied setting
        // time to reach the configuration and the file.
        if (closed[1] && frame == closedFrame + 10) {
            after = display();
            fileAfter = LogInRun::ReadAll(file);
            editKept = FsSystem.m_bFullScreen != before.bFullScreen;
        }
    };
    // Row 0 (101, two teams): Payouts, OK; a second click opens the
    // participants, OK. OK by its key: a click there would land on Details
    // once the overlay is gone.
    const std::string script = Go("cal") + Click(c_iListX + 400, RowY(0)) + "+20 mouse 500 100\n" +
                               Click(c_iPayoutsX, c_iButtonsY, 2) + "+40 mouse 500 100\n+2 key Return\n" +
                               "+40 mouse 500 100\n" + Click(c_iListX + 400, RowY(0), 2) +
                               "+60 mouse 500 100\n+2 key Return\n+40 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(changedFrame, 0) << out;
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(opened[i]) << overlays[i] << out;
        EXPECT_TRUE(closed[i]) << overlays[i];
    }
    // Without the second close, the later values were never sampled and comparing them would say
    // nothing.
    ASSERT_TRUE(closed[1]);
    EXPECT_TRUE(after == before) << after.bFullScreen << " " << after.iWidth << "x" << after.iHeight << " "
                                 << after.iMultiSample;
    EXPECT_EQ(fileAfter, fileBefore);
    EXPECT_TRUE(editKept) << "the edit itself stands, waiting for the options screen";
}

// Details of brackets of 0 and 7 rounds draw none and leave both zoom
// buttons disabled; one of 2 rounds has its bracket and zooms.
class TournamentDetailsRun : public TournamentsScreenRun {
protected:
    // Replaces the base list instead of adding to it, so 201, 202 and 203 take rows 0 to 2.
    void AddToFixture(TestServices::SFixture& f) override {
        for (const auto& [id, rounds] : c_aRounds) {
            TestServices::STournament t = Tournament(id, 3, {31, 32, 33, 34});
            t.iRounds = rounds;
            // All three get the same two first-round games and one of the second round, so only
            // the number of rounds can explain a difference in the drawing.
            for (int32_t round : {1, 1, 2}) {
                TestServices::STournamentMatch m;
                m.iRound = round;
                m.iState = 1;
                t.matches.push_back(m);
            }
            f.tournaments.push_back(t);
        }
    }
    // Used both to build the fixture and to check the results, so a new case needs only an entry
    // here, the array's size and one more pass of the script's loop over the rows.
    static constexpr std::pair<int32_t, int32_t> c_aRounds[3] = {{201, 0}, {202, 7}, {203, 2}};
};

TEST_F(TournamentDetailsRun, NoBracketAndNoZoomOutsideOneToSixRounds) {
    struct SShown {
        int32_t iFrames = 0;
        bool bBracket = false, bZoomIn = false, bZoomOut = false;
        int32_t iSlots = 0;
    };
    // Keyed by the ID that the overlay shows, so each tournament gathers its own frames however
    // long it stays open.
    std::map<uint32_t, SShown> shown;
    m_Seen.eachFrame = [&](int32_t) {
        const CTournamentDetailsOverlay& o = TournamentDetailsOverlay;
        // Fully in: its widgets updated since it opened.
        if (ScreenManager.m_iOverlay != CScreenManager::eOverlay_TournamentDetails || o.m_Transition.m_fAlpha < 250)
            return;
        SShown& s = shown[o.m_uID];
        ++s.iFrames;
        // Values are gathered over all frames: one frame with a bracket or an enabled zoom button
        // is enough to fail the cases of 0 and 7 rounds.
        s.bBracket = s.bBracket || o.m_Bracket.HasBracket();
        s.bZoomIn = s.bZoomIn || o.m_apZoom[0]->IsEnabled;
        s.bZoomOut = s.bZoomOut || o.m_apZoom[1]->IsEnabled;
        s.iSlots = std::max(s.iSlots, o.m_Bracket.iSlots);
    };
    std::string script = Go("cal");
    // Escape and the wait after it close the overlay before the next pass, so that the next click
    // goes to the list and not to the overlay.
    for (int32_t row = 0; row < 3; ++row)
        script += Click(c_iListX + 400, RowY(row), 2) + "+10 mouse 500 100\n" + Click(c_iDetailsX, c_iButtonsY, 2) +
                  "+60 mouse 500 100\n+2 key Escape\n+30 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    for (const auto& [id, rounds] : c_aRounds) {
        // Looking up an ID that never appeared creates an empty entry. Its frame count of 0 then
        // fails the next check, so the false values are not taken for a result.
        const SShown& s = shown[uint32_t(id)];
        const bool bracket = rounds >= 1 && rounds <= 6;
        ASSERT_GT(s.iFrames, 0) << rounds << out;
        EXPECT_EQ(s.bBracket, bracket) << rounds;
        EXPECT_EQ(s.iSlots > 0, bracket) << rounds;
        EXPECT_EQ(s.bZoomIn, bracket) << rounds;
        EXPECT_EQ(s.bZoomOut, bracket) << rounds;
    }
}

// The trophy room's Daily and Weekly report themselves as the pending and
// completed challenges and turn the page.
TEST_F(TournamentsScreenRun, TheTrophyRoomsPagesReportAsPendingAndCompletedChallenges) {
    std::vector<int32_t> pages;
    m_Seen.eachFrame = [&](int32_t) {
        if (TournamentsScreen.m_iTab != CTournamentsScreen::eTab_TrophyRoom) return;
        const int32_t page = TournamentsScreen_TrophyRoom.m_iPage;
        // Adds a page only when it differs from the last one, which turns many frames into the
        // sequence of pages.
        if (pages.empty() || pages.back() != page) pages.push_back(page);
    };
    const std::string script = Go("cal") + Click(c_aiTabX[2], c_iTabsY, 2) + "+80 mouse 500 100\n" +
                               Click(c_iWeeklyX, c_iTabButtonsY, 2) + "+30 mouse 500 100\n" +
                               Click(c_iDailyX, c_iTabButtonsY, 2) + "+30 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    using R = CTournamentsScreen_TrophyRoom;
    // The room opens on Daily, so the two clicks give three entries.
    EXPECT_EQ(pages, (std::vector<int32_t>{R::ePage_Daily, R::ePage_Weekly, R::ePage_Daily})) << out;
    const int32_t weekly =
        TestSupport::FrameOfLine(out, "event UI 0 TournamentsScreen_TrophyRoom: Completed Challenges button pressed!");
    const int32_t daily =
        TestSupport::FrameOfLine(out, "event UI 0 TournamentsScreen_TrophyRoom: Pending Challenges button pressed!");
    // The first check makes sure that the weekly line was found. The second then needs no check of
    // its own, since a later frame implies that its line was found too.
    ASSERT_GE(weekly, 0) << out;
    EXPECT_GT(daily, weekly) << out;
}

} // namespace
