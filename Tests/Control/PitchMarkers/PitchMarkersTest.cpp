// The pitch aids in a headless match: what the disks follow and when they
// show, the step's line queue, the move-to snapshot; and their meshes built
// from the generated tree on the null graphics device.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Solvers/SolverNeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Control/PitchMarkers/MoveToDisk.h"
#include "Control/PitchMarkers/PitchLine.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "Control/PitchMarkers/ShootAimer.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "TestSupport/CompareLines.h"

namespace {

using namespace Platform::Graphics;

// Both points have a height of their own (40 and 60), so an expected z of 0 or 5 further down
// shows that the aids drop the height they are given.
constexpr QvVec3 c_vBall = {300.0f, -200.0f, 40.0f};
constexpr QvVec3 c_vTarget = {1300.0f, 800.0f, 60.0f};

// A headless match in its first half, the local user on team 0 player 4, the
// ball loose in play at c_vBall.
class PitchMarkers : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        LocalHumanControl.SetLocalPlayer(0, 4);
        GamePlayState.SetState(eGamePlay_InPlay);
        // A loose ball takes two things here: its animated flag is clear, and no team or player is
        // recorded as holding it. Tests change one or the other to take the ball out of play for
        // an aid.
        Ball.SetAnimated(false);
        Ball.SetPos(c_vBall);
        PlayerAction.m_iTeamWithBall = -1;
        PlayerAction.m_iPlayerWithBall = -1;
        EnableAllTrainingFeatures();
    }
    void TearDown() override {
        // The training flags are global and a test may leave one off, so all of them go back on
        // before the base fixture is torn down.
        EnableAllTrainingFeatures();
        MatchFixture::TearDown();
    }
};

TEST_F(PitchMarkers, OnlyTheLocallyControlledFootballerShowsOrHidesTheInterceptDisk) {
    const struct {
        // Beside the local user's 0.4 stand a team-mate, the same player number in the other team,
        // and two pairs out of range. Those last two have to be ignored like any other footballer.
        int32_t team, player;
        bool local;
    } cases[] = {{0, 4, true}, {0, 3, false}, {1, 4, false}, {-1, -1, false}, {2, 4, false}};
    for (const auto& c : cases) {
        // Without a reset the target set by the first row would still stand in the later rows,
        // where a refused ShowAt is recognised by the far-away value that Reset leaves.
        InterceptDisk.Reset();
        InterceptDisk.ShowAt(c.team, c.player, c_vTarget);
        EXPECT_EQ(InterceptDisk.m_bShown, c.local) << c.team << "." << c.player;
        const QvVec3 expect = c.local ? QvVec3{c_vTarget.x, c_vTarget.y, 0.0f}
                                      : QvVec3{CInterceptDisk::c_fFarAway, CInterceptDisk::c_fFarAway,
                                               CInterceptDisk::c_fFarAway};
        EXPECT_EQ(InterceptDisk.m_vTargetPos, expect) << c.team << "." << c.player << ": the target is left alone";
        // Forced on, because ShowAt left it off for the rows that are not local. Only then can the
        // next check tell a refused Hide from one that worked.
        InterceptDisk.m_bShown = true;
        InterceptDisk.Hide(c.team, c.player);
        EXPECT_EQ(InterceptDisk.m_bShown, !c.local) << c.team << "." << c.player;
    }
}

