/*
 * Drives ScreenManager with test doubles in place of the screens, overlays and dialogs, and checks
 * which of them it calls, in what order and when. Each call leaves an "Object::Role" line in the
 * shared Log, so most tests set a few manager fields, clear Log, run one stage and compare the
 * lines. Others count frames or move a manual clock to check the statistics refresh, the banner
 * reload and the pulse of the Go Premium picture. The manager, the frame sync, the clock and the
 * settings are global, so the fixture resets them around each test.
 */
#include "FrontEnd/ScreenManager/ScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "Game/Game/Game.h"
#include "Network/FrameSync/FrameSync.h"
#include "Platform/Clock/Clock.h"
#include "ScreenManagerTestSupport.h"

namespace T = ScreenManagerTestSupport;
using T::Concat;
using T::Each;
using T::Log;

namespace {

// Resets the frame sync on both sides of a test, since a sync left running would bring the
// pre-game screen's calls into another test's Log. TearDown also drops the clock: tests pass the
// address of a ManualClock on their own stack, which must not stay in use after them.
class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        T::Install();
        g_FrameSync.Reset();
        UserInterfaceSettings.m_bShowToolTips = true;
    }
    void TearDown() override {
        T::Uninstall();
        g_FrameSync.Reset();
        Platform::SetClock(nullptr);
        UserInterfaceSettings.m_bShowToolTips = true;
    }
    void PutPreGameUp() {
        ScreenManager.m_bPreGame = true;
        g_FrameSync.Start(true);
        ASSERT_TRUE(g_FrameSync.IsSynced());
    }
};

// Runs the five stages of a frame one by one and compares the whole Log each time, so a missing,
// extra or moved call fails. A new screen or overlay has to be added to the expected lists at the
// place where the manager calls it.
TEST_F(ScreenManagerTest, OneFrameCallsEveryListInItsOrder) {
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_News;
    // Far from the banner's reload, with a session and its refresh just done.
    ScreenManager.m_iBannerCountdown = 100;
    T::SessionId = 5;
    ScreenManager.m_uLastStatisticsRefresh = Platform::TimeMilliseconds();

    Log.clear();
    ScreenManager.Animate();
    EXPECT_EQ(Log, Concat({Each({"LanguageBar", "MenuBar"}, "Animate"), Each(T::SWithPreGame, "Animate"),
                           Each({"UIPlayerAvatar"}, "Animate"), Each(T::OPrime, "Animate")}));

    Log.clear();
    ScreenManager.Process();
    // The auto-start and the server operation come before any screen's Process, and the windows
    // and bars come after the overlays.
    EXPECT_EQ(Log, Concat({{"PreGameScreen::ProcessAutoStart", "CServerOperation::Process"},
                           Each(T::S, "Process"),
                           Each(T::O, "Process"),
                           Each({"BuddyListWindow", "NATTestDialog", "LanguageBar", "MenuBar"}, "Process")}));

    Log.clear();
    ScreenManager.UpdateToolTips();
    // The Elo tip comes first because it is the one call that still runs when the tool tips are
    // switched off.
    EXPECT_EQ(Log, Concat({{"RankingsScreen_TeamRanks::UpdateEloToolTip"},
                           Each({"LanguageBar", "MenuBar"}, "UpdateToolTips"),
                           Each(T::S, "UpdateToolTips"),
                           Each(T::O, "UpdateToolTips"),
                           Each({"BuddyListWindow"}, "UpdateToolTips")}));

    Log.clear();
    ScreenManager.UpdateWidgets();
    // The advert's visibility is measured before any widget is updated, and the dialogs are
    // processed last, after everything they may cover.
    EXPECT_EQ(Log,
              Concat({{"CAdReporter::Update", "BannerAd::MeasureVisibility"},
                      Each(T::S, "UpdateWidgets"),
                      Each({"UIPlayerAvatar"}, "UpdateWidgets"),
                      Each(T::O, "UpdateWidgets"),
                      Each({"BuddyListWindow", "BuddyQuickMenu", "LanguageBar", "MenuBar", "LeaderboardTicker"},
                           "UpdateWidgets"),
                      {"CServerOperation::UpdateDisplay", "GeneralDialog::Process", "BuddySystemDialog::Process"}}));

    Log.clear();
    ScreenManager.Render();
    // The order of the calls is the order of drawing. The menu bar lies under the screens, the
    // buddy list window is drawn before the overlays, and the language bar and ticker come after
    // most of them but before the player levels, feedback and bug report overlays.
    EXPECT_EQ(Log, Concat({{"MenuBar::Render"},
                           Each(T::S, "Render"),
                           Each({"UIPlayerAvatar",
                                 "BuddyListWindow",
                                 "ChooseUserNameOverlay",
                                 "DonateToTeamOverlay",
                                 "ForgottenPasswordOverlay",
                                 "CountrySelectionOverlay",
                                 "PlayerDetailsOverlay",
                                 "TeamDetailsOverlay",
                                 "CountryLocationOverlay",
                                 "NewGameOverlay",
                                 "TeamGameOverlay",
                                 "NewChatRoomOverlay",
                                 "JoinGamePasswordOverlay",
                                 "JoinChatRoomPasswordOverlay",
                                 "FindChatRoomOverlay",
                                 "FindBuddyOverlay",
                                 "InvitePlayerToJoinTeamOverlay",
                                 "PlayerInvitationToJoinTeamOverlay",
                                 "PlayerDecisionToJoinTeamOverlay",
                                 "AdvancedGraphicsSettingsOverlay",
                                 "TournamentPayoutsOverlay",
                                 "TournamentParticipantsOverlay",
                                 "TournamentDetailsOverlay",
                                 "BuddyChatOverlay",
                                 "LanguageBar",
                                 "LeaderboardTicker",
                                 "PlayerLevelsOverlay",
                                 "UserFeedbackOverlay",
                                 "ReportBugOverlay"},
                                "Render")}));
}

