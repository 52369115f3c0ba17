/*
 * Checks the game play log: the bytes it sends, which events it keeps, the goal tally, the play
 * time and how it follows a rewind. Fake services put what the log sends and counts into
 * file-level variables, which the tests then decode. The first fixture drives the log directly,
 * setting the frame number and a manual clock by hand; the second plays a real match with the log
 * hooked in. The log, the services and the game state are globals, so each fixture sets them up
 * before a test and puts the services back after it.
 */
#include "Network/GamePlayLog/GamePlayLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/Message/Replay.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "Team/TeamServices.h"

namespace {

// Holds the latest send only; iCount tells a send that never came from one with an empty body, and
// shows a repeated one.
struct SSent {
    uint32_t uPlayTime = 0;
    std::vector<uint8_t> Body;
    int iCount = 0;
};
// These live at file scope because the service lambdas below capture nothing and can reach no
// test's locals.
SSent s_Sent;
int s_iGoals = 0, s_iOwnGoals = 0;
bool s_bSpectating = false, s_bHost = false;
SLocalUser s_User;

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened to unsigned before its shift, so a high byte of 0xFF cannot run into a
    // sign bit. Bytes 0D 0C 0B 0A give 0x0A0B0C0D. The caller must make sure that at + 3 is inside
    // the vector.
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// The services the log reads, captured; offline otherwise.
void FillServices() {
    // The captures outlive a test, so they are zeroed here; otherwise iCount and the tallies would
    // carry over into the next one.
    s_Sent = SSent();
    s_iGoals = s_iOwnGoals = 0;
    s_bSpectating = s_bHost = false;
    s_User = SLocalUser();
    s_User.iUserId = 77;
    GamePlayLogNeighbours.SendGamePlayLog = [](uint32_t time, const uint8_t* body, uint32_t length) {
        s_Sent.uPlayTime = time;
        // Copies the bytes, so the tests can read the body after the log has moved on.
        s_Sent.Body.assign(body, body + length);
        ++s_Sent.iCount;
    };
    GamePlayLogNeighbours.AddGoal = [](int32_t n) { s_iGoals += n; };
    GamePlayLogNeighbours.AddOwnGoal = [](int32_t n) { s_iOwnGoals += n; };
    GamePlayLogNeighbours.SessionId = [] { return 0x01020304; };
    // The away team's -1 turns up in the body as 0xFFFFFFFF.
    GamePlayLogNeighbours.TeamId = [](bool away) { return away ? -1 : 0x0A0B0C0D; };
    // The flags are read at call time, so a test can flip them after the services are installed.
    ParticipantServices.IsSpectating = [] { return s_bSpectating; };
    ParticipantServices.IsHost = [] { return s_bHost; };
    ParticipantServices.LocalUser = []() -> const SLocalUser* { return &s_User; };
}

void ClearServices() {
    // The log's own services go back to their defaults as a whole, while only the three
    // participant services that FillServices set are nulled; the others stay as they were.
    GamePlayLogNeighbours = SGamePlayLogNeighbours();
    ParticipantServices.IsSpectating = nullptr;
    ParticipantServices.IsHost = nullptr;
    ParticipantServices.LocalUser = nullptr;
}

class GamePlayLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a member of the fixture, so TearDown must unhook it before the fixture is
        // destroyed.
        Platform::SetClock(&clock);
        FillServices();
        GameMode = eGameMode_LocalMatch;
        GameState.State = eGameState_FirstHalf;
        FrameNumber = 1000;
        MatchScore.Reset();
        PlayerAttribs.Reset();
        CPlayer::SetAllPlayersActive(false);
        MultiHumanControl.ResetAllPlayerControllers(true);
        // Id -1 means that no person holds the slot. Clearing all ten makes every slot a bot's
        // until Human gives it an id.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerAttribs.SetPlayerId(t, p, -1);
        // Drops a log that an earlier test may have left running, without sending it.
        GamePlayLog.Cancel();
    }
    void TearDown() override {
        GamePlayLog.Cancel();
        CPlayer::SetAllPlayersActive(false);
        ClearServices();
        Platform::SetClock(nullptr);
    }
    // A present human in the slot.
    static void Human(int32_t team, int32_t player, int32_t id) {
        // A person needs both the active flag and an id; a slot with only the flag counts as a
        // bot.
        PlayerSlot(team, player).IsActive = true;
        PlayerAttribs.SetPlayerId(team, player, id);
    }
    Platform::ManualClock clock;
};

