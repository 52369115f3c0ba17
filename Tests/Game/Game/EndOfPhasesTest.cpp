// The online frame loop's end of phases: the host's period statuses at the
// phase countdown's first step, the finished match's hold, the break loops at
// its end; a peer back from a break the host is still in, and the frame
// loop's exit by the host status; a client's late join.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

std::vector<std::string> s_Calls;
bool s_bHost = true, s_bDedicated = false;
// The game peer's side of a late join.
int32_t s_iRequests = 0, s_iAbandoned = 0;
bool s_bStalled = false;

class EndOfPhasesTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        GameMode = eGameMode_OnlineMatch;
        s_Calls.clear();
        s_bHost = true;
        s_bDedicated = false;
        ParticipantServices.IsHost = [] { return s_bHost; };
        ParticipantServices.IsDedicatedServerGame = [] { return s_bDedicated; };
        ParticipantServices.ReportEvent = [](const char* category, const char* text, int32_t) {
            s_Calls.push_back(std::string(category) + ": " + text);
        };
        MessageServices.IsGamePeerConnected = [] { return true; };
        SGameServices services;
        services.EnterHalfTime = [] { s_Calls.push_back("half"); };
        services.EnterFullTime = [] { s_Calls.push_back("full"); };
        services.OnLateJoinStep = [](int32_t step) { s_Calls.push_back("step " + std::to_string(step)); };
        Game.SetServices(services);
        s_iRequests = s_iAbandoned = 0;
        s_bStalled = false;
        MessageServices.IsGamePeerInSession = [] { return true; };
        MessageServices.SendSnapShotRequest = [] { ++s_iRequests; };
        MessageServices.HasIncomingSnapshotStalled = [] { return s_bStalled; };
        MessageServices.AbandonIncomingSnapshot = [] { ++s_iAbandoned; };
        g_iHostStatus = eHostStatus_IsInFirstHalf;
    }
    void TearDown() override {
        ParticipantServices.IsHost = nullptr;
        ParticipantServices.IsDedicatedServerGame = nullptr;
        ParticipantServices.ReportEvent = nullptr;
        MessageServices.IsGamePeerConnected = nullptr;
        MessageServices.IsGamePeerInSession = nullptr;
        MessageServices.SendSnapShotRequest = nullptr;
        MessageServices.HasIncomingSnapshotStalled = nullptr;
        MessageServices.AbandonIncomingSnapshot = nullptr;
        Game.SetServices(SGameServices{});
        ClientStatus.Reset();
        GameMode = eGameMode_LocalMatch;
        g_iHostStatus = eHostStatus_IsSyncing;
        MatchFixture::TearDown();
    }
    // The frame synchronisation's first answer.
    static void Synchronise() {
        Game.SetPendingSyncFrame(FrameNumber + 50);
        Game.AdjustClock();
    }
    static void At(int32_t phase, int32_t countdown) {
        GameState.State = phase;
        BannerStates.m_iGameStateFramesLeft = countdown;
        Game.RunEndOfPhases();
    }
};

TEST_F(EndOfPhasesTest, TheHostAnnouncesEachBreakAtTheCountdownsFirstStep) {
    struct SCase {
        const char* what;
        int32_t phase, countdown;
        bool host;
        int32_t status;
    };
    const SCase cases[] = {
        {"half time", eGameState_HalfTime, 149, true, eHostStatus_IsAtHalfTime},
        {"full time", eGameState_FullTime, 149, true, eHostStatus_IsAtFullTime},
        {"a later step", eGameState_HalfTime, 148, true, eHostStatus_IsInFirstHalf},
        {"another phase", eGameState_SecondHalf, 149, true, eHostStatus_IsInFirstHalf},
        {"a client", eGameState_HalfTime, 149, false, eHostStatus_IsInFirstHalf},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_iHostStatus = eHostStatus_IsInFirstHalf;
        s_bHost = c.host;
        At(c.phase, c.countdown);
        EXPECT_EQ(g_iHostStatus, c.status);
    }
    EXPECT_TRUE(s_Calls.empty());
}

