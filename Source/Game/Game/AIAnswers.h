#pragma once
// What the match answers the AI root, the team players and their skills.
void FillAINeighbours();
// The blackboard's kicker and the running skills, for the solvers; the
// intercept disk is not built and stays unfilled.
void FillSolverNeighbours();
