// The action state without clips: kick application, ball control, the
// queries, the snapshot and the order of the per-frame updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

using S = CPlayerAnim;

std::vector<std::string> g_Calls;

class PlayerActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameAssertSink([](const char*, void* self) { ++static_cast<PlayerActionTest*>(self)->iAsserts; }, this);
        Pitch.SetDimensions(0.8f);
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        GameRules = CGameRules();
        CPlayer::SetAllPlayersActive(false);
        PlayerAnim.InitAllSInsts();
        PlayerAction.Reset();
        PlayerStats.Reset(true);
        PlayerAbilities.SetAllInGamePlayerValuesToBase();
        Ball.Reset();
        g_Calls.clear();
        PlayerActionNeighbours = SPlayerActionNeighbours();
        PlayerNeighbours = SPlayerNeighbours();
    }
    void TearDown() override {
        PlayerActionNeighbours = SPlayerActionNeighbours();
        PlayerNeighbours = SPlayerNeighbours();
        SetSnapShotCompareSink(nullptr, nullptr);
        SetGameAssertSink(nullptr, nullptr);
    }
    int iAsserts = 0;
};

// The stored kick leaves exactly: a target position becomes the direction
// from the ball, z is dropped and the direction normalised; a zero direction
// sends the ball straight up at the lift.
TEST_F(PlayerActionTest, ApplyingAKickGivesTheBallExactlyTheStoredOne) {
    struct SCase {
        const char* szWhat;
        bool bIsTargetPos;
        QvVec3 vTarget;
        QvVec3 vExpected;
    };
    const QvVec3 ball = {100.0f, 200.0f, 24.0f};
    const SCase cases[] = {
        {"position ahead", true, {100.0f, 1200.0f, 500.0f}, {0.0f, 30.0f, 5.0f}},
        {"position at the ball", true, ball, {0.0f, 0.0f, 5.0f}},
        {"direction", false, {-3.0f, 4.0f, 9.0f}, {-18.0f, 24.0f, 5.0f}},
        {"zero direction", false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        Ball.SetPos(ball);
        PlayerAction.SetKickParams(1, 2, c.bIsTargetPos, &c.vTarget, 30.0f, 5.0f, 0.25f);
        PlayerAction.ApplyKickParamsToBall(1, 2);
        EXPECT_FLOAT_EQ(Ball.m_vVel.x, c.vExpected.x);
        EXPECT_FLOAT_EQ(Ball.m_vVel.y, c.vExpected.y);
        EXPECT_EQ(Ball.m_vVel.z, c.vExpected.z);
        EXPECT_EQ(Ball.m_fCurve, 0.25f);
        EXPECT_TRUE(PlayerAction.m_aKickParams[1][2].m_bIsPending); // kept until the next kick
    }
    // A record without a pending kick is applied all the same.
    const QvVec3 dir = {1.0f, 0.0f, 0.0f};
    PlayerAction.SetKickParams(1, 2, false, &dir, 10.0f, 1.0f, 0.0f);
    PlayerAction.SetKickParams(1, 2, false, nullptr, 0.0f, 0.0f, 0.0f);
    PlayerAction.ApplyKickParamsToBall(1, 2);
    EXPECT_EQ(Ball.m_vVel, (QvVec3{10.0f, 0.0f, 1.0f}));
}

TEST_F(PlayerActionTest, TheCannonBallSoundPlaysOnlyAbove77WithPowerUpsOn) {
    static int s_iSounds;
    s_iSounds = 0;
    PlayerActionNeighbours.PlayCannonBallSound = [] { ++s_iSounds; };
    struct SCase {
        bool bPowerUps;
        float fSpeed;
        int iSounds;
    };
    const SCase cases[] = {{true, 77.0f, 0}, {true, 77.01f, 1}, {true, 200.0f, 1}, {false, 200.0f, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fSpeed);
        s_iSounds = 0;
        GameRules.IPU = c.bPowerUps ? 1 : 0;
        const QvVec3 dir = {0.0f, 1.0f, 0.0f};
        PlayerAction.SetKickParams(0, 3, false, &dir, c.fSpeed, 2.0f, 0.0f);
        PlayerAction.ApplyKickParamsToBall(0, 3);
        EXPECT_EQ(s_iSounds, c.iSounds);
    }
}

// Taking the ball sets the ball animated and the team, action player and
// player with the ball, and clears the blackboard's kick; a negative index
// is reported once per process and frees the ball, the team and action
// player kept.
TEST_F(PlayerActionTest, ControllingTheBallAndANegativeIndex) {
    static int s_iReports, s_iClears, s_iCorner, s_iKickBarTeam, s_iKickBarPlayer;
    static std::string s_strReport;
    s_iReports = s_iClears = 0;
    s_iCorner = s_iKickBarTeam = s_iKickBarPlayer = -1;
    PlayerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
        ++s_iReports;
        s_strReport = std::string(category) + ": " + text;
    };
    PlayerActionNeighbours.ClearKick = [] { ++s_iClears; };
    PlayerActionNeighbours.SetFramesSinceCornerKick = [](int32_t frames) { s_iCorner = frames; };
    PlayerActionNeighbours.ResetKickBar = [](int32_t t, int32_t p) {
        s_iKickBarTeam = t;
        s_iKickBarPlayer = p;
    };

    PlayerAction.SetPlayerControllingBall(1, 3);
    EXPECT_TRUE(Ball.IsAnimated());
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    EXPECT_EQ(PlayerAction.m_iActionPlayer, 3);
    EXPECT_EQ(s_iKickBarTeam, 1);
    EXPECT_EQ(s_iKickBarPlayer, 3);
    EXPECT_EQ(s_iClears, 1);
    EXPECT_EQ(s_iCorner, 99999);

    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    for (int i = 0; i < 3; ++i) PlayerAction.SetPlayerControllingBall(-1, 2);
    // Once per process: an earlier test of this program may have reported it.
    EXPECT_LE(s_iReports, 1);
    if (s_iReports == 1) {
        EXPECT_EQ(s_strReport, "Exception: SetPlayerControllingBall: t = -1, p = 2");
    }
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, 3);
    EXPECT_EQ(s_iClears, 4);
}

