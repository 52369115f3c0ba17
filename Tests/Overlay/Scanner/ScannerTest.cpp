// The radar on the null device: when it shows, where the pitch lands on the
// flat map, the blink of the local user's blob and of the ball, and which
// power-ups it shows.
#include "Overlay/Scanner/Scanner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "GuiFixture.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/Team.h"

using namespace GuiTest;

namespace {

// Checks when the radar is drawn, where the flat map puts things and how they blink, and the
// viewport, camera and geometry of the 3D view. The tests set the shared match state, players,
// ball and power-ups, then call Frame, which updates the scanner and returns the number of draws
// in one render. Finer details are read from the recorded draws and from the scanner's particle,
// line and mesh buffers. The blink count and the banner flag reach the scanner through hooks that
// read the two variables here. A second fixture extends the first with the match cameras.
int32_t s_iBlink = 20;
bool s_bBanner = false;

class ScannerTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        // The pitch gets its size before Init, because the 3D view's mesh and goal frames are
        // fitted to it.
        Pitch.SetDimensions(1.0f);
        m_iSavedState = GameState.State;
        // Choosing a mode writes to the user's settings, so the old value is kept for the
        // tear-down.
        m_iSavedMode = UserInterfaceSettings.m_iScannerOverlayMode;
        m_uSavedIPU = GameRules.IPU;
        GameState.State = eGameState_FirstHalf;
        // Inactive players have no blob, so the counts in the tests come from the players they
        // activate, plus the ball.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Players[t][p].IsActive = false;
        for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) PowerUps.RemoveInst(i);
        s_iBlink = 20;
        s_bBanner = false;
        // The hook reads the variable at each call, so a test changes the blink phase by assigning
        // s_iBlink, with no need to install the hook again.
        Scanner.BlinkCounter = [] { return s_iBlink; };
        Scanner.IsStatsBannerShowing = [] { return s_bBanner; };
        Scanner.SetMode(CScanner::eMode_2D);
        ASSERT_TRUE(Scanner.Init()) << AllMessages();
    }
    void TearDown() override {
        Scanner.Release();
        Scanner.BlinkCounter = nullptr;
        Scanner.IsStatsBannerShowing = nullptr;
        for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) PowerUps.RemoveInst(i);
        LocalHumanControl.SetLocalPlayer(-1, -1);
        GameRules.IPU = m_uSavedIPU;
        UserInterfaceSettings.m_iScannerOverlayMode = m_iSavedMode;
        GameState.State = m_iSavedState;
        GuiFixture::TearDown();
    }
    // The draws recorded before Render are thrown away, so the count covers one render of the
    // radar.
    size_t Frame() {
        Scanner.Update();
        Null()->ClearDraws();
        Scanner.Render();
        return Null()->Draws().size();
    }
    int32_t m_iSavedState = 0, m_iSavedMode = 0;
    uint8_t m_uSavedIPU = 0;
};

TEST_F(ScannerTest, TheRadarShowsInTheHalvesOnlyAndNeverOverTheStatisticsBanner) {
    const struct {
        const char* szWhat;
        int32_t iState, iMode;
        bool bBanner, bDrawn;
    } cases[] = {
        {"first half", eGameState_FirstHalf, CScanner::eMode_2D, false, true},
        {"second half", eGameState_SecondHalf, CScanner::eMode_2D, false, true},
        {"extra time", eGameState_ExtraTimeFirstHalf, CScanner::eMode_2D, false, true},
        {"extra time, second half", eGameState_ExtraTimeSecondHalf, CScanner::eMode_2D, false, true},
        {"half time", eGameState_HalfTime, CScanner::eMode_2D, false, false},
        {"pre-game", eGameState_PreGame, CScanner::eMode_2D, false, false},
        {"boot camp", eGameState_BootCamp, CScanner::eMode_2D, false, false},
        {"the statistics banner", eGameState_FirstHalf, CScanner::eMode_2D, true, false},
        {"mode none", eGameState_FirstHalf, CScanner::eMode_None, false, false},
    };
    // Each case that draws nothing breaks a single condition, the state, the mode or the banner,
    // while the other two would allow the radar. A failure therefore names the condition at fault.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        GameState.State = c.iState;
        Scanner.SetMode(c.iMode);
        s_bBanner = c.bBanner;
        EXPECT_EQ(Frame() > 0, c.bDrawn);
    }
    Scanner.SetMode3D();
    EXPECT_EQ(UserInterfaceSettings.m_iScannerOverlayMode, CScanner::eMode_3D);
}

