/*
 * Checks the bar a player serves after a foul: its length, the frames that count toward it, who is
 * exempt, and how it is saved and restored. CFoul holds two numbers per player, the frames since
 * the last foul and the fouls made, and derives bar, colour and remaining time from them.
 * RegisterFoul starts a bar and Update moves it on by one frame, but only while the ball is in
 * play. Asserts and snapshot differences go into the fixture's vectors through sinks.
 */
#include "Game/Fouls/Foul.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

class FoulTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Update counts frames only in this state, so without it the bars in most tests would
        // never run out.
        GamePlayState.SetState(eGamePlay_InPlay);
        SetGameAssertSink([](const char* text, void* self) { static_cast<FoulTest*>(self)->asserts.push_back(text); },
                          this);
        SetSnapShotCompareSink([](const char* line, void* self) { static_cast<FoulTest*>(self)->lines.push_back(line); },
                               this);
    }
    // Both sinks hold a pointer to this fixture and must be gone before it is destroyed.
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        SetSnapShotCompareSink(nullptr, nullptr);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) foul.Update();
    }

    CFoul foul;
    std::vector<std::string> asserts;
    std::vector<std::string> lines;
};

TEST_F(FoulTest, FreshPlayerIsNotPenalised) {
    // A player who has not fouled starts at 999999 frames, far beyond the longest bar, so no
    // separate flag is needed to tell that he is free.
    EXPECT_EQ(foul.NumFramesSinceLastFouled(0, 2), 999999);
    EXPECT_EQ(foul.NumFoulsMade(0, 2), 0);
    EXPECT_FALSE(foul.IsPlayerPenalised(0, 2));
    // The length depends on the fouls made so far and is 250 even for a player who has none and
    // serves no bar.
    EXPECT_EQ(foul.PenaltyLength(0, 2), 250);
    EXPECT_EQ(foul.StatusColour(0, 2), 0u);
}

TEST_F(FoulTest, FoulBarsThePlayerFor250InPlayFramesAndAFoulMeanwhileIsNotCounted) {
    foul.RegisterFoul(1, 3);
    EXPECT_EQ(foul.NumFoulsMade(1, 3), 1);
    EXPECT_EQ(foul.StatusColour(1, 3), 0xC0FFFF00u);
    EXPECT_TRUE(foul.IsPlayerPenalised(1, 3));
    // The remainder leaves out the current frame: 250 - 1 - 0 = 249 directly after the foul, and
    // 250 - 1 - 100 = 149 after 100 frames.
    EXPECT_EQ(foul.RemainingPenaltyFrames(1, 3), 249);

    Run(100);
    foul.RegisterFoul(1, 3); // still barred: ignored
    EXPECT_EQ(foul.NumFoulsMade(1, 3), 1);
    // The ignored foul does not restart the bar either, so the count stays at 100.
    EXPECT_EQ(foul.NumFramesSinceLastFouled(1, 3), 100);
    EXPECT_EQ(foul.PublishedPenaltyFrames(1, 3), 149);

    Run(149);
    EXPECT_EQ(foul.NumFramesSinceLastFouled(1, 3), 249);
    EXPECT_TRUE(foul.IsPlayerPenalised(1, 3));
    // In the last barred frame the remainder is already 0. IsPlayerPenalised, not a remainder of
    // 0, tells whether the player is free; one more frame brings the count to 250 and ends the
    // bar.
    EXPECT_EQ(foul.PublishedPenaltyFrames(1, 3), 0);
    Run(1);
    EXPECT_FALSE(foul.IsPlayerPenalised(1, 3));

    EXPECT_FALSE(foul.IsPlayerPenalised(1, 2)) << "the others are untouched";
    EXPECT_FALSE(foul.IsPlayerPenalised(0, 3));
}

TEST_F(FoulTest, ThirdFoulMakesTheBar500FramesAndTheColourRed) {
    for (int n = 1; n <= 3; ++n) {
        foul.RegisterFoul(0, 4);
        EXPECT_EQ(foul.NumFoulsMade(0, 4), n);
        if (n < 3) {
            EXPECT_EQ(foul.StatusColour(0, 4), 0xC0FFFF00u);
            EXPECT_EQ(foul.PenaltyLength(0, 4), 250);
            // The bar has to run out first, as a foul by a barred player is ignored and n would
            // fall behind.
            Run(250);
        }
    }
    // From the third foul the colour turns from yellow to red and the bar doubles: the player is
    // still barred after 499 frames and free after 500.
    EXPECT_EQ(foul.StatusColour(0, 4), 0xC0FF0000u);
    EXPECT_EQ(foul.PenaltyLength(0, 4), 500);
    Run(499);
    EXPECT_TRUE(foul.IsPlayerPenalised(0, 4));
    Run(1);
    EXPECT_FALSE(foul.IsPlayerPenalised(0, 4));
}

