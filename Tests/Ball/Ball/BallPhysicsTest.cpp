// The flight step: gravity, bounce, friction, spin, the sweep and the
// collision response against volumes, players, goal frames, boards and
// shields, and the ball sounds.
#include <cmath>

#include "BallTestWorld.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {

// Gravity in units per frame squared at 50 frames per second: 1569.064 / 50² = 0.6276256. Besides
// forming expected values, g serves as a launch's upward speed, so that the first frame's gravity
// cancels it and the ball moves exactly horizontally.
const float g = 1569.064f / 2500.0f;

// Adds nothing to the shared world. It gives these tests their suite name and is the base for the
// fixtures with players and goal frames below.
class BallPhysics : public BallTestWorld {};

// Gravity goes with the inverse square of the rate, so halving 50 to 25 quadruples it to about
// 2.51. The two results for 50 are compared bit for bit because later tests predict velocities to
// the last bit.
TEST_F(BallPhysics, GravityIsSetFromTheFrameRate) {
    SetBallGravity(50);
    EXPECT_EQ(Bits(g_fBallGravity), Bits(0.6276256f));
    SetBallGravity(25);
    EXPECT_FLOAT_EQ(g_fBallGravity, 1569.064f / 625.0f);
    SetBallGravity(0); // an unset rate counts as 50
    EXPECT_EQ(Bits(g_fBallGravity), Bits(0.6276256f));
}

// A ball at rest does not simply get 0.65 g back every frame: each frame takes
// g off the speed the last bounce left, so the upward speed after the ground
// contact runs 0.65 g, 0.65 (g - 0.65 g), ... towards 0.65 g / 1.65, while the
// ball stays at z 24 and never sounds.
TEST_F(BallPhysics, RestingBallSettlesTowardsAFixedBounceSpeed) {
    LoadBallAssets();
    QvCameraInst* camera = reinterpret_cast<QvCameraInst*>(this);
    // A bounce needs a current camera to sound. Without a non-null pointer here, the silence
    // checked at the end would say nothing about the bounce's strength.
    QvCamera.m_pCurrentInst = camera;
    Launch({100.0f, 200.0f, 24.0f}, {0.0f, 0.0f, 0.0f});

    Step();
    EXPECT_EQ(Bits(Ball.m_vVel.z), Bits(0.65f * g)) << "the first frame is as simple as it looks";

    float expected = 0.65f * g;
    for (int frame = 2; frame <= 60; ++frame) {
        Step();
        // Keep this order of operations: the comparison below is on bits, so the rounding has to
        // match the step's. The values run 0.4080, 0.1428, 0.3151 and so on, swinging around
        // 0.2472 with the gap shrinking by 0.65 each frame.
        expected = -(0.65f * (expected - g));
        ASSERT_EQ(Bits(Ball.m_vVel.z), Bits(expected)) << "frame " << frame;
        ASSERT_EQ(Ball.GetPos().z, 24.0f);
        ASSERT_EQ(Ball.GetPos().x, 100.0f);
        ASSERT_EQ(Ball.GetPos().y, 200.0f);
        ASSERT_EQ(Ball.m_vVel.x, 0.0f);
        ASSERT_EQ(Ball.m_vVel.y, 0.0f);
        // With no horizontal motion the speed is just the size of the vertical velocity, taken
        // after the bounce.
        ASSERT_EQ(Ball.m_fSpeed, std::fabs(Ball.m_vVel.z));
    }
    Step();
    EXPECT_NE(Bits(Ball.m_vVel.z), Bits(0.65f * g)) << "not 0.65 g after the first frame";
    // After 61 frames the remaining gap is 0.65 to the 60th power of the first one, far below
    // float rounding, so the tolerance only has to cover rounding.
    EXPECT_NEAR(Ball.m_vVel.z, 0.65f * g / 1.65f, 1e-6f);
    EXPECT_FALSE(Ball.m_bHasCollided);
    EXPECT_EQ(Sounds(CBall::eSound_Bounce1, 2), 0) << "the bounce never exceeds 1.0";
    EXPECT_EQ(Ball.m_fRotSpeed, 0.0f);
}

