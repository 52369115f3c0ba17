/*
 * Puts ids into the player slots, runs the tracker frame by frame and checks the presence counts,
 * percentages and match record that come out. The tracker, game state, score, human control and
 * service hooks are global, so the fixture sets them to a known start before a test and takes its
 * hooks off again afterwards. A test fills slots, sets the game state, runs frames and then reads
 * the entries back, mostly as one string. Later tests carry the same counts further, into a saved
 * state record, a built match record and its bytes, and the registration sent for the local
 * player.
 */
#include "Game/Game/Participants/GameTracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAttribs.h"

namespace {

class GameTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink gets the fixture as its context pointer and must be taken off in TearDown,
        // because GoogleTest destroys the fixture after each test.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<GameTrackingTest*>(self)->asserts.push_back(text); }, this);
        // Frames count in a running half but not before the game, so each test starts in the first
        // half unless it sets another state.
        GameState.State = eGameState_FirstHalf;
        MatchScore.Reset();
        GameTracking.Reset();
        EarningsRegistration.Clear();
        ClearSlots();
        LocalHumanControl.SetLocalPlayer(-1, -1);
        MultiHumanControl.ResetAllPlayerControllers(true);
    }
    void TearDown() override {
        // The hooks belong to single tests; emptying them here keeps one test's spectator or user
        // hook from acting in the next.
        ParticipantServices = {};
        EarningsServices = {};
        Replay.SetResimulating(false);
        SetGameAssertSink(nullptr, nullptr);
    }
    // An id of -1 marks an empty slot. All ten slots are emptied, so the ids a test sets are the
    // ones counted.
    static void ClearSlots() {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerAttribs.SetPlayerId(t, p, -1);
    }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) GameTracking.Update();
    }
    // Gives a team's entries as "id:frames:percentage " in entry order, with a blank after each
    // one. One string compare thus checks count, order and values together; an empty team gives an
    // empty string.
    static std::string Entries(int32_t team) {
        std::string s;
        for (int32_t e = 0; e < GameTracking.EntryCount(team); ++e) {
            const CGameTracking::SEntry& x = GameTracking.Entry(team, e);
            s += std::to_string(x.m_iPlayerId) + ":" + std::to_string(x.m_iFramesPresent) + ":" +
                 std::to_string(x.m_iPercentage) + " ";
        }
        return s;
    }
    std::vector<std::string> asserts;
};