// The options screen runs both test dialogs and the log-in screen neither. On the news screen, as
// the frame test shows, only the NAT dialog is processed.
TEST_F(ScreenManagerTest, ProcessOnTheOptionsScreenAlsoRunsTheResolutionDialog) {
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_Options;
    ScreenManager.Process();
    EXPECT_EQ(T::Count("NATTestDialog::Process"), 1);
    EXPECT_EQ(T::Count("ResolutionTestDialog::Process"), 1);
    Log.clear();
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_LogIn;
    ScreenManager.Process();
    EXPECT_EQ(T::Count("NATTestDialog::Process"), 0);
    EXPECT_EQ(T::Count("ResolutionTestDialog::Process"), 0);
}

// UpdateWidgets works the flag out afresh each time from whether the general dialog is shown, so
// it recovers on the first call after the dialog closes. While the dialog is up, its own
// UpdateWidgets runs and the buddy system dialog's Process is left out.
TEST_F(ScreenManagerTest, AModalDialogSwapsTheDialogUpdatesAndClearsTheFlag) {
    T::GeneralDialogShown = true;
    ScreenManager.UpdateWidgets();
    EXPECT_FALSE(ScreenManager.m_bNoModalDialog);
    EXPECT_EQ(T::Count("GeneralDialog::UpdateWidgets"), 1);
    EXPECT_EQ(T::Count("BuddySystemDialog::Process"), 0);
    T::GeneralDialogShown = false;
    ScreenManager.UpdateWidgets();
    EXPECT_TRUE(ScreenManager.m_bNoModalDialog);
}