TEST_F(BallPhysics, DroppedBallBouncesWithSixtyFivePercentAndSoundsOnlyAboveOne) {
    LoadBallAssets();
    QvCamera.m_pCurrentInst = reinterpret_cast<QvCameraInst*>(this);
    Launch({0.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, 0.0f});
    std::vector<float> reflected;
    int playsAtLowBounce = 0;
    for (int i = 0; i < 400; ++i) {
        // This is the vertical speed the coming step has after gravity but before any ground
        // contact. A negative value here with a positive one after the step can therefore only be
        // a bounce, and its ratio can be checked exactly.
        const float vzBefore = Ball.m_vVel.z - g;
        const int before = Sounds(CBall::eSound_Bounce1, 2);
        Step();
        if (vzBefore < 0.0f && Ball.m_vVel.z > 0.0f) {
            reflected.push_back(Ball.m_vVel.z);
            EXPECT_EQ(Bits(Ball.m_vVel.z), Bits(-(0.65f * vzBefore))) << "bounce " << reflected.size();
            // The sound count is taken before the step, so a change is tied to this very bounce.
            // Only bounces leaving at 1.0 or less are counted, and none of them may have played
            // anything.
            if (Ball.m_vVel.z <= 1.0f && Sounds(CBall::eSound_Bounce1, 2) != before) ++playsAtLowBounce;
        }
    }
    ASSERT_GE(reflected.size(), 6u);
    // Landing speeds are not exactly the take-off speeds (the frame that
    // crosses z 24 is cut short), so the ratio between bounces is only near 0.65.
    for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(reflected[i] / reflected[i - 1], 0.65f, 0.06f) << i;
    EXPECT_EQ(playsAtLowBounce, 0);
    EXPECT_GE(Sounds(CBall::eSound_Bounce1, 2), 4) << "the big bounces sound";
    // The first bounce: about 22 units per frame, attenuation 22 x 50 - 2500.
    EXPECT_LT(LastVolume(CBall::eSound_Bounce1) + LastVolume(CBall::eSound_Bounce2), 0);
}

TEST_F(BallPhysics, BounceIsSilentWithoutCameraOrWhenSoundsAreOff) {
    LoadBallAssets();
    // From z 200 at 10 units down per frame the ball lands after about 14 frames, well inside the
    // 20, and leaves at roughly 12. That is far above the 1.0 limit, so only the missing camera
    // can explain the silence.
    Launch({0.0f, 0.0f, 200.0f}, {0.0f, 0.0f, -10.0f});
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(Sounds(CBall::eSound_Bounce1, 2), 0) << "no current camera";

    QvCamera.m_pCurrentInst = reinterpret_cast<QvCameraInst*>(this);
    // The camera is now present, so the second drop tests the sound switch alone.
    Ball.m_bSoundsEnabled = false;
    Launch({0.0f, 0.0f, 200.0f}, {0.0f, 0.0f, -10.0f});
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(Sounds(CBall::eSound_Bounce1, 2), 0) << "sounds switched off";
}

