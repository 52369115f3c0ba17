// Camera Insts without a scene kind in the program: the ".cam" file, the mode
// updates, the screen conversions, the free-camera controls, the transforms
// and the current camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvInput/QvInput.h"

using namespace Platform::Graphics;

namespace {

// In order: the mode label; field of view, aspect, near and far; position; angles; rail start;
// rail end; maximum speed, speed factor, turn rate, look lag, follow distance and minimum height;
// six key codes. Field of view and angles are in degrees.
const char* const c_szRail = "Rail\n"
                             "60 1.3333 10 20000\n"
                             "1 2 3\n"
                             "-10 0 90\n"
                             "0 -500 200\n"
                             "0 500 200\n"
                             "25 0.1 0.004 0.5 300 150\n"
                             "200 208 203 205 201 209\n";

// Rows 0 to 2 of a camera matrix are its right, up and forward axes and row 3 is its position. The
// fourth column is left out.
QvVec3 Row(const QvMat4& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

void ExpectNear(const QvVec3& a, const QvVec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class QvCameraTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        // The input system is a global, so keys and mouse counts set by one test would steer the
        // next one's camera. It is replaced both here and in TearDown.
        QvInput = QvInputSystem();
        // Drops what the start-up logged, since some tests require that there are no messages at
        // all.
        m_Messages.clear();
    }
    void TearDown() override {
        // Releases the cameras that tests leave behind, while the graphics system is still up.
        QvCamera.ReleaseAllInsts();
        QvInput = QvInputSystem();
        GraphicsFixture::TearDown();
    }
    static void WriteCamera(const char* name, const std::string& text) {
        std::filesystem::create_directories("Assets/Camera");
        std::ofstream(std::string("Assets/Camera/") + name + ".cam", std::ios::binary) << text;
    }
    // Sets just the mode and the lens. Position, angles and movement settings stay as CreateInst
    // leaves them, and several tests rely on that start at the origin, unturned; a test of a
    // moving mode sets its own speeds.
    static QvCameraInst* Make(int32_t mode) {
        QvCameraInst* c = nullptr;
        EXPECT_TRUE(QvCamera.CreateInst(c, "Camera"));
        c->m_iMode = mode;
        c->m_fFOV = 1.0f;
        c->m_fAspect = 4.0f / 3.0f;
        c->m_fNear = 1.0f;
        c->m_fFar = 10000.0f;
        return c;
    }
    static void ExpectSameFields(const QvCameraInst* a, const QvCameraInst* b) {
        EXPECT_EQ(a->m_iMode, b->m_iMode);
        EXPECT_FLOAT_EQ(a->m_fFOV, b->m_fFOV);
        // Text keeps four decimals, so the tolerance is 1e-4, growing with the value: a far plane
        // of 20000 may be off by 2.
        for (float QvCameraInst::*f : {&QvCameraInst::m_fAspect, &QvCameraInst::m_fNear, &QvCameraInst::m_fFar,
                                       &QvCameraInst::m_fMaxSpeed, &QvCameraInst::m_fSpeedFactor,
                                       &QvCameraInst::m_fTurnRate, &QvCameraInst::m_fLookLag,
                                       &QvCameraInst::m_fFollowDist, &QvCameraInst::m_fMinHeight})
            EXPECT_NEAR(a->*f, b->*f, 1e-4f * std::max(1.0f, std::fabs(a->*f)));
        // Compared bit for bit, which works because the positions used here are whole numbers that
        // four decimals hold exactly. Other values would need a tolerance.
        for (QvVec3 QvCameraInst::*v : {&QvCameraInst::m_vPos, &QvCameraInst::m_vRailStart, &QvCameraInst::m_vRailEnd})
            EXPECT_EQ(0, std::memcmp(&(a->*v), &(b->*v), sizeof(QvVec3)));
        ExpectNear(a->m_vAngles, b->m_vAngles, 1e-6f, "angles");
        EXPECT_EQ(0, std::memcmp(a->m_auKeys, b->m_auKeys, sizeof a->m_auKeys));
    }
};

TEST_F(QvCameraTest, AFileIsReadInItsOrderWithAnglesInDegrees) {
    WriteCamera("Rail", c_szRail);
    QvCameraInst* c = nullptr;
    ASSERT_TRUE(QvCamera.LoadInst(c, "Rail")) << AllMessages();
    EXPECT_TRUE(c->m_bLoaded);
    EXPECT_EQ(c->m_iMode, QvCameraMode_Rail);
    // 60 degrees is 60 * pi / 180 = 1.0471976. The angles are converted likewise, -10 to
    // -0.17453292, while all other numbers are taken as they stand.
    EXPECT_FLOAT_EQ(c->m_fFOV, 1.0471976f);
    EXPECT_EQ(c->m_fAspect, 1.3333f);
    EXPECT_EQ(c->m_fFar, 20000.0f);
    EXPECT_EQ(c->m_vPos.z, 3.0f);
    EXPECT_FLOAT_EQ(c->m_vAngles.x, -0.17453292f);
    EXPECT_FLOAT_EQ(c->m_vAngles.z, 1.5707964f);
    EXPECT_EQ(c->m_vRailStart.y, -500.0f);
    EXPECT_EQ(c->m_vRailEnd.z, 200.0f);
    EXPECT_EQ(c->m_fMaxSpeed, 25.0f);
    EXPECT_EQ(c->m_fSpeedFactor, 0.1f);
    EXPECT_EQ(c->m_fTurnRate, 0.004f);
    EXPECT_EQ(c->m_fLookLag, 0.5f);
    EXPECT_EQ(c->m_fFollowDist, 300.0f);
    EXPECT_EQ(c->m_fMinHeight, 150.0f);
    const uint8_t keys[6] = {200, 208, 203, 205, 201, 209};
    EXPECT_EQ(0, std::memcmp(c->m_auKeys, keys, 6));
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvCameraTest, SavedTextAndThePackedFormReadBack) {
    WriteCamera("Rail", c_szRail);
    QvCameraInst* c = nullptr;
    ASSERT_TRUE(QvCamera.LoadInst(c, "Rail"));
    QvCopyName(c->m_szName, "Saved");
    ASSERT_TRUE(c->Save());
    // The file is compared as bytes, so the line ends have to be CR LF on every platform. Numbers
    // are 12 wide with four decimals and a blank between them.
    EXPECT_EQ(TestSupport::ReadFileBytes("Assets/Camera/Saved.cam"),
              "Rail\r\n"
              "     60.0000       1.3333      10.0000   20000.0000\r\n"
              "      1.0000       2.0000       3.0000\r\n"
              "    -10.0000       0.0000      90.0000\r\n"
              "      0.0000    -500.0000     200.0000\r\n"
              "      0.0000     500.0000     200.0000\r\n"
              "     25.0000       0.1000       0.0040       0.5000     300.0000     150.0000\r\n"
              " 200 208 203 205 201 209\r\n");
    for (bool binary : {false, true}) {
        // Writing and reading are switched together, because a file has to be read in the form it
        // was written in.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvCopyName(c->m_szName, binary ? "Packed" : "Text");
        ASSERT_TRUE(c->Save());
        QvCameraInst* back = nullptr;
        ASSERT_TRUE(QvCamera.LoadInst(back, c->m_szName)) << AllMessages();
        ExpectSameFields(c, back);
    }
    // The configuration is global, so the flags go back to text for whatever runs next.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

TEST_F(QvCameraTest, AnUnknownModeIsZeroAndUpdatesNothing) {
    WriteCamera("Odd", "Hovering 45 1 1 100 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1\n");
    QvCameraInst* c = nullptr;
    // The return value is not checked. What matters is that a camera comes back with mode 0 and
    // that the unknown label is reported once.
    QvCamera.LoadInst(c, "Odd");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_iMode, 0);
    EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadCameraModeLabel) Text read failed at or before line 1"), 1)
        << AllMessages();
    // A camera matrix at x = 5 makes a view translation of -5 as soon as an update runs. While the
    // mode is unknown or the camera inactive, the view must keep its 0.
    c->m_CameraMatrix.m[3][0] = 5.0f;
    c->Update();
    EXPECT_EQ(c->m_ViewMatrix.m[3][0], 0.0f);
    c->m_iMode = QvCameraMode_Generic;
    c->m_bActive = false;
    c->Update();
    EXPECT_EQ(c->m_ViewMatrix.m[3][0], 0.0f) << "inactive";
    c->m_bActive = true;
    c->Update();
    EXPECT_EQ(c->m_ViewMatrix.m[3][0], -5.0f) << "Generic: the view is the inverse of the matrix the owner wrote";
}

