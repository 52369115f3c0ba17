/*
 * Checks the pre-game rules mostly as plain functions and small state machines, without a window,
 * a server or a running front end. Most tests walk a table of cases, build a fresh input for each
 * row and compare the rule's answer; the countdown and the ping watch are stepped pass by pass
 * instead. The last two tests drive the screen class itself through its hooks and the global
 * managers. Those globals outlive a test, so the tests that change player slots, the chat hook or
 * the current screen put them back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/PreGame/PreGameNeighbours.h"
#include "FrontEnd/Screens/PreGame/PreGameRules.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Player/PlayerAttribs.h"

namespace R = PreGameRules;

namespace {

using Action = R::SLeavingCountdown::EAction;

// What a host's Close gives over a run of Process passes.
struct SLeaving {
    bool bLeftAtOnce = false;
    // Passes are numbered from 1, the first Tick after the press.
    std::vector<int32_t> aiRequestPasses;
    // Stays -1 when the user leaves at the press itself or when no pass gives Leave.
    int32_t iLeavePass = -1;
};

// Presses Close once and, unless that already leaves, ticks the countdown with an unchanged number
// of connected players until it gives Leave.
SLeaving RunClose(bool dedicated, bool host, int32_t connected) {
    SLeaving out;
    R::SLeavingCountdown c;
    if (c.Press(host, connected) == R::SLeavingCountdown::eAction_Leave) {
        out.bLeftAtOnce = true;
        return out;
    }
    // The limit of 1000 passes ends the loop for a countdown that never leaves; iLeavePass is then
    // still -1 and the caller's check fails.
    for (int32_t pass = 1; pass <= 1000 && out.iLeavePass < 0; ++pass) {
        const Action a = c.Tick(dedicated, host, connected);
        if (a == R::SLeavingCountdown::eAction_SendExitingRequest) out.aiRequestPasses.push_back(pass);
        if (a == R::SLeavingCountdown::eAction_Leave) out.iLeavePass = pass;
    }
    return out;
}

} // namespace

// Only a host with exactly one connected player gets a countdown. With 0 or 2 connected, or for a
// user who isn't the host, the press itself gives Leave.
TEST(PreGameRulesTest, CloseLeavesAtOnceOrCountsDownOnADedicatedServer) {
    struct Case {
        bool dedicated, host;
        int32_t connected;
        bool atOnce;
        size_t requests;
    } cases[] = {
        {true, true, 1, false, 5}, // the host alone with the server: five requests, then leave
        {false, true, 1, false, 0}, // a player-hosted game ends the countdown at its first step
        {true, true, 0, true, 0},   {true, true, 2, true, 0}, {true, false, 1, true, 0}, {false, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dedicated << c.host << c.connected);
        const SLeaving l = RunClose(c.dedicated, c.host, c.connected);
        EXPECT_EQ(l.bLeftAtOnce, c.atOnce);
        EXPECT_EQ(l.aiRequestPasses.size(), c.requests);
        // Leaving at once involves no ticks, so there are no distances between passes to check.
        if (c.atOnce) continue;
        EXPECT_GT(l.iLeavePass, 0);
        // Each further step waits the step's frames once the counter is set.
        for (size_t i = 1; i < l.aiRequestPasses.size(); ++i)
            EXPECT_EQ(l.aiRequestPasses[i] - l.aiRequestPasses[i - 1], R::SLeavingCountdown::c_iStepFrames + 1);
        // A player-hosted game sends no request, and back() on the empty list would be undefined.
        // With requests, the leave follows the last one by the same distance as the requests
        // follow each other.
        if (!l.aiRequestPasses.empty()) {
            EXPECT_EQ(l.iLeavePass - l.aiRequestPasses.back(), R::SLeavingCountdown::c_iStepFrames + 1);
        }
    }
}

// The arrival doesn't cut the current wait short. After the first request, c_iStepFrames ticks
// still give None, and the tick after them gives Leave where a lone host would send the second
// request.
TEST(PreGameRulesTest, ACountdownStopsWhenAnotherPlayerArrives) {
    R::SLeavingCountdown c;
    ASSERT_EQ(c.Press(true, 1), R::SLeavingCountdown::eAction_None);
    EXPECT_EQ(c.Tick(true, true, 1), R::SLeavingCountdown::eAction_SendExitingRequest);
    EXPECT_TRUE(c.IsNoticeShown());
    for (int32_t i = 0; i < R::SLeavingCountdown::c_iStepFrames; ++i)
        EXPECT_EQ(c.Tick(true, true, 2), R::SLeavingCountdown::eAction_None);
    EXPECT_EQ(c.Tick(true, true, 2), R::SLeavingCountdown::eAction_Leave);
    EXPECT_FALSE(c.bActive);
}

// Nine picks in a row, each marked as taken before the next. The sides alternate because a tie
// goes to side 0, which then has one more than side 1. After eight picks slots 4 to 1 are full on
// both sides, and the ninth finds none: slot 0 is never given out.
TEST(PreGameRulesTest, AssignmentFillsFromSlotFourTowardsTheSideWithFewer) {
    R::SSlots slots;
    std::vector<std::pair<int32_t, int32_t>> order;
    for (int32_t i = 0; i < 9; ++i) {
        const int32_t side = R::SideWithFewer(slots);
        const int32_t slot = R::FirstFreeSlot(slots, side);
        order.emplace_back(side, slot);
        // c_iNoSlot is not a slot, so it must not be used as an index.
        if (slot != R::c_iNoSlot) slots.abTaken[side][slot] = true;
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 4}, {1, 4}, {0, 3}, {1, 3},           {0, 2},
                                                               {1, 2}, {0, 1}, {1, 1}, {0, R::c_iNoSlot}};
    EXPECT_EQ(order, expected);
}

// The search runs down from slot 4 and passes over slots that are marked as taken even if their
// kind is still empty. With kinds {1, 0, 0, 2, 2} and slots 3 and 4 taken, the answer is 2.
TEST(PreGameRulesTest, FreeSlotsAreEmptyOrBotAndNotTaken) {
    struct Case {
        int32_t kinds[5];
        bool taken[5];
        int32_t expected;
    } cases[] = {
        {{1, 0, 0, 0, 0}, {}, 4},
        {{1, 0, 0, 0, 3}, {}, 4}, // a bot gives way
        {{1, 0, 0, 0, 4}, {}, 3}, // a dummy does not
        {{1, 0, 0, 2, 2}, {false, false, false, true, true}, 2},
        {{1, 0, 0, 0, 0}, {false, false, false, false, true}, 3}, // a grant on its way
        {{1, 2, 2, 2, 2}, {false, true, true, true, true}, R::c_iNoSlot},
    };
    for (const Case& c : cases) {
        R::SSlots slots;
        for (int32_t p = 0; p < 5; ++p) {
            // Only side 1 is filled in, so a search that looked at the wrong side would find slot
            // 4 free in every row.
            slots.aiKind[1][p] = c.kinds[p];
            slots.abTaken[1][p] = c.taken[p];
        }
        EXPECT_EQ(R::FirstFreeSlot(slots, 1), c.expected);
    }
    // There are only sides 0 and 1; another side gives no slot.
    EXPECT_EQ(R::FirstFreeSlot(R::SSlots(), 2), R::c_iNoSlot);
    R::SSlots tie;
    tie.abTaken[0][4] = tie.abTaken[1][4] = true;
    EXPECT_EQ(R::SideWithFewer(tie), 0); // home on a tie
    // Side 0 now has two taken slots against one.
    tie.abTaken[0][3] = true;
    EXPECT_EQ(R::SideWithFewer(tie), 1);
}

// Times are in frames. At 50 frames a second, 15 seconds after frame 1000 is frame 1750: with
// eight connected, a start at 3000 or 1751 moves to 1750, while one at 1500 stays because a start
// is never put back. With seven connected, 3000 stays.
TEST(PreGameRulesTest, AQuickMatchStartComesForwardWhenEightAreConnected) {
    constexpr int32_t fps = 50, now = 1000;
    struct Case {
        int32_t start, connected, expected;
    } cases[] = {
        {now + 40 * fps, 8, now + 15 * fps},     {now + 40 * fps, 7, now + 40 * fps},
        {now + 15 * fps, 8, now + 15 * fps},     {now + 10 * fps, 8, now + 10 * fps}, // nearer already: kept
        {now + 15 * fps + 1, 8, now + 15 * fps},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::BringStartForward(c.start, now, fps, c.connected), c.expected) << c.start << " " << c.connected;
}

// A shirt can be pressed only if every condition holds: the user doesn't spectate, the game state
// isn't 5, 10 or 11, the slot's kind is 0 or 3, and in a team game the side is the user's own. The
// rows mostly break one condition at a time.
TEST(PreGameRulesTest, ShirtButtonsFollowKindStateSpectatingAndTeams) {
    struct Case {
        bool spectator;
        // Team ids of -1 for both sides mean that this is no team game. With the sides set to 7
        // and 9, a user whose own id is -1 belongs to neither and gets no shirt.
        int32_t state, home, away, user, team, kind;
        bool enabled;
    } cases[] = {
        {false, 1, -1, -1, -1, 0, 0, true},
        {false, 1, -1, -1, -1, 1, 3, true},
        {false, 1, -1, -1, -1, 0, 2, false},
        {false, 1, -1, -1, -1, 0, 1, false},
        {false, 1, -1, -1, -1, 0, 4, false},
        {true, 1, -1, -1, -1, 0, 0, false},
        {false, 5, -1, -1, -1, 0, 0, false},
        {false, 10, -1, -1, -1, 0, 0, false},
        {false, 11, -1, -1, -1, 0, 0, false},
        {false, 2, -1, -1, -1, 0, 0, true},
        // A team game: each side's shirts for its own members only.
        {false, 1, 7, 9, 7, 0, 0, true},
        {false, 1, 7, 9, 7, 1, 0, false},
        {false, 1, 7, 9, 9, 0, 0, false},
        {false, 1, 7, 9, 9, 1, 3, true},
        {false, 1, 7, 9, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        R::SShirtContext ctx;
        ctx.bSpectator = c.spectator;
        ctx.iGameState = c.state;
        ctx.iHomeTeamId = c.home;
        ctx.iAwayTeamId = c.away;
        ctx.iUserTeamId = c.user;
        EXPECT_EQ(R::IsShirtEnabled(ctx, c.team, c.kind), c.enabled)
            << c.spectator << " " << c.state << " " << c.user << " " << c.team << " " << c.kind;
    }
}

// Slot 0 counts for neither side. In an ordinary game a bot (kind 3) is enough to fill a side, as
// in the first row. A team game wants two humans (kind 2) on each side, so {1, 2, 3, 0, 0} has one
// too few; the same slots in a challenge give Skip instead.
TEST(PreGameRulesTest, StartNeedsPlayersOnBothSides) {
    struct Case {
        int32_t home[5], away[5];
        bool team, challenge;
        R::EStartVerdict verdict;
    } cases[] = {
        {{1, 2, 0, 0, 0}, {1, 0, 0, 0, 3}, false, false, R::eStart_Go},
        {{1, 2, 0, 0, 0}, {1, 0, 0, 0, 0}, false, false, R::eStart_NoPlayers},
        {{2, 0, 0, 0, 0}, {1, 0, 0, 0, 2}, false, false, R::eStart_NoPlayers}, // the keeper counts not
        {{1, 2, 2, 0, 0}, {1, 2, 2, 3, 0}, true, false, R::eStart_Go},
        {{1, 2, 3, 0, 0}, {1, 2, 2, 0, 0}, true, false, R::eStart_TooFewHumans},
        {{1, 2, 3, 0, 0}, {1, 2, 2, 0, 0}, true, true, R::eStart_Skip},
    };
    for (const Case& c : cases) {
        R::SSlots s;
        for (int32_t p = 0; p < 5; ++p) {
            s.aiKind[0][p] = c.home[p];
            s.aiKind[1][p] = c.away[p];
        }
        EXPECT_EQ(R::JudgeStart(R::CountSides(s), c.team, c.challenge), c.verdict);
    }
}

// The shirt is the user's only while the selected slot still carries his id. A slot or team of -1
// means that nothing is selected, and must give false rather than index the table.
TEST(PreGameRulesTest, TheShirtIsLostToANewerClaimOfTheSlot) {
    PlayerAttribs.Reset();
    PlayerAttribs.SetPlayerId(1, 3, 4242);
    struct Case {
        int32_t team, player, user;
        bool inShirt;
    } cases[] = {
        {1, 3, 4242, true},  {1, -1, 4242, false}, {-1, -1, 4242, false},
        {1, 2, 4242, false}, {1, 3, 99, false},    {2, 3, 4242, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::IsInSelectedShirt(c.team, c.player, c.user), c.inShirt) << c.team << " " << c.player;
    // Another user's details applied to the slot: the local slot is still
    // (1, 3), but the shirt is his no more.
    PlayerAttribs.SetPlayerId(1, 3, 5151);
    EXPECT_FALSE(R::IsInSelectedShirt(1, 3, 4242));
    // PlayerAttribs is global, so the ids set here are cleared for the tests that follow.
    PlayerAttribs.Reset();
}

// The ping must be above 200, as 200 itself never warns. The first 500 passes are silent whatever
// the ping, and the 501st gives the warning.
TEST(PreGameRulesTest, TheHighPingWarningComesOnceAfterFiveHundredPasses) {
    struct Case {
        int32_t ping;
        int32_t warnPass; // -1: never
    } cases[] = {{250, 501}, {201, 501}, {200, -1}, {20, -1}};
    for (const Case& c : cases) {
        R::SPingWatch w;
        int32_t warned = -1, count = 0;
        // The loop runs far past pass 501, so a watch that started over and warned a second time
        // would show in the count.
        for (int32_t pass = 1; pass <= 2000; ++pass)
            if (w.Add(c.ping)) {
                if (warned < 0) warned = pass;
                ++count;
            }
        EXPECT_EQ(warned, c.warnPass) << c.ping;
        EXPECT_EQ(count, c.warnPass < 0 ? 0 : 1);
    }
}

// Several conditions can hold at once, so the order of the rule's checks decides which text is
// shown. The rows set overlapping conditions to pin that order.
TEST(PreGameRulesTest, StatusLinesFirstMatchingCaseWins) {
    // Starts from a connected user in a session with one player on each side, lets the row change
    // what it needs, and joins the two lines with a bar. A null line becomes empty, so "PGSTWCH|"
    // means that there is no second line.
    auto lines = [](auto set) {
        R::SStatusInput in;
        in.bConnected = in.bInSession = true;
        in.counts.aiOccupied[0] = in.counts.aiOccupied[1] = 1;
        set(in);
        const R::SStatusLines l = R::StatusLines(in);
        return std::u16string(l.pszFirst ? l.pszFirst : u"") + u"|" + (l.pszSecond ? l.pszSecond : u"");
    };
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bInSession = false; }), u"PGSTWCH|");
    // Neither connected nor in a session: the missing connection is reported, ahead of the missing
    // session of the row above.
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bConnected = i.bInSession = false; }), u"PGSTGC1|PGSTGC2");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.iGameState = 3; }), u"PGSTHT1|PGSTHT2");
    // The game state's text comes before the spectator's, which is PGSTWK1 further down.
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.iGameState = 10, i.bSpectator = true; }), u"PGSTPS1|");
    // Every other row keeps both sides occupied; here side 1 is empty, and that comes before the
    // texts for a user in a shirt.
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bInShirt = true, i.counts.aiOccupied[1] = 0; }), u"PGSTWS1|PGSTWS2");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bInShirt = true, i.bHost = true; }), u"PGSTPSG|");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bInShirt = true; }), u"PGSTWHS|");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bInShirt = true, i.bTeamGame = true; }), u"PGSTTH1|PGSTTH2");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bSpectator = true; }), u"PGSTWK1|");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bBots = true; }), u"PGSTWK1|PGSTSBP");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bHost = true; }), u"PGSTIPJG|PGSTSSP");
    EXPECT_EQ(lines([](R::SStatusInput& i) { i.bQuickMatch = true; }), u"PGSTPJCZ|PGSTSSP");
}

// An accepted line starts a cooldown, and lines submitted before it has run out are dropped, not
// queued: "second" never turns up later.
TEST(PreGameRulesTest, ASecondChatLineWithinTheCooldownIsRefused) {
    // Static because the hook captures nothing, and cleared because it outlasts a repeated run of
    // the test.
    static std::vector<std::u16string> s_Sent;
    s_Sent.clear();
    PreGameNeighbours.SubmitText = [](int32_t session, const char16_t* text, float width) {
        EXPECT_EQ(session, CPreGameScreen::c_iSession);
        EXPECT_EQ(width, CPreGameScreen::c_fChatWrapWidth);
        s_Sent.emplace_back(text);
    };
    CPreGameScreen screen;
    // The screen is never entered here, so its transition is put by hand at the shown place with
    // full alpha.
    screen.m_Transition.Set(CPreGameScreen::c_fX, CPreGameScreen::c_fY, 255);
    screen.SubmitChat(u"first");
    screen.SubmitChat(u"second"); // refused: the cooldown runs
    screen.SubmitChat(u"");
    // Nothing runs the screen's frames in this test, so the cooldown is counted down here and
    // stops at 0. After c_iChatCooldownFrames steps the next line must be accepted.
    for (int32_t i = 0; i < CPreGameScreen::c_iChatCooldownFrames; ++i)
        if (screen.m_iChatCooldown > 0) --screen.m_iChatCooldown;
    screen.SubmitChat(u"third");
    EXPECT_EQ(s_Sent, (std::vector<std::u16string>{u"first", u"third"}));
    PreGameNeighbours.SubmitText = nullptr;
}

// Only the My Team screen is returned to as it was saved. A user who came from the chat ends up on
// the play screen.
TEST(PreGameRulesTest, LeavingReturnsToTheScreenTheUserCameFromAndEndsTheSession) {
    struct Case {
        int32_t saved, expected;
    } cases[] = {{CPreGameScreen::c_iMyTeamScreen, CPreGameScreen::c_iMyTeamScreen},
                 {CScreenManager::eScreen_Chat, CScreenManager::eScreen_Play},
                 {CScreenManager::eScreen_Play, CScreenManager::eScreen_Play}};
    for (const Case& c : cases) {
        // Each row sets the screen, selection and spectating state again, because ExitPreGame of
        // the row before has already cleared them.
        ScreenManager.m_iSavedScreen = c.saved;
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_Play;
        ScreenManager.m_bPreGame = true;
        UserInterface.m_iSelectedGame = 3;
        NetworkGame.SetIsSpectating(true);
        PreGameScreen.ExitPreGame();
        EXPECT_EQ(ScreenManager.m_iMainScreen, c.expected) << c.saved;
        EXPECT_FALSE(ScreenManager.m_bPreGame);
        EXPECT_EQ(UserInterface.m_iSelectedGame, -1);
        EXPECT_FALSE(NetworkGame.IsSpectating());
        EXPECT_TRUE(Game.IsExitRequested());
        EXPECT_TRUE(GamePeer.IsSessionTerminated());
        EXPECT_EQ(GamePeer.LastDisconnectReason(), eDisconnectReason_Disconnected);
    }
    // The screen manager is global, so no row's screen is left behind for later tests.
    ScreenManager.m_iSavedScreen = ScreenManager.m_iMainScreen = CScreenManager::eScreen_None;
}