TEST_F(GamePlayLogTest, TheBodyIsEighteenBytesAndNineAnEventLittleEndian) {
    // With no active slot the log gains no events, so the body is just the 18-byte header.
    GamePlayLog.Start();
    GamePlayLog.Stop();
    ASSERT_EQ(s_Sent.iCount, 1);
    EXPECT_EQ(s_Sent.Body.size(), 18u);
    EXPECT_EQ(U32(s_Sent.Body, 0), 0x01020304u);
    EXPECT_EQ(U32(s_Sent.Body, 4), 0x0A0B0C0Du);
    EXPECT_EQ(U32(s_Sent.Body, 8), 0xFFFFFFFFu); // no away team
    // Bytes 12 and 13 hold the event count, low byte first.
    EXPECT_EQ(s_Sent.Body[12] | s_Sent.Body[13] << 8, 0);

    // A human present from the start to the end, one goal by a bot between.
    Human(1, 2, 0x11223344);
    PlayerSlot(0, 3).IsActive = true;
    // 258 is 0x102, so byte 16 is expected to hold 2.
    MatchScore.m_Teams[0].m_iGoals = 258; // the low byte travels
    GamePlayLog.Start();
    FrameNumber = 1500;
    GamePlayLog.AddEvent(eGamePlayLog_Goal, 0, 3, 0);
    FrameNumber = 2000;
    GamePlayLog.Stop();
    const std::vector<uint8_t>& b = s_Sent.Body;
    ASSERT_EQ(b.size(), 18u + 3 * 9u);
    EXPECT_EQ(b[12] | b[13] << 8, 3);
    EXPECT_EQ(b[16], 2);
    EXPECT_EQ(b[17], 0);
    // Mirrors one nine-byte event: a type byte, then four bytes each of frame and user id. The
    // object id 0x12 is 18, so the presence is expected at 1018 and the departure at 2018, while
    // the goal keeps its plain frame 1500.
    struct SEvent {
        uint8_t type;
        uint32_t frame, user;
    };
    // Presence and departure at the frame plus the slot's object id.
    const SEvent expected[] = {{3, 1000 + 0x12, 0x11223344u}, {0, 1500, 0xFFFFFFFFu}, {5, 2000 + 0x12, 0x11223344u}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Event i starts at 18 + 9 * i: event 1 has its type at 27, its frame at 28 and its user
        // at 32.
        EXPECT_EQ(b[18 + 9 * i], expected[i].type);
        EXPECT_EQ(U32(b, 19 + 9 * i), expected[i].frame);
        EXPECT_EQ(U32(b, 23 + 9 * i), expected[i].user);
    }
}

// A bot's goal is logged with user id -1; a bot's arrival or departure is not.
TEST_F(GamePlayLogTest, BotsAreLoggedOnlyForTheirGoals) {
    PlayerSlot(0, 1).IsActive = true;
    GamePlayLog.Start();
    EXPECT_EQ(GamePlayLog.NumEvents(), 0);
    // Types 2 to 5 are the arrivals and departures; slot (0, 1) has no user id, so none of the
    // four is kept.
    for (int32_t type : {2, 3, 4, 5}) GamePlayLog.AddEvent(type, 0, 1, 0);
    EXPECT_EQ(GamePlayLog.NumEvents(), 0);
    GamePlayLog.AddEvent(eGamePlayLog_OwnGoal, 0, 1, 0);
    ASSERT_EQ(GamePlayLog.NumEvents(), 1);
    EXPECT_EQ(GamePlayLog.EventType(0), eGamePlayLog_OwnGoal);
    EXPECT_EQ(GamePlayLog.EventUserId(0), 0xFFFFFFFFu);
}

