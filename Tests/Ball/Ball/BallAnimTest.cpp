// The ball animation: its assets, the held ball's step, and the guard for an
// animated ball that nobody holds.
#include "BallTestWorld.h"

namespace {

class BallAnimation : public BallTestWorld {};

TEST_F(BallAnimation, LoadsTheSixtyFourAnimationsWithTheirFlagsAndRaisedKeys) {
    // The two arguments are the root heights of the first and second key. Loading adds 10 to each,
    // giving 15 and 17.
    LoadBallAssets(5.0f, 7.0f);
    for (int r = 0; r < CBallAnim::eNumAnims; ++r) {
        QvAnimType* t = BallAnim.GetAnimType(r);
        ASSERT_NE(t, nullptr) << r;
        EXPECT_EQ(BallAnim.GetAnimIndex(t), r);
        // Rows are ordered with the looping cycles first, so the row number alone tells whether an
        // animation loops.
        EXPECT_EQ(t->m_bLooping, r < CBallAnim::eNumCycles) << r;
        EXPECT_TRUE(t->m_bInterruptible) << r;
        EXPECT_EQ(t->Key(0, 0).m_vPos.z, 15.0f) << "raised by 10";
        EXPECT_EQ(t->Key(0, 1).m_vPos.z, 17.0f);
    }
    EXPECT_STREQ(BallAnim.GetAnimType(0)->m_szName, "Game/Football/Player/WithBall/Stand/StandCycle");
    EXPECT_STREQ(BallAnim.GetAnimType(63)->m_szName, "Game/Football/Keeper/HoldingBall/Kick/DropKickForward");
    EXPECT_EQ(BallAnim.GetAnimType(64), nullptr);
    EXPECT_EQ(BallAnim.GetAnimType(-1), nullptr);
    EXPECT_EQ(BallAnim.GetAnimIndex(nullptr), -1);
    // This address is not an animation type at all, so the lookup has to reject it without reading
    // through it.
    EXPECT_EQ(BallAnim.GetAnimIndex(reinterpret_cast<QvAnimType*>(this)), -1);
    EXPECT_STREQ(BallAnim.m_pAnimInst->m_szName, "Football");
    EXPECT_STREQ(BallAnim.m_pSkelInst->m_szName, "Football");
    EXPECT_EQ(BallAnim.m_pAnimInst->m_pType, BallAnim.GetAnimType(0));
    EXPECT_EQ(BallAnim.m_pAnimInst->m_pSkelInst, BallAnim.m_pSkelInst);

    BallAnim.Release();
    EXPECT_EQ(BallAnim.m_pAnimInst, nullptr);
    EXPECT_EQ(BallAnim.GetAnimType(5), nullptr);
    // Release has to give up the instances it made, which the use counts on the skeleton and
    // animation types show.
    EXPECT_EQ(m_pSkelType->m_iInsts, 0);
    EXPECT_EQ(m_AnimTypes[0]->m_iInsts, 0);
}

TEST_F(BallAnimation, ResetPutsTheBallAtTheOriginOnRowZero) {
    LoadBallAssets();
    QvAnimInst* inst = BallAnim.m_pAnimInst;
    // Every value checked below is first moved away from its reset state, so a field that Reset
    // forgets makes the test fail.
    inst->SetAnimType(BallAnim.GetAnimType(20));
    inst->m_pNextType = BallAnim.GetAnimType(21);
    inst->m_fSpeed = 2.0f;
    inst->m_fFrame = 0.5f;
    inst->m_vVel = {1.0f, 1.0f, 1.0f};
    inst->m_qRot = {0.0f, 0.0f, 1.0f, 0.0f};
    Ball.SetPos({300.0f, 200.0f, 100.0f});
    BallAnim.m_vOffsetDelta = {1.0f, 2.0f, 3.0f};
    BallAnim.m_vTotalOffset = {4.0f, 5.0f, 6.0f};
    BallAnim.Reset();
    EXPECT_EQ(Ball.GetPos(), (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(inst->m_pType, BallAnim.GetAnimType(0));
    EXPECT_EQ(inst->m_pNextType, nullptr);
    EXPECT_EQ(inst->m_fSpeed, 1.0f);
    EXPECT_EQ(inst->m_fFrame, 0.0f);
    EXPECT_EQ(inst->m_vVel, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(inst->m_qRot.w, 1.0f);
    EXPECT_EQ(BallAnim.m_vOffsetDelta, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BallAnim.m_vTotalOffset, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BallAnim.GetAnimType(20)->m_iInsts, 0) << "the Inst left row 20";
}

// Starts each test with an animated ball held by player 3 of team 0. Ball and player get different
// velocities, so a test can tell which one was used.
class HeldBall : public BallAnimation {
protected:
    void SetUp() override {
        BallAnimation::SetUp();
        // Root keys at 0 and 20: raised to 10 and 30.
        LoadBallAssets(0.0f, 20.0f);
        Ball.m_bIsAnimated = true;
        BallSeam.m_iTeamWithBall = 0;
        BallSeam.m_iActionPlayer = 3;
        BallSeam.m_iPlayerWithBall = 3;
        // A 3-4-5 triangle, so the expected speed is exactly 5.
        BallSeam.Player(0, 3)->m_vVel = {3.0f, 4.0f, 0.0f};
        Ball.SetPos({100.0f, 50.0f, 40.0f});
        Ball.m_vVel = {9.0f, 9.0f, 9.0f};
    }
};

TEST_F(HeldBall, FollowsTheAnimationAndThePlayersVelocity) {
    // Halfway between the raised keys 10 and 30 gives a root height of 20.
    BallAnim.m_pAnimInst->m_fFrame = 0.5f;
    BallAnim.m_vOffsetDelta = {2.0f, -1.0f, 0.5f};
    Step();
    // The offset is added to x and y, 100 + 2 and 50 - 1. The height is replaced rather than
    // accumulated: 20 + 0.5, with the old 40 dropped.
    EXPECT_EQ(Ball.GetPos(), (QvVec3{102.0f, 49.0f, 20.5f})) << "root height 20, then the offset";
    EXPECT_EQ(Ball.m_vPrevPos, (QvVec3{100.0f, 50.0f, 40.0f}));
    EXPECT_EQ(Ball.m_vVel, (QvVec3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(Ball.m_fSpeed, 5.0f);
    EXPECT_TRUE(m_Asserts.empty());
    // The model sits where the skeleton puts the ball.
    const QvMat4& m = Ball.m_pModelInst->m_Matrix;
    EXPECT_EQ(m.m[3][0], 102.0f);
    // The lower limit applies to the drawn matrix only, so 20.5 is raised to 24 here without
    // changing the ball's position.
    EXPECT_EQ(m.m[3][2], 24.0f) << "drawn no lower than resting height";
    EXPECT_EQ(Ball.GetPos().z, 20.5f) << "while the position keeps the animation's value";
}

TEST_F(HeldBall, HeightIsLeftToTheActionWhileThePlayerPerformsOne) {
    // In this state the root height is not applied. Frame 0.5 would put the ball at 20, yet it
    // stays at 40, and so does the model, being above its lower limit.
    BallSeam.Player(0, 3)->m_iAnimState = 24;
    BallAnim.m_pAnimInst->m_fFrame = 0.5f;
    Step();
    EXPECT_EQ(Ball.GetPos().z, 40.0f);
    EXPECT_EQ(Ball.m_pModelInst->m_Matrix.m[3][2], 40.0f);
}

// A receive can leave the ball animated with nobody holding it: no player's
// fields are read, the ball keeps its own velocity.
TEST_F(HeldBall, NobodyHoldingTheAnimatedBallIsNoFault) {
    BallSeam.m_iPlayerWithBall = -1;
    BallAnim.m_pAnimInst->m_fFrame = 0.25f;
    Step();
    // A quarter of the way from 10 to 30 is 15, so the height still follows the animation when
    // nobody holds the ball.
    EXPECT_EQ(Ball.GetPos().z, 15.0f);
    EXPECT_EQ(Ball.m_vVel, (QvVec3{9.0f, 9.0f, 9.0f}));
    EXPECT_FLOAT_EQ(Ball.m_fSpeed, QvVec3Length({9.0f, 9.0f, 9.0f}));
    // The reverse combination: a valid player index with no team. Either index being negative is
    // enough to leave the ball's own velocity in place.
    BallSeam.m_iTeamWithBall = -1;
    BallSeam.m_iPlayerWithBall = 2;
    Step();
    EXPECT_EQ(Ball.m_vVel, (QvVec3{9.0f, 9.0f, 9.0f}));
    EXPECT_TRUE(m_Asserts.empty());
}

TEST_F(HeldBall, StepOnAFreeBallIsReportedAndStillRuns) {
    Ball.m_bIsAnimated = false;
    // Update is called directly to reach the guard with a free ball. The assertion is recorded and
    // execution goes on, so the height still becomes 10, the raised first key.
    BallAnim.Update();
    ASSERT_EQ(m_Asserts.size(), 1u);
    EXPECT_EQ(m_Asserts[0], "File: Source\\Ball\\BallAnim Line: 200 DebugInfo: [CBallAnim::Update] Ball is not animated!");
    EXPECT_STREQ(GameAssertLastCondition(), "Ball.IsAnimated()");
    EXPECT_EQ(Ball.GetPos().z, 10.0f);
}

TEST_F(HeldBall, FlightStepStaysOffWhileAnimated) {
    // The ball takes over the player's velocity of 3 along x, so if the flight step also ran, x
    // would drift away from 100.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Ball.GetPos().x, 100.0f) << "only the animation moves it";
    EXPECT_EQ(Ball.GetPos().z, 10.0f);
}

TEST_F(BallAnimation, FlightRunsWithoutAnyAssets) {
    // The AI's kick-table builder and the tools fly the ball before a match loads.
    Launch({0.0f, 0.0f, 24.0f}, {20.0f, 0.0f, 10.0f});
    // Ten steps at 20 would cover 200, so the bound of 190 leaves a little room for the ball
    // slowing down.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_GT(Ball.GetPos().x, 190.0f);
    EXPECT_GT(Ball.GetPos().z, 24.0f);
    // Loading takes the position over into the animation Inst.
    const QvVec3 p = Ball.GetPos();
    LoadBallAssets();
    EXPECT_EQ(BallAnim.m_pAnimInst->m_vPos, p);
}

} // namespace
