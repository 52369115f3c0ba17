#pragma once
// The queries about the ball, possession, the match state, roles and
// power-ups.
#include "AI/Queries/QueryConventions.h"

ZENTRO_CONTEXT_QUERY(DoesAnyPlayerHaveBall);
ZENTRO_CONTEXT_QUERY(TeamMateHasBall);
ZENTRO_CONTEXT_QUERY(OpponentHasBall);
ZENTRO_CONTEXT_QUERY(OpposingTeamHasBall);
// p0 is a number of seconds; either team's possession counts.
ZENTRO_CONTEXT_QUERY(HasBallBeenInPossessionForAtLeastNSeconds);
// Asking can make a human keeper outside his area let the ball go.
ZENTRO_CONTEXT_QUERY(DoesKeeperHaveBall);
ZENTRO_CONTEXT_QUERY(IsBallOnPitch);
ZENTRO_CONTEXT_QUERY(IsBallLingering);
ZENTRO_CONTEXT_QUERY(IsBallBehindDefense);
ZENTRO_CONTEXT_QUERY(DoesBallTrajectoryIntersectGoalLine);
ZENTRO_CONTEXT_QUERY(IsPlayerBetweenBallAndHomeGoal);
ZENTRO_CONTEXT_QUERY(IsGameInPlay);
ZENTRO_CONTEXT_QUERY(IsPlayerControlledByAHuman);
ZENTRO_CONTEXT_QUERY(IsPlayerFouled);
ZENTRO_CONTEXT_QUERY(HasRole);
ZENTRO_CONTEXT_QUERY(HasRoleInterceptorOrPasser);
ZENTRO_CONTEXT_QUERY(IsMarking);
ZENTRO_CONTEXT_QUERY(IsPowerupGame);
ZENTRO_CONTEXT_QUERY(IsGoodTimeToUseGoalShield);
ZENTRO_CONTEXT_QUERY(IsGoodTimeToUseShockWave);
