/*
 * Runs the scenarios one after another and offers the helpers they set their scenes with. Init
 * fills the list in playing order; Update then starts, updates or ends the current test according
 * to its running and finished flags, and the keys step through the list. The helpers write
 * straight into the shared player, ball and control state, so a scenario calls ResetTestScenario
 * first and places players and ball after it.
 */
#include "AI/ScenarioTests/TestList.h"

#include "AI/ScenarioTests/ScenarioTestNeighbours.h"
#include "AI/ScenarioTests/Scenarios.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Formation/TeamFormation.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "RestartPlays/RestartPlays.h"

ITest::ITest() : m_pAwayTeamAI(&ZentroAI.GetTeam(1)), m_pHomeTeamAI(&ZentroAI.GetTeam(0)) {}

void CTestList::Init() {
    GameState.SetState_BootCamp();
    SetPlayManager.ClearAllSetPlays();
    // Emptied first, so that a second Init does not double the list.
    m_Tests.clear();
    m_Tests.push_back(std::make_shared<CTest_GameEarningsDisplay>());
    m_Tests.push_back(std::make_shared<CTest_BicycleKick>());
    m_Tests.push_back(std::make_shared<CTest_Header>());
    m_Tests.push_back(std::make_shared<CTest_HeaderShot>());
    m_Tests.push_back(std::make_shared<CTest_InterceptToHeader>());
    ScenarioTestNeighbours.SetAIDebugLinesShown(true);
    ScenarioTestNeighbours.SetAIDebugTextShown(true);
    m_Tests.push_back(std::make_shared<CTest_DummyLast>());
    m_iCurrent = 0;
}

void CTestList::Update() {
    // The check for an empty list has to come before Test, which looks up the current entry.
    if (FrameNumber < c_iFirstFrame || m_Tests.empty()) return;
    // The clock is held: a half never ends while the scenarios run.
    GameState.Seconds = 0.0f;
    ZentroAI.Update();
    ITest& test = Test(m_iCurrent);
    // One step per frame: a test that is not running is only started now and gets its first Update
    // on a later frame.
    if (!test.m_bIsTestRunning) {
        GameState.SetState_FirstHalf();
        test.Start();
    } else if (!test.m_bIsTestFinished) {
        // A pause holds back only the test itself; the AI update above and the keys below go on.
        if (!Game.IsPaused()) test.Update();
    } else {
        test.End();
        // After the last test the index stays where it is.
        if (m_iCurrent + 1 < Count()) ++m_iCurrent;
    }
    HandleKeys();
}

void CTestList::HandleKeys() {
    const uint32_t key = Game.LastKey();
    const bool rightShift = ZentroAINeighbours.IsKeyDown(c_iRightShiftScanCode);
    if (key == c_uBackKey) {
        if (m_iCurrent == 0) return;
        EndCurrentTest();
        --m_iCurrent;
    } else if (key == c_uForwardKey) {
        if (rightShift || m_iCurrent + 1 >= Count()) return;
        // Ended before the index moves, because EndCurrentTest acts on the current entry. Going
        // from 2 to 3, test 2 is ended here and test 3 is started by the next update.
        EndCurrentTest();
        ++m_iCurrent;
    } else if (key == c_uRestartKey) {
        // Ended, it is started afresh on the next update.
        if (!rightShift) EndCurrentTest();
    }
}

void CTestList::EndCurrentTest() {
    if (m_Tests.empty()) return;
    ITest& test = Test(m_iCurrent);
    if (test.m_bIsTestRunning) test.End();
}

void ResetTestScenario() {
    RestartPlays.Reset();
    SetPlayManager.ClearAllSetPlays();
    for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).ExorciseAIFromAllPlayers();
    LocalHumanControl.SetLocalPlayer(-1, -1);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            MultiHumanControl.SetIsControlled(t, p, false);
            PlacePlayerAt(t, p, ScenarioTests_c_vOffPitch, 0.0f);
            // PlacePlayerAt forces the height to zero, so the off-pitch height has to be written
            // after it.
            PlayerAnim.Inst(t, p).Pos().z = ScenarioTests_c_vOffPitch.z;
        }
    GamePlayState.SetState(eGamePlay_InPlay);
    Ball.SetPos({0.0f, 0.0f, 0.0f});
    Ball.SetAnimated(false);
    Ball.m_vVel = {0.0f, 0.0f, 0.0f};
    // Nobody on the ball; the team field stays in its domain (0 or 1): it
    // indexes per-team tables.
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(-1);
    PlayerAction.SetPlayerWithBall(-1);
}

