#include "Game/Game/Game.h"

#include <cfenv>
#include <xmmintrin.h>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Steering/Steering.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "AI/Formation/TeamFormation.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Game/Game/AIAnswers.h"
#include "Game/Game/BootCampAnswers.h"
#include "Control/BootCamp/BootCamp.h"
#include "Game/Game/SetPlayAnswers.h"
#include "AI/zones/CExclusionZones.h"
#include "AI/zones/ZoneNeighbours.h"
#include "AI/KickLookupTable/KickLookupTable.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/MatchOfficials/MatchOfficials.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/PitchOverlays/AdPitchOverlay.h"
#include "Game/Game/PitchOverlays/PitchOverlay.h"
#include "Game/Game/PitchOverlays/SkidMarks.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Game/Game/Weather/Weather.h"
#include "Ball/Ball/BallPossession.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InactivityMonitor.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Control/PitchMarkers/MatchMarkers.h"
#include "Control/PitchMarkers/MoveToDisk.h"
#include "Control/PitchMarkers/PitchLine.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "Control/PitchMarkers/ShootAimer.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/GameControllerSeams.h"
#include "Game/Game/LocalClientStatus.h"
#include "Game/Game/KeeperActionSeams.h"
#include "Game/Game/PlayerSwitchSeams.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/PowerUpEffects/PowerUpGame.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "AI/common/RandGaussian.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/Replay.h"
#include "Player/AirbornPlayer.h"
#include "KeeperAction/Dive.h"
#include "Player/MyPlayerAbilities.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerRender.h"
#include "Platform/Graphics/Device/Device.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvScene/QvScene.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerNeighbours.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerIncarnation.h"
#include "Player/PlayerLevel.h"
#include "Player/PlayerItemServices.h"
#include "AnimDataExpected.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/Header.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"
#include "Team/Team.h"
#include "Shared/Seams/Seam.h"
#include "Team/TeamServices.h"

CGame Game;

namespace {

constexpr const char* c_szFile = "Source\\Game\\Game";
constexpr uint32_t c_uEscapeKey = 27;
constexpr uint32_t c_uBallPathLineColour = 0x4FFFFFFFu;

bool IsReplayPlayback() { return GameMode == eGameMode_ReplayPlayback; }

// The ball-hog rule plays in beginners' games of more than two players that
// are not between two registered teams; never in boot camp, and a replay
// brings its own from its header.
bool IsBallHogRuleOn() {
    if (GameMode == eGameMode_BootCamp || IsReplayPlayback()) return false;
    return !ParticipantServices.IsRegisteredTeamMatch() && ParticipantServices.CurrentGamePlayerCount() > 2 &&
           ParticipantServices.IsBeginnerGame();
}

// A local match sets its slots and the AI up itself, by no message; its
// replay (one that had no game on the master server) must do the same.
bool IsSetUpAsLocalMatch() {
    return GameMode == eGameMode_LocalMatch || (IsReplayPlayback() && Replay.GameID == 0);
}

// STAND-IN: no throw-in module; the thrower's ball leaves as the set-piece
// kick of his kick bar, the low one when he never charged it.
void ThrowBall(int32_t team, int32_t player) {
    if (!KickBar.IsKickReady(team, player)) {
        KickBar.SetBarPosition(team, player, 1);
        KickBar.SetSelected(team, player, true);
    }
    KickBall.TakeSetPieceKick(team, player);
}

// Every kick of the match goes through the kick executors: the restarts',
// the shoot-out's and the actions' own report of the last kicker.
void FillKickBallSeams() {
    PlayerActionNeighbours.SetLastKicker = [](int32_t team, int32_t player) { KickBall.SetLastKicker(team, player); };
    PlayerActionNeighbours.FramesSinceBallWasLastKicked = [] { return KickBall.m_iNumFramesSinceBallWasLastKicked; };
    ZoneNeighbours.WasKickedByWithin = [](int32_t team, int32_t player, int32_t frames) {
        return KickBall.WasKickedByWithin(team, player, frames);
    };
    GamePlayNeighbours.KickWithKickBar = [](int32_t team, int32_t player) {
        return KickBall.TakeSetPieceKick(team, player);
    };
    GamePlayNeighbours.ThrowBall = &ThrowBall;
    // The shoot-out sets the kicker's bar and marks it ready.
    PenaltyShootoutServices.KickWithKickBar = [](int32_t team, int32_t player, int32_t kickBar) {
        KickBar.SetBarPosition(team, player, kickBar);
        KickBar.SetSelected(team, player, true);
        return KickBall.KickWithKickBar(team, player);
    };
    GameControlNeighbours.IsCannonBallReady = [](int32_t team, int32_t player) {
        return CannonBall.CanUse(team, player);
    };
    GameControlNeighbours.ShootCannonBall = [](int32_t team, int32_t player) { return CannonBall.TryKick(team, player); };
    GameControlNeighbours.HeadCannonBall = [](int32_t team, int32_t player) {
        return CannonBall.TryHeader(team, player);
    };
}

bool IsPlayerPresentForTeam(int32_t team, int32_t player) { return IsPlayerActive(team, player); }

bool IsHumanControlledForTeam(int32_t team, int32_t player) { return MultiHumanControl.IsControlled(team, player); }

// A side with nobody in it: no present player (bots fill empty slots) or no
// human (they do not).
bool IsSideEmpty(int32_t team) {
    for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p) {
        if (GameRules.IB ? IsPlayerActive(team, p) : MultiHumanControl.IsControlled(team, p)) return false;
    }
    return true;
}

void SetRestartRulesForSides() {
    bool on = true;
    if (GameState.State != eGameState_PreGame && GameState.State != eGameState_Penalties &&
        GameState.State != eGameState_PostGame)
        on = !IsSideEmpty(CTeam::eHome) && !IsSideEmpty(CTeam::eAway);
    GameRules.TIE = GameRules.CE = GameRules.GKE = GameRules.GE = on ? 1 : 0;
}

// The restarts' scorer counts in the player statistics of the state record;
// the goal log is a log: a re-simulated goal was logged when first played.
void AddPlayerGoal(int32_t team, int32_t player) {
    if (team >= 0 && team < 2 && player >= 0 && player < 5) ++PlayerStats.Player(team, player).GoalsScored;
}

void LogGoal(bool ownGoal, int32_t team, int32_t player) {
    // The play log was cut back to the rewound frame: a re-simulated goal is
    // logged again there.
    GamePlayLogServices.AddEvent(ownGoal ? eGamePlayLog_OwnGoal : eGamePlayLog_Goal, team, player, 0);
    if (!Replay.IsResimulating()) GoalLog.Add(FrameNumber, ownGoal, team, player);
}

} // namespace

namespace {

constexpr float c_fSceneFarPlane = 80000.0f, c_fSceneSecondDistance = 10000.0f, c_fSceneSoundRange = 10000.0f;
constexpr int32_t c_iDirectionalLight = 3;

QvSceneType* s_pScene = nullptr;
QvLightInst* s_pLight = nullptr;
QvModelType* s_pPitchModel = nullptr;
// Game.set's test pitch as the last environment load was given it.
bool s_bTestPitchIsEnabled = false;
float s_fTestPitchScaleFactor = 0.0f;

bool AddStadiumToScene() {
    if (!s_pScene) return true;
    for (QvModelInst* inst : {Stadium.StadiumInst(), Stadium.GoalsInst()})
        if (inst && !s_pScene->AddModelInst(inst)) return false;
    return true;
}

void RemoveStadiumFromScene() {
    if (!s_pScene) return;
    for (QvModelInst* inst : {Stadium.StadiumInst(), Stadium.GoalsInst()})
        if (inst) s_pScene->RemoveModelInst(inst);
}

bool AddNetsToScene() {
    if (!s_pScene) return true;
    for (int32_t net = 0; net < CGoalNets::c_iNumNets; ++net)
        if (!s_pScene->AddDynMeshInst(GoalNets.Net(net).m_pMeshInst)) return false;
    return true;
}

void RemoveNetsFromScene() {
    if (!s_pScene) return;
    for (int32_t net = 0; net < CGoalNets::c_iNumNets; ++net)
        if (QvDynMeshInst* mesh = GoalNets.Net(net).m_pMeshInst) s_pScene->RemoveDynMeshInst(mesh);
}

// The light and the sun stand where the environment puts the sun.
void PlaceSun() {
    Weather.m_vSunPosition = Environment.m_vSunPosition;
    if (!s_pLight) return;
    Platform::Graphics::Light& light = s_pLight->m_Light;
    const QvVec3& sun = Environment.SunPosition();
    QvVec3 direction = {-sun.x, -sun.y, -sun.z};
    QvVec3Normalize(direction, direction);
    light.Direction = {direction.x, direction.y, direction.z};
}

// The stadium as the match's Init builds it, its boards' adverts and the
// test pitch's stretch.
bool BuildStadium(bool drawing) {
    if (!Stadium.Init(drawing)) return false;
    Stadium.SetAdvertisementTextures(true);
    Stadium.ApplyTestPitchScale(s_bTestPitchIsEnabled, s_fTestPitchScaleFactor);
    AdvertisingServices.StadiumBuilt();
    return true;
}

void SetDepthWrites(bool on) {
    QvGraph9.m_pD3DDevice->SetRenderState(Platform::Graphics::RS_ZWRITEENABLE, on ? 1u : 0u);
}
void SetDepthTest(bool on) { QvGraph9.m_pD3DDevice->SetRenderState(Platform::Graphics::RS_ZENABLE, on ? 1u : 0u); }

void ReleaseScene() {
    if (s_pScene) {
        RemoveStadiumFromScene();
        if (QvScene.m_pCurrentType == s_pScene) QvScene.SetCurrentType(nullptr);
        s_pScene->ReleaseShadowRect();
        s_pScene->Release();
    }
    s_pScene = nullptr;
    if (s_pLight) s_pLight->Release();
    s_pLight = nullptr;
    if (s_pPitchModel) s_pPitchModel->Release();
    s_pPitchModel = nullptr;
}

// The drawn match's scene: the light, the ball, the two nets, each slot's body in slot
// order and the shadow rectangle.
bool InitScene() {
    if (!QvScene.CreateType(s_pScene, "Scene")) return false;
    if (!QvModel.LoadType(s_pPitchModel, "Game/Pitch")) return false;
    s_pScene->m_bFogEnable = true;
    s_pScene->m_fViewDistance = c_fSceneFarPlane;
    s_pScene->m_fFogEnd = c_fSceneSecondDistance;
    s_pScene->SetSoundRange(c_fSceneSoundRange);
    if (!QvLight.CreateInst(s_pLight, "Directional Light")) return false;
    Platform::Graphics::Light& light = s_pLight->m_Light;
    light.Type = c_iDirectionalLight;
    light.Diffuse = {1.25f, 1.25f, 1.25f, 1.0f};
    light.Specular = light.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    PlaceSun();
    if (!s_pScene->AddLightInst(s_pLight)) return false;
    if (!AddStadiumToScene()) return false;
    if (Ball.m_pModelInst && !s_pScene->AddModelInst(Ball.m_pModelInst)) return false;
    if (!AddNetsToScene()) return false;
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player)
            if (QvSkinInst* body = CPlayerRender::Record(team, player).BodyInst)
                if (!s_pScene->AddSkinInst(body)) return false;
    return s_pScene->CreateShadowRect();
}

