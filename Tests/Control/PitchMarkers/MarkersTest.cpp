// The match's markers: what each shows for a spectator, the ring's blink and
// flash, the goal arrows at both ends, the aim graphic and the kick target's
// colours, when the receiver's glow is drawn, and the glow boards on a posed
// skeleton; the models on the null device in a drawn match.
#include "Control/PitchMarkers/MatchMarkers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/Replay.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "Team/Team.h"

namespace {

using namespace Platform::Graphics;

// Puts a headless match into a chosen state, runs the marker updates and reads the resulting
// poses: shown or hidden, colour and matrix. Possession, the blackboard's kick, the local user and
// the play state are globals that the updates read, so each test sets them first and then calls
// UpdateMatchMarkers with a blink step or updates a single marker. The markers are global too,
// which is why the fixture resets their switches both before and after a test. The second fixture
// adds a null device with loaded models, so that boards, materials and draw calls can be checked
// as well.
constexpr float c_fPi = 3.14159265f;

// A headless match in its first half: everybody present, the local user on
// (0, 4), the ball loose in play.
class Markers : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The match has to be running first, since the settings below are changes to a started
        // match.
        StartInFirstHalf();
        CPlayer::SetAllPlayersActive(true);
        // Clears the controllers of all slots so that (0, 4) is the one human player; the type
        // marks depend on who is human.
        MultiHumanControl.ResetAllPlayerControllers(true);
        MultiHumanControl.SetIsControlled(0, 4, true);
        LocalHumanControl.SetLocalPlayer(0, 4);
        GamePlayState.SetState(eGamePlay_InPlay);
        Ball.SetPos({300.0f, -200.0f, 11.0f});
        // Team and player both at -1 mean that nobody has the ball.
        PlayerAction.m_iTeamWithBall = -1;
        PlayerAction.m_iPlayerWithBall = -1;
        // The blackboard is a singleton, so a kick left from earlier would otherwise light the
        // kick target or the receiver's glow.
        CBlackboard::GetInstance().ClearKick();
        for (CModelMarker* m : All()) m->m_bEnabled = true;
        StatusRingGfx.m_bFlash = false;
    }
    void TearDown() override {
        // Some tests switch a marker off or leave the ring flashing, and the markers live on into
        // the next test.
        for (CModelMarker* m : All()) m->m_bEnabled = true;
        StatusRingGfx.m_bFlash = false;
        MatchFixture::TearDown();
    }
    // The five markers with a model and an enable switch of their own. The type marks and the two
    // glows are handled separately.
    static std::array<CModelMarker*, 5> All() {
        return {&AimWidgetGfx, &BallDirectionPointer, &GoalDirectionPointer, &KickTargetGfx, &StatusRingGfx};
    }
    static void GiveBall(int32_t team, int32_t player) {
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.m_iPlayerWithBall = player;
    }
    // The angle a turned marker's matrix holds.
    static float AngleOf(const SMarkerPose& pose) { return std::atan2(pose.m_Matrix.m[0][1], pose.m_Matrix.m[0][0]); }
    // Red alone is enough where the marker is grey or white, as all three channels are then equal.
    static float Level(const SMarkerPose& pose) { return pose.m_fRed; }
};

