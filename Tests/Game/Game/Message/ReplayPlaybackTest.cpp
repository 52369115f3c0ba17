// Playing a recorded match back in game mode 4, moving about in it, and the
// live rewind that re-simulates from the same recording.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "Ball/Ball/BallTrail.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAnim.h"

namespace {

constexpr uint32_t c_uEnterKey = 13;
int g_iChatLines = 0;

// A short live match recorded from its start, with one chat line (an
// immediate instance) on the way, then its replay ready to play in game
// mode 4. The live digest after every frame is kept.
class ReplayPlaybackTest : public MatchFixture {
protected:
    // The kick-off waits for the local human, who never takes it: the ball
    // is in play from about frame 785.
    static constexpr int32_t c_iLiveFrames = 1600;
    static constexpr int32_t c_iChatFrame = 1000;

    void SetUp() override {
        MatchFixture::SetUp();
        g_iChatLines = 0;
        MessageServices.AddChatText = [](int32_t, int32_t, const char16_t*, bool) { ++g_iChatLines; };
        StartMatch(4);
        startFrame = FrameNumber;
        while (FrameNumber < startFrame + c_iLiveFrames) {
            if (FrameNumber == startFrame + c_iChatFrame) CChatTextMessage::ChatText(1, 2, u"well played");
            Step(FrameNumber == startFrame ? c_uEnterKey : 0);
            live.push_back(StateCrc());
        }
        Replay.EndFrameNumber = FrameNumber;
        ASSERT_EQ(g_iChatLines, 1);
    }
    void TearDown() override {
        SnapShotHistory.FreeSeekRecords();
        MessageServices.AddChatText = nullptr;
        MatchFixture::TearDown();
    }
    // The live digest at the start of frame f (after the step of f - 1).
    uint32_t LiveAt(int32_t f) const { return live[(size_t)(f - startFrame - 1)]; }

    // The match driver's start of a playback match.
    void StartPlayback() {
        GameMode = eGameMode_ReplayPlayback;
        ASSERT_TRUE(SnapShotHistory.AllocateSeekRecords(Replay.StartFrameNumber, Replay.EndFrameNumber));
        Game.PrepareGame();
        Game.StartGame();
        ASSERT_EQ(FrameNumber, startFrame);
        ASSERT_EQ(Replay.m_iControlState, CReplay::eControl_Playing);
        g_iChatLines = 0;
    }
    void PlayTo(int32_t frame) {
        Replay.m_iControlState = CReplay::eControl_Playing;
        while (FrameNumber < frame) Step();
    }
    // One frame as the frame loop runs it, with the check the replay controls
    // make on the drawn frame (after the step, before the frame counter
    // moves on).
    bool StepAndCheck() {
        Game.SetLastKey(0);
        Game.UpdateFrame();
        const bool ok = Replay.IsFrameCheckOK();
        if (!Game.IsPaused()) ++FrameNumber;
        return ok;
    }
    // One frame under the control state.
    void Control(int32_t state) {
        Replay.m_iControlState = state;
        Step();
    }