bool IsSpectatingOrPlayback() { return GameMode == eGameMode_ReplayPlayback || ParticipantServices.IsSpectating(); }

// Where the user points rather than steers: the menu open, or watching (a
// held first button hides a watcher's pointer while he drags).
bool IsMousePointerShown() {
    if (Game.IsInMatchMenuOpen()) return true;
    const bool held = QvInput.IsMouseButtonDown(0);
    if (ParticipantServices.IsSpectating() && !held) return true;
    if (GameMode == eGameMode_ReplayPlayback && !MatchPresentationServices.AreReplayControlsHidden() && !held)
        return true;
    return GameMode == eGameMode_OnlineMatch && IsLocalUserSpectating();
}

// The user points rather than steers: the pointer follows the mouse.
bool IsPointerFree() {
    if (Game.IsInMatchMenuOpen() || ParticipantServices.IsSpectating()) return true;
    if (GameMode == eGameMode_ReplayPlayback && !MatchPresentationServices.AreReplayControlsHidden()) return true;
    return GameMode == eGameMode_OnlineMatch && IsLocalUserSpectating();
}

// One drawn frame, in its fixed order of depth states.
void RenderScene() {
    QvScene.SetCurrentType(s_pScene);
    s_pScene->SetLights();
    QvCamera.SetTransforms();
    QvGraph9.BeginScene();
    QvGraph9.Clear(Platform::Graphics::CLEAR_TARGET | Platform::Graphics::CLEAR_ZBUFFER, s_pScene->m_uFogCol);
    QvScene.SetFogStates();
    SetDepthTest(false);
    Sky.Render();
    Weather.RenderSun();
    SetDepthTest(true);
    SetDepthWrites(true);
    RenderPowerUpPickups();
    QvModelSystem::UpdateSceneInstMatrices();
    QvModelSystem::CullSceneInsts();
    QvModelSystem::RenderSceneInsts();
    QvDynMeshSystem::RenderSceneInsts();
    // The grass and the aids on it write no depth: nothing stands under them.
    SetDepthWrites(false);
    s_pPitchModel->Render(QvSceneSystem::c_Identity);
    AdPitchOverlay.Render();
    SkidMarks.Render();
    PitchOverlay.Render();
    RenderPitchMarkers();
    SetDepthWrites(true);
    CameraFlashes.Render();
    PlayerGlow.Render();
    CPassRequestor::Instance().Render();
    CReceiverGlow::Instance().Render();
    CPlayerRender::UpdateAccessories();
    CPlayerRender::PrepareBodies();
    QvSkinSystem::CullSceneInsts();
    QvSkinSystem::SelectSceneInstLODs();
    QvSkinSystem::RenderSceneInsts();
    CPlayerRender::RenderAllAccessories();
    CPlayerRender::RenderAllHair();
    Weather.RenderPrecipitation();
    RenderGoalShield();
    MatchPresentationServices.RenderDebugLines3D();
    SetDepthWrites(false);
    ShootAimer.Render();
    CPlayerRender::RenderGhostKeepers();
    BallTrail.Render();
    RenderPowerUpEffects();
    QvScene.ClearFogStates();
    SetDepthTest(false);
    Weather.RenderLensFlare();
    MatchPresentationServices.RenderDebugLines2D();
    MatchPresentationServices.RenderAllOverlays();
    if (GameMode == eGameMode_OnlineMatch || GameMode == eGameMode_ReplayPlayback)
        MatchPresentationServices.RenderChatInput();
    if (IsSpectatingOrPlayback()) MatchPresentationServices.RenderViewSelector();
    if (GameMode == eGameMode_ReplayPlayback) MatchPresentationServices.RenderReplayPanel();
    if (IsMousePointerShown()) {
        MatchPresentationServices.RenderMousePointer();
        MatchPresentationServices.RenderMouseFootball();
    }
    SetDepthTest(true);
    SetDepthWrites(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
}

} // namespace

int32_t CGame::FramesPerSecond() { return CFrameTimer::FramesPerSecond(); }
QvLightInst* CGame::SceneLight() { return s_pLight; }
QvModelType* CGame::PitchModel() { return s_pPitchModel; }

CGoalLog GoalLog;
SMatchPresentationServices MatchPresentationServices;
SAdvertisingServices AdvertisingServices;

void CGoalLog::Add(int32_t frame, bool ownGoal, int32_t team, int32_t player) {
    if (m_iNumGoals >= c_iMaxGoals) return;
    m_aGoals[m_iNumGoals++] = {frame, team, player, ownGoal};
}

bool CGame::Create() {
    // The AI root is built once, at program start, with its neighbours known.
    FillSeams();
    CZentroAI::GetInstance();
    if (!Message.Init()) return false;
    if (!Replay.Init()) return false;
    return true;
}

namespace {

bool InitGoalNets(bool drawing) {
    GoalNets.SetGoalPlacement(0, Pitch.PlayAreaMinPos().x, 0.0f, 0.0f, 1.5707964f);
    GoalNets.SetGoalPlacement(1, Pitch.PlayAreaMaxPos().x, 0.0f, 0.0f, -1.5707964f);
    GoalNets.SetGrid(48, 17, 12, 1.333f, 22.86f, 1.0f);
    GoalNets.SetClothParameters(0.2f, 0.25f, 0.25f, 0.1f, 0.98f, 0.97f, 0.0001f);
    GoalNets.SetContactParameters(40.0f, 1.25f, 0.99f, 0.5f);
    return GoalNets.Init(2, drawing) && GoalNets.Build(1);
}

// Only once the ball is dead (or in the boot camp's drills), and never for a
// cannon ball, so live play never meets the nets.
void UpdateGoalNets() {
    constexpr float c_fMaxNetBallSpeed = 77.0f;
    const bool dead = GamePlayState.State() != eGamePlay_InPlay && Ball.m_fSpeed <= c_fMaxNetBallSpeed;
    if (!dead && GameMode != eGameMode_BootCamp) return;
    SGoalNetBall ball{BallAnim.Pos(), Ball.m_vVel, Ball.m_fSpeed};
    const bool touched = GoalNets.Update(ball);
    BallAnim.Pos() = ball.m_vPos;
    Ball.m_vVel = ball.m_vVel;
    Ball.m_fSpeed = ball.m_fSpeed;
    if (touched) Ball.UpdateRollAxis({0.0f, 1.0f, 0.0f});
}

// Another stadium than the one the world was loaded with: its pitch may
// differ, so the nets stand at its goals, and the keepers' physics lists its
// volumes (the old ones are freed).
bool RebuildStadium(bool drawing) {
    RemoveStadiumFromScene();
    RemoveNetsFromScene();
    GoalNets.Release();
    Stadium.SetAdvertisementTextures(false);
    const bool built = BuildStadium(drawing) && InitGoalNets(drawing);
    WoodenKeeper.RefreshWorld();
    PlaceSun();
    return built && AddStadiumToScene() && AddNetsToScene();
}

} // namespace

