#include "Game/Game/Game.h"
#include "Game/Game/AdvertisingServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/MyPlayerAbilities.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerItemServices.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

namespace {

// The host's rules message carrying the rules in force, as it arrives.
void ReceiveGameRules() {
    uint8_t record[CGameRules::c_iRecordSize];
    GameRules.WriteRecord(record);
    CMessage::SInst m{};
    m.m_eType = CMessage::eType_SetGameRules;
    m.m_iDataSize = CGameRules::c_iRecordSize;
    std::memcpy(m.m_aData, record, sizeof(record));
    m.Process();
}

// The frame loop on a fake clock: each frame takes the time the test gives
// it (spent while the frame takes its input), and the loop's rendering and
// sleeping are observed.
class FrameLoopTest : public MatchFixture {
protected:
    struct SLoop {
        Platform::ManualClock* pClock;
        std::vector<uint64_t> workMicroseconds; // per frame; missing ones take 1 ms
        std::vector<int32_t> drawnFrames;
        std::vector<uint64_t> frameStarts;
        int32_t iFrames = 0;
        int32_t iStopAfter = 0;
    };
    static uint32_t Pump(void* context) {
        SLoop& l = *static_cast<SLoop*>(context);
        l.frameStarts.push_back(l.pClock->NowMicroseconds());
        const uint64_t work =
            (size_t)l.iFrames < l.workMicroseconds.size() ? l.workMicroseconds[(size_t)l.iFrames] : 1000;
        l.pClock->Advance(work);
        if (++l.iFrames >= l.iStopAfter) Game.SetExitRequested();
        return 0;
    }
    static void Draw(void* context) {
        SLoop& l = *static_cast<SLoop*>(context);
        l.drawnFrames.push_back(FrameNumber);
    }
    void RunLoop(SLoop& loop, bool draw = true) {
        loop.pClock = &clock;
        SGameServices services;
        services.Context = &loop;
        services.PumpInput = Pump;
        services.AfterPresent = draw ? Draw : nullptr;
        Game.SetServices(services);
        Game.RunFrames();
    }
};

TEST_F(FrameLoopTest, FastFramesAreAllDrawnAndSleepToTheirDeadlines) {
    StartMatch();
    SLoop loop;
    loop.iStopAfter = 10;
    const uint64_t start = clock.NowMicroseconds();
    const int64_t rendered = Game.NumFramesRendered();
    RunLoop(loop, false);
    EXPECT_EQ(FrameNumber, 10);
    EXPECT_EQ(Game.NumFramesRendered() - rendered, 10);
    // Each frame starts on the previous one's deadline: 20 ms apart.
    for (size_t i = 0; i < loop.frameStarts.size(); ++i) EXPECT_EQ(loop.frameStarts[i], start + 20000 * i) << i;
    EXPECT_EQ(clock.NowMicroseconds(), start + 200000);
}

// A 70 ms frame puts the loop 50 ms behind: the frames that end after their
// deadline are simulated but not drawn, with no sleep, until the loop has
// caught up.
// Each frame counts one system frame and checks the screenshot key; the
// application's quit countdown and a shown assertion end the loop.
TEST_F(FrameLoopTest, TheLoopRunsTheApplicationsFrameChoresAndEndsOnQuitOrAssertion) {
    static int32_t s_iSystemFrames, s_iScreenshotChecks, s_iQuitAfter;
    struct SCase {
        const char* szName;
        int32_t iQuitAfter; // frames; 0: never
        bool bAssert; // an assertion is shown in the second frame
        int32_t iFrames; // frames run
    } cases[] = {
        {"quit countdown runs out in frame 4", 4, false, 4},
        {"assertion shown", 0, true, 2},
        {"neither: exit after 6", 0, false, 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StartMatch();
        s_iSystemFrames = s_iScreenshotChecks = 0;
        s_iQuitAfter = c.iQuitAfter;
        SLoop loop;
        loop.pClock = &clock;
        loop.iStopAfter = 6;
        SGameServices services;
        services.Context = &loop;
        services.PumpInput = Pump;
        services.CountSystemFrame = [] { ++s_iSystemFrames; };
        services.CheckScreenshotKey = [] { return ++s_iScreenshotChecks < 0; };
        services.TickQuitCountdown = [] { return s_iQuitAfter > 0 && s_iSystemFrames >= s_iQuitAfter; };
        if (c.bAssert)
            services.AfterPresent = [](void*) {
                if (FrameNumber == 1) QvDebug.m_bAsserted = true;
            };
        Game.SetServices(services);
        Game.RunFrames();
        EXPECT_EQ(loop.iFrames, c.iFrames);
        EXPECT_EQ(s_iSystemFrames, c.iFrames);
        EXPECT_EQ(s_iScreenshotChecks, c.iFrames);
        QvDebug.m_bAsserted = false;
    }
}

TEST_F(FrameLoopTest, ASlowFrameIsNeverDroppedFromTheSimulationOnlyFromDrawing) {
    struct SCase {
        std::vector<uint64_t> work; // microseconds per frame
        std::vector<int32_t> drawn; // frames drawn (0 = the first of the run)
    };
    const SCase cases[] = {
        {{1000, 1000, 70000, 5000, 5000, 5000, 5000, 5000}, {0, 1, 6, 7}},
        {{1000, 19999, 20000, 1000}, {0, 1, 3}},
        {{45000, 1000, 1000, 1000}, {2, 3}},
        {{20000, 20000, 20000}, {}},
    };
    for (const SCase& c : cases) {
        StartMatch();
        SLoop loop;
        loop.workMicroseconds = c.work;
        loop.iStopAfter = (int32_t)c.work.size();
        RunLoop(loop);
        EXPECT_EQ(FrameNumber, (int32_t)c.work.size());
        EXPECT_EQ(loop.drawnFrames, c.drawn);
    }
}

TEST_F(FrameLoopTest, NoSleepWhileBehind) {
    StartMatch();
    SLoop loop;
    loop.workMicroseconds = {1000, 1000, 70000, 5000, 5000, 5000, 5000, 5000};
    loop.iStopAfter = 8;
    RunLoop(loop);
    // Frames 3 to 6 start as soon as the one before ended; frame 7 on its
    // deadline again.
    EXPECT_EQ(loop.frameStarts[3] - loop.frameStarts[2], 70000u);
    EXPECT_EQ(loop.frameStarts[4] - loop.frameStarts[3], 5000u);
    EXPECT_EQ(loop.frameStarts[7] - loop.frameStarts[0], 140000u);
}

TEST_F(FrameLoopTest, ReplayPlaybackNeverCatchesUp) {
    StartMatch();
    GameMode = eGameMode_ReplayPlayback;
    // Playing, with frames to go.
    Replay.EndFrameNumber = FrameNumber + 100;
    Replay.m_iControlState = CReplay::eControl_Playing;
    SLoop loop;
    loop.workMicroseconds = {1000, 70000, 5000, 5000};
    loop.iStopAfter = 4;
    RunLoop(loop);
    EXPECT_EQ(loop.drawnFrames, (std::vector<int32_t>{0, 1, 2, 3}));
    GameMode = eGameMode_LocalMatch;
}

TEST_F(FrameLoopTest, EscapeEndsALocalMatchButNotBootCampOrOnline) {
    struct SCase {
        int32_t iMode;
        bool bEnds;
    };
    const SCase cases[] = {{eGameMode_LocalMatch, true}, {eGameMode_BootCamp, false}, {eGameMode_OnlineMatch, false}};
    for (const SCase& c : cases) {
        StartMatch();
        GameMode = c.iMode;
        struct SEsc {
            int32_t iFrames = 0;
        } esc;
        SGameServices services;
        services.Context = &esc;
        services.PumpInput = [](void* ctx) -> uint32_t {
            SEsc& e = *static_cast<SEsc*>(ctx);
            if (++e.iFrames >= 5) Game.SetExitRequested();
            return e.iFrames == 2 ? 27u : 0u;
        };
        Game.SetServices(services);
        Game.RunFrames();
        EXPECT_EQ(esc.iFrames, c.bEnds ? 2 : 5) << c.iMode;
        GameMode = eGameMode_LocalMatch;
    }
}

// The front end's break loops run once per match, bracketed, when the phase
// reaches half time or full time and the match is not paused.
TEST_F(FrameLoopTest, TheBreaksRunOncePerMatchWhenNotPaused) {
    static std::vector<std::string> s_Calls;
    static int32_t s_iPhase;
    struct SCase {
        int32_t iPhase;
        bool bPaused;
        std::vector<std::string> calls;
    } cases[] = {
        {eGameState_HalfTime, false, {"enter half", "run half", "leave half"}},
        {eGameState_FullTime, false, {"enter full", "run full", "leave full"}},
        {eGameState_HalfTime, true, {}},
        {eGameState_SecondHalf, false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.iPhase << (c.bPaused ? " paused" : ""));
        StartMatch();
        s_Calls.clear();
        s_iPhase = c.iPhase;
        SLoop loop;
        loop.pClock = &clock;
        loop.iStopAfter = 6;
        SGameServices services;
        services.Context = &loop;
        services.PumpInput = Pump;
        // After the frame's step, where the break check looks.
        services.AfterPresent = [](void*) { GameState.State = s_iPhase; };
        services.EnterHalfTime = [] { s_Calls.push_back("enter half"); };
        services.RunHalfTimeLoop = [] { s_Calls.push_back("run half"); };
        services.LeaveHalfTime = [] { s_Calls.push_back("leave half"); };
        services.EnterFullTime = [] { s_Calls.push_back("enter full"); };
        services.RunFullTimeLoop = [] { s_Calls.push_back("run full"); };
        services.LeaveFullTime = [] { s_Calls.push_back("leave full"); };
        Game.SetServices(services);
        Game.SetPaused(c.bPaused);
        Game.RunFrames();
        Game.SetPaused(false);
        EXPECT_EQ(loop.iFrames, 6);
        EXPECT_EQ(s_Calls, c.calls);
    }
}

// The front end's statistics refresh goes on during an online match, once
// after every frame, and during no other match.
TEST_F(FrameLoopTest, AnOnlineMatchRefreshesTheUserStatisticsEveryFrame) {
    static int32_t s_iRefreshes;
    for (const int32_t mode : {eGameMode_OnlineMatch, eGameMode_LocalMatch, eGameMode_BootCamp}) {
        SCOPED_TRACE(mode);
        StartMatch();
        GameMode = mode;
        s_iRefreshes = 0;
        struct SStop {
            int32_t iFrames = 0;
        } stop;
        SGameServices services;
        services.Context = &stop;
        services.PumpInput = [](void* ctx) -> uint32_t {
            if (++static_cast<SStop*>(ctx)->iFrames >= 4) Game.SetExitRequested();
            return 0;
        };
        services.RefreshUserStatistics = [] { ++s_iRefreshes; };
        Game.SetServices(services);
        Game.RunFrames();
        EXPECT_EQ(stop.iFrames, 4);
        EXPECT_EQ(s_iRefreshes, mode == eGameMode_OnlineMatch ? 4 : 0);
        GameMode = eGameMode_LocalMatch;
    }
}

TEST_F(FrameLoopTest, PausingFreezesTheFrameNumberAndThePlayers) {
    StartMatch();
    StepFrames(3);
    const QvVec3 pos = PlayerAnim.Pos(0, 1);
    Game.SetPaused(true);
    StepFrames(5);
    EXPECT_EQ(FrameNumber, 3);
    EXPECT_EQ(PlayerAnim.Pos(0, 1), pos);
    Game.SetPaused(false);
    Step();
    EXPECT_EQ(FrameNumber, 4);
    EXPECT_FALSE(PlayerAnim.Pos(0, 1) == pos);
}

// The kept control messages go out again at the start of each step that
// runs live: not while paused, nor on the frames a rollback re-simulates.
TEST_F(FrameLoopTest, TheControlMessagesAreResentOncePerLiveStep) {
    static int32_t resends;
    resends = 0;
    MessageServices.ResendControlMessages = [] { ++resends; };
    StartMatch();
    StepFrames(12);
    EXPECT_EQ(resends, 12);
    Game.SetPaused(true);
    StepFrames(3);
    Game.SetPaused(false);
    EXPECT_EQ(resends, 12);
    const int32_t rollbacks = Game.NumRollbacks();
    Game.RollBackAndResimulate(FrameNumber - 3);
    ASSERT_EQ(Game.NumRollbacks(), rollbacks + 1);
    EXPECT_EQ(resends, 12);
    Step();
    EXPECT_EQ(resends, 13);
    MessageServices.ResendControlMessages = nullptr;
}

// A dedicated-server game sends each control message a second time; the
// copy must leave with a later batch (a later frame) than its original, or a
// batch lost on the way loses both.
TEST_F(FrameLoopTest, AResentControlMessageLeavesABatchAfterItsOriginal) {
    struct SWire {
        uint32_t uiSequence;
        int32_t iBatch;
    };
    static std::vector<SWire> originals, copies;
    static std::vector<uint32_t> kept;
    static int32_t batch;
    originals.clear();
    copies.clear();
    kept.clear();
    batch = 0;
    StartInFirstHalf();
    // The game peer's send path and its resend buffer, reduced to what they
    // keep; the menu opening every other frame makes the control send.
    ControlNeighbours.SendMessage = [](int32_t, int32_t, int32_t, const void*) {
        const uint32_t sequence = (uint32_t)originals.size() + 1;
        originals.push_back({sequence, batch});
        kept.push_back(sequence);
    };
    MessageServices.ResendControlMessages = [] {
        for (uint32_t sequence : kept) copies.push_back({sequence, batch});
        kept.clear();
    };
    ControlNeighbours.IsGameMenuOpen = [] { return FrameNumber % 2 == 0; };
    LocalHumanControl.SetLocalPlayer(0, 1);
    for (; batch < 6; ++batch) Step();
    ControlNeighbours.IsGameMenuOpen = nullptr;
    MessageServices.ResendControlMessages = nullptr;
    LocalHumanControl.SetLocalPlayer(-1, -1);

    ASSERT_EQ(originals.size(), 6u);
    ASSERT_EQ(copies.size(), 6u);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i].uiSequence, originals[i].uiSequence);
        EXPECT_EQ(copies[i].iBatch, originals[i].iBatch + 1);
    }
}

