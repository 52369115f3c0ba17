/*
 * Drives the power-up effects through a headless match in which every step is made by hand: a test
 * puts players and held power-ups in place, starts an effect, then calls its update once per frame
 * and checks frame counts, positions, random draws and sounds against exact numbers. The effects,
 * the pitch, the physics settings and the random seed are globals shared by the tests, so a test
 * that changes one resets it before use or puts it back afterwards. Later tests cover the record
 * that saves and compares the effects' state, the drawing of the shock wave's ring, and the links
 * from the match to the bowled keepers and from the shields to the exclusion zones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/PowerUpEffects/PowerUpGame.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUpTestSupport.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvRigid/QvRigid.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using PowerUpTest::DrawsBetween;

namespace {

// Starts each test from the same point: in play, nobody on the ball, no power-up active. The base
// fixture has already parked all ten players far off the pitch, so only those a test places can be
// reached by an effect.
class PowerUpEffectsTest : public PowerUpTest::PowerUpMatchFixture {
protected:
    void SetUp() override {
        PowerUpMatchFixture::SetUp();
        ResetPowerUps();
        // A countdown this long keeps a random drop from landing in a slot that a test fills by
        // hand.
        PowerUps.SetDropCountdown(100000);
        GamePlayState.SetState(eGamePlay_InPlay);
        PlayerAction.m_iTeamWithBall = 0;
        // The ball belongs to team 0 but to no player. This matters because a shield cannot be
        // raised by the player who has the ball.
        PlayerAction.m_iPlayerWithBall = -1;
    }
    // Writes the slot directly as held, skipping the drop and the pick-up. Whatever the slot
    // contained is overwritten, so two holders in one test need different indexes.
    static void Hold(int32_t index, int32_t kind, int32_t team, int32_t player) {
        SPowerUpInst& p = PowerUps.Inst(index);
        p.iKind = kind;
        p.iState = ePowerUpState_Held;
        p.iTeam = team;
        p.iPlayer = player;
        p.iLifeTimer = CPowerUps::c_iLife;
    }
    // Asks the team's own collision volume, so the answer follows the shield as it moves. The
    // contact details are dropped; only whether there was a touch counts.
    static bool BallTouchesShield(int32_t team, const QvVec3& at) {
        QvCollMeshContact c;
        return GoalShield.CollVol(team)->TouchSphere(c, at, Ball_c_fRadius) != nullptr;
    }
};

// Rises in 6 frames, stands 250 and sinks in 120; while it is not down a
// second raise is refused and the power-up stays held.
TEST_F(PowerUpEffectsTest, AGoalShieldRisesStandsAndSinks) {
    const QvVec3 mouth = {-4390.0f, 0.0f, 100.0f};
    EXPECT_FALSE(BallTouchesShield(0, mouth));
    Hold(0, ePowerUpKind_GoalShield, 0, 2);
    // A second holder in the same team, whose attempts are refused below. As he holds one
    // throughout, each refusal comes from the shield's state and not from an empty hand.
    Hold(1, ePowerUpKind_GoalShield, 0, 3);
    const int32_t ups = Plays("Game/PowerUp/GoalShieldUp"), downs = Plays("Game/PowerUp/GoalShieldDown");
    ASSERT_TRUE(GoalShield.TryRaise(0, 2));
    PowerUps.RemoveInst(0);
    // A reference, not a copy: the loops below end because Update changes the state seen through
    // it.
    const CGoalShield::SShield& s = GoalShield.Shield(0);
    int32_t frames = 0;
    while (s.iState == CGoalShield::eState_Rising) {
        EXPECT_FALSE(GoalShield.TryRaise(0, 3));
        GoalShield.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(s.vPos.z, 0.0f);
    EXPECT_TRUE(BallTouchesShield(0, mouth));
    // Raising team 0's shield leaves team 1's down.
    EXPECT_FALSE(BallTouchesShield(1, {4390.0f, 0.0f, 100.0f}));
    for (frames = 0; s.iState == CGoalShield::eState_Up; ++frames) {
        EXPECT_FALSE(GoalShield.CanRaise(0, 3));
        GoalShield.Update();
    }
    EXPECT_EQ(frames, 250);
    // From 0 down to -300 in 120 frames is 2.5 units a frame on average, against 6 frames for the
    // whole rise.
    for (frames = 0; s.iState == CGoalShield::eState_Lowering; ++frames) GoalShield.Update();
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(s.vPos.z, -300.0f);
    EXPECT_FALSE(BallTouchesShield(0, {-4390.0f, 0.0f, 24.0f})); // wholly below the ground
    // Player 3's power-up is still in slot 1 after all the refused attempts.
    EXPECT_EQ(PowerUps.FindInst(0, 3, ePowerUpKind_GoalShield), 1);
    EXPECT_EQ(Plays("Game/PowerUp/GoalShieldUp"), ups + 1);
    EXPECT_EQ(Plays("Game/PowerUp/GoalShieldDown"), downs + 1);
    // Down again: the other holder may raise it now, but not while he has the ball.
    PlayerAction.m_iPlayerWithBall = 3;
    EXPECT_FALSE(GoalShield.CanRaise(0, 3));
    PlayerAction.m_iPlayerWithBall = -1;
    EXPECT_TRUE(GoalShield.CanRaise(0, 3));
    EXPECT_FALSE(GoalShield.CanRaise(1, 3)); // holds none
}

TEST_F(PowerUpEffectsTest, AfterTheEndsAreSwappedEachShieldStandsBeforeItsNewGoal) {
    // The shields take their place in Update, so it has to run once before the first check and
    // again after the ends change.
    GoalShield.Update();
    EXPECT_EQ(GoalShield.Shield(0).vPos.x, -4390.0f);
    // A quarter turn (pi / 2), and the opposite quarter turn once the shield stands at the other
    // end.
    EXPECT_FLOAT_EQ(GoalShield.Shield(0).vRot.z, 1.5707964f);
    Pitch.SetUpEndsForPhase(eGameState_SecondHalf);
    GoalShield.Update();
    EXPECT_EQ(GoalShield.Shield(0).vPos.x, 4390.0f);
    EXPECT_FLOAT_EQ(GoalShield.Shield(0).vRot.z, -1.5707964f);
    EXPECT_EQ(GoalShield.Shield(1).vPos.x, -4390.0f);
    // The collision volume moved along with the visible position; otherwise the ball would still
    // bounce at the old goal.
    EXPECT_GT(GoalShield.CollVol(0)->m_vMin.x, 4000.0f);
    // The pitch is shared, so the ends go back to the first half's for whatever runs next.
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
}

// The hit sound's draw keeps re-simulated frames in step with the first run.
TEST_F(PowerUpEffectsTest, AShieldHitDrawsItsSoundAlsoWhileReSimulating) {
    // The draw chooses between two sounds, so the test counts both together and does not depend on
    // which was picked.
    const int32_t hits = Plays("Game/PowerUp/GoalShieldHit1") + Plays("Game/PowerUp/GoalShieldHit2");
    uint32_t seed = RndSeed;
    GoalShield.PlayHit(1, -700);
    EXPECT_EQ(DrawsBetween(seed, RndSeed), 1);
    EXPECT_EQ(Plays("Game/PowerUp/GoalShieldHit1") + Plays("Game/PowerUp/GoalShieldHit2"), hits + 1);
    // Re-simulated, the hit still uses up its draw but plays nothing: the seed moves on by one
    // while the count stays at one more than before.
    Replay.SetResimulating(true);
    seed = RndSeed;
    GoalShield.PlayHit(1, -700);
    Replay.SetResimulating(false);
    EXPECT_EQ(DrawsBetween(seed, RndSeed), 1);
    EXPECT_EQ(Plays("Game/PowerUp/GoalShieldHit1") + Plays("Game/PowerUp/GoalShieldHit2"), hits + 1);
}

// The (team, player) pairs knocked over, in the order they were struck. The replaced KnockOver
// lambdas capture nothing and write to the global below, so a test must clear it before it starts.
struct SKnocks {
    std::vector<std::pair<int32_t, int32_t>> hits;
};
SKnocks g_Knocks;

// The band holds its inner edge, not its outer one: an opponent exactly 100
// units away falls when the size is 200; a team-mate never does.
TEST_F(PowerUpEffectsTest, TheShockWaveBandKnocksEachOpponentOnce) {
    g_Knocks = SKnocks();
    PowerUpServices.KnockOver = [](int32_t t, int32_t p, int32_t value) {
        EXPECT_EQ(value, 2);
        g_Knocks.hits.push_back({t, p});
    };
    PlaceAt(0, 3, {0, 0, 0});
    PlaceAt(1, 1, {100, 0, 0});
    PlaceAt(1, 4, {0, 1250, 0});
    PlaceAt(0, 2, {50, 0, 0}); // team-mate
    // Opponent 4 gets the ball so that the test can see the wave take it from him.
    PlayerAction.m_iTeamWithBall = 1;
    PlayerAction.m_iPlayerWithBall = 4;
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Hold(2, ePowerUpKind_ShockWave, 0, 3);
    // Gives player (1, 2) a wave of his own, so his refusal in the loop can only come from the one
    // already running. He stays parked out of reach and may use it once that wave ends.
    Hold(3, ePowerUpKind_ShockWave, 1, 2);
    ASSERT_TRUE(ShockWave.Use(0, 3));
    // Use itself gives up the held power-up; the test removes nothing.
    EXPECT_EQ(PowerUps.FindInst(0, 3, ePowerUpKind_ShockWave), -1);
    EXPECT_EQ(ShockWave.OpponentTeam(), 1);
    int32_t frames = 0;
    std::vector<float> sizeAtHit;
    while (ShockWave.IsActive()) {
        EXPECT_FALSE(ShockWave.CanUse(1, 2)); // one wave at a time
        const size_t n = g_Knocks.hits.size();
        // Hitting comes before growing, so Size still reads the radius that struck when it is
        // noted down. Grow first and both recorded sizes would be 100 too large.
        ShockWave.HitPlayers();
        if (g_Knocks.hits.size() > n) sizeAtHit.push_back(ShockWave.Size());
        ShockWave.Grow();
        ++frames;
    }
    // 25 steps of 100 bring the wave to its full radius of 2500.
    EXPECT_EQ(frames, 25);
    ASSERT_EQ(g_Knocks.hits.size(), 2u);
    EXPECT_EQ(g_Knocks.hits[0], (std::pair<int32_t, int32_t>{1, 1}));
    EXPECT_EQ(sizeAtHit[0], 200.0f);
    EXPECT_EQ(g_Knocks.hits[1], (std::pair<int32_t, int32_t>{1, 4}));
    EXPECT_EQ(sizeAtHit[1], 1300.0f);
    // The opponent with the ball lost it.
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
    EXPECT_TRUE(ShockWave.CanUse(1, 2));
}

// The fall is the tackles' own: an opponent the band reaches trips or
// stumbles by one draw; one already in an action keeps it and draws nothing.
TEST_F(PowerUpEffectsTest, TheShockWaveBringsOpponentsDownAsATackleDoes) {
    using S = CPlayerAnim;
    PlaceAt(0, 3, {0, 0, 0});
    PlaceAt(1, 1, {100, 0, 0});
    // 400 away, so the band reaches him at size 500, while he is busy with the kick-off pass set
    // below.
    PlaceAt(1, 2, {0, 400, 0});
    PlayerAnim.SetCurrentAnimType(1, 2, S::eAT_KickOffPass);
    PlayerAnim.SetState_DoingAction(1, 2);
    ASSERT_NE(PlayerAnim.Inst(1, 1).AnimInst, nullptr);
    // Remembered so that the end of the test can show the wave did not replace his animation.
    const QvAnimType* busy = PlayerAnim.Inst(1, 2).AnimInst->m_pNextType;
    Hold(2, ePowerUpKind_ShockWave, 0, 3);
    ASSERT_TRUE(ShockWave.Use(0, 3));
    int32_t falls = 0;
    while (ShockWave.IsActive()) {
        // Seed and stance are both read before the hit, as HitPlayers may change either one.
        const uint32_t seed = RndSeed;
        const bool standing = PlayerAnim.State(1, 1) != S::eState_DoingAction;
        ShockWave.HitPlayers();
        if (standing && PlayerAnim.State(1, 1) == S::eState_DoingAction) {
            ++falls;
            const uint32_t after = RndSeed;
            // Winds the generator back and makes the same draw again. The result tells which
            // animation to expect, and ending on the same seed proves that the hit took exactly
            // one draw. It also leaves the sequence where the hit left it.
            RndSeed = seed;
            const int32_t row = QvRndInt(2) != 0 ? S::eAT_TripFromTackle_Medium : S::eAT_StumbleFromTackle;
            EXPECT_EQ(RndSeed, after);
            EXPECT_EQ(PlayerAnim.Inst(1, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(row));
        } else {
            // A frame in which nobody falls must not touch the generator, including the one where
            // the band crosses the busy player.
            EXPECT_EQ(RndSeed, seed);
        }
        ShockWave.Grow();
    }
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(PlayerAnim.Inst(1, 2).AnimInst->m_pNextType, busy);
}

TEST_F(PowerUpEffectsTest, OutsidePlayTheWaveGrowsButKnocksNobodyOver) {
    g_Knocks = SKnocks();
    PowerUpServices.KnockOver = [](int32_t t, int32_t p, int32_t) { g_Knocks.hits.push_back({t, p}); };
    PlaceAt(0, 3, {0, 0, 0});
    // 150 away would be struck at size 200 if the match were in play.
    PlaceAt(1, 1, {150, 0, 0});
    Hold(2, ePowerUpKind_ShockWave, 0, 3);
    // A player in the middle of an action cannot set off a wave. The refusal keeps the power-up,
    // since the same slot works once he stands again.
    PlayerAnim.Inst(0, 3).State = CPlayerAnim::eState_DoingAction;
    EXPECT_FALSE(ShockWave.Use(0, 3));
    PlayerAnim.Inst(0, 3).State = CPlayerAnim::eState_TargetPosReached;
    ASSERT_TRUE(ShockWave.Use(0, 3));
    GamePlayState.SetState(eGamePlay_Goal);
    // 30 frames are more than the 25 a wave lasts, so it has run its whole course when the checks
    // are made.
    for (int32_t f = 0; f < 30; ++f) {
        ShockWave.HitPlayers();
        ShockWave.Grow();
    }
    EXPECT_TRUE(g_Knocks.hits.empty());
    EXPECT_FALSE(ShockWave.IsActive());
}

// Knocked over by a cannon ball, the keeper tumbles as the figure for 150
// frames and then stands where it came to rest.
TEST_F(PowerUpEffectsTest, ABowledKeeperReappearsWhereTheFigureCameToRest) {
    PlaceAt(1, 0, {4000.0f, 0.0f, 0.0f});
    // The figure falls under a stronger gravity of its own, so both engine values are noted here
    // and must be unchanged after each Update, or the rest of the match would fall differently.
    const float gravity = QvPhysics.m_fGravityPerSecond, perStep = QvPhysics.m_fGravityPerIteration;
    WoodenKeeper.Bowl(1, {3990.0f, 0.0f, 60.0f}, QvVec3{80.0f, 10.0f, 0.0f} * 100.0f);
    EXPECT_TRUE(WoodenKeeper.IsActive(1));
    int32_t frames = 0;
    float lowest = 1e9f;
    // The limit turns a keeper who never gets up into a failed frame count instead of an endless
    // loop.
    while (WoodenKeeper.IsActive(1) && frames < 1000) {
        WoodenKeeper.Update();
        EXPECT_EQ(QvPhysics.m_fGravityPerSecond, gravity);
        EXPECT_EQ(QvPhysics.m_fGravityPerIteration, perStep);
        // Row 3 of the matrix is the position, so [3][2] is the height. It is read only while the
        // keeper is still active, which leaves out the frame in which he stands up.
        if (WoodenKeeper.IsActive(1)) lowest = std::min(lowest, WoodenKeeper.Keeper(1).WorldTransform.m[3][2]);
        ++frames;
    }
    EXPECT_EQ(frames, 150);
    EXPECT_GE(lowest, 25.0f);
    const CWoodenKeeper::SKeeper& k = WoodenKeeper.Keeper(1);
    const QvVec3 keeper = PlayerAnim.Pos(1, 0);
    // The player takes x and y from the figure's final matrix, so he does not jump back to where
    // he was hit.
    EXPECT_EQ(keeper.x, k.KeeperMatrix.m[3][0]);
    EXPECT_EQ(keeper.y, k.KeeperMatrix.m[3][1]);
    EXPECT_GT(keeper.x, 4020.0f); // thrown the way the ball went
    EXPECT_FALSE(k.pRigidInst->IsAwake());
    EXPECT_GE(k.pRigidInst->m_vPos.z, 24.0f); // the ground held it
}

// The figure falls at 2 x 980.665 units per second squared: each step takes
// 1961.3301 / F^2 off its upward speed before damping, F the configured frame
// rate (at 30 the constant's last digit shows in the float).
TEST_F(PowerUpEffectsTest, TheBowledKeeperFallsAtTwiceTheEnginesGravity) {
    const int32_t fps = QvConfig.DesiredFPS;
    QvConfig.DesiredFPS = 30;
    // High in the air, so the ground cannot take part in the single step measured.
    PlaceAt(1, 0, {4000.0f, 0.0f, 2000.0f});
    WoodenKeeper.Bowl(1, {3990.0f, 0.0f, 2060.0f}, {100.0f, 0.0f, 0.0f});
    const QvRigidInst& body = *WoodenKeeper.Keeper(1).pRigidInst;
    // A level hit gives no upward speed, so whatever is there after one step comes from gravity
    // alone.
    ASSERT_EQ(body.m_vVel.z, 0.0f);
    WoodenKeeper.Update();
    QvConfig.DesiredFPS = fps;
    // At 30 frames a second the step is 1961.3301 / 900, about 2.1793. Volatile makes the quotient
    // a stored float, which the exact comparison below relies on.
    const volatile float perStep = 1961.3301f / 900.0f;
    EXPECT_EQ(body.m_vVel.z, -perStep * body.m_pType->m_fDamping);
}

// The figure's world is the current physics scene: the ground first (one
// upward quad far beyond the pitch), then the stadium's and the shields'
// volumes, and the two figures; the match's gravity is set when the keeper
// is made.
TEST_F(PowerUpEffectsTest, TheBowledKeepersWorldIsTheCurrentPhysicsScene) {
    QvPhysicsSceneType* scene = WoodenKeeper.PhysicsScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(QvPhysicsScene.m_pCurrentType, scene);
    ASSERT_GE(scene->m_CollVolList.m_iCount, 1);
    std::vector<QvRigidInst*> bodies;
    scene->m_RigidList.ForEach([&](QvRigidInst* b) { bodies.push_back(b); });
    ASSERT_EQ(bodies.size(), 2u);
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(bodies[t], WoodenKeeper.Keeper(t).pRigidInst) << t;
    std::vector<QvCollVolInst*> volumes;
    scene->m_CollVolList.ForEach([&](QvCollVolInst* v) { volumes.push_back(v); });
    EXPECT_STREQ(volumes[0]->m_szName, "WoodenKeeper Ground");
    for (int32_t t = 0; t < 2; ++t) {
        QvCollVolInst* shield = GoalShield.CollVol(t);
        ASSERT_NE(shield, nullptr) << t;
        // The search starts at 1 because entry 0 has just been shown to be the ground.
        EXPECT_NE(std::find(volumes.begin() + 1, volumes.end(), shield), volumes.end()) << t;
    }
    QvCollMeshContact c;
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    // A ball of radius 20 with its centre 10 up touches the ground 9000 beyond the play area but
    // finds nothing at 10100, so the quad's edge lies between the two.
    ASSERT_NE(volumes[0]->TouchSphere(c, {max.x + 9000.0f, 0.0f, 10.0f}, 20.0f), nullptr);
    EXPECT_EQ(c.m_vNormal.z, 1.0f);
    EXPECT_EQ(c.m_fDistance, 10.0f);
    EXPECT_EQ(volumes[0]->TouchSphere(c, {max.x + 10100.0f, 0.0f, 10.0f}, 20.0f), nullptr);
    EXPECT_EQ(QvPhysics.m_fGravityPerSecond, 392.266f);
    EXPECT_EQ(QvPhysics.m_fGravityPerIteration, 784.532f / 2500.0f);
}

// A restart in the very frame after the hit leaves the keeper where he was
// struck; a keeper never bowled is not moved at all.
TEST_F(PowerUpEffectsTest, ARestartEndsTheBowledKeeperAtOnce) {
    PlaceAt(0, 0, {-4000.0f, 100.0f, 0.0f});
    PlaceAt(1, 0, {4000.0f, -100.0f, 0.0f});
    WoodenKeeper.Bowl(0, {-3990.0f, 100.0f, 60.0f}, QvVec3{-80.0f, 0.0f, 0.0f} * 100.0f);
    // No Update has run since the hit, so the figure has not moved yet and the keeper must keep
    // exactly his old x and y.
    WoodenKeeper.Deactivate(0);
    EXPECT_FALSE(WoodenKeeper.IsActive(0));
    EXPECT_EQ(PlayerAnim.Pos(0, 0).x, -4000.0f);
    EXPECT_EQ(PlayerAnim.Pos(0, 0).y, 100.0f);
    // For a keeper who is not bowled this must do nothing; copying a resting figure's position
    // would move him.
    WoodenKeeper.Deactivate(1);
    EXPECT_EQ(PlayerAnim.Pos(1, 0).x, 4000.0f);
}

// The state record's part: written, changed, read back, compared.
TEST_F(PowerUpEffectsTest, ThePowerUpStateRoundTripsThroughTheRecord) {
    // Each effect is brought to a state that differs from its reset one, so that a field left out
    // of the record would show.
    Hold(0, ePowerUpKind_GoalShield, 1, 2);
    ASSERT_TRUE(GoalShield.TryRaise(1, 2));
    GoalShield.Update();
    PlaceAt(0, 1, {0, 0, 0});
    Hold(1, ePowerUpKind_ShockWave, 0, 1);
    ASSERT_TRUE(ShockWave.Use(0, 1));
    ShockWave.Grow();
    PlaceAt(0, 0, {-4000.0f, 0.0f, 0.0f});
    WoodenKeeper.Bowl(0, {-3990.0f, 0.0f, 50.0f}, {-5000.0f, 0.0f, 0.0f});
    for (int32_t f = 0; f < 10; ++f) WoodenKeeper.Update();
    ReverseControls.Start(1);

    CRobustSnapshot s;
    s.Reset();
    WritePowerUpState(s);
    const uint32_t crc = PowerUpStateChecksum();
    // Taking the checksum twice shows that computing it does not alter the state.
    EXPECT_EQ(PowerUpStateChecksum(), crc);

    ResetPowerUps();
    for (int32_t f = 0; f < 10; ++f) WoodenKeeper.Update();
    // Proves that the state really changed; without this the match after reading back would mean
    // nothing.
    EXPECT_NE(PowerUpStateChecksum(), crc);
    // Writing, reading and comparing share one position in the record, so it goes back to the
    // start before each pass.
    s.ResetReadPosition();
    ReadPowerUpState(s);
    EXPECT_EQ(PowerUpStateChecksum(), crc);
    EXPECT_EQ(GoalShield.Shield(1).iState, CGoalShield::eState_Rising);
    EXPECT_TRUE(ShockWave.IsActive());
    EXPECT_TRUE(WoodenKeeper.IsActive(0));
    EXPECT_TRUE(ReverseControls.IsReversedTeam(1, 0));
    s.ResetReadPosition();
    EXPECT_TRUE(ComparePowerUpState(s, ""));

    std::vector<std::string> lines;
    SetSnapShotCompareSink(
        [](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); }, &lines);
    // Two fields are changed, and each yields one line with the live value first and the recorded
    // one second: 17 now against 0 when it was written.
    GoalShield.Shield(1).iUpCounter = 17;
    ReverseControls.Reset();
    s.ResetReadPosition();
    EXPECT_FALSE(ComparePowerUpState(s, ""));
    // The sink points at a local vector, so it is removed before the checks below can leave the
    // test.
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GoalShield UpFrameCounter (1): 17 != 0");
    EXPECT_EQ(lines[1], "m_iReversedTeam: -1 != 1");
}

// Works on objects of its own, without a match. The guided ball is started first so that Reset has
// something to undo.
TEST(PowerUpSnapshotObjects, NothingStartsThemSoTheyKeepTheirResetValues) {
    CGuidedBall g;
    g.Start(1, 3);
    g.Reset();
    EXPECT_EQ(g.m_iControllingTeam, -1);
    EXPECT_EQ(g.m_iControllingPlayer, -1);
    EXPECT_FALSE(g.m_bBallIsUnderPlayerControl);
    EXPECT_EQ(g.m_iNumFramesBallUnderControl, 0);
    EXPECT_FALSE(g.IsControllingPlayer(1, 3));
    CReverseControls r;
    r.Reset();
    EXPECT_FALSE(r.IsReversedTeam(0, 0));
    EXPECT_EQ(r.m_iNumFramesReversed, 0);
}

// The ring fades as it grows: alpha 255 at the centre, nothing at the maximum.
TEST_F(PowerUpEffectsTest, TheShockWaveRingIsASquareThatFadesAsItGrows) {
    NullEffects effects({"SM2_3D_VertCol_Amb_DiffTex"});
    // The texture must exist on disk before Init, which loads it for the ring.
    TextureFiles::WriteTGA("Assets/Texture/Game/PowerUp/ShockWaveRing.tga", 8, 8);
    ASSERT_TRUE(ShockWave.Init(true));
    PlaceAt(1, 2, {100, -50, 0});
    Hold(0, ePowerUpKind_ShockWave, 1, 2);
    ASSERT_TRUE(ShockWave.Use(1, 2));
    // Ten steps of 100 give a radius of 1000. Around the user at (100, -50) the corners run from
    // (1100, -1050) to (-900, 950).
    for (int32_t f = 0; f < 10; ++f) ShockWave.Grow();
    QvGraph9.BeginScene();
    ShockWave.Render();
    QvGraph9.EndScene();
    const QvDynMeshType* ring = ShockWave.m_pRingType;
    ASSERT_NE(ring, nullptr);
    const auto& draws = Platform::Graphics::NullDevice::Current()->Draws();
    // The whole ring is a single draw of one quad: four corners and two triangles.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Call.uNumVertices, 4u);
    EXPECT_EQ(draws[0].Call.uPrimitiveCount, 2u);
    float first[3];
    // Reads the first corner's x from the raw bytes of the vertex buffer, to show that the corners
    // were uploaded and not merely computed.
    std::memcpy(first, ring->m_pVertBuf->m_pVertBuf->m_Data.data(), sizeof first);
    EXPECT_EQ(first[0], 1100.0f) << "the corners reached the buffer";
    EXPECT_EQ(ring->m_pVerts[2].m_vNormal, (QvVec3{0, 0, 1}));
    EXPECT_EQ(ring->m_pVerts[2].m_aTex[0], (QvVec2{1, 1}));
    ASSERT_NE(ring->m_pMaterial, nullptr);
    EXPECT_EQ(ring->m_pMaterial->m_Material.Ambient.g, 1.0f);
    ASSERT_NE(ring->m_pMaterial->m_pTextures[0], nullptr);
    EXPECT_STREQ(ring->m_pMaterial->m_pTextures[0]->m_szName, "Game/PowerUp/ShockWaveRing");
    EXPECT_EQ(ring->m_pVerts[0].m_vPos, (QvVec3{1100, -1050, 0}));
    EXPECT_EQ(ring->m_pVerts[2].m_vPos, (QvVec3{-900, 950, 0}));
    // 1000 of 2500 is two fifths, which takes 102 off 255 and leaves an alpha of 153 in the top
    // byte over white. The cast to unsigned comes before the shift, as 153 << 24 does not fit a
    // signed int.
    EXPECT_EQ(ring->m_pVerts[1].m_uColour, (uint32_t)(255 - 102) << 24 | 0xFFFFFFu);
    EXPECT_EQ(ring->m_pFaces[1].m_auIndices[0], 1);
    EXPECT_EQ(ring->m_pFaces[1].m_auIndices[2], 3);
    ASSERT_TRUE(ShockWave.Init(false));
}

} // namespace

// A corner or goal kick awarded while keepers lie bowled over stands them up
// at once (the restart states reach the wooden keepers through the match).
TEST_F(PowerUpEffectsTest, ARestartStandsTheBowledKeepersUp) {
    // Each case is a name for the failure trace and the call that awards the restart.
    struct SCase {
        const char* szName;
        void (*award)();
    } cases[] = {
        {"corner",
         [] {
             GamePlayState.AwardCorner({4500.0f, 1000.0f, 24.0f});
         }},
        {"goal kick",
         [] {
             GamePlayState.AwardGoalKick({-4500.0f, 1000.0f, 24.0f});
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The previous award left the match in a restart and the keepers where they stood up, so
        // each case sets the state and both positions again.
        GamePlayState.SetState(eGamePlay_InPlay);
        PlaceAt(1, 0, {4000.0f, 0.0f, 0.0f});
        PlaceAt(0, 0, {-4000.0f, 0.0f, 0.0f});
        WoodenKeeper.Bowl(1, {3990.0f, 0.0f, 60.0f}, QvVec3{80.0f, 10.0f, 0.0f} * 100.0f);
        WoodenKeeper.Bowl(0, {-3990.0f, 0.0f, 60.0f}, QvVec3{-80.0f, 10.0f, 0.0f} * 100.0f);
        ASSERT_TRUE(WoodenKeeper.IsActive(0) && WoodenKeeper.IsActive(1));
        // The award is the only call made here; nothing in the test tells the wooden keepers to
        // stop.
        c.award();
        EXPECT_FALSE(WoodenKeeper.IsActive(0));
        EXPECT_FALSE(WoodenKeeper.IsActive(1));
    }
}

// While a goal shield is not down its goal mouth is an exclusion zone: slot 7
// for the shield at -x, 8 for the one at +x.
TEST_F(PowerUpEffectsTest, ARaisedGoalShieldActivatesItsExclusionZone) {
    ExclusionZones.SetUp();
    for (int32_t team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        // Lowers the shield raised in the previous round; otherwise both zones could be active for
        // team 1.
        GoalShield.Reset();
        ExclusionZones.Update();
        EXPECT_FALSE(ExclusionZones.IsActive(CExclusionZones::eSlot_GoalShieldMin));
        EXPECT_FALSE(ExclusionZones.IsActive(CExclusionZones::eSlot_GoalShieldMax));
        // Raise needs no held power-up, unlike TryRaise. The shield gets no update afterwards, so
        // the zone must become active as soon as the rise begins.
        GoalShield.Raise(team);
        ExclusionZones.Update();
        const int32_t slot = Pitch.End(team).GoalMouthMinPos.x < 0.0f ? CExclusionZones::eSlot_GoalShieldMin
                                                                      : CExclusionZones::eSlot_GoalShieldMax;
        EXPECT_TRUE(ExclusionZones.IsActive(slot));
        // The sum of both slots less the expected one gives the other: 7 + 8 - 7 = 8. The opposite
        // goal must stay open.
        EXPECT_FALSE(ExclusionZones.IsActive(CExclusionZones::eSlot_GoalShieldMin +
                                             CExclusionZones::eSlot_GoalShieldMax - slot));
    }
}