// Nobody can kick a ball in a keeper's hands, nor one his keeper has while
// he is in an action.
TEST_F(PlayerActionTest, IsBallKickable) {
    struct SCase {
        const char* szWhat;
        int32_t iWithBall, iActionPlayer;
        bool bHolding, bKeeperInAction, bKickable;
    };
    const SCase cases[] = {
        {"free", -1, 0, false, true, true},
        {"in the hands", 0, 0, true, false, false},
        {"at an outfield player's feet", 2, 2, false, true, true},
        {"at the keeper's feet", 0, 0, false, false, true},
        {"at the keeper's feet in his action", 0, 0, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayerAction.Reset();
        PlayerAnim.InitAllSInsts();
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.m_iPlayerWithBall = c.iWithBall;
        PlayerAction.m_iActionPlayer = c.iActionPlayer;
        PlayerAction.m_bIsAnyPlayerHoldingBall = c.bHolding;
        if (c.bKeeperInAction) PlayerAnim.SetState_DoingAction(1, 0);
        EXPECT_EQ(IsBallKickable(), c.bKickable);
    }
}

TEST_F(PlayerActionTest, KickReachOfTheBall) {
    struct SCase {
        const char* szWhat;
        QvVec3 vBall;
        bool bControlled, bInRange;
    };
    // The player stands at the origin facing -y.
    const SCase cases[] = {
        {"free at 99.9 behind", {0.0f, 99.9f, 24.0f}, false, true},
        {"free at 100", {0.0f, -100.0f, 24.0f}, false, false},
        {"at 137.16 high", {0.0f, -10.0f, 137.16f}, false, false},
        {"controlled at 74.9 in front", {0.0f, -74.9f, 24.0f}, true, true},
        {"controlled at 75 in front", {0.0f, -75.0f, 24.0f}, true, false},
        {"controlled beside", {50.0f, 0.0f, 24.0f}, true, false},
    };
    PlayerAnim.SetPlayerPos2D(0, 2, {0.0f, 0.0f, 0.0f});
    PlayerAnim.SetFacingAngle(0, 2, 0.0f);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        Ball.SetAnimated(c.bControlled);
        EXPECT_EQ(GetKickReach(), c.bControlled ? 75.0f : 100.0f);
        EXPECT_EQ(IsBallInKickRange(c.vBall, 0, 2), c.bInRange);
    }
}