// The loops run at the countdown's end, once per match each; the post-game's
// end asks for the exit.
TEST_F(EndOfPhasesTest, TheBreakLoopsRunOnceAtTheCountdownsEnd) {
    At(eGameState_HalfTime, 1);
    At(eGameState_HalfTime, 0);
    At(eGameState_HalfTime, 0);
    At(eGameState_FullTime, 0);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"half", "full"}));
    EXPECT_FALSE(Game.IsExitRequested());
    At(eGameState_PostGame, 3);
    EXPECT_FALSE(Game.IsExitRequested());
    At(eGameState_PostGame, 0);
    EXPECT_TRUE(Game.IsExitRequested());
}

// A finished match (full time without a shoot-out) is held for 750 frames:
// the countdown is put back to 2 each step and to 1 at the hold's end; the
// host announces the post-game once.
TEST_F(EndOfPhasesTest, AFinishedMatchIsHeldBeforeItsCountdownEnds) {
    ASSERT_FALSE(MatchScore.IsPenaltyShootoutNeeded());
    int32_t held = 0;
    GameState.State = eGameState_FullTime;
    // Each pass is the loop after a step, which took the countdown from 2 to 1.
    do {
        BannerStates.m_iGameStateFramesLeft = 1;
        Game.RunEndOfPhases();
        ++held;
    } while (BannerStates.m_iGameStateFramesLeft == 2 && held < 2000);
    EXPECT_EQ(BannerStates.m_iGameStateFramesLeft, 1);
    EXPECT_EQ(held, 750);
    EXPECT_EQ(g_iHostStatus, eHostStatus_IsPostGame);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(EndOfPhasesTest, APeerBackFromABreakWaitsOnTheHost) {
    s_bHost = false;
    g_iHostStatus = eHostStatus_IsAtHalfTime;
    Game.CheckHostStuck();
    EXPECT_FALSE(Game.IsWaitingOnHost()) << "its own break has not run yet";
    At(eGameState_HalfTime, 0);
    Game.CheckHostStuck();
    EXPECT_TRUE(Game.IsWaitingOnHost());
    EXPECT_EQ(std::u16string(Game.HostWaitLine(0)), u"GCSTWFJ");
    EXPECT_EQ(std::u16string(Game.HostWaitLine(1)), u"GCSTESH");
    g_iHostStatus = eHostStatus_IsInSecondHalf;
    Game.CheckHostStuck();
    EXPECT_FALSE(Game.IsWaitingOnHost());
    EXPECT_EQ(Game.HostWaitLine(0), nullptr);
    At(eGameState_FullTime, 0);
    g_iHostStatus = eHostStatus_IsAtFullTime;
    Game.CheckHostStuck();
    EXPECT_EQ(std::u16string(Game.HostWaitLine(0)), u"GCSTWFK");
    EXPECT_EQ(std::u16string(Game.HostWaitLine(1)), u"GCSTTNG");
    EXPECT_FALSE(Game.IsExitRequested());
}

// Only a dedicated-server host gives up, after 200 frames.
TEST_F(EndOfPhasesTest, ADedicatedHostStuckInABreakEndsTheMatch) {
    s_bDedicated = true;
    At(eGameState_FullTime, 0);
    g_iHostStatus = eHostStatus_IsAtFullTime;
    s_Calls.clear();
    for (int32_t i = 0; i < 199; ++i) Game.CheckHostStuck();
    EXPECT_FALSE(Game.IsExitRequested());
    Game.CheckHostStuck();
    EXPECT_TRUE(Game.IsExitRequested());
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"Play: Host stuck in FullTime - exiting"}));
}

