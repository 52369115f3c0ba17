// The game controller's frame on the generated clips: what it runs for an
// active and an inactive slot, the restarts and the shoot-out, the align
// flag, the Action buttons it hands on, its record and the debug keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Skills/ProbeSkill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/GameController/MouseBasedScheme.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/ClipsScene.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

using S = CPlayerAnim;

// What the controller asked of its neighbours.
struct SCalls {
    int32_t iRingFlashOff = 0;
    bool bKeeperOutsideArea = false;
    std::vector<int32_t> aPhases;
    bool abKeys[256] = {};
    uint32_t uLastKey = 0;
    bool bResimulating = false;
    bool bBootCamp = false;
};
SCalls g;

void FillNeighbours() {
    GameControlNeighbours = SGameControlNeighbours();
    g = SCalls();
    GameControlNeighbours.SetStatusRingFlash = [](int32_t, int32_t, bool flash) { g.iRingFlashOff += flash ? 0 : 1; };
    GameControlNeighbours.EnforceHumanKeeperPenaltyArea = [](int32_t, int32_t) { return g.bKeeperOutsideArea; };
    GameControlNeighbours.SetMatchPhase = [](int32_t phase) { g.aPhases.push_back(phase); };
    GameControlNeighbours.IsKeyDown = [](int32_t code) { return code >= 0 && code < 256 && g.abKeys[code]; };
    GameControlNeighbours.LastKey = [] { return g.uLastKey; };
    GameControlNeighbours.IsReSimulating = [] { return g.bResimulating; };
    GameControlNeighbours.IsBootCampRunning = [] { return g.bBootCamp; };
    // As the match answers the aim widget.
    GameControlNeighbours.IsAimHeldByController = [](int32_t t, int32_t p) {
        const CGameController::SInst& inst = GameController.Inst(t, p);
        return inst.m_eControllerState == CGameController::eState_Disabled ||
               inst.m_bAlignPlayerFacingToAimWidgetFacing;
    };
    GameControlNeighbours.IsShootModeFromFreeAimOn = [] {
        return IsTrainingFeatureOn(eTrainingFeature_ShootModeFromFreeAim);
    };
}

int32_t SkillType(int32_t t, int32_t p) { return ZentroAI.GetPlayer(t, p).GetCurrentSkillType(); }

// The assist skills the controller hands out that the pool has no class for
// yet stand as probes of their type.
template <int32_t Type>
void AddProbesOfType() {
    if (!CSkillPool::GetInstance().CanHandOut(Type)) CSkillPool::GetInstance().AddClones(TProbeSkill<Type>(), 2);
}

class GameControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_bLoaded = ClipsScene::Load();
        CZentroAI::GetInstance();
        AddProbesOfType<eSkillGK_TendGoal>();
        AddProbesOfType<eSkillHA_InterceptBall>();
        AddProbesOfType<eSkillHA_QuickKickBall>();
        AddProbesOfType<eSkillHA_MoveToPosition>();
        AddProbesOfType<eSkillHA_DummySkill>();
        AddProbesOfType<CProbeA::c_iType>();
    }
    static void TearDownTestSuite() { ClipsScene::Release(); }
    void SetUp() override {
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<GameControllerTest*>(self)->asserts.push_back(text); },
            this);
        ClipsScene::Reset();
        GameState.State = eGameState_FirstHalf;
        GameMode = eGameMode_LocalMatch;
        Foul.Reset();
        BallPossession.Reset();
        MultiHumanControl.Reset();
        InputDevice.ResetAll();
        LocalHumanControl.Reset();
        KickBar.Reset();
        AimWidget.Reset();
        GameController.Reset();
        ZentroAI.ResetToStartUp();
        EnableAllTrainingFeatures();
        FillNeighbours();
        ControlNeighbours = SControlNeighbours();
        Ball.SetPos({2000.0f, 2000.0f, 12.0f});
        Human(0, 1, {0.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        GameControlNeighbours = SGameControlNeighbours();
        MultiHumanControl.Reset();
        GameMode = eGameMode_LocalMatch;
        SetGameAssertSink(nullptr, nullptr);
    }

    static void Human(int32_t t, int32_t p, const QvVec3& pos) {
        Players[t][p].IsActive = true;
        ClipsScene::Place(t, p, pos);
        PlayerAnim.SetFacingAngle(t, p, 0.0f);
        MultiHumanControl.SetIsControlled(t, p, true);
    }
    static void Forward(int32_t t, int32_t p) { MultiHumanControl.SetControllerPosition(t, p, 0, 8); }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) GameController.Update();
    }

    std::vector<std::string> asserts;
    static bool s_bLoaded;
};

