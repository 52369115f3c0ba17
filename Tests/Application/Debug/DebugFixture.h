/*
 * Tests set up the match state in one shared struct, the code under test reads it through
 * captureless lambdas in the global services table, and its placing and following calls are
 * counted in that same struct. The fixture installs the table, the recording backend and cleared
 * input before each test. Teardown detaches the backend and empties the table before the scene
 * ends and the device goes, so nothing global keeps pointing into a finished test.
 */
#pragma once
// A recording backend on the null device and a small fake match (players,
// ball, camera) behind the debug tools' services table.
#include "Application/Debug/DebugDraw.h"
#include "Application/Debug/DebugServices.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvInput/QvInput.h"
#include "TestSupport/ScratchDir.h"

#include <cstring>
#include <memory>
#include <gtest/gtest.h>

namespace DebugTest {

struct SFakeMatch {
    // Indexed as [team][player]; the lambdas below check no bounds, so a test must keep to two
    // teams of five.
    bool abOnPitch[2][5] = {};
    bool abShown[2][5] = {};
    QvVec3 avPlayers[2][5] = {};
    bool bBallShown = false;
    QvVec3 vBall = {0, 0, 0};
    bool bTopDown = false;
    float fCameraHeight = 0.0f;
    QvVec2 vCamera = {0, 0};
    float fProjectionScale = 1.0f;
    // Projection: screen = (x, y) on the top-down camera, (x + y, z) on
    // others; depth fixed; a point with x below behindX is behind the camera.
    float fDepth = 10.0f;
    // The low default puts no ordinary point behind the camera.
    float fBehindX = -1e30f;
    QvVec2 vCursor = {512, 384};
    int iPlaceBallCalls = 0;
    QvVec3 vPlacedBall = {0, 0, 0};
    int iPlacePlayerCalls = 0;
    int iPlacedTeam = -1, iPlacedPlayer = -1;
    QvVec3 vPlacedPlayer = {0, 0, 0};
    int iFollowBall = 0, iFollowPlayer = 0, iStopFollowing = 0;
};

// A function-local static, because the captureless lambdas below can reach the match only through
// a global path.
inline SFakeMatch& Match() {
    static SFakeMatch m;
    return m;
}

inline void InstallFakeMatch() {
    Match() = SFakeMatch();
    DebugServices = {};
    DebugServices.IsPlayerOnPitch = [](int32_t t, int32_t p) { return Match().abOnPitch[t][p]; };
    DebugServices.IsPlayerModelShown = [](int32_t t, int32_t p) { return Match().abShown[t][p]; };
    DebugServices.PlayerPosition = [](int32_t t, int32_t p) { return Match().avPlayers[t][p]; };
    // The placement is recorded but avPlayers stays as it was, so a dragged player is still found
    // at its old position.
    DebugServices.PlacePlayer = [](int32_t t, int32_t p, const QvVec3& v) {
        ++Match().iPlacePlayerCalls;
        Match().iPlacedTeam = t;
        Match().iPlacedPlayer = p;
        Match().vPlacedPlayer = v;
    };
    DebugServices.IsBallModelShown = [] { return Match().bBallShown; };
    DebugServices.BallPosition = [] { return Match().vBall; };
    DebugServices.PlaceBall = [](const QvVec3& v) {
        ++Match().iPlaceBallCalls;
        Match().vPlacedBall = v;
    };
    DebugServices.IsTopDownDebugCamera = [] { return Match().bTopDown; };
    DebugServices.CameraHeight = [] { return Match().fCameraHeight; };
    DebugServices.SetCameraHeight = [](float h) { Match().fCameraHeight = h; };
    DebugServices.CameraPosition = [] { return Match().vCamera; };
    DebugServices.ProjectionScale = [] { return Match().fProjectionScale; };
    // A point behind the camera leaves s and depth untouched. Otherwise (3, 4, 5) lands at (3, 4)
    // top-down and at (7, 5) on other cameras.
    DebugServices.Project = [](const QvVec3& w, QvVec2& s, float& depth) {
        if (w.x < Match().fBehindX) return false;
        s = Match().bTopDown ? QvVec2{w.x, w.y} : QvVec2{w.x + w.y, w.z};
        depth = Match().fDepth;
        return true;
    };
    DebugServices.FollowBall = [] { ++Match().iFollowBall; };
    DebugServices.FollowPlayer = [](int32_t, int32_t) { ++Match().iFollowPlayer; };
    DebugServices.StopFollowing = [] { ++Match().iStopFollowing; };
    DebugServices.CursorPosition = [] { return Match().vCursor; };
}

class DebugFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDevice = std::make_unique<NullEffects>(std::initializer_list<const char*>{"SM2_2D_VertCol", "SM2_3D_VertCol"});
        QvGraph9.BeginScene();
        InstallFakeMatch();
        DebugDraw.SetEnabled(true);
        DebugDraw.BeginFrame();
        DebugDraw.SetBackend(&m_Backend);
        // Key and button state is global, so a key left down by an earlier test would count as
        // held here.
        std::memset(QvInput.m_KeyState, 0, sizeof QvInput.m_KeyState);
        std::memset(&QvInput.m_MouseState, 0, sizeof QvInput.m_MouseState);
    }
    void TearDown() override {
        DebugDraw.ReleaseAssets();
        DebugDraw.SetBackend(nullptr);
        DebugServices = {};
        QvGraph9.EndScene();
        m_pDevice.reset();
    }

    static void Key(uint8_t code, bool down) { QvInput.m_KeyState[code] = down ? 0x80 : 0; }
    static void LeftButton(bool down) { QvInput.m_MouseState.rgbButtons[0] = down ? 0x80 : 0; }

    static Platform::Graphics::NullDevice* Null() { return Platform::Graphics::NullDevice::Current(); }

    // Declared first and therefore destroyed last, after the backend and the device.
    TestSupport::ScratchDir m_Dir;
    std::unique_ptr<NullEffects> m_pDevice;
    CRecordingDebugDrawBackend m_Backend;
};

} // namespace DebugTest
