#pragma once
// The match driver: runs a match at a fixed 50 frames per second inside the
// front end, owns the global simulation frame number, decides which frames
// are simulated, drawn or slept away, keeps the local clock in step with the
// host's, rolls the simulation back and re-simulates when a message arrives
// after its due frame, and owns the lifecycle of every match module.
#include "Shared/Seams/Seam.h"
#include <cstdint>
#include <string>

#include "Game/Game/FrameTimer.h"

struct QvLightInst;
struct QvModelType;

// What the driver needs of the window, the input devices and the drawing. An
// entry left null answers as a headless machine does: no window message, no
// key, the window never closes, nothing is drawn.
struct SGameServices {
    ZENTRO_SEAM_TABLE(GameServices);
    void* Context = nullptr;
    // Takes one window message and the input of this frame; answers the
    // virtual-key code of the frame's last key-down, 0 for none.
    ZENTRO_SEAM(uint32_t(void* context), PumpInput);
    // The engine window has been asked to close.
    ZENTRO_SEAM(bool(void* context), IsWindowClosing);
    // A graphics device is open: the match loads what it draws and draws
    // every frame; false, a headless match.
    bool Drawing = false;
    // After each drawn frame's present.
    ZENTRO_SEAM(void(void* context), AfterPresent);
    // The system object's frame counter, which reports carry: one per frame.
    ZENTRO_SEAM(void(), CountSystemFrame);
    // The application's quit countdown: true on the frame it runs out.
    ZENTRO_SEAM(bool(), TickQuitCountdown);
    // The screenshot key: one screenshot per press.
    ZENTRO_SEAM(bool(), CheckScreenshotKey);
    // The front end's half-time and full-time loops and their brackets, run
    // once per match when the phase reaches the break.
    ZENTRO_SEAM(void(), EnterHalfTime);
    ZENTRO_SEAM(void(), RunHalfTimeLoop);
    ZENTRO_SEAM(void(), LeaveHalfTime);
    ZENTRO_SEAM(void(), EnterFullTime);
    ZENTRO_SEAM(void(), RunFullTimeLoop);
    ZENTRO_SEAM(void(), LeaveFullTime);
    // The front end's loading bar while a match loads (0 to 100).
    ZENTRO_SEAM(void(float percent), ShowLoadingProgress);
    // The front end's user-statistics refresh, after every online match frame.
    ZENTRO_SEAM(void(), RefreshUserStatistics);
    // The front end's server-operation queue, once every match frame.
    ZENTRO_SEAM(void(), ProcessServerOperations);
    // Runs in place of the AI step of every simulation step (a developer's
    // scenario harness); null: the AI's own step.
    ZENTRO_SEAM(void(void* context), ReplaceAIStep);
    // What the world load asks of the stadium and the match overlays;
    // unfilled, the world has none of them and still loads.
    // CGame::LoadEnvironment where the stadium's file is to be read; it is
    // asked again by every StartGame.
    ZENTRO_SEAM(bool(), LoadStadiumEnvironment);
    ZENTRO_SEAM(void(), LoadOverlayTexts);
    // The pre-game's preparation for a visit's first match
    // (PreGameScreen::ResetForNewGame), and its opening once the clock is
    // synchronised: main screen 3, the pre-game flag, PreGameScreen::Enter,
    // the buddy list closed.
    ZENTRO_SEAM(void(), ResetPreGameForNewGame);
    ZENTRO_SEAM(void(), CloseFrontEndForMatch);
    // Each step of a late join as it is taken (CGame::ELateJoinStep), for a
    // watcher; null: nobody watches.
    ZENTRO_SEAM(void(int32_t step), OnLateJoinStep);
};

class CGame {
public:
    static constexpr int32_t c_iEndHoldFrames = 750;
    static constexpr int32_t c_iHostStuckFrames = 200;
    static constexpr int32_t c_iSnapshotRequestFrames = 158;
    static constexpr int32_t c_iCorrectionFrames = 10;
    static constexpr int32_t c_iDivergenceWarningFrames = 250;
    static constexpr int32_t c_iRecoveryDisplayFrames = 50;
    static constexpr int32_t c_iMessageDelay = 3;
    static constexpr float c_fDefaultPitchScale = 0.8f;

