/*
 * Drives the in-game menu one frame at a time against a faked world and checks what it asks of the
 * rest of the game. The fixture fills the menu's table of neighbour functions with lambdas that
 * answer from, or write to, the global g_World, so a test sets fields there, runs a frame through
 * Press and reads the counters back. The menu, the neighbour table, GameMode and GameState are
 * globals that outlive a test, hence the care SetUp and TearDown take with them. The test at the
 * end checks a number formatter and needs none of this.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"

namespace {

// What the menu did, and the world it sees.
struct SWorld {
    // Zero stands for no key in this frame, as -1 in iHovered and iClicked stands for no button
    // under the mouse.
    uint32_t uKey = 0;
    int32_t iScreen = CGameMenuOverlay::c_iScreenLobby;
    bool bOptions = false, bConnected = true, bHost = false, bSpectating = false, bControlled = true;
    bool bJoinedAsSpectator = false, bDialogWaiting = false;
    int32_t iConnections = 1, iHovered = -1, iClicked = -1;
    int32_t iSounds = 0, iQuestions = 0, iPreGameExits = 0, iOptionsShown = 0, iOptionsClosed = 0;
    int32_t iLeftDuringPlay = 0, iEndGame = 0, iViewOff = 0;
    std::vector<std::pair<int32_t, int32_t>> aParted;
    std::vector<std::string> aReports;
    float fMouseX = 0, fMouseY = 0;
};
// Global because the lambdas capture nothing. They look the fields up at each call, so a test can
// replace the whole world with SWorld{} between rows and the installed functions see the new one
// at once.
SWorld g_World;

class GameMenuTest : public testing::Test {
protected:
    void SetUp() override {
        g_World = SWorld{};
        // Mode and state are kept as plain integers and put back in TearDown, so a test may change
        // both freely.
        m_iSavedMode = GameMode;
        m_iSavedState = GameState.State;
        GameMode = eGameMode_OnlineMatch;
        // The state must be set before the Reset at the end of SetUp: in the first half Reset
        // leaves an open menu open, while in the second half it closes it.
        GameState.State = eGameState_SecondHalf;
        SGameMenuNeighbours& n = GameMenuNeighbours;
        n.LastKey = [] { return g_World.uKey; };
        n.MainScreen = [] { return g_World.iScreen; };
        n.IsOptionsScreenCurrent = [] { return g_World.bOptions; };
        n.IsGeneralDialogWaiting = [] { return g_World.bDialogWaiting; };
        // Showing and closing also flip bOptions, so the menu's next query gives the answer the
        // real screen would. Without that the menu could not tell that its options screen is
        // already up.
        n.ShowOptionsScreen = [] { ++g_World.iOptionsShown, g_World.bOptions = true; };
        n.CloseOptionsScreen = [] { ++g_World.iOptionsClosed, g_World.bOptions = false; };
        n.QueueExitQuestion = [] { ++g_World.iQuestions; };
        n.ExitPreGame = [] { ++g_World.iPreGameExits; };
        n.PlaySelectSound = [] { ++g_World.iSounds; };
        n.SetMousePosition = [](float x, float y) { g_World.fMouseX = x, g_World.fMouseY = y; };
        n.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_World.aReports.push_back(std::string(category) + "|" + text);
        };
        n.HoveredButton = [] { return g_World.iHovered; };
        n.ClickedButton = [] { return g_World.iClicked; };
        n.IsGamePeerConnected = [] { return g_World.bConnected; };
        n.IsHost = [] { return g_World.bHost; };
        n.NumOpenConnections = [] { return g_World.iConnections; };
        n.IsLocalUserSpectating = [] { return g_World.bSpectating; };
        n.IsPlayerControlled = [] { return g_World.bControlled; };
        n.JoinedAsSpectator = [] { return g_World.bJoinedAsSpectator; };
        // Team 1 and player 3 are the pair that the parting message is later expected to carry.
        n.LocalTeam = [] { return 1; };
        n.LocalPlayer = [] { return 3; };
        n.SendPlayerParted = [](int32_t team, int32_t player) { g_World.aParted.emplace_back(team, player); };
        n.SetLeftDuringPlay = [] { ++g_World.iLeftDuringPlay; };
        n.SwitchSpectatorViewOff = [] { ++g_World.iViewOff; };
        n.RequestEndGame = [] { ++g_World.iEndGame; };
        GameMenuOverlay.Reset();
    }
    void TearDown() override {
        // A test may end in the first half, where Reset would keep the menu, so the state is moved
        // on first. Reset also runs before the neighbour table is emptied, because it may call
        // CloseOptionsScreen and the other functions through it.
        GameState.State = eGameState_SecondHalf;
        GameMenuOverlay.Reset();
        GameMenuNeighbours = SGameMenuNeighbours{};
        GameMode = m_iSavedMode;
        GameState.State = m_iSavedState;
    }
    // One call is one frame. The key is visible to a single Process and then cleared, so it cannot
    // repeat in a later frame. Press(0) runs a frame without a key, which is how the tests let a
    // hovered or clicked button take effect.
    static void Press(uint32_t key) {
        g_World.uKey = key;
        GameMenuOverlay.Process();
        g_World.uKey = 0;
    }
    // Needs a screen and a connection that allow opening, which the default world gives. A failed
    // assertion returns from this helper alone, and the calling test carries on.
    static void OpenMenu() {
        Press(CGameMenuOverlay::c_uKeyEscape);
        ASSERT_TRUE(GameMenuOverlay.IsShown());
    }
    int32_t m_iSavedMode = 0, m_iSavedState = 0;
};

// The lesson row opens without a connected peer, while the online lobby row without one stays
// closed and calls ExitPreGame once. A missing peer therefore matters by mode and screen, not in
// general.
TEST_F(GameMenuTest, EscapeOpensOnlyOverTheLobbyOrALesson) {
    struct SRow {
        int32_t iMode, iScreen;
        bool bConnected, bOpens;
        int32_t iPreGameExits;
    } const rows[] = {
        {eGameMode_OnlineMatch, CGameMenuOverlay::c_iScreenLobby, true, true, 0},
        {eGameMode_BootCamp, CGameMenuOverlay::c_iScreenPlayerTraining, false, true, 0},
        {eGameMode_ReplayPlayback, 13, true, false, 0}, // a replay's panel owns Escape
        {eGameMode_OnlineMatch, CGameMenuOverlay::c_iScreenLobby, false, false, 1}, // the peer is gone: leave at once
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.iScreen);
        // Closes the menu left open by the row before; otherwise Escape would close it instead of
        // opening it.
        GameMenuOverlay.Reset();
        g_World.iPreGameExits = 0;
        GameMode = row.iMode;
        g_World.iScreen = row.iScreen;
        g_World.bConnected = row.bConnected;
        Press(CGameMenuOverlay::c_uKeyEscape);
        EXPECT_EQ(GameMenuOverlay.IsShown(), row.bOpens);
        EXPECT_EQ(g_World.iPreGameExits, row.iPreGameExits);
        // The mouse position is not cleared between rows, so it is checked just where the menu
        // opened. The expected point, 512 by 384, is the middle of a 1024 by 768 screen.
        if (row.bOpens) {
            EXPECT_EQ(GameMenuOverlay.Selected(), 0);
            EXPECT_EQ(g_World.fMouseX, 512.0f);
            EXPECT_EQ(g_World.fMouseY, 384.0f);
        }
    }
}

// Selection is clamped, not wrapped, and the sound belongs to a change of selection rather than to
// the key. Four arrow presses go 0, 1, 2, 2 and give two sounds.
TEST_F(GameMenuTest, ArrowsStopAtTheEndsSilently) {
    OpenMenu();
    Press(CGameMenuOverlay::c_uKeyUp); // already on resume
    EXPECT_EQ(GameMenuOverlay.Selected(), 0);
    EXPECT_EQ(g_World.iSounds, 0);
    Press(CGameMenuOverlay::c_uKeyDown);
    Press(CGameMenuOverlay::c_uKeyDown);
    EXPECT_EQ(GameMenuOverlay.Selected(), 2);
    EXPECT_EQ(g_World.iSounds, 2);
    Press(CGameMenuOverlay::c_uKeyDown); // already on exit
    EXPECT_EQ(GameMenuOverlay.Selected(), 2);
    EXPECT_EQ(g_World.iSounds, 2);
    g_World.iHovered = 1; // the mouse picks too
    Press(0);
    EXPECT_EQ(GameMenuOverlay.Selected(), 1);
}

// The selection runs from 0 to 1, which is Options, and Enter raises the screen. From then on one
// Escape is spent on the options screen and the next one on the menu, so closing both takes two
// frames.
TEST_F(GameMenuTest, EscapeClosesTheOptionsScreenBeforeTheMenu) {
    OpenMenu();
    Press(CGameMenuOverlay::c_uKeyDown);
    Press(CGameMenuOverlay::c_uKeyEnter);
    EXPECT_EQ(g_World.iOptionsShown, 1);
    Press(CGameMenuOverlay::c_uKeyEnter); // already current: not again
    EXPECT_EQ(g_World.iOptionsShown, 1);
    Press(CGameMenuOverlay::c_uKeyEscape);
    EXPECT_EQ(g_World.iOptionsClosed, 1);
    EXPECT_TRUE(GameMenuOverlay.IsShown());
    Press(CGameMenuOverlay::c_uKeyEscape);
    EXPECT_FALSE(GameMenuOverlay.IsShown());
}

// The exit question up over the menu takes Enter and Escape itself: the
// menu neither asks again nor closes under it, and goes on once it is gone.
TEST_F(GameMenuTest, WhileAGeneralDialogWaitsItsKeysAreNotTheMenus) {
    OpenMenu();
    Press(CGameMenuOverlay::c_uKeyDown);
    Press(CGameMenuOverlay::c_uKeyDown);
    g_World.bDialogWaiting = true;
    // Up is among the keys so that a menu still listening would show it: the selection would drop
    // from 2 to 1. Enter on Exit would likewise raise the question count, and Escape would hide
    // the menu.
    for (uint32_t key : {CGameMenuOverlay::c_uKeyEnter, CGameMenuOverlay::c_uKeyEscape, CGameMenuOverlay::c_uKeyUp})
        Press(key);
    EXPECT_TRUE(GameMenuOverlay.IsShown());
    EXPECT_EQ(GameMenuOverlay.Selected(), 2);
    EXPECT_EQ(g_World.iQuestions, 0);
    g_World.bDialogWaiting = false;
    // The same Enter now reaches the menu. It asks first because the default world has a connected
    // peer in an online match.
    Press(CGameMenuOverlay::c_uKeyEnter);
    EXPECT_EQ(g_World.iQuestions, 1);
}

// Each report is category and text joined by a bar, as the fake ReportEvent builds it. The text
// tells apart the same action reached by Enter and by the mouse.
TEST_F(GameMenuTest, EachActionReportsHowItCame) {
    struct SRow {
        int32_t iButton;
        bool bByKey;
        const char* szText;
    } const rows[] = {
        {0, true, "Play|GameMenuOverlay: Resume using keyboard!"},
        {1, true, "Play|GameMenuOverlay: Options using keyboard!"},
        {2, true, "Play|GameMenuOverlay: Exit using keyboard!"},
        {0, false, "Play|GameMenuOverlay: Resume button pressed!"},
        {1, false, "Play|GameMenuOverlay: Options button pressed!"},
        {2, false, "Play|GameMenuOverlay: Exit button pressed!"},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.szText);
        GameMenuOverlay.Reset();
        // The Options rows leave the screen marked as current, which would stop a later row from
        // showing it. The reports are cleared after Reset, so just those of the row itself are
        // counted.
        g_World.bOptions = false;
        g_World.aReports.clear();
        OpenMenu();
        if (row.bByKey) {
            // The menu opens on button 0, so button i is reached with i presses of Down, for
            // example two for Exit.
            for (int32_t i = 0; i < row.iButton; ++i) Press(CGameMenuOverlay::c_uKeyDown);
            Press(CGameMenuOverlay::c_uKeyEnter);
        } else {
            g_World.iClicked = row.iButton;
            Press(0);
            // Taken back before the next row, whose opening frame would otherwise already see a
            // click.
            g_World.iClicked = -1;
        }
        // Exactly one report also means that opening the menu and moving the selection report
        // nothing.
        ASSERT_EQ(g_World.aReports.size(), 1u);
        EXPECT_EQ(g_World.aReports[0], row.szText);
    }
}

// The Exit button has different results: a question when others are connected, the end of the
// course in boot camp, the view switched off for a spectator, and nothing but a closed menu
// offline. In the rows that ask, leaving happens at the second step, after the answer.
TEST_F(GameMenuTest, ExitDependsOnModeAndRole) {
    struct SRow {
        const char* szName;
        int32_t iMode, iState;
        bool bConnected, bSpectating, bJoinedAsSpectator;
        int32_t iQuestions, iParted, iLeftDuringPlay, iEndGame, iViewOff;
    } const rows[] = {
        // Others connected: ask first.
        {"online asks", eGameMode_OnlineMatch, eGameState_SecondHalf, true, false, false, 1, 0, 0, 0, 0},
        {"boot camp ends the course", eGameMode_BootCamp, eGameState_FirstHalf, false, false, false, 0, 0, 0, 1, 0},
        {"offline ends nothing", eGameMode_LocalMatch, eGameState_SecondHalf, false, false, false, 0, 0, 0, 0, 0},
        {"spectator parts nothing", eGameMode_OnlineMatch, eGameState_SecondHalf, true, true, false, 0, 0, 0, 0, 1},
        {"joined watching", eGameMode_OnlineMatch, eGameState_Penalties, true, false, true, 1, 0, 0, 0, 0},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.szName);
        g_World = SWorld{};
        GameMode = row.iMode;
        g_World.iScreen = row.iMode == eGameMode_BootCamp ? CGameMenuOverlay::c_iScreenPlayerTraining
                                                          : CGameMenuOverlay::c_iScreenLobby;
        g_World.bConnected = row.bConnected;
        g_World.bSpectating = row.bSpectating;
        g_World.bJoinedAsSpectator = row.bJoinedAsSpectator;
        GameState.State = row.iState;
        // The boot camp row is in the first half, where Reset keeps the menu as it is. It works
        // because the row before has ended with the menu closed, so Escape opens it.
        GameMenuOverlay.Reset();
        OpenMenu();
        g_World.iClicked = CGameMenuOverlay::eButton_Exit;
        Press(0);
        // The fake merely counts the question and nobody answers it, so the test makes the call
        // that a yes would lead to.
        if (row.iQuestions) GameMenuOverlay.Exit(); // the confirmation's yes
        EXPECT_EQ(g_World.iQuestions, row.iQuestions);
        // A confirmed exit sends one parting message, except for someone who joined as a
        // spectator. The "online asks" row thus expects 1 although its iParted is 0, and "joined
        // watching" expects 0.
        EXPECT_EQ((int32_t)g_World.aParted.size(), row.iQuestions && !row.bJoinedAsSpectator ? 1 : row.iParted);
        EXPECT_EQ(g_World.iEndGame, row.iEndGame);
        EXPECT_EQ(g_World.iViewOff, row.iViewOff);
        EXPECT_FALSE(GameMenuOverlay.IsShown());
    }
}

// Exit is called directly, with no menu open. The parting message goes out in each of these
// states, but the mark for leaving during play is set just in the two halves and the penalties,
// not at half time or full time.
TEST_F(GameMenuTest, ConfirmedOnlineExitPartsAndMarksLeavingDuringPlay) {
    struct SRow {
        int32_t iState, iLeft;
    } const rows[] = {{eGameState_FirstHalf, 1},
                      {eGameState_SecondHalf, 1},
                      {eGameState_Penalties, 1},
                      {eGameState_HalfTime, 0},
                      {eGameState_FullTime, 0}};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.iState);
        g_World = SWorld{};
        GameState.State = row.iState;
        GameMenuOverlay.Exit();
        ASSERT_EQ(g_World.aParted.size(), 1u);
        EXPECT_EQ(g_World.aParted[0], std::make_pair(1, 3));
        EXPECT_EQ(g_World.iLeftDuringPlay, row.iLeft);
    }
}

// The count in the text is what NumOpenConnections returns, here 4. With the default of 1 the host
// gets no report.
TEST_F(GameMenuTest, HostLeavingOthersBehindIsReported) {
    g_World.bHost = true;
    g_World.iConnections = 4;
    GameMenuOverlay.Exit();
    ASSERT_EQ(g_World.aReports.size(), 1u);
    EXPECT_EQ(g_World.aReports[0], "Play|Host exiting game with 4 players still connected");
    g_World = SWorld{};
    g_World.bHost = true; // alone: nothing to say
    GameMenuOverlay.Exit();
    EXPECT_TRUE(g_World.aReports.empty());
}

TEST_F(GameMenuTest, ResetInsideTheFirstHalfKeepsTheMenu) {
    OpenMenu();
    GameState.State = eGameState_FirstHalf;
    GameMenuOverlay.Reset();
    EXPECT_TRUE(GameMenuOverlay.IsShown());
    GameState.State = eGameState_SecondHalf;
    // Set directly, without going through the menu, to show that Reset closes an options screen it
    // finds current along with the menu.
    g_World.bOptions = true;
    GameMenuOverlay.Reset();
    EXPECT_FALSE(GameMenuOverlay.IsShown());
    EXPECT_EQ(g_World.iOptionsClosed, 1);
}

// At p = 2 the height grows from 34 to 36 and the width by 160 / 34 * 2, about 9.41, which keeps
// the button's proportions. The centre stays at 192, 97, so the left edge moves out to about
// 107.3. Button 2 is not selected and keeps its plain rectangle. No frame runs between setting the
// angle and reading the rectangle, since a frame would advance it.
TEST_F(GameMenuTest, TheSelectedButtonGrowsAboutItsCentre) {
    OpenMenu();
    GameMenuOverlay.SetPulseAngle(1.5707964f); // p = 2
    const SMenuButtonRect r = GameMenuOverlay.ButtonRect(0);
    const float grow = 160.0f / 34.0f * 2.0f;
    EXPECT_NEAR(r.fWidth, 160.0f + grow, 1e-4f);
    EXPECT_NEAR(r.fHeight, 36.0f, 1e-4f);
    EXPECT_NEAR(r.fTextSize, 2.0f * 20.0f / 36.0f + 20.0f, 1e-4f);
    EXPECT_NEAR(r.fX + r.fWidth / 2, 112.0f + 80.0f, 1e-4f);
    EXPECT_NEAR(r.fY + r.fHeight / 2, 80.0f + 17.0f, 1e-4f);
    const SMenuButtonRect other = GameMenuOverlay.ButtonRect(2);
    EXPECT_EQ(other.fX, 112.0f);
    EXPECT_EQ(other.fY, 180.0f);
    EXPECT_EQ(other.fWidth, 160.0f);
    // The angle advances ten degrees a frame and wraps at a full turn.
    GameMenuOverlay.SetPulseAngle(6.2f);
    // 6.2 plus 0.1745 is 6.3745, past the full turn of 6.2832, so about 0.0913 remains. Wrapping
    // subtracts the turn and does not restart at zero.
    Press(0);
    EXPECT_NEAR(GameMenuOverlay.PulseAngle(), 6.2f + 0.17453294f - 6.2831855f, 1e-5f);
}

// 65535 is the largest 16-bit value and must come out in full digits, not with an exponent. A
// second argument of 2 adds neither padding nor decimals to 7.
TEST(UShortToStringTest, FixedNotation) {
    EXPECT_EQ(UShortToString(0, 0), "0");
    EXPECT_EQ(UShortToString(65535, 0), "65535");
    EXPECT_EQ(UShortToString(7, 2), "7");
}

} // namespace