// Segments of frames with the ids in the slots of team 0 (players 1 to 4).
TEST_F(GameTrackingTest, PresenceIsCountedPerPersonInOrderOfFirstAppearance) {
    struct SSegment {
        int32_t iFrames;
        int32_t aiIds[4];
    };
    struct SCase {
        const char* szName;
        std::vector<SSegment> segments;
        const char* szEntries;
    };
    // Percentages are present frames over the total: 9 joins after 100 of 400 frames and gets 300
    // / 400 = 75. In the rejoin case 7 leaves slot 1 and returns in slot 3, yet 100 + 200 = 300
    // frames add up in one entry, because entries go by id and not by slot.
    const SCase cases[] = {
        {"present from the first frame stays at 100", {{300, {7, -1, -1, -1}}}, "7:300:100 "},
        {"a late joiner has his share", {{100, {7, -1, -1, -1}}, {300, {7, 9, -1, -1}}}, "7:400:100 9:300:75 "},
        {"leaving and rejoining keeps the first entry",
         {{100, {7, -1, -1, -1}}, {100, {-1, -1, -1, -1}}, {200, {-1, -1, 7, -1}}},
         "7:300:75 "},
        {"order of first appearance, not of slots", {{10, {-1, -1, -1, 4}}, {10, {6, -1, -1, 4}}}, "4:20:100 6:10:50 "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameTracking.Reset();
        for (const SSegment& seg : c.segments) {
            // aiIds[0] belongs to player 1, hence p - 1. Player 0 stays empty from SetUp, and the
            // ids of the previous case are overwritten before the first frame runs.
            for (int32_t p = 1; p < 5; ++p) PlayerAttribs.SetPlayerId(0, p, seg.aiIds[p - 1]);
            Frames(seg.iFrames);
        }
        EXPECT_EQ(Entries(0), c.szEntries);
        EXPECT_EQ(GameTracking.EntryCount(1), 0);
    }
}

TEST_F(GameTrackingTest, AThirtyThirdPersonOfATeamIsNotTracked) {
    // 33 ids pass through one slot, a frame each: 100 to 131 take entries 0 to 31, and 132 finds
    // the list full.
    for (int32_t id = 100; id < 133; ++id) {
        PlayerAttribs.SetPlayerId(1, 2, id);
        Frames(1);
    }
    EXPECT_EQ(GameTracking.EntryCount(1), GameTracking_c_iMaxPlayersPerTeam);
    EXPECT_EQ(GameTracking.Entry(1, 31).m_iPlayerId, 131);
    // The other team still has room.
    PlayerAttribs.SetPlayerId(0, 1, 500);
    // Id 132 is still in team 1's slot during this frame, so the full team is offered it once more
    // and its count must still not move.
    Frames(1);
    EXPECT_EQ(GameTracking.EntryCount(0), 1);
    EXPECT_EQ(GameTracking.EntryCount(1), GameTracking_c_iMaxPlayersPerTeam);
}

// The percentage never divides by a zero total and never goes below 0.
TEST_F(GameTrackingTest, AwayTimeAndEmptyTotalsGiveSoundPercentages) {
    struct SCase {
        const char* szName;
        int32_t iFramesPresent;
        int32_t iAwayRemovals;
        const char* szEntries;
    };
    // One removal takes 2250 frames: 3000 - 2250 = 750, which is 25 percent of 3000. From 1000
    // frames it would go negative and stops at 0. Two removals take 4500 of 5000 and leave 500, or
    // 10 percent; the total itself is not reduced.
    const SCase cases[] = {
        {"away once from a long stay", 3000, 1, "7:750:25 "},
        {"away from a short stay stops at 0", 1000, 1, "7:0:0 "},
        {"away twice", 5000, 2, "7:500:10 "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameTracking.Reset();
        PlayerAttribs.SetPlayerId(0, 3, 7);
        Frames(c.iFramesPresent);
        for (int32_t i = 0; i < c.iAwayRemovals; ++i) GameTracking.RemoveAwayFrames(0, 7);
        EXPECT_EQ(Entries(0), c.szEntries);
    }
    // An entry taken before any frame was counted.
    GameTracking.Reset();
    // Counting directly, without Update, gives the entry one frame while the total stays 0. The
    // percentage must then come out as 0 instead of dividing by that total.
    GameTracking.IncGameFramesForPlayerID(1, 12);
    GameTracking.DeterminePercentageOfGameFramesPresentForPlayer(1, 0);
    EXPECT_EQ(Entries(1), "12:1:0 ");
    EXPECT_TRUE(asserts.empty());
    // Entry 32 is one past the last index and team 2 does not exist. Each call has to end in an
    // assert; the check before them shows that nothing earlier raised one.
    GameTracking.DeterminePercentageOfGameFramesPresentForPlayer(1, 32);
    GameTracking.IncGameFramesForPlayerID(2, 12);
    EXPECT_EQ(asserts.size(), 2u);
}

TEST_F(GameTrackingTest, FramesAreCountedOnceAndOnlyInTheMatch) {
    PlayerAttribs.SetPlayerId(0, 1, 7);
    GameState.State = eGameState_PreGame;
    Frames(10);
    EXPECT_EQ(GameTracking.TotalGameFrames(), 0);
    GameState.State = eGameState_SecondHalf;
    Frames(10);
    // The tracking data travels in the state record: a rollback puts it back
    // and the re-simulated frames count again, once.
    uint8_t record[CGameTracking::c_iRecordSize];
    // Taken at 10 counted frames. The ten frames run before the game have left no trace in the
    // total.
    GameTracking.WriteRecord(record);
    Frames(4);
    EXPECT_EQ(GameTracking.TotalGameFrames(), 14);
    GameTracking.ReadRecord(record);
    Replay.SetResimulating(true);
    Frames(4);
    Replay.SetResimulating(false);
    // Reading the same record a second time drops what the re-simulated frames added, so total and
    // entry are both back at 10, and 10 / 10 gives 100 percent.
    GameTracking.ReadRecord(record);
    EXPECT_EQ(GameTracking.TotalGameFrames(), 10);
    EXPECT_EQ(Entries(0), "7:10:100 ");
}

TEST_F(GameTrackingTest, TheMatchRecordNamesTheWinningSideFirst) {
    struct SCase {
        int32_t aiGoals[2];
        int32_t iWinning;
        uint32_t uResult;
    };
    // With level scores team 0 is named as the winning side, and the result value tells the two
    // kinds of draw apart.
    const SCase cases[] = {
        {{0, 0}, 0, CMatchScore::eResult_GoallessDraw},
        {{2, 2}, 0, CMatchScore::eResult_ScoreDraw},
        {{3, 1}, 0, CMatchScore::eResult_Win},
        {{1, 3}, 1, CMatchScore::eResult_Win},
    };
    // Team 1 is five people, 22 joining at frame 81; team 0 has 30 and a bot.
    for (int32_t p = 0; p < 5; ++p) {
        // Leaving player 2 empty at first lets 20, 21, 23 and 24 take the first four entries, so
        // that 22 becomes the fifth.
        PlayerAttribs.SetPlayerId(1, p, p == 2 ? -1 : 20 + p);
        MultiHumanControl.SetIsControlled(1, p, true);
    }
    PlayerAttribs.SetPlayerId(0, 4, 30);
    MultiHumanControl.SetIsControlled(0, 4, true);
    PlayerAttribs.SetPlayerId(0, 1, 31); // an id in a slot nobody controls
    Frames(80);
    PlayerAttribs.SetPlayerId(1, 2, 22);
    Frames(20);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.aiGoals[0] * 10 + c.aiGoals[1]);
        MatchScore.m_Teams[0].m_iGoals = c.aiGoals[0];
        MatchScore.m_Teams[1].m_iGoals = c.aiGoals[1];
        // Starting at -1 makes an output that was never written fail the checks below.
        int32_t w = -1, l = -1;
        CGameTracking::GetWinningAndLosingTeams(w, l);
        EXPECT_EQ(w, c.iWinning);
        EXPECT_EQ(l, 1 - c.iWinning);
        STrackingRecord r;
        GameTracking.BuildMatchRecord(w, l, r);
        EXPECT_EQ(uint32_t(r.m_uResult), c.uResult);
        EXPECT_EQ(int32_t(r.m_iWinningGoals), c.aiGoals[w]);
        EXPECT_EQ(int32_t(r.m_iLosingGoals), c.aiGoals[l]);
        // The index stays at -1 even when a side has won; the sides are told apart by the winning
        // and losing fields.
        EXPECT_EQ(int32_t(r.m_iWinningTeamIndex), -1);
        // 20, 21, 23, 24, 30 and 31 played the whole match.
        EXPECT_EQ(uint16_t(r.m_uNumQualifyingPlayers), 6);
        // Four places a team, in entry order: 22 (entry five) finds none.
        const int32_t team1[4] = {20, 21, 23, 24};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(int32_t(w == 1 ? r.m_aiWinningPlayerIds[i] : r.m_aiLosingPlayerIds[i]), team1[i]) << i;
            EXPECT_EQ(uint8_t(w == 1 ? r.m_auWinningPercentages[i] : r.m_auLosingPercentages[i]), 100) << i;
        }
        const int32_t team0 = w == 0 ? r.m_aiWinningPlayerIds[0] : r.m_aiLosingPlayerIds[0];
        // 31 sits in slot 1, ahead of 30 in slot 4, but takes no place in the record, so 30 comes
        // first.
        EXPECT_EQ(team0, 30);
        // 31 is nobody's person: his place stays empty.
        EXPECT_EQ(int32_t(w == 0 ? r.m_aiWinningPlayerIds[1] : r.m_aiLosingPlayerIds[1]), -1);
        EXPECT_EQ(uint8_t(w == 0 ? r.m_auWinningPercentages[1] : r.m_auLosingPercentages[1]), 0);
    }
}

