#include "AI/Solvers/KeeperSolver.h"

// SKELETON: declarations only; the solver's own work fills these in.

void GetKeeperTendGoalPosition(QvVec3& out, int32_t) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
void GetKeeperDefaultPosition(QvVec3& out, int32_t) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
void GetOwnGoalCentre(QvVec3& out, int32_t) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
float GetNearestOpponentGoalLineDistance(int32_t) { return 0.0f; }
bool AreTeamMatesNearerToPoint(int32_t, const QvVec3&) { return false; }
bool IsBallBehindDefenceCentrally(int32_t) { return false; }
bool DoesBallTrajectoryIntersectGoalLine(int32_t) { return false; }
bool IsBallWithinDistanceOfGoal(int32_t, float) { return false; }
bool IsBallNearGoal(int32_t) { return false; }
bool IsBallPredictedBehindKeeper(int32_t, int32_t) { return false; }
bool IsPlayerSquareInPenaltyArea(int32_t, int32_t) { return false; }
bool EnforceHumanKeeperPenaltyArea(int32_t) { return false; }