TEST_F(BallPhysics, RollingBallTurnsAboutTheAxisAcrossItsPath) {
    Launch({0.0f, 0.0f, 24.0f}, {10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(Ball.m_vRotAxis.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Ball.m_vRotAxis.y, 1.0f);
    EXPECT_EQ(Ball.m_vRotAxis.z, 0.0f);
    // Ground friction is applied before the spin is derived: 10 x 0.975 = 9.75 units per frame
    // over a radius of 24 gives about 0.406 radians per frame, which is rolling without slipping.
    EXPECT_FLOAT_EQ(Ball.m_fRotSpeed, 10.0f * 0.975f / 24.0f);
    EXPECT_FLOAT_EQ(Ball.m_fRotAngle, Ball.m_fRotSpeed) << "rolled one step since the axis was taken";
    // The model turns with it and sits at the ball.
    LoadBallAssets();
    Step();
    const QvMat4& m = Ball.m_pModelInst->m_Matrix;
    // Row 3 of the matrix holds the translation. For a turn about the y axis the first diagonal
    // element is the cosine of the angle, so any real rotation brings it below 1.
    EXPECT_EQ(m.m[3][0], Ball.GetPos().x);
    EXPECT_EQ(m.m[3][2], 24.0f);
    EXPECT_LT(m.m[0][0], 1.0f) << "rotated";
}

TEST_F(BallPhysics, CurveTurnsTheFlightUntilTheGroundStopsIt) {
    Launch({0.0f, 0.0f, 300.0f}, {20.0f, 0.0f, 0.0f}, 0.05f);
    Step();
    EXPECT_GT(Ball.m_vVel.y, 0.0f) << "a positive curve turns from +x towards +y";
    // The curve is an angle in radians by which the horizontal velocity turns each frame. Starting
    // along +x, one step leaves a heading of 0.05.
    EXPECT_NEAR(std::atan2(Ball.m_vVel.y, Ball.m_vVel.x), 0.05f, 1e-5f);
    EXPECT_NEAR(std::hypot(Ball.m_vVel.x, Ball.m_vVel.y), 20.0f, 1e-4f) << "the speed is kept";
    EXPECT_TRUE(Ball.IsCurving());
    // The 276-unit drop takes about 30 frames. The bound of 60 only keeps the loop finite should
    // the ball never come down.
    for (int i = 0; i < 60 && Ball.GetPos().z > 24.0f; ++i) Step();
    Step();
    EXPECT_EQ(Ball.m_fCurve, 0.0f) << "cleared at the first ground contact";
    EXPECT_FALSE(Ball.IsCurving());
}

// The count is the whole part of length / 6, plus one: 5.9 gives 0 + 1, exactly 6 gives 1 + 1, and
// 71 gives 11 + 1 = 12. Even a motionless frame is tested once. The player must stay out of reach,
// as a hit would end the sweep early and spoil the count.
TEST_F(BallPhysics, SweepTakesOneSubStepPerSixUnits) {
    // One active player far away: the sweep asks for his body once per sub-step.
    PlacePlayer(1, 3, {-3000.0f, 0.0f, 0.0f});
    struct {
        float length;
        int subSteps;
    } cases[] = {{0.0f, 1}, {5.9f, 1}, {6.0f, 2}, {30.0f, 6}, {71.0f, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Gravity takes exactly g off the vertical speed, so the frame's motion is (length, 0, 0).
        Launch({0.0f, 0.0f, 500.0f}, {c.length, 0.0f, g});
        // The counter accumulates over steps, so it is cleared for each case to hold just the one
        // frame that follows.
        BallSeam.m_iNumPlayerVolumeQueries = 0;
        Step();
        EXPECT_EQ(BallSeam.m_iNumPlayerVolumeQueries, c.subSteps);
        EXPECT_FLOAT_EQ(Ball.GetPos().x, c.length);
        EXPECT_EQ(Ball.GetPos().z, 500.0f);
    }
}

// The factor applies to the whole reflected velocity, not only to the part along the normal.
// Head-on, 10 becomes 2. At 45 degrees the factor is 0.249375, so a speed of 14.14 becomes about
// 3.53 and the sideways 10 about 2.49.
TEST_F(BallPhysics, VolumeHitReflectsAndKeepsMoreSpeedTheMoreItGrazes) {
    // A wall whose face is the plane x = 0, the ball coming from +x.
    QvCollVolInst* wall = MakeBoxVolume("Advertisement Boards", {{{-100.0f, -2000.0f, 0.0f}, {0.0f, 2000.0f, 1000.0f}}});
    BallSeam.m_pAdvertisementBoards = wall;
    struct {
        const char* name;
        QvVec3 vel;
        float kept;
    } cases[] = {
        {"head-on", {-10.0f, 0.0f, g}, 0.2f},
        {"45 degrees", {-10.0f, 10.0f, g}, 0.2f + 0.79f * 0.0625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From x 30 a free frame would end at 20, inside the 24 units of touching distance, so the
        // hit comes in the first step. The tiny curve is non-zero so that its clearing can be
        // seen, yet too small to disturb the expected velocities.
        Launch({30.0f, 0.0f, 500.0f}, c.vel, 1e-7f);
        Step();
        EXPECT_TRUE(Ball.m_bHasCollided);
        EXPECT_NEAR(Ball.GetPos().x, 24.0f, 1e-4f) << "pushed out to touching distance";
        EXPECT_GT(Ball.m_vVel.x, 0.0f) << "reflected";
        EXPECT_NEAR(Ball.m_vVel.y, c.vel.y * c.kept, 2e-3f);
        EXPECT_NEAR(QvVec3Length(Ball.m_vVel), std::hypot(c.vel.x, c.vel.y) * c.kept, 2e-3f);
        EXPECT_EQ(Ball.m_fCurve, 0.0f) << "a collision ends the curve";
    }
}

TEST_F(BallPhysics, SweepStopsWhereTheCollisionLeftTheBall) {
    MakeGoalFrame();
    // 45 units a frame: 8 sub-steps; the post face is reached in the middle.
    Launch({4930.0f, 554.64f, 200.0f}, {45.0f, 0.0f, g});
    Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    // An unhindered frame would end at x 4975. The ball has to stay where the contact put it, a
    // radius from the post's face, because taking the remaining sub-steps would move it away
    // again.
    EXPECT_NEAR(Ball.GetPos().x, c_fGoalLineX - c_fPostHalfWidth - 24.0f, 1e-3f);
    Step();
    EXPECT_FALSE(Ball.m_bHasCollided) << "cleared by the next free frame";
}

// Places one body from each team, far enough apart that a shot meets one at a time. The action
// player is a third one, 3 of team 0, since the action player's own body is skipped and neither
// target may be exempt by default.
class BallPlayers : public BallPhysics {
protected:
    void SetUp() override {
        BallPhysics::SetUp();
        LoadBallAssets();
        PlacePlayer(0, 2, {1000.0f, 0.0f, 0.0f});
        PlacePlayer(1, 0, {2000.0f, 0.0f, 0.0f});
        BallSeam.m_iTeamWithBall = 0;
        BallSeam.m_iActionPlayer = 3;
    }
    // A ball rolling into the player at (x, 0) from 100 units before him.
    void RollInto(float x, float speed) {
        // The centre starts 74 units before x, 24 of them the ball's radius. The loop must stop at
        // the first contact, because the next free frame clears the collision flag and would hide
        // the hit from the caller.
        Launch({x - 30.0f - 24.0f - 20.0f, 0.0f, 24.0f}, {speed, 0.0f, 0.0f});
        for (int i = 0; i < 5 && !Ball.m_bHasCollided; ++i) Step();
    }
};

TEST_F(BallPlayers, TouchedPlayerTakesOverTheBall) {
    RollInto(2000.0f, 20.0f);
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_LT(Ball.m_vVel.x, 0.0f) << "bounced back off his body";
    EXPECT_EQ(BallSeam.m_iNumTouches, 1);
    EXPECT_EQ(BallSeam.m_iLastTouchTeam, 1);
    EXPECT_EQ(BallSeam.m_iLastTouchPlayer, 0);
    EXPECT_EQ(BallSeam.m_iTeamWithBall, 1);
    EXPECT_EQ(BallSeam.m_iActionPlayer, 0);
    // The player who had the action before the touch is remembered here, before team 1's player 0
    // takes it over. The following test shows the other case, where the previous one has index 0
    // and nothing is stored.
    EXPECT_EQ(BallSeam.m_iPlayerBeforeKeeperTeam, 0) << "the outfield player who had it";
    EXPECT_EQ(BallSeam.m_iPlayerBeforeKeeper, 3);
    EXPECT_EQ(Sounds(CBall::eSound_Receive1, 2), 0) << "20 x 0.2 is below 5: no receive sound";
}

TEST_F(BallPlayers, FastTouchSoundsAndAKeeperDoesNotBecomePlayerBeforeKeeper) {
    BallSeam.m_iTeamWithBall = 1;
    BallSeam.m_iActionPlayer = 0;
    RollInto(1000.0f, 40.0f);
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_EQ(BallSeam.m_iPlayerBeforeKeeper, -1) << "the previous action player was a goalkeeper";
    EXPECT_EQ(BallSeam.m_iTeamWithBall, 0);
    EXPECT_EQ(BallSeam.m_iActionPlayer, 2);
    // Head-on the ball keeps 0.2 of its speed, so 40 leaves about 8, above the limit of 5 that the
    // previous test stays under with about 4.
    EXPECT_EQ(Sounds(CBall::eSound_Receive1, 2), 1);
}

TEST_F(BallPlayers, ActionPlayerIsNotDeflectedByHisOwnBody) {
    BallSeam.m_iTeamWithBall = 0;
    BallSeam.m_iActionPlayer = 2;
    Launch({900.0f, 0.0f, 24.0f}, {20.0f, 0.0f, 0.0f});
    // Rolling friction takes 2.5 percent per frame, so twelve frames from 20 cover a little over
    // 200 units. That is just enough to pass x 1100, and fewer frames would fail the check below.
    for (int i = 0; i < 12; ++i) {
        Step();
        ASSERT_FALSE(Ball.m_bHasCollided) << i;
    }
    EXPECT_GT(Ball.GetPos().x, 1100.0f) << "went straight through him";
    EXPECT_EQ(BallSeam.m_iNumTouches, 0);
}

TEST_F(BallPlayers, OutsidePlayTheBallBouncesButNobodyTakesIt) {
    // Only the game state differs from the take-over test. The physical response stays, while the
    // touch and the change of action player depend on play being on.
    GamePlayState.SetState(eGamePlay_KickOff);
    RollInto(2000.0f, 20.0f);
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_EQ(BallSeam.m_iNumTouches, 0);
    EXPECT_EQ(BallSeam.m_iTeamWithBall, 0);
    EXPECT_EQ(BallSeam.m_iActionPlayer, 3);
}

TEST_F(BallPlayers, InactivePlayersAreNotThere) {
    BallSeam.Player(1, 0)->m_bIsActive = false;
    RollInto(2000.0f, 20.0f);
    EXPECT_FALSE(Ball.m_bHasCollided);
}

TEST_F(BallPlayers, CannonBallGoesThroughTheKeeperAndBowlsHimOver) {
    BallSeam.m_bPowerUpsEnabled = true;
    // A speed of 80 counts as a cannon ball while power-ups are enabled. The velocity must survive
    // the hit unchanged, and the impulse passed on is that velocity times 100, hence 8000.
    Launch({1900.0f, 0.0f, 60.0f}, {80.0f, 0.0f, g});
    Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_EQ(Ball.m_vVel.x, 80.0f) << "not reflected";
    EXPECT_EQ(BallSeam.m_iNumBowls, 1);
    EXPECT_EQ(BallSeam.m_iLastBowlTeam, 1);
    EXPECT_EQ(BallSeam.m_vLastBowlImpulse.x, 8000.0f);
    EXPECT_EQ(BallSeam.m_vLastBowlPos, Ball.GetPos());
    EXPECT_EQ(BallSeam.m_iNumDustParticles, 15);
    EXPECT_GE(BallSeam.m_iNumFireParticles, 1) << "one fire particle per free sub-step";
    EXPECT_EQ(BallSeam.m_iActionPlayer, 0) << "he still touched it";
    // The touch has made him the action player, so the sweep now skips his body and the ball
    // cannot strike him a second time on its way through.
    Step();
    EXPECT_GT(Ball.GetPos().x, 2030.0f) << "and it flies on";
}

TEST_F(BallPlayers, WithoutPowerUpsTheKeeperStopsTheCannonBall) {
    // The same shot as above with power-ups left off, so the switch alone decides between passing
    // through and being reflected.
    Launch({1900.0f, 0.0f, 60.0f}, {80.0f, 0.0f, g});
    Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_LT(Ball.m_vVel.x, 0.0f);
    EXPECT_EQ(BallSeam.m_iNumBowls, 0);
    EXPECT_EQ(BallSeam.m_iNumFireParticles, 0);
}

TEST_F(BallPlayers, CollisionSwitchOffLetsTheBallThroughOnlyInPlay) {
    BallSeam.m_bBallPlayerCollisionsAreEnabled = false;
    RollInto(2000.0f, 20.0f);
    EXPECT_FALSE(Ball.m_bHasCollided) << "no sweep at all in play";
    // The second roll repeats the first with only the game state changed. Together they show that
    // both conditions, the switch being off and play being on, are needed to skip the sweep.
    GamePlayState.SetState(eGamePlay_ThrowIn);
    RollInto(2000.0f, 20.0f);
    EXPECT_TRUE(Ball.m_bHasCollided) << "outside play the switch does not apply";
}

class BallGoalFrames : public BallPhysics {
protected:
    void SetUp() override {
        BallPhysics::SetUp();
        LoadBallAssets();
        MakeGoalFrame();
    }
    // Aims along +x at the post's y. The upward g keeps the first frame level, and five frames at
    // 30 cover 150 units, enough to reach the post if nothing lets the ball through.
    void ShootAtPost() {
        Launch({4900.0f, 554.64f, 100.0f}, {30.0f, 0.0f, g});
        for (int i = 0; i < 5 && !Ball.m_bHasCollided; ++i) Step();
    }
};

TEST_F(BallGoalFrames, SoftPostHitIsSilent) {
    Launch({4900.0f, 554.64f, 100.0f}, {20.0f, 0.0f, g});
    for (int i = 0; i < 6 && !Ball.m_bHasCollided; ++i) Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_LT(QvVec3Length(Ball.m_vVel), 5.0f) << "20 x 0.2 after a head-on hit";
    EXPECT_EQ(Sounds(CBall::eSound_Strike1, 2), 0);
    EXPECT_EQ(BallSeam.m_iNumNearMisses, 0);
}

TEST_F(BallGoalFrames, StrikeSoundAndNearMissAboveFiveUnits) {
    // Head-on, 50 leaves about 10, twice the limit for a strike sound and a near miss. The soft
    // hit above leaves about 4 and triggers neither.
    Launch({4900.0f, 554.64f, 100.0f}, {50.0f, 0.0f, g});
    for (int i = 0; i < 5 && !Ball.m_bHasCollided; ++i) Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_GT(QvVec3Length(Ball.m_vVel), 5.0f);
    EXPECT_EQ(Sounds(CBall::eSound_Strike1, 2), 1);
    EXPECT_EQ(BallSeam.m_iNumNearMisses, 1);

    GameMode = eGameMode_BootCamp;
    Ball.m_iSoundCoolDown = 0;
    Launch({4900.0f, 554.64f, 100.0f}, {50.0f, 0.0f, g});
    // The loop below stops on this flag, so one left over from the first shot could end it before
    // a single step was taken.
    Ball.m_bHasCollided = false;
    for (int i = 0; i < 5 && !Ball.m_bHasCollided; ++i) Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_EQ(BallSeam.m_iNumNearMisses, 1) << "no crowd in the boot camp";
}

TEST_F(BallGoalFrames, IgnoredGoalFramesLetTheBallThrough) {
    Ball.m_bIgnoreGoalFrames = true;
    ShootAtPost();
    EXPECT_FALSE(Ball.m_bHasCollided);
    // With the earlier five, ten frames at 30 carry the ball 300 units, to about x 5200 and well
    // behind the frame.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_GT(Ball.GetPos().x, c_fGoalLineX + 30.0f);
}

TEST_F(BallGoalFrames, BoardsSoundButDrawNoCrowd) {
    BallSeam.m_pAdvertisementBoards =
        MakeBoxVolume("Advertisement Boards", {{{-3000.0f, 4000.0f, 0.0f}, {3000.0f, 4020.0f, 100.0f}}});
    // Struck head-on, 60 leaves about 12, loud enough for the sound. The missing near miss is
    // therefore due to what was hit and not to a weak hit.
    Launch({0.0f, 3900.0f, 30.0f}, {0.0f, 60.0f, g});
    for (int i = 0; i < 5 && !Ball.m_bHasCollided; ++i) Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_LT(Ball.m_vVel.y, 0.0f);
    EXPECT_EQ(Sounds(CBall::eSound_Strike1, 2), 1);
    EXPECT_EQ(BallSeam.m_iNumNearMisses, 0);
}

TEST_F(BallGoalFrames, ShieldsOnlyCountWithPowerUps) {
    BallSeam.m_apGoalShields[1] = MakeBoxVolume("Shield 1", {{{4800.0f, -600.0f, 0.0f}, {4810.0f, 600.0f, 500.0f}}});
    Launch({4700.0f, 0.0f, 100.0f}, {40.0f, 0.0f, g});
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(BallSeam.m_iNumShieldHits, 0) << "power-ups off: no shield";

    BallSeam.m_bPowerUpsEnabled = true;
    Launch({4700.0f, 0.0f, 100.0f}, {40.0f, 0.0f, g});
    for (int i = 0; i < 4 && !Ball.m_bHasCollided; ++i) Step();
    ASSERT_TRUE(Ball.m_bHasCollided);
    EXPECT_EQ(BallSeam.m_iNumShieldHits, 1);
    EXPECT_EQ(BallSeam.m_iLastShieldHitTeam, 1);
    // The offset comes from the speed before the reflection, cut to a whole number and capped at
    // 0. It reaches the cap at a speed of 60: 90 would give 750 and is reported as 0.
    EXPECT_EQ(BallSeam.m_iLastShieldHitOffset, (int32_t)(Ball.m_fSpeed * 25.0f - 1500.0f)) << "40 x 25 - 1500";
    EXPECT_EQ(BallSeam.m_iNumDustParticles, 0) << "no dust below cannon-ball speed";

    Launch({4700.0f, 0.0f, 100.0f}, {90.0f, 0.0f, g});
    Ball.m_bHasCollided = false;
    for (int i = 0; i < 4 && !Ball.m_bHasCollided; ++i) Step();
    EXPECT_EQ(BallSeam.m_iNumDustParticles, 15);
    EXPECT_EQ(BallSeam.m_iLastShieldHitOffset, 0) << "capped at 0";
}

TEST_F(BallPhysics, SoundsCoolDownForFiveFramesAndStaySilentWhileReSimulating) {
    LoadBallAssets();
    Ball.m_bIsAnimated = true; // Update then leaves the ball alone
    BallSeam.m_iPlayerWithBall = -1;
    Ball.PlayKickSound();
    EXPECT_EQ(Sounds(CBall::eSound_Kick1, 3), 1);
    // Playing sets the cool-down to 5 and each Update takes one off. After four updates 1 is left
    // and the request is dropped. The fifth reaches 0, so the sound plays again and the count
    // restarts.
    for (int i = 1; i <= 5; ++i) {
        Ball.Update();
        Ball.PlayKickSound();
        EXPECT_EQ(Sounds(CBall::eSound_Kick1, 3), i < 5 ? 1 : 2) << "frame " << i;
    }
    // These updates run off the cool-down just restarted, so the silence that follows can only
    // come from re-simulating.
    for (int i = 0; i < 5; ++i) Ball.Update();
    BallSeam.m_bIsReSimulating = true;
    Ball.PlayHardKickSound();
    EXPECT_EQ(Sounds(CBall::eSound_HardKick1, 3), 0);
    EXPECT_EQ(Ball.m_iSoundCoolDown, 0) << "a skipped sound starts no cool-down";
}

TEST_F(BallPhysics, SoundsPickTheirSampleByFrameAndTheirVolumeBySpeed) {
    LoadBallAssets();
    // The samples of one sound are consecutive, starting at first. The three speed-dependent
    // volumes fit speed x 50 - 1500 capped at 0: 10 gives -1000, 10.1 gives -995, and 40 would
    // give 500. The two kick sounds do not follow this, being at -100 and 0 with the ball at rest.
    struct {
        void (CBall::*play)();
        int first, count;
        float speed;
        int volume;
    } cases[] = {
        {&CBall::PlayKickSound, CBall::eSound_Kick1, 3, 0.0f, -100},
        {&CBall::PlayHardKickSound, CBall::eSound_HardKick1, 3, 0.0f, 0},
        {&CBall::PlayHeaderSound, CBall::eSound_Header1, 2, 10.0f, -1000},
        {&CBall::PlayReceiveSound, CBall::eSound_Receive1, 2, 40.0f, 0},
        {&CBall::PlayStrikeSound, CBall::eSound_Strike1, 2, 10.1f, -995},
    };
    for (const auto& c : cases) {
        for (int frame : {0, 1, 2, 3, 4, 5, -1}) {
            SCOPED_TRACE(frame);
            FrameNumber = frame;
            // Each pass starts a new cool-down, so without this the next one would stay silent.
            Ball.m_iSoundCoolDown = 0;
            Ball.m_vVel = {c.speed, 0.0f, 0.0f};
            int before[3] = {};
            for (int k = 0; k < c.count; ++k) before[k] = Sounds(c.first + k, 1);
            (Ball.*c.play)();
            // The C++ remainder keeps the sign of the frame number, so it is shifted into range.
            // Frame -1 with three samples gives -1 + 3 = 2, the last sample, instead of a negative
            // index.
            int expect = ((frame % c.count) + c.count) % c.count;
            for (int k = 0; k < c.count; ++k)
                EXPECT_EQ(Sounds(c.first + k, 1) - before[k], k == expect ? 1 : 0);
            EXPECT_EQ(LastVolume(c.first + expect), c.volume);
            EXPECT_EQ(Ball.m_iSoundCoolDown, 5);
        }
    }
}

TEST_F(BallPhysics, FuturePathQueriesStayInsideThePath) {
    Launch({0.0f, 0.0f, 24.0f}, {10.0f, 0.0f, 12.0f});
    Ball.UpdateFuturePath();
    // Set by hand to a value the path cannot produce, which shows that index 0 answers with the
    // current speed rather than a distance between path entries.
    Ball.m_fSpeed = 3.5f;
    EXPECT_EQ(Ball.GetSpeedAtFuturePos(0), 3.5f);
    EXPECT_GT(Ball.GetSpeedAtFuturePos(1), 10.0f);
    // Index 100 is still accepted, although the last entry is 99. Both ends of the difference fall
    // on entry 99, so the speed is 0 and the ball is neither rising nor falling there. No assert
    // is raised for it.
    EXPECT_EQ(Ball.GetSpeedAtFuturePos(100), 0.0f) << "entries 99 and 99";
    EXPECT_TRUE(Ball.IsTravellingUpwardsAtFutureFrame(1));
    EXPECT_FALSE(Ball.IsTravellingDownwardsAtFutureFrame(1));
    EXPECT_FALSE(Ball.IsTravellingUpwardsAtFutureFrame(100));
    EXPECT_FALSE(Ball.IsTravellingDownwardsAtFutureFrame(100));
    EXPECT_TRUE(m_Asserts.empty());

    // These three calls are out of range, each raising one assert and still returning a harmless
    // answer. Their order matters, as the messages are checked by position. Frame 0 is valid for
    // the speed but not for the direction queries, which demand a frame above 0.
    EXPECT_EQ(Ball.GetSpeedAtFuturePos(150), 0.0f);
    EXPECT_FALSE(Ball.IsTravellingUpwardsAtFutureFrame(0));
    EXPECT_FALSE(Ball.IsTravellingDownwardsAtFutureFrame(-7));
    ASSERT_EQ(m_Asserts.size(), 3u);
    EXPECT_NE(m_Asserts[0].find("File: Source\\Ball\\Ball Line: "), std::string::npos);
    EXPECT_NE(m_Asserts[0].find("DebugInfo: <CBall::GetSpeedAtFuturePos>: iFutureFrames exceeds max"),
              std::string::npos);
    EXPECT_NE(m_Asserts[1].find("<CBall::IsTravellingUpwardsAtFutureFrame>: iFutureFrames out of range"),
              std::string::npos);
    EXPECT_NE(m_Asserts[2].find("<CBall::IsTravellingDownwardsAtFutureFrame>: iFutureFrames out of range"),
              std::string::npos);
    EXPECT_STREQ(GameAssertLastCondition(), "(iFutureFrame > 0) &&(iFutureFrame <= Ball_c_iFutureFrames)");
}

TEST_F(BallPhysics, DirectionAndKickabilityQueries) {
    Launch({0.0f, 0.0f, 24.0f}, {10.0f, 1.0f, 5.0f});
    // The ball heads about 6 degrees off +x. The first target lies at 0 degrees and the second at
    // about 22, a gap of 16, which is too wide. The height of 900 in the first target does not
    // count, only the ground direction.
    EXPECT_TRUE(Ball.IsMovingTowards({1000.0f, 0.0f, 900.0f}));
    EXPECT_FALSE(Ball.IsMovingTowards({1000.0f, 400.0f, 0.0f}));

    BallSeam.m_iPlayerWithBall = -1;
    EXPECT_TRUE(Ball.IsFreeForKick()) << "nobody has it";
    BallSeam.m_iTeamWithBall = 1;
    BallSeam.m_iPlayerWithBall = 3;
    BallSeam.m_iActionPlayer = 3;
    EXPECT_TRUE(Ball.IsFreeForKick()) << "an outfield player has it";
    BallSeam.m_iPlayerWithBall = 0;
    BallSeam.m_iActionPlayer = 0;
    EXPECT_TRUE(Ball.IsFreeForKick()) << "at the keeper's feet, keeper not in an action";
    BallSeam.Player(1, 0)->m_iAnimState = 24;
    EXPECT_FALSE(Ball.IsFreeForKick()) << "the keeper is in an action";
    // Taking the keeper out of his action again leaves the holding flag as the only reason for the
    // refusal.
    BallSeam.Player(1, 0)->m_iAnimState = 0;
    BallSeam.m_bIsAnyPlayerHoldingBall = true;
    EXPECT_FALSE(Ball.IsFreeForKick()) << "held in his hands";
}

TEST_F(BallPhysics, OffPitchMeansMoreThanARadiusBeyondThePlayArea) {
    Pitch.SetDimensions(1.0f);
    const QvVec2 mx = Pitch.PlayAreaMaxPos();
    const QvVec2 mn = Pitch.PlayAreaMinPos();
    // The margin is the radius of 24, and the comparison is strict: exactly 24 beyond the edge is
    // still on the pitch, 24.5 is off. The last case shows the same limit at a corner, where both
    // axes sit right on it.
    Ball.SetPos({mx.x + 24.0f, 0.0f, 24.0f});
    EXPECT_TRUE(IsBallOnPitch());
    Ball.SetPos({mx.x + 24.5f, 0.0f, 24.0f});
    EXPECT_TRUE(IsBallOffPitch());
    Ball.SetPos({0.0f, mn.y - 24.5f, 24.0f});
    EXPECT_TRUE(IsBallOffPitch());
    Ball.SetPos({mn.x - 24.0f, mn.y - 24.0f, 2000.0f});
    EXPECT_TRUE(IsBallOnPitch()) << "height does not matter";
}

// Callers that want the ball elsewhere must place it themselves, since Reset clears the motion,
// spin, curve and animated flag but not the position. Values are disturbed first, so that the
// defaults seen afterwards come from Reset.
TEST_F(BallPhysics, ResetLeavesThePositionAlone) {
    Launch({10.0f, 20.0f, 30.0f}, {1.0f, 2.0f, 3.0f}, 0.5f);
    Ball.m_bIsAnimated = true;
    Ball.m_fRestitution = 0.1f;
    Ball.Reset();
    EXPECT_EQ(Ball.GetPos(), (QvVec3{10.0f, 20.0f, 30.0f}));
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_EQ(Ball.m_vVel, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Ball.m_vRotAxis, (QvVec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Ball.m_qRot.w, 1.0f);
    EXPECT_EQ(Ball.m_fCurve, 0.0f);
    EXPECT_EQ(Ball.m_fRestitution, 0.65f);
    EXPECT_EQ(Ball.m_fGroundFriction, 0.975f);
    EXPECT_EQ(Ball.m_fAirDrag, 1.0f);
}

TEST_F(BallPhysics, AssetsLoadAndReleaseInFull) {
    LoadBallAssets();
    EXPECT_STREQ(Ball.m_pModelInst->m_szName, "Ball");
    ASSERT_NE(Ball.m_pModelInst->m_pMeshInsts[0], nullptr);
    EXPECT_EQ(Ball.m_pModelInst->m_pMeshInsts[0]->m_aRenderFlags[QvRenderFlag_Projection], 1);
    for (int i = 0; i < CBall::eSound_NumberOf; ++i) EXPECT_STREQ(Ball.m_apSoundTypes[i]->m_szName, CBall::c_aszSoundNames[i]);
    EXPECT_STREQ(CBall::c_aszSoundNames[13], "Game/Ball/BallStrike2");
    ASSERT_NE(Ball.m_pFuturePathLines, nullptr);
    EXPECT_STREQ(Ball.m_pFuturePathLines->m_szName, "Ball FuturePath");
    EXPECT_EQ(Ball.m_pFuturePathLines->m_iActive, 100);
    EXPECT_EQ(Ball.m_pFuturePathLines->m_pLines[99].m_B.m_uColour, 0xFFFFFF00u);
    QvGraph9.BeginScene();
    // Earlier draws are dropped so that the count covers this one call: a single draw holding all
    // 100 lines.
    Platform::Graphics::NullDevice::Current()->ClearDraws();
    Ball.RenderFuturePath();
    ASSERT_EQ(Platform::Graphics::NullDevice::Current()->Draws().size(), 1u);
    EXPECT_EQ(Platform::Graphics::NullDevice::Current()->Draws()[0].Call.uPrimitiveCount, 100u);
    EXPECT_EQ(Platform::Graphics::NullDevice::Current()->Draws()[0].World.m[3][0], 0.0f) << "at the identity";
    QvGraph9.EndScene();

    // The managers' counts are compared as differences, because other users, such as the test
    // itself, may hold entries too. Release must give back one model instance, all 14 sound types
    // and the line list.
    const int models = QvModel.m_iInstCount, sounds = QvSound.m_iTypeCount, lines = QvLine.m_iTypeCount;
    Ball.Release();
    EXPECT_EQ(Ball.m_pModelInst, nullptr);
    EXPECT_EQ(Ball.m_pModelType, nullptr);
    EXPECT_EQ(Ball.m_apSoundTypes[0], nullptr);
    EXPECT_EQ(QvModel.m_iInstCount, models - 1);
    EXPECT_EQ(QvSound.m_iTypeCount, sounds - 14);
    EXPECT_EQ(QvLine.m_iTypeCount, lines - 1);
    EXPECT_EQ(m_pModelType->m_iRefs, 1) << "only the test's own reference is left";
}

// LoadBallAssets is deliberately not called first, so the model cannot be found. Both loaders must
// report this through their return value.
TEST_F(BallPhysics, LoadFailsWithoutTheFootballModel) {
    EXPECT_FALSE(Ball.LoadAssets(true));
    EXPECT_FALSE(BallAnim.LoadAssets());
}

} // namespace
