// The curve ball's dial in a started match: the local user's player has just
// kicked; each frame his input is taken as the game controller takes it
// (button histories first) and the dial turns the ball.
#include <gtest/gtest.h>

#include <cstdint>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameControlFixture.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "QvSystem/QvMaths/QvMaths.h"

namespace {

constexpr float c_fDegree = QvPi / 180.0f;
constexpr float c_fUntouched = 0.5f; // a ball curve no dial gives

class CurveBallTest : public GameControlFixture {
protected:
    void SetUp() override {
        GameControlFixture::SetUp();
        SetSkill(1.0f);
        Kick(CKickBall::eKick_Ground);
    }
    void TearDown() override {
        EnableAllTrainingFeatures();
        GameControlFixture::TearDown();
    }
    static void SetSkill(float skill) {
        CPlayerAbilities::Values values = {};
        values[CPlayerAbilities::eAbility_CurveBallSkill] = skill;
        PlayerAbilities.SetInGamePlayerValues(0, 4, values);
    }
    // The local user's player kicks now.
    static void Kick(int32_t kickType) {
        CBlackboard::GetInstance().SetKickStarted(0, 4, -1, {3000.0f, 0.0f, 0.0f}, kickType, 40);
        KickBall.SetLastKicker(0, 4);
        CurveBall.Reset();
        Ball.m_fCurve = c_fUntouched;
    }
    // One frame of his: the wheel's notches and Action1 as given.
    static void Frame(int32_t notches, bool action1 = false) {
        MultiHumanControl.SetMouseWheelNotches(0, 4, (int8_t)notches);
        MultiHumanControl.SetIsAction1Pressed(0, 4, action1);
        InputDevice.Update(0, 4);
        CurveBall.Update(0, 4);
        KickBall.CountFrame();
    }
    static float Dial() { return CurveBall.m_afCurveAmount[0][4]; }
};

// k = skill x 0.08 + 0.04: each notch adds 0.6 k degrees, and the dial stops
// at 6 k either way; the ball's curve follows it in radians.
TEST_F(CurveBallTest, EachNotchTurnsTheDialUpToItsStop) {
    struct SCase {
        float fSkill;
        int32_t iNotches;
        float afDial[4]; // after each of four frames of those notches
    };
    const SCase cases[] = {
        {1.0f, 3, {0.216f, 0.432f, 0.648f, 0.72f}},   {1.0f, -3, {-0.216f, -0.432f, -0.648f, -0.72f}},
        {1.0f, 20, {0.72f, 0.72f, 0.72f, 0.72f}},     {0.0f, 1, {0.024f, 0.048f, 0.072f, 0.096f}},
        {0.0f, -5, {-0.12f, -0.24f, -0.24f, -0.24f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iNotches << " notches at skill " << c.fSkill);
        SetSkill(c.fSkill);
        Kick(CKickBall::eKick_Shot);
        for (float dial : c.afDial) {
            Frame(c.iNotches);
            EXPECT_NEAR(Dial(), dial, 1e-5f);
            EXPECT_NEAR(Ball.m_fCurve, dial * c_fDegree, 1e-7f);
        }
    }
}

// The dial turns only for the player who kicked, in the ten frames after
// his kick and while the curve feature is on; otherwise it is 0 and the
// ball keeps its curve.
TEST_F(CurveBallTest, TheDialTurnsOnlyInTheTenFramesAfterHisOwnKick) {
    for (int32_t i = 0; i < CCurveBall::c_iWindowFrames; ++i) Frame(1);
    EXPECT_NEAR(Dial(), 0.72f, 1e-5f);
    const float curve = Ball.m_fCurve;
    Frame(1);
    EXPECT_EQ(Dial(), 0.0f);
    EXPECT_EQ(Ball.m_fCurve, curve);

    Kick(CKickBall::eKick_Ground);
    KickBall.SetLastKicker(0, 3);
    Frame(2);
    EXPECT_EQ(Dial(), 0.0f) << "a team-mate's kick";
    EXPECT_EQ(Ball.m_fCurve, c_fUntouched);

    Kick(CKickBall::eKick_Ground);
    TrainingFeatureFlags[eTrainingFeature_Curve] = false;
    Frame(2);
    EXPECT_EQ(Dial(), 0.0f) << "the curve feature off";
    EXPECT_EQ(Ball.m_fCurve, c_fUntouched);
}

// Releasing Action1 in the window takes away the curve dialled so far; the
// notches of that frame still count.
TEST_F(CurveBallTest, AnActionOneReleaseInTheWindowRemovesTheCurve) {
    Frame(3, true);
    Frame(3, true);
    ASSERT_NEAR(Dial(), 0.432f, 1e-5f);
    Frame(0);
    EXPECT_EQ(Dial(), 0.0f);
    EXPECT_EQ(Ball.m_fCurve, 0.0f);
    Frame(3);
    EXPECT_NEAR(Dial(), 0.216f, 1e-5f);

    Frame(2, true);
    Frame(-1);
    EXPECT_NEAR(Dial(), -0.072f, 1e-5f);
    EXPECT_NEAR(Ball.m_fCurve, -0.072f * c_fDegree, 1e-7f);
}

// A header keeps its own flight: the dial turns, the ball's curve stays.
TEST_F(CurveBallTest, OnlyKicksWithTheFootTakeTheDialsCurve) {
    struct SCase {
        int32_t iKickType;
        bool bCurves;
    };
    const SCase cases[] = {
        {CKickBall::eKick_Ground, true},        {CKickBall::eKick_ChipToHead, true},
        {CKickBall::eKick_Shot, true},          {CKickBall::eKick_HighLongPass, true},
        {CKickBall::eKick_LowHeader, false},    {CKickBall::eKick_LoftedHeader, false},
        {CKickBall::eKick_HeaderAtGoal, false}, {CKickBall::eKick_SetPiece, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iKickType);
        Kick(c.iKickType);
        Frame(3);
        EXPECT_NEAR(Dial(), 0.216f, 1e-5f);
        if (c.bCurves)
            EXPECT_NEAR(Ball.m_fCurve, 0.216f * c_fDegree, 1e-7f);
        else
            EXPECT_EQ(Ball.m_fCurve, c_fUntouched);
    }
}

// The ten dials come back from the record and compare clean; a difference is
// one line under the block's label.
TEST_F(CurveBallTest, TheDialsRoundTripThroughTheRecord) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) CurveBall.m_afCurveAmount[t][p] = 0.125f * (float)(t * 5 + p) - 0.5f;
    CRobustSnapshot store;
    store.Reset();
    CurveBall.Write(store);
    const CCurveBall saved = CurveBall;
    CurveBall.Reset();
    EXPECT_EQ(CurveBall.m_afCurveAmount[1][1], 0.0f);
    store.ResetReadPosition();
    CurveBall.Read(store);
    EXPECT_TRUE(store.IsFullyRead());
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(CurveBall.m_afCurveAmount[t][p], saved.m_afCurveAmount[t][p]);
    store.ResetReadPosition();
    EXPECT_TRUE(CurveBall.Compare(store, "   "));
    EXPECT_TRUE(lines.empty());

    CurveBall.m_afCurveAmount[1][2] = 0.25f;
    store.ResetReadPosition();
    EXPECT_FALSE(CurveBall.Compare(store, "   "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   m_fCurveAmount: 0.250 != 0.375");
}

} // namespace