TEST_F(PitchMarkers, AShownInterceptDiskGlidesAFifthOfTheWayOnlyWhileInterceptingIsOn) {
    const QvVec3 start = {100.0f, 100.0f, 0.0f};
    // One update covers a fifth of the remaining distance: from (100, 100) towards (1300, 800)
    // that is 100 + 0.2 * 1200 = 340 and 100 + 0.2 * 700 = 240, on the ground. The comparison is
    // exact.
    const QvVec3 glided = {start.x + 0.2f * (c_vTarget.x - start.x), start.y + 0.2f * (c_vTarget.y - start.y), 0.0f};
    const QvVec3 underBall = {c_vBall.x, c_vBall.y, 0.0f};
    // Every row after the first changes a single condition, so a failing row names the condition
    // that is at fault. Where the glide does not apply, the disk jumps straight under the ball
    // instead of keeping its place.
    const struct {
        const char* name;
        bool shown, flag7, animated;
        EGamePlayState state;
        QvVec3 expect;
    } cases[] = {
        {"gliding in play", true, true, false, eGamePlay_InPlay, glided},
        {"gliding while a corner is taken", true, true, false, eGamePlay_TakingCorner, glided},
        {"intercepting switched off", true, false, false, eGamePlay_InPlay, underBall},
        {"not shown", false, true, false, eGamePlay_InPlay, underBall},
        {"the ball under control", true, true, true, eGamePlay_InPlay, underBall},
        {"a kick-off", true, true, false, eGamePlay_KickOff, underBall},
    };
    for (const auto& c : cases) {
        InterceptDisk.Reset();
        InterceptDisk.ShowAt(0, 4, c_vTarget);
        // Written after ShowAt, which turns the flag on itself. The start position is set by hand
        // too, since Reset parks the disk far away.
        InterceptDisk.m_bShown = c.shown;
        InterceptDisk.m_vCurrentPos = start;
        TrainingFeatureFlags[eTrainingFeature_Intercepting] = c.flag7;
        Ball.SetAnimated(c.animated);
        GamePlayState.SetState(c.state);
        InterceptDisk.Update();
        EXPECT_EQ(InterceptDisk.m_vCurrentPos, c.expect) << c.name;
    }
}

TEST_F(PitchMarkers, TheStepStartsAnEmptyLineQueueAndAddsTheBallsPathWhileItIsLoose) {
    // Eleven lines are offered to a queue of ten. The index goes into the colour, so entry 9 can
    // be recognised as the tenth line offered, and the ends are given at z = 0 to make the lift of
    // 5 visible.
    for (int32_t i = 0; i < 11; ++i)
        PitchLine.AddLine({(float)i, 0.0f, 0.0f}, {(float)i, 100.0f, 0.0f}, 0xFF000000u + (uint32_t)i);
    ASSERT_EQ(PitchLine.NumLines(), CPitchLine::c_iMaxLines);
    EXPECT_EQ(PitchLine.Line(9).uColour, 0xFF000009u) << "the tenth kept, the eleventh dropped";
    EXPECT_EQ(PitchLine.Line(9).vFrom.z, 5.0f) << "lifted off the grass";
    EXPECT_EQ(PitchLine.Line(9).vTo.z, 5.0f);

    // With the ball animated the step adds no line of its own, so a count of 0 also proves that
    // the ten lines queued above were thrown away.
    Ball.SetAnimated(true);
    Step();
    EXPECT_EQ(PitchLine.NumLines(), 0) << "a controlled ball draws no path";

    // The step above ran the match on and may have changed the state and the ball, so the loose
    // ball is set up afresh.
    GamePlayState.SetState(eGamePlay_InPlay);
    Ball.SetAnimated(false);
    Ball.SetPos(c_vBall);
    Ball.UpdateFuturePath();
    // Taken as a copy before the step, which works the path out again. The queued line should end
    // above this point, at the line height of 5 and not at the ball's predicted height.
    const QvVec3 ahead = Ball.GetFuturePos(99);
    // What the step draws from is the path it computes itself, from the same ball.
    Step();
    // At least one, because the step may queue further lines; the ball's path has to be the first.
    // The assertion also stops the test before an empty queue is read.
    ASSERT_GE(PitchLine.NumLines(), 1);
    const CPitchLine::SLine& path = PitchLine.Line(0);
    EXPECT_EQ(path.uColour, 0x4FFFFFFFu);
    EXPECT_EQ(path.vFrom, (QvVec3{c_vBall.x, c_vBall.y, 5.0f}));
    EXPECT_EQ(path.vTo, (QvVec3{ahead.x, ahead.y, 5.0f}));
}

