#pragma once
// What the restart states ask of modules that come later: the officials'
// whistles, the crowd, the match camera, the goal nets, the intercept solver,
// the AI blackboard, the human-control aids (aim widget, kick bar, throw-in,
// input device, game controller), the dribble, the wooden keepers, the player
// statistics and kinds, the penalty shoot-out, the replay's goal list and the
// game-play log.
//
// Until those modules exist every call is recorded in GamePlaySeam, whose
// plain fields also hold the answers (tests set them). The kick bar and the
// throw-in are stand-ins that send the ball towards the taker's aim target.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace GamePlayNeighbours {

// CMatchOfficials.
void PlayFoulWhistle();
void PlayKickOffWhistle();
// CCrowd.
void PlayCrowdGoalReaction();
void PlayCrowdNearMissReaction();
// CFsCamera: the shoulder camera, or the other match view when this machine
// controls no player.
void SelectShoulderCamera();
void SelectOtherMatchView();
void ResetGoalNets();           // CGoalNets::Reset
void ResetInterceptSolver();    // CInterceptSolver
void DeactivateWoodenKeepers(); // every active CWoodenKeeper

// CBlackboard.
void ClearKick();
void SetKickStarted(int32_t team, int32_t kicker, int32_t receiver, const QvVec3& target, int32_t kickType,
                    int32_t last);

// CDribble::Start.
void StartDribble(int32_t team, int32_t player);

// CAimWidget.
void SetAimTarget(int32_t team, int32_t player, const QvVec3& target);
QvVec3 AimTarget(int32_t team, int32_t player);
float AimFacingAngle(int32_t team, int32_t player);
// The aim follows the held action button.
void FollowAim(int32_t team, int32_t player);
// The aim value a dummy taker kicks with.
void SetDummyAimValue(int32_t team, int32_t player, float value);
// The clearing step after a restart kick.
void ClearAim(int32_t team, int32_t player);

// CKickBall::KickWithKickBar: the taker's kick at the contact frame.
bool KickWithKickBar(int32_t team, int32_t player);
// CThrowIn: the throw at the throw-in's contact frame.
void ThrowBall(int32_t team, int32_t player);

// CInputDevice.
bool IsAction1JustReleased(int32_t team, int32_t player);
bool IsAction1PressedNotInUse(int32_t team, int32_t player);

// CGameController: the player took the last restart.
void MarkTookRestart(int32_t team, int32_t player);

// CPlayerIncarnation: the slot is a dummy (kind 4).
bool IsDummyPlayer(int32_t team, int32_t player);
// CPlayerStats: the player's goal counter + 1.
void AddPlayerGoal(int32_t team, int32_t player);
// CPenaltyShootout: the kicking team, -1 before the shoot-out has one.
int32_t ShootoutKickingTeam();
// CReplay: the goal list entry (frame, bit 31 for team 1).
void AddReplayGoal(uint32_t entry);
// CGamePlayLog: the goal entry.
void LogGoal(bool ownGoal, int32_t team, int32_t player);

} // namespace GamePlayNeighbours

struct SGamePlaySeam {
    static constexpr int32_t c_iMaxReplayGoals = 128;

    enum ECamera : int32_t { eCamera_None = 0, eCamera_Shoulder = 1, eCamera_OtherMatchView = 2 };

    struct SKickStarted {
        int32_t m_iTeam, m_iKicker, m_iReceiver;
        QvVec3 m_vTarget;
        int32_t m_iKickType, m_iLast;
    };

    // Answers.
    bool m_abJustReleasedAction1[2][5] = {};
    bool m_abPressedAction1NotInUse[2][5] = {};
    bool m_abIsDummy[2][5] = {};
    int32_t m_iShootoutKickingTeam = -1;
    // The aim widget's targets, which the kick bar and the throw-in use.
    QvVec3 m_avAimTarget[2][5] = {};
    float m_afDummyAimValue[2][5] = {};

    // What the restarts did.
    int32_t m_iNumFoulWhistles = 0;
    int32_t m_iNumKickOffWhistles = 0;
    int32_t m_iNumCrowdGoalReactions = 0;
    int32_t m_iNumCrowdNearMisses = 0;
    int32_t m_iNumCameraSelections = 0;
    int32_t m_eLastCamera = eCamera_None;
    int32_t m_iNumGoalNetResets = 0;
    int32_t m_iNumInterceptSolverResets = 0;
    int32_t m_iNumWoodenKeeperDeactivations = 0;
    int32_t m_iNumKickClears = 0;
    int32_t m_iNumKicksStarted = 0;
    SKickStarted m_LastKickStarted = {-1, -1, -1, {0.0f, 0.0f, 0.0f}, 0, 0};
    int32_t m_iNumDribbleStarts = 0;
    int32_t m_iLastDribbleTeam = -1, m_iLastDribblePlayer = -1;
    int32_t m_iNumAimFollows = 0;
    int32_t m_iNumAimClears = 0;
    int32_t m_iNumKickBarKicks = 0;
    int32_t m_iNumThrows = 0;
    int32_t m_iNumTookRestartMarks = 0;
    int32_t m_iLastTookRestartTeam = -1, m_iLastTookRestartPlayer = -1;
    int32_t m_aiPlayerGoals[2][5] = {};
    uint32_t m_auReplayGoals[c_iMaxReplayGoals] = {};
    int32_t m_iNumReplayGoals = 0;
    int32_t m_iNumLoggedGoals = 0;
    bool m_bLastLoggedOwnGoal = false;
    int32_t m_iLastLoggedTeam = -1, m_iLastLoggedPlayer = -1;

    void Reset() { *this = SGamePlaySeam(); }
};

extern SGamePlaySeam GamePlaySeam;
