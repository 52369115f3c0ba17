// The predicted path: free flights, the held ball's three forms, the report
// of an animated ball nobody owns, and the path's line list.
#include <cmath>
#include <cstring>
#include <vector>

#include "BallTestWorld.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

const float g = 1569.064f / 2500.0f;

struct SFree {
    const char* name;
    QvVec3 pos;
    QvVec3 vel;
};
const SFree c_aFree[] = {
    {"ground pass", {-200.0f, 50.0f, 24.0f}, {21.0f, -4.0f, 0.0f}},
    {"lob with bounces", {-1000.0f, 200.0f, 24.0f}, {18.0f, -3.0f, 15.0f}},
    {"drive from the air", {300.0f, -700.0f, 180.0f}, {-35.0f, 12.0f, 3.0f}},
    {"at rest", {10.0f, 20.0f, 24.0f}, {0.0f, 0.0f, 0.0f}},
};

class BallFuturePath : public BallTestWorld {
protected:
    // Predicts from the launch, then flies 99 frames; answers how many
    // frames differ from the prediction, and the largest difference.
    int FlyAgainstPrediction(const SFree& f, float& worst) {
        Ball.Reset();
        Launch(f.pos, f.vel);
        Ball.UpdateFuturePath();
        QvVec3 path[Ball_c_iFutureFrames];
        for (int i = 0; i < Ball_c_iFutureFrames; ++i) path[i] = Ball.GetFuturePos(i);
        EXPECT_EQ(path[0], f.pos) << "entry 0 is the ball now";
        int differing = 0;
        worst = 0.0f;
        for (int i = 1; i < Ball_c_iFutureFrames; ++i) {
            Step();
            const QvVec3& p = Ball.GetPos();
            if (!(p == path[i])) ++differing;
            worst = std::fmax(worst, QvVec3Distance(p, path[i]));
        }
        return differing;
    }
};

// The prediction runs the flight without the sweep: when the sweep is off
// (the kick-table builder's set-up) it is the flight, bit for bit.
TEST_F(BallFuturePath, IsExactlyTheFreeFlightWhenNothingIsSwept) {
    BallSeam.m_bBallPlayerCollisionsAreEnabled = false;
    for (const SFree& f : c_aFree) {
        SCOPED_TRACE(f.name);
        float worst;
        EXPECT_EQ(FlyAgainstPrediction(f, worst), 0);
    }
}

// A prediction from the state the last one foresaw for the next frame takes
// the last one's steps again: carried on frame after frame, it must be the
// path predicted afresh each frame, bit for bit.
TEST_F(BallFuturePath, APredictionCarriedOnIsThePredictionMadeAfresh) {
    BallSeam.m_bBallPlayerCollisionsAreEnabled = false;
    struct SPath {
        QvVec3 av[Ball_c_iFutureFrames];
    };
    const auto fly = [&](const SFree& f, bool afresh) {
        std::vector<SPath> paths(40);
        Ball.Reset();
        Launch(f.pos, f.vel, 0.01f);
        for (SPath& path : paths) {
            // Another prediction in between leaves nothing to carry on.
            if (afresh) Ball.PredictFlight({1.0f, 2.0f, 300.0f}, {3.0f, 4.0f, 5.0f}, 0.0f);
            Ball.UpdateFuturePath();
            std::memcpy(path.av, &Ball.GetFuturePos(0), sizeof path.av);
            Step();
        }
        return paths;
    };
    for (const SFree& f : c_aFree) {
        SCOPED_TRACE(f.name);
        const std::vector<SPath> carried = fly(f, false), afresh = fly(f, true);
        for (size_t i = 0; i < carried.size(); ++i)
            ASSERT_EQ(std::memcmp(carried[i].av, afresh[i].av, sizeof carried[i].av), 0) << "frame " << i;
    }
}

