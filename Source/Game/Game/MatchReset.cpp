// The whole-match reset. Every global object of the match libraries is either
// put back here, rebuilt by the match start that follows (noted below), or
// configuration and wiring that the match is given and keeps:
//   - the game mode, the rules, the match seed and the driver's services;
//   - the seam tables, event sinks, assert sinks and the AI's decision step
//     (filled at start-up);
//   - loaded assets and engine kinds, the looked-up texts;
//   - the teams (names, kits, formations, sponsored teams): set by the front
//     end and the host before a match, never by one;
//   - one-shot reports that fire once per run of the program.
#include "Game/Game/Game.h"
#include "Game/Game/LocalClientStatus.h"

#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/zones/CExclusionZones.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/Replay.h"
#include "Player/AirbornPlayer.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "PlayerRecords/PlayerStats.h"
#include "Player/PlayerAction/Header.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

void CGame::ResetWholeMatch() {
    // The driver: the match's own flags, clocks and counters. Game entered,
    // the run loop's end, a late join (its snapshot wait and target frame)
    // and the player who left belong to the visit (Run, PrepareGame and the
    // game peer set them).
    ResetMatchClockAndFlags();
    m_uMatchID = 0;
    m_iClockDifference = 0;
    m_dSyncTime = 0.0;
    m_bPaused = false;
    m_uiLastKey = 0;
    m_iNumFramesRun = 0;
    m_iNumFramesRendered = 0;
    m_iNumFramesResimulated = 0;
    m_iNumRollbacks = 0;
    m_iNumFailedRollbacks = 0;
    // StartGame seeds the match from the match seed.
    RndSeed = 0;

    // The match-wide records, the pitch and gravity (frame timer: RunFrames
    // starts it).
    GameState = CGameState();
    GameState.State = eGameState_PreGame;
    GamePlayState = CGamePlay();
    MatchScore = CMatchScore();
    SetBallGravity(FramesPerSecond());
    Pitch.SetDimensions(c_fDefaultPitchScale);
    Pitch.SetUpEnds();

    // Messages, the recording and the state-record history.
    Message.ResetForNewMatch();
    // A playback match keeps the replay it is to play.
    if (GameMode != eGameMode_ReplayPlayback) Replay.ResetToStartUp();
    else Replay.SetResimulating(false);
    SnapShotHistory.Reset();

    // The ball.
    Ball.Reset();
    BallAnim.Reset();
    BallPossession.Reset();
    BallTrail.Clear();

    // The players, their slots, controls and the AI.
    CPlayer::ResetAllSlots();
    PlayerAnim.ResetToStartUp();
    Header.InitHeights();
    PlayerAction.Reset();
    AirbornPlayer.ResetToStartUp();
    TackleResolver.Reset();
    LocalHumanControl.Reset();
    MultiHumanControl.ResetAllPlayerControllers(true);
    PlayerSwitch.Reset();
    PlayerIncarnation.Reset();
    PlayerAttribs.Reset();
    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    PlayerStats.Reset(true);
    ZentroAI.ResetToStartUp();
    InterceptSolver.Reset();
    GameController.Reset();
    ResetPitchMarkers();
    CPassRequestor::Instance().Reset();
    FsCamera.Reset();
    ResetBallOwnerGlow();
    EnableAllTrainingFeatures();
    CKeeperControl::Instance().Reset();
    DebugFreeze = false;
    BallHog = CBallHog();
    CurveBall.Reset();
    ExclusionZones.ResetToStartUp();

    // Restarts, set plays, fouls and the shoot-out.
    RestartPlays.Reset();
    AttackKeyPositions.clear();
    DefenceKeyPositions.clear();
    KickOffReceivingPlayer = -1;
    SetPlayManager.ClearAllSetPlays();
    // The neighbours' records and their stand-ins, and the match's own
    // answers over them.
    FillSeams();
    Foul.Reset();
    PenaltyShootout.Reset();
    PenaltiesOverlayState.Reset(false);

    // Power-ups, their effects and the particles.
    PowerUps.ResetToStartUp();
    SpeedBoots.Reset();
    GoalShield.Reset();
    ShockWave.Reset();
    WoodenKeeper.ResetToStartUp();
    GuidedBall.Reset();
    ReverseControls.Reset();
    BlobParticles.ResetToStartUp();
    DustParticles.ResetToStartUp();
    FireParticles.ResetToStartUp();
    GoldenGlitterParticles.ResetToStartUp();
    SoundCues.Reset();

    // The record's holders of modules not built yet, and the goal log.
    RecordHolders.Reset();
    GoalLog.Reset();

    // Statistics, tracking and earnings.
    GamePlayer.MatchStatistics().Reset();
    GameTracking.Reset();
    GameEarnings = CGameEarnings();
    EarningsRegistration.Clear();

    for (const SResetHook& h : m_aResetHooks)
        if (h.pfnHook) h.pfnHook(h.pContext);
}

void CGame::ResetMatchClockAndFlags() {
    ResetClockSync();
    LocalClientStatus.ResetForMatch();
    m_bFrontEndClosed = false;
    m_bHalfTimeDone = false;
    m_bFullTimeDone = false;
    m_bExitRequested = false;
    m_bResultReported = false;
    m_bWaitingOnHost = false;
    m_iEndHoldCountdown = c_iEndHoldFrames;
    m_iHostStuckCountdown = c_iHostStuckFrames;
    FrameNumber = 0;
    m_iSyncBaseFrame = 0;
    m_iEntryFrame = 0;
    m_iCycle = 0;
    m_iSnapshotRequestCountdown = c_iSnapshotRequestFrames;
    m_bSnapshotRequested = false;
    m_bCatchingUp = false;
    m_bHostStatusAsked = false;
    m_bLateJoinDecided = false;
    m_bLateJoiner = false;
    m_bLateJoinCaughtUp = false;
    m_iDivergenceWarningFrames = 0;
    m_iRecoveryDisplayFrames = 0;
}

bool CGame::AddResetHook(ResetHook hook, void* context) {
    if (!hook) return false;
    for (SResetHook& h : m_aResetHooks) {
        if (h.pfnHook) continue;
        h = {hook, context};
        return true;
    }
    return false;
}

void CGame::RemoveResetHook(ResetHook hook, void* context) {
    for (SResetHook& h : m_aResetHooks)
        if (h.pfnHook == hook && h.pContext == context) h = {};
}