// The rail runs along y from -500 to 500 at x 0; the camera starts at its
// middle and covers the whole way in one update unless the speed holds it.
TEST_F(QvCameraTest, TheRailFollowsTheTargetsProjectionAndStopsAtItsEnds) {
    struct Case {
        const char* szWhat;
        QvVec3 target;
        float fMaxSpeed;
        QvVec3 expected;
    } const cases[] = {
        {"target beside the rail", {300, 200, 0}, 10000, {0, 200, 0}},
        {"target beyond the end", {100, 900, 0}, 10000, {0, 500, 0}},
        {"target beyond the start", {-100, -2000, 50}, 10000, {0, -500, 0}},
        {"held to the maximum speed", {100, 900, 0}, 30, {0, 30, 0}},
    };
    for (const Case& k : cases) {
        QvCameraInst* c = Make(QvCameraMode_Rail);
        c->m_vRailStart = {0, -500, 0};
        c->m_vRailEnd = {0, 500, 0};
        // Factor 1 takes the whole remaining way in one update, so only the maximum speed can hold
        // the camera back. In the last case 500 units remain and it moves 30.
        c->m_fSpeedFactor = 1.0f;
        c->m_fMaxSpeed = k.fMaxSpeed;
        c->m_fLookLag = 1.0f;
        // The camera keeps a pointer to the target and not a copy. The target has to outlive its
        // use, which the case table does because the camera is released at the end of each round.
        c->m_pTarget = &k.target;
        c->Update();
        ExpectNear(c->m_vPos, k.expected, 1e-3f, k.szWhat);
        ExpectNear(c->m_vLookAt, k.target, 1e-3f, k.szWhat);
        ExpectNear(Row(c->m_CameraMatrix, 3), k.expected, 1e-2f, k.szWhat);
        c->Release();
    }
}