// With the sweep the ball re-adds each frame's motion in sub-steps from the
// frame's start, which rounds differently: the flight stays on the predicted
// path to a few thousandths of a unit over the whole 100 frames, but nearly
// every frame differs in its last bits.
TEST_F(BallFuturePath, MatchesTheSweptFlightToRounding) {
    for (const SFree& f : c_aFree) {
        SCOPED_TRACE(f.name);
        float worst;
        FlyAgainstPrediction(f, worst);
        EXPECT_LT(worst, 0.01f);
    }
}

TEST_F(BallFuturePath, PredictedCurveOutlivesTheBounceThatEndsTheRealOne) {
    BallSeam.m_bBallPlayerCollisionsAreEnabled = false;
    Launch({0.0f, 0.0f, 24.0f}, {20.0f, 0.0f, 5.0f}, 0.02f);
    Ball.UpdateFuturePath();
    int landing = -1;
    for (int i = 1; i < Ball_c_iFutureFrames; ++i) {
        Step();
        if (landing < 0 && Ball.m_fCurve == 0.0f) landing = i;
        if (landing < 0) {
            ASSERT_EQ(Ball.GetPos(), Ball.GetFuturePos(i)) << "identical while airborne, frame " << i;
        }
    }
    ASSERT_GT(landing, 10);
    const QvVec3 real = Ball.GetPos();
    const QvVec3 predicted = Ball.GetFuturePos(Ball_c_iFutureFrames - 1);
    EXPECT_GT(QvVec3Distance(real, predicted), 100.0f);
    EXPECT_GT(predicted.y, real.y) << "the prediction keeps turning towards +y";
}

TEST_F(BallFuturePath, LineListRunsAlongThePath) {
    LoadBallAssets();
    Launch({0.0f, 0.0f, 24.0f}, {10.0f, 3.0f, 9.0f});
    Ball.UpdateFuturePath();
    // The device buffer holds the lines as the update left them.
    const std::vector<uint8_t>& buffer = Ball.m_pFuturePathLines->m_pVertBuf->m_pVertBuf->m_Data;
    ASSERT_EQ(buffer.size(), (size_t)Ball_c_iFutureFrames * sizeof(QvLineSegment));
    for (int i = 0; i + 1 < Ball_c_iFutureFrames; ++i) {
        QvLineSegment line;
        std::memcpy(&line, buffer.data() + (size_t)i * sizeof line, sizeof line);
        ASSERT_EQ(line.m_A.m_vPos, Ball.GetFuturePos(i)) << i;
        ASSERT_EQ(line.m_B.m_vPos, Ball.GetFuturePos(i + 1)) << i;
        ASSERT_EQ(line.m_A.m_uColour, 0xFFFFFF00u);
    }
}

class BallHeldFuturePath : public BallFuturePath {
protected:
    void SetUp() override {
        BallFuturePath::SetUp();
        LoadBallAssets();
        Ball.m_bIsAnimated = true;
        BallSeam.m_iTeamWithBall = 1;
        BallSeam.m_iActionPlayer = 2;
        BallSeam.m_iPlayerWithBall = 2;
        m_pPlayer = BallSeam.Player(1, 2);
        m_pPlayer->m_vAimDir = {0.6f, 0.8f, 0.0f};
        m_pPlayer->m_vPos = {480.0f, 300.0f, 0.0f};
        Ball.SetPos({500.0f, 300.0f, 30.0f});
    }
    SBallSeamPlayer* m_pPlayer = nullptr;
};

TEST_F(BallHeldFuturePath, KickAnimationPredictsThePendingKick) {
    m_pPlayer->m_bIsKicking = true;
    m_pPlayer->m_fKickSpeed = 30.0f;
    m_pPlayer->m_fKickLift = 8.0f;
    Ball.m_fCurve = 0.1f;
    Ball.m_vVel = {1.0f, 2.0f, 3.0f}; // the carried ball's velocity is not the kick
    Ball.UpdateFuturePath();
    QvVec3 held[Ball_c_iFutureFrames];
    for (int i = 0; i < Ball_c_iFutureFrames; ++i) held[i] = Ball.GetFuturePos(i);

    Ball.m_bIsAnimated = false;
    Ball.m_vVel = {0.6f * 30.0f, 0.8f * 30.0f, 8.0f};
    Ball.m_fCurve = 0.1f * 0.9f;
    Ball.UpdateFuturePath();
    for (int i = 0; i < Ball_c_iFutureFrames; ++i) ASSERT_EQ(held[i], Ball.GetFuturePos(i)) << i;
}