bool CGame::LoadEnvironment(bool testPitch, float testPitchScale) {
    if (GameMode == eGameMode_BootCamp) Environment.m_iStadiumIndex = 0;
    s_bTestPitchIsEnabled = testPitch;
    s_fTestPitchScaleFactor = testPitchScale;
    if (!Environment.Load()) return false;
    Pitch.SetDimensions(testPitch ? testPitchScale : Environment.m_fPitchScale);
    Pitch.SetUpEnds();
    return true;
}

bool CGame::PrepareWorld() {
    // Gravity from the frame rate, phase PreGame, the pitch's size and ends.
    ResetWholeMatch();
    if (m_Services.LoadStadiumEnvironment.IsFilled() && !m_Services.LoadStadiumEnvironment()) return false;
    if (!Init()) return false;
    AdvertisingServices.FillBoardTextures();
    ClientStatus.LoadTextIDs();
    Weather.LookUpTexts();
    TimeOfDay.LookUpTexts();
    Ping.LoadTextIDs();
    if (MessageServices.FindText.IsFilled()) {
        const auto find = [](const char* key) { return MessageServices.FindText(QvAnsiToUnicode(key)); };
        GamePlayer.LoadTextIDs(find);
        PenaltyShootout.LoadTextIDs(find);
    }
    MatchPresentationServices.LookUpViewSelectorTexts();
    MatchPresentationServices.LookUpReplayPanelTexts();
    MatchPresentationServices.LocaliseAllOverlays();
    m_Services.LoadOverlayTexts();
    m_bCreated = true;
    return true;
}

bool CGame::Init() {
    // The teams ask the players and the human control through their table.
    TeamServices.IsPlayerPresent = IsPlayerPresentForTeam;
    TeamServices.IsHumanControlled = IsHumanControlledForTeam;
    // Every match loads what the simulation reads (the ball's and the
    // players' skeletons, the clips) and its sounds; only a drawn one loads
    // what is drawn.
    const bool drawing = m_Services.Drawing;
    if (!Ball.LoadAssets(drawing)) return false;
    if (!BallAnim.LoadAssets()) return false;
    if (!CPlayer::Load()) return false;
    // A drawn match's body models take over the records' skeletons before
    // the clips bind to them.
    if (drawing && !CPlayerRender::Load()) return false;
    // The players' clips after the ball's: their contact points read them.
    if (!PlayerAnim.Load()) return false;
    if (drawing && !CPlayerRender::LoadGhostKeepers()) return false;
    if (drawing && !BallTrail.LoadAssets()) return false;
    if (drawing && !SkidMarks.Init()) return false;
    if (drawing && !PitchOverlay.Init()) return false;
    if (drawing && AdvertisingServices.InitSurfaces.IsFilled() && !AdvertisingServices.InitSurfaces()) return false;
    if (drawing && !AdPitchOverlay.Init()) return false;
    if (drawing && !CPassRequestor::Instance().Init()) return false;
    if (!SoundCues.Init()) return false;
    // The crowd's sounds in every match, its textures and flashes when drawn.
    if (!Crowd.Init(drawing)) return false;
    if (!CameraFlashes.Init(drawing)) return false;
    if (!MatchOfficials.Init(drawing)) return false;
    if (!InitCollisionMaterials()) return false;
    // Headless too: the ball bounces off the frames and the rules cross the
    // goal mouths. The models only when drawing.
    if (!BuildStadium(drawing)) return false;
    // Headless too: the nets slow and push the ball in the simulation step.
    if (!InitGoalNets(drawing)) return false;
    if (!BallHog.Init()) return false;
    InactivityMonitor.LoadTexts();
    if (!InitPowerUps(drawing)) return false;
    if (!InitPitchMarkers(drawing)) return false;
    if (!InitMatchMarkers(drawing)) return false;
    if (!FsCamera.Init()) return false;
    if (MatchPresentationServices.InitViewSelector.IsFilled() && !MatchPresentationServices.InitViewSelector())
        return false;
    if (drawing && MatchPresentationServices.InitReplayPanel.IsFilled() && !MatchPresentationServices.InitReplayPanel())
        return false;
    if (drawing && MatchPresentationServices.InitAllOverlays.IsFilled() && !MatchPresentationServices.InitAllOverlays())
        return false;
    if (drawing && !InitScene()) return false;
    // After the light: the scatter's draws come before any match seeds the generator.
    PlaceSun();
    if (drawing && (!Sky.Init() || !Weather.Init())) return false;
    Weather.CopyToScene(s_pScene, true);
    return true;
}

void CGame::Release() {
    Weather.Release();
    Sky.Release();
    ReleaseScene();
    MatchPresentationServices.ReleaseAllOverlays();
    MatchPresentationServices.ReleaseViewSelector();
    MatchPresentationServices.ReleaseReplayPanel();
    FsCamera.Release();
    ReleaseMatchMarkers();
    ReleasePitchMarkers();
    ReleasePowerUps();
    GoalNets.Release();
    Stadium.SetAdvertisementTextures(false);
    Stadium.Release();
    ReleaseCollisionMaterials();
    BallHog.Release();
    MatchOfficials.Release();
    CameraFlashes.Release();
    Crowd.Release();
    SoundCues.Release();
    BallTrail.Release();
    SkidMarks.Release();
    PitchOverlay.Release();
    AdPitchOverlay.Release();
    AdvertisingServices.ReleaseSurfaces();
    CPassRequestor::Instance().Release();
    CPlayerRender::ReleaseGhostKeepers();
    PlayerAnim.Release();
    CPlayerRender::Release();
    CPlayer::Release();
    BallAnim.Release();
    Ball.Release();
    Replay.Release();
    Message.Release();
    m_bCreated = false;
}

void CGame::PrepareGame() {
    Message.Reset();
    MultiHumanControl.ResetAllPlayerControllers(true);
    CPlayer::SetAllPlayersActive(false);
    m_bWaitingForSnapshot = false;
    m_bLeftDuringPlay = false;
    ClientStatus.Reset();
    g_iHostStatus = eHostStatus_IsSyncing;
    LocalClientStatus.OnPrepareGame();
    // The host of a player-hosted game is in step from here on; anybody else
    // samples the host's clock once in the session.
    if (GameMode == eGameMode_OnlineMatch) MessageServices.ResetFrameSyncFlags();
    if (MessageServices.ResetConnectionHandshake.IsFilled()) MessageServices.ResetConnectionHandshake();
    // Allocation numbers of a new visit start again from 0.
    CPlayerSelectionMessage::ResetAllocationCounter();
    m_Services.ResetPreGameForNewGame();
}

void CGame::CloseFrontEndForMatch() {
    if (m_bFrontEndClosed || !m_bSynced) return;
    m_bFrontEndClosed = true;
    m_Services.CloseFrontEndForMatch();
}

void CGame::StartGame() {
    // Once per run and first of all: the build borrows the ball and the
    // restart state, which the match then sets up afresh.
    CKickLookupTable::GetInstance().Build();
    ResetWholeMatch();
    // The stadium may have changed since the world was loaded.
    if (m_Services.LoadStadiumEnvironment.IsFilled() && !m_Services.LoadStadiumEnvironment()) {
        QvDebug.Message("[CGame::StartGame] The stadium's environment could not be read!");
        m_bExitRequested = true;
    } else if (Stadium.IsBuilt() && !Stadium.IsBuiltFor(Environment.m_iStadiumIndex) &&
               !RebuildStadium(m_Services.Drawing)) {
        QvDebug.Message("[CGame::StartGame] The stadium could not be built!");
        m_bExitRequested = true;
    }
    AdvertisingServices.StartGame();
    // The match must run in the default floating-point environment on every
    // peer: round to nearest, no flush to zero.
    GAME_ASSERT(std::fegetround() == FE_TONEAREST, c_szFile, "[CGame::StartGame] Rounding mode is not the default!");
    GAME_ASSERT((_mm_getcsr() & 0x8040u) == 0, c_szFile, "[CGame::StartGame] Denormals are flushed to zero!");
    RndSeed = m_uMatchSeed;
    m_bPaused = false;
    ReportUnfilledSeams();
    // Before the slots are filled: a keeper's slot applies the built level.
    GoalkeeperLevels.BuildLevels();
    // The formations were made before the pitch had a size.
    for (int32_t team = 0; team < 2; ++team) ZentroAI.GetTeam(team).GetFormation().FitToPitch();
    ResetForMatch();
    RefreshGraphicsResources();
    BallHog.m_bIsEnabled = IsBallHogRuleOn();
    GameState.SetState_PreGame();
    Pitch.SetUpEnds();
    ExclusionZones.SetUp();
    Message.SetMessageDelay(c_iMessageDelay);
    InitForGameMode();
    // A drawn match paints every slot's look once its ids are set.
    CPlayerRender::ConstructAllAvatars();
    CheckAnimationAssets();
    if (!IsReplayPlayback()) {
        // No line of the last match is left in the chat column (a replay's
        // start clears it itself).
        ReplayServices.ResetChatText();
        SnapShotHistory.Reset();
        ReplayIntegrity.ClearRecords();
        Replay.StartRecording();
    } else {
        // The replay is already loaded and its seek records allocated.
        SnapShotHistory.ClearSeekRecords();
        Replay.StartPlayback();
        SnapShotHistory.Disable();
        ReplayIntegrity.ResetCompareIndex();
        if (m_bCreateIntegrityFile) ReplayIntegrity.ClearRecords();
        ReplayIntegrity.SetRecordDuringPlayback(m_bCreateIntegrityFile);
    }
}