// The queries of the player's place: kick power, distances, in front.
TEST_F(PlayerActionTest, PlayerQueries) {
    CPlayerAbilities::Values v = {};
    v[CPlayerAbilities::eAbility_KickPower] = 1.0f;
    PlayerAbilities.SetInGamePlayerValues(1, 4, v);
    EXPECT_FLOAT_EQ(PlayerAction.ScaleByKickPower(1, 4, 57.0f), 68.4f);
    EXPECT_EQ(PlayerAction.ScaleByKickPower(1, 3, 57.0f), 57.0f);

    PlayerAnim.SetPlayerPos2D(0, 1, {0.0f, 0.0f, 0.0f});
    PlayerAnim.SetFacingAngle(0, 1, 0.0f); // faces -y
    PlayerAnim.SetPlayerPos2D(1, 1, {300.0f, 400.0f, 0.0f});
    EXPECT_FLOAT_EQ(PlayerAction.DistanceToPlayer(0, 1, 1, 1), 500.0f);
    Ball.SetPos({30.0f, -40.0f, 500.0f});
    EXPECT_FLOAT_EQ(PlayerAction.DistanceToBall(0, 1), 50.0f); // in the pitch plane

    float d = 0.0f;
    EXPECT_TRUE(PlayerAction.IsPosGenerallyInFrontOfPlayer(d, 0, 1, {0.0f, -100.0f, 0.0f}, 0.1f));
    EXPECT_FLOAT_EQ(d, 100.0f);
    EXPECT_FALSE(PlayerAction.IsPosGenerallyInFrontOfPlayer(d, 0, 1, {100.0f, -100.0f, 0.0f}, 0.7f));
    EXPECT_TRUE(PlayerAction.IsPosGenerallyInFrontOfPlayer(d, 0, 1, {100.0f, -100.0f, 0.0f}, 0.8f));
    EXPECT_FALSE(PlayerAction.IsPosGenerallyInFrontOfPlayer(d, 0, 1, {0.0f, 100.0f, 0.0f}, 1.5f));

    // A sent-off player is never the nearest.
    for (int p = 0; p < 5; ++p) Players[1][p].IsActive = true;
    PlayerAnim.SetPlayerPos2D(1, 2, {10.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 3, {20.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 4, {900.0f, 0.0f, 0.0f});
    PlayerAnim.SetPlayerPos2D(1, 0, {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, false, {0.0f, 0.0f, 0.0f}), 2);
    PlayerStats.Player(1, 2).IsSentOff = true;
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, false, {0.0f, 0.0f, 0.0f}), 3);
    EXPECT_EQ(PlayerAction.NearestPlayerInTeamToPos(1, true, {0.0f, 0.0f, 0.0f}), 0);

    // The run-up carries the player along.
    PlayerAction.SetActionStartVelocity(0, 1, {4.0f, -2.0f, 7.0f});
    EXPECT_EQ(PlayerAction.GetActionStartVelocity(0, 1), (QvVec3{4.0f, -2.0f, 0.0f}));
    PlayerAction.AddSomeVelocityToPosition(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).x, 2.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).y, -1.0f);
}

// Twenty floats, x and y of every start velocity; read back exactly with z
// 0 and compared without a line; each differing player gives one line.
TEST_F(PlayerActionTest, TheSnapshotRoundTripsTheStartVelocities) {
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p)
            PlayerAction.SetActionStartVelocity(t, p, {0.1f * (float)(t * 5 + p) + 0.013f, -3.7f * (float)p, 9.0f});
    auto store = std::make_unique<CRobustSnapshot>();
    PlayerAction.Write(*store);
    CPlayerAction saved = PlayerAction;
    PlayerAction.Reset();
    store->ResetReadPosition();
    PlayerAction.Read(*store);
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(PlayerAction.m_avActionStartVelocity[t][p].x, saved.m_avActionStartVelocity[t][p].x);
            EXPECT_EQ(PlayerAction.m_avActionStartVelocity[t][p].y, saved.m_avActionStartVelocity[t][p].y);
            EXPECT_EQ(PlayerAction.m_avActionStartVelocity[t][p].z, 0.0f);
        }
    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    SetSnapShotCompareSink([](const char* line, void*) { s_Lines.push_back(line); }, nullptr);
    store->ResetReadPosition();
    EXPECT_TRUE(PlayerAction.Compare(*store, ""));
    EXPECT_TRUE(s_Lines.empty());

    PlayerAction.m_avActionStartVelocity[1][3].y = 1.0f;
    PlayerAction.m_avActionStartVelocity[0][0].x = 2.0f;
    store->ResetReadPosition();
    EXPECT_FALSE(PlayerAction.Compare(*store, ""));
    ASSERT_EQ(s_Lines.size(), 2u);
    EXPECT_EQ(s_Lines[0], "m_avActionStartVelocity: (2.00, -0.00, 0.00) != (0.01, -0.00, 0.00)");
    EXPECT_EQ(s_Lines[1], "m_avActionStartVelocity: (0.81, 1.00, 0.00) != (0.81, -11.10, 0.00)");
}

