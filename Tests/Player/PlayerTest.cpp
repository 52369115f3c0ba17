/*
 * Tests the players' movement, turning, actions and separation frame by frame, and the kick and
 * ball-control records. The code under test lives in global objects, so the fixture resets them
 * before each test and leaves one active player, slot 1 of team 0, at the origin. The movement
 * tests make a request, call PlayerAnim.Update once per game frame and read the player's record
 * back through Me(). Bad input is covered last: a stored record refused by an exception, and slot
 * numbers reported through the assert sink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda needs no capture, since the fixture travels as the context pointer. TearDown
        // has to take the sink away again: gtest destroys the fixture after each test and the
        // pointer would dangle.
        SetGameAssertSink([](const char*, void* self) { ++static_cast<PlayerTest*>(self)->iAsserts; }, this);
        Pitch.SetDimensions(0.8f);
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        GameRules = CGameRules();
        CPlayer::SetAllPlayersActive(false);
        PlayerAnim.Reset();
        PlayerAction.Reset();
        Players[0][1].IsActive = true;
        PlayerAnim.SetPlayerPos2D(0, 1, {0.0f, 0.0f, 0.0f});
    }
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }
    // A reference to the live record: it shows the state after the latest call, so a value to
    // compare with later must be copied first.
    const CPlayerAnim::SInst& Me() { return PlayerAnim.Inst(0, 1); }
    int iAsserts = 0;
};

TEST_F(PlayerTest, MoveRequests) {
    struct SCase {
        const char* szName;
        float fDistance;
        bool bForce;
        bool bDoingAction;
        int32_t iState, iDeferred;
        bool bTargetTaken;
    };
    // The player stands at x = 0, so the target's x is the distance. Arrival is strict: 24.9
    // counts as reached and the target is not taken, 25.0 starts a run. Force overrides the
    // radius, as 10.0 shows. An action keeps its state, takes the target at once and holds the
    // gait in DeferredState.
    const SCase cases[] = {
        {"within the arrival radius", 24.9f, false, false, CPlayerAnim::eState_TargetPosReached, 0, false},
        {"just outside it", 25.0f, false, false, CPlayerAnim::eState_RunToTargetPos, 0, true},
        {"forced", 10.0f, true, false, CPlayerAnim::eState_RunToTargetPos, 0, true},
        {"during an action", 500.0f, false, true, CPlayerAnim::eState_DoingAction, CPlayerAnim::eState_RunToTargetPos, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlayerAnim.Reset();
        if (c.bDoingAction) {
            PlayerAnim.SetCurrentAnimType(0, 1, CPlayerAnim::eAT_RunWithBallToShoot);
            PlayerAnim.SetState_DoingAction(0, 1);
        }
        PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_RunToTargetPos, {c.fDistance, 0.0f, 0.0f}, c.bForce);
        EXPECT_EQ(Me().State, c.iState);
        EXPECT_EQ(Me().DeferredState, c.iDeferred);
        EXPECT_EQ(Me().TargetPos.x == c.fDistance, c.bTargetTaken);
    }
}

TEST_F(PlayerTest, AGaitCarriesThePlayerToHisTargetAndHeStops) {
    PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_JogToTargetPos, {600.0f, 0.0f, 0.0f}, false);
    PlayerAnim.Update();
    // One Update covers one frame's average speed, with no run-up in the first frame.
    EXPECT_FLOAT_EQ(Me().Pos.x, CPlayerAnim::AverageSpeed(CPlayerAnim::eState_JogToTargetPos));
    int frames = 1;
    while (Me().State != CPlayerAnim::eState_TargetPosReached && frames < 1000) {
        PlayerAnim.Update();
        ++frames;
    }
    EXPECT_EQ(Me().State, CPlayerAnim::eState_TargetPosReached);
    EXPECT_LT(600.0f - Me().Pos.x, CPlayerAnim::c_fArrivalRadius);
    // Turned towards +x: facing (sin a, -cos a) = (1, 0) at a = pi/2.
    EXPECT_NEAR(Me().CurrentFacingAngle, 1.5707964f, 1e-5f);
    // Inactive players do not move.
    Players[0][1].IsActive = false;
    PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_JogToTargetPos, {0.0f, 0.0f, 0.0f}, false);
    // Copied, because Me() would show the position after the Update on both sides of the
    // comparison.
    const QvVec3 pos = Me().Pos;
    PlayerAnim.Update();
    EXPECT_EQ(Me().Pos, pos);
}

TEST_F(PlayerTest, TeleportStandStillAndTheirLimits) {
    // A teleport of 20 lies within the arrival radius of 25 and counts as reached at once, with no
    // Update needed.
    PlayerAnim.TeleportToTargetPos(0, 1, {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(Me().State, CPlayerAnim::eState_TargetPosReached);
    PlayerAnim.SetCurrentAnimType(0, 1, CPlayerAnim::eAT_RunWithBallToShoot);
    PlayerAnim.SetState_DoingAction(0, 1);
    PlayerAnim.TeleportToTargetPos(0, 1, {300.0f, 100.0f, 0.0f}); // cancels the action
    EXPECT_EQ(Me().State, CPlayerAnim::eState_TeleportToTargetPos);
    // Even a forced move does not displace a pending teleport, which the next Update carries out
    // in a single frame, landing exactly on the target.
    PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_RunToTargetPos, {900.0f, 0.0f, 0.0f}, true);
    EXPECT_EQ(Me().TargetPos.x, 300.0f); // ignored while the teleport is pending
    PlayerAnim.Update();
    EXPECT_EQ(Me().Pos, (QvVec3{300.0f, 100.0f, 0.0f}));
    EXPECT_EQ(Me().State, CPlayerAnim::eState_TargetPosReached);
    PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_WalkToTargetPos, {900.0f, 0.0f, 0.0f}, false);
    PlayerAnim.StandStill(0, 1);
    EXPECT_EQ(Me().State, CPlayerAnim::eState_TargetPosReached);
    EXPECT_EQ(Me().TargetPos, Me().Pos);
}

TEST_F(PlayerTest, AnActionMeetsTheBallOnceAndThenTheQueuedGaitGoesOn) {
    const int32_t anim = CPlayerAnim::eAT_KickOffPass;
    const int32_t length = CPlayerAnim::ActionLength(anim);
    const int32_t contact = CPlayerAnim::ActionContactFrame(anim);
    ASSERT_GT(contact, 0);
    ASSERT_GT(length, contact);
    PlayerAnim.SetCurrentAnimType(0, 1, anim);
    PlayerAnim.SetState_DoingAction(0, 1);
    PlayerAnim.MoveToTargetPos(0, 1, CPlayerAnim::eState_WalkToTargetPos, {500.0f, 0.0f, 0.0f}, false);
    int contacts = 0, frames = 0;
    // The check comes before the Update, so frames is the number of Updates the action has had,
    // counted from 0. The action ends in Update number length; that one switches to the queued
    // walk but does not move him yet, hence x is still 0.
    while (Me().State == CPlayerAnim::eState_DoingAction && frames < 100) {
        if (PlayerAnim.IsAtBallContactFrame(0, 1)) {
            ++contacts;
            EXPECT_EQ(frames, contact);
        }
        PlayerAnim.Update();
        ++frames;
    }
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(frames, length);
    EXPECT_EQ(Me().State, CPlayerAnim::eState_WalkToTargetPos);
    EXPECT_EQ(Me().Pos.x, 0.0f); // no ground covered during the action
}

TEST_F(PlayerTest, TurningGoesTheShorterWayAtTwentyDegreesAFrame) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(0, 1, {0.0f, 100.0f, 0.0f}); // faces +y: angle pi
    EXPECT_NEAR(Me().DesiredFacingAngle, 3.14159265f, 1e-6f);
    PlayerAnim.Update();
    // A difference of pi wraps to -pi: the first step is -20 degrees.
    EXPECT_NEAR(Me().CurrentFacingAngle, -CPlayerAnim::c_fMaxTurnPerFrame, 1e-6f);
    EXPECT_FALSE(PlayerAnim.IsFacingDesiredAngle(0, 1));
    // Nine steps of 20 degrees make the half turn. The Updates beyond that show that he holds
    // there and does not turn on.
    for (int i = 0; i < 20; ++i) PlayerAnim.Update();
    // Turned round to -pi, which faces the same way, but the raw difference
    // to +pi is not within a degree.
    EXPECT_NEAR(std::fabs(Me().CurrentFacingAngle), 3.14159265f, 1e-5f);
    const QvVec3 dir = PlayerAnim.CurrentFacingDir(0, 1);
    EXPECT_NEAR(dir.y, 1.0f, 1e-5f);
}

TEST_F(PlayerTest, PlayersCloserThanTheSeparationArePushedApartEqually) {
    Players[1][2].IsActive = true;
    PlayerAnim.SetPlayerPos2D(1, 2, {100.0f, 0.0f, 0.0f});
    // The two stand 100 apart and end 120 apart: the missing 20 is split, 10 to each.
    CPlayer::SeparatePlayers();
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).x, -10.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).x, 110.0f);
    // On top of each other they are not moved.
    PlayerAnim.SetPlayerPos2D(1, 2, PlayerAnim.Pos(0, 1));
    CPlayer::SeparatePlayers();
    EXPECT_EQ(PlayerAnim.Pos(1, 2), PlayerAnim.Pos(0, 1));
}

// The walk-off draws three numbers per active player, in slot order.
TEST_F(PlayerTest, WalkOffAndScatterDrawThreeNumbersPerActivePlayer) {
    Players[1][4].IsActive = true;
    // Repeats the generator's step, with unsigned arithmetic wrapping at 32 bits. Comparing seeds
    // counts the draws, as one more or fewer leaves another seed.
    const auto advance = [](uint32_t seed, int draws) {
        for (int i = 0; i < draws; ++i) seed = seed * 1103515245u + 1079528463u;
        return seed;
    };
    RndSeed = 77;
    PlayerAnim.WalkOffPitch();
    EXPECT_EQ(RndSeed, advance(77, 6));
    EXPECT_GT(Me().TargetPos.y, Pitch.PlayAreaMaxPos().y + 99.0f);
    RndSeed = 5;
    PlayerAnim.ScatterPlayers();
    // Scattering the same two players takes 10 draws. The player checked is placed beyond the play
    // area's edge with a target inside it.
    EXPECT_EQ(RndSeed, advance(5, 10));
    EXPECT_GT(Me().Pos.y, Pitch.PlayAreaMaxPos().y);
    EXPECT_LE(std::fabs(Me().TargetPos.y), Pitch.PlayAreaMaxPos().y);
}

TEST_F(PlayerTest, KicksAndBallControl) {
    const QvVec3 target{100.0f, 0.0f, 0.0f};
    // The kick is pending because a target is given. The second call passes a null one: it
    // withdraws the pending kick without storing its speed of 0.
    PlayerAction.SetKickParams(0, 1, true, &target, 20.0f, 5.0f, 0.1f);
    EXPECT_TRUE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
    PlayerAction.SetKickParams(0, 1, true, nullptr, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
    EXPECT_EQ(PlayerAction.m_aKickParams[0][1].m_fSpeed, 20.0f); // the rest is kept

    PlayerAction.m_iTeamWithBall = 1;
    // Only the player is passed; the team is the one in m_iTeamWithBall.
    PlayerAction.SetPlayerWithBall(3);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    EXPECT_FALSE(PlayerAction.IsPlayerWithBall(0, 3));
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    PlayerAction.SetPlayerWithBall(-1);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);

    // The nearest of the team, the keeper only when included, inactive
    // slots skipped, 0 for an empty search.
    for (int p = 0; p < 5; ++p) Players[1][p].IsActive = p != 2;
    PlayerAnim.SetPlayerPos2D(1, 0, {0.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 1, {400.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 2, {10.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 3, {300.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 4, {300.0f, 0.0f, 0.0f});
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, true, {0.0f, 0.0f, 0.0f}), 0);
    // With the keeper, slot 0, left out and slot 2 inactive, slots 3 and 4 tie at 300 and the
    // lower one wins.
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, false, {0.0f, 0.0f, 0.0f}), 3);
    for (int p = 0; p < 5; ++p) Players[1][p].IsActive = false;
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, false, {0.0f, 0.0f, 0.0f}), 0);
}

// Found by fuzzing the state record: a restored team with the ball of
// 419594498, and later one of -1, indexed the score table. Teams and players outside the tables
// refuse the record (the store's throw) and leave the field as it was.
TEST_F(PlayerTest, ARestoredTeamOrPlayerOutsideTheTablesIsRefused) {
    struct SCase {
        int32_t CPlayerAction::*pField;
        int32_t iValue;
        bool bRefused;
    };
    // Teams run from 0 to 1 and players from 0 to 4. -1 is accepted for the player with the ball,
    // where it means nobody, but not for the team with the ball.
    const SCase cases[] = {
        {&CPlayerAction::m_iTeamWithBall, 419594498, true},
        {&CPlayerAction::m_iTeamWithBall, std::numeric_limits<int32_t>::min(), true},
        {&CPlayerAction::m_iTeamWithBall, -1, true},
        {&CPlayerAction::m_iTeamWithBall, 1, false},
        {&CPlayerAction::m_iPlayerBeforeKeeperTeam, 2, true},
        {&CPlayerAction::m_iPlayerBeforeKeeper, 5, true},
        {&CPlayerAction::m_iActionPlayer, -2, true},
        {&CPlayerAction::m_iPlayerWithBall, 4, false},
        {&CPlayerAction::m_iPlayerWithBall, -1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iValue);
        PlayerAction.Reset();
        PlayerAction.*c.pField = c.iValue;
        auto store = std::make_unique<CRobustSnapshot>();
        PlayerAction.WriteBallControl(*store);
        // Resetting between write and read makes the outcome visible: an accepted value must come
        // from the record, and a refused one must leave the field alone, so the check has to
        // precede the assignment.
        PlayerAction.Reset();
        const int32_t before = PlayerAction.*c.pField;
        store->ResetReadPosition();
        if (c.bRefused) {
            EXPECT_THROW(PlayerAction.ReadBallControl(*store), std::runtime_error);
            EXPECT_EQ(PlayerAction.*c.pField, before);
        } else {
            EXPECT_NO_THROW(PlayerAction.ReadBallControl(*store));
            EXPECT_EQ(PlayerAction.*c.pField, c.iValue);
        }
    }
}

TEST_F(PlayerTest, OutOfRangeSlotsAreReportedAndLeaveThePlayersAlone) {
    PlayerAnim.MoveToTargetPos(2, 0, CPlayerAnim::eState_RunToTargetPos, {500.0f, 0.0f, 0.0f}, true);
    PlayerAnim.StandStill(0, 5);
    EXPECT_EQ(iAsserts, 2); // the team of the first, the player of the second
    // Queries answer an invalid slot with a neutral value, false or eAT_None. They come after the
    // count has been checked, so it covers the two requests alone.
    EXPECT_FALSE(PlayerAnim.IsAtBallContactFrame(-1, 0));
    EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 7), CPlayerAnim::eAT_None);
}

} // namespace