bool GameControllerTest::s_bLoaded = false;

// Every slot gets keeper readiness and the ring switched off; only an active
// one goes further, so an inactive human's histories and player stay put.
TEST_F(GameControllerTest, InactiveSlotGetsOnlyKeeperReadinessAndTheRing) {
    Human(1, 2, {500.0f, 0.0f, 0.0f});
    Players[1][2].IsActive = false;
    for (int32_t t : {0, 1}) {
        Forward(t, t == 0 ? 1 : 2);
        MultiHumanControl.SetIsAction1Pressed(t, t == 0 ? 1 : 2, true);
    }
    // Team 1's keeper, not in the match, while team 0 has the ball near him.
    Players[1][0].IsActive = false;
    ClipsScene::Place(1, 0, {1500.0f, 0.0f, 0.0f});
    Ball.SetPos({1500.0f, 1000.0f, 12.0f});
    PlayerAction.m_iTeamWithBall = 0;
    Ball.SetAnimated(true);
    // Without a kick of his own the curve ball's update clears a dial: only
    // the active human's runs.
    KickBall.Reset();
    CurveBall.m_afCurveAmount[0][1] = CurveBall.m_afCurveAmount[1][2] = 0.5f;
    Frames(3);
    EXPECT_TRUE(PlayerAction.m_abIsKeeperReady[1]);
    EXPECT_EQ(g.iRingFlashOff, 30);
    EXPECT_EQ(CurveBall.m_afCurveAmount[0][1], 0.0f);
    EXPECT_EQ(CurveBall.m_afCurveAmount[1][2], 0.5f);
    CurveBall.Reset();
    EXPECT_EQ(InputDevice.FramesAction1Down(1, 2, 0), 0);
    EXPECT_EQ(PlayerAnim.State(1, 2), S::eState_TargetPosReached);
    EXPECT_EQ(InputDevice.FramesAction1Down(0, 1, 0), 3);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_RunToTargetPos);
}

// The taker of a corner only aims: the bar charges, the aim locks onto the
// ball and he turns to it; he neither moves nor tackles.
TEST_F(GameControllerTest, CornerTakerOnlyAims) {
    GamePlayState.SetState(eGamePlay_TakingCorner);
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(1);
    Ball.SetPos({300.0f, 0.0f, 24.0f});
    Forward(0, 1);
    MultiHumanControl.SetIsAction1Pressed(0, 1, true);
    MultiHumanControl.SetIsAction3Pressed(0, 1, true);
    Frames(20);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    EXPECT_GT(KickBar.CurrentBarPosition(0, 1), 0);
    EXPECT_EQ(AimWidget.Inst(0, 1).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 1).DesiredFacingAngle, FacingAngleTowards({0.0f, 0.0f, 0.0f}, Ball.GetPos()));
    // Any other human moves as in play.
    Human(0, 2, {-500.0f, 0.0f, 0.0f});
    Forward(0, 2);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 2), S::eState_RunToTargetPos);
}

// In the shoot-out an outfield human neither moves nor acts; the keeper
// moves and plays through keeper control.
TEST_F(GameControllerTest, ShootoutMovesOnlyTheKeeper) {
    GameState.State = eGameState_Penalties;
    Human(0, 0, {-3000.0f, 0.0f, 0.0f});
    for (int32_t p : {0, 1}) {
        Forward(0, p);
        MultiHumanControl.SetIsAction2Pressed(0, p, true);
    }
    Frames(10);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    EXPECT_EQ(PlayerAnim.State(0, 0), S::eState_RunToTargetPos);
    // Keeper control's frame: his bar held empty and ready, the held Action2
    // showing his dive to the right.
    EXPECT_TRUE(KickBar.IsSelected(0, 0));
    EXPECT_EQ(CPlayer::GhostFlags[0].ShowGhostKeeperRightDive, 1);
    EXPECT_NE(SkillType(0, 1), eSkillHA_InterceptBall);
}