TEST_F(QvCameraTest, ARailWithoutLengthPutsTheCameraAtItsStart) {
    QvCameraInst* c = Make(QvCameraMode_Rail);
    // With start and end equal the rail has length zero, and projecting the target onto it would
    // divide by zero. The camera goes straight to the start, about 37 units away, although the
    // maximum speed is 1.
    c->m_vRailStart = c->m_vRailEnd = {10, 20, 30};
    c->m_fSpeedFactor = 0.5f;
    c->m_fMaxSpeed = 1.0f;
    c->m_fLookLag = 1.0f;
    const QvVec3 target = {500, 20, 30};
    c->m_pTarget = &target;
    c->Update();
    EXPECT_EQ(0, std::memcmp(&c->m_vPos, &c->m_vRailStart, sizeof(QvVec3)));
    // A division by zero would spread through the look-at direction into the view as infinities or
    // NaNs, which this check would catch.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(c->m_ViewMatrix.m[r][k]));
}

// The target stands at (0, 0, 100); follow distance 200, speed factor 0.5,
// maximum speed 30.
TEST_F(QvCameraTest, TheChaseKeepsItsDistanceAtMostTheMaximumSpeedAtATimeAndNeverDropsBelowTheMinimum) {
    struct Case {
        const char* szWhat;
        QvVec3 start;
        float fMinHeight;
        QvVec3 expected;
    } const cases[] = {
        {"far: closes in at the maximum speed", {0, -1000, 100}, 0, {0, -970, 100}},
        {"near: backs away at the maximum speed", {0, -100, 100}, 0, {0, -130, 100}},
        {"slightly near: backs away by half the shortfall", {0, -180, 100}, 0, {0, -190, 100}},
        {"at the distance: stays", {0, -200, 100}, 0, {0, -200, 100}},
        {"below the minimum height", {0, -1000, 100}, 250, {0, -970, 250}},
    };
    const QvVec3 target = {0, 0, 100};
    for (const Case& k : cases) {
        QvCameraInst* c = Make(QvCameraMode_Chase);
        c->m_vPos = k.start;
        c->m_fFollowDist = 200.0f;
        c->m_fSpeedFactor = 0.5f;
        c->m_fMaxSpeed = 30.0f;
        c->m_fMinHeight = k.fMinHeight;
        c->m_fLookLag = 1.0f;
        c->m_pTarget = &target;
        c->Update();
        ExpectNear(c->m_vPos, k.expected, 1e-3f, k.szWhat);
        c->Release();
    }
}