TEST_F(ScreenManagerTest, TheLocalisingOrderPutsTheShootOutTextsAfterTheFullTimeScreen) {
    ScreenManager.Localise();
    const std::vector<std::string> expected = Concat(
        {Each({"LanguageBar", "MenuBar", "LogInScreen", "NewsScreen", "MyPlayerScreen", "MyTeamScreen",
               "TournamentsScreen", "RankingsScreen", "OptionsScreen", "LobbyScreen", "LobbyScreen_Play",
               "LobbyScreen_CurrentGameList", "LobbyScreen_SpectateGameList", "ChatScreen", "ChatScreen_ChatRoomList",
               "ChatScreen_ChatRoom", "PreGameScreen", "HalfTimeScreen", "FullTimeScreen"},
              "Localise"),
         {"PenaltyShootout::Localise"},
         Each({"PlayerTrainingScreen", "GameReplaysScreen", "ReplayIntegrityScreen"}, "Localise")});
    // Keeps the iterator arithmetic on the next line within Log.
    ASSERT_GE(Log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(Log.begin(), Log.begin() + expected.size()), expected);
    // The buddy windows come last among the overlays.
    const auto chat = std::find(Log.begin(), Log.end(), "BuddyChatOverlay::Localise");
    // Must stop the test when the entry is missing, since the lines below read its neighbours.
    ASSERT_NE(chat, Log.end());
    EXPECT_EQ(*(chat - 1), "TournamentDetailsOverlay::Localise");
    EXPECT_EQ(*(chat + 1), "BuddyListWindow::Localise");
    EXPECT_EQ(*(chat + 2), "GeneralDialog::Localise");
    EXPECT_EQ(Log.back(), "BuddyQuickMenu::Localise");
}

// Creation goes through the objects in a fixed order and ends at the first that returns false. The
// failing chat screen is the last line, because it was called, and nothing after it is tried.
// Destroy must therefore cope with a partly built front end.
TEST_F(ScreenManagerTest, CreateStopsAtTheFirstFalseAndDestroyAfterItIsClean) {
    T::FailingCreate = FrontEnd_ChatScreen;
    EXPECT_FALSE(ScreenManager.CreateObjects());
    EXPECT_EQ(Log, Each({"CountryFlag", "PlayerLevelBadge", "LanguageBar", "MenuBar", "LogInScreen", "NewsScreen",
                         "LobbyScreen", "LobbyScreen_Play", "LobbyScreen_CurrentGameList",
                         "LobbyScreen_SpectateGameList", "ChatScreen"},
                        "Create"));
    Log.clear();
    ScreenManager.Destroy();
    // Every object is told, the ones never created too; nothing else runs.
    EXPECT_EQ(T::OfRole("Destroy").size(), Log.size());
    EXPECT_EQ(Log.back(), "UIComponentFactory::Destroy");
    EXPECT_EQ(T::Count("ChatScreen_ChatRoom::Destroy"), 1);
    EXPECT_EQ(T::Count("UITrophy::Destroy"), 1);
}

// An object whose record holds no functions counts as created, so a front end lacking it can still
// start. The log names it once for the object and not once for each role: two Create calls and one
// Show give a single line.
TEST_F(ScreenManagerTest, AnUnfilledRecordCreatesTrueAndLogsItsNameOnce) {
    FrontEndObjects.Reset();
    static std::vector<std::string> lines;
    // The vector is static so that the captureless sink can reach it, and it therefore keeps its
    // lines if the test is run again in the same process.
    lines.clear();
    SetFrontEndObjectLogSink([](const char* line) { lines.emplace_back(line); });
    EXPECT_TRUE(FrontEndObjects.Create(FrontEnd_NewsScreen));
    EXPECT_TRUE(FrontEndObjects.Create(FrontEnd_NewsScreen));
    FrontEndObjects.Call(FrontEnd_NewsScreen, FrontEndRole_Show);
    SetFrontEndObjectLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NewsScreen"), std::string::npos);
}

// With the option off, UpdateToolTips ends after its first call unless screen 6 is open on tab 3,
// where all the tips still run. Screen 6 on tab 2 shows that the tab matters as well as the
// screen.
TEST_F(ScreenManagerTest, ToolTipsStopAfterTheTeamRanksTipWhenTheOptionIsOff) {
    UserInterfaceSettings.m_bShowToolTips = false;
    struct SCase {
        int32_t screen, tab;
        bool all;
    };
    for (const SCase& c : {SCase{3, 3, false}, SCase{6, 2, false}, SCase{6, 3, true}}) {
        SCOPED_TRACE(c.screen * 10 + c.tab);
        Log.clear();
        ScreenManager.m_iMainScreen = c.screen;
        T::MyTeamTab = c.tab;
        ScreenManager.UpdateToolTips();
        // Log[0] is read next, so an empty Log has to end the test here.
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log[0], "RankingsScreen_TeamRanks::UpdateEloToolTip");
        EXPECT_EQ(Log.size() > 1, c.all);
    }
}

