#include "Game/GamePlay/GamePlayNeighbours.h"

#include "Player/Player.h"
#include "Player/PlayerAnim.h"

SGamePlaySeam GamePlaySeam;
SGamePlayNeighbours GamePlayNeighbours;

namespace {

// Guards the [2][5] arrays: team 0 to 1, player 0 to 4. The functions that index by slot go
// through it; those that merely store the last team and player do not need it.
bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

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
void DeactivateWoodenKeepers() { ++GamePlaySeam.m_iNumWoodenKeeperDeactivations; }

void StartDribble(int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumDribbleStarts;
    GamePlaySeam.m_iLastDribbleTeam = team;
    GamePlaySeam.m_iLastDribblePlayer = player;
}

void MarkTookRestart(int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumTookRestartMarks;
    GamePlaySeam.m_iLastTookRestartTeam = team;
    GamePlaySeam.m_iLastTookRestartPlayer = player;
}

// The range test comes first, so a bad index answers false without reading the array.
bool IsDummyPlayer(int32_t team, int32_t player) {
    return InRange(team, player) && GamePlaySeam.m_abIsDummy[team][player];
}

void AddPlayerGoal(int32_t team, int32_t player) {
    if (InRange(team, player)) ++GamePlaySeam.m_aiPlayerGoals[team][player];
}

int32_t ShootoutKickingTeam() { return GamePlaySeam.m_iShootoutKickingTeam; }

// A rollback that re-simulates the last goal gives its entry again.
void AddReplayGoal(uint32_t entry) {
    // n is the count before this call, so n - 1 is the newest entry.
    const int32_t n = GamePlaySeam.m_iNumReplayGoals;
    // A full list drops further goals and keeps the first 128.
    if (n >= SGamePlaySeam::c_iMaxReplayGoals) return;
    // Compares with the newest entry alone: after 5 and 9, another 9 is dropped but another 5 is
    // appended.
    if (n > 0 && entry == GamePlaySeam.m_auReplayGoals[n - 1]) return;
    GamePlaySeam.m_auReplayGoals[GamePlaySeam.m_iNumReplayGoals++] = entry;
}

void LogGoal(bool ownGoal, int32_t team, int32_t player) {
    ++GamePlaySeam.m_iNumLoggedGoals;
    GamePlaySeam.m_bLastLoggedOwnGoal = ownGoal;
    GamePlaySeam.m_iLastLoggedTeam = team;
    GamePlaySeam.m_iLastLoggedPlayer = player;
}

// Answers -1 whatever the segment, which sends the caller to the goal line instead of the quads.
int32_t NoStadiumQuad(const QvVec3&, const QvVec3&) { return -1; }

} // namespace

// Assigning a fresh object restores the header's defaults, such as -1 for the last team and
// player, and also wipes answers a test has set, so set those after the call. KickWithKickBar and
// ThrowBall are not assigned here.
void SGamePlaySeam::Reset() {
    *this = SGamePlaySeam();
    GamePlayNeighbours.PlayFoulWhistle = &PlayFoulWhistle;
    GamePlayNeighbours.PlayKickOffWhistle = &PlayKickOffWhistle;
    GamePlayNeighbours.PlayCrowdGoalReaction = &PlayCrowdGoalReaction;
    GamePlayNeighbours.PlayCrowdNearMissReaction = &PlayCrowdNearMissReaction;
    GamePlayNeighbours.SelectShoulderCamera = &SelectShoulderCamera;
    GamePlayNeighbours.SelectOtherMatchView = &SelectOtherMatchView;
    GamePlayNeighbours.ResetGoalNets = &ResetGoalNets;
    GamePlayNeighbours.CrossesGoalMouthQuad = &NoStadiumQuad;
    GamePlayNeighbours.CrossesNearMissQuad = &NoStadiumQuad;
    GamePlayNeighbours.DeactivateWoodenKeepers = &DeactivateWoodenKeepers;
    GamePlayNeighbours.StartDribble = &StartDribble;
    GamePlayNeighbours.MarkTookRestart = &MarkTookRestart;
    GamePlayNeighbours.IsDummyPlayer = &IsDummyPlayer;
    GamePlayNeighbours.AddPlayerGoal = &AddPlayerGoal;
    GamePlayNeighbours.ShootoutKickingTeam = &ShootoutKickingTeam;
    GamePlayNeighbours.AddReplayGoal = &AddReplayGoal;
    GamePlayNeighbours.LogGoal = &LogGoal;
}