void PlacePlayerAt(int32_t team, int32_t player, const QvVec3& pos, float facing) {
    CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    inst.Pos() = {pos.x, pos.y, 0.0f};
    // A teleport the phase's reset started would carry him off again.
    inst.State = CPlayerAnim::eState_TargetPosReached;
    inst.DeferredState = CPlayerAnim::eState_TargetPosReached;
    // With the target on the new place, no distance is left for him to cover.
    inst.TargetPos = inst.Pos();
    PlayerAnim.StandStill(team, player);
    PlayerAnim.SetFacingAngle(team, player, facing);
}

void PlacePlayerInFormation(int32_t team, int32_t player) {
    PlacePlayerAt(team, player, ZentroAI.GetTeam(team).GetFormation().GetStrategicPosition(player), 0.0f);
}

void PlaceTeamsInFormation() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) PlacePlayerInFormation(t, p);
}

void GiveBallToPlayer(int32_t team, int32_t player) {
    ZentroAI.GetPlayer(team, player).GiveBall();
    PlayerAction.SetActionPlayer(player);
    // The action player is a bare number that exists in both teams, so the team is recorded with
    // it.
    PlayerAction.m_iTeamWithBall = team;
}

void TakeBallFromPlayers() {
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerAction.SetActionPlayer(-1);
    // The team field is left as it was; the -1 here and the cleared flag are what mark the ball as
    // free.
    PlayerAction.SetPlayerWithBall(-1);
    Ball.SetAnimated(false);
    Ball.m_vVel = {0.0f, 0.0f, 0.0f};
    Ball.SetPos(ScenarioTests_c_vBallParked);
}

void RestartIdleBall(int32_t& idleFrames) {
    if (Ball.m_fSpeed >= ScenarioTests_c_fIdleBallSpeed) {
        idleFrames = 0;
        return;
    }
    // The count belongs to the caller and rises even while a slow ball lies on the pitch. The ball
    // is dropped back in only when the limit is passed and it is off the pitch: with a limit of
    // 50, one that is slow and outside from frame 1 returns on frame 51.
    if (++idleFrames <= ScenarioTests_c_iIdleBallFrames || IsBallOnPitch()) return;
    idleFrames = 0;
    Ball.SetAnimated(false);
    Ball.m_vVel = {0.0f, 0.0f, 0.0f};
    Ball.SetPos(ScenarioTests_c_vBallDrop);
}

void ShowTestTitle(const char* title) {
    ScenarioTestNeighbours.DrawDebugText(ScenarioTests_c_fScreenCentreX, ScenarioTests_c_fTitleY,
                                         ScenarioTests_c_fTitleSize, ScenarioTests_c_uTitleColour, title, true);
}

namespace {

void DrawInstruction(float y, const char* text) {
    ScenarioTestNeighbours.DrawDebugText(ScenarioTests_c_fScreenCentreX, y, ScenarioTests_c_fInstructionSize,
                                         ScenarioTests_c_uInstructionColour, text, true);
}

} // namespace

void ShowTestInstructions(const char* const (&lines)[3]) {
    static constexpr float c_afHeights[] = {480.0f, 510.0f, 540.0f};
    // An unused line leaves its row empty instead of moving the others up: with two texts the row
    // at 540 stays blank.
    for (int32_t i = 0; i < 3; ++i)
        if (lines[i]) DrawInstruction(c_afHeights[i], lines[i]);
    DrawInstruction(570.0f, "Press enter to start test.");
    DrawInstruction(592.0f, "Press P when ready for next test.");
}

bool IsEnterPressed() { return Game.LastKey() == ScenarioTests_c_uEnterKey; }