void CGame::CheckAnimationAssets() {
    if (PlayerAnim.CalcAnimDataChecksum() == c_uExpectedAnimDataChecksum) return;
    static constexpr const char* c_szText = "Modified animation assets detected!";
    QvDebug.Message("[CGame::StartGame] %s", c_szText);
    ParticipantServices.ReportEvent("Play", c_szText, 0);
    PlayerItemServices.QueueWarning("Cheat Detection", c_szText);
    m_bExitRequested = true;
}

void CGame::ResetForMatch() {
    ResetMatchClockAndFlags();
    m_dSyncTime = FrameTimer.CurrentTime();
    Message.RemoveMessagesBeforeLowerBound();
    GamePlayer.SetDefaultSlotsByRules();
}

void CGame::OnJoinStateRecordApplied() {
    FsCamera.PlaceGameEventCamera();
    // Nothing before the joined state may run again.
    m_iEntryFrame = FrameNumber;
    Message.RemoveMessagesBeforeLowerBound();
    SnapShotHistory.Reset();
    // The integrity records start again from the joined state.
    if (!IsReplayPlayback()) ReplayIntegrity.ClearRecords();
    m_bWaitingForSnapshot = false;
    LocalClientStatus.OnJoinStateRecordApplied();
}

void CGame::RestartLateJoin() {
    Message.RemoveTimedMessages();
    m_bSnapshotRequested = false;
    m_iSnapshotRequestCountdown = c_iSnapshotRequestFrames;
}

void CGame::BeginLateJoin() {
    if (GameMode != eGameMode_OnlineMatch) return;
    m_bWaitingForSnapshot = true;
    m_bSnapshotRequested = false;
    m_iSnapshotRequestCountdown = c_iSnapshotRequestFrames;
}

bool CGame::TickSnapshotRequest() {
    if (!m_bWaitingForSnapshot || m_bSnapshotRequested) return false;
    if (--m_iSnapshotRequestCountdown >= 1) return false;
    m_bSnapshotRequested = true;
    return true;
}

void CGame::CatchUpLateJoin() {
    if (m_bWaitingForSnapshot) return;
    m_bCatchingUp = true;
    CatchUpToFrame(m_iLateJoinTargetFrame);
    m_bCatchingUp = false;
}

void CGame::UpdateLateJoin() {
    if (ParticipantServices.IsHost() || !MessageServices.IsGamePeerInSession()) return;
    // A joiner learns from the host whether the match is already in play.
    if (!m_bHostStatusAsked) {
        m_bHostStatusAsked = true;
        CGameMessage::RequestHostStatus();
    }
    if (!m_bSynced) return;
    if (!m_bLateJoinDecided) {
        m_bLateJoinDecided = true;
        if (g_iHostStatus >= eHostStatus_IsInFirstHalf) {
            m_bLateJoiner = true;
            BeginLateJoin();
            m_Services.OnLateJoinStep(eLateJoin_Began);
        }
    }
    if (!m_bLateJoiner || m_bLateJoinCaughtUp) return;
    if (m_bWaitingForSnapshot) {
        if (TickSnapshotRequest()) {
            MessageServices.SendSnapShotRequest();
            m_Services.OnLateJoinStep(eLateJoin_SnapshotRequested);
        } else if (m_bSnapshotRequested && MessageServices.HasIncomingSnapshotStalled()) {
            m_Services.OnLateJoinStep(eLateJoin_SnapshotStalled);
            RestartLateJoin();
            // The abandoned answer's timed messages are gone: its late blocks
            // must not restore its record.
            MessageServices.AbandonIncomingSnapshot();
        }
        return;
    }
    // The record was applied inside the network step, mid-frame: the frames
    // up to its arrival are simulated here, before this frame's step.
    m_bLateJoinCaughtUp = true;
    CatchUpLateJoin();
    m_Services.OnLateJoinStep(eLateJoin_CaughtUp);
}

void CGame::EndGame() {
    if (GameState.State != eGameState_PreGame) GamePlayLogServices.Stop();
    ZentroAI.ExorciseAIFromAllPlayers();
    if (BootCamp.IsRunning()) BootCamp.End();
    ExclusionZones.ReleaseZones();
    LocalClientStatus.OnEndGame();
    if (MatchPresentationServices.ClearHints.IsFilled()) MatchPresentationServices.ClearHints();
    MatchPresentationServices.ShowHeldNotifications();
    if (!IsReplayPlayback()) {
        Replay.MatchID = m_uMatchID;
        Replay.EndFrameNumber = FrameNumber;
        if (GameMode == eGameMode_OnlineMatch && GameState.State != eGameState_PreGame)
            Replay.EndOfOnlineMatch(m_uMatchID);
    } else if (m_bCreateIntegrityFile) {
        ReplayIntegrity.WriteFile(m_strIntegrityBasePath);
        ReplayIntegrity.SetRecordDuringPlayback(false);
    }
    m_uMatchID = 0;
}

void CGame::InitControls() {
    switch (IsSetUpAsLocalMatch() ? (int32_t)eGameMode_LocalMatch : GameMode) {
    case eGameMode_LocalMatch:
        CPlayer::SetAllPlayersActive(false);
        LocalHumanControl.SetLocalPlayer(CTeam::eHome, 4);
        PlayerSlot(CTeam::eHome, 4).IsActive = true;
        LocalHumanControl.EnableAllControls();
        MultiHumanControl.ResetAllPlayerControllers(true);
        MultiHumanControl.SetIsControlled(CTeam::eHome, 4, true);
        break;
    case eGameMode_OnlineMatch:
        CPlayer::SetAllPlayersActive(false);
        CPlayer::SetAllPlayersJoined(false);
        GamePlayer.SetPresenceFromKinds();
        break;
    case eGameMode_BootCamp:
        MultiHumanControl.ResetAllPlayerControllers(true);
        CPlayer::SetAllPlayersActive(false);
        LocalHumanControl.SetLocalPlayer(CTeam::eHome, 4);
        PlayerSlot(CTeam::eHome, 4).IsActive = true;
        LocalHumanControl.EnableAllControls();
        MultiHumanControl.SetIsControlled(CTeam::eHome, 4, true);
        GamePlayer.SetPlayerAsHuman();
        break;
    case eGameMode_ReplayPlayback:
        LocalHumanControl.SetLocalPlayer(-1, -1);
        LocalHumanControl.EnableAllControls();
        break;
    default: QvDebug.Output("[CGame::InitControls] Nothing done!\n"); break;
    }
}

void CGame::InitForGameMode() {
    switch (IsSetUpAsLocalMatch() ? (int32_t)eGameMode_LocalMatch : GameMode) {
    case eGameMode_OnlineMatch:
    case eGameMode_ReplayPlayback:
        ZentroAI.InitializeForNetworkGame();
        GamePlayer.HandBotsToAI();
        break;
    // The match's rules and phases are its own: the AI's set-up without them.
    case eGameMode_LocalMatch: ZentroAI.InitializeForLocalMatch(); break;
    case eGameMode_BootCamp:
        Message.Reset();
        Replay.StartRecording();
        // The match start's set-up begins the course; the resets before it
        // would only have their own steps undo its first lesson.
        if (!m_bResetting) BootCamp.Start();
        break;
    default: QvDebug.Output("[CGame::InitForGameMode] Nothing done!\n"); break;
    }
}

void CGame::Reset(bool full) {
    // Before the controls are set up afresh: a human on his keeper takes his
    // own slot back, with his name and id, while the keeper's is still his.
    ResetPlayerSwitch();
    NetworkIntegrity.Reset();
    Team.UpdateKitColours();
    InitControls();
    m_bResetting = true;
    InitForGameMode();
    m_bResetting = false;
    GamePlayer.SetUpHumanSlots();
    PenaltyShootout.Reset();
    KickBar.Reset();
    RandGaussian.Reset();
    FsCamera.Reset();
    MatchPresentationServices.ResetViewSelector();
    MatchPresentationServices.ResetAllOverlays();
    if (GameMode == eGameMode_BootCamp) {
        Weather.m_iWeather = CWeather::eSun;
        TimeOfDay.m_iTimeOfDay = CTimeOfDay::eAfternoon;
    }
    Weather.ApplyWeather();
    Weather.CopyToScene(s_pScene, false);
    Ball.Reset();
    BallAnim.Reset();
    BallTrail.Clear();
    SkidMarks.Reset();
    GoalNets.Reset();
    PitchOverlay.Reset();
    BallPossession.Reset();
    CPassRequestor::Instance().Reset();
    AimWidget.Reset();
    ResetPitchMarkers();
    ResetMatchMarkers();
    LocalHumanControl.ClearSentInput();
    MultiHumanControl.ResetAllPlayerControllers(false);
    BallHog.Reset();
    InputDevice.ResetAll();
    GameController.Reset();
    ResetBallOwnerGlow();
    EnableAllTrainingFeatures();
    ExclusionZones.Reset();
    KickBall.Reset();
    CKeeperControl::Instance().Reset();
    Foul.Reset();
    ZentroAI.Reset();
    CBlackboard::GetInstance().Reset();
    PlayerAnim.InitAllSInsts();
    Header.InitHeights();
    CPlayer::Reset();
    ResetPowerUps();
    SoundCues.Reset();
    PlayerAction.Reset();
    AirbornPlayer.Reset();
    Dive.Reset();
    RestartPlays.Reset();
    GamePlayState.ResetRestartRecord();
    RecordHolders.Reset();
    BannerStates.Reset();
    if (full) {
        MatchScore.Reset();
        GameTracking.Reset();
        GoalLog.Reset();
        if (!IsReplayPlayback()) GamePlayLogServices.Start();
    }
    PlayerStats.Reset(full);
    m_iRecoveryDisplayFrames = 0;
    CurveBall.Reset();
}