TEST_F(FoulTest, OnlyInPlayFramesCount) {
    foul.RegisterFoul(0, 1);
    // Five states of 300 frames each make 1500 steps, six times the length of the bar, and none of
    // them may count.
    const int32_t restarts[] = {eGamePlay_NotInPlay, eGamePlay_KickOff, eGamePlay_TakingThrowIn, eGamePlay_Corner,
                                eGamePlay_Goal};
    for (int32_t state : restarts) {
        GamePlayState.SetState(state);
        Run(300);
    }
    EXPECT_EQ(foul.NumFramesSinceLastFouled(0, 1), 0);
    EXPECT_TRUE(foul.IsPlayerPenalised(0, 1));
    GamePlayState.SetState(eGamePlay_InPlay);
    Run(10);
    EXPECT_EQ(foul.NumFramesSinceLastFouled(0, 1), 10);
}

// Player 0 of each team is the keeper. RegisterFoul passes over him without an assert, since his
// index is valid.
TEST_F(FoulTest, KeepersFoulsAreNeverCounted) {
    for (int team = 0; team < 2; ++team) {
        foul.RegisterFoul(team, 0);
        EXPECT_EQ(foul.NumFoulsMade(team, 0), 0);
        EXPECT_FALSE(foul.IsPlayerPenalised(team, 0));
        EXPECT_EQ(foul.NumFramesSinceLastFouled(team, 0), 999999);
    }
    Run(5);
    // An outfield player would stand at 1000004 after five frames, because Update raises the count
    // of players who never fouled as well.
    EXPECT_EQ(foul.NumFramesSinceLastFouled(0, 0), 999999) << "keepers are not stepped";
}

// The match statistics count every foul the bar counts, none that it
// ignores, and keep them over the reset of a new half.
TEST_F(FoulTest, TheMatchStatisticsCountTheCountedFoulsForTheWholeMatch) {
    // The statistics are a global, so they are emptied before the counting starts and again at the
    // end.
    PlayerStats.Reset(true);
    foul.RegisterFoul(1, 3);
    foul.RegisterFoul(1, 3); // barred: not a counted foul
    foul.RegisterFoul(1, 0); // a keeper's
    foul.RegisterFoul(0, 2);
    Run(250);
    foul.RegisterFoul(1, 3);
    // Three fouls were registered for this player; the second fell within the bar of the first,
    // which leaves 2.
    EXPECT_EQ(PlayerStats.Player(1, 3).FoulsCommitted, 2);
    EXPECT_EQ(PlayerStats.Player(0, 2).FoulsCommitted, 1);
    EXPECT_EQ(PlayerStats.Player(1, 0).FoulsCommitted, 0);
    // Reset lifts the running bar as well as the count. That is why the next foul by this player
    // counts, although he was barred a moment ago.
    foul.Reset();
    // With false the statistics keep their fouls over the new half: the bar's own count starts
    // again at 1 while the match total goes on to 3.
    PlayerStats.Reset(false);
    foul.RegisterFoul(1, 3);
    EXPECT_EQ(foul.NumFoulsMade(1, 3), 1);
    EXPECT_EQ(PlayerStats.Player(1, 3).FoulsCommitted, 3);
    PlayerStats.Reset(true);
}

TEST_F(FoulTest, BadTeamOrPlayerIsReportedAndChangesNothing) {
    struct SCase {
        int32_t iTeam, iPlayer;
        const char* szMessage;
    };
    // Just past the end and below zero, for the team and then for the player. The index that is
    // not under test stays valid, so the message names the right one.
    const SCase cases[] = {
        {2, 1, "[CFoul::RegisterFoul] iTeam = 2 out of range!"},
        {-1, 1, "[CFoul::RegisterFoul] iTeam = -1 out of range!"},
        {0, 5, "[CFoul::RegisterFoul] iPlayer = 5 out of range!"},
        {1, -3, "[CFoul::RegisterFoul] iPlayer = -3 out of range!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szMessage);
        asserts.clear();
        foul.RegisterFoul(c.iTeam, c.iPlayer);
        ASSERT_EQ(asserts.size(), 1u);
        // The assert text carries more than this message, so it is searched for and not compared
        // whole.
        EXPECT_NE(asserts[0].find(std::string(" DebugInfo: ") + c.szMessage), std::string::npos);
        // Asking about an index out of range is allowed and answers false.
        EXPECT_FALSE(foul.IsPlayerPenalised(c.iTeam, c.iPlayer));
    }
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) EXPECT_EQ(foul.NumFoulsMade(t, p), 0);
}