TEST_F(GameTrackingTest, TheRecordIsWrittenFieldByFieldAtItsOffsets) {
    // The three arguments land at offsets 2, 6 and 10. Their four bytes all differ, which makes a
    // wrong byte order or a shifted field show up.
    STrackingRecord r(0x11223344u, 0x55667788u, 0x99AABBCCu);
    r.m_aiWinningPlayerIds[0] = 0x01020304;
    r.m_auLosingPercentages[3] = 77;
    r.m_uNumQualifyingPlayers = 0x0506;
    r.m_uIsRegisteredTeamMatch = 1;
    r.m_uResult = 4;
    r.m_iWinningGoals = 3;
    r.m_iLosingGoals = 2;
    uint8_t b[81];
    r.Write(b);
    // Pairs of offset and expected byte. Numbers are written low byte first: 0x11223344 puts 0x44
    // at 2 and 0x11 at 5. The pairs pick out first or last bytes of fields, and 0xFF stands where
    // a field was left at -1.
    const uint8_t expected[][2] = {{0, 0},     {1, 0},  {2, 0x44}, {5, 0x11},  {6, 0x88},  {10, 0xCC},
                                   {13, 0x99}, {14, 4}, {17, 1},   {18, 0xFF}, {30, 0xFF}, {46, 0},
                                   {53, 77},   {54, 6}, {55, 5},   {56, 1},    {57, 4},    {61, 0xFF},
                                   {64, 0xFF}, {65, 0}, {72, 0},   {73, 3},    {77, 2},    {80, 0}};
    // The cast prints the offset as a number; a uint8_t would be streamed as a character.
    for (const auto& e : expected) EXPECT_EQ(b[e[0]], e[1]) << "offset " << (int)e[0];
}