TEST_F(QvCameraTest, TheLookLagDecidesHowFarTheLookAtPointClosesOnTheTarget) {
    const QvVec3 target = {100, 0, 0};
    struct Case {
        float fLag;
        QvVec3 lookAt, forward;
    } const cases[] = {
        {1.0f, {100, 0, 0}, {1, 0, 0}},
        {0.0f, {0, 100, 0}, {0, 1, 0}},
        {0.5f, {50, 50, 0}, {0.7071068f, 0.7071068f, 0}},
    };
    for (const Case& k : cases) {
        QvCameraInst* c = Make(QvCameraMode_Targeted);
        c->m_vLookAt = {0, 100, 0};
        c->m_fLookLag = k.fLag;
        c->m_pTarget = &target;
        c->Update();
        ExpectNear(c->m_vLookAt, k.lookAt, 1e-4f, "look-at");
        ExpectNear(Row(c->m_CameraMatrix, 2), k.forward, 1e-5f, "forward");
        ExpectNear(Row(c->m_CameraMatrix, 1), {0, 0, 1}, 1e-5f, "up: z without a scene");
        c->Release();
    }
}

TEST_F(QvCameraTest, WithoutATargetTheFollowingModesLeaveTheCameraWhereItIs) {
    for (int32_t mode : {QvCameraMode_Targeted, QvCameraMode_Rail, QvCameraMode_Chase}) {
        QvCameraInst* c = Make(mode);
        c->m_vPos = {1, 2, 3};
        c->m_vRailStart = {0, 0, 0};
        c->m_vRailEnd = {100, 0, 0};
        c->m_fSpeedFactor = c->m_fMaxSpeed = c->m_fLookLag = 1.0f;
        // Above the camera's height of 3, so a chase that applied its minimum height without a
        // target would lift the camera and fail the check.
        c->m_fMinHeight = 50.0f;
        QvMat4 before = c->m_CameraMatrix;
        c->Update();
        EXPECT_EQ(c->m_vPos.z, 3.0f) << mode;
        EXPECT_EQ(0, std::memcmp(&before, &c->m_CameraMatrix, sizeof before)) << mode;
        c->Release();
    }
}

TEST_F(QvCameraTest, TheFreeAndParentedViewsAreTheInversesOfTheirCameraMatrices) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->m_vPos = {100, -50, 200};
    c->m_vAngles = {0.3f, 0.0f, -1.2f};
    c->Update();
    ExpectNear(Row(c->m_CameraMatrix, 3), c->m_vPos, 1e-3f, "free: the matrix sits at the position");
    QvMat4 product;
    // A matrix times its inverse is the identity, so this checks all of the view without repeating
    // how it is worked out.
    QvMat4Multiply(product, c->m_ViewMatrix, c->m_CameraMatrix);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(product.m[r][k], r == k ? 1.0f : 0.0f, 1e-5f);

    QvCameraInst* p = Make(QvCameraMode_Parented);
    QvMat4Translation(p->m_LocalMatrix, 0, 0, 10);
    // In the parented mode the owner writes the parent's world matrix here before Update, which
    // puts the local matrix on top: 7 + 10 gives z = 17 and a view translation of -17.
    QvMat4Translation(p->m_CameraMatrix, 5, 6, 7); // the parent's world matrix
    p->Update();
    ExpectNear(p->m_vPos, {5, 6, 17}, 1e-5f, "parented");
    EXPECT_FLOAT_EQ(p->m_ViewMatrix.m[3][2], -17.0f);
}