// The pre-game screen takes part only if the pre-game flag is set, the frame sync is synced and
// the player has not joined late. The first case meets all three and each of the others breaks
// exactly one.
TEST_F(ScreenManagerTest, ThePreGameRolesRunOnlyUnderTheirCondition) {
    struct SCase {
        bool pregame, synced, late, up;
    };
    for (const SCase& c : {SCase{true, true, false, true}, SCase{false, true, false, false},
                           SCase{true, false, false, false}, SCase{true, true, true, false}}) {
        SCOPED_TRACE(c.pregame * 100 + c.synced * 10 + c.late);
        // Needed for each case, or the sync started by an earlier one would still hold in the case
        // that wants none.
        g_FrameSync.Reset();
        if (c.synced) g_FrameSync.Start(true);
        ScreenManager.m_bPreGame = c.pregame;
        T::JoinedLate = c.late;
        Log.clear();
        ScreenManager.Process();
        ScreenManager.UpdateToolTips();
        ScreenManager.UpdateWidgets();
        ScreenManager.Render();
        for (const char* role : {"Process", "UpdateToolTips", "UpdateWidgets", "Render"})
            EXPECT_EQ(T::Count(std::string("PreGameScreen::") + role), c.up ? 1 : 0) << role;
        // The auto-start runs every frame whatever the condition.
        EXPECT_EQ(T::Count("PreGameScreen::ProcessAutoStart"), 1);
    }
}

// The refresh is due once 30000 ms or more have passed since the last one, measured so that a
// millisecond counter returning to zero does no harm.
TEST_F(ScreenManagerTest, StatisticsAreRefreshedEvery30SecondsAcrossTheClockWrap) {
    // The clock counts microseconds, so this is 10 s before the millisecond value reaches 2^32.
    // The first step of 40 s takes it to 30000, and the unsigned difference 30000 - (2^32 - 10000)
    // is still 40000.
    Platform::ManualClock clock((uint64_t{1} << 32) * 1000 - 10000ull * 1000);
    Platform::SetClock(&clock);
    ScreenManager.m_uLastStatisticsRefresh = Platform::TimeMilliseconds();
    // Moves the clock on, clears Log and tells how many refreshes this one call queued.
    auto after = [&](uint64_t ms) {
        clock.Advance(ms * 1000);
        Log.clear();
        ScreenManager.RefreshUserStatistics();
        return T::Count("QueueRefreshingUserStatistics");
    };
    // No session, then a dialog up: nothing even when due.
    EXPECT_EQ(after(40000), 0);
    T::SessionId = 3;
    T::GeneralDialogShown = true;
    EXPECT_EQ(after(0), 0);
    T::GeneralDialogShown = false;
    // No time has passed since the two refused calls, so a refusal must leave the time of the last
    // refresh alone and the refresh stays due.
    EXPECT_EQ(after(0), 1); // 40 s since the start, past the wrap
    EXPECT_EQ(after(29999), 0);
    // Exactly 30000 ms after the last refresh: the limit itself counts as due.
    EXPECT_EQ(after(1), 1);
    EXPECT_EQ(after(30000), 1);
}

// The match reaches the manager only through the Game.Services() entry that InstallScreenManager
// fills, so the entry is checked before it is called.
TEST_F(ScreenManagerTest, TheMatchRefreshesStatisticsThroughItsServiceEntry) {
    InstallScreenManager();
    Platform::ManualClock clock(1000000ull * 1000);
    Platform::SetClock(&clock);
    T::SessionId = 3;
    // Exactly on the 30 s limit, so a single call has to queue a refresh.
    ScreenManager.m_uLastStatisticsRefresh = Platform::TimeMilliseconds() - 30000;
    ASSERT_TRUE(Game.Services().RefreshUserStatistics.IsFilled());
    Game.Services().RefreshUserStatistics();
    EXPECT_EQ(T::Count("QueueRefreshingUserStatistics"), 1);
}