    // The simulation rate: the engine setting, 50 when it is not positive.
    static int32_t FramesPerSecond();

    // Lifecycle. Create makes the in-match buffers (messages, replay, the
    // state-record history); PrepareWorld loads the match world once after
    // it; both answer false on failure.
    bool Create();
    bool PrepareWorld();
    // The stadium's environment file (stadium 0 in the boot camp), then the
    // pitch's size and ends from its scale, or from Game.set's test pitch
    // scale when that is on; false when the file cannot be read.
    static bool LoadEnvironment(bool testPitch = false, float testPitchScale = 0.0f);
    // What PrepareWorld made of a drawn match's scene: its light and the
    // pitch model (null before or without drawing). The menus' stadium view
    // shows them.
    static QvLightInst* SceneLight();
    static QvModelType* PitchModel();
    bool Init();
    void Release();
    void PrepareGame();
    // Online, every frame: once per match, when the clock is synchronised,
    // hands the screen to the pre-game.
    void CloseFrontEndForMatch();
    bool IsFrontEndClosedForMatch() const { return m_bFrontEndClosed; }
    void StartGame();
    void EndGame();
    void Reset(bool full);
    void InitControls();
    void InitForGameMode();
    // Every match module and the driver back to their state after start-up,
    // so that any match plays exactly as the first one of a fresh process:
    // run by PrepareWorld and first thing in every StartGame. What the caller sets
    // up for the match stays (game mode, rules, match seed, services), and so
    // do the tables and hooks filled at start-up and the loaded assets.
    void ResetWholeMatch();
    // Modules above the driver that keep match state of their own (the
    // stand-ins of subsystems not built yet) have it cleared by every
    // whole-match reset.
    using ResetHook = void (*)(void* context);
    static constexpr int32_t c_iMaxResetHooks = 4;
    bool AddResetHook(ResetHook hook, void* context); // false when full
    void RemoveResetHook(ResetHook hook, void* context);
    void Render();
    void RefreshGraphicsResources();

    // The match entry: every mode but online plays exactly one match.
    void Run();
    // The frame loop of one match; answers the last ShouldExitFrameLoop.
    bool RunFrames();
    void UpdateFrame();
    void UpdateSimulation();
    void AdjustClock();
    uint32_t GetAccurateFrameNumber() const;
    bool ShouldExitFrameLoop();
    void RunBreakLoops();
    // Online, after each frame: the host's period statuses, the finished
    // match's hold, the break loops and the end of the post-game.
    void RunEndOfPhases();
    // Online, every frame: a peer back from a break while the host is still
    // in it waits on the host; a dedicated-server host stuck in a break for
    // c_iHostStuckFrames ends the match.
    void CheckHostStuck();
    // Online, every frame: the host of a player-hosted game is the clock, in
    // step from its first frame; every other peer starts its frame sync once
    // it is in the session.
    void KeepSessionClock();
    void CatchUpToFrame(int32_t target);
    // The recovery from a late message due at the frame; false when no
    // state record is old enough, and nothing was re-simulated.
    bool RollBackAndResimulate(int32_t frame);
    void ResetClockSync();
    bool IsMatchFinished() const;
    void ResetForMatch();
    // The loaded clips sum to the shipped set's checksum, or the match ends
    // with the report.
    void CheckAnimationAssets();

    // A playback that writes "<base path>.int" of its steps when it ends;
    // the integrity screen's comparison clears it.
    void SetCreateIntegrityFile(bool on, const std::string& basePath) {
        m_bCreateIntegrityFile = on;
        m_strIntegrityBasePath = on ? basePath : std::string();
    }
    bool IsCreatingIntegrityFile() const { return m_bCreateIntegrityFile; }

    void SetMatchID(uint32_t id) { m_uMatchID = id; }
    uint32_t MatchID() const { return m_uMatchID; }

