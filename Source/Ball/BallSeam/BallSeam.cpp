/*
 * Stands in for the match around the ball, with plain fields as its state. Reset clears the fields
 * and points every entry of BallNeighbours at a small function here; from then on the ball's
 * questions are answered from the global BallSeam and its effects are counted or stored there. A
 * test therefore calls Reset first, sets the fields it needs, runs the ball and reads the records
 * back.
 */
#include "Ball/BallSeam/BallSeam.h"

#include <cstring>

#include "Ball/Ball/BallNeighbours.h"
#include "QvSystem/QvCollVol/QvCollVol.h"

SBallSeam BallSeam;

// Two teams of five; anything outside gives null, so a caller with an unchecked index must test
// the result.
SBallSeamPlayer* SBallSeam::Player(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return nullptr;
    return &m_aPlayers[team][player];
}

namespace {

namespace {
// What an index out of range reads as: inactive, no body, at the origin, aiming along +x. Having
// it lets the getters below do without range checks of their own.
const SBallSeamPlayer c_NoPlayer;
const SBallSeamPlayer& P(int32_t team, int32_t player) {
    const SBallSeamPlayer* p = BallSeam.Player(team, player);
    return p ? *p : c_NoPlayer;
}
} // namespace

int32_t TeamWithBall() { return BallSeam.m_iTeamWithBall; }
int32_t ActionPlayer() { return BallSeam.m_iActionPlayer; }
int32_t PlayerWithBall() { return BallSeam.m_iPlayerWithBall; }
bool IsAnyPlayerHoldingBall() { return BallSeam.m_bIsAnyPlayerHoldingBall; }
void SetTeamWithBall(int32_t team) { BallSeam.m_iTeamWithBall = team; }
void SetActionPlayer(int32_t player) { BallSeam.m_iActionPlayer = player; }
// The pair is stored as given, with no range check, so a test sees exactly what the ball passed.
void SetPlayerBeforeKeeper(int32_t team, int32_t player) {
    BallSeam.m_iPlayerBeforeKeeperTeam = team;
    BallSeam.m_iPlayerBeforeKeeper = player;
}

bool IsPlayerActive(int32_t team, int32_t player) { return P(team, player).m_bIsActive; }

QvCollVolInst* PlayerCollVol(int32_t team, int32_t player) {
    // Counted before the lookup, so queries for absent players are included.
    ++BallSeam.m_iNumPlayerVolumeQueries;
    return P(team, player).m_pCollVolInst;
}

QvVec3 PlayerPos(int32_t team, int32_t player) { return P(team, player).m_vPos; }
QvVec3 PlayerVel(int32_t team, int32_t player) { return P(team, player).m_vVel; }
QvVec3 PlayerTargetPos(int32_t team, int32_t player) { return P(team, player).m_vTargetPos; }
int32_t PlayerAnimState(int32_t team, int32_t player) { return P(team, player).m_iAnimState; }
bool IsPlayerKicking(int32_t team, int32_t player) { return P(team, player).m_bIsKicking; }
// Both outputs are written in every case; an absent player gives 0 and 0.
void GetPendingKick(int32_t team, int32_t player, float& speed, float& lift) {
    speed = P(team, player).m_fKickSpeed;
    lift = P(team, player).m_fKickLift;
}

QvVec3 AimDir(int32_t team, int32_t player) { return P(team, player).m_vAimDir; }
float KickBarPosition(int32_t team, int32_t player) { return P(team, player).m_fKickBarPosition; }

void NotifyBallTouched(int32_t team, int32_t player) {
    ++BallSeam.m_iNumTouches;
    BallSeam.m_iLastTouchTeam = team;
    BallSeam.m_iLastTouchPlayer = player;
}

bool ArePowerUpsEnabled() { return BallSeam.m_bPowerUpsEnabled; }

void BowlKeeper(int32_t team, const QvVec3& hitPos, const QvVec3& impulse) {
    ++BallSeam.m_iNumBowls;
    BallSeam.m_iLastBowlTeam = team;
    BallSeam.m_vLastBowlPos = hitPos;
    BallSeam.m_vLastBowlImpulse = impulse;
}

QvCollVolInst* GoalShieldCollVol(int32_t team) {
    // The only array here indexed by team outside Player, so it needs its own bounds test.
    return (team == 0 || team == 1) ? BallSeam.m_apGoalShields[team] : nullptr;
}

void PlayGoalShieldHit(int32_t team, int32_t volumeOffset) {
    ++BallSeam.m_iNumShieldHits;
    BallSeam.m_iLastShieldHitTeam = team;
    BallSeam.m_iLastShieldHitOffset = volumeOffset;
}

// Adds up particles, not calls: two bursts of 5 and 8 leave 13. The position is not recorded.
void EmitDust(const QvVec3&, int32_t count) { BallSeam.m_iNumDustParticles += count; }
void EmitFire(const QvVec3&, int32_t count) { BallSeam.m_iNumFireParticles += count; }

// The match is exact, including case and spaces; an unknown name gives null, as does a volume the
// test has not set.
QvCollVolInst* StadiumCollVol(const char* name) {
    if (std::strcmp(name, "Goal Post 1") == 0) return BallSeam.m_pGoalPost1;
    if (std::strcmp(name, "Goal Post 2") == 0) return BallSeam.m_pGoalPost2;
    if (std::strcmp(name, "Advertisement Boards") == 0) return BallSeam.m_pAdvertisementBoards;
    return nullptr;
}

void PlayCrowdNearMiss() { ++BallSeam.m_iNumNearMisses; }

bool IsReSimulating() { return BallSeam.m_bIsReSimulating; }

// Clamps to -10000..0: -12000 gives -10000, -600 stays and 300 gives 0.
int32_t InGameVolume(int32_t attenuation) {
    if (attenuation < -10000) return -10000;
    return attenuation > 0 ? 0 : attenuation;
}

void ReportEvent(const char* category, const char* text, int32_t value) {
    // The first eight events are kept, but the count goes on rising: after ten reports it is 10,
    // so a reader of m_aEvents must stop at 8 itself.
    if (BallSeam.m_iNumEvents < (int32_t)(sizeof BallSeam.m_aEvents / sizeof BallSeam.m_aEvents[0]))
        BallSeam.m_aEvents[BallSeam.m_iNumEvents] = {category, text, value};
    ++BallSeam.m_iNumEvents;
}

bool BallPlayerCollisionsAreEnabled() { return BallSeam.m_bBallPlayerCollisionsAreEnabled; }

} // namespace

