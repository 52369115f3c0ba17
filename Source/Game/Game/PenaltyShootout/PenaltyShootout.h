#pragma once
// The penalty shoot-out of the Penalties phase: the teams take turns, each
// turn one outfield player of the kicking team shoots at the single goal
// while one outfield player of the other team keeps it. Five kicks a team,
// then rounds of sudden death. Kickers and goalkeepers are chosen in rotation
// (among the human-controlled outfield players, except in a local match).
#include "Shared/Seams/Seam.h"
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

// What the shoot-out needs of human control, the overlays, the cameras and
// the sound cues. Null entries do nothing; a null kick is made by the
// shoot-out itself (a shot along the kicker's aim at the kick bar's speed).
struct SPenaltyShootoutServices {
    ZENTRO_SEAM_TABLE(PenaltyShootoutServices);
    // CGameController: every player's control mode (2 for the shoot-out, 1
    // once its players are in place).
    ZENTRO_SEAM(void(int32_t mode), SetControlModes);
    // The ball-hog rule (off for the shoot-out).
    ZENTRO_SEAM(void(bool on), SetBallHogRule);
    ZENTRO_SEAM(void(), SelectShoulderCamera);
    // CPlayerSwitch: its reset, and the switch of a team's control to its
    // shoot-out goalkeeper.
    ZENTRO_SEAM(void(), ResetPlayerSwitch);
    ZENTRO_SEAM(void(int32_t team, int32_t player), SwitchControlToGoalkeeper);
    // The kicker's own controls while he tunes his position (turning left
    // or right, his aim).
    ZENTRO_SEAM(void(int32_t team, int32_t player), TuneKicker);
    // CKickBall::KickWithKickBar; true when the kick started.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, int32_t kickBar), KickWithKickBar);
    // The prompt and countdown texts with the seconds left, centred in a
    // 1024-wide line at height 550, font height 28, red.
    ZENTRO_SEAM(void(const char16_t* text, int32_t seconds), DrawText);
    // The phase overlay's countdown.
    ZENTRO_SEAM(void(int32_t frames), SetPhaseOverlayCountdown);
    // The kicker's goal statistic (CPlayerStats).
    ZENTRO_SEAM(void(int32_t team, int32_t player), CountGoal);
    // Sound cues and the referee's whistle.
    ZENTRO_SEAM(void(), PlayHeartbeat);
    ZENTRO_SEAM(void(), StopHeartbeat);
    ZENTRO_SEAM(void(), PlayFluff);
    ZENTRO_SEAM(void(), PlayGoalCheer);
    ZENTRO_SEAM(void(), PlayKickOffWhistle);
};

extern SPenaltyShootoutServices PenaltyShootoutServices;

class CPenaltyShootout : public ISnapshotObject {
public:
    enum EState : int32_t {
        State_Setup = 0,
        eState_SelectNextKickerGoalyPair = 1,
        eState_WalkStrikerIntoPosition = 2,
        eState_PositionGoalkeeper = 3,
        eState_LetStrikerTunePosition = 4,
        eState_CountDown = 5,
        eState_TakePenalty = 6,
        eState_Celebration = 7,
        eState_SuddenDeath = 8,
        eState_NotEnoughPlayersRemaining = 9,
    };

    struct SPlayer {
        ZENTRO_SEAM_TABLE(Player);
        int32_t m_iCurGoalkeeper;
        int32_t m_iCurKicker;
    };

    static constexpr float c_fSpacing = 914.4f; // 10 yards
    static constexpr float c_fKeeperOffGoal = 365.76f; // 4 yards
    static constexpr float c_fWaitingLineSideways = 700.0f;
    static constexpr float c_fWaitingLineSpacing = 274.32f; // 3 yards
    static constexpr float c_fGoalkeeperStepForward = 182.88f; // 2 yards
    static constexpr float c_fHalfwaySpacing = 180.0f;
    static constexpr float c_fKickReach = 80.0f;
    static constexpr int32_t c_iAttemptsPerSeries = 10;
    static constexpr int32_t c_iCountdownFrames = 150;
    static constexpr int32_t c_iKickFrames = 200;
    static constexpr int32_t c_iKickBar = 40;
    static constexpr int32_t c_iDecidedOverlayFrames = 50;
    static constexpr int32_t c_iMaxChoiceTries = 10;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Called by CGameState::SetState_Penalties.
    void Enter();
    // Once per simulation step of the Penalties phase.
    void Update();
    // The kick has scored once the ball has entered the goal mouth beyond
    // the goal line.
    void CheckGoalScored();
    // The prompt and countdown texts ("PSPPRL", "PSCDT").
    void LoadTextIDs(const char16_t* (*findString)(const char* key));

    static const char* GetStateName(int32_t state);
    const char* GetCurrentStateName() const { return GetStateName(m_eCurrentState); }

    bool IsActive() const { return m_bIsActive; }
    int32_t CurrentState() const { return m_eCurrentState; }
    int32_t NumAttemptsRemaining() const { return m_iNumAttemptsRemaining; }
    int32_t CurrentKickingTeam() const { return m_iCurrentKickingTeam; }
    const SPlayer& Player(int32_t team) const { return m_Player[team == 1 ? 1 : 0]; }
    int32_t CountdownTimer() const { return m_iCountdownTimer; }
    bool IsGoalScored() const { return m_bGoalScored; }
    bool IsInSuddenDeath() const { return m_bIsInSuddenDeath; }
    // This machine's user is the current kicker (set every frame).
    bool IsLocalKicker() const { return m_bLocalKicker; }
    const QvVec3& KickPos() const { return m_vKickPos; }
    const QvVec3& StartPos() const { return m_vStartPos; }
    // The kicker and goalkeeper of the current kick.
    int32_t CurrentKicker() const;
    int32_t CurrentGoalkeeper() const;
    // The board entry of the current kick: (10 - attempts left) / 2.
    int32_t CurrentBoardEntry() const { return (c_iAttemptsPerSeries - m_iNumAttemptsRemaining) / 2; }

    // The next kicker or goalkeeper of a team after index current: players
    // 1, 2, 3, 4, 1, ... (never the keeper), in a local match the first,
    // else the first a human controls. When 10 tries find none the shoot-out
    // can no longer go on and the last candidate is answered.
    int32_t ChooseNextPlayer(int32_t team, int32_t current);

private:
    void SetPositions();
    void UpdateSetup();
    void UpdateTakePenalty();
    void SettleKick();
    void Decide();
    bool HasKickerKicked() const;
    QvVec3 WaitingPlace(int32_t team, int32_t player) const;

    QvVec3 m_vKickPos;
    QvVec3 m_vStartPos;
    float m_fSpacing;
    const char16_t* m_pszPromptText = u"PSPPRL";
    const char16_t* m_pszCountdownText = u"PSCDT";
    bool m_bIsActive;
    int32_t m_eCurrentState;
    int32_t m_iNumAttemptsRemaining;
    int32_t m_iCurrentKickingTeam;
    SPlayer m_Player[2];
    int32_t m_iCountdownTimer;
    bool m_bGoalScored;
    bool m_bIsInSuddenDeath;
    bool m_bLocalKicker;
};

extern CPenaltyShootout PenaltyShootout;