// With the exit asked for, a host leaves once its status is the pre-game's
// or later and no client is still loading.
TEST_F(EndOfPhasesTest, TheHostLeavesByItsStatus) {
    struct SCase {
        const char* what;
        int32_t status;
        bool clientLoading;
        bool exits;
    };
    const SCase cases[] = {
        {"still syncing", eHostStatus_IsSyncing, false, false},
        {"in the pre-game", eHostStatus_IsInPreGameScreen, false, true},
        {"at half time", eHostStatus_IsAtHalfTime, false, true},
        {"a client loading", eHostStatus_IsInFirstHalf, true, false},
        {"post-game, a client loading", eHostStatus_IsPostGame, true, true},
    };
    Game.SetExitRequested();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_iHostStatus = c.status;
        ClientStatus.Reset();
        if (c.clientLoading) ClientStatus.SetStateByPlayerID(77, CClientStatus::eState_IsLoadingGame);
        EXPECT_EQ(Game.ShouldExitFrameLoop(), c.exits);
    }
}

// Who joins late: a client (not the host) that, once its clock is
// synchronised, finds the host's status at the first half or later.
TEST_F(EndOfPhasesTest, OnlyAClientFindingTheMatchInPlayJoinsItLate) {
    struct SCase {
        const char* what;
        bool host;
        int32_t status;
        bool late;
    };
    const SCase cases[] = {
        {"a client before the kick-off", false, eHostStatus_IsInPreGameScreen, false},
        {"a client in the first half", false, eHostStatus_IsInFirstHalf, true},
        {"a client at half time", false, eHostStatus_IsAtHalfTime, true},
        {"the host", true, eHostStatus_IsInFirstHalf, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new visit: nobody waits for a record.
        Game.PrepareGame();
        Game.ResetForMatch();
        s_bHost = c.host;
        g_iHostStatus = c.status;
        Game.UpdateLateJoin();
        EXPECT_FALSE(Game.IsLateJoinDecided()) << "decided before the clock was synchronised";
        Synchronise();
        Game.UpdateLateJoin();
        EXPECT_EQ(Game.IsLateJoiner(), c.late);
        EXPECT_EQ(Game.IsWaitingForSnapshot(), c.late);
        // Once per match: a later status changes nothing.
        g_iHostStatus = eHostStatus_IsInSecondHalf;
        Game.UpdateLateJoin();
        EXPECT_EQ(Game.IsLateJoiner(), c.late);
    }
}

// A late joiner asks for the record when the 158-frame countdown runs out,
// again 158 frames after a stall, and once the record is applied simulates
// up to the frame it arrived at.
TEST_F(EndOfPhasesTest, ALateJoinerAsksForTheRecordAgainAfterAStallAndCatchesUp) {
    s_bHost = false;
    g_iHostStatus = eHostStatus_IsInFirstHalf;
    Synchronise();
    Game.UpdateLateJoin();
    for (int32_t frame = 2; frame < CGame::c_iSnapshotRequestFrames; ++frame) Game.UpdateLateJoin();
    EXPECT_EQ(s_iRequests, 0);
    Game.UpdateLateJoin();
    EXPECT_EQ(s_iRequests, 1);
    Game.UpdateLateJoin();
    EXPECT_EQ(s_iRequests, 1) << "asked twice";
    s_bStalled = true;
    Game.UpdateLateJoin();
    s_bStalled = false;
    EXPECT_EQ(s_iAbandoned, 1);
    EXPECT_FALSE(Game.IsSnapshotRequested());
    for (int32_t frame = 0; frame < CGame::c_iSnapshotRequestFrames; ++frame) Game.UpdateLateJoin();
    EXPECT_EQ(s_iRequests, 2);
    const int32_t arrival = FrameNumber + 4;
    Game.SetSnapShotFrame(arrival);
    Game.OnJoinStateRecordApplied();
    Game.UpdateLateJoin();
    EXPECT_EQ(FrameNumber, arrival);
    EXPECT_TRUE(Game.HasLateJoinCaughtUp());
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"step 0", "step 1", "step 2", "step 1", "step 3"}));
}

} // namespace
