// The online match's session around the frame loop: the local user's client
// state announced at each milestone of a visit, and the host's frame loop that
// does not end while a client is still loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "TestSupport/GamePeerCapture.h"

namespace {

constexpr int32_t c_iLocalId = 4321;
constexpr int32_t c_iOtherId = 77;

struct SSession {
    std::vector<CMessage::SInst> sent;
    SLocalUser user;
    bool host = false, dedicated = false, spectating = false, connected = true, sendingSnapshot = false;
};
SSession* g_pSession = nullptr;

class SessionLoopTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        g_pSession = &session;
        session.user.iUserId = c_iLocalId;
        TestSupport::CaptureSentToGamePeer(session.sent);
        ParticipantServices.LocalUser = []() -> const SLocalUser* { return &g_pSession->user; };
        ParticipantServices.IsHost = [] { return g_pSession->host; };
        ParticipantServices.IsDedicatedServerGame = [] { return g_pSession->dedicated; };
        ParticipantServices.IsSpectating = [] { return g_pSession->spectating; };
        MessageServices.IsGamePeerConnected = [] { return g_pSession->connected; };
        MessageServices.IsGamePeerSendingSnapshot = [] { return g_pSession->sendingSnapshot; };
    }
    void TearDown() override {
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        TestSupport::g_pSentToGamePeer = nullptr;
        g_pSession = nullptr;
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }

    // An online visit begins, its clock not yet in step.
    void StartOnline() {
        GameMode = eGameMode_OnlineMatch;
        StartMatch();
    }

    // The client states this peer announced since the last call, as
    // "state" per SetClientStatus of the local user, "?" per
    // RequestClientStatus.
    std::string Announced() {
        std::string states;
        for (const CMessage::SInst& inst : session.sent) {
            if (inst.m_eType == CMessage::eType_RequestClientStatus) states += "?";
            if (inst.m_eType != CMessage::eType_SetClientStatus) continue;
            EXPECT_EQ(ReadMessageI32(inst, 0), c_iLocalId);
            states += std::to_string(inst.m_aData[4]);
        }
        session.sent.clear();
        return states;
    }

    SSession session;
};

// A client's visit from loading to leaving, one milestone after another.
TEST_F(SessionLoopTest, AClientAnnouncesEachMilestoneOnce) {
    StartOnline();
    EXPECT_EQ(Announced(), "1") << "loading";
    StepFrames(3);
    EXPECT_EQ(Announced(), "2") << "syncing, once, while the host's clock is awaited";
    ASSERT_TRUE(TestSupport::GoOnlineInSync());
    StepFrames(3);
    EXPECT_EQ(Announced(), "4") << "ready to pick a shirt once in step";
    // The shirt's grant gives the slot and announces 5 itself; the pre-game
    // leaves it standing.
    LocalHumanControl.SetLocalPlayer(0, 3);
    CGameMessage::SetClientStatus(c_iLocalId, CClientStatus::eState_HasSelectedShirt);
    session.sent.clear();
    StepFrames(3);
    EXPECT_EQ(Announced(), "");
    GameState.State = eGameState_FirstHalf;
    StepFrames(3);
    EXPECT_EQ(Announced(), "6") << "playing";
    EXPECT_EQ(ClientStatus.GetStateForPlayer(c_iLocalId), CClientStatus::eState_IsPlaying);
    // Without a slot (it was taken away) the user is back to picking one.
    LocalHumanControl.SetLocalPlayer(-1, -1);
    StepFrames(2);
    EXPECT_EQ(Announced(), "4");
    LocalHumanControl.SetLocalPlayer(0, 3);
    StepFrames(1);
    EXPECT_EQ(Announced(), "6");
    Game.EndGame();
    EXPECT_EQ(Announced(), "4") << "a match ended";
}

