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
        SetGameAssertSink([](const char*, void* self) { ++static_cast<PlayerTest*>(self)->iAsserts; }, this);
        Pitch.SetDimensions(0.8f);
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        GameRules = CGameRules();
        CPlayer::SetAllPlayersActive(false);
        PlayerAnim.InitAllSInsts();
        PlayerAction.Reset();
        Players[0][1].IsActive = true;
        PlayerAnim.SetPlayerPos2D(0, 1, {0.0f, 0.0f, 0.0f});
    }
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }
    int iAsserts = 0;
};

TEST_F(PlayerTest, PlayersCloserThanTheSeparationArePushedApartEqually) {
    Players[1][2].IsActive = true;
    PlayerAnim.SetPlayerPos2D(1, 2, {100.0f, 0.0f, 0.0f});
    CPlayer::SeparatePlayers();
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).x, -10.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).x, 110.0f);
    // On top of each other they are not moved.
    PlayerAnim.SetPlayerPos2D(1, 2, PlayerAnim.Pos(0, 1));
    CPlayer::SeparatePlayers();
    EXPECT_EQ(PlayerAnim.Pos(1, 2), PlayerAnim.Pos(0, 1));
}

TEST_F(PlayerTest, KicksAndBallControl) {
    const QvVec3 target{100.0f, 0.0f, 0.0f};
    PlayerAction.SetKickParams(0, 1, true, &target, 20.0f, 5.0f, 0.1f);
    EXPECT_TRUE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
    PlayerAction.SetKickParams(0, 1, true, nullptr, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(PlayerAction.m_aKickParams[0][1].m_bIsPending);
    EXPECT_EQ(PlayerAction.m_aKickParams[0][1].m_fSpeed, 20.0f); // the rest is kept

    PlayerAction.m_iTeamWithBall = 1;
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

} // namespace