// The receive test runs after each of players 1 to 4, active or not; keepers
// never receive this way. The keeper actions run for a keeper in an action,
// active or not. (That the outfield updates run only for active players is
// shown by the header's strike.)
TEST_F(PlayerActionTest, TheUpdatesRunInTheirOrder) {
    auto log = [](const char* what, int32_t t, int32_t p) {
        g_Calls.push_back(std::string(what) + " " + std::to_string(t) + std::to_string(p));
    };
    static decltype(log) s_Log = log;
    PlayerActionNeighbours.UpdateKeeperCatch = [](int32_t t) { s_Log("catch", t, 0); };
    PlayerActionNeighbours.UpdateKeeperDropKick = [](int32_t t) { s_Log("drop-kick", t, 0); };
    Players[0][2].IsActive = true;
    PlayerAnim.SetState_DoingAction(0, 2);
    PlayerAnim.SetState_DoingAction(1, 3); // not active: no action updates
    PlayerAnim.SetState_DoingAction(1, 0);
    // Without clips a receive meets the ball at the player himself: the
    // ball's path ends just in front of an inactive outfield player and of a
    // keeper standing with him, everyone else far away.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) PlayerAnim.SetPlayerPos2D(t, p, {-3000.0f + 500.0f * (float)(t * 5 + p), 2000.0f, 0.0f});
    const QvVec3 spot = {1000.0f, -1000.0f, 0.0f};
    PlayerAnim.SetPlayerPos2D(1, 4, spot);
    PlayerAnim.SetPlayerPos2D(0, 0, spot);
    PlayerAnim.SetFacingAngle(1, 4, 0.0f); // faces -y
    PlayerAnim.SetFacingAngle(0, 0, 0.0f);
    Ball.SetPos(spot + QvVec3{0.0f, -40.0f, 24.0f});
    for (QvVec3& e : Ball.m_FuturePath) e = Ball.GetPos();
    PlayerAction.Update();
    PlayerAction.UpdateKeeperActions();
    const std::vector<std::string> expected = {"catch 10", "drop-kick 10"};
    EXPECT_EQ(g_Calls, expected);
    EXPECT_EQ(PlayerAnim.State(1, 4), S::eState_DoingAction);
    EXPECT_NE(PlayerAnim.State(0, 0), S::eState_DoingAction);
    for (int32_t p = 1; p < 3; ++p) EXPECT_NE(PlayerAnim.State(1, p), S::eState_DoingAction) << p;
}

// Freeing the ball frees it wholly: the keeper's hands and the animation.
TEST_F(PlayerActionTest, FreeingTheBallClearsTheHoldingAndTheAnimatedFlagTogether) {
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetPlayerWithBall(0);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Ball.SetAnimated(true);
    EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0));
    PlayerAction.SetPlayerWithBall(-1);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_FALSE(PlayerAction.IsPlayerHoldingBall(0, 0));
}

TEST_F(PlayerActionTest, AfterResetNobodyHasTheBall) {
    PlayerAction.m_iTeamWithBall = 1;
    PlayerAction.m_iPlayerWithBall = 3;
    PlayerAction.m_iPlayerBeforeKeeper = 2;
    PlayerAction.m_abIsKeeperReady[1] = true;
    const QvVec3 dir = {1.0f, 0.0f, 0.0f};
    PlayerAction.SetKickParams(1, 3, true, &dir, 1.0f, 2.0f, 3.0f);
    PlayerAction.Reset();
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, -1);
    EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeper, -1);
    EXPECT_FALSE(PlayerAction.m_abIsKeeperReady[1]);
    EXPECT_FALSE(PlayerAction.m_aKickParams[1][3].m_bIsPending);
    EXPECT_EQ(PlayerAction.m_aKickParams[1][3].m_fSpeed, 0.0f);
}

} // namespace