// Loading the banner starts a count that UpdateWidgets takes down once a frame. 1499 frames bring
// no reload, and the 1500th releases the old advert and loads a new one.
TEST_F(ScreenManagerTest, TheBannerReloadsEvery1500FramesAndNeverOnTheLogInScreen) {
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_News;
    ScreenManager.LoadBannerAdvert();
    EXPECT_EQ(Concat({Log}), Concat({{"LoadAdContent Banner 589", "SetBannerAdID 7", "BannerAd::FillTexture"}}));
    Log.clear();
    for (int32_t frame = 1; frame < 1500; ++frame) ScreenManager.UpdateWidgets();
    EXPECT_EQ(T::Count("LoadAdContent Banner 589"), 0);
    ScreenManager.UpdateWidgets();
    EXPECT_EQ(T::Count("ReleaseAdContent Banner"), 1);
    EXPECT_EQ(T::Count("LoadAdContent Banner 589"), 1);
    // The visibility is measured on every one of these frames, the one that reloads included.
    EXPECT_EQ(T::Count("BannerAd::MeasureVisibility"), 1500);

    ScreenManager.m_iMainScreen = CScreenManager::eScreen_LogIn;
    Log.clear();
    // Two full reload periods, so a count that still ran on the log-in screen would show as a
    // load.
    for (int32_t frame = 0; frame < 3000; ++frame) ScreenManager.UpdateWidgets();
    EXPECT_EQ(T::Count("LoadAdContent Banner 589"), 0);
    EXPECT_EQ(T::Count("BannerAd::MeasureVisibility"), 0);
}

// The button needs a screen number above 2 and a player without premium. Screen 2 is the last one
// refused, 14 shows that there is no upper limit among the screens, and premium switches the
// button off on a screen that otherwise has it.
TEST_F(ScreenManagerTest, GoPremiumIsActiveBeyondTheNewsScreenForPlayersWithoutPremium) {
    struct SCase {
        int32_t screen;
        bool premium, active;
    };
    for (const SCase& c : {SCase{1, false, false}, SCase{2, false, false}, SCase{3, false, true},
                           SCase{14, false, true}, SCase{3, true, false}}) {
        SCOPED_TRACE(c.screen);
        ScreenManager.m_iMainScreen = c.screen;
        T::Premium = c.premium;
        EXPECT_EQ(ScreenManager.IsGoPremiumActive(), c.active);
    }
}

// Each Animate takes the pulse from the current angle and then moves the angle on, so the first
// frame gives 0. At 5 degrees a frame a full turn takes 72 frames, and the 80 here also cover the
// return to the start of the circle.
TEST_F(ScreenManagerTest, ThePulseFollowsTheSineAtFiveDegreesAFrame) {
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_Play;
    double angle = 0.0;
    for (int32_t frame = 0; frame < 80; ++frame) {
        ScreenManager.Animate();
        EXPECT_NEAR(ScreenManager.m_fPulse, 8.0 * std::sin(angle), 1e-3) << frame;
        angle += 5.0 * 3.14159265358979 / 180.0;
        if (angle >= 2 * 3.14159265358979) angle -= 2 * 3.14159265358979;
    }
    // A quarter turn in, the picture is at its largest.
    ScreenManager.m_fPulseAngle = 3.14159265f / 2.0f;
    ScreenManager.Animate();
    EXPECT_NEAR(ScreenManager.m_fPulse, 8.0f, 1e-4);
    // With premium the pulse must be exactly 0 from the first frame on, not fade out from where it
    // stood.
    T::Premium = true;
    for (int32_t frame = 0; frame < 30; ++frame) {
        ScreenManager.Animate();
        EXPECT_EQ(ScreenManager.m_fPulse, 0.0f);
    }
}