    // The frame synchronisation's answer: the frame this client should be at.
    void SetPendingSyncFrame(int32_t frame) { m_iPendingSyncFrame = frame; }
    // The late joiner: the frame its state record arrived at (the frame to
    // catch up to); the record restored; the transfer stalled, so ask again.
    void SetSnapShotFrame(int32_t frame) { m_iLateJoinTargetFrame = frame; }
    int32_t SnapShotFrame() const { return m_iLateJoinTargetFrame; }
    void OnJoinStateRecordApplied();
    void RestartLateJoin();
    // A client that finds the match already in play waits for the state
    // record instead of simulating from its own start.
    void BeginLateJoin();
    // Once per frame while waiting: true on the frame the record is to be
    // asked for (the countdown run out), then not again until a restart.
    bool TickSnapshotRequest();
    bool IsSnapshotRequested() const { return m_bSnapshotRequested; }
    // After the record is applied: simulates from its frame up to the frame
    // it arrived at, without local input.
    void CatchUpLateJoin();
    // Online, every frame of a client: once in the session it asks for the
    // host's status; a client that finds the match in play once its clock
    // is synchronised becomes a late joiner, asks for the state record when
    // the countdown runs out, asks again when the transfer stalls, and once
    // the record is applied catches up to the frame it arrived at.
    void UpdateLateJoin();
    enum ELateJoinStep : int32_t {
        eLateJoin_Began,
        eLateJoin_SnapshotRequested,
        eLateJoin_SnapshotStalled,
        eLateJoin_CaughtUp,
    };
    // This match's client has looked at the host's status once synchronised;
    // it found the match in play and joins it late.
    bool IsLateJoinDecided() const { return m_bLateJoinDecided; }
    bool IsLateJoiner() const { return m_bLateJoiner; }
    bool HasLateJoinCaughtUp() const { return m_bLateJoinCaughtUp; }
    bool IsCatchingUp() const { return m_bCatchingUp; }
    // A clock correction is still being spread over the frames.
    bool IsCorrectionRunning() const { return m_iCorrectionFrames > 0; }

    // The seed every match starts from (the fixed seed of the setting that
    // keeps peers' seeds equal; 0 by default).
    void SetMatchSeed(uint32_t seed) { m_uMatchSeed = seed; }
    uint32_t MatchSeed() const { return m_uMatchSeed; }

    void SetServices(const SGameServices& services) { m_Services = services; }
    const SGameServices& Services() const { return m_Services; }

    bool IsGameEntered() const { return m_bGameEntered; }
    // Run sets it for its whole life; a caller that drives the frames itself
    // (tests, tools) sets it around its match.
    void SetGameEntered(bool entered) { m_bGameEntered = entered; }
    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }
    bool IsExitRequested() const { return m_bExitRequested; }
    void SetExitRequested() { m_bExitRequested = true; }
    // The online loop plays match after match; whoever runs it (the network
    // start-up, a tool) ends it after the current one.
    void LeaveRunLoop() { m_bLeaveRunLoop = true; }
    bool IsClockSynced() const { return m_bSynced; }
    bool IsWaitingForSnapshot() const { return m_bWaitingForSnapshot; }
    // Set by CheckHostStuck while this peer has left a break the host is
    // still in; the two text keys to show then, else null.
    bool IsWaitingOnHost() const { return m_bWaitingOnHost; }
    const char16_t* HostWaitLine(int32_t line) const;
    // The overlays' game menu (none without them).
    bool IsInMatchMenuOpen() const;
    void SetLeftDuringPlay() { m_bLeftDuringPlay = true; }
    int32_t EntryFrame() const { return m_iEntryFrame; }
    uint32_t LastKey() const { return m_uiLastKey; }
    void ClearLastKey() { m_uiLastKey = 0; }
    // The frame's input as the frame loop takes it (tests and tools may set it).
    void SetLastKey(uint32_t key) { m_uiLastKey = key; }

    // Frames of the divergence warning and of the recovery display left.
    int32_t DivergenceWarningFrames() const { return m_iDivergenceWarningFrames; }
    int32_t RecoveryDisplayFrames() const { return m_iRecoveryDisplayFrames; }
    // Statistics of the frame loop: frames simulated, frames drawn, frames
    // re-simulated by rollbacks, rollbacks done and refused.
    int64_t NumFramesRun() const { return m_iNumFramesRun; }
    int64_t NumFramesRendered() const { return m_iNumFramesRendered; }
    int64_t NumFramesResimulated() const { return m_iNumFramesResimulated; }
    int32_t NumRollbacks() const { return m_iNumRollbacks; }
    int32_t NumFailedRollbacks() const { return m_iNumFailedRollbacks; }
    int32_t Cycle() const { return m_iCycle; }
    double Correction() const { return m_dCorrection; }
    int32_t CorrectionFramesLeft() const { return m_iCorrectionFrames; }