TEST_F(PitchMarkers, MoveToDisksOfTheOpposingTeamAreNeverDrawnNorLined) {
    // The count below is of the lines queued by this one update, so whatever the set-up left in
    // the queue has to go first.
    PitchLine.Reset();
    MoveToDisk.SetTarget(0, 2, {500.0f, 600.0f, 70.0f});
    // The opposing target is stored and enabled like the other. It is Update that passes over it,
    // which is why two targets give one line.
    MoveToDisk.SetTarget(1, 2, {-500.0f, -600.0f, 0.0f});
    EXPECT_EQ(MoveToDisk.Target(0, 2).m_vPos, (QvVec3{500.0f, 600.0f, 0.0f})) << "z always 0";
    MoveToDisk.Update();
    ASSERT_EQ(PitchLine.NumLines(), 1) << "the local team's one target";
    const QvVec3& mate = PlayerAnim.Pos(0, 2);
    // The line runs from the target to the footballer who is to go there, with both ends lifted to
    // 5 whatever his own height.
    EXPECT_EQ(PitchLine.Line(0).vFrom, (QvVec3{500.0f, 600.0f, 5.0f}));
    EXPECT_EQ(PitchLine.Line(0).vTo, (QvVec3{mate.x, mate.y, 5.0f}));
    EXPECT_EQ(PitchLine.Line(0).uColour, 0x4F00FF00u);

    PitchLine.Reset();
    // Target 0.2 is still enabled, so the kick-off alone accounts for the missing line.
    GamePlayState.SetState(eGamePlay_KickOff);
    MoveToDisk.Update();
    EXPECT_EQ(PitchLine.NumLines(), 0) << "not at a kick-off";
    MoveToDisk.ClearTarget(0, 2);
    EXPECT_FALSE(MoveToDisk.Target(0, 2).m_bEnabled);
    EXPECT_EQ(MoveToDisk.Target(0, 2).m_vPos, (QvVec3{-99999.0f, -99999.0f, 0.0f}));
}

TEST_F(PitchMarkers, TheMoveToSnapshotRoundTripsWithoutCompareLinesAndNamesWhatDiffers) {
    // These fractions are exact in a float and print exactly with two decimals, so both the values
    // read back and the text of the compare lines can be checked to the letter.
    MoveToDisk.SetTarget(0, 1, {12.5f, -7.25f, 0.0f});
    MoveToDisk.SetTarget(1, 4, {-3000.0f, 2000.0f, 0.0f});
    CRobustSnapshot s;
    MoveToDisk.Write(s);
    // Two teams of five give 10 enabled flags and 10 * 2 = 20 coordinates. The z is not stored, as
    // it is 0 for every target.
    EXPECT_EQ(s.NumBools(), 10);
    EXPECT_EQ(s.NumFloats(), 20) << "x and y of each target";
    // Changed after the write, so that the 0 checked below must come from Reset and Read and not
    // from the value the target had.
    MoveToDisk.m_Targets[1][4].m_vPos.z = 9.0f;
    MoveToDisk.Reset();
    // Read and Compare both start at the snapshot's read position, so it is wound back before each
    // pass.
    s.ResetReadPosition();
    MoveToDisk.Read(s);
    EXPECT_TRUE(MoveToDisk.Target(0, 1).m_bEnabled);
    EXPECT_EQ(MoveToDisk.Target(0, 1).m_vPos, (QvVec3{12.5f, -7.25f, 0.0f}));
    EXPECT_EQ(MoveToDisk.Target(1, 4).m_vPos, (QvVec3{-3000.0f, 2000.0f, 0.0f})) << "z reads back 0";
    EXPECT_FALSE(MoveToDisk.Target(1, 3).m_bEnabled);
    {
        SCompareLines caught;
        s.ResetReadPosition();
        EXPECT_TRUE(MoveToDisk.Compare(s, ""));
        // The message is evaluated only when the check fails, and then there is a first line to
        // show; front() is not reached on an empty list.
        EXPECT_TRUE(caught.lines.empty()) << caught.lines.front();
    }
    MoveToDisk.ClearTarget(0, 1);
    SCompareLines caught;
    s.ResetReadPosition();
    EXPECT_FALSE(MoveToDisk.Compare(s, ""));
    // Clearing a target changes its flag and also moves its position to (-99999, -99999), hence
    // two lines for one call. In each line the live value comes first and the recorded one second.
    ASSERT_EQ(caught.lines.size(), 2u);
    EXPECT_EQ(caught.lines[0], "m_bEnabled: false != true");
    EXPECT_EQ(caught.lines[1], "   <skill data> m_Targets[iTeam][iPlayer].m_vPos [(-99999.00, -99999.00, 0.00) != "
                               "(12.50, -7.25, 0.00)]");
    EXPECT_EQ(s.NumFloats(), 20) << "every value read after the difference";
}