// Fields set before this call are lost. The functions read the global BallSeam, whichever object
// Reset is called on, and a new entry in the neighbour table needs its assignment here too.
void SBallSeam::Reset() {
    *this = SBallSeam();
    BallNeighbours.TeamWithBall = &TeamWithBall;
    BallNeighbours.ActionPlayer = &ActionPlayer;
    BallNeighbours.PlayerWithBall = &PlayerWithBall;
    BallNeighbours.IsAnyPlayerHoldingBall = &IsAnyPlayerHoldingBall;
    BallNeighbours.SetTeamWithBall = &SetTeamWithBall;
    BallNeighbours.SetActionPlayer = &SetActionPlayer;
    BallNeighbours.SetPlayerBeforeKeeper = &SetPlayerBeforeKeeper;
    BallNeighbours.IsPlayerActive = &IsPlayerActive;
    BallNeighbours.PlayerCollVol = &PlayerCollVol;
    BallNeighbours.PlayerPos = &PlayerPos;
    BallNeighbours.PlayerVel = &PlayerVel;
    BallNeighbours.PlayerTargetPos = &PlayerTargetPos;
    BallNeighbours.PlayerAnimState = &PlayerAnimState;
    BallNeighbours.IsPlayerKicking = &IsPlayerKicking;
    BallNeighbours.GetPendingKick = &GetPendingKick;
    BallNeighbours.AimDir = &AimDir;
    BallNeighbours.KickBarPosition = &KickBarPosition;
    BallNeighbours.NotifyBallTouched = &NotifyBallTouched;
    BallNeighbours.ArePowerUpsEnabled = &ArePowerUpsEnabled;
    BallNeighbours.BowlKeeper = &BowlKeeper;
    BallNeighbours.GoalShieldCollVol = &GoalShieldCollVol;
    BallNeighbours.PlayGoalShieldHit = &PlayGoalShieldHit;
    BallNeighbours.EmitDust = &EmitDust;
    BallNeighbours.EmitFire = &EmitFire;
    BallNeighbours.StadiumCollVol = &StadiumCollVol;
    BallNeighbours.PlayCrowdNearMiss = &PlayCrowdNearMiss;
    BallNeighbours.IsReSimulating = &IsReSimulating;
    BallNeighbours.InGameVolume = &InGameVolume;
    BallNeighbours.ReportEvent = &ReportEvent;
    BallNeighbours.BallPlayerCollisionsAreEnabled = &BallPlayerCollisionsAreEnabled;
}