TEST_F(ScannerTest, ThePitchCornersSpanTheMapInsideThePicture) {
    const struct {
        float fX, fY, fMapX, fMapY;
    } cases[] = {
        {-0.5f, -0.5f, 392.0f, 570.0f},
        {0.5f, 0.5f, 632.0f, 730.0f},
        {0.5f, -0.5f, 632.0f, 570.0f},
        {0.0f, 0.0f, 512.0f, 650.0f},
    };
    for (const auto& c : cases) {
        // The case gives fractions of the pitch, which the map spreads over 240 by 160 around
        // (512, 650). The corner (-0.5, -0.5) becomes 512 - 120 = 392 and 650 - 80 = 570, so world
        // y runs down the screen without a flip.
        const QvVec2 m = CScanner2D::MapPosition({c.fX * Pitch.Length(), c.fY * Pitch.Width(), 0.0f});
        EXPECT_NEAR(m.x, c.fMapX, 1e-3f);
        EXPECT_NEAR(m.y, c.fMapY, 1e-3f);
    }
    Frame();
    const std::vector<Quad> quads = Quads();
    // The ball's blobs are drawn as particles and do not count as quads, which leaves the picture
    // alone. It is 256 by 172, so the map keeps a margin of 8 at the sides and 6 at the top and
    // bottom.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].left, 384.0f);
    EXPECT_EQ(quads[0].top, 564.0f);
    EXPECT_EQ(quads[0].right, 640.0f);
    EXPECT_EQ(quads[0].bottom, 736.0f);
    EXPECT_EQ(quads[0].colour, CScanner2D::c_uPictureColour);
}

// Keeper and outfield colours per team; the local user's blob missing in the
// dark phase; the ball last with its colours swapped by the phase.
TEST_F(ScannerTest, TheLocalUsersBlobAndTheBallBlink) {
    Players[0][0].IsActive = true;
    Players[0][2].IsActive = true;
    Players[1][4].IsActive = true;
    LocalHumanControl.SetLocalPlayer(0, 2);
    // A quarter of the length from the centre lands at 512 + 0.25 * 240 = 572 on the map.
    PlayerAnim.Inst(1, 4).Pos() = {0.25f * Pitch.Length(), 0.0f, 0.0f};
    Ball.SetPos({0.0f, -0.5f * Pitch.Width(), 24.0f});
    const struct {
        int32_t iBlink;
        int32_t iBlobs;
        uint32_t uBallMain, uBallPattern;
    } cases[] = {
        {15, 4, CScanner::c_uBallLight, CScanner::c_uBallDark},
        {29, 4, CScanner::c_uBallLight, CScanner::c_uBallDark},
        {14, 3, CScanner::c_uBallDark, CScanner::c_uBallLight},
        {0, 3, CScanner::c_uBallDark, CScanner::c_uBallLight},
    };
    // The light phase starts at a count of 15. It shows three players and the ball, four blobs; at
    // 14 the local user's is left out and three remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iBlink);
        s_iBlink = c.iBlink;
        Frame();
        const QvParticle2DType* main = Scanner2D.Main();
        const QvParticle2DType* pattern = Scanner2D.Pattern();
        ASSERT_EQ(main->m_iCount, c.iBlobs);
        // A blob uses the same index in both groups, one for its main colour and one for its
        // pattern, so the counts have to agree.
        ASSERT_EQ(pattern->m_iCount, c.iBlobs);
        EXPECT_EQ(main->m_pParticles[0].colour, Team.MainColour(0, CTeam::eKitType_Keeper));
        EXPECT_EQ(pattern->m_pParticles[0].colour, Team.PatternColour(0, CTeam::eKitType_Keeper));
        // Blobs are packed without gaps. The other team's player is at index 2 in the light phase
        // and moves to 1 when the local user's blob is missing, so it is found by counting back
        // from the ball.
        const int32_t other = c.iBlobs - 2;
        EXPECT_EQ(main->m_pParticles[other].colour, Team.MainColour(1, CTeam::eKitType_Outfield));
        EXPECT_NEAR(main->m_pParticles[other].x, 572.0f, 1e-3f);
        EXPECT_NEAR(main->m_pParticles[other].y, 650.0f, 1e-3f);
        const int32_t ball = c.iBlobs - 1;
        EXPECT_EQ(main->m_pParticles[ball].colour, c.uBallMain);
        EXPECT_EQ(pattern->m_pParticles[ball].colour, c.uBallPattern);
        EXPECT_NEAR(main->m_pParticles[ball].y, 570.0f, 1e-3f);
    }
}

