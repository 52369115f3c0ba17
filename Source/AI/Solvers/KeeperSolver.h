#pragma once
// Small judgements for goalkeepers: where to stand, whether the ball is
// coming at the goal or behind the defence. No state; the keeper of a team
// is its player 0. (The kick reach is the footballers' own: PlayerAction.h.)
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

void GetKeeperTendGoalPosition(QvVec3& out, int32_t keeperTeam);
void GetKeeperDefaultPosition(QvVec3& out, int32_t keeperTeam);
void GetOwnGoalCentre(QvVec3& out, int32_t team);
float GetNearestOpponentGoalLineDistance(int32_t keeperTeam);
bool AreTeamMatesNearerToPoint(int32_t team, const QvVec3& point);
bool IsBallBehindDefenceCentrally(int32_t team);
bool DoesBallTrajectoryIntersectGoalLine(int32_t team);
bool IsBallWithinDistanceOfGoal(int32_t team, float distance);
bool IsBallNearGoal(int32_t team);
bool IsBallPredictedBehindKeeper(int32_t team, int32_t frame);
bool IsPlayerSquareInPenaltyArea(int32_t team, int32_t player);
// A human keeper outside his area lets the ball go (true); changes nothing
// for an AI keeper or inside the area.
bool EnforceHumanKeeperPenaltyArea(int32_t team);