// Holding Action2 for 4 frames asks for the intercept skill for an outfield
// human only, and not while the flag is off; a keeper outside his area
// plays with the outfield handlers but never gets it.
TEST_F(GameControllerTest, HeldAction2AsksForTheInterceptSkill) {
    MultiHumanControl.SetIsAction2Pressed(0, 1, true);
    Frames(3);
    EXPECT_NE(SkillType(0, 1), eSkillHA_InterceptBall);
    Frames(1);
    EXPECT_EQ(SkillType(0, 1), eSkillHA_InterceptBall);

    SetUp();
    TrainingFeatureFlags[eTrainingFeature_Intercepting] = false;
    MultiHumanControl.SetIsAction2Pressed(0, 1, true);
    Frames(10);
    EXPECT_NE(SkillType(0, 1), eSkillHA_InterceptBall);

    SetUp();
    Human(0, 0, {-1000.0f, 0.0f, 0.0f});
    g.bKeeperOutsideArea = true;
    MultiHumanControl.SetIsAction2Pressed(0, 0, true);
    Frames(10);
    EXPECT_NE(SkillType(0, 0), eSkillHA_InterceptBall);
    // No keeper control outside his area.
    EXPECT_FALSE(KickBar.IsSelected(0, 0));
    EXPECT_EQ(CPlayer::GhostFlags[0].ShowGhostKeeperRightDive, 0);
}

// Action1 without the ball asks for the quick kick only while the intercept
// solver has the player at the ball in fewer than 25 frames.
TEST_F(GameControllerTest, TheQuickKickWaitsForTheInterceptSolversFrames) {
    struct SCase {
        int32_t iFrames;
        bool bQuickKick;
    };
    const SCase cases[] = {{24, true}, {25, false}, {-1, false}}; // -1: just reset
    for (const SCase& c : cases) {
        SetUp();
        KickBall.Reset(); // nobody kicked within the window
        Ball.SetAnimated(false);
        InterceptSolver.Reset();
        if (c.iFrames >= 0) InterceptSolver.StoreIntercept(0, 1, {300.0f, 0.0f, 0.0f}, c.iFrames);
        MultiHumanControl.SetIsAction1Pressed(0, 1, true);
        Frames(2);
        EXPECT_EQ(SkillType(0, 1) == eSkillHA_QuickKickBall, c.bQuickKick) << c.iFrames;
    }
    InterceptSolver.Reset();
}

// With the align flag set the scheme is not run: the player stands and turns
// to the aim's facing, and the flag goes once he faces it.
TEST_F(GameControllerTest, AlignFlagHoldsTheSchemeUntilThePlayerFacesTheAim) {
    AimWidget.SetFacingAngle(0, 1, 1.0f);
    GameController.Inst(0, 1).m_bAlignPlayerFacingToAimWidgetFacing = true;
    Forward(0, 1);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 1).DesiredFacingAngle, 1.0f);
    EXPECT_TRUE(GameController.Inst(0, 1).m_bAlignPlayerFacingToAimWidgetFacing);
    PlayerAnim.SetFacingAngle(0, 1, 1.0f);
    Frames(1);
    EXPECT_FALSE(GameController.Inst(0, 1).m_bAlignPlayerFacingToAimWidgetFacing);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_RunToTargetPos);
}