TEST_F(PitchMarkers, TheMatchFillsTheAidsSeamsAndItsStepHidesTheAimer) {
    InterceptDisk.Reset();
    // The solver's call names no footballer, so the match has to fill in the local user. The play
    // skill's call below passes team and player itself.
    SolverNeighbours.ShowInterceptDiskAt(c_vTarget);
    EXPECT_TRUE(InterceptDisk.m_bShown) << "the solver's disk is the local user's";
    SolverNeighbours.HideInterceptDisk();
    EXPECT_FALSE(InterceptDisk.m_bShown);
    PlaySkillNeighbours.ShowInterceptDisk(0, 4, c_vTarget);
    EXPECT_TRUE(InterceptDisk.m_bShown);
    PlaySkillNeighbours.HideInterceptDisk(0, 4);
    EXPECT_FALSE(InterceptDisk.m_bShown);
    // A target of the other team is accepted here. Which team is local matters when the disks are
    // updated for drawing, not when a target is stored.
    PlaySkillNeighbours.ShowMoveToMarker(1, 3, c_vTarget);
    EXPECT_TRUE(MoveToDisk.Target(1, 3).m_bEnabled);
    PlaySkillNeighbours.HideMoveToMarker(1, 3);
    EXPECT_FALSE(MoveToDisk.Target(1, 3).m_bEnabled);
    PitchLine.Reset();
    PlaySkillNeighbours.AddPitchLine(c_vBall, c_vTarget, 0x4FFF0000u);
    EXPECT_EQ(PitchLine.NumLines(), 1);

    GameControlNeighbours.ShowShootAimer(c_vTarget, 10.0f);
    EXPECT_TRUE(ShootAimer.m_bVisible);
    // A single step without a new call to show it is enough to hide the aimer, so whoever aims has
    // to show it again each step.
    Step();
    EXPECT_FALSE(ShootAimer.m_bVisible) << "nobody aims a shot: the step's start hid it";
    MoveToDisk.SetTarget(0, 1, c_vTarget);
    // Checks that the match's own reset reaches the aids: the target loses its flag and the
    // intercept disk is parked far away again.
    Game.Reset(false);
    EXPECT_FALSE(MoveToDisk.Target(0, 1).m_bEnabled) << "a match reset clears the aids";
    EXPECT_EQ(InterceptDisk.m_vCurrentPos.x, CInterceptDisk::c_fFarAway);
}