void CGame::Render() {
    if (m_Services.Drawing && s_pScene && QvGraph9.m_pD3DDevice) RenderScene();
    // The drawn frame's end, after its present when the match draws.
    m_Services.AfterPresent(m_Services.Context);
    ++m_iNumFramesRendered;
    CentralMessageWatch.Update();
}

void CGame::RefreshGraphicsResources() {
    if (!m_Services.Drawing) return;
    BallTrail.RestoreIndexBuffer();
    PitchLine.RestoreIndexBuffer();
    SkidMarks.RefreshIndexBuffer();
}

void CGame::Run() {
    GamePlayer.StartMatchLoadStopWatch();
    m_bGameEntered = true;
    m_Services.ShowLoadingProgress(0.0f);
    PrepareGame();
    m_bLeaveRunLoop = GameMode != eGameMode_OnlineMatch;
    do {
        if (IsReplayPlayback()) SnapShotHistory.AllocateSeekRecords(Replay.StartFrameNumber, Replay.EndFrameNumber);
        StartGame();
        m_Services.ShowLoadingProgress(100.0f);
        GamePlayer.LogMatchEntry();
        RunFrames();
        EndGame();
        GamePlayer.LogMatchExit();
        AdvertisingServices.GameEnded();
        if (IsReplayPlayback()) SnapShotHistory.FreeSeekRecords();
    } while (!m_bLeaveRunLoop);
    LocalClientStatus.OnLeaveGame();
    m_bGameEntered = false;
    m_uiLastKey = 0;
}

bool CGame::RunFrames() {
    FrameTimer.Init();
    FrameTimer.Start();
    for (;;) {
        FrameTimer.AdvanceDeadline();
        m_Services.CountSystemFrame();
        PublishFrameNumber();
        ++m_iNumFramesRun;
        AdjustClock();
        m_uiLastKey = m_Services.PumpInput(m_Services.Context);
        m_Services.CheckScreenshotKey();
        if (MatchPresentationServices.PollPlayerInfoKey.IsFilled()) MatchPresentationServices.PollPlayerInfoKey();
        const bool online = GameMode == eGameMode_OnlineMatch;
        if (online) MessageServices.OpenMessageWindow();
        UpdateFrame();
        if (online) MessageServices.CloseMessageWindow();
        if (IsReplayPlayback()) {
            // Playback never runs ahead to catch up after a slow frame.
            FrameTimer.Start();
            FrameTimer.AdvanceMillisecondDeadline();
        }
        // Frames are dropped from drawing only, never from the simulation.
        if (FrameTimer.IsBeforeDeadline()) {
            Render();
            CFrameTimer::Yield();
        }
        if (!m_bPaused) ++FrameNumber;
        FrameTimer.SleepUntilDeadline();
        if (GameMode == eGameMode_OnlineMatch) m_Services.RefreshUserStatistics();
        if (GameMode == eGameMode_OnlineMatch)
            RunEndOfPhases();
        else if (!m_bPaused)
            RunBreakLoops();
        if (GameMode != eGameMode_OnlineMatch && GameMode != eGameMode_BootCamp && m_uiLastKey == c_uEscapeKey)
            m_bExitRequested = true;
        if (m_Services.IsWindowClosing(m_Services.Context)) m_bExitRequested = true;
        // A shown assertion ends the match as it ends the front end.
        if (QvDebug.IsAsserted()) return true;
        if (ShouldExitFrameLoop()) return true;
    }
}

void CGame::RunBreakLoops() {
    if (GameState.State == eGameState_HalfTime && !m_bHalfTimeDone) {
        m_bHalfTimeDone = true;
        m_Services.EnterHalfTime();
        m_Services.RunHalfTimeLoop();
        m_Services.LeaveHalfTime();
    } else if (GameState.State == eGameState_FullTime && !m_bFullTimeDone) {
        m_bFullTimeDone = true;
        m_Services.EnterFullTime();
        m_Services.RunFullTimeLoop();
        m_Services.LeaveFullTime();
    }
}

void CGame::RunEndOfPhases() {
    const bool host = ParticipantServices.IsHost();
    const int32_t countdown = BannerStates.m_iGameStateFramesLeft;
    if (countdown == SBannerStates::c_iGameStateFrames - 1 && host) {
        if (GameState.State == eGameState_HalfTime)
            CGameMessage::SetHostStatus(eHostStatus_IsAtHalfTime);
        else if (GameState.State == eGameState_FullTime)
            CGameMessage::SetHostStatus(eHostStatus_IsAtFullTime);
    }
    if (countdown == 1 && IsMatchFinished()) {
        if (host && g_iHostStatus != eHostStatus_IsPostGame) CGameMessage::SetHostStatus(eHostStatus_IsPostGame);
        m_bResultReported = true;
        // The finished match is held: the countdown stays above 0 until the
        // hold runs out, then reaches 0 on the next step.
        BannerStates.m_iGameStateFramesLeft = --m_iEndHoldCountdown < 1 ? 1 : 2;
        return;
    }
    if (countdown != 0 || m_bPaused || ReplayIntegrity.IsCompareFilesMode()) return;
    if (GameState.State == eGameState_PostGame)
        m_bExitRequested = true;
    else
        RunBreakLoops();
}

const char16_t* CGame::HostWaitLine(int32_t line) const {
    static constexpr const char16_t* c_aszHalfTime[2] = {u"GCSTWFJ", u"GCSTESH"};
    static constexpr const char16_t* c_aszFullTime[2] = {u"GCSTWFK", u"GCSTTNG"};
    if (!m_bWaitingOnHost || line < 0 || line > 1) return nullptr;
    return g_iHostStatus == eHostStatus_IsAtHalfTime ? c_aszHalfTime[line] : c_aszFullTime[line];
}

void CGame::CheckHostStuck() {
    const bool halfTime = g_iHostStatus == eHostStatus_IsAtHalfTime && m_bHalfTimeDone;
    const bool fullTime = g_iHostStatus == eHostStatus_IsAtFullTime && m_bFullTimeDone;
    m_bWaitingOnHost = halfTime || fullTime;
    if (!m_bWaitingOnHost || !ParticipantServices.IsHost() || !ParticipantServices.IsDedicatedServerGame()) return;
    if (--m_iHostStuckCountdown > 0) return;
    m_bExitRequested = true;
    ParticipantServices.ReportEvent(
        "Play", halfTime ? "Host stuck in HalfTime - exiting" : "Host stuck in FullTime - exiting", 0);
}

void CGame::KeepSessionClock() {
    if (ParticipantServices.IsHost() && !ParticipantServices.IsDedicatedServerGame()) {
        // Frame 0 is the unset pending frame.
        if (!m_bSynced && m_iPendingSyncFrame == 0) m_iPendingSyncFrame = FrameNumber > 0 ? FrameNumber : 1;
        return;
    }
    MessageServices.StartFrameSyncInSession();
}

bool CGame::ShouldExitFrameLoop() {
    if (m_Services.TickQuitCountdown()) return true;
    if (!m_bExitRequested) return false;
    // Without a game peer every mode ends as soon as the exit is requested.
    if (GameMode != eGameMode_OnlineMatch || !MessageServices.IsGamePeerConnected() ||
        ParticipantServices.IsSpectating())
        return true;
    if (g_iHostStatus == eHostStatus_IsPostGame || g_iHostStatus == eHostStatus_IsInPreGameScreen) return true;
    // The host stays until its joiners have their state records and until
    // every client has loaded, so that none is left behind half-way in.
    if (MessageServices.IsGamePeerSendingSnapshot()) return false;
    if (!ParticipantServices.IsHost()) return true;
    if (ClientStatus.IsAnyClientLoading()) return false;
    return g_iHostStatus >= eHostStatus_IsInPreGameScreen;
}