// A slot a skill plays runs it until it finishes; then the human has it back
// with a fresh dummy (outfield) or tend-goal (keeper) skill.
TEST_F(GameControllerTest, ControlReturnsToTheHumanWhenTheSkillFinishes) {
    Human(0, 0, {-3000.0f, 0.0f, 0.0f});
    std::vector<CProbeA*> probes;
    for (int32_t p : {0, 1}) {
        auto* probe = static_cast<CProbeA*>(CSkillPool::GetInstance().AcquireSkill(CProbeA::c_iType));
        ASSERT_NE(probe, nullptr);
        // The pool hands out the same probes again in a repeated run.
        probe->m_Counts = SProbeCounts();
        ZentroAI.GetPlayer(0, p).ReplaceSkill(probe);
        GameController.Inst(0, p).m_bIsHumanInControl = false;
        probes.push_back(probe);
    }
    Forward(0, 1);
    Frames(2);
    EXPECT_EQ(probes[0]->m_Counts.iUpdates, 2);
    EXPECT_EQ(probes[1]->m_Counts.iUpdates, 2);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    for (CProbeA* probe : probes) probe->m_bIsFinished = true;
    Frames(1);
    EXPECT_TRUE(GameController.Inst(0, 1).m_bIsHumanInControl);
    EXPECT_TRUE(GameController.Inst(0, 0).m_bIsHumanInControl);
    EXPECT_EQ(SkillType(0, 1), eSkillHA_DummySkill);
    EXPECT_EQ(SkillType(0, 0), eSkillGK_TendGoal);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_RunToTargetPos);
}

// Stopping the outfield players for a restart finishes every outfield
// player's running skill, a human's assist and a bot's alike, and stands them
// still; the keepers keep theirs. A human on an assist has his player back
// on the next frame.
TEST_F(GameControllerTest, StoppingTheOutfieldPlayersFinishesTheirSkills) {
    Human(1, 3, {500.0f, 0.0f, 0.0f});
    Players[1][2].IsActive = true;
    ClipsScene::Place(1, 2, {-500.0f, 0.0f, 0.0f});
    struct SSlot {
        int32_t t, p;
        bool bFinished;
    };
    const SSlot slots[] = {{0, 1, true}, {1, 3, true}, {1, 2, true}, {0, 0, false}, {1, 0, false}};
    std::vector<CProbeA*> probes;
    for (const SSlot& s : slots) {
        auto* probe = static_cast<CProbeA*>(CSkillPool::GetInstance().AcquireSkill(CProbeA::c_iType));
        ASSERT_NE(probe, nullptr);
        probe->m_Counts = SProbeCounts();
        probe->m_bIsFinished = false;
        ZentroAI.GetPlayer(s.t, s.p).ReplaceSkill(probe);
        probes.push_back(probe);
    }
    GameController.Inst(0, 1).m_bIsHumanInControl = false;
    Forward(1, 3);
    Frames(2);
    ASSERT_NE(PlayerAnim.State(1, 3), S::eState_TargetPosReached) << "not standing before the stop";
    StopOutfieldPlayers();
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(std::to_string(slots[i].t) + "." + std::to_string(slots[i].p));
        EXPECT_EQ(probes[i]->m_bIsFinished, slots[i].bFinished);
    }
    EXPECT_EQ(PlayerAnim.State(1, 3), S::eState_TargetPosReached);
    GameController.Update();
    EXPECT_TRUE(GameController.Inst(0, 1).m_bIsHumanInControl) << "the assist ended";
    EXPECT_EQ(SkillType(0, 1), eSkillHA_DummySkill);
}

// A disabled slot runs no scheme; the restart being set up locks the aim
// onto the ball and targets the restart spot.
TEST_F(GameControllerTest, DisabledSlotsAndRestartSetUps) {
    GameController.DisableAll();
    Forward(0, 1);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    GameController.UnlockAll();
    GamePlayState.SetState(eGamePlay_Corner);
    GamePlayState.m_vRestartPos = {5000.0f, 3000.0f, 24.0f};
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_TargetPosReached);
    EXPECT_EQ(AimWidget.Inst(0, 1).m_eStatus, CAimWidget::eStatus_LockedOntoBall);
    QvVec3 target;
    AimWidget.TargetPos(0, 1, target);
    EXPECT_FLOAT_EQ(target.x, 5000.0f);
    EXPECT_FLOAT_EQ(target.y, 3000.0f);
}