// Who announces what once the clock is in step: the host never syncs, a
// client that finds the match under way fetches it first and is ready once
// its state record is restored; spectators and other modes announce nothing.
TEST_F(SessionLoopTest, TheAnnouncementsDependOnRoleAndMode) {
    struct SCase {
        const char* szName;
        int32_t iMode;
        bool bHost, bDedicated, bSpectating;
        int32_t iHostStatus; // as this peer knows it when in step
        std::string strAnnounced;
    } cases[] = {
        {"client before the kick-off", eGameMode_OnlineMatch, false, false, false, eHostStatus_IsInPreGameScreen, "124"},
        {"late joiner", eGameMode_OnlineMatch, false, false, false, eHostStatus_IsInFirstHalf, "123"},
        {"late joiner of a dedicated server", eGameMode_OnlineMatch, false, true, false, eHostStatus_IsAtHalfTime, "123"},
        {"host", eGameMode_OnlineMatch, true, false, false, eHostStatus_IsInFirstHalf, "14"},
        {"host's seat on a dedicated server", eGameMode_OnlineMatch, true, true, false, eHostStatus_IsInFirstHalf, "124"},
        {"spectator", eGameMode_OnlineMatch, false, false, true, eHostStatus_IsInFirstHalf, ""},
        {"local match", eGameMode_LocalMatch, false, false, false, eHostStatus_IsInFirstHalf, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        session.host = c.bHost;
        session.dedicated = c.bDedicated;
        session.spectating = c.bSpectating;
        GameMode = c.iMode;
        StartMatch();
        StepFrames(2);
        g_iHostStatus = c.iHostStatus;
        Game.SetPendingSyncFrame(FrameNumber + 40);
        Game.AdjustClock();
        StepFrames(3);
        EXPECT_EQ(Announced(), c.strAnnounced);
    }
    // The late joiner keeps fetching until its record is restored, then is
    // ready, asks everybody's states and plays on.
    session.host = session.dedicated = session.spectating = false;
    GameMode = eGameMode_OnlineMatch;
    StartMatch();
    g_iHostStatus = eHostStatus_IsInFirstHalf;
    Game.SetPendingSyncFrame(FrameNumber + 40);
    Game.AdjustClock();
    StepFrames(2);
    EXPECT_EQ(Announced(), "13");
    LocalHumanControl.SetLocalPlayer(1, 2);
    GameState.State = eGameState_FirstHalf;
    StepFrames(20);
    EXPECT_EQ(Announced(), "");
    Game.OnJoinStateRecordApplied();
    StepFrames(2);
    EXPECT_EQ(Announced(), "4?6");
}

// The whole visit through the match entry: each match ends ready, and the
// user is gone from everybody's table when he leaves a session that still
// stands (not from one that ended without him).
TEST_F(SessionLoopTest, LeavingTheVisitAnnouncesTheUserGone) {
    static int32_t s_iFrames;
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "session ended");
        session.connected = connected;
        s_iFrames = 0;
        SGameServices services;
        services.PumpInput = [](void*) -> uint32_t {
            if (++s_iFrames == 2) Game.SetPendingSyncFrame(FrameNumber + 40);
            if (s_iFrames == 4) LocalHumanControl.SetLocalPlayer(1, 2);
            if (s_iFrames == 6) {
                Game.SetExitRequested();
                Game.LeaveRunLoop();
            }
            return 0;
        };
        Game.SetServices(services);
        GameMode = eGameMode_OnlineMatch;
        Game.Run();
        EXPECT_EQ(Announced(), connected ? "12440" : "1244");
    }
}

// The host's loop, asked to end, waits while any client is loading, syncing
// or fetching the match, and while a joiner's record is still being sent;
// everybody else ends at once.
TEST_F(SessionLoopTest, OnlyTheHostWaitsForLoadingClients) {
    struct SCase {
        const char* szName;
        int32_t iMode;
        bool bHost, bConnected, bSpectating, bSendingSnapshot;
        int32_t iHostStatus;
        int32_t iOtherState; // of another client in the table
        bool bEnds;
    } cases[] = {
        {"host, a client loading", eGameMode_OnlineMatch, true, true, false, false, 3, 1, false},
        {"host, a client syncing", eGameMode_OnlineMatch, true, true, false, false, 3, 2, false},
        {"host, a client fetching", eGameMode_OnlineMatch, true, true, false, false, 3, 3, false},
        {"host, the client ready", eGameMode_OnlineMatch, true, true, false, false, 3, 4, true},
        {"host, the client playing", eGameMode_OnlineMatch, true, true, false, false, 3, 6, true},
        {"host, a record being sent", eGameMode_OnlineMatch, true, true, false, true, 3, 6, false},
        {"host at post-game", eGameMode_OnlineMatch, true, true, false, true, 8, 1, true},
        {"host in the pre-game", eGameMode_OnlineMatch, true, true, false, false, 2, 2, true},
        {"host, disconnected", eGameMode_OnlineMatch, true, false, false, true, 3, 1, true},
        {"client", eGameMode_OnlineMatch, false, true, false, false, 3, 1, true},
        {"spectating host", eGameMode_OnlineMatch, true, true, true, false, 3, 1, true},
        {"local match", eGameMode_LocalMatch, true, true, false, false, 3, 1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameMode = c.iMode;
        StartMatch();
        session.host = c.bHost;
        session.connected = c.bConnected;
        session.spectating = c.bSpectating;
        session.sendingSnapshot = c.bSendingSnapshot;
        g_iHostStatus = c.iHostStatus;
        ClientStatus.SetStateByPlayerID(c_iLocalId, CClientStatus::eState_IsPlaying);
        ClientStatus.SetStateByPlayerID(c_iOtherId, c.iOtherState);
        EXPECT_FALSE(Game.ShouldExitFrameLoop()) << "no exit asked for";
        Game.SetExitRequested();
        EXPECT_EQ(Game.ShouldExitFrameLoop(), c.bEnds);
    }
}

// Through the frame loop: the host's exit waits for the loading client's
// SetClientStatus off the wire and ends in the frame that applies it.
TEST_F(SessionLoopTest, TheHostsLoopEndsInTheFrameTheLastClientHasLoaded) {
    static int32_t s_iFrames;
    StartOnline();
    session.host = true;
    ASSERT_TRUE(TestSupport::GoOnlineInSync());
    g_iHostStatus = eHostStatus_IsInFirstHalf;
    ClientStatus.SetStateByPlayerID(c_iOtherId, CClientStatus::eState_IsSyncing);
    s_iFrames = 0;
    SGameServices services;
    services.PumpInput = [](void*) -> uint32_t {
        if (++s_iFrames == 1) Game.SetExitRequested();
        if (s_iFrames == 30) {
            const uint8_t ready[8] = {c_iOtherId, 0, 0, 0, CClientStatus::eState_IsReadyToSelectShirt, 0, 0, 0};
            Message.Receive(0, 0, CMessage::eType_SetClientStatus, 8, ready);
        }
        return 0;
    };
    Game.SetServices(services);
    EXPECT_TRUE(Game.RunFrames());
    EXPECT_EQ(s_iFrames, 30);
    EXPECT_FALSE(ClientStatus.IsAnyClientLoading());
}

} // namespace