// Sets up a kick and an aim that would show all the markers, then changes only who is watching.
TEST_F(Markers, ASpectatorSeesOnlyTheTypeMarksAndTheGlows) {
    const struct {
        const char* who;
        int32_t team, player;
    } viewers[] = {{"the local user", 0, 4}, {"a spectator", -1, -1}};
    for (const auto& v : viewers) {
        SCOPED_TRACE(v.who);
        // -1 for team and player means no local user, which makes the viewer a spectator.
        LocalHumanControl.SetLocalPlayer(v.team, v.player);
        GiveBall(0, 2);
        // Team 0's player 2 kicks to receiver 3, so the kick target and the receiver's glow both
        // have something to show.
        CBlackboard::GetInstance().SetKickStarted(0, 2, 3, {1000.0f, 200.0f, 0.0f}, 1, 30);
        GameControlNeighbours.ShowAimMarker();
        UpdateMatchMarkers(20);
        const bool local = v.team >= 0;
        EXPECT_EQ(GoalDirectionPointer.Pose().m_bShown, local);
        EXPECT_EQ(BallDirectionPointer.Pose().m_bShown, local);
        EXPECT_EQ(StatusRingGfx.Pose().m_bShown, local);
        EXPECT_EQ(AimWidgetGfx.Pose().m_bShown, local);
        EXPECT_EQ(KickTargetGfx.Pose().m_bShown, local);
        // The computer's players are marked whoever watches; the human's slot is not.
        EXPECT_TRUE(PlayerTypeGfx.Pose(1, 3).m_bShown);
        EXPECT_TRUE(PlayerTypeGfx.Pose(0, 0).m_bShown);
        EXPECT_FALSE(PlayerTypeGfx.Pose(0, 4).m_bShown);
        const SMarkerPose& yellow = PlayerTypeGfx.Pose(1, 3);
        // Two full channels and an empty one add up to 2, where white would give 3.
        EXPECT_EQ(yellow.m_fRed + yellow.m_fGreen + yellow.m_fBlue, 2.0f);
        EXPECT_EQ(yellow.m_Matrix.m[3][0], PlayerAnim.Pos(1, 3).x);
        EXPECT_EQ(yellow.m_Matrix.m[3][2], 5.0f);
        UpdateMatchGlows();
        // The glow is marked as shown for the spectator too. Whether a given viewer gets to see it
        // is settled later, when it is rendered.
        EXPECT_TRUE(CReceiverGlow::Instance().m_bShown);
        EXPECT_EQ(CReceiverGlow::Instance().m_iPlayer, 3);
        EXPECT_EQ(CReceiverGlow::Instance().m_uColour, 0xC8FF7F00u);
    }
    // Nobody present is marked.
    PlayerSlot(1, 3).IsActive = false;
    UpdateMatchMarkers(20);
    EXPECT_FALSE(PlayerTypeGfx.Pose(1, 3).m_bShown);
}

// Goes through the ring's three looks: blinking on the ball, the possessing team's colour off it,
// and the white flash that takes precedence.
TEST_F(Markers, TheRingBlinksGreyAndWhiteOnTheBallAndAFlashHidesItTwoStepsInSeven) {
    GiveBall(0, 4);
    for (int32_t blink = 0; blink < 30; ++blink) {
        UpdateMatchMarkers(blink);
        ASSERT_TRUE(StatusRingGfx.Pose().m_bShown) << blink;
        // The blink counter runs from 0 to 29. Steps 0 to 14 are the dark half at 0.125 and steps
        // 15 to 29 the bright half at 1.
        EXPECT_EQ(Level(StatusRingGfx.Pose()), blink < 15 ? 0.125f : 1.0f) << blink;
        // The ball pointer hides while he has the ball; the goal arrow stays.
        EXPECT_FALSE(BallDirectionPointer.Pose().m_bShown);
        EXPECT_TRUE(GoalDirectionPointer.Pose().m_bShown);
    }
    // Off the ball: the team in possession's colour, or white while flashing.
    GiveBall(1, 2);
    UpdateMatchMarkers(20);
    const uint32_t away = Team.MainColour(1, CTeam::eKitType_Outfield);
    // Blue is the lowest byte of the packed colour, scaled from 0 to 255 down to 0 to 1.
    EXPECT_EQ(StatusRingGfx.Pose().m_fBlue, (float)(away & 0xFF) / 255.0f);

    // A flash asked for another player is ignored, since the ring belongs to the local user at (0,
    // 4).
    StatusRingGfx.StartFlash(0, 3); // not the local player's
    EXPECT_FALSE(StatusRingGfx.m_bFlash);
    GameControlNeighbours.SetStatusRingFlash(0, 4, true);
    ASSERT_TRUE(StatusRingGfx.m_bFlash);
    int32_t hidden = 0;
    // 70 steps are ten rounds of seven with two hidden steps in each, hence the 20 below. Whole
    // rounds make the result independent of where the cycle starts.
    for (int32_t i = 0; i < 70; ++i) {
        UpdateMatchMarkers(20);
        if (!StatusRingGfx.Pose().m_bShown)
            ++hidden;
        else
            EXPECT_EQ(Level(StatusRingGfx.Pose()), 1.0f);
    }
    EXPECT_EQ(hidden, 20);
    EXPECT_TRUE(StatusRingGfx.m_bFlash) << "only StopFlash or a restart ends it";
    GameControlNeighbours.SetStatusRingFlash(0, 4, false);
    EXPECT_FALSE(StatusRingGfx.m_bFlash);

    const struct {
        EGamePlayState state;
        bool ends;
    } restarts[] = {{eGamePlay_ThrowIn, true},
                    {eGamePlay_Penalty, true},
                    {eGamePlay_TakingCorner, true},
                    {eGamePlay_InPlay, false},
                    {eGamePlay_Goal, false}};
    for (const auto& r : restarts) {
        // Set again for each case, because a restart in the case before may have ended the flash.
        StatusRingGfx.m_bFlash = true;
        GamePlayState.SetState(r.state);
        UpdateMatchMarkers(20);
        EXPECT_EQ(StatusRingGfx.m_bFlash, !r.ends) << r.state;
    }
}