    int32_t startFrame = 0;
    std::vector<uint32_t> live; // [i]: at the start of frame startFrame + i + 1
};

TEST_F(ReplayPlaybackTest, PlaybackFollowsTheLiveMatchFrameByFrameAndComesToRestAtTheEnd) {
    StartPlayback();
    ASSERT_GT(Replay.NumRecordedInsts(), 1);
    int32_t diverged = -1;
    while (FrameNumber < Replay.EndFrameNumber) {
        const int32_t f = FrameNumber;
        EXPECT_TRUE(StepAndCheck()) << "frame " << f;
        if (diverged < 0 && StateCrc() != LiveAt(FrameNumber)) diverged = f;
    }
    EXPECT_EQ(diverged, -1);
    // Playing on from the end changes nothing: paused at the last frame.
    const uint32_t end = StateCrc();
    StepFrames(3);
    EXPECT_EQ(FrameNumber, Replay.EndFrameNumber);
    EXPECT_TRUE(Game.IsPaused());
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
    EXPECT_EQ(StateCrc(), end);
    EXPECT_EQ(end, LiveAt(Replay.EndFrameNumber));
    // The immediate chat line was played once.
    EXPECT_EQ(g_iChatLines, 1);
}

// A state that parts from the recording fails the frame's check; playing on
// from a seek record before it puts it right.
TEST_F(ReplayPlaybackTest, AStateThatPartsFromTheRecordingFailsTheFrameCheck) {
    StartPlayback();
    PlayTo(startFrame + 1010);
    PlayerAnim.SetPlayerPos2D(1, 3, {123.0f, 456.0f, 0.0f});
    EXPECT_FALSE(StepAndCheck());
    Replay.m_iTargetFrame = startFrame + 1005;
    Control(CReplay::eControl_Seeking);
    PlayTo(startFrame + 1020);
    EXPECT_TRUE(StepAndCheck());
    EXPECT_EQ(StateCrc(), LiveAt(FrameNumber));
}

// Every way of moving back or forward lands on the state straight playback
// has at that frame, and playing on from there follows the live match.
TEST_F(ReplayPlaybackTest, EveryMoveLandsOnTheLiveStateAndPlaysOnFromIt) {
    struct SCase {
        const char* name;
        int32_t from; // frame offset where the move starts
        int32_t state; // control state
        int32_t frames; // frames under it
        int32_t target; // seeks: frame offset of the target
        int32_t expected; // frame offset where it rests
    };
    const SCase cases[] = {
        {"step back", 900, CReplay::eControl_StepBack, 1, 0, 899},
        {"step back across a seek record", 851, CReplay::eControl_StepBack, 1, 0, 850},
        {"rewind", 1020, CReplay::eControl_Rewinding, 10, 0, 970},
        {"fast-forward", 800, CReplay::eControl_FastForward, 20, 0, 900},
        {"seek back", 1300, CReplay::eControl_Seeking, 1, 833, 834},
        {"seek back before the chat line", 1100, CReplay::eControl_Seeking, 1, 990, 991},
        {"seek forward past the taken records", 120, CReplay::eControl_Seeking, 1, 1377, 1378},
        {"step forward", 1200, CReplay::eControl_StepForward, 1, 0, 1201},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlayback();
        PlayTo(startFrame + c.from);
        Replay.m_iTargetFrame = startFrame + c.target;
        for (int32_t i = 0; i < c.frames; ++i) Control(c.state);
        EXPECT_EQ(FrameNumber, startFrame + c.expected);
        EXPECT_EQ(StateCrc(), LiveAt(FrameNumber));
        // Paused after single steps and seeks: nothing moves.
        if (c.state != CReplay::eControl_Rewinding && c.state != CReplay::eControl_FastForward) {
            EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
            Step();
            EXPECT_EQ(FrameNumber, startFrame + c.expected);
        }
        PlayTo(startFrame + c.expected + 60);
        EXPECT_EQ(StateCrc(), LiveAt(FrameNumber));
        EXPECT_TRUE(StepAndCheck());
    }
}

TEST_F(ReplayPlaybackTest, MovesStopAtTheEndsOfTheReplay) {
    StartPlayback();
    // A rewind that reaches the start pauses at the start of the frame after it.
    PlayTo(startFrame + 12);
    Replay.m_iControlState = CReplay::eControl_Rewinding;
    StepFrames(5);
    EXPECT_EQ(FrameNumber, startFrame + 1);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
    EXPECT_EQ(StateCrc(), LiveAt(startFrame + 1));
    // A step back from there changes nothing.
    Control(CReplay::eControl_StepBack);
    EXPECT_EQ(FrameNumber, startFrame + 1);
    EXPECT_EQ(StateCrc(), LiveAt(startFrame + 1));
    // Fast-forward stops short of the end and rests, paused, on it.
    PlayTo(Replay.EndFrameNumber - 30);
    Replay.m_iControlState = CReplay::eControl_FastForward;
    StepFrames(20);
    EXPECT_EQ(FrameNumber, Replay.EndFrameNumber);
    EXPECT_TRUE(Game.IsPaused());
    EXPECT_EQ(StateCrc(), LiveAt(Replay.EndFrameNumber));
}

// Pausing keeps the frame; the check read while paused is the last played
// frame's.
TEST_F(ReplayPlaybackTest, PausingKeepsTheFrame) {
    StartPlayback();
    PlayTo(startFrame + 150);
    Replay.m_iControlState = CReplay::eControl_Paused;
    EXPECT_TRUE(StepAndCheck());
    EXPECT_TRUE(StepAndCheck());
    EXPECT_TRUE(Game.IsPaused());
    EXPECT_EQ(FrameNumber, startFrame + 150);
    EXPECT_EQ(StateCrc(), LiveAt(startFrame + 150));
}

// A move back clears what the state record does not carry: the ball's trail
// starts afresh, the goal nets, chat lines and foul cards are reset, the skid
// marks only while the ball is in play.
TEST_F(ReplayPlaybackTest, AMoveBackClearsTheEffectsTheRecordDoesNotCarry) {
    static int s_iChatResets, s_iFoulCardResets, s_iSkidMarkResets;
    s_iChatResets = s_iFoulCardResets = s_iSkidMarkResets = 0;
    ReplayServices.ResetChatText = [] { ++s_iChatResets; };
    ReplayServices.ResetFoulCardOverlay = [] { ++s_iFoulCardResets; };
    struct SCase {
        int32_t from;
        bool inPlay;
    };
    for (const SCase& c : {SCase{1100, true}, SCase{300, false}}) {
        SCOPED_TRACE(c.from);
        StartPlayback();
        // The match's set-up gives the marks' reset to the skid marks; here
        // it is counted.
        ReplayServices.ResetSkidMarks = [] { ++s_iSkidMarkResets; };
        PlayTo(startFrame + c.from);
        ASSERT_EQ(GamePlayState.State() == eGamePlay_InPlay, c.inPlay);
        ASSERT_GT(BallTrail.m_iCount, 2);
        const int32_t chats = s_iChatResets, skids = s_iSkidMarkResets;
        // A net moving when the replay moves back is put at rest.
        GoalNets.Net(0).m_iStepsLeft = 100;
        Control(CReplay::eControl_StepBack);
        EXPECT_EQ(BallTrail.m_iCount, 1); // the frame played after the move
        EXPECT_EQ(GoalNets.Net(0).m_iStepsLeft, 0);
        EXPECT_EQ(s_iChatResets, chats + 1);
        EXPECT_EQ(s_iFoulCardResets, s_iChatResets);
        EXPECT_EQ(s_iSkidMarkResets, skids + (c.inPlay ? 1 : 0));
    }
    ReplayServices.ResetChatText = nullptr;
    ReplayServices.ResetFoulCardOverlay = nullptr;
    ReplayServices.ResetSkidMarks = nullptr;
}

// The live rewind re-simulates from the recording: the timed instances are
// applied again, the immediate chat line is not.
TEST_F(ReplayPlaybackTest, ALiveRewindDoesNotApplyImmediateInstancesAgain) {
    // A fresh live match, rewound to a record before its chat line.
    StartMatch(4);
    g_iChatLines = 0;
    for (int32_t f = FrameNumber; FrameNumber < f + 120;) {
        if (FrameNumber == f + 100) CChatTextMessage::ChatText(1, 2, u"again");
        Step(FrameNumber == f ? c_uEnterKey : 0);
    }
    ASSERT_EQ(g_iChatLines, 1);
    const uint32_t crc = StateCrc();
    const int32_t rollbacks = Game.NumRollbacks();
    Game.RollBackAndResimulate(FrameNumber - 40);
    EXPECT_EQ(Game.NumRollbacks(), rollbacks + 1);
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_EQ(g_iChatLines, 1);
}

// A whole short local match: the phases its keys changed (full time to
// post-game by a key and no message) come back at their frames.
using ReplayOfALocalMatchTest = MatchFixture;

TEST_F(ReplayOfALocalMatchTest, AWholeMatchPlaysBackToItsEnd) {
    GameRules.GDM = 0.5f;
    StartMatch(2);
    const int32_t start = FrameNumber;
    std::vector<uint32_t> live;
    std::vector<int32_t> phases;
    int32_t phaseStart = FrameNumber, phase = GameState.State;
    while (GameState.State != eGameState_PostGame || FrameNumber < phaseStart + 10) {
        ASSERT_LT(FrameNumber, start + 20000);
        if (GameState.State != phase) phase = GameState.State, phaseStart = FrameNumber;
        const bool waits = phase == eGameState_PreGame || phase == eGameState_HalfTime || phase == eGameState_FullTime;
        Step(waits && FrameNumber == phaseStart + 20 ? c_uEnterKey : 0);
        live.push_back(StateCrc());
        phases.push_back(GameState.State);
    }
    Replay.EndFrameNumber = FrameNumber;
    ASSERT_GT(Replay.ExitSecondHalfFrameNumber, 0);
    ASSERT_GT(Replay.ExitPenaltiesHalfFrameNumber, Replay.ExitSecondHalfFrameNumber);

    GameMode = eGameMode_ReplayPlayback;
    ASSERT_TRUE(SnapShotHistory.AllocateSeekRecords(Replay.StartFrameNumber, Replay.EndFrameNumber));
    Game.PrepareGame();
    Game.StartGame();
    int32_t diverged = -1;
    while (FrameNumber < Replay.EndFrameNumber) {
        const size_t i = (size_t)(FrameNumber - start);
        Step();
        if (diverged < 0 && (StateCrc() != live[i] || GameState.State != phases[i])) diverged = FrameNumber - 1;
    }
    EXPECT_EQ(diverged, -1);
    EXPECT_EQ(GameState.State, eGameState_PostGame);
    SnapShotHistory.FreeSeekRecords();
}

// A replay's start state is a record from outside: one the checks refuse
// is not restored, the match stays as it is, paused, and nothing of the
// recording is played on it.
TEST_F(ReplayOfALocalMatchTest, ARefusedStartStateRestoresNothing) {
    StartMatch(2);
    PlayToFirstHalfInPlay();
    StepFrames(100);
    static SSnapShot recorded;
    recorded = Replay.StartState();
    ASSERT_GT(Replay.NumRecordedInsts(), 0);
    const struct {
        const char* szWhat;
        std::function<void(SSnapShot&)> fnSpoil;
    } cases[] = {
        {"slot kind 77", [](SSnapShot& r) { r.m_aiIncarnation[6] = 77; }},
        {"blend counter 1e6", [](SSnapShot& r) { r.m_aPlayerAnims[3].m_iAnimBlendCounter = 1000000; }},
        {"NaN animation frame",
         [](SSnapShot& r) { r.m_aPlayerAnims[8].m_fAnimFrame = std::numeric_limits<float>::quiet_NaN(); }},
        {"build of no width", [](SSnapShot& r) { r.m_aPlayerAnims[1].m_vScale.x = 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        c.fnSpoil(Replay.StartState());
        const uint32_t live = StateCrc();
        const int32_t frame = FrameNumber;
        EXPECT_FALSE(Replay.StartPlayback());
        EXPECT_EQ(StateCrc(), live);
        EXPECT_EQ(FrameNumber, frame);
        EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Paused);
        EXPECT_EQ(Replay.m_iPlaybackIndex, Replay.NumRecordedInsts());
        Replay.StartState() = recorded;
    }
    EXPECT_TRUE(Replay.StartPlayback());
    EXPECT_EQ(FrameNumber, Replay.StartFrameNumber);
    EXPECT_EQ(StateCrc(), GetSnapShotDigest(recorded));
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Playing);
}

} // namespace
