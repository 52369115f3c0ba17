/*
 * Follows single kicks through the shared blackboard: SetKickStarted records the kick and may look
 * for a receiver, and a touch, the ball's travel in Update or ClearKick ends it. The tests check
 * what each ending wipes and what it leaves, and the effects elsewhere, namely shot and save
 * counts, the pass call sound and the team's set play. The ball's position and PlayerAction are
 * shared globals that the blackboard reads, so they are set before the call that depends on them.
 * The last test stores the record, reads it back and spoils single integers.
 */
#include "Control/GameControl/Blackboard/Blackboard.h"

#include <stdexcept>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "GameControlFixture.h"
#include "Player/PlayerAction.h"
#include "PlayerRecords/PlayerStats.h"
#include "AI/SetPlays/SetPlayManager.h"

namespace {

class BlackboardTest : public GameControlFixture {
protected:
    // The board is a singleton, so it is reset here and the kick count starts from 0 in each test.
    // The sound hook only counts its calls, in a static member because the lambda captures
    // nothing.
    void SetUp() override {
        GameControlFixture::SetUp();
        board.Reset();
        s_iPassCalls = 0;
        GameControlNeighbours.PlayPassCallSound = [](int32_t, int32_t) { ++s_iPassCalls; };
        Ball.SetPos({0.0f, 0.0f, 11.0f});
        PlayerAction.m_iPlayerWithBall = -1;
    }
    void TearDown() override {
        GameControlNeighbours.PlayPassCallSound = nullptr;
        GameControlFixture::TearDown();
    }
    CBlackboard& board = CBlackboard::GetInstance();
    static int32_t s_iPassCalls;
};

int32_t BlackboardTest::s_iPassCalls = 0;

// Types 0 and 9 are treated as passes and get player 3, who stands 100 from the target. Types 3
// and 13 are shots: they get no receiver and add one to the kicker's shots taken. The target's
// height of 80 is dropped to 0 in both cases.
TEST_F(BlackboardTest, AReceiverIsFoundForPassesButNeverForShots) {
    const QvVec3 target = {1500.0f, 200.0f, 80.0f};
    Place(0, 3, 1500.0f, 300.0f);
    struct SCase {
        int32_t iKickType;
        int32_t iReceiver;
        bool bShot;
    };
    const SCase cases[] = {{0, 3, false}, {9, 3, false}, {3, -1, true}, {13, -1, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iKickType);
        // The count is read before each kick and only the increase is checked, because the shots
        // of earlier cases stay in the statistics.
        const int32_t shots = PlayerStats.GetShotsTaken(0, 1);
        board.SetKickStarted(0, 1, -1, target, c.iKickType, 30);
        EXPECT_EQ(board.GetReceiver(), c.iReceiver);
        EXPECT_EQ(board.IsPassInPlay(), c.iReceiver != -1);
        EXPECT_EQ(PlayerStats.GetShotsTaken(0, 1), shots + (c.bShot ? 1 : 0));
        EXPECT_TRUE(board.IsKickTargetValid());
        EXPECT_EQ(board.GetKickTarget(), (QvVec3{1500.0f, 200.0f, 0.0f}));
        EXPECT_TRUE(board.IsKicker(0, 1));
    }
    // Nobody within 15 yards of the target: no receiver, no pass in play.
    Place(0, 3, 1500.0f + 1371.6f, 200.0f);
    // Player 3 is now 1371.6 from the target, which is 15 yards and already too far to be chosen.
    board.SetKickStarted(0, 1, -1, target, 0, 30);
    EXPECT_EQ(board.GetReceiver(), -1);
    EXPECT_FALSE(board.IsPassInPlay());
    // A receiver given is kept.
    board.SetKickStarted(0, 1, 2, target, 0, 30);
    EXPECT_TRUE(board.IsIntendedReceiver(0, 2));
    EXPECT_FALSE(board.IsIntendedReceiver(1, 2));
}

TEST_F(BlackboardTest, TheKickersTouchKeepsTheKickAndAnyOtherEndsIt) {
    board.SetKickStarted(1, 2, 4, {-1000.0f, 0.0f, 0.0f}, 0, 20);
    board.NotifyBallTouched(1, 2);
    EXPECT_TRUE(board.IsKickTargetValid());
    EXPECT_TRUE(board.IsPassInPlay());
    // Team and number must both match the kicker's. Player 2 of team 0 therefore counts as another
    // player and ends the kick of player 2 of team 1.
    board.NotifyBallTouched(0, 2); // same number, other team
    EXPECT_FALSE(board.IsKickTargetValid());
    EXPECT_FALSE(board.IsPassInPlay());
    EXPECT_EQ(board.GetKickingPlayer(), -1);
    EXPECT_EQ(board.GetReceiver(), -1);
    EXPECT_EQ(board.GetKickType(), -1);
    // What stays after the kick.
    EXPECT_EQ(board.GetKickTarget(), (QvVec3{-1000.0f, 0.0f, 0.0f}));
    EXPECT_EQ(board.GetKickID(), 1);
}

// The other team's keeper touching a shot first (a block, a parry) saves it;
// the touch of anyone else, a pass touched, or the shooter's own keeper
// saves nothing, and a shot ended by a touch is saved by no later touch.
TEST_F(BlackboardTest, TheOtherKeepersFirstTouchOfAShotSavesIt) {
    struct SCase {
        const char* szWhat;
        int32_t iKickType, iFirstTeam, iFirstPlayer, iSavedBy;
    };
    const SCase cases[] = {
        {"a shot, their keeper", 3, 0, 0, 0},
        {"a header at goal, their keeper", 13, 0, 0, 0},
        {"a pass, their keeper", 0, 0, 0, -1},
        {"a shot, the shooter's keeper", 3, 1, 0, -1},
        {"a shot, a defender, then their keeper", 3, 0, 2, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayerStats.Reset(true);
        board.SetKickStarted(1, 4, -1, {-3000.0f, 0.0f, 0.0f}, c.iKickType, 40);
        board.NotifyBallTouched(c.iFirstTeam, c.iFirstPlayer);
        // Their keeper touches the ball again in every case. After his own save this must not
        // count a second one, and after a defender's touch the shot is already over, so he is
        // credited with nothing.
        board.NotifyBallTouched(0, 0);
        for (int32_t t = 0; t < 2; ++t)
            EXPECT_EQ(PlayerStats.GetShotsSaved(t, 0), t == c.iSavedBy ? 1 : 0) << t;
        EXPECT_EQ(PlayerStats.GetShotsSaved(1, 4), 0);
    }
    // A caught shot is counted without a touch, and only the other team's.
    PlayerStats.Reset(true);
    board.SetKickStarted(1, 4, -1, {-3000.0f, 0.0f, 0.0f}, 3, 40);
    // The shot came from team 1, so a save by team 1 is ignored. The one by team 0 is credited to
    // player 0, its keeper.
    board.CountShotSavedBy(1);
    board.CountShotSavedBy(0);
    EXPECT_EQ(PlayerStats.GetShotsSaved(1, 0), 0);
    EXPECT_EQ(PlayerStats.GetShotsSaved(0, 0), 1);
    EXPECT_TRUE(board.IsKickTargetValid()) << "counting ends no kick";
    PlayerStats.Reset(true);
}

TEST_F(BlackboardTest, AKickEndsOnlyWhenTheBallHasGonePastTheTargetsDistance) {
    // The ball is placed before the kick starts, because its position then is the point the
    // travelled distance is measured from. The target lies 1000 away from it.
    Ball.SetPos({100.0f, 100.0f, 11.0f});
    board.SetKickStarted(0, 2, -1, {1100.0f, 100.0f, 0.0f}, 3, 40);
    struct SCase {
        QvVec3 ball;
        bool bCurrent;
    };
    // The ball at x = 1101 has travelled 1001, more than 1000, and ends the kick. The high ball is
    // 999 away on the ground but about 1040 in space, so it would end the kick if heights counted.
    // The ending case stands last because the kick is not started again between cases.
    const SCase cases[] = {
        {{600.0f, 100.0f, 0.0f}, true},    // on its way
        {{1099.0f, 100.0f, 300.0f}, true}, // high, but not yet as far (heights do not count)
        {{100.0f, 1099.0f, 0.0f}, true},   // as far in another direction: not past
        {{1101.0f, 100.0f, 0.0f}, false},
    };
    for (const SCase& c : cases) {
        Ball.SetPos(c.ball);
        board.Update();
        EXPECT_EQ(board.IsKickTargetValid(), c.bCurrent) << c.ball.x << "," << c.ball.y;
    }
    // A ball that stopped short stays current, however many frames.
    Ball.SetPos({100.0f, 100.0f, 11.0f});
    board.SetKickStarted(0, 2, -1, {1100.0f, 100.0f, 0.0f}, 3, 40);
    Ball.SetPos({700.0f, 100.0f, 11.0f});
    for (int32_t i = 0; i < 500; ++i) board.Update();
    EXPECT_TRUE(board.IsKickTargetValid());
    EXPECT_EQ(board.GetKickID(), 2);
}

// The pass is meant for player 3. Clearing it ends the set play when anyone else holds the ball,
// be he an opponent or a team-mate, but not when the receiver has it or nobody does.
TEST_F(BlackboardTest, AnUnreceivedPassEndsTheKickingTeamsSetPlay) {
    struct SCase {
        const char* szName;
        int32_t iTeamWithBall, iPlayerWithBall;
        bool bSetPlayGoesOn;
    };
    const SCase cases[] = {
        {"an opponent has the ball", 1, 3, false},
        {"the receiver has it", 0, 3, true},
        {"nobody has it", 0, -1, true},
        {"another team-mate has it", 0, 2, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetPlayManager.StartSetPlay(0, "Play");
        board.SetKickStarted(0, 1, 3, {500.0f, 0.0f, 0.0f}, 0, 20);
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        PlayerAction.m_iPlayerWithBall = c.iPlayerWithBall;
        board.ClearKick();
        EXPECT_EQ(SetPlayManager.IsTeamActive(0), c.bSetPlayGoesOn);
        // Without a pass in play a clear ends nothing.
        SetPlayManager.StartSetPlay(0, "Play");
        // The first clear has already removed the pass. The ball holder is unchanged, so a set
        // play that survives now shows that the pass is needed to end one.
        board.ClearKick();
        EXPECT_TRUE(SetPlayManager.IsTeamActive(0));
    }
    PlayerAction.m_iPlayerWithBall = -1;
}

TEST_F(BlackboardTest, TheKickIdCountsEveryKickAcrossClears) {
    for (int32_t i = 1; i <= 4; ++i) {
        // The kicks alternate between the teams, which shows that there is one running count and
        // not one for each team. ClearKick leaves it alone; only Reset takes it back to 0.
        board.SetKickStarted(i % 2, 1, -1, {0.0f, 0.0f, 0.0f}, 3, 10);
        board.ClearKick();
        EXPECT_EQ(board.GetKickID(), i);
    }
    board.Reset();
    EXPECT_EQ(board.GetKickID(), 0);
}

TEST_F(BlackboardTest, ThePassCallSoundsForTheLocalReceiverOutsidePlayback) {
    Place(0, 4, 1000.0f, 0.0f); // the local user's
    // No receiver is given, so player 4 is found by the search, 50 from the target, and the sound
    // plays for him as it would for a named receiver. The next kick names player 3, who is not the
    // local user's, and stays silent.
    board.SetKickStarted(0, 2, -1, {1000.0f, 50.0f, 0.0f}, 0, 20);
    EXPECT_EQ(board.GetReceiver(), 4);
    EXPECT_EQ(s_iPassCalls, 1);
    board.SetKickStarted(0, 2, 3, {1000.0f, 50.0f, 0.0f}, 0, 20);
    EXPECT_EQ(s_iPassCalls, 1);
    GameMode = eGameMode_ReplayPlayback;
    board.SetKickStarted(0, 2, 4, {1000.0f, 50.0f, 0.0f}, 0, 20);
    // The mode is a global, so it is put back at once after the playback kick.
    GameMode = eGameMode_LocalMatch;
    EXPECT_EQ(s_iPassCalls, 1);
}

TEST_F(BlackboardTest, TheRecordRoundTripsAndRefusesIndicesNoPlayerHas) {
    Ball.SetPos({-300.0f, 250.0f, 40.0f});
    board.SetKickStarted(1, 3, 2, {-2000.0f, 100.0f, 0.0f}, 9, 33);
    board.SetPlayerIsMarked(0, 2, 4);
    board.SetPlayerIsMarked(1, 0, 1);
    CRobustSnapshot store;
    store.Reset();
    board.Write(store);
    const int32_t numInts = store.NumInts();

    // The id is kept before the reset, since Reset sets the board's own count to 0 and a correct
    // Read must bring the old one back.
    const int32_t id = board.GetKickID();
    board.Reset();
    store.ResetReadPosition();
    board.Read(store);
    EXPECT_TRUE(store.IsFullyRead());
    EXPECT_EQ(board.GetKickID(), id);
    EXPECT_TRUE(board.IsIntendedReceiver(1, 2));
    EXPECT_EQ(board.GetPlayerMarker(0, 2), 4);
    EXPECT_EQ(board.GetPlayerMarker(1, 0), 1);
    EXPECT_EQ(board.GetPlayerMarker(1, 1), CBlackboard::eUnassigned);
    store.ResetReadPosition();
    EXPECT_TRUE(board.Compare(store, "   "));
    EXPECT_TRUE(lines.empty());

    // Ints in store order: kind, frame, time, receiver, kicker, team, id, markers.
    struct SCase {
        const char* szName;
        int32_t iIndex, iValue;
    };
    // Players run from 0 to 4 and teams from 0 to 1, while -1 is allowed as no receiver, so -2 is
    // the first value refused below. The markers start at index 7 with five for each team: 7 + 3
    // is team 0, player 3, and 7 + 9 is team 1, player 4.
    const SCase cases[] = {
        {"receiver 5", 3, 5}, {"receiver -2", 3, -2}, {"kicker 5", 4, 5},
        {"team 2", 5, 2},     {"marker 5", 7 + 3, 5}, {"marker -2", 7 + 9, -2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Stops the test if an index lies beyond the integers stored, before SpoilInt is asked to
        // change one there.
        ASSERT_LT(c.iIndex, numInts);
        CRobustSnapshot bad = store;
        SpoilInt(bad, c.iIndex, c.iValue);
        bad.ResetReadPosition();
        EXPECT_THROW(board.Read(bad), std::runtime_error);
    }
}

} // namespace