// Compares directions between teams and halves instead of fixed angles, so the test does not
// depend on which end a team starts at.
TEST_F(Markers, TheGoalArrowsOfTheTwoTeamsPointOppositeWaysAndSwapWithTheEnds) {
    // Makes player 2 of the team the local user, moves him to the place given and returns the
    // angle of the goal arrow after an update.
    auto angleFor = [](int32_t team, const QvVec3& at) {
        LocalHumanControl.SetLocalPlayer(team, 2);
        PlayerAnim.Inst(team, 2).AnimInst->m_vPos = at;
        UpdateMatchMarkers(20);
        EXPECT_TRUE(GoalDirectionPointer.Pose().m_bShown);
        return AngleOf(GoalDirectionPointer.Pose());
    };
    auto opposite = [](float a, float b) {
        // The remainder brings the difference into half a turn either way, so two opposite arrows
        // give pi or -pi. For example, 3.0 and -0.1416 differ by about 3.1416 and pass.
        const float d = std::fabs(std::remainder(a - b, 2.0f * c_fPi));
        return std::fabs(d - c_fPi) < 1e-3f;
    };
    const float home = angleFor(0, {0.0f, 0.0f, 0.0f});
    // The arrow gives the direction of play, not the bearing of the goal from the player, so
    // moving him must not turn it.
    EXPECT_NEAR(angleFor(0, {-3000.0f, 2000.0f, 0.0f}), home, 1e-5f) << "wherever he stands";
    const float away = angleFor(1, {2500.0f, -1000.0f, 0.0f});
    EXPECT_TRUE(opposite(home, away)) << home << " " << away;
    // The arrow takes the other team's colour.
    const uint32_t colour = Team.MainColour(0, CTeam::eKitType_Outfield);
    // The last call made a player of team 1 the local user, so the colour expected here is that of
    // team 0.
    EXPECT_EQ(GoalDirectionPointer.Pose().m_fGreen, (float)((colour >> 8) & 0xFF) / 255.0f);

    // Swaps the ends without playing on to the second half. Each team's arrow must then point
    // where the other's did.
    Pitch.SetUpEndsForPhase(eGameState_SecondHalf);
    EXPECT_TRUE(opposite(angleFor(0, {0.0f, 0.0f, 0.0f}), home)) << "the ends changed";
    EXPECT_NEAR(angleFor(1, {0.0f, 0.0f, 0.0f}), home, 1e-5f);

    // Not before the kick-off nor after the match; not switched off.
    for (int32_t state : {(int32_t)eGameState_PreGame, (int32_t)eGameState_PostGame}) {
        GameState.State = state;
        UpdateMatchMarkers(20);
        EXPECT_FALSE(GoalDirectionPointer.Pose().m_bShown) << state;
        EXPECT_FALSE(BallDirectionPointer.Pose().m_bShown) << state;
        EXPECT_FALSE(StatusRingGfx.Pose().m_bShown) << state;
    }
    // Back in play, so the switch turned off below is the one reason left for the arrow to hide.
    GameState.State = eGameState_FirstHalf;
    GoalDirectionPointer.m_bEnabled = false;
    UpdateMatchMarkers(20);
    EXPECT_FALSE(GoalDirectionPointer.Pose().m_bShown);
}