// The first synchronisation jumps the frame number; a later one of 7 frames
// shifts each of the next 10 deadlines by 7 x 20 / 10 = 14 ms.
TEST_F(FrameLoopTest, ClockCorrectionsAreSpreadOverTenFrames) {
    StartMatch();
    FrameTimer.Start();
    Game.SetPendingSyncFrame(500);
    Game.AdjustClock();
    EXPECT_TRUE(Game.IsClockSynced());
    EXPECT_EQ(FrameNumber, 500);
    EXPECT_EQ(Game.GetAccurateFrameNumber(), 500u);
    clock.Advance(100000); // 5 frames of time later
    EXPECT_EQ(Game.GetAccurateFrameNumber(), 505u);

    struct SCase {
        int32_t iBehind; // the host's frame minus ours
        double dShift; // per frame, ms
    };
    const SCase cases[] = {{-7, 14.0}, {7, -14.0}, {1, -2.0}};
    for (const SCase& c : cases) {
        Game.SetPendingSyncFrame((int32_t)Game.GetAccurateFrameNumber() + c.iBehind);
        double deadline = FrameTimer.Deadline();
        for (int i = 0; i < 10; ++i) {
            Game.AdjustClock();
            EXPECT_DOUBLE_EQ(FrameTimer.Deadline() - deadline, c.dShift) << i;
            deadline = FrameTimer.Deadline();
        }
        Game.AdjustClock();
        EXPECT_DOUBLE_EQ(FrameTimer.Deadline(), deadline);
        EXPECT_EQ(Game.CorrectionFramesLeft(), 0);
    }
    // In step: no difference, no correction.
    Game.SetPendingSyncFrame((int32_t)Game.GetAccurateFrameNumber());
    const double deadline = FrameTimer.Deadline();
    Game.AdjustClock();
    EXPECT_DOUBLE_EQ(FrameTimer.Deadline(), deadline);
    Game.ResetClockSync();
    EXPECT_FALSE(Game.IsClockSynced());
}

