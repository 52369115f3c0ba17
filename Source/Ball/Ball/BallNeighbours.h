#pragma once
// What the ball asks of the match modules around it: the players and their
// ball-control record, the aim widget and kick bar, the AI blackboard, the
// power-up effects, the stadium, the replay recorder and the services.
//
// The ball's library does not define these: the program links one
// implementation that answers from the real modules (tests link the stand-in
// in Ball/BallSeam). Every (team, player) function tolerates any index and
// answers as for an absent player when it is out of range.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvCollVolInst;

namespace BallNeighbours {

// CPlayerAction's ball-control record.
int32_t TeamWithBall();
int32_t ActionPlayer();   // of the team with the ball; -1 none
int32_t PlayerWithBall(); // of the team with the ball; -1 while the ball is free
bool IsAnyPlayerHoldingBall();
void SetTeamWithBall(int32_t team);      // written directly, no side effects
void SetActionPlayer(int32_t player);    // CPlayerAction::SetActionPlayer
void SetPlayerBeforeKeeper(int32_t team, int32_t player);

// The footballers (CPlayer, CPlayerAnim, CPlayerAction).
bool IsPlayerActive(int32_t team, int32_t player);
// The engine's sphere query against the player's body volume: on contact the
// distance from the centre to the surface and the unit normal towards the centre.
bool PlayerSphereQuery(int32_t team, int32_t player, const QvVec3& centre, float radius, float& distance,
                       QvVec3& normal);
QvVec3 PlayerPos(int32_t team, int32_t player);       // his animation Inst's position
QvVec3 PlayerVel(int32_t team, int32_t player);       // and its velocity
QvVec3 PlayerTargetPos(int32_t team, int32_t player); // his movement target
int32_t PlayerAnimState(int32_t team, int32_t player); // 24: performing an action
bool IsPlayerKicking(int32_t team, int32_t player);    // one of the kick animations
void GetPendingKick(int32_t team, int32_t player, float& speed, float& lift);

// Human control aids.
QvVec3 AimDir(int32_t team, int32_t player); // unit, in the pitch plane
float KickBarPosition(int32_t team, int32_t player); // above 0 while charging

// AI.
void NotifyBallTouched(int32_t team, int32_t player);

// Power-ups (the rules record's flag and the effects the ball starts).
bool ArePowerUpsEnabled();
void BowlKeeper(int32_t team, const QvVec3& hitPos, const QvVec3& impulse); // CWoodenKeeper::Bowl
QvCollVolInst* GoalShieldCollVol(int32_t team);                            // null when none
void PlayGoalShieldHit(int32_t team, int32_t volumeOffset);                // CGoalShield::PlayHit
void EmitDust(const QvVec3& pos, int32_t count);                           // CDustParticles::Emit
void EmitFire(const QvVec3& pos, int32_t count);                           // CFireParticles::Emit

// Stadium and crowd.
QvCollVolInst* StadiumCollVol(const char* name); // "Goal Post 1", "Goal Post 2", "Advertisement Boards"
void PlayCrowdNearMiss();

// Services.
bool IsReSimulating();                    // the replay recorder's mark
int32_t InGameVolume(int32_t attenuation); // CFsSystem::GetInGameVolume
void ReportEvent(const char* category, const char* text, int32_t value); // CErrorReporter::ReportEvent
bool BallPlayerCollisionsAreEnabled();    // "Game.set" BallPlayerCollisionsAreEnabled

} // namespace BallNeighbours