TEST_F(Markers, TheBallArrowTurnsTowardsTheBallAndDimsInTheBlinksDarkHalf) {
    // Taken once and used as the origin of all three cases, which place the ball around the
    // player.
    const QvVec3 p = PlayerAnim.Pos(0, 4);
    const struct {
        QvVec3 ball; // from the player
        float angle; // atan2(dx, -dy) + an eighth of a turn
    } cases[] = {
        {{0.0f, -100.0f, 0.0f}, c_fPi / 4.0f},
        {{100.0f, 0.0f, 0.0f}, c_fPi / 2.0f + c_fPi / 4.0f},
        {{-100.0f, 0.0f, 0.0f}, -c_fPi / 2.0f + c_fPi / 4.0f},
    };
    for (const auto& c : cases) {
        Ball.SetPos({p.x + c.ball.x, p.y + c.ball.y, 11.0f});
        // Blink step 3 lies in the dark half, hence the level of 0.125 checked below.
        UpdateMatchMarkers(3);
        ASSERT_TRUE(BallDirectionPointer.Pose().m_bShown);
        // Compared modulo a full turn, as the arrow's angle may come out on the other side of the
        // half-turn seam.
        EXPECT_NEAR(std::remainder(AngleOf(BallDirectionPointer.Pose()) - c.angle, 2.0f * c_fPi), 0.0f, 1e-4f);
        EXPECT_EQ(Level(BallDirectionPointer.Pose()), 0.125f);
    }
    // Step 15 is the first of the bright half.
    UpdateMatchMarkers(15);
    EXPECT_EQ(Level(BallDirectionPointer.Pose()), 1.0f);
}

