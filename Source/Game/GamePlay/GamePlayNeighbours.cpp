#include "Game/GamePlay/GamePlayNeighbours.h"

#include "Ball/Ball/Ball.h"
#include "Control/AimWidget/AimWidget.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"

SGamePlaySeam GamePlaySeam;
SGamePlayNeighbours GamePlayNeighbours;

namespace {

// The stand-in kick bar lofts the ball so that it comes down about at the
// aim target: it is airborne for 2 x lift / gravity frames.
constexpr float c_fKickLift = 12.0f;
constexpr float c_fMinKickSpeed = 8.0f;
constexpr float c_fMaxKickSpeed = 35.0f;
// The stand-in throw: a short lob from the hands.
constexpr float c_fThrowLift = 3.0f;
constexpr float c_fThrowFramesToTarget = 30.0f;
constexpr float c_fMinThrowSpeed = 5.0f;
constexpr float c_fMaxThrowSpeed = 18.0f;

bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The direction and distance from the ball to the aim target on the ground;
// straight ahead for the team when the target is under the ball.
float AimFromBall(int32_t team, int32_t player, QvVec3& dir) {
    const QvVec3 ball = Ball.GetPos();
    QvVec3 target;
    AimWidget.TargetPos(team, player, target);
    const QvVec3 d = {target.x - ball.x, target.y - ball.y, 0.0f};
    const float dist = QvVec3Length(d);
    if (dist > 0.0f)
        QvVec3Normalize(dir, d);
    else
        dir = CPlayer::AttackingDirection(team);
    return dist;
}

} // namespace

namespace {

void PlayFoulWhistle() { ++GamePlaySeam.m_iNumFoulWhistles; }
void PlayKickOffWhistle() { ++GamePlaySeam.m_iNumKickOffWhistles; }
void PlayCrowdGoalReaction() { ++GamePlaySeam.m_iNumCrowdGoalReactions; }
void PlayCrowdNearMissReaction() { ++GamePlaySeam.m_iNumCrowdNearMisses; }

void SelectShoulderCamera() {
    ++GamePlaySeam.m_iNumCameraSelections;
    GamePlaySeam.m_eLastCamera = SGamePlaySeam::eCamera_Shoulder;
}

void SelectOtherMatchView() {
    ++GamePlaySeam.m_iNumCameraSelections;
    GamePlaySeam.m_eLastCamera = SGamePlaySeam::eCamera_OtherMatchView;
}

void ResetGoalNets() { ++GamePlaySeam.m_iNumGoalNetResets; }
void ResetInterceptSolver() { ++GamePlaySeam.m_iNumInterceptSolverResets; }
void DeactivateWoodenKeepers() { ++GamePlaySeam.m_iNumWoodenKeeperDeactivations; }

void StartDribble(int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumDribbleStarts;
    GamePlaySeam.m_iLastDribbleTeam = team;
    GamePlaySeam.m_iLastDribblePlayer = player;
}

bool KickWithKickBar(int32_t team, int32_t player) {
    if (!InRange(team, player)) return false;
    ++GamePlaySeam.m_iNumKickBarKicks;
    QvVec3 dir;
    const float dist = AimFromBall(team, player, dir);
    const float speed = Clamp(dist * g_fBallGravity / (2.0f * c_fKickLift), c_fMinKickSpeed, c_fMaxKickSpeed);
    Ball.m_vVel = {dir.x * speed, dir.y * speed, c_fKickLift};
    Ball.m_fCurve = 0.0f;
    return true;
}

void ThrowBall(int32_t team, int32_t player) {
    if (!InRange(team, player)) return;
    ++GamePlaySeam.m_iNumThrows;
    QvVec3 dir;
    const float dist = AimFromBall(team, player, dir);
    const float speed = Clamp(dist / c_fThrowFramesToTarget, c_fMinThrowSpeed, c_fMaxThrowSpeed);
    Ball.m_vVel = {dir.x * speed, dir.y * speed, c_fThrowLift};
    Ball.m_fCurve = 0.0f;
}

void MarkTookRestart(int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumTookRestartMarks;
    GamePlaySeam.m_iLastTookRestartTeam = team;
    GamePlaySeam.m_iLastTookRestartPlayer = player;
}

bool IsDummyPlayer(int32_t team, int32_t player) {
    return InRange(team, player) && GamePlaySeam.m_abIsDummy[team][player];
}

void AddPlayerGoal(int32_t team, int32_t player) {
    if (InRange(team, player)) ++GamePlaySeam.m_aiPlayerGoals[team][player];
}

int32_t ShootoutKickingTeam() { return GamePlaySeam.m_iShootoutKickingTeam; }

// A rollback that re-simulates the last goal gives its entry again.
void AddReplayGoal(uint32_t entry) {
    const int32_t n = GamePlaySeam.m_iNumReplayGoals;
    if (n >= SGamePlaySeam::c_iMaxReplayGoals) return;
    if (n > 0 && entry == GamePlaySeam.m_auReplayGoals[n - 1]) return;
    GamePlaySeam.m_auReplayGoals[GamePlaySeam.m_iNumReplayGoals++] = entry;
}

void LogGoal(bool ownGoal, int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumLoggedGoals;
    GamePlaySeam.m_bLastLoggedOwnGoal = ownGoal;
    GamePlaySeam.m_iLastLoggedTeam = team;
    GamePlaySeam.m_iLastLoggedPlayer = player;
}

} // namespace

void SGamePlaySeam::Reset() {
    *this = SGamePlaySeam();
    GamePlayNeighbours.PlayFoulWhistle = &PlayFoulWhistle;
    GamePlayNeighbours.PlayKickOffWhistle = &PlayKickOffWhistle;
    GamePlayNeighbours.PlayCrowdGoalReaction = &PlayCrowdGoalReaction;
    GamePlayNeighbours.PlayCrowdNearMissReaction = &PlayCrowdNearMissReaction;
    GamePlayNeighbours.SelectShoulderCamera = &SelectShoulderCamera;
    GamePlayNeighbours.SelectOtherMatchView = &SelectOtherMatchView;
    GamePlayNeighbours.ResetGoalNets = &ResetGoalNets;
    GamePlayNeighbours.ResetInterceptSolver = &ResetInterceptSolver;
    GamePlayNeighbours.DeactivateWoodenKeepers = &DeactivateWoodenKeepers;
    GamePlayNeighbours.StartDribble = &StartDribble;
    GamePlayNeighbours.KickWithKickBar = &KickWithKickBar;
    GamePlayNeighbours.ThrowBall = &ThrowBall;
    GamePlayNeighbours.MarkTookRestart = &MarkTookRestart;
    GamePlayNeighbours.IsDummyPlayer = &IsDummyPlayer;
    GamePlayNeighbours.AddPlayerGoal = &AddPlayerGoal;
    GamePlayNeighbours.ShootoutKickingTeam = &ShootoutKickingTeam;
    GamePlayNeighbours.AddReplayGoal = &AddReplayGoal;
    GamePlayNeighbours.LogGoal = &LogGoal;
}