using SetPlayFreezeTest = MatchFixture;

// The set plays leave a sent-off player where he is: the match answers their
// frozen flag from the statistics.
TEST_F(SetPlayFreezeTest, ASentOffPlayerIsFrozenForTheSetPlays) {
    PlayerStats.Player(1, 2).IsSentOff = true;
    EXPECT_TRUE(SetPlayNeighbours.IsPlayerFrozen(1, 2));
    EXPECT_FALSE(SetPlayNeighbours.IsPlayerFrozen(1, 3));
    EXPECT_FALSE(SetPlayNeighbours.IsPlayerFrozen(2, 0));
    PlayerStats.Player(1, 2).IsSentOff = false;
    EXPECT_FALSE(SetPlayNeighbours.IsPlayerFrozen(1, 2));
}

class RollbackTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch(1); // a seed whose first half has goals
        PlayToFirstHalfInPlay();
        StepFrames(600);
    }
};

TEST_F(RollbackTest, RewindingAndReSimulatingReachesTheSameState) {
    for (int32_t back : {1, 4, 5, 9, 37, 240}) {
        SCOPED_TRACE(back);
        StepFrames(11);
        const uint32_t crc = StateCrc();
        const int32_t now = FrameNumber;
        const int32_t rollbacks = Game.NumRollbacks();
        Game.RollBackAndResimulate(now - back);
        EXPECT_EQ(Game.NumRollbacks(), rollbacks + 1);
        EXPECT_EQ(FrameNumber, now);
        EXPECT_FALSE(Replay.IsResimulating());
        EXPECT_EQ(Game.RecoveryDisplayFrames(), CGame::c_iRecoveryDisplayFrames);
        EXPECT_EQ(StateCrc(), crc);
    }
}