void CGame::UpdateFrame() {
    if (m_Services.Drawing && IsPointerFree()) MatchPresentationServices.UpdateMousePointer();
    if (m_Services.Drawing) MatchPresentationServices.SpinMouseFootball();
    // Two integrity files compared: each frame restores one file's record and compares the other's.
    if (ReplayIntegrity.IsCompareFilesMode()) ReplayIntegrity.UpdateFileCompare();
    GameController.UpdateDebugKeys();
    if (IsReplayPlayback()) MatchPresentationServices.UpdateReplayPanel();
    if (GameMode == eGameMode_OnlineMatch || IsReplayPlayback()) MatchPresentationServices.UpdateChatText();
    if (IsReplayPlayback()) Replay.UpdateControls();
    if (GameMode == eGameMode_OnlineMatch) CloseFrontEndForMatch();
    Ping.Update();
    m_Services.ProcessServerOperations();
    if (GameMode == eGameMode_OnlineMatch) {
        KeepSessionClock();
        CheckHostStuck();
        UpdateLateJoin();
        LocalClientStatus.Update(m_bSynced);
    }
    UpdateSimulation();
    // The view a spectator or a replay viewer picks is his own.
    if (IsReplayPlayback() || ParticipantServices.IsSpectating()) MatchPresentationServices.UpdateViewSelector();
    if (m_Services.Drawing) {
        MatchPresentationServices.UpdateAllOverlays();
        MatchPresentationServices.ProcessGameMenu();
    }
    if (MatchPresentationServices.TickWinLose.IsFilled()) MatchPresentationServices.TickWinLose();
    if (MatchPresentationServices.UpdatePlayerVote.IsFilled()) MatchPresentationServices.UpdatePlayerVote();
    NetworkIntegrity.Update();
    GoldenGlitterParticles.Update();
    // Paused frames too: the rain and snow keep falling.
    if (m_Services.Drawing) Weather.UpdatePrecipitation();
    if (!m_bPaused) BallTrail.Update();
    if (!m_bPaused) SkidMarks.Update();
    m_iCycle = (m_iCycle + 1) % 30;
    if (m_iDivergenceWarningFrames > 0) --m_iDivergenceWarningFrames;
    if (m_iRecoveryDisplayFrames > 0) --m_iRecoveryDisplayFrames;
    AdvertisingServices.UpdateFrame();
}

void CGame::UpdateSimulation() {
    const bool resimulating = Replay.IsResimulating();
    const bool playback = IsReplayPlayback();
    // Only the last step's lines are drawn.
    PitchLine.Reset();
    // The last step's control messages go again before this step's are
    // sent, so that each copy leaves a batch after its original.
    if (!m_bPaused && !playback && !resimulating && !m_bWaitingForSnapshot) MessageServices.ResendControlMessages();
    if (!m_bPaused && !playback && !resimulating && !m_bWaitingForSnapshot && !m_bCatchingUp) {
        InactivityMonitor.Update();
        LocalHumanControl.Update();
    }

    // Not inside a rollback or a catch-up: their steps replay what came.
    if (GameMode == eGameMode_OnlineMatch && !resimulating && !m_bCatchingUp) MessageServices.UpdateNetwork();
    if (m_bPaused) ReplayIntegrity.UpdatePaused();
    if (!m_bPaused) {
        if (!playback && !resimulating && !m_bWaitingForSnapshot) {
            MessageServices.ReleaseHeldMessages();
            Message.ProcessLateMessages();
        }
        if (m_bSynced || GameMode == eGameMode_LocalMatch) SnapShotHistory.Update();
        else if (playback) SnapShotHistory.UpdateSeekRecords();
        if (m_bSynced || GameMode == eGameMode_LocalMatch || playback) ReplayIntegrity.Update();
        if (playback || resimulating) {
            Replay.PlayMessages();
        } else {
            Message.ProcessImmediateMessages();
            if (!m_bWaitingForSnapshot) Message.ProcessDueMessages();
        }
        GameTracking.Update();
        if (GameMode == eGameMode_OnlineMatch || (playback && !IsSetUpAsLocalMatch())) SetRestartRulesForSides();
        GameState.Update();
        GamePlayState.Update();
    }

    Ball.UpdateFuturePath();
    Ball.m_bHasCollided = false;
    if (GameMode != eGameMode_BootCamp) {
        if (m_Services.ReplaceAIStep) m_Services.ReplaceAIStep(m_Services.Context);
        else ZentroAI.Update();
    } else if (!m_bPaused) BootCamp.Update();

    // The markers read the match and keep nothing of it: a re-simulated
    // frame leaves them as the frame first played left them.
    if (!m_bPaused && !resimulating) AimWidgetGfx.m_bEnabled = false;
    if (!m_bPaused) {
        if (GamePlayState.State() == eGamePlay_InPlay && !Ball.IsAnimated())
            PitchLine.AddLine(Ball.GetPos(), Ball.GetFuturePos(Ball_c_iFutureFrames - 1), c_uBallPathLineColour);
        AirbornPlayer.UpdateAll();
        UpdateBallOwnerGlow();
        KickBall.CountFrame();
        BallPossession.Update();
        ShootAimer.m_bVisible = false;
        CBlackboard::GetInstance().Update();
        BallHog.Update();
        GameController.Update();
        AimWidget.PublishLocalSelection();
        InterceptSolver.Step(FrameNumber);
        Foul.Update();
        CPlayer::UpdateStamina();
        // Every match draws the crowd's and the flashes' chances here, heard or not.
        Crowd.UpdateSounds();
        Crowd.AnimateTextures();
        CameraFlashes.Update();
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
        ExclusionZones.Update();
        CPlayer::SeparatePlayers();
        CPlayer::UpdateCollision();
        InterceptDisk.Update();
        MoveToDisk.Update();
        if (!resimulating) UpdateMatchMarkers(m_iCycle);
    }
    // Paused steps too: the free camera flies; the others hold still.
    FsCamera.Update();
    if (!resimulating) UpdateMatchGlows();
    // Paused steps too, so the glows follow the camera; they neither count nor draw.
    CPassRequestor::Instance().Update(m_bPaused);

    if (!m_bPaused) {
        UpdatePowerUps();
        UpdateGoalNets();
        Ball.Update();
        if (GamePlayState.State() == eGamePlay_InPlay) {
            PlayerAction.Update();
            PlayerAction.UpdateKeeperActions();
        }
        UpdateOverlayStates();
    }
    if (!m_bPaused && !playback) Replay.RecordFrameCheck();
}

void CGame::AdjustClock() {
    if (m_iPendingSyncFrame != 0) {
        if (m_bSynced) {
            m_iClockDifference = (int32_t)GetAccurateFrameNumber() - m_iPendingSyncFrame;
            if (m_iClockDifference != 0) {
                m_dCorrection = (double)m_iClockDifference * FrameTimer.Period() / (double)c_iCorrectionFrames;
                m_iCorrectionFrames = c_iCorrectionFrames;
            }
        } else {
            FrameNumber = m_iPendingSyncFrame;
            m_iSyncBaseFrame = m_iPendingSyncFrame;
            m_dSyncTime = FrameTimer.CurrentTime();
            m_bSynced = true;
        }
        m_iPendingSyncFrame = 0;
    }
    if (m_iCorrectionFrames > 0) {
        FrameTimer.ShiftDeadline(m_dCorrection);
        m_dSyncTime += m_dCorrection;
        --m_iCorrectionFrames;
    }
}

uint32_t CGame::GetAccurateFrameNumber() const {
    if (!m_bSynced) return (uint32_t)FrameNumber;
    const double frames = (FrameTimer.CurrentTime() - m_dSyncTime) / FrameTimer.Period();
    return (uint32_t)(m_iSyncBaseFrame + (int32_t)frames);
}

void CGame::ResetClockSync() {
    m_bSynced = false;
    m_iPendingSyncFrame = 0;
    m_iCorrectionFrames = 0;
    m_dCorrection = 0.0;
}

void CGame::CatchUpToFrame(int32_t target) {
    while (FrameNumber < target) {
        UpdateSimulation();
        ++FrameNumber;
    }
}

bool CGame::RollBackAndResimulate(int32_t frame) {
    const int32_t current = FrameNumber;
    const int32_t restored = SnapShotHistory.RewindToFrame(frame);
    if (restored < 0) {
        m_iDivergenceWarningFrames = c_iDivergenceWarningFrames;
        ++m_iNumFailedRollbacks;
        return false;
    }
    ReplayServices.TruncatePlayLogAtFrame(restored);
    Replay.SetResimulating(true);
    Replay.Resimulate(restored, current);
    Replay.SetResimulating(false);
    FrameNumber = current;
    m_iRecoveryDisplayFrames = c_iRecoveryDisplayFrames;
    ++m_iNumRollbacks;
    m_iNumFramesResimulated += current - restored;
    return true;
}

bool CGame::IsMatchFinished() const {
    return (GameState.State == eGameState_FullTime && !MatchScore.IsPenaltyShootoutNeeded()) ||
           GameState.State == eGameState_PostGame;
}