TEST_F(GamePlayLogTest, NothingIsWrittenPastTheRecordsEvents) {
    GamePlayLog.Start();
    // Tries five events too many, at frames 1000 to 1229. The first 225 stay, so the last one kept
    // is from frame 1224; later events are dropped and overwrite nothing.
    for (int32_t i = 0; i < CGamePlayLog::c_iMaxEvents + 5; ++i) {
        FrameNumber = 1000 + i;
        GamePlayLog.AddEvent(eGamePlayLog_Goal, 1, 4, 0);
    }
    EXPECT_EQ(GamePlayLog.NumEvents(), 225);
    EXPECT_EQ(GamePlayLog.EventFrame(224), 1224u);
    // The 2048-byte record ends five bytes after the last event.
    for (int32_t at = 18 + 225 * 9; at < CGamePlayLog::c_iBodySize; ++at) EXPECT_EQ(GamePlayLog.Body()[at], 0) << at;
    GamePlayLog.Stop();
    EXPECT_EQ(s_Sent.Body.size(), 18u + 225 * 9u);
}

TEST_F(GamePlayLogTest, TruncatingDropsTheEventsFromTheFrameOn) {
    GamePlayLog.Start();
    // Frame 20 comes twice to show that a cut removes every event of its frame, not just one.
    for (int32_t frame : {10, 20, 20, 30}) {
        FrameNumber = frame;
        GamePlayLog.AddEvent(eGamePlayLog_Goal, 0, 0, 0);
    }
    // Past the last event at 30, so nothing goes.
    GamePlayLog.TruncateAtFrame(31);
    EXPECT_EQ(GamePlayLog.NumEvents(), 4);
    // The cut includes its own frame: both events at 20 and the one at 30 go, and only frame 10 is
    // left.
    GamePlayLog.TruncateAtFrame(20);
    EXPECT_EQ(GamePlayLog.NumEvents(), 1);
    // The next event must land at index 1, right behind the survivor, as a re-simulated goal
    // would.
    FrameNumber = 25;
    GamePlayLog.AddEvent(eGamePlayLog_Goal, 0, 0, 0);
    EXPECT_EQ(GamePlayLog.EventFrame(1), 25u);
}

// The local user's goals add to the log-in tally, but not when re-simulated.
TEST_F(GamePlayLogTest, TheLocalGoalTallyIsNotCountedOnReSimulatedFrames) {
    // Only this slot carries the local user's id, 77; user 78's goal is logged but must not reach
    // the tally.
    Human(0, 2, s_User.iUserId);
    Human(1, 2, 78);
    GamePlayLog.Start();
    GamePlayLog.AddEvent(eGamePlayLog_Goal, 0, 2, 0);
    GamePlayLog.AddEvent(eGamePlayLog_OwnGoal, 0, 2, 0);
    GamePlayLog.AddEvent(eGamePlayLog_Goal, 1, 2, 0);
    // Replay is global, so the flag is lowered again straight after the one goal it covers. That
    // goal still becomes an event, but s_iGoals stays at 1.
    Replay.SetResimulating(true);
    GamePlayLog.AddEvent(eGamePlayLog_Goal, 0, 2, 0);
    Replay.SetResimulating(false);
    EXPECT_EQ(s_iGoals, 1);
    EXPECT_EQ(s_iOwnGoals, 1);
    EXPECT_EQ(GamePlayLog.NumEvents(), 2 + 4); // the two presences, four goals
}

TEST_F(GamePlayLogTest, TheFullTimeFlagOnlyForAMatchThatReachedItsEnd) {
    struct SCase {
        const char* name;
        int32_t phase;
        bool shootOutNeeded; // level, a human on each side
        bool fullTime;
    } const cases[] = {
        {"full time, decided", eGameState_FullTime, false, true},
        {"full time, a shoot-out to come", eGameState_FullTime, true, false},
        {"in the shoot-out", eGameState_Penalties, true, false},
        {"after the shoot-out", eGameState_PostGame, true, true},
        {"left in the second half", eGameState_SecondHalf, false, false},
    };
    // Routes the team code's question to MultiHumanControl, so the SetIsControlled calls below
    // decide which sides have a human. It is nulled again after the loop.
    TeamServices.IsHumanControlled = [](int32_t t, int32_t p) { return MultiHumanControl.IsControlled(t, p); };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MultiHumanControl.ResetAllPlayerControllers(true);
        MatchScore.Reset();
        if (c.shootOutNeeded) {
            // The reset score is level at 0-0 and now each side has a human. The other branch
            // makes it 0-1, which is decided.
            MultiHumanControl.SetIsControlled(0, 4, true);
            MultiHumanControl.SetIsControlled(1, 4, true);
        } else {
            MatchScore.m_Teams[1].m_iGoals = 1;
        }
        GameState.State = c.phase;
        // The host flag follows the expected full-time flag, so byte 15 holds either 3, both bits
        // set, or 0, neither.
        s_bHost = c.fullTime; // the host flag beside it
        GamePlayLog.Start();
        GamePlayLog.Stop();
        ASSERT_EQ(s_Sent.Body.size(), 18u);
        EXPECT_EQ(s_Sent.Body[15], (c.fullTime ? 3 : 0));
    }
    TeamServices.IsHumanControlled = nullptr;
}