TEST_F(QvCameraTest, APointBehindTheCameraHasNoPositiveDepth) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->Update(); // at the origin looking along +z
    QvCamera.SetCurrentInst(c);
    QvVec3 screen;
    // The conversion succeeds for a point behind the camera as well. A caller has to look at the
    // sign of z before using x and y.
    ASSERT_TRUE(QvCamera.WorldToScreen(screen, {10, 20, -300}));
    EXPECT_LE(screen.z, 0.0f);
    ASSERT_TRUE(QvCamera.WorldToScreen(screen, {0, 0, 300}));
    // z is the depth along the camera's forward axis in world units, not a depth-buffer value
    // between 0 and 1.
    EXPECT_EQ(screen.z, 300.0f);
    EXPECT_FLOAT_EQ(screen.x, 512.0f) << "straight ahead: the middle of the virtual screen";
    EXPECT_FLOAT_EQ(screen.y, 384.0f);
}

TEST_F(QvCameraTest, ScreenToWorldAndBackGivesThePointAndDepth) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->m_vPos = {300, -200, 150};
    c->m_vAngles = {-0.4f, 0.1f, 2.5f};
    c->Update();
    QvCamera.SetCurrentInst(c);
    struct Case {
        // Screen positions outside the virtual screen, such as (-200, 900), are valid input and
        // have to survive the round trip too.
        float x, y, depth;
    } const cases[] = {{512, 384, 100}, {0, 0, 10}, {1023, 767, 5000}, {-200, 900, 1}, {700.5f, 12.25f, 333}};
    for (const Case& k : cases) {
        QvVec3 world, back;
        ASSERT_TRUE(QvCamera.ScreenToWorld(world, k.x, k.y, k.depth));
        ASSERT_TRUE(QvCamera.WorldToScreen(back, world));
        EXPECT_NEAR(back.x, k.x, 0.02f) << k.x << " " << k.y;
        EXPECT_NEAR(back.y, k.y, 0.02f) << k.x << " " << k.y;
        // The allowed error grows with the depth: 0.1 at 100 and 5 at 5000.
        EXPECT_NEAR(back.z, k.depth, 1e-3f * k.depth) << k.depth;
    }
    QvCamera.SetCurrentInst(nullptr);
    QvVec3 out;
    EXPECT_FALSE(QvCamera.WorldToScreen(out, {1, 2, 3}));
    EXPECT_FALSE(QvCamera.ScreenToWorld(out, 1, 2, 3));
}

TEST_F(QvCameraTest, TheFocalLengthComesFromTheVirtualScreenHeight) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->m_fFOV = QvHalfPi;
    c->CalcFocalLength();
    // Half the virtual screen height over the tangent of half the field of view: 384 / tan(45
    // degrees) = 384.
    EXPECT_FLOAT_EQ(c->m_fFocalLength, 384.0f);
    // A point 100 to the side at depth 200 lies 100 * 384 / 200 = 192 pixels from the centre.
    // Screen y grows downwards, so the same height is subtracted.
    EXPECT_FLOAT_EQ(c->ScreenX(100, 200), 512.0f + 192.0f);
    EXPECT_FLOAT_EQ(c->ScreenY(100, 200), 384.0f - 192.0f);
}