TEST_F(FoulTest, SnapshotWritesTwentyIntsFramesFirstAndComparesPerMember) {
    foul.RegisterFoul(0, 2);
    // Seven frames put player 2 at 7 and the outfield players without a foul at 999999 + 7 =
    // 1000006. The keepers stay at 999999.
    Run(7);
    foul.RegisterFoul(1, 4);
    auto store = std::make_unique<CRobustSnapshot>();
    foul.Write(*store);
    // Two teams of five players with two numbers each. The frames of a player are at (team x 5 +
    // player) x 2, so player 4 of team 1 has 18, and his fouls follow at 19.
    EXPECT_EQ(store->NumInts(), 20);
    EXPECT_EQ(store->NumFloats(), 0);
    EXPECT_EQ(store->NumBools(), 0);

    // Slot order: team 0 players 0..4, then team 1; frames before fouls.
    store->ResetReadPosition();
    std::vector<int32_t> ints(20);
    for (int32_t& v : ints) store->ReadInt(v);
    EXPECT_EQ(ints[0], 999999);
    EXPECT_EQ(ints[4], 7);  // team 0, player 2, frames
    EXPECT_EQ(ints[5], 1);  // team 0, player 2, fouls
    EXPECT_EQ(ints[18], 0); // team 1, player 4, frames
    EXPECT_EQ(ints[19], 1);

    // Read into a second object, so that its state can come only from the store.
    CFoul restored;
    store->ResetReadPosition();
    restored.Read(*store);
    EXPECT_EQ(restored.NumFramesSinceLastFouled(0, 2), 7);
    EXPECT_TRUE(restored.IsPlayerPenalised(1, 4));
    store->ResetReadPosition();
    EXPECT_TRUE(restored.Compare(*store, ""));
    EXPECT_TRUE(lines.empty());

    // Players not fouling keep counting up from 999999.
    restored.RegisterFoul(0, 3);
    store->ResetReadPosition();
    EXPECT_FALSE(restored.Compare(*store, ""));
    // The live value is printed before the stored one, and a member that agrees prints nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[0][3]m_iNumFramesSinceLastFouled [0 != 1000006]",
                         "[0][3]m_iNumFoulsMade [1 != 0]",
                     }));

    lines.clear();
    restored.Reset();
    store->ResetReadPosition();
    EXPECT_FALSE(restored.Compare(*store, "Foul "));
    // All eight outfield players differ in frames, and the two who fouled differ in their count
    // too: 8 + 2 = 10. The keepers agree with the store and add no line.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Foul [0][1]m_iNumFramesSinceLastFouled [999999 != 1000006]");
    EXPECT_EQ(lines[2], "Foul [0][2]m_iNumFoulsMade [0 != 1]");
    EXPECT_EQ(store->NumInts(), 20);
}

// Found by fuzzing the state record: a restored frame count of INT32_MIN made
// the published remainder overflow. Restored counts are clamped, not trusted.
TEST_F(FoulTest, ARestoredExtremeFrameCountPublishesAClampedRemainder) {
    auto store = std::make_unique<CRobustSnapshot>();
    // Integer 2 is the frame count of player 1 in team 0. For the smallest value the remainder
    // would be 249 + 2147483648, more than an int32_t can hold, so it is held at the largest one.
    for (int i = 0; i < 20; ++i) store->WriteInt(i == 2 ? std::numeric_limits<int32_t>::min() : 0);
    store->ResetReadPosition();
    foul.Read(*store);
    // The remainder is published in both states. At kick-off the count stays as it is; in play it
    // rises by one, and the remainder is still beyond the limit.
    for (int32_t state : {eGamePlay_KickOff, eGamePlay_InPlay}) {
        GamePlayState.SetState(state);
        foul.Update();
        EXPECT_EQ(foul.PublishedPenaltyFrames(0, 1), std::numeric_limits<int32_t>::max()) << state;
        EXPECT_EQ(foul.RemainingPenaltyFrames(0, 1), std::numeric_limits<int32_t>::max()) << state;
    }
}

} // namespace