TEST_F(Markers, TheAimGraphicHidesForAShotTurnsOrangeOnATeamMateAndPulses) {
    // The aim is changed through a const accessor so that its mode, selection and target can be
    // set directly, with no input to simulate.
    CAimWidget::SInst& aim = const_cast<CAimWidget::SInst&>(AimWidget.Inst(0, 4));
    // An opponent selected gives the same look as free aim, so the orange and the larger size need
    // a selected player of the user's own team.
    const struct {
        const char* what;
        bool enabled, shot;
        int32_t selectedTeam, selectedPlayer;
        bool shown;
        float green, blue, size;
    } cases[] = {
        {"free aim", true, false, -1, -1, true, 1.0f, 1.0f, 1.5f},
        {"a team-mate targeted", true, false, 0, 2, true, 0.5f, 0.0f, 1.92f},
        {"an opponent selected", true, false, 1, 2, true, 1.0f, 1.0f, 1.5f},
        {"a shot", true, true, -1, -1, false, 0.0f, 0.0f, 0.0f},
        {"not shown this step", false, false, -1, -1, false, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the pulse back to its start, as the phase checks below expect exactly one step from
        // 0.
        AimWidgetGfx.Reset();
        AimWidgetGfx.m_bEnabled = c.enabled;
        aim.m_bIsInShootMode = c.shot;
        aim.m_iSelectedTeam = c.selectedTeam;
        aim.m_iSelectedPlayer = c.selectedPlayer;
        aim.m_vTargetPos = {1200.0f, -300.0f, 0.0f};
        // The same radius in all cases, so the marker scale of 2 stays fixed and the size value
        // changes with the selection alone.
        aim.m_fCurrentPassAccuracyRadius = 912.0f;
        AimWidgetGfx.Update();
        const SMarkerPose& pose = AimWidgetGfx.Pose();
        ASSERT_EQ(pose.m_bShown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(pose.m_fRed, 1.0f);
        EXPECT_EQ(pose.m_fGreen, c.green);
        EXPECT_EQ(pose.m_fBlue, c.blue);
        EXPECT_EQ(AimWidgetGfx.m_afDataValues[3], c.size);
        EXPECT_EQ(pose.m_Matrix.m[0][0], 2.0f) << "the aim's marker scale";
        EXPECT_EQ(pose.m_Matrix.m[3][0], 1200.0f);
        EXPECT_EQ(pose.m_Matrix.m[3][1], -300.0f);
        EXPECT_EQ(pose.m_Matrix.m[3][2], 5.0f);
        // The value handed over belongs to the phase before the step, still 0, while m_fPhase has
        // already moved on to 0.3.
        EXPECT_EQ(AimWidgetGfx.m_afDataValues[0], 0.0f);
        EXPECT_FLOAT_EQ(AimWidgetGfx.m_fPhase, 0.3f);
    }
    // The phase wraps at a full turn: 21 steps of 0.3 pass 2 pi once.
    aim.m_bIsInShootMode = false;
    AimWidgetGfx.m_bEnabled = true;
    AimWidgetGfx.Reset();
    for (int32_t i = 0; i < 21; ++i) AimWidgetGfx.Update();
    // 21 * 0.3 is 6.3, just over 2 pi at about 6.283, so one turn is taken off and about 0.017
    // remains. Resetting to 0 instead would lose that rest and make the pulse jump.
    EXPECT_NEAR(AimWidgetGfx.m_fPhase, 21 * 0.3f - 2.0f * c_fPi, 1e-4f);
}

// The local user belongs to team 0 throughout, so the case with team 1 in possession checks that
// the other side's target stays hidden.
TEST_F(Markers, TheKickTargetIsYellowWhileAPassFliesAndShowsOnlyForTheTeamInPossession) {
    CBlackboard& board = CBlackboard::GetInstance();
    // A receiver of -1 goes with the shot, and its target comes out white with blue at 1. The pass
    // to a receiver has no blue and is yellow.
    const struct {
        const char* what;
        int32_t possession, receiver, kickType;
        EGamePlayState state;
        bool shown;
        float blue;
    } cases[] = {
        {"a pass in flight", 0, 3, 1, eGamePlay_InPlay, true, 0.0f},
        {"a shot", 0, -1, 3, eGamePlay_InPlay, true, 1.0f},
        {"the other team's pass", 1, 3, 1, eGamePlay_InPlay, false, 0.0f},
        {"out of play", 0, 3, 1, eGamePlay_ThrowIn, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The kick is always entered in open play, and the state of the case is set only
        // afterwards, so the restart case still has a kick on the blackboard when the marker
        // hides.
        GamePlayState.SetState(eGamePlay_InPlay);
        GiveBall(c.possession, 2);
        board.SetKickStarted(c.possession, 2, c.receiver, {900.0f, 400.0f, 0.0f}, c.kickType, 30);
        GamePlayState.SetState(c.state);
        // Updates this marker directly, without the others and without a blink step.
        KickTargetGfx.Update();
        ASSERT_EQ(KickTargetGfx.Pose().m_bShown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(KickTargetGfx.Pose().m_fGreen, 1.0f);
        EXPECT_EQ(KickTargetGfx.Pose().m_fBlue, c.blue);
        EXPECT_EQ(KickTargetGfx.Pose().m_Matrix.m[1][1], 0.75f);
        EXPECT_EQ(KickTargetGfx.Pose().m_Matrix.m[3][0], 900.0f);
    }
}

// A re-simulated step leaves the markers as the step first played left them:
// the control code's calls are not heard and the match does not move them.
TEST_F(Markers, AReSimulatedStepMovesNoMarkerAndSwitchesNone) {
    UpdateMatchMarkers(20);
    // A copy by value, to be compared with the live pose after the step.
    const SMarkerPose ball = BallDirectionPointer.Pose();
    ASSERT_TRUE(ball.m_bShown);
    // Switched off first, so that a ShowAimMarker that did get through would be noticed.
    AimWidgetGfx.m_bEnabled = false;
    Replay.SetResimulating(true);
    GameControlNeighbours.ShowAimMarker();
    GameControlNeighbours.SetStatusRingFlash(0, 4, true);
    // Far from where the ball was, so an arrow that did follow it would turn by a clear amount.
    Ball.SetPos({-2500.0f, 1500.0f, 11.0f});
    Game.UpdateSimulation();
    Replay.SetResimulating(false);
    EXPECT_FALSE(AimWidgetGfx.m_bEnabled);
    EXPECT_FALSE(StatusRingGfx.m_bFlash);
    // One entry of the turn and, below, one of the position, both compared exactly: nothing may
    // have been written in between.
    EXPECT_EQ(BallDirectionPointer.Pose().m_Matrix.m[0][0], ball.m_Matrix.m[0][0]);
    EXPECT_EQ(BallDirectionPointer.Pose().m_Matrix.m[3][1], ball.m_Matrix.m[3][1]);
    // Played for the first time, the same step turns the arrow to the ball.
    Ball.SetPos({-2500.0f, 1500.0f, 11.0f});
    Game.UpdateSimulation();
    EXPECT_NE(BallDirectionPointer.Pose().m_Matrix.m[0][0], ball.m_Matrix.m[0][0]);
}

// The glows' boards and the models on the null device, from the generated tree.
class MarkerModels : public Markers {
protected:
    void SetUp() override {
        Markers::SetUp();
        // The parent of the sounds folder is the root of the generated assets, from which the
        // other folders are linked in.
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        for (const char* folder : {"Model", "Mesh", "Texture", "Effect"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        // The backend has to be chosen before the graphics system starts on it.
        SelectBackend(Backend::Null);
        ResetNullSettings();
        // Assigns a newly constructed system, so no state from an earlier use carries over into
        // this device.
        QvGraph9 = QvGraph9System();
        // The result is kept as well as checked, so that TearDown knows whether there is a device
        // to release if this fails.
        ASSERT_TRUE(m_bDevice = QvGraph9.InitSystem());
        ASSERT_TRUE(InitMatchMarkers(true));
        QvGraph9.BeginScene();
    }
    void TearDown() override {
        if (m_pSkel) {
            // The shared animation instance gets its own skeleton back before the posed one is
            // released, so it never points at a freed one.
            PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst = m_pSavedSkel;
            m_pSkel->Release();
            m_pSkelType->Release();
        }
        if (m_bDevice) {
            QvGraph9.EndScene();
            // The markers' models and boards go while the device they were made on still exists.
            ReleaseMatchMarkers();
            QvGraph9.ReleaseSystem();
            QvVertDecl.ReleaseAllTypes();
        }
        // The base comes last, as the match underneath has to outlive the skeleton and markers
        // taken down here.
        Markers::TearDown();
    }
    // Player (0, 1) on a skeleton whose bone b sits 10 b along x, bone 6
    // turned a quarter about z, the whole at (1000, 2000, 30).
    void PoseSkeleton() {
        ASSERT_TRUE(QvSkel.CreateType(m_pSkelType, "MarkersTest", 23));
        ASSERT_TRUE(m_pSkelType->CreateInst(m_pSkel, "MarkersTest"));
        for (int32_t b = 0; b < 23; ++b) {
            QvMat4& m = m_pSkel->m_pBones[b].m_BoneMatrix;
            QvMat4Identity(m);
            // The offset makes each bone recognisable by its x: with the world at 1000, bone 22
            // ends at 1220.
            m.m[3][0] = 10.0f * (float)b;
        }
        QvMat4& turned = m_pSkel->m_pBones[6].m_BoneMatrix;
        turned.m[0][0] = 0.0f, turned.m[0][1] = 1.0f;
        // Together the two rows turn a local offset (60, -25) into (25, 60), which puts board 30
        // of the receiver's glow at (1085, 2060). Offsets along z are unaffected.
        turned.m[1][0] = -1.0f, turned.m[1][1] = 0.0f;
        QvMat4Identity(m_pSkel->m_WorldMatrix);
        m_pSkel->m_WorldMatrix.m[3][0] = 1000.0f;
        m_pSkel->m_WorldMatrix.m[3][1] = 2000.0f;
        m_pSkel->m_WorldMatrix.m[3][2] = 30.0f;
        m_pSavedSkel = PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst;
        PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst = m_pSkel;
    }
    static NullDevice* Null() { return NullDevice::Current(); }
    // True once the graphics system has started; guards the release steps in TearDown.
    bool m_bDevice = false;
    QvSkelType* m_pSkelType = nullptr;
    QvSkelInst* m_pSkel = nullptr;
    QvSkelInst* m_pSavedSkel = nullptr;
};

TEST_F(MarkerModels, TheReceiversGlowSitsOnTheBonesAndTheirOffsetsAndIsDrawnOnlyForTheAttackers) {
    PoseSkeleton();
    GiveBall(0, 2);
    // Names player 1 as the receiver, the one standing on the posed skeleton.
    CBlackboard::GetInstance().SetKickStarted(0, 2, 1, {1000.0f, 2000.0f, 0.0f}, 1, 30);
    UpdateMatchGlows();
    const QvBillBoardType* glow = CReceiverGlow::Instance().Boards();
    ASSERT_NE(glow, nullptr);
    EXPECT_STREQ(glow->m_szName, "ReceiverGlow");
    ASSERT_EQ(glow->m_iActive, 40);
    EXPECT_EQ(glow->m_pBoards[39].m_aCorners[2].m_uColour, 0xC8FF7F00u);
    // The 23 bone origins, then the 17 offsets in the head's and legs' frames.
    const struct {
        int32_t board;
        QvVec3 at;
    } boards[] = {
        {0, {1000, 2000, 30}},  {22, {1220, 2000, 30}}, {23, {1060, 2070, 30}}, {24, {1060, 2060, 10}},
        {25, {1060, 2060, 50}}, {26, {1060, 2040, 5}},  {27, {1060, 2040, 55}}, {28, {1060, 2020, 5}},
        {29, {1060, 2020, 55}}, {30, {1085, 2060, 30}}, {31, {1035, 2055, 30}}, {32, {1090, 2040, 30}},
        {33, {1030, 2035, 30}}, {34, {1085, 2020, 30}}, {35, {1030, 2015, 30}}, {36, {1175, 2000, 30}},
        {37, {1185, 2000, 30}}, {38, {1215, 2000, 30}}, {39, {1225, 2000, 30}},
    };
    for (const auto& b : boards) {
        const QvVec3& at = glow->m_pBoards[b.board].m_vCentre;
        EXPECT_NEAR(at.x, b.at.x, 1e-3f) << b.board;
        EXPECT_NEAR(at.y, b.at.y, 1e-3f) << b.board;
        EXPECT_NEAR(at.z, b.at.z, 1e-3f) << b.board;
    }
    const struct {
        const char* who;
        int32_t localTeam;
        EGamePlayState state;
        bool drawn;
    } views[] = {{"the attacking user", 0, eGamePlay_InPlay, true},
                 {"the defending user", 1, eGamePlay_InPlay, false},
                 {"the ball out of play", 0, eGamePlay_ThrowIn, false}};
    // UpdateMatchGlows is not called again here, so Render itself has to look at the local user's
    // team and the play state.
    for (const auto& v : views) {
        LocalHumanControl.SetLocalPlayer(v.localTeam, 4);
        GamePlayState.SetState(v.state);
        Null()->ClearDraws();
        CReceiverGlow::Instance().Render();
        ASSERT_EQ(Null()->Draws().size(), v.drawn ? 1u : 0u) << v.who;
        if (v.drawn) {
            EXPECT_EQ(Null()->Draws()[0].RenderStates[RS_ZENABLE], 0u) << "through the figures";
        }
    }
    // The depth test is off just for the draw; left off, it would let whatever is drawn next show
    // through the scene.
    EXPECT_TRUE(QvGraph9.GetZEnable());
}

TEST_F(MarkerModels, ThePlayerGlowFollowsTheBallCarrierTheControlCodeNames) {
    PoseSkeleton();
    GameControlNeighbours.SetBallOwnerGlow(0, 1, 0x80FFFFFFu);
    // The alpha is the top byte of the colour passed in: 0x80FFFFFF gives 0x80.
    EXPECT_EQ(PlayerGlow.m_iAlpha, 0x80);
    UpdateMatchGlows();
    ASSERT_NE(PlayerGlow.Boards(), nullptr);
    // Board 23 lies 70 along the turned axis of bone 6, so its y of 2070 shows that the glow sits
    // on the posed player.
    EXPECT_NEAR(PlayerGlow.Boards()->m_pBoards[23].m_vCentre.y, 2070.0f, 1e-3f);
    EXPECT_EQ(PlayerGlow.Boards()->m_pBoards[5].m_aCorners[0].m_uColour, 0x80FFFFFFu);
    Null()->ClearDraws();
    PlayerGlow.Render();
    EXPECT_EQ(Null()->Draws().size(), 1u);
    // Takes effect at the next Render, with no glow update in between.
    GameControlNeighbours.SetBallOwnerGlow(-1, -1, 0);
    Null()->ClearDraws();
    PlayerGlow.Render();
    EXPECT_EQ(Null()->Draws().size(), 0u) << "nobody to glow over";
}

TEST_F(MarkerModels, EachModelMarkerLoadsItsModelAndDrawsOnlyWhileShown) {
    // The ball and goal pointers share one model, so the instance name is what tells them apart.
    const struct {
        const CModelMarker* marker;
        const char* model;
        const char* inst;
    } models[] = {
        {&AimWidgetGfx, "Game/Widget_Targeter", "AimWidgetGfx"},
        {&BallDirectionPointer, "Game/Widget_PointerOnly", "BallDirectionPointer"},
        {&GoalDirectionPointer, "Game/Widget_PointerOnly", "GoalDirectionPointer"},
        {&KickTargetGfx, "Game/Widget_KickTarget", "KickTargetGfx"},
        {&StatusRingGfx, "Game/Widget_RingOnly", "StatusRingGfx"},
    };
    for (const auto& m : models) {
        ASSERT_NE(m.marker->Inst(), nullptr) << m.model;
        EXPECT_STREQ(m.marker->Inst()->m_pType->m_szName, m.model);
        EXPECT_STREQ(m.marker->Inst()->m_szName, m.inst);
    }
    // The other team has the ball, so the ring takes its colour and the material check below has a
    // definite value to expect.
    GiveBall(1, 2);
    UpdateMatchMarkers(20);
    QvModelInst* ring = StatusRingGfx.Inst();
    EXPECT_TRUE(ring->m_bShown);
    // The update carries the marker's pose over into the model instance, which is what gets drawn.
    EXPECT_EQ(ring->m_Matrix.m[3][0], PlayerAnim.Pos(0, 4).x);
    const uint32_t away = Team.MainColour(1, CTeam::eKitType_Outfield);
    // Red sits in bits 16 to 23 of the packed colour and ends up in the emissive part of the
    // ring's material.
    EXPECT_EQ(ring->MeshInst(0)->m_pMaterial->m_Material.Emissive.r, (float)((away >> 16) & 0xFF) / 255.0f);
    Null()->ClearDraws();
    StatusRingGfx.Render();
    EXPECT_EQ(Null()->Draws().size(), 1u);
    // Without a local user the update hides the instance, and Render then issues no draw at all.
    LocalHumanControl.SetLocalPlayer(-1, -1);
    UpdateMatchMarkers(20);
    EXPECT_FALSE(ring->m_bShown);
    Null()->ClearDraws();
    StatusRingGfx.Render();
    EXPECT_EQ(Null()->Draws().size(), 0u);
}

} // namespace