private:
    // The seam tables of the modules below the match, answered by the match's
    // own modules (and stand-ins where the module asked for is not built yet).
    static void FillSeams();
    static void FillBallNeighbours();
    // The clock synchronisation, the frame numbers, the end-of-match
    // countdowns and flags and the snapshot request of a new match.
    void ResetMatchClockAndFlags();

    static void FillControlNeighbours();
    static void FillGameControlNeighbours();
    SGameServices m_Services;
    uint32_t m_uMatchID = 0;
    uint32_t m_uMatchSeed = 0;
    int32_t m_iSyncBaseFrame = 0;
    int32_t m_iPendingSyncFrame = 0;
    int32_t m_iEntryFrame = 0;
    int32_t m_iLateJoinTargetFrame = 0;
    int32_t m_iSnapshotRequestCountdown = c_iSnapshotRequestFrames;
    int32_t m_iEndHoldCountdown = c_iEndHoldFrames;
    int32_t m_iHostStuckCountdown = c_iHostStuckFrames;
    int32_t m_iClockDifference = 0;
    int32_t m_iCorrectionFrames = 0;
    int32_t m_iCycle = 0;
    double m_dSyncTime = 0.0;
    double m_dCorrection = 0.0;
    bool m_bSynced = false;
    bool m_bGameEntered = false;
    bool m_bWaitingForSnapshot = false;
    bool m_bSnapshotRequested = false;
    bool m_bCatchingUp = false;
    bool m_bHostStatusAsked = false;
    bool m_bLateJoinDecided = false;
    bool m_bLateJoiner = false;
    bool m_bLateJoinCaughtUp = false;
    bool m_bHalfTimeDone = false;
    bool m_bFullTimeDone = false;
    bool m_bFrontEndClosed = false;
    bool m_bLeaveRunLoop = false;
    bool m_bExitRequested = false;
    bool m_bResultReported = false;
    bool m_bWaitingOnHost = false;
    bool m_bLeftDuringPlay = false;
    bool m_bPaused = false;
    bool m_bCreateIntegrityFile = false;
    std::string m_strIntegrityBasePath;
    bool m_bCreated = false;
    bool m_bResetting = false; // inside Reset (the boot camp starts only after it)

    uint32_t m_uiLastKey = 0;
    int32_t m_iDivergenceWarningFrames = 0;
    int32_t m_iRecoveryDisplayFrames = 0;
    int64_t m_iNumFramesRun = 0;
    int64_t m_iNumFramesRendered = 0;
    int64_t m_iNumFramesResimulated = 0;
    int32_t m_iNumRollbacks = 0;
    int32_t m_iNumFailedRollbacks = 0;

    struct SResetHook {
        ResetHook pfnHook;
        void* pContext;
    };
    SResetHook m_aResetHooks[c_iMaxResetHooks] = {};
};

extern CGame Game;

// The goals of the match as they were scored (scorer, own goal), for the
// summary of a played match; re-simulated frames add nothing.
class CGoalLog {
public:
    static constexpr int32_t c_iMaxGoals = 256;
    struct SGoal {
        int32_t m_iFrame;
        int32_t m_iTeam; // the scorer's
        int32_t m_iPlayer;
        bool m_bOwnGoal;
    };
    void Reset() { m_iNumGoals = 0; }
    void Add(int32_t frame, bool ownGoal, int32_t team, int32_t player);
    int32_t NumGoals() const { return m_iNumGoals; }
    const SGoal& Goal(int32_t i) const { return m_aGoals[i]; }

private:
    SGoal m_aGoals[c_iMaxGoals] = {};
    int32_t m_iNumGoals = 0;
};

extern CGoalLog GoalLog;
