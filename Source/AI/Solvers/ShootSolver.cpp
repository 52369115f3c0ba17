#include "AI/Solvers/ShootSolver.h"

// SKELETON: declarations only; the solver's own work fills these in.

float CShootSolver::CalculateShootingValueOfPosition(int32_t, const QvVec3&) { return 0.0f; }
float CShootSolver::CalculateOpenGoalAngle(int32_t, const QvVec3&) { return 0.0f; }
bool CShootSolver::IsGoalThirdBlocked(int32_t, const QvVec3&, const QvVec3&, const QvVec3&) { return true; }
bool CShootSolver::HasGoodChanceOfScoring(int32_t, int32_t) { return false; }
bool CShootSolver::IsShotObstructed(int32_t, const QvVec3&) { return true; }
bool CShootSolver::CanShootAfterIntercept(int32_t, int32_t) { return false; }
bool CShootSolver::IsNearOpponentsGoal(int32_t, const QvVec3&) { return false; }
void CShootSolver::PickShotTarget(QvVec3& out, int32_t, bool) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
void CShootSolver::PickRandomTargetInGoal(QvVec3& out, int32_t) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
void CShootSolver::PickTargetNearPost(QvVec3& out, int32_t) { out = QvVec3{0.0f, 0.0f, 0.0f}; }