// The ball's answers from the match modules.
namespace BallAnswers {

int32_t TeamWithBall() { return PlayerAction.m_iTeamWithBall; }
int32_t ActionPlayer() { return PlayerAction.m_iActionPlayer; }
int32_t PlayerWithBall() { return PlayerAction.m_iPlayerWithBall; }
bool IsAnyPlayerHoldingBall() { return PlayerAction.m_bIsAnyPlayerHoldingBall; }
void SetTeamWithBall(int32_t team) { PlayerAction.m_iTeamWithBall = team; }
void SetActionPlayer(int32_t player) { PlayerAction.SetActionPlayer(player); }

void SetPlayerBeforeKeeper(int32_t team, int32_t player) {
    PlayerAction.m_iPlayerBeforeKeeperTeam = team;
    PlayerAction.m_iPlayerBeforeKeeper = player;
}

bool IsPlayerActive(int32_t team, int32_t player) { return ::IsPlayerActive(team, player); }

QvCollVolInst* PlayerCollVol(int32_t team, int32_t player) { return CPlayer::GetCollVol(team, player); }

QvVec3 PlayerPos(int32_t team, int32_t player) { return PlayerAnim.Pos(team, player); }
QvVec3 PlayerVel(int32_t team, int32_t player) { return PlayerAnim.Vel(team, player); }
QvVec3 PlayerTargetPos(int32_t team, int32_t player) { return PlayerAnim.Inst(team, player).TargetPos; }
int32_t PlayerAnimState(int32_t team, int32_t player) { return PlayerAnim.Inst(team, player).State; }
bool IsPlayerKicking(int32_t team, int32_t player) { return PlayerAction.IsKicking(team, player); }

void GetPendingKick(int32_t team, int32_t player, float& speed, float& lift) {
    speed = 0.0f;
    lift = 0.0f;
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    speed = PlayerAction.m_aKickParams[team][player].m_fSpeed;
    lift = PlayerAction.m_aKickParams[team][player].m_fLift;
}

QvVec3 AimDir(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return {1.0f, 0.0f, 0.0f};
    QvVec3 dir;
    AimWidget.FacingDirection(team, player, dir);
    return dir;
}

bool ArePowerUpsEnabled() { return GameRules.IPU != 0; }
void BowlKeeper(int32_t team, const QvVec3& hitPos, const QvVec3& impulse) { WoodenKeeper.Bowl(team, hitPos, impulse); }
QvCollVolInst* GoalShieldCollVol(int32_t team) { return GoalShield.CollVol(team); }
void PlayGoalShieldHit(int32_t team, int32_t volumeOffset) { GoalShield.PlayHit(team, volumeOffset); }
void EmitDust(const QvVec3& pos, int32_t count) { DustParticles.Emit(pos, count); }
void EmitFire(const QvVec3& pos, int32_t count) { FireParticles.Emit(pos, count); }

bool IsReSimulating() { return Replay.IsResimulating(); }
// The user's in-game volume; a headless match has no system object and keeps
// each sound's own attenuation.
int32_t InGameVolume(int32_t attenuation) {
    return CrowdServices.InGameVolume ? CrowdServices.InGameVolume(attenuation) : attenuation;
}
bool BallPlayerCollisionsAreEnabled() { return MatchSettings.m_bBallPlayerCollisionsAreEnabled; }

} // namespace BallAnswers

void CGame::FillSeams() {
    // The restart states' neighbours start from their record (the tests'
    // base); the match's own modules fill every entry over it.
    GamePlaySeam.Reset();
    GamePlayNeighbours.StartDribble = [](int32_t team, int32_t player) { CDribble::Start(team, player); };
    // The zones show themselves on the pitch overlay (drawn matches keep it).
    ZoneNeighbours.SetPitchOverlayShown = [](bool shown) { PitchOverlay.SetShown(shown); };
    ZoneNeighbours.DrawPitchOverlayRect = [](const QvVec2& min, const QvVec2& max) {
        PitchOverlay.ShowRectangle(min, max);
    };
    ZoneNeighbours.DrawPitchOverlayCircle = [](const QvVec3& centre, float radius) {
        PitchOverlay.ShowCircle(centre, radius);
    };
    FsCameraNeighbours.IsPaused = [] { return Game.IsPaused(); };
    FsCameraNeighbours.IsLocalUserSpectating = [] { return IsLocalUserSpectating(); };
    // The restarts' selections, still counted in the restarts' record.
    GamePlayNeighbours.SelectShoulderCamera = [] {
        ++GamePlaySeam.m_iNumCameraSelections;
        GamePlaySeam.m_eLastCamera = SGamePlaySeam::eCamera_Shoulder;
        FsCamera.SelectShoulderCamera();
    };
    GamePlayNeighbours.SelectOtherMatchView = [] {
        ++GamePlaySeam.m_iNumCameraSelections;
        GamePlaySeam.m_eLastCamera = SGamePlaySeam::eCamera_OtherMatchView;
        FsCamera.SelectMainGameCamera();
    };
    PenaltyShootoutServices.SelectShoulderCamera = [] { FsCamera.SelectShoulderCamera(); };
    PenaltyShootoutServices.SetPhaseOverlayCountdown = [](int32_t frames) {
        BannerStates.SetPhaseOverlayCountdown(frames);
    };
    BootCampNeighbours.SelectShoulderCamera = [] { FsCamera.SelectShoulderCamera(); };
    SetPlaySeam.Reset();
    // A player sent off is frozen: the set plays leave him where he is.
    SetPlayNeighbours.IsPlayerFrozen = [](int32_t team, int32_t player) {
        return team >= 0 && team < 2 && player >= 0 && player < 5 && PlayerStats.Player(team, player).IsSentOff;
    };
    GamePlayNeighbours.AddPlayerGoal = AddPlayerGoal;
    MessageServices.Stadium = [] { return Environment.m_iStadiumIndex; };
    MessageServices.Weather = [] { return Weather.m_iWeather; };
    MessageServices.TimeOfDay = [] { return TimeOfDay.m_iTimeOfDay; };
    // Values outside the tables leave the settings as they were.
    MessageServices.SetWeather = [](int32_t weather) {
        if (weather >= 0 && weather < CWeather::eNumberOf) Weather.m_iWeather = weather;
    };
    MessageServices.SetTimeOfDay = [](int32_t time) {
        if (time >= 0 && time < CTimeOfDay::eNumberOf) TimeOfDay.m_iTimeOfDay = time;
    };
    MessageServices.SetStadium = [](int32_t stadium) {
        if (stadium >= 0 && stadium < CEnvironment::c_iNumStadiums) Environment.m_iStadiumIndex = stadium;
    };
    ReplayServices.HostStatus = [] { return g_iHostStatus; };
    ReplayServices.IntegrityMismatchFrames = [] { return CentralMessageWatch.OutOfSyncFrames(); };
    ParticipantServices.HostStatusName = [] { return GetHostStatusName(g_iHostStatus); };
    GamePlayNeighbours.LogGoal = LogGoal;
    GamePlayNeighbours.PlayCrowdGoalReaction = [] { Crowd.PlayGoalCheer(); };
    GamePlayNeighbours.PlayCrowdNearMissReaction = [] { Crowd.PlayNearMiss(); };
    GamePlayNeighbours.AddReplayGoal = [](uint32_t entry) { Replay.RecordGoalMarker(entry >> 31 ? 1 : 0); };
    GamePlayNeighbours.DeactivateWoodenKeepers = [] {
        for (int32_t team = 0; team < 2; ++team)
            if (WoodenKeeper.IsActive(team)) WoodenKeeper.Deactivate(team);
    };
    GamePlayNeighbours.ShootoutKickingTeam = [] { return PenaltyShootout.CurrentKickingTeam(); };
    GamePlayNeighbours.IsDummyPlayer = [](int32_t team, int32_t player) {
        return PlayerIncarnation.Get(team, player) == ePlayerIncarnation_Dummy;
    };
    // The user's level is taken on entering and compared on leaving a match;
    // his abilities go to the peers only while a match runs.
    ParticipantServices.StoreLocalPlayerPoints = [] { PlayerLevel.StoreLocalPlayerPoints(); };
    ParticipantServices.CheckForLevelUp = [] { PlayerLevel.CheckForLevelUp(); };
    MyPlayerAbilitiesNeighbours.IsGameRunning = [] { return Game.IsGameEntered(); };
    SteeringNeighbours.IsPlayerAIControlled = [](int32_t team, int32_t player) {
        return ZentroAI.IsPlayerAIControlled(team, player);
    };
    GoalkeeperLevelNeighbours.KickBarPosition = [](int32_t team, int32_t player) {
        return KickBar.CurrentBarPosition(team, player);
    };
    PlayerAbilityServices.MyPlayerAbilityValue = [](int32_t index) { return MyPlayerAbilities.GetValue(index); };
    // The slots' avatar ids and the avatar catalogue meet here.
    PlayerAttribsNeighbours.AvatarItemIndex = [](int32_t slot, uint16_t id) {
        return PlayerAvatar.ItemListIndex(slot, id);
    };
    PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData = [](int32_t team, int32_t player) -> const uint16_t* {
        return PlayerAttribs.PlayerAvatarUniqueItemIDData(team, player);
    };
    // A slot's new ids repaint his look (only a drawn match has one) and
    // rescale his body (every match: the scales enter the simulation).
    PlayerAttribsNeighbours.ConstructAvatar = &CPlayerRender::ConstructAvatar;
    PlayerAttribsNeighbours.SetPlayerBuildFromPlayerAvatarItems = [](int32_t team, int32_t player) {
        if (team < 0 || team > 1 || player < 0 || player > 4) return;
        PlayerAnim.Inst(team, player).SetPlayerBuildFromPlayerAvatarItems(team, player);
    };
    PlayerNeighbours.AvatarBuild = [](int32_t team, int32_t player, float& width, float& height) {
        return PlayerAvatar.GetPlayerBuild(team, player, width, height);
    };
    // A raised goal shield keeps players out of its zone.
    ZoneNeighbours.IsGoalShieldDown = [](int32_t shield) {
        return shield < 0 || shield > 1 || GoalShield.Shield(shield).iState == CGoalShield::eState_Down;
    };
    // Only a standing shield shuts its goal for the shot judgements.
    KeeperSolverNeighbours.IsGoalShieldUp = [](int32_t team) {
        return team >= 0 && team < 2 && GoalShield.Shield(team).iState == CGoalShield::eState_Up;
    };
    PlayerActionNeighbours.EnforceHumanKeeperPenaltyArea = &EnforceHumanKeeperPenaltyArea;
    GameControlNeighbours.EnforceHumanKeeperPenaltyArea = [](int32_t team, int32_t) {
        return EnforceHumanKeeperPenaltyArea(team);
    };
    KeeperSolverNeighbours.ReleaseBallOutsideArea = &KeeperControl::ReleaseBallOutsideArea;
    FillBallNeighbours();
    FillControlNeighbours();
    FillGameControlNeighbours();
    FillBootCampSeams();
    FillKickBallSeams();
    FillAINeighbours();
    FillSolverNeighbours();
    FillPassRequestSeams();
    FillSetPlayManagerSeams();
    FillGameControllerSeams();
    FillKeeperActionSeams();
    FillPlayerSwitchSeams();
    FillReplayIntegritySeams();
    ReplayServices.TruncatePlayLogAtFrame = [](int32_t frame) { GamePlayLogServices.TruncateAtFrame(frame); };
    PlayerActionNeighbours.PlayCannonBallSound = [] { CannonBall.PlayKickSound(); };
    // A re-simulated frame made its marks when it was first played.
    PlayerActionNeighbours.AddSkidMark = [](float x, float y, float z, float dx, float dy, float dz) {
        if (!Replay.IsResimulating()) SkidMarks.AddMark({x, y, z}, {dx, dy, dz});
    };
    ReplayServices.ResetSkidMarks = [] { SkidMarks.Reset(); };
    PlayerActionNeighbours.PlaySlideTackleSound = [](int32_t team, int32_t player) {
        if (!IsReplayPlayback()) SoundCues.PlaySlideTackle(team, player);
    };
    PlayerNeighbours.IsReSimulating = [] { return Replay.IsResimulating(); };
    PlayerNeighbours.InGameVolume = [] { return BallAnswers::InGameVolume(0); };
    PlayerNeighbours.HoldsSpeedBoots = [](int32_t team, int32_t player) {
        return PowerUps.FindInst(team, player, ePowerUpKind_SpeedBoots) >= 0;
    };
    PlayerNeighbours.WoodenKeeperFrameCounter = [](int32_t team) { return WoodenKeeper.IsActive(team) ? 1 : 0; };
    PlayerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ParticipantServices.ReportEvent(category, text, value);
    };
}