// A goal re-simulated by a rollback is scored once: the scorer's statistics
// come back with the record, the goal log is not written again.
TEST_F(RollbackTest, AReSimulatedGoalIsCountedOnce) {
    const auto goals = [] { return MatchScore.m_Teams[0].m_iGoals + MatchScore.m_Teams[1].m_iGoals; };
    const int32_t before = goals();
    ASSERT_TRUE(StepUntil([&] { return goals() > before; }, 60000));
    const int32_t goalFrame = FrameNumber - 1;
    StepFrames(1);
    const auto scored = [] {
        int32_t n = 0;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) n += PlayerStats.Player(t, p).GoalsScored;
        return n;
    };
    // An own goal counts for nobody.
    const auto credited = [] {
        int32_t n = 0;
        for (int32_t i = 0; i < GoalLog.NumGoals(); ++i) n += GoalLog.Goal(i).m_bOwnGoal ? 0 : 1;
        return n;
    };
    ASSERT_EQ(GoalLog.NumGoals(), goals());
    ASSERT_EQ(scored(), credited());
    const uint32_t crc = StateCrc();
    Game.RollBackAndResimulate(goalFrame - 1);
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_EQ(scored(), credited());
    EXPECT_EQ(GoalLog.NumGoals(), goals());
}

// What changed outside the simulation since the record was taken is replaced
// by the re-simulated state: the rewind really restores.
TEST_F(RollbackTest, TheRewindRestoresTheStoredRecord) {
    StepFrames(3);
    const uint32_t crc = StateCrc();
    PlayerAnim.SetPlayerPos2D(1, 3, {123.0f, 456.0f, 0.0f});
    RndSeed ^= 0x5555u;
    ASSERT_NE(StateCrc(), crc);
    Game.RollBackAndResimulate(FrameNumber - 2);
    EXPECT_EQ(StateCrc(), crc);
}

TEST_F(RollbackTest, ARecordOfTheFrameIsComparedEqualAndADifferenceIsFound) {
    static std::vector<std::string> lines;
    SnapShotHistoryServices.DrawDebugText = [](float, float, float, float, uint32_t, const char* text) {
        lines.push_back(text);
    };
    SSnapShot record;
    TakeSnapShot(record);
    lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "<OK>");
    MatchScore.m_Teams[1].m_iGoals += 2;
    lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "GameStats TeamArray (1)");
    ASSERT_TRUE(RestoreSnapShot(record));
    lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    EXPECT_EQ(lines.back(), "<OK>");
    SnapShotHistoryServices.DrawDebugText = nullptr;
}

