// The menu background's orbit, the mouse football's roll and the golden
// stars' ring, without a device.
#include <gtest/gtest.h>

#include <cmath>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/Backgrounds/GoldenStars.h"
#include "FrontEnd/Backgrounds/MenuBackground.h"
#include "FrontEnd/Backgrounds/MouseFootball.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

class MenuBackgroundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIBackground.m_fAngle = CUIBackground::c_fStartAngle;
        MouseFootball.m_qOrientation = {0.0f, 0.0f, 0.0f, 1.0f};
        UserInterfaceSettings.m_bShowMouseBall = true;
        ASSERT_TRUE(GoldenStars.Create(false));
    }
    void TearDown() override {
        GoldenStars.Release();
        UserInterfaceSettings.m_bShowMouseBall = true;
    }
};

// 0.005 degrees a frame: one turn in 72000 frames, always below a full turn.
TEST_F(MenuBackgroundsTest, TheOrbitTurnsOnceIn72000Frames) {
    UIBackground.Animate();
    EXPECT_FLOAT_EQ(UIBackground.m_fAngle, CUIBackground::c_fStartAngle + 0.00008726647f);
    bool wrapped = false;
    float previous = UIBackground.m_fAngle;
    for (int32_t i = 1; i < 72000; ++i) {
        UIBackground.Animate();
        ASSERT_GE(UIBackground.m_fAngle, 0.0f);
        ASSERT_LT(UIBackground.m_fAngle, CUIBackground::c_fFullTurn);
        wrapped = wrapped || UIBackground.m_fAngle < previous;
        previous = UIBackground.m_fAngle;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(UIBackground.m_fAngle, CUIBackground::c_fStartAngle, 0.02f);
    // The camera circles the pitch centre on its ellipse at 1500.
    UIBackground.m_fAngle = 0.0f;
    const QvVec3 at0 = UIBackground.CameraPosition();
    EXPECT_NEAR(at0.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at0.y, 6000.0f, 1e-3f);
    EXPECT_EQ(at0.z, 1500.0f);
}

struct SSpinCase {
    const char* name;
    float dx, dy;
    bool enabled;
    QvVec3 axis; // expected; zero length: no turn
    float degrees;
};

class MouseFootballSpinTest : public MenuBackgroundsTest, public ::testing::WithParamInterface<SSpinCase> {};

// The ball rolls the way the mouse moves: about the axis across the
// movement, 4 degrees per unit; a still mouse or the option off leave it.
TEST_P(MouseFootballSpinTest, TheBallRollsWithTheMouse) {
    const SSpinCase& c = GetParam();
    const QvQuat start = {0.0f, 0.0f, 0.3826834f, 0.9238795f}; // some earlier roll
    MouseFootball.m_qOrientation = start;
    UserInterfaceSettings.m_bShowMouseBall = c.enabled;
    MouseFootball.Spin(c.dx, c.dy);
    QvQuat expected = start;
    if (c.degrees > 0.0f) {
        QvQuat turn;
        QvQuatRotationAxis(turn, c.axis, c.degrees * 3.14159265f / 180.0f);
        QvQuatMultiply(expected, start, turn);
    }
    const QvQuat& q = MouseFootball.m_qOrientation;
    EXPECT_NEAR(q.x, expected.x, 1e-5f);
    EXPECT_NEAR(q.y, expected.y, 1e-5f);
    EXPECT_NEAR(q.z, expected.z, 1e-5f);
    EXPECT_NEAR(q.w, expected.w, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseFootballSpinTest,
                         ::testing::Values(SSpinCase{"Right", 2.0f, 0.0f, true, {0, 1, 0}, 8.0f},
                                           SSpinCase{"Down", 0.0f, 3.0f, true, {-1, 0, 0}, 12.0f},
                                           SSpinCase{"Diagonal", 3.0f, -4.0f, true, {0.8f, 0.6f, 0}, 20.0f},
                                           SSpinCase{"Still", 0.0f, 0.0f, true, {0, 0, 0}, 0.0f},
                                           SSpinCase{"Off", 5.0f, 5.0f, false, {0, 0, 0}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched back on, the ball goes on from the orientation it had.
TEST_F(MenuBackgroundsTest, TheBallKeepsItsOrientationWhileSwitchedOff) {
    MouseFootball.Spin(4.0f, 1.0f);
    const QvQuat before = MouseFootball.m_qOrientation;
    UserInterfaceSettings.m_bShowMouseBall = false;
    for (int32_t i = 0; i < 10; ++i) MouseFootball.Spin(7.0f, -3.0f);
    MouseFootball.Render(); // draws nothing, changes nothing
    UserInterfaceSettings.m_bShowMouseBall = true;
    EXPECT_EQ(MouseFootball.m_qOrientation.x, before.x);
    EXPECT_EQ(MouseFootball.m_qOrientation.y, before.y);
    EXPECT_EQ(MouseFootball.m_qOrientation.z, before.z);
    EXPECT_EQ(MouseFootball.m_qOrientation.w, before.w);
}

// 1030 stars at once overwrite the six oldest: the ring keeps the 1024
// newest and goes on from record 6.
TEST_F(MenuBackgroundsTest, MoreStarsThanTheRingKeepTheNewest) {
    for (int32_t i = 0; i < 1030; ++i) GoldenStars.Emit((float)i, 0.0f, 1, 0.5f, 2.5f, 1.5f, 2.0f);
    EXPECT_EQ(GoldenStars.NumAlive(), CGoldenStars::c_iCapacity);
    EXPECT_EQ(GoldenStars.Next(), 6);
    const CGoldenStars::SStar* r = GoldenStars.Records();
    for (int32_t j = 0; j < 6; ++j) EXPECT_EQ(r[j].fX, 1024.0f + (float)j);
    EXPECT_EQ(r[6].fX, 6.0f);
    // Clearing frees the records; the ring goes on where it was.
    GoldenStars.Clear();
    EXPECT_EQ(GoldenStars.NumAlive(), 0);
    GoldenStars.Emit(100.0f, 200.0f, 1030, 0.5f, 2.5f, 1.5f, 2.0f);
    EXPECT_EQ(GoldenStars.NumAlive(), CGoldenStars::c_iCapacity);
    EXPECT_EQ(GoldenStars.Next(), (6 + 1030) % CGoldenStars::c_iCapacity);
}

// A star starts opaque at its point with no sideways speed, rises and fades
// at rates inside the given ranges, and is gone once its alpha is spent.
TEST_F(MenuBackgroundsTest, AStarMovesAndFadesWithinItsRanges) {
    GoldenStars.Emit(300.0f, 400.0f, 50, 0.5f, 2.5f, 1.5f, 2.0f);
    const CGoldenStars::SStar* r = GoldenStars.Records();
    for (int32_t i = 0; i < 50; ++i) {
        EXPECT_EQ(r[i].fAlpha, 255.0f);
        EXPECT_EQ(r[i].fVX, 0.0f);
        EXPECT_GE(r[i].fVY, 0.5f);
        EXPECT_LE(r[i].fVY, 2.5f);
        EXPECT_GE(r[i].fFade, 1.5f);
        EXPECT_LE(r[i].fFade, 2.0f);
    }
    const CGoldenStars::SStar first = r[0];
    GoldenStars.Update();
    EXPECT_FLOAT_EQ(r[0].fY, 400.0f + first.fVY);
    EXPECT_FLOAT_EQ(r[0].fAlpha, 255.0f - first.fFade);
    for (int32_t f = 0; f < 200; ++f) GoldenStars.Update();
    EXPECT_EQ(GoldenStars.NumAlive(), 0);
}

// The stars draw from their own generator: the engine's sequence, which the
// match's peers share, is where it was after 1000 emits.
TEST_F(MenuBackgroundsTest, EmittingStarsLeavesTheEngineSequenceAlone) {
    RndSeed = 12345u;
    for (int32_t i = 0; i < 1000; ++i) GoldenStars.Emit(10.0f, 10.0f, 1, 0.5f, 2.5f, 1.5f, 2.0f);
    EXPECT_EQ(RndSeed, 12345u);
}

} // namespace