TEST_F(ScannerTest, OnlyPowerUpsLyingOnThePitchAreShownAndOnlyWithPowerUpsOn) {
    const struct {
        const char* szWhat;
        int32_t iState;
        uint8_t uRule;
        int32_t iShown;
    } cases[] = {
        {"on the pitch", ePowerUpState_OnPitch, 1, 1},
        {"held", ePowerUpState_Held, 1, 0},
        {"falling", ePowerUpState_Falling, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        GameRules.IPU = c.uRule;
        // The same instance is used for each case and keeps its place on the pitch, so only its
        // state decides whether it is shown.
        SPowerUpInst& inst = PowerUps.Inst(2);
        inst.iState = c.iState;
        inst.vPos = {0.5f * Pitch.Length(), 0.0f, 80.0f};
        const size_t draws = Frame();
        ASSERT_EQ(Scanner2D.PowerUps()->m_iCount, c.iShown);
        // A group without particles costs no draw, so the total is 4 with the power-up shown and 3
        // without it.
        EXPECT_EQ(draws, 3u + (size_t)c.iShown) << "picture, pattern and main blobs, and the power-ups'";
        if (c.iShown) {
            EXPECT_NEAR(Scanner2D.PowerUps()->m_pParticles[0].x, 632.0f, 1e-3f);
            EXPECT_EQ(Scanner2D.PowerUps()->m_pParticles[0].colour, CScanner::c_uPowerUpColour);
        }
    }
    GameRules.IPU = 0;
    // The instance is back in the state that was shown above, which leaves the rule as the only
    // reason for it to be missing.
    PowerUps.Inst(2).iState = ePowerUpState_OnPitch;
    EXPECT_EQ(Frame(), 3u) << "power-ups off";
}

// The 3D view with the main camera current: its own viewport with a fresh
// depth buffer, the main camera's turn at the fixed distance, the narrow
// projection, depth on for its draws and the screen's state after.
class Scanner3DTest : public ScannerTest {
protected:
    // The base set-up chooses the flat map, so the 3D mode has to be set after it. The main camera
    // also has to be current, or the view draws nothing.
    void SetUp() override {
        ScannerTest::SetUp();
        ASSERT_TRUE(FsCamera.Init());
        Scanner.SetMode3D();
        QvCameraInst* main = FsCamera.MainGameCamera();
        main->m_vPos = {0.0f, -4000.0f, 2500.0f};
        main->m_vLookAt = {0.0f, 0.0f, 0.0f};
        // These offsets are easy to recognise. The view takes over the camera's turn but not its
        // position, and any of the three turning up in a draw would show that the whole matrix had
        // been copied.
        main->m_ViewMatrix.m[3][0] = 11.0f;
        main->m_ViewMatrix.m[3][1] = 22.0f;
        main->m_ViewMatrix.m[3][2] = 33.0f;
        FsCamera.SetCurrentCamera(main);
    }
    void TearDown() override {
        // The current camera is cleared before the cameras are released, so that it does not point
        // at one of them afterwards.
        FsCamera.SetCurrentCamera(nullptr);
        FsCamera.Release();
        ScannerTest::TearDown();
    }
};

TEST_F(Scanner3DTest, TheViewDrawsInItsOwnViewportWithDepthAndPutsTheScreenBack) {
    Players[0][1].IsActive = true;
    Null()->ClearCalls();
    const size_t draws = Frame();
    // The player and the ball share the two blob draws, so more players would not raise this
    // number.
    ASSERT_EQ(draws, 4u) << "pitch, lines, pattern and main blobs";
    const auto& calls = Null()->Calls();
    // Only the depth buffer is cleared. Clearing the colour as well would wipe out the match
    // picture behind the radar.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Clear " + std::to_string(Platform::Graphics::CLEAR_ZBUFFER) + " 0x00000000"),
              calls.end());
    // The projection is built with the view's own constants and the same function, because the
    // comparison below is made byte by byte and allows no rounding difference.
    QvMat4 projection;
    QvMat4PerspectiveFovLH(projection, CScanner3D::c_fFieldOfView, CScanner3D::c_fAspect, CScanner3D::c_fNear,
                           CScanner3D::c_fFar);
    const QvMat4& turn = FsCamera.MainGameCamera()->m_ViewMatrix;
    for (const auto& d : Null()->Draws()) {
        EXPECT_EQ(d.Viewport.X, 320u);
        EXPECT_EQ(d.Viewport.Y, 568u);
        EXPECT_EQ(d.Viewport.Width, 384u);
        EXPECT_EQ(d.Viewport.Height, 192u);
        EXPECT_NE(d.RenderStates[Platform::Graphics::RS_ZENABLE], 0u);
        EXPECT_NE(d.RenderStates[Platform::Graphics::RS_ZWRITEENABLE], 0u);
        // The main camera is about 4717 units from the point it looks at, yet the view stands at
        // 15000: its distance does not follow the camera's.
        EXPECT_EQ(d.View.m[3][0], 0.0f);
        EXPECT_EQ(d.View.m[3][1], 0.0f);
        EXPECT_EQ(d.View.m[3][2], 15000.0f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(d.View.m[r][c], turn.m[r][c]);
        EXPECT_EQ(std::memcmp(&d.Projection, &projection, sizeof projection), 0);
    }
    // What is drawn after the radar relies on depth being off and the viewport covering the full
    // 1024 by 768 again.
    EXPECT_FALSE(QvGraph9.GetZEnable());
    Platform::Graphics::Viewport full{};
    Null()->GetViewport(&full);
    EXPECT_EQ(full.Width, 1024u);
    EXPECT_EQ(full.Height, 768u);
}

TEST_F(Scanner3DTest, OnlyTheMainCameraShowsTheView) {
    const struct {
        const char* szWhat;
        QvCameraInst* pCamera;
        size_t uDraws;
    } cases[] = {
        {"main", FsCamera.MainGameCamera(), 4u},
        {"overhead", FsCamera.OverheadCamera(), 0u},
        {"game event (the replays')", FsCamera.GameEventCamera(), 0u},
        {"none", nullptr, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        FsCamera.SetCurrentCamera(c.pCamera);
        // No player is active here. The ball alone fills both blob groups, which is why the main
        // camera still gives four draws.
        EXPECT_EQ(Frame(), c.uDraws);
    }
}

// Players raised by 80 and the ball by 160 at their world positions; the
// ball's height marker from the raised ground to the raised ball; the goal
// frames' posts and bars from the goal mouths.
TEST_F(Scanner3DTest, BlobsAndLinesStandAtWorldPositions) {
    Players[1][3].IsActive = true;
    PlayerAnim.Inst(1, 3).Pos() = {1200.0f, -300.0f, 0.0f};
    Ball.SetPos({-500.0f, 700.0f, 240.0f});
    Frame();
    const QvParticleType* main = Scanner3D.Main();
    // The player comes first and the ball last, as on the flat map.
    ASSERT_EQ(main->m_iActive, 2);
    EXPECT_EQ(main->m_pParticles[0].m_vPos.x, 1200.0f);
    EXPECT_EQ(main->m_pParticles[0].m_vPos.z, 80.0f);
    // The ball's own height of 240 plus its lift of 160 makes 400.
    EXPECT_EQ(main->m_pParticles[1].m_vPos.z, 400.0f);
    const QvLineSegment& marker = Scanner3D.Lines()->m_pLines[CScanner3D::c_iBallLine];
    EXPECT_EQ(marker.m_A.m_vPos.x, -500.0f);
    // The marker's foot is lifted by the same 160 as the ball, so its length, 400 - 160 = 240, is
    // the ball's true height.
    EXPECT_EQ(marker.m_A.m_vPos.z, 160.0f);
    EXPECT_EQ(marker.m_B.m_vPos.z, 400.0f);
    for (int32_t team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        const QvVec3 bottom = Pitch.GetGoalMouthBottomCorner(team), top = Pitch.GetGoalMouthTopCorner(team);
        // Each team owns three consecutive segments, so team 1 starts at index 3. They run as one
        // outline: up the first post, across the bar and down the second post.
        const QvLineSegment* frame = &Scanner3D.Lines()->m_pLines[team * 3];
        EXPECT_EQ(frame[0].m_A.m_vPos.z, 0.0f);
        EXPECT_EQ(frame[0].m_B.m_vPos.z, top.z);
        EXPECT_EQ(frame[1].m_A.m_vPos.y, bottom.y);
        EXPECT_EQ(frame[1].m_B.m_vPos.y, top.y);
        EXPECT_EQ(frame[2].m_A.m_vPos.y, top.y);
        EXPECT_EQ(frame[2].m_B.m_vPos.z, 0.0f);
        EXPECT_EQ(frame[0].m_A.m_uColour, 0xFFFFFFFFu);
    }
    // The pitch mesh a little larger than the play area, as the flat map's picture is.
    EXPECT_NEAR(Scanner3D.Pitch()->m_pVerts[2].m_vPos.x, Pitch.PlayAreaMaxPos().x * 256.0f / 240.0f, 1e-2f);
}

// The radar is made once per world; a match on another stadium's pitch
// fits the pitch mesh and the goal frames again at its reset.
TEST_F(Scanner3DTest, TheResetFitsThePitchNowPlayedOn) {
    // Neither scale is the 1 used in the set-up, and the two differ, so geometry left over from
    // the previous size fails in both rounds.
    for (const float scale : {0.9f, 0.8f}) {
        SCOPED_TRACE(scale);
        Pitch.SetDimensions(scale);
        // The ends are set up after the new dimensions and before the reset, because the reset
        // takes the goal mouths from the pitch as it stands then.
        Pitch.SetUpEnds();
        Scanner.Reset();
        const QvDynMeshVertex* corners = Scanner3D.Pitch()->m_pVerts;
        // Vertices 0 and 2 are opposite corners of the mesh, the smallest and the largest
        // position, so together they fix its extent.
        EXPECT_FLOAT_EQ(corners[0].m_vPos.x, Pitch.PlayAreaMinPos().x * CScanner3D::c_fScaleX);
        EXPECT_FLOAT_EQ(corners[2].m_vPos.x, Pitch.PlayAreaMaxPos().x * CScanner3D::c_fScaleX);
        EXPECT_FLOAT_EQ(corners[2].m_vPos.y, Pitch.PlayAreaMaxPos().y * CScanner3D::c_fScaleY);
        for (int32_t team = 0; team < 2; ++team)
            EXPECT_EQ(Scanner3D.Lines()->m_pLines[team * 3].m_A.m_vPos.x, Pitch.GetGoalMouthBottomCorner(team).x);
    }
}

} // namespace