// The record round-trips without a compare line; a changed field is named.
TEST_F(GameControllerTest, RecordRoundTripsAndComparesByField) {
    GameController.m_iNumFramesSinceCornerKick = 42;
    GameController.Inst(1, 3).m_bIsHumanInControl = false;
    GameController.Inst(1, 3).m_vPrevPos = {1.5f, -2.5f, 3.5f};
    GameController.Inst(0, 2).m_eControllerState = CGameController::eState_Disabled;
    GameController.Inst(0, 4).m_bAlignPlayerFacingToAimWidgetFacing = true;
    GameController.Inst(1, 0).m_iActiveControlScheme = 1;
    CRobustSnapshot s;
    s.Reset();
    GameController.Write(s);
    std::vector<std::string> lines;
    SetSnapShotCompareSink(
        [](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); }, &lines);
    s.ResetReadPosition();
    EXPECT_TRUE(GameController.Compare(s, ""));
    EXPECT_TRUE(lines.empty());

    GameController.Reset();
    s.ResetReadPosition();
    GameController.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_EQ(GameController.m_iNumFramesSinceCornerKick, 42);
    EXPECT_FALSE(GameController.Inst(1, 3).m_bIsHumanInControl);
    EXPECT_FLOAT_EQ(GameController.Inst(1, 3).m_vPrevPos.z, 3.5f);
    EXPECT_EQ(GameController.Inst(0, 2).m_eControllerState, CGameController::eState_Disabled);
    EXPECT_TRUE(GameController.Inst(0, 4).m_bAlignPlayerFacingToAimWidgetFacing);
    EXPECT_EQ(GameController.Inst(1, 0).m_iActiveControlScheme, 1);

    GameController.Inst(1, 3).m_vPrevPos.y = 7.0f;
    GameController.Inst(0, 4).m_bAlignPlayerFacingToAimWidgetFacing = false;
    s.ResetReadPosition();
    EXPECT_FALSE(GameController.Compare(s, "   "));
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   <GameController> m_bAlignPlayerFacingToAimWidgetFacing [0][4] false != true");
    EXPECT_EQ(lines[1], "   <GameController> m_vPrevPos [1][3].y 7.000 != -2.500");
}

// A scheme of -1 is reported and played as scheme 0; a scheme or controller
// state beyond its range refuses the record.
TEST_F(GameControllerTest, RecordSchemeMinusOneIsSchemeZeroAndWorseIsRefused) {
    auto recordWith = [](int32_t scheme, int32_t state) {
        CRobustSnapshot s;
        s.Reset();
        GameController.Write(s);
        // Slot (0, 1): after the counter, 5 x (int scheme, int state) before it.
        CRobustSnapshot t;
        t.Reset();
        s.ResetReadPosition();
        int32_t counter = 0;
        s.ReadInt(counter);
        t.WriteInt(counter);
        for (int32_t slot = 0; slot < 10; ++slot) {
            bool b = false;
            int32_t v = 0;
            QvVec3 pos;
            s.ReadBool(b);
            t.WriteBool(b);
            s.ReadInt(v);
            t.WriteInt(slot == 1 ? scheme : v);
            s.ReadVec3(pos);
            t.WriteVec3(pos.x, pos.y, pos.z);
            s.ReadInt(v);
            t.WriteInt(slot == 1 ? state : v);
            s.ReadBool(b);
            t.WriteBool(b);
        }
        t.ResetReadPosition();
        return t;
    };
    CRobustSnapshot s = recordWith(-1, CGameController::eState_Unlocked);
    GameController.Read(s);
    EXPECT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("<CGameController::Read>: snapshot specifies an invalid control scheme"),
              std::string::npos);
    EXPECT_EQ(GameController.Inst(0, 1).m_iActiveControlScheme, -1);
    EXPECT_STREQ(GameController.Scheme(-1).Name(), "Mouse Based Scheme");
    EXPECT_EQ(&GameController.Scheme(-1), &GameController.Scheme(0));
    Forward(0, 1);
    Frames(1);
    EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_RunToTargetPos);

    for (auto [scheme, state] : {std::pair{2, 1}, std::pair{-2, 1}, std::pair{0, 3}, std::pair{0, -1}}) {
        CRobustSnapshot bad = recordWith(scheme, state);
        EXPECT_THROW(GameController.Read(bad), std::runtime_error) << scheme << " " << state;
    }
}