// The lock-step property: a message that arrives late is applied at its due
// frame after the rewind, so the match goes on exactly as where it was on time.
TEST(LockStepTest, ALatePhaseEntryEndsInTheStateOfAnOnTimeOne) {
    struct SRun : MatchFixture {
        void TestBody() override {}
    };
    CMessage::SInst inst{};
    // On time: the message is stored at frame 150, due at 153; record its
    // payload for the late delivery.
    uint32_t a = 0;
    {
        SRun r;
        r.SetUp();
        r.StartMatch(3);
        r.StepFrames(150);
        CGameRulesMessage::EnterFirstHalf();
        r.StepFrames(4);
        ASSERT_EQ(Replay.NumRecordedInsts(), 1);
        inst = Replay.RecordedInst(0);
        ASSERT_EQ(inst.m_iDueFrameNumber, 153);
        r.StepUntil([] { return FrameNumber >= 900; });
        a = r.StateCrc();
        r.TearDown();
    }
    uint32_t b = 0;
    {
        SRun r;
        r.SetUp();
        r.StartMatch(3);
        r.StepFrames(158);
        const int32_t rollbacks = Game.NumRollbacks();
        ASSERT_TRUE(Message.Receive(inst.m_iObjectID, 153, inst.m_eType, inst.m_iDataSize, inst.m_aData));
        r.StepUntil([] { return FrameNumber >= 900; });
        EXPECT_EQ(Game.NumRollbacks() - rollbacks, 1);
        EXPECT_EQ(GameState.State, eGameState_FirstHalf);
        b = r.StateCrc();
        r.TearDown();
    }
    EXPECT_EQ(a, b);
}

TEST_F(RollbackTest, TwoMatchesWithOneSeedInOneProcessAreIdentical) {
    StartMatch(11);
    PlayToFirstHalfInPlay();
    StepFrames(500);
    const uint32_t first = StateCrc();
    const int32_t frame = FrameNumber;
    StartMatch(11);
    PlayToFirstHalfInPlay();
    StepUntil([frame] { return FrameNumber >= frame; });
    EXPECT_EQ(StateCrc(), first);
    StartMatch(12);
    PlayToFirstHalfInPlay();
    StepUntil([frame] { return FrameNumber >= frame; });
    EXPECT_NE(StateCrc(), first);
}

// What a match leaves in the state record that its own resets keep is gone
// when the next match starts: every match starts as the first of the program.
TEST_F(MatchFixture, TheNextMatchStartsFromNothingOfTheLast) {
    StartMatch(9);
    const uint32_t start = StateCrc();
    struct SCase {
        const char* szWhat;
        void (*leave)();
    };
    const SCase cases[] = {
        {"a freed power-up keeps where it floated",
         [] {
             SPowerUpInst& p = PowerUps.Inst(3);
             p.vPos = {10.0f, 20.0f, 30.0f};
             p.fVerticalSpeed = 2.0f;
             p.fSpinAngle = 1.0f;
         }},
        {"a wooden keeper was bowled over",
         [] {
             WoodenKeeper.Bowl(1, {3000.0f, 0.0f, 24.0f}, {500.0f, 0.0f, 100.0f});
             for (int i = 0; i < 20; ++i) WoodenKeeper.Update();
             WoodenKeeper.Deactivate(1);
         }},
        {"the last kick-off's receiver", [] { KickOffReceivingPlayer = 3; }},
        {"an opponent in a keeper zone",
         [] {
             CRobustSnapshot s;
             s.Reset();
             s.WriteBool(true);
             s.ResetReadPosition();
             ExclusionZones.Read(s);
         }},
        {"a person joined a slot online", [] { Players[1][2].IsJoined = true; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayToFirstHalfInPlay();
        StepFrames(300);
        Game.RollBackAndResimulate(FrameNumber - 7);
        c.leave();
        Game.EndGame();
        StartMatch(9);
        EXPECT_EQ(StateCrc(), start);
        EXPECT_EQ(Game.NumRollbacks(), 0);
        EXPECT_EQ(Replay.NumRecordedInsts(), 0);
    }
}

// The stand-ins above the driver clear their own match state at every match
// start, until they take their hook back.
// The match's set-up: its three collision materials and its gravity.
TEST_F(MatchFixture, TheMatchFillsItsCollisionMaterialsAndSetsItsGravity) {
    ASSERT_EQ(QvCollMaterial.m_iNumRecords, 3);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromName("Grass"), 0);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromName("Metal"), 2);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromApplicationID(1), 1);
    EXPECT_EQ(QvCollMaterial.CombineRestitution(0, 1), 0.9f);
    EXPECT_EQ(QvCollMaterial.CombineDynamicFriction(0, 2), 0.72f);
    EXPECT_EQ(QvPhysics.m_fGravityPerSecond, 392.266f);
    EXPECT_EQ(QvPhysics.m_fGravityPerFrame, 1569.064f / 2500.0f);
    EXPECT_EQ(QvPhysics.m_fGravityPerIteration, 784.532f / 2500.0f);
}

TEST_F(MatchFixture, ResetHooksRunAtEveryMatchStartUntilRemoved) {
    static int s_iCalls[2];
    s_iCalls[0] = s_iCalls[1] = 0;
    const CGame::ResetHook hook = [](void* context) { ++s_iCalls[*static_cast<int*>(context)]; };
    int first = 0, second = 1;
    ASSERT_TRUE(Game.AddResetHook(hook, &first));
    ASSERT_TRUE(Game.AddResetHook(hook, &second));
    StartMatch();
    StartMatch();
    Game.RemoveResetHook(hook, &first);
    StartMatch();
    EXPECT_EQ(s_iCalls[0], 2);
    EXPECT_EQ(s_iCalls[1], 3);
    int others[CGame::c_iMaxResetHooks] = {};
    int added = 0;
    for (int& o : others) added += Game.AddResetHook(hook, &o) ? 1 : 0;
    EXPECT_EQ(added, CGame::c_iMaxResetHooks - 1) << "one place is taken";
    EXPECT_FALSE(Game.AddResetHook(nullptr, nullptr));
    for (int& o : others) Game.RemoveResetHook(hook, &o);
    Game.RemoveResetHook(hook, &second);
}