TEST_F(GamePlayLogTest, ThePlayTimeLeavesOutThePausedStretches) {
    GamePlayLog.Start();
    // Only 1000000 and 500000 run unpaused. Their sum, 1500000, is sent as 1500, a thousandth of
    // the clock's units.
    clock.Advance(1000000);
    GamePlayLog.PauseClock();
    clock.Advance(5000000);
    GamePlayLog.PauseClock(); // already paused: nothing counted
    GamePlayLog.ResumeClock();
    clock.Advance(500000);
    GamePlayLog.PauseClock();
    clock.Advance(7000000);
    // Stopping while paused must not count the last 7000000.
    GamePlayLog.Stop();
    EXPECT_EQ(s_Sent.uPlayTime, 1500u);
}

// Spectating, boot camp and replays log nothing; a cancelled log sends nothing.
TEST_F(GamePlayLogTest, NothingIsLoggedOrSentWhereTheLogDoesNotRun) {
    // Gives Start somebody to log, so an empty result comes from the mode and not from an empty
    // pitch.
    Human(0, 1, 5);
    struct SCase {
        const char* name;
        int32_t mode;
        bool spectating;
    } const cases[] = {
        {"spectating", eGameMode_OnlineMatch, true},
        {"boot camp", eGameMode_BootCamp, false},
        {"replay", eGameMode_ReplayPlayback, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode = c.mode;
        s_bSpectating = c.spectating;
        GamePlayLog.Start();
        EXPECT_FALSE(GamePlayLog.IsActive());
        GamePlayLog.Stop();
        EXPECT_EQ(s_Sent.iCount, 0);
    }
    GameMode = eGameMode_OnlineMatch;
    s_bSpectating = false;
    GamePlayLog.Start();
    GameMode = eGameMode_ReplayPlayback;
    GamePlayLog.Cancel(); // obeyed in any mode
    // Back in a mode where the log runs, so that Stop sends nothing because of the Cancel and not
    // because of the mode.
    GameMode = eGameMode_OnlineMatch;
    GamePlayLog.Stop();
    EXPECT_EQ(s_Sent.iCount, 0);
}

// A whole match through the match's seams: the rewinds cut the log back and
// the re-simulation logs each goal again, once, at its frame.
class GamePlayLogMatchTest : public MatchFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then the fakes, then the hooks; TearDown undoes them in
        // reverse, so the match is never torn down with the log still attached.
        MatchFixture::SetUp();
        FillServices();
        InstallGamePlayLog();
    }
    void TearDown() override {
        // Also removes the AddEvent wrapper that the rewind test puts in.
        GamePlayLogServices = SGamePlayLogServices();
        GamePlayLog.Cancel();
        ClearServices();
        MatchFixture::TearDown();
    }
    // The goal events' frames and users.
    static std::vector<std::pair<uint32_t, uint32_t>> Goals() {
        // Keeps goals and own goals as comparable pairs, so a list taken before a rewind can be
        // checked against one taken after it.
        std::vector<std::pair<uint32_t, uint32_t>> goals;
        for (int32_t i = 0; i < GamePlayLog.NumEvents(); ++i)
            if (GamePlayLog.EventType(i) <= eGamePlayLog_OwnGoal)
                goals.push_back({GamePlayLog.EventFrame(i), GamePlayLog.EventUserId(i)});
        return goals;
    }
};