TEST_F(QvCameraTest, TheFreeControlsMoveAlongTheCameraAndKeepTheAnglesInRange) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->m_fMaxSpeed = 10.0f;
    c->m_fTurnRate = 0.01f;
    QvInput.m_KeyState[17] = 0x80; // W: forward, +z of the unturned camera
    c->UpdateFreeControls();
    ExpectNear(c->m_vPos, {0, 0, 10}, 1e-5f, "forward");
    // Let go before the next key is pressed, or the second update would move forward again as well
    // as right. The position carries over, which gives (10, 0, 10).
    QvInput.m_KeyState[17] = 0;
    QvInput.m_KeyState[32] = 0x80; // D: right
    c->UpdateFreeControls();
    ExpectNear(c->m_vPos, {10, 0, 10}, 1e-5f, "right");
    QvInput.m_KeyState[32] = 0;
    // At 0.01 radians per count, 620 counts turn the camera by 6.2, just under a full turn, so
    // single steps cross the ends of the range in both directions. The range includes -pi and
    // excludes pi.
    const int counts[][2] = {{300, -250}, {-600, 620}, {599, -599}, {1, 1}};
    for (int frame = 0; frame < 200; ++frame) {
        QvInput.m_MouseState.lX = counts[frame % 4][0];
        QvInput.m_MouseState.lY = counts[frame % 4][1];
        c->UpdateFreeControls();
        ASSERT_GE(c->m_vAngles.x, -QvPi) << frame;
        ASSERT_LT(c->m_vAngles.x, QvPi) << frame;
        ASSERT_GE(c->m_vAngles.z, -QvPi) << frame;
        ASSERT_LT(c->m_vAngles.z, QvPi) << frame;
    }
    EXPECT_EQ(c->m_vAngles.y, 0.0f);
}

TEST_F(QvCameraTest, TheTransformsComeFromTheCurrentCamera) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    c->m_vPos = {0, 0, -50};
    c->Update();
    // With no current camera this must leave the device's view alone, although the camera has
    // already worked out a view of its own.
    QvCamera.SetTransforms(); // none current: the device keeps its own
    QvMat4 view;
    QvGraph9.GetViewTransform(view);
    EXPECT_EQ(view.m[3][2], 0.0f);
    QvCamera.SetCurrentInst(c);
    QvCamera.SetTransforms();
    QvGraph9.GetViewTransform(view);
    EXPECT_EQ(view.m[3][2], 50.0f);
    QvMat4 projection, expected;
    QvGraph9.GetProjectionTransform(projection);
    QvMat4PerspectiveFovLH(expected, c->m_fFOV, c->m_fAspect, c->m_fNear, c->m_fFar);
    // The same function with the same inputs gives the same bits, so no tolerance is needed.
    EXPECT_EQ(0, std::memcmp(&projection, &expected, sizeof expected));
}

TEST_F(QvCameraTest, ReleasingTheCurrentCameraLeavesNoneCurrent) {
    QvCameraInst* a = Make(QvCameraMode_Free);
    QvCameraInst* b = Make(QvCameraMode_Free);
    QvCamera.SetCurrentInst(a);
    // Releasing a camera that is not current leaves the current one alone. Releasing the current
    // one has to clear the pointer, or it would go on pointing at a freed camera.
    ASSERT_TRUE(b->Release());
    EXPECT_EQ(QvCamera.m_pCurrentInst, a);
    ASSERT_TRUE(a->Release());
    EXPECT_FALSE(QvCamera.HasCurrentInst());
}

TEST_F(QvCameraTest, WithoutASceneKindTheMissingLinkIsReportedOnce) {
    QvCameraInst* c = Make(QvCameraMode_Free);
    // The flag lives in the global camera system, and an earlier test in the same program may have
    // set it already, in which case nothing would be reported here.
    QvCamera.m_bReportedNoSceneLink = false;
    QvCamera.SetCurrentInst(c);
    c->Update();
    c->Update();
    EXPECT_EQ(CountMessagesWith("[QvCamera] (SceneLink) No scene kind in this program"), 1) << AllMessages();
}

} // namespace