TEST(SnapShotHistoryTest, RecordsEveryFifthFrameInARingOfFifty) {
    struct SRun : MatchFixture {
        void TestBody() override {}
    } r;
    r.SetUp();
    r.StartMatch(1);
    r.StepFrames(301);
    // The newest 50 multiples of 5: 55 to 300.
    EXPECT_EQ(SnapShotHistory.FindRecordForFrame(50), nullptr);
    ASSERT_NE(SnapShotHistory.FindRecordForFrame(55), nullptr);
    ASSERT_NE(SnapShotHistory.FindRecordForFrame(300), nullptr);
    EXPECT_EQ(SnapShotHistory.FindRecordNearFrame(104)->m_iFrameNumber, 100);
    EXPECT_EQ(SnapShotHistory.FindRecordNearFrame(105)->m_iFrameNumber, 105);
    EXPECT_EQ(SnapShotHistory.FindRecordNearFrame(54), nullptr);
    // Disabled, or outside an entered game, it takes none.
    SnapShotHistory.Disable();
    r.StepFrames(10);
    EXPECT_EQ(SnapShotHistory.FindRecordForFrame(305), nullptr);
    r.TearDown();
}

TEST_F(MatchFixture, ControlsByGameMode) {
    struct SCase {
        int32_t iMode;
        int32_t iLocalTeam, iLocalPlayer;
        bool bHumanAt04;
        int32_t iActive;
        int32_t iAIControlled;
        uint32_t uReplayGameID = 0; // playback: the recorded match's game
    };
    // A replay of a local match (no game on the master server) is set up as
    // that match was.
    const SCase cases[] = {
        {eGameMode_LocalMatch, 0, 4, true, 10, 9},
        {eGameMode_ReplayPlayback, -1, -1, false, 0, 2, 77},
        {eGameMode_ReplayPlayback, 0, 4, true, 10, 9, 0},
        {eGameMode_OnlineMatch, -1, -1, false, 0, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iMode);
        SCOPED_TRACE(c.uReplayGameID);
        Replay.GameID = c.uReplayGameID;
        LocalHumanControl.SetLocalPlayer(-1, -1);
        MultiHumanControl.ResetAllPlayerControllers(true);
        CPlayer::SetAllPlayersActive(false);
        GameMode = c.iMode;
        Game.InitControls();
        Game.InitForGameMode();
        EXPECT_EQ(LocalHumanControl.LocalTeam(), c.iLocalTeam);
        EXPECT_EQ(LocalHumanControl.LocalPlayer(), c.iLocalPlayer);
        EXPECT_EQ(MultiHumanControl.IsControlled(0, 4), c.bHumanAt04);
        int32_t active = 0, ai = 0;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                active += IsPlayerActive(t, p) ? 1 : 0;
                ai += ZentroAI.IsPlayerAIControlled(t, p) ? 1 : 0;
            }
        EXPECT_EQ(ai, c.iAIControlled);
        if (c.iMode == eGameMode_LocalMatch) {
            EXPECT_EQ(active, c.iActive);
        }
    }
    Replay.GameID = 0;
    // A mode outside 1 to 4 changes nothing.
    GameMode = 7;
    Game.InitControls();
    Game.InitForGameMode();
    EXPECT_EQ(LocalHumanControl.LocalTeam(), -1);
    GameMode = eGameMode_LocalMatch;
}

// The restart states and the ball ask the match's own modules through their
// seams: a dummy slot is a dummy taker, the shoot-out names the kicking
// team, and the program setting decides whether players deflect the ball.
TEST_F(MatchFixture, TheMatchAnswersTheLowerModulesSeams) {
    StartMatch();
    GamePlayer.SetPlayerAsDummy(1, 3);
    EXPECT_TRUE(GamePlayNeighbours.IsDummyPlayer(1, 3));
    EXPECT_FALSE(GamePlayNeighbours.IsDummyPlayer(1, 2));
    EXPECT_EQ(GamePlayNeighbours.ShootoutKickingTeam(), PenaltyShootout.CurrentKickingTeam());
    EXPECT_EQ(GamePlayNeighbours.ShootoutKickingTeam(), -1) << "no shoot-out yet";

    MatchSettings.m_bBallPlayerCollisionsAreEnabled = false;
    EXPECT_FALSE(BallNeighbours.BallPlayerCollisionsAreEnabled());
    // The rules from the host switch them back on for every peer.
    ReceiveGameRules();
    EXPECT_TRUE(MatchSettings.m_bBallPlayerCollisionsAreEnabled);
    EXPECT_TRUE(BallNeighbours.BallPlayerCollisionsAreEnabled());
}

