/*
 * Checks the match's cameras on a prepared match: the angle and vector interpolation, the table of
 * cameras, the main camera's goal, the selections, the shoulder camera's tuning, and what of all
 * this goes into the state record. FsCamera's Update steps the cameras once and also eases the
 * shoulder camera's facing angles toward those of AimWidget. These angles belong to the recorded
 * match state, while the view of the local user does not, and several tests turn on that split.
 * Input, settings and game mode are globals, so the fixture clears the input before each test and
 * restores the rest after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvInput/QvInput.h"

namespace {

// From 3 to -3 the direct way is -6, the short way 2 pi - 6 = 0.283. Half of that reaches 3.1416,
// which wraps to -pi. From -3.1 to 3.1 with t = 1 the turn also crosses pi and must still land on
// 3.1.
TEST(CameraLerpTest, TheHelpersInterpolateAndTurnTheShortWayRound) {
    struct SCase {
        float a, b, t, expected;
    } const angles[] = {
        {3.0f, -3.0f, 0.5f, -3.1415927f}, // through pi, wrapped to -pi
        {-3.0f, 3.0f, 0.5f, -3.1415927f}, // the other way, landing on -pi
        {0.0f, 1.0f, 0.5f, 0.5f},         {1.0f, -1.0f, 0.25f, 0.5f}, {-3.1f, 3.1f, 1.0f, 3.1f},
    };
    for (const SCase& c : angles) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " by " << c.t);
        const float r = LerpAngle(c.a, c.b, c.t);
        EXPECT_NEAR(r, c.expected, 1e-5f);
        // The range is half open: -pi belongs to it and pi does not. A foreign record with an
        // angle outside this range is refused in a later test.
        EXPECT_TRUE(r >= -3.1415927f && r < 3.1415927f);
    }
    EXPECT_FLOAT_EQ(LerpFloat(10.0f, 20.0f, 0.3f), 13.0f);
    QvVec3 out;
    LerpVec3(out, {0, 10, 20}, {10, 20, 40}, 0.5f);
    EXPECT_EQ(out.x, 5.0f);
    EXPECT_EQ(out.y, 15.0f);
    EXPECT_EQ(out.z, 30.0f);
    // Each component has its own factor: x stays at 0, y goes all the way to 20, z a quarter of
    // the way, 20 + 0.25 x 20 = 25.
    LerpPerComponent(out, {0, 10, 20}, {10, 20, 40}, {0.0f, 1.0f, 0.25f});
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 20.0f);
    EXPECT_EQ(out.z, 25.0f);
}

class MatchCameraTest : public MatchFixture {
protected:
    // The compare sink hands over its context untyped. It must be a vector of strings that lives
    // as long as the sink is set.
    static void Capture(const char* line, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(line);
    }
    // UpdateView reads the keys and the wheel, so a key left down by an earlier test would tune
    // the view. Input is cleared after the base SetUp has started the match.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        std::memset(QvInput.m_KeyState, 0, sizeof QvInput.m_KeyState);
        QvInput.m_MouseState = {};
    }
    // The compare sink goes before the next test, as its context is a vector local to the test
    // that set it. The base TearDown comes last, when the camera settings and the game mode are
    // back at their usual values.
    void TearDown() override {
        std::memset(QvInput.m_KeyState, 0, sizeof QvInput.m_KeyState);
        QvInput.m_MouseState = {};
        SetSnapShotCompareSink(nullptr, nullptr);
        ShoulderCamera.ResetSettings();
        KeyBindings.m_bIsMouseWheelCameraZoomEnabled = false;
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }
    // A key counts as held when the high bit of its byte is set, and as up when the byte is 0.
    static void Hold(int32_t scanCode, bool down) { QvInput.m_KeyState[scanCode] = down ? 0x80 : 0; }
};

TEST_F(MatchCameraTest, EveryMatchHasTheCamerasAsTabledHeadlessToo) {
    struct SCase {
        QvCameraInst* camera;
        const char* szName;
        int32_t iMode;
        float fNear, fFar;
    } const cases[] = {
        {FsCamera.MainGameCamera(), "Main Game Camera", QvCameraMode_Targeted, 1, 80000},
        {FsCamera.GameEventCamera(), "Game Event Camera", QvCameraMode_Targeted, 1, 80000},
        {FsCamera.NearRailCamera(), "Near Rail Camera", QvCameraMode_Rail, 1, 80000},
        {FsCamera.FarRailCamera(), "Far Rail Camera", QvCameraMode_Rail, 1, 80000},
        {FsCamera.PlayerCamera(), "Player Camera", QvCameraMode_Targeted, 1, 80000},
        {FsCamera.OverheadCamera(), "Overhead Camera", QvCameraMode_Free, 500, 10000},
        {FsCamera.FreeCamera(), "Free Camera", QvCameraMode_Free, 1, 80000},
        {ShoulderCamera.Camera(), "Shoulder Camera", QvCameraMode_Chase, 1, 80000},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // ASSERT and not EXPECT, because the next lines read through the pointer.
        ASSERT_NE(c.camera, nullptr);
        EXPECT_STREQ(c.camera->m_szName, c.szName);
        EXPECT_EQ(c.camera->m_iMode, c.iMode);
        EXPECT_EQ(c.camera->m_fNear, c.fNear);
        EXPECT_EQ(c.camera->m_fFar, c.fFar);
        EXPECT_FLOAT_EQ(c.camera->m_fAspect, 1024.0f / 768.0f);
    }
    // Reset's places on the play area.
    const QvVec2& lo = Pitch.PlayAreaMinPos();
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    FsCamera.Reset();
    // The places are tied to the play area's corners, not to fixed numbers. This camera stands 500
    // inside the far x edge, while the rails run 1000 outside the y edges.
    EXPECT_EQ(FsCamera.GameEventCamera()->m_vPos.x, hi.x - 500.0f);
    EXPECT_EQ(FsCamera.NearRailCamera()->m_vRailStart.x, lo.x);
    EXPECT_EQ(FsCamera.NearRailCamera()->m_vRailEnd.y, hi.y + 1000.0f);
    EXPECT_EQ(FsCamera.FarRailCamera()->m_vPos.y, lo.y - 1000.0f);
    EXPECT_EQ(FsCamera.m_fMainCameraOffset, 2000.0f);
    // Released, nothing is left.
    Game.Release();
    // The accessors give null after a release. The pointers gathered in cases were taken before it
    // and must not be used from here on.
    EXPECT_EQ(FsCamera.MainGameCamera(), nullptr);
    EXPECT_EQ(ShoulderCamera.Camera(), nullptr);
    EXPECT_EQ(QvCamera.m_iInstCount, 0);
    // Builds the match again, so that the fixture's TearDown meets one as after any other test.
    ASSERT_TRUE(Game.Create() && Game.PrepareWorld());
}

TEST_F(MatchCameraTest, TheMainCameraGoalIsClampedBesideThePlayAreaAndNothingMovesWhilePaused) {
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    // The ball is put so far out that the goal meets its limit on both axes, 1000 beyond the play
    // area's edge.
    Ball.SetPos({10000.0f, 5000.0f, 0.0f});
    FsCamera.Update();
    EXPECT_FLOAT_EQ(FsCamera.m_vMainCameraGoal.x, hi.x + 1000.0f);
    EXPECT_FLOAT_EQ(FsCamera.m_vMainCameraGoal.y, hi.y + 1000.0f);
    EXPECT_FLOAT_EQ(FsCamera.m_vMainCameraGoal.z, 1000.0f);

    // Gives the shoulder camera an angle to ease toward, so that standing still during the pause
    // means something: without a target it would not move anyway.
    AimWidget.SetFacingAngle(1, 2, 1.0f);
    Game.SetPaused(true);
    // Copied by value, since the camera's own position changes with the first update after the
    // pause.
    const QvVec3 main = FsCamera.MainGameCamera()->m_vPos;
    const float angle = ShoulderCamera.FacingAngle(1, 2);
    for (int i = 0; i < 5; ++i) FsCamera.Update();
    EXPECT_EQ(FsCamera.MainGameCamera()->m_vPos.x, main.x);
    EXPECT_EQ(FsCamera.MainGameCamera()->m_vPos.y, main.y);
    EXPECT_EQ(ShoulderCamera.FacingAngle(1, 2), angle) << "not even the shoulder camera";
    Game.SetPaused(false);
    FsCamera.Update();
    EXPECT_NE(FsCamera.MainGameCamera()->m_vPos.x, main.x);
    // One update covers half of what is left on the short way. Starting from 0, for example, it
    // would be 0.5 after this step and 0.75 after the next.
    EXPECT_FLOAT_EQ(ShoulderCamera.FacingAngle(1, 2), LerpAngle(angle, 1.0f, 0.5f));
}

TEST_F(MatchCameraTest, SelectionsAndIndexes) {
    QvCameraInst* shoulder = ShoulderCamera.Camera();
    FsCamera.SelectMainGameCamera();
    EXPECT_EQ(QvCamera.m_pCurrentInst, FsCamera.MainGameCamera());
    FsCamera.SelectGameEventCamera();
    EXPECT_EQ(QvCamera.m_pCurrentInst, FsCamera.GameEventCamera());
    // The overhead and the free camera stay current through both.
    for (QvCameraInst* held : {FsCamera.FreeCamera(), FsCamera.OverheadCamera()}) {
        // A camera set this way is kept: the two selections that follow must leave it current.
        // SelectShoulderCamera, called after this loop, does replace it.
        FsCamera.SetCurrentCamera(held);
        FsCamera.SelectGameEventCamera();
        FsCamera.SelectMainGameCamera();
        EXPECT_EQ(QvCamera.m_pCurrentInst, held) << held->m_szName;
    }
    FsCamera.SelectShoulderCamera();
    EXPECT_TRUE(FsCamera.IsShoulderCameraCurrent());

    // Indexes 0 to 3 have a camera each. 4 is the shoulder camera, and so is anything outside the
    // range, such as 7 or -1.
    struct SCase {
        int32_t iIndex;
        QvCameraInst* camera;
    } const cases[] = {
        {0, FsCamera.MainGameCamera()},
        {1, FsCamera.GameEventCamera()},
        {2, FsCamera.NearRailCamera()},
        {3, FsCamera.FarRailCamera()},
        {4, shoulder},
        {7, shoulder},
        {-1, shoulder},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(FsCamera.GetCameraByIndex(c.iIndex), c.camera) << c.iIndex;
        // Only 0 to 4 can be turned back into the same index. 7 and -1 also give the shoulder
        // camera, whose index is 4.
        if (c.iIndex >= 0 && c.iIndex <= 4) {
            EXPECT_EQ(FsCamera.GetCurrentCameraIndex(c.camera), c.iIndex);
        }
    }
    // A camera without an index of its own, and null as well, report 4, so an index stored for
    // them selects the shoulder camera.
    EXPECT_EQ(FsCamera.GetCurrentCameraIndex(FsCamera.FreeCamera()), 4);
    EXPECT_EQ(FsCamera.GetCurrentCameraIndex(nullptr), 4);
}

TEST_F(MatchCameraTest, TheShouldersViewEasesTunesAndKeepsItsLimits) {
    // The keeper's view eases toward 0.6 of the off-ball height.
    LocalHumanControl.SetLocalPlayer(0, 0);
    // Easing closes part of the gap with each step, so the test takes many steps and allows 0.01.
    // Player 0 is the keeper: the height goes to 525 x 0.6 = 315, while the distance keeps its
    // full 1100.
    for (int i = 0; i < 2000; ++i) ShoulderCamera.UpdateView();
    EXPECT_NEAR(ShoulderCamera.CurrentHeight(), 525.0f * 0.6f, 0.01f);
    EXPECT_NEAR(ShoulderCamera.CurrentDistance(), 1100.0f, 0.01f);

    // One notch of the wheel toward the user, in a local match.
    QvInput.m_MouseState.lZ = -120;
    ShoulderCamera.UpdateView();
    // The wheel value stays until it is overwritten, so it is cleared lest a later step count the
    // same notch again.
    QvInput.m_MouseState.lZ = 0;
    // A wheel value of -120 adds twice its size to the distance, 1100 + 240 = 1340, and once its
    // size to the height, 525 + 120 = 645.
    EXPECT_FLOAT_EQ(ShoulderCameraSettings.m_fOffBallViewDistance, 1100.0f + 240.0f);
    EXPECT_FLOAT_EQ(ShoulderCameraSettings.m_fOffBallViewHeight, 525.0f + 120.0f);
    EXPECT_FLOAT_EQ(ShoulderCamera.EaseRate(), CShoulderCamera::c_fWheelEaseRate);

    // Online the automatic path: right Shift and pad 8 for 40 steps from the
    // on-ball default hit both lower limits.
    ShoulderCamera.ResetSettings();
    GameMode = eGameMode_OnlineMatch;
    LocalHumanControl.SetLocalPlayer(0, 2);
    // The on-ball settings are tuned only while the local player has the ball. Both the player and
    // the team are set, and the ASSERT below confirms it before any key is held.
    PlayerAction.SetPlayerWithBall(2);
    PlayerAction.m_iTeamWithBall = 0;
    ASSERT_TRUE(PlayerAction.IsPlayerWithBall(0, 2));
    Hold(CShoulderCamera::c_iKeyRightShift, true);
    Hold(CShoulderCamera::c_iKeyPad8, true);
    for (int i = 0; i < 40; ++i) ShoulderCamera.UpdateView();
    // Exact values although 40 steps were taken: the distance starts from 630 and is held at the
    // limit once it gets there, however long the key stays down.
    EXPECT_EQ(ShoulderCameraSettings.m_fOnBallViewDistance, 300.0f);
    EXPECT_EQ(ShoulderCameraSettings.m_fOnBallViewHeight, 100.0f);
    EXPECT_EQ(ShoulderCameraSettings.m_fOffBallViewDistance, 1100.0f) << "only the active view is tuned";
    Hold(CShoulderCamera::c_iKeyPad8, false);
    Hold(CShoulderCamera::c_iKeyPad5, true);
    ShoulderCamera.UpdateView();
    EXPECT_EQ(ShoulderCameraSettings.m_fOnBallViewDistance, 630.0f) << "pad 5 restores the defaults";
    // Without the shift the pad keys do nothing.
    Hold(CShoulderCamera::c_iKeyRightShift, false);
    Hold(CShoulderCamera::c_iKeyPad2, true);
    ShoulderCamera.UpdateView();
    EXPECT_EQ(ShoulderCameraSettings.m_fOnBallViewDistance, 630.0f);
}

// A selection is the local user's: the angles every peer eases (and the aim
// reads) stay as the step left them; only the view moves.
TEST_F(MatchCameraTest, ASelectionLeavesTheRecordsAnglesAsTheyWere) {
    LocalHumanControl.SetLocalPlayer(0, 3);
    // Players get different targets, from 0.5 for player 0 to 0.9 for player 4, so their eased
    // angles are not all alike.
    for (int32_t p = 0; p < 5; ++p) AimWidget.SetFacingAngle(0, p, 0.5f + 0.1f * (float)p);
    // One step leaves the angles on their way to the targets. If a selection eased them again they
    // would move, and the checksum below would differ.
    FsCamera.Update();
    const uint32_t before = StateCrc();
    const float displayed = ShoulderCamera.View(0, 3).m_fDisplayedFacingAngle;
    // Selected twice, because choosing the camera that is already current must not step the angles
    // either.
    FsCamera.SelectShoulderCamera();
    FsCamera.SelectShoulderCamera();
    EXPECT_EQ(StateCrc(), before);
    EXPECT_NE(ShoulderCamera.View(0, 3).m_fDisplayedFacingAngle, displayed) << "the view did move";
    // The aim locks onto the ball along the eased angle.
    AimWidget.Unlock(0, 3);
    AimWidget.LockOntoBall(0, 3);
    // The aim takes the eased angle from the recorded state, not the displayed one, which differs
    // between peers that have chosen different cameras.
    EXPECT_EQ(AimWidget.FacingAngle(0, 3), ShoulderCamera.FacingAngle(0, 3));
}

TEST_F(MatchCameraTest, TheStoreComparesTheTenAnglesAndAForeignRecordWithABadOneIsRefused) {
    std::vector<std::string> lines;
    SetSnapShotCompareSink(Capture, &lines);
    CRobustSnapshot store;
    store.Reset();
    ShoulderCamera.SetFacingAngle(0, 1, 0.25f);
    FsCamera.Write(store);
    // Writing and comparing move through the store, so each Compare needs the read position set
    // back to the start.
    store.ResetReadPosition();
    EXPECT_TRUE(FsCamera.Compare(store, ""));
    EXPECT_TRUE(lines.empty());
    ShoulderCamera.SetFacingAngle(0, 1, -0.5f);
    ShoulderCamera.SetFacingAngle(1, 4, 1.0f);
    store.ResetReadPosition();
    EXPECT_FALSE(FsCamera.Compare(store, ""));
    ASSERT_EQ(lines.size(), 2u);
    // The live value comes first and the stored one second: -0.5 was set after the store had been
    // written with 0.25.
    EXPECT_EQ(lines[0], "[0][1]m_fCurrentFacingAngle [-0.50000 != 0.25000]");
    EXPECT_EQ(lines[1], "[1][4]m_fCurrentFacingAngle [1.00000 != 0.00000]");

    // The record of this match, with one angle spoilt.
    ShoulderCamera.SetFacingAngle(1, 4, 0.0f);
    static SSnapShot good;
    TakeSnapShot(good);
    // Not a number, infinite, pi itself (the range ends just before it) and a value below -pi.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.1415927f, -3.2f}) {
        SCOPED_TRACE(bad);
        // The bad angle is live only while the snapshot is taken. It is then replaced by 0.75, so
        // a restore that wrongly went through, even in part, would show as a changed angle.
        ShoulderCamera.SetFacingAngle(0, 2, bad);
        static SSnapShot spoilt;
        TakeSnapShot(spoilt);
        ShoulderCamera.SetFacingAngle(0, 2, 0.75f);
        EXPECT_FALSE(RestoreSnapShotFromOutside(spoilt));
        EXPECT_EQ(ShoulderCamera.FacingAngle(0, 2), 0.75f) << "the live match stays";
    }
    // An intact record is still accepted, so the refusals above come from the spoilt angle alone.
    EXPECT_TRUE(RestoreSnapShotFromOutside(good));
    EXPECT_EQ(ShoulderCamera.FacingAngle(0, 1), -0.5f);
}

TEST_F(MatchCameraTest, TheRecordKeepsTheCamerasAndAnIndexOutsideRestoresTheShoulderCamera) {
    FsCamera.SelectGameEventCamera();
    FsCamera.GameEventCamera()->m_vPos = {1.0f, 2.0f, 3.0f};
    FsCamera.m_vGameEventTarget = {4.0f, 5.0f, 6.0f};
    static SSnapShot r;
    TakeSnapShot(r);
    // The record stores the current camera by its index and not by its pointer, and 1 is the game
    // event camera.
    EXPECT_EQ(r.m_iCameraCurrentInst, 1);
    // Position, target and selection are all changed, so each value found afterwards must come
    // from the record.
    FsCamera.GameEventCamera()->m_vPos = {0.0f, 0.0f, 0.0f};
    FsCamera.m_vGameEventTarget = {0.0f, 0.0f, 0.0f};
    FsCamera.SelectMainGameCamera();
    ASSERT_TRUE(RestoreSnapShot(r));
    EXPECT_EQ(QvCamera.m_pCurrentInst, FsCamera.GameEventCamera());
    EXPECT_EQ(FsCamera.GameEventCamera()->m_vPos.y, 2.0f);
    EXPECT_EQ(FsCamera.m_vGameEventTarget.z, 6.0f);
    // 4 is the shoulder camera's own index; 5, -3 and 1000 lie outside the table and fall back to
    // it. The restore still succeeds, as an odd index is no reason to refuse the record.
    for (int32_t index : {4, 5, -3, 1000}) {
        r.m_iCameraCurrentInst = index;
        // Another camera is made current first, since the shoulder camera from the previous pass
        // would otherwise satisfy the check.
        FsCamera.SelectMainGameCamera();
        ASSERT_TRUE(RestoreSnapShot(r));
        EXPECT_TRUE(FsCamera.IsShoulderCameraCurrent()) << index;
    }
}

} // namespace