// During a match one call does the work of all five stages, in the order Animate, Process,
// UpdateToolTips, UpdateWidgets, Render. One object's lines are followed through them by their
// positions in Log.
TEST_F(ScreenManagerTest, TheInMatchMenuRunsTheWholeFrameThenTheDialogs) {
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_Options;
    ScreenManager.m_iBannerCountdown = 100;
    ScreenManager.UpdateAndRenderInMatch();
    auto at = [](const std::string& entry) { return std::find(Log.begin(), Log.end(), entry) - Log.begin(); };
    EXPECT_LT(at("ReplayIntegrityScreen::Animate"), at("LogInScreen::Process"));
    EXPECT_LT(at("LogInScreen::Process"), at("LogInScreen::UpdateToolTips"));
    EXPECT_LT(at("LogInScreen::UpdateToolTips"), at("LogInScreen::UpdateWidgets"));
    EXPECT_LT(at("LogInScreen::UpdateWidgets"), at("LogInScreen::Render"));
    // These four are drawn after all the rest and so lie on top. The resolution dialog is expected
    // because the options screen is the current one.
    const std::vector<std::string> tail(Log.end() - 4, Log.end());
    EXPECT_EQ(tail, Each({"BuddyQuickMenu", "BuddySystemDialog", "GeneralDialog", "ResolutionTestDialog"}, "Render"));
}

// The lobby, options and pre-game screens are dimmed whatever is open. The flag puts log-in and
// news before them, and the current screen follows if it is not already covered.
TEST_F(ScreenManagerTest, DeactivatingDimsTheAlwaysDimmedScreensAndTheCurrentOne) {
    struct SCase {
        int32_t screen;
        bool logInAndNews;
        std::vector<std::string> dimmed;
    };
    const std::vector<std::string> always = {"LobbyScreen::Deactivate", "OptionsScreen::Deactivate",
                                             "PreGameScreen::Deactivate"};
    // Chat, screen 4, adds itself at the end. News, screen 2, comes from the flag and must not be
    // dimmed twice. Screens 9 and 11 add nothing to the fixed three.
    const SCase cases[] = {
        {4, false, Concat({always, {"ChatScreen::Deactivate"}})},
        {2, true, Concat({{"LogInScreen::Deactivate", "NewsScreen::Deactivate"}, always})},
        {9, false, always},
        {11, false, always},
        {14, false, Concat({always, {"ReplayIntegrityScreen::Deactivate"}})},
        {12, true,
         Concat({{"LogInScreen::Deactivate", "NewsScreen::Deactivate"}, always, {"PlayerTrainingScreen::Deactivate"}})},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Log.clear();
        ScreenManager.m_iMainScreen = c.screen;
        ScreenManager.DeactivateCurrentScreen(c.logInAndNews);
        EXPECT_EQ(Log, c.dimmed);
    }
}

// The identifiers index fixed tables, so a negative number or one past the end has to be caught
// before the lookup. Screen names end at 14, making 15 the first that gives None, and overlay 29
// gives None too.
TEST_F(ScreenManagerTest, NamesOutsideTheTablesAreNone) {
    EXPECT_EQ(std::u16string(CScreenManager::ScreenName(1)), u"LogIn");
    EXPECT_EQ(std::u16string(CScreenManager::ScreenName(14)), u"ReplayIntegrity");
    EXPECT_EQ(std::u16string(CScreenManager::OverlayName(13)), u"BuddyChatRoom");
    EXPECT_EQ(std::u16string(CScreenManager::OverlayName(19)), u"FindGame");
    for (int32_t id : {-1, 15, 1000}) EXPECT_EQ(std::u16string(CScreenManager::ScreenName(id)), u"None");
    for (int32_t id : {-1, 29}) EXPECT_EQ(std::u16string(CScreenManager::OverlayName(id)), u"None");
    // Fixes the width of a table entry at compile time: 64 bytes, or 32 two-byte characters with
    // the terminator.
    static_assert(sizeof CScreenManager::c_aszScreenNames[0] == 64);
}

} // namespace