// The keepers play at the rules' goalkeeper level: set when the match fills
// its keeper slots (with the levels built first) and again whenever the
// host's rules arrive; a level out of range keeps the one in force.
TEST_F(MatchFixture, TheKeepersPlayAtTheRulesGoalkeeperLevel) {
    const auto keeperAbility = [](int32_t team) {
        return PlayerAbilities.InGameValue(team, 0, CPlayerAbilities::eAbility_Speed);
    };
    GoalkeeperLevels = CGoalkeeperLevels();
    GameRules.KDT = 1;
    StartMatch();
    EXPECT_EQ(GoalkeeperLevels.GetLevel(), 1);
    EXPECT_NE(GoalkeeperLevels.Level(0).m_fReachHeight, 300.0f) << "levels not built";
    EXPECT_EQ(GoalkeeperLevels.Level(1).m_iDiveJitter, 3);
    for (int32_t team : {0, 1}) EXPECT_FLOAT_EQ(keeperAbility(team), 0.5f) << team;

    const struct {
        int32_t iKDT, iLevel;
        float fAbility;
    } cases[] = {{0, 0, 0.1f}, {7, 0, 0.1f}, {2, 2, 1.0f}, {-1, 2, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iKDT);
        GameRules.KDT = c.iKDT;
        ReceiveGameRules();
        EXPECT_EQ(GoalkeeperLevels.GetLevel(), c.iLevel);
        for (int32_t team : {0, 1}) EXPECT_FLOAT_EQ(keeperAbility(team), c.fAbility) << team;
    }
}

// The match joins the slots' records and the user's own player to the
// modules that ask for them: his ability values in hundredths become his
// slot's fractions, the avatar manager reads the slots' ids, and his level
// is taken on entering a match and compared on leaving it.
int64_t s_iEarnings = 0;
std::vector<std::u16string> s_LevelMessages;

TEST_F(MatchFixture, TheMatchJoinsTheSlotsAndTheUsersOwnPlayerToTheirReaders) {
    StartMatch();
    MyPlayerAbilities.SetValue(CPlayerAbilities::eAbility_KickPower, 88);
    MyPlayerAbilities.SetValue(CPlayerAbilities::eAbility_StaminaAmount, 3);
    CPlayerAbilities::Values values;
    GetLocalPlayerAbilityValues(values);
    EXPECT_FLOAT_EQ(values[CPlayerAbilities::eAbility_KickPower], 0.88f);
    EXPECT_FLOAT_EQ(values[CPlayerAbilities::eAbility_StaminaAmount], 0.03f);
    EXPECT_EQ(values[CPlayerAbilities::eAbility_Speed], 0.0f);
    MyPlayerAbilities.ResetAll();

    PlayerAttribs.SetPlayerAvatarUniqueItemID(0, 2, 6, 1033);
    const uint16_t* ids = PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData(0, 2);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids[6], 1033);
    EXPECT_TRUE(PlayerAttribsNeighbours.AvatarItemIndex.IsFilled());
    EXPECT_EQ(MyPlayerAbilitiesNeighbours.IsGameRunning(), Game.IsGameEntered());

    PlayerItemServices.GetLifetimeEarnings = [] { return s_iEarnings; };
    PlayerItemServices.QueueMessageText = [](const char16_t*, const char16_t* text) {
        s_LevelMessages.push_back(text);
    };
    s_iEarnings = 22661;
    s_LevelMessages.clear();
    ParticipantServices.StoreLocalPlayerPoints();
    s_iEarnings = 45308;
    ParticipantServices.CheckForLevelUp();
    EXPECT_EQ(s_LevelMessages.size(), 1u);
    PlayerItemServices = {};
}

// A headless match loads, through the real kinds, what its simulation reads
// and the sounds, and nothing that only drawing needs.
TEST_F(MatchFixture, AHeadlessMatchLoadsTheBallsSkeletonClipsAndSoundsButNoDrawingAsset) {
    ASSERT_NE(BallAnim.m_pSkelType, nullptr);
    EXPECT_TRUE(BallAnim.m_pSkelType->m_bLoaded);
    EXPECT_EQ(BallAnim.m_pSkelType->m_iNumBones, 1);
    for (int32_t r = 0; r < CBallAnim::eNumAnims; ++r) {
        const QvAnimType* t = BallAnim.m_apAnimTypes[r];
        ASSERT_NE(t, nullptr) << r;
        EXPECT_TRUE(t->m_bLoaded) << r;
        EXPECT_EQ(t->m_pSkelType, BallAnim.m_pSkelType) << r;
        EXPECT_EQ(t->m_bLooping, r < CBallAnim::eNumCycles) << r;
    }
    ASSERT_NE(BallAnim.m_pAnimInst, nullptr);
    EXPECT_EQ(&BallAnim.Pos(), &BallAnim.m_pAnimInst->m_vPos) << "the Inst holds the ball position";
    for (const QvSoundType* sound : Ball.m_apSoundTypes) {
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->m_bLoaded) << sound->m_szName;
    }
    EXPECT_EQ(Ball.m_pModelType, nullptr);
    EXPECT_EQ(Ball.m_pModelInst, nullptr);
    EXPECT_EQ(Ball.m_pFuturePathLines, nullptr);
    EXPECT_EQ(BallTrail.m_pDynMeshType, nullptr);
    Game.Release();
    EXPECT_EQ(BallAnim.m_pAnimInst, nullptr);
    EXPECT_EQ(BallAnim.m_pSkelType, nullptr);
    EXPECT_EQ(QvAnim.m_iTypeCount, 0);
    EXPECT_EQ(QvSkel.m_iTypeCount, 0);
}

