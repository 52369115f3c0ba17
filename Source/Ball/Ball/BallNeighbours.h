#pragma once
// What the ball asks of the match modules around it: the players and their
// ball-control record, the aim widget and kick bar, the AI blackboard, the
// power-up effects, the stadium, the replay recorder and the services.
//
// The match fills the table at start-up from the real modules (tests: the
// fields of Ball/BallSeam). Every (team, player) entry tolerates any index and
// answers as for an absent player when it is out of range.
#include <cstdint>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

struct QvCollVolInst;

struct SBallNeighbours {
    ZENTRO_SEAM_TABLE(BallNeighbours);

    // CPlayerAction's ball-control record.
    ZENTRO_SEAM(int32_t(), TeamWithBall);
    ZENTRO_SEAM(int32_t(), ActionPlayer); // of the team with the ball; -1 none
    ZENTRO_SEAM(int32_t(), PlayerWithBall); // of the team with the ball; -1 while the ball is free
    ZENTRO_SEAM(bool(), IsAnyPlayerHoldingBall);
    ZENTRO_SEAM(void(int32_t team), SetTeamWithBall); // written directly, no side effects
    ZENTRO_SEAM(void(int32_t player), SetActionPlayer); // CPlayerAction::SetActionPlayer
    ZENTRO_SEAM(void(int32_t team, int32_t player), SetPlayerBeforeKeeper);

    // The footballers (CPlayer, CPlayerAnim, CPlayerAction).
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerActive);
    // The collision volume of the player's body; null when he has none.
    ZENTRO_SEAM(QvCollVolInst*(int32_t team, int32_t player), PlayerCollVol);
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), PlayerPos); // his animation Inst's position
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), PlayerVel); // and its velocity
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), PlayerTargetPos); // his movement target
    ZENTRO_SEAM(int32_t(int32_t team, int32_t player), PlayerAnimState); // 24: performing an action
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerKicking); // one of the kick animations
    ZENTRO_SEAM(void(int32_t team, int32_t player, float& speed, float& lift), GetPendingKick);

    // Human control aids.
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), AimDir); // unit, in the pitch plane
    ZENTRO_SEAM(float(int32_t team, int32_t player), KickBarPosition); // above 0 while charging

    // AI.
    ZENTRO_SEAM(void(int32_t team, int32_t player), NotifyBallTouched);

    // Power-ups (the rules record's flag and the effects the ball starts).
    ZENTRO_SEAM(bool(), ArePowerUpsEnabled);
    ZENTRO_SEAM(void(int32_t team, const QvVec3& hitPos, const QvVec3& impulse), BowlKeeper); // CWoodenKeeper::Bowl
    ZENTRO_SEAM(QvCollVolInst*(int32_t team), GoalShieldCollVol); // null when none
    ZENTRO_SEAM(void(int32_t team, int32_t volumeOffset), PlayGoalShieldHit); // CGoalShield::PlayHit
    ZENTRO_SEAM(void(const QvVec3& pos, int32_t count), EmitDust); // CDustParticles::Emit
    ZENTRO_SEAM(void(const QvVec3& pos, int32_t count), EmitFire); // CFireParticles::Emit

    // Stadium and crowd.
    ZENTRO_SEAM(QvCollVolInst*(const char* name), StadiumCollVol); // "Goal Post 1", "Goal Post 2", "Advertisement Boards"
    ZENTRO_SEAM(void(), PlayCrowdNearMiss);

    // Services.
    ZENTRO_SEAM(bool(), IsReSimulating); // the replay recorder's mark
    ZENTRO_SEAM(int32_t(int32_t attenuation), InGameVolume); // CFsSystem::GetInGameVolume
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent); // CErrorReporter::ReportEvent
    ZENTRO_SEAM(bool(), BallPlayerCollisionsAreEnabled); // "Game.set" BallPlayerCollisionsAreEnabled
};

extern SBallNeighbours BallNeighbours;
