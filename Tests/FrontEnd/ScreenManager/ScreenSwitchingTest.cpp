/*
 * Checks what the screen manager does when it switches screens, opens and closes overlays, and
 * moves in and out of the pre-game and chat rooms. Most checks are table rows: a start state, an
 * operation, the expected end state, and the calls that must or must not appear in the log. Expect
 * feeds the rows to RunCase, which installs the stubs, forces the start state into the global
 * ScreenManager, runs the operation and compares. Flags in UserInterface and GameMode lie outside
 * that reset, so the tests that use them put them back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "MatchCore/MatchState/GameMode.h"
#include "ScreenManagerTestSupport.h"

namespace T = ScreenManagerTestSupport;
using T::Log;

namespace {

using SM = CScreenManager;

// Filled by position, and omitted members take their defaults. {3, 0, 6, true} is screen 3, no
// overlay, saved screen 6 and the pre-game flag set; {9} is screen 9 with everything else zero or
// false. As an end state the defaults are checked too, so {1} also demands that the overlay is 0.
struct SState {
    int32_t screen = 0, overlay = 0, saved = 0;
    bool pregame = false, inChat = false;
};

// Rows are brace lists matched by position, so inserting or reordering a member here would shift
// the meaning of the rows below. New members belong at the end, with a default.
struct SCase {
    const char* name;
    SState start;
    // Run once by RunCase, after the table has been built and the start state written. Its
    // captures must outlive the Expect call.
    std::function<void()> operation;
    SState end;
    // Each entry in this order (others may come between), and none of the absent ones.
    std::vector<std::string> calls;
    // Full log entries that must not occur at any point of the operation. Calls named in neither
    // list are tolerated, so a row that cares about an extra call has to list it here.
    std::vector<std::string> absent;
    // Exact counts and not minimums. A row that leaves them out still asserts that neither sound
    // was played.
    int32_t swipes = 0, appears = 0;
    // Optional setup for variables that SState does not cover, such as the number of games. An
    // empty function means there is nothing to run.
    std::function<void()> before = {};
};

// Tests for an ordered subsequence: with a log of A, B, C, the calls A, C pass and C, A fail. An
// empty list of calls passes.
bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& calls) {
    auto at = log.begin();
    for (const std::string& c : calls) {
        at = std::find(at, log.end(), c);
        if (at == log.end()) return false;
        // Steps past the match, so that naming an entry twice requires two occurrences in the log
        // and not the same one found again.
        ++at;
    }
    return true;
}

// Uses EXPECT checks throughout, which record a failure and carry on, so a failing row reports its
// other mismatches and still reaches Uninstall before the next row starts.
void RunCase(const SCase& c) {
    // Adds the row's name to failure messages; the checks share the same source lines for all
    // rows, so without it a failure could not be tied to its row.
    SCOPED_TRACE(c.name);
    T::Install();
    // The start state is written straight into the fields, without going through the manager's
    // operations. Rows can thus begin in combinations that would take several steps to reach, and
    // no transition or call happens on the way.
    ScreenManager.m_iMainScreen = c.start.screen;
    ScreenManager.m_iOverlay = c.start.overlay;
    ScreenManager.m_iSavedScreen = c.start.saved;
    ScreenManager.m_bPreGame = c.start.pregame;
    ScreenManager.m_bInChatRoom = c.start.inChat;
    // Has to follow Install, which resets the stub variables and would wipe out the setup.
    if (c.before) c.before();
    // Drops whatever the setup logged, so the calls and sound counts below belong to the operation
    // alone.
    Log.clear();
    c.operation();
    EXPECT_EQ(ScreenManager.m_iMainScreen, c.end.screen);
    EXPECT_EQ(ScreenManager.m_iOverlay, c.end.overlay);
    EXPECT_EQ(ScreenManager.m_iSavedScreen, c.end.saved);
    EXPECT_EQ(ScreenManager.m_bPreGame, c.end.pregame);
    EXPECT_EQ(ScreenManager.m_bInChatRoom, c.end.inChat);
    // Prints the whole log on failure, because InOrder only answers yes or no and does not tell
    // which call was missing or out of place.
    EXPECT_TRUE(InOrder(Log, c.calls)) << ::testing::PrintToString(Log);
    for (const std::string& a : c.absent) EXPECT_EQ(T::Count(a), 0) << a;
    EXPECT_EQ(T::Count("Swipe"), c.swipes);
    EXPECT_EQ(T::Count("Appear"), c.appears);
    T::Uninstall();
}

// The rows live in the initializer list until this call returns, so running them by reference is
// sound. The table is built completely before the first row runs.
void Expect(std::initializer_list<SCase> cases) {
    for (const SCase& c : cases) RunCase(c);
}

// The numbers are the manager's screen ids, and the rows double as their key: 1 is log-in, 2 news,
// 3 lobby, 4 chat and so on up to 14 for replay integrity.
TEST(ScreenSwitchingTest, MainScreenSwitches) {
    SM& s = ScreenManager;
    // Pairs of rows pin down the differences. Going to log-in from state 0 releases no banner,
    // while from screen 5 it does. GoToLogInScreen drops overlay 7, but the log-out variant keeps
    // it and must not hide it. Likewise the chat screen keeps overlay 9 where my team closes it.
    // With the pre-game flag set, going to the lobby ends on screen 3 and swipes once, yet
    // LobbyScreen::Show must be absent.
    Expect({
        {"log-in at start",
         {0},
         [&] { s.GoToLogInScreen(); },
         {1},
         {"LogInScreen::Reactivate", "MenuBar::Hide", "BuddyListWindow::Hide", "TournamentDetailsOverlay::Hide",
          "ReplayIntegrityScreen::Hide", "PreGameScreen::Hide", "FullTimeScreen::Hide", "LogInScreen::Show",
          "LanguageBar::Show", "Swipe"},
         {"ReleaseAdContent Banner"},
         1},
        {"log-in from a screen",
         {5, 7, 0, true, true},
         [&] { s.GoToLogInScreen(); },
         {1, 0},
         {"ReleaseAdContent Banner", "PlayerDetailsOverlay::Hide", "LogInScreen::Show"},
         {},
         1},
        {"log-in after log-out keeps the overlay",
         {5, 7, 0, false, true},
         [&] { s.GoToLogInScreenAfterLogOut(); },
         {1, 7},
         {"LogInScreen::Reactivate", "ReleaseAdContent Banner", "MenuBar::Hide", "NewsScreen::Hide",
          "BuddyListWindow::Hide", "LogInScreen::Show", "LanguageBar::Show"},
         {"PlayerDetailsOverlay::Hide"},
         1},
        {"news after log-in",
         {1},
         [&] { s.GoToNewsScreenAfterLogIn(); },
         {2},
         {"BuddyListWindow::Open", "LanguageBar::Hide", "LogInScreen::Hide", "MenuBar::Show", "NewsScreen::Show",
          "LoadAdContent Banner 589", "Swipe"},
         {"LobbyScreen::Hide", "BuddyListWindow::Close"},
         1},
        {"news",
         {3},
         [&] { s.GoToNewsScreen(); },
         {2},
         {"BuddyListWindow::Open", "NewsScreen::Hide", "NewsScreen::Show"},
         {"BuddyListWindow::Close"},
         1},
        {"lobby",
         {2},
         [&] { s.GoToLobbyScreen(); },
         {3},
         {"BuddyListWindow::Close", "NewsScreen::Hide", "LobbyScreen::Show"},
         {},
         1},
        {"lobby under the pre-game",
         {2, 0, 0, true},
         [&] { s.GoToLobbyScreen(); },
         {3, 0, 0, true},
         {},
         {"LobbyScreen::Show"},
         1},
        {"chat keeps an overlay",
         {2, 9},
         [&] { s.GoToChatScreen(); },
         {4, 9},
         {"ChatScreen::Show"},
         {"PlayerLevelsOverlay::Hide"},
         1},
        {"my player", {2}, [&] { s.GoToMyPlayerScreen(); }, {5}, {"MyPlayerScreen::Show"}, {}, 1},
        {"my team closes an overlay",
         {2, 9},
         [&] { s.GoToMyTeamScreen(); },
         {6},
         {"ReplayIntegrityScreen::Hide", "PlayerLevelsOverlay::Hide", "MyTeamScreen::Show"},
         {},
         1},
        {"tournaments", {2}, [&] { s.GoToTournamentsScreen(); }, {7}, {"TournamentsScreen::Show"}, {}, 1},
        {"rankings", {2}, [&] { s.GoToRankingsScreen(); }, {8}, {"RankingsScreen::Show"}, {}, 1},
        {"options", {2}, [&] { s.GoToOptionsScreen(); }, {9}, {"OptionsScreen::Show"}, {}, 1},
        {"training", {2}, [&] { s.GoToPlayerTrainingScreen(); }, {12}, {"PlayerTrainingScreen::Show"}, {}, 1},
        {"replays", {2}, [&] { s.GoToGameReplaysScreen(); }, {13}, {"GameReplaysScreen::Show"}, {}, 1},
        {"replay integrity", {2}, [&] { s.GoToReplayIntegrityScreen(); }, {14}, {"ReplayIntegrityScreen::Show"}, {}, 1},
        {"options in a match",
         {3},
         [&] { s.ShowOptionsScreenInGame(); },
         {9},
         {"OptionsScreen::Show"},
         {"NewsScreen::Hide"},
         1},
    });
}

TEST(ScreenSwitchingTest, MatchBreaksAndThePreGame) {
    SM& s = ScreenManager;
    // Set by hand because this field belongs to UserInterface, which Install and Uninstall leave
    // alone; the check after the table needs a known starting value.
    UserInterface.m_iSelectedGame = -1;
    // The third state number is the screen the pre-game was entered from. Entering from 3 saves 3
    // and from 6 saves 6, and joining again while the flag is set keeps the old 6, with no swipe.
    // EnterPreGame leaves the pre-game flag as it found it: false stays false and true stays true.
    // Leaving half time or full time leads to screen 3 with the flag set, and after half time the
    // lobby must not be shown. The four games in one row are gone by the next, since Uninstall
    // zeroes the count.
    Expect({
        {"half time",
         {3, 14, 0, true},
         [&] { s.ShowHalfTimeScreen(); },
         {10},
         {"BuddyListWindow::Hide", "NewGameOverlay::Hide", "LobbyScreen::Hide", "HalfTimeScreen::Show"},
         {},
         0},
        {"full time", {3, 0, 0, true}, [&] { s.ShowFullTimeScreen(); }, {11}, {"FullTimeScreen::Show"}, {}, 0},
        {"leave half time",
         {10},
         [&] { s.LeaveHalfTimeScreen(); },
         {3, 0, 0, true},
         {"BuddyListWindow::Close", "HalfTimeScreen::Hide"},
         {"LobbyScreen::Show"},
         0},
        {"leave full time",
         {11},
         [&] { s.LeaveFullTimeScreen(); },
         {3, 0, 0, true},
         {"BuddyListWindow::Close", "FullTimeScreen::Hide"},
         {},
         0},
        {"lobby for the pre-game",
         {8, 9},
         [&] { s.GoToLobbyForPreGame(); },
         {3, 0, 0, true},
         {"BuddyListWindow::Close", "PlayerLevelsOverlay::Hide", "RankingsScreen::Hide"},
         {"LobbyScreen::Show"},
         0},
        {"pre-game after creating, from the lobby",
         {3, 14},
         [&] { s.EnterPreGame(); },
         {3, 0, 3},
         {"LobbyScreen_CurrentGameList::ScrollToEnd", "LobbyScreen_SpectateGameList::ScrollToEnd",
          "NewGameOverlay::Hide", "TeamGameOverlay::Hide", "LobbyScreen::Reactivate", "LobbyScreen::Hide"},
         {"MyTeamScreen::Hide"},
         0,
         0,
         [] { T::Games = 4; }},
        {"pre-game after creating, from my team",
         {6, 15, 0, true},
         [&] { s.EnterPreGame(); },
         {3, 0, 6, true},
         {"TeamGameOverlay::Hide", "MyTeamScreen::Hide", "LobbyScreen::Hide"},
         {"LobbyScreen::Reactivate"},
         0},
        {"pre-game after joining, from the lobby",
         {3, 17},
         [&] { s.EnterPreGameAfterJoining(); },
         {3, 0, 3},
         {"JoinGamePasswordOverlay::Hide", "LobbyScreen::Reactivate", "LobbyScreen::Hide",
          "PreGameScreen::ClearHighPingWarning"},
         {},
         1},
        {"pre-game after joining, from my team",
         {6},
         [&] { s.EnterPreGameAfterJoining(); },
         {3, 0, 6},
         {"MyTeamScreen::Hide", "LobbyScreen::Hide", "PreGameScreen::ClearHighPingWarning"},
         {},
         1},
        {"joining again inside the pre-game",
         {3, 0, 6, true},
         [&] { s.EnterPreGameAfterJoining(); },
         {3, 0, 6, true},
         {"PreGameScreen::ClearHighPingWarning"},
         {},
         0},
        {"back to the lobby",
         {3, 13, 6, true},
         [&] { s.ReturnFromPreGameToLobby(); },
         {3, 0, 6},
         {"BuddyListWindow::Close", "BuddyChatOverlay::Hide", "NewsScreen::Hide", "PreGameScreen::Hide",
          "LobbyScreen::Show", "Swipe"},
         {},
         1},
        {"back to my team",
         {3, 0, 6, true},
         [&] { s.ReturnFromPreGameToMyTeam(); },
         {6, 0, 6},
         {"PreGameScreen::Hide", "MyTeamScreen::Show"},
         {},
         1},
    });
    EXPECT_EQ(UserInterface.m_iSelectedGame, -1); // the table's setup ran in its own case only
}

// Games are numbered from 0, so with 4 games the last one has index 3.
TEST(ScreenSwitchingTest, EnteringThePreGameSelectsTheLastGame) {
    T::Install();
    T::Games = 4;
    // Written directly, after Install, which would have put it back to 0.
    ScreenManager.m_iMainScreen = 3;
    ScreenManager.EnterPreGame();
    EXPECT_EQ(UserInterface.m_iSelectedGame, 3);
    T::Uninstall();
    // Uninstall does not reach this field, and the 3 left by the operation would otherwise stay
    // for later tests.
    UserInterface.m_iSelectedGame = -1;
}

// Closing the options goes to a screen chosen by the game mode: 3 for an online match, 12 for boot
// camp and 13 for replay playback. A local match stays on 9, where the row starts, and still has
// to hide the options screen.
TEST(ScreenSwitchingTest, OptionsClosedInsideAMatchReturnToTheModesScreen) {
    struct SMode {
        int32_t mode, screen;
    };
    // The mode is a global that other tests may read. It is saved here and written back after the
    // loop, which is reached even when a check fails.
    const int32_t kept = GameMode;
    for (const SMode& m : {SMode{eGameMode_OnlineMatch, 3}, SMode{eGameMode_BootCamp, 12},
                           SMode{eGameMode_ReplayPlayback, 13}, SMode{eGameMode_LocalMatch, 9}}) {
        // Must be set before RunCase; neither Install nor the start state touches the mode, so it
        // holds for the whole row.
        GameMode = m.mode;
        RunCase({"options closed",
                 {9},
                 [] { ScreenManager.CloseOptionsScreenInGame(); },
                 {m.screen},
                 {"OptionsScreen::Hide"},
                 {},
                 0});
    }
    GameMode = kept;
}

TEST(ScreenSwitchingTest, OverlaysOpenAndClose) {
    SM& s = ScreenManager;
    // The screens that an opening overlay deactivates whatever the main screen is. It serves as
    // the absent list for the reserved id, where nothing may be dimmed.
    const std::vector<std::string> dim = {"LogInScreen::Deactivate", "NewsScreen::Deactivate",
                                          "LobbyScreen::Deactivate", "OptionsScreen::Deactivate",
                                          "PreGameScreen::Deactivate"};
    // Takes the first list by value, so the appended entries go into a copy. The additions come
    // last, which matters because the calls are matched in order.
    auto with = [](std::vector<std::string> a, std::initializer_list<const char*> more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // The second state number is the overlay id. Reserved ids behave differently by direction:
    // showing 19 leaves the overlay at 0 and dims nothing, while closing 3 or 6 still clears the
    // id and reactivates the screens. With the buddy list window open, a close reactivates log-in
    // and news but not the lobby or the current main screen. Closing all hides the overlays
    // without reactivating log-in or hiding the buddy list window. Opening over another overlay
    // replaces its id, as 20 becomes 18.
    Expect({
        {"choose user name",
         {1},
         [&] { s.ShowChooseUserNameOverlay(); },
         {1, 1},
         with({"ChooseUserNameOverlay::Show"},
              {"LogInScreen::Deactivate", "NewsScreen::Deactivate", "LobbyScreen::Deactivate",
               "OptionsScreen::Deactivate", "PreGameScreen::Deactivate", "Appear"}),
         {"BuddyChatOverlay::Hide"},
         0,
         1},
        {"player details hides the buddy chat first",
         {4, 13},
         [&] { s.ShowPlayerDetailsOverlay(); },
         {4, 7},
         {"BuddyChatOverlay::Hide", "PlayerDetailsOverlay::Show", "PreGameScreen::Deactivate", "ChatScreen::Deactivate",
          "Appear"},
         {},
         0,
         1},
        {"invitation hides the buddy chat first",
         {6},
         [&] { s.ShowPlayerInvitationToJoinTeamOverlay(); },
         {6, 23},
         {"BuddyChatOverlay::Hide", "PlayerInvitationToJoinTeamOverlay::Show", "MyTeamScreen::Deactivate"},
         {},
         0,
         1},
        {"chat-room password hides the finder first",
         {4, 20},
         [&] { s.ShowJoinChatRoomPasswordOverlay(); },
         {4, 18},
         {"FindChatRoomOverlay::Hide", "JoinChatRoomPasswordOverlay::Show"},
         {"BuddyChatOverlay::Hide"},
         0,
         1},
        {"buddy chat makes no sound",
         {3},
         [&] { s.ShowBuddyChatOverlay(); },
         {3, 13},
         {"BuddyChatOverlay::Show"},
         {},
         0,
         0},
        {"new game on the half-time screen dims no main screen of its own",
         {10},
         [&] { s.ShowNewGameOverlay(); },
         {10, 14},
         {"NewGameOverlay::Show"},
         {"HalfTimeScreen::Deactivate"},
         0,
         1},
        {"close",
         {8, 28},
         [&] { s.CloseTournamentDetailsOverlay(); },
         {8, 0},
         {"TournamentDetailsOverlay::Hide", "LogInScreen::Reactivate", "NewsScreen::Reactivate",
          "LobbyScreen::Reactivate", "OptionsScreen::Reactivate", "PreGameScreen::Reactivate",
          "RankingsScreen::Reactivate"},
         {},
         0,
         0},
        {"close with the buddy list window open",
         {8, 26},
         [&] { s.CloseTournamentPayoutsOverlay(); },
         {8, 0},
         {"TournamentPayoutsOverlay::Hide", "LogInScreen::Reactivate", "NewsScreen::Reactivate"},
         {"LobbyScreen::Reactivate", "RankingsScreen::Reactivate"},
         0,
         0,
         [] { T::BuddyListWindowOpen = true; }},
        {"registration (reserved)",
         {1, 3},
         [&] { s.CloseRegistrationOverlay(); },
         {1, 0},
         {"LogInScreen::Reactivate"},
         {},
         0,
         0},
        {"team selection (reserved)",
         {2, 6},
         [&] { s.CloseTeamSelectionOverlay(); },
         {2, 0},
         {"NewsScreen::Reactivate"},
         {},
         0,
         0},
        {"a reserved id opens nothing", {2}, [&] { s.ShowOverlay(19); }, {2, 0}, {}, dim, 0, 0},
        {"close all",
         {5, 12},
         [&] { s.CloseAllOverlays(); },
         {5, 0},
         {"ChooseUserNameOverlay::Hide", "BuddyChatOverlay::Hide", "NewGameOverlay::Hide",
          "TournamentDetailsOverlay::Hide"},
         {"BuddyListWindow::Hide", "LogInScreen::Reactivate"},
         0,
         0},
    });
    // Every open operation and its close pair up on their own id.
    struct SPair {
        // Member pointers let one loop body drive the whole list; both operations take no
        // arguments and return nothing, which is what makes them fit.
        void (SM::*open)();
        void (SM::*close)();
        int32_t id;
    };
    // Covers plain overlays that need no row of their own. An overlay added to the manager with an
    // open and a close operation can be checked by adding one line with its id.
    for (const SPair& p :
         {SPair{&SM::ShowDonateToTeamOverlay, &SM::CloseDonateToTeamOverlay, 2},
          SPair{&SM::ShowForgottenPasswordOverlay, &SM::CloseForgottenPasswordOverlay, 4},
          SPair{&SM::ShowCountrySelectionOverlay, &SM::CloseCountrySelectionOverlay, 5},
          SPair{&SM::ShowTeamDetailsOverlay, &SM::CloseTeamDetailsOverlay, 8},
          SPair{&SM::ShowPlayerLevelsOverlay, &SM::ClosePlayerLevelsOverlay, 9},
          SPair{&SM::ShowCountryLocationOverlay, &SM::CloseCountryLocationOverlay, 10},
          SPair{&SM::ShowUserFeedbackOverlay, &SM::CloseUserFeedbackOverlay, 11},
          SPair{&SM::ShowReportBugOverlay, &SM::CloseReportBugOverlay, 12},
          SPair{&SM::ShowTeamGameOverlay, &SM::CloseTeamGameOverlay, 15},
          SPair{&SM::ShowNewChatRoomOverlay, &SM::CloseNewChatRoomOverlay, 16},
          SPair{&SM::ShowJoinGamePasswordOverlay, &SM::CloseJoinGamePasswordOverlay, 17},
          SPair{&SM::ShowFindBuddyOverlay, &SM::CloseFindBuddyOverlay, 21},
          SPair{&SM::ShowInvitePlayerToJoinTeamOverlay, &SM::CloseInvitePlayerToJoinTeamOverlay, 22},
          SPair{&SM::ShowPlayerDecisionToJoinTeamOverlay, &SM::ClosePlayerDecisionToJoinTeamOverlay, 24},
          SPair{&SM::ShowAdvancedGraphicsSettingsOverlay, &SM::CloseAdvancedGraphicsSettingsOverlay, 25},
          SPair{&SM::ShowTournamentParticipantsOverlay, &SM::CloseTournamentParticipantsOverlay, 27}}) {
        // Labels failures with the overlay id, since the pairs share the same checks.
        SCOPED_TRACE(p.id);
        // Done per pair, so the log starts empty and the counts below cover one open and one
        // close.
        T::Install();
        ScreenManager.m_iMainScreen = 3;
        (s.*p.open)();
        EXPECT_EQ(s.m_iOverlay, p.id);
        // Goes from the id to the object and its name, so the checks also prove that the id stored
        // by the manager and the object it shows belong together.
        const std::string name = std::string(FrontEndObjects.Name(T::OverlayObject(p.id)));
        EXPECT_EQ(T::Count(name + "::Show"), 1);
        (s.*p.close)();
        EXPECT_EQ(s.m_iOverlay, 0);
        // Counted over the open and the close together, so opening an overlay must not hide that
        // same overlay first.
        EXPECT_EQ(T::Count(name + "::Hide"), 1);
        T::Uninstall();
    }
}

// The last flag in the state says whether the player is in a chat room; joining or creating sets
// it on whatever screen is current, and closing clears it.
TEST(ScreenSwitchingTest, ChatRoomSwitches) {
    SM& s = ScreenManager;
    // Lives in UserInterface and survives Install, so it is cleared here to give the rows a known
    // start.
    UserInterface.m_bLoggingOut = false;
    // What happens on joining depends on the open overlay. With 20 open it is closed and the room
    // is shown; with 14 or 15 the overlay stays and no swipe plays; with 16 it stays too, but the
    // room is shown with a swipe. Creating a room closes 16 and makes no swipe. Closing a room
    // brings the room list back on screen 4, though not on screen 3 or while logging out. That
    // logging-out row comes last because its setup sets a flag which Uninstall does not clear, so
    // a row after it would inherit it.
    Expect({
        {"joined on the chat screen",
         {4, 20},
         [&] { s.OnChatRoomJoined(); },
         {4, 0, 0, false, true},
         {"FindChatRoomOverlay::Hide", "JoinChatRoomPasswordOverlay::Hide", "LogInScreen::Reactivate",
          "ChatScreen_ChatRoomList::Hide", "ChatScreen_ChatRoom::Show", "Swipe"},
         {},
         1},
        {"joined while the new-game overlay is open",
         {3, 14},
         [&] { s.OnChatRoomJoined(); },
         {3, 14, 0, false, true},
         {"ChatScreen_ChatRoomList::Hide"},
         {"ChatScreen_ChatRoom::Show"},
         0},
        {"joined while the team-game overlay is open",
         {3, 15},
         [&] { s.OnChatRoomJoined(); },
         {3, 15, 0, false, true},
         {},
         {},
         0},
        {"joined while the new-chat-room overlay is open",
         {4, 16},
         [&] { s.OnChatRoomJoined(); },
         {4, 16, 0, false, true},
         {"ChatScreen_ChatRoom::Show"},
         {},
         1},
        {"created",
         {4, 16},
         [&] { s.OnChatRoomCreated(); },
         {4, 0, 0, false, true},
         {"ChatScreen_ChatRoomList::ScrollToLastRoom", "NewChatRoomOverlay::Hide", "LogInScreen::Reactivate",
          "ChatScreen_ChatRoomList::Hide", "ChatScreen_ChatRoom::Show"},
         {},
         0},
        {"closed on the chat screen",
         {4, 0, 0, false, true},
         [&] { s.CloseChatRoom(); },
         {4},
         {"ChatScreen_ChatRoom::Hide", "ChatScreen_ChatRoomList::Show", "Swipe"},
         {},
         1},
        {"closed elsewhere",
         {3, 0, 0, false, true},
         [&] { s.CloseChatRoom(); },
         {3},
         {"ChatScreen_ChatRoom::Hide"},
         {"ChatScreen_ChatRoomList::Show"},
         0},
        {"closed while logging out",
         {4, 0, 0, false, true},
         [&] { s.CloseChatRoom(); },
         {4},
         {"ChatScreen_ChatRoom::Hide"},
         {"ChatScreen_ChatRoomList::Show"},
         0,
         0,
         [] { UserInterface.m_bLoggingOut = true; }},
    });
    // Undoes the setup of the last row, so that later tests do not run as if the player were
    // logging out.
    UserInterface.m_bLoggingOut = false;
}

} // namespace