TEST_F(GamePlayLogMatchTest, ARewindAcrossAGoalLogsItOnceAndCountsTheLocalGoalOnce) {
    // Ten computer players: nobody is logged in while the match plays.
    ParticipantServices.LocalUser = nullptr;
    StartMatch(1); // a seed whose first half has goals
    PlayToFirstHalfInPlay();
    ASSERT_TRUE(GamePlayLog.IsActive());
    // Every scorer is the logged-in local user, as far as the log can tell
    // (a person's id and log-in would change the play).
    GamePlayLogServices.AddEvent = [](int32_t type, int32_t team, int32_t player, int32_t offset) {
        // The slot's real id is saved and put back around the call, and the log-in lasts only as
        // long, so the simulation itself sees ten bots throughout.
        const int32_t id = PlayerAttribs.PlayerId(team, player);
        PlayerAttribs.SetPlayerId(team, player, s_User.iUserId);
        ParticipantServices.LocalUser = []() -> const SLocalUser* { return &s_User; };
        GamePlayLog.AddEvent(type, team, player, offset);
        ParticipantServices.LocalUser = nullptr;
        PlayerAttribs.SetPlayerId(team, player, id);
    };
    const auto goals = [] { return MatchScore.m_Teams[0].m_iGoals + MatchScore.m_Teams[1].m_iGoals; };
    // Through half time if need be.
    for (int32_t i = 0; i < 40000 && goals() == 0; ++i) Step(GameState.State == eGameState_HalfTime ? 13 : 0);
    // The search above gives up after 40000 steps; without a goal the rest would prove nothing.
    ASSERT_GT(goals(), 0);
    // Plays on a little so that the rewind has frames behind it to simulate again.
    StepFrames(6);
    const auto before = Goals();
    ASSERT_EQ(before.size(), 1u);
    const int32_t tally = s_iGoals + s_iOwnGoals;
    EXPECT_EQ(tally, 1);
    const int32_t events = GamePlayLog.NumEvents();
    // Goes back to the frame before the goal, so the goal's own frame is simulated again: its
    // event must be cut and logged anew, while the tally must not rise.
    Game.RollBackAndResimulate((int32_t)before[0].first - 1);
    ASSERT_EQ(Game.NumFailedRollbacks(), 0);
    EXPECT_EQ(Goals(), before);
    // Comparing the full count also catches other events that were lost or doubled.
    EXPECT_EQ(GamePlayLog.NumEvents(), events);
    EXPECT_EQ(s_iGoals + s_iOwnGoals, tally);
}

} // namespace

namespace {

// The arrival and the departure of a person come as messages; a bot's do not
// reach the log.
TEST_F(GamePlayLogMatchTest, JoinedAndPartedMessagesLogPeopleOnly) {
    StartMatch(1);
    PlayToFirstHalfInPlay();
    // The match start may already have logged events, so the checks count from here.
    const int32_t events = GamePlayLog.NumEvents();
    // Only slot 3 becomes a person; slot 2 stays a bot and serves as the counter-check.
    PlayerAttribs.SetPlayerId(1, 3, 99);
    for (int32_t type : {CMessage::eType_PlayerJoined, CMessage::eType_PlayerParted})
        for (int32_t player : {3, 2}) { // person, bot
            CMessage::SInst inst{};
            inst.m_iObjectID = MakeObjectID(1, player);
            inst.m_eType = type;
            inst.Process();
        }
    // Four messages go in and two events come out. The outer loop runs over the types, so the
    // person's arrival comes first and the departure second.
    ASSERT_EQ(GamePlayLog.NumEvents(), events + 2);
    EXPECT_EQ(GamePlayLog.EventType(events), eGamePlayLog_Team1PlayerPresent);
    EXPECT_EQ(GamePlayLog.EventType(events + 1), eGamePlayLog_Team1PlayerLeaves);
    EXPECT_EQ(GamePlayLog.EventUserId(events + 1), 99u);
    // An event from a message carries the plain frame, without the object id that Start and Stop
    // add.
    EXPECT_EQ(GamePlayLog.EventFrame(events + 1), (uint32_t)FrameNumber);
}

} // namespace