// The same match with the aids' meshes made from the generated game tree on
// the null graphics device.
class PitchMarkerMeshes : public PitchMarkers {
protected:
    void SetUp() override {
        PitchMarkers::SetUp();
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        // The fixture's Assets folder gets links to the generated folders. They must be in place
        // before InitPitchMarkers loads the models, textures and effects through them.
        for (const char* folder : {"Model", "Mesh", "Texture", "Effect"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        SelectBackend(Backend::Null);
        ResetNullSettings();
        // A fresh object, so no render state or device from an earlier test carries over. The
        // backend is chosen before InitSystem, which creates the device from it.
        QvGraph9 = QvGraph9System();
        // The assignment inside the assertion is intended: a failure leaves SetUp at once, and
        // TearDown, which still runs then, reads the flag to know whether there is a device to
        // release.
        ASSERT_TRUE(m_bDevice = QvGraph9.InitSystem());
        ASSERT_TRUE(InitPitchMarkers(true));
        QvGraph9.BeginScene();
    }
    void TearDown() override {
        if (m_bDevice) {
            QvGraph9.EndScene();
            // The aids give back their meshes while the device still exists; the graphics system
            // goes after them.
            ReleasePitchMarkers();
            QvGraph9.ReleaseSystem();
            QvVertDecl.ReleaseAllTypes();
        }
        PitchMarkers::TearDown();
    }
    static NullDevice* Null() { return NullDevice::Current(); }
    static QvMaterialInst* MaterialOf(QvModelInst* inst) { return inst->MeshInst(0)->m_pMaterial; }
    bool m_bDevice = false;
};

TEST_F(PitchMarkerMeshes, PitchLinesAreQuadsTenWideOfTheirEndsAndAZeroLengthOneCollapses) {
    PitchLine.Reset();
    PitchLine.AddLine({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 0x4FFFFFFFu);
    PitchLine.AddLine({50.0f, 50.0f, 0.0f}, {50.0f, 50.0f, 0.0f}, 0x4F00FF00u);
    PitchLine.AddLine({0.0f, 0.0f, 0.0f}, {0.0f, -30.0f, 0.0f}, 0x4FFF0000u);
    Null()->ClearDraws();
    PitchLine.Render();
    const QvDynMeshType* mesh = PitchLine.m_pDynMeshType;
    // With (dx, dy) the line's unit direction, the first corner is the start plus 5 * (dy, -dx),
    // the second lies opposite, and the end follows with the sides in reverse order. For the third
    // line, direction (0, -1), this gives x = -5, then 5. The second line has no direction, so its
    // four corners must fall on its point.
    const QvVec3 expect[12] = {
        {0.0f, -5.0f, 5.0f},  {0.0f, 5.0f, 5.0f},  {100.0f, 5.0f, 5.0f}, {100.0f, -5.0f, 5.0f},
        {50.0f, 50.0f, 5.0f}, {50.0f, 50.0f, 5.0f}, {50.0f, 50.0f, 5.0f}, {50.0f, 50.0f, 5.0f},
        {-5.0f, 0.0f, 5.0f},  {5.0f, 0.0f, 5.0f},  {5.0f, -30.0f, 5.0f}, {-5.0f, -30.0f, 5.0f},
    };
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(mesh->m_pVerts[i].m_vPos, expect[i]) << "vertex " << i;
        EXPECT_EQ(mesh->m_pVerts[i].m_uColour, PitchLine.Line(i / 4).uColour) << "vertex " << i;
        EXPECT_EQ(mesh->m_pVerts[i].m_vNormal, (QvVec3{0.0f, 0.0f, 1.0f}));
    }
    // Line n owns vertices 4n to 4n + 3 and faces 2n and 2n + 1.
    EXPECT_EQ(mesh->m_pFaces[2].m_auIndices[0], 4);
    EXPECT_EQ(mesh->m_pFaces[3].m_auIndices[1], 6) << "line 1: (4, 5, 7) and (5, 6, 7)";
    // Three queued lines share one draw call with 3 * 4 vertices and 3 * 2 triangles, so the
    // counts follow the queue and not its capacity of ten.
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].Call.uNumVertices, 12u);
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 6u);
    ASSERT_NE(mesh->m_pMaterial->m_pEffect, nullptr);
    EXPECT_STREQ(mesh->m_pMaterial->m_pEffect->m_szName, "SM2_3D_VertCol");

    PitchLine.Reset();
    Null()->ClearDraws();
    PitchLine.Render();
    EXPECT_TRUE(Null()->Draws().empty()) << "an empty queue draws nothing";
}

