// The lobby in the whole front end, run by the harness on the null backends
// against the test services: the list requests, the two lists' filters, the
// join checks and the join, the watchers' subscription path, the play tab's
// ways into a game and the two game-creation overlays. One run per case.
#include "LobbyRunFixture.h"

#include "FrontEnd/UserInterface/UserInterface.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvToolTip.h"

namespace {

using namespace LobbyRun;
using LobbyRunTest = LobbyRunFixture;

std::u16string Text(const char16_t* s, size_t units) {
    size_t n = 0;
    while (n < units && s[n]) ++n;
    return std::u16string(s, n);
}

int32_t IndexOf(uint32_t id) {
    for (int32_t i = 0; i < NetworkGame.GetNumGames(); ++i)
        if (uint32_t(NetworkGame.GetGameID(i)) == id) return i;
    return -1;
}

// The list is asked for on the first active frame and every 750 frames; a
// Refresh within 100 frames of a request fails with a sound; none is asked
// for while a message is up.
TEST_F(LobbyRunTest, TheListIsRequestedAtOnceThenEvery750FramesButNotUnderADialog) {
    const std::string script = LogInAndPlay("dan", 60) + Click(c_iJoinTabX, c_iTabY, 20) + Click(80, 605, 30) +
                               "+760 mouse 900 605\n+2 click left\n";
    ASSERT_EQ(Run(script, 2300), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_Seen.iScreen3Frame, 0) << out;
    const std::vector<SStart> refreshes = Starts(CSO::eType_RefreshingCurrentGameList);
    ASSERT_GE(refreshes.size(), 2u) << out;
    EXPECT_LE(refreshes[0].iFrame - m_Seen.iScreen3Frame, 2);
    // The countdown runs in the lobby's own frames, which pause for the ten
    // frames after each operation.
    EXPECT_GE(refreshes[1].iFrame - refreshes[0].iFrame, 750);
    EXPECT_LE(refreshes[1].iFrame - refreshes[0].iFrame, 765);
    // The third would have come 1500 frames in, under the warning.
    EXPECT_EQ(refreshes.size(), 2u) << out;
    EXPECT_NE(out.find("LobbyScreen_CurrentGameList: Refresh button pressed!"), std::string::npos) << out;
    EXPECT_NE(out.find(" sound Game/Player/fail "), std::string::npos) << out;
    ASSERT_FALSE(Dialogs().empty()) << out;
    EXPECT_EQ(Dialogs().front(), u"Please select a game to join.");
}

// Each fixture game against each list; Right Control + Backspace brings the
// distant game into the join list.
TEST_F(LobbyRunTest, TheListsShowTheFixtureGamesTheyShould) {
    std::vector<uint32_t> join, joinDistant, watch;
    m_Seen.atScreen3Plus[100] = [&] {
        join = ListedIds(LobbyScreen_CurrentGameList);
        watch = ListedIds(LobbyScreen_SpectateGameList);
    };
    m_Seen.atScreen3Plus[200] = [&] { joinDistant = ListedIds(LobbyScreen_CurrentGameList); };
    const std::string script =
        LogInAndPlay("dan", 60) + Click(c_iJoinTabX, c_iTabY, 20) + "+100 keydown 157\n+2 key 14\n+2 keyup 157\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(join, (std::vector<uint32_t>{eNear, ePractice, eFull, eBeginners, ePrivate, eDistantDedicated}));
    EXPECT_EQ(joinDistant,
              (std::vector<uint32_t>{eNear, ePractice, eFull, eBeginners, ePrivate, eDistantDedicated, eDistant}));
    EXPECT_EQ(watch,
              (std::vector<uint32_t>{eNear, eOtherRegion, eFull, eBeginners, ePrivate, eDistantDedicated, eDistant}));
}

// A second click on a selected row joins: each refused game warns, the
// public one is sent with its list index, no password and as a player, a
// private one opens the password overlay.
TEST_F(LobbyRunTest, ASecondClickJoinsOrWarns) {
    // Join rows: 0 near, 1 practice, 2 full, 3 beginners, 4 private. The
    // join goes last: the queue is busy with it for the rest of the run.
    std::string script = LogInAndPlay("dan", 60) + Click(c_iJoinTabX, c_iTabY, 20);
    for (int32_t row : {2, 3, 1}) script += ClickRow(row, 30) + ClickRow(row, 10) + "+20 key Return\n";
    script += ClickRow(4, 30) + ClickRow(4, 10) + ClickRow(0, 60) + ClickRow(0, 10);
    int32_t nearIndex = -2, overlay = -1;
    m_Seen.atScreen3Plus[40] = [&] { nearIndex = IndexOf(eNear); };
    // The password overlay is not built here: closed by hand.
    bool watcher = true;
    m_Seen.atScreen3Plus[300] = [&] {
        overlay = ScreenManager.m_iOverlay;
        watcher = UserInterface.m_bJoinAsSpectator;
        ScreenManager.CloseJoinGamePasswordOverlay();
    };
    ASSERT_EQ(Run(script + "+30 probe\n", 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const std::vector<std::u16string> dialogs = Dialogs();
    ASSERT_GE(dialogs.size(), 3u) << out;
    EXPECT_EQ(dialogs[0], u"That game is full.");
    EXPECT_EQ(dialogs[1], u"That game is for beginners only.");
    EXPECT_EQ(dialogs[2], u"Practice games cannot be joined.");
    const std::vector<SStart> joins = Starts(CSO::eType_JoiningGame);
    ASSERT_EQ(joins.size(), 1u) << out;
    EXPECT_EQ(joins[0].params.Game.iIndex, nearIndex);
    EXPECT_EQ(joins[0].params.Game.szPassword[0], 0);
    EXPECT_EQ(joins[0].params.Game.bSpectate, 0);
    EXPECT_EQ(overlay, CScreenManager::eOverlay_JoinGamePassword) << out;
    EXPECT_FALSE(watcher);
}

// The selection follows its game when a refresh moves it in the master
// list, and goes with it.
TEST_F(LobbyRunTest, TheSelectionFollowsItsGameAcrossRefreshes) {
    int32_t movedFrom = -1, movedTo = -1, afterRemoval = -2;
    uint32_t movedId = 0;
    // The practice game, join row 1: third in the master list after two
    // games the join list leaves out.
    m_Seen.atScreen3Plus[100] = [&] { movedFrom = UserInterface.m_iSelectedGame; };
    m_Seen.atScreen3Plus[110] = [&] {
        m_pServices->RemoveGame(eOtherRegion);
        m_pServices->RemoveGame(eQuickMatch);
    };
    m_Seen.atScreen3Plus[200] = [&] {
        movedTo = UserInterface.m_iSelectedGame;
        movedId = movedTo >= 0 ? uint32_t(NetworkGame.GetGameID(movedTo)) : 0u;
    };
    m_Seen.atScreen3Plus[210] = [&] { m_pServices->RemoveGame(ePractice); };
    m_Seen.atScreen3Plus[340] = [&] { afterRemoval = UserInterface.m_iSelectedGame; };
    const std::string script = LogInAndPlay("dan", 60) + Click(c_iJoinTabX, c_iTabY, 20) + ClickRow(1, 20) +
                               "+100 mouse 80 605\n+2 click left\n+130 mouse 80 605\n+2 click left\n"
                               "+100 mouse 900 605\n+2 click left\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(movedFrom, 3) << out;
    EXPECT_EQ(movedTo, 1) << out;
    EXPECT_EQ(movedId, uint32_t(ePractice));
    EXPECT_EQ(afterRemoval, -1) << out;
    ASSERT_FALSE(Dialogs().empty()) << out;
    EXPECT_EQ(Dialogs().back(), u"Please select a game to join.");
    EXPECT_TRUE(Starts(CSO::eType_JoiningGame).empty());
}

// Watching a public game asks for the subscription first and, for a
// subscriber, joins as a watcher.
TEST_F(LobbyRunTest, SpectatingAsksForTheSubscriptionThenJoinsAsAWatcher) {
    int32_t nearIndex = -2;
    m_Seen.atScreen3Plus[40] = [&] { nearIndex = IndexOf(eNear); };
    const std::string script = LogInAndPlay("ann", 400) + Click(c_iSpectateTabX, c_iTabY, 20) + ClickRow(0, 30) +
                               ClickRow(0, 10) + "+200 probe\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const std::vector<SStart> checks = Starts(CSO::eType_ValidatingIsSubscribingPlayer);
    ASSERT_FALSE(checks.empty()) << out;
    EXPECT_EQ(checks.back().params.Integers.aiValues[0], 1);
    const std::vector<SStart> joins = Starts(CSO::eType_JoiningGame);
    ASSERT_EQ(joins.size(), 1u) << out;
    EXPECT_GT(joins[0].iFrame, checks.back().iFrame);
    EXPECT_EQ(joins[0].params.Game.iIndex, nearIndex);
    EXPECT_EQ(joins[0].params.Game.bSpectate, 1);
}

// Practice Game: the user's name, the setting's password as the operation
// keeps it, 8 players, 5 minutes, bots, dedicated server and practice
// whatever the rules were; Team Game without a team is off; Random Match.
TEST_F(LobbyRunTest, ThePlayTabStartsItsGames) {
    std::u16string userName;
    bool teamEnabled = true;
    m_Seen.atScreen3Plus[30] = [&] {
        GameRules.MP = 3;
        GameRules.GDM = 12.0f;
        GameRules.IB = 0;
        userName = LogIn.GetUserName();
        teamEnabled = LobbyScreen_Play.m_apButtons[CLobbyScreen_Play::eGame_Team]->IsEnabled;
    };
    // The pointer rests on Team Game from frame 142.
    std::u16string teamTip;
    m_Seen.atScreen3Plus[170] = [&] {
        const QvToolTipInst* tip = ScreenManager.m_pToolTip;
        if (tip && tip->m_iLineCount > 0 && tip->m_ppLines[0] && tip->m_ppLines[0]->m_pText)
            teamTip = tip->m_ppLines[0]->m_pText;
    };
    // Each refusal's message closed with Enter before the next button.
    const std::string script = LogInAndPlay("dan", 60) + Click(360, 386, 40) + "+60 key Return\n" +
                               Click(840, 386, 40) + Click(600, 386, 40) + "+40 key Escape\n" + Click(120, 386, 40) +
                               "+30 probe\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const std::vector<SStart> creations = Starts(CSO::eType_Creating);
    ASSERT_EQ(creations.size(), 1u) << out;
    const auto& g = creations[0].params.Game;
    EXPECT_EQ(Text(g.szName, 32), userName);
    EXPECT_EQ(Text(g.szPassword, 16), u"Hp4Lq9Xt2Nw6Rb3");
    EXPECT_EQ(g.iOpponent, -1);
    EXPECT_EQ(g.iPlayers, 8);
    EXPECT_FLOAT_EQ(g.fLength, 5.0f);
    EXPECT_EQ(g.uFlags, 1u | 16u | 64u);
    EXPECT_EQ(Starts(CSO::eType_AddingPlayerToRandomMatch).size(), 1u) << out;
    EXPECT_FALSE(teamEnabled);
    EXPECT_EQ(teamTip, u"Join a team to play team games");
    EXPECT_EQ(out.find("LobbyScreen_Play: Team Game button pressed!"), std::string::npos) << out;
    EXPECT_NE(out.find(" overlay 14 "), std::string::npos) << out;
}

// The new-game overlay: an incomplete form keeps the way on closed and Enter
// idle; unticking Private empties the password and gives the name the focus;
// the spinners' ranges; fewer than 8 players clear and lock Include Bots;
// Create Game sends the boxes' choices; reopened, General, the choices and
// Power-Ups off.
TEST_F(LobbyRunTest, TheNewGameOverlayChecksItsFormAndCreates) {
    struct SState {
        bool next = true, create = true, tab = true;
        int32_t iTab = -1;
    };
    SState empty, privateEmpty, complete;
    std::u16string passwordAfterUntick;
    bool nameFocused = false, botsAfterFewer = true, botsEnabledAt5 = true, botsEnabledAt8 = false, botsAt8 = true;
    bool arrows[4] = {};
    int32_t reopenedTab = -1, reopenedPlayers = 0, reopenedDuration = 0;
    bool reopenedPowerUps = true;
    const auto state = [] {
        const CGameOverlayFrame& f = NewGameOverlay.m_Frame;
        return SState{f.m_pNext->IsEnabled, f.m_pCreate->IsEnabled,
                      f.m_apTabButtons[CGameOverlayFrame::eTab_GameOptions]->IsEnabled, f.m_iTab};
    };
    CNewGameOverlay_General& g = NewGameOverlay_General;
    CGameOptionsTab& o = NewGameOverlay_GameOptions;
    // Frames after screen 3: the overlay opens at 42; the script's keys at
    // 102 (Enter, idle), 112 (the name), 152 (Tab), 154 (the password), 200
    // (Next), 260 (Create Game), 300 (Enter on the refusal), 320 (Escape) and 380 (opened again).
    int32_t openedPlayers = 0, openedDifficulty = -1;
    m_Seen.atScreen3Plus[30] = [&] { GameRules.KDT = 2; };
    m_Seen.atScreen3Plus[80] = [&] {
        empty = state();
        openedPlayers = GameRules.MP;
        openedDifficulty = GameRules.KDT;
    };
    m_Seen.atScreen3Plus[130] = [&] { g.m_pPrivate->IsChecked = true; };
    m_Seen.atScreen3Plus[140] = [&] { privateEmpty = state(); };
    m_Seen.atScreen3Plus[170] = [&] { complete = state(); };
    m_Seen.atScreen3Plus[180] = [&] { g.m_pPrivate->IsChecked = false; };
    m_Seen.atScreen3Plus[185] = [&] {
        passwordAfterUntick = g.m_pPassword->m_pText;
        nameFocused = g.m_pName->HasFocus && !g.m_pPassword->HasFocus;
        GameRules.GDT = 7;
        GameRules.MP = 8;
    };
    m_Seen.atScreen3Plus[188] = [&] {
        arrows[0] = g.m_pDuration->m_pSecondArrow->IsEnabled;
        arrows[1] = g.m_pPlayers->m_pSecondArrow->IsEnabled;
        GameRules.GDT = 1;
        GameRules.MP = 2;
    };
    m_Seen.atScreen3Plus[191] = [&] {
        arrows[2] = g.m_pDuration->m_pFirstArrow->IsEnabled;
        arrows[3] = g.m_pPlayers->m_pFirstArrow->IsEnabled;
        GameRules.MP = 5;
        GameRules.GDT = 3;
    };
    m_Seen.atScreen3Plus[195] = [&] { botsAfterFewer = o.m_pIncludeBots->IsChecked; };
    m_Seen.atScreen3Plus[230] = [&] { botsEnabledAt5 = o.m_pIncludeBots->IsEnabled; };
    m_Seen.atScreen3Plus[235] = [&] { GameRules.MP = 8; };
    m_Seen.atScreen3Plus[240] = [&] {
        botsEnabledAt8 = o.m_pIncludeBots->IsEnabled;
        botsAt8 = o.m_pIncludeBots->IsChecked;
        o.m_pPowerUps->IsChecked = true;
        GameRules.MP = 6;
    };
    m_Seen.atScreen3Plus[460] = [&] {
        reopenedTab = NewGameOverlay.m_Frame.m_iTab;
        reopenedPlayers = GameRules.MP;
        reopenedDuration = GameRules.GDT;
        reopenedPowerUps = o.m_pPowerUps->IsChecked;
    };
    const std::string script = LogInAndPlay("dan", 60) + Click(600, 386, 40) +
                               "+60 key Return\n+10 type \"Friday kick\"\n+40 key Tab\n+2 type \"pw\"\n"
                               "+46 key Return\n+60 key Return\n+40 key Return\n+20 key Escape\n" +
                               Click(600, 386, 58) + "+100 probe\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_FALSE(empty.next || empty.create || empty.tab) << out;
    EXPECT_EQ(openedPlayers, 8);
    EXPECT_EQ(openedDifficulty, 2) << "not a beginner";
    EXPECT_EQ(empty.iTab, 0);
    EXPECT_FALSE(privateEmpty.next || privateEmpty.create || privateEmpty.tab);
    EXPECT_TRUE(complete.next && complete.tab);
    EXPECT_EQ(passwordAfterUntick, u"");
    EXPECT_TRUE(nameFocused);
    EXPECT_FALSE(arrows[0]) << "duration up at 20 minutes";
    EXPECT_FALSE(arrows[1]) << "players up at 8";
    EXPECT_FALSE(arrows[2]) << "duration down at 5 minutes";
    EXPECT_FALSE(arrows[3]) << "players down at 2";
    EXPECT_FALSE(botsAfterFewer);
    EXPECT_FALSE(botsEnabledAt5);
    EXPECT_TRUE(botsEnabledAt8);
    EXPECT_FALSE(botsAt8);
    const std::vector<SStart> creations = Starts(CSO::eType_Creating);
    ASSERT_EQ(creations.size(), 1u) << out;
    const auto& c = creations[0].params.Game;
    EXPECT_EQ(Text(c.szName, 32), u"Friday kick");
    EXPECT_EQ(c.szPassword[0], 0);
    EXPECT_EQ(c.iOpponent, -1);
    EXPECT_EQ(c.iPlayers, 6);
    EXPECT_FLOAT_EQ(c.fLength, 8.0f);
    EXPECT_EQ(c.uFlags, 2u | 16u);
    EXPECT_EQ(reopenedTab, 0);
    EXPECT_EQ(reopenedPlayers, 6);
    EXPECT_EQ(reopenedDuration, 3);
    EXPECT_FALSE(reopenedPowerUps);
}

// A beginner's first opening sets the bots to easy, and only the first.
TEST_F(LobbyRunTest, ABeginnersFirstGameOptionsAreEasy) {
    int32_t first = -1, second = -1;
    m_Seen.atScreen3Plus[30] = [&] { GameRules.KDT = 2; };
    m_Seen.atScreen3Plus[80] = [&] {
        first = GameRules.KDT;
        GameRules.KDT = 1;
    };
    m_Seen.atScreen3Plus[200] = [&] { second = GameRules.KDT; };
    const std::string script =
        LogInAndPlay("eve", 60) + Click(600, 386, 40) + "+40 key Escape\n" + Click(600, 386, 40) + "+40 probe\n";
    ASSERT_EQ(Run(script, 600), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(first, 0) << m_Out.str();
    EXPECT_EQ(second, 1);
}

// The team-game overlay: the own team's info asked for on opening, the
// search listed, the own team not chosen, the other named "<own> v <other>"
// cut to 14 each, the creation with that opponent and no password, then its
// kit.
TEST_F(LobbyRunTest, TheTeamGameOverlayFindsAnOpponentAndCreates) {
    std::u16string gameName;
    int32_t opponent = -2, results = -1;
    m_Seen.atScreen3Plus[200] = [&] {
        results = CTeamGameOverlay_General::ResultCount();
        gameName = TeamGameOverlay_General.m_szGameName;
        opponent = UserInterface.m_iOpponentTeam;
    };
    // Result rows at 420 + 19 k on the screen.
    const std::string script = LogInAndPlay("ann", 400) + Click(840, 386, 40) + "+30 type \"Kestrel\"\n" +
                               "+5 key Return\n" + Click(398, 420, 40) + Click(398, 439, 10) + Click(398, 420, 10) +
                               "+60 key Return\n+30 key Return\n+60 probe\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const std::vector<SStart> infos = Starts(CSO::eType_GettingTeamInfo);
    ASSERT_FALSE(infos.empty()) << out;
    EXPECT_EQ(infos.back().params.Integers.aiValues[0], 10);
    const std::vector<SStart> searches = Starts(CSO::eType_FindingTeam);
    ASSERT_EQ(searches.size(), 1u) << out;
    EXPECT_EQ(Text(searches[0].params.TeamText.szText, 24), u"Kestrel");
    EXPECT_EQ(results, 2) << out;
    EXPECT_EQ(opponent, 20);
    EXPECT_EQ(gameName, u"Kestrel Rovers v Kestrel Harrie");
    const std::vector<SStart> creations = Starts(CSO::eType_Creating);
    ASSERT_EQ(creations.size(), 1u) << out;
    EXPECT_EQ(Text(creations[0].params.Game.szName, 32), u"Kestrel Rovers v Kestrel Harrie");
    EXPECT_EQ(creations[0].params.Game.szPassword[0], 0);
    EXPECT_EQ(creations[0].params.Game.iOpponent, 20);
    const std::vector<SStart> kits = Starts(CSO::eType_GettingTeamKit);
    ASSERT_FALSE(kits.empty()) << out;
    EXPECT_EQ(kits.back().params.Integers.aiValues[0], 20);
    EXPECT_GT(kits.back().iFrame, creations[0].iFrame - 1);
}

} // namespace