TEST_F(BallHeldFuturePath, ChargingKickBarPointsAlongTheAim) {
    m_pPlayer->m_fKickBarPosition = 0.3f;
    Ball.UpdateFuturePath();
    const QvVec3 p = Ball.GetPos();
    for (int i = 0; i < Ball_c_iFutureFrames; ++i) {
        const QvVec3 expected = p + QvVec3{0.6f, 0.8f, 0.0f} * 50.0f * (float)i;
        ASSERT_EQ(Ball.GetFuturePos(i), expected) << i;
    }
    const QvLineSegment& line = Ball.m_pFuturePathLines->m_pLines[40];
    EXPECT_EQ(line.m_A.m_vPos, p) << "each line starts at the ball";
    EXPECT_EQ(line.m_B.m_vPos, Ball.GetFuturePos(40));
}

TEST_F(BallHeldFuturePath, DribbledBallHeadsForThePlayersTarget) {
    m_pPlayer->m_vTargetPos = {480.0f + 300.0f, 300.0f - 400.0f, 77.0f};
    Ball.m_fSpeed = 7.0f;
    Ball.UpdateFuturePath();
    const QvVec3 p = Ball.GetPos();
    for (int i = 0; i < Ball_c_iFutureFrames; ++i) {
        const QvVec3 expected = p + QvVec3{0.6f, -0.8f, 0.0f} * ((float)i * 7.0f);
        ASSERT_NEAR(Ball.GetFuturePos(i).x, expected.x, 1e-3f) << i;
        ASSERT_NEAR(Ball.GetFuturePos(i).y, expected.y, 1e-3f) << i;
        ASSERT_EQ(Ball.GetFuturePos(i).z, 30.0f) << "height unchanged";
    }
}

// An animated ball whose action player is -1 predicts nothing and is
// reported once per run of the program.
TEST_F(BallHeldFuturePath, UnownedAnimatedBallIsReportedOnceAndLeftAlone) {
    Ball.m_bIsAnimated = false;
    Launch({0.0f, 0.0f, 24.0f}, {10.0f, 0.0f, 5.0f});
    Ball.UpdateFuturePath();
    const QvVec3 before = Ball.GetFuturePos(50);
    Ball.m_bIsAnimated = true;

    BallSeam.m_iTeamWithBall = 0;
    BallSeam.m_iActionPlayer = -1;
    BallSeam.m_iPlayerWithBall = -1;
    Ball.UpdateFuturePath();
    EXPECT_EQ(Ball.GetFuturePos(50), before) << "the path is left as it was";
    ASSERT_EQ(BallSeam.m_iNumEvents, 1);
    EXPECT_EQ(BallSeam.m_aEvents[0].m_sCategory, "Exception");
    EXPECT_EQ(BallSeam.m_aEvents[0].m_sText, "avoided in UpdateFuturePath. team = 0, player = -1");
    EXPECT_EQ(BallSeam.m_aEvents[0].m_iValue, 0);

    BallSeam.m_iTeamWithBall = -1;
    Ball.UpdateFuturePath();
    EXPECT_EQ(BallSeam.m_iNumEvents, 1) << "never again in this run";

    BallSeam.m_iTeamWithBall = 2; // no such team: nothing is read for it
    BallSeam.m_iActionPlayer = 1;
    Ball.UpdateFuturePath();
    EXPECT_EQ(Ball.GetFuturePos(50), before);
}

} // namespace