TEST_F(PitchMarkerMeshes, TheShootAimerKeepsItsRingAtLeast35WideAndDrawsBlendedThenAdded) {
    const QvDynMeshType* mesh = ShootAimer.m_pDynMeshType;
    // Four vertices make the square in the middle and 32 pairs the ring, 4 + 64 = 68; two faces
    // and 32 * 2 make 66. In each pair the even vertex is the outer one.
    ASSERT_EQ(mesh->m_iNumVerts, 68);
    ASSERT_EQ(mesh->m_iNumFaces, 66);
    const QvDynMeshFace* f = mesh->m_pFaces;
    const uint16_t faces[6][3] = {{0, 1, 3}, {1, 2, 3}, {4, 6, 5}, {6, 7, 5}, {66, 4, 67}, {4, 5, 67}};
    // Faces 0 and 1 are the square, 2 and 3 the ring's first segment, 64 and 65 its last, which
    // has to join vertices 66 and 67 back to 4 and 5 to close the ring.
    const int32_t at[6] = {0, 1, 2, 3, 64, 65};
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(f[at[i]].m_auIndices[k], faces[i][k]) << "face " << at[i];
    EXPECT_EQ(mesh->m_pVerts[0].m_aTex[0], (QvVec2{-0.5f, -0.5f}));
    EXPECT_EQ(mesh->m_pVerts[2].m_aTex[0], (QvVec2{0.5f, 0.5f}));
    EXPECT_EQ(mesh->m_pVerts[4].m_aTex[0], (QvVec2{1.0f, 0.0f}));
    EXPECT_EQ(mesh->m_pVerts[5].m_aTex[0], (QvVec2{0.85f, 0.0f}));
    EXPECT_EQ(mesh->m_pVerts[67].m_uColour, 0xFFFFFFFFu);

    const QvVec3 c = {5500.0f, 120.0f, 150.0f};
    // The inner radius is the larger of the given radius and 35: 10 gives 35, 80 stays 80. The
    // outer edge is 15 further out, so 50 and 95. The square keeps its half width of 35 in all
    // three rows.
    const struct {
        float radius, inner;
    } cases[] = {{10.0f, 35.0f}, {35.0f, 35.0f}, {80.0f, 80.0f}};
    for (const auto& r : cases) {
        ShootAimer.Place(c, r.radius);
        const QvDynMeshVertex* v = mesh->m_pVerts;
        EXPECT_EQ(v[0].m_vPos, (QvVec3{c.x, c.y - 35.0f, c.z - 35.0f}));
        EXPECT_EQ(v[2].m_vPos, (QvVec3{c.x, c.y + 35.0f, c.z + 35.0f}));
        EXPECT_EQ(v[5].m_vPos, (QvVec3{c.x, c.y + r.inner, c.z})) << r.radius;
        EXPECT_EQ(v[4].m_vPos, (QvVec3{c.x, c.y + r.inner + 15.0f, c.z})) << r.radius << ": outer = inner + 15";
        // Eight pairs on from vertex 4 is 8 of 32 steps, a quarter turn. The tolerance is for the
        // rounding of sine and cosine.
        EXPECT_NEAR(v[4 + 2 * 8].m_vPos.z, c.z + r.inner + 15.0f, 1e-3f) << "a quarter round, straight up";
        EXPECT_NEAR(v[5 + 2 * 8].m_vPos.y, c.y, 1e-3f);
        for (int32_t i = 0; i < 68; ++i) EXPECT_EQ(v[i].m_vPos.x, c.x) << "upright across the pitch";
    }

    Null()->ClearDraws();
    // Place has set the vertices but does not make the aimer visible, so nothing may be drawn yet.
    ShootAimer.Render();
    EXPECT_TRUE(Null()->Draws().empty()) << "not visible";
    ShootAimer.m_bVisible = true;
    ShootAimer.Render();
    ASSERT_EQ(Null()->Draws().size(), 2u);
    // Each draw record keeps the render states it was made with, so the two passes can be told
    // apart after Render has restored the shared state.
    EXPECT_EQ(Null()->Draws()[0].RenderStates[RS_DESTBLEND], (uint32_t)BLEND_INVSRCALPHA);
    EXPECT_EQ(Null()->Draws()[1].RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE) << "then added";
    // The graphics state is shared with whatever is drawn next, so Render must leave the blend
    // mode and both texture address modes as checked here.
    EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA) << "put back";
    EXPECT_EQ(QvGraph9.GetAddressU(0), (uint32_t)TADDRESS_WRAP);
    EXPECT_EQ(QvGraph9.GetAddressV(0), (uint32_t)TADDRESS_WRAP);
    const QvMaterialInst* m = mesh->m_pMaterial;
    ASSERT_NE(m->m_pEffect, nullptr);
    EXPECT_STREQ(m->m_pEffect->m_szName, "SM2_3D_EmisCol_DiffTex");
    ASSERT_NE(m->m_pTextures[0], nullptr);
    EXPECT_STREQ(m->m_pTextures[0]->m_szName, "Game/General/ShootAimer");
    EXPECT_TRUE(m->m_pTextures[0]->m_bLoaded);
}