// The world load asks the stadium, the advert boards and the overlays in
// its order around the modules' load, and stops when the stadium fails.
TEST_F(MatchFixture, TheWorldLoadAsksItsOwnersInOrderAndStopsAtAFailure) {
    static std::string s_Calls;
    static char s_cFail;
    struct SCase {
        char cFail; // the entry answering false ('-' none)
        bool bLoaded;
        const char* szCalls;
    } const cases[] = {
        {'-', true, "SAT"},
        {'S', false, "S"},
    };
    // The boards' fit answers nothing: a board without content is no failure.
    AdvertisingServices.FillBoardTextures = [] {
        s_Calls += 'A';
        EXPECT_NE(BallAnim.m_pAnimInst, nullptr);
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.cFail);
        Game.Release();
        s_Calls.clear();
        s_cFail = c.cFail;
        SGameServices services;
        services.LoadStadiumEnvironment = [] {
            s_Calls += 'S';
            // The modules load after the stadium.
            EXPECT_EQ(BallAnim.m_pAnimInst, nullptr);
            return s_cFail != 'S';
        };
        services.LoadOverlayTexts = [] { s_Calls += 'T'; };
        Game.SetServices(services);
        ASSERT_TRUE(Game.Create());
        EXPECT_EQ(Game.PrepareWorld(), c.bLoaded);
        EXPECT_EQ(s_Calls, c.szCalls);
    }
    AdvertisingServices.FillBoardTextures = nullptr;
    Game.SetServices(SGameServices());
}

// The computer players are named from the match's text table when it has
// one, and keep their keys when it has none.
TEST_F(MatchFixture, TheWorldLoadNamesTheComputerPlayersFromTheTextTable) {
    const auto named = [](bool withTable) {
        Game.Release();
        MessageServices.FindText = nullptr;
        if (withTable)
            MessageServices.FindText = [](const char16_t* key) -> const char16_t* {
                return std::u16string_view(key) == u"PNTBOT" ? u"Computer" : u"Goalie";
            };
        EXPECT_TRUE(Game.Create() && Game.PrepareWorld());
        GamePlayer.SetPlayerAsBot(0, 2);
        GamePlayer.SetPlayerAsKeeper(1, 0);
        return std::pair(PlayerAttribs.PlayerName(0, 2), PlayerAttribs.PlayerName(1, 0));
    };
    EXPECT_EQ(named(true), std::pair(std::u16string(u"Computer"), std::u16string(u"Goalie")));
    MessageServices.FindText = nullptr;
    // The keys again, so later cases see the names a match without texts has.
    GamePlayer.LoadTextIDs([](const char* key) -> const char16_t* {
        return std::string_view(key) == "PNTBOT" ? u"PNTBOT" : u"PNTKEEP";
    });
    EXPECT_EQ(named(false), std::pair(std::u16string(u"PNTBOT"), std::u16string(u"PNTKEEP")));
}

// The scratch root's links to the ball's skeleton and clips replaced by
// copies that a case spoils: the match does not start.
class BadSimulationAssetTest : public MatchFixture {
protected:
    void CopyBallAssets() {
        namespace fs = std::filesystem;
        const fs::path tree = HeardSounds::GameTreeSounds().parent_path();
        const fs::path assets = sounds->Root() / "Assets";
        fs::remove_all(assets / "Skel");
        fs::remove_all(assets / "Anim");
        fs::copy(tree / "Skel", assets / "Skel", fs::copy_options::recursive);
        fs::create_directories(assets / "Anim" / "Game");
        for (const char* folder : {"Player", "Keeper"})
            fs::create_directory_symlink(tree / "Anim" / "Game" / folder, assets / "Anim" / "Game" / folder);
        fs::copy(tree / "Anim" / "Game" / "Football", assets / "Anim" / "Game" / "Football",
                 fs::copy_options::recursive);
    }
    std::filesystem::path Asset(const char* path) const { return sounds->Root() / "Assets" / path; }
};

TEST_F(BadSimulationAssetTest, AMissingOrBadBallSkeletonOrClipStopsTheMatchStart) {
    namespace fs = std::filesystem;
    enum ESpoil { eRemove, eOverwrite, eCut };
    struct SCase {
        const char* szName;
        const char* szFile;
        ESpoil eSpoil;
        const char* szFrom; // eOverwrite: the file written over it
    } const cases[] = {
        {"the ball's skeleton is missing", "Skel/Game/Football.skl", eRemove, nullptr},
        {"the last ball clip is missing", "Anim/Game/Football/Keeper/HoldingBall/Kick/DropKickForward.anm", eRemove,
         nullptr},
        {"a ball clip has the footballer's 23 bones", "Anim/Game/Football/Player/WithBall/Run/RunCycle.anm", eOverwrite,
         "Anim/Game/Player/WithBall/Run/RunCycle.anm"},
        {"a ball clip is cut short", "Anim/Game/Football/Player/WithBall/Stand/StandCycle.anm", eCut, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Game.Release();
        CopyBallAssets();
        ASSERT_TRUE(Game.Create() && Game.PrepareWorld()) << "the copies load";
        Game.Release();
        const fs::path file = Asset(c.szFile);
        ASSERT_TRUE(fs::is_regular_file(file));
        switch (c.eSpoil) {
        case eRemove: fs::remove(file); break;
        case eOverwrite: fs::copy_file(Asset(c.szFrom), file, fs::copy_options::overwrite_existing); break;
        case eCut: fs::resize_file(file, fs::file_size(file) / 2); break;
        }
        EXPECT_FALSE(Game.Create() && Game.PrepareWorld());
        Game.Release();
        EXPECT_EQ(BallAnim.m_pAnimInst, nullptr);
        EXPECT_EQ(QvAnim.m_iTypeCount, 0) << "nothing is left of the failed load";
        EXPECT_EQ(QvSkel.m_iTypeCount, 0);
    }
}

} // namespace