void CGame::FillGameControlNeighbours() {
    GameControlNeighbours.ShowAimMarker = [] {
        if (!Replay.IsResimulating()) AimWidgetGfx.m_bEnabled = true;
    };
    GameControlNeighbours.SetStatusRingFlash = [](int32_t team, int32_t player, bool flash) {
        if (Replay.IsResimulating()) return;
        if (flash) StatusRingGfx.StartFlash(team, player);
        else StatusRingGfx.StopFlash(team, player);
    };
    GameControlNeighbours.SetBallOwnerGlow = [](int32_t team, int32_t player, uint32_t colour) {
        PlayerGlow.m_iTeam = team < 0 ? 0 : team;
        PlayerGlow.m_iPlayer = player;
        PlayerGlow.m_iAlpha = (int32_t)(colour >> 24);
        PlayerGlow.SetColour(colour);
    };
    GameControlNeighbours.PlayPassCallSound = [](int32_t team, int32_t player) {
        if (!Replay.IsResimulating()) SoundCues.PlaySpokenCall(team, player);
    };
    ZentroAINeighbours.UpdateBlackboard = [] { CBlackboard::GetInstance().Update(); };
    ZentroAINeighbours.Blackboard = []() -> ISnapshotObject* { return &CBlackboard::GetInstance(); };
    PlayerActionNeighbours.ClearKick = [] { CBlackboard::GetInstance().ClearKick(); };
    PlayerActionNeighbours.ResetKickBar = [](int32_t team, int32_t player) { KickBar.ResetPlayer(team, player); };
    PlayerActionNeighbours.IsKickBarCharging = [](int32_t team, int32_t player) {
        return KickBar.IsCharging(team, player);
    };
}

void CGame::FillControlNeighbours() {
    ControlNeighbours.SendMessage = [](int32_t objectId, int32_t type, int32_t size, const void* data) {
        Message.Send(objectId, type, size, data);
    };
    ControlNeighbours.PlayerParted = &CPlayerMessage::PlayerParted;
    ControlNeighbours.AdjustGameTracking = &CPlayerMessage::AdjustGameTracking;
    ControlNeighbours.PlayerId = [](int32_t team, int32_t player) { return PlayerAttribs.PlayerId(team, player); };
    ControlNeighbours.IsReversedTeam = [](int32_t team) { return ReverseControls.IsReversedTeam(team, 0); };
}

void CGame::FillBallNeighbours() {
    BallNeighbours.TeamWithBall = &BallAnswers::TeamWithBall;
    BallNeighbours.ActionPlayer = &BallAnswers::ActionPlayer;
    BallNeighbours.PlayerWithBall = &BallAnswers::PlayerWithBall;
    BallNeighbours.IsAnyPlayerHoldingBall = &BallAnswers::IsAnyPlayerHoldingBall;
    BallNeighbours.SetTeamWithBall = &BallAnswers::SetTeamWithBall;
    BallNeighbours.SetActionPlayer = &BallAnswers::SetActionPlayer;
    BallNeighbours.SetPlayerBeforeKeeper = &BallAnswers::SetPlayerBeforeKeeper;
    BallNeighbours.IsPlayerActive = &BallAnswers::IsPlayerActive;
    BallNeighbours.PlayerCollVol = &BallAnswers::PlayerCollVol;
    BallNeighbours.PlayerPos = &BallAnswers::PlayerPos;
    BallNeighbours.PlayerVel = &BallAnswers::PlayerVel;
    BallNeighbours.PlayerTargetPos = &BallAnswers::PlayerTargetPos;
    BallNeighbours.PlayerAnimState = &BallAnswers::PlayerAnimState;
    BallNeighbours.IsPlayerKicking = &BallAnswers::IsPlayerKicking;
    BallNeighbours.GetPendingKick = &BallAnswers::GetPendingKick;
    BallNeighbours.AimDir = &BallAnswers::AimDir;
    BallNeighbours.NotifyBallTouched = [](int32_t team, int32_t player) {
        CBlackboard::GetInstance().NotifyBallTouched(team, player);
    };
    BallNeighbours.ArePowerUpsEnabled = &BallAnswers::ArePowerUpsEnabled;
    BallNeighbours.BowlKeeper = &BallAnswers::BowlKeeper;
    BallNeighbours.GoalShieldCollVol = &BallAnswers::GoalShieldCollVol;
    BallNeighbours.PlayGoalShieldHit = &BallAnswers::PlayGoalShieldHit;
    BallNeighbours.EmitDust = &BallAnswers::EmitDust;
    BallNeighbours.EmitFire = &BallAnswers::EmitFire;
    BallNeighbours.IsReSimulating = &BallAnswers::IsReSimulating;
    BallNeighbours.InGameVolume = &BallAnswers::InGameVolume;
    BallNeighbours.BallPlayerCollisionsAreEnabled = &BallAnswers::BallPlayerCollisionsAreEnabled;
    BallNeighbours.PlayCrowdNearMiss = [] { Crowd.PlayNearMiss(); };
    BallNeighbours.StadiumCollVol = [](const char* name) { return Stadium.CollVol(name); };
    GamePlayNeighbours.PlayFoulWhistle = [] { MatchOfficials.PlayFoulWhistle(); };
    GamePlayNeighbours.PlayKickOffWhistle = [] { MatchOfficials.PlayKickOffWhistle(); };
    GamePlayNeighbours.ResetGoalNets = [] { GoalNets.Reset(); };
    PenaltyShootoutServices.PlayKickOffWhistle = [] { MatchOfficials.PlayKickOffWhistle(); };
    GamePlayNeighbours.CrossesGoalMouthQuad = [](const QvVec3& from, const QvVec3& to) -> int32_t {
        return Stadium.IsBuilt() ? Stadium.CrossesGoalMouth(from, to) : -1;
    };
    GamePlayNeighbours.CrossesNearMissQuad = [](const QvVec3& from, const QvVec3& to) -> int32_t {
        return Stadium.IsBuilt() ? Stadium.CrossesNearMiss(from, to) : -1;
    };
}

bool CGame::IsInMatchMenuOpen() const { return MatchPresentationServices.IsGameMenuOpen(); }