TEST_F(PitchMarkerMeshes, TheInterceptDiskShowsRedUnderItsPointWhileTheLocalFootballerLacksTheBall) {
    const struct {
        const char* name;
        bool enabled, localHasBall;
        EGamePlayState state;
        bool drawn;
    } cases[] = {
        {"in play", true, false, eGamePlay_InPlay, true},
        {"switched off by the boot camp", false, false, eGamePlay_InPlay, false},
        {"the local footballer has the ball", true, true, eGamePlay_InPlay, false},
        {"a corner being taken", true, false, eGamePlay_TakingCorner, false},
    };
    for (const auto& c : cases) {
        InterceptDisk.Reset();
        InterceptDisk.m_bEnabled = c.enabled;
        PlayerAction.m_iTeamWithBall = c.localHasBall ? 0 : -1;
        // Team 0 player 4 is the local user, so this row gives the ball to the very footballer the
        // disk is meant for.
        PlayerAction.m_iPlayerWithBall = c.localHasBall ? 4 : -1;
        GamePlayState.SetState(c.state);
        // Update decides whether the model is shown and places it; Render then only follows that,
        // which the draw count confirms.
        InterceptDisk.Update();
        QvModelInst* inst = InterceptDisk.m_pModelInst;
        EXPECT_EQ(inst->m_bShown, c.drawn) << c.name;
        Null()->ClearDraws();
        InterceptDisk.Render();
        EXPECT_EQ(Null()->Draws().size(), c.drawn ? 1u : 0u) << c.name;
        if (!c.drawn) continue;
        EXPECT_EQ(inst->m_Matrix.m[0][0], 0.75f);
        EXPECT_EQ(inst->m_Matrix.m[2][2], 0.75f);
        // Row 3 of the matrix holds the position. After Reset no ShowAt has been called, so the
        // disk is under the ball at (300, -200), at a height of 5 and not the ball's 40.
        EXPECT_EQ(inst->m_Matrix.m[3][0], c_vBall.x) << "under the ball: nothing shown it a point";
        EXPECT_EQ(inst->m_Matrix.m[3][1], c_vBall.y);
        EXPECT_EQ(inst->m_Matrix.m[3][2], 5.0f);
        const Material& m = MaterialOf(inst)->m_Material;
        EXPECT_EQ(m.Emissive.r, 1.0f);
        EXPECT_EQ(m.Emissive.g, 0.0f);
        EXPECT_EQ(m.Emissive.b, 0.0f);
    }
    EXPECT_STREQ(InterceptDisk.m_pModelType->m_szName, "Game/Widget_KickTarget");
}

TEST_F(PitchMarkerMeshes, OnlyTheLocalTeamsEnabledMoveToDisksAreDrawnGreenAtTheirTargets) {
    MoveToDisk.SetTarget(0, 1, {400.0f, -250.0f, 0.0f});
    // The same player number in the other team, enabled as well, so a check on the number alone
    // would show two disks.
    MoveToDisk.SetTarget(1, 1, {-400.0f, 250.0f, 0.0f});
    MoveToDisk.Update();
    // Goes through all ten instances, so a disk shown by mistake in any other slot is caught too.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            EXPECT_EQ(MoveToDisk.Target(t, p).pModelInst->m_bShown, t == 0 && p == 1) << t << "." << p;
    QvModelInst* inst = MoveToDisk.Target(0, 1).pModelInst;
    EXPECT_EQ(inst->m_Matrix.m[3][0], 400.0f);
    EXPECT_EQ(inst->m_Matrix.m[3][1], -250.0f);
    EXPECT_EQ(inst->m_Matrix.m[3][2], 5.0f);
    EXPECT_EQ(inst->m_Matrix.m[1][1], 0.75f);
    const Material& m = MaterialOf(inst)->m_Material;
    EXPECT_EQ(m.Emissive.r, 0.0f);
    EXPECT_EQ(m.Emissive.g, 1.0f);
    Null()->ClearDraws();
    RenderPitchMarkers();
    EXPECT_EQ(QvGraph9.GetZWriteEnable(), true) << "depth writes back on after the aids";
    size_t withoutDepthWrites = 0;
    // Counts the draws made with depth writes off. It must match the total, and the check for at
    // least three draws keeps the match from being 0 against 0.
    for (const NullDrawRecord& d : Null()->Draws()) withoutDepthWrites += d.RenderStates[RS_ZWRITEENABLE] == 0;
    EXPECT_EQ(withoutDepthWrites, Null()->Draws().size());
    EXPECT_GE(Null()->Draws().size(), 3u) << "the intercept disk, the move-to disk and the lines";
}

} // namespace