TEST_F(GameTrackingTest, SendingTheRecordCountsTheLocalGameAndRegistersIt) {
    // The hooks are lambdas without captures, so what they read or write has static storage. It
    // also outlives a run of the test, which is why the results are cleared before use.
    static SLocalUser user;
    user.iUserId = 30;
    user.uSessionId = 4242;
    static std::vector<bool> counted;
    static int32_t queued[2];
    counted.clear();
    queued[0] = queued[1] = -1;
    ParticipantServices.LocalUser = [] { return (const SLocalUser*)&user; };
    ParticipantServices.CountGamePlayed = [](bool won) { counted.push_back(won); };
    ParticipantServices.GameId = [] { return 99u; };
    EarningsServices.QueueRegistration = [](int32_t pct, int32_t result) {
        queued[0] = pct;
        queued[1] = result;
    };
    LocalHumanControl.SetLocalPlayer(0, 4);
    PlayerAttribs.SetPlayerId(0, 4, 30);
    MultiHumanControl.SetIsControlled(0, 4, true);
    Frames(90);
    // The local person leaves after 90 of 100 frames. His slot is empty when the record is sent,
    // and his share must still be found as 90.
    PlayerAttribs.SetPlayerId(0, 4, -1);
    Frames(10);
    MatchScore.m_Teams[0].m_iGoals = 2;
    MatchScore.m_Teams[1].m_iGoals = 1;
    EXPECT_EQ(GameTracking.GetPercentageOfTimeLocalPlayerInGame(), 90);
    ASSERT_TRUE(GameTracking.SendMatchRecord(0, 1));
    EXPECT_EQ(counted, std::vector<bool>{true});
    EXPECT_TRUE(EarningsRegistration.IsPending());
    EXPECT_EQ(uint32_t(EarningsRegistration.Record().m_uGameId), 99u);
    EXPECT_EQ(uint32_t(EarningsRegistration.Record().m_uSessionId), 4242u);
    EXPECT_EQ(EarningsRegistration.Percentage(), 90);
    EXPECT_EQ(queued[0], 90);
    EXPECT_EQ(queued[1], CMatchScore::eResult_Win);

    // A draw is counted as played, not won; a spectator sends nothing.
    MatchScore.m_Teams[1].m_iGoals = 2;
    counted.clear();
    ASSERT_TRUE(GameTracking.SendMatchRecord(0, 1));
    EXPECT_EQ(counted, std::vector<bool>{false});
    ParticipantServices.IsSpectating = [] { return true; };
    counted.clear();
    // The refusal has to come before the game is counted, as the empty list below shows.
    EXPECT_FALSE(GameTracking.SendMatchRecord(0, 1));
    EXPECT_TRUE(counted.empty());
}

TEST_F(GameTrackingTest, TheDebugDisplayListsEveryEntry) {
    PlayerAttribs.SetPlayerId(0, 1, 7);
    PlayerAttribs.SetPlayerId(1, 2, 8);
    Frames(4);
    std::vector<std::string> lines;
    // The callback cannot capture, so the vector travels through the context pointer. Positions
    // are cut to whole numbers to give exact strings.
    GameTracking.RenderDebug(
        [](float x, float y, const char* text, void* v) {
            static_cast<std::vector<std::string>*>(v)->push_back(std::to_string((int)x) + "," + std::to_string((int)y) +
                                                                 " " + text);
        },
        &lines);
    // Each team has its own column, at x 160 and x 560. An entry line reads id, frames and
    // percentage, so "7 4 100%" is id 7 with 4 of 4 frames.
    const std::vector<std::string> expected = {"160,200 TotalGameFrames = 4", "160,240 1", "160,260 7 4 100%",
                                               "560,240 1", "560,260 8 4 100%"};
    EXPECT_EQ(lines, expected);
}

} // namespace