// GetPrevPos and SetPrevPos report a slot out of range and change nothing.
TEST_F(GameControllerTest, PrevPosChecksTheSlot) {
    GameController.SetPrevPos(1, 4, {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(GameController.GetPrevPos(1, 4).y, 2.0f);
    asserts.clear();
    GameController.SetPrevPos(2, 0, {9.0f, 9.0f, 9.0f});
    EXPECT_EQ(GameController.GetPrevPos(0, 5).x, 0.0f);
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("<CGameController::SetPrevPos>: invalid team ID"), std::string::npos);
    EXPECT_NE(asserts[1].find("<CGameController::GetPrevPos>: invalid player ID"), std::string::npos);
}

// The debug keys act in an offline match only: never online, in playback,
// in the boot camp or on a re-simulated frame.
TEST_F(GameControllerTest, DebugKeysActOnlyOfflineAndLive) {
    struct SCase {
        const char* szWhere;
        int32_t iMode;
        bool bBootCamp, bResimulating;
        bool bActs;
    };
    const SCase cases[] = {
        {"offline", eGameMode_LocalMatch, false, false, true},
        {"online", eGameMode_OnlineMatch, false, false, false},
        {"playback", eGameMode_ReplayPlayback, false, false, false},
        {"boot camp", eGameMode_BootCamp, true, false, false},
        {"boot camp course offline", eGameMode_LocalMatch, true, false, false},
        {"re-simulated", eGameMode_LocalMatch, false, true, false},
    };
    for (const SCase& c : cases) {
        SetUp();
        GameMode = c.iMode;
        g.bBootCamp = c.bBootCamp;
        g.bResimulating = c.bResimulating;
        g.abKeys[0x2A] = true;
        g.abKeys[0x34] = true;
        g.uLastKey = 'N';
        DebugFreeze = false;
        GameController.UpdateDebugKeys();
        EXPECT_EQ(DebugFreeze, c.bActs) << c.szWhere;
        EXPECT_EQ(!g.aPhases.empty(), c.bActs) << c.szWhere;
    }
}

// Shift + N freezes every frame but those stepped with Shift + M; N again
// thaws; the chat box takes the keys.
TEST_F(GameControllerTest, DebugFreezeStepsAndThaws) {
    struct SFrame {
        bool bShift;
        uint32_t uKey;
        bool bFrozen;
    };
    const SFrame frames[] = {
        {false, 'N', false}, {true, 'N', true}, {true, 0, true},    {true, 'M', false},
        {false, 'M', true},  {false, 0, true},  {true, 'N', false}, {true, 0, false},
    };
    DebugFreeze = false;
    for (const SFrame& f : frames) {
        g.abKeys[0x2A] = f.bShift;
        g.uLastKey = f.uKey;
        GameController.UpdateDebugKeys();
        EXPECT_EQ(DebugFreeze, f.bFrozen) << f.bShift << " " << f.uKey;
    }
    // The chat box has the keys.
    ControlNeighbours.IsChatInputOpen = [] { return true; };
    g.abKeys[0x2A] = true;
    g.uLastKey = 'N';
    GameController.UpdateDebugKeys();
    EXPECT_FALSE(DebugFreeze);
}

// Tackles by Action3: a tap under 12 frames slides on its release; held
// past 11 frames it puts a foot in while the ball is within 250 units, and
// a long press's release starts nothing.
TEST_F(GameControllerTest, Action3TapSlidesAndHoldPutsAFootIn) {
    struct SCase {
        int32_t iHeld; // frames Action3 is down
        float fBallDist; // from the tackler
        int32_t iStartFrame; // frame of the tackle (1 = first press frame), 0 for none
        int32_t iAnim;
    };
    const SCase cases[] = {
        {1, 150.0f, 2, S::eAT_RunToSlideTackleLeft_Short},
        {11, 150.0f, 12, S::eAT_RunToSlideTackleLeft_Short},
        {11, 600.0f, 12, S::eAT_RunToSlideTackleLeft_Short},
        {12, 150.0f, 12, S::eAT_RunToFootInTackle},
        {30, 150.0f, 12, S::eAT_RunToFootInTackle},
        {30, 249.0f, 12, S::eAT_RunToFootInTackle},
        {30, 251.0f, 0, S::eAT_None},
        {12, 600.0f, 0, S::eAT_None},
    };
    for (const SCase& c : cases) {
        SetUp();
        // An opponent has the ball ahead and to the left of the tackler.
        Players[1][1].IsActive = true;
        const QvVec3 ball = {-c.fBallDist * 0.6f, -c.fBallDist * 0.8f, 12.0f};
        ClipsScene::Place(1, 1, {ball.x, ball.y - 40.0f, 0.0f});
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetActionPlayer(1);
        PlayerAction.SetPlayerWithBall(1);
        Ball.SetPos(ball);
        Ball.SetAnimated(true);
        int32_t started = 0;
        for (int32_t frame = 1; frame <= c.iHeld + 5 && !started; ++frame) {
            MultiHumanControl.SetIsAction3Pressed(0, 1, frame <= c.iHeld);
            GameController.Update();
            if (PlayerAnim.State(0, 1) == S::eState_DoingAction) started = frame;
        }
        SCOPED_TRACE(::testing::Message() << "held " << c.iHeld << " ball at " << c.fBallDist);
        EXPECT_EQ(started, c.iStartFrame);
        if (started) {
            EXPECT_EQ(PlayerAnim.IndexOfAnimType(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType), c.iAnim);
        }
    }
}

// A human who gained the ball under 15 frames ago cannot kick: his bar does
// not even charge; from the 15th frame of possession it does and the pass
// starts on the release.
TEST_F(GameControllerTest, KicksWaitForTheFifteenthFrameOfPossession) {
    for (int32_t possession : {10, 14, 15}) {
        SetUp();
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.SetActionPlayer(1);
        PlayerAction.SetPlayerWithBall(1);
        Ball.SetPos({0.0f, -30.0f, 24.0f});
        Ball.SetAnimated(true);
        BallPossession.m_iNumFramesBallCurrentlyInPossession = possession;
        int32_t maxBar = 0;
        for (int32_t frame = 1; frame <= 8; ++frame) {
            MultiHumanControl.SetIsAction1Pressed(0, 1, frame <= 6);
            GameController.Update();
            maxBar = std::max(maxBar, KickBar.CurrentBarPosition(0, 1));
        }
        SCOPED_TRACE(::testing::Message() << "possession " << possession);
        const bool kicks = possession >= 15;
        EXPECT_EQ(maxBar > 0, kicks);
        EXPECT_EQ(PlayerAnim.State(0, 1) == S::eState_DoingAction, kicks);
    }
}

// In shoot mode with the bar past 12 the shot draws its launch angle (10 to
// 20 degrees) before its speed (10 to 30).
TEST_F(GameControllerTest, OverchargedShotDrawsItsAngleBeforeItsSpeed) {
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(1);
    PlayerAction.SetPlayerWithBall(1);
    PlayerAnim.SetFacingAngle(0, 1, QvPi * 0.5f); // towards +x, team 0's attack
    Ball.SetPos({30.0f, 0.0f, 24.0f});
    Ball.SetAnimated(true);
    AimWidget.SetTargetPos(0, 1, {Pitch.PlayAreaMaxPos().x + 300.0f, 0.0f, 100.0f});
    ASSERT_TRUE(AimWidget.IsInShootMode(0, 1));
    KickBar.SetBarPosition(0, 1, 13);
    ASSERT_FALSE(KickBar.IsShotReady(0, 1));
    const uint32_t seed = RndSeed;
    StartActionsWithBall(0, 1);
    const uint32_t after = RndSeed;
    RndSeed = seed;
    const float angle = QvRndFloatRange(10.0f, 20.0f) * QvPi / 180.0f;
    const float speed = QvRndFloatRange(10.0f, 30.0f);
    RndSeed = after;
    const CPlayerAction::SKickParams& k = PlayerAction.m_aKickParams[0][1];
    ASSERT_TRUE(k.m_bIsPending);
    float sine = 0.0f, cosine = 0.0f;
    QvSinCos(angle, sine, cosine);
    EXPECT_FLOAT_EQ(k.m_fSpeed, cosine * speed);
    EXPECT_FLOAT_EQ(k.m_fLift, sine * speed);
}

} // namespace
